// A classic top-level window: a title, a place on the screen, a client area
// in the window colour, and a client canvas that keeps its size and place
// when the window is resized, with scroll bars for what no longer fits.
#pragma once

#include <QWidget>

class QScrollArea;

namespace nand_adder {

class TForm : public QWidget {
    Q_OBJECT
public:
    // The client area is `clientSize`; the outer frame's top-left corner
    // goes to `framePosition`.
    TForm(const QString& title, QPoint framePosition, QSize clientSize);

    // The canvas becomes the client area's content, at its top-left corner.
    void setCanvas(QWidget* canvas);
    QScrollArea* scrollArea() const { return m_scrollArea; }

protected:
    // The scroll area fills the client area. Placed by hand rather than by a
    // layout: a layout asks the scroll area for its size hint, which measures
    // text and so loads the whole font configuration, which nothing in this
    // window needs (its text is drawn from its own glyphs).
    void resizeEvent(QResizeEvent* event) override;

private:
    QScrollArea* m_scrollArea;
};

}  // namespace nand_adder
