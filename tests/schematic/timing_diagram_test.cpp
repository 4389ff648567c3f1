// The timing diagram's pixels where they carry the lesson: the edge of each
// net at the delay it switches, a glitch one column wide, the delay on
// screen, the names, the palettes; and its SVG form, read by a real SVG
// renderer.
#include "scratch_folder.h"
#include "test_support.h"

#include "schematic/small_font.h"
#include "schematic/timing_diagram.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using circuit::Net;
using schematic::Rgb;
using schematic::TimingOptions;
using testing_support::describe;
using testing_support::OwnedFrame;

namespace {

circuit::DelayedPress delaysAt(int a, int b, int button)
{
    return circuit::delaysOfPress(testing_support::panelAt(a, b), button);
}

// The diagram painted into a frame of its own size.
class Diagram : public OwnedFrame {
public:
    Diagram(const circuit::DelayedPress& press, const TimingOptions& options)
        : OwnedFrame(schematic::timingDiagramSize(press, options).width,
                     schematic::timingDiagramSize(press, options).height, 0xff123456u)
    {
        schematic::paintTimingDiagram(frame(), press, options);
    }
    // The pixel `dy` rows into row `row`.
    Rgb inRow(int row, int x, int dy) const { return at(x, schematic::timingRowTop(row) + dy); }
    // Whether an edge is drawn at the left of the column of `delay` in `row`:
    // both its pixel columns halfway between the two levels' lines.
    bool edgeAt(int row, int delay) const
    {
        const int x = schematic::timingColumnLeft(delay);
        const int dy = (schematic::kTimingHighTop + schematic::kTimingLowTop) / 2;
        return inRow(row, x, dy) != background(x, schematic::timingRowTop(row) + dy)
            && inRow(row, x + 1, dy) != background(x + 1, schematic::timingRowTop(row) + dy);
    }

private:
    Rgb background(int x, int y) const
    {
        return x == schematic::timingColumnLeft((x - schematic::timingColumnLeft(0)) / schematic::kTimingColumnWidth)
                && (y - schematic::timingRowTop(0)) % 2 == 0
            ? schematic::kTimingGridColour
            : schematic::kWindowColour;
    }
};

int rowOf(Net net, const std::vector<Net>& extraRows = {})
{
    const std::vector<Net> rows = schematic::timingRows(extraRows);
    return int(std::find(rows.begin(), rows.end(), net) - rows.begin());
}

TEST(TimingDiagram, rowsAreTheOperandsCarriesAndSumsThenEachPickedGateOnce)
{
    const std::vector<Net> rows = schematic::timingRows({Net::N2_0, Net::C1, Net::X_3, Net::N2_0});
    const std::vector<Net> expected{Net::A3, Net::A2, Net::A1, Net::A0, Net::B3, Net::B2, Net::B1, Net::B0,   Net::C0,
                                    Net::C1, Net::C2, Net::C3, Net::S0, Net::S1, Net::S2, Net::S3, Net::N2_0, Net::X_3};
    EXPECT_EQ(rows, expected);

    // Sixteen rows of 20 pixels under a 12-pixel header; eleven columns of
    // 20 pixels after the 56-pixel names and the 8-pixel lead-in; 4-pixel margins.
    EXPECT_EQ(schematic::timingDiagramSize(16, 11), (schematic::Size{56 + 8 + 11 * 20 + 4, 12 + 16 * 20 + 4}));
    const circuit::DelayedPress worst = delaysAt(3, 15, 3);
    EXPECT_EQ(schematic::timingDiagramSize(worst, {{Net::N2_0, Net::C1}, {}, {}, false}),
              schematic::timingDiagramSize(17, 11));
}

// The worst case, A = 3 and B = 15 with A1 pressed (18 becomes 16): the
// carry ripples through all stages, the sum wires read 18, 22, 4, 12, 8,
// 24 and only then 16. Every net's edges, and no others, where it switches.
TEST(TimingDiagram, edgesStandAtTheDelaysEachNetSwitches)
{
    const circuit::DelayedPress press = delaysAt(3, 15, 3);
    ASSERT_EQ(press.settledAfter(), 10);
    const std::map<Net, std::vector<int>> edges{
        {Net::A1, {0}}, {Net::C1, {2, 5}}, {Net::C2, {4, 7}},  {Net::C3, {6, 9}},
        {Net::S1, {6}}, {Net::S2, {5, 8}}, {Net::S3, {7, 10}},
    };
    const Diagram diagram(press, {});
    for (int row = 0; row < 16; ++row) {
        const Net net = schematic::kTimingRows[std::size_t(row)];
        const auto found = edges.find(net);
        const std::vector<int> expected = found == edges.end() ? std::vector<int>{} : found->second;
        std::vector<int> drawn;
        for (int delay = 0; delay <= press.settledAfter(); ++delay)
            if (diagram.edgeAt(row, delay))
                drawn.push_back(delay);
        EXPECT_EQ(drawn, expected) << circuit::netName(net);
    }

    // S2 low before the press and up to delay 4, high for delays 5..7, low
    // again from 8: its line at the level's height, in the level's colour.
    const int s2 = rowOf(Net::S2);
    const Rgb red = schematic::kLevel1Red;
    const Rgb green = schematic::kLevel0Green;
    for (int x = schematic::kTimingLeadInLeft; x < schematic::timingColumnLeft(11); ++x) {
        const int delay
            = (x - schematic::timingColumnLeft(0) + 100 * schematic::kTimingColumnWidth) / schematic::kTimingColumnWidth
            - 100;
        const bool high = delay >= 5 && delay <= 7;
        for (int line = 0; line < schematic::kTimingLineWidth; ++line) {
            const Rgb atHigh = diagram.inRow(s2, x, schematic::kTimingHighTop + line);
            const Rgb atLow = diagram.inRow(s2, x, schematic::kTimingLowTop + line);
            ASSERT_EQ(atHigh == red, high) << "x " << x << ": " << describe(atHigh);
            // The rising edge at delay 5 covers the low line's first two columns.
            ASSERT_EQ(atLow == green, !high) << "x " << x << ": " << describe(atLow);
        }
    }
    // The lines end with the last column: the margin is the window colour.
    EXPECT_EQ(diagram.inRow(s2, schematic::timingColumnLeft(11), schematic::kTimingLowTop), schematic::kWindowColour);
}

// A = 14, B = 1, A0 pressed: N2_0 drops at delay 1, when A0 is already 1
// and N1_0 still 1, and rises at delay 2 when N1_0 has fallen: a glitch
// exactly one column wide, with an edge on each side.
TEST(TimingDiagram, aGlitchIsAPulseOneColumnWide)
{
    const circuit::DelayedPress press = delaysAt(14, 1, 4);
    const Diagram diagram(press, {{Net::N2_0}, {}, {}, false});
    const int row = rowOf(Net::N2_0, {Net::N2_0});
    ASSERT_EQ(row, 16);
    std::vector<int> lowColumns;
    for (int x = 0; x < diagram.frame().width; ++x)
        if (diagram.inRow(row, x, schematic::kTimingLowTop + 1) == schematic::kLevel0Green)
            lowColumns.push_back(x);
    ASSERT_FALSE(lowColumns.empty());
    EXPECT_EQ(lowColumns.front(), schematic::timingColumnLeft(1));
    EXPECT_EQ(int(lowColumns.size()), schematic::kTimingColumnWidth);
    EXPECT_EQ(lowColumns.back(), schematic::timingColumnLeft(2) - 1);
    EXPECT_TRUE(diagram.edgeAt(row, 1));
    EXPECT_TRUE(diagram.edgeAt(row, 2));
    EXPECT_FALSE(diagram.edgeAt(row, 3));
}

// The delay on screen stands on white, the header's number included; a
// delay the press does not have (the settled step after the last) marks none.
TEST(TimingDiagram, theDelayOnScreenIsMarked)
{
    const circuit::DelayedPress press = delaysAt(7, 1, 8);
    ASSERT_EQ(press.settledAfter(), 8);
    // Row 0, A3, is 0 throughout: nothing but the grid crosses its middle.
    const auto whiteColumns = [&press](std::optional<int> marked) {
        const Diagram diagram(press, {{}, marked, {}, false});
        std::vector<int> columns;
        for (int x = 0; x < diagram.frame().width; ++x)
            if (diagram.at(x, 1) == schematic::kWhite && diagram.inRow(0, x, 7) == schematic::kWhite)
                columns.push_back(x);
        return columns;
    };
    for (int marked : {0, 3, 8}) {
        const std::vector<int> columns = whiteColumns(marked);
        ASSERT_FALSE(columns.empty()) << marked;
        // The grid's dotted line at the column's left edge leaves its white rows.
        EXPECT_EQ(columns.front(), schematic::timingColumnLeft(marked)) << marked;
        EXPECT_EQ(columns.back(), schematic::timingColumnLeft(marked + 1) - 1) << marked;
        EXPECT_EQ(int(columns.size()), schematic::kTimingColumnWidth) << marked;
    }
    for (std::optional<int> none : {std::optional<int>{}, std::optional<int>{9}, std::optional<int>{-1}})
        EXPECT_TRUE(whiteColumns(none).empty());

    // The marked column's number is still there, black on white.
    const Diagram diagram(press, {{}, 3, {}, false});
    int ink = 0;
    for (int x = schematic::timingColumnLeft(3); x < schematic::timingColumnLeft(4); ++x)
        for (int y = 0; y < schematic::kTimingHeaderHeight; ++y)
            if (diagram.at(x, y) == schematic::kBlack)
                ++ink;
    EXPECT_EQ(ink, 14);  // the pixels of the digit 3
}

// Every row's name at the left in the small font doubled, each of its
// pixels a 2 x 2 square, and every delay's number over its column in the
// small font: the ink is exactly the glyphs' bits, in black.
TEST(TimingDiagram, namesAndNumbersAreTheFontsGlyphs)
{
    const std::vector<Net> extra{Net::N1_0, Net::M3_2, Net::X_1};
    const circuit::DelayedPress press = delaysAt(14, 1, 4);
    const Diagram diagram(press, {extra, 2, {}, false});
    const auto expectText = [&diagram](const std::string& text, int left, int top, int scale = 1) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const schematic::SmallGlyph* glyph = schematic::smallGlyph(text[i]);
            ASSERT_NE(glyph, nullptr) << text;
            for (int y = 0; y < scale * schematic::kSmallGlyphHeight; ++y)
                for (int x = 0; x < scale * schematic::kSmallGlyphAdvance; ++x) {
                    const bool ink = x < scale * schematic::kSmallGlyphWidth
                        && ((glyph->rows[std::size_t(y / scale)] >> (4 - x / scale)) & 1u) != 0;
                    const int px = left + int(i) * scale * schematic::kSmallGlyphAdvance + x;
                    ASSERT_EQ(diagram.at(px, top + y) == schematic::kBlack, ink)
                        << text << " at (" << px << ", " << top + y << ")";
                }
        }
    };
    const std::vector<Net> rows = schematic::timingRows(extra);
    for (std::size_t row = 0; row < rows.size(); ++row)
        expectText(std::string(circuit::netName(rows[row])), schematic::kTimingNameLeft,
                   schematic::timingRowTop(int(row)) + schematic::kTimingNameTop, schematic::kLargeTextScale);
    expectText("0", schematic::timingColumnLeft(0) + 8, 2);
    expectText("9", schematic::timingColumnLeft(9) + 8, 2);
}

