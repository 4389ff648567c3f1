#include "output_batch.h"

#include "plain_text.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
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
using nand_adder::Message;
using nand_adder::quotedName;

Message cannotWrite(const std::string& option, const std::string& path, int error)
{
    return {TRANSLATABLE("nand-adder-snapshot", "%1: cannot write %2: %3"),
            {option, quotedName(path), std::generic_category().message(error)}};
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

// The folder part of `path` ("." for a bare name) and the name in it.
std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A frame of a sequence in `extension`: step-, digits, the extension.
bool isFrameName(std::string_view name, std::string_view extension)
{
    constexpr std::string_view prefix = "step-";
    if (name.size() <= prefix.size() + 1 + extension.size() || name.substr(0, prefix.size()) != prefix)
        return false;
    name.remove_prefix(prefix.size());
    const std::size_t dot = name.size() - extension.size() - 1;
    if (name[dot] != '.' || name.substr(dot + 1) != extension)
        return false;
    return std::all_of(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(dot),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// Links `fd`, an unnamed file, as `path`: through /proc, else through the
// descriptor itself where the system permits that. Returns 0 or the error,
// ENOENT also where neither is possible.
int linkUnnamed(int fd, const std::string& path)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    if (errno != ENOENT)
        return errno;
    return ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

// Makes a file under a fresh temporary name in `folder` by `make` (which
// returns 0 or the error) and gives the name in `made`. Returns 0 or the error.
template <typename Make> int underFreshName(const std::string& folder, std::string& made, Make make)
{
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string path = folder + "/.nand-adder-snapshot-" + std::to_string(random()) + ".tmp";
        const int error = make(path);
        if (error == 0)
            made = path;
        if (error != EEXIST)
            return error;
    }
    return EEXIST;
}

// Returns 0 where an unnamed file in `folder` can be given a name, ENOENT
// where it cannot, or another error.
int canNameUnnamedFiles(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    std::string probe;
    const int error = underFreshName(folder, probe, [fd](const std::string& path) { return linkUnnamed(fd, path); });
    if (error == 0)
        ::unlink(probe.c_str());
    ::close(fd);
    return error;
}

// The signals that end a program from a terminal or a session, and the one
// a stream whose reader has gone sends, held while temporary files exist so
// that a file and the knowledge of it come and go together: the writer looks
// for them between its steps.
class HeldSignals {
public:
    HeldSignals()
    {
        sigemptyset(&m_held);
        for (const int signal : kEnding) {
            // A signal the program was started to ignore stays ignored.
            struct sigaction action {};
            if (::sigaction(signal, nullptr, &action) == 0 && action.sa_handler != SIG_IGN)
                sigaddset(&m_held, signal);
        }
        sigset_t all = m_held;
        for (const int signal : kEnding)
            sigaddset(&all, signal);
        ::sigprocmask(SIG_BLOCK, &all, &m_former);
    }
    // Lets through whatever arrived meanwhile: it ends the program here.
    ~HeldSignals() { ::sigprocmask(SIG_SETMASK, &m_former, nullptr); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

    bool arrived() const
    {
        sigset_t pending;
        if (::sigpending(&pending) != 0)
            return false;
        return std::any_of(kEnding.begin(), kEnding.end(), [this, &pending](int signal) {
            return sigismember(&m_held, signal) == 1 && sigismember(&pending, signal) == 1;
        });
    }

private:
    static constexpr std::array<int, 5> kEnding{SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};
    sigset_t m_held{};
    sigset_t m_former{};
};

// The refusal of a target that cannot hold a picture.
Message notAFile(const std::string& option, const std::string& path, const struct stat& status)
{
    if (S_ISSOCK(status.st_mode))
        return {TRANSLATABLE("nand-adder-snapshot", "%1: cannot write %2: it is a socket, not a file"),
                {option, quotedName(path)}};
    if (S_ISFIFO(status.st_mode))
        return {TRANSLATABLE("nand-adder-snapshot", "%1: cannot write %2: it is a pipe, not a file"),
                {option, quotedName(path)}};
    return {TRANSLATABLE("nand-adder-snapshot", "%1: cannot write %2: it is a device, not a file"),
            {option, quotedName(path)}};
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool isNullDevice(const struct stat& status)
{
    struct stat null {};
    return S_ISCHR(status.st_mode) && ::stat("/dev/null", &null) == 0 && null.st_rdev == status.st_rdev;
}

// Standard input, output or error, or the null device: written in place.
bool isStandardStream(const struct stat& status)
{
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        struct stat stream {};
        if (::fstat(fd, &stream) == 0 && sameFile(stream, status))
            return true;
    }
    return isNullDevice(status);
}

// The descriptor `path` names by its spelling (/dev/stdout, /dev/stderr,
// /dev/stdin, /dev/fd/N, /proc/self/fd/N) when it is open, or by being the
// very file or pipe that standard output or error is, however it is
// reached: opening such a name anew would truncate what the shell opened
// for appending, or write over what the stream already holds.
std::optional<int> standardStreamNamed(const std::string& path, const struct stat* status)
{
    std::optional<int> named;
    if (path == "/dev/stdin")
        named = STDIN_FILENO;
    else if (path == "/dev/stdout")
        named = STDOUT_FILENO;
    else if (path == "/dev/stderr")
        named = STDERR_FILENO;
    for (const std::string_view folder : {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/")}) {
        if (named || path.compare(0, folder.size(), folder) != 0 || path.size() == folder.size())
            continue;
        int fd = -1;
        const char* digits = path.data() + folder.size();
        const auto [end, error] = std::from_chars(digits, path.data() + path.size(), fd);
        if (error == std::errc() && end == path.data() + path.size() && digits[0] != '+')
            named = fd;
    }
    if (named)
        return ::fcntl(*named, F_GETFD) != -1 ? named : std::nullopt;
    if (status == nullptr || isNullDevice(*status))
        return std::nullopt;
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat stream {};
        if (::fstat(fd, &stream) == 0 && sameFile(stream, *status))
            return fd;
    }
    return std::nullopt;
}

// Every byte to the stream `fd`, or the error of the write that failed.
// One that takes its bytes only as a reader reads them (a pipe, a socket, a
// terminal) is waited on in short turns, so that a held signal that arrives
// meanwhile ends the wait with EINTR.
template <typename Arrived> int writeStream(int fd, std::string_view bytes, Arrived arrived)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return errno;
    if (S_ISREG(status.st_mode) || S_ISBLK(status.st_mode))
        return writeAll(fd, bytes);
    constexpr std::size_t kTurn = 4096;  // at most a pipe's atomic write: taken whole once poll says so
    constexpr int kWaitMilliseconds = 100;
    while (!bytes.empty()) {
        if (arrived())
            return EINTR;
        pollfd ready{fd, POLLOUT, 0};
        const int polled = ::poll(&ready, 1, kWaitMilliseconds);
        if (polled < 0 && errno != EINTR)
            return errno;
        if (polled <= 0)
            continue;
        if ((ready.revents & POLLOUT) == 0)
            return (ready.revents & POLLERR) != 0 ? EPIPE : EIO;
        const std::string_view turn = bytes.substr(0, kTurn);
        if (const int error = writeAll(fd, turn); error != 0)
            return error;
        bytes.remove_prefix(turn.size());
    }
    return 0;
}
}  // namespace

OutputBatch::~OutputBatch()
{
    removeTemporaries();
    for (Target& target : m_targets)
        if (target.ownsDescriptor)
            ::close(target.descriptor);
}

std::optional<Message> OutputBatch::check(Target& target)
{
    const std::string& path = target.path;
    struct stat status {};
    const bool exists = ::stat(path.c_str(), &status) == 0;
    if (const std::optional<int> stream = standardStreamNamed(path, exists ? &status : nullptr)) {
        struct stat streamStatus {};
        if (::fstat(*stream, &streamStatus) != 0)
            return cannotWrite(target.option, path, errno);
        target.descriptor = *stream;
        target.inPlace = true;
        target.nullDevice = isNullDevice(streamStatus);
        target.identity = {streamStatus.st_dev, streamStatus.st_ino, {}};
        return std::nullopt;
    }
    if (!exists) {
        if (errno != ENOENT)
            return cannotWrite(target.option, path, errno);
        int error = 0;
        target.placed = danglingTarget(path, error);
        if (error != 0)
            return cannotWrite(target.option, path, error);
    } else if (S_ISDIR(status.st_mode)) {
        return Message{TRANSLATABLE("nand-adder-snapshot", "%1: %2 is a directory"), {target.option, quotedName(path)}};
    } else if (S_ISREG(status.st_mode)) {
        // Through a link the file is replaced, not the link.
        const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
        if (real == nullptr)
            return cannotWrite(target.option, path, errno);
        // A read-only file is not replaced behind its owner's back.
        if (::access(real.get(), W_OK) != 0)
            return cannotWrite(target.option, path, errno);
        target.placed = real.get();
        target.existed = true;
        target.file = FileIdentity{status.st_dev, status.st_ino};
        target.owner = status.st_uid;
        target.group = status.st_gid;
        target.mode = status.st_mode & 07777;
    } else if (S_ISFIFO(status.st_mode) || (S_ISCHR(status.st_mode) && isStandardStream(status))) {
        // Opened without waiting: a pipe that no program reads is refused
        // rather than waited on for ever.
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0 && errno == ENXIO)
            return Message{TRANSLATABLE("nand-adder-snapshot", "%1: cannot write %2: no program reads this pipe"),
                           {target.option, quotedName(path)}};
        if (fd < 0)
            return cannotWrite(target.option, path, errno);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        target.descriptor = fd;
        target.ownsDescriptor = true;
        target.inPlace = true;
        target.nullDevice = isNullDevice(status);
        target.identity = {status.st_dev, status.st_ino, {}};
        return std::nullopt;
    } else {
        return notAFile(target.option, path, status);
    }

    // A new file or a replaced one: renamed into its folder, which must
    // take it.
    const std::string folder = folderOf(target.placed);
    struct stat folderStatus {};
    if (::stat(folder.c_str(), &folderStatus) != 0)
        return cannotWrite(target.option, path, errno);
    if (!S_ISDIR(folderStatus.st_mode))
        return cannotWrite(target.option, path, ENOTDIR);
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return cannotWrite(target.option, path, errno);
    target.identity = {folderStatus.st_dev, folderStatus.st_ino, nameOf(target.placed)};
    return std::nullopt;
}

