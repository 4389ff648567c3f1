// Where the extra windows go on a screen, as frames: beside or below the
// main window where there is room, the main window moved the least to make
// room, and over it only where no room can be made, below its title bar and
// clear of its buttons. Every frame lies on the screen.
#include "tform.h"
#include "window_placement.h"
#include "window_test_main.h"

#include <QtTest>

#include <random>

using nand_adder::placeWindows;
using nand_adder::WindowPlacement;

Q_DECLARE_METATYPE(std::vector<QSize>)
Q_DECLARE_METATYPE(std::vector<QPoint>)

namespace {
// The classic frame of the main window at its stored place, and its title
// bar and button rows (relative to the frame) that an extra window keeps clear of.
const QRect kMain(150, 112, 759, 501);
const std::vector<QRect> kKeepClear{QRect(0, 0, 759, 23), QRect(28, 55, 66, 17), QRect(28, 423, 66, 17)};
constexpr int kTitle = 23;
const QSize kTiming(428, 319);    // the worst case's diagram
const QSize kExercise(348, 249);  // the exercise's window

}  // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void extraWindowsArePlacedBesideTheMainOne_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<std::vector<QSize>>("extras");
        QTest::addColumn<QPoint>("main");
        QTest::addColumn<std::vector<QPoint>>("places");
        QTest::newRow("1366x768: the exercise on the right")
            << QRect(0, 0, 1366, 768) << std::vector{kExercise} << kMain.topLeft() << std::vector{QPoint(917, 112)};
        QTest::newRow("1366x768: both on the right, one below the other")
            << QRect(0, 0, 1366, 768) << std::vector{kTiming, kExercise} << kMain.topLeft()
            << std::vector{QPoint(917, 112), QPoint(917, 439)};
        QTest::newRow("1920x1080 with a panel at the top: level with the main window")
            << QRect(0, 32, 1920, 1048) << std::vector{kTiming} << kMain.topLeft() << std::vector{QPoint(917, 112)};
        QTest::newRow("1024x768: the main window moved up for the exercise below it")
            << QRect(0, 0, 1024, 768) << std::vector{kExercise} << QPoint(150, 8) << std::vector{QPoint(150, 517)};
        QTest::newRow("a panel on the right: on the left") << QRect(0, 0, 1024, 768) << std::vector{QSize(140, 600)}
                                                           << QPoint(150, 112) << std::vector{QPoint(2, 112)};
    }
    void extraWindowsArePlacedBesideTheMainOne()
    {
        QFETCH(QRect, available);
        QFETCH(std::vector<QSize>, extras);
        QFETCH(QPoint, main);
        QFETCH(std::vector<QPoint>, places);
        const WindowPlacement placement = placeWindows(available, kMain, extras, kKeepClear, kTitle);
        QCOMPARE(placement.main, main);
        QCOMPARE(placement.extras, places);
    }

    // 1024x768 has no room for the worst case's diagram beside the main
    // window anywhere: it lies over it, clear of its title bar and buttons,
    // its own title bar reaching past it.
    void withoutRoomAnExtraWindowLiesOverTheMainOneClearOfItsControls()
    {
        const QRect available(0, 0, 1024, 768);
        const WindowPlacement placement = placeWindows(available, kMain, {kTiming}, kKeepClear, kTitle);
        const QRect main(placement.main, kMain.size());
        const QRect timing(placement.extras.at(0), kTiming);
        QVERIFY(available.contains(main) && available.contains(timing));
        QVERIFY(timing.intersects(main));
        for (const QRect& clear : kKeepClear)
            QVERIFY(!timing.intersects(clear.translated(main.topLeft())));
        QVERIFY(!main.contains(QRect(timing.topLeft(), QSize(timing.width(), kTitle))));
    }

    // Whatever the screen and the sizes: every frame no larger than the
    // screen lies on it, and placing the windows again where they were
    // placed moves none of them (a window placed again after a change of
    // zoom, or once the window manager has framed it, does not jump).
    void everyFrameLiesOnTheScreenAndStaysPut()
    {
        std::mt19937 random(28);
        const auto between = [&random](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
        for (int round = 0; round < 400; ++round) {
            const QRect available(between(0, 200), between(0, 60), between(640, 2560), between(480, 1440));
            const QRect main(between(-100, 1500), between(-50, 900), between(300, 1600), between(200, 1000));
            std::vector<QSize> extras;
            for (int count = between(1, 2); count > 0; --count)
                extras.emplace_back(between(200, 700), between(100, 500));
            const WindowPlacement placement = placeWindows(available, main, extras, kKeepClear, kTitle);
            const QRect placedMain(placement.main, main.size());
            const bool mainFits = main.width() <= available.width() && main.height() <= available.height();
            const QString where = QStringLiteral("round %1").arg(round);
            QVERIFY2(!mainFits || available.contains(placedMain), qPrintable(where));
            for (std::size_t i = 0; i < extras.size(); ++i) {
                const QRect frame(placement.extras.at(i), extras[i]);
                if (extras[i].width() <= available.width() && extras[i].height() <= available.height())
                    QVERIFY2(available.contains(frame), qPrintable(where));
            }
            const WindowPlacement again = placeWindows(available, placedMain, extras, kKeepClear, kTitle);
            QVERIFY2(again.main == placement.main && again.extras == placement.extras, qPrintable(where));
        }
    }
};

int main(int argc, char** argv) { return runWindowTest<WindowPlacementTest>(argc, argv); }

#include "window_placement_test.moc"
