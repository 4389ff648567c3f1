// What assistive technology is told about the window, read through Qt's
// accessibility interfaces as a screen reader's bridge reads them: the gates
// of the schematic grouped by stage with the levels the core computes, the
// buttons as two-state controls, and the events a press sends.
#include "exercise_window.h"
#include "form_views.h"
#include "step_clock.h"
#include "tform1.h"
#include "timing_window.h"
#include "translations.h"
#include "window_test_main.h"

#include "circuit/netlist.h"
#include "schematic/scene.h"
#include "session/presenter.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

using circuit::Net;
using nand_adder::TForm1;

namespace {

QString bit(bool level) { return level ? QStringLiteral("1") : QStringLiteral("0"); }

QString nameOf(Net net) { return QString::fromLatin1(circuit::netName(net)); }

// The gate an accessible object stands for, from the net name its text starts with.
std::optional<Net> gateNamed(const QString& text)
{
    const QString name = text.section(QRegularExpression(QStringLiteral("[:,]")), 0, 0);
    for (int i = circuit::kInputCount; i < circuit::kNetCount; ++i)
        if (nameOf(circuit::netAt(i)) == name)
            return circuit::netAt(i);
    return std::nullopt;
}

QAction* menuAction(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text().remove('&') == text)
            return action;
    return nullptr;
}

QAccessibleInterface* schematicFace(const TForm1& form)
{
    return QAccessible::queryAccessibleInterface(form.schematicView());
}

// The children of `parent` that have no widget: the stages and the readouts.
QList<QAccessibleInterface*> virtualChildren(QAccessibleInterface* parent)
{
    QList<QAccessibleInterface*> children;
    for (int i = 0; i < parent->childCount(); ++i)
        if (QAccessibleInterface* child = parent->child(i); child && !child->object())
            children << child;
    return children;
}

QList<QAccessibleInterface*> stagesOf(const TForm1& form)
{
    QList<QAccessibleInterface*> stages;
    for (QAccessibleInterface* child : virtualChildren(schematicFace(form)))
        if (child->role() == QAccessible::Grouping)
            stages << child;
    return stages;
}

// Every gate of the tree, through its stage.
QList<QAccessibleInterface*> gatesOf(const TForm1& form)
{
    QList<QAccessibleInterface*> gates;
    for (QAccessibleInterface* stage : stagesOf(form))
        for (int i = 0; i < stage->childCount(); ++i)
            gates << stage->child(i);
    return gates;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : " | ") + line;
    return text;
}

// Qt's bridge to the desktop's screen readers turns on once the session
// bus has the accessibility bus service and QT_LINUX_ACCESSIBILITY_ALWAYS_ON
// stands in for a running screen reader. The events then go to the test's
// update handler, not to the bus.
bool screenReaderBridgeOn()
{
    if (QAccessible::isActive())
        return true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        return false;
    bus.interface()->startService(QStringLiteral("org.a11y.Bus"));
    return QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000);
}

// Records what the window tells assistive technology while it lives.
class EventRecorder {
public:
    struct Event {
        QAccessible::Event type;
        QAccessible::Role role;
        QString name;
        QVariant value;
        QAccessible::State changed;
    };

    EventRecorder()
    {
        s_events = &m_events;
        m_previous = QAccessible::installUpdateHandler(&EventRecorder::record);
    }
    ~EventRecorder()
    {
        QAccessible::installUpdateHandler(m_previous);
        s_events = nullptr;
    }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    const std::vector<Event>& events() const { return m_events; }
    void clear() { m_events.clear(); }
    // What the window said, line by line: each shown announcement.
    std::vector<std::string> said() const
    {
        std::vector<std::string> lines;
        for (const Event& event : m_events)
            if (event.type == QAccessible::ObjectShow && event.role == QAccessible::Notification)
                lines.push_back(event.name.toStdString());
        return lines;
    }

private:
    static void record(QAccessibleEvent* event)
    {
        QAccessibleInterface* face = event->accessibleInterface();
        if (!s_events || !face)
            return;
        Event seen{event->type(), face->role(), face->text(QAccessible::Name), {}, {}};
        if (event->type() == QAccessible::ValueChanged)
            seen.value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
        if (event->type() == QAccessible::StateChanged)
            seen.changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        s_events->push_back(seen);
    }

    static inline std::vector<Event>* s_events = nullptr;
    std::vector<Event> m_events;
    QAccessible::UpdateHandler m_previous = nullptr;
};

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> m_form;

    void press(const QString& presses)
    {
        for (QChar digit : presses)
            QTest::mouseClick(m_form->button(digit.digitValue()), Qt::LeftButton);
    }

