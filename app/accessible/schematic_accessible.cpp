/*
 * Presents the drawn schematic to a screen reader as a tree: stages holding their gates, then the
 * overflow lamp and the hidden list of spoken lines. These children are made together on first
 * need, registered in Qt's cache and deleted by the schematic's accessible object, to which they
 * turn for the view, its presenter and its zoom. Texts and boxes are worked out at each query, so
 * after a press it is enough to say the announcement and send name-changed events for the gates
 * affected. The table that ties gates to their drawn symbols is built and checked at compile time.
 */
#include "schematic_accessible.h"

#include "announcements.h"

#include "schematic_view.h"
#include "translations.h"
#include "zoom.h"

#include "schematic/scene.h"
#include "schematic/view.h"

#include <QAccessible>
#include <QCoreApplication>

namespace nand_adder {

using circuit::kGateCount;
using circuit::kGates;
using circuit::Net;

namespace {

using session::stageOf;

// For each gate (index into kGates), its symbol's entry in the scene.
constexpr std::array<std::int16_t, kGateCount> makeGateItems()
{
    // Gate outputs are numbered after the inputs, so the net with index kInputCount fills slot 0,
    // the next one slot 1, and so on. If a gate had two entries in the scene, the later one would
    // win.
    std::array<std::int16_t, kGateCount> items{};
    for (int i = 0; i < schematic::kSceneEntryCount; ++i)
        if (schematic::kScene[i].kind == schematic::ItemKind::Gate)
            items[circuit::index(schematic::kScene[i].net) - circuit::kInputCount] = std::int16_t(i);
    return items;
}
constexpr std::array<std::int16_t, kGateCount> kGateItems = makeGateItems();

// A gate missing from the scene leaves its slot at 0, and entry 0 is then either no gate or
// another gate's symbol, so comparing both kind and net catches it. A scene that no longer matches
// kGates stops the build instead of giving gates the wrong boxes.
constexpr bool everyGateDrawn()
{
    for (int gate = 0; gate < kGateCount; ++gate) {
        const schematic::SceneEntry& item = schematic::kScene[kGateItems[gate]];
        if (item.kind != schematic::ItemKind::Gate || item.net != kGates[gate].output)
            return false;
    }
    return true;
}
static_assert(everyGateDrawn());

}  // namespace

// A part of the schematic that no widget stands for. Owned by Qt's cache of
// accessible objects; `owner` deletes it from there when it goes.
class VirtualAccessible : public QAccessibleInterface {
public:
    explicit VirtualAccessible(const SchematicAccessible* owner) : m_owner(owner) {}

    // The view is null once its widget has been destroyed. The texts and boxes below use the view
    // without a check, so they may be asked for only while this holds.
    bool isValid() const override { return m_owner->view() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_owner->window(); }
    // Works through the virtual child() and childCount(), so a stage finds its gates here without
    // code of its own, while a gate or the lamp, having no children, gives null. The point is in
    // screen coordinates, as the boxes are.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* item = child(i);
            if (item->rect().contains(x, y))
                return item;
        }
        return nullptr;
    }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* item) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (child(i) == item)
                return i;
        return -1;
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}

protected:
    const SchematicAccessible* owner() const { return m_owner; }

private:
    // Not owned. The owner's destructor deletes these objects, which keeps the pointer good for as
    // long as they live.
    const SchematicAccessible* m_owner;
};

// One gate: its text and its output level, read only, with no actions (a
// value would bring a screen reader's Increase and Decrease, which a gate
// cannot take); its symbol's box. A level the drawing hides is "?".
class GateAccessible : public VirtualAccessible {
public:
    GateAccessible(const SchematicAccessible* owner, int gate) : VirtualAccessible(owner), m_gate(gate) {}

    // Parent and child links both go through the owner, which hands out the same registered
    // objects each time. indexOfChild() depends on that, as it compares pointers.
    QAccessibleInterface* parent() const override { return owner()->stage(stageOf(output())); }
    QString text(QAccessible::Text t) const override
    {
        // Nothing is stored here: the presenter is asked at each query, so a name-changed event
        // only has to make the screen reader ask again.
        const session::Presenter& presenter = owner()->view()->presenter();
        switch (t) {
        case QAccessible::Name:
            return QString::fromStdString(presenter.gateText(output()));
        case QAccessible::Value:
            return QString::fromStdString(presenter.gateLevelText(output()));
        default:
            return {};
        }
    }
    QRect rect() const override { return owner()->gateRect(m_gate); }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

private:
    Net output() const { return kGates[m_gate].output; }

