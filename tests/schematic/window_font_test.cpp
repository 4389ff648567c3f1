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

// Every glyph the tables hold, in order, with its ink inside its advance
// (and inside 32 columns, one row word).
TEST(WindowFont, tablesAreSortedAndInkStaysInTheAdvance)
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
                for (int x = std::max<int>(glyph.advance, 1); x < 32; ++x)
                    EXPECT_FALSE(set->isInk(glyph, x, y)) << std::uint32_t(glyph.code) << " at " << x << "," << y;
        }
    }
}

// A label grows with its caption: its width is the sum of its characters'
// widths, the bold column counted once.
TEST(WindowFont, aLineIsAsWideAsItsCharacters)
{
    const std::vector<std::string> texts{"0", "1", "15", "-8", "LSB", "A", "B", "Přetečení", "č"};
    for (const auto& [height, bold] :
         {std::pair{11, false}, std::pair{16, true}, std::pair{19, true}, std::pair{12, false}}) {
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
