// The texts in Czech: every translation keeps the values and the keyboard
// letters of its English text and fits the terminal as well, and a window
// built under a Czech locale speaks Czech while keeping its Czech title.
#include "window_test_main.h"

#include "built_in_translations.h"
#include "tform1.h"
#include "translations.h"

#include "circuit/toggle.h"
#include "desktop/command_line.h"
#include "session/presenter.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// One message of a .ts file: the context it belongs to, the English source, and its translation,
// with XML entities already decoded, so "&amp;" arrives as "&".
struct Translation {
    QString context;
    QString source;
    QString text;
};

// Reads the file in one forward pass, relying on the order name, source, translation. An
// unreadable or malformed file gives an empty list, which callers must check for, since a loop
// over it would pass without testing anything.
QList<Translation> readTranslations(const QString& path)
{
    QList<Translation> translations;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return translations;
    QXmlStreamReader xml(&file);
    QString context;
    Translation current;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            // Stays in force for every message that follows, until the next name element replaces
            // it.
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            // Resets the text too, so a message can't inherit the translation of the one before
            // it.
            current = {context, xml.readElementText(), {}};
        } else if (xml.name() == QLatin1String("translation")) {
            // readElementText() raises an error on a child element, so a translation with nested
            // elements makes the whole file count as malformed.
            current.text = xml.readElementText();
            translations << current;
        }
    }
    // All or nothing: the messages read before the error would otherwise look like a complete
    // file.
    if (xml.hasError())
        translations.clear();
    return translations;
}

// A set, so a translation may reorder or repeat its values: "%2: %1, %1" equals "%1 %2". Just one
// digit is taken after the percent sign.
QSet<QString> placeholders(const QString& text)
{
    QSet<QString> found;
    for (const QRegularExpressionMatch& match : QRegularExpression(QStringLiteral("%\\d")).globalMatch(text))
        found << match.captured();
    return found;
}

// Counts UTF-16 units, not bytes, so an accented Czech letter stored as one unit counts once.
// "ab\nabcd" gives 4.
int longestLine(const QString& text)
{
    qsizetype longest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        longest = std::max(longest, line.size());
    return int(longest);
}

// The letter after a single '&': what Alt and the letter choose in a menu.
QChar mnemonic(const QString& text)
{
    const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
    // "&Slow motion" gives 's'. Lower case makes letters comparable whatever their position in the
    // word; a null QChar means the text has no letter.
    return at < 0 ? QChar() : text.at(at + 1).toLower();
}

// Qt Test runs each private slot as a test, except cleanup(), which it calls after every one of
// them.
class TranslationTest : public QObject {
    Q_OBJECT

private slots:
    // The chosen language outlives a test, so without this a Czech choice would leak into the next
    // one, which may expect English.
    void cleanup() { nand_adder::chooseLanguage(QLocale(QLocale::English)); }

    void everyTranslationKeepsItsValuesAndFits()
    {
        const QList<Translation> translations = readTranslations(QStringLiteral(TRANSLATIONS_DIR "/nand-adder_cs.ts"));
        QVERIFY2(translations.size() > 40, "translations/nand-adder_cs.ts is missing, malformed or nearly empty");
        for (const Translation& t : translations) {
            const QString where = t.context + QStringLiteral(": ") + t.source.left(40);
            QVERIFY2(!t.text.isEmpty(), qPrintable(where));
            QCOMPARE(placeholders(t.text), placeholders(t.source));
            // Compares just whether both have a letter; the letter itself may differ between the
            // languages.
            QVERIFY2(mnemonic(t.text).isNull() == mnemonic(t.source).isNull(), qPrintable(where));
            // A one-line message stays one line. --help goes to an 80-column
            // terminal: no line longer than the English.
            const bool lines = t.source.contains(QLatin1Char('\n'));
            QCOMPARE(t.text.contains(QLatin1Char('\n')), lines);
            // The limit is 79 columns, or the longest English line if that is longer: English of
            // 60 allows 79, English of 85 allows 85.
            if (lines)
                QVERIFY2(longestLine(t.text) <= std::max(79, longestLine(t.source)), qPrintable(where));
        }
    }

