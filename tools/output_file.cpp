#include "output_file.h"

#include "plain_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <utility>

namespace snapshot {

namespace {
using nand_adder::quoted;

nand_adder::Message cannotWrite(const std::string& option, const std::string& path, int error)
{
    return {TRANSLATABLE("nand-adder-snapshot", "%1: cannot write %2: %3"),
            {option, quoted(path), std::generic_category().message(error)}};
}

// Every byte, or the error of the write that failed.
int writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int writeInPlace(const std::string& path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno;
    const int error = writeAll(fd, bytes);
    // close() can report a failed write-back too: read it either way.
    const int closed = ::close(fd) == 0 ? 0 : errno;
    return error != 0 ? error : closed;
}

// The file a link to nothing yet names, following a chain of such links,
// or `path` itself when it is no link. Sets `error` on a loop.
std::string danglingTarget(std::string path, int& error)
{
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        std::array<char, PATH_MAX> target{};
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
            error = length < 0 ? errno : ENAMETOOLONG;
            return path;
        }
        const std::string_view link(target.data(), static_cast<std::size_t>(length));
        const auto slash = path.find_last_of('/');
        if (link.front() == '/' || slash == std::string::npos) {
            path = link;
        } else {
            path.resize(slash + 1);
            path += link;
        }
    }
    error = ELOOP;
    return path;
}

// The folder part of `path` with its final slash, empty for a bare name.
std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The named temporary file that SIGINT or SIGTERM removes before it ends the
// program; read by the signal handler, hence a fixed array and a flag.
std::array<char, PATH_MAX> interruptedTemporary{};
volatile std::sig_atomic_t hasInterruptedTemporary = 0;

extern "C" void removeTemporaryAndEnd(int signal)
{
    if (hasInterruptedTemporary != 0)
        ::unlink(interruptedTemporary.data());
    // Ended as without the handler, so that the exit status tells the signal.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// SIGINT and SIGTERM held back from the calling thread while it lives, so
// that a file and the handler's knowledge of it come and go together. The
// exporter writes from its only thread: held here, they are held for all.
class HeldInterruptions {
public:
    HeldInterruptions()
    {
        sigset_t interruptions;
        sigemptyset(&interruptions);
        sigaddset(&interruptions, SIGINT);
        sigaddset(&interruptions, SIGTERM);
        ::pthread_sigmask(SIG_BLOCK, &interruptions, &m_former);
    }
    ~HeldInterruptions() { ::pthread_sigmask(SIG_SETMASK, &m_former, nullptr); }
    HeldInterruptions(const HeldInterruptions&) = delete;
    HeldInterruptions& operator=(const HeldInterruptions&) = delete;

private:
    sigset_t m_former{};
};

// A temporary file beside the image under a name of its own: a whole image
// about to be renamed over an existing file, or, where the file system keeps
// no unnamed files, the image being written. Until it is renamed, SIGINT and
// SIGTERM remove it before they end the program (kill -9 cannot be caught),
// and the destructor removes it. One at a time.
class NamedTemporary {
public:
    explicit NamedTemporary(std::string folder) : m_folder(std::move(folder))
    {
        struct sigaction removing {};
        removing.sa_handler = removeTemporaryAndEnd;
        sigemptyset(&removing.sa_mask);
        sigaddset(&removing.sa_mask, SIGINT);
        sigaddset(&removing.sa_mask, SIGTERM);
        for (std::size_t i = 0; i < kSignals.size(); ++i) {
            ::sigaction(kSignals[i], nullptr, &m_former[i]);
            // A signal that the program was started to ignore stays ignored.
            if (m_former[i].sa_handler != SIG_IGN)
                ::sigaction(kSignals[i], &removing, nullptr);
        }
    }
    ~NamedTemporary()
    {
        {
            const HeldInterruptions held;
            if (!m_path.empty())
                ::unlink(m_path.c_str());
            hasInterruptedTemporary = 0;
        }
        for (std::size_t i = 0; i < kSignals.size(); ++i)
            ::sigaction(kSignals[i], &m_former[i], nullptr);
    }
    NamedTemporary(const NamedTemporary&) = delete;
    NamedTemporary& operator=(const NamedTemporary&) = delete;

    // Creates the file, never an existing file or link, with `mode` less the
    // umask. Returns the descriptor, or the error negated.
    int create(mode_t mode)
    {
        return named([mode](const std::string& path) {
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
            return fd >= 0 ? fd : -errno;
        });
    }

    // Gives the unnamed file `fd` this name. Returns 0 or the error (which
    // named() takes and gives negated).
    int link(int fd)
    {
        return -named([fd](const std::string& path) { return -linkUnnamed(fd, path); });
    }

    // Returns 0 or the error; the file keeps its name on failure until the
    // destructor removes it.
    int renameOver(const std::string& target)
    {
        const HeldInterruptions held;
        if (::rename(m_path.c_str(), target.c_str()) != 0)
            return errno;
        m_path.clear();
        hasInterruptedTemporary = 0;
        return 0;
    }

    // Links `fd`, an unnamed file, as `path`: through /proc, else through the
    // descriptor itself where the system permits that. Returns 0 or the
    // error, ENOENT also where neither is possible.
    static int linkUnnamed(int fd, const std::string& path)
    {
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return 0;
        if (errno != ENOENT)
            return errno;
        return ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
    }

private:
    static constexpr std::array<int, 2> kSignals{SIGINT, SIGTERM};

    // Makes the file under a fresh name by `make` (a result < 0 is the error
    // negated) and hands the name to the signal handler at the same moment.
    template<typename Make>
    int named(Make make)
    {
        std::random_device random;
        for (int attempt = 0; attempt < 16; ++attempt) {
            const std::string path = m_folder + ".nand-adder-snapshot-" + std::to_string(random()) + ".tmp";
            const HeldInterruptions held;
            const int result = make(path);
            if (result >= 0) {
                m_path = path;
                if (path.size() < interruptedTemporary.size()) {
                    std::copy(path.begin(), path.end(), interruptedTemporary.begin());
                    interruptedTemporary[path.size()] = '\0';
                    hasInterruptedTemporary = 1;
                }
            }
            if (result != -EEXIST)
                return result;
        }
        return -EEXIST;
    }

    std::string m_folder;
    std::string m_path;  // empty unless the file exists under it
    std::array<struct sigaction, kSignals.size()> m_former{};
};

// Sets the permissions of an existing file (`existing`) else leaves those
// of a new one (from the umask); writes `bytes` and syncs them.
int fill(int fd, const struct stat* existing, std::string_view bytes)
{
    int error = existing != nullptr && ::fchmod(fd, existing->st_mode & 07777) != 0 ? errno : 0;
    if (error == 0)
        error = writeAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    return error;
}

mode_t modeFor(const struct stat* existing)
{
    return existing != nullptr ? existing->st_mode & 07777 : 0666;
}

// Where the file system keeps no unnamed files (FAT, some FUSE systems) or
// they cannot be linked: the image is written under a temporary name, synced
// and renamed over `target`.
int replaceThroughNamedFile(const std::string& target, const struct stat* existing, std::string_view bytes)
{
    NamedTemporary temporary(folderOf(target));
    const int fd = temporary.create(modeFor(existing));
    if (fd < 0)
        return -fd;
    int error = fill(fd, existing, bytes);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0)
        error = temporary.renameOver(target);
    return error;
}

