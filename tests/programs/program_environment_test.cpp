// The real programs in the surroundings a desktop, a terminal or a script may
// give them: a window system that cannot be opened (X, Wayland, or one named
// to Qt), no session bus with dbus-launch installed, a session bus with
// accessibility on. Runs under xvfb-run, so DISPLAY names a working X server
// unless a case sets another.
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A variable to set, or with no value to remove.
using Setting = std::pair<std::string, std::optional<std::string>>;

struct ProcessResult {
    bool exited = false;   // on its own, not stopped by the test
    int status = -1;       // exit status when it exited
    std::string output;    // stdout and stderr together
    bool awaited = false;  // what the test waited for came while the program ran
};

// Runs `arguments` with the test's environment changed by `settings`. A
// program still running once `awaited` holds for it (asked every tenth of
// a second with the program's process), or at the latest after `lifetime`,
// is sent SIGTERM.
ProcessResult runProgram(const std::vector<std::string>& arguments, const std::vector<Setting>& settings,
                         std::chrono::milliseconds lifetime, const std::function<bool(pid_t)>& awaited = {})
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::dup2(pipeEnds[1], STDERR_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        for (const auto& [name, value] : settings) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        std::vector<char*> argv;
        argv.reserve(arguments.size() + 1);
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);

    using Clock = std::chrono::steady_clock;
    ProcessResult run;
    const auto deadline = Clock::now() + lifetime;
    auto nextLook = awaited ? Clock::now() : deadline;
    bool stopped = false;
    for (;;) {
        if (!stopped && Clock::now() >= nextLook) {
            run.awaited = awaited && awaited(child);
            if (run.awaited || Clock::now() >= deadline) {
                ::kill(child, SIGTERM);
                stopped = true;
            }
            nextLook = std::min(Clock::now() + 100ms, deadline);
        }
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(nextLook - Clock::now());
        pollfd readable{pipeEnds[0], POLLIN, 0};
        if (::poll(&readable, 1, stopped ? -1 : static_cast<int>(std::max<long>(wait.count(), 0))) == 0)
            continue;
        char buffer[512];
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        run.output.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    int raw = 0;
    ::waitpid(child, &raw, 0);
    run.exited = !stopped && WIFEXITED(raw);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Live processes (not zombies) whose environment holds `mark`, with their command names.
std::vector<std::pair<pid_t, std::string>> processesMarked(const std::string& mark)
{
    std::vector<std::pair<pid_t, std::string>> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string environment = readFile(entry.path() / "environ");
        if (environment.find(mark + '\0') == std::string::npos)
            continue;
        const std::string stat = readFile(entry.path() / "stat");
        const auto state = stat.find(") ");
        if (state != std::string::npos && stat.compare(state + 2, 1, "Z") == 0)
            continue;
        std::string command = readFile(entry.path() / "comm");
        if (!command.empty() && command.back() == '\n')
            command.pop_back();
        found.emplace_back(static_cast<pid_t>(std::stoi(name)), command);
    }
    return found;
}

