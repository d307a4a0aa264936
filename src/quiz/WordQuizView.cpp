/*
 * Shows a question's first text on a card and takes the second as the answer, by button or, in
 * family 6, typed. The Return key leads to OnTypedAnswer, which checks the text, writes the
 * feedback and hands only right or wrong to the base class for scoring. The base class calls back
 * through questionLoaded and typeFontsApplied when a question or the fonts change. The typing
 * controls are made for family 6 alone, so code shared with family 9 has to allow for their
 * absence.
 */
#include "WordQuizView.h"

#include "QuizDoc.h"
#include "TypedAnswer.h"
#include "WrongAnswerDialog.h"
#include "core/Settings.h"
#include "data/RecordFiles.h"
#include "data/Records.h"
#include "platform/CmdTarget.h"
#include "platform/Resources.h"
#include "platform/System.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace platform;

CWordQuizView::CWordQuizView(int family)
    : CQuizView(family, GetSystemMetrics(SM_CYSCREEN) == 480 ? IDD_480 : IDD_OTHER) {
    setObjectName(family == 9 ? QStringLiteral("unitTestQuizView") : QStringLiteral("wordQuizView"));
    m_pQuestion = new QLabel(form());
    setControlId(m_pQuestion, IDC_QUESTION);
    m_pQuestion->setTextFormat(Qt::PlainText);
    m_pQuestion->setWordWrap(true);
    m_pQuestion->setAlignment(Qt::AlignCenter);
    // Framed like a card, the width of the answer buttons: the word stands apart from the answers below it.
    m_pQuestion->setFrameShape(QFrame::StyledPanel);
    m_pQuestion->setAutoFillBackground(true);
    m_pQuestion->setBackgroundRole(QPalette::Base);
    m_pQuestion->setMargin(templateId() == IDD_480 ? 4 : 10);
    addQuizControl(m_pQuestion);
    if (family == 6) {
        // The field and its feedback share one parent, so the base class can show, hide and place
        // them as a single editor.
        auto* editor = new QWidget(form());
        auto* column = new QVBoxLayout(editor);
        column->setContentsMargins(0, 0, 0, 0);
        m_pTyped = new QLineEdit(editor);
        setControlId(m_pTyped, IDC_TYPED_ANSWER);
        m_pTyped->setObjectName(QStringLiteral("typedAnswerEdit"));
        m_pTyped->setPlaceholderText(loadString(IDS_TYPED_PLACEHOLDER));
        m_pFeedback = new QLabel(editor);
        setControlId(m_pFeedback, IDC_TYPED_FEEDBACK);
        // Rich text of our own around the escaped texts (markedAnswerHtml).
        m_pFeedback->setTextFormat(Qt::RichText);
        m_pFeedback->setWordWrap(true);
        column->addWidget(m_pTyped);
        column->addWidget(m_pFeedback);
        connect(m_pTyped, &QLineEdit::returnPressed, this, &CWordQuizView::OnTypedAnswer);
        setAnswerEditor(editor);
    }
    // The editor has to be handed over before this call, which gives it its place above the
    // buttons. The stored choice is applied last, once there is an editor to switch to; without a
    // stored value the buttons are used.
    layoutControls(templateId() == IDD_480, m_pQuestion);
    if (family == 6)
        setTypedAnswers(settings::readInt(settings::QuizTypedAnswers, 0) == 1);
}

// Return does nothing while no question is open, and the typed text stays in the field. Otherwise
// everything that depends on this question, the right answer and the typed text, is used before
// OnAnswerGiven, since that call changes the run.
void CWordQuizView::OnTypedAnswer() {
    if (!run().isQuestionOpen())
        return;
    const TypedAnswerCheck check = checkTypedAnswer(m_pTyped->text(), run().rightAnswer());
    const bool right = check.verdict == TypedAnswerCheck::Right;
    if (right) {
        m_pFeedback->setText(loadString(IDS_TYPED_RIGHT).arg(check.expected.toHtmlEscaped()));
    } else {
        const int text = check.verdict == TypedAnswerCheck::Almost ? IDS_TYPED_ALMOST : IDS_TYPED_WRONG;
        // Both texts go into one arg() call, which fills the places in a single pass: a "%2" typed
        // by the learner is shown as it is and not replaced by the word.
        m_pFeedback->setText(loadString(text).arg(markedAnswerHtml(check, true), markedAnswerHtml(check, false)));
    }
    m_pTyped->clear();
    OnAnswerGiven(right);
}

QString CWordQuizView::answerOf(const QuestionRecord& question) const {
    return question.szTextB;
}

// Without a document there are no types to name a list by, so the path is empty.
QString CWordQuizView::choiceWordListPath() const {
    const CQuizDoc* doc = GetDocument();
    return doc ? WordListFilePath(doc->m_wTypeA, doc->m_wTypeB) : QString();
}

void CWordQuizView::questionLoaded(const QString& text) {
    m_pQuestion->setText(text);
    // The feedback on the last typed answer stays until the next one, but not into a new round.
    if (m_pFeedback && run().passPosition() == 1 && run().passRightFirstTry() == 0 && run().passMissed().isEmpty())
        m_pFeedback->clear();
    if (typedAnswers())
        m_pTyped->setFocus();
}

// The question is in type A and the answer in type B, so the typed text and the feedback, which
// quotes the word, take the font of type B.
void CWordQuizView::typeFontsApplied(int typeA, int typeB) {
    m_pQuestion->setFont(quizTypeFont(typeA));
    m_pQuestion->update();
    if (m_pTyped) {
        const QFont answer = quizTypeFont(typeB);
        m_pTyped->setFont(answer);
        m_pFeedback->setFont(answer);
    }
}
