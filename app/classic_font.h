// The classic "MS Sans Serif" look of the window's text.
//
// Debian's fonts-wine ships MS Sans Serif as a bitmap font with 11, 13 and
// 16 pixel characters and no bold face. Bold is drawn the way the classic
// desktop draws it for bitmap fonts: the text a second time one pixel to the
// right, one pixel wider. Sizes the bitmap font lacks (the 19-pixel
// readouts) and machines without fonts-wine use a similar scalable sans serif.
#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>

class QPainter;

namespace nand_adder {

struct ClassicFont {
    QFont font;
    bool doubleStrikeBold = false;  // bold drawn by hand, one pixel wider
};

// Whether fonts-wine's MS Sans Serif could be registered with the
// application (done on first use; needs the application object).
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
