/*
 * Builds JSON text by appending to one string, with a single flag for whether the next item needs
 * a comma. Values and opening brackets go through separate(), which writes a due comma and sets
 * the flag; an opening bracket or a key clears it again, and a closing bracket sets it. Nesting is
 * not tracked.
 */
#include "json_writer.h"

#include <array>

namespace web {

void JsonWriter::beginObject() { open('{'); }
void JsonWriter::endObject() { close('}'); }
void JsonWriter::beginArray() { open('['); }
void JsonWriter::endArray() { close(']'); }

void JsonWriter::key(std::string_view name)
{
    string(name);
    m_text += ':';
    // The value after the colon must not get a comma, though string() has just asked for one.
    m_needsComma = false;
}

void JsonWriter::string(std::string_view value)
{
    separate();
    m_text += '"';
    for (const char c : value) {
        // Where char is signed, UTF-8 bytes from 0x80 are negative and would pass for control
        // codes.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            m_text += '\\';
            m_text += c;
        } else if (byte < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            m_text += "\\u00";
            m_text += kHex[byte >> 4];
            m_text += kHex[byte & 15];
        } else {
            m_text += c;
        }
    }
    m_text += '"';
}

void JsonWriter::number(int value)
{
    separate();
    // Digits from the last, into a buffer: no string made for each number.
    std::array<char, 11> digits{};  // 2147483648
    std::size_t count = 0;
    // Negating as unsigned keeps the lowest int defined: -2147483648 gives 2147483648.
    unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
    do {
        digits[count++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        m_text += '-';
    while (count > 0)
        m_text += digits[--count];
}

void JsonWriter::boolean(bool value)
{
    separate();
    m_text += value ? "true" : "false";
}

void JsonWriter::clear()
{
    m_text.clear();
    m_needsComma = false;
}

void JsonWriter::separate()
{
    if (m_needsComma)
        m_text += ',';
    m_needsComma = true;
}

void JsonWriter::open(char bracket)
{
    separate();
    m_text += bracket;
    m_needsComma = false;
}

void JsonWriter::close(char bracket)
{
    m_text += bracket;
    m_needsComma = true;
}

}  // namespace web
