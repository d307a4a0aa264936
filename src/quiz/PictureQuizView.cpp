/*
 * Supplies the quiz base class with what is particular to the picture quiz: the dialog template
 * for the screen height, the text that counts as the answer and the word list for the wrong
 * choices.
 */
#include "PictureQuizView.h"

#include "core/Settings.h"
#include "data/RecordFiles.h"
#include "data/Records.h"
#include "platform/Profile.h"
#include "platform/System.h"

using namespace platform;

namespace {

constexpr int kQuizKind = 5;

} // namespace

CPictureQuizView::CPictureQuizView()
    : CQuizView(kQuizKind, GetSystemMetrics(SM_CYSCREEN) == 480 ? IDD_480 : IDD_OTHER) {
    setObjectName(QStringLiteral("pictureQuizView"));
    layoutControls(templateId() == IDD_480, nullptr);
}

QString CPictureQuizView::answerOf(const QuestionRecord& question) const {
    return question.szTextA;
}

QString CPictureQuizView::choiceWordListPath() const {
    // The fallbacks agree with pictureQuizTypeB, which pairs type 0 with 5.
    const int typeA = profile().readInt(settings::kKind5FamilySection, settings::kQuizTypeA, 0);
    const int typeB = profile().readInt(settings::kKind5FamilySection, settings::kQuizTypeB, 5);
    return WordListFilePath(typeA, typeB);
}
