// The views of the schematic beyond the classic look, as parameters of
// painting, so that every front end that draws the schematic has them:
//
//   schematic::View view;
//   view.marks = true;                                // "0" / "1" beside every gate output
//   view.palette = schematic::Palette::ColourBlind;   // blue 0, orange 1 (Dark: on a dark window)
//   view.frame(circuit::Net::C0);                     // the gate slow motion is evaluating
//   schematic::paintSchematic(frame, panel, view);
//
// A default View is the classic look, pixel for pixel.
//
// A mark is a 5 x 7 digit in black beside its gate's output wire, placed
// from the scene itself: the first free place, nearest the bubble, where
// the digit and a one-pixel margin around it meet no picture item (in any
// state, since every overlay lies where it would be shown) and no other mark.
//
// A blank view is a worksheet to colour in: every wire is drawn as at
// level 0 and in black, no overlay and no mark, so that no line's colour or
// width gives its level away (controls.h leaves the sum readouts empty).
//
// A framed gate (the one slow motion evaluates, or every gate that switches
// at one gate delay) gets a 2-pixel frame one pixel outside its symbol,
// painted under every picture item, so wires and the bubble cross it and it
// covers nothing.
//
// The overflow flag of the signed view, V = C2 xor C3, sits between the
// carry into bit 3 (C2's wire) and the carry out (C3's wire, below and to
// the right): "V=0" or "V=1" in the small font, so its level reads without
// colour, and a lamp in the level's colour.
#pragma once

#include "pictures.h"
#include "scene.h"
#include "small_font.h"

#include "circuit/gate_delays.h"
#include "circuit/netlist.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace schematic {

enum class Palette : std::uint8_t { Classic, ColourBlind, Dark };
inline constexpr int kPaletteCount = 3;

// The colours of a palette, each with its contrast against `background`
// (WCAG's ratio of relative luminances): the levels, outlines, frames and
// marks 3:1 or more, texts 4.5:1 or more. The two light palettes keep the
// classic window; the dark one draws light lines on a dark window, its
// levels the colour-blind palette's blue and orange, lightened.
struct PaletteColours {
    Rgb background;  // the window colour
    Rgb level0;
    Rgb level1;
    Rgb ink;        // gate outlines, bubbles, marks, the overflow flag, a hidden level's wires, texts
    Rgb paper;      // inside the gate symbols and bubbles
    Rgb frame;      // around the gates being evaluated
    Rgb readout;    // the A, B and sum readouts' text
    Rgb highlight;  // the timing diagram's column on screen
};

inline constexpr Rgb kDarkWindowColour{32, 32, 36};
inline constexpr std::array<PaletteColours, kPaletteCount> kPalettes{{
    {kWindowColour, kLevel0Green, kLevel1Red, kBlack, kWhite, kGateMarkColour, {0, 0, 255}, kWhite},
    {kWindowColour, kLevel0Blue, kLevel1Orange, kBlack, kWhite, kGateMarkColour, {0, 0, 255}, kWhite},
    {kDarkWindowColour,
     {60, 130, 255},
     {255, 190, 40},
     {230, 230, 230},
     {56, 56, 62},
     {255, 128, 255},
     {128, 170, 255},
     {56, 56, 64}},
}};

constexpr const PaletteColours& paletteColours(Palette palette) { return kPalettes[std::size_t(palette)]; }

// 0..31 in the order of circuit::kGates; `gate` is a gate's output net.
constexpr int gateNumber(Net gate) { return circuit::index(gate) - circuit::kInputCount; }

struct View {
    bool marks = false;
    Palette palette = Palette::Classic;
    circuit::GateSet framedGates = 0;  // bit gateNumber(gate): that gate is framed
    bool blank = false;
    bool overflowFlag = false;  // the signed view's V beside the carries C2 and C3
    // Bit circuit::index(net): the net's level is hidden, its wires drawn
    // as in a blank view (an exercise's answer, until it is checked).
    std::uint64_t hiddenNets = 0;

    bool hides(Net net) const { return blank || ((hiddenNets >> circuit::index(net)) & 1u) != 0; }

