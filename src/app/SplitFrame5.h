#pragma once

#include "widgets/MediaPanel.h"
#include "platform/DocTemplate.h"
#include "platform/Frame.h"

// The frame of window kind 5 (template 13011): the quiz setup pane on the left, the picture quiz on the right
// (the active view, so that commands reach the quiz), and a floating media panel for the quiz pictures.
// It opens maximized. The other split frames are variations of this one.
class CSplitFrame5 : public platform::CMDIChildWnd, public IMediaPanelOwner {
    Q_OBJECT
public:
    CSplitFrame5();
    // Destroys the panel window first.
    ~CSplitFrame5() override;

    // Creates the panel at mediaPanelPosition().
    int OnCreate() override;
    // Left: the template's view, 180 × 50; right: the picture quiz view.
    bool OnCreateClient(platform::CCreateContext* context) override;
    // The base activation, then maximized inside the main frame.
    void ActivateFrame(int nCmdShow = -1) override;

    CMediaPanel* mediaPanel() override { return &m_wndPanel; }

    // The base route (active view, its document, this frame), then the pane that is not active: the setup pane's
    // commands work while the quiz has the focus, and the quiz's while the setup pane has it.
    bool OnCmdMsg(int id, platform::CCmdUI* ui) override;

    platform::CSplitterWnd m_wndSplitter;
    CMediaPanel m_wndPanel;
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
