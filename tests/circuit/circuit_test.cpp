/*
 * Presses the input buttons of a simulated 4-bit adder built from NAND gates and compares the
 * outcome with values the tests work out for themselves. A test builds its own Panel with
 * startPanel or panelAt, changes it through toggle or writeNumbers, then reads back overlays,
 * captions and totals, so no state passes from one test to the next. expectConsistent is the
 * shared yardstick, tying net levels, gate equations and readouts to one pair of operands. Where
 * the writes themselves matter, toggle also fills a ToggleTrace, whose entries are compared in
 * order, searched or counted.
 */
#include "test_support.h"

#include "circuit/readouts.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using circuit::Net;
using circuit::Panel;
using testing_support::panelAt;

namespace {

// Levels of all 40 nets for the inputs a, b, evaluated from scratch gate by
// gate in netlist order, independently of the toggle handler.
std::array<bool, circuit::kNetCount> referenceLevels(int a, int b)
{
    std::array<bool, circuit::kNetCount> level{};
    const std::array<Net, 4> aBits{Net::A0, Net::A1, Net::A2, Net::A3};
    const std::array<Net, 4> bBits{Net::B0, Net::B1, Net::B2, Net::B3};
    for (int bit = 0; bit < 4; ++bit) {
        // Bit 0 is the lowest: a = 6 (0110) sets A1 and A2 and leaves A0 and A3 false.
        level[circuit::index(aBits[bit])] = ((a >> bit) & 1) != 0;
        level[circuit::index(bBits[bit])] = ((b >> bit) & 1) != 0;
    }
    // One pass is enough only because a gate comes after the gates that feed it. Listed too early,
    // it would read the initial false of an input not yet evaluated.
    for (const circuit::Gate& gate : circuit::kGates)
        level[circuit::index(gate.output)] = !(level[circuit::index(gate.first)] && level[circuit::index(gate.second)]);
    return level;
}

// A failing ASSERT returns from this helper alone, which must therefore be void; the calling test
// carries on. SCOPED_TRACE adds the caller's text to each failure, so a mismatch deep in a loop
// can be tied to its state.
void expectConsistent(const Panel& panel, int a, int b, const std::string& where)
{
    SCOPED_TRACE(where);
    // The operands come first: with wrong inputs, the reference built from a and b would describe
    // another state and the later mismatches would mislead.
    ASSERT_EQ(circuit::operandA(panel), a);
    ASSERT_EQ(circuit::operandB(panel), b);
    const auto reference = referenceLevels(a, b);
    for (int n = 0; n < circuit::kNetCount; ++n) {
        const Net net = circuit::netAt(n);
        // Nets count from 0 but overlays from 1. Reading each overlay catches one that kept the
        // old level while the others of its net changed.
        for (int i = 1; i <= circuit::overlayCount(net); ++i)
            ASSERT_EQ(panel.overlayShownAt(net, i), reference[n]) << circuit::netName(net) << "." << i;
    }
    for (const circuit::Gate& gate : circuit::kGates)
        ASSERT_EQ(panel.level(gate.output), !(panel.level(gate.first) && panel.level(gate.second)))
            << circuit::netName(gate.output);
    ASSERT_EQ(circuit::sumFromLevels(panel), a + b);
    ASSERT_EQ(panel.labelCaption(circuit::kLabelA), std::to_string(a));
    ASSERT_EQ(panel.labelCaption(circuit::kLabelB), std::to_string(b));
    ASSERT_EQ(panel.labelCaption(circuit::kLabelSum), std::to_string(a + b));
    // The five sum-bit labels are consecutive, lowest bit first, and the last shows the carry out:
    // for 9 + 7 = 16 only bit 4 reads "1".
    for (int bit = 0; bit <= 4; ++bit)
        ASSERT_EQ(panel.labelCaption(circuit::kLabelSumBit0 + bit), ((a + b) >> bit) & 1 ? "1" : "0");
    for (int button = 1; button <= 8; ++button)
        ASSERT_EQ(panel.buttonCaption(button), panel.level(circuit::inputOfButton(button)) ? "1" : "0");
}

// Covers all 16 * 16 * 8 = 2048 presses, so a fault that needs one particular carry pattern cannot
// hide.
TEST(Toggle, everyButtonFromEveryStateComputesTheSumAndMatchesAnyOtherPath)
{
    for (int a = 0; a < 16; ++a) {
        for (int b = 0; b < 16; ++b) {
            for (int button = 1; button <= 8; ++button) {
                Panel panel = panelAt(a, b);
                circuit::toggle(panel, button);
                // Buttons 1 to 4 stand for A3 down to A0 and 5 to 8 for B3 down to B0. Button6
                // gives 8 - 6 = bit 2, so b = 1 becomes 5.
                const int bit = button <= 4 ? 4 - button : 8 - button;
                const int newA = button <= 4 ? a ^ (1 << bit) : a;
                const int newB = button <= 4 ? b : b ^ (1 << bit);
                const std::string where
                    = "A=" + std::to_string(a) + " B=" + std::to_string(b) + " Button" + std::to_string(button);
                expectConsistent(panel, newA, newB, where);
                // Comparing whole panels also catches leftovers the checks above do not read: the
                // state must depend on the operands alone, not on the presses that led to it.
                ASSERT_EQ(panel, panelAt(newA, newB, /*reversed=*/true)) << where;
            }
        }
    }
}

TEST(Toggle, pressingTwiceRestoresEveryFlagAndCaption)
{
    for (int button = 1; button <= 8; ++button) {
        const Panel before = panelAt(11, 6);
        Panel panel = before;
        circuit::toggle(panel, button);
        // Without this check a toggle that did nothing would pass the test, since the panel would
        // equal its old copy at the end as well.
        ASSERT_NE(panel, before);
        circuit::toggle(panel, button);
        EXPECT_EQ(panel, before) << "Button" << button;
    }
}

TEST(StartPanel, showsExactlyTheOverlaysOfTheTwentyOneNetsAtOne)
{
    const Panel panel = circuit::startPanel();
    int netsAtOne = 0;
    for (int n = 0; n < circuit::kNetCount; ++n) {
        const Net net = circuit::netAt(n);
        const std::string name(circuit::netName(net));
        // With both operands 0 the nets named N or M are at one, while inputs, X, S and C are at
        // zero. Four stages with three N nets and three stages with three M nets give 12 + 9 = 21.
        const bool expected = name[0] == 'N' || name[0] == 'M';
        netsAtOne += expected ? 1 : 0;
        for (int i = 1; i <= circuit::overlayCount(net); ++i)
            EXPECT_EQ(panel.overlayShownAt(net, i), expected) << name << "." << i;
    }
    EXPECT_EQ(netsAtOne, 21);
    expectConsistent(panel, 0, 0, "start");
    for (int label = 1; label <= circuit::kLabelCount; ++label)
        EXPECT_FALSE(panel.labelCaption(label).empty());
}

// The handler's writes, in order: the reference overlay, the caption, the
// other input overlays, the operand readouts, every overlay of every
// dependent gate in index order, and the sum readouts.
TEST(Toggle, writesInTheStatedOrderForButton1)
{
    Panel panel = circuit::startPanel();
    circuit::ToggleTrace trace;
    circuit::toggle(panel, 1, &trace);
    // The list holds writes, not changes: N1_3 stays at one on this press, yet its seven overlays
    // appear. It adds up to 5 input overlays, 1 caption, 2 operand labels, 38 gate overlays and 6
    // sum labels, 52 entries. Adding an overlay to one of these nets means extending it here.
    const circuit::ToggleTrace expected{
        "A3.1",   "Button1", "A3.2",   "A3.3",   "A3.4",   "A3.5",   "Label11", "Label12", "N1_3.1", "N1_3.2", "N1_3.3",
        "N1_3.4", "N1_3.5",  "N1_3.6", "N1_3.7", "N2_3.1", "N2_3.2", "N2_3.3",  "N3_3.1",  "N3_3.2", "N3_3.3", "X_3.1",
        "X_3.2",  "X_3.3",   "X_3.4",  "M1_3.1", "M1_3.2", "M1_3.3", "M1_3.4",  "M1_3.5",  "M1_3.6", "M1_3.7", "M2_3.1",
        "M2_3.2", "M2_3.3",  "M3_3.1", "M3_3.2", "M3_3.3", "S3.1",   "S3.2",    "S3.3",    "S3.4",   "C3.1",   "C3.2",
        "C3.3",   "C3.4",    "Label9", "Label8", "Label7", "Label6", "Label5",  "Label13",
    };
    EXPECT_EQ(trace, expected);
}

std::vector<std::string> gateNames(int button)
{
    std::vector<std::string> names;
    for (Net net : circuit::gatesEvaluatedBy(button))
        names.emplace_back(circuit::netName(net));
    return names;
}

TEST(Toggle, evaluatesOnlyTheDependentGatesInTopologicalOrder)
{
    using Names = std::vector<std::string>;
    // A press in stage 3 reaches that stage alone, because no later stage takes its carry.
    const Names stage3{"N1_3", "N2_3", "N3_3", "X_3", "M1_3", "M2_3", "M3_3", "S3", "C3"};
    // A changed carry does not reach the N and X gates of the next stage, so only these five are
    // evaluated again there.
    const Names carryInto3{"M1_3", "M2_3", "M3_3", "S3", "C3"};
    const Names carryInto2{"M1_2", "M2_2", "M3_2", "S2", "C2"};
    const Names carryInto1{"M1_1", "M2_1", "M3_1", "S1", "C1"};
    auto join = [](std::initializer_list<Names> parts) {
        Names all;
        for (const Names& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const Names stage2 = join({{"N1_2", "N2_2", "N3_2", "X_2"}, carryInto2, carryInto3});
    const Names stage1 = join({{"N1_1", "N2_1", "N3_1", "X_1"}, carryInto1, carryInto2, carryInto3});
    // Stage 0 has no carry coming in, hence no X or M gates: 5 gates of its own plus 3 * 5 for the
    // carries make the 20 checked below.
    const Names stage0 = join({{"N1_0", "N2_0", "N3_0", "S0", "C0"}, carryInto1, carryInto2, carryInto3});

    // The A and B buttons of the same bit feed the same stage, so the second half of the table
    // repeats the first. Button numbers start at 1, hence the index button - 1.
    const std::array<Names, 8> expected{stage3, stage2, stage1, stage0, stage3, stage2, stage1, stage0};
    for (int button = 1; button <= 8; ++button)
        EXPECT_EQ(gateNames(button), expected[button - 1]) << "Button" << button;
    EXPECT_EQ(gateNames(1).size(), 9u);
    EXPECT_EQ(gateNames(4).size(), 20u);

    // Every gate evaluated writes all its overlays, and no other gate is touched.
    for (int button = 1; button <= 8; ++button) {
        Panel panel = panelAt(5, 9);
        circuit::ToggleTrace trace;
        circuit::toggle(panel, button, &trace);
        std::size_t overlayWrites = 0;
        // Only overlay entries such as "A3.1" contain a dot; "Button1" and "Label11" do not and
        // stay out of the count.
        for (const std::string& write : trace)
            overlayWrites += write.find('.') != std::string::npos ? 1 : 0;
        // The total starts with the pressed input's own overlays, which gatesEvaluatedBy does not
        // cover. For Button1 that is 5 + 38 = 43.
        auto expectedWrites = std::size_t(circuit::overlayCount(circuit::inputOfButton(button)));
        for (Net gate : circuit::gatesEvaluatedBy(button))
            expectedWrites += std::size_t(circuit::overlayCount(gate));
        EXPECT_EQ(overlayWrites, expectedWrites) << "Button" << button;
    }
}

// Which gates change level on a press (out of those it evaluates).
std::vector<std::string> changedGates(const Panel& before, const Panel& after, int button)
{
    // The names keep the evaluation order, so expected lists must be written in that order too. A
    // change in a gate outside the evaluated set would not show up here.
    std::vector<std::string> changed;
    for (Net net : circuit::gatesEvaluatedBy(button))
        if (before.level(net) != after.level(net))
            changed.emplace_back(circuit::netName(net));
    return changed;
}

TEST(Toggle, changesOnlyTheGatesThatMustChange)
{
    struct Case {
        int a, b, button;
        std::vector<std::string> changed;
        std::array<const char*, 8> readouts;  // Label11, Label12, Label9..Label5, Label13
    };
    // In the last case 15 + 0 becomes 15 + 1: of the 20 gates evaluated 16 change, and the
    // readouts go to 10000 and 16.
    const std::vector<Case> cases{
        {0, 0, 8, {"N3_0", "S0"}, {"0", "1", "0", "0", "0", "0", "1", "1"}},
        {0, 0, 1, {"N2_3", "X_3", "M3_3", "S3"}, {"8", "0", "0", "1", "0", "0", "0", "8"}},
        // the carry ripples through every stage; N3_0 and the three M2 keep their levels
        {15,
         0,
         8,
         {"N1_0", "N2_0", "S0", "C0", "M1_1", "M3_1", "S1", "C1", "M1_2", "M3_2", "S2", "C2", "M1_3", "M3_3", "S3",
          "C3"},
         {"15", "1", "1", "0", "0", "0", "0", "16"}},
    };
    for (const Case& c : cases) {
        const Panel before = panelAt(c.a, c.b);
        Panel after = before;
        circuit::toggle(after, c.button);
        EXPECT_EQ(changedGates(before, after, c.button), c.changed) << "Button" << c.button;
        // The order must match the readouts array of Case, entry by entry.
        const std::array<int, 8> labels{11, 12, 9, 8, 7, 6, 5, 13};
        for (std::size_t i = 0; i < labels.size(); ++i)
            EXPECT_EQ(after.labelCaption(labels[i]), c.readouts[i]) << "Label" << labels[i];
    }
}

TEST(Readouts, captionsForNamedStates)
{
    struct Case {
        int a, b;
        const char* sumBits;  // bit 4 down to bit 0, as the window shows them left to right
        const char* sum;
    };
    // 15 + 15 is the largest sum and needs the fifth bit; 15 + 1 carries through all the stages,
    // while 9 + 6 fills four bits without a carry.
    const std::vector<Case> cases{
        {15, 15, "11110", "30"}, {15, 1, "10000", "16"}, {8, 8, "10000", "16"},
        {0, 0, "00000", "0"},    {9, 6, "01111", "15"},  {1, 1, "00010", "2"},
    };
    for (const Case& c : cases) {
        const Panel panel = panelAt(c.a, c.b);
        std::string bits;
        // Runs from the highest bit down so that the text reads like a written binary number; the
        // other direction would turn 01111 into 11110.
        for (int label = circuit::kLabelSumBit4; label >= circuit::kLabelSumBit0; --label)
            bits += panel.labelCaption(label);
        EXPECT_EQ(bits, c.sumBits) << c.a << "+" << c.b;
        EXPECT_EQ(panel.labelCaption(circuit::kLabelSum), c.sum);
        EXPECT_EQ(panel.labelCaption(circuit::kLabelA), std::to_string(c.a));
        EXPECT_EQ(panel.labelCaption(circuit::kLabelB), std::to_string(c.b));
        // The totals are kept as numbers beside the captions, so both forms are checked.
        EXPECT_EQ(panel.readouts.sumTotal, c.a + c.b);
        EXPECT_EQ(panel.readouts.aTotal, c.a);
        EXPECT_EQ(panel.readouts.bTotal, c.b);
    }
}

// Every state, read as signed numbers: V (C2 xor C3 from the gates) is set
// exactly when A + B leaves -8..7, and the readouts write each view's text.
TEST(Readouts, overflowAndNumberViewsForEveryState)
{
    // Two's complement on four bits: 7 stays 7, 8 becomes -8 and 15 becomes -1.
    const auto asSigned = [](int fourBits) { return fourBits >= 8 ? fourBits - 16 : fourBits; };
    const auto hex = [](int value) {
        constexpr const char* kDigits = "0123456789ABCDEF";
        // The upper digit is left out below 16, so 9 gives 0x9 and 30 gives 0x1E. Two digits
        // suffice, as no sum exceeds 30.
        std::string text = value >= 16 ? std::string(1, kDigits[value / 16]) : "";
        return "0x" + text + kDigits[value % 16];
    };
    int overflows = 0;
    for (int a = 0; a < 16; ++a) {
        for (int b = 0; b < 16; ++b) {
            SCOPED_TRACE(std::to_string(a) + "+" + std::to_string(b));
            Panel panel = panelAt(a, b);
            const int signedSum = asSigned(a) + asSigned(b);
            const bool outOfRange = signedSum < -8 || signedSum > 7;
            EXPECT_EQ(circuit::overflow(panel), outOfRange);
            overflows += outOfRange ? 1 : 0;

            circuit::writeNumbers(panel, circuit::NumberView::Signed);
            EXPECT_EQ(panel.labelCaption(circuit::kLabelA), std::to_string(asSigned(a)));
            EXPECT_EQ(panel.labelCaption(circuit::kLabelB), std::to_string(asSigned(b)));
            // The 4-bit result: the true sum unless it overflowed, then 16 off.
            const int shownSum = std::stoi(panel.labelCaption(circuit::kLabelSum));
            // Four bits wrap by 16: 7 + 1 = 8 shows as -8, and -8 + -1 = -9 shows as 7.
            EXPECT_EQ(shownSum, outOfRange ? signedSum + (signedSum < 0 ? 16 : -16) : signedSum);

            circuit::writeNumbers(panel, circuit::NumberView::Hex);
            EXPECT_EQ(panel.labelCaption(circuit::kLabelA), hex(a));
            EXPECT_EQ(panel.labelCaption(circuit::kLabelB), hex(b));
            EXPECT_EQ(panel.labelCaption(circuit::kLabelSum), hex(a + b));

            // Going back to unsigned after the two other views must leave nothing of them behind,
            // so the whole panel is compared with a fresh one.
            circuit::writeNumbers(panel, circuit::NumberView::Unsigned);
            EXPECT_EQ(panel, panelAt(a, b)) << "unsigned is the classic readouts";
        }
    }
    // Only operands of equal sign can overflow. For 0..7 the pairs above 7 number 1 + 2 + ... + 7
    // = 28; of the 64 negative pairs, 28 stay at -8 or higher, which leaves 36.
    EXPECT_EQ(overflows, 28 + 36);  // the pairs above 7, the pairs below -8
}

TEST(Readouts, aPressOnBStillRewritesTheACaption)
{
    Panel panel = panelAt(7, 0);
    // The press leaves A at 7, so a skipped write would go unnoticed if the old caption were still
    // right. The array starts at 0 while label numbers start at 1.
    panel.labelCaptions[circuit::kLabelA - 1] = "stale";
    circuit::ToggleTrace trace;
    circuit::toggle(panel, 8, &trace);
    EXPECT_EQ(panel.labelCaption(circuit::kLabelA), "7");
    EXPECT_NE(std::find(trace.begin(), trace.end(), "Label11"), trace.end());
}

}  // namespace

namespace {

// Callers from outside the core (the window, the tools, the browser page)
// may hand in any number: a number that is not a button changes nothing.
TEST(Toggle, refusesNumbersThatAreNotButtonsAndLeavesThePanelAlone)
{
    circuit::Panel panel = testing_support::panelAt(9, 6);
    const circuit::Panel before = panel;
    // 0 and 9 are the direct neighbours of the valid range; the two int limits would expose
    // arithmetic done on the number before its range is checked.
    for (int notAButton : {0, 9, -1, 255, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        circuit::ToggleTrace trace;
        EXPECT_FALSE(circuit::toggle(panel, notAButton, &trace)) << notAButton;
        EXPECT_TRUE(trace.empty()) << notAButton;
        EXPECT_TRUE(circuit::gatesEvaluatedBy(notAButton).empty()) << notAButton;
        EXPECT_THROW((void)panel.buttonCaption(notAButton), std::out_of_range) << notAButton;
    }
    EXPECT_THROW((void)panel.labelCaption(14), std::out_of_range);
    // This comparison must come before the valid press below, which then shows that the refusals
    // left the panel usable: B goes from 6 to 7 and 9 + 7 = 16.
    EXPECT_EQ(panel, before);
    EXPECT_TRUE(circuit::toggle(panel, 8));
    EXPECT_EQ(panel.labelCaption(circuit::kLabelSum), "16");
}

}  // namespace
