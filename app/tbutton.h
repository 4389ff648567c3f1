// A classic push button: a 17 x 17 bevel with its caption, in the tab order,
// clicked by the mouse or by Space or Enter. The arrow keys move the focus
// like Tab and Shift+Tab; the focused button is drawn as the default button.
#pragma once

#include "classic_font.h"

#include <QPushButton>

namespace nand_adder {

class TButton : public QPushButton {
    Q_OBJECT
public:
    // `name` is what a screen reader calls the button ("A bit 3").
    TButton(QWidget* parent, QRect box, ClassicFont font, const QString& name, QString description);

    // Sets the caption; the same caption again does nothing.
    void setCaption(const QString& caption);
    QString caption() const { return text(); }

    // Enlarges place, size and pixels by a whole factor; 1 is the classic size.
    void setZoom(int zoom);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void describe();
    void paintClassic(QPainter& painter);

    ClassicFont m_font;
    QRect m_classicBox;
    int m_zoom = 1;
    QString m_description;
};

}  // namespace nand_adder