    void frame(Net gate) { framedGates |= circuit::GateSet(1) << gateNumber(gate); }
    bool isFramed(Net gate) const { return ((framedGates >> gateNumber(gate)) & 1u) != 0; }
    bool operator==(const View&) const = default;
};

constexpr Rgb levelColour(Palette palette, bool level)
{
    return level ? paletteColours(palette).level1 : paletteColours(palette).level0;
}

// A wire whose level is hidden is drawn in the palette's ink: black on a
// light window.
constexpr Rgb blankWireColour(Palette palette) { return paletteColours(palette).ink; }
inline constexpr Rgb kBlankWireColour = kBlack;

// The colour of a wire at `level` in `view`.
constexpr Rgb wireColour(const View& view, bool level)
{
    return view.blank ? blankWireColour(view.palette) : levelColour(view.palette, level);
}

// The digits "0" and "1", row by row from the top; bit 4 is the leftmost column.
inline constexpr int kMarkWidth = 5;
inline constexpr int kMarkHeight = 7;
inline constexpr std::array<std::array<std::uint8_t, kMarkHeight>, 2> kMarkGlyphs{{
    {0b01110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110},
    {0b00100, 0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110},
}};
inline constexpr Rgb kMarkColour = kBlack;  // the light palettes' ink

inline constexpr int kGateFrameGap = 1;
inline constexpr int kGateFrameWidth = 2;

// The scene entry of a gate's symbol; `gate` is a gate's output net.
constexpr const SceneEntry& gateSymbol(Net gate)
{
    for (const SceneEntry& item : kScene)
        if (item.kind == ItemKind::Gate && item.net == gate)
            return item;
    return kScene[0];
}

namespace detail {
constexpr Rect frameBoxAround(const SceneEntry& symbol)
{
    constexpr int kOutside = kGateFrameGap + kGateFrameWidth;
    return {symbol.x - kOutside, symbol.y - kOutside, kGateWidth + 2 * kOutside, kGateHeight + 2 * kOutside};
}

constexpr std::array<Rect, circuit::kGateCount> makeGateFrameBoxes()
{
    std::array<Rect, circuit::kGateCount> boxes{};
    for (int g = 0; g < circuit::kGateCount; ++g)
        boxes[g] = frameBoxAround(gateSymbol(circuit::kGates[g].output));
    return boxes;
}
}  // namespace detail

// Indexed by gateNumber.
inline constexpr std::array<Rect, circuit::kGateCount> kGateFrameBoxes = detail::makeGateFrameBoxes();

// The box of the frame around a gate's symbol; the frame is its outer
// kGateFrameWidth pixels.
constexpr Rect gateFrameBox(Net gate) { return kGateFrameBoxes[gateNumber(gate)]; }

// The gate whose frame box holds the point (x, y) of the drawing, if any:
// what a click there picks.
constexpr std::optional<Net> gateAt(int x, int y)
{
    for (const circuit::Gate& gate : circuit::kGates) {
        const Rect box = gateFrameBox(gate.output);
        if (x >= box.x && x < box.right() && y >= box.y && y < box.bottom())
            return gate.output;
    }
    return std::nullopt;
}

// The one gate whose frame the drawing's bottom edge would cut: C3, whose
// symbol ends on the drawing's last row. Its frame closes on the drawing's
// last rows instead, its bottom side painted over the symbol's bottom edge,
// so that every picture shows the whole frame.
inline constexpr Net kFrameClosingGate = Net::C3;
static_assert(std::count_if(circuit::kGates.begin(), circuit::kGates.end(),
                            [](const circuit::Gate& gate) {
                                return gateFrameBox(gate.output).bottom() > kDrawingHeight;
                            })
                      == 1
                  && gateFrameBox(kFrameClosingGate).bottom() > kDrawingHeight,
              "only C3's frame reaches past the drawing");
constexpr bool frameClosesOverSymbol(Net gate) { return gate == kFrameClosingGate; }

// The four sides of a gate's frame: top, bottom, left, right; all inside
// the drawing.
constexpr std::array<Rect, 4> gateFrameSides(Net gate)
{
    const Rect box = gateFrameBox(gate);
    const int w = kGateFrameWidth;
    const int bottom = std::min(box.bottom(), kDrawingHeight);
    return {{{box.x, box.y, box.width, w},
             {box.x, bottom - w, box.width, w},
             {box.x, box.y + w, w, bottom - box.y - 2 * w},
             {box.right() - w, box.y + w, w, bottom - box.y - 2 * w}}};
}

