#include "output_file.h"

#include "plain_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <random>
#include <system_error>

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

// A new file beside `target`, created exclusively (never an existing file or
// link) with `mode` less the umask; its name in `temporary`. Returns the
// descriptor, or the error negated.
int createTemporary(const std::string& target, mode_t mode, std::string& temporary)
{
    const auto slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = folder + ".nand-adder-snapshot-" + std::to_string(random()) + ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd >= 0 ? fd : -errno;
    }
    return -EEXIST;
}

// Writes, syncs and closes a temporary file, then renames it over `target`;
// an existing file's permissions are kept.
int replaceFile(const std::string& target, const struct stat* existing, std::string_view bytes)
{
    const mode_t mode = existing != nullptr ? existing->st_mode & 07777 : 0666;
    std::string temporary;
    const int fd = createTemporary(target, mode, temporary);
    if (fd < 0)
        return -fd;
    int error = existing != nullptr && ::fchmod(fd, mode) != 0 ? errno : 0;
    if (error == 0)
        error = writeAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    // The error is kept before cleaning up: unlink() may set errno again.
    if (error != 0)
        ::unlink(temporary.c_str());
    return error;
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