bool onPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        if (::access((folders.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// A test must not pass unseen where the system cannot run it: on CI that is a
// failure, elsewhere a skip.
bool onCi()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

// Whether the program `pid` shows a window on the test's X display, as
// xdotool finds it by the process that Qt names on each window.
bool showsWindow(pid_t pid)
{
    const std::string command
        = std::string(XDOTOOL_BINARY) + " search --onlyvisible --pid " + std::to_string(pid) + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

class ProgramEnvironment : public ScratchFolderTest {};

// A Unix socket at `path` that nothing listens on, as a compositor that
// ended without removing its socket leaves it: connecting is refused.
void leaveDeadSocket(const fs::path& path)
{
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path.string();
    ASSERT_LT(name.size(), sizeof address.sun_path) << name;
    std::copy(name.begin(), name.end(), address.sun_path);
    ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << name;
    ::close(socket);
}

// The window systems a desktop, a terminal or a script may name for the
// window: each row sets every variable Qt chooses by (an unset one is
// removed), and Qt's arguments. The runtime folder is the test's own: no
// compositor listens there.
struct Desktop {
    std::optional<std::string> waylandDisplay;  // WAYLAND_DISPLAY
    std::optional<std::string> display;         // DISPLAY
    std::optional<std::string> sessionType;     // XDG_SESSION_TYPE
    std::optional<std::string> platform;        // QT_QPA_PLATFORM
    std::vector<std::string> arguments;         // for Qt
    std::vector<Setting> also = {};             // more variables
};

std::vector<Setting> settingsOf(const Desktop& desktop, const fs::path& runtime)
{
    std::vector<Setting> settings{{"WAYLAND_DISPLAY", desktop.waylandDisplay}, {"DISPLAY", desktop.display},
                                  {"XDG_SESSION_TYPE", desktop.sessionType},   {"QT_QPA_PLATFORM", desktop.platform},
                                  {"XDG_RUNTIME_DIR", runtime.string()},       {"WAYLAND_SOCKET", {}},
                                  {"QT_QPA_PLATFORM_PLUGIN_PATH", {}}};
    settings.insert(settings.end(), desktop.also.begin(), desktop.also.end());
    return settings;
}

std::string describe(const Desktop& desktop)
{
    std::string text;
    for (const auto& [name, value] : settingsOf(desktop, {}))
        if (value && name != "XDG_RUNTIME_DIR")
            text += name + "=[" + *value + "] ";
    for (const std::string& argument : desktop.arguments)
        text += "[" + argument + "] ";
    return text;
}

std::string replaced(std::string text, const std::string& mark, const std::string& by)
{
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size()))
        text.replace(at, mark.size(), by);
    return text;
}

// Every way the window system can fail to open gives one line, in the
// user's language, naming each window system tried and why it did not
// open, with the control codes of outside values escaped, and status 1: in
// place of Qt's abort, core dump and lines of English. Where Qt's own
// choice lists Wayland before X, both are named; a list Qt is given is
// tried as given, without X after it.
TEST_F(ProgramEnvironment, windowSystemThatCannotOpenIsNamedInOneLine)
{
    if (fs::exists("/tmp/.X11-unix/X150") || fs::exists("/tmp/.X150-lock"))
        GTEST_SKIP() << "an X server runs on display :150 here; the cases need it absent";
    const fs::path runtime = m_directory / "run";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    leaveDeadSocket(runtime / "wayland-dead");
    const char* xvfbDisplay = std::getenv("DISPLAY");
    ASSERT_NE(xvfbDisplay, nullptr) << "the test runs under xvfb-run";
    const std::string xvfb = xvfbDisplay;
    const std::string noKms = (m_directory / "kms.json").string();
    std::ofstream(noKms) << R"({"device": "/nonexistent/dri/card0"})";

    struct Case {
        Desktop desktop;
        std::string language;  // of LANGUAGE
        std::string expected;  // the whole line, {run} for the runtime folder; a final * stands for anything
    };
    const std::string noX = "no display to open the window on (DISPLAY is not set); try: xvfb-run -a nand-adder";
    const std::string plugins = " (it has: *";
    const std::vector<Case> cases{
        // X alone: no Wayland session named.
        {{{}, {}, {}, {}, {}}, "en", noX},
        {{{}, ":150", {}, {}, {}},
         "en",
         "cannot open the X display ':150' named by DISPLAY; check DISPLAY, or try: xvfb-run -a nand-adder"},
        {{{}, "", {}, {}, {}},
         "en",
         "cannot open the X display '' named by DISPLAY; check DISPLAY, or try: xvfb-run -a nand-adder"},
        {{{}, "nonsense", {}, {}, {}},
         "en",
         "cannot open the X display 'nonsense' named by DISPLAY; check DISPLAY, or try: xvfb-run -a nand-adder"},
        {{{}, ":0\x1b[2K\r", {}, {}, {}},
         "en",
         R"(cannot open the X display ':0\x1b[2K\r' named by DISPLAY; check DISPLAY, or try: xvfb-run -a nand-adder)"},
        {{{}, xvfb, {}, "xcb", {"-display", ":150"}},
         "en",
         "cannot open the X display ':150' named by -display; check it, or try: xvfb-run -a nand-adder"},
        // A Wayland session without XWayland: Qt tries Wayland, then X.
        {{"wayland-none", {}, {}, {}, {}},
         "en",
         "cannot open the window: no Wayland compositor answers at '{run}/wayland-none'; "
         "no X display: DISPLAY is not set"},
        {{"wayland-dead", {}, "wayland", {}, {}},
         "en",
         "cannot open the window: no Wayland compositor answers at '{run}/wayland-dead'; "
         "no X display: DISPLAY is not set"},
        {{"/nonexistent/wayland-1", ":150", {}, {}, {}},
         "en",
         "cannot open the window: no Wayland compositor answers at '/nonexistent/wayland-1'; "
         "the X display ':150' named by DISPLAY cannot be opened"},
        {{{}, ":150", "wayland", {}, {}},
         "en",
         "cannot open the window: no Wayland compositor answers at '{run}/wayland-0'; "
         "the X display ':150' named by DISPLAY cannot be opened"},
        {{"wayland-0", {}, {}, {}, {}, {{"XDG_RUNTIME_DIR", {}}}},
         "en",
         "cannot open the window: the Wayland display 'wayland-0' has no socket: XDG_RUNTIME_DIR is not set; "
         "no X display: DISPLAY is not set"},
        {{"wayland-dead", {}, {}, {}, {"-display", "T\x1b[2K"}},
         "en",
         R"(cannot open the window: no Wayland compositor answers at '{run}/wayland-dead'; )"
         R"(the X display 'T\x1b[2K' named by -display cannot be opened)"},
        {{"w\x1b]0;title\x07", {}, {}, {}, {}},
         "en",
         R"(cannot open the window: no Wayland compositor answers at '{run}/w\x1b]0;title\x07'; )"
         "no X display: DISPLAY is not set"},
        // A platform named: only what it lists is tried.
        {{"wayland-none", xvfb, {}, "wayland", {}},
         "en",
         "cannot open the window with QT_QPA_PLATFORM='wayland': no Wayland compositor answers at "
         "'{run}/wayland-none'"},
        {{"wayland-dead", ":150", {}, "wayland;xcb", {}},
         "en",
         "cannot open the window with QT_QPA_PLATFORM='wayland;xcb': no Wayland compositor answers at "
         "'{run}/wayland-dead'; the X display ':150' named by DISPLAY cannot be opened"},
        {{{}, xvfb, {}, "foo", {}},
         "en",
         "cannot open the window with QT_QPA_PLATFORM='foo': Qt has no plugin for the window system 'foo'" + plugins},
        {{{}, xvfb, {}, ";", {}}, "en", "cannot open the window with QT_QPA_PLATFORM=';': it names no window system"},
        {{{}, xvfb, {}, "offscreen", {"-platform", "Foo\x1b[2K"}},
         "en",
         R"(cannot open the window with -platform 'Foo\x1b[2K': Qt has no plugin for the window system 'foo\x1b[2k')"
             + plugins},
        // A window system that Qt finds but cannot start.
        {{{}, xvfb, {}, "eglfs", {}, {{"QT_QPA_EGLFS_INTEGRATION", "eglfs_kms"}, {"QT_QPA_EGLFS_KMS_CONFIG", noKms}}},
         "en",
         "cannot open the window with QT_QPA_PLATFORM='eglfs': Qt could not start the window system 'eglfs'"},
        // One that Qt starts without a screen, where it would abort at the
        // first window: linuxfb on a framebuffer that is not there.
        {{{}, xvfb, {}, "linuxfb:fb=/nonexistent/fb0", {}},
         "en",
         "cannot open the window with QT_QPA_PLATFORM='linuxfb:fb=/nonexistent/fb0': "
         "Qt could not start the window system 'linuxfb:fb=/nonexistent/fb0'"},
        {{{}, xvfb, {}, {}, {"-platform", "foo;linuxfb:fb=/nonexistent/fb0;offscreen", "--zoom", "2"}},
         "en",
         // A value of more than 40 characters, cut as every value a message quotes.
         "cannot open the window with -platform 'foo;linuxfb:fb=/nonexistent/fb0;offscree\u2026': "
         "Qt could not start the window system 'linuxfb:fb=/nonexistent/fb0;offscreen'"},
        // In Czech.
        {{"wayland-none", ":150", {}, {}, {}},
         "cs",
         "nelze otevřít okno: na '{run}/wayland-none' neodpovídá žádný waylandový kompozitor; "
         "X displej ':150' uvedený v DISPLAY nelze otevřít"},
        {{{}, xvfb, {}, "foo", {}},
         "cs",
         "nelze otevřít okno s QT_QPA_PLATFORM='foo': Qt nemá zásuvný modul pro okenní systém 'foo' (má: *"},
    };
    for (const Case& c : cases) {
        std::vector<Setting> settings = settingsOf(c.desktop, runtime);
        settings.emplace_back("LANGUAGE", c.language);
        std::vector<std::string> command{NAND_ADDER_BINARY};
        command.insert(command.end(), c.desktop.arguments.begin(), c.desktop.arguments.end());
        const ProcessResult run = runProgram(command, settings, 20s);
        const std::string shown = describe(c.desktop) + "LANGUAGE=" + c.language + "\n" + run.output;
        EXPECT_TRUE(run.exited) << shown;
        EXPECT_EQ(run.status, 1) << shown;
        EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << shown;
        const std::string expected = "nand-adder: " + replaced(c.expected, "{run}", runtime.string());
        if (expected.back() == '*') {
            const std::string start = expected.substr(0, expected.size() - 1);
            EXPECT_EQ(run.output.substr(0, start.size()), start) << shown;
            EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << shown;
        } else {
            EXPECT_EQ(run.output, expected + "\n") << shown;
        }
    }
}

// Where the first window system Qt would try cannot open and a later one
// can, the window opens on the later one without a word: Qt is not left to
// try the first and warn about it.
TEST_F(ProgramEnvironment, windowOpensQuietlyOnTheFirstWindowSystemThatOpens)
{
    const fs::path runtime = m_directory / "run";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    leaveDeadSocket(runtime / "wayland-dead");
    const char* xvfbDisplay = std::getenv("DISPLAY");
    ASSERT_NE(xvfbDisplay, nullptr) << "the test runs under xvfb-run";
    const std::string xvfb = xvfbDisplay;
    const std::vector<Desktop> desktops{
        {"wayland-dead", xvfb, "wayland", {}, {}},
        {{}, xvfb, "wayland", {}, {}},
        {"wayland-none", xvfb, {}, "wayland;xcb", {}},
        {{}, {}, {}, "foo;offscreen", {}},
        {"wayland-dead", {}, {}, "foo", {"-platform", "wayland;offscreen"}},
    };
    for (const Desktop& desktop : desktops) {
        std::vector<std::string> command{NAND_ADDER_BINARY};
        command.insert(command.end(), desktop.arguments.begin(), desktop.arguments.end());
        const ProcessResult run = runProgram(command, settingsOf(desktop, runtime), 3s);
        EXPECT_FALSE(run.exited) << describe(desktop) << "ended with status " << run.status << "\n" << run.output;
        EXPECT_EQ(run.output, "") << describe(desktop);
    }
}

// A QT_SCALE_FACTOR that Qt cannot use (zero, negative, not a number, far
// too large or small) is ignored by the window with one line naming it,
// and the window shows at scale 1; the snapshot tool, which draws from the
// core without a window, says nothing, and its picture of the window is
// the one made without the variable (as it is for a usable scale). Under
// the sanitizers any undefined behaviour on the way ends the program
// instead. A usable or an empty QT_SCALE_FACTOR says nothing.
TEST_F(ProgramEnvironment, unusableScaleFactorIsIgnoredInOneLine)
{
    if (std::string(XDOTOOL_BINARY).empty()) {
        if (onCi())
            FAIL() << "xdotool is not installed: the window cannot be seen";
        GTEST_SKIP() << "xdotool is not installed: the window cannot be seen";
    }
    const char* xvfbDisplay = std::getenv("DISPLAY");
    ASSERT_NE(xvfbDisplay, nullptr) << "the test runs under xvfb-run";
    const fs::path runtime = m_directory / "run";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    const std::vector<Setting> plainX{{"DISPLAY", xvfbDisplay},        {"QT_QPA_PLATFORM", {}},
                                      {"WAYLAND_DISPLAY", {}},         {"XDG_SESSION_TYPE", {}},
                                      {"QT_SCREEN_SCALE_FACTORS", {}}, {"XDG_RUNTIME_DIR", runtime.string()}};
    // The signed view, whose line on overflow is text in a platform font.
    const std::vector<std::string> state{"--numbers", "signed", "--a", "7", "--b", "1"};
    const auto snapshot = [&](const fs::path& picture) {
        std::vector<std::string> command{SNAPSHOT_BINARY, "-o", picture.string()};
        command.insert(command.end(), state.begin(), state.end());
        return command;
    };
    const fs::path plain = m_directory / "plain.png";
    const ProcessResult reference = runProgram(snapshot(plain), plainX, 120s);
    ASSERT_TRUE(reference.exited && reference.status == 0) << reference.output;

    struct Case {
        std::string factor;  // QT_SCALE_FACTOR
        std::string quoted;  // as the line names it; empty for a usable factor
    };
    const std::vector<Case> cases{
        {"0", "'0'"},       {"-1", "'-1'"},   {"nan", "'nan'"},   {"-inf", "'-inf'"}, {"1e9", "'1e9'"},
        {"1e-9", "'1e-9'"}, {"0.2", "'0.2'"}, {"16.5", "'16.5'"}, {"abc", "'abc'"},   {"2\x1b[2K", R"('2\x1b[2K')"},
        {"", ""},           {" 2 ", ""},      {"0.25", ""},       {"16", ""},
    };
    for (const Case& c : cases) {
        std::vector<Setting> settings = plainX;
        settings.emplace_back("QT_SCALE_FACTOR", c.factor);
        const std::string line = c.quoted.empty()
            ? ""
            : "QT_SCALE_FACTOR=" + c.quoted + " is ignored: it is not a scale from 0.25 to 16\n";

        std::vector<std::string> window{NAND_ADDER_BINARY};
        window.insert(window.end(), state.begin(), state.end());
        const ProcessResult shown = runProgram(window, settings, 120s, showsWindow);
        EXPECT_TRUE(shown.awaited) << "[" << c.factor << "] status " << shown.status << "\n" << shown.output;
        EXPECT_EQ(shown.output, c.quoted.empty() ? "" : "nand-adder: " + line) << "[" << c.factor << "]";

        const fs::path picture = m_directory / "picture.png";
        const ProcessResult drawn = runProgram(snapshot(picture), settings, 120s);
        EXPECT_TRUE(drawn.exited && drawn.status == 0) << "[" << c.factor << "]\n" << drawn.output;
        // The tool draws no window: the variable is none of its concern.
        EXPECT_EQ(drawn.output, "") << "[" << c.factor << "]";
        EXPECT_TRUE(readFile(picture) == readFile(plain)) << "[" << c.factor << "] the picture differs";
        fs::remove(picture);
    }
}

// A bad argument is refused before any window opens, as one short line
// with exit status 2, by both programs: a single-dash typo of an option
// too, and a value of any length or any characters quoted safely.
TEST_F(ProgramEnvironment, badArgumentsAreRefusedInOneShortSafeLine)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string line;  // after "nand-adder: "
    };
    const std::string forty(40, '1');
    const std::string notTask = " is no task such as 3+15:A1 or 7+1 (A and B from 0 to 15)\n";
    const std::vector<Case> cases{
        {{"-tasks", "3+15:A1"}, "unknown option '-tasks' (see --help)\n"},
        {{"-exercise"}, "unknown option '-exercise' (see --help)\n"},
        {{"-platform", "offscreen", "-zoom", "2"}, "unknown option '-zoom' (see --help)\n"},
        {{"--tasks", "\u202e1+1"}, "--tasks: '\\u202e1+1'" + notTask},
        {{"--tasks", std::string(100000, '1')}, "--tasks: '" + forty + "\u2026'" + notTask},
    };
    for (const Case& c : cases) {
        std::vector<std::string> command{NAND_ADDER_BINARY};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        const ProcessResult run = runProgram(command, {{"LANGUAGE", "en"}}, 60s);
        EXPECT_TRUE(run.exited) << c.arguments.front();
        EXPECT_EQ(run.status, 2) << c.arguments.front();
        EXPECT_EQ(run.output, "nand-adder: " + c.line) << c.arguments.front();
        EXPECT_EQ(run.output.find("\u202e"), std::string::npos) << "the line would be drawn turned round";
    }
}

