/*
 * Ignores the requested show state and maximizes, then sets the main window's caption to the title
 * with its %1 removed.
 */
#include "MenuFrame.h"

#include "core/Resource.h"
#include "platform/Resources.h"

using namespace platform;

void CMenuFrame::ActivateFrame(int) {
    CMDIChildWnd::ActivateFrame(SW_SHOWMAXIMIZED);
    if (CMDIFrameWnd* main = AfxGetMainWnd())
        main->SetWindowText(loadString(res::IDS_APPLICATION_TITLE).replace(QLatin1String("%1"), QString()));
}
