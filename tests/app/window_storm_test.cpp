// A storm of seeded random clicks and keys on the real window, offscreen,
// checked against a model of what they should do. Set NAND_ADDER_SEED to
// replay one seed.
#include "client_area.h"
#include "tform1.h"
#include "window_test_main.h"

#include "schematic/painter.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <memory>
#include <random>

using nand_adder::TForm1;

namespace {

// What the storm should have done: the operands and the focused button.
struct Model {
    int a = 0;
    int b = 0;
    // A new window has the focus on Button1. The value stays within 1 to 8, so a window with no
    // button focused, which focusedButton() reports as 0, fails the check.
    int focus = 1;

    // Toggles one bit, so a second press undoes the first. The first button of each row holds the
    // highest bit: Button1 flips 1 << 3 = 8 in a, Button6 flips 1 << 2 = 4 in b. The button must
    // be 1 to 8.
    void press(int button)
    {
        if (button <= 4)
            a ^= 1 << (4 - button);
        else
            b ^= 1 << (8 - button);
    }
};

}  // namespace

// Each event goes to the real window and to a Model, and the two are compared after every
// thousand. A mismatch may thus come from an event well before the one it names.
class WindowStormTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> m_form;

    int focusedButton() const
    {
        for (int b = 1; b <= 8; ++b)
            if (m_form->button(b)->hasFocus())
                return b;
        return 0;
    }

    // Which button, if any, a click at `point` of the client area lands on.
    int buttonAt(QPoint point) const
    {
        // Button geometry is relative to the schematic view, while the point is in the form's
        // coordinates; the two agree at zoom 1 with nothing scrolled.
        for (int b = 8; b >= 1; --b)  // the later button lies on top
            if (m_form->button(b)->geometry().contains(point))
                return b;
        return 0;
    }

    void verifyAgreesWith(const Model& model, const QString& where)
    {
        const circuit::Panel& panel = m_form->panel();
        QVERIFY2(circuit::operandA(panel) == model.a && circuit::operandB(panel) == model.b, qPrintable(where));
        QVERIFY2(circuit::sumFromLevels(panel) == model.a + model.b, qPrintable(where));
        for (int b = 1; b <= 8; ++b)
            QVERIFY2(m_form->button(b)->caption() == QString::fromStdString(panel.buttonCaption(b)), qPrintable(where));
        for (int l = 1; l <= 13; ++l)
            QVERIFY2(m_form->label(l)->caption() == QString::fromStdString(panel.labelCaption(l)), qPrintable(where));
        // These three compare with the model itself, not with the panel's captions, so a wrong
        // caption that the window copies faithfully still fails.
        QVERIFY2(m_form->label(11)->caption() == QString::number(model.a), qPrintable(where));
        QVERIFY2(m_form->label(12)->caption() == QString::number(model.b), qPrintable(where));
        QVERIFY2(m_form->label(13)->caption() == QString::number(model.a + model.b), qPrintable(where));
        QVERIFY2(focusedButton() == model.focus,
                 qPrintable(where
                            + QString(": focus on Button%1, expected Button%2").arg(focusedButton()).arg(model.focus)));
        // The frame is compared with a new drawing of the panel, so one left stale by an earlier
        // event fails.
        QVERIFY2(m_form->schematicView()->frame() == nand_adder::schematicImage(panel), qPrintable(where));
    }