    int m_gate;
};

// One stage: a grouping of its gates, as wide as their symbols.
class StageAccessible : public VirtualAccessible {
public:
    StageAccessible(const SchematicAccessible* owner, int stage) : VirtualAccessible(owner), m_stage(stage)
    {
        // A child's index is its place in this list, not its gate number: in a stage holding gates
        // 9 and 10, child(1) is gate 10.
        for (int gate = 0; gate < kGateCount; ++gate)
            if (stageOf(kGates[gate].output) == stage)
                m_gates.push_back(gate);
    }

    QAccessibleInterface* parent() const override { return const_cast<SchematicAccessible*>(owner()); }
    QAccessibleInterface* child(int index) const override
    {
        return index >= 0 && index < childCount() ? owner()->gate(m_gates[index]) : nullptr;
    }
    int childCount() const override { return int(m_gates.size()); }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QString::fromStdString(session::stageText(m_stage, translatedText)) : QString();
    }
    QRect rect() const override
    {
        // Starts as a null rectangle, which a union ignores, so the first gate's box is taken as
        // it is and the screen's origin is not drawn in.
        QRect box;
        for (int gate : m_gates)
            box |= owner()->gateRect(gate);
        return box;
    }
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override { return {}; }

private:
    int m_stage;
    std::vector<int> m_gates;
};

// The signed view's lamp V, on its box: "overflow flag V = 1". Hidden
// while the drawing does not show it.
class OverflowLampAccessible : public VirtualAccessible {
public:
    using VirtualAccessible::VirtualAccessible;

    QAccessibleInterface* parent() const override { return const_cast<SchematicAccessible*>(owner()); }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return {};
        return QString::fromStdString(
            session::overflowFlagText(owner()->view()->presenter().session(), translatedText));
    }
    QRect rect() const override
    {
        const schematic::Rect box = schematic::kOverflowBox;
        const SchematicView* view = owner()->view();
        const QRect shown = zoomed(QRect(box.x, box.y, box.width, box.height), view->zoom());
        return {view->mapToGlobal(shown.topLeft()), shown.size()};
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        // A lamp without a text is only marked invisible. It stays among the schematic's children,
        // so the index of the readouts after it does not move.
        state.invisible = text(QAccessible::Name).isEmpty();
        return state;
    }
};

SchematicAccessible::SchematicAccessible(SchematicView* view) : QAccessibleWidget(view) {}

SchematicAccessible::~SchematicAccessible()
{
    // The children point back to this object, so they must leave the cache before it goes. If none
    // were ever made, the list is empty.
    for (QAccessible::Id id : m_ids)
        QAccessible::deleteAccessibleInterface(id);
}

// Makes all the virtual children at once, on the first call; later calls return at once. It is
// const because Qt's const queries, such as child(), lead here, and so the members it fills have
// to be mutable.
void SchematicAccessible::makeChildren() const
{
    if (m_readouts)
        return;
    auto keep = [this](QAccessibleInterface* face) { m_ids.push_back(QAccessible::registerAccessibleInterface(face)); };
    for (int gate = 0; gate < kGateCount; ++gate)
        keep(m_gates[gate] = new GateAccessible(this, gate));
    for (int stage = 0; stage < kStageCount; ++stage)
        keep(m_stages[stage] = new StageAccessible(this, stage));
    keep(m_overflowLamp = new OverflowLampAccessible(this));
    // Must stay last: m_readouts is also the mark that the gates, the stages and the lamp exist.
    keep(m_readouts = new AnnouncementsAccessible([this] { return const_cast<SchematicAccessible*>(this); },
                                                  static_cast<QWidget*>(object())));
}

const SchematicView* SchematicAccessible::view() const { return static_cast<const SchematicView*>(object()); }

// `stage` is not checked against kStageCount; child() tests the range before it calls this.
QAccessibleInterface* SchematicAccessible::stage(int stage) const
{
    makeChildren();
    return m_stages[stage];
}

QAccessibleInterface* SchematicAccessible::gate(int gate) const
{
    makeChildren();
    return m_gates[gate];
}

