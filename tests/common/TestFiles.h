#pragma once

// Whole files for test fixtures, written and read straight with QFile: the program's own writers are what the
// tests check, so the fixtures do not go through them.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

// The whole file; empty when it cannot be opened.
inline QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces path with bytes, making its folder first. A failure fails the running test and returns false, so that a
// fixture that could not be laid out is never taken for an empty one.
inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    if (!written)
        QTest::qFail(qPrintable(QStringLiteral("cannot write the fixture %1").arg(path)), __FILE__, __LINE__);
    return written;
}
