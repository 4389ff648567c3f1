// Runs the real nand-adder-snapshot binary and ends it while it writes its
// image: whatever signal ends it, the folder holds afterwards only what it
// held before, unchanged. The moment is not left to timing: a seccomp filter
// holds the program's first write into the folder until the test has sent the
// signal. The same filter can refuse unnamed files (as FAT and many FUSE file
// systems do) or the linking of a descriptor (as without /proc), so that the
// program's other ways to a named image are run too.
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What the system lets the program do on its way to a named image.
enum class Route {
    Unnamed,    // an unnamed file, linked under its name when complete
    NoUnnamed,  // O_TMPFILE refused (EOPNOTSUPP): a named temporary file
    NoLinking,  // linkat refused (ENOENT): an unnamed file that cannot be named
};

const char* routeName(Route route)
{
    switch (route) {
    case Route::Unnamed:
        return "unnamed file";
    case Route::NoUnnamed:
        return "no unnamed files";
    case Route::NoLinking:
        return "no linking";
    }
    return "";
}

// The filter: write() waits for the test's answer when `holdWrites`; openat()
// with O_TMPFILE and linkat() fail as the route says; everything else is
// allowed. It injects faults into the program under test, not a boundary:
// the program makes only its own architecture's calls, so the architecture
// is not checked.
std::vector<sock_filter> filterFor(Route route, bool holdWrites)
{
    const auto returning = [](std::uint32_t action) { return sock_filter BPF_STMT(BPF_RET | BPF_K, action); };
    const std::uint32_t allow = SECCOMP_RET_ALLOW;
    // The low half of the flags argument.
    const std::uint32_t flagsAt = offsetof(seccomp_data, args[2]) + (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? 4 : 0);
    return {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_write, 5, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_linkat, 5, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 2),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, flagsAt),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_TMPFILE & ~O_DIRECTORY, 3, 0),
        returning(allow),
        returning(holdWrites ? SECCOMP_RET_USER_NOTIF : allow),
        returning(route == Route::NoLinking ? SECCOMP_RET_ERRNO | ENOENT : allow),
        returning(route == Route::NoUnnamed ? SECCOMP_RET_ERRNO | EOPNOTSUPP : allow),
    };
}

// The test's end of a filter's notifications, from the child that made it.
int receiveDescriptor(int socket)
{
    char byte = 0;
    iovec data{&byte, 1};
    alignas(cmsghdr) std::array<char, CMSG_SPACE(sizeof(int))> control{};
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control.data();
    message.msg_controllen = control.size();
    if (::recvmsg(socket, &message, 0) != 1)
        return -1;
    const cmsghdr* header = CMSG_FIRSTHDR(&message);
    if (header == nullptr || header->cmsg_type != SCM_RIGHTS)
        return -1;
    int descriptor = -1;
    std::memcpy(&descriptor, CMSG_DATA(header), sizeof descriptor);
    return descriptor;
}

// After fork(): only calls that are safe there. Sends the descriptor of the
// filter's notifications (or a byte alone when the filter cannot be made).
[[noreturn]] void runUnderFilter(const std::vector<sock_filter>& filter, int socket, char* const* argv,
                                 const char* output)
{
    // As a terminal would start it: these signals end the program, and
    // SIGQUIT leaves no core file behind.
    for (const int ending : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        ::signal(ending, SIG_DFL);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::umask(027);
    const int sink = ::open(output, O_WRONLY | O_CREAT | O_APPEND, 0600);
    ::dup2(sink, STDOUT_FILENO);
    ::dup2(sink, STDERR_FILENO);

    sock_fprog program{static_cast<unsigned short>(filter.size()), const_cast<sock_filter*>(filter.data())};
    int listener = -1;
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0)
        listener = static_cast<int>(
            ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &program));
    char byte = 0;
    iovec data{&byte, 1};
    alignas(cmsghdr) std::array<char, CMSG_SPACE(sizeof(int))> control{};
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    if (listener >= 0) {
        message.msg_control = control.data();
        message.msg_controllen = control.size();
        cmsghdr* header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = SOL_SOCKET;
        header->cmsg_type = SCM_RIGHTS;
        header->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(header), &listener, sizeof listener);
    }
    ::sendmsg(socket, &message, 0);
    if (listener < 0)
        ::_exit(127);
    ::close(listener);
    ::close(socket);

    ::execv(SNAPSHOT_BINARY, argv);
    ::_exit(127);
}

// How a run ended, and what it was writing when it was signalled.
struct Ending {
    int status = -1;             // as waitpid() gives it
    std::string heldFile;        // the file the held write was for
    bool filterRefused = false;  // the system allows no seccomp filter with notifications
};

std::string linkText(const std::string& path)
{
    std::array<char, 4096> text{};
    const ssize_t length = ::readlink(path.c_str(), text.data(), text.size() - 1);
    return length > 0 ? std::string(text.data(), static_cast<std::size_t>(length)) : std::string();
}