// Names `fd`, an unnamed file holding the whole image, `target`, and closes
// it. A new file is linked under its name at once; an existing one is
// replaced in one step by a rename from a temporary name. Returns 0 or the
// error (ENOENT also where unnamed files cannot be linked): then nothing is
// named.
int placeUnnamed(int fd, const std::string& target, bool replacing)
{
    if (!replacing) {
        int error = NamedTemporary::linkUnnamed(fd, target);
        if (error == 0) {
            if (::close(fd) == 0)
                return 0;
            error = errno;
            ::unlink(target.c_str());
            return error;
        }
        if (error != EEXIST) {
            ::close(fd);
            return error;
        }
        // Another file took the name meanwhile: replaced, as a rename would.
    }
    NamedTemporary temporary(folderOf(target));
    int error = temporary.link(fd);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0)
        error = temporary.renameOver(target);
    return error;
}

// Writes the image into an unnamed file beside `target` and names it only
// once it is whole and synced, so that a program ended at any moment,
// kill -9 included, leaves no partial file behind. An existing file's
// permissions are kept.
int replaceFile(const std::string& target, const struct stat* existing, std::string_view bytes)
{
    const std::string folder = folderOf(target);
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, modeFor(existing));
    // Refused (EOPNOTSUPP; EISDIR before Linux 3.11) or failed: the named file
    // is written instead, and its error, if any, is the one reported, as ever.
    if (fd < 0)
        return replaceThroughNamedFile(target, existing, bytes);
    const int error = fill(fd, existing, bytes);
    if (error != 0) {
        ::close(fd);
        return error;
    }
    const int placed = placeUnnamed(fd, target, existing != nullptr);
    return placed == ENOENT ? replaceThroughNamedFile(target, existing, bytes) : placed;
}
}  // namespace

std::optional<nand_adder::Message> writeOutputFile(const std::string& option, const std::string& path,
                                                   std::string_view bytes)
{
    struct stat status {};
    int error = 0;
    if (::stat(path.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            return nand_adder::Message{TRANSLATABLE("nand-adder-snapshot", "%1: %2 is a directory"),
                                       {option, quoted(path)}};
        if (!S_ISREG(status.st_mode)) {
            error = writeInPlace(path, bytes);
        } else {
            // Through a link the file is replaced, not the link.
            const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
            // A read-only file is not replaced behind its owner's back.
            if (real == nullptr || ::access(real.get(), W_OK) != 0)
                error = errno;
            else
                error = replaceFile(real.get(), &status, bytes);
        }
    } else if (errno != ENOENT) {
        error = errno;
    } else {
        const std::string target = danglingTarget(path, error);
        if (error == 0)
            error = replaceFile(target, nullptr, bytes);
    }
    if (error != 0)
        return cannotWrite(option, path, error);
    return std::nullopt;
}

}  // namespace snapshot
