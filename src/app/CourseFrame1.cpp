/*
 * Supplies the first course window's button table to the base frame and marks its media panel with
 * kind 1.
 */
#include "CourseFrame1.h"

#include "core/Resource.h"

using namespace res;

const QList<int>& CCourseFrame1::toolBarTable() {
    // A function-local static lives until the program ends, which the base class needs: it keeps
    // only a reference to the table.
    static const QList<int> table = {
        ID_PREV_UNIT,
        ID_PREV_RECORD,
        ID_NEXT_RECORD,
        ID_NEXT_UNIT,
        ID_PLAY_RECORD,
        0,
        ID_STEP_FAST_BACK,
        ID_STEP_TIMED_BACK,
        ID_STEP_STOP,
        ID_STEP_TIMED_FORWARD,
        ID_STEP_FAST_FORWARD,
        0,
        ID_ZOOM_50,
        ID_ZOOM_100,
        ID_ZOOM_200,
        ID_ZOOM_300,
        0,
        ID_TOGGLE_SECOND_TEXTS,
        ID_TOGGLE_FIRST_TEXTS,
        0,
        ID_TEXT_FONT,
        ID_COURSE_SETTINGS,
        ID_FILE_PRINT,
        ID_UNIT_HELP,
        0,
        ID_OPEN_KIND3,
        ID_OPEN_KIND9,
    };
    return table;
}

CCourseFrame1::CCourseFrame1()
    : CCourseFrame(toolBarTable()) {
    m_wndPanel.setWindowKind(1);
}
