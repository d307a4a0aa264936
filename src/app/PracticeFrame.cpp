#include "PracticeFrame.h"

#include "SplitFrame.h"
#include "core/Resource.h"
#include "platform/DocTemplate.h"
#include "platform/System.h"
#include "practice/ComparePane.h"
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
    if (!CreateSplitClient(this, m_wndSplitter, context, QSize(leftPaneWidth(), 50), runtimeClass<CPracticeView>()))
        return false;
    addComparePane();
    return true;
}

void CPracticeFrame::addComparePane() {
    // Beside the waveform view, which keeps its width; the pane and the form share the rest.
    m_pComparePane = new ComparePane;
    m_wndSplitter.insertWidget(1, m_pComparePane);
    m_wndSplitter.setStretchFactor(1, 1);
    // Shares of the width beyond the waveform view's, as the splitter takes them; on a small screen the form's
    // players need the larger share.
    const int paneShare = GetSystemMetrics(SM_CYSCREEN) <= 480 ? 4000 : 4500;
    m_wndSplitter.setSizes({m_wndSplitter.initialWidth(0), paneShare, 10000 - paneShare});
    if (auto* form = qobject_cast<CPracticeView*>(m_wndSplitter.GetPane(0, 1))) {
        connect(form, &CPracticeView::recordingsChanged, m_pComparePane, &ComparePane::refresh);
        connect(form, &CPracticeView::takeSaved, m_pComparePane, &ComparePane::keepTake);
        connect(form, &CPracticeView::closing, m_pComparePane, &ComparePane::finishKeeping);
    }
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
