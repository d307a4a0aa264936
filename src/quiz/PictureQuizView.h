#pragma once

#include "QuizView.h"

// The picture quiz (window kind 5, right pane of CSplitFrame5): for every question of the kind-5 family's question
// file it shows the word's picture in the frame's media panel, plays its two recordings and offers five written
// words of type A, drawn in type A's font; the wrong answers come from the word list of the types stored in the
// kind-5 family section. The rest of the quiz (passes, scoring, history) is CQuizView's.
class CPictureQuizView : public CQuizView {
    Q_OBJECT
public:
    static constexpr int IDD_480 = 28700;
    static constexpr int IDD_OTHER = 28701;

    CPictureQuizView();

protected:
    QString answerOf(const QuestionRecord& question) const override;
    WordText choiceText() const override { return WordText::A; }
    QString choiceWordListPath() const override;
    int answerType(int typeA, int /*typeB*/) const override { return typeA; }
    bool showsPictures() const override { return true; }
};
