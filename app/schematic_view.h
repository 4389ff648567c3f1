// The schematic's picture items, shown as one frame painted by the core and
// never stretched: on a high-density screen it is enlarged by the screen's
// whole-number pixel ratio, pixel for pixel. The labels and buttons are
// children of this view and lie above the drawing.
#pragma once

#include "circuit/panel.h"
#include "schematic/painter.h"

#include <QImage>
#include <QWidget>

namespace nand_adder {

// The painter's view of a Format_RGB32 image: the same pixels, no copy.
schematic::FrameBuffer frameBufferOf(QImage& image);

// The drawing alone (740 x 457), as the core paints it for `panel`.
QImage schematicImage(const circuit::Panel& panel);

class SchematicView : public QWidget {
    Q_OBJECT
public:
    SchematicView(QWidget* parent, const circuit::Panel& panel);

    // Repaints the frame where a press changed shown flags, and only there.
    void showChanges(const std::array<bool, circuit::kOverlayTotal>& before, const circuit::Panel& after);

    // Enlarges the drawing by a whole factor, pixel for pixel; 1 is the classic size.
    void setZoom(int zoom);

    // The frame as painted so far (client coordinates, 740 x 457).
    const QImage& frame() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    int m_zoom = 1;
    schematic::ChangedAreas m_changed;
};

}  // namespace nand_adder
