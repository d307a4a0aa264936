#pragma once

#include "widgets/MediaPanel.h"
#include "platform/Frame.h"

// The frame of window kind 9, the unit test (template 12002): the template's view on the left, the unit test's quiz
// view on the right (the active view), and a floating media panel. It opens maximized.
class CSplitFrame9 : public platform::CMDIChildWnd, public IMediaPanelOwner {
    Q_OBJECT
public:
    CSplitFrame9();
    // Destroys the panel window first.
    ~CSplitFrame9() override;

    // Creates the panel at mediaPanelPosition().
    int OnCreate() override;
    // Left: the template's view, 180 × 50; right: the unit test's quiz view.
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
