#include "tlabel.h"

#include "zoom.h"

#include "schematic/pictures.h"

#include <QMouseEvent>
#include <QPainter>

namespace nand_adder {

TLabel::TLabel(QWidget* parent, QPoint topLeft, ClassicFont font, QColor colour)
    : QLabel(parent), m_font(std::move(font)), m_classicTopLeft(topLeft), m_colour(colour),
      m_window(QColor::fromRgb(schematic::rgb32(schematic::kWindowColour)))
{
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
    move(topLeft);
}

void TLabel::setCaption(const QString& caption, const QString& name)
{
    if (!name.isEmpty() && name != accessibleName())
        setAccessibleName(name);
    if (caption == text())
        return;
    setText(caption);
    placeAndSize();
    update();
}

void TLabel::setZoom(int zoom)
{
    m_zoom = zoom;
    placeAndSize();
    update();
}

void TLabel::setColours(QColor colour, QColor window)
{
    if (colour == m_colour && window == m_window)
        return;
    m_colour = colour;
    m_window = window;
    update();
}

void TLabel::placeAndSize() { setGeometry(zoomed(QRect(m_classicTopLeft, classicTextSize(m_font, text())), m_zoom)); }

void TLabel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QSize size = classicTextSize(m_font, text());
    paintZoomed(painter, m_zoom, size, [&](QPainter& classic) {
        classic.fillRect(QRect(QPoint(0, 0), size), m_window);
        drawClassicText(classic, m_font, QPoint(0, 0), text(), m_colour);
    });
}

void TLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(event);
}

}  // namespace nand_adder
