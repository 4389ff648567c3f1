// Reader of the classic desktop's raster fonts: the strikes of a .fon file
// (a 16-bit Windows executable holding one FNT resource per size).
//
//   std::vector<BitmapStrike> strikes = readFonFile(bytes);
//   const BitmapGlyph zero = strikes[0].glyph('0');
//   zero.isSet(x, y)   // 0 <= x < zero.width, 0 <= y < strikes[0].height
//
// The file is outside input: every offset is checked, and a file that is not
// a font gives no strikes rather than a crash.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include <vector>

namespace schematic {

struct BitmapGlyph {
    int width = 0;                   // also the advance: raster glyphs carry their own spacing
    std::vector<std::uint8_t> rows;  // width * height, row by row, 1 where the pixel is ink

    bool isSet(int x, int y) const { return rows[std::size_t(y) * std::size_t(width) + std::size_t(x)] != 0; }
};

// One size of the font. Glyphs are decoded when asked for: a window needs a
// dozen of a strike's 224.
struct BitmapStrike {
    int height = 0;           // the cell height: ascent plus descent
    int ascent = 0;           // rows above the baseline
    int internalLeading = 0;  // rows of the cell above the characters' height

    // The classic way to ask for a size: the character height, without the leading.
    int characterHeight() const { return height - internalLeading; }
    // An empty glyph (width 0) where the font has none.
    BitmapGlyph glyph(unsigned char code) const;

    // Where each glyph's bits start in `file` (checked to lie inside it), and
    // its width; width 0 where the font has no glyph.
    struct GlyphPlace {
        int width = 0;
        std::size_t offset = 0;
    };
    std::array<GlyphPlace, 256> places{};
    std::shared_ptr<const std::vector<std::uint8_t>> file;
};

std::vector<BitmapStrike> readFonFile(std::vector<std::uint8_t> bytes);

}  // namespace schematic
