// The readouts: the operands and the sum as text on the panel's labels.
#pragma once

#include "panel.h"
#include "toggle.h"

#include <cstdint>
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

// How the operand and sum readouts (Label11, Label12, Label13) write their
// numbers; the sum bits Label9 .. Label5 are bits in every view.
//   Unsigned  decimal, A and B 0..15, the sum 0..30: the classic readouts
//   Signed    A and B as 4-bit two's complement, -8..7, and the sum as the
//             4-bit result S3..S0, -8..7 (C3 is no bit of it)
//   Hex       "0x" and upper-case hex digits: A and B 0x0..0xF, the sum 0x0..0x1E
enum class NumberView : std::uint8_t { Unsigned, Signed, Hex };

// The 4-bit two's-complement value of the low four bits of `bits`: -8..7.
int signedValue(int bits);
// An operand 0 <= value <= 15 as `view` writes it.
std::string operandText(NumberView view, int value);
// The sum wires C3 S3 S2 S1 S0 read as 0 <= value <= 31, as `view` writes it.
std::string sumText(NumberView view, int value);
// Rewrites Label11, Label12 and Label13 in `view` from the readout integers
// the captions were last written from, so a step that has not refreshed a
// readout yet keeps showing the value it showed. Unsigned writes them as
// the refreshes do.
void writeNumbers(Panel& panel, NumberView view);

// The overflow flag V of a signed addition: the carry into bit 3 (C2)
// differs from the carry out of it (C3), exactly when A + B as signed
// numbers lies outside -8..7.
bool overflow(const Panel& panel);

// Recomputes the eight operand weights and both totals, then sets Label11
// (A) and Label12 (B), whichever operand changed.
void refreshOperandReadouts(Panel& panel, ToggleTrace* trace = nullptr);
// Recomputes the five sum weights, sets Label9 .. Label5 to the bits of C3,
// S3, S2, S1, S0, then the total, and sets Label13.
void refreshSumReadouts(Panel& panel, ToggleTrace* trace = nullptr);

}  // namespace circuit
