/*
 * Turns values into one-line text and puts them into messages. quoted() goes through the bytes and
 * asks printableSequence() which multi-byte characters may stay, escaping the others. shortened()
 * counts characters by the same escapes, so the two must change together. fillIn() copies values
 * in unchanged, which is why outside text has to be quoted before it goes into a Message.
 */
#include "plain_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace nand_adder {

namespace {
// The length of the well-formed UTF-8 sequence of a character at the start
// of `text` that is not a control code, or 0 (RFC 3629: no overlong forms,
// no surrogates, nothing above U+10FFFF).
std::size_t printableSequence(std::string_view text)
{
    const auto byte = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    std::uint32_t code = 0;
    // C0 and C1 could only start overlong forms, and a lead byte from F5 up would exceed U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u)
            return 0;
        // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 =
        // 0xE9.
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    // Indexed by length, so the first two entries only fill places. E0 80 80 decodes to 0, below
    // 0x800, and is refused as overlong.
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    if (code <= 0x9F)  // the C1 control codes, U+0080..U+009F
        return 0;
    return length;
}
}  // namespace

std::string quoted(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string result = "'";
    while (!text.empty()) {
        const auto c = static_cast<std::uint8_t>(text.front());
        std::size_t taken = 1;
        if (c == '\\') {
            result += "\\\\";
        } else if (c == '\n') {
            result += "\\n";
        } else if (c == '\r') {
            result += "\\r";
        } else if (c == '\t') {
            result += "\\t";
        } else if (c >= 0x20 && c < 0x7F) {
            result += static_cast<char>(c);
        } else if (const std::size_t sequence = c >= 0x80 ? printableSequence(text) : 0; sequence > 0) {
            result += text.substr(0, sequence);
            taken = sequence;
        } else {
            // Only one byte is escaped before reading resumes at the next, so C2 85, a control
            // code, becomes \xc2\x85.
            result += "\\x";
            result += kHex[c >> 4];
            result += kHex[c & 0x0Fu];
        }
        text.remove_prefix(taken);
    }
    result += '\'';
    return result;
}

namespace {
// The bytes of the first character of `text`: a quoted() escape inside
// quotes, else one UTF-8 sequence by its lead byte (never past the end).
std::size_t characterBytes(std::string_view text, bool inQuotes)
{
    const auto lead = static_cast<std::uint8_t>(text.front());
    std::size_t bytes = 1;
    if (inQuotes && lead == '\\')
        bytes = text.size() > 1 && text[1] == 'x' ? 4 : 2;
    else if (lead >= 0xF0)
        bytes = 4;
    else if (lead >= 0xE0)
        bytes = 3;
    else if (lead >= 0xC0)
        bytes = 2;
    // A sequence cut off at the end counts as the bytes that are left, so the caller's position
    // cannot pass the end.
    return std::min(bytes, text.size());
}
}  // namespace

std::string shortened(std::string_view text, std::size_t characters)
{
    // The length test keeps a lone quote from serving as both the opening and the closing one.
    const bool inQuotes = text.size() >= 2 && text.front() == '\'' && text.back() == '\'';
    const std::string_view inner = inQuotes ? text.substr(1, text.size() - 2) : text;
    std::size_t kept = 0;
    for (std::size_t shown = 0; kept < inner.size(); ++shown) {
        // Tested only while bytes remain, so a text of exactly that many characters comes back
        // whole. 'abcd' cut to 2 gives 'ab…'.
        if (shown == characters) {
            const std::string_view quote = inQuotes ? "'" : "";
            return std::string(quote).append(inner.substr(0, kept)).append("\u2026").append(quote);
        }
        kept += characterBytes(inner.substr(kept), inQuotes);
    }
    return std::string(text);
}

std::string fillIn(std::string_view text, const std::vector<std::string>& values)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A character below '0' gives a negative difference that wraps to a huge number, which the
        // test against 9 refuses. Only one digit is read: %10 is value 1 followed by a 0.
        const std::size_t number = i + 1 < text.size() ? std::size_t(text[i + 1] - '0') : 0;
        if (text[i] == '%' && number >= 1 && number <= 9 && number <= values.size()) {
            result += values[number - 1];
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string englishText(const Message& message) { return fillIn(message.text, message.values); }

}  // namespace nand_adder
