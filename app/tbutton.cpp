#include "tbutton.h"

#include "zoom.h"

#include "schematic/controls.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <cmath>

namespace nand_adder {

TButton::TButton(QWidget* parent, QRect box, ClassicFont font, const QString& name, const QString& description)
    : QPushButton(parent), m_font(std::move(font)), m_classicBox(box)
{
    setGeometry(box);
    setFocusPolicy(Qt::StrongFocus);
    // Enter clicks the focused button, as on the classic desktop.
    setAutoDefault(true);
    setAccessibleName(name);
    // The value is the button's checked state, which a screen reader says
    // with the name; the description only says what the button is for.
    setAccessibleDescription(description);
}

void TButton::setCaption(const QString& caption)
{
    if (caption == text())
        return;
    setText(caption);
    if (QAccessible::isActive()) {
        // A screen reader speaks the new state of the focused button.
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void TButton::setZoom(int zoom)
{
    m_zoom = zoom;
    setGeometry(zoomed(m_classicBox, zoom));
}

namespace {
// The whole number of device pixels per pixel of what `painter` paints on
// (the window's backing store, or the image of a grab); 1 where that number
// is not whole.
int wholePixelRatio(const QPainter& painter)
{
    const qreal ratio = painter.paintEngine()->paintDevice()->devicePixelRatio();
    return ratio > 1 && ratio == std::round(ratio) ? int(ratio) : 1;
}
}  // namespace

void TButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QImage& face = classicFace(painter.background());
    const auto paint = [&face](QPainter& classic) { classic.drawImage(0, 0, face); };
    if (m_zoom > 1 || wholePixelRatio(painter) == 1) {
        paintZoomed(painter, m_zoom, m_classicBox.size(), paint);
        return;
    }
    // On a high-density screen the style would draw the bevel's lines one
    // device pixel thin and put the focus dots between the classic pixels:
    // the button is painted at its classic size and enlarged, as the zoom
    // enlarges it, each pixel a square of device pixels.
    painter.drawImage(QRect(QPoint(0, 0), m_classicBox.size()), face);
}

// Asking the style for a bevel costs more than the rest of a press: each
// look the button has had is kept, at the classic size, and drawn again.
const QImage& TButton::classicFace(const QBrush& background)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString key = QStringLiteral("%1 %2 %3 %4")
                            .arg(int(option.state))
                            .arg(int(option.features))
                            .arg(hasFocus() ? 1 : 0)
                            .arg(option.text);
    auto face = m_faces.find(key);
    if (face == m_faces.end()) {
        QImage classic(m_classicBox.size(), QImage::Format_ARGB32_Premultiplied);
        classic.fill(Qt::transparent);
        QPainter classicPainter(&classic);
        classicPainter.setBackground(background);
        paintClassic(classicPainter);
        classicPainter.end();
        face = m_faces.insert(key, classic);
    }
    return *face;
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
    const schematic::Rect clip = schematic::kButtonCaptionClip;
    painter.setClipRect(QRect(clip.x, clip.y, clip.width, clip.height));
    drawClassicText(painter, m_font, topLeft, caption, palette().color(QPalette::ButtonText));
}

void TButton::focusInEvent(QFocusEvent* event)
{
    m_focusedByMouse = event->reason() == Qt::MouseFocusReason;
    QPushButton::focusInEvent(event);
}

void TButton::focusOutEvent(QFocusEvent* event)
{
    m_focusedByMouse = false;
    m_pressCameWithFocus = false;
    QPushButton::focusOutEvent(event);
}

// The focus comes before the mouse press that brings it.
void TButton::mousePressEvent(QMouseEvent* event)
{
    m_pressCameWithFocus = std::exchange(m_focusedByMouse, false);
    QPushButton::mousePressEvent(event);
}

// The keypad's keys are a screen reader's review keys (Orca's flat review
// moves with keypad Page Up, Home ...): the window's playback shortcuts on
// the same keys leave them alone.
bool TButton::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride
        && static_cast<QKeyEvent*>(event)->modifiers().testFlag(Qt::KeypadModifier)) {
        event->accept();
        return true;
    }
    return QPushButton::event(event);
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    m_pressCameWithFocus = false;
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
