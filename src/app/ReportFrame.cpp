/*
 * Builds the two halves of a report window with CreateSplitClient and maximizes it once the base
 * activation is done.
 */
#include "ReportFrame.h"

#include "SplitFrame.h"
#include "platform/DocTemplate.h"
#include "platform/System.h"
#include "report/ReportChartView.h"

using namespace platform;

namespace {

// The report's second view: the chart of the runs.
ViewClass reportViewClass() {
    return runtimeClass<CReportChartView>();
}

} // namespace

int CReportFrame::leftPaneWidth() {
    // A 1920-pixel screen with a 20-pixel scroll bar gives 1900 / 2 = 950.
    return (GetSystemMetrics(SM_CXSCREEN) - GetSystemMetrics(SM_CXVSCROLL)) / 2;
}

bool CReportFrame::OnCreateClient(CCreateContext* context) {
    return CreateSplitClient(this, m_wndSplitter, context, QSize(leftPaneWidth(), 50), reportViewClass());
}

void CReportFrame::ActivateFrame(int nCmdShow) {
    CMDIChildWnd::ActivateFrame(nCmdShow);
    showMaximized();
}