// With no session bus, libdbus would launch one through dbus-launch for the
// accessibility bridge, which outlives the program and writes ~/.dbus. Each
// program runs with a home and runtime folder of its own and a mark in its
// environment, which every process it starts inherits: after it ends, no
// process holds the mark and the home has no .dbus.
TEST_F(ProgramEnvironment, noSessionBusLeavesNoProcessBehind)
{
    if (!onPath("dbus-launch"))
        GTEST_SKIP() << "dbus-launch (Debian's dbus-x11) is not installed: no session bus could be started";
    struct Case {
        std::vector<std::string> arguments;
        std::chrono::milliseconds lifetime;  // the window runs until stopped; the tool ends by itself
    };
    const std::vector<Case> cases{
        {{NAND_ADDER_BINARY}, 4s},
        {{SNAPSHOT_BINARY, "-o", (m_directory / "out.png").string()}, 60s},
    };
    int number = 0;
    for (const Case& c : cases) {
        const fs::path home = m_directory / ("home" + std::to_string(number));
        const fs::path runtime = m_directory / ("runtime" + std::to_string(number));
        fs::create_directory(home);
        fs::create_directory(runtime);
        fs::permissions(runtime, fs::perms::owner_all);
        const std::string mark = "NAND_ADDER_TEST_MARK=" + std::to_string(::getpid()) + "-" + std::to_string(number++);
        const ProcessResult run = runProgram(c.arguments,
                                             {{"HOME", home.string()},
                                              {"XDG_RUNTIME_DIR", runtime.string()},
                                              {"DBUS_SESSION_BUS_ADDRESS", {}},
                                              {"QT_QPA_PLATFORM", {}},
                                              {"WAYLAND_DISPLAY", {}},
                                              {"XDG_SESSION_TYPE", {}},
                                              {"NAND_ADDER_TEST_MARK", mark.substr(mark.find('=') + 1)}},
                                             c.lifetime);
        const auto left = processesMarked(mark);
        for (const auto& [pid, command] : left) {
            ADD_FAILURE() << c.arguments[0] << " left process " << pid << " (" << command << ") running\n"
                          << run.output;
            ::kill(pid, SIGKILL);
        }
        EXPECT_FALSE(fs::exists(home / ".dbus")) << c.arguments[0];
        EXPECT_TRUE(fs::is_empty(runtime)) << c.arguments[0];
    }
}

