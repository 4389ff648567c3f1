/*
 * Turns text into pixels through cached one-bit glyph masks. classicFont picks a source by pixel
 * height: a raster strike if there is one, else an outline face, else a platform font. Measuring
 * and drawing then walk the text by the same glyph advances, so the measured box matches the drawn
 * line. Glyph sets live in function-local statics, built on first use and kept until the program
 * ends, which is why ClassicFont can hold a bare pointer to one.
 */
#include "classic_font.h"

#include "schematic/bitmap_font.h"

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
    mask.setColorTable({qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 255)});
    mask.fill(0);
    return mask;
}

class RasterGlyphs final : public GlyphSet {
public:
    explicit RasterGlyphs(schematic::BitmapStrike strike)
        : GlyphSet(strike.height, strike.ascent), m_strike(std::move(strike))
    {}

private:
    Glyph render(unsigned char code) const override
    {
        const schematic::BitmapGlyph source = m_strike.glyph(code);
        // Zero width gives a null mask and no advance, so drawing skips the character and
        // measuring adds nothing for it.
        if (source.width == 0)
            return {};
        const bool digit = code >= '0' && code <= '9';
        Glyph glyph;
        glyph.advance
            = digit && m_strike.characterHeight() == 16 ? std::max(source.width, kClassicDigitCell16) : source.width;
        glyph.mask = monoMask(glyph.advance, height());
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < source.width; ++x)
                if (source.isSet(x, y))
                    glyph.mask.setPixel(x, y, 1);
        return glyph;
    }

    schematic::BitmapStrike m_strike;
};

// One FreeType face at one pixel size, rendered one bit a pixel.
class OutlineGlyphs final : public GlyphSet {
public:
    static std::unique_ptr<OutlineGlyphs> open(const char* file, int pixelHeight)
    {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0)
            return nullptr;
        FT_Face face = nullptr;
        if (FT_New_Face(library, file, 0, &face) != 0 || FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelHeight)) != 0) {
            if (face)
                FT_Done_Face(face);
            FT_Done_FreeType(library);
            return nullptr;
        }
        const FT_Size_Metrics& metrics = face->size->metrics;
        // FreeType's metrics are in 64ths of a pixel, with the descender negative below the
        // baseline. Both are rounded up to whole rows: 1100 gives 1163 >> 6 = 18, not 17.
        const int ascent = int((metrics.ascender + 63) >> 6);
        const int height = ascent + int((-metrics.descender + 63) >> 6);
        return std::unique_ptr<OutlineGlyphs>(new OutlineGlyphs(library, face, height, ascent));
    }
    ~OutlineGlyphs() override
    {
        // The face goes first: FT_Done_FreeType also frees the library's open faces, and closing
        // one after that would touch freed memory.
        FT_Done_Face(m_face);
        FT_Done_FreeType(m_library);
    }
    OutlineGlyphs(const OutlineGlyphs&) = delete;
    OutlineGlyphs& operator=(const OutlineGlyphs&) = delete;

private:
    OutlineGlyphs(FT_Library library, FT_Face face, int height, int ascent)
        : GlyphSet(height, ascent), m_library(library), m_face(face)
    {}

    Glyph render(unsigned char code) const override
    {
        if (code < 32 || (code >= 127 && code < 160)
            || FT_Load_Char(m_face, FT_ULong(code), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
            return {};
        const FT_GlyphSlot slot = m_face->glyph;
        Glyph glyph;
        glyph.advance = int((slot->advance.x + 32) >> 6);
        // A zero-width image would be null, so the mask keeps one column while the advance stays
        // 0.
        glyph.mask = monoMask(std::max(glyph.advance, 1), height());
        const FT_Bitmap& bitmap = slot->bitmap;
        for (int row = 0; row < int(bitmap.rows); ++row) {
            // bitmap_top counts rows from the baseline up to the bitmap's first row: with ascent
            // 18 and bitmap_top 14 the ink starts at y 4.
            const int y = ascent() - slot->bitmap_top + row;
            for (int column = 0; column < int(bitmap.width); ++column) {
                const int x = slot->bitmap_left + column;
                // Eight pixels share a byte, the leftmost in the highest bit: column 10 is in byte
                // 1, tested with 0x80 >> 2 = 0x20.
                const unsigned char bits = bitmap.buffer[row * bitmap.pitch + column / 8];
                // Ink that overhangs the cell, as with a negative bitmap_left, is dropped, since
                // setPixel needs coordinates inside the image.
                if ((bits & (0x80 >> (column % 8))) && x >= 0 && x < glyph.mask.width() && y >= 0 && y < height())
                    glyph.mask.setPixel(x, y, 1);
            }
        }
        return glyph;
    }

    FT_Library m_library;
    FT_Face m_face;
};

// The raster strikes, read once, by character height.
const std::map<int, std::unique_ptr<GlyphSet>>& rasterSets()
{
    static const std::map<int, std::unique_ptr<GlyphSet>> sets = [] {
        std::map<int, std::unique_ptr<GlyphSet>> byHeight;
        QFile file(QString::fromLatin1(kClassicFontFile));
        // A failed open leaves the map empty for good, as the static is filled only once; every
        // height then goes on to the outline faces.
        if (!file.open(QIODevice::ReadOnly))
            return byHeight;
        const QByteArray bytes = file.readAll();
        for (schematic::BitmapStrike& strike : schematic::readFonFile({bytes.begin(), bytes.end()})) {
            // Read before the strike is moved from; if two strikes share a height, emplace keeps
            // the first.
            const int characterHeight = strike.characterHeight();
            byHeight.emplace(characterHeight, std::make_unique<RasterGlyphs>(std::move(strike)));
        }
        return byHeight;
    }();
    return sets;
}

const GlyphSet* outlineSet(int pixelHeight, bool bold)
{
    // Opened on first use; the window asks for one size.
    static std::map<std::pair<int, bool>, std::unique_ptr<OutlineGlyphs>> sets;
    // A face that fails to open stays in the map as nullptr, so its file is not tried again on
    // later calls.
    auto [at, added] = sets.try_emplace({pixelHeight, bold});
    if (added)
        at->second = OutlineGlyphs::open(bold ? kOutlineBoldFontFile : kOutlineFontFile, pixelHeight);
    return at->second.get();
}
}  // namespace

