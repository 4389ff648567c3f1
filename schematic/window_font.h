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

// A glyph moves the pen `advance64` 64ths of a pixel; its ink is drawn from
// `left` pixels right of the pen, at most `inkWidth` (<= 32) wide: `height`
// words of its set's rows from `firstRow`, the leftmost pixel the top bit.
struct WindowGlyph {
    char32_t code;
    std::uint16_t advance64;
    std::int8_t left;
    std::uint8_t inkWidth;
    std::uint16_t firstRow;
};

// How much closer (negative) or further apart a pair of glyphs stands in
// a shaped line, in 64ths of a pixel.
struct WindowKerning {
    char16_t left;  // the fonts' characters here all lie in the first plane
    char16_t right;
    std::int16_t offset64;
};

// One size and weight: the glyphs by code, the line `height` rows tall with
// the baseline `ascent` rows below its top.
struct WindowGlyphSet {
    int height;
    int ascent;
    // Whether the font's ligatures take the place of their letters, as a
    // shaped line sets them.
    bool ligatures;
    std::span<const WindowGlyph> glyphs;  // by code
    std::span<const std::uint32_t> rows;
    std::span<const WindowKerning> kerning;  // by left, then right; none where the line is not shaped

    // The glyph of `code`; nullptr for a character the font lacks: it takes
    // no room.
    const WindowGlyph* glyph(char32_t code) const;
    // The kerning of `right` after `left`, 0 for most pairs.
    int kerning64(char32_t left, char32_t right) const;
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

// How wide a line of `text` (UTF-8) is: its glyphs' advances (to the
// nearest pixel), and one more for a double-strike bold. A label is as wide
// as its caption.
int windowTextWidth(const WindowFont& font, std::string_view text);

// Calls `atGlyph(glyph, pen)` for each glyph of `text` the font has, `pen`
// the pixel (from `left`) the pen is in, as a shaped line draws each glyph
// at a whole pixel; returns where the line ends, in 64ths of a pixel.
template <typename AtGlyph>
int forEachWindowGlyph(const WindowGlyphSet& set, std::string_view text, int left, AtGlyph atGlyph);

// The code of the UTF-8 character at the start of `text`, which it drops;
// U+FFFD for a byte that starts none.
char32_t takeCharacter(std::string_view& text);

// The glyph of the character or, where `set` sets ligatures, the ligature
// at the start of `text`, which it drops; nullptr for a character the font
// lacks.
const WindowGlyph* takeGlyph(const WindowGlyphSet& set, std::string_view& text);

template <typename AtGlyph>
int forEachWindowGlyph(const WindowGlyphSet& set, std::string_view text, int left, AtGlyph atGlyph)
{
    int pen64 = 64 * left;
    const WindowGlyph* previous = nullptr;
    while (!text.empty())
        if (const WindowGlyph* glyph = takeGlyph(set, text)) {
            if (previous)
                pen64 += set.kerning64(previous->code, glyph->code);
            previous = glyph;
            atGlyph(*glyph, pen64 >> 6);
            pen64 += glyph->advance64;
        }
    return pen64;
}

}  // namespace schematic
