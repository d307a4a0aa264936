/*
 * Lets the learner pick the two text types of a word quiz and start reviews or repeat rounds. The
 * document holds the types in force; the lists, pictures and labels are redrawn from it, so a
 * refused choice is undone by selecting the document's type again. Type changes go through
 * OnTypeAChanged or OnTypeBChanged to applyTypeA or applyTypeB, which update the document and then
 * call RefreshPane. Reviews and repeats first write the family's question file and then tell the
 * quiz view to begin. When the view signals the end of a round, roundEnded brings the counts up to
 * date.
 */
#include "QuizSetup6View.h"

#include "QuizDoc.h"
#include "QuizView.h"
#include "WordQuizView.h"
#include "WordReview.h"
#include "core/Settings.h"
#include "course/TextTypes.h"
#include "course/TypePictureList.h"
#include "data/FamilyFiles.h"
#include "data/RecordFiles.h"
#include "platform/CmdTarget.h"
#include "platform/Resources.h"
#include "platform/SaveFile.h"
#include "platform/System.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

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

    // The lists are only created here; initTypes fills them and shows the document's types.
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
        // The headings are hidden rather than left out, so that both member pointers stay valid
        // for the grid below and for derived panes.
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
    m_pReviewArea = makeReviewArea();
    // Row 4, spanning both columns, so the review controls sit under the two type lists.
    types->addWidget(m_pReviewArea, 4, 0, 1, 2);
    layOut(types);

    // Row -1 means that nothing is selected, as after the list is emptied; it is no choice by the
    // learner and is not passed on.
    connect(m_lstTypes, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            OnTypeAChanged();
    });
    connect(m_lstTypesB, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            OnTypeBChanged();
    });
}

// Builds the controls in the order they appear from top to bottom. Each setting is read into its
// control before the change signal is connected, so building the pane neither writes the settings
// back nor asks for the counts too early.
QWidget* CQuizSetup6View::makeReviewArea() {
    auto* area = new QWidget(form());
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, isSmall() ? 2 : 6, 0, 0);
    column->setSpacing(isSmall() ? 2 : 4);
    // One above the other: the pane is narrow.
    const auto button = [&](int id, int textId, int tipId) {
        auto* b = new QPushButton(loadString(textId), area);
        setControlId(b, id);
        b->setToolTip(loadString(tipId));
        bindButtonCommand(b, this);
        column->addWidget(b);
    };
    button(IDC_REVIEW, IDS_REVIEW, IDS_REVIEW_TIP);
    button(IDC_REPEAT, IDS_REPEAT_MISTAKES, IDS_REPEAT_TIP);

    auto* perDay = new QHBoxLayout;
    auto* perDayLabel = new QLabel(loadString(IDS_NEW_PER_DAY), area);
    m_spinNewPerDay = new QSpinBox(area);
    setControlId(m_spinNewPerDay, IDC_NEW_PER_DAY);
    // The range has to come before the value: a spin box forces a value into the range it has at
    // that moment, and its default upper limit is 99.
    m_spinNewPerDay->setRange(settings::QuizNewWordsPerDay.range.low, settings::QuizNewWordsPerDay.range.high);
    m_spinNewPerDay->setValue(settings::readInt(settings::QuizNewWordsPerDay, kDefaultNewWordsPerDay));
    perDayLabel->setBuddy(m_spinNewPerDay);
    perDay->addWidget(perDayLabel);
    perDay->addWidget(m_spinNewPerDay);
    perDay->addStretch(1);
    column->addLayout(perDay);
    connect(m_spinNewPerDay, &QSpinBox::valueChanged, this, [this](int value) {
        settings::writeInt(settings::QuizNewWordsPerDay, value);
        // The new limit is stored first, so anything that reads the setting from here on sees it.
        refreshReviewCounts();
    });

    m_chkTyped = new QCheckBox(loadString(IDS_TYPED_ANSWERS), area);
    setControlId(m_chkTyped, IDC_TYPED);
    m_chkTyped->setChecked(settings::readInt(settings::QuizTypedAnswers, 0) == 1);
    column->addWidget(m_chkTyped);
    connect(m_chkTyped, &QCheckBox::toggled, this, [this](bool typed) {
        settings::writeInt(settings::QuizTypedAnswers, typed ? 1 : 0);
        // The setting is stored even when there is no quiz view; an existing view is told at once,
        // so the change does not wait for the next round.
        if (CQuizView* view = quizView())
            view->setTypedAnswers(typed);
    });

    m_pReviewCounts = new QLabel(area);
    setControlId(m_pReviewCounts, IDC_REVIEW_COUNTS);
    m_pReviewNext = new QLabel(area);
    setControlId(m_pReviewNext, IDC_REVIEW_NEXT);
    for (QLabel* label : {m_pReviewCounts, m_pReviewNext}) {
        // Plain text keeps the label from interpreting its string as markup.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        column->addWidget(label);
    }
    // Stays hidden until showForecast has something to put in it; OnReview hides it again when a
    // review starts.
    m_pReviewNext->hide();

    onCommand(IDC_REVIEW, [this] { OnReview(); });
    onCommand(IDC_REPEAT, [this] { OnRepeatMistakes(); });
    return area;
}

