// The window and the page are two copies of one presenter's screen: driven
// by the same random moves (presses, playback steps, menu choices, clicks
// on gates, exercise moves), they show the same captions, menu ticks and
// entries enabled, timing counter, exercise texts and overflow line after
// every move. The page is its module's C++ (web/page_presenter.h), read
// back from the JSON it hands the page; the window is TForm1 offscreen.
#include "exercise_window.h"
#include "form_views.h"
#include "json_value.h"
#include "page_presenter.h"
#include "tform1.h"
#include "timing_window.h"
#include "window_test_main.h"

#include "circuit/netlist.h"
#include "session/views_menu.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using nand_adder::TForm1;
using session::kViewsMenu;

namespace {

// What the page shows, kept as the page keeps it: each field of an update
// replaces the one before, the rest stays.
struct PageScreen {
    std::map<int, std::string> labels;
    std::vector<std::pair<bool, bool>> menu;  // checked, enabled for each entry
    bool timingShown = false;
    std::string counter;
    bool exerciseShown = false;
    std::string task, verdict, tally, gatesText;
    std::vector<std::string> sumBits;  // bit 4 first
    std::string overflow;

    void take(const JsonValue& update)
    {
        if (update.has("labels"))
            for (std::size_t i = 0; i < update["labels"].size(); ++i)
                labels[int(update["labels"][i][0].integer())] = update["labels"][i][1].text();
        if (update.has("views")) {
            menu.clear();
            for (std::size_t i = 0; i < update["views"]["menu"].size(); ++i)
                menu.emplace_back(update["views"]["menu"][i][0].truth(), update["views"]["menu"][i][1].truth());
        }
        if (update.has("timing")) {
            timingShown = update["timing"]["shown"].truth();
            counter = update["timing"]["counter"].text();
        }
        if (update.has("exercise")) {
            const JsonValue& exercise = update["exercise"];
            exerciseShown = exercise["shown"].truth();
            task = exercise["task"].text();
            verdict = exercise["verdict"].text();
            tally = exercise["tally"].text();
            gatesText = exercise["gatesText"].text();
            sumBits.clear();
            for (std::size_t i = 0; i < exercise["bits"].size(); ++i)
                sumBits.push_back(exercise["bits"][i][0].text());
        }
        if (update.has("overflow"))
            overflow = update["overflow"].text();
    }
};

// A page of its own: its presenter, frame and timing pixels.
struct Page {
    std::vector<std::uint32_t> pixels
        = std::vector<std::uint32_t>(std::size_t(schematic::kDrawingWidth) * schematic::kDrawingHeight);
    std::vector<std::uint32_t> timing
        = std::vector<std::uint32_t>(std::size_t(web::kLargestTimingDiagram.width) * web::kLargestTimingDiagram.height);
    web::PagePresenter presenter{{pixels.data(), schematic::kDrawingWidth, schematic::kDrawingHeight,
                                  schematic::kDrawingWidth, schematic::PixelOrder::RgbaBytes},
                                 timing};
    PageScreen screen;

    void take(const std::string& json) { screen.take(parseJson(json)); }
};

// The window's menu actions, each by its entry of kViewsMenu: the menu is
// built in the table's order, a separator for each but the last, the
// submenu's own action for the gates, and one action after the step times
// for a step time no preset has.
std::vector<QAction*> actionsByEntry(const TForm1& form)
{
    const QList<QAction*> actions = form.viewMenu()->actions();
    std::vector<QAction*> byEntry(kViewsMenu.size(), nullptr);
    qsizetype at = 0;
    for (std::size_t i = 0; i < kViewsMenu.size(); ++i) {
        const session::ViewsMenuEntry& entry = kViewsMenu[i];
        if (entry.command == session::ViewsCommand::Separator) {
            at += i + 1 < kViewsMenu.size() ? 1 : 0;
            continue;
        }
        byEntry[i] = actions[at++];
        const bool lastStepTime = entry.command == session::ViewsCommand::StepTime
            && kViewsMenu[i + 1].command != session::ViewsCommand::StepTime;
        if (lastStepTime)
            ++at;
    }
    return byEntry;
}

}  // namespace

class FrontEndsAgreeTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> m_form;
    nand_adder::ManualStepClock m_clock;
    std::unique_ptr<Page> m_page;
    std::vector<QAction*> m_actions;

    void start()
    {
        // The last window's step, still held, is dropped with it.
        if (m_form)
            m_form->setStepClock(nullptr);
        m_form = std::make_unique<TForm1>();
        m_form->setStepClock(&m_clock);
        // Shown, as its extra windows follow the presenter only while on screen.
        m_form->show();
        m_page = std::make_unique<Page>();
        m_page->take(m_page->presenter.start());
        m_actions = actionsByEntry(*m_form);
    }

    // Every text, tick and count that both show, compared; `where` names
    // the moves so far.
    void verifyTheSame(const QString& where)
    {
        const PageScreen& page = m_page->screen;
        for (int label = 1; label <= circuit::kLabelCount; ++label)
            QVERIFY2(m_form->label(label)->caption().toStdString() == page.labels.at(label),
                     qPrintable(where + QStringLiteral(": Label%1").arg(label)));
        for (std::size_t i = 0; i < kViewsMenu.size(); ++i) {
            const QAction* action = m_actions[i];
            if (action == nullptr)
                continue;
            const QString entry = where + QStringLiteral(": menu entry %1").arg(i);
            QVERIFY2(action->isEnabled() == page.menu[i].second, qPrintable(entry + QStringLiteral(" enabled")));
            if (action->isCheckable())
                QVERIFY2(action->isChecked() == page.menu[i].first, qPrintable(entry + QStringLiteral(" ticked")));
        }
        const nand_adder::TimingWindow* timing = m_form->timingWindow();
        QVERIFY2((timing != nullptr && m_form->presenter().timingPanel().shown) == page.timingShown,
                 qPrintable(where + QStringLiteral(": timing shown")));
        if (page.timingShown)
            QVERIFY2(timing->counter().toStdString() == page.counter,
                     qPrintable(where
                                + QStringLiteral(": counter '%1' against '%2'")
                                      .arg(timing->counter(), QString::fromStdString(page.counter))));
        const nand_adder::ExerciseWindow* exercise = m_form->exerciseWindow();
        QVERIFY2((exercise != nullptr && m_form->presenter().exercisePanel().shown) == page.exerciseShown,
                 qPrintable(where + QStringLiteral(": exercise shown")));
        if (page.exerciseShown) {
            QVERIFY2(exercise->taskText().toStdString() == page.task, qPrintable(where + QStringLiteral(": task")));
            QVERIFY2(exercise->verdictText().toStdString() == page.verdict,
                     qPrintable(where + QStringLiteral(": verdict")));
            QVERIFY2(exercise->tallyText().toStdString() == page.tally, qPrintable(where + QStringLiteral(": tally")));
            QVERIFY2(exercise->gatesText().toStdString() == page.gatesText,
                     qPrintable(where
                                + QStringLiteral(": gates '%1' against '%2'")
                                      .arg(exercise->gatesText(), QString::fromStdString(page.gatesText))));
            for (int bit = 0; bit < session::kSumBitCount; ++bit)
                QVERIFY2(exercise->sumBitButton(bit)->text().toStdString()
                             == page.sumBits[std::size_t(session::kSumBitCount - 1 - bit)],
                         qPrintable(where + QStringLiteral(": sum bit %1").arg(bit)));
        }
        QVERIFY2(m_form->presenter().overflowLine() == page.overflow, qPrintable(where + QStringLiteral(": overflow")));
    }

    // Entry `index` of the menu chosen in both, ticked `on` where it is a
    // check: a check's action is triggered only where that ticks it so, a
    // choice's and a command's always.
    void choose(std::size_t index, bool on)
    {
        QAction* action = m_actions[index];
        const bool check = session::lookOf(kViewsMenu[index].command).kind == session::EntryKind::Check;
        if (action != nullptr && (!check || action->isChecked() != on))
            action->trigger();
        m_page->take(m_page->presenter.choose(int(index), on));
    }

    static std::size_t entryOf(session::ViewsCommand command)
    {
        for (std::size_t i = 0; i < kViewsMenu.size(); ++i)
            if (kViewsMenu[i].command == command)
                return i;
        return 0;
    }

