// The classic "MS Sans Serif" look of the window's text, the same on every
// machine.
//
// The text is drawn from glyphs the program reads itself from two font files
// it names, never from whatever the font configuration would pick:
//   - Debian's fonts-wine ships MS Sans Serif as a raster font with 11, 13 and
//     16 pixel characters; its glyphs are used as they are. Bold is drawn the
//     way the classic desktop draws it for raster fonts: the text a second
//     time one pixel to the right, one pixel wider.
//   - The 19-pixel readouts, a size the raster font lacks, come from DejaVu
//     Sans (fonts-dejavu-core), rendered without smoothing by FreeType.
// Only where a file is missing does the text fall back to a platform font.
// Glyphs are made on first use: a window needs a dozen of them.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <array>
#include <optional>

class QPainter;

namespace nand_adder {

// A one-bit mask (Format_Mono, colour 1 is ink), `advance` wide and the
// glyph set's height tall, with the baseline `ascent` rows down.
struct Glyph {
    QImage mask;
    int advance = 0;
    // The mask inked in the colour it was drawn in last, ready to draw:
    // the same text comes back in the same colour press after press.
    mutable QImage inked;
    mutable QRgb inkedColour = 0;
};

// The glyphs of one size and weight.
class GlyphSet {
public:
    GlyphSet(int height, int ascent) : m_height(height), m_ascent(ascent) {}
    virtual ~GlyphSet() = default;
    GlyphSet(const GlyphSet&) = delete;
    GlyphSet& operator=(const GlyphSet&) = delete;

    int height() const { return m_height; }
    int ascent() const { return m_ascent; }
    // An empty glyph for a character the font lacks.
    const Glyph& glyph(QChar c) const;

private:
    virtual Glyph render(unsigned char code) const = 0;

    int m_height;
    int m_ascent;
    mutable std::array<std::optional<Glyph>, 256> m_glyphs;
};

struct ClassicFont {
    const GlyphSet* glyphs = nullptr;  // nullptr when the font file is missing: `fallback` draws
    QFont fallback;
    bool doubleStrikeBold = false;  // bold drawn by hand, one pixel wider
};

// Whether fonts-wine's MS Sans Serif could be read (done once, on first use).
bool classicFontAvailable();

// The font for text of `pixelHeight` pixel characters (11, 16 or 19).
ClassicFont classicFont(int pixelHeight, bool bold);

// The box of one line of `text`: its advance (plus one for a double-strike
// bold) by the font's line height.
QSize classicTextSize(const ClassicFont& font, const QString& text);

// Draws `text` with its box's top-left corner at `topLeft`.
void drawClassicText(QPainter& painter, const ClassicFont& font, QPoint topLeft, const QString& text,
                     const QColor& colour);

}  // namespace nand_adder
