/*
 * Lets the learner pick the answer type of a picture quiz and keeps that choice in the profile.
 * initTypes shows the document's type without setting off a change; after that, each newly
 * selected row runs OnTypeAChanged, which updates the document, derives type B, stores both types
 * and restarts the quiz if the show flag is 1.
 */
#include "QuizSetupView.h"

#include "QuizDoc.h"
#include "core/Settings.h"
#include "course/TextTypes.h"
#include "course/TypePictureList.h"
#include "platform/Resources.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace platform;

CQuizSetupView::CQuizSetupView()
    : CQuizUnitsPane(IDD_480, IDD_OTHER) {
    setObjectName(QStringLiteral("quizSetupView"));
    QWidget* page = form();
    m_lstTypes = makeTypeList(page, IDC_TYPE_LIST, IDS_SETUP_TYPE_TIP, isSmall());
    m_btnType = makeTypeButton(page, IDC_TYPE_BUTTON);
    m_pTypeLabel = new QLabel(page);
    setControlId(m_pTypeLabel, IDC_TYPE_LABEL);
    m_pTypeLabel->setWordWrap(true);

    // The layout for 480-pixel screens leaves out the heading of the type.
    auto* types = new QVBoxLayout;
    if (!isSmall())
        types->addWidget(makeCaption(page, IDS_SETUP_ANSWERS_IN));
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(m_btnType);
    typeRow->addWidget(m_pTypeLabel, 1);
    types->addLayout(typeRow);
    types->addWidget(m_lstTypes);
    layOut(types);

    connect(m_lstTypes, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            OnTypeAChanged();
    });
}

void CQuizSetupView::initTypes() {
    const CQuizDoc* doc = GetDocument();
    // Blocks signals to the end of the method, so that neither refilling the list nor selecting
    // the current row stores types or starts a quiz.
    const QSignalBlocker blocker(m_lstTypes);
    m_lstTypes->clear();
    m_lstTypes->FillTypePictures();
    // Type 0 stands in without a document or for a type above 17: a stored 18 shows type 0's
    // picture and caption.
    const int t = doc && doc->m_wTypeA <= 17 ? doc->m_wTypeA : 0;
    LoadTypePicture(t, m_btnType);
    m_pTypeLabel->setText(GetTypeCaption(t));
    // The current type is shown selected when the document holds one; choosing it again changes nothing.
    if (doc && doc->m_wTypeA <= 17)
        m_lstTypes->setCurrentRow(doc->m_wTypeA);
}

void CQuizSetupView::OnTypeAChanged() {
    CQuizDoc* doc = GetDocument();
    if (!doc)
        return;
    // Expects a selected row; the connected lambda passes on no negative ones.
    const int sel = m_lstTypes->currentRow();
    doc->m_wTypeA = std::uint16_t(sel);
    LoadTypePicture(sel, m_btnType);
    m_pTypeLabel->setText(GetTypeCaption(sel));
    // Type B is derived from the new type A, so this follows its assignment and precedes both
    // writes.
    doc->m_wTypeB = pictureQuizTypeB(doc->m_wTypeA, doc->m_wTypeB);
    profile().writeInt(settings::kKind5FamilySection, settings::kQuizTypeA, doc->m_wTypeA);
    profile().writeInt(settings::kKind5FamilySection, settings::kQuizTypeB, doc->m_wTypeB);
    if (doc->m_nShowFlag == 1)
        StartQuiz();
}

void CQuizSetupView::OnToggleShowFlag() {
    // The base class goes first, so that the flag stored below is the toggled one.
    CQuizUnitsPane::OnToggleShowFlag();
    if (const CQuizDoc* doc = GetDocument())
        profile().writeInt(settings::kKind5FamilySection, settings::kQuizShowFlag, doc->m_nShowFlag);
}
