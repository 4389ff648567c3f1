#include "accessibility.h"

#include "accessible/announcements.h"
#include "accessible/button_accessible.h"
#include "accessible/schematic_accessible.h"
#include "exercise_window.h"
#include "schematic_view.h"
#include "tbutton.h"
#include "tform.h"
#include "timing_window.h"
#include "tlabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

#include <vector>

namespace nand_adder {

namespace {
// A label as Qt reports one, hidden while it has no name of its own: the
// captions "A", "B" and "LSB" only say what the buttons' names and the sum
// bits' names say, and a review of the screen would read them in the midst
// of the controls they stand beside.
class CaptionAccessible : public QAccessibleWidget {
public:
    explicit CaptionAccessible(TLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        const QString text = QAccessibleWidget::text(t);
        return t == QAccessible::Name && text.isEmpty() ? label()->caption() : text;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.invisible = state.invisible || label()->accessibleName().isEmpty();
        return state;
    }

private:
    const TLabel* label() const { return static_cast<const TLabel*>(object()); }
};

// A menu's text without its '&' marks ("&&" is a plain '&').
QString withoutMarks(const QString& text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

// A popup menu as Qt reports one, with its entries as below, and a child of
// the window it belongs to (see WindowAccessible), not of the application.
class MenuAccessible : public QAccessibleWidget {
public:
    explicit MenuAccessible(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    // A submenu's parent is its entry in the menu above it.
    QAccessibleInterface* parent() const override
    {
        QWidget* holder = menu()->parentWidget();
        if (auto* above = qobject_cast<QMenu*>(holder);
            above != nullptr && above->actions().contains(menu()->menuAction()))
            return QAccessible::queryAccessibleInterface(menu()->menuAction());
        return holder != nullptr ? QAccessible::queryAccessibleInterface(holder) : QAccessibleWidget::parent();
    }
    // An open menu with no entry chosen holds the keyboard itself; Orca
    // says its name when told so (see TForm1::buildViewMenu).
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = true;
        state.focused = menu()->isVisible() && menu()->activeAction() == nullptr;
        return state;
    }
    int childCount() const override { return int(menu()->actions().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QAction*> actions = menu()->actions();
        return index >= 0 && index < actions.size() ? QAccessible::queryAccessibleInterface(actions[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* item) const override
    {
        return int(menu()->actions().indexOf(qobject_cast<QAction*>(item->object())));
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAction* action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return action && !action->isSeparator() ? QAccessible::queryAccessibleInterface(action) : nullptr;
    }

private:
    QMenu* menu() const { return static_cast<QMenu*>(object()); }
};

// An entry of a popup menu. Qt 6.4 tells the screen reader neither that a
// menu entry can be checked nor a role for one that can, so Orca says
// "checked" of a checked entry and nothing of an unchecked one. An entry
// that can be checked is therefore reported as a check box, or as a radio
// button where it is one of a group of which one is checked: Orca then says
// "checked" or "not checked", "selected" or "not selected".
class MenuEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuEntryAccessible(QMenu* menu, QAction* action) : m_menu(menu), m_action(action) {}

    bool isValid() const override { return !m_menu.isNull() && !m_action.isNull(); }
    QObject* object() const override { return m_action; }
    QWindow* window() const override { return m_menu->window()->windowHandle(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_menu); }
    // An entry that opens a submenu holds it, as a screen reader's tree has it.
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && m_action->menu() ? QAccessible::queryAccessibleInterface(m_action->menu()) : nullptr;
    }
    int childCount() const override { return m_action->menu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* item) const override
    {
        return item != nullptr && m_action->menu() != nullptr && item->object() == m_action->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QRect rect() const override
    {
        return m_menu->actionGeometry(m_action).translated(m_menu->mapToGlobal(QPoint(0, 0)));
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return withoutMarks(m_action->text());
        if (t == QAccessible::Accelerator && !m_action->shortcut().isEmpty())
            return m_action->shortcut().toString(QKeySequence::NativeText);
        return {};
    }
    QAccessible::Role role() const override
    {
        if (m_action->isSeparator())
            return QAccessible::Separator;
        if (!m_action->isCheckable())
            return QAccessible::MenuItem;
        const QActionGroup* group = m_action->actionGroup();
        return group && group->isExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !m_menu->isVisible() || !m_action->isVisible();
        state.disabled = m_action->isSeparator() || !m_action->isEnabled();
        state.focusable = !state.disabled;
        state.focused = m_menu->activeAction() == m_action;
        state.checkable = m_action->isCheckable();
        state.checked = m_action->isChecked();
        if (const QMenu* submenu = m_action->menu()) {
            state.expandable = true;
            state.expanded = submenu->isVisible();
            state.collapsed = !submenu->isVisible();
        }
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        if (m_action->isSeparator())
            return {};
        return m_action->isCheckable() ? QStringList{toggleAction(), pressAction()} : QStringList{pressAction()};
    }
    void doAction(const QString& actionName) override
    {
        if (m_action->isEnabled() && (actionName == pressAction() || actionName == toggleAction()))
            m_action->trigger();
    }
    // As a screen reader reads a key binding, "mnemonic;path;accelerator":
    // the entry's own key is its accelerator, said with it ("F5").
    QStringList keyBindingsForAction(const QString& /*actionName*/) const override
    {
        if (m_action->shortcut().isEmpty())
            return {};
        return {QString(), QString(), m_action->shortcut().toString(QKeySequence::NativeText)};
    }

private:
    QPointer<QMenu> m_menu;
    QPointer<QAction> m_action;
};

// A classic window as Qt reports one, with its popup menus among its
// children after its widgets. Qt leaves a popup out of every list of
// children, and Orca takes a menu that its parent does not list for one
// that is gone: it would say nothing as the menu takes the keyboard.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(TForm* form) : QAccessibleWidget(form, QAccessible::Window) {}

    int childCount() const override { return QAccessibleWidget::childCount() + int(menus().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        const QList<QMenu*> popups = menus();
        return index - widgets < popups.size() ? QAccessible::queryAccessibleInterface(popups[index - widgets])
                                               : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* item) const override
    {
        const qsizetype menu = menus().indexOf(qobject_cast<QMenu*>(item->object()));
        return menu >= 0 ? QAccessibleWidget::childCount() + int(menu) : QAccessibleWidget::indexOfChild(item);
    }

private:
    QList<QMenu*> menus() const { return widget()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly); }
};

// A window beside the main one (the timing diagram, the exercise): a frame
// with its title, its widgets, then the lines said while it is active
// (announcements.h), where a screen reader hears them.
class PanelWindowAccessible : public QAccessibleWidget {
public:
    explicit PanelWindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
    ~PanelWindowAccessible() override
    {
        if (m_readouts)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(m_readouts));
    }
    PanelWindowAccessible(const PanelWindowAccessible&) = delete;
    PanelWindowAccessible& operator=(const PanelWindowAccessible&) = delete;

    void say(const QString& text) { readouts()->say(text); }

protected:
    // The window's widgets come first among its children.
    int widgetCount() const { return QAccessibleWidget::childCount(); }
    QAccessibleInterface* widgetChild(int index) const { return QAccessibleWidget::child(index); }

public:
    int childCount() const override { return QAccessibleWidget::childCount() + 1; }
    QAccessibleInterface* child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        return index < widgets ? QAccessibleWidget::child(index) : index == widgets ? readouts() : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* item) const override
    {
        return item == m_readouts ? QAccessibleWidget::childCount() : QAccessibleWidget::indexOfChild(item);
    }

private:
    AnnouncementsAccessible* readouts() const
    {
        if (!m_readouts) {
            m_readouts
                = new AnnouncementsAccessible([this] { return const_cast<PanelWindowAccessible*>(this); }, widget());
            QAccessible::registerAccessibleInterface(m_readouts);
        }
        return m_readouts;
    }

    mutable AnnouncementsAccessible* m_readouts = nullptr;
};

// One line of the timing diagram, lying over its row: read-only text.
class TimingLineAccessible : public QAccessibleInterface {
public:
    TimingLineAccessible(TimingWindow* window, int line) : m_window(window), m_line(line) {}

