#pragma once

#include "AnswerChoices.h"
#include "QuizMemory.h"
#include "QuizRun.h"
#include "data/Records.h"
#include "platform/View.h"
#include "widgets/MediaPanel.h"

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QShortcut;
class CMediaPanel;
class CQuizDoc;
namespace platform {
struct WriteResult;
}

// What the quiz views of the three families share (the picture quiz of kind 5, the word quiz of kind 6 and the
// unit test of kind 9, each the right pane of its split frame): they draw the open questions of their family's
// question file at random, play the word's two recordings, offer five answers (AnswerChoices) and score them with
// a score line and a mood button. The run's state (the pass, the question drawn, the counters) is a QuizRun that
// the view shows. A right answer takes the question out of the current pass, a wrong one opens the wrong-answer
// dialog and leaves it in. When the window closes (OnDestroy), the run is appended to the family's score history,
// the document's types are stored in the family's section and the family's report is rewritten.
//
// A derived view decides what a question shows and asks (the hooks below) and lays the controls out
// (layoutControls); everything else is here.
//
// Follow-up work goes through commands the view posts to itself: 1026 shows the picture (then posts 1027), 1027
// plays the recordings. Nothing is played inside a paint: the first paint of a question only loads it and posts
// the command.
class CQuizView : public platform::CFormView, public IMediaPanelClearance {
    Q_OBJECT
public:
    static constexpr int IDC_SCORE = 13015;
    static constexpr int IDC_MOOD = 13016;
    static constexpr int IDC_ANSWER_FIRST = 13017; // slots 0 to 4: 13017 to 13021
    static constexpr int IDC_ANSWER_LAST = 13021;
    static constexpr int IDC_EMPTY_TEXT = 15020;
    // Beside the score line: the question of the pass and the right answers ("Question 3 of 12 · 2 right").
    static constexpr int IDC_PROGRESS = 28990;

    // The window closes: appends the run to the history, stores the types in the family section and rewrites the
    // report; a window closed without an answer records no run. A write that fails is told to the learner with its
    // reason (through the document when it is closing, once its frame is gone).
    void OnDestroy() override;

    CQuizDoc* GetDocument() const;
    // The window kind of the view's family: 5, 6 or 9.
    int family() const { return m_nFamily; }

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
    // The learner's answer to the question on screen, given some other way than by a button (typed): as a click on
    // the right answer or on a wrong one.
    void OnAnswerGiven(bool right);
    // Answers typed in the answer editor in place of the buttons; only a view that has an editor takes them.
    void setTypedAnswers(bool typed);
    bool typedAnswers() const { return m_bTyped; }
    // A new pass that asks the questions in the order of the file (a review, most overdue first).
    void OnNewOrderedRound();
    // The questions missed (answered wrong at least once) in the last round: the round on screen once it has had
    // an answer, the one before otherwise.
    QList<QuestionRecord> missedQuestions() const;

    void LoadNextQuestion();
    // A new pass over the questions of the family's question file (none when it does not exist).
    void ResetQuestionSet(bool bDelete);
    bool AllAsked() const { return m_run.allAsked(); }
    // A random open question; callers make sure one is open.
    int PickUnasked() const;
    void ApplyTypeFont(bool bInit);
    void HideQuiz();
    void BuildChoices();
    // The seven quiz controls (answers, mood, score line) and the controls a derived view adds to them.
    void ShowQuizControls(bool bShow);

    // The run this window shows.
    const QuizRun& run() const { return m_run; }

    // Nothing to start until a question has been loaded (a window without questions plays nothing).
    bool m_bMediaStarted = true;
    bool m_bLoaded = false;
    QPushButton* m_btnMood; // child of the form
    std::optional<QFont> m_fontAnswer;
    bool m_bStarted = false; // set by the kind-5 window command before it calls OnShowPicture

    QPushButton* answerButton(int slot) const { return m_answerButtons[size_t(slot)]; }
    QLabel* scoreLine() const { return m_pScore; }
    QLabel* progressLine() const { return m_pProgress; }
    // What the learner knows of the course's words; every first answer of a question in a pass is recorded.
    QuizMemory& wordMemory() { return m_memory; }
    // The word of the question on screen as the memory knows it.
    const WordKey& currentWord() const { return m_currentWord; }

    // What the media panel must leave uncovered: every control shown on the form (a label by the width of its
    // text), in screen coordinates.
    QList<QRect> panelClearance() const override;
    // Moves the controls right of panel when it lies over the form, or below it where they fit only there.
    bool makeRoomForPanel(const QRect& panel) override;
    // The form's own margins again.
    bool restoreLayout() override;

signals:
    // Every question of the pass has been answered right; sent before the end-of-round message.
    void roundEnded();

protected:
    // family: 5, 6 or 9; templateId: the form layout the derived view chose by the screen size.
    CQuizView(int family, int templateId);

