#pragma once

// Paths of the files that a unit's records and words name in the course directory. Each takes the name as read
// from a course file and gives the empty text when the name is not a plain name, so a caller that tests the result
// for existence treats such a name as absent and never opens a file outside the unit directory.

#include "platform/RegularFile.h"

#include <QString>

#include <functional>

enum class Speaker { A, B };
enum class MediaKind { Clip, Picture }; // media extension A, media extension B

// courseDirectory (stored without a trailing separator) + separator + stem + separator.
QString unitDirectoryOf(const QString& courseDirectory, const QString& stem);

// Tells whether a path names a file that can be read; platform::isRegularFile unless the caller listed the folder.
using FileExists = std::function<bool(const QString& path)>;

// The recording of a path without its extension: base + the first recording extension (WAVE, FLAC, Ogg Vorbis,
// Opus, MP3) for which exists holds; base + the WAVE extension when none does, so that a caller that tests the
// result for existence finds it missing and names the file the course lacks. Every model recording is found here.
QString recordingPathOf(const QString& base, const FileExists& exists = platform::isRegularFile);

// The model recording of a sound key: recordingPathOf(unitDirectory + the speaker's infix + soundKey).
QString modelRecordingPath(const QString& unitDirectory, Speaker speaker, const QString& soundKey,
                           const FileExists& exists = platform::isRegularFile);

// unitDirectory + mediaName + the kind's media extension.
QString mediaFilePath(const QString& unitDirectory, const QString& mediaName, MediaKind kind);

// The picture of a media name: the first of unitDirectory + mediaName + each picture extension (the metafile,
// then SVG, PNG and JPEG) that is a regular file; the empty text when there is none.
QString picturePath(const QString& unitDirectory, const QString& mediaName);
