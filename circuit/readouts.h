// The readouts: the operands and the sum as text on the panel's labels.
#pragma once

#include "panel.h"
#include "toggle.h"

#include <string>

namespace circuit {

// The labels that show the readouts.
inline constexpr int kLabelA = 11;
inline constexpr int kLabelB = 12;
inline constexpr int kLabelSum = 13;
// Label9 shows sum bit 4 (C3) down to Label5 for sum bit 0 (S0).
inline constexpr int kLabelSumBit0 = 5;
inline constexpr int kLabelSumBit4 = 9;

// "0" or "1".
const std::string& bitText(bool level);
// Decimal digits of 0 <= value, no sign or leading zeros.
std::string decimalText(int value);

// Recomputes the eight operand weights and both totals, then sets Label11
// (A) and Label12 (B), whichever operand changed.
void refreshOperandReadouts(Panel& panel, ToggleTrace* trace = nullptr);
// Recomputes the five sum weights, sets Label9 .. Label5 to the bits of C3,
// S3, S2, S1, S0, then the total, and sets Label13.
void refreshSumReadouts(Panel& panel, ToggleTrace* trace = nullptr);

}  // namespace circuit
