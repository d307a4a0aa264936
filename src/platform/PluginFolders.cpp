#include "PluginFolders.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace platform {

void usePluginFoldersOfQtOnly() {
    // The application object adds the program's folder to the library paths as it is made, and then replays on
    // top of them what was changed before it: a folder taken off the list then stays off. So the list is made
    // here as Qt would make it with the program's folder in it (named first in QT_PLUGIN_PATH for the moment,
    // canonical as Qt keeps it), and set again without that folder.
    const QString own = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    if (own.isEmpty())
        return;
    const bool had = qEnvironmentVariableIsSet("QT_PLUGIN_PATH");
    const QByteArray saved = qgetenv("QT_PLUGIN_PATH");
    qputenv("QT_PLUGIN_PATH", saved.isEmpty() ? own.toLocal8Bit() : own.toLocal8Bit() + ':' + saved);
    QStringList paths = QCoreApplication::libraryPaths();
    if (had)
        qputenv("QT_PLUGIN_PATH", saved);
    else
        qunsetenv("QT_PLUGIN_PATH");
    paths.removeAll(own);
    QCoreApplication::setLibraryPaths(paths);
}

} // namespace platform
