/*
 * Holds the program's one catalogue, built by default at the first reading unless a table came
 * first.
 */
#include "translations.h"

#include <optional>
#include <utility>

namespace web {

namespace {
std::optional<nand_adder::TranslationCatalogue>& translations()
{
    static std::optional<nand_adder::TranslationCatalogue> table;
    return table;
}
}  // namespace

const nand_adder::TranslationCatalogue& pageTranslations()
{
    if (!translations())
        translations().emplace();
    return *translations();
}

// A later table destroys the catalogue before it, ending pointers into its contents.
void setPageTranslations(std::string table) { translations().emplace(std::move(table)); }

}  // namespace web
