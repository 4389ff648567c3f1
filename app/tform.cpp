#include "tform.h"

#include "schematic/pictures.h"

#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace nand_adder {

QPoint placeInside(const QRect& available, const QSize& frameSize, const QPoint& preferred)
{
    const auto axis = [](int start, int length, int low, int room) {
        if (length >= room)
            return low;
        return std::clamp(start, low, low + room - length);
    };
    return {axis(preferred.x(), frameSize.width(), available.x(), available.width()),
            axis(preferred.y(), frameSize.height(), available.y(), available.height())};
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
    m_scrollArea->viewport()->setPalette(colours);
}

void TForm::resizeEvent(QResizeEvent* event)
{
    m_scrollArea->setGeometry(QRect(QPoint(0, 0), event->size()));
    QWidget::resizeEvent(event);
}

const QScreen* TForm::frameScreen() const
{
    const QScreen* screen = QGuiApplication::screenAt(m_framePosition);
    return screen ? screen : QGuiApplication::primaryScreen();
}

void TForm::fitOnScreen(QSize clientSize)
{
    m_clientSize = clientSize;
    const QScreen* screen = frameScreen();
    // Once shown, the window system says what its frame adds.
    const QSize margins = isVisible() ? frameGeometry().size() - size() : kClassicFrameMargins;
    if (!screen) {
        resize(clientSize);
        move(m_framePosition);
        return;
    }
    const QRect available = screen->availableGeometry();
    resize(clientSize.boundedTo(available.size() - margins));
    move(placeInside(available, size() + margins, m_framePosition));
}

void TForm::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    const QScreen* screen = frameScreen();
    if (!visible || !screen)
        return;
    const QSize available = screen->availableGeometry().size();
    const QSize frame = frameGeometry().size();
    if (frame.width() > available.width() || frame.height() > available.height())
        fitOnScreen(m_clientSize);
}

void TForm::setCanvas(QWidget* canvas) { m_scrollArea->setWidget(canvas); }

}  // namespace nand_adder
