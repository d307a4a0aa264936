#pragma once

// The sound files of a sentence of the practice form, from the directory settings and the names read from the
// course files (the unit key of the catalogue and the sentence's sound key):
//
//   <CourseDirectory>/<unit key>/a-<sound key>.wav   first model recording (or .flac, .ogg, .opus, .mp3)
//   <CourseDirectory>/<unit key>/b-<sound key>.wav   second model recording
//   <UserDirectory>/<unit key>                       the learner's directory for the unit
//   <UserDirectory>/<unit key>/<sound key>.wav       the learner's own recording
//   <ProgramDirectory>blank.wav                      the blank recording the own recording starts from
//
// The unit key and the sound key are outside input: each function gives the empty text when a name it needs is
// not a plain name (isPlainName), so a path made here never leaves the folder it is joined to. The empty text
// means "no such file" to every caller.

#include <QString>

// CourseDirectory + separator + unit key + kModelNamePart1 + sound key + the first recording extension found
// (recordingPathOf: the sound extension when there is none).
QString firstModelPath(const QString& courseDirectory, const QString& unitKey, const QString& soundKey);
// The same with kModelNamePart2.
QString secondModelPath(const QString& courseDirectory, const QString& unitKey, const QString& soundKey);

// UserDirectory + separator + unit key, the separator doubled by UserDirectory's own trailing one removed. Empty
// when userDirectory is empty (there is no learner's directory then) or the unit key is not plain.
QString learnerUnitDirectory(const QString& userDirectory, const QString& unitKey);

// learnerUnitDirectory + separator + sound key + sound extension; empty when either is missing or not plain.
QString ownRecordingPath(const QString& userDirectory, const QString& unitKey, const QString& soundKey);

// ProgramDirectory (stored with its trailing separator) + the blank recording's name.
QString blankRecordingPath(const QString& programDirectory);
