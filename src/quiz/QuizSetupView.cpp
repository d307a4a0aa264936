#include "QuizSetupView.h"

#include "PictureQuizView.h"
#include "QuizDoc.h"
#include "app/Resource.h"
#include "app/Settings.h"
#include "course/TextTypes.h"
#include "course/TypePictureList.h"
#include "data/FamilyFiles.h"
#include "data/QuizFiles.h"
#include "data/RecordFiles.h"
#include "frame/NoticePopup.h"
#include "platform/CmdTarget.h"
#include "platform/Frame.h"
#include "platform/Resources.h"
#include "platform/System.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <memory>

using namespace platform;

namespace {

constexpr int kQuizKind = 5;

// The list of chosen units keeps each item's whole text (title, tab, index, line feed) as its data and shows the
// title.
QListWidgetItem* makeChosenItem(const QString& item) {
    auto* widgetItem = new QListWidgetItem(GetTextField(item, 1));
    widgetItem->setData(Qt::UserRole, item);
    return widgetItem;
}

QLabel* makeCaption(QWidget* parent, int textId) {
    auto* label = new QLabel(loadString(textId), parent);
    label->setWordWrap(true);
    return label;
}

QPushButton* makeButton(QWidget* parent, int id, int textId, int tipId = 0) {
    auto* button = new QPushButton(loadString(textId), parent);
    setControlId(button, id);
    if (tipId != 0)
        button->setToolTip(loadString(tipId));
    return button;
}

// Height of the type list: two items in the layout for 480-pixel screens, three otherwise.
int typeListHeight(int templateId) {
    return (templateId == CQuizSetupView::IDD_480 ? 2 : 3) * 40 + 4;
}

} // namespace

CQuizSetupView::CQuizSetupView()
    : CFormView(GetSystemMetrics(SM_CYSCREEN) == 480 ? IDD_480 : IDD_OTHER) {
    setObjectName(QStringLiteral("quizSetupView"));
    QWidget* page = form();

    m_lstTypes = new CTypePictureList(page);
    setControlId(m_lstTypes, IDC_TYPE_LIST);
    m_lstTypes->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstTypes->setFixedHeight(typeListHeight(templateId()));
    m_lstTypes->setToolTip(loadString(IDS_SETUP_TYPE_TIP));
    m_lstTypes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_btnType = new QPushButton(page);
    setControlId(m_btnType, IDC_TYPE_BUTTON);
    m_btnType->setFlat(true);
    m_btnType->setFocusPolicy(Qt::NoFocus);
    m_pTypeLabel = new QLabel(page);
    setControlId(m_pTypeLabel, IDC_TYPE_LABEL);
    m_pTypeLabel->setWordWrap(true);
    m_pShowFlag = new QCheckBox(loadString(IDS_SETUP_SHOW_FLAG), page);
    setControlId(m_pShowFlag, IDC_SHOW_FLAG);
    m_pShowFlag->setToolTip(loadString(IDS_SETUP_SHOW_FLAG_TIP));
    m_pUnits = new QListWidget(page);
    setControlId(m_pUnits, IDC_UNITS);
    m_pChosen = new QListWidget(page);
    setControlId(m_pChosen, IDC_CHOSEN);
    for (QListWidget* list : {m_pUnits, m_pChosen}) {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setMinimumHeight(48);
    }
    m_pStart = makeButton(page, IDC_START, IDS_SETUP_START);
    QPushButton* add = makeButton(page, IDC_ADD, IDS_SETUP_ADD, IDS_SETUP_ADD_TIP);
    QPushButton* remove = makeButton(page, IDC_REMOVE, IDS_SETUP_REMOVE, IDS_SETUP_REMOVE_TIP);
    QPushButton* up = makeButton(page, IDC_UP, IDS_SETUP_UP, IDS_SETUP_UP_TIP);
    QPushButton* down = makeButton(page, IDC_DOWN, IDS_SETUP_DOWN, IDS_SETUP_DOWN_TIP);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{m_pShowFlag, m_pStart, add, remove, up, down})
        bindButtonCommand(b, this);

    // The layout for 480-pixel screens leaves out the heading of the type and puts the four moving buttons in one
    // row under short labels.
    const bool small = templateId() == IDD_480;
    if (small) {
        add->setText(loadString(IDS_SETUP_ADD_SHORT));
        remove->setText(loadString(IDS_SETUP_REMOVE_SHORT));
        up->setText(loadString(IDS_SETUP_UP_SHORT));
        down->setText(loadString(IDS_SETUP_DOWN_SHORT));
    }
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(small ? 3 : 6);
    if (!small)
        layout->addWidget(makeCaption(page, IDS_SETUP_ANSWERS_IN));
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(m_btnType);
    typeRow->addWidget(m_pTypeLabel, 1);
    layout->addLayout(typeRow);
    layout->addWidget(m_lstTypes);
    layout->addWidget(m_pShowFlag);
    layout->addWidget(makeCaption(page, IDS_SETUP_COURSE_UNITS));
    layout->addWidget(m_pUnits, 1);
    auto* moveRow = new QHBoxLayout;
    moveRow->addWidget(add);
    moveRow->addWidget(remove);
    auto* orderRow = small ? moveRow : new QHBoxLayout;
    orderRow->addWidget(up);
    orderRow->addWidget(down);
    layout->addLayout(moveRow);
    layout->addWidget(makeCaption(page, IDS_SETUP_QUIZ_UNITS));
    layout->addWidget(m_pChosen, 1);
    if (!small)
        layout->addLayout(orderRow);
    layout->addWidget(m_pStart);

    connect(m_lstTypes, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            OnTypeAChanged();
    });
    connect(m_pUnits, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        m_pUnits->setCurrentItem(item);
        OnAddUnit();
    });
    connect(m_pChosen, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        m_pChosen->setCurrentItem(item);
        OnRemoveUnit();
    });

    onCommand(res::ID_SETUP_START, [this] { StartQuiz(); });
    onCommand(res::ID_START_QUIZ, [this] { StartQuiz(); });
    onCommand(IDC_START, [this] { StartQuiz(); });
    onCommand(IDC_SHOW_FLAG, [this] { OnToggleShowFlag(); });
    onCommand(res::ID_TOGGLE_SHOW_FLAG, [this] { OnToggleShowFlag(); });
    onUpdate(res::ID_TOGGLE_SHOW_FLAG, [this](CCmdUI* ui) {
        const CQuizDoc* doc = GetDocument();
        ui->SetCheck(doc && doc->m_nShowFlag == 1 ? 1 : 0);
    });
    auto notAvailable = [] { messageBox(loadString(IDS_SETUP_NOT_AVAILABLE), QString(), MB_OK | MB_ICONSTOP); };
    onCommand(res::ID_QUIZ_NOTICE1, notAvailable);
    onCommand(res::ID_QUIZ_NOTICE2, notAvailable);
    onCommand(IDC_ADD, [this] { OnAddUnit(); });
    onCommand(IDC_REMOVE, [this] { OnRemoveUnit(); });
    onCommand(IDC_UP, [this] { OnMoveUnit(-1); });
    onCommand(IDC_DOWN, [this] { OnMoveUnit(1); });
}

