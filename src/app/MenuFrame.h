#pragma once

#include "platform/Frame.h"

// The frame of the unit menus, kinds 0 and 7 (template 1540): a single view, opened maximized, after which the
// main window is captioned with the application title.
class CMenuFrame : public platform::CMDIChildWnd {
    Q_OBJECT
public:
    void ActivateFrame(int nCmdShow = -1) override;
};
