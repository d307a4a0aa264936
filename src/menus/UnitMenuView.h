#pragma once

#include "UnitMenuBase.h"

// The view of window kind 0: twenty picture buttons, one for each unit of the first course. Opening it makes the
// first course active. The button of an existing unit makes that unit current at its first record and has the
// main window open the course window (command 1410); a button beyond the last unit has it open the second
// course's menu (command 1490). Each button's tool tip is its unit's title.
class CUnitMenuView : public CUnitMenuBase {
    Q_OBJECT
public:
    static constexpr int kButtonCount = 20;
    static constexpr int kFirstPicture = 1311;

    // Chooses the layout by the screen width.
    CUnitMenuView();

    void OnUnitButton() override;
    // Answers requests for the twenty buttons; every request makes the first course active.
    void OnToolTipText(ToolTipRequest& request) override;
    QString unitButtonTitle(int i) const override;

protected:
    void makeCourseActive() override;
};
