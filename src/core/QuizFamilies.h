#pragma once

// The three quiz families: the picture quiz (window kind 5), the word quiz (kind 6) and the unit test (kind 9).
// Each has a settings section of its own, one stem per course for the learner's files (question, unit-list,
// history and report files, see data/FamilyFiles.h), a report header and the window kind of its score report.
// The stems name the learner's stored files: they never change.

#include "Settings.h"

struct QuizFamily {
    int kind;             // the quiz window: 5, 6 or 9
    const char* section;  // text types and show flag of the family
    const char* stems[2]; // the first course's stem, the second course's
    int reportHeader;     // string: the first line of the score report
    int reportKind;       // the score report window: 11, 12 or 10
};

inline constexpr QuizFamily kQuizFamilies[3] = {
    {5, settings::kKind5FamilySection, {"picquiz1", "picquiz2"}, 1475, 11},
    {6, settings::kKind6FamilySection, {"wordquiz1", "wordquiz2"}, 1485, 12},
    {9, settings::kKind9FamilySection, {"unittest1", "unittest2"}, 1465, 10},
};

// The family of quiz window kind 5, 6 or 9; null for any other kind.
constexpr const QuizFamily* quizFamily(int kind) {
    for (const QuizFamily& family : kQuizFamilies) {
        if (family.kind == kind)
            return &family;
    }
    return nullptr;
}

// The family whose score report window kind 10, 11 or 12 shows; null for any other kind.
constexpr const QuizFamily* quizFamilyOfReport(int reportKind) {
    for (const QuizFamily& family : kQuizFamilies) {
        if (family.reportKind == reportKind)
            return &family;
    }
    return nullptr;
}
