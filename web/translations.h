// The page's language: the translations of its texts, handed in by the page
// from the same translation files as the window's (translations/*.ts, put
// into the page when it is built), in the catalogue's table
// (translation_catalogue.h).
#pragma once

#include "translation_catalogue.h"

#include <string>

namespace web {

// The page's translations, English (none) until the page hands in others.
const nand_adder::TranslationCatalogue& pageTranslations();
void setPageTranslations(std::string table);

}  // namespace web
