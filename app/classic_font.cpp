/*
 * Measures and draws single lines of text from one-bit glyph masks. classicFont() looks for a
 * raster strike of exactly the wanted height, then for masks rendered from an outline face, and
 * leaves a plain QFont for when neither exists. classicTextSize() and drawClassicText() take its
 * result and must branch the same way, so that the measured box fits what is drawn. The glyph sets
 * stay in function-local statics, so the pointer in a ClassicFont is borrowed and must not be
 * freed. The outline cache has no lock, so callers stay on one thread.
 */
#include "classic_font.h"

#include "bitmap_font.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <memory>
#include <utility>

namespace nand_adder {

namespace {
// Where Debian's fonts-wine puts the raster MS Sans Serif of the 96-dpi desktop,
// and where fonts-dejavu-core puts the outline faces of the 19-pixel text.
const char* const kClassicFontFile = "/usr/share/wine/fonts/sserife.fon";
const char* const kOutlineFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kOutlineBoldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const kFallbackFamily = "DejaVu Sans";

// The readouts' boxes hold one bold 16-pixel digit in 11 pixels, the classic
// desktop's 10-pixel digit cell plus the bold column; Wine's copy of the font
// draws those digits 9 pixels wide, so each gets a blank column on its right.
constexpr int kClassicDigitCell16 = 10;

QImage monoMask(int width, int height)
{
    QImage mask(width, height, QImage::Format_Mono);
    // Index 0 is transparent and index 1 is the ink; drawClassicText() recolours a glyph by
    // replacing entry 1 alone.
    mask.setColorTable({qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 255)});
    // A new QImage holds uninitialised memory, so it is cleared before any ink is set.
    mask.fill(0);
    return mask;
}

GlyphSet glyphSetOf(const BitmapStrike& strike)
{
    GlyphSet set;
    set.height = strike.height;
    set.ascent = strike.ascent;
    for (int code = 0; code < 256; ++code) {
        const BitmapGlyph& glyph = strike.glyph(static_cast<unsigned char>(code));
        // Codes without a glyph keep a null mask, which drawClassicText() takes as the sign to
        // skip them.
        if (glyph.width == 0)
            continue;
        const bool digit = code >= '0' && code <= '9';
        // A 9-pixel digit of the 16-pixel strike advances by max(9, 10) = 10; other characters
        // keep their own width. The mask takes the advance as its width, so the added column stays
        // transparent.
        set.advances[code] =
            digit && strike.characterHeight() == 16 ? std::max(glyph.width, kClassicDigitCell16) : glyph.width;
        QImage mask = monoMask(set.advances[code], set.height);
        for (int y = 0; y < set.height; ++y)
            for (int x = 0; x < glyph.width; ++x)
                if (glyph.isSet(x, y))
                    mask.setPixel(x, y, 1);
        set.masks[code] = mask;
    }
    return set;
}

// The Latin-1 glyphs of an outline face at `pixelHeight`, one bit a pixel.
std::unique_ptr<GlyphSet> renderOutlineFace(const char* file, int pixelHeight)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return nullptr;
    std::unique_ptr<GlyphSet> set;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file, 0, &face) == 0 && FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelHeight)) == 0) {
        set = std::make_unique<GlyphSet>();
        const FT_Size_Metrics& metrics = face->size->metrics;
        // FreeType's metrics are in 1/64 pixel, and adding 63 rounds up: an ascender of 976 (15.25
        // pixels) gives 1039 >> 6 = 16. The descender is negative below the baseline, hence the
        // sign change before it is rounded.
        set->ascent = int((metrics.ascender + 63) >> 6);
        set->height = set->ascent + int((-metrics.descender + 63) >> 6);
        for (int code = 32; code < 256; ++code) {
            // 127 to 159 are control codes with nothing to draw.
            if (code >= 127 && code < 160)
                continue;
            if (FT_Load_Char(face, FT_ULong(code), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
                continue;
            const FT_GlyphSlot slot = face->glyph;
            // The advance is rounded to the nearest pixel: 730 gives 11 and 736 gives 12.
            const int advance = int((slot->advance.x + 32) >> 6);
            // A zero advance still gets a one-pixel mask, since a QImage of width 0 would be null.
            QImage mask = monoMask(std::max(advance, 1), set->height);
            const FT_Bitmap& bitmap = slot->bitmap;
            for (int row = 0; row < int(bitmap.rows); ++row) {
                // bitmap_top counts upwards from the baseline: with an ascent of 16 and a top of
                // 12, the first row lands at y = 4.
                const int y = set->ascent - slot->bitmap_top + row;
                for (int column = 0; column < int(bitmap.width); ++column) {
                    const int x = slot->bitmap_left + column;
                    // Eight pixels share a byte, leftmost in the highest bit: column 10 is bit
                    // 0x20 of byte 1 in its row.
                    const unsigned char bits = bitmap.buffer[row * bitmap.pitch + column / 8];
                    // Ink that overhangs the advance box is cut off, because setPixel() needs
                    // coordinates inside the mask.
                    if ((bits & (0x80 >> (column % 8))) && x >= 0 && x < mask.width() && y >= 0 && y < mask.height())
                        mask.setPixel(x, y, 1);
                }
            }
            set->advances[code] = advance;
            set->masks[code] = mask;
        }
    }
    // The face belongs to the library, so it is released first.
    if (face)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return set;
}

// The raster strikes, read once, by character height.
const std::map<int, GlyphSet>& rasterSets()
{
    // Runs once. A missing file leaves an empty map, and that result is kept for the rest of the
    // run.
    static const std::map<int, GlyphSet> sets = [] {
        std::map<int, GlyphSet> byHeight;
        QFile file(QString::fromLatin1(kClassicFontFile));
        if (!file.open(QIODevice::ReadOnly))
            return byHeight;
        const QByteArray bytes = file.readAll();
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
        // emplace() keeps the first strike of a given height and ignores later ones.
        for (const BitmapStrike& strike : readFonFile({data, std::size_t(bytes.size())}))
            byHeight.emplace(strike.characterHeight(), glyphSetOf(strike));
        return byHeight;
    }();
    return sets;
}

const GlyphSet* outlineSet(int pixelHeight, bool bold)
{
    // Rendered on first use; the window asks for two sizes at most.
    static std::map<std::pair<int, bool>, std::unique_ptr<GlyphSet>> sets;
    // A new key starts with a null pointer. If rendering fails the null stays cached, so the file
    // is not tried again at each call.
    auto [at, added] = sets.try_emplace({pixelHeight, bold});
    if (added)
        at->second = renderOutlineFace(bold ? kOutlineBoldFontFile : kOutlineFontFile, pixelHeight);
    return at->second.get();
}
}  // namespace