// Each palette's level colours, and in black for printing, where 0 and 1
// are told apart by the height of the line alone.
TEST(TimingDiagram, levelsInThePalettesColoursOrInBlack)
{
    const circuit::DelayedPress press = delaysAt(3, 15, 3);
    const int a0 = rowOf(Net::A0);  // 1 throughout
    const int a3 = rowOf(Net::A3);  // 0 throughout
    const int x = schematic::timingColumnLeft(4) + 7;
    struct Case {
        schematic::Palette palette;
        bool monochrome;
        Rgb one;
        Rgb zero;
    };
    for (const Case& c :
         {Case{schematic::Palette::Classic, false, schematic::kLevel1Red, schematic::kLevel0Green},
          Case{schematic::Palette::ColourBlind, false, schematic::kLevel1Orange, schematic::kLevel0Blue},
          Case{schematic::Palette::ColourBlind, true, schematic::kBlack, schematic::kBlack}}) {
        const Diagram diagram(press, {{}, {}, c.palette, c.monochrome});
        EXPECT_EQ(diagram.inRow(a0, x, schematic::kTimingHighTop), c.one);
        EXPECT_EQ(diagram.inRow(a0, x, schematic::kTimingLowTop), schematic::kWindowColour);
        EXPECT_EQ(diagram.inRow(a3, x, schematic::kTimingLowTop + 1), c.zero);
        EXPECT_EQ(diagram.inRow(a3, x, schematic::kTimingHighTop + 1), schematic::kWindowColour);
    }
}

