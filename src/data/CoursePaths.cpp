/*
 * Builds the paths of a unit's recordings and pictures from names read out of course files.
 * unitDirectoryOf gives the directory text that modelRecordingPath, mediaFilePath and picturePath
 * put in front of a name; a refused stem makes it empty, and they answer an empty directory with
 * an empty path.
 */
#include "CoursePaths.h"

#include "CourseNames.h"
#include "PlainName.h"
#include "platform/RegularFile.h"

QString unitDirectoryOf(const QString& courseDirectory, const QString& stem) {
    if (!isPlainName(stem))
        return QString();
    // The result ends with a separator, so that a name can be appended directly: "/courses" and
    // "u01" give "/courses/u01/".
    return courseDirectory + QLatin1String(kPathSeparator) + stem + QLatin1String(kPathSeparator);
}

QString recordingPathOf(const QString& base, const FileExists& exists) {
    for (const char* extension : kRecordingExtensions) {
        const QString path = base + QLatin1String(extension);
        if (exists(path))
            return path;
    }
    return base + QLatin1String(kSoundExtension);
}

QString modelRecordingPath(const QString& unitDirectory, Speaker speaker, const QString& soundKey,
                           const FileExists& exists) {
    if (unitDirectory.isEmpty() || !isPlainName(soundKey))
        return QString();
    return recordingPathOf(
        unitDirectory + QLatin1String(speaker == Speaker::A ? kRecordingInfixA : kRecordingInfixB) + soundKey, exists);
}

QString mediaFilePath(const QString& unitDirectory, const QString& mediaName, MediaKind kind) {
    if (unitDirectory.isEmpty() || !isPlainName(mediaName))
        return QString();
    // The disk is not consulted: unlike picturePath, this gives a path whether or not the file
    // exists.
    return unitDirectory + mediaName + QLatin1String(kind == MediaKind::Clip ? kMediaExtensionA : kMediaExtensionB);
}

QString picturePath(const QString& unitDirectory, const QString& mediaName) {
    if (unitDirectory.isEmpty() || !isPlainName(mediaName))
        return QString();
    const QString base = unitDirectory + mediaName;
    for (const char* extension : kPictureExtensions) {
        const QString path = base + QLatin1String(extension);
        if (platform::isRegularFile(path))
            return path;
    }
    return QString();
}
