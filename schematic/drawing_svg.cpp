/*
 * Turns a drawing's shape list into the text of one SVG document, in painting order so that later
 * shapes cover earlier ones. The document start, the shared gate and bubble definitions, the title
 * and the background come first, then a single pass hands each shape to a Writer, which appends
 * elements to one growing string. Groups from the annotations are opened and closed between shapes
 * in that same pass. The Writer remembers whether a run of small-font texts is open, and ends it
 * before anything else is nested or closed.
 */
#include "drawing_svg.h"

#include "small_font.h"
#include "svg_writing.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace schematic {

namespace {
// A coordinate that may lie between two pixels: "8" or "8.5".
std::string number(double value)
{
    // %g drops trailing zeros, so 8.0 gives "8" and 8.5 gives "8.5"; it keeps six significant
    // digits.
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// A <rect> element, without a line break after it.
std::string rect(const Rect& area, Rgb colour)
{
    return "<rect" + svg::attribute("x", area.x) + svg::attribute("y", area.y) + svg::attribute("width", area.width)
        + svg::attribute("height", area.height) + svg::attribute("fill", svg::colour(colour)) + "/>";
}

// Round shapes are smoothed, against the document's crisp edges.
const std::string kSmooth = svg::attribute("shape-rendering", "geometricPrecision");

// The gate symbol and the bubble, each defined once and placed by <use>,
// in `ink` on `paper`.
std::string definitions(Rgb ink, Rgb paper)
{
    // The frame is not stroked: a full-size ink rectangle is written first and this smaller paper
    // one over it, leaving a border whose bottom edge has its own thickness.
    const Rect inside{kGateBorder, kGateBorder, kGateWidth - 2 * kGateBorder,
                      kGateHeight - kGateBorder - kGateBottomBorder};
    const std::string ampersandAt
        = "translate(" + std::to_string(kAmpersandLeft) + " " + std::to_string(kAmpersandTop) + ")";
    return "<defs>\n<g" + svg::attribute("id", "gate") + ">\n" + rect({0, 0, kGateWidth, kGateHeight}, ink) + "\n"
        + rect(inside, paper) + "\n<path" + svg::attribute("d", kAmpersandPath)
        + svg::attribute("transform", ampersandAt) + svg::attribute("fill", "none")
        + svg::attribute("stroke", svg::colour(ink)) + svg::attribute("stroke-width", number(kAmpersandStrokeWidth))
        + svg::attribute("stroke-linejoin", "round") + kSmooth + "/>\n</g>\n" + "<circle"
        + svg::attribute("id", "bubble") + svg::attribute("cx", number(kBubbleCentreX))
        + svg::attribute("cy", number(kBubbleCentreY)) + svg::attribute("r", number(kBubbleRingRadius))
        + svg::attribute("fill", svg::colour(paper)) + svg::attribute("stroke", svg::colour(ink))
        + svg::attribute("stroke-width", number(kBubbleRingWidth)) + kSmooth + "/>\n</defs>\n";
}

// The definitions are laid out from (0, 0), so x and y alone move the copy to the area's corner;
// the area's width and height are not used.
std::string use(const char* id, const Rect& area)
{
    return "<use" + svg::attribute("href", std::string("#") + id) + svg::attribute("x", area.x)
        + svg::attribute("y", area.y) + "/>\n";
}

// The document's body, shape by shape; the small font's texts in runs, each
// run one group that names their font.
class Writer {
public:
    // A change of text scale ends the open run before a new one starts: small to large text closes
    // one group and opens another, small text to a box only closes, and two small texts in a row
    // share a group.
    void write(const Shape& shape)
    {
        // 0: no text of the small font; else the scale of the run's glyphs.
        const int textScale = shape.kind == ShapeKind::SmallText ? 1
            : shape.kind == ShapeKind::LargeText                 ? kLargeTextScale
                                                                 : 0;
        if (textScale != m_textScale) {
            endSmallText();
            if (textScale != 0)
                m_svg += "<g" + svg::attribute("font-family", "DejaVu Sans Mono, monospace")
                    + svg::attribute("font-size", textScale * (kSmallGlyphHeight + 2)) + ">\n";
        }
        m_textScale = textScale;
        const Rect& r = shape.area;
        switch (shape.kind) {
        case ShapeKind::Box:
            m_svg += rect(r, shape.colour) + "\n";
            break;
        case ShapeKind::DottedColumn: {
            // A 1-unit line down the middle of the column of pixels, dashed one on, one off.
            const std::string x = number(r.x + 0.5);
            m_svg += "<line" + svg::attribute("x1", x) + svg::attribute("y1", r.y) + svg::attribute("x2", x)
                + svg::attribute("y2", r.bottom()) + svg::attribute("stroke", svg::colour(shape.colour))
                + svg::attribute("stroke-width", 1) + svg::attribute("stroke-dasharray", "1 1") + "/>\n";
            break;
        }
        // The shape's own colour and paper have no effect here, as the copy shows the colours
        // fixed in the definitions.
        case ShapeKind::GateSymbol:
            m_svg += use("gate", r);
            break;
        case ShapeKind::Bubble:
            m_svg += use("bubble", r);
            break;
        // For a 3 x 3 area at (10, 20) this is a circle of radius 1.5 around (11.5, 21.5),
        // touching the area's edges.
        case ShapeKind::Dot:
            m_svg += "<circle" + svg::attribute("cx", number(r.x + r.width / 2.0))
                + svg::attribute("cy", number(r.y + r.height / 2.0))
                + svg::attribute("r", number(std::min(r.width, r.height) / 2.0))
                + svg::attribute("fill", svg::colour(shape.colour)) + kSmooth + "/>\n";
            break;
        case ShapeKind::SmallText:
        case ShapeKind::LargeText:
            // SVG places text by its baseline, so y is the glyph's height below the area's top: 7
            // rows for small text, 14 for large.
            m_svg += "<text" + svg::attribute("x", r.x) + svg::attribute("y", r.y + textScale * kSmallGlyphHeight)
                + svg::attribute("fill", svg::colour(shape.colour)) + ">" + svg::escaped(shape.text) + "</text>\n";
            break;
        case ShapeKind::WindowText:
            writeWindowText(shape);
            break;
        }
    }

    // A group opens or closes: a run of small texts ends first.
    void open(const ShapeGroup& group)
    {
        // Without this the font group would still be open and the tags would no longer nest. It
        // also resets the scale, so the next small text starts a fresh run inside the new group.
        endSmallText();
        m_svg += "<g" + svg::attribute("id", svg::escaped(group.id)) + ">\n<title>" + svg::escaped(group.title)
            + "</title>\n";
    }
    void close()
    {
        endSmallText();
        m_svg += "</g>\n";
    }

    // Hands over the text by moving it out, so this is the last call on a Writer.
    std::string finish()
    {
        endSmallText();
        return std::move(m_svg);
    }

private:
    void endSmallText()
    {
        if (m_textScale != 0)
            m_svg += "</g>\n";
        m_textScale = 0;
    }

    void writeWindowText(const Shape& shape)
    {
        const Rect& r = shape.area;
        const TextLook& look = shape.look;
        std::string clip;
        if (look.clipped) {
            // Counted up for each clipped text, so the ids run clip1, clip2 and so on and every
            // text refers to its own box.
            const std::string id = "clip" + std::to_string(++m_clipCount);
            // Only the rectangle's outline matters for clipping; its colour is never seen.
            m_svg += "<clipPath" + svg::attribute("id", id) + ">" + rect(r, kBlack) + "</clipPath>\n";
            clip = svg::attribute("clip-path", "url(#" + id + ")");
        }
        // A centred text is anchored by its middle, leaving the viewer's font to decide its width;
        // a box at 10 that is 15 wide gives x = 17.5.
        m_svg += "<text" + svg::attribute("x", number(look.centred ? r.x + r.width / 2.0 : r.x))
            + svg::attribute("y", r.y + look.baseline) + svg::attribute("fill", svg::colour(shape.colour))
            + svg::attribute("font-family", look.fontFamilies) + svg::attribute("font-size", look.pixelHeight)
            + (look.bold ? svg::attribute("font-weight", "bold") : "")
            + (look.centred ? svg::attribute("text-anchor", "middle") : "") + clip + ">" + svg::escaped(shape.text)
            + "</text>\n";
    }

    std::string m_svg;
    int m_textScale = 0;  // of the run of small-font texts open, 0 for none
    int m_clipCount = 0;
};
}  // namespace

std::string drawingSvg(const Drawing& drawing, int scale) { return drawingSvg(drawing, {}, scale); }

std::string drawingSvg(const Drawing& drawing, const SvgAnnotations& annotations, int scale)
{
    // A scale below 1 is raised to 1.
    std::string svg = svg::documentStart(drawing.size.width, drawing.size.height, std::max(1, scale));
    // One palette a drawing: the first gate or bubble gives the definitions' colours.
    const auto pictured = std::find_if(drawing.shapes.begin(), drawing.shapes.end(), [](const Shape& shape) {
        return shape.kind == ShapeKind::GateSymbol || shape.kind == ShapeKind::Bubble;
    });
    // A drawing with neither a gate nor a bubble gets no definitions, since nothing would refer to
    // them.
    if (pictured != drawing.shapes.end())
        svg += definitions(pictured->colour, pictured->paper);
    if (!annotations.title.empty())
        svg += "<title>" + svg::escaped(annotations.title) + "</title>\n";
    svg += rect(drawing.bounds(), drawing.background) + "\n";
    Writer writer;
    std::vector<std::size_t> openEnds;  // where each open group ends, innermost last
    std::size_t nextGroup = 0;
    // Runs one step past the last shape, so that groups ending with that shape are closed too. A
    // group with first 2 and count 3 opens before shape 2 and closes before shape 5.
    for (std::size_t i = 0; i <= drawing.shapes.size(); ++i) {
        // Closing comes before opening, so a group that starts where another ends becomes its
        // sibling, not its child. Only the innermost end is compared, so an inner group must end
        // no later than the one around it.
        while (!openEnds.empty() && openEnds.back() == i) {
            writer.close();
            openEnds.pop_back();
        }
        // Only the next group is looked at, so the groups must be sorted by first, with an outer
        // group listed before an inner one that starts at the same shape.
        while (nextGroup < annotations.groups.size() && annotations.groups[nextGroup].first == i) {
            const ShapeGroup& group = annotations.groups[nextGroup++];
            writer.open(group);
            // An empty group is closed at once: its end would be i, which this step has already
            // checked, so it would never be closed later.
            if (group.count == 0)
                writer.close();
            else
                openEnds.push_back(i + group.count);
        }
        if (i < drawing.shapes.size())
            writer.write(drawing.shapes[i]);
    }
    return svg + writer.finish() + "</svg>\n";
}

}  // namespace schematic
