#include "Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace settings {

bool isSecondCourse() { return readString(ActiveCourse, QLatin1String(kFirstCourseKey)) != QLatin1String(kFirstCourseKey); }

QString defaultCourseDirectory() { return QCoreApplication::applicationDirPath() + QStringLiteral("/course"); }

QString defaultUserDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/language-trainer/");
}

QString defaultChooserDirectory() { return QDir::homePath(); }

} // namespace settings
