#pragma once

#include "UnitMenuBase.h"

// The view of window kind 7: three picture buttons, one for each unit of the second course. Opening it makes the
// second course active. A button makes its unit the second course's current unit (the record is kept) and has the
// main window open the course window on the second course's position (window kind 8), which closes this window.
// Each button's tool tip is its unit's title; every tool tip request records the control's id in
// MarkerMenuButton.
class CUnitMenu2View : public CUnitMenuBase {
    Q_OBJECT
public:
    static constexpr int kButtonCount = 3;
    static constexpr int kFirstPicture = 2010;

    // Chooses the layout by the screen width (the layouts of the first course's menu).
    CUnitMenu2View();

    // This window is closed by it.
    void OnUnitButton() override;
    void OnToolTipText(ToolTipRequest& request) override;
    QString unitButtonTitle(int i) const override;

protected:
    void makeCourseActive() override;
};
