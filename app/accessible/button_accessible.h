// What a screen reader is told about an input button: a two-state control
// whose state is the bit it shows. Qt's bridge to the desktop's screen readers
// has no toggle-button role (a checkable button is reported as a check box),
// so the button is reported as a check box, checked while its bit is 1, and
// Orca says "checked" or "not checked" after each press. The widget itself
// stays an ordinary push button, drawn exactly as before.
//
// The button's name is also its text, lying on the button's face. A screen
// reader's review of the screen reads a check box's state on the side of its
// text where the box would be drawn, and without a text it reads the state
// first: "not checked A bit 3 checked A bit 2" would pair each state with the
// name after it. With the text on the face the state follows its own name:
// "A bit 3 not checked A bit 2 checked".
#pragma once

#include <QAccessibleWidget>

namespace nand_adder {

class TButton;

class ButtonAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ButtonAccessible(TButton* button);

    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // The text: the name, read only, with no selection; every character lies
    // on the face, between the bevel's left and right sides and as high as
    // the button (screen coordinates).
    QString text(QAccessible::Text t) const override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}
    int selectionCount() const override { return 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    void removeSelection(int /*selectionIndex*/) override {}
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    TButton* button() const;
    QRect face() const;
};

}  // namespace nand_adder
