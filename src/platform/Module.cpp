#include "Module.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace platform {

QString moduleDirectory() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/language-trainer"));
}

QFunctionPointer moduleEntry(const QString& name, const char* entry, QString* error) {
    // A module stays loaded for the rest of the run: its objects may live until the end.
    const QString path = moduleDirectory() + QLatin1Char('/') + name + QStringLiteral(".so");
    QLibrary library(path);
    library.setLoadHints(QLibrary::PreventUnloadHint);
    QString reason;
    if (!library.load())
        reason = library.errorString();
    else if (QFunctionPointer function = library.resolve(entry))
        return function;
    else
        reason = QStringLiteral("%1 has no function %2").arg(path, QString::fromLatin1(entry));
    if (error)
        *error = reason;
    return nullptr;
}

} // namespace platform
