#pragma once

#include "SplitFrame.h"

// The frame of window kind 5 (template 13011): the quiz setup pane on the left, the picture quiz on the right.
class CSplitFrame5 : public CSplitFrame {
    Q_OBJECT
public:
    CSplitFrame5();
};