    // ---- what a derived view decides ----
    // The right answer of a question, unframed.
    virtual QString answerOf(const QuestionRecord& question) const = 0;
    // The text of the words the wrong answers are drawn from.
    virtual WordText choiceText() const = 0;
    // The word list the wrong answers are drawn from, whether or not it exists.
    virtual QString choiceWordListPath() const = 0;
    // The text type whose font the answers (and control 15020) are drawn in.
    virtual int answerType(int typeA, int typeB) const = 0;
    // A new question is on screen; text is its first text, framed by the margin.
    virtual void questionLoaded(const QString& /*text*/) {}
    // The answer font has been made for the document's types (ApplyTypeFont).
    virtual void typeFontsApplied(int /*typeA*/, int /*typeB*/) {}
    // Whether a question's picture (or clip) is shown in the media panel.
    virtual bool showsPictures() const = 0;

    // Lays the controls out on the form, with question (may be null) above the answer buttons and as wide as
    // they are: the smaller sizes for the layout of 480-pixel screens.
    void layoutControls(bool small, QWidget* question);
    // A control that shows and hides with the quiz controls.
    void addQuizControl(QWidget* control) { m_extraQuizControls.push_back(control); }
    // The control that takes typed answers (not owned, may be null), placed above the answer buttons by
    // layoutControls: while answers are typed it is shown in place of the buttons, which then give up their place.
    void setAnswerEditor(QWidget* editor) { m_pAnswerEditor = editor; }

    void OnPaint() override;

private:
    CMediaPanel* mediaPanel() const;
    void hideMediaPanel();
    void setMood(const char* normal, const char* active);
    // The end-of-round message: the congratulation and how to go on with what the panes offer now.
    QString endOfRoundMessage() const;
    void updateProgress();
    void makeAnswerKeys();
    // A message box now, or, while painting, right after the paint.
    void message(const QString& text, unsigned type);

    int m_nFamily;
    QuizRun m_run;
    bool m_bFinished = false; // the run has been recorded
    std::array<QPushButton*, kAnswerSlotCount> m_answerButtons{};
    std::vector<QWidget*> m_extraQuizControls; // children of the form
    QLabel* m_pScore;
    QLabel* m_pProgress;
    QLabel* m_pEmptyText;
    QuizMemory m_memory;
    QWidget* m_pAnswerEditor = nullptr;
    bool m_bTyped = false;
    int m_nGivenSlot = -1;        // the slot an answer given without a button stands for
    bool m_bOrderedRound = false; // the next pass asks in file order
    std::optional<QuestionRecord> m_currentRecord;
    QList<QuestionRecord> m_missedNow; // in the pass on screen
    QList<QuestionRecord> m_missedLast;
    bool m_bPassAnswered = false;
    std::vector<QShortcut*> m_answerKeys; // children of the frame
    WordKey m_currentWord;
    bool m_bPainting = false;
    int m_nFormMargin = 0; // of the form layout, on every side but where room is made for the panel
};

// The text of the score line: string 28670 (more than one right) or 28671 with the counts, the sentence margin,
// then string 28672 with the percentage.
QString quizScoreLine(int correct, int asked, int percent);

// Why a write failed, as the messages give it after a colon: "the disk is full.", ...
QString writeFailureReason(const platform::WriteResult& result);

// Strings of the quiz views.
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
// The moods in words, for screen readers: below half, half, more than half of the answers right.
inline constexpr int IDS_MOOD_TEXT1 = 28950;
inline constexpr int IDS_SCORE_NOT_SAVED = 28805;
inline constexpr int IDS_REPORT_NOT_SAVED = 28806;
inline constexpr int IDS_NEXT_ROUND_ON_CHANGE = 28807;
inline constexpr int IDS_NEXT_ROUND_MENU = 28808;
inline constexpr int IDS_NEXT_ROUND_START = 28809;
// The reasons of a failed write (writeFailureReason).
inline constexpr int IDS_WRITE_DISK_FULL = 28830;
inline constexpr int IDS_WRITE_TOO_LARGE = 28831;
inline constexpr int IDS_WRITE_NOT_WRITABLE = 28832;
inline constexpr int IDS_WRITE_NO_FOLDER = 28833;
inline constexpr int IDS_WRITE_NOT_READABLE = 28834;
inline constexpr int IDS_WRITE_OTHER = 28835;
inline constexpr int IDS_QUIZ_PROGRESS = 28964;
