// The translations built into a program: made from translations/*.ts when
// the program is built (translation_table_main.cpp writes them as C++ by
// the rule of translation_file.h), for a window that has no translator of
// its own, so that building one needs no more than a C++ compiler.
//
//   const nand_adder::TranslationCatalogue czech = nand_adder::builtInCatalogue("cs");
//   czech({TRANSLATABLE("Page", "Views"), {}})   // "Zobrazení"
#pragma once

#include "translation_catalogue.h"

#include <span>
#include <string_view>

namespace nand_adder {

struct BuiltInText {
    std::string_view context;
    std::string_view source;
    std::string_view translation;
};

struct BuiltInLanguage {
    std::string_view code;  // "cs", as the file nand-adder_cs.ts names it
    std::span<const BuiltInText> texts;
};

// Every language of the translation files, in the order of their names.
// English, the language of the code, has no texts.
std::span<const BuiltInLanguage> builtInLanguages();

// The catalogue of the language `code`; empty (English) for a language
// that is not built in.
TranslationCatalogue builtInCatalogue(std::string_view code);

}  // namespace nand_adder
