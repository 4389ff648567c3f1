// nand-adder: the 4-bit adder of 32 NAND gates, in one window.
#include "app_icon.h"
#include "application.h"
#include "tform1.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    // Say so plainly instead of letting the platform plugin abort.
    const bool platformChosen = std::getenv("QT_QPA_PLATFORM") != nullptr;
    const bool displayPresent = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    if (!platformChosen && !displayPresent) {
        std::fputs("nand-adder: no display to open the window on (DISPLAY is not set); "
                   "try: xvfb-run -a nand-adder\n",
                   stderr);
        return 1;
    }

    nand_adder::prepareScaling();
    QApplication app(argc, argv);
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
