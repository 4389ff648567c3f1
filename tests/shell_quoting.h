// Quoting for the shell, for the tests that run the real programs through it.
#pragma once

#include <string>

namespace testing_support {

// `text` in single quotes, each quote in it closed, escaped and reopened.
inline std::string shellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted.append("'\\''");
        else
            quoted.push_back(c);
    }
    quoted.push_back('\'');
    return quoted;
}

}  // namespace testing_support
