/*
 * Runs a maximized child window with a split client area and a media panel, which is created after
 * the window itself and destroyed in the frame's destructor.
 */
#include "SplitFrame9.h"

#include "PlaceholderView.h"
#include "SplitFrame5.h"
#include "platform/DocTemplate.h"

using namespace platform;

namespace {

// The right-hand view of kind 9, until it exists.
ViewClass rightViewClass() {
    return [] { return new CPlaceholderView(9); };
}

} // namespace

CSplitFrame9::CSplitFrame9() = default;

CSplitFrame9::~CSplitFrame9() {
    m_wndPanel.DestroyWindow();
}

int CSplitFrame9::OnCreate() {
    // When the base window fails, no panel is created.
    if (CMDIChildWnd::OnCreate() == -1)
        return -1;
    const QPoint at = mediaPanelPosition();
    m_wndPanel.CreatePanel(this, at.x(), at.y());
    return 0;
}

bool CSplitFrame9::OnCreateClient(CCreateContext* context) {
    return CreateSplitClient(this, m_wndSplitter, context, QSize(180, 50), rightViewClass());
}

void CSplitFrame9::ActivateFrame(int nCmdShow) {
    CMDIChildWnd::ActivateFrame(nCmdShow);
    // Maximizes after the base activation, whatever show command was passed.
    showMaximized();
}
