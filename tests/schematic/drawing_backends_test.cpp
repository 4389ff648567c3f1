// One drawing, two back ends: every view of the schematic, as the press
// session shows it, painted by the raster back end and written as SVG,
// drawn at 1x by a real renderer (rsvg-convert) and compared.
//
// The comparison: outside the texts and the round shapes every pixel is
// equal, exactly, since all there is there is whole-pixel rectangles with
// crisp edges (a missing lamp, a frame or a wire of the wrong colour or
// width shows at once). Within a dot, its middle pixel, which the disc
// covers whole, is the raster's within a small tolerance (the level shows
// there too). The ampersand and the bubble have their ink, the bubble its
// hole. The texts are checked by what the document says.
#include "scratch_folder.h"
#include "svg_comparison.h"
#include "test_support.h"

#include "schematic/controls.h"
#include "schematic/painter.h"
#include "schematic/schematic_drawing.h"
#include "schematic/schematic_svg.h"
#include "session/press_session.h"
#include "session/spoken.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using circuit::Net;
using schematic::Rect;
using testing_support::OwnedFrame;

// A view as the session shows it: chosen views, operands, then a press
// played `steps` steps into its slow motion or gate delays.
struct ViewCase {
    const char* name;
    session::ViewOptions views;
    int a = 0;
    int b = 0;
    int press = 0;  // a button, 0 for none
    int steps = 0;
};

session::ViewOptions viewsWith(void (*set)(session::ViewOptions&))
{
    session::ViewOptions views;
    set(views);
    return views;
}

// Every view a person can switch on, alone and together, in states that
// show what each adds: marks, palettes, the slow-motion frame, gate delays'
// frames, the signed view's flag at 0 and at 1, an exercise's hidden
// levels, the blank worksheet.
const std::vector<ViewCase>& viewCases()
{
    using session::ViewOptions;
    static const std::vector<ViewCase> cases{
        {"classic", {}, 9, 6, 0, 0},
        {"marks", viewsWith([](ViewOptions& v) { v.marks = true; }), 14, 1, 0, 0},
        {"colour-blind", viewsWith([](ViewOptions& v) { v.palette = schematic::Palette::ColourBlind; }), 3, 12, 0, 0},
        {"slow motion", viewsWith([](ViewOptions& v) {
             v.stepMilliseconds = 150;
             v.marks = true;
         }),
         14, 1, 4, 6},
        {"gate delays", viewsWith([](ViewOptions& v) {
             v.gateDelays = true;
             v.palette = schematic::Palette::ColourBlind;
         }),
         3, 15, 3, 3},
        {"gate delays, last", viewsWith([](ViewOptions& v) { v.gateDelays = true; }), 7, 1, 8, 8},
        {"signed, overflow", viewsWith([](ViewOptions& v) { v.numbers = circuit::NumberView::Signed; }), 7, 1, 0, 0},
        {"signed, none, colour-blind marks", viewsWith([](ViewOptions& v) {
             v.numbers = circuit::NumberView::Signed;
             v.palette = schematic::Palette::ColourBlind;
             v.marks = true;
         }),
         3, 2, 0, 0},
        {"exercise, sum hidden", viewsWith([](ViewOptions& v) {
             v.exercise = session::ExerciseView::HideSum;
             v.marks = true;
         }),
         5, 6, 0, 0},
        {"exercise, all hidden", viewsWith([](ViewOptions& v) {
             v.exercise = session::ExerciseView::HideAll;
             v.numbers = circuit::NumberView::Signed;
         }),
         7, 9, 0, 0},
        {"blank", viewsWith([](ViewOptions& v) { v.blank = true; }), 15, 15, 0, 0},
    };
    return cases;
}

session::PressSession sessionOf(const ViewCase& c)
{
    session::PressSession session(c.views);
    session.setOperands(c.a, c.b);
    if (c.press != 0) {
        session.press(c.press);
        for (int step = 0; step < c.steps && session.isPlaying(); ++step)
            session.advance();
    }
    return session;
}

class DrawingBackends : public ScratchFolderTest {
protected:
    QImage drawn(const std::string& svg, const std::string& name) const
    {
        const std::string file = (m_directory / name).string();
        std::ofstream(file + ".svg") << svg;
        EXPECT_TRUE(testing_support::drawSvg(file + ".svg", file + ".png")) << name;
        return QImage(QString::fromStdString(file + ".png")).convertToFormat(QImage::Format_RGB32);
    }
};

