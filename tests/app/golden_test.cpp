// Golden frames: every state's drawing and a few whole windows compared pixel
// for pixel with reference images kept in tests/golden/.
//
// A mismatch writes the actual image and a diff (differing pixels magenta on
// a faded copy of the reference) into golden-failures/ of the build folder,
// and names the state, the count of differing pixels and the first few.
//
// The references are rewritten only on request: `golden_tests --rebaseline`
// (make golden) writes them instead of comparing. Nothing else writes them.
#include "client_area.h"
#include "form_views.h"
#include "test_support.h"
#include "tform1.h"
#include "window_test_main.h"

#include "circuit/gate_delays.h"
#include "schematic/timing_diagram.h"
#include "session/press_session.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <iterator>
#include <vector>

namespace {

bool g_rebaseline = false;

QString goldenPath(const QString& relative) { return QStringLiteral(GOLDEN_DIR "/") + relative; }

QString stateName(int a, int b) { return QString::asprintf("a%02d-b%02d", a, b); }

// The few whole windows: every caption width ("0", "15", "30", "16"), the
// focus on Button1, and the states the README shows.
struct WindowCase {
    const char* name;
    int a;
    int b;
};
constexpr WindowCase kWindowCases[] = {
    {"start", 0, 0}, {"a09-b06", 9, 6}, {"a15-b15", 15, 15}, {"a15-b01", 15, 1}, {"a08-b00", 8, 0},
};

// The views in a few states: the marks, the colour-blind and the dark
// palette, both, and steps of slow motion with their gate framed (a press
// on A0 at 14 + 1).
struct ViewCase {
    const char* name;
    int a;
    int b;
    bool marks;
    schematic::Palette palette;
    int button;  // 0: no press in steps
    int step;    // 1.. of that press
};
constexpr schematic::Palette kClassic = schematic::Palette::Classic;
constexpr schematic::Palette kColourBlind = schematic::Palette::ColourBlind;
constexpr ViewCase kViewCases[] = {
    {"marks-a00-b00", 0, 0, true, kClassic, 0, 0},
    {"marks-a09-b06", 9, 6, true, kClassic, 0, 0},
    {"marks-a15-b15", 15, 15, true, kClassic, 0, 0},
    {"colourblind-a00-b00", 0, 0, false, kColourBlind, 0, 0},
    {"colourblind-a15-b01", 15, 1, false, kColourBlind, 0, 0},
    {"marks-colourblind-a14-b01", 14, 1, true, kColourBlind, 0, 0},
    {"step-a14-b01-button4-03", 14, 1, false, kClassic, 4, 3},
    {"step-a14-b01-button4-12", 14, 1, false, kClassic, 4, 12},
    {"step-marks-colourblind-a14-b01-button4-22", 14, 1, true, kColourBlind, 4, 22},
    {"dark-a09-b06", 9, 6, false, schematic::Palette::Dark, 0, 0},
    {"step-marks-dark-a14-b01-button4-12", 14, 1, true, schematic::Palette::Dark, 4, 12},
};

// The timing diagram of the worst case, A = 3 and B = 15 with A1 pressed:
// the carry through every stage for 10 delays, the gates whose outputs
// glitch on the way added as rows, delay 6 on screen.
const circuit::DelayedPress& worstCaseDelays()
{
    static const circuit::DelayedPress press = circuit::delaysOfPress(testing_support::panelAt(3, 15), 3);
    return press;
}

schematic::TimingOptions worstCaseTiming()
{
    schematic::TimingOptions options;
    options.extraRows = {circuit::Net::M3_1, circuit::Net::M2_2, circuit::Net::M2_3};
    options.markedDelay = 6;
    return options;
}

// Stored with a palette: the drawing has a handful of colours, so this is
// lossless and small. Checked by reading it back.
bool writeReference(const QImage& image, const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    const QImage stored = indexed.convertToFormat(QImage::Format_RGB32) == image ? indexed : image;
    return stored.save(path, "PNG") && QImage(path).convertToFormat(QImage::Format_RGB32) == image;
}

// Empty when `actual` equals the reference at `path`; else what differs,
// with the images written for a person to look at.
QString compareWithReference(const QImage& actualImage, const QString& path, const QString& name)
{
    const QImage actual = actualImage.convertToFormat(QImage::Format_RGB32);
    const QImage expected = QImage(path).convertToFormat(QImage::Format_RGB32);
    if (expected.isNull())
        return QStringLiteral("%1: no reference image %2 (make golden writes it)").arg(name, path);
    if (expected.size() != actual.size())
        return QStringLiteral("%1: %2 x %3, the reference is %4 x %5")
            .arg(name)
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());

