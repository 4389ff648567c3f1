#include "tform.h"

#include "schematic/pictures.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QResizeEvent>

namespace nand_adder {

TForm::TForm(const QString& title, QPoint framePosition, QSize clientSize)
    : QWidget(nullptr), m_scrollArea(new QScrollArea(this))
{
    setWindowTitle(title);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor::fromRgb(schematic::rgb32(schematic::kWindowColour)));
    setPalette(colours);
    setAutoFillBackground(true);

    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    m_scrollArea->horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    m_scrollArea->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    m_scrollArea->setWidgetResizable(false);
    m_scrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scrollArea->viewport()->setPalette(colours);
    m_scrollArea->viewport()->setAutoFillBackground(true);

    resize(clientSize);
    m_scrollArea->setGeometry(QRect(QPoint(0, 0), clientSize));
    move(framePosition);
}

void TForm::resizeEvent(QResizeEvent* event)
{
    m_scrollArea->setGeometry(QRect(QPoint(0, 0), event->size()));
    QWidget::resizeEvent(event);
}

void TForm::setCanvas(QWidget* canvas) { m_scrollArea->setWidget(canvas); }

}  // namespace nand_adder
