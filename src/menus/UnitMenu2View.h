#pragma once

#include "UnitMenuView.h"

// The view of window kind 7: three picture buttons, one for each unit of the second course. Opening it makes the
// second course active. A button makes its unit the second course's current unit (the record is kept), closes
// this window and opens the course window on the second course's position (window kind 8). Each button's tool
// tip is its unit's title; every tool tip request records the control's id in MarkerMenuButton.
class CUnitMenu2View : public platform::CFormView {
    Q_OBJECT
public:
    static constexpr int kButtonCount = 3;
    static constexpr int kFirstButtonId = 1000;
    static constexpr int kFirstPicture = 2010;

    // Chooses the layout by the screen width (the layouts of the first course's menu).
    CUnitMenu2View();

    void OnInitialUpdate() override;
    // Control id 1000 + i pressed; i is read from the command being handled. This window is closed by it.
    void OnUnitButton();
    void OnToolTipText(ToolTipRequest& request);

    QPushButton* button(int i) const { return m_buttons.value(i); }

    // The button's work once the unit is known; it does not need the view, which it closes.
    static void OpenSecondCourseUnit(int i);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    QList<QPushButton*> m_buttons; // children of the form
    QLabel* m_pHeading;
};
