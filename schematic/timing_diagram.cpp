/*
 * Turns a delayed press into one list of shapes, with a waveform row for each net and a column for
 * each gate delay. The list is built in painting order: the marked column, the grid, each row's
 * name and waveform, then the delay numbers. A caller that passes a layout also gets the rows and
 * edges as indices into that list, so inserting or reordering shapes afterwards means shifting
 * those indices too. The drawing and the size query both take their rows from the same merged
 * list, which keeps a frame sized by one right for the other.
 */
#include "timing_diagram.h"

#include "small_font.h"
#include "timing_layout.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace schematic {

namespace {
using circuit::Net;

// No slack is left: 46 pixels of name and 6 of gap fill the 52 between x = 4 and x = 56.
static_assert(largeTextWidth("N1_0") + 6 <= kTimingLeadInLeft - kTimingNameLeft, "the longest name fits");
static_assert(kTimingNameTop + kLargeTextScale * kSmallGlyphHeight < kTimingRowHeight, "a name fits its row");
static_assert(smallTextWidth("10") < kTimingColumnWidth, "two-digit delays fit their column");

// The delay numbers over the columns, as long as the longest press.
constexpr std::array<std::string_view, circuit::kMostGateDelays + 1> kDelayNumbers{"0", "1", "2", "3", "4", "5",
                                                                                   "6", "7", "8", "9", "10"};
// Also catches a table too short for the longest press: a missing entry is an empty text, which
// reads as 0 and differs from its index.
constexpr bool delayNumbersCountUp()
{
    for (std::size_t delay = 0; delay < kDelayNumbers.size(); ++delay) {
        std::size_t value = 0;
        for (const char digit : kDelayNumbers[delay])
            value = 10 * value + std::size_t(digit - '0');
        if (value != delay)
            return false;
    }
    return true;
}
static_assert(delayNumbersCountUp());

int columnCount(const circuit::DelayedPress& press) { return int(press.levels.size()); }

// The line of one level across [left, right) in the row whose top is `top`.
Shape levelLine(int left, int right, int top, bool level, Rgb colour)
{
    return solidShape(ShapeKind::Box,
                      {left, top + (level ? kTimingHighTop : kTimingLowTop), right - left, kTimingLineWidth}, colour);
}

}  // namespace

Drawing timingDrawing(const circuit::DelayedPress& press, const TimingOptions& options, TimingLayout* layout)
{
    const std::vector<Net> rows = timingRows(options.extraRows);
    const int columns = columnCount(press);
    const PaletteColours& colours = paletteColours(options.palette);
    Drawing drawing{timingDiagramSize(int(rows.size()), columns), colours.background, {}};
    const Rect rowsArea{0, timingRowTop(0), drawing.size.width, timingRowTop(int(rows.size())) - timingRowTop(0)};
    // Comes first so that the grid and waveforms stay visible over it; it starts at y = 0 to take
    // in the delay number as well.
    if (options.markedDelay && *options.markedDelay >= 0 && *options.markedDelay < columns) {
        const int left = timingColumnLeft(*options.markedDelay);
        drawing.shapes.push_back(
            solidShape(ShapeKind::Box, {left, 0, kTimingColumnWidth, rowsArea.bottom()}, colours.highlight));
    }
    // One line more than there are columns, to close the last: 3 columns give lines at x = 64, 84,
    // 104 and 124.
    for (int delay = 0; delay <= columns && columns > 0; ++delay)
        drawing.shapes.push_back(solidShape(
            ShapeKind::DottedColumn, {timingColumnLeft(delay), rowsArea.y, 1, rowsArea.height}, kTimingGridColour));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const Net net = rows[row];
        const int top = timingRowTop(int(row));
        // Taken before the name is added, so the row's range covers its name, lines and edges.
        const std::size_t first = drawing.shapes.size();
        drawing.shapes.push_back(
            largeTextShape(kTimingNameLeft, top + kTimingNameTop, circuit::netName(net), colours.ink));
        const auto colour
            = [&](bool level) { return options.monochrome ? colours.ink : levelColour(options.palette, level); };
        bool previous = columns > 0 && press.before.level(net);
        if (columns > 0)
            drawing.shapes.push_back(
                levelLine(kTimingLeadInLeft, timingColumnLeft(0), top, previous, colour(previous)));
        for (int delay = 0; delay < columns; ++delay) {
            const bool level = press.levels[std::size_t(delay)].level(net);
            const int left = timingColumnLeft(delay);
            drawing.shapes.push_back(levelLine(left, timingColumnLeft(delay + 1), top, level, colour(level)));
            if (level != previous) {
                // The size before the push is the index the edge is about to get.
                if (layout != nullptr)
                    layout->edges.push_back({drawing.shapes.size(), net, delay, level});
                drawing.shapes.push_back(solidShape(
                    ShapeKind::Box,
                    {left, top + kTimingHighTop, kTimingLineWidth, kTimingLowTop + kTimingLineWidth - kTimingHighTop},
                    colour(level)));
            }
            previous = level;
        }
        if (layout != nullptr)
            layout->rows.push_back({net, first, drawing.shapes.size() - first});
    }
    for (int delay = 0; delay < columns && delay < int(kDelayNumbers.size()); ++delay) {
        const std::string_view number = kDelayNumbers[std::size_t(delay)];
        // The added 1 rounds an odd remainder up: "0" is 5 wide and starts 8 pixels into its
        // column.
        const int left = timingColumnLeft(delay) + (kTimingColumnWidth - smallTextWidth(number) + 1) / 2;
        drawing.shapes.push_back(smallTextShape(left, 2, number, colours.ink));
    }
    return drawing;
}

std::vector<Net> timingRows(const std::vector<Net>& extraRows)
{
    std::vector<Net> rows(kTimingRows.begin(), kTimingRows.end());
    // Searches the rows added so far, so a net repeated within the extras is dropped too.
    for (Net net : extraRows)
        if (std::find(rows.begin(), rows.end(), net) == rows.end())
            rows.push_back(net);
    return rows;
}

Size timingDiagramSize(const circuit::DelayedPress& press, const TimingOptions& options)
{
    return timingDiagramSize(int(timingRows(options.extraRows).size()), columnCount(press));
}

void paintTimingDiagram(const FrameBuffer& frame, const circuit::DelayedPress& press, const TimingOptions& options)
{
    paintDrawing(frame, timingDrawing(press, options));
}

}  // namespace schematic
