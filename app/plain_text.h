// Values from outside (arguments, environment) echoed in one-line messages.
#pragma once

#include <string>
#include <string_view>

namespace nand_adder {

// `text` between single quotes, as one line of plain text whatever it holds:
// a backslash becomes \\, line breaks and tabs \n, \r, \t, every other
// control code (escape, the C1 codes) and every byte that is not part of
// well-formed UTF-8 \xNN. Printable characters, in any script, stay as they are.
std::string quoted(std::string_view text);

}  // namespace nand_adder
