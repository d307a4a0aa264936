/*
 * Chooses the interface language and holds the installed translators in one static state.
 * installTranslations removes the earlier pair before it loads the next, and interfaceLanguage
 * reports the language last asked for.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace platform {

namespace {

struct Installed {
    QString language = QStringLiteral("en");
    std::unique_ptr<QTranslator> program;
    std::unique_ptr<QTranslator> qt;
};

Installed& installed() {
    static Installed state;
    return state;
}

std::unique_ptr<QTranslator> loadTranslator(const QString& file, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file, folder))
        return nullptr;
    // Qt does not take ownership, so the caller must keep the returned pointer for as long as the
    // texts are to be translated.
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

} // namespace

QStringList shippedLanguages() {
    return {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("es")};
}

QString languageOfChoice(const QString& choice) {
    const QStringList shipped = shippedLanguages();
    if (shipped.contains(choice))
        return choice;
    // uiLanguages() gives "de-AT" and also "de" for it; the language part is what the program ships by.
    for (const QString& name : QLocale::system().uiLanguages()) {
        // Cuts at the first hyphen or underscore, so "de-AT" and "de_AT" both give "de".
        const QString language = name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (shipped.contains(language))
            return language;
    }
    return shipped.first();
}

void installTranslations(const QString& folder, const QString& language) {
    Installed& state = installed();
    for (auto* translator : {state.program.get(), state.qt.get()})
        if (translator)
            QCoreApplication::removeTranslator(translator);
    state.program.reset();
    state.qt.reset();
    // Set before loading, so interfaceLanguage names this language even when no translation file
    // is found.
    state.language = language;
    // The texts in the code are English already, so no translator is needed.
    if (language == QLatin1String("en"))
        return;
    state.program = loadTranslator(QStringLiteral("trainer_") + language, folder);
    state.qt = loadTranslator(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

QString interfaceLanguage() {
    return installed().language;
}

} // namespace platform