CQuizDoc* CQuizSetupView::GetDocument() const {
    return dynamic_cast<CQuizDoc*>(CView::GetDocument());
}

void CQuizSetupView::OnInitialUpdate() {
    auto notice = std::make_unique<CNoticePopup>(res::IDS_NOTICE, QString());
    notice->BeginWaitCursor();
    const CQuizDoc* doc = GetDocument();

    {
        const QSignalBlocker blocker(m_lstTypes);
        m_lstTypes->clear();
        m_lstTypes->FillTypePictures();
        const int t = doc && doc->m_wTypeA <= 17 ? doc->m_wTypeA : 0;
        LoadTypePicture(t, m_btnType);
        m_pTypeLabel->setText(GetTypeCaption(t));
        // The current type is shown selected when the document holds one; choosing it again changes nothing.
        if (doc && doc->m_wTypeA <= 17)
            m_lstTypes->setCurrentRow(doc->m_wTypeA);
    }

    const int showFlag = doc ? doc->m_nShowFlag : 1;
    m_pShowFlag->setChecked(showFlag == 1);
    showStartButton();
    SetCaption();

    m_pUnits->clear();
    const int units = GetUnitCount();
    for (int u = 0; u < units; ++u) {
        auto* item = new QListWidgetItem(GetCatalogueField(u, 5), m_pUnits);
        item->setData(Qt::UserRole, u);
    }
    FillChosenList();

    notice->DestroyWindow();
    notice->EndWaitCursor();
    postCommand(this, res::ID_SETUP_START);
}

void CQuizSetupView::OnUpdate(CView* sender, long hint, QObject* hintObject) {
    CFormView::OnUpdate(sender, hint, hintObject);
    Invalidate(true);
}

void CQuizSetupView::OnDraw(CDC*) {}

void CQuizSetupView::SetCaption() {
    if (CMDIChildWnd* frame = GetParentFrame())
        frame->SetWindowText(textBeforeLineFeed(loadString(res::ID_OPEN_KIND5)));
}

