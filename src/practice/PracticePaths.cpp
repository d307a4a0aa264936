/*
 * Joins the settings' directories with checked keys into the paths of a sentence's recordings.
 * Both model functions go through modelPath, while ownRecordingPath builds on
 * learnerUnitDirectory, whose refusal it passes on. No folder or file is created here.
 */
#include "PracticePaths.h"

#include "data/CourseNames.h"
#include "data/CoursePaths.h"
#include "data/PlainName.h"
#include "data/Records.h"

#include <QDir>

namespace {

bool plainUnitKey(const QString& unitKey) {
    return isPlainName(unitKey, CatalogueRecord::kStemWidth);
}

bool plainSoundKey(const QString& soundKey) {
    return isPlainName(soundKey, UnitRecord::kNameWidth);
}

QString modelPath(const QString& courseDirectory, const QString& unitKey, const char* namePart,
                  const QString& soundKey) {
    // Checked before joining: afterwards a separator inside a key would look like one added here.
    if (!plainUnitKey(unitKey) || !plainSoundKey(soundKey))
        return QString();
    // namePart brings its own separator: unit u1 and sound s2 end in u1/a-s2 for the first model.
    return recordingPathOf(courseDirectory + QLatin1String(kPathSeparator) + unitKey + QLatin1String(namePart) +
                           soundKey);
}

} // namespace

QString firstModelPath(const QString& courseDirectory, const QString& unitKey, const QString& soundKey) {
    return modelPath(courseDirectory, unitKey, kModelNamePart1, soundKey);
}

QString secondModelPath(const QString& courseDirectory, const QString& unitKey, const QString& soundKey) {
    return modelPath(courseDirectory, unitKey, kModelNamePart2, soundKey);
}

QString learnerUnitDirectory(const QString& userDirectory, const QString& unitKey) {
    // An empty userDirectory would otherwise give a path starting at the file system's root.
    if (userDirectory.isEmpty() || !plainUnitKey(unitKey))
        return QString();
    return QDir::cleanPath(userDirectory + QLatin1String(kPathSeparator) + unitKey);
}

QString ownRecordingPath(const QString& userDirectory, const QString& unitKey, const QString& soundKey) {
    const QString directory = learnerUnitDirectory(userDirectory, unitKey);
    // An empty directory already covers a refused unit key.
    if (directory.isEmpty() || !plainSoundKey(soundKey))
        return QString();
    return directory + QLatin1String(kPathSeparator) + soundKey + QLatin1String(kSoundExtension);
}

QString blankRecordingPath(const QString& programDirectory) {
    // No separator is added, so programDirectory must end with one.
    return programDirectory + QLatin1String(kBlankRecordingName);
}