    bool isValid() const override { return !m_window.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_window->windowHandle(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_window); }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*item*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && m_line < m_window->lines().size() ? m_window->lines()[m_line] : QString();
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    QRect rect() const override
    {
        const QRect box = m_window->lineRect(m_line);
        return {m_window->mapToGlobal(box.topLeft()), box.size()};
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = m_line >= m_window->lines().size() || !m_window->isVisible();
        return state;
    }

private:
    QPointer<TimingWindow> m_window;
    int m_line;
};

// The timing diagram's window: the counter, then the diagram's lines.
class TimingWindowAccessible : public PanelWindowAccessible {
public:
    explicit TimingWindowAccessible(TimingWindow* window) : PanelWindowAccessible(window) {}
    ~TimingWindowAccessible() override
    {
        for (QAccessibleInterface* line : m_lines)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(line));
    }
    TimingWindowAccessible(const TimingWindowAccessible&) = delete;
    TimingWindowAccessible& operator=(const TimingWindowAccessible&) = delete;

    int childCount() const override { return PanelWindowAccessible::childCount() + lineCount(); }
    QAccessibleInterface* child(int index) const override
    {
        const int widgets = widgetCount();
        if (index < widgets)
            return widgetChild(index);
        if (index < widgets + lineCount())
            return line(index - widgets);
        return PanelWindowAccessible::child(index - lineCount());
    }
    int indexOfChild(const QAccessibleInterface* item) const override
    {
        for (int i = 0; i < lineCount(); ++i)
            if (line(i) == item)
                return widgetCount() + i;
        const int index = PanelWindowAccessible::indexOfChild(item);
        return index >= widgetCount() ? index + lineCount() : index;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < lineCount(); ++i)
            if (line(i)->rect().contains(x, y))
                return line(i);
        return PanelWindowAccessible::childAt(x, y);
    }