void CQuizSetupView::showStartButton() {
    const CQuizDoc* doc = GetDocument();
    m_pStart->setVisible(!(doc && doc->m_nShowFlag == 1));
}

void CQuizSetupView::FillChosenList() {
    m_pChosen->clear();
    for (const QString& item : chosenItemsOfUnitList(unitListFilePath(kQuizKind)))
        m_pChosen->addItem(makeChosenItem(item));
}

QStringList CQuizSetupView::chosenItems() const {
    QStringList items;
    for (int i = 0; i < m_pChosen->count(); ++i)
        items.append(m_pChosen->item(i)->data(Qt::UserRole).toString());
    return items;
}

void CQuizSetupView::OnTypeAChanged() {
    CQuizDoc* doc = GetDocument();
    if (!doc)
        return;
    const int sel = m_lstTypes->currentRow();
    doc->m_wTypeA = std::uint16_t(sel);
    LoadTypePicture(sel, m_btnType);
    m_pTypeLabel->setText(GetTypeCaption(sel));
    doc->m_wTypeB = pictureQuizTypeB(doc->m_wTypeA, doc->m_wTypeB);
    profile().writeInt(settings::kKind5FamilySection, settings::kQuizTypeA, doc->m_wTypeA);
    profile().writeInt(settings::kKind5FamilySection, settings::kQuizTypeB, doc->m_wTypeB);
    if (doc->m_nShowFlag == 1)
        StartQuiz();
}

void CQuizSetupView::OnToggleShowFlag() {
    CQuizDoc* doc = GetDocument();
    if (!doc)
        return;
    doc->m_nShowFlag = doc->m_nShowFlag == 0 ? 1 : 0;
    m_pShowFlag->setChecked(doc->m_nShowFlag == 1);
    showStartButton();
    profile().writeInt(settings::kKind5FamilySection, settings::kQuizShowFlag, doc->m_nShowFlag);
}

void CQuizSetupView::OnAddUnit() {
    const QListWidgetItem* unit = m_pUnits->currentItem();
    if (!unit)
        return;
    m_pChosen->addItem(makeChosenItem(chosenUnitItem(unit->text(), unit->data(Qt::UserRole).toInt())));
    m_pChosen->setCurrentRow(m_pChosen->count() - 1);
    chosenListChanged();
}

void CQuizSetupView::OnRemoveUnit() {
    const int row = m_pChosen->currentRow();
    if (row < 0)
        return;
    delete m_pChosen->takeItem(row);
    chosenListChanged();
}

void CQuizSetupView::OnMoveUnit(int delta) {
    const int row = m_pChosen->currentRow();
    const int target = row + delta;
    if (row < 0 || target < 0 || target >= m_pChosen->count())
        return;
    QListWidgetItem* item = m_pChosen->takeItem(row);
    m_pChosen->insertItem(target, item);
    m_pChosen->setCurrentRow(target);
    chosenListChanged();
}

void CQuizSetupView::chosenListChanged() {
    const CQuizDoc* doc = GetDocument();
    if (doc && doc->m_nShowFlag == 1)
        StartQuiz();
}

int CQuizSetupView::BuildQuestionFile() {
    const CQuizDoc* doc = GetDocument();
    if (!doc)
        return 0;
    const QString wordList = GetWordListPath(doc->m_wTypeA, doc->m_wTypeB);
    if (wordList.isEmpty())
        return 0;
    auto notice = std::make_unique<CNoticePopup>(res::IDS_NOTICE, QString());
    notice->BeginWaitCursor();
    QuestionFileJob job;
    job.wordListPath = wordList;
    job.items = chosenItems();
    job.unitStem = [](int u) { return GetCatalogueField(u, -1); };
    job.courseDirectory = settings::readString(settings::CourseDirectory, settings::defaultCourseDirectory());
    job.questionPath = questionFilePath(kQuizKind);
    job.unitListPath = unitListFilePath(kQuizKind);
    job.picturesOnly = true;
    const QuestionFileResult result = buildQuestionFile(job);
    notice->DestroyWindow();
    notice->EndWaitCursor();
    return result.written;
}

void CQuizSetupView::StartQuiz() {
    const int k = BuildQuestionFile();
    const CQuizDoc* doc = GetDocument();
    CPictureQuizView* view = doc ? doc->FindView<CPictureQuizView>() : nullptr;
    if (k > 0) {
        if (view) {
            view->ApplyTypeFont(false);
            view->OnNewRound();
        }
        return;
    }
    if (view)
        view->HideQuiz();
    messageBox(loadString(IDS_SETUP_NO_QUESTIONS), QString(), MB_OK | MB_ICONSTOP);
}
