// The steps of presses as text, one line per step, so that the ripple of the
// carry and the sum bits that flip on the way (a glitch) can be read:
//
//   press Button4 (A0) at A = 14, B = 1
//   step  gate      first      second     out  changed  C3 S3 S2 S1 S0
//      1  A0        -          -          1    yes       0  1  1  1  1
//      2  readouts  A = 15     B = 1      -    -         0  1  1  1  1
//      3  N1_0      A0 = 1     B0 = 1     0    yes       0  1  1  1  1
#pragma once

#include "circuit/panel.h"
#include "plain_text.h"

#include <string>
#include <string_view>
#include <vector>

namespace snapshot {

// The steps of `presses` (buttons 1..8) played one after another from
// `panel`, numbered on from 1 across the presses; `panel` is left as the
// presses leave it. Its words in the language `translate` gives, each
// column as wide as its widest word.
std::string stepTrace(circuit::Panel& panel, const std::vector<int>& presses,
                      std::string (*translate)(const nand_adder::Message&) = nand_adder::englishText);

// The line above a press's table, in the language `translate` gives:
// "press Button4 (A0) at A = 14, B = 1" for `button` pressed at `panel`.
std::string pressHeading(const circuit::Panel& panel, int button, std::string (*translate)(const nand_adder::Message&));

// `text` padded with spaces to `width` characters (not bytes), or as it is when longer.
std::string paddedText(std::string text, std::size_t width);
// `text` with spaces before it to `width` characters.
std::string rightAligned(const std::string& text, std::size_t width);
// The number of characters of UTF-8 `text`.
std::size_t characterCount(std::string_view text);

}  // namespace snapshot