std::optional<Message> OutputBatch::sharedWith(const Target& target) const
{
    const auto same = [&target](const std::string& other) {
        return Message{TRANSLATABLE("nand-adder-snapshot", "%1 and %2 name the same file %3"),
                       {other, target.option, quotedName(target.path)}};
    };
    for (const Target& other : m_targets) {
        // The null device holds nothing that two outputs could spoil.
        if (other.nullDevice && target.nullDevice)
            continue;
        if (other.inPlace && other.identity == target.identity)
            return Message{TRANSLATABLE("nand-adder-snapshot", "%1 and %2 would both write to %3"),
                           {other.option, target.option,
                            other.standardOutputText ? quotedName("/dev/stdout") : quotedName(target.path)}};
        if (other.identity == target.identity || (other.file && other.file == target.file))
            return same(other.option);
    }
    if (target.option != "--frames" && namedLikeFrame(target))
        return same("--frames");
    return std::nullopt;
}

// A file named like a frame would be replaced by one, or removed as an older one.
bool OutputBatch::namedLikeFrame(const Target& target) const
{
    return m_hasFrames && target.identity.device == m_framesFolder.device
        && target.identity.inode == m_framesFolder.inode && isFrameName(target.identity.name, m_frameExtension);
}

std::optional<Message> OutputBatch::add(Target target)
{
    std::optional<Message> refused = check(target);
    if (!refused)
        refused = sharedWith(target);
    if (refused) {
        if (target.ownsDescriptor)
            ::close(target.descriptor);
        return refused;
    }
    m_targets.push_back(std::move(target));
    return std::nullopt;
}

