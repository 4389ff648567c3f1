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

// `text` between single quotes, as one line of plain text whatever it holds:
// a backslash becomes \\, line breaks and tabs \n, \r, \t, every other
// control code (escape, the C1 codes) and every byte that is not part of
// well-formed UTF-8 \xNN. Printable characters, in any script, stay as they are.
std::string quoted(std::string_view text);

// `text` as quoted() writes it, cut for showing to its first `characters`
// characters and an ellipsis (U+2026) before the closing quote when it has
// more; text without quotes is cut the same way. An escape (\\, \n, \x00)
// counts as one character and is never split, nor is a character of several
// bytes. For a value already decided on whole, to be shown within a line.
std::string shortened(std::string_view text, std::size_t characters);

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
