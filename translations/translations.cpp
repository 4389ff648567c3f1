#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <string_view>
#include <unordered_map>

namespace nand_adder {

namespace {
QTranslator& programTranslator()
{
    static QTranslator translator;
    return translator;
}

// Qt's own texts: the role names its screen reader bridge reports, the
// names of actions, the standard texts of its widgets.
QTranslator& qtTranslator()
{
    static QTranslator translator;
    return translator;
}

// A language chosen before the application object existed reaches the
// window's texts as soon as it does.
void installChosenLanguage()
{
    if (!qtTranslator().isEmpty())
        QCoreApplication::installTranslator(&qtTranslator());
    if (!programTranslator().isEmpty())
        QCoreApplication::installTranslator(&programTranslator());
}
Q_COREAPP_STARTUP_FUNCTION(installChosenLanguage);

// `text` of `context` in the chosen language; the text itself when it has
// no translation.
QString translate(const char* context, const char* text)
{
    const QString translation = programTranslator().translate(context, text);
    return translation.isEmpty() ? QString::fromUtf8(text) : translation;
}

// The texts translated so far, by the address of their source text, which
// is a literal, with the source kept to tell a reused address. A press says
// a line each time: asking the translator again would cost more than the
// rest of the line together.
struct Translated {
    std::string context;
    std::string text;
    std::string translation;
};
std::unordered_map<const char*, Translated>& translatedSoFar()
{
    static std::unordered_map<const char*, Translated> texts;
    return texts;
}
}  // namespace

bool chooseLanguage(const QLocale& locale)
{
    QTranslator& translator = programTranslator();
    QTranslator& qt = qtTranslator();
    if (QCoreApplication::instance()) {
        QCoreApplication::removeTranslator(&translator);
        QCoreApplication::removeTranslator(&qt);
    }
    // An English file, empty, stands for English in the list of languages:
    // LANGUAGE=en:cs must give English, not the first translation found.
    const bool loaded
        = translator.load(locale, QStringLiteral("nand-adder"), QStringLiteral("_"), QStringLiteral(":/translations"));
    // Qt's texts in the program's language, not in the next one the locale
    // lists: English where the program fell back to English. They come with
    // Qt (Debian's qt6-translations-l10n); without them Qt speaks English.
    // A load that fails leaves the translator empty.
    const QLocale language = loaded ? QLocale(translator.language()) : QLocale(QLocale::English);
    (void)qt.load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (QCoreApplication::instance())
        installChosenLanguage();
    translatedSoFar().clear();
    return loaded && !translator.isEmpty();
}

std::string translatedText(const Message& message)
{
    const char* context = message.context ? message.context : "";
    const char* text = message.text ? message.text : "";
    Translated& known = translatedSoFar()[text];
    if (known.text != text || known.context != context)
        known = {context, text, translate(context, text).toStdString()};
    return fillIn(known.translation, message.values);
}

const session::ScreenTexts& windowTexts()
{
    static const session::ScreenTexts texts = session::screenTexts(translatedText);
    return texts;
}

}  // namespace nand_adder
