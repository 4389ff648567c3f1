#include "display_check.h"

#include "plain_text.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace nand_adder {

namespace {
Message noDisplay()
{
    return {TRANSLATABLE("nand-adder",
                         "no display to open the window on (DISPLAY is not set); try: xvfb-run -a nand-adder"),
            {}};
}

bool qtOptionChoosesDisplay(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument.substr(0, 2) == "--")
            argument.remove_prefix(1);
        if (argument == "-platform" || argument == "-display")
            return true;
    }
    return false;
}

bool isSet(const char* variable) { return std::getenv(variable) != nullptr; }

bool equals(const char* variable, std::string_view value)
{
    const char* set = std::getenv(variable);
    return set != nullptr && set == value;
}

// The problem, if any; an opened X connection is left in `connection`.
std::optional<Message> check(int argc, const char* const* argv, xcb_connection_t*& connection)
{
    if (qtOptionChoosesDisplay(argc, argv))
        return {};
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform != nullptr && *platform != '\0') {
        const std::string_view chosen = platform;
        if (chosen != "xcb" && chosen.substr(0, 4) != "xcb:")
            return {};
    } else {
        if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY"))
            return noDisplay();
        // Qt tries Wayland first there, and the X display only after it.
        if (isSet("WAYLAND_DISPLAY") || equals("XDG_SESSION_TYPE", "wayland"))
            return {};
    }
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr)
        return noDisplay();

    // The connection Qt's xcb platform makes.
    connection = xcb_connect(display, nullptr);
    if (xcb_connection_has_error(connection) == 0)
        return {};
    xcb_disconnect(connection);
    connection = nullptr;
    return Message{TRANSLATABLE("nand-adder", "cannot open the X display %1 named by DISPLAY; check DISPLAY, or try: "
                                              "xvfb-run -a nand-adder"),
                   {quoted(display)}};
}
}  // namespace

DisplayCheck::DisplayCheck(int argc, const char* const* argv) { m_problem = check(argc, argv, m_connection); }

DisplayCheck::~DisplayCheck() { release(); }

void DisplayCheck::release()
{
    if (m_connection != nullptr)
        xcb_disconnect(m_connection);
    m_connection = nullptr;
}

}  // namespace nand_adder
