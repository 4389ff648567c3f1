// The schematic: every picture item of the window in painting order, with
// the places of the thirteen labels and eight buttons in that same order.
//
// Each overlay item is bound to its net and index: `<net>.i` is shown exactly
// while the net is 1. A few conventions of the drawing that the order below
// keeps:
//   - input wires are painted after their gate symbol, so a one-pixel stub of
//     wire colour shows on the symbol's frame at each pin; only X_3's line
//     into M3_3 is painted before that gate and ends under its frame;
//   - every base (green) item lies wholly under a later overlay (red) item of
//     the same net, so a net at 1 shows no green;
//   - a vertical input line painted after a horizontal one cuts through it
//     at the crossing (B0 at x = 80, 81 across A1 at y = 144).
#pragma once

#include "pictures.h"

#include "circuit/netlist.h"

#include <array>
#include <cstdint>

namespace schematic {

using circuit::Net;

// A place in pixels: in the client area, or on a screen for the windows.
struct Point {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const Size&) const = default;
};

// A rectangle of client pixels (or of a screen's, for the windows).
struct Rect {
    // The rectangle starts at pixel (x, y) and covers width columns and height rows, so x = 104
    // with width 73 takes in columns 104 to 176. A width or height below zero can occur, as
    // intersected() returns one for rectangles that lie apart.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr Point topLeft() const { return {x, y}; }
    constexpr Size size() const { return {width, height}; }
    constexpr int right() const { return x + width; }    // one past the last column
    constexpr int bottom() const { return y + height; }  // one past the last row
    // Tests for zero or less, not just zero, because intersected() leaves a negative size where
    // two rectangles lie apart.
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
    // Shared edges count as inside, so a rectangle contains itself; the check that each base item
    // lies under its overlay needs this, since many pairs are equally long. An empty rectangle
    // gets no special treatment and is judged by its place and edges like the others.
    constexpr bool contains(const Rect& other) const
    {
        return other.x >= x && other.y >= y && other.right() <= right() && other.bottom() <= bottom();
    }
    // Takes the later of the two starts and the earlier of the two ends on each axis. Rectangles
    // that lie apart give a result whose width or height is zero or negative, so test it with
    // isEmpty() before using its size.
    constexpr Rect intersected(const Rect& other) const
    {
        const int left = x > other.x ? x : other.x;
        const int top = y > other.y ? y : other.y;
        const int r = right() < other.right() ? right() : other.right();
        const int b = bottom() < other.bottom() ? bottom() : other.bottom();
        // For {0, 0, 10, 10} and {20, 0, 5, 5} the start is 20 and the end 10, which gives {20, 0,
        // -10, 5}: empty by isEmpty(), yet not equal to Rect{}.
        return {left, top, r - left, b - top};
    }
    // Rectangles that only touch do not intersect: one that ends at column 10 and one that starts
    // there have a common width of 0.
    constexpr bool intersects(const Rect& other) const { return !intersected(other).isEmpty(); }
    // Moves the place and keeps the size; a negative `by` moves left or up.
    constexpr Rect translated(Point by) const { return {x + by.x, y + by.y, width, height}; }
    constexpr bool operator==(const Rect&) const = default;
};

// The kind decides which fields of a SceneEntry carry meaning: a line kind uses length, an overlay
// kind overlayIndex, and Label and Button use control. A base kind paints a wire's picture at
// level 0, and the overlay kind of the same shape is laid over it while the net is 1. Paint order
// comes from the place in kScene, not from the order of these names.
enum class ItemKind : std::uint8_t {
    Gate,
    Bubble,
    BaseHorizontal,
    BaseVertical,
    BaseDot,
    OverlayHorizontal,
    OverlayVertical,
    OverlayDot,
    Label,
    Button,
};

// One entry of the painting order. `net` is the gate's output for a gate
// symbol and the wire's net for base and overlay items; `overlayIndex` is i
// of `<net>.i`; `control` is the number of a label or button.
struct SceneEntry {
    ItemKind kind;
    // Bubbles, labels and buttons belong to no net and carry Net::A0 as a filler, so read this
    // field only for gates and wire items.
    Net net;
    // Counts from 1 within the net; 0 marks an item that is not an overlay.
    std::uint8_t overlayIndex;
    // Counts from 1 for labels and for buttons separately, so label 1 and button 1 both exist; 0
    // on picture items. Tables indexed by it need control - 1.
    std::uint8_t control;
    // The left edge in client pixels; the largest one in kScene is 720, well inside sixteen bits.
    std::int16_t x;
    std::int16_t y;
    // Pixels along the line's own direction, at least 1 for a line. It is 0 for gates, bubbles and
    // dots, which take their whole picture's size, and for labels and buttons.
    std::int16_t length;
};

// Overlays are the items whose showing depends on the state of the circuit; isShown() lets the
// others through without asking the panel.
constexpr bool isOverlay(ItemKind kind)
{
    return kind == ItemKind::OverlayHorizontal || kind == ItemKind::OverlayVertical || kind == ItemKind::OverlayDot;
}
// Base items stay in the drawing at either level. At 1 they are simply covered by their overlays,
// which is why their paint order matters.
constexpr bool isBase(ItemKind kind)
{
    return kind == ItemKind::BaseHorizontal || kind == ItemKind::BaseVertical || kind == ItemKind::BaseDot;
}
// Labels and buttons stand in kScene to keep their place in the order, but have no picture. Code
// that measures or paints pictures tests for them first, since pictureOf() still returns a value
// for them.
constexpr bool isControl(ItemKind kind) { return kind == ItemKind::Label || kind == ItemKind::Button; }

