#pragma once

#include "widgets/MediaPanel.h"
#include "platform/Frame.h"

#include <QList>
#include <QToolBar>

// The frame of the course window, kinds 1 and 8 (template 10010): the course text view as its single view, a
// tool bar of its own (button table 1) and a floating media panel for the record's pictures and clips. It opens
// maximized.
class CCourseFrame1 : public platform::CMDIChildWnd, public IMediaPanelOwner {
    Q_OBJECT
public:
    CCourseFrame1();
    // Destroys the panel window first.
    ~CCourseFrame1() override;

    // The tool bar with button table 1, then the panel at mediaPanelPosition(); -1 when there is no main frame
    // whose commands the tool bar could carry.
    int OnCreate() override;
    // The base activation with show-maximized.
    void ActivateFrame(int nCmdShow = -1) override;

    CMediaPanel* mediaPanel() override { return &m_wndPanel; }

    // Button table 1: 27 slots of command ids, 0 for a separator.
    static const QList<int>& toolBarTable();

    CMediaPanel m_wndPanel;
    QToolBar m_wndToolBar;
};

// Tool-bar id of a frame's tool bar.
inline constexpr int AFX_IDW_TOOLBAR = 0xE800;

// Fills bar from table (command ids, 0 for a separator) with the main frame's shared command actions and docks
// it at the top of frame's own main window, dockable on every side. False when there is no main frame.
bool CreateFrameToolBar(platform::CMDIChildWnd* frame, QToolBar& bar, const QList<int>& table);
