// nand-adder: the 4-bit adder of 32 NAND gates, in one window.
#include "accessible/accessibility.h"
#include "app_icon.h"
#include "application.h"
#include "display_check.h"
#include "tform1.h"
#include "translations.h"

#include "desktop/command_line.h"
#include "desktop/standard_streams.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    nand_adder::holdClosedStandardStreams();
    // Answered before any display is needed, in the user's language.
    nand_adder::chooseLanguage();
    const nand_adder::ProgramArguments parsed
        = nand_adder::parseProgramArguments(std::vector<std::string>(argv, argv + argc));
    if (parsed.error) {
        std::fprintf(stderr, "nand-adder: %s\n", nand_adder::translatedText(*parsed.error).c_str());
        return 2;
    }
    if (parsed.options.help || parsed.options.version) {
        const std::string text = parsed.options.help ? nand_adder::translatedText(nand_adder::programUsage())
                                                     : std::string("nand-adder " NAND_ADDER_VERSION "\n");
        if (const std::optional<nand_adder::Message> failed = nand_adder::writeStandardOutput(text)) {
            std::fprintf(stderr, "nand-adder: %s\n", nand_adder::translatedText(*failed).c_str());
            return 1;
        }
        return 0;
    }
    // Say so plainly instead of letting the platform plugin abort.
    nand_adder::DisplayCheck display(parsed.qtArguments);
    if (display.problem()) {
        std::fprintf(stderr, "nand-adder: %s\n", nand_adder::translatedText(*display.problem()).c_str());
        return 1;
    }
    std::vector<std::string> qtArgumentTexts = display.qtArguments();
    std::vector<char*> qtArguments;
    qtArguments.reserve(qtArgumentTexts.size() + 1);
    for (std::string& argument : qtArgumentTexts)
        qtArguments.push_back(argument.data());
    qtArguments.push_back(nullptr);
    int qtArgumentCount = int(qtArgumentTexts.size());
    nand_adder::preventSessionBusLaunch();

    if (const std::optional<nand_adder::Message> note = nand_adder::prepareScaling())
        std::fprintf(stderr, "nand-adder: %s\n", nand_adder::translatedText(*note).c_str());
    display.guardStart();
    QApplication app(qtArgumentCount, qtArguments.data());
    if (const std::optional<std::string> failure = display.startFailure()) {
        std::fprintf(stderr, "nand-adder: %s\n", failure->c_str());
        // Ended as after a fatal message of Qt's: the half-started window
        // system is not taken down (linuxfb never frees its input handlers).
        std::_Exit(1);
    }
    display.release();
    nand_adder::applyClassicLook();
    nand_adder::installAccessibility();
    QGuiApplication::setDesktopFileName(QStringLiteral(NAND_ADDER_APP_ID));

    nand_adder::TForm1 Form1;
    Form1.setZoom(parsed.options.zoom);
    // The state first: an exercise switched on takes the state on screen as its task.
    Form1.setOperands(parsed.options.startA, parsed.options.startB);
    Form1.setViews(parsed.options.views);
    Form1.startTaskList(parsed.options.tasks);
    Form1.show();
    // The icon is drawn while the server maps the window, not before.
    QTimer::singleShot(0, [] { QApplication::setWindowIcon(nand_adder::applicationIcon()); });
    // Button1 holds the focus from the start, so the window takes the keyboard.
    Form1.activateWindow();
    return QApplication::exec();
}
