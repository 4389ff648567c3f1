// What a screen reader hears of a press played as gate delays: the counter,
// one line per delay step, and the timing diagram row by row; and the signed
// view's line on overflow.
#include "test_support.h"

#include "session/spoken.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using circuit::Net;
using nand_adder::englishText;

namespace {

circuit::DelayedPress delaysAt(int a, int b, int button)
{
    return circuit::delaysOfPress(testing_support::panelAt(a, b), button);
}

// A = 7, B = 1, B0 pressed: 8 becomes 7 through 9, 11 and 15.
TEST(SpokenDelays, counterCountsTheDelaysThenSaysWhenTheSumSettled)
{
    const circuit::DelayedPress press = delaysAt(7, 1, 8);
    ASSERT_EQ(press.settledAfter(), 8);
    EXPECT_EQ(session::delayCounterText(press, 0, englishText), "delay 0 of 8");
    EXPECT_EQ(session::delayCounterText(press, 3, englishText), "delay 3 of 8");
    EXPECT_EQ(session::delayCounterText(press, 8, englishText), "delay 8 of 8");
    EXPECT_EQ(session::delayCounterText(press, 9, englishText), "settled after 8 gate delays");
    const circuit::DelayedPress none = circuit::delaysOfPress(circuit::startPanel(), 0);
    EXPECT_EQ(session::delayCounterText(none, 0, englishText), "");
    EXPECT_EQ(session::delayStepText(none, 0, englishText), "");
}

// One switching net, two, three; the wrong sums on the way marked not
// settled, the last delay settled, and the settled step after it.
TEST(SpokenDelays, eachStepSaysWhatSwitchesAndWhatTheSumWiresRead)
{
    struct Case {
        int a;
        int b;
        int button;
        int delay;
        const char* said;
    };
    const std::vector<Case> cases{
        {7, 1, 8, 0, "delay 0: B0 switches; the sum wires read 0 1 0 0 0, 8, not settled"},
        {7, 1, 8, 3, "delay 3: S0 and M1_1 switch; the sum wires read 0 1 0 0 1, 9, not settled"},
        {7, 1, 8, 7, "delay 7: S2 and M2_3 switch; the sum wires read 0 1 1 1 1, 15, not settled"},
        {7, 1, 8, 8, "delay 8: S3 switches; the sum wires read 0 0 1 1 1, 7, settled"},
        {7, 1, 8, 9, "settled after 8 gate delays; the sum wires read 0 0 1 1 1, 7"},
        {15, 15, 4, 3, "delay 3: S0 and M2_1 switch; the sum wires read 1 1 1 1 1, 31, not settled"},
        {14, 1, 4, 2, "delay 2: N2_0, N3_0 and C0 switch; the sum wires read 0 1 1 1 1, 15, not settled"},
        {14, 1, 4, 8, "delay 8: M2_3, M3_3 and C3 switch; the sum wires read 1 1 0 0 0, 24, not settled"},
    };
    for (const Case& c : cases) {
        const circuit::DelayedPress press = delaysAt(c.a, c.b, c.button);
        EXPECT_EQ(session::delayStepText(press, c.delay, englishText), c.said)
            << c.a << " + " << c.b << ", Button" << c.button << ", delay " << c.delay;
    }
}

// Every part goes through the translation, the joined list's parts too: a
// language may order and join them its own way.
TEST(SpokenDelays, everyPartIsTranslated)
{
    const auto bracketed = [](const nand_adder::Message& message) {
        // Built by appending: GCC 12 warns falsely on `"literal" + std::string`.
        return std::string("[").append(nand_adder::fillIn(message.text, message.values)).append("]");
    };
    const circuit::DelayedPress press = delaysAt(14, 1, 4);
    EXPECT_EQ(session::delayStepText(press, 2, bracketed),
              "[delay 2: [[[N2_0, N3_0] and C0] switch]; the sum wires read 0 1 1 1 1, 15, not settled]");
    EXPECT_EQ(session::delayStepText(press, 10, bracketed),
              "[[settled after 9 gate delays]; the sum wires read 1 0 0 0 0, 16]");
    EXPECT_EQ(session::timingDiagramLines(press, {}, bracketed).at(1),
              "[A3: 1 before the press, then 1 1 1 1 1 1 1 1 1 1]");
    EXPECT_EQ(session::timingDiagramLines(press, {}, bracketed, 2).at(1),
              "[[A3: 1 before the press, then 1 1 1 1 1 1 1 1 1 1]; at delay 2: 1]");
}

// The diagram's rows in its order, the level before the press, then the
// levels at delays 0..N: B0 falls from 1, S0 high from delay 3 on, the
// glitch of N2_0 at delay 1 one level among ones; the delay on screen is
// named with each row's level there.
TEST(SpokenDelays, timingDiagramReadsRowByRow)
{
    const std::vector<std::string> lines
        = session::timingDiagramLines(delaysAt(7, 1, 8), {Net::N2_0, Net::S0}, englishText);
    const std::vector<std::string> expected{
        "timing diagram, gate delays 0 to 8",
        "A3: 0 before the press, then 0 0 0 0 0 0 0 0 0",
        "A2: 1 before the press, then 1 1 1 1 1 1 1 1 1",
        "A1: 1 before the press, then 1 1 1 1 1 1 1 1 1",
        "A0: 1 before the press, then 1 1 1 1 1 1 1 1 1",
        "B3: 0 before the press, then 0 0 0 0 0 0 0 0 0",
        "B2: 0 before the press, then 0 0 0 0 0 0 0 0 0",
        "B1: 0 before the press, then 0 0 0 0 0 0 0 0 0",
        "B0: 1 before the press, then 0 0 0 0 0 0 0 0 0",
        "C0: 1 before the press, then 1 1 0 0 0 0 0 0 0",
        "C1: 1 before the press, then 1 1 1 1 0 0 0 0 0",
        "C2: 1 before the press, then 1 1 1 1 1 1 0 0 0",
        "C3: 0 before the press, then 0 0 0 0 0 0 0 0 0",
        "S0: 0 before the press, then 0 0 0 1 1 1 1 1 1",
        "S1: 0 before the press, then 0 0 0 0 0 1 1 1 1",
        "S2: 0 before the press, then 0 0 0 0 0 0 0 1 1",
        "S3: 1 before the press, then 1 1 1 1 1 1 1 1 0",
        "N2_0: 1 before the press, then 1 1 0 0 0 0 0 0 0",
    };
    EXPECT_EQ(lines, expected);
    const std::vector<std::string> marked = session::timingDiagramLines(delaysAt(7, 1, 8), {}, englishText, 3);
    EXPECT_EQ(marked.front(), "timing diagram, gate delays 0 to 8, delay 3 on screen");
    EXPECT_EQ(marked.at(13), "S0: 0 before the press, then 0 0 0 1 1 1 1 1 1; at delay 3: 1");

    const std::vector<std::string> glitch = session::timingDiagramLines(delaysAt(14, 1, 4), {Net::N2_0}, englishText);
    EXPECT_EQ(glitch.back(), "N2_0: 1 before the press, then 1 0 1 1 1 1 1 1 1 1");
}

}  // namespace

