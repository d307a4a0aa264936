#pragma once

#include "platform/Frame.h"
#include "widgets/MediaPanel.h"

#include <QList>
#include <QToolBar>

// The frame of a course window: a single view, a tool bar of its own filled from a button table, and a floating
// media panel for the record's pictures and clips. It opens maximized. The course windows differ only in the
// button table (CCourseFrame1, CCourseFrame2).
class CCourseFrame : public platform::CMDIChildWnd, public IMediaPanelOwner {
    Q_OBJECT
public:
    // toolBarTable: command ids, 0 for a separator; not copied, it must outlive the frame.
    explicit CCourseFrame(const QList<int>& toolBarTable);
    // Destroys the panel window first.
    ~CCourseFrame() override;

    // The tool bar with the frame's button table, then the panel at mediaPanelPosition(); -1 when there is no main
    // frame whose commands the tool bar could carry.
    int OnCreate() override;
    // The base activation with show-maximized.
    void ActivateFrame(int nCmdShow = -1) override;

    CMediaPanel* mediaPanel() override { return &m_wndPanel; }

    CMediaPanel m_wndPanel;
    QToolBar m_wndToolBar;

private:
    const QList<int>& m_toolBarTable;
};

// Tool-bar id of a frame's tool bar.
inline constexpr int AFX_IDW_TOOLBAR = 0xE800;

// Fills bar from table (command ids, 0 for a separator) with the main frame's shared command actions and docks
// it at the top of frame's own main window, dockable on every side. False when there is no main frame.
bool CreateFrameToolBar(platform::CMDIChildWnd* frame, QToolBar& bar, const QList<int>& table);
