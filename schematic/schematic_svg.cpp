#include "schematic_svg.h"

#include "controls.h"
#include "painter.h"
#include "svg_writing.h"

#include <algorithm>
#include <map>
#include <vector>

namespace schematic {

namespace {
std::string rect(const Rect& area, Rgb colour)
{
    return "<rect" + svg::attribute("x", area.x) + svg::attribute("y", area.y) + svg::attribute("width", area.width) +
           svg::attribute("height", area.height) + svg::attribute("fill", svg::colour(colour)) + "/>\n";
}

// A bitmap picture as rectangles from its top-left corner: one of the
// colour most of it has, then each run of another colour along a row,
// runs of the same columns and colour in the rows below joined into one.
std::string pictureShapes(const Picture& picture)
{
    std::map<std::uint32_t, int> counts;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            ++counts[rgb32(picture.pixel(x, y))];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    const Rgb background{std::uint8_t(most->first >> 16), std::uint8_t(most->first >> 8), std::uint8_t(most->first)};

    struct Run {
        Rect area;
        Rgb colour;
    };
    std::vector<Run> done;
    std::vector<Run> open;  // runs that reach the row above
    for (int y = 0; y <= picture.height; ++y) {
        std::vector<Run> row;
        for (int x = 0; y < picture.height && x < picture.width;) {
            const Rgb colour = picture.pixel(x, y);
            int end = x + 1;
            while (end < picture.width && picture.pixel(end, y) == colour)
                ++end;
            if (!(colour == background))
                row.push_back({{x, y, end - x, 1}, colour});
            x = end;
        }
        std::vector<Run> stillOpen;
        for (Run& run : row) {
            const auto above = std::find_if(open.begin(), open.end(), [&run](const Run& o) {
                return o.area.x == run.area.x && o.area.width == run.area.width && o.colour == run.colour;
            });
            if (above != open.end()) {
                run.area = {above->area.x, above->area.y, above->area.width, above->area.height + 1};
                open.erase(above);
            }
            stillOpen.push_back(run);
        }
        done.insert(done.end(), open.begin(), open.end());
        open = std::move(stillOpen);
    }
    std::sort(done.begin(), done.end(), [](const Run& a, const Run& b) {
        return a.area.y != b.area.y ? a.area.y < b.area.y : a.area.x < b.area.x;
    });
    std::string shapes = rect({0, 0, picture.width, picture.height}, background);
    for (const Run& run : done)
        shapes += rect(run.area, run.colour);
    return shapes;
}

const char* pictureId(PictureKind kind) { return kind == PictureKind::GateSymbol ? "gate" : "bubble"; }

std::string definitions()
{
    std::string defs = "<defs>\n";
    for (const PictureKind kind : {PictureKind::GateSymbol, PictureKind::Bubble})
        defs += "<g" + svg::attribute("id", pictureId(kind)) + ">\n" + pictureShapes(picture(kind)) + "</g>\n";
    defs += "<clipPath" + svg::attribute("id", "caption") + ">\n" + rect(kButtonCaptionClip, kButtonFace) +
            "</clipPath>\n";
    return defs + "</defs>\n";
}

std::string item(const SceneEntry& entry, const View& view)
{
    const PictureKind kind = pictureOf(entry);
    if (picture(kind).pixels)
        return "<use" + svg::attribute("href", std::string("#") + pictureId(kind)) + svg::attribute("x", entry.x) +
               svg::attribute("y", entry.y) + "/>\n";
    return rect(paintedArea(entry), wireItemColour(entry, view));
}

// One line of text with its baseline `baseline` rows below `top`.
std::string text(int x, int baseline, std::string_view content, Rgb colour, std::string_view extra = {})
{
    return "<text" + svg::attribute("x", x) + svg::attribute("y", baseline) +
           svg::attribute("fill", svg::colour(colour)) + std::string(extra) + ">" + svg::escaped(content) +
           "</text>\n";
}

// The marks in the style of the timing diagram's names: the 5 x 7 digit's
// baseline at its bottom row.
std::string marks(const circuit::Panel& panel)
{
    std::string out = "<g" + svg::attribute("font-family", "DejaVu Sans Mono, monospace") +
                      svg::attribute("font-size", kMarkHeight + 2) + ">\n";
    for (int g = 0; g < circuit::kGateCount; ++g) {
        const Rect box = kMarkBoxes[g];
        out += text(box.x, box.bottom(), panel.level(circuit::kGates[g].output) ? "1" : "0", kMarkColour);
    }
    return out + "</g>\n";
}

std::string fontAttributes(int pixelHeight, bool bold)
{
    return svg::attribute("font-size", pixelHeight) + (bold ? svg::attribute("font-weight", "bold") : "");
}

std::string label(const SceneEntry& place, const circuit::Panel& panel, const View& view)
{
    const std::string_view caption = shownLabelCaption(panel, view, place.control);
    if (caption.empty())
        return {};
    const LabelLook& look = kLabelLooks[std::size_t(place.control - 1)];
    return text(place.x, place.y + textMetrics(look.pixelHeight).baseline, caption, look.colour,
                fontAttributes(look.pixelHeight, look.bold));
}

std::string button(const SceneEntry& place, const circuit::Panel& panel, bool focused)
{
    std::string out = "<g" + svg::attribute("transform", "translate(" + std::to_string(place.x) + " " +
                                                             std::to_string(place.y) + ")") +
                      ">\n";
    for (const ColouredRect& part : buttonBevel(focused))
        out += rect(part.area, part.colour);
    if (focused) {
        const Rect& r = kButtonFocusRect;
        for (int y = r.y; y < r.bottom(); ++y)
            for (int x = r.x; x < r.right(); ++x)
                if (isFocusDot(x, y))
                    out += rect({x, y, 1, 1}, kButtonFocusDots);
    }
    // The caption centred on the button, as the classic button centres it.
    const std::string centre = std::to_string(kButtonSize / 2) + (kButtonSize % 2 != 0 ? ".5" : "");
    out += "<text" + svg::attribute("x", centre) + svg::attribute("y", kButtonCaptionBaseline) +
           svg::attribute("text-anchor", "middle") + svg::attribute("clip-path", "url(#caption)") +
           svg::attribute("fill", svg::colour(kButtonText)) +
           fontAttributes(kButtonFontPixelHeight, true) + ">" + svg::escaped(panel.buttonCaption(place.control)) +
           "</text>\n";
    return out + "</g>\n";
}
}  // namespace

std::string schematicSvg(const circuit::Panel& panel, const View& view, const SvgOptions& options)
{
    const int width = options.controls ? kClientWidth : kDrawingWidth;
    const int height = options.controls ? kClientHeight : kDrawingHeight;
    std::string svg = svg::documentStart(width, height, std::max(1, options.scale));
    svg += definitions();
    svg += rect({0, 0, width, height}, kWindowColour);
    // The drawing ends where the painter's frame ends: C3's frame is cut at its bottom.
    const Rect drawing{0, 0, kDrawingWidth, kDrawingHeight};
    for (int g = 0; g < circuit::kGateCount; ++g)
        if (view.isFramed(circuit::kGates[g].output))
            for (const Rect& side : gateFrameSides(circuit::kGates[g].output))
                if (const Rect shown = side.intersected(drawing); !shown.isEmpty())
                    svg += rect(shown, kGateMarkColour);
    for (const SceneEntry& entry : kScene)
        if (!isControl(entry.kind) && isShown(entry, panel, view))
            svg += item(entry, view);
    if (view.marks && !view.blank)
        svg += marks(panel);
    if (options.controls) {
        // The labels, then the buttons above everything, each in scene order.
        svg += "<g" + svg::attribute("font-family", kTextFontFamilies) + ">\n";
        for (const SceneEntry& entry : kScene)
            if (entry.kind == ItemKind::Label)
                svg += label(entry, panel, view);
        for (const SceneEntry& entry : kScene)
            if (entry.kind == ItemKind::Button)
                svg += button(entry, panel, entry.control == options.focusedButton);
        svg += "</g>\n";
    }
    return svg + "</svg>\n";
}

}  // namespace schematic
