/*
 * Presents a TButton to assistive technology as a check box. The checked state is read from the
 * button's caption at each query, so there is no second copy of the bit to keep in step.
 */
#include "button_accessible.h"

#include "tbutton.h"

namespace nand_adder {

ButtonAccessible::ButtonAccessible(TButton* button) : QAccessibleWidget(button, QAccessible::CheckBox)
{
    addControllingSignal(QStringLiteral("clicked(bool)"));
}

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
    // Toggle and press both end in click(), so they run the same slots as a mouse click.
    if (actionName == toggleAction() || actionName == pressAction())
        button()->click();
    else
        QAccessibleWidget::doAction(actionName);
}

}  // namespace nand_adder
