/*
 * Works on the file descriptors themselves. holdClosedStandardStreams has to run before the
 * program opens its first file, which could otherwise already hold one of the three numbers.
 */
#include "standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace nand_adder {

void holdClosedStandardStreams()
{
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(stream, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number: this one, as those below it are open.
        const int held = ::open("/dev/null", O_RDONLY);
        if (held >= 0 && held != stream)
            ::close(held);
    }
}

std::optional<Message> writeStandardOutput(std::string_view text)
{
    int error = 0;
    while (!text.empty() && error == 0) {
        // May take only part of the text; the next round sends the rest. EINTR changes neither
        // `text` nor `error`, so the same bytes are tried again, while a result of 0 ends the loop
        // as EIO.
        const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
        if (written > 0)
            text.remove_prefix(static_cast<std::size_t>(written));
        else if (written == 0)
            error = EIO;
        else if (errno != EINTR)
            error = errno;
    }
    if (error == 0)
        return std::nullopt;
    return Message{TRANSLATABLE("nand-adder", "cannot write standard output: %1"),
                   {std::generic_category().message(error)}};
}

}  // namespace nand_adder