    QImage diff(expected.size(), QImage::Format_RGB32);
    QStringList first;
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb want = expected.pixel(x, y);
            if (actual.pixel(x, y) == want) {
                diff.setPixel(
                    x, y,
                    qRgb(255 - (255 - qRed(want)) / 4, 255 - (255 - qGreen(want)) / 4, 255 - (255 - qBlue(want)) / 4));
                continue;
            }
            diff.setPixel(x, y, qRgb(255, 0, 255));
            if (++differing <= 5)
                first << QStringLiteral("(%1, %2) is #%3, expected #%4")
                             .arg(x)
                             .arg(y)
                             .arg(actual.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'))
                             .arg(want & 0xffffff, 6, 16, QLatin1Char('0'));
        }
    }
    if (differing == 0)
        return {};
    const QString folder = QDir::current().absoluteFilePath(QStringLiteral("golden-failures"));
    QDir().mkpath(folder);
    actual.save(folder + "/" + name + "-actual.png");
    diff.save(folder + "/" + name + "-diff.png");
    return QStringLiteral("%1: %2 pixels differ from %3; first %4; actual and diff images in %5")
        .arg(name)
        .arg(differing)
        .arg(path, first.join(QStringLiteral(", ")), folder);
}

// Compares, or in rebaseline mode writes, one reference.
void check(const QImage& actual, const QString& relativePath, const QString& name)
{
    const QString path = goldenPath(relativePath);
    if (g_rebaseline) {
        QVERIFY2(writeReference(actual, path), qPrintable("could not write " + path));
        return;
    }
    const QString difference = compareWithReference(actual, path, name);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

}  // namespace