// With a session bus the bridge still registers the window on the
// accessibility bus once a screen reader switches accessibility on: the
// registry lists an application named "nand-adder". The registry is asked
// until it does, the program ends, or two minutes pass.
TEST_F(ProgramEnvironment, sessionBusStillCarriesAccessibility)
{
    if (!onPath("dbus-run-session") || !onPath("dbus-send")) {
        if (onCi())
            FAIL() << "dbus-run-session or dbus-send (Debian's dbus) is not installed";
        GTEST_SKIP() << "dbus-run-session or dbus-send (Debian's dbus) is not installed";
    }
    const fs::path runtime = m_directory / "runtime";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    const fs::path errors = m_directory / "errors";
    const std::string script = R"script(
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true \
            >/dev/null 2>&1 || { echo 'no accessibility bus'; exit 3; }
        bus=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress | tr -d ' ')
        registered() {
            for name in $(dbus-send --bus="$bus" --print-reply --dest=org.a11y.atspi.Registry \
                    /org/a11y/atspi/accessible/root org.a11y.atspi.Accessible.GetChildren 2>/dev/null |
                    grep -o '":[0-9.]*"' | tr -d '"'); do
                dbus-send --bus="$bus" --print-reply=literal --dest="$name" /org/a11y/atspi/accessible/root \
                    org.freedesktop.DBus.Properties.Get string:org.a11y.atspi.Accessible string:Name 2>/dev/null
            done | grep -q 'nand-adder'
        }
        # An ended program stays a zombie until waited for.
        running() { [ -e "/proc/$1" ] && ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat" 2>/dev/null; }
        "$0" 2>"$1" & program=$!
        deadline=$(($(date +%s) + 120))
        while :; do
            if registered; then echo registered; break; fi
            running $program || break
            [ "$(date +%s)" -lt $deadline ] || { echo 'the registry did not list the window within 120 s'; break; }
            sleep 0.1
        done
        if running $program; then
            kill $program 2>/dev/null
            wait $program
        else
            wait $program
            echo "the program ended by itself with status $?"
        fi
    )script";
    const ProcessResult run = runProgram({"/bin/sh", "-c", R"(exec dbus-run-session -- sh -c "$0" "$1" "$2")", script,
                                          NAND_ADDER_BINARY, errors.string()},
                                         {{"HOME", m_directory.string()},
                                          {"XDG_RUNTIME_DIR", runtime.string()},
                                          {"DBUS_SESSION_BUS_ADDRESS", {}},
                                          {"QT_QPA_PLATFORM", {}},
                                          {"WAYLAND_DISPLAY", {}},
                                          {"XDG_SESSION_TYPE", {}}},
                                         180s);
    if (run.output.find("no accessibility bus") != std::string::npos) {
        if (onCi())
            FAIL() << "the session bus cannot start the accessibility bus (Debian's at-spi2-core)";
        GTEST_SKIP() << "the session bus cannot start the accessibility bus (Debian's at-spi2-core)";
    }
    EXPECT_NE(run.output.find("registered"), std::string::npos)
        << run.output << "What the program said on standard error:\n"
        << readFile(errors);
}

}  // namespace
