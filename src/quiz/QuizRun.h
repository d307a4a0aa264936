#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <climits>
#include <functional>
#include <optional>

// The mood pictures of a percentage: normal and focused/pressed looks.
struct MoodPictures {
    const char* normal;
    const char* active;
};
// Below 50: mood 1; exactly 50: mood 2; above: mood 3, and mood 4 when focused or pressed.
MoodPictures moodOfPercent(int percent);

// What a run appends to its family's score history.
struct QuizScore {
    int setSize = 0; // the number of questions of the last question file, less one
    int correct = 0;
    int answered = 0;

    friend bool operator==(const QuizScore&, const QuizScore&) = default;
};

// The state of one quiz window's run, apart from the widgets that show it: the flags of the current pass through
// the question file (1 answered right, 0 still open), the question drawn, the counters and the mood they give.
// The counters run on over the passes for the life of the window; finish() gives what the history records.
class QuizRun {
public:
    // ---- the pass -------------------------------------------------------------------------------------------------
    // A new pass over questions questions, every one open. An ordered pass asks them in the order of the file
    // (a review, most overdue first); otherwise they are drawn at random.
    void resetPass(qsizetype questions, bool ordered = false);
    // The flags of the pass as they are (a test may set them directly).
    const QByteArray& flags() const { return m_flags; }
    void setFlags(const QByteArray& flags) { m_flags = flags; }
    // Every question of the pass has been answered right (also for an empty pass).
    bool allAsked() const;
    // An open question, drawn with random (0 to 32767) at most a few hundred times before the flags are searched
    // in order from the last draw: the generator gives at most 32768 different numbers, so with more questions
    // than that an open one might never be drawn. 0 for an empty pass; callers make sure one is open.
    // An ordered pass gives its first open question instead.
    int pickUnasked(const std::function<int()>& random) const;
    bool isOrdered() const { return m_bOrdered; }

    // ---- the question on screen -----------------------------------------------------------------------------------
    // Question current of a file of questionCount questions is on screen and counted as asked; answer is its right
    // answer as the buttons show it.
    void questionLoaded(int current, int questionCount, const QString& answer);
    // No question could be drawn: none is on screen (the counters stay).
    void noQuestion() { m_bQuestionOpen = false; }
    // The slot (0 to 4) of the right answer among the choices.
    void setRightSlot(int slot) { m_nRightSlot = slot; }

    enum class Answer { None, Right, Wrong };
    // The learner chose slot: a right answer takes the question out of the pass and counts; a wrong one leaves it
    // open. None when no question is open (the pass has ended, or the answer is being handled).
    Answer answer(int slot);
    // The question on screen is given up unanswered: it is not counted.
    void withdraw();
    // Whether the last answer was the first one given to its question in this pass: only that one counts for the
    // word's memory (right at the first try, or missed).
    bool lastAnswerWasFirst() const { return m_bLastAnswerFirst; }

    bool isQuestionOpen() const { return m_bQuestionOpen; }
    int current() const { return m_nCurrent; }
    int questionCount() const { return m_nQuestionCount; }
    int rightSlot() const { return m_nRightSlot; }
    const QString& rightAnswer() const { return m_strAnswer; }

    // ---- the pass's progress -------------------------------------------------------------------------------------
    // The number of the question on screen in the pass ("question 3 of 12"): the different questions put so far,
    // a question asked again after a wrong answer counted once.
    int passPosition() const { return m_nPassSeen; }
    int passSize() const { return int(qMin<qsizetype>(m_flags.size(), INT_MAX)); }
    // The questions of the pass answered right at the first try.
    int passRightFirstTry() const { return m_nPassRightFirst; }
    // The questions of the pass (indexes in the question file, in order) answered wrong at least once.
    QList<int> passMissed() const;

    // ---- the score ------------------------------------------------------------------------------------------------
    // Questions put in this window, the one on screen included, and the right answers.
    int asked() const { return m_nAsked; }
    int correct() const { return m_nCorrect; }
    // The right answers in per cent of the asked questions, to the nearest whole number; -1 before any question.
    int percent() const;
    MoodPictures mood() const { return moodOfPercent(percent()); }
    // The run as the history records it: the question on screen is not counted as answered. Nothing when no
    // question was answered (a window closed before any answer records no run).
    std::optional<QuizScore> finish() const;

private:
    QByteArray m_flags;
    // Per question of the pass: 0 not yet put, 1 put, 2 answered wrong at least once.
    QByteArray m_seen;
    int m_nPassSeen = 0;
    int m_nPassRightFirst = 0;
    bool m_bOrdered = false;
    bool m_bLastAnswerFirst = false;
    bool m_bCurrentAnswered = false; // the question on screen has had an answer before in this pass
    int m_nQuestionCount = 0;
    int m_nCurrent = 0;
    int m_nRightSlot = 0;
    QString m_strAnswer;
    int m_nAsked = 0;
    int m_nCorrect = 0;
    bool m_bQuestionOpen = false;
};
