#pragma once

#include <QString>
#include <QStringList>

// What a learner would miss in an installed course: catalogues, unit files, recordings, media, word-list units
// and the blank recording that are absent, and names in the files that are not plain names. programDirectory
// holds the course files, courseDirectory the recordings and media. One line per finding; empty when complete.
QStringList checkCourse(const QString& programDirectory, const QString& courseDirectory);
