#include "PracticeFrame.h"

#include "SplitFrame.h"
#include "core/Resource.h"
#include "platform/DocTemplate.h"
#include "platform/System.h"
#include "practice/PracticeView.h"

#include <algorithm>

using namespace platform;

int CPracticeFrame::leftPaneWidth() {
    return std::min((GetSystemMetrics(SM_CXSCREEN) - GetSystemMetrics(SM_CXVSCROLL)) / 5,
                    GetSystemMetrics(SM_CYSCREEN));
}

bool CPracticeFrame::PreCreateWindow(FrameStyle& style) {
    style.minimizeBox = false;
    style.maximizeBox = false;
    return CMDIChildWnd::PreCreateWindow(style);
}

bool CPracticeFrame::OnCreateClient(CCreateContext* context) {
    return CreateSplitClient(this, m_wndSplitter, context, QSize(leftPaneWidth(), 50), runtimeClass<CPracticeView>());
}

void CPracticeFrame::ActivateFrame(int) {
    CMDIChildWnd::ActivateFrame(SW_SHOWMAXIMIZED);
}

bool CPracticeFrame::OnCmdMsg(int id, CCmdUI* ui) {
    if (CMDIChildWnd::OnCmdMsg(id, ui))
        return true;
    const bool zoom =
        id == res::ID_ZOOM_50 || id == res::ID_ZOOM_100 || id == res::ID_ZOOM_200 || id == res::ID_ZOOM_300;
    return zoom && RouteToInactivePanes(m_wndSplitter, GetActiveView(), id, ui);
}