// The picture an item paints. A line takes the long picture of its kind when
// the short one is too short. Labels and buttons paint no picture.
constexpr PictureKind pictureOf(const SceneEntry& item)
{
    // Picks between the two pictures of a line kind. `horizontal` says which side of the short
    // picture the length is measured against: its width for a horizontal line, its height for a
    // vertical one.
    const auto longer = [&item](PictureKind shortKind, PictureKind longKind, bool horizontal) {
        const PictureSize size = pictureSize(shortKind);
        // A line exactly as long as the short picture still keeps it; one pixel more switches to
        // the long one. There is no third picture, so scene.cpp checks that no line outgrows the
        // long one.
        return item.length > (horizontal ? size.width : size.height) ? longKind : shortKind;
    };
    // Each kind is named and there is no default, so a compiler that warns about unhandled
    // enumerators points here when a new kind is added.
    switch (item.kind) {
    case ItemKind::Gate:
        return PictureKind::GateSymbol;
    case ItemKind::Bubble:
        return PictureKind::Bubble;
    case ItemKind::BaseHorizontal:
        return longer(PictureKind::BaseHorizontal, PictureKind::BaseLongHorizontal, true);
    case ItemKind::BaseVertical:
        return longer(PictureKind::BaseVertical, PictureKind::BaseLongVertical, false);
    case ItemKind::BaseDot:
        return PictureKind::BaseDot;
    case ItemKind::OverlayHorizontal:
        return longer(PictureKind::OverlayHorizontal, PictureKind::OverlayLongHorizontal, true);
    case ItemKind::OverlayVertical:
        return longer(PictureKind::OverlayVertical, PictureKind::OverlayLongVertical, false);
    // Labels and buttons share the way out of the switch with OverlayDot, so the function ends in
    // a return for every kind. For those two the result means nothing, and callers such as
    // extent() sort them out beforehand.
    case ItemKind::OverlayDot:
    case ItemKind::Label:
    case ItemKind::Button:
        break;
    }
    return PictureKind::OverlayDot;
}

namespace entry {
// The net is the one the gate drives, and (x, y) the symbol's top-left corner. The casts here and
// below are needed because braces refuse to narrow an int to sixteen bits by themselves; a value
// beyond 32767 would wrap around instead of being refused.
constexpr SceneEntry gate(Net output, int x, int y)
{
    return {ItemKind::Gate, output, 0, 0, std::int16_t(x), std::int16_t(y), 0};
}
// A bubble has no net of its own. Net::A0 only fills the field and must not be read as a link to
// that input: isShown() looks at the net of overlays alone, so hiding A0 leaves the bubbles in
// place.
constexpr SceneEntry bubble(int x, int y)
{
    return {ItemKind::Bubble, Net::A0, 0, 0, std::int16_t(x), std::int16_t(y), 0};
}
// A wire's length includes both end pixels. baseH(Net::A0, 104, 16, 73) ends at column 104 + 73 -
// 1 = 176, the first column of gate N2_0 at x = 176, and that shared pixel is the stub on the
// gate's frame.
constexpr SceneEntry baseH(Net net, int x, int y, int length)
{
    return {ItemKind::BaseHorizontal, net, 0, 0, std::int16_t(x), std::int16_t(y), std::int16_t(length)};
}
// The length runs downwards from y. baseV(Net::N1_0, 168, 32, 73) covers rows 32 to 104, so it
// meets the line to gate C0, which starts at (168, 104).
constexpr SceneEntry baseV(Net net, int x, int y, int length)
{
    return {ItemKind::BaseVertical, net, 0, 0, std::int16_t(x), std::int16_t(y), std::int16_t(length)};
}
// The place is the corner of the dot's picture, not the joint itself. In stage 0 the B0 wires meet
// at (120, 80) and the dot stands at (119, 79), one pixel up and to the left.
constexpr SceneEntry baseDot(Net net, int x, int y)
{
    return {ItemKind::BaseDot, net, 0, 0, std::int16_t(x), std::int16_t(y), 0};
}
// `i` ties the item to the panel's `<net>.i` and must be used once per net, from 1 up to the net's
// count. The indices need not rise along the table: A0 appears as 6, 4, 5, 7, 2, 3, 1.
constexpr SceneEntry overlayH(Net net, int i, int x, int y, int length)
{
    return {ItemKind::OverlayHorizontal, net, std::uint8_t(i), 0, std::int16_t(x), std::int16_t(y),
            std::int16_t(length)};
}
// An overlay may be longer than the base line beneath it, but must not be shorter. C3.2 starts at
// (640, 304) with length 138 and reaches row 441, while its base line of 137 ends at row 440.
constexpr SceneEntry overlayV(Net net, int i, int x, int y, int length)
{
    return {ItemKind::OverlayVertical, net, std::uint8_t(i), 0, std::int16_t(x), std::int16_t(y), std::int16_t(length)};
}
// Has no length, so its extent is the whole dot picture; X_1.2 stands at (271, 175), exactly over
// its base dot.
constexpr SceneEntry overlayDot(Net net, int i, int x, int y)
{
    return {ItemKind::OverlayDot, net, std::uint8_t(i), 0, std::int16_t(x), std::int16_t(y), 0};
}
// A label's or button's left and top edges; its size comes from the window.
constexpr SceneEntry label(int number, int left, int top)
{
    // Net and length stay unused, and `number` counts from 1. Only the place is fixed here because
    // the width of a label follows from its caption, which labelBox() measures.
    return {ItemKind::Label, Net::A0, 0, std::uint8_t(number), std::int16_t(left), std::int16_t(top), 0};
}
constexpr SceneEntry button(int number, int left, int top)
{
    // Numbered apart from the labels. The place is the origin for the parts of the button, which
    // are given relative to its top-left corner when it is drawn.
    return {ItemKind::Button, Net::A0, 0, std::uint8_t(number), std::int16_t(left), std::int16_t(top), 0};
}
}  // namespace entry

