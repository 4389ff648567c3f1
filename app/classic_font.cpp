#include "classic_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

namespace nand_adder {

namespace {
const char* const kClassicFamily = "MS Sans Serif";
const char* const kFallbackFamily = "DejaVu Sans";
// Where Debian's fonts-wine puts the bitmap MS Sans Serif of the 96-dpi desktop.
const char* const kClassicFontFile = "/usr/share/wine/fonts/sserife.fon";

// The pixel sizes that the bitmap font has a strike for.
bool hasStrike(int pixelHeight) { return pixelHeight == 11 || pixelHeight == 13 || pixelHeight == 16; }
}  // namespace

bool classicFontAvailable()
{
    // Registered once, on first use, for the whole application.
    static const bool loaded = [] {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kClassicFontFile));
        return id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(QLatin1String(kClassicFamily));
    }();
    return loaded;
}

ClassicFont classicFont(int pixelHeight, bool bold)
{
    ClassicFont result;
    const bool classic = hasStrike(pixelHeight) && classicFontAvailable();
    result.font = QFont(QString::fromLatin1(classic ? kClassicFamily : kFallbackFamily));
    result.font.setPixelSize(pixelHeight);
    result.font.setStyleStrategy(QFont::NoAntialias);
    if (classic)
        result.doubleStrikeBold = bold;
    else
        result.font.setBold(bold);
    return result;
}

QSize classicTextSize(const ClassicFont& font, const QString& text)
{
    const QFontMetrics metrics(font.font);
    return {metrics.horizontalAdvance(text) + (font.doubleStrikeBold ? 1 : 0), metrics.height()};
}

void drawClassicText(QPainter& painter, const ClassicFont& font, QPoint topLeft, const QString& text,
                     const QColor& colour)
{
    painter.setFont(font.font);
    painter.setPen(colour);
    const QPoint baseline = topLeft + QPoint(0, QFontMetrics(font.font).ascent());
    painter.drawText(baseline, text);
    if (font.doubleStrikeBold)
        painter.drawText(baseline + QPoint(1, 0), text);
}

}  // namespace nand_adder