namespace {

// The signed view's one line: the sum as signed numbers and why V is what it
// is, once the press on screen is whole.
TEST(SpokenNumbers, overflowLineSaysWhyTheFlagIsSet)
{
    struct Case {
        int a, b;
        const char* line;
    };
    const std::vector<Case> cases{
        {7, 1, "7 + 1 = -8: overflow, the carry into bit 3 differs from the carry out"},
        {3, 2, "3 + 2 = 5: no overflow, the carry into bit 3 equals the carry out"},
        {15, 8, "-1 + (-8) = 7: overflow, the carry into bit 3 differs from the carry out"},
        {15, 15, "-1 + (-1) = -2: no overflow, the carry into bit 3 equals the carry out"},
        {8, 0, "-8 + 0 = -8: no overflow, the carry into bit 3 equals the carry out"},
    };
    session::ViewOptions signedView;
    signedView.numbers = circuit::NumberView::Signed;
    for (const Case& c : cases) {
        session::PressSession session(signedView);
        session.setOperands(c.a, c.b);
        EXPECT_EQ(session::overflowText(session, englishText), c.line) << c.a << "+" << c.b;
    }

    // Not while a playback is on its way, nor in another number view.
    session::ViewOptions slow = signedView;
    slow.stepMilliseconds = 20;
    session::PressSession session(slow);
    session.press(8);
    EXPECT_EQ(session::overflowText(session, englishText), "");
    session.finish();
    EXPECT_EQ(session::overflowText(session, englishText),
              "0 + 1 = 1: no overflow, the carry into bit 3 equals the carry out");
    slow.numbers = circuit::NumberView::Hex;
    session.setViews(slow);
    EXPECT_EQ(session::overflowText(session, englishText), "");
}

}  // namespace
