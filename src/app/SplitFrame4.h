#pragma once

#include "widgets/MediaPanel.h"
#include "platform/Frame.h"

// The frame of window kind 4, the listening exercise (template 13007): the template's view (the list of sentences)
// on the left, the listening pane CListeningView on the right (the active view), and a floating media panel. It
// opens maximized.
class CSplitFrame4 : public platform::CMDIChildWnd, public IMediaPanelOwner {
    Q_OBJECT
public:
    CSplitFrame4();
    // Destroys the panel window first.
    ~CSplitFrame4() override;

    // Creates the panel at mediaPanelPosition().
    int OnCreate() override;
    // Left: the template's view, 180 × 50; right: CListeningView.
    bool OnCreateClient(platform::CCreateContext* context) override;
    // The base activation, then maximized inside the main frame.
    void ActivateFrame(int nCmdShow = -1) override;

    CMediaPanel* mediaPanel() override { return &m_wndPanel; }

    platform::CSplitterWnd m_wndSplitter;
    CMediaPanel m_wndPanel;
};
