// The catalogue of one language's texts, as the page and a window without
// Qt's translator look them up.
#include "translation_catalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A language's table as the page hands it in: found by context and English
// text, in any order given, values filled in after the translation, and
// English for a text without one, an empty translation or an entry cut off.
TEST(TranslationCatalogue, aTableHandedInTranslatesByContextAndText)
{
    using namespace std::string_literals;
    const nand_adder::TranslationCatalogue czech("ViewsMenu\0&Slow motion\0Z&pomalen\xc3\xbd chod\0"
                                                 "Controls\0%1 bit %2\0%1, bit %2\0"
                                                 "Readouts\0sum\0\0"
                                                 "Page\0Views\0Zobrazen\xc3\xad\0"
                                                 "Page\0Skip\0P\xc5\x99"
                                                 "esko"s);
    EXPECT_EQ(czech.find("Page", "Views"), "Zobrazen\xc3\xad");
    EXPECT_EQ(czech.find("ViewsMenu", "&Slow motion"), "Z&pomalen\xc3\xbd chod");
    EXPECT_EQ(czech.find("Controls", "Views"), "");
    EXPECT_EQ(czech.find("Page", "Skip"), "");
    EXPECT_EQ(czech.find("Readouts", "sum"), "");
    EXPECT_EQ(czech({TRANSLATABLE("Controls", "%1 bit %2"), {"A", "%2"}}), "A, bit %2");
    EXPECT_EQ(czech({TRANSLATABLE("Readouts", "sum"), {}}), "sum");
    EXPECT_EQ(czech({TRANSLATABLE("Page", "Skip"), {}}), "Skip");
    EXPECT_EQ(nand_adder::TranslationCatalogue()({TRANSLATABLE("Controls", "%1 bit %2"), {"B", "0"}}), "B bit 0");
}

}  // namespace
