// The window in slow motion, paced by a clock that the test advances (no
// real waiting), and the menu that switches the views.
#include "client_area.h"
#include "exercise_window.h"
#include "test_support.h"
#include "timing_window.h"
#include "window_test_main.h"

#include "form_views.h"
#include "tform1.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "circuit/gate_delays.h"
#include "circuit/readouts.h"
#include "circuit/toggle.h"
#include "desktop/command_line.h"
#include "schematic/view.h"
#include "session/views_menu.h"
#include "translations.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QtTest>

#include <memory>
#include <optional>

using nand_adder::TForm1;

Q_DECLARE_METATYPE(session::ViewOptions)

namespace {

QString accessibleText(QWidget* widget, QAccessible::Text which)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(which) : QString();
}

circuit::Panel afterPresses(circuit::Panel panel, std::initializer_list<int> presses)
{
    for (int button : presses)
        circuit::toggle(panel, button);
    return panel;
}

schematic::View viewWith(bool marks, bool colourBlind, std::optional<circuit::Net> gate = std::nullopt)
{
    schematic::View view{marks, colourBlind ? schematic::Palette::ColourBlind : schematic::Palette::Classic, 0};
    if (gate)
        view.frame(*gate);
    return view;
}

QAction* menuAction(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text().remove('&') == text)
            return action;
    return nullptr;
}

}  // namespace

class SlowMotionTest : public QObject {
    Q_OBJECT

private:
    nand_adder::ManualStepClock m_clock;
    std::unique_ptr<TForm1> m_form;

