/*
 * Checks the timelines built from button presses and the VCD and CSV texts written from them. A
 * starting panel, a list of buttons and the nets to record go into timelineOf, which returns one
 * flat list of moments and, for each press, a span that points into it. The expected levels come
 * from toggling a copy of the same panel, so the timeline is held to what the toggle handler
 * leaves behind. The later tests compare whole texts, which pins row order and times as well as
 * levels. The tests share no state.
 */
#include "test_support.h"

#include "circuit/gate_delays.h"
#include "circuit/toggle.h"
#include "waveforms/csv.h"
#include "waveforms/timeline.h"
#include "waveforms/vcd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using circuit::Net;

// Every press from every state: a lead-in with the levels before, delay 0
// with the pressed input alone flipped, then the delays to the levels the
// toggle handler leaves; the press after it starts from those.
TEST(WaveformTimeline, everyPressRunsFromItsLevelsBeforeToTheSettledState)
{
    for (int a = 0; a < 16; ++a) {
        for (int b = 0; b < 16; ++b) {
            const circuit::Panel start = testing_support::panelAt(a, b);
            for (int button = 1; button <= 8; ++button) {
                // The second press uses the next button round, 8 wrapping to 1, so it is never the
                // same button and cannot simply undo the first.
                const int other = button % 8 + 1;
                const waveforms::Timeline timeline = waveforms::timelineOf(start, {button, other}, {Net::A0});
                // The ASSERT ends the test on a wrong count, before presses[0] and presses[1] are
                // indexed.
                ASSERT_EQ(timeline.presses.size(), 2U);
                const waveforms::PressSpan& first = timeline.presses[0];
                EXPECT_EQ(first.a, a);
                EXPECT_EQ(first.b, b);
                EXPECT_EQ(first.firstMoment, 0);
                const circuit::Panel& before = start;
                circuit::Panel after = start;
                circuit::toggle(after, button);
                const auto& moments = timeline.moments;
                EXPECT_EQ(moments[0].delay, waveforms::kLeadIn);
                EXPECT_EQ(moments[0].levels, circuit::levelsOf(before));
                // The XOR leaves exactly the bits that changed, so this fails if the input did not
                // flip or if a gate output already moved at delay 0.
                EXPECT_EQ(moments[1].levels.bits ^ moments[0].levels.bits,
                          std::uint64_t(1) << circuit::index(circuit::inputOfButton(button)));
                // The lead-in takes index 0, so delay d of the first press sits at index d + 1; a
                // press settling after 10 delays ends at index 11.
                const int last = first.settledAfter + 1;
                EXPECT_EQ(moments[std::size_t(last)].delay, first.settledAfter);
                EXPECT_EQ(moments[std::size_t(last)].levels, circuit::levelsOf(after));
                const waveforms::PressSpan& second = timeline.presses[1];
                EXPECT_EQ(second.firstMoment, last + 1);
                EXPECT_EQ(second.a, circuit::operandA(after));
                EXPECT_EQ(second.b, circuit::operandB(after));
                // The second press's lead-in repeats the settled levels of the first, so no change
                // falls between presses.
                EXPECT_EQ(moments[std::size_t(last) + 1].levels, moments[std::size_t(last)].levels);
                // Each press takes its delays 0 to settledAfter plus a lead-in, that is
                // settledAfter + 2 moments, hence the 4 for two presses.
                EXPECT_EQ(moments.size(), std::size_t(first.settledAfter + second.settledAfter + 4));
            }
        }
    }
}

// The worst case, 3 + 15 pressing A1: ten delays, and C1's glitch-free
// ripple as the changes of one wire in the VCD and one column of the CSV.
// A press already played (the page's timing panel holds one) gives the
// timeline its state and button give, and a file name of them.
TEST(WaveformTimeline, aPlayedPressIsTheTimelineOfItsStateAndButton)
{
    const std::vector<Net> nets{Net::A1, Net::S2, Net::C3};
    for (int a = 0; a < 16; ++a) {
        for (int b = 0; b < 16; ++b) {
            const circuit::Panel start = testing_support::panelAt(a, b);
            for (int button = 1; button <= 8; ++button) {
                const waveforms::Timeline played = waveforms::timelineOf(circuit::delaysOfPress(start, button), nets);
                const waveforms::Timeline given = waveforms::timelineOf(start, {button}, nets);
                ASSERT_EQ(played.presses.size(), 1U);
                EXPECT_EQ(played.presses[0].a, a);
                EXPECT_EQ(played.presses[0].b, b);
                EXPECT_EQ(played.presses[0].button, button);
                // Comparing the CSV covers every recorded level and delay of both timelines in one
                // step.
                EXPECT_EQ(waveforms::csvOf(played), waveforms::csvOf(given));
            }
        }
    }
    // The stem depends on the button and operands, so the two remaining span fields are left at 0.
    // Operands are padded to two digits: 3 gives a03.
    const auto stem = [](int button, int a, int b) { return waveforms::fileStem({button, a, b, 0, 0}); };
    EXPECT_EQ(stem(3, 3, 15), "nand-adder-a03-b15-A1");
    EXPECT_EQ(stem(8, 0, 9), "nand-adder-a00-b09-B0");
    EXPECT_EQ(stem(1, 10, 0), "nand-adder-a10-b00-A3");
}

// Pressing A1 at 3 + 15 clears that bit, leaving 1 + 15. C1 starts at 1, drops at delay 2 and
// returns at delay 5, so the carry is seen both falling and rising.
TEST(WaveformTimeline, vcdAndCsvOfTheWorstCase)
{
    const waveforms::Timeline timeline
        = waveforms::timelineOf(testing_support::panelAt(3, 15), {3}, {Net::A1, Net::C1});
    EXPECT_EQ(waveforms::pressCaption(timeline.presses[0]), "press Button3 (A1) at A = 3, B = 15");
    const std::string vcd = waveforms::vcdOf(timeline, "nand-adder-snapshot test");
    // Looked for as a part of the text, so what precedes $timescale is not fixed here. Times are
    // moment indexes, one more than the delay: C1 falls at delay 2, written as #3. Moments run
    // from 0 to 11, and #12 closes the last one.
    EXPECT_NE(vcd.find("$timescale 1 ns $end\n$scope module nand_adder $end\n$var wire 1 ! A1 $end\n"
                       "$var wire 1 \" C1 $end\n$upscope $end\n$enddefinitions $end\n"
                       "$comment press Button3 (A1) at A = 3, B = 15 $end\n#0\n$dumpvars\n1!\n1\"\n$end\n"
                       "#1\n0!\n#3\n0\"\n#6\n1\"\n#12\n"),
              std::string::npos)
        << vcd;
    EXPECT_EQ(waveforms::csvOf(timeline),
              "time,press,input,delay,A1,C1\n"
              "0,1,A1,before,1,1\n1,1,A1,0,0,1\n2,1,A1,1,0,1\n3,1,A1,2,0,0\n"
              "4,1,A1,3,0,0\n5,1,A1,4,0,0\n6,1,A1,5,0,1\n7,1,A1,6,0,1\n"
              "8,1,A1,7,0,1\n9,1,A1,8,0,1\n10,1,A1,9,0,1\n11,1,A1,10,0,1\n");
}

}  // namespace
