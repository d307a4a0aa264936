#include "SplitFrame9.h"

#include "SplitFrame5.h"
#include "platform/CmdTarget.h"
#include "platform/DocTemplate.h"
#include "quiz/WordQuizView.h"

using namespace platform;

namespace {

// The right-hand view of kind 9: the word quiz of the unit-test family.
ViewClass rightViewClass() {
    return [] { return new CWordQuizView(9); };
}

} // namespace

CSplitFrame9::CSplitFrame9() = default;

CSplitFrame9::~CSplitFrame9() {
    m_wndPanel.DestroyWindow();
}

int CSplitFrame9::OnCreate() {
    if (CMDIChildWnd::OnCreate() == -1)
        return -1;
    const QPoint at = mediaPanelPosition();
    m_wndPanel.CreatePanel(this, at.x(), at.y());
    return 0;
}

bool CSplitFrame9::OnCreateClient(CCreateContext* context) {
    return CreateSplitClient(this, m_wndSplitter, context, QSize(180, 50), rightViewClass());
}

bool CSplitFrame9::OnCmdMsg(int id, CCmdUI* ui) {
    return CMDIChildWnd::OnCmdMsg(id, ui) || RouteToInactivePanes(m_wndSplitter, GetActiveView(), id, ui);
}

void CSplitFrame9::ActivateFrame(int nCmdShow) {
    CMDIChildWnd::ActivateFrame(nCmdShow);
    showMaximized();
}
