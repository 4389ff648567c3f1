// The unit-delay model over every press: it ends where the press handler
// ends, each delay is one NAND of the delay before, and the carry's ripple
// takes as long as an independent count says.
#include "test_support.h"

#include "circuit/gate_delays.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using circuit::Net;
using circuit::NetLevels;

namespace {

// Writes the carry out first and S0 last, so the text reads as a five-bit number: 01000 is 8.
std::string sumText(const NetLevels& levels)
{
    std::string text;
    for (Net net : {Net::C3, Net::S3, Net::S2, Net::S1, Net::S0})
        text += levels.level(net) ? '1' : '0';
    return text;
}

// Steps through all 2048 presses. Entry 0 of press.levels is the moment the input has flipped and
// no gate has answered yet; each later entry must follow from the one before it with all gates
// switching together.
TEST(GateDelays, everyPressSettlesOnTheHandlersLevelsOneNandPerDelay)
{
    std::map<int, int> pressesBySettling;
    int pressesWithAWrongSumOnTheWay = 0;
    for (int a = 0; a < 16; ++a) {
        for (int b = 0; b < 16; ++b) {
            for (int button = 1; button <= 8; ++button) {
                SCOPED_TRACE("A=" + std::to_string(a) + " B=" + std::to_string(b) + " Button" + std::to_string(button));
                const circuit::Panel before = testing_support::panelAt(a, b);
                const circuit::DelayedPress press = circuit::delaysOfPress(before, button);
                circuit::Panel after = before;
                circuit::toggle(after, button);
                ASSERT_FALSE(press.levels.empty());
                ASSERT_EQ(press.levels.size(), press.switched.size());
                EXPECT_EQ(press.levels.back(), circuit::levelsOf(after));
                // The exclusive or keeps just the bits that differ, so this demands that the
                // pressed input, and no other net, has moved at entry 0.
                EXPECT_EQ(press.levels.front().bits ^ press.before.bits,
                          std::uint64_t(1) << circuit::index(circuit::inputOfButton(button)));
                for (std::size_t t = 1; t < press.levels.size(); ++t) {
                    const NetLevels& now = press.levels[t - 1];
                    const NetLevels& next = press.levels[t];
                    // Each step must change something; a model that ran on after settling would
                    // overstate the settling time.
                    EXPECT_NE(now, next) << "delay " << t << " changes nothing";
                    for (const circuit::Gate& gate : circuit::kGates) {
                        // Inputs come from now and outputs from next. Reading both from the same
                        // entry would let a change cross several gates in one delay.
                        ASSERT_EQ(next.level(gate.output), !(now.level(gate.first) && now.level(gate.second)))
                            << circuit::netName(gate.output) << " at delay " << t;
                        // The mask holds gates only, and their net indices start at 8 after the
                        // inputs: net 8 is bit 0 and net 39 is bit 31.
                        const bool switched = ((press.switched[t] >> (circuit::index(gate.output) - 8)) & 1u) != 0;
                        ASSERT_EQ(switched, now.level(gate.output) != next.level(gate.output));
                    }
                }
                for (const circuit::Gate& gate : circuit::kGates)
                    ASSERT_EQ(press.levels.back().level(gate.output),
                              !(press.levels.back().level(gate.first) && press.levels.back().level(gate.second)))
                        << "not settled at " << circuit::netName(gate.output);
                ++pressesBySettling[press.settledAfter()];
                const int sum = circuit::sumWires(press.levels.back());
                // A passing sum counts as wrong when it is neither the old nor the final one. The
                // break keeps a press with several such values from being counted more than once.
                for (const NetLevels& levels : press.levels)
                    if (circuit::sumWires(levels) != sum
                        && circuit::sumWires(levels) != circuit::sumWires(press.before)) {
                        ++pressesWithAWrongSumOnTheWay;
                        break;
                    }
            }
        }
    }
    // The counts add up to 2048, one for each press. The quickest settle after 2 delays, such as
    // Button8 at 0 + 0, where N3_0 switches and then S0.
    const std::map<int, int> expected{{2, 256}, {4, 624}, {5, 512}, {6, 384}, {7, 136}, {8, 72}, {9, 56}, {10, 8}};
    EXPECT_EQ(pressesBySettling, expected);
    EXPECT_EQ(pressesWithAWrongSumOnTheWay, 1160);
}

// The sum wires of a few presses, delay by delay: the values passed on the way.
TEST(GateDelays, sumWiresPassWrongValuesBeforeTheySettle)
{
    struct Case {
        int a, b, button;
        std::vector<std::string> distinctSums;  // each value the wires hold, in order, repeats dropped
        int settledAfter;
    };
    // An empty list or a 0 means that this part is not checked for the case. In the first row 15 +
    // 15 loses A0, so the wires go from 30 to 29 but pass 31; in the second 8 drops to 7 by way of
    // 9, 11 and 15.
    const std::vector<Case> cases{
        {15, 15, 4, {"11110", "11111", "11101"}, 0},
        {7, 1, 8, {"01000", "01001", "01011", "01111", "00111"}, 0},
        {14, 1, 4, {}, 9},
        {3, 15, 3, {}, 10},
    };
    for (const Case& c : cases) {
        const circuit::DelayedPress press = circuit::delaysOfPress(testing_support::panelAt(c.a, c.b), c.button);
        std::vector<std::string> sums;
        for (const NetLevels& levels : press.levels)
            if (sums.empty() || sums.back() != sumText(levels))
                sums.push_back(sumText(levels));
        if (!c.distinctSums.empty()) {
            EXPECT_EQ(sums, c.distinctSums) << c.a << " + " << c.b << " Button" << c.button;
        }
        if (c.settledAfter) {
            EXPECT_EQ(press.settledAfter(), c.settledAfter) << c.a << " + " << c.b << " Button" << c.button;
        }
    }
    // A number that is no button yields no entries at all, so callers must check for an empty list
    // before reading its front or back.
    EXPECT_TRUE(circuit::delaysOfPress(circuit::startPanel(), 9).levels.empty());
}

}  // namespace
