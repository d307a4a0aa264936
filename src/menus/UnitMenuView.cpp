/*
 * Turns a press on a unit button into stored settings and a posted command, and supplies the
 * buttons' tool tips. Both paths make the first course active before they ask for the unit count
 * or a title, because those calls name no course.
 */
#include "UnitMenuView.h"

#include "core/Resource.h"
#include "core/Settings.h"
#include "data/RecordFiles.h"
#include "platform/CmdTarget.h"
#include "platform/Frame.h"
#include "platform/Resources.h"

using namespace platform;

CUnitMenuView::CUnitMenuView()
    : CUnitMenuBase(kButtonCount, kFirstPicture, res::ID_OPEN_KIND0) {
    setObjectName(QStringLiteral("unitMenuView"));
}

void CUnitMenuView::makeCourseActive() {
    settings::writeString(settings::ActiveCourse, QLatin1String(settings::kFirstCourseKey));
}

void CUnitMenuView::OnUnitButton() {
    const int i = pressedUnit();
    if (i < 0)
        return;
    makeCourseActive();
    CMDIFrameWnd* main = AfxGetMainWnd();
    // With 12 units, button 11 stores unit 11 and record 0, while button 12 goes on to the second
    // course's menu.
    if (i < GetUnitCount()) {
        settings::writeInt(settings::UnitIndex1, i);
        settings::writeInt(settings::RecordIndex1, 0);
        postCommand(main, res::ID_OPEN_KIND1);
        return;
    }
    settings::writeInt(settings::LastWindowKind, 7);
    settings::writeString(settings::MarkerMenu, QLatin1String(kMarkerSwitchToSecondCourse));
    postCommand(main, res::ID_OPEN_KIND7);
}

void CUnitMenuView::OnToolTipText(ToolTipRequest& request) {
    makeCourseActive();
    if (!request.byWindow)
        return;
    // A null window or a control without an id gives 0, which leaves the request unhandled.
    const int id = controlId(request.window);
    if (id == 0)
        return;
    const int i = id - kFirstButtonId;
    request.text = fitToolTipBuffer(unitButtonTitle(i));
    request.handled = true;
}

QString CUnitMenuView::unitButtonTitle(int i) const {
    return i < GetUnitCount() ? GetUnitTitle(i) : textBeforeLineFeed(loadString(res::ID_OPEN_KIND7));
}
