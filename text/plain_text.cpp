/*
 * Writes values and messages as text for a person. quotedUpTo takes one character at a time from
 * the front of a value, asks sequenceAt whether bytes from 0x80 up form a whole character, and
 * isInvisible whether that character needs an escape. fillIn escapes nothing, so a value from
 * outside has to pass through quoted() or quotedName() before it goes into a Message.
 */
#include "plain_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace nand_adder {

namespace {
// The code point of the well-formed UTF-8 sequence at the start of `text`
// and its length, or a length of 0 (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF).
struct Sequence {
    std::uint32_t code = 0;
    std::size_t length = 0;
};

// `text` must not be empty, as its first byte is read before the size is checked. ASCII gets a
// length of 0 too; quotedUpTo handles it before calling.
Sequence sequenceAt(std::string_view text)
{
    const auto byte = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    std::uint32_t code = 0;
    // 0x80..0xBF only continue a sequence, and 0xC0 and 0xC1 could only begin overlong forms, so
    // none of them may lead.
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
        return {};
    }
    if (text.size() < length)
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u)
            return {};
        // Each further byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
        // 0x20AC.
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    // Indexed by length: the smallest code point that needs so many bytes. E0 80 80 decodes to 0,
    // below 0x800, and is refused as overlong.
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {};
    return {code, length};
}

// Unicode's format characters (Cf) and its line and paragraph separators
// (Zl, Zp): drawn as nothing, or turning the text after them (U+202E), so
// a message shows them as escapes. Ranges of code points, in order.
struct CodeRange {
    std::uint32_t first;
    std::uint32_t last;
};
constexpr CodeRange kInvisible[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

bool isInvisible(std::uint32_t code)
{
    return std::any_of(std::begin(kInvisible), std::end(kInvisible),
                       [code](const CodeRange& range) { return code >= range.first && code <= range.last; });
}

void appendHex(std::string& text, std::uint32_t value, int digits)
{
    static constexpr char kHex[] = "0123456789abcdef";
    // Highest digit first, with leading zeros: 0xA in two digits is "0a".
    for (int digit = digits - 1; digit >= 0; --digit)
        text += kHex[(value >> (4 * digit)) & 0x0Fu];
}
}  // namespace

namespace {
std::string quotedUpTo(std::string_view text, std::size_t most)
{
    std::string result = "'";
    for (std::size_t characters = 0; !text.empty(); ++characters) {
        // Tested only while text is left, so a value of exactly `most` characters gets no
        // ellipsis.
        if (characters == most) {
            result += "\u2026";
            break;
        }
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
        } else if (const Sequence sequence = c >= 0x80 ? sequenceAt(text) : Sequence{}; sequence.length > 0) {
            taken = sequence.length;
            // U+0085 comes as C2 85 and is written \xc2\x85, yet counts as one character towards
            // `most`.
            if (sequence.code <= 0x9F) {  // the C1 control codes, U+0080..U+009F, byte by byte
                for (const char byte : text.substr(0, sequence.length)) {
                    result += "\\x";
                    appendHex(result, static_cast<std::uint8_t>(byte), 2);
                }
            } else if (isInvisible(sequence.code)) {
                result += sequence.code > 0xFFFF ? "\\U" : "\\u";
                appendHex(result, sequence.code, sequence.code > 0xFFFF ? 8 : 4);
            } else {
                result += text.substr(0, sequence.length);
            }
        } else {
            // Only one byte is taken here, so reading goes on at the very next one: E2 followed by
            // "A" gives \xe2 and then a plain A.
            result += "\\x";
            appendHex(result, c, 2);
        }
        text.remove_prefix(taken);
    }
    result += '\'';
    return result;
}
}  // namespace

std::string quoted(std::string_view text) { return quotedUpTo(text, kQuotedCharacters); }
std::string quotedName(std::string_view name) { return quotedUpTo(name, kQuotedNameCharacters); }

std::string fillIn(std::string_view text, const std::vector<std::string>& values)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A character below '0' wraps round to a huge number and fails the test for 1 to 9. Only
        // one digit is read, so "%12" is value 1 followed by "2".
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
