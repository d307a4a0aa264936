#include "CourseFrame2.h"

#include "core/Resource.h"

using namespace res;

// Fewer commands than table 1 in as many slots: every button stands apart.
const QList<int>& CCourseFrame2::toolBarTable() {
    static const QList<int> table = {
        0, ID_PREV_UNIT,  0, ID_PREV_RECORD,     0, ID_NEXT_RECORD, 0, ID_NEXT_UNIT, 0, ID_PLAY_RECORD,
        0, ID_TEXT_FONT,  0, ID_COURSE_SETTINGS, 0, ID_FILE_PRINT,  0, ID_UNIT_HELP, 0, ID_OPEN_KIND1,
        0, ID_OPEN_KIND3, 0, ID_OPEN_KIND4,      0, ID_OPEN_KIND9,  0,
    };
    return table;
}

CCourseFrame2::CCourseFrame2()
    : CCourseFrame(toolBarTable()) {
    m_wndPanel.setWindowKind(2);
}
