#pragma once

#include <QString>
#include <QStringList>

// Turns a KDE vocabulary file into a course source in sourceDirectory (which must not exist or be empty): the
// first identifier's language is the one the course teaches (text type A, the entries' texts), the second the
// learner's (type B). Each lesson becomes a unit (stems unit1, unit2, …; words in no lesson go to the unit
// "other"), each entry one record and one word; the pictures and sounds of the first translation are copied
// into sourceDirectory/course/<stem>/ under plain names (p<id> for the picture, a-w<id> and b-w<id> for the
// recording). Returns false with the faults, each "file:line: message", in *errors; *notes get what was left out
// and, last, what was made.
bool importKvtml(const QString& kvtmlPath, const QString& sourceDirectory, QStringList* errors, QStringList* notes);