// What the round shapes show in the SVG drawn at 1x, where it is not what
// they must: each shape found wanting, named; empty when none is.
std::string roundShapeFaults(const schematic::Drawing& drawing, const OwnedFrame& raster, const QImage& svg)
{
    const auto dark = [&svg](int x, int y) { return qGray(svg.pixel(x, y)) < 128; };
    const auto inkIn = [&dark](Rect box) {
        int ink = 0;
        for (int y = box.y; y < box.bottom(); ++y)
            for (int x = box.x; x < box.right(); ++x)
                ink += dark(x, y) ? 1 : 0;
        return ink;
    };
    int count = 0;
    std::string first;
    const auto fault = [&count, &first](const char* what, const Rect& r) {
        if (count++ == 0)
            first = std::string(what) + " at " + std::to_string(r.x) + "," + std::to_string(r.y);
    };
    for (const schematic::Shape& shape : drawing.shapes) {
        const Rect& r = shape.area;
        if (shape.kind == schematic::ShapeKind::Dot) {
            const int x = r.x + (r.width - 1) / 2;
            const int y = r.y + (r.height - 1) / 2;
            const QRgb want = schematic::rgb32(raster.at(x, y));
            const QRgb got = svg.pixel(x, y);
            if (std::abs(qRed(got) - qRed(want)) + std::abs(qGreen(got) - qGreen(want))
                    + std::abs(qBlue(got) - qBlue(want))
                > 6)
                fault("the dot's colour", r);
        } else if (shape.kind == schematic::ShapeKind::GateSymbol) {
            if (inkIn({r.x + schematic::kAmpersandLeft, r.y + schematic::kAmpersandTop, schematic::kAmpersandWidth,
                       schematic::kAmpersandHeight})
                < 12)
                fault("the ampersand's ink", r);
        } else if (shape.kind == schematic::ShapeKind::Bubble) {
            if (inkIn(r) < 16)
                fault("the bubble's ink", r);
            if ((svg.pixel(r.x + 2, r.y + 3) & 0xffffffu) != 0xffffffu)
                fault("the bubble's hole", r);
        }
    }
    return count == 0 ? std::string() : std::to_string(count) + " shapes wanting, first " + first;
}

// The table holds what each view adds: one framed gate and several, an
// open prediction's hidden sum and every level hidden, the overflow flag
// at 1 and at 0, marks, the colour-blind palette and the blank worksheet.
TEST(ViewCases, showEveryView)
{
    std::vector<std::string> shown;
    for (const ViewCase& c : viewCases()) {
        const session::PressSession session = sessionOf(c);
        const schematic::View& view = session.view();
        const int framed = std::popcount(view.framedGates);
        if (framed == 1)
            shown.emplace_back("one frame");
        if (framed > 1)
            shown.emplace_back("frames");
        if (view.hiddenNets != 0 && !view.hides(Net::A0))
            shown.emplace_back("sum hidden");
        if (view.hides(Net::A0) && !view.blank)
            shown.emplace_back("all hidden");
        if (view.overflowFlag)
            shown.emplace_back(circuit::overflow(session.panel()) ? "V=1" : "V=0");
        if (view.marks)
            shown.emplace_back("marks");
        if (view.palette == schematic::Palette::ColourBlind)
            shown.emplace_back("colour-blind");
        if (view.blank)
            shown.emplace_back("blank");
    }
    for (const char* view :
         {"one frame", "frames", "sum hidden", "all hidden", "V=1", "V=0", "marks", "colour-blind", "blank"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), view), shown.end()) << view;
}

// The raster back end's two ways through the one list agree: painting the
// drawing shape by shape is the painter's frame, in every view.
TEST(DrawingList, paintedWholeIsThePaintersFrameInEveryView)
{
    for (const ViewCase& c : viewCases()) {
        const session::PressSession session = sessionOf(c);
        OwnedFrame painted;
        OwnedFrame listed;
        schematic::paintSchematic(painted.frame(), session.panel(), session.view());
        schematic::paintDrawing(listed.frame(), schematic::schematicDrawing(session.panel(), session.view()));
        EXPECT_TRUE(painted.pixels() == listed.pixels()) << c.name;
    }
}

TEST_F(DrawingBackends, svgDrawnAtOneTimesIsTheRasterInEveryView)
{
    REQUIRE_SVG_RENDERER();
    for (const ViewCase& c : viewCases()) {
        SCOPED_TRACE(c.name);
        const session::PressSession session = sessionOf(c);
        const schematic::Drawing drawing = schematic::schematicDrawing(session.panel(), session.view());
        OwnedFrame raster;
        schematic::paintSchematic(raster.frame(), session.panel(), session.view());
        schematic::SvgOptions options;
        options.controls = false;
        const QImage svg = drawn(schematic::schematicSvg(session.panel(), session.view(), options), "drawing");

        std::vector<Rect> leftOut = testing_support::textBoxes(drawing);
        const std::vector<Rect> round = testing_support::roundShapeBoxes(drawing);
        leftOut.insert(leftOut.end(), round.begin(), round.end());
        const auto expected = [&raster](int x, int y) { return schematic::rgb32(raster.at(x, y)); };
        EXPECT_EQ(
            testing_support::differences(expected, schematic::kDrawingWidth, schematic::kDrawingHeight, svg, leftOut),
            "");
        EXPECT_EQ(roundShapeFaults(drawing, raster, svg), "");
    }
}

