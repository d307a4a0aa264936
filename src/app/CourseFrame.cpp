/*
 * Builds the frame of a course window: OnCreate runs the base creation, fills the tool bar from
 * the button table and then creates the media panel, giving up with -1 when either of the first
 * two fails. The buttons are the main frame's own actions, so a main frame must exist before a
 * course window is created.
 */
#include "CourseFrame.h"

#include "platform/CmdTarget.h"
#include "platform/Resources.h"

#include <QAction>

using namespace platform;

bool CreateFrameToolBar(CMDIChildWnd* frame, QToolBar& bar, const QList<int>& table) {
    CMDIFrameWnd* main = AfxGetMainWnd();
    if (!frame || !main)
        return false;
    bar.setObjectName(QStringLiteral("frameToolBar"));
    setControlId(&bar, AFX_IDW_TOOLBAR);
    bar.setIconSize(QSize(24, 24));
    bar.setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (int id : table) {
        if (id == 0) {
            bar.addSeparator();
            continue;
        }
        QAction* action = main->commandAction(id);
        // The main frame gives the actions of its menus their pictures; a bare main frame has none.
        if (action->icon().isNull()) {
            const QPixmap icon = loadPicture(QStringLiteral("tb%1").arg(id));
            // An action whose picture cannot be loaded keeps its null icon and still gets its
            // place on the bar.
            if (!icon.isNull())
                action->setIcon(pictureIcon(QStringLiteral("tb%1").arg(id)));
        }
        bar.addAction(action);
    }
    bar.setAllowedAreas(Qt::AllToolBarAreas);
    bar.setMovable(true);
    bar.setFloatable(true);
    frame->inner()->addToolBar(Qt::TopToolBarArea, &bar);
    return true;
}

CCourseFrame::CCourseFrame(const QList<int>& toolBarTable)
    : m_toolBarTable(toolBarTable) {}

CCourseFrame::~CCourseFrame() {
    m_wndPanel.DestroyWindow();
}

int CCourseFrame::OnCreate() {
    if (CMDIChildWnd::OnCreate() == -1)
        return -1;
    if (!CreateFrameToolBar(this, m_wndToolBar, m_toolBarTable))
        return -1;
    const QPoint at = mediaPanelPosition();
    m_wndPanel.CreatePanel(this, at.x(), at.y());
    return 0;
}

// The requested show command is ignored; the window is maximized on each activation.
void CCourseFrame::ActivateFrame(int) {
    CMDIChildWnd::ActivateFrame(SW_SHOWMAXIMIZED);
}
