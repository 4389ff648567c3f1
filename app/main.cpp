// nand-adder: the 4-bit adder of 32 NAND gates, in one window.
#include "app_icon.h"
#include "application.h"
#include "display_check.h"
#include "tform1.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    // Say so plainly instead of letting the platform plugin abort.
    nand_adder::DisplayCheck display(argc, argv);
    if (!display.problem().empty()) {
        std::fprintf(stderr, "%s\n", display.problem().c_str());
        return 1;
    }
    nand_adder::preventSessionBusLaunch();

    nand_adder::prepareScaling();
    QApplication app(argc, argv);
    display.release();
    nand_adder::applyClassicLook();
    QGuiApplication::setDesktopFileName(QStringLiteral(NAND_ADDER_APP_ID));

    nand_adder::TForm1 Form1;
    Form1.show();
    // The icon is drawn while the server maps the window, not before.
    QTimer::singleShot(0, [] { QApplication::setWindowIcon(nand_adder::applicationIcon()); });
    // Button1 holds the focus from the start, so the window takes the keyboard.
    Form1.activateWindow();
    return QApplication::exec();
}
