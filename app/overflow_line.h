// The signed view's line on the sum (session::overflowText): plain text in
// a box of the client area, wrapped to a second line where it needs one, in
// a platform font, as the classic raster font lacks letters of the
// translations. Like every control it is painted at its classic size and
// enlarged, so a zoomed window or a high-density screen shows the classic
// line pixel for pixel. A label to a screen reader, which reads its text.
#pragma once

#include <QLabel>

namespace nand_adder {

class OverflowLine : public QLabel {
    Q_OBJECT
public:
    // `classicBox`: where the line lies in the classic client area.
    OverflowLine(QWidget* parent, QRect classicBox);

    // Shows `line`, or hides the line while it is empty.
    void setLine(const QString& line);

    // Enlarges place, size and pixels by a whole factor; 1 is the classic size.
    void setZoom(int zoom);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect m_classicBox;
    int m_zoom = 1;
};

}  // namespace nand_adder
