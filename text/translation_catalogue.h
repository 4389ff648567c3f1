// The texts of one language: for each text its context, its English text and
// its translation, looked up by the same context and English text as Qt's
// translator looks them up. The page hands its table in at run time; a
// window without Qt's translator builds one from the tables made from the
// same translation files (translations/*.ts) when it is built
// (built_in_translations.h).
#pragma once

#include "plain_text.h"

#include <string>
#include <string_view>
#include <vector>

namespace nand_adder {

class TranslationCatalogue {
public:
    // `table`: for each text its context, its English text and its
    // translation, each ended by a NUL. Entries that are not whole (a
    // table that does not end in a NUL, an empty translation) are left out.
    explicit TranslationCatalogue(std::string table = {});
    // The entries point into the table.
    TranslationCatalogue(const TranslationCatalogue&) = delete;
    TranslationCatalogue& operator=(const TranslationCatalogue&) = delete;

    // The translation of `text` in `context`, or nothing for a text without one.
    std::string_view find(std::string_view context, std::string_view text) const;
    // The message in this language with its values filled in; English where
    // it has no translation.
    std::string operator()(const Message& message) const;

private:
    struct Entry {
        std::string_view context;
        std::string_view text;
        std::string_view translation;
    };
    std::string m_table;
    std::vector<Entry> m_entries;  // sorted by context, then text
};

}  // namespace nand_adder
