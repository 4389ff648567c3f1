#include "translations.h"

#include <QCoreApplication>
#include <QTranslator>

namespace nand_adder {

namespace {
QTranslator& programTranslator()
{
    static QTranslator translator;
    return translator;
}

// A language chosen before the application object existed reaches the
// window's texts as soon as it does.
void installChosenLanguage()
{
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
    if (QCoreApplication::instance())
        QCoreApplication::removeTranslator(&translator);
    // An English file, empty, stands for English in the list of languages:
    // LANGUAGE=en:cs must give English, not the first translation found.
    const bool loaded = translator.load(locale, QStringLiteral("nand-adder"), QStringLiteral("_"),
                                        QStringLiteral(":/translations"));
    if (QCoreApplication::instance())
        installChosenLanguage();
    return loaded && !translator.isEmpty();
}

std::string translatedText(const Message& message)
{
    return fillIn(translate(message.context, message.text).toStdString(), message.values);
}

}  // namespace nand_adder
