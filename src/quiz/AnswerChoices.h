#pragma once

// The five answer choices of a quiz question: the right answer in a random slot and four distinct wrong answers
// drawn at random from the whole word list of the quiz's pair of text types. The picture quiz offers the words'
// first texts (type A), the word quiz and the unit test their second texts (type B).

#include <QString>

#include <array>
#include <functional>

inline constexpr int kAnswerSlotCount = 5;

// Draws per wrong slot before the rest of the word list is searched in order for a usable word.
inline constexpr int kMaxDrawsPerSlot = 64;

// Which text of a word the wrong answers are.
enum class WordText { A, B };

struct AnswerChoices {
    bool wordListFound = false;
    int rightSlot = 0;
    // The texts of the five buttons: the right answer as given, the wrong ones framed by the margin; a slot for
    // which the word list holds no further usable word stays empty.
    std::array<QString, kAnswerSlotCount> texts;
};

// rightAnswer is the right answer framed by margin (as the current quiz stores it); random gives numbers 0 to
// 32767. The first number chooses the right slot (modulo 5), then each wrong slot, in slot order, draws words
// (number modulo the word count) until one is usable: a non-empty text (the word's text given by which) that is
// neither the right answer's text nor a wrong answer already placed (exact comparison). After kMaxDrawsPerSlot unusable
// draws the words after the last drawn one are searched in order, wrapping around; when none is usable, this slot and
// those after it stay empty. A word list that does not exist gives wordListFound false and empty texts (the slot is
// drawn all the same).
AnswerChoices buildAnswerChoices(const QString& rightAnswer, const QString& margin, const QString& wordListPath,
                                 const std::function<int()>& random, WordText which = WordText::A);

// The text inside the margin frame; text itself when it is not framed.
QString unframedAnswer(const QString& text, const QString& margin);