// Painted into a larger frame, the diagram keeps to its own rectangle; into
// a smaller one, to the frame.
TEST(TimingDiagram, paintsOnlyItsOwnRectangleInsideTheFrame)
{
    const circuit::DelayedPress press = delaysAt(15, 15, 4);
    const schematic::Size size = schematic::timingDiagramSize(press, {});
    const std::uint32_t outside = 0xff010203u;
    OwnedFrame large(size.width + 30, size.height + 20, outside);
    schematic::paintTimingDiagram(large.frame(), press, {});
    const Diagram alone(press, {});
    for (int y = 0; y < large.frame().height; ++y)
        for (int x = 0; x < large.frame().width; ++x) {
            const bool inside = x < size.width && y < size.height;
            ASSERT_EQ(large.pixels()[std::size_t(y) * std::size_t(large.frame().width) + std::size_t(x)],
                      inside ? alone.pixels()[std::size_t(y) * std::size_t(size.width) + std::size_t(x)] : outside)
                << "(" << x << ", " << y << ")";
        }

    // A frame narrower and shorter than the diagram, inside a larger buffer
    // (its stride): the rows beyond its width stay as they were.
    OwnedFrame buffer(size.width, size.height, outside);
    const schematic::FrameBuffer small{buffer.frame().data, 50, 40, buffer.frame().stride};
    schematic::paintTimingDiagram(small, press, {});
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            const std::size_t at = std::size_t(y) * std::size_t(size.width) + std::size_t(x);
            const std::uint32_t pixel = buffer.pixels()[at];
            if (x < 50 && y < 40)
                ASSERT_EQ(pixel, alone.pixels()[at]) << x << ", " << y;
            else
                ASSERT_EQ(pixel, outside) << x << ", " << y;
        }

    // No button, no levels: the names alone, no line.
    const circuit::DelayedPress none = circuit::delaysOfPress(circuit::startPanel(), 9);
    const Diagram empty(none, {});
    EXPECT_EQ(empty.frame().width, schematic::timingColumnLeft(0) + schematic::kTimingMargin);
    for (std::uint32_t pixel : empty.pixels())
        ASSERT_TRUE(pixel == schematic::rgb32(schematic::kWindowColour)
                    || pixel == schematic::rgb32(schematic::kBlack));
}