    // A state reached by instant presses, then slow motion from there on.
    void reach(int a, int b)
    {
        testing_support::setSlowMotion(*m_form, std::nullopt);
        for (int button : circuit::pressesToReach(a, b))
            m_form->button(button)->click();
        testing_support::setSlowMotion(*m_form, 150);
    }
    int playToTheEnd()
    {
        int ticks = 0;
        while (m_clock.advance())
            ++ticks;
        return ticks;
    }
    int focusedButton() const
    {
        for (int b = 1; b <= 8; ++b)
            if (m_form->button(b)->hasFocus())
                return b;
        return 0;
    }
    void verifyShows(const circuit::Panel& panel, const schematic::View& view = {})
    {
        QCOMPARE(m_form->panel().overlayShown, panel.overlayShown);
        QCOMPARE(m_form->schematicView()->frame(), nand_adder::schematicImage(panel, view));
        for (int b = 1; b <= 8; ++b)
            QCOMPARE(m_form->button(b)->caption().toStdString(), panel.buttonCaption(b));
        for (int l = 1; l <= 13; ++l)
            QCOMPARE(m_form->label(l)->caption().toStdString(), panel.labelCaption(l));
    }

private slots:
    void init()
    {
        m_form = std::make_unique<TForm1>();
        m_form->setStepClock(&m_clock);
        testing_support::setSlowMotion(*m_form, 150);
        m_form->show();
        QApplication::setActiveWindow(m_form.get());
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    void cleanup() { m_form.reset(); }

    void lastStepEqualsTheInstantPress_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("button");
        for (const auto& [a, b] : {std::pair{0, 0}, {14, 1}, {15, 0}, {15, 15}, {9, 6}, {7, 9}})
            for (int button = 1; button <= 8; ++button)
                QTest::addRow("%d+%d Button%d", a, b, button) << a << b << button;
    }
    void lastStepEqualsTheInstantPress()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, button);
        reach(a, b);
        const circuit::Panel instant = afterPresses(testing_support::panelAt(a, b), {button});
        QTest::mouseClick(m_form->button(button), Qt::LeftButton);
        QVERIFY(m_form->isPlaying());
        // One tick fewer than steps: the first step shows at the press.
        QCOMPARE(playToTheEnd(), int(circuit::gatesEvaluatedBy(button).size()) + 2);
        QVERIFY(!m_form->isPlaying());
        QCOMPARE(m_form->panel(), instant);
        verifyShows(instant);
        QCOMPARE(focusedButton(), button);
    }

    // Each frame of the playback is the frame of the handler's recorded
    // writes up to that step, with the step's gate framed, in any view; the
    // captions change at the step whose writes change them.
    void stepFramesEqualTheFramesOfTheRecordedWrites_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("marks");
        QTest::addColumn<bool>("colourBlind");
        QTest::newRow("14+1 A0") << 14 << 1 << 4 << false << false;
        QTest::newRow("14+1 A0 marks") << 14 << 1 << 4 << true << false;
        QTest::newRow("15+0 B0 colour-blind") << 15 << 0 << 8 << false << true;
        QTest::newRow("5+10 B1 both") << 5 << 10 << 7 << true << true;
        QTest::newRow("0+0 A3") << 0 << 0 << 1 << false << false;
        QTest::newRow("15+15 B2 marks") << 15 << 15 << 6 << true << false;
    }
    void stepFramesEqualTheFramesOfTheRecordedWrites()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, button);
        QFETCH(bool, marks);
        QFETCH(bool, colourBlind);
        reach(a, b);
        testing_support::setMarks(*m_form, marks);
        testing_support::setPalette(*m_form,
                                    colourBlind ? schematic::Palette::ColourBlind : schematic::Palette::Classic);
        const auto recorded = testing_support::stepsFromRecordedWrites(m_form->panel(), button);
        m_form->button(button)->click();
        for (std::size_t i = 0; i < recorded.size(); ++i) {
            QVERIFY2(i == 0 || m_clock.advance(), qPrintable(QStringLiteral("step %1 never came").arg(i + 1)));
            const schematic::View view = viewWith(marks, colourBlind, recorded[i].gate);
            QCOMPARE(m_form->schematicView()->frame(), nand_adder::schematicImage(recorded[i].panel, view));
            for (int bt = 1; bt <= 8; ++bt)
                QCOMPARE(m_form->button(bt)->caption().toStdString(), recorded[i].panel.buttonCaption(bt));
            for (int l = 1; l <= 13; ++l)
                QCOMPARE(m_form->label(l)->caption().toStdString(), recorded[i].panel.labelCaption(l));
        }
        QVERIFY(!m_clock.advance());
    }

    // A press during a playback shows that playback's end, then plays the
    // new press: the result is that of two instant presses, wherever the
    // first was interrupted, by the mouse or by the keyboard.
    void pressDuringPlaybackEndsAsTwoInstantPresses_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("ticks");  // of the first playback before the second press
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("same button at once") << 14 << 1 << 4 << 4 << 0 << false;
        QTest::newRow("same button mid-way") << 14 << 1 << 4 << 4 << 9 << false;
        QTest::newRow("carry then B0") << 15 << 0 << 8 << 4 << 5 << false;
        QTest::newRow("A3 then B3 at the last gate") << 3 << 3 << 1 << 5 << 9 << false;
        QTest::newRow("by Space") << 7 << 8 << 3 << 3 << 12 << true;
    }
    void pressDuringPlaybackEndsAsTwoInstantPresses()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(int, ticks);
        QFETCH(bool, keyboard);
        reach(a, b);
        const circuit::Panel start = testing_support::panelAt(a, b);
        QTest::mouseClick(m_form->button(first), Qt::LeftButton);
        for (int i = 0; i < ticks; ++i)
            QVERIFY(m_clock.advance());
        QVERIFY(m_form->isPlaying());
        if (keyboard) {
            QCOMPARE(focusedButton(), first);
            QTest::keyClick(m_form->button(second), Qt::Key_Space);
        } else {
            QTest::mouseClick(m_form->button(second), Qt::LeftButton);
        }
        // The first press is complete; the second shows its first step.
        const circuit::Panel afterFirst = afterPresses(start, {first});
        QCOMPARE(m_form->panel().labelCaptions, afterFirst.labelCaptions);
        QCOMPARE(m_form->panel().buttonCaption(second), afterPresses(afterFirst, {second}).buttonCaption(second));
        playToTheEnd();
        const circuit::Panel instant = afterPresses(start, {first, second});
        QCOMPARE(m_form->panel(), instant);
        verifyShows(instant);
    }

    void holdsEachStepForTheSetTime()
    {
        testing_support::setSlowMotion(*m_form, 700);
        m_form->button(8)->click();
        QVERIFY(m_clock.isPending());
        QCOMPARE(m_clock.milliseconds(), 700);
        testing_support::setSlowMotion(*m_form, 10);
        // Switching slow motion off or on again never loses the press.
        QVERIFY(m_form->isPlaying());
        testing_support::setSlowMotion(*m_form, std::nullopt);
        QVERIFY(!m_form->isPlaying());
        QVERIFY(!m_clock.isPending());
        verifyShows(afterPresses(circuit::startPanel(), {8}));
        m_form->button(8)->click();
        QVERIFY(!m_clock.isPending());
        verifyShows(circuit::startPanel());
    }

    // A screen reader hears each caption when the step that writes it shows.
    void accessibleTextsChangeAtTheirStep()
    {
        reach(14, 1);
        m_form->button(4)->click();
        QVERIFY(QAccessible::queryAccessibleInterface(m_form->button(4))->state().checked);
        QCOMPARE(accessibleText(m_form->label(11), QAccessible::Name), QStringLiteral("A: 14"));
        QVERIFY(m_clock.advance());
        QCOMPARE(accessibleText(m_form->label(11), QAccessible::Name), QStringLiteral("A: 15"));
        for (int gate = 0; gate < 20; ++gate) {
            QCOMPARE(accessibleText(m_form->label(13), QAccessible::Name), QStringLiteral("sum: 15"));
            QVERIFY(m_clock.advance());
        }
        QCOMPARE(accessibleText(m_form->label(13), QAccessible::Name), QStringLiteral("sum: 15"));
        QVERIFY(m_clock.advance());
        QCOMPARE(accessibleText(m_form->label(13), QAccessible::Name), QStringLiteral("sum: 16"));
        QCOMPARE(accessibleText(m_form->label(9), QAccessible::Name), QStringLiteral("sum bit 4: 1"));
        QVERIFY(!m_clock.advance());
    }

    // Tab and the arrows move the focus during a playback as at any time,
    // and do not cut the playback short.
    void focusMovesAsInInstantMode()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // Button1
        QVERIFY(m_form->isPlaying());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusedButton(), 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(focusedButton(), 1);
        QVERIFY(m_form->isPlaying());
        playToTheEnd();
        QCOMPARE(focusedButton(), 1);
        verifyShows(afterPresses(circuit::startPanel(), {1}));
    }

    void menuOpensFromTheMouseTheMenuKeyAndShiftF10_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("right mouse button") << 0;
        QTest::newRow("Menu key") << 1;
        QTest::newRow("Shift+F10") << 2;
    }
    void menuOpensFromTheMouseTheMenuKeyAndShiftF10()
    {
        QFETCH(int, way);
        QMenu* menu = m_form->viewMenu();
        QVERIFY(!menu->isVisible());
        // Through the window, as the platform delivers a click, so that Qt
        // makes the context menu event of it.
        if (way == 0)
            QTest::mouseClick(m_form->windowHandle(), Qt::RightButton, {},
                              m_form->schematicView()->mapTo(m_form.get(), QPoint(400, 200)));
        else if (way == 1)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Menu);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(menu->isVisible());
        menu->close();
        QCOMPARE(m_form->panel(), circuit::startPanel());
    }

    // Gate delays: the keys walk the delays of the press played last, the
    // timing diagram's counter follows, F5 plays on, and every gate that
    // switches at the delay on screen is framed.
    void gateDelaysStepByKeysBesideTheTimingDiagram()
    {
        reach(14, 1);
        QVERIFY(!m_form->timingWindow());
        QAction* delays = menuAction(m_form->viewMenu(), QStringLiteral("Gate delays"));
        QVERIFY(delays);
        delays->trigger();
        QVERIFY(m_form->views().gateDelays);
        QVERIFY(m_form->timingWindow() && m_form->timingWindow()->isVisible());
        const circuit::DelayedPress press = circuit::delaysOfPress(testing_support::panelAt(14, 1), 4);
        QCOMPARE(press.settledAfter(), 9);

        m_form->button(4)->click();
        QVERIFY(m_form->isPlaying());
        const auto counter = [this] { return m_form->timingWindow()->counter(); };
        QCOMPARE(counter(), QStringLiteral("delay 0 of 9"));
        QTest::keyClick(m_form.get(), Qt::Key_PageDown);
        QVERIFY(!m_form->isPlaying());
        QCOMPARE(counter(), QStringLiteral("delay 1 of 9"));
        QCOMPARE(m_form->view().framedGates, press.switched[1]);
        QVERIFY(!m_clock.isPending());
        QTest::keyClick(m_form.get(), Qt::Key_End);
        QCOMPARE(counter(), QStringLiteral("settled after 9 gate delays"));
        verifyShows(testing_support::panelAt(15, 1));
        QTest::keyClick(m_form.get(), Qt::Key_Home);
        QTest::keyClick(m_form.get(), Qt::Key_PageUp);
        QCOMPARE(counter(), QStringLiteral("delay 0 of 9"));
        QCOMPARE(m_form->label(13)->caption(), QStringLiteral("15?"));
        QTest::keyClick(m_form.get(), Qt::Key_F5);
        QVERIFY(m_form->isPlaying());
        QCOMPARE(playToTheEnd(), 10);
        verifyShows(testing_support::panelAt(15, 1));
        QVERIFY(!m_form->timingWindow()->diagram().isNull());

        delays->trigger();
        QVERIFY(!m_form->timingWindow()->isVisible());
    }

    // The worst case starts from 3 + 15 as gate delays; a click on a gate,
    // or its item in the menu, adds its row to the timing diagram and takes
    // it away again, and the drawing takes no clicks with the view off.
    void worstCaseAndGatesPickedForTheTimingDiagram()
    {
        const auto clickGate = [this](circuit::Net gate) {
            const schematic::Rect box = schematic::gateFrameBox(gate);
            QTest::mouseClick(m_form->schematicView(), Qt::LeftButton, {}, QPoint(box.x + 6, box.y + 6));
        };
        clickGate(circuit::Net::M2_2);
        QVERIFY(!m_form->timingWindow());
        QVERIFY(m_form->panel() == circuit::startPanel());

        QAction* worst = menuAction(m_form->viewMenu(), QStringLiteral("Worst case: 3 + 15, press A1"));
        QVERIFY(worst);
        worst->trigger();
        QVERIFY(m_form->views().gateDelays);
        QVERIFY(m_form->isPlaying());
        QCOMPARE(m_form->timingWindow()->counter(), QStringLiteral("delay 0 of 10"));
        const int standardHeight = m_form->timingWindow()->diagram().height();

        clickGate(circuit::Net::M2_2);
        QCOMPARE(m_form->timingWindow()->diagram().height(), standardHeight + schematic::kTimingRowHeight);
        QMenu* gates = menuAction(m_form->viewMenu(), QStringLiteral("Gates in the timing diagram"))->menu();
        QVERIFY(menuAction(gates, QStringLiteral("M2_2"))->isChecked());
        menuAction(gates, QStringLiteral("N1_0"))->trigger();
        QCOMPARE(m_form->timingWindow()->diagram().height(), standardHeight + 2 * schematic::kTimingRowHeight);
        // A screen reader finds the new row as the window's last line, over its waveform.
        QAccessibleInterface* timingFace = QAccessible::queryAccessibleInterface(m_form->timingWindow());
        QAccessibleInterface* lastLine = nullptr;
        for (int i = 0; i < timingFace->childCount(); ++i)
            if (QAccessibleInterface* line = timingFace->child(i); line->role() == QAccessible::StaticText)
                lastLine = line;
        QVERIFY(lastLine);
        QCOMPARE(lastLine->text(QAccessible::Name),
                 QStringLiteral("N1_0: 0 before the press, then 0 0 0 0 0 0 0 0 0 0 0; at delay 0: 0"));
        QCOMPARE(lastLine->parent(), timingFace);
        QCOMPARE(timingFace->indexOfChild(lastLine), timingFace->childCount() - 2);  // the readouts after it
        QCOMPARE(lastLine->rect().height(), schematic::kTimingRowHeight);
        QVERIFY(QRect(m_form->timingWindow()->mapToGlobal(QPoint(0, 0)), m_form->timingWindow()->size())
                    .contains(lastLine->rect()));
        clickGate(circuit::Net::M2_2);
        QVERIFY(!menuAction(gates, QStringLiteral("M2_2"))->isChecked());
        QCOMPARE(m_form->timingWindow()->diagram().height(), standardHeight + schematic::kTimingRowHeight);

        // P plays and pauses as F5 does.
        QTest::keyClick(m_form.get(), Qt::Key_P);
        QVERIFY(!m_form->isPlaying());
        QTest::keyClick(m_form.get(), Qt::Key_P);
        QVERIFY(m_form->isPlaying());
        playToTheEnd();
        verifyShows(testing_support::panelAt(1, 15));
    }

    // The exercise's window by keyboard: it opens on sum bit 4, after the
    // task; Tab follows the screen; a label's key moves the focus and
    // changes nothing; the closed gate list's arrows move through the gates
    // and Enter predicts the one shown, once; a sum out of range is refused
    // on screen and is no miss; Check takes the sum typed, Enter or not.
    void exerciseWindowByKeyboard()
    {
        reach(7, 1);
        session::ViewOptions views;
        views.exercise = session::ExerciseView::HideSum;
        m_form->setViews(views);
        nand_adder::ExerciseWindow* window = m_form->exerciseWindow();
        QVERIFY(window && window->isVisible());
        QApplication::setActiveWindow(window);
        QTRY_VERIFY(window->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), window->sumBitButton(4));
        // A frame with its title; no button claims to control it.
        QCOMPARE(QAccessible::queryAccessibleInterface(window)->role(), QAccessible::Window);
        QCOMPARE(QAccessible::queryAccessibleInterface(window)->text(QAccessible::Name), QStringLiteral("Exercise"));
        for (QPushButton* button : {window->sumBitButton(4), window->checkButton(), window->nextButton()})
            QVERIFY(QAccessible::queryAccessibleInterface(button)->relations(QAccessible::Controlled).isEmpty());

        QList<QWidget*> order;
        for (QWidget* widget = window->sumBitButton(4); order.size() < 10; widget = widget->nextInFocusChain())
            if (widget->focusPolicy() & Qt::TabFocus)
                order << widget;
        const QList<QWidget*> expected{window->sumBitButton(4), window->sumBitButton(3), window->sumBitButton(2),
                                       window->sumBitButton(1), window->sumBitButton(0), window->sumField(),
                                       window->gateList(),      window->checkButton(),   window->nextButton()};
        QCOMPARE(order.mid(0, expected.size()), expected);
        QVERIFY(order.at(expected.size())->inherits("QLabel"));  // the task, before sum bit 4 again

        window->sumBitButton(0)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_B, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), window->sumBitButton(4));
        QCOMPARE(window->sumBitButton(4)->text(), QStringLiteral("?"));

        QTest::keyClick(window, Qt::Key_G, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), window->gateList());
        QTest::keyClick(window->gateList(), Qt::Key_Down);
        QTest::keyClick(window->gateList(), Qt::Key_Down);
        QCOMPARE(window->gateList()->currentText(), QStringLiteral("N3_0"));
        QVERIFY(m_form->session().exercise().predictedGates().empty());
        QTest::keyClick(window->gateList(), Qt::Key_Return);
        QCOMPARE(m_form->presenter().exercisePanel().gatesLine, "Gates predicted: N3_0 = 0");
        QCOMPARE(window->gateList()->currentText(), QStringLiteral("N3_0"));

        QTest::keyClicks(window->sumField(), QStringLiteral("99"));
        QTest::keyClick(window->sumField(), Qt::Key_Return);
        QCOMPARE(window->verdictText(), QStringLiteral("'99' is not a sum from 0 to 31."));
        window->checkButton()->click();
        QCOMPARE(window->verdictText(), QStringLiteral("'99' is not a sum from 0 to 31."));
        QCOMPARE(m_form->session().exercise().tallyChecked(), 0);
        QVERIFY(m_form->session().isPredicting());

        window->sumField()->clear();
        QTest::keyClicks(window->sumField(), QStringLiteral("8"));
        window->checkButton()->click();
        QCOMPARE(window->verdictText(), QStringLiteral("this task: 5 of 6 right. N3_0 is 1, not 0."));
        QCOMPARE(window->tallyText(), QStringLiteral("all tasks so far: 0 of 1 right"));
    }

    // An exercise from the menu: the state on screen is the task, its sum
    // hidden; the prediction typed in shows in the readouts; Check reveals,
    // marks it and counts it; Next sets another task; every level can be
    // hidden too.
    // The command line's list, as main() hands it on after the state and
    // the views: its first task whatever the state, Next waiting for each
    // check, and the list's result in the exercise window's tally.
    void taskListFromTheCommandLine()
    {
        const nand_adder::ProgramArguments parsed
            = nand_adder::parseProgramArguments({"nand-adder", "--exercise=all", "--tasks", "3+15:A1,7+1"});
        QVERIFY(!parsed.error);
        m_form->setOperands(9, 6);
        m_form->setViews(parsed.options.views);
        m_form->startTaskList(parsed.options.tasks);
        nand_adder::ExerciseWindow* window = m_form->exerciseWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->taskText(),
                 QStringLiteral("From A = 3, B = 15, what does pressing A bit 1 show? Predict the sum bits."));
        QCOMPARE(m_form->label(11)->caption(), QStringLiteral("3"));
        QVERIFY2(m_form->view().hides(circuit::Net::N1_0), "every level hidden, as --exercise=all says");
        window->nextButton()->click();
        QCOMPARE(window->verdictText(), QStringLiteral("Check this task first: the list goes on after it."));
        QTest::keyClicks(window->sumField(), QStringLiteral("16"));
        window->checkButton()->click();
        QCOMPARE(window->tallyText(), QStringLiteral("all tasks so far: 1 of 1 right; task 1 of 2"));
        playToTheEnd();
        window->nextButton()->click();
        QCOMPARE(window->taskText(), QStringLiteral("What is A = 7 plus B = 1? Predict the sum bits."));
        window->checkButton()->click();
        QCOMPARE(window->tallyText(), QStringLiteral("1 of 2 tasks right. Next starts the list again."));
    }

    void exerciseFromTheMenu()
    {
        reach(7, 1);
        QAction* exercise = menuAction(m_form->viewMenu(), QStringLiteral("Exercise: predict, then press"));
        QVERIFY(exercise);
        exercise->trigger();
        nand_adder::ExerciseWindow* window = m_form->exerciseWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->taskText(), QStringLiteral("What is A = 7 plus B = 1? Predict the sum bits."));
        QCOMPARE(m_form->label(13)->caption(), QStringLiteral("?"));
        QVERIFY(m_form->view().hides(circuit::Net::S3));
        m_form->button(8)->click();
        // The buttons wait for the check, and say so.
        QCOMPARE(m_form->label(11)->caption(), QStringLiteral("7"));
        QCOMPARE(window->verdictText(), QStringLiteral("Predict first: the buttons wait for the check. Use Check."));

        window->sumBitButton(3)->click();
        QTest::mouseClick(m_form->label(8), Qt::LeftButton);  // the readout of sum bit 3
        QCOMPARE(m_form->label(8)->caption(), QStringLiteral("1"));
        QCOMPARE(window->sumBitButton(3)->text(), QStringLiteral("1"));
        QTest::keyClicks(window->sumField(), QStringLiteral("9"));
        QTest::keyClick(window->sumField(), Qt::Key_Return);
        QCOMPARE(m_form->label(13)->caption(), QStringLiteral("9"));
        window->checkButton()->click();
        QCOMPARE(window->verdictText(), QStringLiteral("this task: 4 of 5 right. Sum bit 0 is 0, not 1."));
        QCOMPARE(window->tallyText(), QStringLiteral("all tasks so far: 0 of 1 right"));
        verifyShows(testing_support::panelAt(7, 1));
        QVERIFY(!window->checkButton()->isEnabled());

        window->nextButton()->click();
        QVERIFY(m_form->session().isPredicting());
        QVERIFY(window->verdictText().isEmpty());

        // The worst case is the next task; its own button checks it as Check does.
        menuAction(m_form->viewMenu(), QStringLiteral("Worst case: 3 + 15, press A1"))->trigger();
        QCOMPARE(window->taskText(),
                 QStringLiteral("From A = 3, B = 15, what does pressing A bit 1 show? Predict the sum bits."));
        m_form->button(1)->click();
        QCOMPARE(window->verdictText(),
                 QStringLiteral("Predict first: the buttons wait for the check. Press A bit 1 to check."));
        window->sumBitButton(4)->click();
        window->sumBitButton(4)->click();  // ? 0 1: 18 is 10010
        m_form->button(3)->click();
        // A task is right only as a whole: one bit right of five predicted is not.
        QCOMPARE(
            window->verdictText(),
            QStringLiteral("this task: 1 of 1 right. The task counts as right only with every sum bit predicted."));
        QCOMPARE(window->tallyText(), QStringLiteral("all tasks so far: 0 of 2 right"));
        QVERIFY(!window->checkButton()->isEnabled());
        playToTheEnd();
        verifyShows(testing_support::panelAt(1, 15));
        window->nextButton()->click();
        QAction* hideAll = menuAction(m_form->viewMenu(), QStringLiteral("Hide all levels"));
        hideAll->trigger();
        QVERIFY(m_form->view().hides(circuit::Net::N1_0));
        exercise->trigger();
        QVERIFY(!window->isVisible());
        QVERIFY(!m_form->view().hides(circuit::Net::S3));
        QVERIFY(m_form->label(13)->caption() != QStringLiteral("?"));
    }

    // An extra window closed from its title bar takes its view off, the menu
    // unticked and the buttons free; ticking the view brings it back.
    void closingAnExtraWindowSwitchesItsViewOff_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("exercise");
        QTest::newRow("the timing diagram") << QStringLiteral("Gate delays") << false;
        QTest::newRow("the exercise") << QStringLiteral("Exercise: predict, then press") << true;
    }
    void closingAnExtraWindowSwitchesItsViewOff()
    {
        QFETCH(QString, entry);
        QFETCH(bool, exercise);
        testing_support::setSlowMotion(*m_form, std::nullopt);
        QAction* action = menuAction(m_form->viewMenu(), entry);
        QVERIFY(action);
        const auto window = [this, exercise]() -> QWidget* {
            if (exercise)
                return m_form->exerciseWindow();
            return m_form->timingWindow();
        };
        for (int round = 0; round < 2; ++round) {
            action->trigger();
            QVERIFY(action->isChecked());
            QVERIFY(window() && window()->isVisible());
            QVERIFY(window()->close());
            QVERIFY(!window()->isVisible());
            QVERIFY(!action->isChecked());
            QVERIFY(!m_form->views().gateDelays);
            QVERIFY(m_form->views().exercise == session::ExerciseView::Off);
            QVERIFY(!m_form->session().isPredicting());
            QCOMPARE(m_form->label(13)->caption().toStdString(), m_form->panel().labelCaption(13));
            const circuit::Panel before = m_form->panel();
            m_form->button(8)->click();
            verifyShows(afterPresses(before, {8}));
        }
    }

    // Every view is a check item; choosing one repaints the whole frame in it.
    void menuItemsSwitchTheViews()
    {
        testing_support::setSlowMotion(*m_form, std::nullopt);
        reach(9, 6);
        testing_support::setSlowMotion(*m_form, std::nullopt);
        QMenu* menu = m_form->viewMenu();
        QAction* slow = menuAction(menu, "Slow motion");
        QAction* marks = menuAction(menu, "0 and 1 marks");
        QAction* palette = menuAction(menu, "Colour-blind palette");
        QAction* speed = menuAction(menu, "500 ms per step");
        QVERIFY(slow && marks && palette && speed);
        QVERIFY(!slow->isChecked() && !marks->isChecked() && !palette->isChecked());

        marks->trigger();
        QVERIFY(m_form->view().marks);
        verifyShows(testing_support::panelAt(9, 6), viewWith(true, false));
        palette->trigger();
        verifyShows(testing_support::panelAt(9, 6), viewWith(true, true));
        marks->trigger();
        verifyShows(testing_support::panelAt(9, 6), viewWith(false, true));

        slow->trigger();
        QCOMPARE(m_form->views().stepMilliseconds, std::optional<int>(150));
        speed->trigger();
        QCOMPARE(m_form->views().stepMilliseconds, std::optional<int>(500));
        QVERIFY(slow->isChecked());
        m_form->button(4)->click();
        QCOMPARE(m_clock.milliseconds(), 500);
        slow->trigger();
        QCOMPARE(m_form->views().stepMilliseconds, std::nullopt);
        QVERIFY(!m_form->isPlaying());
        verifyShows(testing_support::panelAt(8, 6), viewWith(false, true));
    }

    // The number views from the menu at 7 + 1: the readouts, the flag V in
    // the drawing and the line on why, in slow motion only once the press
    // has played; unsigned again is the classic window, pixel for pixel.
    void numberViewsFromTheMenu()
    {
        reach(7, 0);
        QMenu* menu = m_form->viewMenu();
        QAction* unsignedNumbers = menuAction(menu, "Unsigned numbers");
        QAction* signedNumbers = menuAction(menu, "Signed numbers (two's complement)");
        QAction* hexNumbers = menuAction(menu, "Hex numbers");
        QVERIFY(unsignedNumbers && signedNumbers && hexNumbers);
        QVERIFY(unsignedNumbers->isChecked());
        const QImage classic = nand_adder::renderClientArea(*m_form);

        signedNumbers->trigger();
        QVERIFY(signedNumbers->isChecked() && !unsignedNumbers->isChecked());
        QCOMPARE(m_form->views().numbers, circuit::NumberView::Signed);
        QVERIFY(m_form->overflowLine()->isVisible());
        QCOMPARE(m_form->overflowLine()->text(),
                 QStringLiteral("7 + 0 = 7: no overflow, the carry into bit 3 equals the carry out"));
        m_form->button(8)->click();  // B0: 7 + 1, played in slow motion
        QVERIFY(m_form->isPlaying());
        QVERIFY(!m_form->overflowLine()->isVisible());
        playToTheEnd();
        circuit::Panel expected = testing_support::panelAt(7, 1);
        circuit::writeNumbers(expected, circuit::NumberView::Signed);
        schematic::View flagged;
        flagged.overflowFlag = true;
        verifyShows(expected, flagged);
        QCOMPARE(m_form->label(13)->caption(), QStringLiteral("-8"));
        QVERIFY(m_form->overflowLine()->isVisible());
        QCOMPARE(m_form->overflowLine()->text(),
                 QStringLiteral("7 + 1 = -8: overflow, the carry into bit 3 differs from the carry out"));
        // The line lies on no label or button, and grows with the zoom.
        for (int l = 1; l <= 13; ++l)
            QVERIFY(!m_form->label(l)->geometry().intersects(m_form->overflowLine()->geometry()));
        for (int b = 1; b <= 8; ++b)
            QVERIFY(!m_form->button(b)->geometry().intersects(m_form->overflowLine()->geometry()));
        const QRect atOne = m_form->overflowLine()->geometry();
        m_form->setZoom(2);
        QCOMPARE(m_form->overflowLine()->geometry(), QRect(atOne.topLeft() * 2, atOne.size() * 2));
        m_form->setZoom(1);

        hexNumbers->trigger();
        circuit::writeNumbers(expected, circuit::NumberView::Hex);
        verifyShows(expected);
        QCOMPARE(m_form->label(11)->caption(), QStringLiteral("0x7"));
        QVERIFY(!m_form->overflowLine()->isVisible());

        unsignedNumbers->trigger();
        verifyShows(testing_support::panelAt(7, 1));
        m_form->button(8)->click();
        playToTheEnd();
        QCOMPARE(nand_adder::renderClientArea(*m_form), classic);
    }

    // The menu is the core's table: each entry in order with its words and
    // keys, ticked and enabled as the table says for the views on, so that
    // hiding every level and the playback's commands wait until they can
    // do something. The gates' submenu ticks the gates added.
    void menuIsTheViewsTable_data()
    {
        QTest::addColumn<session::ViewOptions>("views");
        session::ViewOptions views;
        QTest::newRow("every view off") << views;
        views.stepMilliseconds = 500;
        views.marks = true;
        QTest::newRow("slow motion and marks") << views;
        views = {};
        views.gateDelays = true;
        views.numbers = circuit::NumberView::Hex;
        QTest::newRow("gate delays in hex") << views;
        views.exercise = session::ExerciseView::HideAll;
        views.palette = schematic::Palette::ColourBlind;
        QTest::newRow("an exercise, every level hidden") << views;
    }
    void menuIsTheViewsTable()
    {
        QFETCH(session::ViewOptions, views);
        m_form->setViews(views);
        QCOMPARE(m_form->views(), views);
        const QList<QAction*> actions = m_form->viewMenu()->actions();
        qsizetype at = 0;
        for (std::size_t i = 0; i < session::kViewsMenu.size(); ++i) {
            const session::ViewsMenuEntry& entry = session::kViewsMenu[i];
            if (entry.command == session::ViewsCommand::Separator && i + 1 == session::kViewsMenu.size())
                break;
            // The step time that no preset has, hidden here, follows the presets.
            while (at < actions.size() && !actions[at]->isVisible())
                ++at;
            QVERIFY(at < actions.size());
            QAction* action = actions[at++];
            const QString words = QString::fromStdString(session::wordsOf(entry, nand_adder::translatedText));
            QCOMPARE(action->isSeparator(), entry.command == session::ViewsCommand::Separator);
            if (action->isSeparator())
                continue;
            QCOMPARE(action->text(), words);
            QCOMPARE(action->isCheckable(), session::isCheckable(entry));
            QVERIFY2(!action->isCheckable() || action->isChecked() == session::isChecked(entry, views),
                     qPrintable(words));
            QVERIFY2(action->isEnabled() == session::isEnabled(entry, views, m_form->session().stepCount() > 0),
                     qPrintable(words));
            const auto keys = std::count_if(entry.keys.begin(), entry.keys.end(),
                                            [](std::string_view key) { return !key.empty(); });
            QCOMPARE(action->shortcuts().size(), qsizetype(keys));
            for (const QKeySequence& key : action->shortcuts())
                QVERIFY2(!key.isEmpty() && m_form->actions().contains(action), qPrintable(words));
        }
        // After the table, the window's own: its keys to its other windows.
        QCOMPARE(at + 3, actions.size());
        QVERIFY(actions[at]->isSeparator());
        QCOMPARE(actions[at + 1]->shortcut(), QKeySequence(Qt::Key_F6));
        QCOMPARE(actions[at + 2]->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F6));

        // With nothing played yet the playback's commands wait; a press
        // played step by step gives them something to do.
        QAction* play = menuAction(m_form->viewMenu(), QStringLiteral("Play or pause"));
        const bool playback = views.gateDelays || views.stepMilliseconds;
        QVERIFY(!play->isEnabled());
        m_form->button(4)->click();
        QCOMPARE(play->isEnabled(), playback && views.exercise == session::ExerciseView::Off);

        if (!views.gateDelays)
            return;
        const schematic::Rect box = schematic::gateFrameBox(circuit::Net::N1_0);
        QTest::mouseClick(m_form->schematicView(), Qt::LeftButton, {}, QPoint(box.x + 6, box.y + 6));
        QMenu* gates = menuAction(m_form->viewMenu(), QStringLiteral("Gates in the timing diagram"))->menu();
        // The carries' and sum bits' rows are always in the diagram: ticked, and not to be chosen.
        static const QStringList kAlwaysShown{"C0", "C1", "C2", "C3", "S0", "S1", "S2", "S3"};
        for (QAction* gate : gates->actions()) {
            if (gate->isSeparator())
                continue;
            const bool always = kAlwaysShown.contains(gate->text());
            QCOMPARE(gate->isChecked(),
                     always || (!m_form->session().isPredicting() && gate->text() == QStringLiteral("N1_0")));
            QCOMPARE(gate->isEnabled(), !always);
        }
    }

    // An entry that cannot be chosen looks so: written in grey, not in the
    // black of the others.
    void disabledEntriesAreWrittenInGrey()
    {
        QMenu* menu = m_form->viewMenu();
        QAction* hideAll = menuAction(menu, QStringLiteral("Hide all levels"));
        QAction* marks = menuAction(menu, QStringLiteral("0 and 1 marks"));
        QVERIFY(hideAll && !hideAll->isEnabled() && marks->isEnabled());
        menu->popup(QPoint(0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        const QImage shot = menu->grab().toImage();
        menu->hide();
        const auto blackIn = [&shot, menu](QAction* action) {
            const QRect row = menu->actionGeometry(action);
            int black = 0;
            for (int y = row.top(); y <= row.bottom(); ++y)
                for (int x = row.left(); x <= row.right(); ++x)
                    black += shot.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
            return black;
        };
        QVERIFY(blackIn(marks) > 20);
        QCOMPARE(blackIn(hideAll), 0);
    }

    // What the command line sets shows in the menu, a speed that no preset
    // has included.
    void menuShowsTheViewsSetFromOutside()
    {
        testing_support::setSlowMotion(*m_form, 333);
        testing_support::setMarks(*m_form, true);
        testing_support::setPalette(*m_form, schematic::Palette::ColourBlind);
        QMenu* menu = m_form->viewMenu();
        QVERIFY(menuAction(menu, "Slow motion")->isChecked());
        QVERIFY(menuAction(menu, "0 and 1 marks")->isChecked());
        QVERIFY(menuAction(menu, "Colour-blind palette")->isChecked());
        QAction* other = menuAction(menu, "333 ms per step");
        QVERIFY(other && other->isVisible() && other->isChecked());
        QVERIFY(!menuAction(menu, "150 ms per step")->isChecked());
        testing_support::setSlowMotion(*m_form, 1000);
        QVERIFY(!other->isVisible());
        QVERIFY(menuAction(menu, "1000 ms per step")->isChecked());
    }

    // Labels lie above the drawing: no mark may lie under one, even with
    // the widest captions ("15", "15", "30"), nor under a button.
    void marksLieUnderNoLabelOrButton()
    {
        testing_support::setSlowMotion(*m_form, std::nullopt);
        reach(15, 15);
        testing_support::setMarks(*m_form, true);
        QCOMPARE(m_form->label(13)->caption(), QStringLiteral("30"));
        for (const schematic::Rect& box : schematic::kMarkBoxes) {
            const QRect mark(box.x - 1, box.y - 1, box.width + 2, box.height + 2);
            for (int l = 1; l <= 13; ++l)
                QVERIFY2(!m_form->label(l)->geometry().intersects(mark), qPrintable(QStringLiteral("Label%1").arg(l)));
            for (int b = 1; b <= 8; ++b)
                QVERIFY(!m_form->button(b)->geometry().intersects(mark));
        }
    }
};

int main(int argc, char** argv) { return runWindowTest<SlowMotionTest>(argc, argv); }

#include "slow_motion_test.moc"
