// The window's glyph tables: every text the window can show has its font,
// a line is as wide as its glyphs' advances (and the bold column), and the
// texts are read as UTF-8.
#include "schematic/controls.h"
#include "schematic/schematic_drawing.h"
#include "schematic/window_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using schematic::windowFont;
using schematic::windowTextWidth;

TEST(WindowFont, everyWindowTextHasItsFont)
{
    for (const schematic::LabelLook& look : schematic::kLabelLooks) {
        const schematic::WindowFont font = windowFont(look.pixelHeight, look.bold);
        ASSERT_NE(font.glyphs, nullptr) << look.pixelHeight;
        EXPECT_EQ(font.glyphs->height, schematic::textMetrics(look.pixelHeight).lineHeight) << look.pixelHeight;
        EXPECT_EQ(font.glyphs->ascent, schematic::textMetrics(look.pixelHeight).baseline) << look.pixelHeight;
    }
    EXPECT_NE(windowFont(schematic::kButtonFontPixelHeight, true).glyphs, nullptr);
    EXPECT_NE(windowFont(schematic::kOverflowLinePixelHeight, false).glyphs, nullptr);
}

// Every glyph the tables hold, in order, with its ink inside its width (at
// most 32 columns, one row word); the kerning pairs in order.
TEST(WindowFont, tablesAreSortedAndInkStaysInItsWidth)
{
    for (const schematic::WindowGlyphSet* set :
         {&schematic::kSans11, &schematic::kSans16, &schematic::kSansBold19, &schematic::kSentence12}) {
        ASSERT_FALSE(set->glyphs.empty());
        for (std::size_t i = 0; i < set->glyphs.size(); ++i) {
            const schematic::WindowGlyph& glyph = set->glyphs[i];
            if (i > 0) {
                EXPECT_LT(set->glyphs[i - 1].code, glyph.code);
            }
            ASSERT_LE(std::size_t(glyph.firstRow) + std::size_t(set->height), set->rows.size());
            EXPECT_EQ(set->glyph(glyph.code), &glyph);
            for (int y = 0; y < set->height; ++y)
                for (int x = glyph.inkWidth; x < 32; ++x)
                    EXPECT_FALSE(set->isInk(glyph, x, y)) << std::uint32_t(glyph.code) << " at " << x << "," << y;
        }
        for (std::size_t i = 1; i < set->kerning.size(); ++i) {
            const schematic::WindowKerning& before = set->kerning[i - 1];
            const schematic::WindowKerning& pair = set->kerning[i];
            EXPECT_TRUE(before.left < pair.left || (before.left == pair.left && before.right < pair.right)) << i;
            EXPECT_EQ(set->kerning64(pair.left, pair.right), pair.offset64);
        }
    }
}

// A label grows with its caption: in the labels' and buttons' fonts, whole
// pixels a glyph, its width is the sum of its characters' widths, the bold
// column counted once.
TEST(WindowFont, aLabelIsAsWideAsItsCharacters)
{
    const std::vector<std::string> texts{"0", "1", "15", "-8", "LSB", "A", "B", "fl", "?"};
    for (const auto& [height, bold] :
         {std::pair{11, false}, std::pair{11, true}, std::pair{16, false}, std::pair{16, true}, std::pair{19, true}}) {
        const schematic::WindowFont font = windowFont(height, bold);
        const int boldColumn = font.doubleStrikeBold ? 1 : 0;
        EXPECT_EQ(windowTextWidth(font, ""), boldColumn);
        for (const std::string& first : texts)
            for (const std::string& second : texts)
                EXPECT_EQ(windowTextWidth(font, first + second),
                          windowTextWidth(font, first) + windowTextWidth(font, second) - boldColumn)
                    << first << second << " at " << height;
    }
    // The readouts' digits in a 10-pixel cell, the bold column beside.
    EXPECT_EQ(windowTextWidth(windowFont(16, true), "10"), 21);
    EXPECT_EQ(windowTextWidth(windowFont(16, true), "1"), 11);
}

