// Whether the window system Qt is about to use can be opened, asked before
// the application object exists: Qt ends the program with an abort and a
// core dump when it cannot open it.
#pragma once

#include "plain_text.h"

#include <optional>

struct xcb_connection_t;

namespace nand_adder {

// Only the X display is opened here, and only where Qt has no other window
// system to try: QT_QPA_PLATFORM names xcb, or names nothing and no Wayland
// session is given. Qt's own -platform and -display options among `argv`
// leave the choice to Qt.
class DisplayCheck {
public:
    DisplayCheck(int argc, const char* const* argv);
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // One line, naming the display that could not be opened, to print before
    // exiting with status 1; none when Qt may go ahead.
    const std::optional<Message>& problem() const { return m_problem; }

    // Closes the check's connection; call once the application object holds
    // its own. Closed earlier, it could be the server's last client, and an
    // X server resets then and refuses connections until it is done.
    void release();

private:
    std::optional<Message> m_problem;
    xcb_connection_t* m_connection = nullptr;
};

}  // namespace nand_adder