// Has to change with every row added to or removed from kScene. Too many rows do not compile; too
// few would leave zeroed entries at the end, which read as ItemKind::Gate and fail the check for
// 32 gates.
inline constexpr int kSceneEntryCount = 438;
// The entries that paint a picture: 438 less the 13 labels and 8 buttons.
inline constexpr int kPictureItemCount = 417;

// The drawing's extent: the right edge of Label10 and the bottom of gate C3.
inline constexpr int kDrawingWidth = 740;
// Gate C3 starts at y = 424 and takes 33 rows, so its last row is 456. Picture items must stay
// inside this extent, which scene.cpp checks; labels and buttons are exempt.
inline constexpr int kDrawingHeight = 457;
// The window's client area: the drawing with the labels and buttons that
// reach past it.
inline constexpr int kClientWidth = 751;
// Eleven columns and seventeen rows more than the drawing. clientAreaDrawing() sets this size when
// it adds the controls; schematicDrawing() alone keeps to 740 by 457.
inline constexpr int kClientHeight = 474;

// clang-format off
inline constexpr std::array<SceneEntry, kSceneEntryCount> kScene{{
    // Stage 0, the four gates of A0 xor B0 with their wiring
    entry::gate(Net::N2_0, 176, 8),
    entry::gate(Net::N1_0, 128, 32),
    entry::gate(Net::N3_0, 176, 56),
    entry::gate(Net::S0, 224, 32),
    entry::baseH(Net::A0, 104, 16, 73),
    entry::baseV(Net::N1_0, 168, 32, 73),
    entry::baseDot(Net::B0, 119, 79),
    entry::baseH(Net::B0, 80, 80, 97),
    entry::baseH(Net::N1_0, 168, 32, 9),
    entry::baseH(Net::N1_0, 168, 64, 9),
    entry::bubble(200, 20),
    entry::bubble(152, 44),
    entry::bubble(200, 68),
    entry::bubble(248, 44),
    entry::baseH(Net::N1_0, 158, 47, 11),
    entry::baseH(Net::N2_0, 206, 23, 11),
    entry::baseH(Net::N3_0, 206, 71, 11),
    entry::baseH(Net::S0, 254, 47, 468),
    entry::baseV(Net::N2_0, 216, 24, 17),
    entry::baseV(Net::N3_0, 216, 56, 17),
    entry::baseH(Net::N2_0, 216, 40, 9),
    entry::baseH(Net::N3_0, 216, 56, 9),
    entry::baseH(Net::B0, 120, 56, 9),
    entry::baseH(Net::A0, 120, 40, 9),
    entry::baseV(Net::A0, 120, 16, 25),
    entry::baseV(Net::B0, 120, 56, 25),
    entry::baseDot(Net::A0, 119, 15),
    entry::baseDot(Net::N1_0, 167, 46),
    entry::baseDot(Net::N1_0, 167, 63),
    entry::overlayV(Net::A0, 6, 120, 16, 25),
    entry::overlayH(Net::A0, 4, 104, 16, 73),
    entry::overlayDot(Net::A0, 5, 119, 15),
    entry::overlayDot(Net::B0, 3, 119, 79),
    entry::overlayH(Net::B0, 2, 80, 80, 97),
    entry::overlayV(Net::B0, 4, 120, 56, 25),
    entry::overlayH(Net::B0, 5, 120, 56, 9),
    entry::overlayH(Net::A0, 7, 120, 40, 9),
    entry::overlayH(Net::N1_0, 1, 158, 47, 11),
    entry::overlayH(Net::N3_0, 1, 206, 71, 11),
    entry::overlayH(Net::N2_0, 1, 206, 23, 11),
    entry::overlayDot(Net::N1_0, 3, 167, 46),
    entry::overlayH(Net::N1_0, 2, 168, 32, 9),
    entry::overlayH(Net::N1_0, 5, 168, 64, 9),
    entry::overlayH(Net::N2_0, 3, 216, 40, 9),
    entry::overlayH(Net::N3_0, 3, 216, 56, 9),
    entry::overlayH(Net::S0, 1, 254, 47, 469),
    entry::overlayV(Net::N1_0, 4, 168, 32, 73),
    entry::overlayV(Net::N2_0, 2, 216, 24, 17),
    entry::overlayV(Net::N3_0, 2, 216, 56, 17),
    // Stage 1, the four gates of A1 xor B1
    entry::gate(Net::N2_1, 176, 136),
    entry::gate(Net::N1_1, 128, 160),
    entry::gate(Net::N3_1, 176, 184),
    entry::gate(Net::X_1, 224, 160),
    entry::baseH(Net::A1, 64, 144, 113),
    entry::baseV(Net::N1_1, 168, 160, 73),
    entry::baseDot(Net::B1, 119, 207),
    entry::baseH(Net::B1, 64, 208, 113),
    entry::baseH(Net::N1_1, 168, 160, 9),
    entry::baseH(Net::N1_1, 168, 192, 9),
    entry::bubble(200, 148),
    entry::bubble(152, 172),
    entry::bubble(200, 196),
    entry::bubble(248, 173),
    entry::baseH(Net::N1_1, 158, 175, 11),
    entry::baseH(Net::N2_1, 206, 151, 11),
    entry::baseH(Net::N3_1, 206, 199, 11),
    entry::baseV(Net::N2_1, 216, 152, 17),
    entry::baseV(Net::N3_1, 216, 184, 17),
    entry::baseH(Net::N2_1, 216, 168, 9),
    entry::baseH(Net::N3_1, 216, 184, 9),
    entry::baseH(Net::B1, 120, 184, 9),
    entry::baseH(Net::A1, 120, 168, 9),
    entry::baseV(Net::A1, 120, 144, 25),
    entry::baseV(Net::B1, 120, 184, 25),
    entry::baseDot(Net::A1, 119, 143),
    entry::baseDot(Net::N1_1, 167, 174),
    entry::overlayV(Net::A1, 4, 120, 144, 25),
    entry::overlayH(Net::A1, 2, 64, 144, 113),
    entry::overlayDot(Net::A1, 3, 119, 143),
    entry::overlayDot(Net::B1, 3, 119, 207),
    entry::overlayH(Net::B1, 2, 64, 208, 113),
    entry::overlayV(Net::B1, 4, 120, 184, 25),
    entry::overlayH(Net::B1, 5, 120, 184, 9),
    entry::overlayH(Net::A1, 5, 120, 168, 9),
    entry::overlayH(Net::N1_1, 1, 158, 175, 11),
    entry::overlayH(Net::N3_1, 1, 206, 199, 11),
    entry::overlayH(Net::N2_1, 1, 206, 151, 11),
    entry::overlayDot(Net::N1_1, 4, 167, 174),
    entry::overlayH(Net::N1_1, 2, 168, 160, 9),
    entry::overlayH(Net::N1_1, 3, 168, 192, 9),
    entry::overlayH(Net::N2_1, 3, 216, 168, 9),
    entry::overlayH(Net::N3_1, 3, 216, 184, 9),
    entry::overlayV(Net::N1_1, 5, 168, 160, 73),
    entry::overlayV(Net::N2_1, 2, 216, 152, 17),
    entry::overlayV(Net::N3_1, 2, 216, 184, 17),
    // Stage 2, the four gates of A2 xor B2
    entry::gate(Net::N2_2, 176, 248),
    entry::gate(Net::N1_2, 128, 272),
    entry::gate(Net::N3_2, 176, 296),
    entry::gate(Net::X_2, 224, 272),
    entry::baseH(Net::A2, 48, 256, 129),
    entry::baseV(Net::N1_2, 168, 272, 73),
    entry::baseDot(Net::B2, 119, 319),
    entry::baseH(Net::B2, 48, 320, 129),
    entry::baseH(Net::N1_2, 168, 272, 9),
    entry::baseH(Net::N1_2, 168, 304, 9),
    entry::bubble(200, 260),
    entry::bubble(152, 284),
    entry::bubble(200, 308),
    entry::bubble(248, 285),
    entry::baseH(Net::N1_2, 158, 287, 11),
    entry::baseH(Net::N2_2, 206, 263, 11),
    entry::baseH(Net::N3_2, 206, 311, 11),
    entry::baseV(Net::N2_2, 216, 264, 17),
    entry::baseV(Net::N3_2, 216, 296, 17),
    entry::baseH(Net::N2_2, 216, 280, 9),
    entry::baseH(Net::N3_2, 216, 296, 9),
    entry::baseH(Net::B2, 120, 296, 9),
    entry::baseH(Net::A2, 120, 280, 9),
    entry::baseV(Net::A2, 120, 256, 25),
    entry::baseV(Net::B2, 120, 296, 25),
    entry::baseDot(Net::A2, 119, 255),
    entry::baseDot(Net::N1_2, 167, 286),
    entry::overlayV(Net::A2, 4, 120, 256, 25),
    entry::overlayH(Net::A2, 2, 48, 256, 129),
    entry::overlayDot(Net::A2, 3, 119, 255),
    entry::overlayDot(Net::B2, 3, 119, 319),
    entry::overlayH(Net::B2, 2, 48, 320, 129),
    entry::overlayV(Net::B2, 4, 120, 296, 25),
    entry::overlayH(Net::B2, 5, 120, 296, 9),
    entry::overlayH(Net::A2, 5, 120, 280, 9),
    entry::overlayH(Net::N1_2, 1, 158, 287, 11),
    entry::overlayH(Net::N3_2, 1, 206, 311, 11),
    entry::overlayH(Net::N2_2, 1, 206, 263, 11),
    entry::overlayDot(Net::N1_2, 4, 167, 286),
    entry::overlayH(Net::N1_2, 3, 168, 272, 9),
    entry::overlayH(Net::N1_2, 6, 168, 304, 9),
    entry::overlayH(Net::N2_2, 2, 216, 280, 9),
    entry::overlayH(Net::N3_2, 3, 216, 296, 9),
    entry::overlayV(Net::N1_2, 2, 168, 272, 73),
    entry::overlayV(Net::N2_2, 3, 216, 264, 17),
    entry::overlayV(Net::N3_2, 2, 216, 296, 17),
    // Stage 3, the four gates of A3 xor B3
    entry::gate(Net::N2_3, 176, 360),
    entry::gate(Net::N1_3, 128, 384),
    entry::gate(Net::N3_3, 176, 408),
    entry::gate(Net::X_3, 224, 384),
    entry::baseH(Net::A3, 32, 368, 145),
    entry::baseV(Net::N1_3, 168, 384, 65),
    entry::baseDot(Net::B3, 119, 431),
    entry::baseH(Net::B3, 104, 432, 73),
    entry::baseH(Net::N1_3, 168, 384, 9),
    entry::baseH(Net::N1_3, 168, 416, 9),
    entry::bubble(200, 372),
    entry::bubble(152, 396),
    entry::bubble(200, 420),
    entry::bubble(248, 396),
    entry::baseH(Net::N1_3, 158, 399, 11),
    entry::baseH(Net::N2_3, 206, 375, 11),
    entry::baseH(Net::N3_3, 206, 423, 11),
    entry::baseH(Net::X_3, 254, 399, 283),
    entry::baseV(Net::N2_3, 216, 376, 17),
    entry::baseV(Net::N3_3, 216, 408, 17),
    entry::baseH(Net::N2_3, 216, 392, 9),
    entry::baseH(Net::N3_3, 216, 408, 9),
    entry::baseH(Net::B3, 120, 408, 9),
    entry::baseH(Net::A3, 120, 392, 9),
    entry::baseV(Net::A3, 120, 368, 25),
    entry::baseV(Net::B3, 120, 408, 25),
    entry::baseDot(Net::A3, 119, 367),
    entry::baseDot(Net::N1_3, 167, 398),
    entry::overlayV(Net::A3, 4, 120, 368, 25),
    entry::overlayH(Net::A3, 2, 32, 368, 145),
    entry::overlayDot(Net::A3, 3, 119, 367),
    entry::overlayDot(Net::B3, 5, 119, 431),
    entry::overlayH(Net::B3, 4, 104, 432, 73),
    entry::overlayV(Net::B3, 6, 120, 408, 25),
    entry::overlayH(Net::B3, 7, 120, 408, 9),
    entry::overlayH(Net::A3, 5, 120, 392, 9),
    entry::overlayH(Net::N1_3, 1, 158, 399, 11),
    entry::overlayH(Net::N3_3, 1, 206, 423, 11),
    entry::overlayH(Net::N2_3, 1, 206, 375, 11),
    entry::overlayDot(Net::N1_3, 3, 167, 398),
    entry::overlayH(Net::N1_3, 2, 168, 384, 9),
    entry::overlayH(Net::N1_3, 4, 168, 416, 9),
    entry::overlayH(Net::N2_3, 3, 216, 392, 9),
    entry::overlayH(Net::N3_3, 3, 216, 408, 9),
    entry::overlayH(Net::X_3, 1, 254, 399, 283),
    entry::overlayV(Net::N1_3, 6, 168, 384, 65),
    entry::overlayV(Net::N2_3, 2, 216, 376, 17),
    entry::overlayV(Net::N3_3, 2, 216, 408, 17),
    // Stage 1, the four gates of the sum with the carry in
    entry::gate(Net::M2_1, 328, 104),
    entry::gate(Net::M1_1, 280, 128),
    entry::gate(Net::M3_1, 328, 152),
    entry::gate(Net::S1, 376, 128),
    entry::baseH(Net::C0, 254, 112, 75),
    entry::baseV(Net::M1_1, 320, 128, 89),
    entry::baseDot(Net::X_1, 271, 175),
    entry::baseH(Net::X_1, 254, 176, 75),
    entry::baseH(Net::M1_1, 320, 128, 9),
    entry::baseH(Net::M1_1, 320, 160, 9),
    entry::bubble(352, 116),
    entry::bubble(304, 140),
    entry::bubble(352, 164),
    entry::bubble(400, 140),
    entry::baseH(Net::M1_1, 310, 143, 11),
    entry::baseH(Net::M2_1, 358, 119, 11),
    entry::baseH(Net::M3_1, 358, 167, 11),
    entry::baseH(Net::S1, 406, 143, 300),
    entry::baseV(Net::M2_1, 368, 120, 17),
    entry::baseV(Net::M3_1, 368, 152, 17),
    entry::baseH(Net::M2_1, 368, 136, 9),
    entry::baseH(Net::M3_1, 368, 152, 9),
    entry::baseH(Net::X_1, 272, 152, 9),
    entry::baseH(Net::C0, 272, 136, 9),
    entry::baseV(Net::C0, 272, 112, 25),
    entry::baseV(Net::X_1, 272, 152, 25),
    entry::baseDot(Net::C0, 271, 111),
    entry::baseDot(Net::M1_1, 319, 142),
    entry::baseDot(Net::M1_1, 319, 159),
    entry::overlayV(Net::C0, 3, 272, 112, 25),
    entry::overlayH(Net::C0, 1, 254, 112, 75),
    entry::overlayDot(Net::C0, 2, 271, 111),
    entry::overlayDot(Net::X_1, 2, 271, 175),
    entry::overlayH(Net::X_1, 1, 254, 176, 75),
    entry::overlayV(Net::X_1, 3, 272, 152, 25),
    entry::overlayH(Net::X_1, 4, 272, 152, 9),
    entry::overlayH(Net::C0, 4, 272, 136, 9),
    entry::overlayH(Net::M1_1, 1, 310, 143, 11),
    entry::overlayH(Net::M3_1, 1, 358, 167, 11),
    entry::overlayH(Net::M2_1, 1, 358, 119, 11),
    entry::overlayDot(Net::M1_1, 5, 319, 142),
    entry::overlayH(Net::M1_1, 3, 320, 128, 9),
    entry::overlayH(Net::M1_1, 2, 320, 160, 9),
    entry::overlayH(Net::M2_1, 3, 368, 136, 9),
    entry::overlayH(Net::M3_1, 3, 368, 152, 9),
    entry::overlayH(Net::S1, 1, 406, 143, 301),
    entry::overlayV(Net::M1_1, 7, 320, 128, 89),
    entry::overlayV(Net::M2_1, 2, 368, 120, 17),
    entry::overlayV(Net::M3_1, 2, 368, 152, 17),
    // Stage 2, the four gates of the sum with the carry in
    entry::gate(Net::M2_2, 432, 216),
    entry::gate(Net::M1_2, 384, 240),
    entry::gate(Net::M3_2, 432, 264),
    entry::gate(Net::S2, 480, 240),
    entry::baseH(Net::C1, 358, 224, 75),
    entry::baseV(Net::M1_2, 424, 240, 89),
    entry::baseDot(Net::X_2, 375, 287),
    entry::baseH(Net::X_2, 254, 288, 179),
    entry::baseH(Net::M1_2, 424, 240, 9),
    entry::baseH(Net::M1_2, 424, 272, 9),
    entry::bubble(456, 228),
    entry::bubble(408, 252),
    entry::bubble(456, 276),
    entry::bubble(504, 252),
    entry::baseH(Net::M1_2, 414, 255, 11),
    entry::baseH(Net::M2_2, 462, 231, 11),
    entry::baseH(Net::M3_2, 462, 279, 11),
    entry::baseH(Net::S2, 510, 255, 180),
    entry::baseV(Net::M2_2, 472, 232, 17),
    entry::baseV(Net::M3_2, 472, 264, 17),
    entry::baseH(Net::M2_2, 472, 248, 9),
    entry::baseH(Net::M3_2, 472, 264, 9),
    entry::baseH(Net::X_2, 376, 264, 9),
    entry::baseH(Net::C1, 376, 248, 9),
    entry::baseV(Net::C1, 376, 224, 25),
    entry::baseV(Net::X_2, 376, 264, 25),
    entry::baseDot(Net::C1, 375, 223),
    entry::baseDot(Net::M1_2, 423, 254),
    entry::baseDot(Net::M1_2, 423, 271),
    entry::overlayV(Net::C1, 3, 376, 224, 25),
    entry::overlayH(Net::C1, 1, 358, 224, 75),
    entry::overlayDot(Net::C1, 2, 375, 223),
    entry::overlayDot(Net::X_2, 2, 375, 287),
    entry::overlayH(Net::X_2, 1, 254, 288, 179),
    entry::overlayV(Net::X_2, 3, 376, 264, 25),
    entry::overlayH(Net::X_2, 4, 376, 264, 9),
    entry::overlayH(Net::C1, 4, 376, 248, 9),
    entry::overlayH(Net::M1_2, 1, 414, 255, 11),
    entry::overlayH(Net::M3_2, 1, 462, 279, 11),
    entry::overlayH(Net::M2_2, 1, 462, 231, 11),
    entry::overlayDot(Net::M1_2, 5, 423, 254),
    entry::overlayH(Net::M1_2, 2, 424, 240, 9),
    entry::overlayH(Net::M1_2, 3, 424, 272, 9),
    entry::overlayH(Net::M2_2, 3, 472, 248, 9),
    entry::overlayH(Net::M3_2, 2, 472, 264, 9),
    entry::overlayH(Net::S2, 1, 510, 255, 181),
    entry::overlayV(Net::M1_2, 7, 424, 240, 89),
    entry::overlayV(Net::M2_2, 2, 472, 232, 17),
    entry::overlayV(Net::M3_2, 3, 472, 264, 17),
    // Stage 3, the four gates of the sum with the carry in
    entry::gate(Net::M2_3, 536, 328),
    entry::gate(Net::M1_3, 488, 352),
    entry::gate(Net::M3_3, 536, 376),
    entry::gate(Net::S3, 584, 352),
    entry::baseH(Net::C2, 462, 336, 75),
    entry::baseV(Net::M1_3, 528, 352, 81),
    entry::baseDot(Net::X_3, 479, 398),
    entry::baseH(Net::M1_3, 528, 352, 9),
    entry::baseH(Net::M1_3, 528, 384, 9),
    entry::bubble(560, 340),
    entry::bubble(512, 364),
    entry::bubble(560, 388),
    entry::bubble(608, 364),
    entry::baseH(Net::M1_3, 518, 367, 11),
    entry::baseH(Net::M2_3, 566, 343, 11),
    entry::baseH(Net::M3_3, 566, 391, 11),
    entry::baseH(Net::S3, 614, 367, 11),
    entry::baseV(Net::M2_3, 576, 344, 17),
    entry::baseV(Net::M3_3, 576, 376, 17),
    entry::baseH(Net::M2_3, 576, 360, 9),
    entry::baseH(Net::M3_3, 576, 376, 9),
    entry::baseH(Net::X_3, 480, 376, 9),
    entry::baseH(Net::C2, 480, 360, 9),
    entry::baseV(Net::C2, 480, 336, 25),
    entry::baseV(Net::X_3, 480, 376, 25),
    entry::baseDot(Net::C2, 479, 335),
    entry::baseDot(Net::M1_3, 527, 366),
    entry::baseDot(Net::M1_3, 527, 383),
    entry::overlayV(Net::C2, 3, 480, 336, 25),
    entry::overlayH(Net::C2, 1, 462, 336, 75),
    entry::overlayDot(Net::C2, 2, 479, 335),
    entry::overlayDot(Net::X_3, 2, 479, 398),
    entry::overlayV(Net::X_3, 3, 480, 376, 25),
    entry::overlayH(Net::X_3, 4, 480, 376, 9),
    entry::overlayH(Net::C2, 4, 480, 360, 9),
    entry::overlayH(Net::M1_3, 1, 518, 367, 11),
    entry::overlayH(Net::M3_3, 1, 566, 391, 11),
    entry::overlayH(Net::M2_3, 1, 566, 343, 11),
    entry::overlayDot(Net::M1_3, 5, 527, 366),
    entry::overlayH(Net::M1_3, 2, 528, 352, 9),
    entry::overlayH(Net::M1_3, 3, 528, 384, 9),
    entry::overlayH(Net::M2_3, 3, 576, 360, 9),
    entry::overlayH(Net::M3_3, 3, 576, 376, 9),
    entry::overlayH(Net::S3, 1, 614, 367, 11),
    entry::overlayV(Net::M1_3, 7, 528, 352, 81),
    entry::overlayV(Net::M2_3, 2, 576, 344, 17),
    entry::overlayV(Net::M3_3, 2, 576, 376, 17),
    // The carry gates, the output lines to the sum readouts, the operand input
    // lines, and the labels and buttons in their places
    entry::gate(Net::C0, 224, 96),
    entry::overlayDot(Net::N1_0, 6, 167, 63),
    entry::bubble(248, 109),
    entry::baseH(Net::N1_0, 168, 104, 57),
    entry::overlayH(Net::N1_0, 7, 168, 104, 57),
    entry::baseH(Net::N1_0, 216, 120, 9),
    entry::baseV(Net::N1_0, 216, 104, 17),
    entry::overlayV(Net::N1_0, 9, 216, 104, 17),
    entry::overlayH(Net::N1_0, 8, 216, 120, 9),
    entry::gate(Net::C1, 328, 208),
    entry::bubble(352, 221),
    entry::baseH(Net::M1_1, 328, 216, 1),
    entry::baseH(Net::N1_1, 168, 232, 161),
    entry::overlayH(Net::N1_1, 7, 168, 232, 161),
    entry::baseDot(Net::N1_0, 215, 103),
    entry::overlayDot(Net::M1_1, 6, 319, 159),
    entry::overlayDot(Net::N1_0, 10, 215, 103),
    entry::gate(Net::C2, 432, 320),
    entry::bubble(456, 333),
    entry::baseH(Net::M1_2, 424, 328, 9),
    entry::overlayH(Net::M1_2, 4, 424, 328, 9),
    entry::baseH(Net::N1_2, 168, 344, 265),
    entry::overlayH(Net::N1_2, 7, 168, 344, 265),
    entry::baseDot(Net::N1_3, 167, 415),
    entry::overlayDot(Net::N1_3, 5, 167, 415),
    entry::overlayDot(Net::M1_2, 6, 423, 271),
    entry::overlayDot(Net::M1_3, 6, 527, 383),
    entry::baseH(Net::C3, 566, 440, 75),
    entry::overlayH(Net::C3, 1, 566, 440, 75),
    entry::gate(Net::C3, 536, 424),
    entry::bubble(560, 437),
    entry::baseH(Net::M1_3, 528, 432, 9),
    entry::overlayH(Net::M1_3, 4, 528, 432, 9),
    entry::baseH(Net::N1_3, 168, 448, 369),
    entry::overlayH(Net::N1_3, 7, 168, 448, 369),
    entry::baseV(Net::S3, 624, 280, 89),
    entry::baseV(Net::S0, 720, 48, 273),
    entry::baseV(Net::S1, 704, 144, 177),
    entry::baseH(Net::S3, 624, 279, 50),
    entry::baseV(Net::C3, 640, 304, 137),
    entry::baseH(Net::C3, 640, 303, 18),
    entry::baseH(Net::A0, 80, 55, 25),
    entry::baseV(Net::A0, 104, 16, 41),
    entry::baseV(Net::A0, 80, 48, 9),
    entry::baseV(Net::A1, 64, 48, 97),
    entry::baseV(Net::A2, 48, 48, 209),
    entry::baseV(Net::A3, 32, 48, 321),
    entry::baseV(Net::B0, 80, 80, 321),
    entry::baseV(Net::B1, 64, 208, 193),
    entry::baseV(Net::B2, 48, 320, 81),
    entry::baseV(Net::B3, 104, 392, 41),
    entry::baseH(Net::B3, 32, 392, 73),
    entry::baseV(Net::B3, 32, 392, 9),
    entry::overlayH(Net::B3, 2, 32, 392, 73),
    entry::overlayH(Net::A0, 2, 80, 55, 25),
    entry::overlayV(Net::A0, 3, 104, 16, 41),
    entry::overlayV(Net::A0, 1, 80, 48, 9),
    entry::overlayV(Net::A1, 1, 64, 48, 97),
    entry::overlayV(Net::A2, 1, 48, 48, 209),
    entry::overlayV(Net::B0, 1, 80, 80, 321),
    entry::overlayV(Net::A3, 1, 32, 48, 321),
    entry::overlayV(Net::B1, 1, 64, 208, 193),
    entry::overlayV(Net::B2, 1, 48, 320, 81),
    entry::overlayV(Net::B3, 3, 104, 392, 41),
    entry::overlayV(Net::B3, 1, 32, 392, 9),
    entry::overlayH(Net::S3, 3, 624, 279, 51),
    entry::overlayH(Net::C3, 3, 640, 303, 19),
    entry::overlayV(Net::S0, 2, 720, 48, 273),
    entry::overlayV(Net::S1, 2, 704, 144, 177),
    entry::overlayV(Net::C3, 2, 640, 304, 138),
    entry::overlayV(Net::S3, 2, 624, 280, 90),
    entry::label(1, 8, 28),
    entry::label(2, 8, 396),
    entry::label(3, 72, 16),
    entry::label(4, 72, 416),
    entry::label(5, 718, 325),
    entry::label(6, 702, 325),
    entry::label(7, 686, 325),
    entry::label(8, 670, 325),
    entry::label(9, 654, 325),
    entry::label(10, 720, 344),
    entry::baseDot(Net::N1_1, 167, 191),
    entry::overlayDot(Net::N1_1, 6, 167, 191),
    entry::baseDot(Net::N1_2, 167, 303),
    entry::overlayDot(Net::N1_2, 5, 167, 303),
    entry::baseH(Net::M1_1, 320, 216, 9),
    entry::overlayH(Net::M1_1, 4, 320, 216, 9),
    entry::label(11, 16, 4),
    entry::label(12, 16, 428),
    entry::label(13, 688, 364),
    entry::baseV(Net::C3, 656, 304, 17),
    entry::overlayV(Net::C3, 4, 656, 304, 17),
    entry::baseV(Net::S3, 672, 280, 41),
    entry::overlayV(Net::S3, 4, 672, 280, 41),
    entry::baseV(Net::S2, 688, 256, 65),
    entry::overlayV(Net::S2, 2, 688, 256, 65),
    entry::button(1, 24, 32),
    entry::button(2, 40, 32),
    entry::button(3, 56, 32),
    entry::button(4, 72, 32),
    entry::button(5, 24, 400),
    entry::button(6, 40, 400),
    entry::button(7, 56, 400),
    entry::button(8, 72, 400),
}};
// clang-format on

