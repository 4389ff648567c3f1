// The steps of a press as slow motion shows them, and the views of the
// painter: marks, the colour-blind palette and the frame of the gate being
// evaluated.
#include "test_support.h"

#include "circuit/readouts.h"
#include "schematic/view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using circuit::Net;
using schematic::Rect;
using schematic::Rgb;
using schematic::View;
using testing_support::describe;
using testing_support::OwnedFrame;
using testing_support::panelAt;

namespace {

// States whose presses cover a carry through every stage, none, and the
// widest captions.
const std::vector<std::pair<int, int>> kStates{{0, 0}, {14, 1}, {15, 0}, {15, 15}, {9, 6}, {5, 10}, {8, 8}, {7, 1}};

class Painted : public OwnedFrame {
public:
    Painted(const circuit::Panel& panel, const View& view) { schematic::paintSchematic(frame(), panel, view); }
};

std::string stateText(int a, int b, int button)
{
    return "A=" + std::to_string(a) + " B=" + std::to_string(b) + " Button" + std::to_string(button);
}

// The steps the handler reports are the handler's own writes, grouped step
// by step: the same panels as the writes rebuild, the evaluated gates in
// order, and a last panel that is the instant press's.
TEST(Steps, equalThePanelsRebuiltFromTheRecordedWritesForEveryButtonFromEveryState)
{
    for (int a = 0; a < 16; ++a) {
        for (int b = 0; b < 16; ++b) {
            for (int button = 1; button <= 8; ++button) {
                SCOPED_TRACE(stateText(a, b, button));
                const circuit::Panel before = panelAt(a, b);
                circuit::Panel stepped = before;
                const std::vector<circuit::SteppedPanel> steps = circuit::toggleInSteps(stepped, button);
                const std::vector<testing_support::RecordedStep> recorded
                    = testing_support::stepsFromRecordedWrites(before, button);
                const auto gates = circuit::gatesEvaluatedBy(button);
                ASSERT_EQ(steps.size(), gates.size() + 3);
                ASSERT_EQ(recorded.size(), steps.size());
                for (std::size_t i = 0; i < steps.size(); ++i) {
                    SCOPED_TRACE("step " + std::to_string(i + 1));
                    ASSERT_EQ(steps[i].panel.overlayShown, recorded[i].panel.overlayShown);
                    ASSERT_EQ(steps[i].panel.buttonCaptions, recorded[i].panel.buttonCaptions);
                    ASSERT_EQ(steps[i].panel.labelCaptions, recorded[i].panel.labelCaptions);
                    const bool gateStep = steps[i].step.kind == circuit::StepKind::Gate;
                    ASSERT_EQ(gateStep, recorded[i].gate.has_value());
                    if (gateStep) {
                        ASSERT_EQ(steps[i].step.net, *recorded[i].gate);
                        ASSERT_EQ(steps[i].step.net, gates[i - 2]);
                    }
                }
                EXPECT_EQ(steps.front().step,
                          (circuit::ToggleStep{circuit::StepKind::Input, circuit::inputOfButton(button)}));
                EXPECT_EQ(steps[1].step.kind, circuit::StepKind::OperandReadouts);
                EXPECT_EQ(steps.back().step.kind, circuit::StepKind::SumReadouts);
                circuit::Panel instant = before;
                circuit::toggle(instant, button);
                ASSERT_EQ(steps.back().panel, instant);
                ASSERT_EQ(stepped, instant);
            }
        }
    }
}

TEST(Steps, noneForANumberThatIsNotAButton)
{
    circuit::Panel panel = panelAt(3, 4);
    EXPECT_TRUE(circuit::toggleInSteps(panel, 0).empty());
    EXPECT_TRUE(circuit::toggleInSteps(panel, 9).empty());
    EXPECT_EQ(panel, panelAt(3, 4));
}

// The box of every mark, with a pixel of margin, meets no picture item of
// the scene (every overlay included, so in no state) and no other mark.
TEST(Marks, coverNoWirePinBubbleOrOtherMark)
{
    for (int g = 0; g < circuit::kGateCount; ++g) {
        const Net gate = circuit::kGates[g].output;
        const Rect box = schematic::markBox(gate);
        SCOPED_TRACE(std::string(circuit::netName(gate)));
        ASSERT_EQ(box.width, schematic::kMarkWidth);
        ASSERT_EQ(box.height, schematic::kMarkHeight);
        const Rect margin{box.x - 1, box.y - 1, box.width + 2, box.height + 2};
        for (const schematic::SceneEntry& item : schematic::kScene) {
            if (!schematic::isControl(item.kind)) {
                ASSERT_FALSE(schematic::extent(item).intersects(margin));
            }
        }
        for (int other = 0; other < circuit::kGateCount; ++other) {
            if (other != g) {
                ASSERT_FALSE(schematic::kMarkBoxes[other].intersects(margin));
            }
        }
        // Beside its own gate: right of the bubble, within a gate's height of the output.
        const schematic::SceneEntry& symbol = schematic::gateSymbol(gate);
        EXPECT_GE(box.x, symbol.x + schematic::kGateWidth + 5);
        EXPECT_LE(box.x, symbol.x + 80);
        EXPECT_LT(std::abs(box.y - symbol.y - 16), schematic::kGateHeight);
    }
}

// In every state, the marks change only pixels of the window colour inside
// their boxes, and each box holds its gate's level in the digit's shape.
TEST(Marks, showEachGateLevelAndChangeNothingElseInEveryState)
{
    View marks;
    marks.marks = true;
    OwnedFrame plain;
    OwnedFrame marked;
    OwnedFrame expected;
    for (int a = 0; a < 16; ++a) {
        for (int b = 0; b < 16; ++b) {
            const circuit::Panel panel = panelAt(a, b);
            schematic::paintSchematic(plain.frame(), panel);
            schematic::paintSchematic(marked.frame(), panel, marks);
            schematic::paintSchematic(expected.frame(), panel);
            for (int g = 0; g < circuit::kGateCount; ++g) {
                const Rect box = schematic::kMarkBoxes[g];
                const auto& glyph = schematic::kMarkGlyphs[panel.level(circuit::kGates[g].output) ? 1 : 0];
                for (int y = box.y; y < box.bottom(); ++y) {
                    for (int x = box.x; x < box.right(); ++x) {
                        ASSERT_EQ(plain.at(x, y), schematic::kWindowColour) << a << "+" << b << " at " << x << "," << y;
                        if ((glyph[y - box.y] >> (schematic::kMarkWidth - 1 - (x - box.x))) & 1)
                            expected.frame().data[y * expected.frame().stride + x]
                                = schematic::rgb32(schematic::kMarkColour);
                    }
                }
            }
            if (marked.pixels() != expected.pixels()) {
                marked.writePpm("failed-marks.ppm");
                FAIL() << a << "+" << b
                       << ": the marks differ from the digits of the levels; frame in failed-marks.ppm";
            }
        }
    }
}

// The signed view's flag V = C2 xor C3: inside its box only, on the window
// colour where the plain drawing has nothing, its digit the flag's level
// and its lamp the level's colour in either palette.
TEST(OverflowFlag, showsTheCarriesDifferingInsideItsBoxOnlyInEveryState)
{
    View flagged;
    flagged.overflowFlag = true;
    const Rect box = schematic::kOverflowBox;
    const Rect lamp = schematic::kOverflowLamp;
    for (const schematic::Palette palette : {schematic::Palette::Classic, schematic::Palette::ColourBlind}) {
        flagged.palette = palette;
        View plainView;
        plainView.palette = palette;
        std::array<std::vector<std::uint32_t>, 2> flagPixels;  // by level: the box is the same for every state
        for (int a = 0; a < 16; ++a) {
            for (int b = 0; b < 16; ++b) {
                SCOPED_TRACE(std::to_string(a) + "+" + std::to_string(b));
                const circuit::Panel panel = panelAt(a, b);
                const bool level = panel.level(Net::C2) != panel.level(Net::C3);
                const Painted plain(panel, plainView);
                const Painted shown(panel, flagged);
                std::vector<std::uint32_t> inBox;
                for (int y = 0; y < schematic::kDrawingHeight; ++y) {
                    for (int x = 0; x < schematic::kDrawingWidth; ++x) {
                        const bool inside = x >= box.x && x < box.right() && y >= box.y && y < box.bottom();
                        if (!inside) {
                            ASSERT_EQ(shown.at(x, y), plain.at(x, y)) << "outside the box at " << x << "," << y;
                            continue;
                        }
                        ASSERT_EQ(plain.at(x, y), schematic::kWindowColour) << "the box is free at " << x << "," << y;
                        inBox.push_back(schematic::rgb32(shown.at(x, y)));
                    }
                }
                EXPECT_EQ(shown.at(lamp.x + lamp.width / 2, lamp.y + lamp.height / 2),
                          schematic::levelColour(palette, level));
                EXPECT_EQ(shown.at(lamp.x, lamp.y), schematic::kBlack);
                std::vector<std::uint32_t>& ofLevel = flagPixels[level ? 1 : 0];
                if (ofLevel.empty())
                    ofLevel = inBox;
                EXPECT_EQ(inBox, ofLevel) << "the flag shows only its level";
            }
        }
        ASSERT_FALSE(flagPixels[0].empty());
        ASSERT_FALSE(flagPixels[1].empty());
        EXPECT_NE(flagPixels[0], flagPixels[1]);
    }
    // Without colour: the digit after "V=" is the level's mark glyph.
    const circuit::Panel overflowing = panelAt(7, 1);
    ASSERT_TRUE(circuit::overflow(overflowing));
    flagged.palette = schematic::Palette::Classic;
    const Painted shown(overflowing, flagged);
    const int digitLeft = schematic::kOverflowTextLeft + 2 * schematic::kSmallGlyphAdvance;
    for (int y = 0; y < schematic::kSmallGlyphHeight; ++y)
        for (int x = 0; x < schematic::kSmallGlyphWidth; ++x)
            EXPECT_EQ(shown.at(digitLeft + x, schematic::kOverflowTop + y) == schematic::kMarkColour,
                      ((schematic::kMarkGlyphs[1][y] >> (schematic::kMarkWidth - 1 - x)) & 1u) != 0)
                << x << "," << y;
}

// The colour-blind palette changes the colour of the wires and nothing
// else: every green pixel becomes blue, every red one orange, in the same
// places, so the 2 px and 3 px widths stay.
TEST(Palette, colourBlindSwapsTheTwoWireColoursPixelForPixel)
{
    View colourBlind;
    colourBlind.palette = schematic::Palette::ColourBlind;
    for (const auto& [a, b] : kStates) {
        const circuit::Panel panel = panelAt(a, b);
        const Painted classic(panel, {});
        const Painted swapped(panel, colourBlind);
        int blue = 0;
        int orange = 0;
        for (int y = 0; y < schematic::kDrawingHeight; ++y) {
            for (int x = 0; x < schematic::kDrawingWidth; ++x) {
                const Rgb was = classic.at(x, y);
                Rgb expected = was;
                if (was == schematic::kLevel0Green)
                    expected = schematic::kLevel0Blue, ++blue;
                else if (was == schematic::kLevel1Red)
                    expected = schematic::kLevel1Orange, ++orange;
                ASSERT_EQ(swapped.at(x, y), expected)
                    << a << "+" << b << " at " << x << "," << y << " was " << describe(was);
            }
        }
        EXPECT_GT(blue, 0);
        EXPECT_GT(orange, 0);
    }
    // Apart from each other in greyscale (luma), and from the background.
    const auto luma = [](Rgb c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; };
    EXPECT_GT(luma(schematic::kLevel1Orange) - luma(schematic::kLevel0Blue), 60);
    EXPECT_GT(luma(schematic::kWindowColour) - luma(schematic::kLevel1Orange), 30);
    for (const Rgb wire :
         {schematic::kLevel0Green, schematic::kLevel1Red, schematic::kLevel0Blue, schematic::kLevel1Orange})
        EXPECT_NE(wire, schematic::kGateMarkColour);
}

// The dark palette draws the classic picture in its own colours: with
// marks, a framed gate, the overflow flag and a hidden net, each classic
// colour becomes one colour of the dark frame (so no shape kept a classic
// colour), the named ones the palette's; the greys of the ampersand lie
// between its ink and its paper.
TEST(Palette, darkRecoloursEveryShapeOfTheClassicPicture)
{
    const schematic::PaletteColours& dark = schematic::paletteColours(schematic::Palette::Dark);
    for (const auto& [a, b] : kStates) {
        View view;
        view.marks = true;
        view.overflowFlag = true;
        view.frame(Net::C1);
        view.hiddenNets = std::uint64_t(1) << circuit::index(Net::S0);
        View darkView = view;
        darkView.palette = schematic::Palette::Dark;
        const circuit::Panel panel = panelAt(a, b);
        const Painted classic(panel, view);
        const Painted painted(panel, darkView);
        std::vector<std::pair<Rgb, Rgb>> becomes;
        for (int y = 0; y < schematic::kDrawingHeight; ++y) {
            for (int x = 0; x < schematic::kDrawingWidth; ++x) {
                const Rgb was = classic.at(x, y);
                const Rgb now = painted.at(x, y);
                const auto known = std::find_if(becomes.begin(), becomes.end(),
                                                [&was](const auto& pair) { return pair.first == was; });
                if (known == becomes.end())
                    becomes.emplace_back(was, now);
                else
                    ASSERT_EQ(now, known->second)
                        << a << "+" << b << " at " << x << "," << y << " was " << describe(was);
            }
        }
        const std::vector<std::pair<Rgb, Rgb>> named{{schematic::kWindowColour, dark.background},
                                                     {schematic::kBlack, dark.ink},
                                                     {schematic::kWhite, dark.paper},
                                                     {schematic::kLevel0Green, dark.level0},
                                                     {schematic::kLevel1Red, dark.level1},
                                                     {schematic::kGateMarkColour, dark.frame}};
        for (const std::pair<Rgb, Rgb>& expected : named) {
            const auto found = std::find_if(becomes.begin(), becomes.end(),
                                            [&expected](const auto& pair) { return pair.first == expected.first; });
            ASSERT_NE(found, becomes.end()) << describe(expected.first);
            EXPECT_EQ(found->second, expected.second) << describe(expected.first);
        }
        for (const auto& [was, now] : becomes) {
            if (was.r != was.g || was.g != was.b)
                continue;  // the levels and the frame, above
            for (const auto channel : {&Rgb::r, &Rgb::g, &Rgb::b}) {
                EXPECT_GE(now.*channel, std::min(dark.ink.*channel, dark.paper.*channel)) << describe(was);
                EXPECT_LE(now.*channel, std::max(dark.ink.*channel, dark.paper.*channel)) << describe(was);
            }
        }
    }
}

// The frame of the gate being evaluated lies under everything: it changes
// only pixels of the window colour, inside its box, in its colour, and all
// round the symbol.
TEST(GateFrame, liesUnderEveryItemAndAroundItsGate)
{
    const circuit::Panel panel = panelAt(14, 1);
    const Painted plain(panel, {});
    for (const circuit::Gate& gate : circuit::kGates) {
        View view;
        view.frame(gate.output);
        const Painted marked(panel, view);
        const Rect box = schematic::gateFrameBox(gate.output);
        int framePixels = 0;
        for (int y = 0; y < schematic::kDrawingHeight; ++y) {
            for (int x = 0; x < schematic::kDrawingWidth; ++x) {
                if (marked.at(x, y) == plain.at(x, y))
                    continue;
                ASSERT_TRUE(box.contains({x, y, 1, 1})) << circuit::netName(gate.output) << " at " << x << "," << y;
                // A frame that closes over its symbol's bottom edge covers it there.
                const bool closing = schematic::frameClosesOverSymbol(gate.output)
                    && schematic::gateFrameSides(gate.output)[1].contains({x, y, 1, 1});
                if (!closing) {
                    ASSERT_EQ(plain.at(x, y), schematic::kWindowColour);
                }
                ASSERT_EQ(marked.at(x, y), schematic::kGateMarkColour);
                ++framePixels;
            }
        }
        // Most of the ring shows; wires and the bubble cross it. C3's closes
        // on the drawing's last rows.
        const int bottom = std::min(box.bottom(), schematic::kDrawingHeight);
        const Rect inner{box.x + schematic::kGateFrameWidth, box.y + schematic::kGateFrameWidth,
                         box.width - 2 * schematic::kGateFrameWidth, bottom - box.y - 2 * schematic::kGateFrameWidth};
        int ring = 0;
        for (int y = box.y; y < bottom; ++y)
            for (int x = box.x; x < box.right(); ++x)
                ring += inner.contains({x, y, 1, 1}) ? 0 : 1;
        EXPECT_GT(framePixels, ring * 3 / 4) << circuit::netName(gate.output);
        EXPECT_LE(framePixels, ring);
    }
}

// Every frame is whole in the drawing: its four sides show, the bottom one
// too where the drawing ends with its gate's symbol (C3's).
TEST(GateFrame, everyFrameShowsItsFourSides)
{
    const circuit::Panel panel = panelAt(3, 15);
    for (const circuit::Gate& gate : circuit::kGates) {
        View view;
        view.frame(gate.output);
        const Painted marked(panel, view);
        for (const Rect& side : schematic::gateFrameSides(gate.output)) {
            ASSERT_TRUE((Rect{0, 0, schematic::kDrawingWidth, schematic::kDrawingHeight}.contains(side)));
            int magenta = 0;
            for (int y = side.y; y < side.bottom(); ++y)
                for (int x = side.x; x < side.right(); ++x)
                    magenta += marked.at(x, y) == schematic::kGateMarkColour ? 1 : 0;
            // Wires and the bubble cross a side; most of it shows.
            EXPECT_GT(magenta, side.width * side.height / 2) << circuit::netName(gate.output);
        }
    }
    EXPECT_TRUE(schematic::frameClosesOverSymbol(circuit::Net::C3));
}

// What the window does at each step of slow motion: repaint only what the
// step changed, with the views on. Each result must be the full repaint of
// the step with its gate framed, and the last that of an instant press.
TEST(Steps, repaintingWhatEachStepChangedGivesTheFullFrameInEveryView)
{
    OwnedFrame shown;
    OwnedFrame full;
    // Marks alone, and marks with the overflow flag of the signed view.
    for (const auto& [marks, overflowFlag] : {std::pair{false, false}, std::pair{true, false}, std::pair{true, true}}) {
        for (const auto palette : {schematic::Palette::Classic, schematic::Palette::ColourBlind}) {
            for (const auto& [a, b] : kStates) {
                for (int button = 1; button <= 8; ++button) {
                    SCOPED_TRACE(stateText(a, b, button) + (marks ? " marks" : "") + (overflowFlag ? " V" : "")
                                 + (palette == schematic::Palette::ColourBlind ? " colour-blind" : ""));
                    circuit::Panel panel = panelAt(a, b);
                    View shownView{marks, palette, 0, overflowFlag};
                    schematic::paintSchematic(shown.frame(), panel, shownView);
                    auto before = panel.overlayShown;
                    for (const circuit::SteppedPanel& stepped : circuit::toggleInSteps(panel, button)) {
                        View view = shownView;
                        view.framedGates = 0;
                        if (stepped.step.kind == circuit::StepKind::Gate)
                            view.frame(stepped.step.net);
                        schematic::ChangedAreas changed;
                        schematic::findChangedAreas(before, shownView, stepped.panel, view, changed);
                        schematic::repaintChangedAreas(shown.frame(), stepped.panel, changed, view);
                        schematic::paintSchematic(full.frame(), stepped.panel, view);
                        ASSERT_TRUE(shown.pixels() == full.pixels());
                        before = stepped.panel.overlayShown;
                        shownView = view;
                    }
                    ASSERT_EQ(shownView.framedGates, 0u);
                }
            }
        }
    }
}

}  // namespace

// A click picks the gate under it: anywhere on its symbol or frame, and
// nothing between the gates.
TEST(GateAt, picksEachGateOnItsSymbolAndNothingBeside)
{
    for (const circuit::Gate& gate : circuit::kGates) {
        const schematic::SceneEntry& symbol = schematic::gateSymbol(gate.output);
        const Rect box = schematic::gateFrameBox(gate.output);
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{
                 {symbol.x + 5, symbol.y + 5}, {box.x, box.y}, {box.right() - 1, box.bottom() - 1}})
            EXPECT_EQ(schematic::gateAt(x, y), gate.output)
                << circuit::netName(gate.output) << " at " << x << ", " << y;
        EXPECT_NE(schematic::gateAt(box.right(), box.y), gate.output);
    }
    EXPECT_EQ(schematic::gateAt(0, 0), std::nullopt);
    EXPECT_EQ(schematic::gateAt(150, 100), std::nullopt) << "between stage 0 and stage 1";
}
