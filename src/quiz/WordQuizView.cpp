#include "WordQuizView.h"

#include "QuizDoc.h"
#include "WrongAnswerDialog.h"
#include "data/RecordFiles.h"
#include "data/Records.h"
#include "platform/CmdTarget.h"
#include "platform/System.h"

#include <QLabel>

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
    layoutControls(templateId() == IDD_480, m_pQuestion);
}

QString CWordQuizView::answerOf(const QuestionRecord& question) const {
    return question.szTextB;
}

QString CWordQuizView::choiceWordListPath() const {
    const CQuizDoc* doc = GetDocument();
    return doc ? WordListFilePath(doc->m_wTypeA, doc->m_wTypeB) : QString();
}

void CWordQuizView::questionLoaded(const QString& text) {
    m_pQuestion->setText(text);
}

void CWordQuizView::typeFontsApplied(int typeA, int /*typeB*/) {
    m_pQuestion->setFont(quizTypeFont(typeA));
    m_pQuestion->update();
}
