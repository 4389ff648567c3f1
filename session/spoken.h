// What a screen reader hears of the circuit, in one place for the window and
// the page: each gate with what it computes, its inputs' levels and its
// output's level, and each stage with what it adds. The texts are English,
// marked for the translation tools; `translate` turns each part into the
// listener's language (the window's translatedText, the page's englishText).
//
//   session::gateText(panel, circuit::Net::C2, nand_adder::englishText)
//       == "C2, carry out of stage 2: NAND of M1_2 = 1, N1_2 = 1, output 0"
#pragma once

#include "circuit/netlist.h"
#include "circuit/panel.h"
#include "plain_text.h"

#include <string>

namespace session {

inline constexpr int kStageCount = 4;

using Translate = std::string (*)(const nand_adder::Message&);

// The stage of a gate's output net: the digit its name ends in.
int stageOf(circuit::Net output);

// "N2_2: NAND of A2 = 1, N1_2 = 1, output 0"; `output` is a gate's output net.
std::string gateText(const circuit::Panel& panel, circuit::Net output, Translate translate);

// "Stage 1, full adder of A1, B1 and the carry C0"; 0 <= stage < kStageCount.
std::string stageText(int stage, Translate translate);

}  // namespace session
