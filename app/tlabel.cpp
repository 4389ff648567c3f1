#include "tlabel.h"

#include "schematic/pictures.h"

#include <QPainter>

namespace nand_adder {

TLabel::TLabel(QWidget* parent, QPoint topLeft, ClassicFont font, QColor colour, QString meaning)
    : QLabel(parent), m_font(std::move(font)), m_colour(colour), m_meaning(std::move(meaning))
{
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
    move(topLeft);
}

void TLabel::setCaption(const QString& caption)
{
    if (caption == text())
        return;
    setText(caption);
    resize(classicTextSize(m_font, caption));
    if (!m_meaning.isEmpty())
        setAccessibleName(m_meaning + QStringLiteral(": ") + caption);
    update();
}

void TLabel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(schematic::rgb32(schematic::kWindowColour)));
    drawClassicText(painter, m_font, QPoint(0, 0), text(), m_colour);
}

}  // namespace nand_adder
