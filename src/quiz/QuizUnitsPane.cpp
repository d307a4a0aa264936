/*
 * Lets the learner put course units into an ordered list and turns the words of those units into
 * the question file that the quiz view reads. The constructor makes the widgets and binds the
 * commands, layOut is a separate later step that places them, and OnInitialUpdate fills them. The
 * rows of the chosen list are the working copy of the choice: adding, removing and moving change
 * them and end in chosenListChanged. StartQuiz passes them through buildFiles to disk first, and
 * then has the view start a round from the new file or hides it and shows a message.
 */
#include "QuizUnitsPane.h"

#include "QuizDoc.h"
#include "QuizView.h"
#include "core/Resource.h"
#include "core/Settings.h"
#include "course/TypePictureList.h"
#include "data/FamilyFiles.h"
#include "data/QuizFiles.h"
#include "data/RecordFiles.h"
#include "widgets/NoticePopup.h"
#include "platform/CmdTarget.h"
#include "platform/Frame.h"
#include "platform/Resources.h"
#include "platform/System.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

using namespace platform;

namespace {

// The list of chosen units keeps each item's whole text (title, tab, index, line feed) as its data and shows the
// title. A unit-list file keeps the titles in the language of the day it was written: a unit of the catalogue
// gets its title in the interface language, for the list and for the next file; an index beyond the catalogue
// keeps the stored title.
QListWidgetItem* makeChosenItem(const QString& stored) {
    QString item = stored;
    const int unit = unitNumberOfItem(stored);
    if (unit >= 0 && unit < GetUnitCount()) {
        const QString title = textAsField(GetUnitTitle(unit));
        // An empty catalogue title leaves the stored item whole, so the row is not blank.
        // Otherwise only the title changes: "Old", tab, 3, line feed becomes "New", tab, 3, line
        // feed when unit 3 is now called "New".
        if (!title.isEmpty())
            item = title + QLatin1Char('\t') + GetTextField(stored, 2) + QLatin1Char('\n');
    }
    // Made without a parent list: the caller hands the item to m_pChosen, which then owns it.
    auto* widgetItem = new QListWidgetItem(GetTextField(item, 1));
    widgetItem->setData(Qt::UserRole, item);
    return widgetItem;
}

QPushButton* makeButton(QWidget* parent, int id, int textId, int tipId = 0) {
    auto* button = new QPushButton(loadString(textId), parent);
    setControlId(button, id);
    if (tipId != 0)
        button->setToolTip(loadString(tipId));
    return button;
}

} // namespace