std::optional<Message> OutputBatch::addStandardOutput(const std::string& option)
{
    Target target;
    target.option = option;
    target.path = "/dev/stdout";
    target.standardOutputText = true;
    return add(std::move(target));
}

std::optional<Message> OutputBatch::addFile(const std::string& option, const std::string& path)
{
    Target target;
    target.option = option;
    target.path = path;
    return add(std::move(target));
}

std::optional<Message> OutputBatch::addFrames(const std::string& folder, const std::vector<std::string>& names,
                                              const std::string& extension)
{
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0)
        return cannotWrite("--frames", folder, errno);
    m_hasFrames = true;
    m_framesFolder = {status.st_dev, status.st_ino, {}};
    m_framesFolderPath = folder;
    m_frameExtension = extension;
    for (const Target& file : m_targets)
        if (namedLikeFrame(file))
            return Message{TRANSLATABLE("nand-adder-snapshot", "%1 and %2 name the same file %3"),
                           {file.option, "--frames", quotedName(file.path)}};
    for (const std::string& name : names) {
        Target frame;
        frame.option = "--frames";
        frame.path = folder;
        if (folder.back() != '/')
            frame.path += '/';
        frame.path += name;
        std::optional<Message> refused = check(frame);
        if (!refused && frame.inPlace) {
            if (frame.ownsDescriptor)
                ::close(frame.descriptor);
            struct stat kind {};
            ::stat(frame.path.c_str(), &kind);
            refused = notAFile(frame.option, frame.path, kind);
        }
        if (!refused)
            refused = sharedWith(frame);
        if (refused)
            return refused;
        m_targets.push_back(std::move(frame));
    }
    return std::nullopt;
}

