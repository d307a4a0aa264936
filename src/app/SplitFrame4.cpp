#include "SplitFrame4.h"

#include "SplitFrame5.h"
#include "course/ListeningView.h"
#include "platform/DocTemplate.h"

using namespace platform;

namespace {

// The right-hand view of kind 4: the listening pane.
ViewClass rightViewClass() {
    return runtimeClass<CListeningView>();
}

} // namespace

CSplitFrame4::CSplitFrame4() = default;

CSplitFrame4::~CSplitFrame4() {
    m_wndPanel.DestroyWindow();
}

int CSplitFrame4::OnCreate() {
    if (CMDIChildWnd::OnCreate() == -1)
        return -1;
    const QPoint at = mediaPanelPosition();
    m_wndPanel.CreatePanel(this, at.x(), at.y());
    return 0;
}

bool CSplitFrame4::OnCreateClient(CCreateContext* context) {
    return CreateSplitClient(this, m_wndSplitter, context, QSize(180, 50), rightViewClass());
}

void CSplitFrame4::ActivateFrame(int nCmdShow) {
    CMDIChildWnd::ActivateFrame(nCmdShow);
    showMaximized();
}