// --- The SVG form ---

using testing_support::onCi;

std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

TEST(TimingDiagramSvg, namesEveryRowAndDrawsTheFramesRectangles)
{
    const std::vector<Net> extra{Net::N2_0};
    const circuit::DelayedPress press = delaysAt(14, 1, 4);
    const std::string svg = schematic::timingDiagramSvg(press, {extra, 4, {}, false});
    const schematic::Size size = schematic::timingDiagramSize(press, {extra, {}, {}, false});
    EXPECT_EQ(svg.rfind("<?xml", 0), 0U);
    EXPECT_NE(svg.find("width=\"" + std::to_string(size.width) + "\" height=\"" + std::to_string(size.height) + "\""),
              std::string::npos);
    // A name per row, top to bottom, and a number per delay.
    std::size_t at = 0;
    for (Net net : schematic::timingRows(extra)) {
        at = svg.find(std::string(">").append(circuit::netName(net)).append("</text>"), at);
        ASSERT_NE(at, std::string::npos) << circuit::netName(net);
    }
    EXPECT_EQ(count(svg, "<text "), schematic::timingRows(extra).size() + std::size_t(press.settledAfter()) + 1);
    EXPECT_EQ(count(svg, "fill=\"#ffffff\""), 1U);  // the marked delay
    EXPECT_EQ(count(svg, "fill=\"#ff0000\"") + count(svg, "fill=\"#008000\"") > 0, true);

    // In black for printing: no level colour is left.
    const std::string mono = schematic::timingDiagramSvg(press, {extra, {}, {}, true});
    EXPECT_EQ(count(mono, "#ff0000") + count(mono, "#008000"), 0U);
    EXPECT_GT(count(mono, "fill=\"#000000\""), 17U);
}

