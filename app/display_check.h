// Whether the window system Qt is about to use can be opened, asked before
// the application object exists: Qt ends the program with an abort, a core
// dump and lines of its own when it cannot open any.
//
// The window systems are those Qt would try, in its order: the list of
// -platform, else of QT_QPA_PLATFORM, else Qt's own choice, Wayland first
// where WAYLAND_DISPLAY or XDG_SESSION_TYPE=wayland names a Wayland session
// and the X display after it. Each is tried as Qt would try it: its plugin
// among Qt's platform plugins, then for X the display of -display or
// DISPLAY, and for Wayland the compositor's socket. Qt is then handed the
// list from the first that opens, so that it neither tries nor warns about
// those before it.
#pragma once

#include "plain_text.h"

#include <optional>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace nand_adder {

class DisplayCheck {
public:
    // `qtArguments`: the program's name and the arguments meant for Qt.
    explicit DisplayCheck(const std::vector<std::string>& qtArguments);
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // One line naming each window system tried and why it did not open, to
    // print before exiting with status 1; none when Qt may go ahead.
    const std::optional<Message>& problem() const { return m_problem; }

    // The arguments to make the application object with: those given, with
    // -platform naming the window systems from the one that opened on.
    const std::vector<std::string>& qtArguments() const { return m_qtArguments; }

    // Call just before making the application object. Should Qt still fail
    // to start the window system that opened here (one that is not checked
    // beyond its plugin, such as eglfs), its fatal message ends the program
    // with status 1 and one line naming that window system, and what Qt
    // said before it is dropped; otherwise what Qt says meanwhile is held
    // and printed, in order, by release().
    void guardStart();

    // Call once the application object exists, before release(). A window
    // system may start without a screen (linuxfb without a framebuffer),
    // and Qt aborts at the first window then. Where it has none: the one
    // line naming it, to print before exiting with status 1, and what Qt
    // said while starting it is dropped; nothing where the window can open.
    std::optional<std::string> startFailure();

    // Closes the check's X connection and ends the guard; call once the
    // application object holds its own connection. Closed earlier, it could
    // be the server's last client, and an X server resets then and refuses
    // connections until it is done.
    void release();

private:
    std::optional<Message> m_problem;
    std::vector<std::string> m_qtArguments;
    std::string m_startFailure;  // the line for a window system Qt could not start
    xcb_connection_t* m_connection = nullptr;
    bool m_guarding = false;
};

}  // namespace nand_adder
