/*
 * Keeps a top-level window and its scrolled content within the screen's available area.
 * fitOnScreen does the work: it remembers the size asked for, cuts it to what the screen holds and
 * places the frame as near m_framePosition as placeInside allows. The constructor runs it with the
 * classic margins, since no real frame exists yet. setVisible and the first move event that finds
 * a frame run it again if the real frame reaches past the area.
 */
#include "tform.h"

#include "schematic/pictures.h"

#include <QGuiApplication>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace nand_adder {

QPoint placeInside(const QRect& available, const QSize& frameSize, const QPoint& preferred)
{
    // Each axis stands alone: with low 0, room 1920 and length 800, a start of 1500 becomes 1120.
    // The early return also keeps std::clamp's upper bound from falling below its lower one, which
    // would be undefined.
    const auto axis = [](int start, int length, int low, int room) {
        if (length >= room)
            return low;
        return std::clamp(start, low, low + room - length);
    };
    return {axis(preferred.x(), frameSize.width(), available.x(), available.width()),
            axis(preferred.y(), frameSize.height(), available.y(), available.height())};
}

namespace {
// A visible window whose frame is no larger than its client area counts as not framed yet.
bool frameKnown(const QWidget& window) { return window.isVisible() && window.frameGeometry().size() != window.size(); }
}  // namespace

QRect outerFrame(const QWidget& window)
{
    if (frameKnown(window))
        return window.frameGeometry();
    return {window.pos(), window.size() + kClassicFrameMargins};
}

QPoint clientOffset(const QWidget& window)
{
    return frameKnown(window) ? window.geometry().topLeft() - window.frameGeometry().topLeft() : kClassicClientOffset;
}

TForm::TForm(const QString& title, QPoint framePosition, QSize clientSize)
    : QWidget(nullptr), m_framePosition(framePosition), m_scrollArea(new QScrollArea(this))
{
    setWindowTitle(title);
    setAutoFillBackground(true);

    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    m_scrollArea->horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    m_scrollArea->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    m_scrollArea->setWidgetResizable(false);
    m_scrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scrollArea->viewport()->setAutoFillBackground(true);
    setWindowColours(QColor::fromRgb(schematic::rgb32(schematic::kWindowColour)),
                     palette().color(QPalette::WindowText));

    m_scrollArea->setGeometry(QRect(QPoint(0, 0), clientSize));
    fitOnScreen(clientSize);
}

void TForm::setWindowColours(QColor window, QColor text)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, window);
    colours.setColor(QPalette::WindowText, text);
    setPalette(colours);
    // The viewport covers the client area and fills its own background, so it is given the colours
    // too.
    m_scrollArea->viewport()->setPalette(colours);
}

void TForm::resizeEvent(QResizeEvent* event)
{
    m_scrollArea->setGeometry(QRect(QPoint(0, 0), event->size()));
    QWidget::resizeEvent(event);
}

const QScreen* TForm::frameScreen() const
{
    // Goes by the place asked for, not by where the window has since been moved; screenAt gives
    // null for a point on no screen.
    const QScreen* screen = QGuiApplication::screenAt(m_framePosition);
    return screen ? screen : QGuiApplication::primaryScreen();
}

QRect TForm::availableArea() const
{
    const QScreen* screen = frameScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void TForm::fitOnScreen(QSize clientSize)
{
    // Stored uncut, so a later fit starts again from the full size.
    m_clientSize = clientSize;
    const QScreen* screen = frameScreen();
    // Once shown, the window system says what its frame adds.
    const QSize margins = outerFrame(*this).size() - size();
    if (!screen) {
        resize(clientSize);
        move(m_framePosition);
        return;
    }
    const QRect available = screen->availableGeometry();
    // With 1280 x 720 available and classic margins of 8 x 27, a client of 1300 x 600 becomes 1272
    // x 600.
    resize(clientSize.boundedTo(available.size() - margins));
    move(placeInside(available, size() + margins, m_framePosition));
}

void TForm::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    const QScreen* screen = frameScreen();
    if (!visible || !screen)
        return;
    if (!screen->availableGeometry().contains(frameGeometry()))
        fitOnScreen(m_clientSize);
}

// Where the window system frames the window only after it is shown (an X
// window manager), the frame's size is known at the first move it makes.
void TForm::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (m_framed || !isVisible() || frameGeometry().size() == size())
        return;
    // Set before the fit, whose own move can bring another move event here; framed() thus runs
    // once.
    m_framed = true;
    const QScreen* screen = frameScreen();
    if (screen != nullptr && !screen->availableGeometry().contains(frameGeometry()))
        fitOnScreen(m_clientSize);
    framed();
}

// The scroll area takes ownership of the canvas and deletes one set before.
void TForm::setCanvas(QWidget* canvas) { m_scrollArea->setWidget(canvas); }

}  // namespace nand_adder
