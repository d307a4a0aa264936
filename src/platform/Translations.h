#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The interface languages the program ships, as language codes ("en", "de", "es"); English first, the language
// of the texts in the code.
QStringList shippedLanguages();

// The shipped language that a choice gives: the choice itself when it is shipped; for an empty choice (follow the
// system), the first of the system's interface languages (LANGUAGE, LC_MESSAGES, LANG) that is shipped; English
// otherwise.
QString languageOfChoice(const QString& choice);

// Installs the translators of language: the program's own (trainer_<language>.qm in folder) and Qt's for its own
// dialogs and buttons (qtbase_<language>.qm from Qt's translations folder). Before any window is made; the texts
// of windows made before stay as they are. A translation that cannot be found leaves those texts in English.
// Calling it again replaces the earlier translators.
void installTranslations(const QString& folder, const QString& language);

// The language whose translators were installed last; "en" before any.
QString interfaceLanguage();

} // namespace platform