namespace detail {
// The top row of a gate's output wire: 3 rows below its bubble's top.
constexpr int outputRow(const SceneEntry& symbol)
{
    for (const SceneEntry& item : kScene)
        if (item.kind == ItemKind::Bubble && item.x == symbol.x + kGateWidth - 1
            && (item.y == symbol.y + 12 || item.y == symbol.y + 13))
            return item.y + 3;
    return -1000;
}

template <std::size_t N> constexpr bool isFreeForMark(Rect box, const std::array<Rect, N>& placed, int placedCount)
{
    const Rect margin{box.x - 1, box.y - 1, box.width + 2, box.height + 2};
    if (!Rect{0, 0, kDrawingWidth, kDrawingHeight}.contains(margin))
        return false;
    for (const SceneEntry& item : kScene)
        if (!isControl(item.kind) && extent(item).intersects(margin))
            return false;
    for (int i = 0; i < placedCount; ++i)
        if (placed[i].intersects(margin))
            return false;
    return true;
}

constexpr std::array<Rect, circuit::kGateCount> placeMarks()
{
    std::array<Rect, circuit::kGateCount> marks{};
    for (int g = 0; g < circuit::kGateCount; ++g) {
        const SceneEntry& symbol = gateSymbol(circuit::kGates[g].output);
        const int left = symbol.x + kGateWidth + 6;  // one column right of the output wire's start
        const int row = outputRow(symbol);
        bool placed = false;
        // Just above or below the output wire, as near the bubble as there is room.
        for (int lift = 0; lift <= 12 && !placed; ++lift) {
            for (int shift = 0; shift <= 30 && !placed; ++shift) {
                for (const int top : {row - kMarkHeight - 1 - lift, row + 4 + lift}) {
                    const Rect box{left + shift, top, kMarkWidth, kMarkHeight};
                    if (isFreeForMark(box, marks, g)) {
                        marks[g] = box;
                        placed = true;
                        break;
                    }
                }
            }
        }
    }
    return marks;
}
}  // namespace detail

// Indexed by gateNumber.
inline constexpr std::array<Rect, circuit::kGateCount> kMarkBoxes = detail::placeMarks();

constexpr Rect markBox(Net gate) { return kMarkBoxes[gateNumber(gate)]; }

// The overflow flag: its text "V=0" or "V=1" (by level) at
// kOverflowTextLeft, kOverflowTop, and its lamp, a square of the level's
// colour in a one-pixel black outline, right of the text; kOverflowBox
// holds both with a pixel to spare.
inline constexpr std::array<std::string_view, 2> kOverflowTexts{"V=0", "V=1"};
inline constexpr int kOverflowTextLeft = 590;
inline constexpr int kOverflowTop = 414;
inline constexpr int kOverflowTextWidth = smallTextWidth(kOverflowTexts[1]);
inline constexpr Rect kOverflowLamp{kOverflowTextLeft + kOverflowTextWidth + 4, kOverflowTop - 1, 9, 9};
inline constexpr Rect kOverflowBox{kOverflowTextLeft - 1, kOverflowLamp.y - 1,
                                   kOverflowLamp.right() + 1 - (kOverflowTextLeft - 1), kOverflowLamp.height + 2};

namespace detail {
constexpr bool overflowBoxIsFree()
{
    for (const SceneEntry& item : kScene)
        if (!isControl(item.kind) && extent(item).intersects(kOverflowBox))
            return false;
    for (const Rect& mark : kMarkBoxes)
        if (mark.intersects(kOverflowBox))
            return false;
    for (int g = 0; g < circuit::kGateCount; ++g)
        if (kGateFrameBoxes[g].intersects(kOverflowBox))
            return false;
    return Rect{0, 0, kDrawingWidth, kDrawingHeight}.contains(kOverflowBox);
}
}  // namespace detail
static_assert(detail::overflowBoxIsFree(), "the overflow flag covers no wire, gate, frame or mark");

}  // namespace schematic