const Glyph& GlyphSet::glyph(QChar c) const
{
    static const Glyph kNone;
    if (c.unicode() >= 256)
        return kNone;
    std::optional<Glyph>& slot = m_glyphs[c.unicode()];
    // An empty result is stored as well, so render runs once per code, and the returned reference
    // stays valid as long as the set does.
    if (!slot)
        slot = render(static_cast<unsigned char>(c.unicode()));
    return *slot;
}

bool classicFontAvailable() { return !rasterSets().empty(); }

ClassicFont classicFont(int pixelHeight, bool bold)
{
    ClassicFont result;
    const auto raster = rasterSets().find(pixelHeight);
    if (raster != rasterSets().end()) {
        result.glyphs = raster->second.get();
        // Only raster glyphs need the second strike; the outline and platform fonts bring their
        // own bold, which would otherwise be thickened twice.
        result.doubleStrikeBold = bold;
    } else {
        result.glyphs = outlineSet(pixelHeight, bold);
    }
    if (!result.glyphs) {
        result.fallback = QFont(QString::fromLatin1(kFallbackFamily));
        result.fallback.setPixelSize(pixelHeight);
        result.fallback.setStyleStrategy(QFont::NoAntialias);
        result.fallback.setBold(bold);
    }
    return result;
}

QSize classicTextSize(const ClassicFont& font, const QString& text)
{
    // The extra column counts once per line, not per character: advances of 6, 7 and 3 give 17 in
    // bold.
    const int bold = font.doubleStrikeBold ? 1 : 0;
    if (!font.glyphs) {
        const QFontMetrics metrics(font.fallback);
        return {metrics.horizontalAdvance(text) + bold, metrics.height()};
    }
    int width = 0;
    for (QChar c : text)
        width += font.glyphs->glyph(c).advance;
    return {width + bold, font.glyphs->height()};
}

void drawClassicText(QPainter& painter, const ClassicFont& font, QPoint topLeft, const QString& text,
                     const QColor& colour)
{
    if (!font.glyphs) {
        painter.setFont(font.fallback);
        painter.setPen(colour);
        painter.drawText(topLeft + QPoint(0, QFontMetrics(font.fallback).ascent()), text);
        return;
    }
    const int strikes = font.doubleStrikeBold ? 2 : 1;
    for (int strike = 0; strike < strikes; ++strike) {
        QPoint at = topLeft + QPoint(strike, 0);
        for (QChar c : text) {
            const Glyph& glyph = font.glyphs->glyph(c);
            if (!glyph.mask.isNull()) {
                // The inked copy is remade only when the colour differs from the last one, so the
                // second strike reuses the first one's.
                if (glyph.inked.isNull() || glyph.inkedColour != colour.rgba()) {
                    QImage coloured = glyph.mask;
                    coloured.setColor(1, colour.rgba());
                    glyph.inked = coloured.convertToFormat(QImage::Format_ARGB32_Premultiplied);
                    glyph.inkedColour = colour.rgba();
                }
                painter.drawImage(at, glyph.inked);
            }
            at.rx() += glyph.advance;
        }
    }
}

}  // namespace nand_adder
