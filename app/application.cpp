#include "application.h"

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
// plugin, a dark scheme) cannot change how the window looks.
struct RoleColour {
    QPalette::ColorRole role;
    QRgb colour;
};
constexpr RoleColour kClassicColours[] = {
    {QPalette::WindowText, 0xff000000}, {QPalette::Button, 0xffefefef},   {QPalette::Light, 0xffffffff},
    {QPalette::Midlight, 0xffcacaca},   {QPalette::Dark, 0xff9f9f9f},     {QPalette::Mid, 0xffb8b8b8},
    {QPalette::Text, 0xff000000},       {QPalette::BrightText, 0xffffffff}, {QPalette::ButtonText, 0xff000000},
    {QPalette::Base, 0xffffffff},       {QPalette::Window, 0xffefefef},   {QPalette::Shadow, 0xff767676},
    {QPalette::Highlight, 0xff308cc6},  {QPalette::HighlightedText, 0xffffffff},
};
}  // namespace

void prepareScaling()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

void applyClassicLook()
{
    if (QStyle* windows = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(windows);
    QPalette palette;
    for (const RoleColour& entry : kClassicColours)
        palette.setColor(entry.role, QColor::fromRgb(entry.colour));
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