// The whole client area: the same drawing with the buttons' bevels and
// focus, the labels and the overflow line over it.
TEST_F(DrawingBackends, svgWithControlsIsTheRasterOfTheClientArea)
{
    REQUIRE_SVG_RENDERER();
    for (const ViewCase& c : viewCases()) {
        SCOPED_TRACE(c.name);
        const session::PressSession session = sessionOf(c);
        schematic::SvgOptions options;
        options.focusedButton = 1;
        options.overflowLine = session::overflowText(session, nand_adder::englishText);
        const schematic::Drawing drawing
            = schematic::clientAreaDrawing(session.panel(), session.view(), {1, options.overflowLine});
        OwnedFrame raster(schematic::kClientWidth, schematic::kClientHeight);
        schematic::paintDrawing(raster.frame(), drawing);
        const QImage svg = drawn(schematic::schematicSvg(session.panel(), session.view(), options), "client");

        std::vector<Rect> leftOut = testing_support::textBoxes(drawing);
        const std::vector<Rect> round = testing_support::roundShapeBoxes(drawing);
        leftOut.insert(leftOut.end(), round.begin(), round.end());
        const auto expected = [&raster](int x, int y) { return schematic::rgb32(raster.at(x, y)); };
        EXPECT_EQ(
            testing_support::differences(expected, schematic::kClientWidth, schematic::kClientHeight, svg, leftOut),
            "");
    }
}

// The signed view at 7 + 1: the SVG holds the flag "V=1" with its lamp in
// the level's colour, and the overflow line the window shows above S0.
TEST_F(DrawingBackends, signedOverflowHasItsFlagLampAndLine)
{
    REQUIRE_SVG_RENDERER();
    session::ViewOptions views;
    views.numbers = circuit::NumberView::Signed;
    session::PressSession session(views);
    session.setOperands(7, 1);
    schematic::SvgOptions options;
    options.overflowLine = session::overflowText(session, nand_adder::englishText);
    ASSERT_EQ(options.overflowLine, "7 + 1 = -8: overflow, the carry into bit 3 differs from the carry out");
    const std::string svg = schematic::schematicSvg(session.panel(), session.view(), options);
    EXPECT_NE(svg.find(">V=1</text>"), std::string::npos);
    EXPECT_NE(svg.find(">" + options.overflowLine + "</text>"), std::string::npos);

    const QImage picture = drawn(svg, "signed");
    const Rect lamp = schematic::kOverflowLamp;
    EXPECT_EQ(picture.pixel(lamp.x + lamp.width / 2, lamp.y + lamp.height / 2),
              schematic::rgb32(schematic::kLevel1Red));
    EXPECT_EQ(picture.pixel(lamp.x, lamp.y), schematic::rgb32(schematic::kBlack));
    // The line's ink lies in its box, left of the sum wires.
    const Rect box = schematic::kOverflowLineBox;
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 100 && y < 45 && x > 250 && x < 715) {
                ++ink;
                EXPECT_TRUE(box.contains({x, y, 1, 1})) << x << "," << y;
            }
    EXPECT_GT(ink, 100);

    // Unsigned, the same state has neither.
    session.setViews({});
    options.overflowLine = session::overflowText(session, nand_adder::englishText);
    EXPECT_EQ(options.overflowLine, "");
    const std::string plain = schematic::schematicSvg(session.panel(), session.view(), options);
    EXPECT_EQ(plain.find("V="), std::string::npos);
    EXPECT_EQ(plain.find("overflow"), std::string::npos);
}

// In vector form the round shapes are vector shapes: no picture is drawn
// as its pixels, the only one-pixel rectangles are the focus rectangle's dots.
TEST(DrawingSvg, roundShapesAreAPathAndCirclesNotPixels)
{
    const circuit::Panel panel = testing_support::panelAt(15, 15);
    schematic::SvgOptions options;
    options.focusedButton = 1;
    const std::string svg = schematic::schematicSvg(panel, {}, options);
    const auto count = [&svg](const std::string& part) {
        std::size_t found = 0;
        for (std::size_t at = svg.find(part); at != std::string::npos; at = svg.find(part, at + 1))
            ++found;
        return found;
    };
    int focusDots = 0;
    for (int y = 0; y < schematic::kButtonSize; ++y)
        for (int x = 0; x < schematic::kButtonSize; ++x)
            focusDots += schematic::isFocusDot(x, y) ? 1 : 0;
    EXPECT_EQ(count(R"(width="1" height="1")"), std::size_t(focusDots));
    EXPECT_EQ(count("<path"), 1U);  // the ampersand, defined once
    const schematic::Drawing drawing = schematic::schematicDrawing(panel, {});
    const auto dots = std::count_if(drawing.shapes.begin(), drawing.shapes.end(), [](const schematic::Shape& shape) {
        return shape.kind == schematic::ShapeKind::Dot;
    });
    EXPECT_EQ(count("<circle"), std::size_t(dots) + 1);  // the dots and the bubble, defined once
    EXPECT_EQ(count(R"(<use href="#gate")"), 32U);
    EXPECT_EQ(count(R"(<use href="#bubble")"), 32U);
}

}  // namespace
