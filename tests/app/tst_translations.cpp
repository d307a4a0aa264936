// The interface languages: every text of the string table is translated in the shipped .ts files, the program
// started in a language shows its menus and texts in it, unit titles come from the language's title slot, and the
// usage patterns, help pages and report dates follow. No test asserts the wording of a translation: only that it
// exists and is what the program shows.
#include "app/MainFrame.h"
#include "app/OptionsDialog.h"
#include "app/TrainerApp.h"
#include "common/TestFiles.h"
#include "common/TestFixture.h"
#include "core/Settings.h"
#include "core/UsageTime.h"
#include "data/CourseNames.h"
#include "data/RecordFiles.h"
#include "data/Records.h"
#include "platform/Resources.h"
#include "platform/Translations.h"
#include "report/ReportDates.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QMenuBar>
#include <QProcess>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>

using namespace platform;

namespace {

// Both installTranslations and the QTranslators that the tests load themselves read from this
// folder, so expected and shown texts come from the same .qm files.
QString translationsFolder() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
}

// The messages of a .ts file: context and source → translation, and which of them are unfinished.
struct TsFile {
    // The key carries no disambiguation comment: two messages with the same context and source
    // share one entry, and the later translation replaces the earlier one. An unfinished mark is
    // not taken back by a later finished message.
    QHash<QPair<QString, QString>, QString> translations;
    QSet<QPair<QString, QString>> unfinished;
};

// Works in one pass and relies on the order inside a .ts file: a context's name comes before its
// messages, and a message's source before its translation. A file that cannot be opened gives an
// empty result, which the caller has to check for. After an XML error atEnd() is true, so the loop
// ends with what was read so far.
TsFile readTs(const QString& path) {
    TsFile ts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ts;
    QXmlStreamReader xml(&file);
    QString context, source, translation;
    bool unfinished = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // The attributes belong to the start element, so they are read before
            // readElementText() moves the reader on to the end element.
            unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            // Accepts plain text only. A child element, such as the numerusform of a plural
            // message, raises an XML error here and ends the loop.
            translation = xml.readElementText();
            ts.translations.insert({context, source}, translation);
            if (unfinished)
                ts.unfinished.insert({context, source});
        }
    }
    return ts;
}

// The titles of the main frame's menus, as the menu bar shows them.
QStringList menuTitles(const CMainFrame& frame) {
    // The texts keep their mnemonic ampersands, as in "&File". The translation sources have them
    // too, so the titles can serve as lookup keys unchanged.
    QStringList titles;
    for (QAction* action : frame.menuBar()->actions())
        titles << action->text();
    return titles;
}

// Languages a child run of this test starts with, and the option stored before it starts.
constexpr const char* kChildVariable = "TRAINER_TEST_LANGUAGE_CHILD";

// Runs this same executable again with childStart as the only test function, because the language
// variables have to be in the environment before the program starts. A title comes back as a line
// such as "menu: &File".
QStringList menusOfAChildRun(const QString& languageVariable, const QString& option) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An empty variable would make childStart skip itself, so "-" stands for "no option stored".
    environment.insert(QLatin1String(kChildVariable), option.isEmpty() ? QStringLiteral("-") : option);
    environment.insert(QStringLiteral("LANGUAGE"), languageVariable);
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    // LC_ALL and LC_MESSAGES take precedence over LANG, so they are removed. The language settings
    // of the machine that runs the test then cannot decide the result.
    environment.remove(QStringLiteral("LC_ALL"));
    environment.remove(QStringLiteral("LC_MESSAGES"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childStart")});
    // Also false when the child could not be started. The one-element list makes the caller's
    // checks fail and shows the reason in a comparison.
    if (!child.waitForFinished(60000))
        return {QStringLiteral("the child did not end")};
    QStringList lines;
    // The test framework of the child writes to standard output as well. Only lines with the
    // prefix count, and mid(6) cuts off its six characters.
    for (const QString& line : QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("menu: ")))
            lines << line.mid(6);
    return lines;
}

// The English sources of the main frame's menu titles, translated by the given language's .qm.
QStringList translatedMenus(const QStringList& english, const QString& language) {
    QTranslator translator;
    // A missing .qm gives an empty list, which cannot equal the titles of a child that started
    // properly.
    if (!translator.load(QStringLiteral("trainer_") + language, translationsFolder()))
        return {};
    QStringList titles;
    // A title without a translation comes back as an empty string, not as the English text, so the
    // comparison with the child's menus reveals the gap.
    for (const QString& title : english)
        titles << translator.translate("CMainFrame", title.toUtf8().constData());
    return titles;
}

