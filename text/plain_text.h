// Messages for a person, and the values from outside (arguments,
// environment) that they echo on one line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// An English text marked for the translation tools in code that has no Qt
// (lupdate reads it as QT_TRANSLATE_NOOP). It stands for the context and the
// text, the first two members of a Message, so that the two cannot disagree.
#define TRANSLATABLE(context, text) context, text

namespace nand_adder {

// The most characters of a value that a message quotes, and of a name of
// a file or socket, which a person needs whole to find it (as long as the
// system's longest path).
inline constexpr std::size_t kQuotedCharacters = 40;
inline constexpr std::size_t kQuotedNameCharacters = 4096;

// A value from outside as every message shows it, on one line of its own
// length whatever it holds: between single quotes, at most its first
// kQuotedCharacters characters as given and an ellipsis (U+2026) before the
// closing quote where it has more, cut only between whole characters. A
// backslash becomes \\, line breaks and tabs \n, \r, \t, every other control
// code (escape, DEL, the C1 codes) and every byte that is not part of
// well-formed UTF-8 \xNN, and the invisible format characters that could
// turn or hide the rest of the line (Unicode's Cf, Zl and Zp: U+202E, U+200B,
// U+2028 ...) \uNNNN or \UNNNNNNNN. Printable characters, in any script,
// stay as they are; each escape stands for one character of the value.
std::string quoted(std::string_view text);

// A name of a file or socket as quoted() writes a value, cut only past
// kQuotedNameCharacters characters.
std::string quotedName(std::string_view name);

// A message in English with %1, %2 ... where its values go. The values are
// filled in after the text is translated, so a translation may put them in
// any order.
struct Message {
    const char* context;  // as given to TRANSLATABLE
    const char* text;
    std::vector<std::string> values;
};

// `text` with each %1 .. %9 replaced by that value, in one pass: a value that
// itself holds "%2" stays as it is. A % that names no value stays too.
std::string fillIn(std::string_view text, const std::vector<std::string>& values);

// The message as written, untranslated.
std::string englishText(const Message& message);

}  // namespace nand_adder