void CQuizSetup6View::initTypes() {
    for (CTypePictureList* list : {m_lstTypes, m_lstTypesB}) {
        // Emptying and refilling a list can change its current row. With the signals blocked, that
        // does not reach OnTypeAChanged or OnTypeBChanged, which could show a message or restart
        // the quiz.
        const QSignalBlocker blocker(list);
        list->clear();
        list->FillTypePictures();
    }
    showTypes();
    // The unit test keeps to its unit: no review there.
    m_pReviewArea->setVisible(family() == 6);
    // Once the window is up: the quiz view reads the memory then, and tells of a damaged file over its window.
    if (family() == 6)
        QMetaObject::invokeMethod(
            this, [this] { refreshReviewCounts(); }, Qt::QueuedConnection);
}

void CQuizSetup6View::selectType(CTypePictureList* list, int type) {
    // Undoing a choice goes through here from inside the change handlers, so without the blocker
    // the handler would be entered again for the old type. A type without a row clears the
    // selection instead of leaving the previous one standing.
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
    // The stored type is passed, not the shown one: with a stored type outside the text types,
    // picture and label show type 0 but no row is selected.
    selectType(m_lstTypes, doc->m_wTypeA);
    selectType(m_lstTypesB, doc->m_wTypeB);
}

void CQuizSetup6View::RefreshPane() {
    showTypes();
    if (family() == 6)
        refreshReviewCounts();
    // The quiz view takes up the fonts of the types (its update).
    if (CQuizDoc* doc = GetDocument())
        doc->UpdateAllViews(this);
}

// ---- the types ------------------------------------------------------------------------------------------------

