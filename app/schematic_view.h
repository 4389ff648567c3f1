// The schematic's picture items, shown as one frame painted by the core and
// never stretched: on a high-density screen it is enlarged by the screen's
// whole-number pixel ratio, pixel for pixel. The labels and buttons are
// children of this view and lie above the drawing.
#pragma once

#include "frame_image.h"

#include "circuit/panel.h"
#include "schematic/painter.h"
#include "schematic/timing_diagram.h"
#include "session/presenter.h"

#include <QImage>
#include <QWidget>

#include <optional>

namespace nand_adder {

// The timing diagram of a press played as gate delays, as the core paints it.
QImage timingDiagramImage(const circuit::DelayedPress& press, const schematic::TimingOptions& options);

class SchematicView : public QWidget {
    Q_OBJECT
public:
    // `presenter` holds the state the view shows; it outlives the view.
    SchematicView(QWidget* parent, const session::Presenter& presenter);

    const session::Presenter& presenter() const { return *m_presenter; }
    const circuit::Panel& panel() const { return m_presenter->session().panel(); }

    // Repaints what the presenter's move says changed, in the session's view
    // (framed gates included), and only there.
    void show(const session::Shown& shown);

    // Enlarges the drawing by a whole factor, pixel for pixel; 1 is the classic size.
    void setZoom(int zoom);
    int zoom() const { return m_zoom; }

    const schematic::View& view() const { return m_presenter->session().view(); }

    // The frame as painted so far (client coordinates, 740 x 457).
    const QImage& frame() const { return m_image; }

signals:
    // The left mouse button went down on the symbol of the gate driving
    // `output` (a circuit::Net); the view itself does nothing with it.
    void gateClicked(circuit::Net output);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const session::Presenter* m_presenter;
    QImage m_image;
    int m_zoom = 1;
};

}  // namespace nand_adder
