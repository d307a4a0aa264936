#pragma once

// Paths of the files that a unit's records and words name in the course directory. Each takes the name as read
// from a course file and gives the empty text when the name is not a plain name, so a caller that tests the result
// for existence treats such a name as absent and never opens a file outside the unit directory.

#include <QString>

enum class Speaker { A, B };
enum class MediaKind { Clip, Picture }; // media extension A, media extension B

// courseDirectory (stored without a trailing separator) + separator + stem + separator.
QString unitDirectoryOf(const QString& courseDirectory, const QString& stem);

// unitDirectory + the speaker's infix + soundKey + sound extension.
QString modelRecordingPath(const QString& unitDirectory, Speaker speaker, const QString& soundKey);

// unitDirectory + mediaName + the kind's media extension.
QString mediaFilePath(const QString& unitDirectory, const QString& mediaName, MediaKind kind);

// The picture of a media name: the first of unitDirectory + mediaName + each picture extension (the metafile,
// then SVG, PNG and JPEG) that is a regular file; the empty text when there is none.
QString picturePath(const QString& unitDirectory, const QString& mediaName);
