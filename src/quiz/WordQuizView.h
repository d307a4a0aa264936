#pragma once

#include "QuizView.h"

class QLabel;
class QLineEdit;

// The word quiz (window kind 6, right pane of CSplitFrame6) and, with the kind-9 family, the unit test (right pane
// of CSplitFrame9): for every question of the family's question file it shows the word in type A, drawn in type
// A's font, plays its recordings when it has them, and offers five answers in type B, drawn in type B's font; the
// wrong answers are second texts of the word list of the document's two types. No picture is shown. The rest of
// the quiz (passes, scoring, history) is CQuizView's.
class CWordQuizView : public CQuizView {
    Q_OBJECT
public:
    static constexpr int IDD_480 = 28706;
    static constexpr int IDD_OTHER = 28707;
    // The word asked, above the answer buttons.
    static constexpr int IDC_QUESTION = 13025;

    // family: 6 (the word quiz) or 9 (the unit test).
    explicit CWordQuizView(int family = 6);

    QLabel* questionText() const { return m_pQuestion; }

    // The word quiz's typed answers (its option TypedAnswers): the learner types the word in type B and confirms it
    // with Enter. The same text is right; one edit away is "almost", shown with the differences marked, and counts
    // as wrong, as anything else does.
    static constexpr int IDC_TYPED_ANSWER = 28997;
    static constexpr int IDC_TYPED_FEEDBACK = 28998;
    QLineEdit* typedAnswer() const { return m_pTyped; }
    QLabel* typedFeedback() const { return m_pFeedback; }
    // Enter in the typed answer.
    void OnTypedAnswer();

protected:
    QString answerOf(const QuestionRecord& question) const override;
    WordText choiceText() const override { return WordText::B; }
    QString choiceWordListPath() const override;
    int answerType(int /*typeA*/, int typeB) const override { return typeB; }
    void questionLoaded(const QString& text) override;
    void typeFontsApplied(int typeA, int typeB) override;
    bool showsPictures() const override { return false; }

private:
    QLabel* m_pQuestion; // children of the form
    QLineEdit* m_pTyped = nullptr;
    QLabel* m_pFeedback = nullptr;
};

// Strings of the typed answers.
inline constexpr int IDS_TYPED_ANSWERS = 28974;
inline constexpr int IDS_TYPED_ALMOST = 28975;
inline constexpr int IDS_TYPED_WRONG = 28976;
inline constexpr int IDS_TYPED_RIGHT = 28977;
inline constexpr int IDS_TYPED_PLACEHOLDER = 28978;
