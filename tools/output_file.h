// Writing the finished image: all of it or nothing, under exactly the name given.
#pragma once

#include "plain_text.h"

#include <optional>
#include <string>
#include <string_view>

namespace snapshot {

// Writes `bytes` to `path`, the name taken byte for byte as the file system
// knows it (no conversion through any text encoding). A regular file, new or
// existing, is written to a temporary file in the same folder, synced and
// renamed over `path`: until then an existing file keeps its whole contents,
// and on any failure the temporary file is removed. A symbolic link is
// followed and its target replaced. Anything else that exists (a device such
// as /dev/full, a pipe) is written in place.
// Returns nothing on success, else one line naming `option` (the argument
// that named the file), the file and the cause as the system reports it
// ("No space left on device").
std::optional<nand_adder::Message> writeOutputFile(const std::string& option, const std::string& path,
                                                   std::string_view bytes);

}  // namespace snapshot