bool classicFontAvailable() { return !rasterSets().empty(); }

ClassicFont classicFont(int pixelHeight, bool bold)
{
    ClassicFont result;
    const auto raster = rasterSets().find(pixelHeight);
    if (raster != rasterSets().end()) {
        result.glyphs = &raster->second;
        // Only raster strikes are struck twice; the outline faces have a bold file of their own,
        // and the fallback uses setBold().
        result.doubleStrikeBold = bold;
    } else {
        result.glyphs = outlineSet(pixelHeight, bold);
    }
    result.fallback = QFont(QString::fromLatin1(kFallbackFamily));
    result.fallback.setPixelSize(pixelHeight);
    result.fallback.setStyleStrategy(QFont::NoAntialias);
    result.fallback.setBold(bold);
    return result;
}

QSize classicTextSize(const ClassicFont& font, const QString& text)
{
    const int bold = font.doubleStrikeBold ? 1 : 0;
    if (!font.glyphs) {
        const QFontMetrics metrics(font.fallback);
        return {metrics.horizontalAdvance(text) + bold, metrics.height()};
    }
    int width = 0;
    // Characters from 256 up add no width here and are skipped when drawing.
    for (QChar c : text)
        width += c.unicode() < 256 ? font.glyphs->advances[c.unicode()] : 0;
    return {width + bold, font.glyphs->height};
}

void drawClassicText(QPainter& painter, const ClassicFont& font, QPoint topLeft, const QString& text,
                     const QColor& colour)
{
    if (!font.glyphs) {
        painter.setFont(font.fallback);
        painter.setPen(colour);
        // drawText() places the baseline, so the ascent is added to reach it from the top-left
        // corner.
        painter.drawText(topLeft + QPoint(0, QFontMetrics(font.fallback).ascent()), text);
        return;
    }
    const int strikes = font.doubleStrikeBold ? 2 : 1;
    // The second pass repeats the whole text one pixel to the right, which is the extra pixel
    // classicTextSize() adds.
    for (int strike = 0; strike < strikes; ++strike) {
        QPoint at = topLeft + QPoint(strike, 0);
        for (QChar c : text) {
            if (c.unicode() >= 256 || font.glyphs->masks[c.unicode()].isNull())
                continue;
            QImage glyph = font.glyphs->masks[c.unicode()];
            // Changing the colour detaches this copy, so the cached mask stays as it was.
            glyph.setColor(1, colour.rgba());
            painter.drawImage(at, glyph);
            at.rx() += font.glyphs->advances[c.unicode()];
        }
    }
}

}  // namespace nand_adder
