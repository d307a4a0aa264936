/*
 * Holds what the two-pane windows share. CreateSplitClient fills a frame's splitter and activates
 * the right view, and RouteToInactivePanes passes on commands the active route did not take.
 * CSplitFrame joins both with a media panel, while other frames can call the two functions
 * directly.
 */
#include "SplitFrame.h"

#include "platform/CmdTarget.h"
#include "platform/DocTemplate.h"

using namespace platform;

bool CreateSplitClient(CMDIChildWnd* frame, CSplitterWnd& splitter, CCreateContext* context, QSize leftSize,
                       const ViewClass& rightView) {
    if (!frame || !context)
        return false;
    setControlId(&splitter, AFX_IDW_PANE_FIRST);
    frame->setClient(&splitter);
    // A failure returns at once, with splitter already set as the frame's client and no active
    // view chosen here.
    if (!splitter.CreateView(0, 0, context->m_pNewViewClass, leftSize, context, frame))
        return false;
    if (!splitter.CreateView(0, 1, rightView, QSize(0, 0), context, frame))
        return false;
    frame->SetActiveView(splitter.GetPane(0, 1), true);
    return true;
}

bool RouteToInactivePanes(const CSplitterWnd& splitter, const CView* active, int id, CCmdUI* ui) {
    for (int col = 0; col < splitter.count(); ++col) {
        CView* pane = splitter.GetPane(0, col);
        // The active pane is skipped because the base route has already offered it the command;
        // the first pane to handle it ends the search.
        if (pane && pane != active && pane->OnCmdMsg(id, ui))
            return true;
    }
    return false;
}

CSplitFrame::CSplitFrame(ViewClass rightView, InactivePane inactivePane)
    : m_rightView(std::move(rightView))
    , m_inactivePane(inactivePane) {}

CSplitFrame::~CSplitFrame() {
    m_wndPanel.DestroyWindow();
}

int CSplitFrame::OnCreate() {
    if (CMDIChildWnd::OnCreate() == -1)
        return -1;
    // The base creation must succeed first, since the panel is created with this frame as its
    // owner.
    const QPoint at = mediaPanelPosition();
    m_wndPanel.CreatePanel(this, at.x(), at.y());
    return 0;
}

bool CSplitFrame::OnCreateClient(CCreateContext* context) {
    return CreateSplitClient(this, m_wndSplitter, context, QSize(180, 50), m_rightView);
}

bool CSplitFrame::OnCmdMsg(int id, CCmdUI* ui) {
    if (CMDIChildWnd::OnCmdMsg(id, ui))
        return true;
    return m_inactivePane == InactivePane::Routed && RouteToInactivePanes(m_wndSplitter, GetActiveView(), id, ui);
}

void CSplitFrame::ActivateFrame(int nCmdShow) {
    CMDIChildWnd::ActivateFrame(nCmdShow);
    showMaximized();
}