bool callStillWaits(int listener, std::uint64_t id)
{
    return ::ioctl(listener, SECCOMP_IOCTL_NOTIF_ID_VALID, &id) == 0;
}

// Runs the program under the route's filter. With `signal`, its write
// number `heldWrite` (1..) to a file in `folder` is held and the signal sent
// meanwhile: it arrives before that write returns, so the program is caught
// writing every time. `output` receives what the program prints.
Ending runSnapshot(Route route, std::optional<int> signal, const fs::path& folder,
                   const std::vector<std::string>& arguments, const fs::path& output, int heldWrite = 1)
{
    Ending ending;
    const std::vector<sock_filter> filter = filterFor(route, signal.has_value());
    const std::string outputName = output.string();
    std::vector<char*> argv{const_cast<char*>(SNAPSHOT_BINARY)};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        return ending;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(sockets[0]);
        ::close(sockets[1]);
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        return ending;
    }
    if (child == 0)
        runUnderFilter(filter, sockets[1], argv.data(), outputName.c_str());
    ::close(sockets[1]);
    const int listener = receiveDescriptor(sockets[0]);
    ::close(sockets[0]);
    ending.filterRefused = listener < 0;

    const std::string prefix = folder.string() + "/";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    bool signalled = false;
    while (listener >= 0) {
        if (::waitpid(child, &ending.status, WNOHANG) == child)
            break;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &ending.status, 0);
            ADD_FAILURE() << "the program did not end";
            break;
        }
        pollfd waiting{listener, POLLIN, 0};
        if (::poll(&waiting, 1, 20) <= 0 || (waiting.revents & POLLIN) == 0)
            continue;
        seccomp_notif call{};
        if (::ioctl(listener, SECCOMP_IOCTL_NOTIF_RECV, &call) != 0)
            continue;
        const std::string file
            = linkText("/proc/" + std::to_string(call.pid) + "/fd/" + std::to_string(call.data.args[0]));
        if (!signalled && file.rfind(prefix, 0) == 0 && --heldWrite == 0 && callStillWaits(listener, call.id)) {
            ending.heldFile = file;
            ::kill(child, *signal);
            signalled = true;
        }
        seccomp_notif_resp answer{};
        answer.id = call.id;
        answer.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
        // Fails when the signal has ended the caller or interrupted the call.
        ::ioctl(listener, SECCOMP_IOCTL_NOTIF_SEND, &answer);
    }
    if (listener >= 0)
        ::close(listener);
    else
        ::waitpid(child, &ending.status, 0);
    return ending;
}

std::string contentsOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string signalName(int signal) { return sigabbrev_np(signal); }

// A test must not pass unseen where the system cannot run it: on CI that is a
// failure, elsewhere a skip.
bool onCi()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

constexpr const char* kNoFilter = "no seccomp filter with notifications can be made here (Linux 5.5 or later needed)";

