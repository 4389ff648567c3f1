/*
 * Keeps a label's geometry and pixels in step with its caption, zoom and colours. The box is
 * worked out from the caption at the classic size and scaled afterwards, for the geometry and for
 * the painting alike, so text and box grow together. The painting replaces QLabel's own; the base
 * class holds the text.
 */
#include "tlabel.h"

#include "zoom.h"

#include "schematic/pictures.h"
#include "schematic/schematic_drawing.h"

#include <QMouseEvent>
#include <QPainter>

namespace nand_adder {

TLabel::TLabel(QWidget* parent, const schematic::SceneEntry& place, const schematic::LabelLook& look, ClassicFont font,
               QColor colour)
    : QLabel(parent), m_place(&place), m_look(&look), m_font(std::move(font)), m_colour(colour),
      m_window(QColor::fromRgb(schematic::rgb32(schematic::kWindowColour)))
{
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
    move(place.x, place.y);
}

QRect TLabel::classicBox() const
{
    const schematic::Rect box = schematic::labelBox(*m_place, *m_look, text().toStdString());
    return {box.x, box.y, box.width, box.height};
}

void TLabel::setCaption(const QString& caption, const QString& name)
{
    // Handled before the early return, as the name can change while the caption stays the same.
    if (!name.isEmpty() && name != accessibleName())
        setAccessibleName(name);
    if (caption == text())
        return;
    // The text goes first, because classicBox measures text().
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

// A classic box at x 10 and 8 wide lies at x 30 and is 24 wide at zoom 3.
void TLabel::placeAndSize() { setGeometry(zoomed(classicBox(), m_zoom)); }

void TLabel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QSize size = classicBox().size();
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
