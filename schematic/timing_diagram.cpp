#include "timing_diagram.h"

#include "small_font.h"
#include "svg_writing.h"

#include <algorithm>
#include <string_view>

namespace schematic {

namespace {
using circuit::Net;

// The font's digits are the marks' digits: a 0 or 1 reads the same in the
// drawing and in the diagram.
static_assert(smallGlyph('0')->rows == kMarkGlyphs[0] && smallGlyph('1')->rows == kMarkGlyphs[1]);
static_assert(smallTextWidth("N1_0") + 6 <= kTimingLeadInLeft - kTimingNameLeft, "the longest name fits");
static_assert(smallTextWidth("10") < kTimingColumnWidth, "two-digit delays fit their column");

// What the diagram is made of, in painting order; the raster and the SVG
// both draw exactly these, so they cannot disagree.
struct Box {
    Rect area;
    Rgb colour;
    bool dotted = false;  // only every other row from the top, in a 1-pixel-wide area
};

struct Caption {
    int x = 0;
    int top = 0;
    std::string text;
};

struct Drawing {
    Size size;
    std::vector<Box> boxes;
    std::vector<Caption> captions;
};

int columnCount(const circuit::DelayedPress& press) { return int(press.levels.size()); }

// The line of one level across [left, right) in the row whose top is `top`.
Box levelLine(int left, int right, int top, bool level, Rgb colour)
{
    return {{left, top + (level ? kTimingHighTop : kTimingLowTop), right - left, kTimingLineWidth}, colour};
}

Drawing drawingOf(const circuit::DelayedPress& press, const TimingOptions& options)
{
    const std::vector<Net> rows = timingRows(options.extraRows);
    const int columns = columnCount(press);
    Drawing drawing;
    drawing.size = timingDiagramSize(int(rows.size()), columns);
    drawing.boxes.push_back({{0, 0, drawing.size.width, drawing.size.height}, kWindowColour});
    const Rect rowsArea{0, timingRowTop(0), drawing.size.width, timingRowTop(int(rows.size())) - timingRowTop(0)};
    if (options.markedDelay && *options.markedDelay >= 0 && *options.markedDelay < columns) {
        const int left = timingColumnLeft(*options.markedDelay);
        drawing.boxes.push_back({{left, 0, kTimingColumnWidth, rowsArea.bottom()}, kTimingMarkedColour});
    }
    for (int delay = 0; delay <= columns && columns > 0; ++delay)
        drawing.boxes.push_back({{timingColumnLeft(delay), rowsArea.y, 1, rowsArea.height}, kTimingGridColour, true});
    for (int delay = 0; delay < columns; ++delay) {
        const std::string number = std::to_string(delay);
        const int left = timingColumnLeft(delay) + (kTimingColumnWidth - smallTextWidth(number) + 1) / 2;
        drawing.captions.push_back({left, 2, number});
    }
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const Net net = rows[row];
        const int top = timingRowTop(int(row));
        drawing.captions.push_back({kTimingNameLeft, top + kTimingNameTop, std::string(circuit::netName(net))});
        if (columns == 0)
            continue;
        const auto colour = [&options](bool level) {
            return options.monochrome ? kBlack : levelColour(options.palette, level);
        };
        bool previous = press.before.level(net);
        drawing.boxes.push_back(
            levelLine(kTimingLeadInLeft, timingColumnLeft(0), top, previous, colour(previous)));
        for (int delay = 0; delay < columns; ++delay) {
            const bool level = press.levels[std::size_t(delay)].level(net);
            const int left = timingColumnLeft(delay);
            drawing.boxes.push_back(levelLine(left, timingColumnLeft(delay + 1), top, level, colour(level)));
            if (level != previous)
                drawing.boxes.push_back({{left, top + kTimingHighTop, kTimingLineWidth,
                                          kTimingLowTop + kTimingLineWidth - kTimingHighTop},
                                         colour(level)});
            previous = level;
        }
    }
    return drawing;
}

void fill(const FrameBuffer& frame, const Box& box)
{
    const Rect area = box.area.intersected(frame.bounds());
    const std::uint32_t pixel = pixelWord(box.colour, frame.order);
    for (int y = area.y; y < area.bottom(); ++y) {
        if (box.dotted && (y - box.area.y) % 2 != 0)
            continue;
        std::fill_n(frame.data + y * frame.stride + area.x, area.width, pixel);
    }
}

void paintCaption(const FrameBuffer& frame, const Caption& caption)
{
    const std::uint32_t ink = pixelWord(kTimingTextColour, frame.order);
    int left = caption.x;
    for (char character : caption.text) {
        if (const SmallGlyph* glyph = smallGlyph(character)) {
            for (int y = 0; y < kSmallGlyphHeight; ++y)
                for (int x = 0; x < kSmallGlyphWidth; ++x)
                    if (((glyph->rows[std::size_t(y)] >> (kSmallGlyphWidth - 1 - x)) & 1u) != 0 &&
                        frame.bounds().contains({left + x, caption.top + y, 1, 1}))
                        frame.data[(caption.top + y) * frame.stride + left + x] = ink;
        }
        left += kSmallGlyphAdvance;
    }
}

}  // namespace

std::vector<Net> timingRows(const std::vector<Net>& extraRows)
{
    std::vector<Net> rows(kTimingRows.begin(), kTimingRows.end());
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
    const Drawing drawing = drawingOf(press, options);
    for (const Box& box : drawing.boxes)
        fill(frame, box);
    for (const Caption& caption : drawing.captions)
        paintCaption(frame, caption);
}

std::string timingDiagramSvg(const circuit::DelayedPress& press, const TimingOptions& options)
{
    const Drawing drawing = drawingOf(press, options);
    std::string svg = svg::documentStart(drawing.size.width, drawing.size.height);
    for (const Box& box : drawing.boxes) {
        const Rect& r = box.area;
        if (box.dotted) {
            // A 1-unit line down the middle of the column of pixels, dashed one on, one off.
            const std::string x = std::to_string(r.x) + ".5";
            svg += "<line" + svg::attribute("x1", x) + svg::attribute("y1", r.y) + svg::attribute("x2", x) +
                   svg::attribute("y2", r.bottom()) + svg::attribute("stroke", svg::colour(box.colour)) +
                   svg::attribute("stroke-width", 1) + svg::attribute("stroke-dasharray", "1 1") + "/>\n";
            continue;
        }
        svg += "<rect" + svg::attribute("x", r.x) + svg::attribute("y", r.y) + svg::attribute("width", r.width) +
               svg::attribute("height", r.height) + svg::attribute("fill", svg::colour(box.colour)) + "/>\n";
    }
    // The text's baseline at the bottom of the bitmap glyphs' 7 rows; net
    // names and numbers need no escaping.
    svg += "<g" + svg::attribute("font-family", "DejaVu Sans Mono, monospace") + svg::attribute("font-size", 9) +
           svg::attribute("fill", svg::colour(kTimingTextColour)) + ">\n";
    for (const Caption& caption : drawing.captions)
        svg += "<text" + svg::attribute("x", caption.x) + svg::attribute("y", caption.top + kSmallGlyphHeight) + ">" +
               caption.text + "</text>\n";
    svg += "</g>\n</svg>\n";
    return svg;
}

}  // namespace schematic