void OutputBatch::setContents(const std::string& option, std::string_view bytes)
{
    for (Target& target : m_targets)
        if (target.option == option)
            target.bytes = bytes;
}

void OutputBatch::setFrameContents(std::vector<std::string_view> frames)
{
    std::size_t next = 0;
    for (Target& target : m_targets)
        if (target.option == "--frames" && next < frames.size())
            target.bytes = frames[next++];
}

void OutputBatch::setStandardOutput(std::string_view text)
{
    for (Target& target : m_targets)
        if (target.standardOutputText)
            target.bytes = text;
}

// Writes the whole file into a temporary file beside it: an unnamed one,
// kept open and named only when the batch is put in place, so that even
// kill -9 leaves no file behind; where the file system keeps no unnamed files
// (FAT, some FUSE systems), they cannot be named, or too many are open, a
// named one from the start.
std::optional<Message> OutputBatch::stage(Target& target, bool unnamedAllowed)
{
    const std::string folder = folderOf(target.placed);
    int fd = unnamedAllowed ? ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, target.mode) : -1;
    const bool unnamed = fd >= 0;
    int error = 0;
    if (!unnamed) {
        error = underFreshName(folder, target.temporary, [&fd, &target](const std::string& path) {
            fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, target.mode);
            return fd >= 0 ? 0 : errno;
        });
        if (error != 0)
            return cannotWrite(target.option, target.path, error);
    }
    if (target.existed) {
        // The owner first: a change of owner clears the set-ID bits that the
        // mode then restores. Where the process may not give the file away,
        // it keeps at least the group where it may.
        if (::fchown(fd, target.owner, target.group) != 0)
            static_cast<void>(::fchown(fd, static_cast<uid_t>(-1), target.group));
        if (::fchmod(fd, target.mode) != 0)
            error = errno;
    }
    if (error == 0)
        error = writeAll(fd, target.bytes);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (error == 0 && unnamed) {
        // Whether an unnamed file can be named here is learnt now, while the
        // batch can still take another way, from an empty one: a file can be
        // given its first name only once.
        error = canNameUnnamedFiles(folder);
        if (error == ENOENT) {
            ::close(fd);
            return stage(target, false);
        }
        if (error == 0) {
            target.staged = fd;
            return std::nullopt;
        }
    }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        if (!target.temporary.empty())
            ::unlink(target.temporary.c_str());
        target.temporary.clear();
        return cannotWrite(target.option, target.path, error);
    }
    return std::nullopt;
}

// Where no more files may be open: every staged file takes a temporary name
// and is closed. Returns 0 or the error.
int OutputBatch::nameStaged()
{
    for (Target& target : m_targets) {
        if (target.staged < 0)
            continue;
        const int error = underFreshName(folderOf(target.placed), target.temporary, [&target](const std::string& path) {
            return linkUnnamed(target.staged, path);
        });
        ::close(target.staged);
        target.staged = -1;
        if (error != 0)
            return error;
    }
    return 0;
}

