#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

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
    const bool loaded = translator.load(locale, QStringLiteral("nand-adder"), QStringLiteral("_"),
                                        QStringLiteral(":/translations"));
    // Qt's texts in the program's language, not in the next one the locale
    // lists: English where the program fell back to English. They come with
    // Qt (Debian's qt6-translations-l10n); without them Qt speaks English.
    // A load that fails leaves the translator empty.
    const QLocale language = loaded ? QLocale(translator.language()) : QLocale(QLocale::English);
    (void)qt.load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (QCoreApplication::instance())
        installChosenLanguage();
    return loaded && !translator.isEmpty();
}

std::string translatedText(const Message& message)
{
    return fillIn(translate(message.context, message.text).toStdString(), message.values);
}

}  // namespace nand_adder
