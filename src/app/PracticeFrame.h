#pragma once

#include "platform/Frame.h"

#include <QToolBar>

class ComparePane;

// The frame of the pronunciation-practice window, kind 3 (template 10030): the waveform view (the template's
// view) in the left pane, the practice form on the right (the active view). No media panel, no minimize
// and no maximize box; it always opens maximized.
class CPracticeFrame : public platform::CMDIChildWnd {
    Q_OBJECT
public:
    // Clears the minimize and maximize boxes, then the base.
    bool PreCreateWindow(platform::FrameStyle& style) override;
    // Left: the waveform view; right: the practice form; between them the comparison pane; their widths from
    // initialPaneWidths().
    bool OnCreateClient(platform::CCreateContext* context) override;
    // The base activation with show-maximized, whatever nCmdShow asks.
    void ActivateFrame(int nCmdShow = -1) override;
    // The base route (the practice form, the document, this frame), then the zoom commands go to the waveform view:
    // it zooms without being clicked into first.
    bool OnCmdMsg(int id, platform::CCmdUI* ui) override;

    // The initial width of the left pane.
    static int leftPaneWidth();
    // The widths the three panes (waveform view, comparison pane, practice form) start with, for a splitter
    // width wide: the learner's (PracticePaneWidths) when stored; else, on a screen 480 pixels high or less,
    // leftPaneWidth() for the waveform view and the rest shared 40 : 60; on larger screens 40 : 30 : 30.
    static QList<int> initialPaneWidths(int width);
    // The splitter's width as the maximized window will have it: the screen width less a vertical scroll bar.
    static int expectedSplitterWidth();

    QToolBar m_wndToolBar; // the frame does not create it
    platform::CSplitterWnd m_wndSplitter;
    // The comparison pane, a child of the splitter; it follows the practice form's recordings.
    ComparePane* m_pComparePane = nullptr;

private:
    void addComparePane();
};
