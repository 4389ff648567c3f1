#include "schematic_view.h"

#include <QPaintEvent>
#include <QPainter>

namespace nand_adder {

schematic::FrameBuffer frameBufferOf(QImage& image)
{
    return {reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(), image.bytesPerLine() / 4};
}

QImage schematicImage(const circuit::Panel& panel)
{
    QImage image(schematic::kDrawingWidth, schematic::kDrawingHeight, QImage::Format_RGB32);
    schematic::paintSchematic(frameBufferOf(image), panel);
    return image;
}

SchematicView::SchematicView(QWidget* parent, const circuit::Panel& panel)
    : QWidget(parent), m_image(schematicImage(panel))
{
    setFixedSize(m_image.size());
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SchematicView::showChanges(const std::array<bool, circuit::kOverlayTotal>& before,
                                 const circuit::Panel& after)
{
    schematic::findChangedAreas(before, after, m_changed);
    schematic::repaintChangedAreas(frameBufferOf(m_image), after, m_changed);
    QRect changed;
    for (int i = 0; i < m_changed.count; ++i) {
        const schematic::Rect area = m_changed.area(i);
        changed |= QRect(area.x, area.y, area.width, area.height);
    }
    update(changed);
}

void SchematicView::paintEvent(QPaintEvent* event)
{
    // No smoothing: at a whole-number pixel ratio each pixel becomes a square.
    QPainter painter(this);
    for (const QRect& area : event->region())
        painter.drawImage(area, m_image, area);
}

}  // namespace nand_adder
