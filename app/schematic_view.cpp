#include "schematic_view.h"

#include "zoom.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace nand_adder {

QImage timingDiagramImage(const circuit::DelayedPress& press, const schematic::TimingOptions& options)
{
    const schematic::Size size = schematic::timingDiagramSize(press, options);
    QImage image(size.width, size.height, QImage::Format_RGB32);
    schematic::paintTimingDiagram(frameBufferOf(image), press, options);
    return image;
}

SchematicView::SchematicView(QWidget* parent, const session::Presenter& presenter)
    : QWidget(parent), m_presenter(&presenter), m_image(schematicImage(panel(), view()))
{
    setFixedSize(m_image.size());
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SchematicView::show(const session::Shown& shown)
{
    if (shown.wholeDrawing) {
        schematic::paintSchematic(frameBufferOf(m_image), panel(), view());
        update();
        return;
    }
    schematic::repaintChangedAreas(frameBufferOf(m_image), panel(), shown.areas, view());
    QRect changed;
    for (int i = 0; i < shown.areas.count; ++i) {
        const schematic::Rect area = shown.areas.area(i);
        changed |= QRect(area.x, area.y, area.width, area.height);
    }
    if (changed.isEmpty())
        return;
    // One rectangle holds everything the press changed, which costs the X
    // server far fewer requests than the many small areas; but the labels and
    // buttons it crosses cover their boxes whole and repaint themselves when
    // their captions change, so they are left out of it rather than painted
    // again for the drawing under them.
    QRegion dirty(zoomed(changed, m_zoom));
    for (const QObject* child : children())
        if (const auto* control = qobject_cast<const QWidget*>(child); control && control->isVisible())
            dirty -= control->geometry();
    update(dirty);
}

void SchematicView::setZoom(int zoom)
{
    m_zoom = zoom;
    setFixedSize(m_image.size() * zoom);
    update();
}

void SchematicView::paintEvent(QPaintEvent* event)
{
    // No smoothing: each pixel of the frame becomes a square of the zoom's
    // size, and at a whole-number pixel ratio of the screen, of that too.
    QPainter painter(this);
    for (const QRect& area : event->region()) {
        if (m_zoom == 1) {
            painter.drawImage(area, m_image, area);
            continue;
        }
        // The frame pixels the area touches, drawn enlarged.
        const QRect source(QPoint(area.left() / m_zoom, area.top() / m_zoom),
                           QPoint(area.right() / m_zoom, area.bottom() / m_zoom));
        painter.drawImage(zoomed(source, m_zoom), m_image, source);
    }
}

void SchematicView::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint() / m_zoom;
    const std::optional<circuit::Net> gate
        = event->button() == Qt::LeftButton ? schematic::gateAt(at.x(), at.y()) : std::nullopt;
    if (gate)
        emit gateClicked(*gate);
    QWidget::mousePressEvent(event);
}

}  // namespace nand_adder
