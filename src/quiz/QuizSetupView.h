#pragma once

#include "QuizUnitsPane.h"

class CTypePictureList;
class QLabel;
class QPushButton;

// The setup pane of the picture quiz (window kind 5, left pane of CSplitFrame5): the text type of the answers
// (type B follows from it) above the units whose words with a picture become questions (CQuizUnitsPane). From
// these it writes the kind-5 family's unit-list and question files and starts a new pass of the picture quiz in
// the right pane. The types and the show flag are stored in the family's section when they change.
class CQuizSetupView : public CQuizUnitsPane {
    Q_OBJECT
public:
    static constexpr int IDD_480 = 28696;
    static constexpr int IDD_OTHER = 28697;
    static constexpr int IDC_TYPE_LIST = 28679;
    static constexpr int IDC_TYPE_BUTTON = 18750;
    static constexpr int IDC_TYPE_LABEL = 1140;

    CQuizSetupView();

    void OnTypeAChanged();
    // Toggles the show flag and stores it.
    void OnToggleShowFlag() override;

    int family() const override { return 5; }

    CTypePictureList* m_lstTypes; // children of the form
    QPushButton* m_btnType;

protected:
    void initTypes() override;
    bool questionsNeedPictures() const override { return true; }

private:
    QLabel* m_pTypeLabel;
};
