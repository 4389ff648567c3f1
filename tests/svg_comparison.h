// Comparing an SVG drawn at 1x by a real renderer (rsvg-convert) with the
// raster back end's pixels. Whole-pixel rectangles with crisp edges are all
// there is outside the texts and the round shapes, so there the two must
// agree exactly, pixel for pixel. Texts are set in a font in the SVG and
// the round shapes (the ampersand, the bubble, the dots) are drawn smooth:
// their boxes, a little larger, are left out of the exact comparison and
// checked on their own.
#pragma once

#include "test_support.h"

#include "schematic/drawing.h"

#include <QImage>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace testing_support {

inline bool svgRendererMissing() { return std::system("command -v rsvg-convert >/dev/null 2>&1") != 0; }

// Fails on CI, skips elsewhere, when rsvg-convert is missing; true when the test can go on.
#define REQUIRE_SVG_RENDERER()                                                                                         \
    do {                                                                                                               \
        if (testing_support::svgRendererMissing()) {                                                                   \
            if (testing_support::onCi())                                                                               \
                GTEST_FAIL() << "rsvg-convert is missing (Debian's librsvg2-bin; scripts/install-deps.sh test "        \
                                "installs it)";                                                                        \
            GTEST_SKIP() << "rsvg-convert is missing (Debian's librsvg2-bin)";                                         \
        }                                                                                                              \
    } while (false)

inline schematic::Rect grown(schematic::Rect box, int margin, int scale = 1)
{
    return {(box.x - margin) * scale, (box.y - margin) * scale, (box.width + 2 * margin) * scale,
            (box.height + 2 * margin) * scale};
}

// The round shapes' boxes: the ampersand's cell and the bubble with a
// pixel around them (their smooth edges), a dot's square.
inline std::vector<schematic::Rect> roundShapeBoxes(const schematic::Drawing& drawing, int scale = 1)
{
    std::vector<schematic::Rect> boxes;
    for (const schematic::Shape& shape : drawing.shapes) {
        const schematic::Rect& r = shape.area;
        if (shape.kind == schematic::ShapeKind::GateSymbol)
            boxes.push_back(grown({r.x + schematic::kAmpersandLeft, r.y + schematic::kAmpersandTop,
                                   schematic::kAmpersandWidth, schematic::kAmpersandHeight},
                                  1, scale));
        else if (shape.kind == schematic::ShapeKind::Bubble)
            boxes.push_back(grown(r, 1, scale));
        else if (shape.kind == schematic::ShapeKind::Dot)
            boxes.push_back(grown(r, 0, scale));
    }
    return boxes;
}

// The texts' boxes, two pixels larger on every side: the SVG's glyphs are a
// font's. A window text whose width only a font knows is taken as three
// characters no wider than the font is high ("LSB", "-8").
inline std::vector<schematic::Rect> textBoxes(const schematic::Drawing& drawing, int scale = 1)
{
    std::vector<schematic::Rect> boxes;
    for (const schematic::Shape& shape : drawing.shapes) {
        schematic::Rect box = shape.area;
        if (shape.kind == schematic::ShapeKind::WindowText && box.width == 0)
            box.width = 3 * shape.look.pixelHeight;
        if (shape.kind == schematic::ShapeKind::SmallText || shape.kind == schematic::ShapeKind::LargeText
            || shape.kind == schematic::ShapeKind::WindowText)
            boxes.push_back(
                grown(box, shape.kind == schematic::ShapeKind::WindowText && shape.look.clipped ? 0 : 2, scale));
    }
    return boxes;
}

inline bool inAny(const std::vector<schematic::Rect>& boxes, int x, int y)
{
    return std::any_of(boxes.begin(), boxes.end(), [x, y](const schematic::Rect& box) {
        return box.contains({x, y, 1, 1});
    });
}

// Runs rsvg-convert on `svg` into `png`; whether it succeeded.
inline bool drawSvg(const std::string& svg, const std::string& png)
{
    const std::string command = "rsvg-convert '" + svg + "' -o '" + png + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The pixels of `drawn` that differ from `expected` outside `leftOut`, with
// the first one named; empty when there are none.
template <typename Expected>
std::string differences(const Expected& expected, int width, int height, const QImage& drawn,
                        const std::vector<schematic::Rect>& leftOut)
{
    if (drawn.width() != width || drawn.height() != height)
        return "size " + std::to_string(drawn.width()) + " x " + std::to_string(drawn.height()) + ", expected "
            + std::to_string(width) + " x " + std::to_string(height);
    int count = 0;
    std::string first;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb want = expected(x, y) | 0xff000000u;
            if ((drawn.pixel(x, y) | 0xff000000u) == want || inAny(leftOut, x, y))
                continue;
            if (count++ == 0) {
                char text[96];
                std::snprintf(text, sizeof text, " first at (%d, %d): #%06x, expected #%06x", x, y,
                              drawn.pixel(x, y) & 0xffffffu, want & 0xffffffu);
                first = text;
            }
        }
    }
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ;" + first;
}

}  // namespace testing_support