private slots:
    // The disagreements seen once, as fixed moves.
    void theCasesSeenOnceAgree()
    {
        using session::ViewsCommand;
        // Gate delays on and a press played, then the exercise on: one counter.
        start();
        choose(entryOf(ViewsCommand::GateDelays), true);
        m_form->Button3Click();
        m_page->take(m_page->presenter.press(3, false));
        while (m_clock.advance())
            m_page->take(m_page->presenter.advance());
        choose(entryOf(ViewsCommand::Exercise), true);
        verifyTheSame(QStringLiteral("delays, A1, exercise"));
        QCOMPARE(m_form->timingWindow()->counter(), QStringLiteral("the press shows after the check"));

        // Slow motion on and no press yet: the playback's entries are disabled in both.
        start();
        choose(entryOf(ViewsCommand::SlowMotion), true);
        verifyTheSame(QStringLiteral("slow motion, no press"));
        QVERIFY(!m_actions[entryOf(ViewsCommand::PlayOrPause)]->isEnabled());
    }

    void randomMovesAgreeAfterEveryMove()
    {
        std::mt19937 random(37);
        for (int round = 0; round < 40; ++round) {
            start();
            QString where = QStringLiteral("round %1:").arg(round);
            for (int move = 0; move < 100; ++move) {
                switch (random() % 6) {
                case 0:
                case 1: {
                    const int button = 1 + int(random() % circuit::kButtonCount);
                    QMetaObject::invokeMethod(m_form.get(), qPrintable(QStringLiteral("Button%1Click").arg(button)));
                    m_page->take(m_page->presenter.press(button, false));
                    where += QStringLiteral(" press %1").arg(button);
                    break;
                }
                case 2:
                    if (m_clock.advance()) {
                        m_page->take(m_page->presenter.advance());
                        where += QStringLiteral(" step");
                    }
                    break;
                case 3: {
                    const std::size_t entry = random() % kViewsMenu.size();
                    const bool on = random() % 2 == 0;
                    choose(entry, on);
                    where += QStringLiteral(" entry %1 %2").arg(entry).arg(on ? "on" : "off");
                    break;
                }
                case 4: {
                    const circuit::Net gate = circuit::kGates[random() % circuit::kGates.size()].output;
                    emit m_form->schematicView()->gateClicked(gate);
                    m_page->take(m_page->presenter.clickGate(gate));
                    where += QStringLiteral(" gate %1").arg(QString::fromLatin1(circuit::netName(gate).data()));
                    break;
                }
                default:
                    if (m_form->exerciseWindow() != nullptr && m_form->exerciseWindow()->isVisible()) {
                        if (random() % 2 == 0) {
                            const int bit = int(random() % session::kSumBitCount);
                            m_form->exerciseWindow()->sumBitButton(bit)->click();
                            m_page->take(m_page->presenter.cycleSumBit(bit));
                            where += QStringLiteral(" bit %1").arg(bit);
                        } else {
                            m_form->exerciseWindow()->checkButton()->click();
                            m_page->take(m_page->presenter.check({}));
                            where += QStringLiteral(" check");
                        }
                    }
                    break;
                }
                verifyTheSame(where);
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }
};

int main(int argc, char** argv) { return runWindowTest<FrontEndsAgreeTest>(argc, argv); }

#include "front_ends_agree_test.moc"
