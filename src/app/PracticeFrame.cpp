/*
 * Lays out the practice window as three panes in one splitter. OnCreateClient lets
 * CreateSplitClient build the waveform view and the form, then addComparePane puts the comparison
 * pane in, shares out the width and connects the form's signals to it. The widths go round through
 * the PracticePaneWidths setting: a splitter move writes them, and initialPaneWidths reads them
 * back for the next window. Zoom commands that the normal route leaves alone are offered to the
 * panes that are not active.
 */
#include "PracticeFrame.h"

#include "SplitFrame.h"
#include "core/Resource.h"
#include "core/Settings.h"
#include "platform/DocTemplate.h"
#include "platform/System.h"
#include "practice/ComparePane.h"
#include "practice/PracticeView.h"

#include <algorithm>

using namespace platform;

// A screen of 1920 × 1080 with a 20-pixel scroll bar gives 1900 / 5 = 380. The screen height is
// only a cap, reached when a fifth of the width exceeds it.
int CPracticeFrame::leftPaneWidth() {
    return std::min((GetSystemMetrics(SM_CXSCREEN) - GetSystemMetrics(SM_CXVSCROLL)) / 5,
                    GetSystemMetrics(SM_CYSCREEN));
}

int CPracticeFrame::expectedSplitterWidth() {
    return GetSystemMetrics(SM_CXSCREEN) - GetSystemMetrics(SM_CXVSCROLL);
}

QList<int> CPracticeFrame::initialPaneWidths(int width) {
    const QStringList stored = settings::readString(settings::PracticePaneWidths).split(QLatin1Char(','));
    QList<int> widths;
    for (const QString& text : stored) {
        bool ok = false;
        const int w = text.trimmed().toInt(&ok);
        // Zero, negative, unreadable and absurdly large widths are dropped here, which makes the
        // count below fall short.
        if (ok && w > 0 && w <= 100'000)
            widths.append(w);
    }
    // The stored widths are taken whole or not at all: "300,0,500" has three parts but only two
    // usable widths, so the defaults apply.
    if (stored.size() == 3 && widths.size() == 3)
        return widths;
    if (GetSystemMetrics(SM_CYSCREEN) <= 480) {
        // The form's players need the room: the waveform view keeps its fifth of the screen.
        const int wave = leftPaneWidth();
        // The waveform share comes from the screen, not from width, so it can exceed a small
        // width; the others then get 0 rather than a negative size.
        const int rest = std::max(0, width - wave);
        return {wave, rest * 40 / 100, rest - rest * 40 / 100};
    }
    // The last pane takes the remainder so that rounding loses no pixel: a width of 1001 gives
    // 400, 300 and 301.
    const int wave = width * 40 / 100;
    const int pane = width * 30 / 100;
    return {wave, pane, width - wave - pane};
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
    m_wndSplitter.setSizes(initialPaneWidths(expectedSplitterWidth()));
    // The learner's widths are kept for the next practice windows and the next start.
    connect(&m_wndSplitter, &QSplitter::splitterMoved, this, [this] {
        // This is connected after setSizes, so the starting widths are not stored by themselves. A
        // pane dragged down to 0 is stored as 0, which initialPaneWidths rejects at the next
        // opening.
        QStringList widths;
        for (int w : m_wndSplitter.sizes())
            widths.append(QString::number(w));
        settings::writeString(settings::PracticePaneWidths, widths.join(QLatin1Char(',')));
    });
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
    // Other unhandled commands stop here, so the panes that are not active see nothing but zoom.
    const bool zoom =
        id == res::ID_ZOOM_50 || id == res::ID_ZOOM_100 || id == res::ID_ZOOM_200 || id == res::ID_ZOOM_300;
    return zoom && RouteToInactivePanes(m_wndSplitter, GetActiveView(), id, ui);
}
