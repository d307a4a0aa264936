#pragma once

// The check of a typed answer against the word asked for. Both texts are put in Unicode normalisation form C and
// trimmed of white space at both ends, and then compared by grapheme clusters (what the learner sees as one
// letter, an accent included): "é" typed as e and a combining acute is the same letter as the precomposed "é",
// and a letter with a wrong or missing accent is one wrong letter.
//
// Accents and case count: the answer is right only when it is the same text. It is "almost" right when one edit
// makes it so: a letter wrong, missing or extra, or two neighbouring letters swapped, and the word asked for has
// at least two letters and something was typed. Anything else is wrong.

#include <QList>
#include <QString>

struct AnswerDifference {
    enum Kind {
        Changed, // a letter typed in place of another
        Missing, // a letter of the word not typed (typedLength is 0: it belongs before typedPos)
        Extra,   // a letter typed that the word does not have (expectedLength is 0)
        Swapped, // two neighbouring letters typed in the other order
    };
    Kind kind = Changed;
    // UTF-16 positions and lengths in TypedAnswerCheck::typed and ::expected.
    int typedPos = 0;
    int typedLength = 0;
    int expectedPos = 0;
    int expectedLength = 0;
    bool operator==(const AnswerDifference&) const = default;
};

struct TypedAnswerCheck {
    enum Verdict { Right, Almost, Wrong };
    Verdict verdict = Wrong;
    QString typed;    // the typed answer, normalised and trimmed
    QString expected; // the word, normalised and trimmed
    int edits = 0;    // the fewest edits between the two
    // The differences of the fewest edits, in the order of the texts; empty when right.
    QList<AnswerDifference> differences;
};

TypedAnswerCheck checkTypedAnswer(const QString& typed, const QString& expected);

// One side of a check as rich text, every character escaped: the typed answer (typedSide) or the word, with the
// letters that differ underlined and in red. Missing letters are marked on the word's side only, extra ones on the
// typed side only.
QString markedAnswerHtml(const TypedAnswerCheck& check, bool typedSide);
