// The projector zoom, high-density screens, and the window's place on small
// screens.
#include "client_area.h"
#include "tform1.h"
#include "timing_window.h"
#include "window_test_main.h"

#include "circuit/toggle.h"
#include "schematic/pictures.h"

#include <QApplication>
#include <QtTest>

#include <memory>

using nand_adder::TForm1;

namespace {
// How many pixels of two images of one size differ, and the first of them
// row by row.
struct Difference {
    int pixels = 0;
    QPoint first{-1, -1};
};

// Both images must have the same size, since only the bounds of the first are used; callers
// compare the sizes beforehand or cut one to fit.
Difference differenceOf(const QImage& actual, const QImage& expected)
{
    Difference difference;
    // The count goes up only where the pixels differ, as && tests that first; it is still 0 at the
    // first difference alone, so that place is recorded once.
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y) && difference.pixels++ == 0)
                difference.first = QPoint(x, y);
    return difference;
}
}  // namespace

// The tests share no window: those that need one make it on the stack. Pictures are checked
// against the same presses and views at the classic size, enlarged without blending, so one wrong
// pixel fails.
class WindowZoomTest : public QObject {
    Q_OBJECT

private slots:
    // A zoomed window shows exactly the classic window enlarged pixel for
    // pixel, as the snapshot tool's --scale does, and keeps working: the
    // signed view's line on overflow too, whose text is in a platform font.
    void zoomedWindowIsTheClassicWindowScaledUp_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<circuit::NumberView>("numbers");
        QTest::addColumn<QString>("sum");  // Label13's caption
        for (int zoom : {2, 3, 4})
            QTest::newRow(qPrintable(QStringLiteral("x%1").arg(zoom)))
                << zoom << 15 << 1 << circuit::NumberView::Unsigned << QStringLiteral("16");
        // In four signed bits 0111 + 0001 is 1000, or -8, which is the overflow this row needs.
        for (int zoom : {2, 3})
            QTest::newRow(qPrintable(QStringLiteral("x%1, signed 7 + 1: the line on overflow").arg(zoom)))
                << zoom << 7 << 1 << circuit::NumberView::Signed << QStringLiteral("-8");
    }
    void zoomedWindowIsTheClassicWindowScaledUp()
    {
        QFETCH(int, zoom);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(circuit::NumberView, numbers);
        QFETCH(QString, sum);
        const std::vector<int> presses = circuit::pressesToReach(a, b);
        session::ViewOptions views;
        views.numbers = numbers;
        const QImage classic = nand_adder::clientAreaAfter(presses, views);

        TForm1 form;
        form.show();
        QApplication::setActiveWindow(&form);
        // Zooming comes before the presses and the views, so captions and the overflow line have
        // to be laid out at a zoom already in force.
        form.setZoom(zoom);
        for (int button : presses)
            form.button(button)->click();
        form.setViews(views);
        QCOMPARE(form.label(13)->caption(), sum);
        // At zoom 3 that is 72, 96 with sides of 51.
        QCOMPARE(form.button(1)->geometry(), QRect(24 * zoom, 32 * zoom, 17 * zoom, 17 * zoom));
        QCOMPARE(form.overflowLine()->isVisible(), numbers == circuit::NumberView::Signed);

        // FastTransformation repeats pixels without blending, so each classic pixel becomes a
        // square of zoom by zoom; at zoom 2 the picture is 1502 by 948.
        const QImage expected = classic.scaled(classic.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QImage actual = nand_adder::renderClientArea(form);
        QCOMPARE(actual.size(), expected.size());
        const Difference difference = differenceOf(actual, expected);
        // Saved before the check below, as a failing QVERIFY2 returns at once. The files go to the
        // working directory, and a later failing row overwrites them.
        if (difference.pixels > 0) {
            actual.save(QStringLiteral("zoom-actual.png"));
            expected.save(QStringLiteral("zoom-expected.png"));
        }
        QVERIFY2(difference.pixels == 0,
                 qPrintable(QStringLiteral("%1 pixels of the zoomed window differ from the classic window enlarged, "
                                           "the first at %2, %3 (images written)")
                                .arg(difference.pixels)
                                .arg(difference.first.x())
                                .arg(difference.first.y())));

        // Back to the classic size, everything is as before.
        form.setZoom(1);
        QCOMPARE(nand_adder::renderClientArea(form), classic);
    }

    // On a high-density screen, with a whole number of device pixels to a
    // pixel, the window is the classic window enlarged pixel for pixel,
    // buttons included (their bevels' lines and focus dots too): painted
    // into an image of that pixel ratio, as into a screen's backing store or
    // a grab.
    void highDensityWindowIsTheClassicWindowScaledUp_data()
    {
        // Device pixels per pixel. It multiplies with the zoom: ratio 2 at zoom 2 is compared with
        // the classic window enlarged 4 times.
        QTest::addColumn<int>("ratio");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<circuit::NumberView>("numbers");
        const auto plain = circuit::NumberView::Unsigned;
        QTest::newRow("ratio 2, start: Button1's focus frame") << 2 << 1 << 0 << 0 << plain;
        QTest::newRow("ratio 2, 15 + 1: every caption width") << 2 << 1 << 15 << 1 << plain;
        QTest::newRow("ratio 3, 9 + 6") << 3 << 1 << 9 << 6 << plain;
        QTest::newRow("ratio 2 at zoom 2") << 2 << 2 << 15 << 1 << plain;
        QTest::newRow("ratio 2, signed 7 + 1: the line on overflow") << 2 << 1 << 7 << 1 << circuit::NumberView::Signed;
    }
    void highDensityWindowIsTheClassicWindowScaledUp()
    {
        QFETCH(int, ratio);
        QFETCH(int, zoom);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(circuit::NumberView, numbers);
        const std::vector<int> presses = circuit::pressesToReach(a, b);
        session::ViewOptions views;
        views.numbers = numbers;
        const QImage classic = nand_adder::clientAreaAfter(presses, views);

        TForm1 form;
        form.show();
        QApplication::setActiveWindow(&form);
        form.setZoom(zoom);
        for (int button : presses)
            form.button(button)->click();
        form.setViews(views);
        // Handles events that the zoom, clicks and views may have posted, so that the painting
        // below finds the window settled.
        QApplication::processEvents();

        QImage actual(nand_adder::kClientSize * zoom * ratio, QImage::Format_RGB32);
        // Set before painting, so that the view draws in its usual coordinates and Qt enlarges
        // them to device pixels.
        actual.setDevicePixelRatio(ratio);
        // A new QImage holds undefined pixels, and the drawing does not reach the edge of the
        // client area, where the window colour shows.
        actual.fill(QColor::fromRgb(schematic::rgb32(schematic::kWindowColour)));
        // Labels and buttons are children of this view, so render() paints them along with the
        // drawing.
        form.schematicView()->render(&actual);
        actual.setDevicePixelRatio(1);

        const QImage expected
            = classic.scaled(classic.size() * zoom * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QCOMPARE(actual.size(), expected.size());
        const Difference difference = differenceOf(actual, expected);
        if (difference.pixels > 0) {
            actual.save(QStringLiteral("high-density-actual.png"));
            expected.save(QStringLiteral("high-density-expected.png"));
        }
        QVERIFY2(difference.pixels == 0,
                 qPrintable(QStringLiteral("%1 pixels differ from the classic window enlarged, "
                                           "the first at %2, %3 (device pixels; images written)")
                                .arg(difference.pixels)
                                .arg(difference.first.x())
                                .arg(difference.first.y())));
    }

    void keysZoomInOutAndBack()
    {
        TForm1 form;
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Sends the keys to the widget with the focus, as a keyboard would, so they must work from
        // a button.
        const auto press = [&](QKeyCombination keys) {
            QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers());
        };
        QCOMPARE(form.zoom(), 1);
        press(Qt::CTRL | Qt::Key_Plus);
        QCOMPARE(form.zoom(), 2);
        // Ctrl and = zooms in as well, from 2 to 3. The next + reaches 4, and the one after must
        // stay there.
        press(Qt::CTRL | Qt::Key_Equal);
        press(Qt::CTRL | Qt::Key_Plus);
        press(Qt::CTRL | Qt::Key_Plus);
        QCOMPARE(form.zoom(), 4);  // no further
        // A single step down gives 3, so the extra press at the limit was not stored up.
        press(Qt::CTRL | Qt::Key_Minus);
        QCOMPARE(form.zoom(), 3);
        press(Qt::CTRL | Qt::Key_0);
        QCOMPARE(form.zoom(), 1);
        press(Qt::CTRL | Qt::Key_Minus);
        QCOMPARE(form.zoom(), 1);
        // Zooming presses nothing and keeps the focus where it was.
        QCOMPARE(form.panel(), circuit::startPanel());
        QCOMPARE(QApplication::focusWidget(), form.button(1));
    }

    // The timing diagram grows with the zoom, each of its pixels a crisp
    // square, whether the zoom comes before the diagram's window or after.
    void timingDiagramGrowsWithTheZoom()
    {
        TForm1 form;
        form.show();
        // This is the zoom set before the diagram's window; the loop's 3 and 1 come after it.
        form.setZoom(2);
        session::ViewOptions views;
        views.gateDelays = true;
        form.setViews(views);
        form.button(3)->click();
        nand_adder::TimingWindow* timing = form.timingWindow();
        QVERIFY(timing);
        // Taken once, at zoom 2, and multiplied by each zoom below, so diagram() must be at the
        // classic size whatever the zoom.
        const QImage diagram = timing->diagram();
        QVERIFY(!diagram.isNull());
        for (int zoom : {2, 3, 1}) {
            form.setZoom(zoom);
            QCOMPARE(timing->zoom(), zoom);
            const QImage shown = timing->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QImage expected
                = diagram.scaled(diagram.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            // The window is expected to be no narrower than 420 times the zoom: at zoom 2 a
            // diagram under 840 pixels leaves space to its right.
            QCOMPARE(shown.width(), std::max(420 * zoom, expected.width()));
            // The diagram sits at the bottom left; cutting out its size leaves aside what lies
            // above and beside it.
            const QImage part = shown.copy(QRect(QPoint(0, shown.height() - expected.height()), expected.size()));
            QVERIFY2(differenceOf(part, expected).pixels == 0, qPrintable(QStringLiteral("zoom %1").arg(zoom)));
        }
    }

    // The usual place is kept where the frame fits; otherwise the frame moves
    // the least that brings it on screen.
    void frameIsPlacedInsideTheAvailableArea_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("expected");
        // The 751 by 474 client area plus 8 and 27 for the frame. The zoom 2 row keeps those
        // margins: 2 * 751 + 8 = 1510, 2 * 474 + 27 = 975.
        const QSize classic(759, 501);
        QTest::newRow("1024x768, fits") << QRect(0, 0, 1024, 768) << classic << QPoint(150, 112);
        QTest::newRow("1920x1080 with a panel") << QRect(0, 32, 1920, 1048) << classic << QPoint(150, 112);
        // Too low at 112, as 112 + 501 = 613 is past 540, so the top goes up to 540 - 501 = 39.
        QTest::newRow("1920x1080 at 2x: 960x540") << QRect(0, 0, 960, 540) << classic << QPoint(150, 39);
        // Just fits: 112 + 501 = 613, within 614.
        QTest::newRow("1366x768 at 125%") << QRect(0, 0, 1093, 614) << classic << QPoint(150, 112);
        QTest::newRow("800x600") << QRect(0, 0, 800, 600) << classic << QPoint(41, 99);
        QTest::newRow("panel on the left") << QRect(200, 0, 824, 768) << classic << QPoint(200, 112);
        // Where the frame is larger than the area, the top left corner wins over the bottom right.
        QTest::newRow("too small: top-left corner") << QRect(0, 0, 640, 480) << classic << QPoint(0, 0);
        QTest::newRow("zoom 2 on 1920x1080") << QRect(0, 0, 1920, 1080) << QSize(1510, 975) << QPoint(150, 105);
    }
    void frameIsPlacedInsideTheAvailableArea()
    {
        QFETCH(QRect, available);
        QFETCH(QSize, frame);
        QFETCH(QPoint, expected);
        QCOMPARE(nand_adder::placeInside(available, frame, QPoint(150, 112)), expected);
    }
};

int main(int argc, char** argv) { return runWindowTest<WindowZoomTest>(argc, argv); }

#include "window_zoom_test.moc"
