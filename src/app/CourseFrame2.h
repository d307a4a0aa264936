#pragma once

#include "CourseFrame.h"

// The frame of the second course window, kind 2 (template 10050), with button table 2.
class CCourseFrame2 : public CCourseFrame {
    Q_OBJECT
public:
    CCourseFrame2();

    // Button table 2: 27 slots of command ids, 0 for a separator.
    static const QList<int>& toolBarTable();
};
