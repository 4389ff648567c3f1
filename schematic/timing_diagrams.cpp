// The timing diagrams of presses printed on their own: several one below
// the other, each captioned, and the SVG with its data, the press, the rows
// and the edges named and titled (timing_diagram.h). The page paints the
// diagram alone and links none of this.
#include "drawing_svg.h"
#include "timing_diagram.h"
#include "timing_layout.h"

#include <algorithm>

namespace schematic {

namespace {
using circuit::Net;

// Moves `drawing` one caption line down and writes the state and the press
// above it ("A=3 B=15 A1=0"), kept in `caption`.
void addCaption(Drawing& drawing, const circuit::DelayedPress& press, Palette palette, std::string& caption,
                TimingLayout& layout)
{
    if (!circuit::isButton(press.button) || press.levels.empty())
        return;
    const Net input = circuit::inputOfButton(press.button);
    caption = "A=" + std::to_string(circuit::operandValue(press.before, 'A'))
        + " B=" + std::to_string(circuit::operandValue(press.before, 'B')) + " " + std::string(circuit::netName(input))
        + "=" + (press.levels[0].level(input) ? "1" : "0");
    for (Shape& shape : drawing.shapes)
        shape.area.y += kTimingCaptionHeight;
    drawing.size.height += kTimingCaptionHeight;
    drawing.size.width = std::max(drawing.size.width, 2 * kTimingMargin + smallTextWidth(caption));
    layout.caption = drawing.shapes.size();
    drawing.shapes.push_back(smallTextShape(kTimingNameLeft, 3, caption, paletteColours(palette).ink));
}

// The drawings of `presses` one below the other, each captioned when the
// options ask, the captions kept in `captions`; each press's layout, its
// shapes numbered in the whole, in `layouts`.
Drawing timingDrawings(const std::vector<circuit::DelayedPress>& presses, const TimingOptions& options,
                       std::vector<std::string>& captions, std::vector<TimingLayout>& layouts)
{
    captions.assign(presses.size(), {});
    layouts.assign(presses.size(), {});
    Drawing stack{{0, 0}, paletteColours(options.palette).background, {}};
    for (std::size_t p = 0; p < presses.size(); ++p) {
        TimingLayout& layout = layouts[p];
        Drawing one = timingDrawing(presses[p], options, &layout);
        if (options.caption)
            addCaption(one, presses[p], options.palette, captions[p], layout);
        const std::size_t offset = stack.shapes.size();
        for (Shape shape : one.shapes) {
            shape.area.y += stack.size.height;
            stack.shapes.push_back(shape);
        }
        for (TimingLayout::Row& row : layout.rows)
            row.first += offset;
        for (TimingLayout::Edge& edge : layout.edges)
            edge.shape += offset;
        if (layout.caption)
            *layout.caption += offset;
        stack.size.width = std::max(stack.size.width, one.size.width);
        stack.size.height += one.size.height;
    }
    return stack;
}

std::string levelText(bool level) { return level ? "1" : "0"; }

// "C1: 1 before the press, 0 at delay 2, 1 at delay 5", or "A3: 0 throughout".
std::string rowTitle(const circuit::DelayedPress& press, Net net)
{
    const std::string name(circuit::netName(net));
    bool previous = press.before.level(net);
    std::string changes;
    for (std::size_t delay = 0; delay < press.levels.size(); ++delay) {
        const bool level = press.levels[delay].level(net);
        if (level != previous)
            changes += ", " + levelText(level) + " at delay " + std::to_string(delay);
        previous = level;
    }
    if (changes.empty())
        return name + ": " + levelText(previous) + " throughout";
    return name + ": " + levelText(press.before.level(net)) + " before the press" + changes;
}

std::string pressTitle(const circuit::DelayedPress& press)
{
    if (!circuit::isButton(press.button))
        return {};
    return circuit::pressCaption(press.button, circuit::operandValue(press.before, 'A'),
                                 circuit::operandValue(press.before, 'B'));
}

// The groups of one press's diagram, their ids beginning with `prefix`.
void addGroups(SvgAnnotations& annotations, const circuit::DelayedPress& press, const TimingLayout& layout,
               const std::string& prefix)
{
    const bool levels = !press.levels.empty();
    std::size_t edge = 0;
    for (const TimingLayout::Row& row : layout.rows) {
        const std::string name(circuit::netName(row.net));
        annotations.groups.push_back({row.first, row.count, prefix + name, levels ? rowTitle(press, row.net) : name});
        for (; edge < layout.edges.size() && layout.edges[edge].shape < row.first + row.count; ++edge) {
            const TimingLayout::Edge& at = layout.edges[edge];
            const std::string delay = std::to_string(at.delay);
            std::string id = prefix;
            id.append(name).append("-delay").append(delay);
            std::string title = name;
            title.append(at.level ? " rises to 1" : " falls to 0").append(" at delay ").append(delay);
            annotations.groups.push_back({at.shape, 1, std::move(id), std::move(title)});
        }
    }
    if (layout.caption)
        annotations.groups.push_back({*layout.caption, 1, prefix + "caption", pressTitle(press)});
}
}  // namespace

std::string timingDiagramSvg(const circuit::DelayedPress& press, const TimingOptions& options)
{
    TimingOptions alone = options;
    alone.caption = false;
    return timingDiagramsSvg({press}, alone);
}

Size timingDiagramsSize(const std::vector<circuit::DelayedPress>& presses, const TimingOptions& options)
{
    std::vector<std::string> captions;
    std::vector<TimingLayout> layouts;
    return timingDrawings(presses, options, captions, layouts).size;
}

void paintTimingDiagrams(const FrameBuffer& frame, const std::vector<circuit::DelayedPress>& presses,
                         const TimingOptions& options)
{
    std::vector<std::string> captions;
    std::vector<TimingLayout> layouts;
    paintDrawing(frame, timingDrawings(presses, options, captions, layouts));
}

std::string timingDiagramsSvg(const std::vector<circuit::DelayedPress>& presses, const TimingOptions& options)
{
    std::vector<std::string> captions;
    std::vector<TimingLayout> layouts;
    const Drawing drawing = timingDrawings(presses, options, captions, layouts);
    SvgAnnotations annotations;
    for (std::size_t p = 0; p < presses.size(); ++p) {
        const std::string title = pressTitle(presses[p]);
        if (!title.empty())
            annotations.title += (annotations.title.empty() ? "" : "; ") + title;
        addGroups(annotations, presses[p], layouts[p], p == 0 ? std::string() : "press" + std::to_string(p + 1) + "-");
    }
    // Listed by their first shape; a row's group before the edges inside it.
    std::stable_sort(annotations.groups.begin(), annotations.groups.end(),
                     [](const ShapeGroup& a, const ShapeGroup& b) { return a.first < b.first; });
    return drawingSvg(drawing, annotations);
}

}  // namespace schematic
