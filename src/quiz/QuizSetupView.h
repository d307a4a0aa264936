#pragma once

#include "platform/View.h"

class CQuizDoc;
class CTypePictureList;
class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The setup pane of the picture quiz (window kind 5, left pane of CSplitFrame5): the text type of the answers
// (type B follows from it) and the units whose words become questions. From these it writes the kind-5 family's
// unit-list and question files and starts a new pass of the quiz view in the right pane.
//
// The chosen units are added from the course's unit list with the add button or a double-click, and removed
// (button or double-click) and reordered with the buttons. While the show flag is 1 every change restarts the
// quiz at once; while it is 0 the start button (control 1) is shown and the quiz starts when it is pressed.
class CQuizSetupView : public platform::CFormView {
    Q_OBJECT
public:
    static constexpr int IDD_480 = 28696;
    static constexpr int IDD_OTHER = 28697;
    static constexpr int IDC_TYPE_LIST = 28679;
    static constexpr int IDC_TYPE_BUTTON = 18750;
    static constexpr int IDC_TYPE_LABEL = 1140;
    static constexpr int IDC_SHOW_FLAG = 28677;
    static constexpr int IDC_START = 1;
    static constexpr int IDC_UNITS = 13013;
    static constexpr int IDC_CHOSEN = 13014;
    // Buttons of our own that move units between and within the lists.
    static constexpr int IDC_ADD = 28840;
    static constexpr int IDC_REMOVE = 28841;
    static constexpr int IDC_UP = 28842;
    static constexpr int IDC_DOWN = 28843;

    CQuizSetupView();

    CQuizDoc* GetDocument() const;

    void OnInitialUpdate() override;
    void OnUpdate(platform::CView* sender, long hint, QObject* hintObject) override;
    void OnDraw(platform::CDC* dc) override;

    void OnTypeAChanged();
    void OnToggleShowFlag();
    void FillChosenList();
    // The number of questions written.
    int BuildQuestionFile();
    void StartQuiz();
    void SetCaption();

    // Moving units: the selected unit of the course list is appended; the selected chosen unit is removed or moved
    // by one place.
    void OnAddUnit();
    void OnRemoveUnit();
    void OnMoveUnit(int delta);

    // The items of the chosen list, in order: title, tab, catalogue index, line feed.
    QStringList chosenItems() const;

    CTypePictureList* m_lstTypes; // children of the form
    QPushButton* m_btnType;

private:
    void chosenListChanged();
    void showStartButton();

    QLabel* m_pTypeLabel;
    QCheckBox* m_pShowFlag;
    QPushButton* m_pStart;
    QListWidget* m_pUnits;
    QListWidget* m_pChosen;
};

// Strings of the setup pane.
inline constexpr int IDS_SETUP_NOT_AVAILABLE = 28685;
inline constexpr int IDS_SETUP_NO_QUESTIONS = 28690;
inline constexpr int IDS_SETUP_ANSWERS_IN = 28810;
inline constexpr int IDS_SETUP_COURSE_UNITS = 28811;
inline constexpr int IDS_SETUP_QUIZ_UNITS = 28812;
inline constexpr int IDS_SETUP_ADD = 28813;
inline constexpr int IDS_SETUP_REMOVE = 28814;
inline constexpr int IDS_SETUP_UP = 28815;
inline constexpr int IDS_SETUP_DOWN = 28816;
inline constexpr int IDS_SETUP_SHOW_FLAG = 28817;
inline constexpr int IDS_SETUP_START = 28818;
inline constexpr int IDS_SETUP_TYPE_TIP = 28819;
inline constexpr int IDS_SETUP_ADD_TIP = 28820;
inline constexpr int IDS_SETUP_REMOVE_TIP = 28821;
inline constexpr int IDS_SETUP_SHOW_FLAG_TIP = 28822;
inline constexpr int IDS_SETUP_UP_TIP = 28823;
inline constexpr int IDS_SETUP_DOWN_TIP = 28824;
inline constexpr int IDS_SETUP_ADD_SHORT = 28825;
inline constexpr int IDS_SETUP_REMOVE_SHORT = 28826;
inline constexpr int IDS_SETUP_UP_SHORT = 28827;
inline constexpr int IDS_SETUP_DOWN_SHORT = 28828;
