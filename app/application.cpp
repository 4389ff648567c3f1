#include "application.h"

#include "schematic/controls.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QStyleFactory>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace nand_adder {

namespace {
// The buttons' colours, fixed here so that a desktop theme (a platform theme
// plugin, a dark scheme) cannot change how the window looks. Those the
// buttons show come from the core's table, which the snapshot tool's vector
// pictures draw from too.
struct RoleColour {
    QPalette::ColorRole role;
    QRgb colour;
};
using schematic::rgb32;
constexpr RoleColour kClassicColours[] = {
    {QPalette::WindowText, 0xff000000},
    {QPalette::Button, rgb32(schematic::kButtonFace)},
    {QPalette::Light, rgb32(schematic::kButtonLight)},
    {QPalette::Midlight, 0xffcacaca},
    {QPalette::Dark, rgb32(schematic::kButtonDark)},
    {QPalette::Mid, 0xffb8b8b8},
    {QPalette::Text, 0xff000000},
    {QPalette::BrightText, 0xffffffff},
    {QPalette::ButtonText, rgb32(schematic::kButtonText)},
    {QPalette::Base, 0xffffffff},
    {QPalette::Window, 0xffefefef},
    {QPalette::Shadow, rgb32(schematic::kButtonShadow)},
    {QPalette::Highlight, 0xff308cc6},
    {QPalette::HighlightedText, 0xffffffff},
};
constexpr QRgb kDisabledText = 0xff808080;
}  // namespace

std::optional<Message> prepareScaling()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    const char* variable = "QT_SCALE_FACTOR";
    const QString given = qEnvironmentVariable(variable);
    if (given.isEmpty())
        return {};
    // Read as Qt reads it: spaces around it allowed, "nan" and "inf" numbers.
    bool isNumber = false;
    const double factor = given.toDouble(&isNumber);
    if (isNumber && factor >= kSmallestScaleFactor && factor <= kLargestScaleFactor)
        return {};
    qunsetenv(variable);
    return Message{TRANSLATABLE("nand-adder", "QT_SCALE_FACTOR=%1 is ignored: it is not a scale from %2 to %3"),
                   {quoted(given.toStdString()), QString::number(kSmallestScaleFactor).toStdString(),
                    QString::number(kLargestScaleFactor).toStdString()}};
}

void applyClassicLook()
{
    if (QStyle* windows = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(windows);
    QPalette palette;
    for (const RoleColour& entry : kClassicColours)
        palette.setColor(entry.role, QColor::fromRgb(entry.colour));
    // A menu item or control that cannot be used is written in grey, as the
    // classic look writes it: the colours above are every state's.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor::fromRgb(kDisabledText));
    QApplication::setPalette(palette);
}

// Without a session bus, libdbus "autolaunches" one through dbus-launch
// (Debian's dbus-x11): a bus daemon that outlives the program and writes
// under ~/.dbus. libdbus looks for the bus in DBUS_SESSION_BUS_ADDRESS, then
// at XDG_RUNTIME_DIR/bus (a socket of this user), and only then launches;
// an address of a kind it does not know ends the search there, so the
// bridge finds no bus and the program runs on without one.
void preventSessionBusLaunch()
{
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr)
        return;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime != '\0') {
        const std::string userBus = std::string(runtime) + "/bus";
        struct stat status {};
        if (::lstat(userBus.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == ::getuid())
            return;
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace nand_adder
