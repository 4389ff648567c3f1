// A label of the classic desktop: one line of left-aligned text on the
// window colour, sized to its text while keeping its left and top edges.
#pragma once

#include "font/classic_font.h"

#include <QLabel>

namespace nand_adder {

class TLabel : public QLabel {
    Q_OBJECT
public:
    TLabel(QWidget* parent, QPoint topLeft, ClassicFont font, QColor colour);

    // Sets the caption and re-sizes to it; the same caption again does
    // nothing. `name`, where not empty, is what a screen reader hears for
    // it (the presenter's readoutText: "sum bit 4: 1").
    void setCaption(const QString& caption, const QString& name = {});
    QString caption() const { return text(); }

    // Enlarges place, size and pixels by a whole factor; 1 is the classic size.
    void setZoom(int zoom);

    // The text's colour and the window colour behind it.
    void setColours(QColor colour, QColor window);

signals:
    // The left mouse button went down on the label; the label itself does nothing with it.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void placeAndSize();

    ClassicFont m_font;
    QPoint m_classicTopLeft;
    int m_zoom = 1;
    QColor m_colour;
    QColor m_window;
};

}  // namespace nand_adder