// m_bSmall is read back from the template that the base class was given, so the screen height is
// asked once. A derived pane that passes the same template twice gets the small layout on every
// screen.
CQuizUnitsPane::CQuizUnitsPane(int template480, int templateOther)
    : CFormView(GetSystemMetrics(SM_CYSCREEN) == 480 ? template480 : templateOther)
    , m_bSmall(templateId() == template480) {
    QWidget* page = form();
    m_pShowFlag = new QCheckBox(loadString(IDS_SETUP_SHOW_FLAG), page);
    setControlId(m_pShowFlag, IDC_SHOW_FLAG);
    m_pShowFlag->setToolTip(loadString(IDS_SETUP_SHOW_FLAG_TIP));
    m_pUnits = new QListWidget(page);
    setControlId(m_pUnits, IDC_UNITS);
    m_pChosen = new QListWidget(page);
    setControlId(m_pChosen, IDC_CHOSEN);
    for (QListWidget* list : {m_pUnits, m_pChosen}) {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setMinimumHeight(m_bSmall ? 40 : 48);
    }
    m_pUnitsCaption = makeCaption(page, IDS_SETUP_COURSE_UNITS);
    m_pChosenCaption = makeCaption(page, IDS_SETUP_QUIZ_UNITS);
    // The lists borrow their accessible names from the captions, so the captions must exist by
    // now.
    m_pUnits->setAccessibleName(m_pUnitsCaption->text());
    m_pChosen->setAccessibleName(m_pChosenCaption->text());
    m_pStart = makeButton(page, IDC_START, IDS_SETUP_START);
    // The layout for 480-pixel screens puts the four moving buttons in one row under short labels.
    m_moveButtons = {
        makeButton(page, IDC_ADD, m_bSmall ? IDS_SETUP_ADD_SHORT : IDS_SETUP_ADD, IDS_SETUP_ADD_TIP),
        makeButton(page, IDC_REMOVE, m_bSmall ? IDS_SETUP_REMOVE_SHORT : IDS_SETUP_REMOVE, IDS_SETUP_REMOVE_TIP),
        makeButton(page, IDC_UP, m_bSmall ? IDS_SETUP_UP_SHORT : IDS_SETUP_UP, IDS_SETUP_UP_TIP),
        makeButton(page, IDC_DOWN, m_bSmall ? IDS_SETUP_DOWN_SHORT : IDS_SETUP_DOWN, IDS_SETUP_DOWN_TIP),
    };
    bindButtonCommand(m_pShowFlag, this);
    bindButtonCommand(m_pStart, this);
    for (QPushButton* button : m_moveButtons)
        bindButtonCommand(button, this);

    // OnAddUnit takes the current item, so the clicked one is made current first.
    connect(m_pUnits, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        m_pUnits->setCurrentItem(item);
        OnAddUnit();
    });
    // OnRemoveUnit deletes the row it works on: item must not be used after that call.
    connect(m_pChosen, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        m_pChosen->setCurrentItem(item);
        OnRemoveUnit();
    });

    // ID_SETUP_START is also the command that OnInitialUpdate posts to open the first round.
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

