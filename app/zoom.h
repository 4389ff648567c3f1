// The projector zoom: the whole client area enlarged by a whole factor, every
// pixel a crisp square. Each control paints itself at its classic size into
// an image, which is then drawn enlarged, so a zoomed window shows exactly
// the classic window scaled up, pixel for pixel.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

namespace nand_adder {

inline QRect zoomed(const QRect& classic, int zoom) { return {classic.topLeft() * zoom, classic.size() * zoom}; }

// Calls paint(QPainter&) for a `classicSize` area, into `target` directly at
// zoom 1 and otherwise into an image drawn enlarged.
template <typename Paint> void paintZoomed(QPainter& target, int zoom, QSize classicSize, Paint paint)
{
    if (zoom == 1) {
        paint(target);
        return;
    }
    // Transparent where the control paints nothing, so that what lies beneath
    // shows there as it does at the classic size.
    QImage image(classicSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setBackground(target.background());  // the focus frame's colour is made from it
        paint(painter);
    }
    target.drawImage(QRect(QPoint(0, 0), classicSize * zoom), image);
}

}  // namespace nand_adder
