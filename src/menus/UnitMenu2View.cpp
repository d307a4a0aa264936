#include "UnitMenu2View.h"

#include "core/Resource.h"
#include "core/Settings.h"
#include "data/RecordFiles.h"
#include "platform/CmdTarget.h"
#include "platform/Frame.h"

using namespace platform;

CUnitMenu2View::CUnitMenu2View()
    : CUnitMenuBase(kButtonCount, kFirstPicture, res::ID_OPEN_KIND7) {
    setObjectName(QStringLiteral("unitMenu2View"));
}

void CUnitMenu2View::makeCourseActive() {
    settings::writeString(settings::ActiveCourse, QLatin1String(settings::kSecondCourseKey));
}

void CUnitMenu2View::OnUnitButton() {
    const int i = pressedUnit();
    if (i < 0)
        return;
    makeCourseActive();
    // Every button is a unit, also one beyond the catalogue: the course window decides what it shows then.
    settings::writeInt(settings::UnitIndex2, i);
    // Sent, not posted: when the button's command returns, this window is closed and the course window open.
    // Nothing of this view is used after it.
    if (CMDIFrameWnd* main = AfxGetMainWnd())
        main->SendCommand(res::ID_OPEN_KIND8);
}

void CUnitMenu2View::OnToolTipText(ToolTipRequest& request) {
    if (!request.byWindow)
        return;
    const int id = controlId(request.window);
    settings::writeInt(settings::MarkerMenuButton, id);
    if (id == 0)
        return;
    request.text = fitToolTipBuffer(unitButtonTitle(id - kFirstButtonId));
    request.handled = true;
}

QString CUnitMenu2View::unitButtonTitle(int i) const {
    return GetUnitTitle(i);
}
