#pragma once

#include "CourseFrame.h"

// The frame of the course window, kinds 1 and 8 (template 10010), with button table 1.
class CCourseFrame1 : public CCourseFrame {
    Q_OBJECT
public:
    CCourseFrame1();

    // Button table 1: 27 slots of command ids, 0 for a separator.
    static const QList<int>& toolBarTable();
};
