// What a screen reader is told about the schematic. On screen the drawing is
// one picture; to assistive technology it is four stage groups holding the
// 32 gates, each read as its name, its input levels and its output
// ("N1_0: NAND of A0 = 1, B0 = 0, output 1") and placed on its gate symbol,
// so that a review of the screen finds each gate where it is drawn. After a
// press the gates whose levels changed say so, and one sentence tells what
// the press did ("A bit 3 is 1. A 8 plus B 0 equals 8."). None of this
// paints anything, and none of it runs while no screen reader listens.
//
//   SchematicView          the labels and buttons, then
//     Stage 0 .. Stage 3   groupings, each with its gates in netlist order
//     Readouts             a hidden status bar holding
//       the last press     a notification, re-shown after every press
//
// The announcement is a notification because Orca 43 speaks a notification
// when it is shown, and leaves out the word "notification" for one inside a
// status bar; with Qt 6.4 it mishandles name and description changes and
// ignores changes of anything but the focused object.
#pragma once

#include "circuit/netlist.h"
#include "circuit/panel.h"

#include <QAccessibleWidget>
#include <QCoreApplication>

#include <array>
#include <vector>

namespace nand_adder {

class SchematicView;
class StageAccessible;
class GateAccessible;
class ReadoutsAccessible;
class AnnouncementAccessible;

inline constexpr int kStageCount = 4;

// The gate driving `output`, read from the levels of `panel`. Sum bits and
// carries say what they are: "S2, sum bit 2: NAND of M2_2 = 1, M3_2 = 0, output 1".
QString gateText(const circuit::Panel& panel, circuit::Net output);

// "Stage 1, full adder of A1, B1 and the carry C0"; 0 <= stage < kStageCount.
QString stageText(int stage);

// The stage a gate belongs to: the digit its name ends in.
int stageOf(circuit::Net output);

// What the press of `button` (1 to 8, called `buttonName`) left on the panel:
// "A bit 3 is 1. A 8 plus B 0 equals 8.". Without the bit, for a press whose
// bit the screen reader has just said as a checked state: "A bit 3: A 8 plus
// B 0 equals 8."
QString pressText(const circuit::Panel& panel, int button, const QString& buttonName, bool saysBit = true);

class SchematicAccessible : public QAccessibleWidget {
    Q_DECLARE_TR_FUNCTIONS(SchematicAccessible)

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

    // After a press: shows `announcement`, then every gate whose output or
    // inputs differ from `before` reports the change.
    void pressed(const std::array<bool, circuit::kOverlayTotal>& before, const QString& announcement);
    // Says `announcement` as a press's announcement is said, with no gate events.
    void says(const QString& announcement);

    const SchematicView* view() const;
    // 0 <= stage < kStageCount; 0 <= gate < circuit::kGateCount (index into kGates).
    QAccessibleInterface* stage(int stage) const;
    QAccessibleInterface* gate(int gate) const;
    QAccessibleInterface* readouts() const;
    QAccessibleInterface* announcement() const;
    // The gate's symbol on the screen.
    QRect gateRect(int gate) const;

private:
    // The virtual children are made on first use and belong to Qt's cache
    // of accessible objects until this object is destroyed.
    void makeChildren() const;

    mutable std::array<StageAccessible*, kStageCount> m_stages{};
    mutable std::array<GateAccessible*, circuit::kGateCount> m_gates{};
    mutable ReadoutsAccessible* m_readouts = nullptr;
    mutable AnnouncementAccessible* m_announcement = nullptr;
    mutable std::vector<QAccessible::Id> m_ids;
};

// Tells assistive technology what the press of `button` (1 to 8, called
// `buttonName`) changed on `view` since `before`: its new bit unless
// `saysBit` is false (a click that gave it the focus, whose checked state the
// screen reader has just said), the sum, and `more` when there is more to
// say of it (the signed view's line on overflow). Only call it while
// QAccessible::isActive(): it does work that nobody would hear.
void announcePress(SchematicView* view, const std::array<bool, circuit::kOverlayTotal>& before, int button,
                   const QString& buttonName, bool saysBit = true, const QString& more = {});

// Says one line, such as a gate delay step, as a press is announced. Only
// call it while QAccessible::isActive().
void announceText(SchematicView* view, const QString& text);

}  // namespace nand_adder
