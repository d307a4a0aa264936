/*
 * Holds the stepping rules as functions of plain numbers, with an empty optional meaning that the
 * unit is left, plus the position text and the unit's directory.
 */
#include "CourseNavigation.h"

#include "CoursePosition.h"
#include "core/Settings.h"
#include "data/CoursePaths.h"
#include "data/RecordFiles.h"
#include "platform/Resources.h"

std::optional<int> nextRecordInUnit(int r, int n) {
    const int k = CoursePosition::shownRecord(r, n);
    // With n = 5, record 2 gives 3 and record 4 gives nothing. For n = 0 the bound is -1, so no
    // next record exists.
    if (k >= n - 1)
        return std::nullopt;
    return k + 1;
}

std::optional<int> previousRecordInUnit(int r, int n) {
    const int k = CoursePosition::shownRecord(r, n);
    if (k == 0)
        return std::nullopt;
    return k - 1;
}

UnitEnd unitEndStep(int autoMode, int unitEndAction) {
    // An automatic run never stops for a test or a question, whatever unitEndAction says.
    if (autoMode != automode::kOff)
        return UnitEnd::NextUnit;
    switch (unitEndAction) {
    case 0:
        return UnitEnd::NextUnit;
    case 1:
        return UnitEnd::UnitTest;
    case 2:
        return UnitEnd::Ask;
    default:
        return UnitEnd::Nothing;
    }
}

QString positionText(int shownNumber, int recordCount) {
    return platform::loadString(IDS_POSITION_PATTERN).arg(shownNumber).arg(recordCount);
}

QString unitDirectoryOfUnit(int u) {
    const QString stem = GetCatalogueField(u, -1);
    settings::writeString(settings::UnitName, stem);
    const QString courseDirectory = settings::readString(settings::CourseDirectory, settings::defaultCourseDirectory());
    return unitDirectoryOf(courseDirectory, stem);
}
