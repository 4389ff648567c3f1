// The presses of a run as one timeline of gate delays: the one source of the
// VCD, the WaveJSON and the CSV forms, so that the three carry the same
// levels at the same moments. Each press takes a lead-in moment (the levels
// before it) and one moment per delay, the pressed input flipped at delay 0
// and the settled levels last; the next press starts from those levels.
//
//   time   0      1      2   ..  1 + n    2 + n      3 + n ..
//          lead-in delay 0 1 ..  delay n  lead-in    delay 0 ..
//          \_________ first press ______/ \___ second press ___
//
//   const waveforms::Timeline timeline
//       = waveforms::timelineOf(panel, {8, 3}, {circuit::Net::A3, ...});
//   timeline.moments[2].levels.level(circuit::Net::S0);
//
// One time unit is one gate delay. The nets to write are given, in
// the order given (the timing diagram's rows).
#pragma once

#include "circuit/gate_delays.h"
#include "circuit/netlist.h"
#include "circuit/panel.h"

#include <string>
#include <vector>

namespace waveforms {

inline constexpr int kLeadIn = -1;

struct Moment {
    int press = 0;        // 0.. in the order of the presses
    int delay = kLeadIn;  // kLeadIn, or 0 .. the press's settledAfter()
    circuit::NetLevels levels;
};

struct PressSpan {
    int button = 1;  // 1..8
    int a = 0;       // the operands before the press
    int b = 0;
    int firstMoment = 0;   // its lead-in
    int settledAfter = 0;  // gate delays; its moments are firstMoment .. firstMoment + settledAfter + 1
};

struct Timeline {
    std::vector<circuit::Net> nets;
    std::vector<PressSpan> presses;
    std::vector<Moment> moments;  // moments[t] is time t
};

// The presses of `buttons` (each 1..8) made one after another from the state
// `start` shows, each from the levels the one before left.
Timeline timelineOf(const circuit::Panel& start, const std::vector<int>& buttons, std::vector<circuit::Net> nets);
// One press already played, from the levels it started at: the same
// timeline as timelineOf(its start, {its button}, nets).
Timeline timelineOf(const circuit::DelayedPress& press, std::vector<circuit::Net> nets);

// "press Button3 (A1) at A = 3, B = 15"
std::string pressCaption(const PressSpan& press);

// "nand-adder-a03-b15-A1": a file's name for the press, without its
// extension; the operands two digits wide, so that a folder of them sorts
// by state.
std::string fileStem(const PressSpan& press);

}  // namespace waveforms
