#pragma once

// The decisions of the course window's navigation, as plain functions of the position: which record and unit
// come next, what the end of a unit does, which help topic belongs to a unit, and the position text. The course
// document asks these functions about the position it holds (CoursePosition) and sets the result there.

#include <QString>

#include <optional>

// Automatic stepping modes of the course document (m_nAutoMode).
namespace automode {
inline constexpr int kOff = 0;
inline constexpr int kFastBack = 1;
inline constexpr int kFastForward = 2;
inline constexpr int kTimedBack = 10;
inline constexpr int kTimedForward = 20;
} // namespace automode

// The fast modes leaf through the records without playing them and without the media panel.
constexpr bool isFastMode(int autoMode) {
    return autoMode == automode::kFastBack || autoMode == automode::kFastForward;
}

// The record after stored index r in a unit of n records; nothing when r stands for the last record (the end of
// the unit). Both step from the record that the captions show for r (CoursePosition::shownRecord), so that a
// stored index beyond the unit can still be left.
std::optional<int> nextRecordInUnit(int r, int n);
// The record before stored index r; nothing when r stands for the first record.
std::optional<int> previousRecordInUnit(int r, int n);

// The unit after u of m units; the last unit wraps to the first.
constexpr int nextUnitIndex(int u, int m) {
    return u == m - 1 ? 0 : u + 1;
}
// The unit before u of m units; the first unit wraps to the last.
constexpr int previousUnitIndex(int u, int m) {
    return u == 0 ? m - 1 : u - 1;
}
// The record at which a unit of n records is entered from behind: its first record, or its last one (never a
// negative index, even for a unit without records).
constexpr int entryRecordOfPreviousUnit(bool firstRecord, int n) {
    return firstRecord || n <= 0 ? 0 : n - 1;
}

// What the next-record command does at the last record of a unit.
enum class UnitEnd {
    NextUnit, // continue with the first record of the next unit
    UnitTest, // open the unit test
    Ask,      // ask whether to take the unit test (yes) or to continue (no)
    Nothing,
};
// Automatic stepping always continues with the next unit; otherwise UnitEndAction decides (0 next unit, 1 unit
// test, 2 ask, anything else nothing).
UnitEnd unitEndStep(int autoMode, int unitEndAction);

// The help topic of unit u: first course 20000 for unit 0 and 10000 + 100 · u for the others; second course
// 20000 + 100 · u. The sums wrap around in 32 bits for a unit index far beyond any catalogue (a stored index may be
// anything), as the help takes only the topic's low 16 bits anyway.
constexpr int unitHelpTopic(bool secondCourse, int u) {
    const unsigned n = static_cast<unsigned>(u);
    if (secondCourse)
        return static_cast<int>(20000u + 100u * n);
    return u == 0 ? 20000 : static_cast<int>(10000u + 100u * n);
}

// The position pattern (string IDS_POSITION_PATTERN) with the shown record number (from 1) and the number of
// records. Never cut: a unit of a thousand records reads "Record 1000 of 1000".
inline constexpr int IDS_POSITION_PATTERN = 28710;
QString positionText(int shownNumber, int recordCount);

// The unit directory of unit u of the active course: CourseDirectory + separator + stem + separator; empty when
// the unit has no plain stem. Writes UnitName := the stem, as every look-up of the unit directory does.
QString unitDirectoryOfUnit(int u);
