// The small pieces the core's SVG documents are written from: colours,
// attributes, text and the document's frame. One user unit is one pixel of
// the window, so a picture drawn at 1x by an SVG renderer lies on the same
// pixel grid as the painter's frame.
#pragma once

#include "pictures.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace schematic::svg {

inline std::string colour(Rgb rgb)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.r, rgb.g, rgb.b);
    return text;
}

// ` name="value"`, for an SVG element; `value` is written as it is.
inline std::string attribute(std::string_view name, std::string_view value)
{
    return std::string(" ").append(name).append(R"(=")").append(value).append(R"(")");
}

inline std::string attribute(std::string_view name, int value) { return attribute(name, std::to_string(value)); }

// `text` with the characters XML gives a meaning escaped.
inline std::string escaped(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The XML declaration and the opening <svg> of a picture `width` x `height`
// pixels, drawn `scale` times as large, every shape with crisp edges.
inline std::string documentStart(int width, int height, int scale = 1)
{
    const std::string viewBox = "0 0 " + std::to_string(width) + " " + std::to_string(height);
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>)") + "\n<svg"
        + attribute("xmlns", "http://www.w3.org/2000/svg") + attribute("width", width * scale)
        + attribute("height", height * scale) + attribute("viewBox", viewBox)
        + attribute("shape-rendering", "crispEdges") + ">\n";
}

}  // namespace schematic::svg
