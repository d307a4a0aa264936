/*
 * Works out which course is active and the default directories used when settings name none. The
 * course default builds on programDataDirectory, so it follows an installed or a build layout.
 */
#include "Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace settings {

bool isSecondCourse() { return readString(ActiveCourse, QLatin1String(kFirstCourseKey)) != QLatin1String(kFirstCourseKey); }

QString programDataDirectory(const QString& executableDirectory) {
    if (executableDirectory.isEmpty())
        return QString();
    // The path from the installed bin folder to the installed data folder, as the build configured them.
    const QString installed = QDir::cleanPath(executableDirectory + QStringLiteral(TRAINER_DATA_FROM_BIN));
    // cleanPath removes a trailing separator, so it is put back here.
    if (QFileInfo(installed).isDir())
        return installed + QLatin1Char('/');
    return executableDirectory;
}

QString defaultCourseDirectory() {
    // applicationDirPath ends without a separator, which programDataDirectory expects.
    return programDataDirectory(QCoreApplication::applicationDirPath() + QLatin1Char('/')) + QStringLiteral("course");
}

QString defaultUserDirectory() {
    // Only the path is formed; the folder may not exist yet.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/language-trainer/");
}

QString defaultChooserDirectory() { return QDir::homePath(); }

} // namespace settings
