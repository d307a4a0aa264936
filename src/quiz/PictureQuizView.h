#pragma once

#include "platform/View.h"

#include <QByteArray>
#include <QFont>
#include <QString>

#include <array>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class CMediaPanel;
class CQuizDoc;

// The picture quiz (window kind 5, right pane of CSplitFrame5): draws the open questions of the kind-5 family's
// question file at random, shows the word's picture in the frame's media panel, plays its two recordings and
// offers five written words; scores the answers with a score line and a mood button. A right answer takes the
// question out of the current pass, a wrong one opens the wrong-answer dialog and leaves it in. When the window
// closes the run is appended to the family's score history and the report is rewritten.
//
// Follow-up work goes through commands the view posts to itself: 1026 shows the picture (then posts 1027), 1027
// plays the recordings. Nothing is played inside a paint: the first paint of a question only loads it and posts
// the command.
class CPictureQuizView : public platform::CFormView {
    Q_OBJECT
public:
    static constexpr int IDD_480 = 28700;
    static constexpr int IDD_OTHER = 28701;
    static constexpr int IDC_SCORE = 13015;
    static constexpr int IDC_MOOD = 13016;
    static constexpr int IDC_ANSWER_FIRST = 13017; // slots 0 to 4: 13017 to 13021
    static constexpr int IDC_ANSWER_LAST = 13021;
    static constexpr int IDC_EMPTY_TEXT = 15020;

    CPictureQuizView();
    // Appends the run to the history, stores the types in the family section and rewrites the report.
    ~CPictureQuizView() override;

    CQuizDoc* GetDocument() const;

    void OnInitialUpdate() override;
    void OnUpdate(platform::CView* sender, long hint, QObject* hintObject) override;
    void OnDraw(platform::CDC* dc) override;

    void OnShowPicture(); // command 1026
    void OnPlaySounds();  // command 1027
    // bAnswered: an answer button was clicked (the clicked id is the current command's); otherwise the question
    // on screen is given up unanswered.
    void OnAnswer(bool bAnswered);
    // A new pass through the question file (the setup pane's StartQuiz).
    void OnNewRound();

    void LoadNextQuestion();
    void ResetQuestionSet(bool bDelete);
    bool AllAsked() const;
    // A random open question; callers make sure one is open.
    int PickUnasked() const;
    void ApplyTypeFont(bool bInit);
    void HideQuiz();
    void BuildChoices();
    void ShowQuizControls(bool bShow);

    // Nothing to start until a question has been loaded (a window without questions plays nothing).
    int m_bMediaStarted = 1;
    int m_bLoaded = 0;
    int m_nQuestionCount = 0;
    int m_nCorrect = 0;
    int m_nAsked = 0;
    QPushButton* m_btnMood; // child of the form
    int m_nRightSlot = 0;
    int m_nCurrent = 0;
    QString m_strAnswer;
    std::unique_ptr<QByteArray> m_pAsked; // one flag per question of the pass: 1 answered right, 0 open
    std::optional<QFont> m_fontAnswer;
    int m_bStarted = 0; // set by the kind-5 window command before it calls OnShowPicture

    // A question is on screen and not answered yet (it is counted in m_nAsked).
    bool m_bQuestionOpen = false;

    QPushButton* answerButton(int slot) const { return m_answerButtons[size_t(slot)]; }
    QLabel* scoreLine() const { return m_pScore; }

protected:
    void OnPaint() override;

private:
    CMediaPanel* mediaPanel() const;
    void hideMediaPanel();
    void setMood(const char* normal, const char* active);
    // A message box now, or, while painting, right after the paint.
    void message(const QString& text, unsigned type);
    void layoutControls();

    std::array<QPushButton*, 5> m_answerButtons{};
    QLabel* m_pScore;
    QLabel* m_pEmptyText;
    bool m_bPainting = false;
};

// The text of the score line: string 28670 (more than one right) or 28671 with the counts, the sentence margin,
// then string 28672 with the percentage.
QString quizScoreLine(int correct, int asked, int percent);

// The mood pictures of a percentage: normal and focused/pressed looks.
struct MoodPictures {
    const char* normal;
    const char* active;
};
MoodPictures moodOfPercent(int percent);

// Strings of the picture quiz.
inline constexpr int IDS_ALL_ANSWERED = 12004;
inline constexpr int IDS_SCORE_MANY = 28670;
inline constexpr int IDS_SCORE_ONE = 28671;
inline constexpr int IDS_SCORE_PERCENT = 28672;
inline constexpr int IDS_NUMBER_PATTERN = 28711;
inline constexpr int IDS_PERCENT_PATTERN = 28800;
inline constexpr int IDS_INDEX_COUNT = 28801;
inline constexpr int IDS_WORD_LIST_MISSING_LEAD = 28802;
inline constexpr int IDS_WORD_LIST_MISSING_CLOSE = 28803;
inline constexpr int IDS_MOOD_TIP = 28804;
