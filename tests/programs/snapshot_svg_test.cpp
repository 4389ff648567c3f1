// The snapshot tool's pictures to print: an SVG drawn at 1x by a real
// renderer (rsvg-convert) gives the PNG's pixels wherever no text and no
// round shape is (the ampersands, bubbles and dots, drawn smooth in the
// SVG), for the drawing alone and the whole client area, in a few states
// and views and in the blank worksheet; the SVG is well-formed XML of
// vector shapes; a blank worksheet shows no level.
#include "scratch_folder.h"
#include "shell_quoting.h"
#include "svg_comparison.h"
#include "test_support.h"

#include "schematic/controls.h"
#include "schematic/scene.h"
#include "schematic/schematic_drawing.h"
#include "schematic/view.h"

#include <QImage>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testing_support::shellQuoted;

// Runs a command in `folder`; its exit status, or -1 when it did not exit.
int run(const fs::path& folder, const std::string& program, const std::vector<std::string>& arguments)
{
    // Built by appending: GCC 12 warns falsely on `"literal" + std::string` here.
    std::string command("cd ");
    command.append(shellQuoted(folder.string())).append(" && ").append(shellQuoted(program));
    for (const std::string& argument : arguments)
        command.append(" ").append(shellQuoted(argument));
    command.append(" >/dev/null 2>&1");
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string contentsOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where the text lies, from the controls' table and the marks' places, a
// little larger on every side: the SVG sets the texts in a font, the
// window draws its own glyphs, so their edges differ. A button's caption
// is cut off at the bevel in both.
std::vector<schematic::Rect> textBoxes(bool controls, bool marks, int scale, bool overflow = false)
{
    std::vector<schematic::Rect> boxes;
    const auto add = [&](schematic::Rect box, int margin = 2) {
        boxes.push_back({(box.x - margin) * scale, (box.y - margin) * scale, (box.width + 2 * margin) * scale,
                         (box.height + 2 * margin) * scale});
    };
    if (marks)
        for (const schematic::Rect& box : schematic::kMarkBoxes)
            add(box);
    if (overflow)
        add({schematic::kOverflowTextLeft, schematic::kOverflowTop, schematic::kOverflowTextWidth,
             schematic::kSmallGlyphHeight});
    if (!controls)
        return boxes;
    if (overflow)
        add(schematic::kOverflowLineBox, 0);
    for (int label = 1; label <= circuit::kLabelCount; ++label) {
        const schematic::SceneEntry& place = schematic::controlPlace(schematic::ItemKind::Label, label);
        const schematic::LabelLook& look = schematic::kLabelLooks[std::size_t(label - 1)];
        // At most three characters ("LSB", "30"), none wider than the font is high.
        add({place.x, place.y, 3 * look.pixelHeight, schematic::textMetrics(look.pixelHeight).lineHeight});
    }
    for (int button = 1; button <= circuit::kButtonCount; ++button) {
        const schematic::SceneEntry& place = schematic::controlPlace(schematic::ItemKind::Button, button);
        const schematic::Rect clip = schematic::kButtonCaptionClip;
        add({place.x + clip.x, place.y + clip.y, clip.width, clip.height}, 0);
    }
    return boxes;
}

// Every gate's ampersand and bubble and every dot, shown or not: a panel
// with every overlay shown has every dot there is.
std::vector<schematic::Rect> roundShapeBoxes(int scale)
{
    circuit::Panel everything = circuit::startPanel();
    everything.overlayShown.fill(true);
    return testing_support::roundShapeBoxes(schematic::schematicDrawing(everything, {}), scale);
}

struct Case {
    const char* name;
    std::vector<std::string> arguments;
};

// The images the tool writes into the scratch folder, read back.
class SnapshotImages : public ScratchFolderTest {
protected:
    QImage image(const std::string& png) const
    {
        return QImage(QString::fromStdString((m_directory / png).string())).convertToFormat(QImage::Format_RGB32);
    }
};

class SnapshotSvg : public SnapshotImages {
protected:
    void SetUp() override
    {
        SnapshotImages::SetUp();
        REQUIRE_SVG_RENDERER();
    }

    // The SVG `svg` without its texts, as `name`: what lies under and
    // around the texts, which must be the PNG's wherever the PNG shows no ink.
    std::string withoutTexts(const std::string& svg, const std::string& name) const
    {
        std::ifstream in(m_directory / svg);
        std::ofstream out(m_directory / name);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("<text", 0) != 0)
                out << line << '\n';
        return name;
    }

    // The SVG `svg` drawn at 1x, as an image.
    QImage rendered(const std::string& svg) const
    {
        const std::string png = svg + ".drawn.png";
        EXPECT_EQ(run(m_directory, "rsvg-convert", {svg, "-o", png}), 0) << svg;
        return image(png);
    }
};

