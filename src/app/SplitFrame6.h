#pragma once

#include "SplitFrame.h"

// The frame of window kind 6, the word quiz (template 13012): the setup pane on the left, the word quiz on the right.
class CSplitFrame6 : public CSplitFrame {
    Q_OBJECT
public:
    CSplitFrame6();
};
