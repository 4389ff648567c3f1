// What a screen reader hears of the circuit, in one place for the window and
// the page: each gate with what it computes, its inputs' levels and its
// output's level, and each stage with what it adds. The texts are English,
// marked for the translation tools; `translate` turns each part into the
// listener's language (the window's translatedText, the page's englishText).
//
//   session::gateText(panel, circuit::Net::C2, nand_adder::englishText)
//       == "C2, carry out of stage 2: NAND of M1_2 = 1, N1_2 = 1, output 0"
#pragma once

#include "press_session.h"

#include "circuit/gate_delays.h"
#include "circuit/netlist.h"
#include "circuit/panel.h"
#include "plain_text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace session {

inline constexpr int kStageCount = 4;

using Translate = std::string (*)(const nand_adder::Message&);

// The stage of a gate's output net: the digit its name ends in.
int stageOf(circuit::Net output);

// "N2_2: NAND of A2 = 1, N1_2 = 1, output 0"; `output` is a gate's output net.
// A level on a net of `hiddenNets` (bit index(net), as schematic::View has
// them) reads "?": an open prediction's answer is not told.
std::string gateText(const circuit::Panel& panel, circuit::Net output, Translate translate,
                     std::uint64_t hiddenNets = 0);
// "0", "1", or "?" for a net of `hiddenNets`.
std::string levelText(const circuit::Panel& panel, circuit::Net net, std::uint64_t hiddenNets = 0);

// A readout's caption as a listener hears it: a hex one, "0x10", as
// "hex 10, 16" (a screen reader would say "zero ex ten"); any other as it is.
std::string spokenNumber(const std::string& caption, Translate translate);

// "Stage 1, full adder of A1, B1 and the carry C0"; 0 <= stage < kStageCount.
std::string stageText(int stage, Translate translate);

// A press played as gate delays shows delays 0..press.settledAfter(), then
// the settled press; the texts below take `delay` as the session counts its
// steps (its step number - 1), so delay == press.settledAfter() + 1 is that
// settled step. A press that is no button (no levels) has no such texts.

// The counter: "delay 3 of 9" for 0 <= delay <= press.settledAfter(),
// "settled after 9 gate delays" for the settled step.
std::string delayCounterText(const circuit::DelayedPress& press, int delay, Translate translate);

// The short cue for a delay step passed through while a playback runs on,
// "delay 3": its full line would still be spoken long after the next steps.
std::string delayCueText(int delay, Translate translate);

// What a screen reader says of one delay step, in one line:
//   "delay 3: C0 and N2_0 switch; the sum wires read 1 1 1 1 1, 31, not settled"
// the nets that change at that delay (the pressed input at delay 0) in the
// netlist's order, then the sum wires C3 S3 S2 S1 S0 and the sum they read,
// settled from delay press.settledAfter() on; the settled step:
//   "settled after 9 gate delays; the sum wires read 0 1 1 1 1, 15"
std::string delayStepText(const circuit::DelayedPress& press, int delay, Translate translate);

// The timing diagram (schematic/timing_diagram.h) as lines a screen reader
// reads one by one: a heading, then one line per row of
// schematic::timingRows(extraRows), the level before the press and then
// the levels at delays 0..N; with `markedDelay`, the delay on screen
// (0..N), that delay's level too:
//   "timing diagram, gate delays 0 to 9, delay 3 on screen"
//   "S0: 1 before the press, then 1 1 0 0 0 0 1 1 1 1; at delay 3: 0"
std::vector<std::string> timingDiagramLines(const circuit::DelayedPress& press,
                                            const std::vector<circuit::Net>& extraRows, Translate translate,
                                            std::optional<int> markedDelay = std::nullopt);

// Said when a row that the timing diagram always shows (an input, a carry,
// a sum bit) is asked to be added or taken away:
//   "S1 always has its row in the timing diagram."
std::string alwaysInTimingDiagramText(circuit::Net net, Translate translate);

// The signed view's one line on the sum on screen, A + B = S3..S0 as signed
// numbers and why the overflow flag V = C2 xor C3 is what it is:
//   "7 + 1 = -8: overflow, the carry into bit 3 differs from the carry out"
//   "3 + 2 = 5: no overflow, the carry into bit 3 equals the carry out"
// A negative B is put in brackets: "-1 + (-8) = 7". Empty in the other number
// views, while a playback has not reached the end of its press, and while
// the drawing hides the flag (an open prediction).
std::string overflowText(const PressSession& session, Translate translate);

// The signed view's lamp, "overflow flag V = 1"; empty while the drawing
// does not show it (the other number views, an open prediction).
std::string overflowFlagText(const PressSession& session, Translate translate);

// An exercise's texts, shown and spoken alike:
//   exerciseTaskText   "From A = 3, B = 15, what does pressing A bit 1 show? Predict the sum bits."
//                      "What is A = 7 plus B = 1? Predict the sum bits."
//   exerciseVerdictText "this task: 4 of 5 right. Sum bit 0 is 0, not 1."  (each wrong prediction named)
//   exerciseTallyText  "all tasks so far: 7 of 9 right"  (tasks right as a whole, of those
//                      checked); with a teacher's list "all tasks so far: 2 of 3 right; task 4 of 6", and once it is
//                      done "5 of 6 tasks right. Next starts the list again."
//   exerciseListWaitsText "Check this task first: the list goes on after it." (Next while a
//                      list's task is open)
//   exerciseLockedText "Predict first: the buttons wait for the check. Press A bit 1 to check."
//                      "Predict first: the buttons wait for the check. Use Check."
//                      (said for a press on a button that waits: Shown::pressLocked)
std::string exerciseTaskText(const ExerciseTask& task, Translate translate);
std::string exerciseVerdictText(const Verdict& verdict, const ExerciseTask& task, Translate translate);
std::string exerciseTallyText(const Exercise& exercise, Translate translate);
std::string exerciseLockedText(const ExerciseTask& task, Translate translate);
std::string exerciseListWaitsText(Translate translate);

}  // namespace session
