#pragma once

#include "widgets/MediaPanel.h"
#include "platform/Frame.h"

#include <QList>
#include <QToolBar>

// The frame of the second course window, kind 2 (template 10050): a single view, a tool bar of its own (button
// table 2) and a floating media panel. It opens maximized.
class CCourseFrame2 : public platform::CMDIChildWnd, public IMediaPanelOwner {
    Q_OBJECT
public:
    CCourseFrame2();
    // Destroys the panel window first.
    ~CCourseFrame2() override;

    // The tool bar with button table 2, then the panel at mediaPanelPosition(); -1 when there is no main frame
    // whose commands the tool bar could carry.
    int OnCreate() override;
    // The base activation with show-maximized.
    void ActivateFrame(int nCmdShow = -1) override;

    CMediaPanel* mediaPanel() override { return &m_wndPanel; }

    // Button table 2: 27 slots of command ids, 0 for a separator.
    static const QList<int>& toolBarTable();

    CMediaPanel m_wndPanel;
    QToolBar m_wndToolBar;
};
