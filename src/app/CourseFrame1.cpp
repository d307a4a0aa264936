#include "CourseFrame1.h"

#include "core/Resource.h"
#include "platform/CmdTarget.h"
#include "platform/Resources.h"

#include <QAction>

using namespace platform;
using namespace res;

const QList<int>& CCourseFrame1::toolBarTable() {
    static const QList<int> table = {
        ID_PREV_UNIT,
        ID_PREV_RECORD,
        ID_NEXT_RECORD,
        ID_NEXT_UNIT,
        ID_PLAY_RECORD,
        0,
        ID_STEP_FAST_BACK,
        ID_STEP_TIMED_BACK,
        ID_STEP_STOP,
        ID_STEP_TIMED_FORWARD,
        ID_STEP_FAST_FORWARD,
        0,
        ID_ZOOM_50,
        ID_ZOOM_100,
        ID_ZOOM_200,
        ID_ZOOM_300,
        0,
        ID_TOGGLE_SECOND_TEXTS,
        ID_TOGGLE_FIRST_TEXTS,
        0,
        ID_TEXT_FONT,
        ID_COURSE_SETTINGS,
        ID_FILE_PRINT,
        ID_UNIT_HELP,
        0,
        ID_OPEN_KIND3,
        ID_OPEN_KIND9,
    };
    return table;
}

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
            if (!icon.isNull())
                action->setIcon(QIcon(icon));
        }
        bar.addAction(action);
    }
    bar.setAllowedAreas(Qt::AllToolBarAreas);
    bar.setMovable(true);
    bar.setFloatable(true);
    frame->inner()->addToolBar(Qt::TopToolBarArea, &bar);
    return true;
}

CCourseFrame1::CCourseFrame1() = default;

CCourseFrame1::~CCourseFrame1() {
    m_wndPanel.DestroyWindow();
}

int CCourseFrame1::OnCreate() {
    if (CMDIChildWnd::OnCreate() == -1)
        return -1;
    if (!CreateFrameToolBar(this, m_wndToolBar, toolBarTable()))
        return -1;
    const QPoint at = mediaPanelPosition();
    m_wndPanel.CreatePanel(this, at.x(), at.y());
    return 0;
}

void CCourseFrame1::ActivateFrame(int) {
    CMDIChildWnd::ActivateFrame(SW_SHOWMAXIMIZED);
}