void CQuizSetup6View::OnTypeAChanged() {
    // Checks the new row in three steps: no row or the same type as B, a pair with a word list,
    // and a pair without one. The first and last put the old selection back and ask; only the
    // middle one applies the type straight away. For example, with A = 2 and B = 5, choosing 5
    // moves the list back to 2, and OK then makes both types 5.
    CQuizDoc* doc = GetDocument();
    if (!doc)
        return;
    const int sel = m_lstTypes->currentRow();
    if (sel == -1 || sel == doc->m_wTypeB) {
        // Done before the message, because currentRow would otherwise go on showing a type that is
        // not in force. The choice itself survives in sel.
        selectType(m_lstTypes, doc->m_wTypeA);
        const int answer = messageBox(loadString(IDS_SETUP_SAME_TYPES), QString(), MB_OKCANCEL | MB_ICONSTOP);
        // With no type chosen there is nothing to apply.
        if (answer == IDOK && sel >= 0)
            applyTypeA(sel);
        return;
    }
    if (!GetWordListPath(sel, doc->m_wTypeB).isEmpty()) {
        applyTypeA(sel);
        // The quiz restarts after applyTypeA, so that it starts with the new type already in the
        // document.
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
    // Callers have already made sure that there is a document and that sel is a real row; neither
    // is checked again here.
    CQuizDoc* doc = GetDocument();
    // Must come before RefreshPane, which reads the types back from the document and would
    // otherwise select the old one again.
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
    // Unlike type A, a type B that is refused cannot be confirmed: each refusal restores the
    // selection and returns without touching the document's type.
    const int sel = m_lstTypesB->currentRow();
    if (sel == -1) {
        selectType(m_lstTypesB, doc->m_wTypeB);
        return;
    }
    // Taken through shownType, so the messages name type 0 when the stored type is outside the
    // text types, matching what the pane shows.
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
    // As in applyTypeA, the document is changed first because RefreshPane redraws from it.
    doc->m_wTypeB = std::uint16_t(sel);
    LoadTypePicture(sel, m_btnTypeB);
    RefreshPane();
    m_pTypeLabel->setText(GetTypeCaption(doc->m_wTypeA));
    m_pTypeBLabel->setText(GetTypeCaption(doc->m_wTypeB));
}

// ---- the review ------------------------------------------------------------------------------------------------

WordMemory* CQuizSetup6View::courseWords(ReviewWords* words) {
    // Fills words and returns the memory it was matched against. On null, words is left as the
    // caller made it, so callers test the pointer before using either. The memory is reached
    // through the quiz view and is not the caller's to delete.
    CQuizView* view = quizView();
    const CQuizDoc* doc = GetDocument();
    if (!view || !doc)
        return nullptr;
    // The flag is set on the first call that finds a view, so the signal is connected once.
    // Connecting on each call would make roundEnded run several times for one round.
    if (!std::exchange(m_bViewConnected, true))
        connect(view, &CQuizView::roundEnded, this, &CQuizSetup6View::roundEnded);
    WordMemory& memory = view->wordMemory().memory();
    *words = matchWordList(memory, GetWordListPath(doc->m_wTypeA, doc->m_wTypeB), doc->m_wTypeA, doc->m_wTypeB);
    return &memory;
}

void CQuizSetup6View::showCounts(const ReviewChoice& choice) {
    m_pReviewCounts->setText(loadString(IDS_REVIEW_COUNTS).arg(choice.dueCount).arg(choice.newCount));
}

void CQuizSetup6View::showForecast(const WordMemory& memory, const ReviewWords& words) {
    // Covers only the words of the current type pair, since words comes from their word list.
    const DueForecast next = forecastDue(memory, words.indexes, currentTime());
    m_pReviewNext->setText(loadString(IDS_REVIEW_NEXT).arg(next.tomorrow).arg(next.week));
    m_pReviewNext->show();
}

void CQuizSetup6View::refreshReviewCounts() {
    ReviewWords words;
    // Without a quiz view or document the label keeps its last text.
    if (const WordMemory* memory = courseWords(&words))
        showCounts(chooseReviewWords(*memory, words.indexes, currentTime(), 0));
}

void CQuizSetup6View::roundEnded() {
    // Cleared before the early return below, so a review's mark cannot carry over to a later
    // round.
    const bool review = std::exchange(m_bReviewing, false);
    ReviewWords words;
    const WordMemory* memory = courseWords(&words);
    if (!memory)
        return;
    showCounts(chooseReviewWords(*memory, words.indexes, currentTime(), 0));
    if (review)
        showForecast(*memory, words);
}

bool CQuizSetup6View::writeQuestions(const QList<QuestionRecord>& questions) {
    const std::optional<QByteArray> bytes = questionFileOf(questions);
    // If the questions cannot be turned into bytes, no write is tried and result keeps its initial
    // state for the message.
    WriteResult result;
    if (bytes && writeFileWhole(questionFilePath(family()), *bytes, {}, &result))
        return true;
    messageBox(loadString(IDS_SETUP_NOT_SAVED).arg(writeFailureReason(result)), QString(), MB_OK | MB_ICONSTOP);
    return false;
}

void CQuizSetup6View::OnReview() {
    ReviewWords words;
    const WordMemory* memory = courseWords(&words);
    if (!memory)
        return;
    const ReviewPlan plan = planReview(
        *memory, words, settings::readInt(settings::QuizNewWordsPerDay, kDefaultNewWordsPerDay), currentTime());
    // Shown before the empty check, so the counts are current even when there is nothing to ask.
    showCounts(plan.choice);
    if (plan.questions.isEmpty()) {
        // Must precede the message, which takes its second paragraph from the text that
        // showForecast puts in the label.
        showForecast(*memory, words);
        messageBox(loadString(IDS_NOTHING_DUE) + QLatin1String("\n\n") + m_pReviewNext->text(), QString(),
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    QList<QuestionRecord> questions;
    questions.reserve(plan.questions.size());
    for (const WordRecord& word : plan.questions)
        questions.append(QuestionRecord::fromWord(word));
    // A failed write ends here, with the forecast and the review mark untouched and no round
    // started.
    if (!writeQuestions(questions))
        return;
    m_pReviewNext->hide();
    m_bReviewing = true;
    // Needs no null check: courseWords returned a memory above, which it does only when there is a
    // quiz view.
    CQuizView* view = quizView();
    view->ApplyTypeFont(false);
    // An ordered round keeps the plan's sequence; an ordinary one would draw the questions at
    // random.
    view->OnNewOrderedRound();
}

void CQuizSetup6View::OnRepeatMistakes() {
    CQuizView* view = quizView();
    if (!view)
        return;
    // Fetched before writeQuestions replaces the question file from which the new round is to be
    // asked.
    const QList<QuestionRecord> missed = view->missedQuestions();
    if (missed.isEmpty()) {
        messageBox(loadString(IDS_NOTHING_MISSED), QString(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!writeQuestions(missed))
        return;
    // A repeat round is not a review, so roundEnded will update the counts but show no forecast.
    m_bReviewing = false;
    view->ApplyTypeFont(false);
    view->OnNewRound();
}
