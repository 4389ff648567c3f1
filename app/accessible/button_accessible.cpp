#include "button_accessible.h"

#include "tbutton.h"

namespace nand_adder {

namespace {
// The bevel's width at the classic size: the face lies inside it.
constexpr int kBevel = 2;
}  // namespace

// No controlling signal: the window receives every button's clicks, and a
// screen reader would hear that each button controls the whole window.
ButtonAccessible::ButtonAccessible(TButton* button) : QAccessibleWidget(button, QAccessible::CheckBox) {}

TButton* ButtonAccessible::button() const { return static_cast<TButton*>(widget()); }

QAccessible::State ButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = button()->caption() == QLatin1String("1");
    return state;
}

QStringList ButtonAccessible::actionNames() const
{
    return QStringList{toggleAction()} + QAccessibleWidget::actionNames();
}

void ButtonAccessible::doAction(const QString& actionName)
{
    if (actionName == toggleAction() || actionName == pressAction())
        button()->click();
    else
        QAccessibleWidget::doAction(actionName);
}

void* ButtonAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString ButtonAccessible::text(QAccessible::Text t) const { return QAccessibleWidget::text(t); }

QString ButtonAccessible::text(int startOffset, int endOffset) const
{
    return text(QAccessible::Name).mid(startOffset, endOffset - startOffset);
}

int ButtonAccessible::characterCount() const { return int(text(QAccessible::Name).size()); }

// As high as the button, so that a review of the screen finds the text and
// the state on one line: it would put a gate beside the buttons between
// two lines of different height.
QRect ButtonAccessible::face() const
{
    const int bevel = kBevel * button()->zoom();
    return rect().adjusted(bevel, 0, -bevel, 0);
}

QRect ButtonAccessible::characterRect(int offset) const
{
    return offset >= 0 && offset < characterCount() ? face() : QRect();
}

int ButtonAccessible::offsetAtPoint(const QPoint& point) const { return face().contains(point) ? 0 : -1; }

void ButtonAccessible::selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

// One run without attributes: the whole name.
QString ButtonAccessible::attributes(int /*offset*/, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

}  // namespace nand_adder
