// Values from outside as every message shows them: one short line, escaped
// where a character would break or turn the line, cut between whole
// characters.
#include "plain_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace {

using nand_adder::kQuotedCharacters;

const std::string kEllipsis = "\u2026";

// `inner` between quotes, with the ellipsis of a value cut short.
std::string cutShort(const std::string& inner) { return std::string("'").append(inner).append(kEllipsis).append("'"); }

TEST(PlainText, quotedEscapesWhatWouldBreakOrTurnTheLine)
{
    struct Case {
        std::string value;
        std::string shown;
    };
    using namespace std::string_literals;
    for (const Case& c : {
             Case{"150", "'150'"}, Case{"", "''"}, Case{"a\\b\nc\r\t", R"('a\\b\nc\r\t')"},
             Case{"50\0x"s, "'50\\x00x'"}, Case{"\x1b[2K\x7f", "'\\x1b[2K\\x7f'"},
             Case{"\xc2\x85", "'\\xc2\\x85'"},  // NEL, a C1 code
             Case{"\xe2\x80", "'\\xe2\\x80'"},  // a character cut short
             Case{"\xc0\xaf", "'\\xc0\\xaf'"},  // an overlong '/'
             Case{"b\xc3\xa1rva \xe2\x82\xac", "'b\xc3\xa1rva \xe2\x82\xac'"},
             Case{"\u202e1+1", "'\\u202e1+1'"},  // right-to-left override
             Case{"a\u200bb\u2066c\u2069\ufeff", R"('a\u200bb\u2066c\u2069\ufeff')"},
             Case{"\u2028\u2029\u00ad\u061c", R"('\u2028\u2029\u00ad\u061c')"},
             Case{"\U000e0041\U0001d173", "'\\U000e0041\\U0001d173'"},  // a tag, a musical format code
             Case{"\u2030\u2065x", "'\u2030\u2065x'"},                  // printable, and unassigned
         }) {
        EXPECT_EQ(nand_adder::quoted(c.value), c.shown) << c.shown;
    }
}

// At most kQuotedCharacters characters of the value as given, each escape
// standing for one, and an ellipsis where the value has more.
TEST(PlainText, quotedCutsLongValuesBetweenWholeCharacters)
{
    const std::string forty(kQuotedCharacters, '1');
    struct Case {
        std::string value;
        std::string shown;
    };
    std::string euros;
    for (std::size_t i = 0; i < 60; ++i)
        euros += "\xe2\x82\xac";
    std::string escapes;
    for (std::size_t i = 0; i < kQuotedCharacters; ++i)
        escapes += "\\u202e";
    std::string overrides;
    for (std::size_t i = 0; i < 50; ++i)
        overrides += "\u202e";
    for (const Case& c : {
             Case{forty, std::string("'").append(forty).append("'")},
             Case{forty + "1", cutShort(forty)},
             Case{std::string(100000, '1'), cutShort(forty)},
             Case{euros, cutShort(euros.substr(0, 3 * kQuotedCharacters))},
             Case{overrides, cutShort(escapes)},
             Case{std::string(39, 'x') + "\xe2\x82", cutShort(std::string(39, 'x').append("\\xe2"))},
         }) {
        EXPECT_EQ(nand_adder::quoted(c.value), c.shown) << c.value.size();
    }
}

// A name of a file is needed whole to find it: escaped as a value is, cut
// only past the longest path a system takes.
TEST(PlainText, quotedNameKeepsAFilesNameWhole)
{
    const std::string path = "/home/student/Documents/lab 3/the adder at the worst case.svg";
    EXPECT_EQ(nand_adder::quotedName(path), "'" + path + "'");
    EXPECT_EQ(nand_adder::quotedName("x\u202e.svg\n"), "'x\\u202e.svg\\n'");
    const std::string longest(nand_adder::kQuotedNameCharacters, 'a');
    EXPECT_EQ(nand_adder::quotedName(longest + "b"), cutShort(longest));
}

// Whatever bytes a value holds, its quote is one line that a terminal
// draws left to right: no control code, no format character, nothing that
// is not UTF-8, and at most its share of characters.
TEST(PlainText, quotedIsAlwaysOneSafeShortLine)
{
    std::mt19937 random(36);
    for (int round = 0; round < 2000; ++round) {
        std::string value;
        const int length = int(random() % 120);
        for (int i = 0; i < length; ++i) {
            switch (random() % 4) {
            case 0:
                value += static_cast<char>(random() % 256);
                break;
            case 1:
                value += "\u202e";
                break;
            case 2:
                value += "\xc5\xa1";
                break;
            default:
                value += static_cast<char>('a' + random() % 26);
            }
        }
        const std::string shown = nand_adder::quoted(value);
        ASSERT_LE(shown.size(), 2 + 10 * kQuotedCharacters + kEllipsis.size()) << shown;
        for (std::size_t at = 0; at < shown.size(); ++at) {
            const auto byte = static_cast<std::uint8_t>(shown[at]);
            EXPECT_TRUE(byte >= 0x20 && byte != 0x7f) << shown;
        }
        EXPECT_EQ(shown.find("\u202e"), std::string::npos) << shown;
        EXPECT_EQ(shown.front(), '\'');
        EXPECT_EQ(shown.back(), '\'');
    }
}

}  // namespace