// A catalogue of one unit whose title slots hold the given titles (empty ones stay empty).
void writeCatalogue(const TestEnvironment& env, const QStringList& slotTitles) {
    CatalogueRecord c;
    // value() gives an empty string beyond the end of the list, so a short list fills the first
    // slots and leaves the others empty.
    for (int slot = 0; slot < kCatalogueTitleCount; ++slot)
        c.titles[slot] = slotTitles.value(slot);
    c.stem = QStringLiteral("u0");
    // On failure QVERIFY returns from this helper only. The failure is recorded, but the calling
    // test goes on.
    QVERIFY(writeFile(env.programDirectory() + QLatin1String(kFirstCatalogueName), *c.toBytes()));
}

// Gives a fixed text for every message of the "usage" context, as a damaged or careless translation might.
class FixedUsageTranslator : public QTranslator {
public:
    // Takes the text as it is, without checking its conversions, so that a test can offer
    // formatTotalTime a pattern that does not fit.
    explicit FixedUsageTranslator(QString text)
        : m_text(std::move(text)) {}
    // A QTranslator without a loaded file counts as empty, and Qt then announces no language
    // change when it is installed. This one answers from code, so it has to say that it is not
    // empty.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char*, const char*, int) const override {
        // A null string means "not mine": Qt goes on to the next installed translator and at last
        // to the source text.
        return qstrcmp(context, "usage") == 0 ? m_text : QString();
    }

private:
    QString m_text;
};

} // namespace

// Installed translators belong to the whole process, so the tests share them. Tests that switch
// the language rely on cleanup() to put English back before the next test or data row.
class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void everyStringIsTranslated_data();
    void everyStringIsTranslated();
    void childStart();
    void menusInTheStartLanguage_data();
    void menusInTheStartLanguage();
    void optionsDialogStoresTheLanguage();
    void stringTableIsTranslated();
    void unitTitlesFollowTheLanguage_data();
    void unitTitlesFollowTheLanguage();
    void usagePatternsAreTranslated();
    void usagePatternsThatConvertOtherwiseAreRefused_data();
    void usagePatternsThatConvertOtherwiseAreRefused();
    void helpPagesOfTheLanguage();
    void reportDatesInTheLocale();
};

// The test framework calls this after each test function and each data row, also after a failed
// check has left the test early.
void TestTranslations::cleanup() {
    installTranslations(translationsFolder(), QStringLiteral("en"));
}

// The rows are written out by hand, not taken from shippedLanguages(): a newly shipped language
// needs a row here to be checked.
void TestTranslations::everyStringIsTranslated_data() {
    QTest::addColumn<QString>("language");
    QTest::addRow("German") << "de";
    QTest::addRow("Spanish") << "es";
}

// Checks two things for each string: the .ts file in the source tree, and the compiled .qm beside
// the executable, which can lag behind the .ts file.
void TestTranslations::everyStringIsTranslated() {
    QFETCH(QString, language);
    const TsFile ts = readTs(QStringLiteral(TRAINER_SOURCE_DIR "/translations/trainer_") + language + ".ts");
    QVERIFY(!ts.translations.isEmpty());
    QTranslator compiled;
    QVERIFY(compiled.load(QStringLiteral("trainer_") + language, translationsFolder()));
    const QList<StringTableEntry> entries = stringTableEntries();
    // Without a lower bound, an empty or cut-off string table would let the loop below pass
    // without checking anything.
    QVERIFY(entries.size() > 100);
    for (const StringTableEntry& entry : entries) {
        // Has to be built the same way as the keys in readTs: context first, then source.
        const QPair<QString, QString> key{QString::fromUtf8(entry.context), QString::fromUtf8(entry.source)};
        const QString where = QStringLiteral("string %1 (%2)").arg(entry.id).arg(key.first);
        QVERIFY2(ts.translations.contains(key), qPrintable(where + " is not in the .ts file"));
        QVERIFY2(!ts.translations.value(key).isEmpty(), qPrintable(where + " has no translation"));
        QVERIFY2(!ts.unfinished.contains(key), qPrintable(where + " is unfinished"));
        QVERIFY2(!compiled.translate(entry.context, entry.source).isEmpty(),
                 qPrintable(where + " is not in the compiled translation"));
    }
    // The texts of the code too: nothing is left unfinished.
    QVERIFY2(ts.unfinished.isEmpty(), qPrintable(ts.unfinished.isEmpty() ? QString() : ts.unfinished.begin()->second));
}