    // The tables built into the programs (the core's reading of the file)
    // and Qt's translator over lrelease's compiled file agree on every
    // text, and Qt's XML reader finds no text that the tables leave out.
    void builtInTablesAreWhatQtsTranslatorFinds()
    {
        // translate() asks the installed translators, so Czech has to be chosen before the
        // comparisons below.
        QVERIFY(nand_adder::chooseLanguage(QLocale(QLocale::Czech)));
        const QList<Translation> translations = readTranslations(QStringLiteral(TRANSLATIONS_DIR "/nand-adder_cs.ts"));
        const auto languages = nand_adder::builtInLanguages();
        const auto czech
            = std::find_if(languages.begin(), languages.end(),
                           [](const nand_adder::BuiltInLanguage& language) { return language.code == "cs"; });
        QVERIFY(czech != languages.end());
        // The loop below walks the table alone; equal counts are what reveal a message that is in
        // the file but not in the table.
        QCOMPARE(qsizetype(czech->texts.size()), translations.size());
        for (const nand_adder::BuiltInText& text : czech->texts) {
            const std::string context(text.context);
            const std::string source(text.source);
            // translate() returns the source when it finds nothing, so a missing entry shows up as
            // English against Czech.
            QCOMPARE(QCoreApplication::translate(context.c_str(), source.c_str()),
                     QString::fromUtf8(text.translation.data(), qsizetype(text.translation.size())));
        }
    }

    void windowSpeaksCzechUnderACzechLocale()
    {
        QVERIFY(nand_adder::chooseLanguage(QLocale(QLocale::Czech, QLocale::Czechia)));
        // Built after the language is chosen, because the window is expected to take its texts
        // then.
        nand_adder::TForm1 form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Sčítačka 4-bitová"));
        QCOMPARE(form.button(1)->accessibleName(), QStringLiteral("A, bit 3"));
        QCOMPARE(form.button(8)->accessibleDescription(),
                 QStringLiteral("Číslo B, bit 0 (nejnižší řád); stiskem přepnete"));
        QCOMPARE(form.label(13)->accessibleName(), QStringLiteral("součet: 0"));

        session::Presenter presenter(nand_adder::translatedText);
        QCOMPARE(QString::fromStdString(presenter.press(4).spoken.at(0)),
                 QStringLiteral("A, bit 0 je 1. A 1 plus B 0 se rovná 1."));
        // Depends on the press above, which left A at 1: N1_0 is 1 on both inputs, and NAND of 1
        // and 1 is 0.
        QCOMPARE(QString::fromStdString(presenter.gateText(circuit::Net::C0)),
                 QStringLiteral("C0, přenos ze stupně 0: NAND z N1_0 = 1 na obou vstupech, výstup 0"));

        // Every entry of the menu in Czech, and Alt and a letter still reach each view.
        nand_adder::chooseLanguage(QLocale(QLocale::English));
        // The first window stays open and must keep its Czech texts after the switch, or the
        // comparison of the entries below would fail.
        const nand_adder::TForm1 english;
        const QList<QAction*> czechActions = form.viewMenu()->actions();
        const QList<QAction*> englishActions = english.viewMenu()->actions();
        // Entries are paired by index, so the counts must match before the loop reads
        // englishActions[i].
        QCOMPARE(czechActions.size(), englishActions.size());
        QSet<QChar> letters;
        for (qsizetype i = 0; i < czechActions.size(); ++i) {
            const QString text = czechActions[i]->text();
            if (czechActions[i]->isSeparator() || !czechActions[i]->isVisible())
                continue;
            QVERIFY2(text != englishActions[i]->text(), qPrintable(text));
            const QChar letter = mnemonic(text);
            // Entries without a letter may repeat, but two sharing one would make Alt and that
            // letter ambiguous.
            QVERIFY2(letter.isNull() || !letters.contains(letter), qPrintable(text));
            letters << letter;
        }
    }

    void englishComesBackAndIsChosenBeforeCzech()
    {
        QVERIFY(nand_adder::chooseLanguage(QLocale(QLocale::Czech)));
        // The result is false for English, yet the switch away from Czech must still happen, as
        // the window built next shows.
        QVERIFY(!nand_adder::chooseLanguage(QLocale(QLocale::English, QLocale::UnitedKingdom)));
        nand_adder::TForm1 form;
        QCOMPARE(form.button(1)->accessibleName(), QStringLiteral("A bit 3"));
        QCOMPARE(form.viewMenu()->actions().first()->text(), QStringLiteral("&Slow motion"));
    }

    void programMessagesFollowTheLanguage()
    {
        // The bad value is itself "%1", to prove that filling in the message leaves a user's text
        // alone even when it looks like a placeholder.
        const auto refused = nand_adder::parseProgramArguments({"nand-adder", "--zoom", "%1"}).error;
        QVERIFY(refused);
        QCOMPARE(nand_adder::translatedText(*refused), std::string("--zoom: '%1' is not a whole number from 1 to 4"));
        nand_adder::chooseLanguage(QLocale(QLocale::Czech));
        // The same error object is rendered again: it holds no finished English sentence, so the
        // language is decided when translatedText() is called, not when parsing fails.
        QCOMPARE(QString::fromStdString(nand_adder::translatedText(*refused)),
                 QStringLiteral("--zoom: '%1' není celé číslo od 1 do 4"));
    }
};

}  // namespace

int main(int argc, char** argv) { return runWindowTest<TranslationTest>(argc, argv); }

#include "translation_test.moc"
