#pragma once

#include "QuizSetup6View.h"

// The setup pane of the unit test (window kind 9, left pane of CSplitFrame9), which the end of a unit opens: the
// word quiz's pane with both types fixed, type A 15 and type B the course's TextType, and the current unit of the
// active course as the only chosen unit. It writes the kind-9 family's files and starts the unit test in the right
// pane. The learner chooses neither types nor units here: the type lists, the course's units and the moving
// buttons are not shown.
class CUnitTestSetupView : public CQuizSetup6View {
    Q_OBJECT
public:
    CUnitTestSetupView();

    // Fixes the types before the pane shows them.
    void OnInitialUpdate() override;
    // The current unit of the active course; none when the catalogue has no such unit.
    void FillChosenList() override;
    // Fixes the types, chooses the current unit, then as the word quiz's pane.
    void RefreshPane() override;

    int family() const override { return 9; }

protected:
    bool unitsFixed() const override { return true; }

private:
    void fixTypes();
};

// Type A of the unit test.
inline constexpr int kUnitTestTypeA = 15;
// Caption of the chosen unit.
inline constexpr int IDS_UNIT_TEST_UNIT = 28854;
