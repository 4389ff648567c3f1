// A 5 x 7 pixel font of the characters that net names, delay numbers and
// the overflow flag need, drawn in the style of the marks' digits (view.h), so that a picture
// of the core can name its rows without a font from the platform:
//
//   const SmallGlyph* glyph = smallGlyph('N');   // nullptr: not in the font
//   (glyph->rows[y] >> (4 - x)) & 1u            // 0 <= x < 5, 0 <= y < 7: ink
//
// Every glyph fills its 5 x 7 cell; text advances kSmallGlyphAdvance pixels
// a character, one blank column between two.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace schematic {

inline constexpr int kSmallGlyphWidth = 5;
inline constexpr int kSmallGlyphHeight = 7;
inline constexpr int kSmallGlyphAdvance = kSmallGlyphWidth + 1;

// Row by row from the top; bit 4 is the leftmost column.
struct SmallGlyph {
    char character;
    std::array<std::uint8_t, kSmallGlyphHeight> rows;
};

// clang-format off
inline constexpr std::array<SmallGlyph, 20> kSmallFont{{
    {'0', {0b01110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'1', {0b00100, 0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'2', {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b01000, 0b11111}},
    {'3', {0b11111, 0b00010, 0b00100, 0b00010, 0b00001, 0b10001, 0b01110}},
    {'4', {0b00010, 0b00110, 0b01010, 0b10010, 0b11111, 0b00010, 0b00010}},
    {'5', {0b11111, 0b10000, 0b11110, 0b00001, 0b00001, 0b10001, 0b01110}},
    {'6', {0b00110, 0b01000, 0b10000, 0b11110, 0b10001, 0b10001, 0b01110}},
    {'7', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b01000, 0b01000}},
    {'8', {0b01110, 0b10001, 0b10001, 0b01110, 0b10001, 0b10001, 0b01110}},
    {'9', {0b01110, 0b10001, 0b10001, 0b01111, 0b00001, 0b00010, 0b01100}},
    {'A', {0b01110, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    {'B', {0b11110, 0b10001, 0b10001, 0b11110, 0b10001, 0b10001, 0b11110}},
    {'C', {0b01110, 0b10001, 0b10000, 0b10000, 0b10000, 0b10001, 0b01110}},
    {'M', {0b10001, 0b11011, 0b10101, 0b10101, 0b10001, 0b10001, 0b10001}},
    {'N', {0b10001, 0b10001, 0b11001, 0b10101, 0b10011, 0b10001, 0b10001}},
    {'S', {0b01111, 0b10000, 0b10000, 0b01110, 0b00001, 0b00001, 0b11110}},
    {'V', {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01010, 0b00100}},
    {'X', {0b10001, 0b10001, 0b01010, 0b00100, 0b01010, 0b10001, 0b10001}},
    {'=', {0b00000, 0b00000, 0b11111, 0b00000, 0b11111, 0b00000, 0b00000}},
    {'_', {0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b11111}},
}};
// clang-format on

constexpr const SmallGlyph* smallGlyph(char character)
{
    for (const SmallGlyph& glyph : kSmallFont)
        if (glyph.character == character)
            return &glyph;
    return nullptr;
}

// The width in pixels of `text` set in the font: no blank column after the last character.
constexpr int smallTextWidth(std::string_view text)
{
    return text.empty() ? 0 : int(text.size()) * kSmallGlyphAdvance - 1;
}

}  // namespace schematic
