/*
 * Turns operand text into a number in range, or into the message that says why it was refused.
 */
#include "operands.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace session {

std::optional<nand_adder::Message> readOperand(std::string_view name, const std::string& text, int& operand)
{
    // Two digits cannot overflow the int below, so from_chars needs no error check: "07" reads as
    // 7, "007" is refused.
    const bool digits = !text.empty() && text.size() <= 2
        && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    int value = 0;
    if (digits)
        std::from_chars(text.data(), text.data() + text.size(), value);
    if (!digits || value > kLargestOperand)
        return nand_adder::Message{TRANSLATABLE("operands", "%1: %2 is not a number from 0 to 15"),
                                   {std::string(name), nand_adder::quoted(text)}};
    operand = value;
    return std::nullopt;
}

}  // namespace session