// The SVG carries its data: the press and its state as the document's
// title, a group per row named by its net and titled with its levels, and
// one inside it for every edge, for every press from every state.
TEST(TimingDiagramSvg, everyRowAndEveryEdgeIsNamedAndTitled)
{
    std::size_t count = 0;
    const auto occurrences = [](const std::string& text, const std::string& part) {
        std::size_t found = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++found;
        return found;
    };
    for (int a = 0; a < 16; a += 5) {
        for (int b = 0; b < 16; b += 3) {
            for (int button = 1; button <= 8; ++button) {
                const circuit::DelayedPress press = delaysAt(a, b, button);
                const std::string svg = schematic::timingDiagramSvg(press, {{Net::M2_2}, {}, {}, false});
                EXPECT_NE(svg.find("<title>" + circuit::pressCaption(button, a, b) + "</title>"), std::string::npos);
                std::size_t edges = 0;
                for (const Net net : schematic::timingRows({Net::M2_2})) {
                    const std::string name(circuit::netName(net));
                    std::string row = "<g id=\"";
                    row.append(name).append("\">\n<title>").append(name).append(": ");
                    EXPECT_EQ(occurrences(svg, row), 1U) << name;
                    bool previous = press.before.level(net);
                    for (int delay = 0; delay <= press.settledAfter(); ++delay) {
                        const bool level = press.levels[std::size_t(delay)].level(net);
                        if (level != previous) {
                            ++edges;
                            std::string group = "<g id=\"";
                            group.append(name).append("-delay").append(std::to_string(delay)).append("\">\n<title>");
                            group.append(name).append(level ? " rises to 1" : " falls to 0").append(" at delay ");
                            group.append(std::to_string(delay)).append("</title>");
                            EXPECT_NE(svg.find(group), std::string::npos) << name << " " << delay;
                        }
                        previous = level;
                    }
                }
                EXPECT_EQ(occurrences(svg, "-delay"), edges);
                EXPECT_EQ(occurrences(svg, "<g"), occurrences(svg, "</g>"));
                ++count;
            }
        }
    }
    EXPECT_EQ(count, 4U * 6 * 8);
    const std::string worst = schematic::timingDiagramSvg(delaysAt(3, 15, 3), {});
    EXPECT_NE(worst.find("<title>C1: 1 before the press, 0 at delay 2, 1 at delay 5</title>"), std::string::npos);
    EXPECT_NE(worst.find("<title>A3: 0 throughout</title>"), std::string::npos);
}

// The diagrams of presses printed on their own: a caption moves a diagram
// one caption line down and changes no other pixel, and several presses'
// diagrams lie one below the other, each as it is drawn alone. The window's
// and the page's diagram has no caption.
class Diagrams : public OwnedFrame {
public:
    Diagrams(const std::vector<circuit::DelayedPress>& presses, const TimingOptions& options)
        : OwnedFrame(schematic::timingDiagramsSize(presses, options).width,
                     schematic::timingDiagramsSize(presses, options).height, 0xff123456u)
    {
        schematic::paintTimingDiagrams(frame(), presses, options);
    }
};

