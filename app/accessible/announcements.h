// The lines a window says, each its own notification in a hidden status
// bar. Orca 43 speaks a notification when it is shown, but takes a second
// showing of the same object for a repeat and skips it, and reads the name
// only when it comes to the event, by which time a renamed object would
// say a later line: so every line is a fresh object, shown once, that keeps
// its words. The last few stay, newest first, for a screen reader still
// working through its events; older ones go.
//
//   Window (frame)
//     ...
//     Readouts          a hidden status bar holding
//       a line          a notification, the newest first
//       an older line
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <deque>
#include <functional>

namespace nand_adder {

class AnnouncementsAccessible : public QAccessibleInterface {

public:
    // `parent` is what holds this status bar; `window` the window it lies in.
    AnnouncementsAccessible(std::function<QAccessibleInterface*()> parent, QWidget* window);
    ~AnnouncementsAccessible() override;
    AnnouncementsAccessible(const AnnouncementsAccessible&) = delete;
    AnnouncementsAccessible& operator=(const AnnouncementsAccessible&) = delete;

    // Shows `text` as a new notification.
    void say(const QString& text);

    bool isValid() const override { return !m_window.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override { return m_parent(); }
    QAccessibleInterface* child(int index) const override;
    int childCount() const override { return int(m_lines.size()); }
    int indexOfChild(const QAccessibleInterface* item) const override;
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QAccessible::State state() const override;

private:
    std::function<QAccessibleInterface*()> m_parent;
    QPointer<QWidget> m_window;
    std::deque<QAccessible::Id> m_lines;  // the newest first
};

}  // namespace nand_adder
