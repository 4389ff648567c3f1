#include "tbutton.h"

#include "accessibility.h"
#include "zoom.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace nand_adder {

TButton::TButton(QWidget* parent, QRect box, ClassicFont font, const QString& name, QString description)
    : QPushButton(parent), m_font(std::move(font)), m_classicBox(box), m_description(std::move(description))
{
    installAccessibility();
    setGeometry(box);
    setFocusPolicy(Qt::StrongFocus);
    // Enter clicks the focused button, as on the classic desktop.
    setAutoDefault(true);
    setAccessibleName(name);
}

void TButton::setCaption(const QString& caption)
{
    if (caption == text())
        return;
    setText(caption);
    describe();
    if (QAccessible::isActive()) {
        // A screen reader speaks the new state of the focused button.
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void TButton::describe()
{
    setAccessibleDescription(tr("%1, now %2; press to toggle").arg(m_description, text()));
}

void TButton::setZoom(int zoom)
{
    m_zoom = zoom;
    setGeometry(zoomed(m_classicBox, zoom));
}

void TButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    paintZoomed(painter, m_zoom, m_classicBox.size(), [this](QPainter& classic) { paintClassic(classic); });
}

void TButton::paintClassic(QPainter& painter)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = QRect(QPoint(0, 0), m_classicBox.size());
    if (hasFocus())
        option.features |= QStyleOptionButton::DefaultButton;
    const QString caption = option.text;
    option.text.clear();
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);

    // The caption is drawn here so that bitmap-font bold gets its double strike.
    const QSize size = classicTextSize(m_font, caption);
    QPoint topLeft((option.rect.width() - size.width()) / 2, (option.rect.height() - size.height()) / 2);
    if (isDown())
        topLeft += QPoint(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                          style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    painter.setClipRect(option.rect.adjusted(2, 2, -2, -2));
    drawClassicText(painter, m_font, topLeft, caption, palette().color(QPalette::ButtonText));
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        focusNextPrevChild(true);
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        focusNextPrevChild(false);
        return;
    default:
        QPushButton::keyPressEvent(event);
    }
}

}  // namespace nand_adder