QAccessibleInterface* SchematicAccessible::readouts() const
{
    makeChildren();
    return m_readouts;
}

// The scene's box is scaled by the zoom first and only then moved to the screen, since
// mapToGlobal() expects the widget's own pixels. It merely shifts a point, so the scaled size is
// kept.
QRect SchematicAccessible::gateRect(int gate) const
{
    const schematic::Rect box = schematic::extent(schematic::kScene[kGateItems[gate]]);
    const QRect shown = zoomed(QRect(box.x, box.y, box.width, box.height), view()->zoom());
    return {view()->mapToGlobal(shown.topLeft()), shown.size()};
}

QString SchematicAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return QString::fromStdString(windowTexts().schematic);
    return QAccessibleWidget::text(t);
}

// The 2 stands for the overflow lamp and the readouts. This sum and the order in child() must be
// changed together.
int SchematicAccessible::childCount() const { return QAccessibleWidget::childCount() + kStageCount + 2; }

// The order is real widgets, stages, lamp, readouts. With 3 child widgets, stage 0 is child 3, the
// lamp is child 3 + kStageCount and the readouts come right after it; a higher index gives null.
QAccessibleInterface* SchematicAccessible::child(int index) const
{
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets)
        return QAccessibleWidget::child(index);
    if (index < widgets + kStageCount)
        return stage(index - widgets);
    if (index == widgets + kStageCount) {
        makeChildren();
        return m_overflowLamp;
    }
    return index == widgets + kStageCount + 1 ? readouts() : nullptr;
}

// The virtual children are tried first, because the base class knows only those that are widgets.
int SchematicAccessible::indexOfChild(const QAccessibleInterface* item) const
{
    const int widgets = QAccessibleWidget::childCount();
    for (int i = widgets; i < childCount(); ++i)
        if (child(i) == item)
            return i;
    return QAccessibleWidget::indexOfChild(item);
}

QAccessibleInterface* SchematicAccessible::childAt(int x, int y) const
{
    if (QAccessibleInterface* widget = QAccessibleWidget::childAt(x, y))
        return widget;
    for (int index = 0; index < kStageCount; ++index)
        if (QAccessibleInterface* group = stage(index); group->childAt(x, y))
            return group;
    makeChildren();
    return !m_overflowLamp->state().invisible && m_overflowLamp->rect().contains(x, y) ? m_overflowLamp : nullptr;
}

void SchematicAccessible::says(const QString& announcement)
{
    makeChildren();
    m_readouts->say(announcement);
}

void SchematicAccessible::pressed(const std::array<bool, circuit::kOverlayTotal>& before, const QString& announcement)
{
    // The announcement goes first: a screen reader works through the gates'
    // changes after it, so they do not delay what the user hears. An empty
    // one was said elsewhere.
    if (!announcement.isEmpty())
        says(announcement);

    QAccessibleEvent lamp(m_overflowLamp, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&lamp);

    // The panel is read as it is now, so `before` has to be a copy of the levels taken before the
    // press was carried out.
    const circuit::Panel& after = view()->panel();
    // Both inputs count as well as the output: a NAND gate whose inputs go from 0, 0 to 0, 1 keeps
    // its output at 1, yet an event is sent for it. Gates with none of the three changed are
    // passed over, which spares the screen reader needless queries.
    auto changed = [&](Net net) { return before[circuit::overlayBase(net)] != after.level(net); };
    for (int gate = 0; gate < kGateCount; ++gate) {
        const circuit::Gate& wiring = kGates[gate];
        if (!changed(wiring.output) && !changed(wiring.first) && !changed(wiring.second))
            continue;
        QAccessibleEvent nameChanged(m_gates[gate], QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nameChanged);
    }
}

// Does nothing when Qt has no accessible object for the view or gives one of another class, since
// the cast then yields null.
void announcePress(SchematicView* view, const std::array<bool, circuit::kOverlayTotal>& before, const QString& text)
{
    if (auto* face = dynamic_cast<SchematicAccessible*>(QAccessible::queryAccessibleInterface(view)))
        face->pressed(before, text);
}

// Says the text only; unlike announcePress() it sends no name changes for the gates or the lamp.
void announceText(SchematicView* view, const QString& text)
{
    if (auto* face = dynamic_cast<SchematicAccessible*>(QAccessible::queryAccessibleInterface(view)))
        face->says(text);
}

}  // namespace nand_adder
