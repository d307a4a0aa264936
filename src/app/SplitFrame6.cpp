#include "SplitFrame6.h"

#include "SplitFrame5.h"
#include "platform/CmdTarget.h"
#include "platform/DocTemplate.h"
#include "quiz/WordQuizView.h"

using namespace platform;

namespace {

// The right-hand view of kind 6: the word quiz.
ViewClass rightViewClass() {
    return [] { return new CWordQuizView(6); };
}

} // namespace

CSplitFrame6::CSplitFrame6() = default;

CSplitFrame6::~CSplitFrame6() {
    m_wndPanel.DestroyWindow();
}

int CSplitFrame6::OnCreate() {
    if (CMDIChildWnd::OnCreate() == -1)
        return -1;
    const QPoint at = mediaPanelPosition();
    m_wndPanel.CreatePanel(this, at.x(), at.y());
    return 0;
}

bool CSplitFrame6::OnCreateClient(CCreateContext* context) {
    return CreateSplitClient(this, m_wndSplitter, context, QSize(180, 50), rightViewClass());
}

bool CSplitFrame6::OnCmdMsg(int id, CCmdUI* ui) {
    return CMDIChildWnd::OnCmdMsg(id, ui) || RouteToInactivePanes(m_wndSplitter, GetActiveView(), id, ui);
}

void CSplitFrame6::ActivateFrame(int nCmdShow) {
    CMDIChildWnd::ActivateFrame(nCmdShow);
    showMaximized();
}
