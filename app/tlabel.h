// A label of the classic desktop: one line of left-aligned text on the
// window colour, sized to its text while keeping its left and top edges
// (the core's rule, schematic::labelBox, which the pictures use too).
#pragma once

#include "font/classic_font.h"

#include "schematic/controls.h"

#include <QLabel>

namespace nand_adder {

class TLabel : public QLabel {
    Q_OBJECT
public:
    // The label at `place` that looks as `look` says (both in the core's
    // tables, which outlive it).
    TLabel(QWidget* parent, const schematic::SceneEntry& place, const schematic::LabelLook& look, ClassicFont font,
           QColor colour);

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
    // The label's place and size at the classic size, for its caption.
    QRect classicBox() const;

    const schematic::SceneEntry* m_place;
    const schematic::LabelLook* m_look;
    ClassicFont m_font;
    int m_zoom = 1;
    QColor m_colour;
    QColor m_window;
};

}  // namespace nand_adder
