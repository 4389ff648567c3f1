// Values from outside as a message shows them: quoted whole, shortened only
// for showing.
#include "plain_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using nand_adder::shortened;

TEST(PlainText, shortenedKeepsWholeCharactersAndEscapesAndTheClosingQuote)
{
    struct Case {
        std::string text;
        std::size_t characters;
        std::string shown;
    };
    const std::string ellipsis = "\u2026";
    for (const Case& c : {
             Case{"'150'", 3, "'150'"},
             Case{"'1500'", 3, "'150" + ellipsis + "'"},
             Case{nand_adder::quoted(std::string("50\0x", 4)), 3, "'50\\x00" + ellipsis + "'"},
             Case{nand_adder::quoted(std::string("50\0x", 4)), 2, "'50" + ellipsis + "'"},
             Case{nand_adder::quoted("a\\b\nc"), 3, "'a\\\\b" + ellipsis + "'"},
             Case{nand_adder::quoted("\xc5\xa1\xc5\xa1\xc5\xa1"), 2, "'\xc5\xa1\xc5\xa1" + ellipsis + "'"},
             Case{"''", 0, "''"},
             Case{"'x'", 0, "'" + ellipsis + "'"},
             Case{"--slow", 3, "--s" + ellipsis},
         }) {
        EXPECT_EQ(shortened(c.text, c.characters), c.shown) << c.text;
    }
}

// Whatever a value holds, its shortened quote is one line of at most the
// characters asked for, and the start of the whole quote.
TEST(PlainText, shortenedQuoteIsABoundedStartOfTheWholeOne)
{
    std::string value;
    for (int byte = 0; byte < 256; ++byte)
        value += static_cast<char>(byte);
    value += "\xe2\x82\xac\xf0\x9f\x98\x80";
    const std::string whole = nand_adder::quoted(value);
    for (std::size_t characters = 0; characters < 300; characters += 7) {
        const std::string shown = shortened(whole, characters);
        ASSERT_LE(shown.size(), 2 + 4 * characters + 3) << characters;
        EXPECT_EQ(whole.compare(0, shown.size() - 4, shown, 0, shown.size() - 4), 0) << shown;
        EXPECT_EQ(shown.find('\n'), std::string::npos);
        EXPECT_EQ(shown.back(), '\'');
    }
}

}  // namespace
