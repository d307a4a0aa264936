#include "QuizSetup6View.h"

#include "QuizDoc.h"
#include "course/TextTypes.h"
#include "course/TypePictureList.h"
#include "data/RecordFiles.h"
#include "platform/Resources.h"
#include "platform/System.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

using namespace platform;

namespace {

// The type as the pane shows it: a value outside the text types shows as type 0.
int shownType(int type) {
    return type >= 0 && type < kTextTypeCount ? type : 0;
}

} // namespace

CQuizSetup6View::CQuizSetup6View()
    : CQuizUnitsPane(IDD_480, IDD_OTHER) {
    setObjectName(QStringLiteral("quizSetup6View"));
    QWidget* page = form();
    const bool small = isSmall();

    m_lstTypes = makeTypeList(page, IDC_TYPE_LIST, IDS_SETUP6_TYPE_A_TIP, small);
    m_lstTypesB = makeTypeList(page, IDC_TYPE_B_LIST, IDS_SETUP6_TYPE_B_TIP, small);
    m_btnType = makeTypeButton(page, IDC_TYPE_BUTTON);
    m_btnTypeB = makeTypeButton(page, IDC_TYPE_B_BUTTON);
    m_pTypeLabel = new QLabel(page);
    setControlId(m_pTypeLabel, IDC_TYPE_LABEL);
    m_pTypeBLabel = new QLabel(page);
    setControlId(m_pTypeBLabel, IDC_TYPE_B_LABEL);
    for (QLabel* label : {m_pTypeLabel, m_pTypeBLabel})
        label->setWordWrap(true);
    m_pTypeCaption = makeCaption(page, IDS_SETUP6_WORDS_IN);
    m_pTypeBCaption = makeCaption(page, IDS_SETUP6_ANSWERS_IN);

    // The two types stand side by side: heading, picture, label, list. The layout for 480-pixel screens leaves out
    // the headings.
    if (small) {
        m_pTypeCaption->hide();
        m_pTypeBCaption->hide();
    }
    auto* types = new QGridLayout;
    types->setHorizontalSpacing(6);
    types->setVerticalSpacing(small ? 2 : 4);
    types->addWidget(m_pTypeCaption, 0, 0);
    types->addWidget(m_pTypeBCaption, 0, 1);
    types->addWidget(m_btnType, 1, 0, Qt::AlignLeft);
    types->addWidget(m_btnTypeB, 1, 1, Qt::AlignLeft);
    types->addWidget(m_pTypeLabel, 2, 0);
    types->addWidget(m_pTypeBLabel, 2, 1);
    types->addWidget(m_lstTypes, 3, 0);
    types->addWidget(m_lstTypesB, 3, 1);
    types->setColumnStretch(0, 1);
    types->setColumnStretch(1, 1);
    layOut(types);

    connect(m_lstTypes, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            OnTypeAChanged();
    });
    connect(m_lstTypesB, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            OnTypeBChanged();
    });
}

void CQuizSetup6View::initTypes() {
    for (CTypePictureList* list : {m_lstTypes, m_lstTypesB}) {
        const QSignalBlocker blocker(list);
        list->clear();
        list->FillTypePictures();
    }
    showTypes();
}

void CQuizSetup6View::selectType(CTypePictureList* list, int type) {
    const QSignalBlocker blocker(list);
    if (type >= 0 && type < list->count())
        list->setCurrentRow(type);
    else
        list->setCurrentRow(-1);
}

void CQuizSetup6View::showTypes() {
    const CQuizDoc* doc = GetDocument();
    if (!doc)
        return;
    // The document keeps a stored type outside the text types; the pane shows type 0 for it and selects nothing.
    const int a = shownType(doc->m_wTypeA);
    const int b = shownType(doc->m_wTypeB);
    LoadTypePicture(a, m_btnType);
    LoadTypePicture(b, m_btnTypeB);
    m_pTypeLabel->setText(GetTypeCaption(a));
    m_pTypeBLabel->setText(GetTypeCaption(b));
    selectType(m_lstTypes, doc->m_wTypeA);
    selectType(m_lstTypesB, doc->m_wTypeB);
}

