// The page's language: the translations of its texts, handed in by the page
// from the same translation files as the window's (translations/*.ts, put
// into the page when it is built), and looked up by the same context and
// English text as the window looks them up.
#pragma once

#include "plain_text.h"

#include <string>
#include <string_view>
#include <vector>

namespace web {

class Translations {
public:
    // `table`: for each text its context, its English text and its
    // translation, each ended by a NUL. Entries that are not whole (a
    // table that does not end in a NUL, an empty translation) are left out.
    explicit Translations(std::string table = {});
    // The entries point into the table.
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // The translation of `text` in `context`, or nothing for a text without one.
    std::string_view find(std::string_view context, std::string_view text) const;
    // The message in this language with its values filled in; English where
    // it has no translation.
    std::string operator()(const nand_adder::Message& message) const;

private:
    struct Entry {
        std::string_view context;
        std::string_view text;
        std::string_view translation;
    };
    std::string m_table;
    std::vector<Entry> m_entries;  // sorted by context, then text
};

// The page's translations, English (none) until the page hands in others.
const Translations& pageTranslations();
void setPageTranslations(std::string table);

}  // namespace web