private slots:
    void init()
    {
        m_form = std::make_unique<TForm1>();
        m_form->show();
        // Keys are sent to QApplication::focusWidget(), which is null unless a window of the
        // application is active.
        QApplication::setActiveWindow(m_form.get());
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    void cleanup() { m_form.reset(); }

    void tenThousandRandomClicksAndKeys()
    {
        // A set variable that is not a whole number reads as 0, so the run then uses seed 0.
        const quint32 seed = qEnvironmentVariableIsSet("NAND_ADDER_SEED")
            ? quint32(qEnvironmentVariableIntValue("NAND_ADDER_SEED"))
            : 20261215u;
        // A seed replays the same storm only while the random() calls below keep their number and
        // order.
        std::mt19937 random(seed);
        Model model;
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        };
        const std::array<Key, 10> keys{{{Qt::Key_Tab, Qt::NoModifier},
                                        {Qt::Key_Backtab, Qt::ShiftModifier},
                                        {Qt::Key_Right, Qt::NoModifier},
                                        {Qt::Key_Left, Qt::NoModifier},
                                        {Qt::Key_Up, Qt::NoModifier},
                                        {Qt::Key_Down, Qt::NoModifier},
                                        {Qt::Key_Space, Qt::NoModifier},
                                        {Qt::Key_Return, Qt::NoModifier},
                                        {Qt::Key_Enter, Qt::KeypadModifier},
                                        {Qt::Key_Escape, Qt::NoModifier}}};

        for (int event = 1; event <= 10'000; ++event) {
            const QString where = QStringLiteral("seed %1, event %2").arg(seed).arg(event);
            if (random() % 2 == 0) {
                // Half the clicks aim at the button rows, the rest anywhere in the client area.
                const bool nearButtons = random() % 2 == 0;
                // Near the rows x is 20 to 94 and y 28 to 52 or 396 to 420, so some of these
                // clicks miss; otherwise x is 0 to 750 and y 0 to 473, the whole client area.
                const QPoint point = nearButtons
                    ? QPoint(20 + int(random() % 75), (random() % 2 ? 28 : 396) + int(random() % 25))
                    : QPoint(int(random() % 751), int(random() % 474));
                QWidget* target = m_form->childAt(point);
                QVERIFY2(target, qPrintable(where));
                QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(m_form.get(), point));
                // A click that misses the buttons must change neither an operand nor the focus, so
                // the model stays as it is.
                if (const int button = buttonAt(point)) {
                    model.press(button);
                    model.focus = button;
                }
            } else {
                const Key& key = keys[random() % keys.size()];
                QTest::keyClick(QApplication::focusWidget(), key.key, key.modifiers);
                switch (key.key) {
                case Qt::Key_Tab:
                case Qt::Key_Right:
                case Qt::Key_Down:
                    // From 3 to 4, and from 8 to 8 % 8 + 1 = 1.
                    model.focus = model.focus % 8 + 1;
                    break;
                case Qt::Key_Backtab:
                case Qt::Key_Left:
                case Qt::Key_Up:
                    // One step back without a negative remainder: from 5, 11 % 8 + 1 = 4, and from
                    // 1, 7 % 8 + 1 = 8.
                    model.focus = (model.focus + 6) % 8 + 1;
                    break;
                case Qt::Key_Space:
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    model.press(model.focus);
                    break;
                default:
                    break;
                }
            }
            if (event % 1000 == 0)
                verifyAgreesWith(model, where);
        }
        verifyAgreesWith(model, QStringLiteral("seed %1, at the end").arg(seed));
    }

    void shrinkingToOnePixelAndBackLeavesTheDrawingAlone()
    {
        // A becomes 8 + 1 = 9 and B 4 + 1 = 5, so the drawing compared is not the start state.
        for (int b : {1, 4, 6, 8})
            m_form->button(b)->click();
        const QImage before = nand_adder::renderClientArea(*m_form);
        QScrollArea* area = m_form->scrollArea();
        m_form->resize(1, 1);
        QTRY_VERIFY(area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible());
        for (int b = 1; b <= 13; ++b)
            QCOMPARE(m_form->label(b)->parentWidget(), m_form->schematicView());
        m_form->resize(nand_adder::kClientSize);
        QTRY_VERIFY(!area->horizontalScrollBar()->isVisible() && !area->verticalScrollBar()->isVisible());
        QCOMPARE(nand_adder::renderClientArea(*m_form), before);
        QCOMPARE(m_form->schematicView()->frame(), nand_adder::schematicImage(m_form->panel()));
    }
};

int main(int argc, char** argv) { return runWindowTest<WindowStormTest>(argc, argv); }

#include "window_storm_test.moc"