// Run in a child process (menusInTheStartLanguage): starts the program as the trainer does and prints the menu
// titles. Skipped when run on its own.
void TestTranslations::childStart() {
    const QByteArray option = qgetenv(kChildVariable);
    if (option.isEmpty())
        QSKIP("runs only as a child of menusInTheStartLanguage");
    TestEnvironment env;
    // The settings are written before InitInstance(), because the start itself is what has to find
    // them.
    settings::writeInt(settings::TipsOff, 1);
    settings::writeString(settings::CourseDirectory, env.courseDirectory());
    // For "-" nothing is written, so the choice is left to the environment variables.
    if (option != "-")
        settings::writeString(settings::InterfaceLanguage, QString::fromUtf8(option));
    CTrainerApp app;
    QVERIFY(app.InitInstance());
    for (const QString& title : menuTitles(*app.mainFrame()))
        std::printf("menu: %s\n", title.toUtf8().constData());
    // Output to a pipe is buffered in blocks. Flushing here hands the titles to the parent before
    // the application and its environment are torn down.
    std::fflush(stdout);
}

// The rows fix the order of choice: a stored option of a shipped language wins, then LANGUAGE,
// then English. A regional value such as de_AT counts as de, and an option such as xx is passed
// over, so LANGUAGE=de still decides.
void TestTranslations::menusInTheStartLanguage_data() {
    QTest::addColumn<QString>("languageVariable");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("shown"); // the language of the menus
    QTest::addRow("LANGUAGE=de, no option") << "de"
                                            << ""
                                            << "de";
    QTest::addRow("LANGUAGE=de_AT:en, no option") << "de_AT:en"
                                                  << ""
                                                  << "de";
    QTest::addRow("LANGUAGE=es, no option") << "es"
                                            << ""
                                            << "es";
    QTest::addRow("LANGUAGE=fr, no option: English") << "fr"
                                                     << ""
                                                     << "en";
    QTest::addRow("no LANGUAGE, option German") << ""
                                                << "de"
                                                << "de";
    QTest::addRow("LANGUAGE=de, option English") << "de"
                                                 << "en"
                                                 << "en";
    QTest::addRow("LANGUAGE=de, option Spanish") << "de"
                                                 << "es"
                                                 << "es";
    QTest::addRow("LANGUAGE=de, an option not shipped") << "de"
                                                        << "xx"
                                                        << "de";
}

void TestTranslations::menusInTheStartLanguage() {
    QFETCH(QString, languageVariable);
    QFETCH(QString, option);
    QFETCH(QString, shown);
    // This reference run serves twice: as the expected result of the English rows and as the
    // source texts for translatedMenus. It therefore forces English through the option.
    const QStringList english = menusOfAChildRun(QString(), QStringLiteral("en"));
    // A child that timed out gives a single line and one that skipped gives none. Both stop here
    // instead of being compared as menus.
    QVERIFY(english.size() >= 5);
    QVERIFY(english.contains(QStringLiteral("&File")));
    const QStringList menus = menusOfAChildRun(languageVariable, option);
    if (shown == QLatin1String("en")) {
        QCOMPARE(menus, english);
        return;
    }
    const QStringList expected = translatedMenus(english, shown);
    QCOMPARE(menus, expected);
    // Guards against a .qm whose translations merely repeat the English titles, which the
    // comparison above would accept.
    QVERIFY(menus != english);
}

void TestTranslations::optionsDialogStoresTheLanguage() {
    TestEnvironment env;
    env.storeDirectories();
    COptionsDialog dialog;
    auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("languageComboBox"));
    QVERIFY(combo);
    // The system's language first, then each shipped language.
    QCOMPARE(combo->count(), 1 + shippedLanguages().size());
    // Nothing is stored yet, and the empty string stands for the system's language.
    QCOMPARE(dialog.interfaceLanguage(), QString());
    // Selects by the language code kept as item data, so the wording of the entries does not
    // matter. If the code were missing, findData() would give -1 and the check of the stored value
    // would fail.
    combo->setCurrentIndex(combo->findData(QStringLiteral("de")));
    dialog.save();
    QCOMPARE(settings::readString(settings::InterfaceLanguage), QStringLiteral("de"));
    // A second dialog shows that the choice is read back from the settings and not just remembered
    // by the first one.
    COptionsDialog again;
    QCOMPARE(again.interfaceLanguage(), QStringLiteral("de"));
    // A value no language has shows and stores as the system's.
    settings::writeString(settings::InterfaceLanguage, QStringLiteral("../x"));
    COptionsDialog damaged;
    QCOMPARE(damaged.interfaceLanguage(), QString());
}

