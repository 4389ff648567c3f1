/*
 * Walks the arguments once from left to right, looks each name up in the program's own table, then
 * in passOn, and stops at the first error. The index also moves past an argument taken as a value,
 * so that argument is not read as an option. Options read before an error stay in the result
 * beside it, so a caller has to look at the error first.
 */
#include "option_reader.h"

#include <algorithm>

namespace nand_adder {

namespace {
bool startsWithDash(const std::string& text) { return !text.empty() && text[0] == '-'; }
}  // namespace

std::optional<Message> GivenOnce::take(std::string_view name)
{
    std::string given(name);
    for (const std::string& before : m_names)
        if (before == given) {
            Message twice{TRANSLATABLE("options", "%1 is given twice"), {}};
            twice.values.push_back(std::move(given));
            return twice;
        }
    m_names.push_back(std::move(given));
    return std::nullopt;
}

ReadOptions readOptions(const std::vector<std::string>& arguments, std::span<const KnownOption> options,
                        std::span<const KnownOption> passOn)
{
    ReadOptions read;
    GivenOnce given;
    auto fail = [&read](const char* context, const char* text, std::vector<std::string> values) {
        read.error = Message{context, text, std::move(values)};
        return read;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!startsWithDash(argument) || argument == "-")
            return fail(TRANSLATABLE("options", "unexpected argument %1 (see --help)"), {quoted(argument)});
        const bool longOption = argument.rfind("--", 0) == 0;
        // Only the first '=' splits: "--name=a=b" gives the value "a=b", and "--name=" an empty
        // value, which still counts as given. A single-dash argument is looked up whole.
        const std::size_t equals = longOption ? argument.find('=') : std::string::npos;
        const std::string name = argument.substr(0, equals);
        std::optional<std::string> value;
        if (equals != std::string::npos)
            value = argument.substr(equals + 1);

        const auto known = std::find_if(options.begin(), options.end(),
                                        [&name](const KnownOption& option) { return option.name == name; });
        if (known == options.end()) {
            const std::string passedName = longOption ? std::string() : argument.substr(0, argument.find('='));
            const auto other = std::find_if(passOn.begin(), passOn.end(), [&passedName](const KnownOption& option) {
                return option.name == passedName;
            });
            if (other == passOn.end())
                return fail(TRANSLATABLE("options", "unknown option %1 (see --help)"), {quoted(name)});
            read.passedOn.push_back(argument);
            // Equal sizes mean that the argument held no '='. With "-name=value" the value is
            // already inside, so the next argument must be left to be read as an option.
            if (other->value == OptionValue::Required && passedName.size() == argument.size()
                && i + 1 < arguments.size())
                read.passedOn.push_back(arguments[++i]);
            continue;
        }
        if (std::optional<Message> twice = given.take(known->name)) {
            read.error = std::move(twice);
            return read;
        }

        switch (known->value) {
        case OptionValue::None:
            if (value)
                return fail(TRANSLATABLE("options", "%1 takes no value"), {std::string(known->name)});
            break;
        case OptionValue::Required:
            if (!value) {
                if (i + 1 >= arguments.size())
                    return fail(TRANSLATABLE("options", "%1 needs a value (see --help)"), {std::string(known->name)});
                // Taken even when it starts with '-': "--zoom --marks" gives --zoom the value
                // "--marks".
                value = arguments[++i];
            }
            break;
        case OptionValue::Optional:
            if (!value && i + 1 < arguments.size() && !startsWithDash(arguments[i + 1]))
                value = arguments[++i];
            break;
        }
        // The name is a view of the table's text, not of the argument, so that text must outlive
        // the result.
        read.given.push_back({known->name, std::move(value)});
    }
    return read;
}

}  // namespace nand_adder