// The window's text colours in every palette: within a text box, a pixel of these is ink.
bool isInk(QRgb pixel)
{
    return std::any_of(schematic::kPalettes.begin(), schematic::kPalettes.end(), [pixel](const auto& colours) {
        return pixel == schematic::rgb32(colours.ink) || pixel == schematic::rgb32(colours.readout);
    });
}

// The pixels that differ outside the text boxes and the round shapes, with
// the first one named; with `inkOnly`, only the PNG's ink is left out
// within the text boxes.
std::string differences(const QImage& expected, const QImage& drawn, const std::vector<schematic::Rect>& textBoxes,
                        bool inkOnly = false)
{
    const std::vector<schematic::Rect> round = roundShapeBoxes(expected.width() / schematic::kDrawingWidth);
    if (drawn.size() != expected.size())
        return "size " + std::to_string(drawn.width()) + " x " + std::to_string(drawn.height()) + ", expected "
            + std::to_string(expected.width()) + " x " + std::to_string(expected.height());
    int count = 0;
    std::string first;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (drawn.pixel(x, y) == expected.pixel(x, y))
                continue;
            if (testing_support::inAny(round, x, y)
                || ((!inkOnly || isInk(expected.pixel(x, y))) && testing_support::inAny(textBoxes, x, y)))
                continue;
            if (count++ == 0) {
                char text[96];
                std::snprintf(text, sizeof text, " first at (%d, %d): #%06x, the PNG #%06x", x, y,
                              drawn.pixel(x, y) & 0xffffffu, expected.pixel(x, y) & 0xffffffu);
                first = text;
            }
        }
    }
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ;" + first;
}

bool contains(const std::vector<std::string>& arguments, const std::string& argument)
{
    return std::find(arguments.begin(), arguments.end(), argument) != arguments.end();
}

