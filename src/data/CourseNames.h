#pragma once

// The fixed name parts of the installed course files and of the files they refer to. Installed course files
// (catalogues, the data folder, the blank recording) lie in the program directory, whose text ends with a
// separator; recordings and media lie in the unit directories of the course directory:
//
//   <ProgramDirectory>course1.cat                     catalogue of the first course
//   <ProgramDirectory>course2.cat                     catalogue of the second course
//   <ProgramDirectory>data/<stem>.unt                 unit file of a unit
//   <ProgramDirectory>data/<code A><code B>.wrd       word list of a pair of text types
//   <ProgramDirectory>blank.wav                       blank recording template
//   <CourseDirectory>/<stem>/a-<sound key>.wav        model recording of speaker A (b- for speaker B)
//   <CourseDirectory>/<stem>/<media name>.webm        clip (media extension A)
//   <CourseDirectory>/<stem>/<media name>.wmf         metafile picture (media extension B)
//   <CourseDirectory>/<stem>/<media name>.svg, .png, .jpg   other pictures, looked for after the metafile
//
// Stored course files and every course on disk rely on these texts: they are part of the file format.

inline constexpr const char* kFirstCatalogueName = "course1.cat";
inline constexpr const char* kSecondCatalogueName = "course2.cat";

// Shared by unit files and word lists; ends with the separator.
inline constexpr const char* kDataFolder = "data/";
inline constexpr const char* kUnitFileExtension = ".unt";
inline constexpr const char* kWordListExtension = ".wrd";

// TypeCode of each code group, 1 to 8 (index 0 is group 1). At most three characters each.
inline constexpr const char* kTypeCodes[8] = {"en", "de", "fr", "it", "nl", "ru", "es", "el"};

// Joins the course directory (stored without a trailing separator) and a unit stem into a unit directory.
inline constexpr const char* kPathSeparator = "/";

// Between the unit directory and the sound key of a model recording.
inline constexpr const char* kRecordingInfixA = "a-";
inline constexpr const char* kRecordingInfixB = "b-";
inline constexpr const char* kSoundExtension = ".wav";
// The model recordings of a sound key, in the order they are looked for: WAVE first, then FLAC, Ogg Vorbis, Opus
// and MP3. The learner's own recordings are always WAVE (kSoundExtension).
inline constexpr const char* kRecordingExtensions[] = {kSoundExtension, ".flac", ".ogg", ".opus", ".mp3"};

// Media extension A (a clip) is looked for first, then B (a metafile).
inline constexpr const char* kMediaExtensionA = ".webm";
inline constexpr const char* kMediaExtensionB = ".wmf";
// The pictures of a media name, in the order they are looked for after the clip: the metafile first.
inline constexpr const char* kPictureExtensions[] = {kMediaExtensionB, ".svg", ".png", ".jpg"};

// In the program directory: the empty recording the learner records over.
inline constexpr const char* kBlankRecordingName = "blank.wav";

// The practice form joins CourseDirectory + separator + unit stem + model name part + sound key + sound
// extension; each part is the separator followed by the speaker's infix, so the name is the same file as the unit
// directory + infix + sound key + sound extension.
inline constexpr const char* kModelNamePart1 = "/a-";
inline constexpr const char* kModelNamePart2 = "/b-";

// Extensions of the learner's question and score-history files (record files that the course tool can dump).
inline constexpr const char* kQuestionExtension = ".qst";
inline constexpr const char* kHistoryExtension = ".hst";
