/*
 * Keeps the lines a window has said as registered accessible objects and raises an event for each
 * new one. say() registers a line in Qt's cache, puts its id at the front of m_lines and trims the
 * back; child() and indexOfChild() look the objects up by those ids. The cache owns the lines, so
 * both the trimming and the destructor delete through it.
 */
#include "announcements.h"

#include "translations.h"

#include <QWindow>

namespace nand_adder {

namespace {
// As many lines as a screen reader may still be coming to: a playback's
// cues arrive a few a second, and each is read back once.
constexpr std::size_t kKeptLines = 32;

// One line said: a notification that keeps its words.
class LineAccessible : public QAccessibleInterface {
public:
    LineAccessible(AnnouncementsAccessible* holder, QString text) : m_holder(holder), m_text(std::move(text)) {}

    bool isValid() const override { return m_holder->isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_holder->window(); }
    QAccessibleInterface* parent() const override { return m_holder; }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*item*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? m_text : QString(); }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    // A plain pointer: the holder's destructor deletes the lines it still keeps, so a line does
    // not outlive it.
    AnnouncementsAccessible* m_holder;
    QString m_text;
};
}  // namespace

// `parent` is kept as a function and called at each parent() query, so nothing is looked up while
// the holder is being built.
AnnouncementsAccessible::AnnouncementsAccessible(std::function<QAccessibleInterface*()> parent, QWidget* window)
    : m_parent(std::move(parent)), m_window(window)
{}

AnnouncementsAccessible::~AnnouncementsAccessible()
{
    for (QAccessible::Id id : m_lines)
        QAccessible::deleteAccessibleInterface(id);
}

// Null once the widget is gone, and also while its top-level widget has no native window yet.
QWindow* AnnouncementsAccessible::window() const { return m_window ? m_window->window()->windowHandle() : nullptr; }

void AnnouncementsAccessible::say(const QString& text)
{
    auto* line = new LineAccessible(this, text);
    m_lines.push_front(QAccessible::registerAccessibleInterface(line));
    // With 32 lines kept, the 33rd drops the oldest. The new line is at the front, so it is still
    // registered when the event below names it.
    while (m_lines.size() > kKeptLines) {
        QAccessible::deleteAccessibleInterface(m_lines.back());
        m_lines.pop_back();
    }
    QAccessibleEvent shown(line, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QAccessibleInterface* AnnouncementsAccessible::child(int index) const
{
    return index >= 0 && index < childCount() ? QAccessible::accessibleInterface(m_lines[std::size_t(index)]) : nullptr;
}

int AnnouncementsAccessible::indexOfChild(const QAccessibleInterface* item) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        if (QAccessible::accessibleInterface(m_lines[i]) == item)
            return int(i);
    return -1;
}

QString AnnouncementsAccessible::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? QString::fromStdString(windowTexts().readouts) : QString();
}

// Hidden, so that a review of the screen passes it by.
QAccessible::State AnnouncementsAccessible::state() const
{
    QAccessible::State state;
    state.invisible = true;
    return state;
}

}  // namespace nand_adder
