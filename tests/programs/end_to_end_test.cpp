// The real program on a real X display (Xvfb): mouse clicks through the X
// server, then a screenshot of the window compared pixel for pixel with the
// core's frame for the same state, and the labels with the window class's
// own rendering.
#include "app/window_test_main.h"
#include "client_area.h"
#include "tform1.h"

#include "circuit/toggle.h"
#include "schematic/painter.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QtTest>

namespace {

// Gives xdotool up to ten seconds and returns its standard output without surrounding whitespace.
// The exit status is not looked at: a tool that cannot be started gives an empty string, which the
// callers must take as "nothing found".
QString runTool(const QStringList& arguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    xdotool.waitForFinished(10000);
    return QString::fromLocal8Bit(xdotool.readAllStandardOutput()).trimmed();
}

}  // namespace

class EndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void clicksShowOnScreenAsTheCoreFramePaintsThem()
    {
        // A failed check returns from this method early; the destructor of QProcess then kills the
        // program, so it does not outlive the test.
        QProcess program;
        program.start(QStringLiteral(NAND_ADDER_BINARY), {});
        QVERIFY(program.waitForStarted());

        QString window;
        // The search is repeated until the window is visible. Only the first line is kept, since
        // xdotool prints one window id per line and may match several.
        QTRY_VERIFY_WITH_TIMEOUT(
            !(window = runTool({"search", "--onlyvisible", "--name", "4-bitov"}).section('\n', 0, 0)).isEmpty(), 20000);
        QTest::qWait(500);
        // X and Y of the client area's top-left corner on the screen.
        const QStringList geometry = runTool({"getwindowgeometry", "--shell", window}).split('\n');
        // Stays -1 when xdotool prints no such line, so the check below stops the test before it
        // clicks at a wrong place.
        int left = -1;
        int top = -1;
        for (const QString& line : geometry) {
            if (line.startsWith("X="))
                left = line.mid(2).toInt();
            if (line.startsWith("Y="))
                top = line.mid(2).toInt();
        }
        QVERIFY(left >= 0 && top >= 0);

        // Button4 (A0), Button8 (B0), Button2 (A2), then Button4 again: A = 4, B = 1.
        const std::vector<int> presses{4, 8, 2, 4};
        // A second window in the test's own process gets the same clicks through Qt, and so holds
        // the state the program should show.
        nand_adder::TForm1 reference;
        for (int button : presses) {
            const QRect box = reference.button(button)->geometry();
            runTool({"mousemove", QString::number(left + box.center().x()), QString::number(top + box.center().y()),
                     "click", "1"});
            reference.button(button)->click();
        }
        // Button4 pressed twice cancels out, leaving A2 and B0: 4 + 1 = 5. This settles the
        // reference before any pixel is compared with it.
        QCOMPARE(reference.label(13)->caption(), QStringLiteral("5"));

        const QRect drawing(0, 0, schematic::kDrawingWidth, schematic::kDrawingHeight);
        QImage shot;
        const QImage core = nand_adder::schematicImage(reference.panel());
        const QImage rendered = nand_adder::renderClientArea(reference);

        QRegion controls;
        for (int b = 1; b <= 8; ++b)
            controls += reference.button(b)->geometry();
        for (int l = 1; l <= 13; ++l)
            controls += reference.label(l)->geometry();

        // The window may still be repainting: wait until the drawing agrees.
        auto mismatch = [&]() -> QString {
            // Window 0 is the whole screen, so the grab holds what is really displayed there, at
            // the client area's offset. Each call takes a fresh one.
            shot = QGuiApplication::primaryScreen()
                       ->grabWindow(0, left, top, drawing.width(), drawing.height())
                       .toImage()
                       .convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < drawing.height(); ++y)
                for (int x = 0; x < drawing.width(); ++x) {
                    const bool underControl = controls.contains(QPoint(x, y));
                    const bool inLabel = [&] {
                        for (int l = 1; l <= 13; ++l)
                            if (reference.label(l)->geometry().contains(x, y))
                                return true;
                        return false;
                    }();
                    const QRgb expected = underControl ? rendered.pixel(x, y) : core.pixel(x, y);
                    // Pixels outside the controls must match the core's frame and those in labels
                    // the rendered window; a button's own pixels are not compared.
                    if ((!underControl || inLabel) && shot.pixel(x, y) != expected)
                        return QString("(%1, %2) is %3, expected %4")
                            .arg(x)
                            .arg(y)
                            .arg(shot.pixel(x, y), 8, 16)
                            .arg(expected, 8, 16);
                }
            return {};
        };
        QString difference;
        // Up to 20 grabs, 250 ms apart, ending at the first that agrees; otherwise the last
        // difference is reported.
        for (int attempt = 0; attempt < 20 && !(difference = mismatch()).isEmpty(); ++attempt)
            QTest::qWait(250);
        if (!difference.isEmpty()) {
            // Saved before the check below, which leaves the method when it fails.
            shot.save(QStringLiteral("end-to-end-actual.png"));
            core.save(QStringLiteral("end-to-end-expected.png"));
        }
        QVERIFY2(difference.isEmpty(), qPrintable(difference + " (images written to the test's folder)"));

        program.terminate();
        program.waitForFinished(5000);
    }
};

int main(int argc, char** argv) { return runWindowTest<EndToEndTest>(argc, argv); }

#include "end_to_end_test.moc"
