// The real main window, driven offscreen with QtTest.
#include "client_area.h"
#include "font/classic_font.h"
#include "tform1.h"
#include "window_test_main.h"

#include "circuit/toggle.h"
#include "schematic/controls.h"
#include "schematic/painter.h"
#include "schematic/scene.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <memory>

using nand_adder::TForm1;

namespace {

// Asks through the interface Qt gives a screen reader. A widget without one yields an empty
// string, which fails against the non-empty texts expected here. Qt keeps the interface, so it is
// not deleted.
QString accessibleText(QWidget* widget, QAccessible::Text which)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(which) : QString();
}

}  // namespace

// Each test function, and each data row, gets its own window from init(), so presses and views
// never carry over. Captions are checked against values written out by hand, the drawing against
// one made afresh from the window's panel.
class WindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> m_form;

    // The window must be shown and active before a test sends keys: hasFocus() is false in an
    // inactive window, and QApplication::focusWidget() would be null.
    void showActive()
    {
        m_form->show();
        QApplication::setActiveWindow(m_form.get());
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    int focusedButton() const
    {
        for (int b = 1; b <= 8; ++b)
            if (m_form->button(b)->hasFocus())
                return b;
        return 0;
    }

private slots:
    void init()
    {
        m_form = std::make_unique<TForm1>();
        showActive();
    }
    void cleanup() { m_form.reset(); }

    void newWindowShowsTheStartState()
    {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Sčítačka 4-bitová"));
        QCOMPARE(m_form->size(), QSize(751, 474));
        for (int b = 1; b <= 8; ++b)
            QCOMPARE(m_form->button(b)->caption(), QStringLiteral("0"));
        // In label order, Label1 first, hence the l - 1 below. Label5 to Label9 are the sum bits
        // from the lowest up, and Label11 to Label13 the numbers A, B and sum.
        const QStringList captions{"A", "B", "LSB", "LSB", "0", "0", "0", "0", "0", "LSB", "0", "0", "0"};
        for (int l = 1; l <= 13; ++l)
            QCOMPARE(m_form->label(l)->caption(), captions[l - 1]);
        QCOMPARE(m_form->panel(), circuit::startPanel());
        QCOMPARE(m_form->schematicView()->frame(), nand_adder::schematicImage(circuit::startPanel()));
        QCOMPARE(focusedButton(), 1);
    }

    // fonts-wine's bitmap MS Sans Serif gives the classic sizes exactly; the
    // 19-pixel readouts use the fallback sans serif, so only their places are pinned.
    void labelsStartAtTheirPlacesAndClassicSizes()
    {
        // Checked first, since with another font the sizes below would differ and the failure
        // would not name the cause.
        QVERIFY2(nand_adder::classicFontAvailable(), "fonts-wine's MS Sans Serif did not load");
        struct Expected {
            int label, left, top, width, height;
        };
        // The sum bits run right to left, 16 pixels apart: bit 0 in Label5 at 718, bit 4 in Label9
        // at 718 - 4 * 16 = 654.
        const Expected classic[] = {
            {3, 72, 16, 20, 13},   {4, 72, 416, 20, 13},  {5, 718, 325, 11, 20}, {6, 702, 325, 11, 20},
            {7, 686, 325, 11, 20}, {8, 670, 325, 11, 20}, {9, 654, 325, 11, 20}, {10, 720, 344, 20, 13},
        };
        for (const Expected& e : classic)
            QCOMPARE(m_form->label(e.label)->geometry(), QRect(e.left, e.top, e.width, e.height));
        // Place i belongs to label i of the next array; the loop's 5 must follow if an entry is
        // added.
        const QPoint fallbackPlaces[] = {{8, 28}, {8, 396}, {16, 4}, {16, 428}, {688, 364}};
        const int fallbackLabels[] = {1, 2, 11, 12, 13};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(m_form->label(fallbackLabels[i])->pos(), fallbackPlaces[i]);
            // A bound, not a size: the fallback font may differ between machines, but the text
            // must still take some room.
            QVERIFY(m_form->label(fallbackLabels[i])->width() >= 10);
        }
        for (int b = 1; b <= 8; ++b)
            QCOMPARE(m_form->button(b)->size(), QSize(17, 17));
    }

    // The vector pictures set the texts where the window's own glyphs stand.
    void textMetricsOfTheCoreAreTheWindowsFonts()
    {
        for (const schematic::TextMetrics& metrics : schematic::kTextMetrics) {
            const nand_adder::ClassicFont font = nand_adder::classicFont(metrics.pixelHeight, true);
            // Stops the test before the font's null glyphs are used below.
            QVERIFY2(font.glyphs != nullptr, "a font file of the window's text is missing");
            QCOMPARE(nand_adder::classicTextSize(font, QStringLiteral("0")).height(), metrics.lineHeight);
            // The baseline counts from the top of the line, which is just what the ascent is.
            QCOMPARE(font.glyphs->ascent(), metrics.baseline);
        }
        // The signed view's line, from the top of its box.
        session::ViewOptions views;
        views.numbers = circuit::NumberView::Signed;
        m_form->setViews(views);
        const QFont lineFont = m_form->overflowLine()->font();
        QCOMPARE(lineFont.pixelSize(), schematic::kOverflowLinePixelHeight);
        QCOMPARE(QFontMetrics(lineFont).ascent(), schematic::kOverflowLineBaseline);
        const schematic::Rect box = schematic::kOverflowLineBox;
        QCOMPARE(m_form->overflowLine()->geometry(), QRect(box.x, box.y, box.width, box.height));
        m_form->setViews({});
    }

    // A worksheet: the drawing blank, the sum readouts empty, the operands
    // kept; back to the classic look, the readouts come back.
    void blankViewLeavesTheSumForTheStudent()
    {
        // 9 + 6 = 15 sets sum bits 0 to 3, so there are non-zero readouts to lose and to bring
        // back.
        for (int button : circuit::pressesToReach(9, 6))
            m_form->button(button)->click();
        session::ViewOptions views;
        views.blank = true;
        m_form->setViews(views);
        // The drawing has its own options type, so the expected picture is made without going
        // through the window's setViews().
        schematic::View blank;
        blank.blank = true;
        QCOMPARE(m_form->schematicView()->frame(), nand_adder::schematicImage(m_form->panel(), blank));
        // The five sum bits and the sum must be empty, not 0, as a 0 would read as an answer.
        for (int label : {5, 6, 7, 8, 9, 13})
            QCOMPARE(m_form->label(label)->caption(), QString());
        QCOMPARE(m_form->label(11)->caption(), QStringLiteral("9"));
        QCOMPARE(m_form->label(12)->caption(), QStringLiteral("6"));
        // Default options switch the blank view off. No button is pressed in between, so the
        // readouts must come back from the panel the window kept.
        m_form->setViews({});
        QCOMPARE(m_form->label(13)->caption(), QStringLiteral("15"));
        QCOMPARE(m_form->label(5)->caption(), QStringLiteral("1"));
        QCOMPARE(m_form->schematicView()->frame(), nand_adder::schematicImage(m_form->panel()));
    }

    void pressesSetCaptionsAndReadouts_data()
    {
        // Each digit is the number of a button, clicked in turn: 1 to 4 toggle A's bits 3 to 0, 5
        // to 8 B's.
        QTest::addColumn<QString>("presses");
        QTest::addColumn<QString>("buttons");   // Button1..Button8
        QTest::addColumn<QString>("readouts");  // Label11 Label12 Label9..Label5 Label13
        QTest::newRow("none") << ""
                              << "00000000"
                              << "0 0 0 0 0 0 0 0";
        QTest::newRow("B0") << "8"
                            << "00000001"
                            << "0 1 0 0 0 0 1 1";
        QTest::newRow("A3") << "1"
                            << "10000000"
                            << "8 0 0 1 0 0 0 8";
        // 15 + 15 = 30 is the largest sum, 11110 in the five sum bits.
        QTest::newRow("15+15") << "12345678"
                               << "11111111"
                               << "15 15 1 1 1 1 0 30";
        // The carry from bit 0 runs through all four places: 1111 + 0001 = 10000.
        QTest::newRow("15+1") << "12348"
                              << "11110001"
                              << "15 1 1 0 0 0 0 16";
        QTest::newRow("8+8") << "15"
                             << "10001000"
                             << "8 8 1 0 0 0 0 16";
        QTest::newRow("twice undoes") << "4444"
                                      << "00000000"
                                      << "0 0 0 0 0 0 0 0";
        // Buttons 1 and 4 make A 9, 6 and 7 make B 4 + 2 = 6, and the second 4 takes A back to 8.
        // The sum is 14, or 01110.
        QTest::newRow("9+6 then A0 off") << "14674"
                                         << "10000110"
                                         << "8 6 0 1 1 1 0 14";
    }
    void pressesSetCaptionsAndReadouts()
    {
        QFETCH(QString, presses);
        QFETCH(QString, buttons);
        QFETCH(QString, readouts);
        // Real mouse clicks, not click(), so that press, release and focus are exercised as well.
        for (QChar digit : presses)
            QTest::mouseClick(m_form->button(digit.digitValue()), Qt::LeftButton);
        QString shownButtons;
        for (int b = 1; b <= 8; ++b)
            shownButtons += m_form->button(b)->caption();
        QCOMPARE(shownButtons, buttons);
        QStringList shownReadouts;
        // Highest sum bit first, so the five read as a binary number.
        for (int l : {11, 12, 9, 8, 7, 6, 5, 13})
            shownReadouts << m_form->label(l)->caption();
        QCOMPARE(shownReadouts.join(' '), readouts);
        QCOMPARE(m_form->schematicView()->frame(), nand_adder::schematicImage(m_form->panel()));
    }

    void focusCyclesThroughTheButtonsWithTabAndArrows_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("step");
        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << 1;
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << -1;
        QTest::newRow("Right") << int(Qt::Key_Right) << int(Qt::NoModifier) << 1;
        QTest::newRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier) << 1;
        QTest::newRow("Left") << int(Qt::Key_Left) << int(Qt::NoModifier) << -1;
        QTest::newRow("Up") << int(Qt::Key_Up) << int(Qt::NoModifier) << -1;
    }
    void focusCyclesThroughTheButtonsWithTabAndArrows()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, step);
        QCOMPARE(focusedButton(), 1);
        int expected = 1;
        // Eight steps go once round and wrap at one end or the other.
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            // The 8 keeps the remainder from going negative: from 1 back, (1 - 1 - 1 + 8) % 8 + 1
            // = 8, where without it the result would be 0.
            expected = (expected - 1 + step + 8) % 8 + 1;
            QCOMPARE(focusedButton(), expected);
        }
        QCOMPARE(focusedButton(), 1);
        QCOMPARE(m_form->panel(), circuit::startPanel());
    }

    void spaceAndEnterClickTheFocusedButtonAndEscapeDoesNot()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // Button2, A2
        // A2 is worth 4, so three working keys show 4, 0 and 4 again; a key that did nothing would
        // leave the previous number.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(m_form->label(11)->caption(), QStringLiteral("4"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(m_form->label(11)->caption(), QStringLiteral("0"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QCOMPARE(m_form->label(11)->caption(), QStringLiteral("4"));
        const circuit::Panel before = m_form->panel();
        // Escape must not press the button, close the window or move the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(m_form->panel(), before);
        QVERIFY(m_form->isVisible());
        QCOMPARE(focusedButton(), 2);
    }

    void mouseGivesFocusAndClicksOnReleaseOverTheButton()
    {
        nand_adder::TButton* button7 = m_form->button(7);
        QTest::mousePress(button7, Qt::LeftButton);
        // The press alone moves the focus, but the bit must not change until the release. Button7
        // is B1, worth 2.
        QCOMPARE(focusedButton(), 7);
        QCOMPARE(m_form->panel(), circuit::startPanel());
        QTest::mouseRelease(button7, Qt::LeftButton);
        QCOMPARE(m_form->label(12)->caption(), QStringLiteral("2"));

        // Released away from the button: no click.
        QTest::mousePress(button7, Qt::LeftButton);
        // The point is in the button's own coordinates, well outside its 17 by 17 pixels. A click
        // here would turn the 2 back to 0.
        QTest::mouseRelease(button7, Qt::LeftButton, {}, QPoint(40, 40));
        QCOMPARE(m_form->label(12)->caption(), QStringLiteral("2"));
    }

    void clicksOnTheSchematicOrLabelsDoNothing()
    {
        // With the focus moved to Button2, a click that sent it back to Button1 would be noticed
        // too.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::mouseClick(m_form->schematicView(), Qt::LeftButton, {}, QPoint(300, 200));
        QTest::mouseClick(m_form->label(13), Qt::LeftButton);
        QTest::mouseClick(m_form->label(1), Qt::LeftButton);
        QCOMPARE(m_form->panel(), circuit::startPanel());
        QCOMPARE(focusedButton(), 2);
    }

    void laterButtonLiesOnTopWhereTwoOverlap()
    {
        // Button1 covers columns 24..40 and Button2 40..56.
        QCOMPARE(m_form->schematicView()->childAt(40, 35), m_form->button(2));
        // Column 24 + 17 - 1 = 40 is the only one the two share; 39 belongs to Button1 alone.
        QCOMPARE(m_form->schematicView()->childAt(39, 35), m_form->button(1));
    }

    void growingLabelKeepsItsLeftEdge()
    {
        const QRect before = m_form->label(13)->geometry();
        for (int b : {1, 2, 3, 4, 5, 6, 7, 8})
            QTest::mouseClick(m_form->button(b), Qt::LeftButton);
        const QRect after = m_form->label(13)->geometry();
        QCOMPARE(m_form->label(13)->caption(), QStringLiteral("30"));
        QCOMPARE(after.topLeft(), before.topLeft());
        QVERIFY2(after.width() > before.width(),
                 qPrintable(QString("%1 -> %2").arg(before.width()).arg(after.width())));
        QCOMPARE(m_form->label(11)->geometry().topLeft(), QPoint(16, 4));
    }

    // Labels lie above the drawing, so no picture item painted after a label
    // may overlap it, even with the widest captions.
    void noLaterPictureItemOverlapsALabel()
    {
        for (int b : {1, 2, 3, 4, 5, 6, 7, 8})
            QTest::mouseClick(m_form->button(b), Qt::LeftButton);
        bool seenLabel[14] = {};
        // The scene is walked in painting order, so seenLabel holds the labels that come before
        // the current item.
        for (const schematic::SceneEntry& item : schematic::kScene) {
            if (item.kind == schematic::ItemKind::Label) {
                seenLabel[item.control] = true;
                continue;
            }
            // Labels were recorded above, before this test could skip them. Other controls are
            // widgets of their own, not part of the picture.
            if (schematic::isControl(item.kind))
                continue;
            // At the classic size, scene and widget coordinates are the same, so the two
            // rectangles compare directly.
            const schematic::Rect box = schematic::extent(item);
            for (int l = 1; l <= 13; ++l)
                if (seenLabel[l])
                    QVERIFY(!m_form->label(l)->geometry().intersects(QRect(box.x, box.y, box.width, box.height)));
        }
    }

    void screenReaderReadsButtonsAndReadouts()
    {
        QCOMPARE(accessibleText(m_form->button(1), QAccessible::Name), QStringLiteral("A bit 3"));
        QCOMPARE(accessibleText(m_form->button(8), QAccessible::Name), QStringLiteral("B bit 0"));
        // The bit is the checked state alone, so a click does not say it twice.
        const QString description = QStringLiteral("Operand B, bit 0 (least significant); press to toggle");
        QCOMPARE(accessibleText(m_form->button(8), QAccessible::Description), description);
        QVERIFY(!QAccessible::queryAccessibleInterface(m_form->button(8))->state().checked);
        QTest::mouseClick(m_form->button(8), Qt::LeftButton);
        // state() returns a copy, so it must be asked for again after the click.
        QVERIFY(QAccessible::queryAccessibleInterface(m_form->button(8))->state().checked);
        QCOMPARE(accessibleText(m_form->button(8), QAccessible::Description), description);
        QCOMPARE(accessibleText(m_form->label(12), QAccessible::Name), QStringLiteral("B: 1"));
        // Readout names carry the value: after the click B is 1 and so is the sum, while A stays
        // 0.
        QCOMPARE(accessibleText(m_form->label(5), QAccessible::Name), QStringLiteral("sum bit 0: 1"));
        QCOMPARE(accessibleText(m_form->label(9), QAccessible::Name), QStringLiteral("sum bit 4: 0"));
        QCOMPARE(accessibleText(m_form->label(13), QAccessible::Name), QStringLiteral("sum: 1"));
        QCOMPARE(accessibleText(m_form->label(11), QAccessible::Name), QStringLiteral("A: 0"));
    }

    void resizingMovesNothingAndScrollBarsComeAndGo()
    {
        QScrollArea* area = m_form->scrollArea();
        const QImage before = nand_adder::renderClientArea(*m_form);
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        QVERIFY(!area->verticalScrollBar()->isVisible());
        m_form->resize(300, 200);
        // The bars appear once the event loop has handled the resize, so the first check waits; by
        // then the other bar must show too.
        QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
        QVERIFY(area->verticalScrollBar()->isVisible());
        // pos() is relative to the drawing, so neither the smaller window nor scrolling may change
        // it.
        QCOMPARE(m_form->label(13)->pos(), QPoint(688, 364));
        m_form->resize(751, 474);
        QTRY_VERIFY(!area->horizontalScrollBar()->isVisible());
        QVERIFY(!area->verticalScrollBar()->isVisible());
        QCOMPARE(nand_adder::renderClientArea(*m_form), before);
    }

    void clientAreaShowsTheCoreFrameUnderTheControls()
    {
        QTest::mouseClick(m_form->button(4), Qt::LeftButton);
        const QImage client = nand_adder::renderClientArea(*m_form);
        QCOMPARE(client.size(), QSize(751, 474));
        const QImage core = nand_adder::schematicImage(m_form->panel());
        // Away from labels and buttons, every pixel is the core's.
        for (QPoint probe : {QPoint(168, 40), QPoint(120, 41), QPoint(500, 300), QPoint(722, 100), QPoint(80, 200)})
            QCOMPARE(client.pixel(probe), core.pixel(probe));
        // Beyond the drawing, the window colour.
        QCOMPARE(QColor(client.pixel(745, 470)), QColor(212, 208, 200));
    }
};

int main(int argc, char** argv) { return runWindowTest<WindowTest>(argc, argv); }

#include "window_test.moc"
