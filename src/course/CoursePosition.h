#pragma once

#include <QObject>

// The learner's place in the courses as a course window holds it: which course is active and, in that course,
// the current unit and record. It is read from the settings once (at construction and by load) and then held;
// every change is written to the settings at once, so that a program killed right after a step finds the new
// position there, and is announced by changed(). Setting a value that is already held writes nothing and
// announces nothing.
//
// The stored record index is kept as it is, also when it lies outside the unit (a stored value is never
// corrected); the clamping rules below say which record stands for it in each use.
class CoursePosition : public QObject {
    Q_OBJECT
public:
    // Loads the position from the settings.
    explicit CoursePosition(QObject* parent = nullptr);

    // Reads ActiveCourse and the active course's UnitIndex and RecordIndex (both default 0). Announces nothing.
    void load();

    bool isSecondCourse() const { return m_bSecondCourse; }
    int unit() const { return m_nUnit; }
    // The stored record index, unclamped.
    int record() const { return m_nRecord; }

    // Each writes the entry of the active course's section whose value changes, then emits changed() once.
    void setUnit(int u);
    void setRecord(int r);
    void setPosition(int u, int r);

    // ---- the clamping rules -------------------------------------------------------------------------------------
    // The record that stands for stored index r in a unit of n records where the learner sees and steps: the last
    // record when r lies beyond it, the first when r is negative (0 when the unit has no records).
    static int shownRecord(int r, int n);
    // The 1-based record number of the position text: shownRecord + 1, and 0 for a unit without records.
    static int shownNumber(int r, int n);
    // The record whose page and media are read for stored index r: r itself, or record 0 when r is not below n.
    static int contentRecord(int r, int n);

    // The rules for the held position, with the current unit's number of records (read from its unit file).
    int recordCount() const;
    int shownRecord() const { return shownRecord(m_nRecord, recordCount()); }
    int contentRecord() const { return contentRecord(m_nRecord, recordCount()); }

signals:
    void changed();

private:
    // Writes what differs from the held values; true when anything did.
    bool store(int u, int r);

    bool m_bSecondCourse = false;
    int m_nUnit = 0;
    int m_nRecord = 0;
};