// The signed view's line is set as a shaped line: the pen moves by
// fractions of a pixel, pairs are kerned, and the letters of a ligature
// are one glyph.
TEST(WindowFont, theSentenceFontIsSetAsAShapedLine)
{
    const schematic::WindowGlyphSet& set = schematic::kSentence12;
    const auto end64 = [](std::string_view text) {
        return schematic::forEachWindowGlyph(set, text, 0, [](const schematic::WindowGlyph&, int) {});
    };
    const std::vector<std::pair<std::string_view, char32_t>> letters{
        {"f", U'f'}, {"l", U'l'}, {"r", U'r'}, {"y", U'y'}, {"o", U'o'}, {"7", U'7'}, {" ", U' '}, {"č", 0x10d}};
    for (const auto& [first, firstCode] : letters)
        for (const auto& [second, secondCode] : letters) {
            const std::string pair = std::string(first) + std::string(second);
            const schematic::WindowGlyph* left = set.glyph(firstCode);
            const schematic::WindowGlyph* right = set.glyph(secondCode);
            ASSERT_TRUE(left && right) << pair;
            if (pair == "fl" || pair == "ff")
                continue;
            EXPECT_EQ(end64(pair), left->advance64 + set.kerning64(firstCode, secondCode) + right->advance64) << pair;
        }
    // "r." stands closer than its letters' advances.
    EXPECT_LT(set.kerning64(U'r', U'.'), 0);
    for (const auto& [text, ligature] :
         {std::pair{"fl", 0xfb02}, std::pair{"fi", 0xfb01}, std::pair{"ff", 0xfb00}, std::pair{"ffi", 0xfb03}}) {
        std::vector<char32_t> drawn;
        schematic::forEachWindowGlyph(set, text, 0,
                                      [&](const schematic::WindowGlyph& glyph, int) { drawn.push_back(glyph.code); });
        EXPECT_EQ(drawn, std::vector<char32_t>{char32_t(ligature)}) << text;
    }
    // The labels' fonts set every letter on its own.
    int glyphs = 0;
    schematic::forEachWindowGlyph(schematic::kSans11, "fl", 0, [&](const schematic::WindowGlyph&, int) { ++glyphs; });
    EXPECT_EQ(glyphs, 2);
}

TEST(WindowFont, labelBoxesGrowFromTheirPlace)
{
    const schematic::SceneEntry& place = schematic::controlPlace(schematic::ItemKind::Label, 13);
    const schematic::LabelLook& look = schematic::kLabelLooks[12];
    const schematic::Rect one = schematic::labelBox(place, look, "1");
    const schematic::Rect ten = schematic::labelBox(place, look, "10");
    EXPECT_EQ(one.x, place.x);
    EXPECT_EQ(one.y, place.y);
    EXPECT_EQ(ten.x, place.x);
    EXPECT_GT(ten.width, one.width);
    EXPECT_EQ(one.height, schematic::textMetrics(look.pixelHeight).lineHeight);
}

TEST(WindowFont, textsAreReadAsUtf8)
{
    struct Case {
        std::string text;
        std::vector<char32_t> codes;
    };
    const std::vector<Case> cases{
        {"A1", {U'A', U'1'}},
        {"ř\u00e9", {0x159, 0xe9}},
        {"\xe2\x82\xac", {0x20ac}},
        {"\xf0\x9f\x98\x80", {0x1f600}},
        {"\xff"
         "a",
         {0xfffd, U'a'}},  // no character starts so
        {"\xc5"
         "a",
         {0xfffd, U'a'}},                // cut short by a letter
        {"\xe2\x82", {0xfffd, 0xfffd}},  // cut short by the end
    };
    for (const Case& c : cases) {
        std::string_view rest = c.text;
        std::vector<char32_t> codes;
        while (!rest.empty())
            codes.push_back(schematic::takeCharacter(rest));
        EXPECT_EQ(codes, c.codes) << c.text;
    }
}

}  // namespace
