#include "output_file.h"

#include "plain_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <system_error>

namespace snapshot {

namespace {
using nand_adder::quoted;

std::string cannotWrite(const std::string& path, int error)
{
    return "-o: cannot write " + quoted(path) + ": " + std::generic_category().message(error);
}

// Every byte or the error of the write that failed.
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

// The file a path names once symbolic links are followed; a link to a file
// that does not exist yet names that file. Sets `error` on a loop or a
// broken folder.
std::string followLinks(std::string path, int& error)
{
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        std::string target(static_cast<std::size_t>(status.st_size) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
            error = length < 0 ? errno : EIO;
            return path;
        }
        target.resize(static_cast<std::size_t>(length));
        const auto slash = path.find_last_of('/');
        path = target.front() == '/' || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
    }
    error = ELOOP;
    return path;
}

int writeInPlace(const std::string& path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno;
    const int error = writeAll(fd, bytes);
    // close() reports the last write-back errors too: read it either way.
    const int closed = ::close(fd) == 0 ? 0 : errno;
    return error != 0 ? error : closed;
}

// A new file beside `target`, created exclusively (never an existing file or
// link) with `mode` less the umask; its name in `temporary`.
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

int replaceFile(const std::string& target, bool exists, mode_t existingMode, std::string_view bytes)
{
    std::string temporary;
    const int fd = createTemporary(target, exists ? existingMode : 0666, temporary);
    if (fd < 0)
        return -fd;
    // The replacement keeps the permissions of the file it replaces.
    int error = exists && ::fchmod(fd, existingMode) != 0 ? errno : 0;
    if (error == 0)
        error = writeAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    // The error is read first: removing the temporary file may set errno again.
    if (error != 0)
        ::unlink(temporary.c_str());
    return error;
}
}  // namespace

std::string writeOutputFile(const std::string& path, std::string_view bytes)
{
    int error = 0;
    const std::string target = followLinks(path, error);
    if (error != 0)
        return cannotWrite(path, error);

    struct stat status {};
    const bool exists = ::stat(target.c_str(), &status) == 0;
    if (!exists && errno != ENOENT)
        return cannotWrite(path, errno);
    if (exists && S_ISDIR(status.st_mode))
        return "-o: " + quoted(path) + " is a directory";
    if (exists && !S_ISREG(status.st_mode))
        error = writeInPlace(target, bytes);
    else if (exists && ::access(target.c_str(), W_OK) != 0)
        error = errno;  // a read-only file is not replaced behind its owner's back
    else
        error = replaceFile(target, exists, status.st_mode & 07777, bytes);
    return error == 0 ? std::string() : cannotWrite(path, error);
}

}  // namespace snapshot