TEST(TimingDiagramCaption, movesTheDiagramDownAndStacksPresses)
{
    const circuit::DelayedPress first = delaysAt(3, 15, 3);
    TimingOptions options{{Net::M3_1}, {}, schematic::Palette::ColourBlind, false};
    const Diagram plain(first, options);
    EXPECT_TRUE(Diagrams({first}, options).rgbBytes() == plain.rgbBytes());
    options.caption = true;
    EXPECT_TRUE(Diagram(first, options).rgbBytes() == plain.rgbBytes());
    EXPECT_EQ(schematic::timingDiagramSvg(first, options),
              schematic::timingDiagramSvg(first, {{Net::M3_1}, {}, schematic::Palette::ColourBlind, false}));
    const Diagrams captioned({first}, options);
    ASSERT_EQ(captioned.frame().width, plain.frame().width);
    ASSERT_EQ(captioned.frame().height, plain.frame().height + schematic::kTimingCaptionHeight);
    for (int y = 0; y < plain.frame().height; ++y)
        for (int x = 0; x < plain.frame().width; ++x)
            ASSERT_EQ(captioned.at(x, y + schematic::kTimingCaptionHeight), plain.at(x, y)) << x << "," << y;
    // "A=3 B=15 A1=0" in the small font on the caption line.
    EXPECT_EQ(captioned.at(4 + 2, 3), schematic::paletteColours(schematic::Palette::Classic).ink);

    circuit::Panel after = testing_support::panelAt(3, 15);
    circuit::toggle(after, 3);
    const circuit::DelayedPress second = circuit::delaysOfPress(after, 1);
    const Diagrams secondAlone({second}, options);
    const schematic::Size size = schematic::timingDiagramsSize({first, second}, options);
    ASSERT_EQ(size.height, captioned.frame().height + secondAlone.frame().height);
    OwnedFrame both(size.width, size.height, 0xff123456u);
    schematic::paintTimingDiagrams(both.frame(), {first, second}, options);
    for (int y = 0; y < secondAlone.frame().height; ++y)
        for (int x = 0; x < secondAlone.frame().width; ++x)
            ASSERT_EQ(both.at(x, captioned.frame().height + y), secondAlone.at(x, y)) << x << "," << y;
    const std::string svg = schematic::timingDiagramsSvg({first, second}, options);
    EXPECT_NE(svg.find("<title>press Button3 (A1) at A = 3, B = 15; press Button1 (A3) at A = 1, B = 15</title>"),
              std::string::npos);
    EXPECT_NE(svg.find("<g id=\"press2-C1\">"), std::string::npos);
    EXPECT_NE(svg.find(">A=1 B=15 A3=1</text>"), std::string::npos);
}

class TimingDiagramSvgFile : public ScratchFolderTest {};

// A real SVG renderer reads the file and draws it at exactly the frame's size.
TEST_F(TimingDiagramSvgFile, rendersAtTheFramesSize)
{
    if (std::system("command -v rsvg-convert >/dev/null 2>&1") != 0) {
        if (onCi())
            FAIL() << "rsvg-convert is missing (Debian's librsvg2-bin; scripts/install-deps.sh test installs it)";
        GTEST_SKIP() << "rsvg-convert is missing (Debian's librsvg2-bin)";
    }
    const circuit::DelayedPress press = delaysAt(3, 15, 3);
    const TimingOptions options{{Net::M2_2}, 6, schematic::Palette::ColourBlind, false};
    const std::filesystem::path svg = m_directory / "timing.svg";
    const std::filesystem::path png = m_directory / "timing.png";
    std::ofstream(svg) << schematic::timingDiagramSvg(press, options);
    const std::string command = "rsvg-convert '" + svg.string() + "' -o '" + png.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

    std::ifstream in(png, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 24U);
    ASSERT_EQ(bytes.substr(1, 3), "PNG");
    const auto word = [&bytes](std::size_t at) {
        return int((unsigned char)bytes[at] << 24 | (unsigned char)bytes[at + 1] << 16
                   | (unsigned char)bytes[at + 2] << 8 | (unsigned char)bytes[at + 3]);
    };
    const schematic::Size size = schematic::timingDiagramSize(press, options);
    EXPECT_EQ(word(16), size.width);
    EXPECT_EQ(word(20), size.height);
}

}  // namespace