class GoldenTest : public QObject {
    Q_OBJECT

private slots:
    // The core painter's full frame of every state.
    void drawingOfEveryState_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        for (int a = 0; a < 16; ++a)
            for (int b = 0; b < 16; ++b)
                QTest::newRow(qPrintable(stateName(a, b))) << a << b;
    }
    void drawingOfEveryState()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        const QString name = stateName(a, b);
        check(nand_adder::schematicImage(testing_support::panelAt(a, b)), "drawing/" + name + ".png", name);
    }

    // The window's own frame, repainted only where each press changed it,
    // walked through all 256 states one press at a time (a Gray code, so
    // every button is pressed both ways from many states).
    void windowFrameOfEveryStateReachedByPresses()
    {
        if (g_rebaseline)
            QSKIP("the references come from the core painter");
        nand_adder::TForm1 form;
        form.show();
        int state = 0;  // bits 7..4 are A3..A0, bits 3..0 are B3..B0: button n flips bit 8 - n
        for (int step = 1; step < 256; ++step) {
            const int gray = step ^ (step >> 1);
            const int flipped = gray ^ state;
            int bit = 0;
            while ((flipped >> bit) != 1)
                ++bit;
            form.button(8 - bit)->click();
            state = gray;
            const QString name = stateName(state >> 4, state & 15);
            const QString difference = compareWithReference(form.schematicView()->frame(),
                                                            goldenPath("drawing/" + name + ".png"), "window-" + name);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }
    }

    void wholeWindow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        for (const WindowCase& c : kWindowCases)
            QTest::newRow(c.name) << QString::fromLatin1(c.name) << c.a << c.b;
    }
    void wholeWindow()
    {
        QFETCH(QString, name);
        QFETCH(int, a);
        QFETCH(int, b);
        check(nand_adder::clientAreaAfter(circuit::pressesToReach(a, b)), "window/" + name + ".png", name);
    }

    void viewsOfTheDrawing_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kViewCases)); ++i)
            QTest::newRow(kViewCases[i].name) << i;
    }
    void viewsOfTheDrawing()
    {
        QFETCH(int, index);
        const ViewCase& c = kViewCases[index];
        schematic::View view{c.marks, c.palette, 0};
        circuit::Panel panel = testing_support::panelAt(c.a, c.b);
        if (c.button) {
            const auto steps = circuit::toggleInSteps(panel, c.button);
            const circuit::SteppedPanel& stepped = steps.at(std::size_t(c.step - 1));
            panel = stepped.panel;
            if (stepped.step.kind == circuit::StepKind::Gate)
                view.frame(stepped.step.net);
        }
        check(nand_adder::schematicImage(panel, view), QStringLiteral("views/%1.png").arg(c.name), c.name);
    }

    // The whole window with both views: the marks and the palette under the
    // labels and buttons.
    void windowWithViews()
    {
        const session::ViewOptions views{true, schematic::Palette::ColourBlind, {}, false};
        check(nand_adder::clientAreaAfter(circuit::pressesToReach(9, 6), views),
              "views/window-marks-colourblind-a09-b06.png", "window-marks-colourblind-a09-b06");
        // The dark palette: the window's background and labels too.
        const session::ViewOptions dark{true, schematic::Palette::Dark, {}, false};
        check(nand_adder::clientAreaAfter(circuit::pressesToReach(9, 6), dark), "views/window-marks-dark-a09-b06.png",
              "window-marks-dark-a09-b06");
    }

    // Back from the dark palette, the window is the classic one again, its
    // background and labels included.
    void windowBackFromTheDarkPalette()
    {
        nand_adder::TForm1 form;
        form.show();
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        for (int button : circuit::pressesToReach(9, 6))
            form.button(button)->click();
        testing_support::setPalette(form, schematic::Palette::Dark);
        QApplication::processEvents();
        testing_support::setPalette(form, schematic::Palette::Classic);
        QApplication::processEvents();
        check(nand_adder::renderClientArea(form), "window/a09-b06.png", "window-back-from-dark-a09-b06");
    }

    void timingDiagramOfTheWorstCase()
    {
        check(nand_adder::timingDiagramImage(worstCaseDelays(), worstCaseTiming()), "views/timing-a03-b15-press3.png",
              "timing-a03-b15-press3");
    }

    // The worst case as gate delays: at delay 3 the carry is in stage 1 and
    // the sum wires read 18, not settled; at delay 9 S3 passes a 1 it drops
    // again. The drawing alone (the page's canvas shows the same) and the
    // whole window, its readouts included.
    void gateDelayStepsOfTheWorstCase_data()
    {
        QTest::addColumn<int>("delay");
        for (const int delay : {3, 9})
            QTest::newRow(qPrintable(QStringLiteral("delay %1").arg(delay))) << delay;
    }
    void gateDelayStepsOfTheWorstCase()
    {
        QFETCH(int, delay);
        session::ViewOptions views;
        views.gateDelays = true;
        session::PressSession played(views);
        played.playFrom(session::kWorstCase);
        for (int step = 0; step < delay; ++step)
            played.stepForward();
        const QString name = QStringLiteral("delays-a03-b15-press3-delay%1").arg(delay, 2, 10, QLatin1Char('0'));
        check(nand_adder::schematicImage(played.panel(), played.view()), "views/" + name + ".png", name);
        const std::vector<QImage> steps = nand_adder::clientAreaSteps(
            circuit::pressesToReach(session::kWorstCase.a, session::kWorstCase.b), {session::kWorstCase.button}, views);
        check(steps.at(std::size_t(delay)), "views/window-" + name + ".png", "window-" + name);
    }

    // The SVG form as a real renderer draws it: the frame's pixels wherever
    // no text is (the SVG sets names and numbers in a font, the frame in the
    // small bitmap font).
    void timingDiagramSvgDrawsTheFramesPixels()
    {
        if (g_rebaseline)
            QSKIP("nothing to write");
        const QString renderer = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
        if (renderer.isEmpty()) {
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                QFAIL("rsvg-convert is missing (Debian's librsvg2-bin; scripts/install-deps.sh test installs it)");
            QSKIP("rsvg-convert is missing (Debian's librsvg2-bin)");
        }
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        struct Case {
            schematic::Palette palette;
            bool monochrome;
        };
        for (const Case& c : {Case{schematic::Palette::Classic, false}, Case{schematic::Palette::ColourBlind, false},
                              Case{schematic::Palette::Classic, true}}) {
            schematic::TimingOptions options = worstCaseTiming();
            options.palette = c.palette;
            options.monochrome = c.monochrome;
            QFile svg(folder.filePath(QStringLiteral("timing.svg")));
            QVERIFY(svg.open(QIODevice::WriteOnly));
            svg.write(QByteArray::fromStdString(schematic::timingDiagramSvg(worstCaseDelays(), options)));
            svg.close();
            const QString png = folder.filePath(QStringLiteral("timing.png"));
            QProcess rsvg;
            rsvg.start(renderer, {svg.fileName(), QStringLiteral("-o"), png});
            QVERIFY(rsvg.waitForFinished(30000));
            QCOMPARE(rsvg.exitCode(), 0);

            const QImage frame = nand_adder::timingDiagramImage(worstCaseDelays(), options);
            const QImage drawn = QImage(png).convertToFormat(QImage::Format_RGB32);
            QCOMPARE(drawn.size(), frame.size());
            int differing = 0;
            for (int y = schematic::kTimingHeaderHeight; y < frame.height(); ++y)
                for (int x = schematic::kTimingLeadInLeft; x < frame.width(); ++x)
                    if (drawn.pixel(x, y) != frame.pixel(x, y) && ++differing == 1)
                        qWarning("first difference at (%d, %d): #%06x, the frame #%06x", x, y,
                                 drawn.pixel(x, y) & 0xffffff, frame.pixel(x, y) & 0xffffff);
            QCOMPARE(differing, 0);
        }
    }

    // The README's pictures are what the program draws now (make docs renews them).
    void readmePicturesAreCurrent()
    {
        if (g_rebaseline)
            QSKIP("make docs writes the README's pictures");
        // Drawn by the snapshot tool, as handouts are: no button focused.
        const auto none = nand_adder::PictureFocus::None;
        QString difference = compareWithReference(nand_adder::clientAreaAfter(circuit::pressesToReach(9, 6), {}, none),
                                                  QStringLiteral(DOCS_DIR "/window.png"), "docs-window");
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        difference = compareWithReference(nand_adder::schematicImage(testing_support::panelAt(15, 15)),
                                          QStringLiteral(DOCS_DIR "/schematic-15-plus-15.png"), "docs-schematic");
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        const session::ViewOptions views{true, schematic::Palette::ColourBlind, {}, false};
        difference = compareWithReference(nand_adder::clientAreaAfter(circuit::pressesToReach(9, 6), views, none),
                                          QStringLiteral(DOCS_DIR "/views-marks-colourblind.png"), "docs-views");
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // The step sequence: a press on A0 at 14 + 1, the carry through every stage.
        circuit::Panel panel = testing_support::panelAt(14, 1);
        const auto steps = circuit::toggleInSteps(panel, 4);
        QCOMPARE(int(steps.size()), 23);
        for (int i = 0; i < int(steps.size()); ++i) {
            schematic::View view;
            if (steps[i].step.kind == circuit::StepKind::Gate)
                view.frame(steps[i].step.net);
            const QString name = QString::asprintf("step-%03d", i + 1);
            difference = compareWithReference(nand_adder::schematicImage(steps[i].panel, view),
                                              QStringLiteral(DOCS_DIR "/steps/") + name + ".png", "docs-" + name);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }
    }
};

int main(int argc, char** argv)
{
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--rebaseline")
            g_rebaseline = true;
        else
            arguments.push_back(argv[i]);
    }
    return runWindowTest<GoldenTest>(int(arguments.size()), arguments.data());
}

#include "golden_test.moc"
