// What a screen reader is told about an input button: a two-state control
// whose state is the bit it shows. Qt's bridge to the desktop's screen readers
// has no toggle-button role (a checkable button is reported as a check box),
// so the button is reported as a check box, checked while its bit is 1, and
// Orca says "checked" or "not checked" after each press. The widget itself
// stays an ordinary push button, drawn exactly as before.
#pragma once

#include <QAccessibleWidget>

namespace nand_adder {

class TButton;

class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(TButton* button);

    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    TButton* button() const;
};

}  // namespace nand_adder