TEST_F(SnapshotSvg, drawnAtOneTimesIsThePngAwayFromText)
{
    const std::vector<Case> cases{
        {"start", {}},
        {"a09-b06", {"--a", "9", "--b", "6"}},
        {"a15-b15-drawing", {"--a", "15", "--b", "15", "--schematic-only"}},
        {"a14-b01-press4-marks", {"--a", "14", "--b", "1", "--press", "4", "--marks"}},
        {"a03-b12-colourblind", {"--a", "3", "--b", "12", "--palette", "colourblind"}},
        {"a07-b09-marks-colourblind-drawing",
         {"--a", "7", "--b", "9", "--marks", "--palette", "colourblind", "--schematic-only"}},
        {"a09-b06-blank", {"--a", "9", "--b", "6", "--blank"}},
        {"a05-b10-blank-drawing", {"--a", "5", "--b", "10", "--blank", "--schematic-only"}},
        {"a12-b05-scale2", {"--a", "12", "--b", "5", "--scale", "2"}},
        {"a07-b01-signed", {"--a", "7", "--b", "1", "--numbers", "signed"}},
        {"a03-b02-signed-colourblind-drawing",
         {"--a", "3", "--b", "2", "--numbers", "signed", "--palette", "colourblind", "--schematic-only"}},
        {"a09-b06-marks-dark", {"--a", "9", "--b", "6", "--marks", "--palette", "dark"}},
        {"a07-b01-signed-dark", {"--a", "7", "--b", "1", "--numbers", "signed", "--palette", "dark"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> png = c.arguments;
        png.insert(png.end(), {"-o", std::string(c.name) + ".png"});
        std::vector<std::string> svg = c.arguments;
        svg.insert(svg.end(), {"-o", std::string(c.name) + ".svg"});
        ASSERT_EQ(run(m_directory, SNAPSHOT_BINARY, png), 0) << c.name;
        ASSERT_EQ(run(m_directory, SNAPSHOT_BINARY, svg), 0) << c.name;

        const int scale = contains(c.arguments, "--scale") ? 2 : 1;
        const QImage expected = image(std::string(c.name) + ".png");
        const std::vector<schematic::Rect> boxes
            = textBoxes(!contains(c.arguments, "--schematic-only"), contains(c.arguments, "--marks"), scale,
                        contains(c.arguments, "signed"));
        EXPECT_EQ(differences(expected, rendered(std::string(c.name) + ".svg"), boxes), "") << c.name;
        const std::string bare = withoutTexts(std::string(c.name) + ".svg", std::string(c.name) + "-bare.svg");
        EXPECT_EQ(differences(expected, rendered(bare), boxes, true), "") << c.name << " without its texts";
    }
}

// The steps of a press as SVG files: the same names and, drawn, the same
// pixels as the PNG steps, the gate being evaluated framed; in slow
// motion, and as gate delays in the signed view, every switching gate
// framed and the overflow flag and line as the window shows them.
TEST_F(SnapshotSvg, stepsAsSvgAreThePngSteps)
{
    struct Steps {
        const char* name;
        std::vector<std::string> arguments;
        long count;
    };
    const std::vector<Steps> cases{
        {"slow", {"--a", "14", "--b", "1", "--press", "4"}, 23},
        {"delays-signed", {"--a", "7", "--b", "1", "--press", "8", "--delays", "--numbers", "signed"}, 10},
    };
    for (const Steps& c : cases) {
        const fs::path png = m_directory / c.name / "png";
        const fs::path svg = m_directory / c.name / "svg";
        fs::create_directories(png);
        fs::create_directories(svg);
        std::vector<std::string> asPng = c.arguments;
        asPng.insert(asPng.end(), {"--frames", png.string()});
        std::vector<std::string> asSvg = c.arguments;
        asSvg.insert(asSvg.end(), {"--frames", svg.string(), "--format", "svg"});
        ASSERT_EQ(run(m_directory, SNAPSHOT_BINARY, asPng), 0) << c.name;
        ASSERT_EQ(run(m_directory, SNAPSHOT_BINARY, asSvg), 0) << c.name;
        long steps = 0;
        for (const auto& file : fs::directory_iterator(png)) {
            const std::string step = file.path().stem().string();
            ++steps;
            const fs::path folder = fs::path(c.name);
            const std::string difference = differences(image((folder / "png" / (step + ".png")).string()),
                                                       rendered((folder / "svg" / (step + ".svg")).string()),
                                                       textBoxes(true, false, 1, contains(c.arguments, "signed")));
            EXPECT_EQ(difference, "") << c.name << " " << step;
        }
        EXPECT_EQ(steps, c.count) << c.name;
        const auto svgFiles
            = std::count_if(fs::directory_iterator(svg), fs::directory_iterator(),
                            [](const fs::directory_entry& file) { return file.path().extension() == ".svg"; });
        EXPECT_EQ(svgFiles, c.count) << c.name;
    }
}

// The signed view at 7 + 1, as the window shows it: the flag "V=1" with
// its lamp, and the line on the sum above S0; the drawing alone has the
// flag but not the line, which is the window's.
TEST_F(SnapshotSvg, signedOverflowHasTheFlagAndTheLine)
{
    const std::string line = "7 + 1 = -8: overflow, the carry into bit 3 differs from the carry out";
    ASSERT_EQ(run(m_directory, SNAPSHOT_BINARY, {"--a", "7", "--b", "1", "--numbers", "signed", "-o", "v.svg"}), 0);
    ASSERT_EQ(run(m_directory, SNAPSHOT_BINARY,
                  {"--a", "7", "--b", "1", "--numbers", "signed", "--schematic-only", "-o", "drawing.svg"}),
              0);
    const std::string whole = contentsOf(m_directory / "v.svg");
    EXPECT_NE(whole.find(">V=1</text>"), std::string::npos);
    EXPECT_NE(whole.find(">" + line + "</text>"), std::string::npos);
    const std::string drawing = contentsOf(m_directory / "drawing.svg");
    EXPECT_NE(drawing.find(">V=1</text>"), std::string::npos);
    EXPECT_EQ(drawing.find(line), std::string::npos);
}

// Well-formed XML whose drawing is vector shapes: rectangles, the dots'
// circles and uses of the gate and the bubble, never an embedded raster image.
TEST_F(SnapshotSvg, isWellFormedVectorShapes)
{
    ASSERT_EQ(run(m_directory, SNAPSHOT_BINARY, {"--a", "9", "--b", "6", "--marks", "-o", "sheet.svg"}), 0);
    const std::string svg = contentsOf(m_directory / "sheet.svg");
    QXmlStreamReader reader(QByteArray::fromStdString(svg));
    std::map<std::string, int> elements;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement)
            ++elements[reader.name().toString().toStdString()];
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString() << " at line " << reader.lineNumber();
    EXPECT_EQ(elements["svg"], 1);
    EXPECT_EQ(elements["image"], 0);
    EXPECT_EQ(svg.find("data:"), std::string::npos);
    EXPECT_EQ(elements["use"], 64);     // 32 gate symbols and 32 bubbles
    EXPECT_EQ(elements["path"], 1);     // the ampersand, defined once
    EXPECT_GT(elements["circle"], 29);  // the bubble, defined once, and the dots
    EXPECT_GT(elements["rect"], 250);   // the wires and dots, the buttons; no focus rectangle
    // The marks, the thirteen labels and the eight buttons' captions.
    EXPECT_EQ(elements["text"], 32 + circuit::kLabelCount + circuit::kButtonCount);
}

// A worksheet to colour in, as PNG: no pixel in a level colour of either
// palette, every wire black, and the sum readouts empty while the
// operands stay.
TEST_F(SnapshotImages, blankPngShowsNoLevel)
{
    ASSERT_EQ(run(m_directory, SNAPSHOT_BINARY, {"--a", "15", "--b", "15", "--blank", "-o", "sheet.png"}), 0);
    ASSERT_EQ(run(m_directory, SNAPSHOT_BINARY, {"--a", "15", "--b", "15", "-o", "answer.png"}), 0);
    const QImage sheet = image("sheet.png");
    const QImage answer = image("answer.png");
    ASSERT_EQ(sheet.size(), QSize(schematic::kClientWidth, schematic::kClientHeight));
    const std::vector<QRgb> levelColours{
        schematic::rgb32(schematic::kLevel0Green), schematic::rgb32(schematic::kLevel1Red),
        schematic::rgb32(schematic::kLevel0Blue), schematic::rgb32(schematic::kLevel1Orange)};
    int levelPixels = 0;
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            levelPixels += std::count(levelColours.begin(), levelColours.end(), sheet.pixel(x, y)) > 0 ? 1 : 0;
    EXPECT_EQ(levelPixels, 0);

    // S0's line down x = 720 is black and 2 pixels wide, as every wire at 0 is.
    EXPECT_EQ(sheet.pixel(720, 200), schematic::rgb32(schematic::kBlack));
    EXPECT_EQ(sheet.pixel(721, 200), schematic::rgb32(schematic::kBlack));
    EXPECT_EQ(sheet.pixel(722, 200), schematic::rgb32(schematic::kWindowColour));
    // Carries at 1 show no wider than the others: C3's line down x = 640.
    EXPECT_EQ(sheet.pixel(642, 350), schematic::rgb32(schematic::kWindowColour));

    const auto inkIn = [](const QImage& picture, int label) {
        const schematic::SceneEntry& place = schematic::controlPlace(schematic::ItemKind::Label, label);
        const int pixelHeight = schematic::kLabelLooks[std::size_t(label - 1)].pixelHeight;
        int ink = 0;
        for (int y = place.y; y < place.y + schematic::textMetrics(pixelHeight).lineHeight; ++y)
            for (int x = place.x; x < place.x + 2 * pixelHeight; ++x)
                ink += picture.pixel(x, y) != schematic::rgb32(schematic::kWindowColour) ? 1 : 0;
        return ink;
    };
    for (int label : {circuit::kLabelSum, circuit::kLabelSumBit0, circuit::kLabelSumBit4}) {
        EXPECT_EQ(inkIn(sheet, label), 0) << "Label" << label;
        EXPECT_GT(inkIn(answer, label), 0) << "Label" << label;
    }
    for (int label : {circuit::kLabelA, circuit::kLabelB})
        EXPECT_GT(inkIn(sheet, label), 0) << "Label" << label;
}

}  // namespace