private slots:
    void init()
    {
        m_form = std::make_unique<TForm1>();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        // Active, so that a click gives a button the focus as on a desktop.
        QApplication::setActiveWindow(m_form.get());
        QVERIFY(m_form->isActiveWindow());
    }
    void cleanup() { m_form.reset(); }

    // Runs first, before any test turns the screen reader bridge on: with no
    // screen reader the press does no accessibility work of its own.
    void pressWithoutScreenReaderAnnouncesNothing()
    {
        if (QAccessible::isActive())
            QSKIP("a screen reader bridge is on");
        EventRecorder recorder;
        press(QStringLiteral("1"));
        for (const EventRecorder::Event& event : recorder.events()) {
            QVERIFY(event.type != QAccessible::ObjectShow);
            QVERIFY(event.type != QAccessible::ValueChanged);
            QVERIFY(event.type != QAccessible::StateChanged);
        }
        QVERIFY(QAccessible::queryAccessibleInterface(m_form->button(1))->state().checked);
    }

    void gatesReportTheLevelsTheCoreComputes_data()
    {
        QTest::addColumn<QString>("presses");
        QTest::addColumn<int>("zoom");
        QTest::newRow("start") << "" << 1;
        QTest::newRow("A0") << "4" << 1;
        QTest::newRow("A0 B0: carry C0") << "48" << 1;
        QTest::newRow("15+15") << "12345678" << 1;
        QTest::newRow("15+1: carry ripples") << "12348" << 1;
        QTest::newRow("8+8: carry out of stage 3") << "15" << 1;
        QTest::newRow("twice undoes") << "4444" << 1;
        QTest::newRow("9+6 then A0 off") << "14674" << 1;
        QTest::newRow("15+1 at zoom 3") << "12348" << 3;
    }
    // Every gate is a child of its stage's group, on its symbol as the zoom
    // shows it, and reads the panel's levels of its inputs and output.
    void gatesReportTheLevelsTheCoreComputes()
    {
        QFETCH(QString, presses);
        QFETCH(int, zoom);
        press(presses);
        m_form->setZoom(zoom);
        const circuit::Panel& panel = m_form->panel();

        const QList<QAccessibleInterface*> stages = stagesOf(*m_form);
        QCOMPARE(stages.size(), 4);
        std::set<Net> seen;
        for (int stage = 0; stage < 4; ++stage) {
            QAccessibleInterface* group = stages[stage];
            QVERIFY(group->text(QAccessible::Name).startsWith(QStringLiteral("Stage %1").arg(stage)));
            QCOMPARE(group->childCount(), stage == 0 ? 5 : 9);
            for (int i = 0; i < group->childCount(); ++i) {
                QAccessibleInterface* gate = group->child(i);
                QCOMPARE(gate->parent(), group);
                QCOMPARE(group->indexOfChild(gate), i);
                const QString text = gate->text(QAccessible::Name);
                const std::optional<Net> output = gateNamed(text);
                QVERIFY2(output, qPrintable(text));
                QVERIFY2(nameOf(*output).endsWith(QString::number(stage)), qPrintable(text));
                seen.insert(*output);

                const circuit::Gate& wiring = circuit::gateDriving(*output);
                QVERIFY2(
                    text.contains(QStringLiteral("%1 = %2").arg(nameOf(wiring.first), bit(panel.level(wiring.first)))),
                    qPrintable(text));
                QVERIFY2(text.contains(
                             QStringLiteral("%1 = %2").arg(nameOf(wiring.second), bit(panel.level(wiring.second)))),
                         qPrintable(text));
                QVERIFY2(text.endsWith(QStringLiteral("output %1").arg(bit(panel.level(*output)))), qPrintable(text));
                // Read-only text: no value, so no Increase and Decrease to offer.
                QVERIFY(gate->valueInterface() == nullptr);
                QVERIFY(gate->actionInterface() == nullptr);
                QCOMPARE(gate->text(QAccessible::Value), bit(panel.level(*output)));

                for (const schematic::SceneEntry& item : schematic::kScene)
                    if (item.kind == schematic::ItemKind::Gate && item.net == *output)
                        QCOMPARE(gate->rect(),
                                 QRect(m_form->schematicView()->mapToGlobal(QPoint(item.x, item.y) * zoom),
                                       QSize(schematic::kGateWidth, schematic::kGateHeight) * zoom));
                QVERIFY(group->rect().contains(gate->rect()));
                QCOMPARE(schematicFace(*m_form)->childAt(gate->rect().center().x(), gate->rect().center().y()), group);
                QCOMPARE(group->childAt(gate->rect().center().x(), gate->rect().center().y()), gate);
            }
        }
        QCOMPARE(int(seen.size()), circuit::kGateCount);
    }

    void sumBitsAndCarriesSayWhatTheyAre_data()
    {
        QTest::addColumn<QString>("gate");
        QTest::addColumn<QString>("meaning");
        QTest::newRow("S0") << "S0"
                            << "S0, sum bit 0: ";
        QTest::newRow("S2") << "S2"
                            << "S2, sum bit 2: ";
        QTest::newRow("C1") << "C1"
                            << "C1, carry out of stage 1: ";
        QTest::newRow("C3") << "C3"
                            << "C3, carry out of stage 3 and sum bit 4: ";
        QTest::newRow("X_2") << "X_2"
                             << "X_2, A2 xor B2: ";
        QTest::newRow("N1_0") << "N1_0"
                              << "N1_0: ";
    }
    void sumBitsAndCarriesSayWhatTheyAre()
    {
        QFETCH(QString, gate);
        QFETCH(QString, meaning);
        press(QStringLiteral("48"));  // A0 = B0 = 1: C0 is 1
        QStringList texts;
        for (QAccessibleInterface* stage : stagesOf(*m_form))
            for (int i = 0; i < stage->childCount(); ++i)
                texts << stage->child(i)->text(QAccessible::Name);
        const QStringList found = texts.filter(QRegularExpression(QStringLiteral("^%1[:,]").arg(gate)));
        QCOMPARE(found.size(), 1);
        QVERIFY2(found[0].startsWith(meaning), qPrintable(found[0]));
        if (gate == QLatin1String("C1"))
            QCOMPARE(texts.filter(QStringLiteral("C0,"))[0],
                     QStringLiteral("C0, carry out of stage 0: NAND of N1_0 = 0 on both inputs, output 1"));
        if (gate == QLatin1String("N1_0"))
            QCOMPARE(found[0], QStringLiteral("N1_0: NAND of A0 = 1, B0 = 1, output 0"));
    }

    // A two-state control whose state is the bit; the toggle action presses it.
    void buttonsAreCheckBoxesCheckedWhileTheirBitIsOne()
    {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(m_form->button(4));
        QCOMPARE(face->role(), QAccessible::CheckBox);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("A bit 0"));
        QVERIFY(face->state().checkable);
        QVERIFY(!face->state().checked);
        QVERIFY(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(m_form->button(4)->caption(), QStringLiteral("1"));
        QVERIFY(face->state().checked);
        QCOMPARE(m_form->label(13)->caption(), QStringLiteral("1"));
        QVERIFY(!QAccessible::queryAccessibleInterface(m_form->button(8))->state().checked);
        // The window takes every button's clicks; no button controls the window.
        QVERIFY(face->relations(QAccessible::Controlled).isEmpty());
        // The windows are frames, with their titles.
        QCOMPARE(QAccessible::queryAccessibleInterface(m_form.get())->role(), QAccessible::Window);
    }

    // A button's name is its text too, on its face: a review of the screen
    // reads a check box's state after its text when the text lies at the
    // box's left, and before its name without a text ("not checked A bit 3
    // checked A bit 2" pairs each state with the wrong bit). The face ends
    // before the next button's begins, so each state falls between its own
    // name and the next.
    void buttonNamesLieOnTheirFacesInRowOrder_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::newRow("classic size") << 1;
        QTest::newRow("zoom 3") << 3;
    }
    void buttonNamesLieOnTheirFacesInRowOrder()
    {
        QFETCH(int, zoom);
        m_form->setZoom(zoom);
        QRect previousText;
        for (int button = 1; button <= 8; ++button) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(m_form->button(button));
            QAccessibleTextInterface* text = face->textInterface();
            QVERIFY(text);
            const QString name = face->text(QAccessible::Name);
            QCOMPARE(text->characterCount(), name.size());
            QCOMPARE(text->text(0, text->characterCount()), name);
            QRect box;
            for (int i = 0; i < text->characterCount(); ++i)
                box |= text->characterRect(i);
            QVERIFY2(face->rect().contains(box), qPrintable(name));
            QVERIFY2(box.left() > face->rect().left() && box.right() < face->rect().right(), qPrintable(name));
            // As high as the button, where the review puts its state: the
            // gates beside the row would otherwise split text and state
            // into two lines.
            QCOMPARE(box.top(), face->rect().top());
            QCOMPARE(box.height(), face->rect().height());
            // Buttons 1..4 and 5..8 are rows, each from its most significant bit.
            if (button != 1 && button != 5)
                QVERIFY2(previousText.right() + 1 < box.left(), qPrintable(name));
            previousText = box;
        }
    }

    // The captions with no name of their own ("A", "B", "LSB") are hidden:
    // a review of the screen would read them among the buttons whose names
    // already say them. The readouts stay.
    void captionsWithoutANameAreHidden()
    {
        const std::set<int> hidden{1, 2, 3, 4, 10};
        for (int label = 1; label <= 13; ++label) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(m_form->label(label));
            const QString name = face->text(QAccessible::Name);
            QCOMPARE(face->role(), QAccessible::StaticText);
            QVERIFY2(face->state().invisible == hidden.contains(label), qPrintable(name));
            QVERIFY2(hidden.contains(label) || name.endsWith(m_form->label(label)->caption()), qPrintable(name));
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(m_form->label(1))->text(QAccessible::Name), QStringLiteral("A"));
    }

    // The signed view's line on overflow is text a screen reader reads at
    // every zoom: a label named by the line, a child of the drawing, as
    // large as it shows.
    void overflowLineIsReadAsText()
    {
        testing_support::setNumbers(*m_form, circuit::NumberView::Signed);
        m_form->setOperands(7, 1);
        for (int zoom : {1, 2}) {
            m_form->setZoom(zoom);
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(m_form->overflowLine());
            QCOMPARE(face->role(), QAccessible::StaticText);
            QCOMPARE(face->text(QAccessible::Name),
                     QStringLiteral("7 + 1 = -8: overflow, the carry into bit 3 differs from the carry out"));
            QVERIFY(!face->state().invisible);
            QVERIFY(face->parent()->indexOfChild(face) >= 0);
            QCOMPARE(face->parent()->object(), m_form->schematicView());
            QCOMPARE(face->rect().size(), QSize(450, 36) * zoom);
        }
    }

    // The signed view's lamp V has a name on its box, follows each press,
    // and is hidden in the other views.
    void overflowLampIsNamed()
    {
        const auto lamp = [this]() -> QAccessibleInterface* {
            for (QAccessibleInterface* child : virtualChildren(schematicFace(*m_form)))
                if (child->role() == QAccessible::StaticText)
                    return child;
            return nullptr;
        };
        QVERIFY(lamp());
        QVERIFY(lamp()->state().invisible);
        testing_support::setNumbers(*m_form, circuit::NumberView::Signed);
        m_form->setOperands(7, 0);
        QVERIFY(!lamp()->state().invisible);
        QCOMPARE(lamp()->text(QAccessible::Name), QStringLiteral("overflow flag V = 0"));
        press(QStringLiteral("8"));
        QCOMPARE(lamp()->text(QAccessible::Name), QStringLiteral("overflow flag V = 1"));
        const schematic::Rect box = schematic::kOverflowBox;
        QCOMPARE(lamp()->rect(),
                 QRect(m_form->schematicView()->mapToGlobal(QPoint(box.x, box.y)), QSize(box.width, box.height)));
    }

    // The menu of views has a name, is a child of its window (a screen
    // reader ignores a menu its parent does not list), and says of each
    // entry that can be checked whether it is: a check box, or a radio
    // button among the speeds of which one is chosen. Shift+F10 opens it
    // holding the keyboard itself, Down goes to its first entry, Escape
    // closes it.
    void viewMenuIsNamedAndItsEntriesTellTheirState()
    {
        QMenu* menu = m_form->viewMenu();
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(menu);
        QCOMPARE(face->role(), QAccessible::PopupMenu);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Views"));
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(m_form.get());
        QCOMPARE(face->parent(), window);
        QVERIFY(window->indexOfChild(face) >= 0);
        QCOMPARE(window->child(window->indexOfChild(face)), face);

        struct Entry {
            const char* name;
            QAccessible::Role role;
        };
        const std::vector<Entry> entries{
            {"Slow motion", QAccessible::CheckBox},
            {"50 ms per step", QAccessible::RadioButton},
            {"150 ms per step", QAccessible::RadioButton},
            {"500 ms per step", QAccessible::RadioButton},
            {"1000 ms per step", QAccessible::RadioButton},
            {"150 ms per step", QAccessible::RadioButton},
            {"", QAccessible::Separator},
            {"0 and 1 marks", QAccessible::CheckBox},
            {"Colour-blind palette", QAccessible::CheckBox},
            {"Dark palette", QAccessible::CheckBox},
            {"", QAccessible::Separator},
            {"Unsigned numbers", QAccessible::RadioButton},
            {"Signed numbers (two's complement)", QAccessible::RadioButton},
            {"Hex numbers", QAccessible::RadioButton},
            {"", QAccessible::Separator},
            {"Gate delays", QAccessible::CheckBox},
            {"Play or pause", QAccessible::MenuItem},
            {"Step forward", QAccessible::MenuItem},
            {"Step back", QAccessible::MenuItem},
            {"To the start", QAccessible::MenuItem},
            {"To the end", QAccessible::MenuItem},
            {"Worst case: 3 + 15, press A1", QAccessible::MenuItem},
            {"Gates in the timing diagram", QAccessible::MenuItem},
            {"", QAccessible::Separator},
            {"Exercise: predict, then press", QAccessible::CheckBox},
            {"Hide all levels", QAccessible::CheckBox},
            {"", QAccessible::Separator},
            {"Next window", QAccessible::MenuItem},
            {"Previous window", QAccessible::MenuItem},
        };
        QCOMPARE(face->childCount(), int(entries.size()));
        for (int i = 0; i < face->childCount(); ++i) {
            QAccessibleInterface* entry = face->child(i);
            QCOMPARE(entry->text(QAccessible::Name), QString::fromUtf8(entries[i].name));
            QCOMPARE(entry->role(), entries[i].role);
            QCOMPARE(entry->parent(), face);
            QCOMPARE(face->indexOfChild(entry), i);
            QCOMPARE(entry->state().checkable,
                     entries[i].role == QAccessible::CheckBox || entries[i].role == QAccessible::RadioButton);
        }
        // Entries with keys say them, as a screen reader reads an accelerator;
        // the gates' submenu lies in the tree below its entry.
        const auto entryNamed = [face](const char* name) {
            for (int i = 0; i < face->childCount(); ++i)
                if (face->child(i)->text(QAccessible::Name) == QLatin1String(name))
                    return face->child(i);
            return static_cast<QAccessibleInterface*>(nullptr);
        };
        const auto keysOf = [](QAccessibleInterface* entry) {
            QAccessibleActionInterface* actions = entry->actionInterface();
            return actions->keyBindingsForAction(actions->actionNames().value(0));
        };
        QCOMPARE(keysOf(entryNamed("Play or pause")), (QStringList{QString(), QString(), QStringLiteral("F5")}));
        QCOMPARE(keysOf(entryNamed("Step forward")).value(2),
                 QKeySequence(Qt::Key_PageDown).toString(QKeySequence::NativeText));
        QCOMPARE(keysOf(entryNamed("Next window")).value(2), QStringLiteral("F6"));
        QVERIFY(keysOf(entryNamed("Worst case: 3 + 15, press A1")).isEmpty());
        QAccessibleInterface* gatesEntry = entryNamed("Gates in the timing diagram");
        QCOMPARE(gatesEntry->childCount(), 1);
        QAccessibleInterface* gatesMenu = gatesEntry->child(0);
        QCOMPARE(gatesMenu->role(), QAccessible::PopupMenu);
        QCOMPARE(gatesMenu->parent(), gatesEntry);
        QCOMPARE(gatesEntry->indexOfChild(gatesMenu), 0);
        QVERIFY(gatesEntry->state().expandable && gatesEntry->state().collapsed);
        QCOMPARE(gatesMenu->child(0)->text(QAccessible::Name), QStringLiteral("N1_0"));
        QCOMPARE(gatesMenu->child(0)->role(), QAccessible::CheckBox);

        auto checked = [face](int entry) { return face->child(entry)->state().checked; };
        QVERIFY(!checked(0));
        QVERIFY(checked(2));  // the default speed, though slow motion is off
        QVERIFY(!checked(7));
        testing_support::setSlowMotion(*m_form, 500);
        QVERIFY(checked(0));
        QVERIFY(checked(3));
        QVERIFY(!checked(2));
        // The toggle action checks the entry and shows its view.
        face->child(7)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(checked(7));
        QVERIFY(m_form->view().marks);

        QVERIFY(!face->state().focused);
        const bool bridgeOn = screenReaderBridgeOn();
        EventRecorder recorder;
        QTest::keyClick(m_form->button(1), Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(face->state().focused);
        QVERIFY(!face->child(0)->state().focused);
        const std::size_t opening = recorder.events().size();
        QTest::keyClick(menu, Qt::Key_Down);
        QVERIFY(face->child(0)->state().focused);
        QVERIFY(!face->child(1)->state().focused);
        QVERIFY(!face->state().focused);
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());

        // The menu tells the screen reader it has the keyboard as it opens.
        if (!bridgeOn)
            QSKIP("Qt's screen reader bridge does not turn on here: the focus event is not checked");
        const std::vector<EventRecorder::Event>& events = recorder.events();
        QVERIFY(std::any_of(events.begin(), events.begin() + std::ptrdiff_t(opening),
                            [](const EventRecorder::Event& event) {
                                return event.type == QAccessible::Focus && event.name == QLatin1String("Views");
                            }));
    }

    // Qt's own texts (the role names its bridge gives each control, the
    // names of actions) are in the program's language: Czech with Czech,
    // and English wherever the program's texts are English, not the
    // language of the locale that Qt may have translations for.
    void qtSpeaksTheProgramsLanguage_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("checkBox");
        QTest::addColumn<QString>("toggle");
        QTest::newRow("Czech") << QLocale(QLocale::Czech, QLocale::Czechia) << "Zaškrtávací pole"
                               << "Přepnout";
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "check box"
                                 << "Toggle";
        QTest::newRow("German: the program's English") << QLocale(QLocale::German) << "check box"
                                                       << "Toggle";
    }
    void qtSpeaksTheProgramsLanguage()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, checkBox);
        QFETCH(QString, toggle);
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_cs.qm"))) {
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                QFAIL("Qt's translations are missing (qt6-translations-l10n)");
            QSKIP("Qt's translations are missing (qt6-translations-l10n)");
        }
        nand_adder::chooseLanguage(locale);
        const QString saidCheckBox = QCoreApplication::translate("QSpiAccessibleBridge", "check box");
        const QString saidToggle = QAccessible::queryAccessibleInterface(m_form->button(1))
                                       ->actionInterface()
                                       ->localizedActionName(QAccessibleActionInterface::toggleAction());
        nand_adder::chooseLanguage(QLocale(QLocale::English));
        QCOMPARE(saidCheckBox, checkBox);
        QCOMPARE(saidToggle, toggle);
    }

    void pressSendsWhatChangedAndAnnouncesBitAndSum_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("announcement");
        QTest::newRow("A3 on: a click where the focus is") << "" << 1 << "click"
                                                           << "A bit 3 is 1. A 8 plus B 0 equals 8.";
        QTest::newRow("B0 on beside A3: the click brings the focus, which says the bit")
            << "1" << 8 << "click"
            << "B bit 0: A 8 plus B 1 equals 9.";
        QTest::newRow("B0 off again, where the focus is") << "18" << 8 << "click"
                                                          << "B bit 0 is 0. A 8 plus B 0 equals 8.";
        QTest::newRow("carry ripples to 16") << "1234" << 8 << "click"
                                             << "B bit 0: A 15 plus B 1 equals 16.";
        QTest::newRow("Space on A0") << "12" << 4 << "Space"
                                     << "A bit 0 is 1. A 13 plus B 0 equals 13.";
        QTest::newRow("the toggle action after a click brought the focus") << "8" << 8 << "toggle"
                                                                           << "B bit 0 is 0. A 0 plus B 0 equals 0.";
    }
    // The pressed button's new state, then the announcement, then a name
    // change for every gate whose levels changed and only those, and a value
    // change for every gate whose output changed. The announcement names the
    // bit once: not when the click brought the focus, as a screen reader
    // then says the button's name and state with the focus.
    void pressSendsWhatChangedAndAnnouncesBitAndSum()
    {
        QFETCH(QString, before);
        QFETCH(int, button);
        QFETCH(QString, how);
        QFETCH(QString, announcement);
        if (!screenReaderBridgeOn())
            QSKIP("Qt's screen reader bridge does not turn on here: no session bus with at-spi2-core, or "
                  "QT_LINUX_ACCESSIBILITY_ALWAYS_ON unset (ctest sets up both)");
        press(before);
        const circuit::Panel old = m_form->panel();
        if (how == QLatin1String("Space")) {
            m_form->button(button)->setFocus(Qt::TabFocusReason);
            QVERIFY(m_form->button(button)->hasFocus());
        }

        EventRecorder recorder;
        if (how == QLatin1String("click"))
            press(QString::number(button));
        else if (how == QLatin1String("Space"))
            QTest::keyClick(m_form->button(button), Qt::Key_Space);
        else
            QAccessible::queryAccessibleInterface(m_form->button(button))
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::toggleAction());
        const circuit::Panel& now = m_form->panel();
        const std::vector<EventRecorder::Event>& events = recorder.events();

        auto changed = [&](Net net) { return old.level(net) != now.level(net); };
        std::set<Net> renamed;
        int checkedSent = -1;
        int shown = -1;
        int firstGate = -1;
        for (int i = 0; i < int(events.size()); ++i) {
            const EventRecorder::Event& event = events[i];
            if (event.type == QAccessible::StateChanged && event.changed.checked) {
                QCOMPARE(event.name, m_form->button(button)->accessibleName());
                checkedSent = i;
            }
            if (event.type == QAccessible::ObjectShow) {
                QCOMPARE(shown, -1);
                QCOMPARE(event.name, announcement);
                shown = i;
            }
            if (const std::optional<Net> gate = gateNamed(event.name)) {
                if (firstGate < 0)
                    firstGate = i;
                if (event.type == QAccessible::NameChanged)
                    renamed.insert(*gate);
                QVERIFY(event.type != QAccessible::ValueChanged);
            }
        }
        QVERIFY(checkedSent >= 0);
        QVERIFY(shown > checkedSent);
        QVERIFY(firstGate > shown);

        for (const circuit::Gate& gate : circuit::kGates) {
            const bool levelsChanged = changed(gate.output) || changed(gate.first) || changed(gate.second);
            QVERIFY2(renamed.contains(gate.output) == levelsChanged, qPrintable(nameOf(gate.output)));
        }

        const QList<QAccessibleInterface*> hidden = virtualChildren(schematicFace(*m_form));
        QAccessibleInterface* readouts = hidden.last();
        QCOMPARE(readouts->role(), QAccessible::StatusBar);
        QCOMPARE(readouts->child(0)->role(), QAccessible::Notification);
        QCOMPARE(readouts->child(0)->text(QAccessible::Name), announcement);
        QCOMPARE(readouts->child(0)->parent(), readouts);
    }

    // With a prediction open the tree tells no level the drawing hides: a
    // gate says "?" for each such level and has no value; nor does the
    // overflow line or the timing diagram tell one. Once checked, every
    // level is told again.
    void openPredictionTellsNoHiddenLevel_data()
    {
        QTest::addColumn<bool>("hideAll");
        QTest::addColumn<bool>("signedNumbers");
        QTest::addColumn<bool>("delays");
        QTest::newRow("sum hidden") << false << false << false;
        QTest::newRow("sum hidden, signed, gate delays") << false << true << true;
        QTest::newRow("every level hidden, signed") << true << true << false;
        QTest::newRow("every level hidden, gate delays") << true << false << true;
    }
    void openPredictionTellsNoHiddenLevel()
    {
        QFETCH(bool, hideAll);
        QFETCH(bool, signedNumbers);
        QFETCH(bool, delays);
        nand_adder::ManualStepClock clock;
        m_form->setStepClock(&clock);
        session::ViewOptions views;
        views.numbers = signedNumbers ? circuit::NumberView::Signed : circuit::NumberView::Unsigned;
        views.gateDelays = delays;
        m_form->setViews(views);
        m_form->setOperands(7, 0);
        press(QStringLiteral("8"));  // 7 + 1: overflow in the signed view
        while (clock.advance()) {}
        QCOMPARE(m_form->overflowLine()->isVisible(), signedNumbers);
        views.exercise = hideAll ? session::ExerciseView::HideAll : session::ExerciseView::HideSum;
        m_form->setViews(views);

        // Tasks of every kind: the state on screen, then the worst case's press.
        for (int task = 0; task < 2; ++task) {
            if (task == 1)
                menuAction(m_form->viewMenu(), QStringLiteral("Worst case: 3 + 15, press A1"))->trigger();
            QVERIFY(m_form->session().isPredicting());
            const schematic::View& view = m_form->view();
            const circuit::Panel& panel = m_form->panel();
            int hiddenSeen = 0;
            for (QAccessibleInterface* gate : gatesOf(*m_form)) {
                const QString text = gate->text(QAccessible::Name);
                const Net output = *gateNamed(text);
                const circuit::Gate& wiring = circuit::gateDriving(output);
                for (Net net : {wiring.first, wiring.second})
                    QVERIFY2(text.contains(QStringLiteral("%1 = %2").arg(
                                 nameOf(net), view.hides(net) ? QStringLiteral("?") : bit(panel.level(net)))),
                             qPrintable(text));
                const QString level = view.hides(output) ? QStringLiteral("?") : bit(panel.level(output));
                QVERIFY2(text.endsWith(QStringLiteral("output ") + level), qPrintable(text));
                QCOMPARE(gate->text(QAccessible::Value), level);
                hiddenSeen += int(view.hides(output));
            }
            QCOMPARE(hiddenSeen, hideAll ? circuit::kGateCount : 5);
            QVERIFY(!m_form->overflowLine()->isVisible());
            if (delays) {
                QVERIFY(m_form->timingWindow()->diagram().isNull());
                QVERIFY(m_form->timingWindow()->lines().isEmpty());
            }
        }

        m_form->exerciseWindow()->checkButton()->click();
        while (clock.advance()) {}
        for (QAccessibleInterface* gate : gatesOf(*m_form))
            QVERIFY2(!gate->text(QAccessible::Name).contains(QLatin1Char('?')),
                     qPrintable(gate->text(QAccessible::Name)));
        m_form->setStepClock(nullptr);
    }

    // The window says what the presenter says, line for line and in order,
    // for moves made as a person makes them: presses by key and by a click
    // that brings the focus, views and the worst case from the menu, an
    // exercise's moves in its window, a playback walked by its keys.
    void windowSaysThePresentersLines()
    {
        if (!screenReaderBridgeOn())
            QSKIP("Qt's screen reader bridge does not turn on here: no session bus with at-spi2-core, or "
                  "QT_LINUX_ACCESSIBILITY_ALWAYS_ON unset (ctest sets up both)");
        nand_adder::ManualStepClock clock;
        m_form->setStepClock(&clock);
        session::Presenter presenter(nand_adder::translatedText);
        using Presenter = session::Presenter;
        const auto menu = [this](const char* entry) {
            return [this, entry] { menuAction(m_form->viewMenu(), QString::fromUtf8(entry))->trigger(); };
        };
        const auto key
            = [](Qt::Key pressed) { return [pressed] { QTest::keyClick(QApplication::focusWidget(), pressed); }; };
        session::ViewOptions signedNumbers;
        signedNumbers.numbers = circuit::NumberView::Signed;
        session::ViewOptions exercise = signedNumbers;
        exercise.exercise = session::ExerciseView::HideSum;
        const auto exerciseWindow = [this] { return m_form->exerciseWindow(); };
        struct Move {
            const char* name;
            std::function<void()> inWindow;
            std::function<session::Update(Presenter&)> inPresenter;
        };
        const std::vector<Move> moves{
            {"A and B set", [this] { m_form->setOperands(8, 0); }, [](Presenter& p) { return p.setOperands(8, 0); }},
            {"Space on A bit 0",
             [this] {
                 m_form->button(4)->setFocus(Qt::TabFocusReason);
                 QTest::keyClick(m_form->button(4), Qt::Key_Space);
             },
             [](Presenter& p) { return p.press(4); }},
            {"a click that brings the focus to B bit 0", [this] { press(QStringLiteral("8")); },
             [](Presenter& p) { return p.press(8, true); }},
            {"a click where the focus is", [this] { press(QStringLiteral("8")); },
             [](Presenter& p) { return p.press(8); }},
            {"signed numbers", menu("Signed numbers (two's complement)"),
             [&](Presenter& p) { return p.setViews(signedNumbers); }},
            {"7 + 0 set", [this] { m_form->setOperands(7, 0); }, [](Presenter& p) { return p.setOperands(7, 0); }},
            {"B bit 0 again: an overflow", [this] { press(QStringLiteral("8")); },
             [](Presenter& p) { return p.press(8); }},
            {"the exercise, its window opening", menu("Exercise: predict, then press"),
             [&](Presenter& p) {
                 session::Update update = p.setViews(exercise);
                 update.spoken.insert(update.spoken.begin(),
                                      "The exercise's window opened; F6 moves between the windows.");
                 return update;
             }},
            {"a press that waits for the check", key(Qt::Key_Space), [](Presenter& p) { return p.press(8); }},
            {"a sum bit predicted", [&] { exerciseWindow()->sumBitButton(3)->click(); },
             [](Presenter& p) { return p.cycleSumBit(3); }},
            {"a sum typed and entered",
             [&] {
                 QTest::keyClicks(exerciseWindow()->sumField(), QStringLiteral("8"));
                 QTest::keyClick(exerciseWindow()->sumField(), Qt::Key_Return);
             },
             [](Presenter& p) { return p.typeSum("8"); }},
            {"a gate picked from the open list",
             [&] {
                 auto* gates = exerciseWindow()->findChild<QComboBox*>();
                 const int item = gates->findText(QStringLiteral("C2"));
                 gates->setCurrentIndex(item);
                 emit gates->activated(item);
             },
             [](Presenter& p) { return p.cycleGate(Net::C2); }},
            {"the gate list reached: the gate it shows, said",
             [&] {
                 QApplication::setActiveWindow(exerciseWindow());
                 exerciseWindow()->gateList()->setFocus(Qt::ShortcutFocusReason);
             },
             [](Presenter& p) { return p.tellGate(Net::C2); }},
            {"the closed list's Down: the next gate, said", key(Qt::Key_Down),
             [](Presenter& p) { return p.tellGate(Net::N1_3); }},
            {"Enter on it: predicted once", key(Qt::Key_Return), [](Presenter& p) { return p.cycleGate(Net::N1_3); }},
            {"back in the main window, which says nothing",
             [this] {
                 QApplication::setActiveWindow(m_form.get());
                 m_form->button(1)->setFocus(Qt::OtherFocusReason);
             },
             [](Presenter&) { return session::Update{}; }},
            {"Check", [&] { exerciseWindow()->checkButton()->click(); }, [](Presenter& p) { return p.check("8"); }},
            {"the worst case: the next task, the timing diagram's window opening", menu("Worst case: 3 + 15, press A1"),
             [](Presenter& p) {
                 session::Update update = p.playWorstCase();
                 update.spoken.insert(update.spoken.begin(),
                                      "The timing diagram's window opened; F6 moves between the windows.");
                 return update;
             }},
            {"the task's button, clicked: the check, played as gate delays", [this] { press(QStringLiteral("3")); },
             [](Presenter& p) { return p.press(3, true); }},
            {"a delay stepped forward", key(Qt::Key_PageDown), [](Presenter& p) { return p.stepForward(); }},
            {"another", key(Qt::Key_PageDown), [](Presenter& p) { return p.stepForward(); }},
            {"a delay stepped back", key(Qt::Key_PageUp), [](Presenter& p) { return p.stepBack(); }},
            {"to the end: the press, its bit said with the focus", key(Qt::Key_End),
             [](Presenter& p) { return p.toEnd(); }},
        };
        EventRecorder recorder;
        for (const Move& move : moves) {
            recorder.clear();
            move.inWindow();
            const std::vector<std::string> expected = move.inPresenter(presenter).spoken;
            QVERIFY2(recorder.said() == expected,
                     qPrintable(QStringLiteral("%1: said \"%2\", not \"%3\"")
                                    .arg(QString::fromUtf8(move.name), QString::fromStdString(joined(recorder.said())),
                                         QString::fromStdString(joined(expected)))));
        }
        QCOMPARE(m_form->panel(), presenter.session().panel());
        m_form->setStepClock(nullptr);
    }
};

int main(int argc, char** argv) { return runWindowTest<AccessibilityTest>(argc, argv); }

#include "accessibility_test.moc"