void CQuizSetup6View::RefreshPane() {
    showTypes();
    // The quiz view takes up the fonts of the types (its update).
    if (CQuizDoc* doc = GetDocument())
        doc->UpdateAllViews(this);
}

// ---- the types ------------------------------------------------------------------------------------------------

void CQuizSetup6View::OnTypeAChanged() {
    CQuizDoc* doc = GetDocument();
    if (!doc)
        return;
    const int sel = m_lstTypes->currentRow();
    if (sel == -1 || sel == doc->m_wTypeB) {
        selectType(m_lstTypes, doc->m_wTypeA);
        const int answer = messageBox(loadString(IDS_SETUP_SAME_TYPES), QString(), MB_OKCANCEL | MB_ICONSTOP);
        // With no type chosen there is nothing to apply.
        if (answer == IDOK && sel >= 0)
            applyTypeA(sel);
        return;
    }
    if (!GetWordListPath(sel, doc->m_wTypeB).isEmpty()) {
        applyTypeA(sel);
        if (doc->m_nShowFlag == 1)
            StartQuiz();
        return;
    }
    // The list shows the type in force while the learner decides.
    selectType(m_lstTypes, doc->m_wTypeA);
    const QString text = loadString(IDS_SETUP_NO_WORD_LIST).arg(GetTypeCaption(sel), GetTypeCaption(doc->m_wTypeB));
    if (messageBox(text, QString(), MB_OKCANCEL | MB_ICONSTOP) == IDOK)
        applyTypeA(sel);
}

void CQuizSetup6View::applyTypeA(int sel) {
    CQuizDoc* doc = GetDocument();
    doc->m_wTypeA = std::uint16_t(sel);
    LoadTypePicture(sel, m_btnType);
    RefreshPane();
    m_pTypeLabel->setText(GetTypeCaption(doc->m_wTypeA));
    m_pTypeBLabel->setText(GetTypeCaption(doc->m_wTypeB));
}

void CQuizSetup6View::OnTypeBChanged() {
    CQuizDoc* doc = GetDocument();
    if (!doc)
        return;
    const int sel = m_lstTypesB->currentRow();
    if (sel == -1) {
        selectType(m_lstTypesB, doc->m_wTypeB);
        return;
    }
    const QString inForce = GetTypeCaption(shownType(doc->m_wTypeB));
    if (sel == doc->m_wTypeA) {
        selectType(m_lstTypesB, doc->m_wTypeB);
        messageBox(loadString(IDS_SETUP6_SAME_ANSWERS).arg(inForce), QString(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!GetWordListPath(doc->m_wTypeA, sel).isEmpty()) {
        applyTypeB(sel);
        if (doc->m_nShowFlag == 1)
            StartQuiz();
        return;
    }
    // Not applied: the list goes back to the type in force, and the learner is told why.
    m_strTypeBMessage = loadString(IDS_SETUP_NO_WORD_LIST).arg(GetTypeCaption(doc->m_wTypeA), GetTypeCaption(sel));
    selectType(m_lstTypesB, doc->m_wTypeB);
    messageBox(loadString(IDS_SETUP6_NO_ANSWER_LIST).arg(GetTypeCaption(doc->m_wTypeA), GetTypeCaption(sel), inForce),
               QString(), MB_OK | MB_ICONEXCLAMATION);
}

void CQuizSetup6View::applyTypeB(int sel) {
    CQuizDoc* doc = GetDocument();
    doc->m_wTypeB = std::uint16_t(sel);
    LoadTypePicture(sel, m_btnTypeB);
    RefreshPane();
    m_pTypeLabel->setText(GetTypeCaption(doc->m_wTypeA));
    m_pTypeBLabel->setText(GetTypeCaption(doc->m_wTypeB));
}
