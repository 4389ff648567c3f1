// The real programs in the surroundings a desktop, a terminal or a script may
// give them: a display that cannot be opened, no session bus with dbus-launch
// installed, a session bus with accessibility on. Runs under xvfb-run, so
// DISPLAY names a working X server unless a case sets another.
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    bool exited = false;  // on its own, not stopped by the test
    int status = -1;      // exit status when it exited
    std::string output;   // stdout and stderr together
};

// Runs `arguments` with the test's environment changed by `settings`; a
// program still running after `lifetime` is sent SIGTERM.
ProcessResult runProgram(const std::vector<std::string>& arguments, const std::vector<Setting>& settings,
                         std::chrono::milliseconds lifetime)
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

    ProcessResult run;
    const auto deadline = std::chrono::steady_clock::now() + lifetime;
    bool stopped = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd readable{pipeEnds[0], POLLIN, 0};
        const int ready = ::poll(&readable, 1, stopped ? -1 : static_cast<int>(std::max<long>(left.count(), 0)));
        if (ready == 0) {
            ::kill(child, SIGTERM);
            stopped = true;
            continue;
        }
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

class ProgramEnvironment : public ScratchFolderTest {};

// One line, exit status 1 and the display named, in place of Qt's abort with
// a core dump; unset, empty, without a server, not a display name at all,
// and holding terminal control codes (named escaped).
TEST_F(ProgramEnvironment, unusableDisplayIsNamedInOneLine)
{
    if (fs::exists("/tmp/.X11-unix/X150") || fs::exists("/tmp/.X150-lock"))
        GTEST_SKIP() << "an X server runs on display :150 here; the case needs it absent";
    struct Case {
        std::optional<std::string> display;
        std::string named;  // what the message must hold
    };
    const std::vector<Case> cases{
        {std::nullopt, "DISPLAY is not set"},
        {":150", "':150'"},
        {"", "''"},
        {"nonsense", "'nonsense'"},
        {":0\x1b[2K\r", R"(':0\x1b[2K\r')"},
    };
    for (const Case& c : cases) {
        const ProcessResult run = runProgram(
            {NAND_ADDER_BINARY},
            {{"DISPLAY", c.display}, {"QT_QPA_PLATFORM", {}}, {"WAYLAND_DISPLAY", {}}, {"XDG_SESSION_TYPE", {}}},
            20s);
        const std::string shown = c.display ? "DISPLAY=[" + *c.display + "]" : "DISPLAY unset";
        EXPECT_TRUE(run.exited) << shown << "\n" << run.output;
        EXPECT_EQ(run.status, 1) << shown << "\n" << run.output;
        ASSERT_FALSE(run.output.empty()) << shown;
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << shown << "\n" << run.output;
        EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << shown << "\n" << run.output;
        EXPECT_NE(run.output.find(c.named), std::string::npos) << shown << "\n" << run.output;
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
            ADD_FAILURE() << c.arguments[0] << " left process " << pid << " (" << command << ") running\n" << run.output;
            ::kill(pid, SIGKILL);
        }
        EXPECT_FALSE(fs::exists(home / ".dbus")) << c.arguments[0];
        EXPECT_TRUE(fs::is_empty(runtime)) << c.arguments[0];
    }
}

// With a session bus the bridge still registers the window on the
// accessibility bus once a screen reader switches accessibility on: the
// registry lists an application named "nand-adder".
TEST_F(ProgramEnvironment, sessionBusStillCarriesAccessibility)
{
    if (!onPath("dbus-run-session") || !onPath("dbus-send"))
        GTEST_SKIP() << "dbus-run-session or dbus-send (Debian's dbus) is not installed";
    const fs::path runtime = m_directory / "runtime";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    const std::string script = R"(
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true \
            >/dev/null 2>&1 || { echo 'no accessibility bus'; exit 3; }
        bus=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress | tr -d ' ')
        "$0" 2>/dev/null & program=$!
        tries=0
        while [ $tries -lt 200 ]; do
            for name in $(dbus-send --bus="$bus" --print-reply --dest=org.a11y.atspi.Registry \
                    /org/a11y/atspi/accessible/root org.a11y.atspi.Accessible.GetChildren 2>/dev/null |
                    grep -o '":[0-9.]*"' | tr -d '"'); do
                dbus-send --bus="$bus" --print-reply=literal --dest="$name" /org/a11y/atspi/accessible/root \
                    org.freedesktop.DBus.Properties.Get string:org.a11y.atspi.Accessible string:Name 2>/dev/null
            done | grep -q 'nand-adder' && { echo registered; break; }
            tries=$((tries + 1))
            sleep 0.1
        done
        kill $program
        wait $program
    )";
    const ProcessResult run = runProgram({"/bin/sh", "-c", R"(exec dbus-run-session -- sh -c "$0" "$1")", script,
                                          NAND_ADDER_BINARY},
                                         {{"HOME", m_directory.string()},
                                          {"XDG_RUNTIME_DIR", runtime.string()},
                                          {"DBUS_SESSION_BUS_ADDRESS", {}},
                                          {"QT_QPA_PLATFORM", {}},
                                          {"WAYLAND_DISPLAY", {}},
                                          {"XDG_SESSION_TYPE", {}}},
                                         90s);
    if (run.output.find("no accessibility bus") != std::string::npos)
        GTEST_SKIP() << "the session bus cannot start the accessibility bus (Debian's at-spi2-core)";
    EXPECT_NE(run.output.find("registered"), std::string::npos) << run.output;
}

}  // namespace
