// The core's picture of the whole client area (the drawing, the labels and
// buttons, the signed view's line) is the window's, pixel for pixel: the
// core's window text is the window's text, its glyphs the window's glyphs.
// The snapshot tool draws its window pictures from the core alone.
#include "client_area.h"
#include "translations.h"
#include "window_test_main.h"

#include "circuit/toggle.h"
#include "schematic/drawing.h"
#include "schematic/schematic_drawing.h"
#include "session/press_session.h"
#include "session/spoken.h"

#include <QtTest>

#include <vector>

Q_DECLARE_METATYPE(session::ViewOptions)

namespace {
// The core's client area as `session` shows it, `focusedButton` (0 for
// none) drawn with the focus.
QImage coreImageOf(const session::PressSession& session, int focusedButton)
{
    const std::string line = session::overflowText(session, nand_adder::translatedText);
    const schematic::Drawing drawing
        = schematic::clientAreaDrawing(session.panel(), session.view(), {focusedButton, line});
    QImage image(drawing.size.width, drawing.size.height, QImage::Format_RGB32);
    schematic::paintDrawing(
        {reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(), image.bytesPerLine() / 4},
        drawing);
    return image;
}

// The core's client area after `presses` in `views`, Button1 focused as in
// a new window.
QImage coreClientArea(const std::vector<int>& presses, const session::ViewOptions& views)
{
    session::PressSession session(views);
    for (int button : presses)
        session.press(button);
    return coreImageOf(session, 1);
}
}  // namespace

class ClientAreaTest : public QObject {
    Q_OBJECT

private slots:
    void coreDrawsTheWindowsPixels_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<session::ViewOptions>("views");
        const auto views = [](circuit::NumberView numbers, schematic::Palette palette, bool marks) {
            session::ViewOptions options;
            options.numbers = numbers;
            options.palette = palette;
            options.marks = marks;
            return options;
        };
        using circuit::NumberView;
        using schematic::Palette;
        // Every readout's width: one digit and two, every sum bit at 0 and 1.
        for (const auto& [a, b] : {std::pair{0, 0}, std::pair{9, 6}, std::pair{15, 1}, std::pair{15, 15},
                                   std::pair{8, 0}, std::pair{10, 11}})
            QTest::newRow(qPrintable(QStringLiteral("%1 + %2").arg(a).arg(b)))
                << a << b << views(NumberView::Unsigned, Palette::Classic, false);
        // The signed view's minus signs and its line on overflow, both ways.
        QTest::newRow("signed 7 + 1") << 7 << 1 << views(NumberView::Signed, Palette::Classic, false);
        QTest::newRow("signed 8 + 15") << 8 << 15 << views(NumberView::Signed, Palette::Classic, false);
        QTest::newRow("signed 3 + 2") << 3 << 2 << views(NumberView::Signed, Palette::Classic, false);
        QTest::newRow("hex 12 + 13") << 12 << 13 << views(NumberView::Hex, Palette::Classic, false);
        QTest::newRow("dark marks 9 + 6") << 9 << 6 << views(NumberView::Unsigned, Palette::Dark, true);
        QTest::newRow("dark signed 7 + 1") << 7 << 1 << views(NumberView::Signed, Palette::Dark, false);
        QTest::newRow("colour-blind 14 + 1") << 14 << 1 << views(NumberView::Unsigned, Palette::ColourBlind, true);
    }
    void coreDrawsTheWindowsPixels()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(session::ViewOptions, views);
        compareWithTheWindow(a, b, views);
    }

    // The signed view's line in Czech: its letters beyond ASCII, and no
    // ligature where English has one.
    void coreDrawsTheWindowsCzechLine_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        for (const auto& [a, b] : {std::pair{7, 1}, std::pair{8, 15}, std::pair{3, 2}, std::pair{15, 15}})
            QTest::newRow(qPrintable(QStringLiteral("signed %1 + %2").arg(a).arg(b))) << a << b;
    }
    void coreDrawsTheWindowsCzechLine()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QVERIFY(nand_adder::chooseLanguage(QLocale(QLocale::Czech, QLocale::CzechRepublic)));
        session::ViewOptions views;
        views.numbers = circuit::NumberView::Signed;
        compareWithTheWindow(a, b, views);
        nand_adder::chooseLanguage(QLocale(QLocale::English));
    }

    // Every step of a press in slow motion and gate delay by gate delay,
    // as the snapshot tool draws its frames from the core: no button
    // focused, as on a handout.
    void coreDrawsTheWindowsSteps_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("button");
        QTest::addColumn<session::ViewOptions>("views");
        session::ViewOptions slowMotion;
        slowMotion.stepMilliseconds = session::kDefaultStepMilliseconds;
        session::ViewOptions delays;
        delays.gateDelays = true;
        session::ViewOptions signedDelays = delays;
        signedDelays.numbers = circuit::NumberView::Signed;
        QTest::newRow("slow motion, 14 + 1, Button4") << 14 << 1 << 4 << slowMotion;
        QTest::newRow("gate delays, 3 + 15, Button3") << 3 << 15 << 3 << delays;
        QTest::newRow("signed gate delays, 7 + 1, Button8") << 7 << 1 << 8 << signedDelays;
    }
    void coreDrawsTheWindowsSteps()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, button);
        QFETCH(session::ViewOptions, views);
        const std::vector<int> presses = circuit::pressesToReach(a, b);
        const std::vector<QImage> window
            = nand_adder::clientAreaSteps(presses, {button}, views, nand_adder::PictureFocus::None);

        session::ViewOptions instant = views;
        instant.stepMilliseconds.reset();
        instant.gateDelays = false;
        session::PressSession session(instant);
        for (int press : presses)
            session.press(press);
        session.setViews(views);
        session.press(button);
        std::vector<QImage> core{coreImageOf(session, 0)};
        while (session.isPlaying()) {
            session.advance();
            core.push_back(coreImageOf(session, 0));
        }
        QCOMPARE(core.size(), window.size());
        for (std::size_t i = 0; i < core.size(); ++i)
            QVERIFY2(differingPixels(core[i], window[i]) == 0, qPrintable(QStringLiteral("step %1").arg(i + 1)));
    }

private:
    static void compareWithTheWindow(int a, int b, const session::ViewOptions& views)
    {
        const std::vector<int> presses = circuit::pressesToReach(a, b);
        const QImage window = nand_adder::clientAreaAfter(presses, views);
        const QImage core = coreClientArea(presses, views);
        QCOMPARE(differingPixels(core, window), 0);
    }

    // How many pixels differ; the first is named and both images written.
    static int differingPixels(const QImage& core, const QImage& window)
    {
        if (core.size() != window.size())
            return -1;
        int differing = 0;
        for (int y = 0; y < window.height(); ++y)
            for (int x = 0; x < window.width(); ++x)
                if (core.pixel(x, y) != window.pixel(x, y) && ++differing == 1)
                    qWarning("first difference at (%d, %d): the core #%06x, the window #%06x", x, y,
                             core.pixel(x, y) & 0xffffff, window.pixel(x, y) & 0xffffff);
        if (differing != 0) {
            core.save(QStringLiteral("client-area-core.png"));
            window.save(QStringLiteral("client-area-window.png"));
        }
        return differing;
    }
};

int main(int argc, char** argv) { return runWindowTest<ClientAreaTest>(argc, argv); }

#include "client_area_test.moc"
