#include "test_support.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using circuit::Net;
using schematic::kBlack;
using schematic::kLevel0Green;
using schematic::kLevel1Red;
using schematic::kWhite;
using schematic::kWindowColour;
using schematic::Rgb;
using testing_support::describe;
using testing_support::OwnedFrame;
using testing_support::panelAt;

namespace {

constexpr int kWidth = schematic::kDrawingWidth;
constexpr int kHeight = schematic::kDrawingHeight;

class PaintedFrame : public OwnedFrame {
public:
    explicit PaintedFrame(const circuit::Panel& panel) { schematic::paintSchematic(frame(), panel); }
};

// Asserts a run of pixels and, on a mismatch, writes the frame for a person
// to look at.
::testing::AssertionResult pixelsAre(const OwnedFrame& frame, int x, int y, int width, int height, Rgb colour,
                                     const std::string& name)
{
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            if (!(frame.at(column, row) == colour)) {
                const std::string file = "failed-" + name + ".ppm";
                frame.writePpm(file);
                return ::testing::AssertionFailure()
                    << name << ": pixel (" << column << ", " << row << ") is " << describe(frame.at(column, row))
                    << ", expected " << describe(colour) << "; frame written to " << file;
            }
    return ::testing::AssertionSuccess();
}

TEST(Painter, horizontalOverlayOfLengthNineIsANineByThreeRectangle)
{
    // A0.7 H 120,40,9 ends on the left frame of gate N1_0 (columns 128, 129).
    const PaintedFrame frame(panelAt(1, 0));
    EXPECT_TRUE(pixelsAre(frame, 120, 40, 9, 3, kLevel1Red, "a0-at-1"));
    EXPECT_TRUE(pixelsAre(frame, 121, 43, 7, 1, kWindowColour, "a0-at-1"));
    EXPECT_TRUE(pixelsAre(frame, 129, 40, 1, 3, kBlack, "a0-at-1"));

    const PaintedFrame zero(panelAt(0, 0));
    EXPECT_TRUE(pixelsAre(zero, 120, 40, 9, 2, kLevel0Green, "a0-at-0"));
    EXPECT_TRUE(pixelsAre(zero, 121, 42, 7, 2, kWindowColour, "a0-at-0"));
}

TEST(Painter, b0VerticalCutsThroughA1HorizontalAtTheCrossing)
{
    // A1 = 1, B0 = 0: the green B0 line (columns 80, 81) cuts A1's red line.
    const PaintedFrame cut(panelAt(2, 0));
    EXPECT_TRUE(pixelsAre(cut, 79, 144, 1, 3, kLevel1Red, "crossing-a1"));
    EXPECT_TRUE(pixelsAre(cut, 80, 144, 2, 3, kLevel0Green, "crossing-a1"));
    EXPECT_TRUE(pixelsAre(cut, 82, 144, 1, 3, kLevel1Red, "crossing-a1"));

    // A1 = 0, B0 = 1: B0's red line crosses 3 pixels wide.
    const PaintedFrame wide(panelAt(0, 1));
    EXPECT_TRUE(pixelsAre(wide, 79, 144, 1, 2, kLevel0Green, "crossing-b0"));
    EXPECT_TRUE(pixelsAre(wide, 80, 143, 3, 4, kLevel1Red, "crossing-b0"));
    EXPECT_TRUE(pixelsAre(wide, 83, 144, 1, 2, kLevel0Green, "crossing-b0"));
}

// At every input pin the wire's last column lies on the gate's first frame
// column: 2 green pixels there at level 0, 3 red at level 1, black frame
// below. X_3 into M3_3 is painted before that gate and so ends under it.
TEST(Painter, inputPinStubsShowOnTheFrameInEveryState)
{
    for (int a = 0; a < 16; ++a) {
        for (int b = 0; b < 16; ++b) {
            const circuit::Panel panel = panelAt(a, b);
            const PaintedFrame frame(panel);
            for (const schematic::SceneEntry& item : schematic::kScene) {
                if (item.kind != schematic::ItemKind::Gate)
                    continue;
                const circuit::Gate& gate = circuit::gateDriving(item.net);
                const bool underFrame = item.net == Net::M3_3;
                const std::array<std::pair<Net, int>, 2> pins{
                    {{gate.first, item.y + 8}, {gate.second, item.y + (underFrame ? 23 : 24)}}};
                for (std::size_t pin = 0; pin < pins.size(); ++pin) {
                    const auto [net, row] = pins[pin];
                    const std::string name = std::string(circuit::netName(item.net)) + "-pin" + std::to_string(pin + 1)
                        + "-A" + std::to_string(a) + "-B" + std::to_string(b);
                    if (underFrame && pin == 1) {
                        ASSERT_TRUE(pixelsAre(frame, item.x, row, 2, 3, kBlack, name));
                    } else if (panel.level(net)) {
                        ASSERT_TRUE(pixelsAre(frame, item.x, row, 1, 3, kLevel1Red, name));
                        ASSERT_TRUE(pixelsAre(frame, item.x, row + 3, 1, 1, kBlack, name));
                    } else {
                        ASSERT_TRUE(pixelsAre(frame, item.x, row, 1, 2, kLevel0Green, name));
                        ASSERT_TRUE(pixelsAre(frame, item.x, row + 2, 1, 1, kBlack, name));
                    }
                    ASSERT_TRUE(pixelsAre(frame, item.x + 1, row, 1, 3, kBlack, name));
                }
            }
        }
    }
}

TEST(Painter, oneByOneLineOfM1_1LiesOnTheFrameOfC1)
{
    // M1_1 h 328,216,1 on gate C1 (328, 208): 2 green pixels at 0, under red at 1.
    circuit::Panel panel = panelAt(0, 0);
    ASSERT_TRUE(panel.level(Net::M1_1));
    const PaintedFrame atOne(panel);
    EXPECT_TRUE(pixelsAre(atOne, 320, 216, 9, 3, kLevel1Red, "m1_1-at-1"));

    panel = panelAt(1, 3);  // C0 = 1 and X_1 = 1 make M1_1 = 0
    ASSERT_FALSE(panel.level(Net::M1_1));
    const PaintedFrame atZero(panel);
    EXPECT_TRUE(pixelsAre(atZero, 328, 216, 1, 2, kLevel0Green, "m1_1-at-0"));
    EXPECT_TRUE(pixelsAre(atZero, 328, 218, 2, 1, kBlack, "m1_1-at-0"));
    EXPECT_TRUE(pixelsAre(atZero, 329, 216, 1, 2, kBlack, "m1_1-at-0"));
}

TEST(Pictures, gateSymbolHasItsFrameAndAmpersand)
{
    static constexpr std::array<std::array<std::uint8_t, 8>, 10> kGrey{{
        {0xff, 0xe9, 0x68, 0x00, 0x68, 0xe9, 0xff, 0xff},
        {0xff, 0x68, 0x00, 0xf0, 0x00, 0x68, 0xff, 0xff},
        {0xff, 0x4d, 0x00, 0xe1, 0x00, 0x4d, 0xff, 0xff},
        {0xff, 0xd0, 0x00, 0x4d, 0x00, 0xc7, 0xff, 0xff},
        {0xff, 0xd9, 0x4d, 0x00, 0xbd, 0xff, 0xff, 0xff},
        {0xd0, 0x00, 0x4d, 0x00, 0x68, 0xff, 0xb2, 0xf0},
        {0x4d, 0x00, 0xe1, 0xa7, 0x00, 0x68, 0x00, 0xe1},
        {0x00, 0x00, 0xff, 0xe9, 0x00, 0x00, 0x4d, 0xff},
        {0xa7, 0x00, 0xe1, 0xe9, 0x00, 0x00, 0x4d, 0xe1},
        {0xff, 0xa7, 0x00, 0x00, 0x7c, 0xc7, 0x7c, 0xa7},
    }};
    // Gate N2_0 at (176, 8) has nothing painted over its inside.
    const PaintedFrame frame(panelAt(0, 0));
    const int left = 176;
    const int top = 8;
    for (int y = 0; y < 33; ++y) {
        for (int x = 0; x < 25; ++x) {
            Rgb expected = (y < 2 || y >= 30 || x < 2 || x >= 23) ? kBlack : kWhite;
            if (y >= 11 && y <= 20 && x >= 9 && x <= 16) {
                const std::uint8_t grey = kGrey[y - 11][x - 9];
                expected = {grey, grey, grey};
            }
            if (x == 0 && ((y >= 8 && y <= 10) || (y >= 24 && y <= 26)))
                continue;  // the input pin stubs
            if (x >= 24 && y >= 12 && y < 20)
                continue;  // the bubble's first column lies on the right frame
            ASSERT_TRUE(pixelsAre(frame, left + x, top + y, 1, 1, expected, "gate-n2_0"));
        }
    }
}

TEST(Pictures, bubbleHasItsWhiteCornersAndHole)
{
    const std::array<const char*, 8> rows{"BBBBBW", "BBBBBB", "BBWBBB", "BBWWBB",
                                          "BBWWBB", "BBWBBB", "BBBBBB", "BBBBBW"};
    const PaintedFrame frame(panelAt(0, 0));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_TRUE(pixelsAre(frame, 200 + x, 20 + y, 1, 1, rows[y][x] == 'W' ? kWhite : kBlack, "bubble"));
}

TEST(Painter, startStateShowsRedOnlyOnTheNandAndMajorityNets)
{
    const PaintedFrame frame(circuit::startPanel());
    // N1_0's vertical line from (168, 32), 73 pixels long.
    EXPECT_TRUE(pixelsAre(frame, 168, 32, 3, 73, kLevel1Red, "start"));
    // Operand inputs, carries and sum bits are green where their lines start.
    struct Probe {
        int x, y;
        const char* net;
    };
    const std::vector<Probe> green{
        {32, 300, "A3"},  {48, 200, "A2"},   {64, 100, "A1"},   {80, 50, "A0"},    {40, 392, "B3"},
        {48, 390, "B2"},  {64, 300, "B1"},   {80, 200, "B0"},   {300, 112, "C0"},  {400, 224, "C1"},
        {500, 336, "C2"}, {600, 440, "C3"},  {700, 47, "S0"},   {600, 143, "S1"},  {600, 255, "S2"},
        {624, 300, "S3"}, {300, 176, "X_1"}, {300, 288, "X_2"}, {300, 399, "X_3"},
    };
    for (const Probe& probe : green)
        EXPECT_TRUE(pixelsAre(frame, probe.x, probe.y, 2, 2, kLevel0Green, std::string("start-") + probe.net));

    // No red pixel lies outside the extents of the shown overlays.
    const circuit::Panel panel = circuit::startPanel();
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (!(frame.at(x, y) == kLevel1Red))
                continue;
            bool inShownOverlay = false;
            for (const schematic::SceneEntry& item : schematic::kScene)
                inShownOverlay = inShownOverlay
                    || (schematic::isOverlay(item.kind) && schematic::isShown(item, panel)
                        && schematic::extent(item).contains({x, y, 1, 1}));
            ASSERT_TRUE(inShownOverlay) << "red at (" << x << ", " << y << ")";
        }
    }
}