// A handout, PNG or SVG, a worksheet too, shows no keyboard focus: A bit 3
// looks as A bit 2 beside it does with the same caption, and the SVG has no
// focus rectangle's dots.
TEST_F(SnapshotImages, handoutsShowNoKeyboardFocus)
{
    for (const std::vector<std::string>& options : {std::vector<std::string>{}, std::vector<std::string>{"--blank"}}) {
        std::vector<std::string> png = options;
        png.insert(png.end(), {"-o", "handout.png"});
        std::vector<std::string> svg = options;
        svg.insert(svg.end(), {"-o", "handout.svg"});
        ASSERT_EQ(run(m_directory, SNAPSHOT_BINARY, png), 0);
        ASSERT_EQ(run(m_directory, SNAPSHOT_BINARY, svg), 0);
        const QImage handout = image("handout.png");
        const schematic::SceneEntry& first = schematic::controlPlace(schematic::ItemKind::Button, 1);
        const schematic::SceneEntry& second = schematic::controlPlace(schematic::ItemKind::Button, 2);
        // The columns each shows of itself: the next button covers the last.
        for (int y = 0; y < schematic::kButtonSize; ++y)
            for (int x = 0; x < second.x - first.x; ++x)
                ASSERT_EQ(handout.pixel(first.x + x, first.y + y), handout.pixel(second.x + x, second.y + y))
                    << "at " << x << "," << y << (options.empty() ? "" : " on a worksheet");
        std::ifstream in(m_directory / "handout.svg");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.find(R"(width="1" height="1")"), std::string::npos);
    }
}
