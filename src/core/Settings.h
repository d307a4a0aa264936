#pragma once

// The settings catalogue: every section and entry name of the program's settings, in one place.
//
// Shared names (the stored files rely on them):
// - the entry of ActiveCourse has the same name as the second-course section in which it is stored;
// - UnitIndex and RecordIndex have the same names in the program section (first course) and the second-course
//   section (second course);
// - QuizTypeA, QuizTypeB and QuizShowFlag have the same names in the current-quiz section and the three family
//   sections; QuizMediaFile and QuizMediaKind the same in the current-quiz and alternate quiz-media sections;
// - the type-section entries have the same names in all eighteen type sections.
//
// Every read names its default at the place of the read: the defaults differ between readers.
//
// The integer settings that the program computes with carry the range of values they may hold. A stored value
// outside it (a file edited by hand, written by another program or damaged) reads as the reader's default, as a
// value that is not a number does: so no stored text can make the arithmetic on it (u + 1, days · 86400 + ...)
// overflow, or give a result that no value in range gives.

#include "platform/Profile.h"

#include <QString>

#include <climits>

namespace settings {

struct Range {
    int low = INT_MIN;
    int high = INT_MAX;
    constexpr bool contains(int value) const { return value >= low && value <= high; }
};

struct Key {
    const char* section;
    const char* entry;
    Range range = {}; // of an integer setting; any value when not given
};

// ---- ranges ----------------------------------------------------------------------------------------------------
// Positions in a course (UnitIndex, RecordIndex): from 0, and far below any overflow of the arithmetic on them
// (u + 1, the help topic 20000 + 100 · u). Ten million units would make a catalogue of 2.9 GB.
inline constexpr Range kPositionRange{0, 9'999'999};
// The usage total's parts as the split of a signed 32-bit number of seconds gives them: the longest total is
// 24855 days 03:14:07, and a negative total splits into parts that are zero or negative.
inline constexpr Range kUsageDaysRange{-24855, 24855};
inline constexpr Range kUsageHoursRange{-23, 23};
inline constexpr Range kUsageMinutesRange{-59, 59};
inline constexpr Range kUsageSecondsRange{-59, 59};
// Font heights in logical units, and the type sizes in points: a height of 1000 is ten centimetres on the course
// page.
inline constexpr Range kFontHeightRange{-1000, 1000};
// Text types as the quiz documents keep them, in 16 bits; types above 17 stay as stored and name no type.
inline constexpr Range kTypeNumberRange{0, 0xFFFF};
// Tip numbers count from 1; no course ships thousands of tips.
inline constexpr Range kTipNumberRange{1, 9999};

// ---- sections --------------------------------------------------------------------------------------------------
inline constexpr const char* kProgramSection = "Program";
inline constexpr const char* kSecondCourseSection = "Course2";
inline constexpr const char* kWindowSection = "Window";
inline constexpr const char* kCourseDataSection = "CourseData";
inline constexpr const char* kUserSection = "User";
inline constexpr const char* kUsageSection = "Usage";
inline constexpr const char* kFontSection = "Font";
inline constexpr const char* kColourSection = "Colour";
inline constexpr const char* kWaveSection = "Wave";
inline constexpr const char* kMarkerSection = "Markers";
inline constexpr const char* kSteppingSection = "Stepping";
inline constexpr const char* kCourseOptionsSection = "CourseOptions";
inline constexpr const char* kMediaSection = "Media";
inline constexpr const char* kAltQuizMediaSection = "AltQuizMedia";
inline constexpr const char* kCurrentQuizSection = "CurrentQuiz";
inline constexpr const char* kKind5FamilySection = "PictureQuiz";
inline constexpr const char* kKind6FamilySection = "WordQuiz";
inline constexpr const char* kKind9FamilySection = "UnitTest";
inline constexpr const char* kTipsSection = "Tips";

// The eighteen type sections, one per text type 0 to 17 (each name at most 19 characters).
inline constexpr const char* kTypeSections[18] = {
    "TextType0",  "TextType1",  "TextType2",  "TextType3",  "TextType4",  "TextType5",
    "TextType6",  "TextType7",  "TextType8",  "TextType9",  "TextType10", "TextType11",
    "TextType12", "TextType13", "TextType14", "TextType15", "TextType16", "TextType17",
};

// ---- course keys -----------------------------------------------------------------------------------------------
// ActiveCourse holds one of these; equal to the first (its default) means the first course.
inline constexpr const char* kFirstCourseKey = "Course1";
inline constexpr const char* kSecondCourseKey = "Course2";

// ---- program section -------------------------------------------------------------------------------------------
inline constexpr Key ProgramDirectory{kProgramSection, "ProgramDirectory"};
inline constexpr Key UnitIndex1{kProgramSection, "UnitIndex", kPositionRange};
inline constexpr Key RecordIndex1{kProgramSection, "RecordIndex", kPositionRange};
inline constexpr Key UnitName{kProgramSection, "UnitName"};
inline constexpr Key TextType{kProgramSection, "TextType"};
inline constexpr Key SecondTextType{kProgramSection, "SecondTextType"};
inline constexpr Key ResetUsageAtExit{kProgramSection, "ResetUsageAtExit"};
inline constexpr Key FontFace{kProgramSection, "FontFace"};
inline constexpr Key FontSize{kProgramSection, "FontSize", kFontHeightRange};
inline constexpr Key ShowSecondTexts{kProgramSection, "ShowSecondTexts"};
inline constexpr Key ShowFirstTexts{kProgramSection, "ShowFirstTexts"};
// The interface language chosen in the options dialog ("en", "de", "es"); empty: as the system's. Read at start-up.
inline constexpr Key InterfaceLanguage{kProgramSection, "InterfaceLanguage"};

// ---- second-course section -------------------------------------------------------------------------------------
inline constexpr Key ActiveCourse{kSecondCourseSection, kSecondCourseSection};
inline constexpr Key UnitIndex2{kSecondCourseSection, "UnitIndex", kPositionRange};
inline constexpr Key RecordIndex2{kSecondCourseSection, "RecordIndex", kPositionRange};

// ---- window section --------------------------------------------------------------------------------------------
inline constexpr Key LastWindowKind{kWindowSection, "LastWindowKind"};
inline constexpr Key ResumeOption{kWindowSection, "ResumeOption"};
inline constexpr Key ResumeAnswer{kWindowSection, "ResumeAnswer"};

// ---- directories -----------------------------------------------------------------------------------------------
inline constexpr Key CourseDirectory{kCourseDataSection, "CourseDirectory"};
inline constexpr Key UserDirectory{kUserSection, "UserDirectory"};

// ---- usage -----------------------------------------------------------------------------------------------------
inline constexpr Key UsageDays{kUsageSection, "UsageDays", kUsageDaysRange};
inline constexpr Key UsageHours{kUsageSection, "UsageHours", kUsageHoursRange};
inline constexpr Key UsageMinutes{kUsageSection, "UsageMinutes", kUsageMinutesRange};
inline constexpr Key UsageSeconds{kUsageSection, "UsageSeconds", kUsageSecondsRange};

// ---- text font and colour (raw bytes) --------------------------------------------------------------------------
inline constexpr Key TextFont{kFontSection, "TextFont"};
inline constexpr Key TextColour{kColourSection, "TextColour"};

// ---- pronunciation practice ------------------------------------------------------------------------------------
inline constexpr Key ModelWave1{kWaveSection, "ModelWave1"};
inline constexpr Key ModelWave2{kWaveSection, "ModelWave2"};
inline constexpr Key OwnWave{kWaveSection, "OwnWave"};
inline constexpr Key WaveTitle{kWaveSection, "WaveTitle"};
// The id of the microphone the learner chose (QAudioDevice::id()); the default input when empty or gone.
inline constexpr Key MicrophoneDevice{kWaveSection, "MicrophoneDevice"};
// The widths of the practice window's three panes (waveform view, comparison, form) in pixels as the learner last
// dragged them, "w1,w2,w3"; the window's own widths when empty or not three positive numbers.
inline constexpr Key PracticePaneWidths{kWaveSection, "PaneWidths"};

// ---- progress markers (written, never read) --------------------------------------------------------------------
inline constexpr Key MarkerMenu{kMarkerSection, "MarkerMenu"};
inline constexpr Key MarkerMenuButton{kMarkerSection, "MarkerMenuButton"};
inline constexpr Key MarkerPractice{kMarkerSection, "MarkerPractice"};
inline constexpr Key MarkerWave{kMarkerSection, "MarkerWave"};

// ---- stepping and course options -------------------------------------------------------------------------------
inline constexpr Key AutoStepInterval{kSteppingSection, "AutoStepInterval"};
inline constexpr Key UnitEndAction{kCourseOptionsSection, "UnitEndAction"};

// ---- media of the course record --------------------------------------------------------------------------------
inline constexpr Key MediaFileA{kMediaSection, "MediaFileA"};
inline constexpr Key MediaFileB{kMediaSection, "MediaFileB"};
inline constexpr Key PanelSource{kMediaSection, "PanelSource"};
// Where the learner last put the media panel (its frame's top left, in screen coordinates), and the window kinds
// whose panel the learner has hidden (bit k for kind k). A position is kept inside the screen when it is used.
inline constexpr Range kPanelCoordinateRange{-100'000, 100'000};
inline constexpr Key PanelLeft{kMediaSection, "PanelLeft", kPanelCoordinateRange};
inline constexpr Key PanelTop{kMediaSection, "PanelTop", kPanelCoordinateRange};
inline constexpr Key PanelHiddenKinds{kMediaSection, "PanelHiddenKinds"};

// ---- quiz entries: the same names in several sections ----------------------------------------------------------
inline constexpr const char* kQuizMediaFile = "QuizMediaFile";
inline constexpr const char* kQuizMediaKind = "QuizMediaKind";
inline constexpr const char* kQuizTypeA = "QuizTypeA";
inline constexpr const char* kQuizTypeB = "QuizTypeB";
inline constexpr const char* kQuizShowFlag = "QuizShowFlag";

inline constexpr Key AltQuizMediaFile{kAltQuizMediaSection, kQuizMediaFile};
inline constexpr Key AltQuizMediaKind{kAltQuizMediaSection, kQuizMediaKind};

inline constexpr Key QuizMediaFile{kCurrentQuizSection, kQuizMediaFile};
inline constexpr Key QuizMediaKind{kCurrentQuizSection, kQuizMediaKind};
inline constexpr Key QuizTextA{kCurrentQuizSection, "QuizTextA"};
inline constexpr Key QuizTextB{kCurrentQuizSection, "QuizTextB"};
inline constexpr Key QuizSound1{kCurrentQuizSection, "QuizSound1"};
inline constexpr Key QuizSound2{kCurrentQuizSection, "QuizSound2"};
inline constexpr Key QuizTypeA{kCurrentQuizSection, kQuizTypeA};
inline constexpr Key QuizTypeB{kCurrentQuizSection, kQuizTypeB};
// The word quiz's review: new words a day (its default is the reader's), and typed answers in place of the choices.
inline constexpr Key QuizNewWordsPerDay{kKind6FamilySection, "NewWordsPerDay", Range{0, 9999}};
inline constexpr Key QuizTypedAnswers{kKind6FamilySection, "TypedAnswers", Range{0, 1}};

// ---- tips ------------------------------------------------------------------------------------------------------
inline constexpr Key TipNumber{kTipsSection, "TipNumber", kTipNumberRange};
inline constexpr Key TipsOff{kTipsSection, "TipsOff"};

// ---- type-section entries --------------------------------------------------------------------------------------
inline constexpr const char* kColourIndexA = "ColourIndexA";
inline constexpr const char* kColourIndexB = "ColourIndexB";
inline constexpr const char* kTypeFaceA = "TypeFaceA";
inline constexpr const char* kTypeSizeA = "TypeSizeA";
inline constexpr const char* kTypeFaceB = "TypeFaceB";
inline constexpr const char* kTypeSizeB = "TypeSizeB";

// ---- typed access ----------------------------------------------------------------------------------------------
// The stored integer, or defaultValue when none is stored, it is not a number or it lies outside the key's range.
inline int readInt(Key key, int defaultValue) {
    const int value = platform::profile().readInt(key.section, key.entry, defaultValue);
    return key.range.contains(value) ? value : defaultValue;
}
// The same for an entry of a section chosen as the program runs (a family or a type section).
inline int readInt(const char* section, const char* entry, Range range, int defaultValue) {
    return readInt(Key{section, entry, range}, defaultValue);
}
inline QString readString(Key key, const QString& defaultValue = QString()) {
    return platform::profile().readString(key.section, key.entry, defaultValue);
}
inline bool writeInt(Key key, int value) { return platform::profile().writeInt(key.section, key.entry, value); }
inline bool writeString(Key key, const QString& value) {
    return platform::profile().writeString(key.section, key.entry, value);
}

// ---- the position model ----------------------------------------------------------------------------------------
// True when ActiveCourse holds anything but its default, the first course's key.
bool isSecondCourse();
// Where UnitIndex and RecordIndex of the active course live.
inline Key unitIndexKey() { return isSecondCourse() ? UnitIndex2 : UnitIndex1; }
inline Key recordIndexKey() { return isSecondCourse() ? RecordIndex2 : RecordIndex1; }

// ---- fixed defaults --------------------------------------------------------------------------------------------
// Where the program finds its course files, given the directory of its executable (with a trailing separator):
// the share folder of the prefix it was installed to (bin/../share/language-trainer/) when that folder exists,
// otherwise the executable's own directory, as in a build. With a trailing separator; empty for an empty directory.
QString programDataDirectory(const QString& executableDirectory);
// CourseDirectory as its readers other than start-up see it: the demo course that the build or the installation
// puts in the program's data directory ("course" there), without a trailing separator.
QString defaultCourseDirectory();
// UserDirectory as its readers see it: the learner's data folder, with a trailing separator.
QString defaultUserDirectory();
// The folder the learner's-directory chooser starts in when none is stored: the home folder.
QString defaultChooserDirectory();

} // namespace settings