TEST(Painter, sumLinesAtFifteenPlusFifteen)
{
    // 30 = 11110: S1, S2, S3 and C3 red down to row 320, S0 green.
    const PaintedFrame frame(panelAt(15, 15));
    EXPECT_TRUE(pixelsAre(frame, 720, 300, 2, 21, kLevel0Green, "sum-s0"));
    EXPECT_TRUE(pixelsAre(frame, 704, 300, 3, 21, kLevel1Red, "sum-s1"));
    EXPECT_TRUE(pixelsAre(frame, 688, 300, 3, 21, kLevel1Red, "sum-s2"));
    EXPECT_TRUE(pixelsAre(frame, 672, 300, 3, 21, kLevel1Red, "sum-s3"));
    EXPECT_TRUE(pixelsAre(frame, 656, 304, 3, 17, kLevel1Red, "sum-c3"));
    EXPECT_TRUE(pixelsAre(frame, 656, 321, 19, 1, kWindowColour, "sum-below-320"));
    // The carries are red through every stage.
    EXPECT_TRUE(pixelsAre(frame, 300, 112, 3, 3, kLevel1Red, "carry-c0"));
    EXPECT_TRUE(pixelsAre(frame, 400, 224, 3, 3, kLevel1Red, "carry-c1"));
    EXPECT_TRUE(pixelsAre(frame, 500, 336, 3, 3, kLevel1Red, "carry-c2"));
    EXPECT_TRUE(pixelsAre(frame, 600, 440, 3, 3, kLevel1Red, "carry-c3"));
}

