// A classic push button: a 17 x 17 bevel with its caption, in the tab order,
// clicked by the mouse or by Space or Enter. The arrow keys move the focus
// like Tab and Shift+Tab; the focused button is drawn as the default button.
// Enlarged by the zoom or by a whole-number pixel ratio of the screen, it is
// the classic button pixel for pixel.
#pragma once

#include "font/classic_font.h"

#include <QHash>
#include <QImage>
#include <QPushButton>

#include <utility>

namespace nand_adder {

class TButton : public QPushButton {
    Q_OBJECT
public:
    // `name` is what a screen reader calls the button ("A bit 3").
    TButton(QWidget* parent, QRect box, ClassicFont font, const QString& name, const QString& description);

    // Sets the caption; the same caption again does nothing.
    void setCaption(const QString& caption);
    QString caption() const { return text(); }

    // Enlarges place, size and pixels by a whole factor; 1 is the classic size.
    void setZoom(int zoom);
    int zoom() const { return m_zoom; }

    // Whether the press being announced is a click that gave this button the
    // focus: a screen reader has then just said the button's name and state.
    // Asking ends it, so each such click is told once; a key press, a click
    // on the button already focused, or the focus gone elsewhere gives false.
    bool takePressCameWithFocus() { return std::exchange(m_pressCameWithFocus, false); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void paintClassic(QPainter& painter);
    const QImage& classicFace(const QBrush& background);

    ClassicFont m_font;
    QRect m_classicBox;
    QHash<QString, QImage> m_faces;  // by state, features, focus and caption
    int m_zoom = 1;
    bool m_focusedByMouse = false;  // the focus came by a mouse press not yet seen here
    bool m_pressCameWithFocus = false;
};

}  // namespace nand_adder
