#pragma once

#include "QuizUnitsPane.h"

#include <QList>

struct QuestionRecord;
struct ReviewChoice;
struct ReviewWords;
class WordMemory;

class CTypePictureList;
class QLabel;
class QPushButton;
class QCheckBox;
class QSpinBox;
class QWidget;

// The setup pane of the word quiz (window kind 6, left pane of CSplitFrame6): the text type of the words asked
// (type A, list 28679) and of the answers (type B, list 18030), and the units whose words become questions. From
// these it writes the kind-6 family's unit-list and question files, with every word of the chosen units, and
// starts a new pass of the word quiz in the right pane.
//
// A type is applied only when it differs from the other one and the two have a word list, or, for type A, when the
// learner confirms it all the same; a type B that is the same as type A or has no word list with it is never
// applied, and a message says why. Neither the types nor the show flag are stored by the pane.
//
// The units are chosen as CQuizUnitsPane has it; while the show flag is 1 every applied change restarts the quiz.
//
// Beside that round the word quiz offers a review (not the unit test, which hides it): "Review due words" asks the
// words of the two types' word list that are due today, the longest overdue first, then as many new words as the
// day still allows (NewWordsPerDay, 10 unless set), in that order; "Repeat my mistakes" asks again only the words
// missed in the last round. The pane shows how many words are due today and how many are new, and at the end of
// a review what falls due next.
class CQuizSetup6View : public CQuizUnitsPane {
    Q_OBJECT
public:
    static constexpr int IDD_480 = 28704;
    static constexpr int IDD_OTHER = 28705;
    static constexpr int IDC_TYPE_LIST = 28679;
    static constexpr int IDC_TYPE_BUTTON = 18750;
    static constexpr int IDC_TYPE_LABEL = 1140;
    static constexpr int IDC_TYPE_B_LIST = 18030;
    static constexpr int IDC_TYPE_B_BUTTON = 18040;
    static constexpr int IDC_TYPE_B_LABEL = 1150;

    CQuizSetup6View();

    // Selection changes of the two type lists.
    void OnTypeAChanged();
    void OnTypeBChanged();
    // Brings the pane in line with the document's types (selections, pictures and labels) and lets the quiz view
    // take up their fonts. Called after every type change the pane applies and by the window commands of kinds 6
    // and 9 right after opening.
    virtual void RefreshPane();

    // The window kind of the pane's family: 6 here.
    int family() const override { return 6; }

    static constexpr int IDC_REVIEW = 28991;
    static constexpr int IDC_REPEAT = 28992;
    static constexpr int IDC_NEW_PER_DAY = 28993;
    static constexpr int IDC_REVIEW_COUNTS = 28994;
    static constexpr int IDC_REVIEW_NEXT = 28995;
    static constexpr int IDC_TYPED = 28996;

    // Writes the review's question file and starts it in the quiz view, or says that nothing is due.
    void OnReview();
    // Starts a round of the words missed in the last round, or says that none was missed.
    void OnRepeatMistakes();
    // The counts of due and new words as they are now.
    void refreshReviewCounts();
    QLabel* reviewCounts() const { return m_pReviewCounts; }
    QLabel* reviewNext() const { return m_pReviewNext; }

    CTypePictureList* m_lstTypes; // children of the form
    CTypePictureList* m_lstTypesB;
    QPushButton* m_btnType;
    QPushButton* m_btnTypeB;
    // Message 14340 as prepared for the last type B refused for want of a word list; empty before.
    QString m_strTypeBMessage;

protected:
    void initTypes() override;
    // Every word of the chosen units is asked, with or without a picture.
    bool questionsNeedPictures() const override { return false; }

    // Parts of the form a derived pane may hide.
    QLabel* m_pTypeCaption;
    QLabel* m_pTypeBCaption;

private:
    void applyTypeA(int sel);
    void applyTypeB(int sel);
    // Selects type in list without a selection-change notice; none when type is outside the types.
    static void selectType(CTypePictureList* list, int type);
    void showTypes();

    // The review's controls under the types; hidden in the unit test.
    QWidget* makeReviewArea();
    void roundEnded();
    // The memory of the course and the words of the two types' word list in it; null without a quiz view.
    WordMemory* courseWords(ReviewWords* words);
    void showCounts(const ReviewChoice& choice);
    void showForecast(const WordMemory& memory, const ReviewWords& words);
    // Writes questions as the family's question file; false (and the learner told) when it could not be written.
    bool writeQuestions(const QList<QuestionRecord>& questions);

    QLabel* m_pTypeLabel;
    QLabel* m_pTypeBLabel;
    QWidget* m_pReviewArea;
    QLabel* m_pReviewCounts;
    QLabel* m_pReviewNext;
    QSpinBox* m_spinNewPerDay;
    QCheckBox* m_chkTyped;
    bool m_bReviewing = false; // the round on screen is a review
    bool m_bViewConnected = false;
};

// Strings of the word-quiz pane (the others are the picture-quiz pane's).
inline constexpr int IDS_SETUP_SAME_TYPES = 14330;
inline constexpr int IDS_SETUP_NO_WORD_LIST = 14340;
inline constexpr int IDS_SETUP6_WORDS_IN = 28850;
inline constexpr int IDS_SETUP6_ANSWERS_IN = 28851;
inline constexpr int IDS_SETUP6_TYPE_A_TIP = 28852;
inline constexpr int IDS_SETUP6_TYPE_B_TIP = 28853;
inline constexpr int IDS_SETUP6_SAME_ANSWERS = 28855;
inline constexpr int IDS_SETUP6_NO_ANSWER_LIST = 28856;
inline constexpr int IDS_REVIEW = 28965;
inline constexpr int IDS_REPEAT_MISTAKES = 28966;
inline constexpr int IDS_NEW_PER_DAY = 28967;
inline constexpr int IDS_REVIEW_COUNTS = 28968;
inline constexpr int IDS_REVIEW_NEXT = 28969;
inline constexpr int IDS_NOTHING_DUE = 28970;
inline constexpr int IDS_NOTHING_MISSED = 28971;
inline constexpr int IDS_REVIEW_TIP = 28972;
inline constexpr int IDS_REPEAT_TIP = 28973;
