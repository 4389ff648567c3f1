// Standard output of both programs: every byte written or one line saying why.
#pragma once

#include "plain_text.h"

#include <optional>
#include <string_view>

namespace nand_adder {

// Gives each of standard input, output and error that the program was started
// without (closed, as `>&-` leaves it) the null device opened read-only, so
// that no file the program opens later takes its number and receives text
// meant for the stream, and a write there fails as on the closed stream.
void holdClosedStandardStreams();

// Writes all of `text` to standard output at once, past the C library's
// buffer. Returns nothing when every byte was taken, else a message with the
// cause ("No space left on device", "Bad file descriptor" for a closed stream).
std::optional<Message> writeStandardOutput(std::string_view text);

}  // namespace nand_adder