// To be called once for a pane, as a QWidget keeps the first layout it is given.
void CQuizUnitsPane::layOut(QLayout* typeArea) {
    QWidget* page = form();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(m_bSmall ? 3 : 6);
    if (typeArea)
        layout->addLayout(typeArea);
    layout->addWidget(m_pShowFlag);
    layout->addWidget(m_pUnitsCaption);
    // Both lists have stretch 1 and share the height that the other controls leave over.
    layout->addWidget(m_pUnits, 1);
    auto* moveRow = new QHBoxLayout;
    moveRow->addWidget(m_moveButtons[0]);
    moveRow->addWidget(m_moveButtons[1]);
    // On the small form orderRow is moveRow itself, which puts all four buttons in one row. That
    // is why orderRow is added to the layout further down only when the form is not small: the
    // same row must not be added twice.
    auto* orderRow = m_bSmall ? moveRow : new QHBoxLayout;
    orderRow->addWidget(m_moveButtons[2]);
    orderRow->addWidget(m_moveButtons[3]);
    layout->addLayout(moveRow);
    layout->addWidget(m_pChosenCaption);
    layout->addWidget(m_pChosen, 1);
    if (!m_bSmall)
        layout->addLayout(orderRow);
    layout->addWidget(m_pStart);
    // Tab goes down the pane as it is laid out: the moving buttons between the two lists (all four there on a
    // 480-pixel screen), the start button last.
    QList<QWidget*> order = {m_pShowFlag, m_pUnits, m_moveButtons[0], m_moveButtons[1]};
    if (m_bSmall)
        order << m_moveButtons[2] << m_moveButtons[3] << m_pChosen;
    else
        order << m_pChosen << m_moveButtons[2] << m_moveButtons[3];
    order << m_pStart;
    // Each call places one widget after its predecessor, so the pairs are linked from front to
    // back: eight widgets take seven calls.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

QLabel* CQuizUnitsPane::makeCaption(QWidget* parent, int textId) {
    auto* label = new QLabel(loadString(textId), parent);
    label->setWordWrap(true);
    return label;
}

QPushButton* CQuizUnitsPane::makeTypeButton(QWidget* parent, int id) {
    auto* button = new QPushButton(parent);
    setControlId(button, id);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

CTypePictureList* CQuizUnitsPane::makeTypeList(QWidget* parent, int id, int tipId, bool small) {
    auto* list = new CTypePictureList(parent);
    setControlId(list, id);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Gives 2 * 40 + 4 = 84 pixels on the small form and 3 * 40 + 4 = 124 otherwise.
    list->setFixedHeight((small ? 2 : 3) * 40 + 4);
    list->setToolTip(loadString(tipId));
    list->setAccessibleName(loadString(tipId));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

CQuizDoc* CQuizUnitsPane::GetDocument() const {
    // Null without a document and also for a document of another class, so callers test the
    // result.
    return dynamic_cast<CQuizDoc*>(CView::GetDocument());
}

CQuizView* CQuizUnitsPane::quizView() const {
    const CQuizDoc* doc = GetDocument();
    return doc ? doc->FindView<CQuizView>() : nullptr;
}

void CQuizUnitsPane::OnInitialUpdate() {
    auto notice = std::make_unique<CNoticePopup>(res::IDS_NOTICE, QString());
    notice->BeginWaitCursor();
    initTypes();

    const CQuizDoc* doc = GetDocument();
    m_pShowFlag->setChecked((doc ? doc->m_nShowFlag : 1) == 1);
    showStartButton();
    SetCaption();

    m_pUnits->clear();
    const int units = GetUnitCount();
    for (int u = 0; u < units; ++u) {
        // Shown as the chosen list and the unit-list file will hold it.
        auto* item = new QListWidgetItem(textAsField(GetUnitTitle(u)), m_pUnits);
        // The role holds a plain catalogue index here but the whole item text in the chosen list.
        // Rows can't be passed from one list to the other as they are; OnAddUnit converts them.
        item->setData(Qt::UserRole, u);
    }
    FillChosenList();

    notice->DestroyWindow();
    notice->EndWaitCursor();
    // Queued, so StartQuiz runs after this method has returned. The show flag is not asked: a quiz
    // is started on opening even when the flag is 0.
    postCommand(this, res::ID_SETUP_START);
}

void CQuizUnitsPane::OnUpdate(CView* sender, long hint, QObject* hintObject) {
    CFormView::OnUpdate(sender, hint, hintObject);
    // Only a repaint: the lists are not refilled, so changes to the chosen units that are not yet
    // in the file survive.
    Invalidate(true);
}

void CQuizUnitsPane::OnDraw(CDC*) {}

void CQuizUnitsPane::SetCaption() {
    if (CMDIChildWnd* frame = GetParentFrame())
        frame->SetWindowText(textBeforeLineFeed(loadString(res::kindTitleString(family()))));
}

void CQuizUnitsPane::showStartButton() {
    const CQuizDoc* doc = GetDocument();
    m_pStart->setVisible(!(doc && doc->m_nShowFlag == 1));
}

void CQuizUnitsPane::OnToggleShowFlag() {
    CQuizDoc* doc = GetDocument();
    if (!doc)
        return;
    // Any value other than 0 turns into 0. Switching to 1 hides the start button but starts
    // nothing by itself; the next change of the chosen units does.
    doc->m_nShowFlag = doc->m_nShowFlag == 0 ? 1 : 0;
    m_pShowFlag->setChecked(doc->m_nShowFlag == 1);
    showStartButton();
}

void CQuizUnitsPane::FillChosenList() {
    setChosenItems(chosenItemsOfUnitList(unitListFilePath(family())));
}

// Does not call chosenListChanged, so filling the list from a file starts no quiz. Order and
// duplicates are kept.
void CQuizUnitsPane::setChosenItems(const QStringList& items) {
    m_pChosen->clear();
    for (const QString& item : items)
        m_pChosen->addItem(makeChosenItem(item));
}

QStringList CQuizUnitsPane::chosenItems() const {
    QStringList items;
    // Read from the data and not from the visible text, which lacks the index.
    for (int i = 0; i < m_pChosen->count(); ++i)
        items.append(m_pChosen->item(i)->data(Qt::UserRole).toString());
    return items;
}

void CQuizUnitsPane::OnAddUnit() {
    const QListWidgetItem* unit = m_pUnits->currentItem();
    if (unitsFixed() || !unit)
        return;
    m_pChosen->addItem(makeChosenItem(chosenUnitItem(unit->text(), unit->data(Qt::UserRole).toInt())));
    // The new row becomes current, so the remove and move buttons act on it next.
    m_pChosen->setCurrentRow(m_pChosen->count() - 1);
    chosenListChanged();
}

void CQuizUnitsPane::OnRemoveUnit() {
    const int row = m_pChosen->currentRow();
    if (unitsFixed() || row < 0)
        return;
    // takeItem gives up the list's ownership, so the item has to be deleted here.
    delete m_pChosen->takeItem(row);
    chosenListChanged();
}

void CQuizUnitsPane::OnMoveUnit(int delta) {
    const int row = m_pChosen->currentRow();
    const int target = row + delta;
    // The row needs its own test: with nothing selected it is -1, and moving down would give
    // target 0, which passes the range checks.
    if (unitsFixed() || row < 0 || target < 0 || target >= m_pChosen->count())
        return;
    QListWidgetItem* item = m_pChosen->takeItem(row);
    // The target counts rows after the removal, which is right in both directions: moving A down
    // in A, B, C leaves B, C, and inserting at 1 gives B, A, C.
    m_pChosen->insertItem(target, item);
    m_pChosen->setCurrentRow(target);
    chosenListChanged();
}

void CQuizUnitsPane::chosenListChanged() {
    const CQuizDoc* doc = GetDocument();
    // While the flag is not 1 the change stays in the list alone until a start writes the files.
    if (doc && doc->m_nShowFlag == 1)
        StartQuiz();
}

int CQuizUnitsPane::BuildQuestionFile() {
    return buildFiles().written;
}

QuestionFileResult CQuizUnitsPane::buildFiles() {
    const CQuizDoc* doc = GetDocument();
    if (!doc)
        return {};
    const QString wordList = GetWordListPath(doc->m_wTypeA, doc->m_wTypeB);
    // Ends before the notice comes up and before either file is touched.
    if (wordList.isEmpty())
        return {};
    auto notice = std::make_unique<CNoticePopup>(res::IDS_NOTICE, QString());
    // Undone by hand after the build: a return added in between must also destroy the notice and
    // end the wait cursor.
    notice->BeginWaitCursor();
    QuestionFileJob job;
    job.wordListPath = wordList;
    job.items = chosenItems();
    job.unitStem = [](int u) { return GetCatalogueField(u, -1); };
    job.courseDirectory = settings::readString(settings::CourseDirectory, settings::defaultCourseDirectory());
    job.questionPath = questionFilePath(family());
    job.unitListPath = unitListFilePath(family());
    job.picturesOnly = questionsNeedPictures();
    const QuestionFileResult result = buildQuestionFile(job);
    notice->DestroyWindow();
    notice->EndWaitCursor();
    return result;
}

void CQuizUnitsPane::StartQuiz() {
    const QuestionFileResult files = buildFiles();
    CQuizView* view = quizView();
    if (files.write.ok() && files.written > 0) {
        if (view) {
            // Goes before the new round, because it stores the document's types in the settings
            // and sets the answer font for the first question. OnNewRound then counts the
            // questions in the file just written and loads one of them.
            view->ApplyTypeFont(false);
            view->OnNewRound();
        }
        return;
    }
    // Hiding also withdraws an open question, uncounted, before the message comes up.
    if (view)
        view->HideQuiz();
    // A file that could not be written is no fault of the chosen units.
    const QString text = files.write.ok() ? loadString(IDS_SETUP_NO_QUESTIONS)
                                          : loadString(IDS_SETUP_NOT_SAVED).arg(writeFailureReason(files.write));
    messageBox(text, QString(), MB_OK | MB_ICONSTOP);
}
