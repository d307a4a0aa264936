#pragma once

#include "platform/Frame.h"

// The frame of the score-report windows, kinds 10, 11 and 12 (template 10060): the template's view on the left,
// half the screen wide, the report's second view on the right (the active view). No media panel. It opens
// maximized.
class CReportFrame : public platform::CMDIChildWnd {
    Q_OBJECT
public:
    // Left: the template's view, (screen width − vertical scroll-bar width) / 2 wide, 50 high; right: the report's
    // second view.
    bool OnCreateClient(platform::CCreateContext* context) override;
    // The base activation, then maximized inside the main frame.
    void ActivateFrame(int nCmdShow = -1) override;

    // The initial width of the left pane.
    static int leftPaneWidth();

    platform::CSplitterWnd m_wndSplitter;
};
