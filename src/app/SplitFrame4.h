#pragma once

#include "SplitFrame.h"

// The frame of window kind 4, the listening exercise (template 13007): the list of sentences on the left, the listening
// pane CListeningView on the right.
class CSplitFrame4 : public CSplitFrame {
    Q_OBJECT
public:
    CSplitFrame4();
};