// Gives a staged file its name: a new name at once, an existing file
// replaced in one step by a rename from a temporary name.
int OutputBatch::place(Target& target)
{
    if (target.staged >= 0) {
        int error = target.existed ? EEXIST : linkUnnamed(target.staged, target.placed);
        if (error == EEXIST)
            error = underFreshName(folderOf(target.placed), target.temporary,
                                   [&target](const std::string& path) { return linkUnnamed(target.staged, path); });
        ::close(target.staged);
        target.staged = -1;
        if (error != 0 || target.temporary.empty())
            return error;
    }
    if (::rename(target.temporary.c_str(), target.placed.c_str()) != 0)
        return errno;
    target.temporary.clear();
    return 0;
}

// After the new frames are in place: the older ones of the same kind that
// the new sequence did not replace, so that no mix of the two is left.
std::optional<Message> OutputBatch::removeOlderFrames() const
{
    std::vector<std::string> newer;
    for (const Target& target : m_targets)
        if (target.option == "--frames")
            newer.push_back(target.identity.name);
    std::sort(newer.begin(), newer.end());
    const auto close = [](DIR* opened) { ::closedir(opened); };
    const std::unique_ptr<DIR, decltype(close)> folder(::opendir(m_framesFolderPath.c_str()), close);
    if (folder == nullptr)
        return cannotWrite("--frames", m_framesFolderPath, errno);
    std::optional<Message> failed;
    while (const dirent* entry = ::readdir(folder.get())) {
        const std::string name = entry->d_name;
        if (!isFrameName(name, m_frameExtension) || std::binary_search(newer.begin(), newer.end(), name))
            continue;
        const std::string path = m_framesFolderPath + (m_framesFolderPath.back() == '/' ? "" : "/") + name;
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !(S_ISREG(status.st_mode) || S_ISLNK(status.st_mode)))
            continue;
        if (::unlink(path.c_str()) != 0 && !failed)
            failed = Message{TRANSLATABLE("nand-adder-snapshot", "--frames: cannot remove the older frame %1: %2"),
                             {quotedName(path), std::generic_category().message(errno)}};
    }
    return failed;
}

void OutputBatch::removeTemporaries()
{
    for (Target& target : m_targets) {
        if (!target.temporary.empty())
            ::unlink(target.temporary.c_str());
        target.temporary.clear();
        if (target.staged >= 0)
            ::close(target.staged);
        target.staged = -1;
    }
}

std::optional<Message> OutputBatch::write()
{
    // Each staged file stays open until it is named: as many as the system lets a process hold.
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
    const HeldSignals held;
    bool interrupted = false;
    for (Target& target : m_targets) {
        if (target.inPlace)
            continue;
        std::optional<Message> failed = stage(target, true);
        if (failed && errno == EMFILE && nameStaged() == 0)
            failed = stage(target, true);
        interrupted = held.arrived();
        if (failed || interrupted) {
            removeTemporaries();
            if (failed)
                return failed;
            break;
        }
    }
    // Every file is complete: now the streams, which cannot be taken back.
    for (Target& target : m_targets) {
        if (!target.inPlace || interrupted)
            continue;
        int error = writeStream(target.descriptor, target.bytes, [&held] { return held.arrived(); });
        if (target.ownsDescriptor && ::close(target.descriptor) != 0 && error == 0)
            error = errno;
        target.ownsDescriptor = false;
        interrupted = held.arrived();
        if (error != 0 && !interrupted) {
            removeTemporaries();
            if (target.standardOutputText)
                return Message{TRANSLATABLE("nand-adder", "cannot write standard output: %1"),
                               {std::generic_category().message(error)}};
            return cannotWrite(target.option, target.path, error);
        }
    }
    if (interrupted) {
        removeTemporaries();
    } else {
        for (Target& target : m_targets) {
            if (target.inPlace)
                continue;
            if (const int error = place(target); error != 0) {
                removeTemporaries();
                return cannotWrite(target.option, target.path, error);
            }
        }
        return m_hasFrames ? removeOlderFrames() : std::nullopt;
    }
    // Only a signal that the program catches can come back here.
    return Message{TRANSLATABLE("nand-adder-snapshot", "interrupted: no file was changed"), {}};
}

}  // namespace snapshot
