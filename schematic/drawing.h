// A picture of the core as one list of shapes in painting order, and its
// raster back end: pixels in a frame that the caller owns. The SVG back end
// (drawing_svg.h) writes the same list, so the two cannot disagree on what
// is drawn, only on how a shape looks:
//
//   using namespace schematic;
//   Drawing drawing{{740, 457}, kWindowColour, {}};
//   drawing.shapes.push_back(solidShape(ShapeKind::Box, {10, 20, 30, 2}, kLevel0Green));
//   paintDrawing(frame, drawing);                   // pixels
//   const std::string svg = drawingSvg(drawing);    // vector
//
// Every shape lies on the pixel grid and is painted with the classic
// pixels: boxes are whole pixels, the gate symbol and the bubble are their
// pictures (pictures.h), small texts the 5 x 7 font (small_font.h). In
// vector form the round shapes are drawn round: the ampersand a path, the
// bubble and the dots circles; texts are <text>.
#pragma once

#include "pictures.h"
#include "scene.h"
#include "small_font.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace schematic {

// One 32-bit pixel a pixel, in `order` (rgb32 words unless a browser's
// canvas wants its bytes); `data` points at row 0, and a row starts
// `stride` pixels after the one above it.
struct FrameBuffer {
    std::uint32_t* data = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
    PixelOrder order = PixelOrder::Rgb32;

    Rect bounds() const { return {0, 0, width, height}; }
};

enum class ShapeKind : std::uint8_t {
    Box,           // `area` filled with `colour`
    DottedColumn,  // a 1-pixel-wide `area`, every other row from its top
    GateSymbol,    // the gate symbol, its top-left corner at `area`'s, in `colour` on `paper`
    Bubble,        // the negation bubble, its top-left corner at `area`'s, in `colour` on `paper`
    Dot,           // a junction of wires filling `area` in `colour`: a square of pixels, a disc in vector
    SmallText,     // `text` in the 5 x 7 font, its top-left corner at `area`'s, in `colour`
    LargeText,     // the same font with each of its pixels a 2 x 2 square: 10 x 14 glyphs
    WindowText,    // `text` as the window sets it (`look`), in the window's glyphs (window_font.h)
};

// How a window text is set: its line starts at its box's left edge, or is
// centred in the box, its baseline `baseline` rows below the box's top.
struct TextLook {
    std::string_view fontFamilies;  // a CSS font-family list
    int pixelHeight = 0;
    bool bold = false;
    int baseline = 0;
    bool centred = false;
    bool clipped = false;  // cut off at the box
    // A line wider than the box breaks between words, as a word-wrapping
    // label breaks it, each further line's baseline this many rows below
    // the last; 0 for one line. (A vector picture keeps one line.)
    int lineSpacing = 0;
};

// A shape's `area` is the pixels it may paint; a window text's is its box,
// which only a clipped text's ink stays inside (a label's box is as wide
// as its caption's advances; a glyph's ink may lie beyond them). A
// text is borrowed: static, or held by what the drawing was made from
// (a panel's captions), which outlives the drawing.
struct Shape {
    ShapeKind kind = ShapeKind::Box;
    Rect area;
    Rgb colour;
    std::string_view text;
    TextLook look;
    // A gate symbol's or bubble's white: its picture's black is `colour`,
    // its greys lie between the two.
    Rgb paper = kWhite;
};

constexpr Shape solidShape(ShapeKind kind, Rect area, Rgb colour) { return {kind, area, colour, {}, {}}; }

// `text` in the small font from (left, top).
constexpr Shape smallTextShape(int left, int top, std::string_view text, Rgb ink)
{
    return {ShapeKind::SmallText, {left, top, smallTextWidth(text), kSmallGlyphHeight}, ink, text, {}};
}

// `text` in the small font doubled from (left, top).
inline constexpr int kLargeTextScale = 2;
constexpr int largeTextWidth(std::string_view text) { return kLargeTextScale * smallTextWidth(text); }
constexpr Shape largeTextShape(int left, int top, std::string_view text, Rgb ink)
{
    return {
        ShapeKind::LargeText, {left, top, largeTextWidth(text), kLargeTextScale * kSmallGlyphHeight}, ink, text, {}};
}

constexpr Shape windowTextShape(Rect box, std::string_view text, Rgb colour, TextLook look)
{
    return {ShapeKind::WindowText, box, colour, text, look};
}

// The picture `size` fills with `background` under its shapes.
struct Drawing {
    Size size;
    Rgb background;
    std::vector<Shape> shapes;

    Rect bounds() const { return {0, 0, size.width, size.height}; }
};

// Fills `area` (inside the frame) with `colour`.
void fillArea(const FrameBuffer& frame, Rect area, Rgb colour);

// The pixels of `shape` that lie in `clip` (inside the frame).
void paintShape(const FrameBuffer& frame, const Shape& shape, Rect clip);

// The background and every shape, in the frame's part of the drawing;
// pixels of the frame outside the drawing are untouched.
void paintDrawing(const FrameBuffer& frame, const Drawing& drawing);

}  // namespace schematic
