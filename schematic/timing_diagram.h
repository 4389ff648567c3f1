// The timing diagram of a press played as gate delays: one row per net, one
// column per gate delay, each row a digital waveform in the level colours,
// so that the carry's ripple and every passing wrong value of a sum wire
// (a glitch: one column high, or low, between two others) can be read off.
//
//   schematic::TimingOptions options;
//   options.extraRows = {circuit::Net::N2_0};           // gates the user picked
//   options.markedDelay = 3;                            // the delay on screen
//   const schematic::Size size = schematic::timingDiagramSize(press, options);
//   std::vector<std::uint32_t> pixels(size.width * size.height);
//   schematic::paintTimingDiagram({pixels.data(), size.width, size.height, size.width}, press, options);
//
//             0   1   2   3   4        the delay numbers over their columns
//              +------------------
//    A1     ---+                       a short lead-in shows the level before
//           ----------+   +-------     the press; an edge is drawn at the left
//    S1               +---+            of the column whose delay changed it
//
// Every pixel lies on the pixel grid: lines are whole pixels thick, names
// are set in the small bitmap font (small_font.h) with every pixel doubled,
// the numbers in it as it is, nothing is blended. The
// diagram is one list of shapes (drawing.h) for both forms: the SVG form
// draws the same rectangles at the same coordinates, with the names as
// text, for printing.
#pragma once

#include "drawing.h"
#include "pictures.h"
#include "view.h"

#include "circuit/gate_delays.h"
#include "circuit/netlist.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace schematic {

struct TimingOptions {
    // Nets shown below the standard rows, in this order; a net already shown is not repeated.
    std::vector<circuit::Net> extraRows;
    // The delay on screen (its column drawn on white); none, or a delay the
    // press does not have (such as the settled step after the last), marks none.
    std::optional<int> markedDelay;
    Palette palette = Palette::Classic;
    // Every waveform black: 0 and 1 told apart by height alone, for printing.
    bool monochrome = false;
    // For the diagrams of timingDiagrams* alone, printed on their own: a
    // caption line above the delay numbers with the state and the press
    // ("A=3 B=15 A1=0": the operands before it and the input's new level).
    bool caption = false;

    bool operator==(const TimingOptions&) const = default;
};

// The rows every diagram has, top to bottom: the operands' inputs from the
// most significant bit, then the carries and the sum bits of stages 0..3.
// clang-format off
inline constexpr std::array<circuit::Net, 16> kTimingRows{
    circuit::Net::A3, circuit::Net::A2, circuit::Net::A1, circuit::Net::A0,
    circuit::Net::B3, circuit::Net::B2, circuit::Net::B1, circuit::Net::B0,
    circuit::Net::C0, circuit::Net::C1, circuit::Net::C2, circuit::Net::C3,
    circuit::Net::S0, circuit::Net::S1, circuit::Net::S2, circuit::Net::S3,
};
// clang-format on

// Whether `net`'s row is one every diagram has (kTimingRows): an input, a
// carry or a sum bit.
constexpr bool isStandardTimingRow(circuit::Net net)
{
    return std::find(kTimingRows.begin(), kTimingRows.end(), net) != kTimingRows.end();
}

// kTimingRows, then each of `extraRows` not already among them, in order.
std::vector<circuit::Net> timingRows(const std::vector<circuit::Net>& extraRows);

// The geometry, in pixels from the diagram's top-left corner.
inline constexpr int kTimingMargin = 4;
inline constexpr int kTimingNameLeft = kTimingMargin;
inline constexpr int kTimingLeadInLeft = 56;    // names are at most 4 characters: 46 pixels, large
inline constexpr int kTimingLeadInWidth = 8;    // the level before the press
inline constexpr int kTimingColumnWidth = 20;   // one gate delay
inline constexpr int kTimingHeaderHeight = 12;  // the delay numbers, from row 2
inline constexpr int kTimingRowHeight = 20;
// Within a row: the 2-pixel line of level 1 from row 5, of level 0 from row
// 13, an edge 2 pixels wide from the top of the one to the bottom of the
// other; the name's 14 rows from row 3, in the small font doubled (as tall
// as the window's 16-pixel readouts' digits and more), beside the lines.
inline constexpr int kTimingLineWidth = 2;
inline constexpr int kTimingHighTop = 5;
inline constexpr int kTimingLowTop = 13;
inline constexpr int kTimingNameTop = 3;

// The dotted line at each column's left edge.
// The marked column is the palette's highlight, the texts its ink (white
// and black in the light palettes).
inline constexpr Rgb kTimingGridColour{128, 128, 128};

// The left edge of the column of `delay` (0..); delay -1 is the lead-in.
constexpr int timingColumnLeft(int delay)
{
    return kTimingLeadInLeft + kTimingLeadInWidth + delay * kTimingColumnWidth;
}
constexpr int timingRowTop(int row) { return kTimingHeaderHeight + row * kTimingRowHeight; }

// The diagram of `rowCount` rows and `columnCount` delay columns (a press
// that settles after N gate delays has N + 1: delays 0..N).
constexpr Size timingDiagramSize(int rowCount, int columnCount)
{
    return {timingColumnLeft(columnCount) + kTimingMargin, timingRowTop(rowCount) + kTimingMargin};
}
Size timingDiagramSize(const circuit::DelayedPress& press, const TimingOptions& options);

// Paints the whole diagram of `press` into the frame's top-left
// timingDiagramSize(press, options): the window colour, the marked column,
// the grid, the delay numbers, the names and the waveforms. Pixels outside
// the frame are not painted; pixels of the frame outside the diagram are
// untouched. A press without levels (no button) gives the rows without waveforms.
void paintTimingDiagram(const FrameBuffer& frame, const circuit::DelayedPress& press, const TimingOptions& options);

// The same diagram as a standalone SVG document, one user unit a pixel: the
// same rectangles, drawn with crisp edges, and the names and numbers as
// <text> in a monospace font. It carries its data: the document's <title>
// names the press and its state ("press Button3 (A1) at A = 3, B = 15"),
// each row is a group with the net's name as id and a <title> listing its
// levels ("C1: 1 before the press, 0 at delay 2, 1 at delay 5"), and each
// edge a group inside it, id "C1-delay2", titled "C1 falls to 0 at delay 2".
std::string timingDiagramSvg(const circuit::DelayedPress& press, const TimingOptions& options);

// The diagrams of several presses one below the other, in the order given,
// each as timingDiagram* draws it alone (with its caption when asked); in
// SVG the ids of the second and later diagrams begin "press2-" and on.
inline constexpr int kTimingCaptionHeight = 12;
Size timingDiagramsSize(const std::vector<circuit::DelayedPress>& presses, const TimingOptions& options);
void paintTimingDiagrams(const FrameBuffer& frame, const std::vector<circuit::DelayedPress>& presses,
                         const TimingOptions& options);
std::string timingDiagramsSvg(const std::vector<circuit::DelayedPress>& presses, const TimingOptions& options);

}  // namespace schematic
