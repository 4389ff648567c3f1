// Reads a command line by a table of the options a program takes, the same
// way for every program:
//
//   constexpr std::array<KnownOption, 2> kOptions{{{"--zoom", OptionValue::Required}, {"--marks", OptionValue::None}}};
//   const ReadOptions read = readOptions(arguments, kOptions);   // arguments without argv[0]
//   for (const GivenOption& option : read.given) ...              // in the order given
//
//   --name value and --name=value   give an option its value (Required);
//   --name[=value]                  an Optional value is taken from the next
//                                   argument too, unless that starts with '-';
//   -x value                        single-dash options of the table, never with '=';
//   an option given twice           is refused, whatever its value
//                                   (GivenOnce, which the page's address keeps to as well).
//
// Errors are one line naming the bad argument, quoted when it comes from
// outside (plain_text.h).
#pragma once

#include "plain_text.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nand_adder {

enum class OptionValue : std::uint8_t { None, Required, Optional };

struct KnownOption {
    std::string_view name;  // with its dashes: "--zoom", "-o"
    OptionValue value;
};

struct GivenOption {
    std::string_view name;  // the table's name
    std::optional<std::string> value;
};

struct ReadOptions {
    std::vector<GivenOption> given;
    // The arguments of another reader's options, as given, each with its
    // value: the window passes them to Qt.
    std::vector<std::string> passedOn;
    std::optional<Message> error;  // none when every argument was read
};

// Each option may be given once: a name that comes again is refused,
// whatever its value, with the same line wherever options are read.
//
//   GivenOnce given;
//   given.take("--zoom");      // none: the first time
//   given.take("--zoom");      // "--zoom is given twice"
class GivenOnce {
public:
    std::optional<Message> take(std::string_view name);

private:
    std::vector<std::string> m_names;
};

// `passOn`: single-dash options of another reader (the toolkit's), not
// read here but put in passedOn as given: "-name=value" as one argument, or
// "-name" with the next argument as its value where the option takes one.
// A single-dash argument in neither table is refused as any unknown one.
ReadOptions readOptions(const std::vector<std::string>& arguments, std::span<const KnownOption> options,
                        std::span<const KnownOption> passOn = {});

}  // namespace nand_adder
