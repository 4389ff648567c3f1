#include "overflow_line.h"

#include "zoom.h"

#include <QPainter>
#include <QStyle>

namespace nand_adder {

namespace {
constexpr int kPixelHeight = 12;
}  // namespace

OverflowLine::OverflowLine(QWidget* parent, QRect classicBox) : QLabel(parent), m_classicBox(classicBox)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
    QFont classicFont(QStringLiteral("DejaVu Sans"));
    classicFont.setPixelSize(kPixelHeight);
    classicFont.setStyleStrategy(QFont::NoAntialias);
    // Slight hinting, as the usual desktop setting gives it, stated here: Qt
    // drops hinting wherever it scales the window (QT_SCALE_FACTOR, a
    // high-density screen), and the line would lose its classic pixels there.
    classicFont.setHintingPreference(QFont::PreferVerticalHinting);
    setFont(classicFont);
    setGeometry(m_classicBox);
    hide();
}

void OverflowLine::setLine(const QString& line)
{
    setText(line);
    setVisible(!line.isEmpty());
}

void OverflowLine::setZoom(int zoom)
{
    m_zoom = zoom;
    setGeometry(zoomed(m_classicBox, zoom));
    update();
}

void OverflowLine::paintEvent(QPaintEvent* /*event*/)
{
    // Into an image of the classic size, even at zoom 1: on a high-density
    // screen the text would otherwise be drawn anew at the finer size.
    const QSize size = m_classicBox.size();
    QImage classic(size, QImage::Format_ARGB32_Premultiplied);
    classic.fill(Qt::transparent);
    {
        QPainter painter(&classic);
        painter.setFont(font());
        // As a label draws its plain text.
        style()->drawItemText(&painter, QRect(QPoint(0, 0), size),
                              int(alignment()) | Qt::TextWordWrap | Qt::TextForceLeftToRight, palette(), isEnabled(),
                              text(), foregroundRole());
    }
    QPainter(this).drawImage(QRect(QPoint(0, 0), size * m_zoom), classic);
}

}  // namespace nand_adder
