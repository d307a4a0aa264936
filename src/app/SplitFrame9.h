#pragma once

#include "SplitFrame.h"

// The frame of window kind 9, the unit test (template 12002): the setup pane on the left, the word quiz of the
// unit-test family on the right.
class CSplitFrame9 : public CSplitFrame {
    Q_OBJECT
public:
    CSplitFrame9();
};
