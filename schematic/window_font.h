// The glyphs of the window's text, as tables the core owns: the labels'
// and buttons' captions in the classic raster MS Sans Serif (11 and 16
// pixels; bold drawn as the text again one pixel to the right, one pixel
// wider, as the classic desktop draws a raster font bold), the 19-pixel
// readouts in DejaVu Sans Bold, and the signed view's line on the sum in
// 12-pixel DejaVu Sans. The tables (window_glyphs.cpp) are made from the
// fonts' files by make-window-glyphs, which reads them as the window does.
//
//   const WindowFont font = windowFont(16, true);
//   windowTextWidth(font, "10")   // 21: 10 + 10, and the bold column
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace schematic {

// A glyph's rows are `height` words of its set's rows from `firstRow`, the
// leftmost pixel the top bit; its ink lies within its advance.
struct WindowGlyph {
    char32_t code;
    std::uint8_t advance;
    std::uint16_t firstRow;
};

// One size and weight: the glyphs by code, the line `height` rows tall with
// the baseline `ascent` rows below its top.
struct WindowGlyphSet {
    int height;
    int ascent;
    std::span<const WindowGlyph> glyphs;
    std::span<const std::uint32_t> rows;

    // nullptr for a character the font lacks: it takes no room.
    const WindowGlyph* glyph(char32_t code) const;
    bool isInk(const WindowGlyph& glyph, int x, int y) const
    {
        return x >= 0 && x < 32 && ((rows[std::size_t(glyph.firstRow) + std::size_t(y)] >> (31 - x)) & 1u) != 0;
    }
};

extern const WindowGlyphSet kSans11;
extern const WindowGlyphSet kSans16;
extern const WindowGlyphSet kSansBold19;
extern const WindowGlyphSet kSentence12;

struct WindowFont {
    const WindowGlyphSet* glyphs = nullptr;  // nullptr: no such text in the window
    bool doubleStrikeBold = false;
};

// The font of the window's text of `pixelHeight` pixels: 11 and 16 (bold
// or not), 19 bold, 12 regular.
WindowFont windowFont(int pixelHeight, bool bold);

// How wide a line of `text` (UTF-8) is: its glyphs' advances, and one more
// for a double-strike bold. A label is as wide as its caption.
int windowTextWidth(const WindowFont& font, std::string_view text);

// Calls `atGlyph(glyph, left)` for each glyph of `text` the font has, from
// `left`; returns where the line ends.
template <typename AtGlyph>
int forEachWindowGlyph(const WindowGlyphSet& set, std::string_view text, int left, AtGlyph atGlyph);

// The code of the UTF-8 character at the start of `text`, which it drops;
// U+FFFD for a byte that starts none.
char32_t takeCharacter(std::string_view& text);

template <typename AtGlyph>
int forEachWindowGlyph(const WindowGlyphSet& set, std::string_view text, int left, AtGlyph atGlyph)
{
    while (!text.empty())
        if (const WindowGlyph* glyph = set.glyph(takeCharacter(text))) {
            atGlyph(*glyph, left);
            left += glyph->advance;
        }
    return left;
}

}  // namespace schematic
