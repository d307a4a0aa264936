#pragma once

#include "platform/View.h"

#include <QList>
#include <QStringList>

class CQuizDoc;
class CQuizView;
class CTypePictureList;
class QCheckBox;
class QLabel;
class QLayout;
class QListWidget;
class QPushButton;
struct QuestionFileResult;

// What the setup panes of the quiz families share (the picture quiz's of kind 5, the word quiz's of kind 6 and the
// unit test's of kind 9, each the left pane of its split frame): the units of the course and the chosen units
// whose words become questions, the show flag with the start button, and the question file built from them for
// the quiz view of the right pane. The text types above them are the derived pane's.
//
// The chosen units are added from the course's unit list with the add button or a double-click, and removed
// (button or double-click) and reordered with the buttons. While the show flag is 1 every change restarts the
// quiz at once; while it is 0 the start button (control 1) is shown and the quiz starts when it is pressed.
class CQuizUnitsPane : public platform::CFormView {
    Q_OBJECT
public:
    static constexpr int IDC_SHOW_FLAG = 28677;
    static constexpr int IDC_START = 1;
    static constexpr int IDC_UNITS = 13013;
    static constexpr int IDC_CHOSEN = 13014;
    // Buttons of our own that move units between and within the lists.
    static constexpr int IDC_ADD = 28840;
    static constexpr int IDC_REMOVE = 28841;
    static constexpr int IDC_UP = 28842;
    static constexpr int IDC_DOWN = 28843;

    CQuizDoc* GetDocument() const;

    // Notice popup while the lists are filled; the types (initTypes), the show flag, the caption, the course's
    // units and the chosen units (FillChosenList); then posts the start of the quiz to itself.
    void OnInitialUpdate() override;
    void OnUpdate(platform::CView* sender, long hint, QObject* hintObject) override;
    void OnDraw(platform::CDC* dc) override;

    // Toggles the document's show flag and shows or hides the start button.
    virtual void OnToggleShowFlag();
    // The chosen units as the family's unit-list file lists them.
    virtual void FillChosenList();
    // Writes the family's question and unit-list files from the chosen units; the number of questions written.
    int BuildQuestionFile();
    // Builds the question file and starts a new pass of the quiz view, or hides it and says that there are no
    // questions, or why the files could not be written.
    void StartQuiz();
    // The window caption: the family's title, up to its first line feed.
    void SetCaption();

    // Moving units: the selected unit of the course list is appended; the selected chosen unit is removed or moved
    // by one place. Nothing moves while the units are fixed.
    void OnAddUnit();
    void OnRemoveUnit();
    void OnMoveUnit(int delta);

    // The items of the chosen list, in order: title, tab, catalogue index, line feed.
    QStringList chosenItems() const;

    // The window kind of the pane's family: 5, 6 or 9.
    virtual int family() const = 0;

protected:
    // The form is template480 on a screen 480 pixels high, templateOther otherwise.
    CQuizUnitsPane(int template480, int templateOther);

    // Whether the form is the layout for 480-pixel screens.
    bool isSmall() const { return m_bSmall; }
    // Lays the form out: typeArea (the derived pane's controls, may be null) on top, then the show flag, the
    // course's units, the moving buttons, the chosen units and the start button.
    void layOut(QLayout* typeArea);

    // Fills the derived pane's type controls and shows the document's types in them.
    virtual void initTypes() = 0;
    // Whether only words with a picture become questions.
    virtual bool questionsNeedPictures() const = 0;
    // Whether the learner may change the chosen units.
    virtual bool unitsFixed() const { return false; }

    // Replaces the chosen list with items (title, tab, index, line feed each).
    void setChosenItems(const QStringList& items);
    // The quiz view of the right pane; null when the document has none.
    CQuizView* quizView() const;

    // Controls the derived panes make alike.
    static QLabel* makeCaption(QWidget* parent, int textId);
    static QPushButton* makeTypeButton(QWidget* parent, int id);
    // A list of the text types' pictures: two rows high in the layout for 480-pixel screens, three otherwise.
    static CTypePictureList* makeTypeList(QWidget* parent, int id, int tipId, bool small);

    QLabel* m_pUnitsCaption; // children of the form
    QLabel* m_pChosenCaption;
    QListWidget* m_pUnits;
    QListWidget* m_pChosen;
    QCheckBox* m_pShowFlag;
    QList<QPushButton*> m_moveButtons; // add, remove, up, down

private:
    // BuildQuestionFile with what went wrong.
    QuestionFileResult buildFiles();
    void chosenListChanged();
    void showStartButton();

    bool m_bSmall;
    QPushButton* m_pStart;
};

// Strings of the setup panes.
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
inline constexpr int IDS_SETUP_NOT_SAVED = 28829;