void TestTranslations::stringTableIsTranslated() {
    const StringTableEntry entry = stringTableEntries().constFirst();
    const QString english = loadString(entry.id);
    // In English loadString gives the source text itself, so this test has to begin with English
    // active.
    QCOMPARE(english.toUtf8(), entry.source);
    installTranslations(translationsFolder(), QStringLiteral("de"));
    QCOMPARE(interfaceLanguage(), QStringLiteral("de"));
    QTranslator german;
    QVERIFY(german.load(QStringLiteral("trainer_de"), translationsFolder()));
    const QList<StringTableEntry> entries = stringTableEntries();
    // An id listed here has to be in the string table and have a German text that differs from the
    // English one, or the checks below fail.
    for (const int id : {1400, 28710, 12003}) {
        QVERIFY(!loadString(id).isEmpty());
        const auto it =
            std::find_if(entries.cbegin(), entries.cend(), [id](const StringTableEntry& e) { return e.id == id; });
        QVERIFY(it != entries.cend());
        // The expected text comes from a translator that is loaded separately and never installed,
        // so it does not depend on installTranslations.
        QCOMPARE(loadString(id), german.translate(it->context, it->source));
        QVERIFY(loadString(id).toUtf8() != it->source);
    }
    // Qt's own texts come from Qt's translation.
    QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") != QLatin1String("Cancel"));
    // Going back has to remove Qt's own German texts along with the program's, which the "Cancel"
    // check below shows.
    installTranslations(translationsFolder(), QStringLiteral("en"));
    QCOMPARE(loadString(entry.id), english);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

void TestTranslations::unitTitlesFollowTheLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("slotTitles"); // slots 0 to 6: de, en, fr, it, ru, es, el
    QTest::addColumn<QString>("expected");
    const QStringList all{"Obst", "Fruit", "Fruits", "Frutta", "Фрукты", "Fruta", "Φρούτα"};
    QTest::addRow("English") << "en" << all << "Fruit";
    QTest::addRow("German") << "de" << all << "Obst";
    QTest::addRow("Spanish") << "es" << all << "Fruta";
    QStringList noSpanish = all;
    // Slot 5 is the Spanish one. With it empty, "es" falls back to slot 0 and the expected title
    // is "Obst", not the English "Fruit".
    noSpanish[5].clear();
    QTest::addRow("Spanish slot empty: German") << "es" << noSpanish << "Obst";
    QStringList germanOnly{"Obst"};
    QTest::addRow("English slot empty: German") << "en" << germanOnly << "Obst";
    QTest::addRow("all empty") << "en" << QStringList() << "";
}

// The catalogue holds one unit, so index 0 is the only valid one, and 1 and -1 have to give an
// empty title. Field 5 of GetCatalogueField is the German title in slot 0, not title slot 5.
void TestTranslations::unitTitlesFollowTheLanguage() {
    QFETCH(QString, language);
    QFETCH(QStringList, slotTitles);
    QFETCH(QString, expected);
    TestEnvironment env;
    env.storeDirectories();
    writeCatalogue(env, slotTitles);
    installTranslations(translationsFolder(), language);
    QCOMPARE(GetUnitTitle(0), expected);
    QCOMPARE(GetUnitTitle(1), QString());
    QCOMPARE(GetUnitTitle(-1), QString());
    // The German slot itself stays what it is.
    QCOMPARE(GetCatalogueField(0, 5), slotTitles.value(0));
}

void TestTranslations::usagePatternsAreTranslated() {
    // 2 days, 3 hours, 4 minutes and 5 seconds are 183845 seconds. Each part has a different
    // value, so swapped fields would show.
    const QString english = usage::formatTotalTime(2 * 86400 + 3 * 3600 + 4 * 60 + 5);
    installTranslations(translationsFolder(), QStringLiteral("de"));
    const QString german = usage::formatTotalTime(2 * 86400 + 3 * 3600 + 4 * 60 + 5);
    QVERIFY(german != english);
    QVERIFY(german.contains(QStringLiteral("03:04:05")));
    // The longest total fits the pane in every language.
    for (const QString& language : shippedLanguages()) {
        installTranslations(translationsFolder(), language);
        QVERIFY(usage::formatTotalTime(INT32_MAX).size() <= usage::kPaneTextLength);
        // INT32_MAX seconds are 2147483647 / 86400 = 24855 whole days, with 03:14:07 left over.
        QVERIFY(usage::formatTotalTime(INT32_MAX).contains(QStringLiteral("24855")));
    }
}

