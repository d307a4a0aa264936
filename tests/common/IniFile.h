#pragma once

// What an INI file holds now, as QSettings reads it. QSettings keeps every file it has read in a cache of the
// process and trusts it while the file's size and modification time (in milliseconds) stay the same; the program
// can rewrite its settings twice in one millisecond, so a test that read the file before would get the old values.
// Reading a copy under a name never used before leaves the cache nothing to trust.

#include <QFile>
#include <QMap>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

// Every key (section/entry) of the file with its value; empty when the file cannot be read.
inline QMap<QString, QVariant> iniValues(const QString& path) {
    QMap<QString, QVariant> values;
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.ini"));
    if (!dir.isValid() || !QFile::copy(path, copy))
        return values;
    const QSettings file(copy, QSettings::IniFormat);
    for (const QString& key : file.allKeys())
        values.insert(key, file.value(key));
    return values;
}
