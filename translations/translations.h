// The language of every text a person reads or hears, apart from the
// drawing's own captions: Czech when the user's languages put it before
// English, else the English the texts are written in. The program's own
// translations are built into it; Qt's texts in the same language (the role
// names a screen reader hears with each control, the names of actions) are
// Qt's own translations, read from Qt's translations folder.
#pragma once

#include "plain_text.h"
#include "session/screen_texts.h"

#include <QLocale>

#include <string>

namespace nand_adder {

// Chooses the language from `locale`'s languages in order (the system
// locale reads LANGUAGE, then LC_ALL, LC_MESSAGES and LANG). Works before
// the application object exists, for --help and argument errors; the
// window's texts follow the choice from the moment that object exists.
// Returns whether a translation is in use.
bool chooseLanguage(const QLocale& locale = QLocale::system());

// The message in the chosen language with its values filled in.
std::string translatedText(const Message& message);

// The screen's fixed words in the chosen language (session/screen_texts.h),
// made once: for the parts of the window that hold no presenter.
const session::ScreenTexts& windowTexts();

}  // namespace nand_adder
