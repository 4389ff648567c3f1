// The operands a lesson starts from, read as every front end takes them: the
// window's and the snapshot tool's --a and --b, the page's #a= and #b=.
//
//   int a = 0;
//   session::readOperand("--a", "9", a);          // none: a == 9
//   session::readOperand("--a", "16", a);         // "--a: '16' is not a number from 0 to 15", a unchanged
#pragma once

#include "plain_text.h"

#include <optional>
#include <string>
#include <string_view>

namespace session {

inline constexpr int kLargestOperand = 15;

// Reads `text`, one or two decimal digits making 0..kLargestOperand, into
// `operand`; anything else leaves `operand` as it was and returns one line
// naming `name` and the text.
std::optional<nand_adder::Message> readOperand(std::string_view name, const std::string& text, int& operand);

}  // namespace session
