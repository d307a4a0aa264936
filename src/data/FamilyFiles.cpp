/*
 * Joins directory, stem and extension into the paths of a quiz family's files, reading the
 * settings anew on each call, so paths follow a change of course or directory.
 */
#include "FamilyFiles.h"

#include "core/Settings.h"

QString userDirectory() { return settings::readString(settings::UserDirectory, settings::defaultUserDirectory()); }

QString familyStem(int kind) {
    const QuizFamily* family = quizFamily(kind);
    if (!family)
        return QString();
    // Each family's row holds the first course's stem, then the second's.
    return QString::fromLatin1(family->stems[settings::isSecondCourse() ? 1 : 0]);
}

QString familyFilePath(int kind, const char* extension) {
    const QString stem = familyStem(kind);
    if (stem.isEmpty())
        return QString::fromLatin1(extension);
    return userDirectory() + stem + QLatin1String(extension);
}

QString historyBackupPath() { return userDirectory() + QLatin1String(kHistoryBackupName); }