// A translated pattern is used only if its conversions match the English ones in number, kind and
// width, with no further percent sign. Otherwise the English pattern is used. The arguments are
// four integers, so a %s, for example, would take a number for a pointer.
void TestTranslations::usagePatternsThatConvertOtherwiseAreRefused_data() {
    QTest::addColumn<QString>("translation");
    QTest::addColumn<bool>("used");
    QTest::addRow("same conversions") << "%d T. %02d:%02d:%02d" << true;
    QTest::addRow("a string conversion") << "%s %02d:%02d:%02d" << false;
    QTest::addRow("one conversion more") << "%d %d %02d:%02d:%02d" << false;
    QTest::addRow("one conversion less") << "%d %02d:%02d" << false;
    QTest::addRow("another width") << "%d %2d:%02d:%02d" << false;
    QTest::addRow("a percent sign") << "%d %% %02d:%02d:%02d" << false;
    QTest::addRow("a percent sign at the end") << "%d %02d:%02d:%02d %" << false;
}

void TestTranslations::usagePatternsThatConvertOtherwiseAreRefused() {
    QFETCH(QString, translation);
    QFETCH(bool, used);
    const QString english = usage::formatTotalTime(2 * 86400 + 3 * 3600 + 4 * 60 + 5);
    FixedUsageTranslator translator(translation);
    // Qt asks the translator installed last first, so this one overrides the program's. The
    // English text has to be taken before this line.
    QCoreApplication::installTranslator(&translator);
    const QString shown = usage::formatTotalTime(2 * 86400 + 3 * 3600 + 4 * 60 + 5);
    QCoreApplication::removeTranslator(&translator);
    // The pattern reaches asprintf only in rows marked as used, so one that does not fit is never
    // formatted here. The first row gives "2 T. 03:04:05".
    QCOMPARE(shown, used ? QString::asprintf(translation.toUtf8().constData(), 2, 3, 4, 5) : english);
}

void TestTranslations::helpPagesOfTheLanguage() {
    // The trailing slash is needed because the expected paths are made by plain joining, as in
    // program + "help/index.html".
    const QString program = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    QCOMPARE(helpFilePath(program, QStringLiteral("en")), program + QStringLiteral("help/index.html"));
    for (const QString& language : shippedLanguages()) {
        const QString path = helpFilePath(program, language);
        // The pages have to lie beside the test executable, so the build must put them there for
        // each shipped language.
        QVERIFY2(QFile::exists(path), qPrintable(path));
        if (language != QLatin1String("en"))
            QCOMPARE(path, program + QStringLiteral("help/") + language + QStringLiteral("/index.html"));
    }
    // A language without pages of its own gets the English ones.
    QCOMPARE(helpFilePath(program, QStringLiteral("fr")), program + QStringLiteral("help/index.html"));
}

void TestTranslations::reportDatesInTheLocale() {
    const QString report = QStringLiteral("\tPicture quiz scores\n\n"
                                          " 1  20261220 155315   75 %\n"
                                          "\tfruta\n"
                                          " 2  20261221 090501  100 %\n"
                                          " 3  20261399 000000    5 %\n"
                                          " 4\n");
    const QLocale german(QLocale::German, QLocale::Germany);
    const QString shown = reportWithLocalDates(report, german);
    const QStringList lines = shown.split(QLatin1Char('\n'));
    // The expected text is made with the same QLocale and not written out, because short date
    // formats can change with the locale data of Qt.
    const QString first = german.toString(QDateTime(QDate(2026, 12, 20), QTime(15, 53, 15)), QLocale::ShortFormat);
    const QString second = german.toString(QDateTime(QDate(2026, 12, 21), QTime(9, 5, 1)), QLocale::ShortFormat);
    QVERIFY(lines[2].startsWith(QStringLiteral(" 1  ") + first));
    QVERIFY(lines[4].startsWith(QStringLiteral(" 2  ") + second));
    // The percentages stay right-aligned with each other.
    QVERIFY(lines[2].endsWith(QStringLiteral(" 75 %")));
    // "75 %" is one character shorter than "100 %", so equal line lengths together with the same
    // ending show that the padding is kept.
    QCOMPARE(lines[2].size(), lines[4].size());
    // What is no run line, or no calendar date, stays as it is.
    QCOMPARE(lines[0], QStringLiteral("\tPicture quiz scores"));
    QCOMPARE(lines[3], QStringLiteral("\tfruta"));
    QCOMPARE(lines[5], QStringLiteral(" 3  20261399 000000    5 %"));
    QCOMPARE(lines[6], QStringLiteral(" 4"));
    // Another locale has to give another text, which shows that the locale passed in is the one
    // used.
    QVERIFY(reportWithLocalDates(report, QLocale(QLocale::English, QLocale::UnitedStates)) != shown);
}

// Supplies a main() that creates the application object, which the widgets and
// applicationDirPath() need, and that runs just the test functions named on the command line.
// menusOfAChildRun depends on the latter.
QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
