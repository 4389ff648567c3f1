// What a screen reader is told about the schematic. On screen the drawing is
// one picture; to assistive technology it is four stage groups holding the
// 32 gates, each read as the presenter reads it, its name, its input levels
// and its output ("N1_0: NAND of A0 = 1, B0 = 0, output 1", a level the
// drawing hides as "?"), and placed on its gate symbol, so that a review of
// the screen finds each gate where it is drawn. After a press the gates whose
// levels changed say so, after the sentence the presenter gives for it ("A
// bit 3 is 1. A 8 plus B 0 equals 8."). None of this paints anything, and
// none of it runs while no screen reader listens.
//
//   SchematicView          the labels and buttons, then
//     Stage 0 .. Stage 3   groupings, each with its gates in netlist order
//     overflow flag V = 1  the signed view's lamp, hidden in the others
//     Readouts             a hidden status bar holding each line said
//                          (announcements.h), the newest first
//
// The announcement is a notification because Orca 43 speaks a notification
// when it is shown, and leaves out the word "notification" for one inside a
// status bar; with Qt 6.4 it mishandles name and description changes and
// ignores changes of anything but the focused object.
#pragma once

#include "circuit/netlist.h"
#include "circuit/panel.h"
#include "session/spoken.h"

#include <QAccessibleWidget>
#include <QCoreApplication>

#include <array>
#include <vector>

namespace nand_adder {

class SchematicView;
class StageAccessible;
class GateAccessible;
class AnnouncementsAccessible;
class OverflowLampAccessible;

using session::kStageCount;

class SchematicAccessible : public QAccessibleWidget {

public:
    explicit SchematicAccessible(SchematicView* view);
    ~SchematicAccessible() override;
    SchematicAccessible(const SchematicAccessible&) = delete;
    SchematicAccessible& operator=(const SchematicAccessible&) = delete;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* item) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // After a press: shows `announcement` (unless empty: said in another
    // window), then every gate whose output or inputs differ from `before`
    // reports the change.
    void pressed(const std::array<bool, circuit::kOverlayTotal>& before, const QString& announcement);
    // Says `announcement` as a press's announcement is said, with no gate events.
    void says(const QString& announcement);

    const SchematicView* view() const;
    // 0 <= stage < kStageCount; 0 <= gate < circuit::kGateCount (index into kGates).
    QAccessibleInterface* stage(int stage) const;
    QAccessibleInterface* gate(int gate) const;
    QAccessibleInterface* readouts() const;
    // The gate's symbol on the screen.
    QRect gateRect(int gate) const;

private:
    // The virtual children are made on first use and belong to Qt's cache
    // of accessible objects until this object is destroyed.
    void makeChildren() const;

    mutable std::array<StageAccessible*, kStageCount> m_stages{};
    mutable std::array<GateAccessible*, circuit::kGateCount> m_gates{};
    mutable OverflowLampAccessible* m_overflowLamp = nullptr;
    mutable AnnouncementsAccessible* m_readouts = nullptr;
    mutable std::vector<QAccessible::Id> m_ids;
};

// Tells assistive technology that a press changed `view` since `before`:
// says `text`, the presenter's line for the press, then reports each gate
// whose levels changed. Only call it while QAccessible::isActive(): it does
// work that nobody would hear.
void announcePress(SchematicView* view, const std::array<bool, circuit::kOverlayTotal>& before, const QString& text);

// Says one line, such as a gate delay step, as a press is announced. Only
// call it while QAccessible::isActive().
void announceText(SchematicView* view, const QString& text);

}  // namespace nand_adder
