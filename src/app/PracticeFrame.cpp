#include "PracticeFrame.h"

#include "SplitFrame.h"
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
