/*
 * Activation ignores the show command it is given and maximizes the window.
 */
#include "ChildFrame.h"

void CChildFrame::ActivateFrame(int) { CMDIChildWnd::ActivateFrame(platform::SW_SHOWMAXIMIZED); }
