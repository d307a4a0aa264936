/*
 * Keeps the held position and the settings in step: load() fills the members, and all setters go
 * through setPosition() to store(), which writes only the values that differ, so one call emits
 * changed() at most once.
 */
#include "CoursePosition.h"

#include "core/Settings.h"
#include "data/RecordFiles.h"

namespace {

settings::Key unitKey(bool second) {
    return second ? settings::UnitIndex2 : settings::UnitIndex1;
}
settings::Key recordKey(bool second) {
    return second ? settings::RecordIndex2 : settings::RecordIndex1;
}

} // namespace

CoursePosition::CoursePosition(QObject* parent)
    : QObject(parent) {
    load();
}

// The course flag is read first because it picks the keys of the unit and the record.
void CoursePosition::load() {
    m_bSecondCourse = settings::isSecondCourse();
    m_nUnit = settings::readInt(unitKey(m_bSecondCourse), 0);
    m_nRecord = settings::readInt(recordKey(m_bSecondCourse), 0);
}

bool CoursePosition::store(int u, int r) {
    bool any = false;
    if (u != m_nUnit) {
        m_nUnit = u;
        settings::writeInt(unitKey(m_bSecondCourse), u);
        any = true;
    }
    if (r != m_nRecord) {
        m_nRecord = r;
        settings::writeInt(recordKey(m_bSecondCourse), r);
        any = true;
    }
    return any;
}

void CoursePosition::setUnit(int u) {
    setPosition(u, m_nRecord);
}

void CoursePosition::setRecord(int r) {
    setPosition(m_nUnit, r);
}

void CoursePosition::setPosition(int u, int r) {
    if (store(u, r))
        emit changed();
}

int CoursePosition::shownRecord(int r, int n) {
    if (n <= 0 || r < 0)
        return 0;
    return r > n - 1 ? n - 1 : r;
}

int CoursePosition::shownNumber(int r, int n) {
    return n <= 0 ? 0 : shownRecord(r, n) + 1;
}

// With n = 5, r = 7 gives 0 here but 4 from shownRecord(); a negative r is below n and comes back
// unchanged.
int CoursePosition::contentRecord(int r, int n) {
    return r >= n ? 0 : r;
}

int CoursePosition::recordCount() const {
    return GetRecordCount(m_nUnit);
}
