#pragma once

#include "CourseSource.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The installed course files made from a parsed source, as (name relative to the program directory, bytes):
// both catalogues, one unit file per unit in the data folder, one word list per pair of code groups and the blank
// recording template. False (error set) when a record does not fit its layout.
struct CourseFile {
    QString name;
    QByteArray bytes;
};
bool makeCourseFiles(const CourseSource& source, QList<CourseFile>* files, QString* error);

// Writes the files into outDir: all of them into a temporary folder inside outDir first, then each moved over its
// final name. When anything fails before the moves, nothing in outDir has changed.
bool installCourseFiles(const QList<CourseFile>& files, const QString& outDir, QString* error);

// A mono 16-bit PCM WAVE of silence.
QByteArray silentWave(int sampleRate, int milliseconds);
