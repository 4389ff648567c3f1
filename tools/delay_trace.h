// The gate delays of presses as text, one line per delay, so that the ripple
// of the carry and every wrong value the sum wires pass through can be read:
//
//   press Button8 (B0) at A = 7, B = 1
//   delay  switching      C3 S3 S2 S1 S0
//       0  B0=0            0  1  0  0  0
//       1  N1_0=1          0  1  0  0  0
//       2  N2_0=0 C0=0     0  1  0  0  0
//   ...
//   settled after 8 gate delays
//
// Each line names every net that switches at that delay with its new level
// (the pressed input at delay 0), in the netlist's order, then the sum wires.
#pragma once

#include "circuit/panel.h"
#include "plain_text.h"

#include <string>
#include <vector>

namespace snapshot {

// The delays of `presses` (buttons 1..8) made one after another from
// `panel`, a blank line between two presses; `panel` is left as the presses
// leave it. Its words in the language `translate` gives.
std::string delayTrace(circuit::Panel& panel, const std::vector<int>& presses,
                       std::string (*translate)(const nand_adder::Message&) = nand_adder::englishText);

}  // namespace snapshot
