// Writing the finished image: all of it or nothing, under exactly the name given.
#pragma once

#include "plain_text.h"

#include <optional>
#include <string>
#include <string_view>

namespace snapshot {

// Writes `bytes` to `path`, the name taken byte for byte as the file system
// knows it (no conversion through any text encoding). A regular file, new or
// existing, is written to an unnamed file in the same folder (O_TMPFILE),
// synced, and only then linked under its name, or renamed over an existing
// file from a temporary name: until then an existing file keeps its whole
// contents, and a program ended at any moment leaves no partial file behind.
// (kill -9 in the instant between that link and the rename leaves the whole
// image under the temporary name: Linux replaces no file by an unnamed one.)
// Where the file system keeps no unnamed files, the image is written under a
// temporary name instead, which any failure and SIGINT or SIGTERM remove
// (they then end the program as they would have). A symbolic link is
// followed and its target replaced. Anything else that exists (a device such
// as /dev/full, a pipe) is written in place.
// Returns nothing on success, else one line naming `option` (the argument
// that named the file), the file and the cause as the system reports it
// ("No space left on device").
std::optional<nand_adder::Message> writeOutputFile(const std::string& option, const std::string& path,
                                                   std::string_view bytes);

}  // namespace snapshot