inline constexpr int kButtonSize = 17;

// The pixels a picture item covers: its picture at (x, y), clipped to a line's
// length. Empty for labels and buttons, whose boxes the window knows.
constexpr Rect extent(const SceneEntry& item)
{
    // Must come before pictureOf(), which would pass a label or button off as a dot. The empty
    // result lies at (0, 0) and says nothing about where the control stands.
    if (isControl(item.kind))
        return {};
    // Goes through pictureOf() so that a long line is measured with the long picture, whose
    // thickness is the one that is painted.
    const PictureSize size = pictureSize(pictureOf(item));
    switch (item.kind) {
    case ItemKind::BaseHorizontal:
    case ItemKind::OverlayHorizontal:
        // The length of the entry sets the width and the picture only the thickness: the A0 line
        // of length 73 is 73 wide however wide its picture is.
        return {item.x, item.y, item.length, size.height};
    case ItemKind::BaseVertical:
    case ItemKind::OverlayVertical:
        // The same turned by a quarter: the picture gives the width, the length gives the height,
        // so N1_0's line from row 32 with length 73 has its bottom() at 105.
        return {item.x, item.y, size.width, item.length};
    default:
        // Gates, bubbles and dots are painted whole, and their length of 0 is not used.
        return {item.x, item.y, size.width, size.height};
    }
}

// For each overlay id (circuit::overlayId), the index of its item in kScene.
constexpr std::array<std::int16_t, circuit::kOverlayTotal> makeOverlayItems()
{
    // Starts at 0, which is also the index of a real item, the first gate. A missing overlay could
    // not be told from it afterwards; overlaysBoundOnce() rules that out by requiring each overlay
    // id exactly once.
    std::array<std::int16_t, circuit::kOverlayTotal> items{};
    // Runs through the whole table and writes only at overlays. A0.6, for example, is entry 29
    // counted from 0, so its id gets the value 29; the last index of the table, 437, fits sixteen
    // bits with room.
    for (int i = 0; i < kSceneEntryCount; ++i)
        if (isOverlay(kScene[i].kind))
            items[circuit::overlayId(kScene[i].net, kScene[i].overlayIndex)] = std::int16_t(i);
    return items;
}
// Worked out at compile time, so finding an overlay's item costs one array read instead of a walk
// through kScene.
inline constexpr std::array<std::int16_t, circuit::kOverlayTotal> kOverlayItems = makeOverlayItems();

}  // namespace schematic