// A rectangle repaint gives exactly the pixels of a full repaint inside the
// rectangle and leaves every pixel outside it alone.
TEST(Painter, rectangleRepaintMatchesFullRepaint)
{
    std::mt19937 random(20261215);
    for (int round = 0; round < 60; ++round) {
        const circuit::Panel panel = panelAt(int(random() % 16), int(random() % 16));
        const PaintedFrame full(panel);
        OwnedFrame partial(kWidth, kHeight, 0xff5a5a5a);
        const Rgb untouched = partial.at(0, 0);
        const int x = int(random() % (kWidth + 40)) - 20;
        const int y = int(random() % (kHeight + 40)) - 20;
        const schematic::Rect rect{x, y, int(random() % 300), int(random() % 200)};
        schematic::paintSchematic(partial.frame(), panel, rect);
        const schematic::Rect inside = rect.intersected({0, 0, kWidth, kHeight});
        for (int row = 0; row < kHeight; ++row) {
            for (int column = 0; column < kWidth; ++column) {
                const bool in = inside.contains({column, row, 1, 1});
                const Rgb expected = in ? full.at(column, row) : untouched;
                ASSERT_EQ(partial.at(column, row), expected)
                    << "round " << round << " (" << column << ", " << row << ") " << (in ? "inside" : "outside");
            }
        }
    }
}

}  // namespace

namespace {

// What the window does after a press: repaint only the changed areas of the
// frame it already shows. The result must be the full repaint of the new
// state, for every button from every state.
TEST(Painter, repaintingWhatAPressChangedGivesTheFullFrame)
{
    for (int a = 0; a < 16; a += 5) {
        for (int b = 0; b < 16; b += 3) {
            for (int button = 1; button <= 8; ++button) {
                circuit::Panel panel = panelAt(a, b);
                PaintedFrame shown(panel);
                const auto before = panel.overlayShown;
                circuit::toggle(panel, button);
                schematic::ChangedAreas changed;
                schematic::findChangedAreas(before, panel, changed);
                ASSERT_GT(changed.count, 0);
                schematic::repaintChangedAreas(shown.frame(), panel, changed);
                const PaintedFrame full(panel);
                ASSERT_TRUE(shown.pixels() == full.pixels()) << "A=" << a << " B=" << b << " Button" << button;
            }
        }
    }
}

}  // namespace
