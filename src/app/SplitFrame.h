#pragma once

#include "platform/DocTemplate.h"
#include "platform/Frame.h"
#include "widgets/MediaPanel.h"

// The frame of an exercise window of two panes and a floating media panel: the template's view on the left, a view
// of the frame's right-hand class on the right (the active view, so that commands reach the exercise), and the
// panel for the current item's pictures. It opens maximized. The split frames of kinds 4, 5, 6 and 9 differ only in
// the right-hand view and in whether the pane that is not active takes commands too.
class CSplitFrame : public platform::CMDIChildWnd, public IMediaPanelOwner {
    Q_OBJECT
public:
    // Whether commands the active pane's route leaves alone go on to the other pane (see OnCmdMsg).
    enum class InactivePane { Skipped, Routed };

    CSplitFrame(platform::ViewClass rightView, InactivePane inactivePane);
    // Destroys the panel window first.
    ~CSplitFrame() override;

    // Creates the panel at mediaPanelPosition().
    int OnCreate() override;
    // Left: the template's view, 180 × 50; right: the frame's right-hand view.
    bool OnCreateClient(platform::CCreateContext* context) override;
    // The base activation, then maximized inside the main frame.
    void ActivateFrame(int nCmdShow = -1) override;

    CMediaPanel* mediaPanel() override { return &m_wndPanel; }

    // The base route (active view, its document, this frame); with InactivePane::Routed then the pane that is not
    // active: a quiz's setup pane's commands work while the quiz has the focus, and the quiz's while the setup pane
    // has it.
    bool OnCmdMsg(int id, platform::CCmdUI* ui) override;

    platform::CSplitterWnd m_wndSplitter;
    CMediaPanel m_wndPanel;

private:
    platform::ViewClass m_rightView;
    InactivePane m_inactivePane;
};

// Pane id of the first splitter pane.
inline constexpr int AFX_IDW_PANE_FIRST = 0xE900;

// Makes splitter the client of frame: a static splitter of one row and two columns with pane id
// AFX_IDW_PANE_FIRST; pane (0, 0) a view of the context's view class (the template's) with initial size
// leftSize, pane (0, 1) a view of rightView with initial size 0 × 0 for the same document; then pane (0, 1) is
// made the active view. False when a view cannot be created.
bool CreateSplitClient(platform::CMDIChildWnd* frame, platform::CSplitterWnd& splitter,
                       platform::CCreateContext* context, QSize leftSize, const platform::ViewClass& rightView);

// Offers command id to every pane of splitter's first row but active, in column order; true when one handled it.
bool RouteToInactivePanes(const platform::CSplitterWnd& splitter, const platform::CView* active, int id,
                          platform::CCmdUI* ui);
