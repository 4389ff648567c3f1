// The window's classes carry the classic T-prefixed names (TForm, TForm1,
// TButton, TLabel) of the desktop library the adder was first written for,
// so that each control and handler keeps the name a teacher's notes use.
//
// A classic top-level window: a title, a place on the screen, a client area
// in the window colour, and a client canvas that keeps its size and place
// when the window is resized, with scroll bars for what no longer fits.
#pragma once

#include <QWidget>

class QScreen;
class QScrollArea;

namespace nand_adder {

// Where a frame of `frameSize` goes: at `preferred` when it fits inside
// `available` there, else moved the least that makes it fit, and to the
// available area's top-left corner where it is larger than that area.
QPoint placeInside(const QRect& available, const QSize& frameSize, const QPoint& preferred);

// What the frame adds around the client area where the window system does
// not say (before the window is shown): the classic title bar and borders.
inline constexpr QSize kClassicFrameMargins{8, 27};
inline constexpr QPoint kClassicClientOffset{4, 23};  // the client area's corner in the classic frame

// A top-level window's outer frame on the screen: as the window system
// frames it once it has, before that as the classic frame would be.
QRect outerFrame(const QWidget& window);
// Where the client area's top-left corner lies in outerFrame(window).
QPoint clientOffset(const QWidget& window);

class TForm : public QWidget {
    Q_OBJECT
public:
    // The client area is `clientSize`; the outer frame's top-left corner
    // goes to `framePosition`.
    TForm(const QString& title, QPoint framePosition, QSize clientSize);

    // The canvas becomes the client area's content, at its top-left corner.
    void setCanvas(QWidget* canvas);
    QScrollArea* scrollArea() const { return m_scrollArea; }

    // The screen's area that windows may take (without panels and docks),
    // of the screen the frame is placed on; empty where there is no screen.
    QRect availableArea() const;

    // Gives the client area `clientSize`, or as much of it as the screen's
    // available area holds (scroll bars show the rest), and places the frame
    // at the usual place, moved only as far as it must be to lie on screen.
    void fitOnScreen(QSize clientSize);

    // The client area's background and its text colour (the window colour
    // and text of the classic window, or of another palette).
    void setWindowColours(QColor window, QColor text);

    // Once shown, fits the window again if its frame, now that the window
    // system says how large it is, reaches past the available area. Where
    // the window draws its frame itself (Wayland's client-side decorations,
    // whose title bar is taller than the classic one), the frame is known
    // only once the window is shown.
    void setVisible(bool visible) override;

protected:
    // Once the window system has framed the window and said how large its
    // frame is; a frame that reaches past the available area has been
    // fitted again by then.
    virtual void framed() {}
    void moveEvent(QMoveEvent* event) override;
    // The scroll area fills the client area. Placed by hand rather than by a
    // layout: a layout asks the scroll area for its size hint, which measures
    // text and so loads the whole font configuration, which nothing in this
    // window needs (its text is drawn from its own glyphs).
    void resizeEvent(QResizeEvent* event) override;

private:
    // The screen the frame is placed on.
    const QScreen* frameScreen() const;

    QPoint m_framePosition;
    QSize m_clientSize;     // as asked for by the last fitOnScreen
    bool m_framed = false;  // whether the window system has said what the frame adds
    QScrollArea* m_scrollArea;
};

}  // namespace nand_adder