class SnapshotInterruption : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        m_images = m_directory / "images";
        fs::create_directory(m_images);
    }

    std::vector<std::string> imagesLeft() const
    {
        std::vector<std::string> names;
        for (const auto& file : fs::directory_iterator(m_images))
            names.push_back(file.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    void clearImages() const
    {
        for (const auto& file : fs::directory_iterator(m_images))
            fs::remove(file.path());
    }

    fs::path m_images;
};

// Every signal that ends a write, on every route that can clean up after it:
// a new image stays unwritten, an existing one keeps its contents and its
// permissions, and nothing else is left in the folder. kill -9 gives a
// program no chance to clean up, so it is sent only where the image being
// written has no name that could be left behind.
TEST_F(SnapshotInterruption, interruptedWriteLeavesTheFolderAsItWas)
{
    const std::string old = "an image from before";
    for (const Route route : {Route::Unnamed, Route::NoUnnamed}) {
        for (const int signal : {SIGKILL, SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
            if (signal == SIGKILL && route != Route::Unnamed)
                continue;
            for (const std::string format : {"png", "ppm", "svg"}) {
                for (const bool existed : {false, true}) {
                    const std::string name = "sum." + format;
                    const std::string shown = std::string(routeName(route)) + ", " + signalName(signal) + ", " + name
                        + (existed ? " replacing a file" : " new");
                    clearImages();
                    if (existed) {
                        std::ofstream(m_images / name, std::ios::binary) << old;
                        fs::permissions(m_images / name,
                                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
                    }
                    const Ending ending
                        = runSnapshot(route, signal, m_images,
                                      {"--a", "15", "--b", "15", "--scale", "4", "-o", (m_images / name).string()},
                                      m_directory / "output.txt");
                    if (ending.filterRefused) {
                        if (onCi())
                            FAIL() << kNoFilter;
                        GTEST_SKIP() << kNoFilter;
                    }
                    ASSERT_FALSE(ending.heldFile.empty()) << shown << ": no write into the folder was seen\n"
                                                          << contentsOf(m_directory / "output.txt");
                    // The image is written beside its target, never into it.
                    EXPECT_NE(ending.heldFile, (m_images / name).string()) << shown;
                    EXPECT_TRUE(WIFSIGNALED(ending.status) && WTERMSIG(ending.status) == signal)
                        << shown << ": status " << ending.status;
                    if (existed) {
                        EXPECT_EQ(imagesLeft(), std::vector<std::string>{name}) << shown;
                        EXPECT_EQ(contentsOf(m_images / name), old) << shown;
                        EXPECT_EQ(fs::status(m_images / name).permissions(),
                                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read)
                            << shown;
                    } else {
                        EXPECT_TRUE(imagesLeft().empty()) << shown;
                    }
                }
            }
        }
    }
}

// A frame sequence ended while its tenth frame is written, over an older
// sequence: the older frames stay, all of them and unchanged, and no new one
// or temporary file is left, whatever the signal and the way to a named file.
TEST_F(SnapshotInterruption, interruptedSequenceLeavesTheOlderOneWhole)
{
    for (const Route route : {Route::Unnamed, Route::NoUnnamed}) {
        for (const int signal : {SIGKILL, SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
            if (signal == SIGKILL && route != Route::Unnamed)
                continue;
            const std::string shown = std::string(routeName(route)) + ", " + signalName(signal);
            clearImages();
            std::vector<std::string> older;
            for (int frame = 1; frame <= 30; ++frame) {
                older.push_back("step-" + std::string(frame < 10 ? "00" : "0") + std::to_string(frame) + ".png");
                std::ofstream(m_images / older.back(), std::ios::binary) << "older frame " << frame;
            }
            const Ending ending = runSnapshot(
                route, signal, m_images,
                {"--a", "14", "--b", "1", "--press", "4", "--schematic-only", "--frames", m_images.string()},
                m_directory / "output.txt", 10);
            if (ending.filterRefused) {
                if (onCi())
                    FAIL() << kNoFilter;
                GTEST_SKIP() << kNoFilter;
            }
            ASSERT_FALSE(ending.heldFile.empty()) << shown << ": no write into the folder was seen\n"
                                                  << contentsOf(m_directory / "output.txt");
            EXPECT_TRUE(WIFSIGNALED(ending.status) && WTERMSIG(ending.status) == signal)
                << shown << ": status " << ending.status;
            EXPECT_EQ(imagesLeft(), older) << shown;
            for (std::size_t i = 0; i < older.size(); ++i)
                EXPECT_EQ(contentsOf(m_images / older[i]), "older frame " + std::to_string(i + 1)) << shown;
        }
    }
}

// Every way to a named image writes the same whole image with the same
// permissions: a new file's from the umask (027 here), an existing file's
// kept exactly, whatever the umask; nothing else is left in the folder.
TEST_F(SnapshotInterruption, everyRouteWritesTheWholeImageWithItsPermissions)
{
    std::string expected;
    for (const Route route : {Route::Unnamed, Route::NoUnnamed, Route::NoLinking}) {
        for (const bool existed : {false, true}) {
            const std::string shown = std::string(routeName(route)) + (existed ? ", replacing a file" : ", new");
            clearImages();
            const fs::path image = m_images / "sum.ppm";
            const fs::perms kept = fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read;
            if (existed) {
                std::ofstream(image, std::ios::binary) << "old";
                fs::permissions(image, kept);
            }
            const Ending ending
                = runSnapshot(route, std::nullopt, m_images,
                              {"--a", "9", "--b", "6", "--scale", "2", "--format", "ppm", "-o", image.string()},
                              m_directory / "output.txt");
            if (ending.filterRefused) {
                if (onCi())
                    FAIL() << kNoFilter;
                GTEST_SKIP() << kNoFilter;
            }
            ASSERT_TRUE(WIFEXITED(ending.status) && WEXITSTATUS(ending.status) == 0)
                << shown << "\n"
                << contentsOf(m_directory / "output.txt");
            EXPECT_EQ(imagesLeft(), std::vector<std::string>{"sum.ppm"}) << shown;
            const std::string contents = contentsOf(image);
            const std::string header = "P6\n1502 948\n255\n";
            EXPECT_EQ(contents.substr(0, header.size()), header) << shown;
            EXPECT_EQ(contents.size(), header.size() + std::size_t(1502) * 948 * 3) << shown;
            if (expected.empty())
                expected = contents;
            EXPECT_TRUE(contents == expected) << shown;
            EXPECT_EQ(fs::status(image).permissions(),
                      existed ? kept : fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
                << shown;
        }
    }
}

}  // namespace