    // 0 <= index < lineCount(): made on first use, kept until this goes.
    QAccessibleInterface* line(int index) const
    {
        while (int(m_lines.size()) <= index) {
            auto* made = new TimingLineAccessible(static_cast<TimingWindow*>(widget()), int(m_lines.size()));
            QAccessible::registerAccessibleInterface(made);
            m_lines.push_back(made);
        }
        return m_lines[std::size_t(index)];
    }
    int lineCount() const { return int(static_cast<const TimingWindow*>(widget())->lines().size()); }

private:
    mutable std::vector<QAccessibleInterface*> m_lines;
};

QMenu* menuHolding(QObject* action)
{
    for (QObject* holder : static_cast<QAction*>(action)->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(holder))
            return menu;
    return nullptr;
}

QAccessibleInterface* windowAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(TButton::staticMetaObject.className()))
        return new ButtonAccessible(static_cast<TButton*>(object));
    if (className == QLatin1String(TLabel::staticMetaObject.className()))
        return new CaptionAccessible(static_cast<TLabel*>(object));
    if (className == QLatin1String(SchematicView::staticMetaObject.className()))
        return new SchematicAccessible(static_cast<SchematicView*>(object));
    if (className == QLatin1String(TForm::staticMetaObject.className()))
        return new WindowAccessible(static_cast<TForm*>(object));
    if (className == QLatin1String(TimingWindow::staticMetaObject.className()))
        return new TimingWindowAccessible(static_cast<TimingWindow*>(object));
    if (className == QLatin1String(ExerciseWindow::staticMetaObject.className()))
        return new PanelWindowAccessible(static_cast<QWidget*>(object));
    if (className == QLatin1String(QMenu::staticMetaObject.className()))
        return new MenuAccessible(static_cast<QMenu*>(object));
    if (className == QLatin1String(QAction::staticMetaObject.className()))
        if (QMenu* menu = menuHolding(object))
            return new MenuEntryAccessible(menu, static_cast<QAction*>(object));
    return nullptr;
}
}  // namespace

bool announceIn(QWidget* window, const QString& text)
{
    auto* frame = dynamic_cast<PanelWindowAccessible*>(QAccessible::queryAccessibleInterface(window));
    if (frame)
        frame->say(text);
    return frame != nullptr;
}

void showLinesChanged(TimingWindow* window, const QStringList& before)
{
    if (!QAccessible::isActive())
        return;
    auto* face = dynamic_cast<TimingWindowAccessible*>(QAccessible::queryAccessibleInterface(window));
    if (!face)
        return;
    const QStringList& now = window->lines();
    if (now.size() != before.size()) {
        QAccessibleEvent reordered(face, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reordered);
    }
    for (int line = 0; line < now.size(); ++line) {
        if (line < before.size() && before[line] == now[line])
            continue;
        QAccessibleEvent renamed(face->line(line), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
}

namespace {
// Leaves the keypad's keys to the screen reader in a window beside the main
// one, as TButton does in the main window: the main window's playback
// shortcuts reach its tool windows too, and would take keypad Home and Page
// Up, Orca's review keys, for themselves.
class KeypadForScreenReader : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == parent()
            && static_cast<QKeyEvent*>(event)->modifiers().testFlag(Qt::KeypadModifier)) {
            event->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};
}  // namespace

void leaveKeypadToScreenReader(QWidget* window) { qApp->installEventFilter(new KeypadForScreenReader(window)); }

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(windowAccessible);
        return true;
    }();
    (void)installed;
}

}  // namespace nand_adder
