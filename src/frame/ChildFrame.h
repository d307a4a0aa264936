#pragma once

#include "platform/Frame.h"

// A child frame with a single view that opens maximized. The exercise kinds that have no frame of their own
// yet use it.
class CChildFrame : public platform::CMDIChildWnd {
    Q_OBJECT
public:
    void ActivateFrame(int nCmdShow = -1) override;
};
