#include "QuizView.h"

#include "QuizDoc.h"
#include "QuizUnitsPane.h"
#include "WrongAnswerDialog.h"
#include "core/CommonTexts.h"
#include "core/QuizFamilies.h"
#include "core/Resource.h"
#include "core/Settings.h"
#include "data/CoursePaths.h"
#include "data/FamilyFiles.h"
#include "data/QuizFiles.h"
#include "data/ScoreHistory.h"
#include "data/ScoreReport.h"
#include "widgets/MediaPanel.h"
#include "widgets/NoticePopup.h"
#include "platform/CmdTarget.h"
#include "platform/DC.h"
#include "platform/Frame.h"
#include "platform/PlainText.h"
#include "platform/Profile.h"
#include "platform/Resources.h"
#include "platform/SaveFile.h"
#include "platform/Sound.h"
#include "platform/System.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <utility>

using namespace platform;

namespace {

// The sizes of the two form layouts.
struct QuizLayout {
    int margin;
    int spacing;
    QSize answer;
};

QuizLayout layoutOf(bool small) {
    if (small)
        return {10, 6, QSize(200, 40)};
    return {24, 10, QSize(320, 52)};
}

bool fileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString margin() {
    return QLatin1String(kSentenceMargin);
}

} // namespace

QString quizScoreLine(int correct, int asked, int percent) {
    const QString number = loadString(IDS_NUMBER_PATTERN);
    const QString a = number.arg(correct);
    const QString b = number.arg(asked);
    const QString p = loadString(IDS_PERCENT_PATTERN).arg(percent);
    return loadString(correct > 1 ? IDS_SCORE_MANY : IDS_SCORE_ONE).arg(a, b) + margin() +
           loadString(IDS_SCORE_PERCENT).arg(p);
}

QString writeFailureReason(const WriteResult& result) {
    switch (result.fault) {
    case WriteFault::DiskFull:
        return loadString(IDS_WRITE_DISK_FULL);
    case WriteFault::FileTooLarge:
        return loadString(IDS_WRITE_TOO_LARGE);
    case WriteFault::NotWritable:
        return loadString(IDS_WRITE_NOT_WRITABLE);
    case WriteFault::NoFolder:
        return loadString(IDS_WRITE_NO_FOLDER);
    case WriteFault::NotReadable:
        return loadString(IDS_WRITE_NOT_READABLE);
    case WriteFault::None:
    case WriteFault::Other:
        break;
    }
    return loadString(IDS_WRITE_OTHER).arg(result.systemText);
}

CQuizView::CQuizView(int family, int templateId)
    : CFormView(templateId)
    , m_nFamily(family) {
    QWidget* page = form();
    m_pScore = new QLabel(page);
    setControlId(m_pScore, IDC_SCORE);
    m_pScore->setTextFormat(Qt::PlainText);
    QFont scoreFont = m_pScore->font();
    scoreFont.setPointSizeF(scoreFont.pointSizeF() * 1.2);
    scoreFont.setBold(true);
    m_pScore->setFont(scoreFont);
    m_pProgress = new QLabel(page);
    setControlId(m_pProgress, IDC_PROGRESS);
    m_pProgress->setObjectName(QStringLiteral("progressLabel"));
    m_pProgress->setTextFormat(Qt::PlainText);

    m_btnMood = new QPushButton(page);
    setControlId(m_btnMood, IDC_MOOD);
    m_btnMood->setFlat(true);
    m_btnMood->setFocusPolicy(Qt::NoFocus);
    m_btnMood->setToolTip(loadString(IDS_MOOD_TIP));
    setMood("mood1", "mood1");

    for (int slot = 0; slot < kAnswerSlotCount; ++slot) {
        auto* button = new QPushButton(page);
        setControlId(button, IDC_ANSWER_FIRST + slot);
        button->setObjectName(QStringLiteral("answerButton%1").arg(slot));
        bindButtonCommand(button, this);
        // Until the first choices are drawn a button offers nothing, as a slot without a word does.
        m_answerButtons[size_t(slot)] = button;
    }
    m_pEmptyText = new QLabel(page);
    setControlId(m_pEmptyText, IDC_EMPTY_TEXT);
    m_pEmptyText->setTextFormat(Qt::PlainText);

    onCommand(res::ID_SHOW_PICTURE, [this] { OnShowPicture(); });
    onCommand(res::ID_PLAY_SOUNDS, [this] { OnPlaySounds(); });
    onCommandRange(IDC_ANSWER_FIRST, IDC_ANSWER_LAST, [this](int) { OnAnswer(true); });
    onCommand(res::ID_NEW_ROUND, [this] { OnNewRound(); });
}

void CQuizView::OnDestroy() {
    if (std::exchange(m_bFinished, true))
        return;
    // A window closed before any answer has no run to record: it appends nothing and leaves the report as it was.
    const std::optional<QuizScore> score = m_run.finish();
    QString failure;
    WriteResult result;
    if (score && !AppendScore(m_nFamily, unitsTextFromUnitList(m_nFamily), score->setSize, score->correct,
                              score->answered, &result))
        failure = loadString(IDS_SCORE_NOT_SAVED).arg(writeFailureReason(result));
    CQuizDoc* doc = GetDocument();
    if (const QuizFamily* family = quizFamily(m_nFamily); doc && family) {
        profile().writeInt(family->section, settings::kQuizTypeA, doc->m_wTypeA);
        profile().writeInt(family->section, settings::kQuizTypeB, doc->m_wTypeB);
    }
    if (score && failure.isEmpty() && !WriteScoreReport(m_nFamily, &result) && !result.ok())
        failure = loadString(IDS_REPORT_NOT_SAVED).arg(writeFailureReason(result));
    if (failure.isEmpty())
        return;
    // While the document closes, its frame is being taken down around this view: the message waits until the
    // frame is gone.
    if (doc && doc->isClosing())
        doc->addClosingNotice(failure);
    else
        messageBox(failure, QString(), MB_OK | MB_ICONSTOP);
}

CQuizDoc* CQuizView::GetDocument() const {
    return dynamic_cast<CQuizDoc*>(CView::GetDocument());
}

void CQuizView::layoutControls(bool small, QWidget* question) {
    const QuizLayout sizes = layoutOf(small);
    m_nFormMargin = sizes.margin;
    auto* layout = new QVBoxLayout(form());
    layout->setContentsMargins(sizes.margin, sizes.margin, sizes.margin, sizes.margin);
    layout->setSpacing(sizes.spacing * 2);
    auto* scoreRow = new QHBoxLayout;
    scoreRow->setSpacing(sizes.margin);
    scoreRow->addWidget(m_pScore);
    scoreRow->addWidget(m_pProgress);
    scoreRow->addStretch(1);
    layout->addLayout(scoreRow);
    // Hidden answers and question keep their place, so that the score and the mood stay where they were when a
    // round ends.
    const auto keepPlace = [](QWidget* w) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    };
    if (question) {
        question->setFixedWidth(sizes.answer.width());
        keepPlace(question);
        layout->addWidget(question, 0, Qt::AlignLeft);
    }
    auto* row = new QHBoxLayout;
    row->setSpacing(sizes.margin);
    auto* answers = new QVBoxLayout;
    answers->setSpacing(sizes.spacing);
    if (m_pAnswerEditor) {
        m_pAnswerEditor->setFixedWidth(sizes.answer.width());
        keepPlace(m_pAnswerEditor);
        answers->addWidget(m_pAnswerEditor);
    }
    for (QPushButton* button : m_answerButtons) {
        button->setFixedSize(sizes.answer);
        keepPlace(button);
        answers->addWidget(button);
    }
    answers->addWidget(m_pEmptyText);
    row->addLayout(answers);
    row->addWidget(m_btnMood, 0, Qt::AlignTop);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);
}

QList<QRect> CQuizView::panelClearance() const {
    QList<QRect> rects;
    for (QWidget* w : form()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->isVisible())
            continue;
        QRect r = w->geometry();
        if (qobject_cast<QLabel*>(w))
            r.setWidth(std::min(r.width(), w->sizeHint().width()));
        rects.append(QRect(form()->mapToGlobal(r.topLeft()), r.size()));
    }
    return rects;
}

bool CQuizView::makeRoomForPanel(const QRect& panel) {
    QLayout* layout = form()->layout();
    const QRect page(form()->mapToGlobal(QPoint(0, 0)), form()->size());
    if (!layout || !panel.intersects(page))
        return false;
    // The controls go right of the panel; where they do not fit there, below it when they fit there, else right of
    // it all the same.
    const QMargins own(m_nFormMargin, m_nFormMargin, m_nFormMargin, m_nFormMargin);
    const QSize content = layout->minimumSize().shrunkBy(layout->contentsMargins()).grownBy(own);
    const QRect local(form()->mapFromGlobal(panel.topLeft()), panel.size());
    QMargins margins = own;
    const int beside = std::max(m_nFormMargin, local.right() + 1 + m_nFormMargin);
    const int below = std::max(m_nFormMargin, local.bottom() + 1 + m_nFormMargin);
    if (beside - m_nFormMargin + content.width() > form()->width() &&
        below - m_nFormMargin + content.height() <= form()->height())
        margins.setTop(below);
    else
        margins.setLeft(beside);
    if (margins == layout->contentsMargins())
        return false;
    layout->setContentsMargins(margins);
    layout->activate();
    return true;
}

bool CQuizView::restoreLayout() {
    QLayout* layout = form()->layout();
    const QMargins own(m_nFormMargin, m_nFormMargin, m_nFormMargin, m_nFormMargin);
    if (!layout || layout->contentsMargins() == own)
        return false;
    layout->setContentsMargins(own);
    layout->activate();
    return true;
}

void CQuizView::OnInitialUpdate() {
    m_bStarted = false;
    // Every quiz window draws another sequence of questions and answers.
    platform::srand(unsigned(currentTime()));
    auto notice = std::make_unique<CNoticePopup>(res::IDS_NOTICE, QString());
    notice->BeginWaitCursor();
    const QPixmap mood = loadPicture(QStringLiteral("mood1"));
    if (!mood.isNull())
        m_btnMood->setFixedSize(mood.size() + QSize(8, 8));
    ApplyTypeFont(true);
    ResetQuestionSet(false);
    // The notice lets queued commands run while it comes up: when the setup pane's start has already put a
    // question on screen, the first paint must not load another.
    m_bLoaded = m_run.isQuestionOpen();
    notice->DestroyWindow();
    notice->EndWaitCursor();
    makeAnswerKeys();
    // The memory is read once the window is up, so that a damaged file is told over the quiz it belongs to.
    QMetaObject::invokeMethod(
        this, [this] { m_memory.memory(); }, Qt::QueuedConnection);
}

void CQuizView::makeAnswerKeys() {
    // Keys 1 to 5 (on the keypad too) answer the five choices wherever the focus is in the quiz window; a text field
    // that has the focus keeps its digits.
    QWidget* frame = GetParentFrame();
    if (!frame || !m_answerKeys.empty())
        return;
    for (int slot = 0; slot < kAnswerSlotCount; ++slot) {
        auto* key = new QShortcut(QKeySequence(Qt::Key_1 + slot), frame);
        key->setContext(Qt::WidgetWithChildrenShortcut);
        connect(key, &QShortcut::activated, this, [this, slot] {
            QPushButton* button = m_answerButtons[size_t(slot)];
            if (button->isVisible() && button->isEnabled())
                button->click();
        });
        m_answerKeys.push_back(key);
    }
}

void CQuizView::OnUpdate(CView*, long, QObject*) {
    ApplyTypeFont(false);
    Invalidate(true);
}

void CQuizView::OnDraw(CDC*) {}

void CQuizView::OnPaint() {
    CFormView::OnPaint();
    // Loading may report a problem: the message waits until the paint is over.
    m_bPainting = true;
    if (!m_bLoaded) {
        LoadNextQuestion();
        m_bLoaded = true;
    }
    if (!m_bMediaStarted) {
        m_bMediaStarted = true;
        postCommand(this, settings::readString(settings::QuizMediaFile).isEmpty() ? res::ID_PLAY_SOUNDS
                                                                                  : res::ID_SHOW_PICTURE);
    }
    m_bPainting = false;
}

void CQuizView::message(const QString& text, unsigned type) {
    if (!m_bPainting) {
        messageBox(text, QString(), type);
        return;
    }
    QMetaObject::invokeMethod(
        this, [text, type] { messageBox(text, QString(), type); }, Qt::QueuedConnection);
}

CMediaPanel* CQuizView::mediaPanel() const {
    if (auto* owner = dynamic_cast<IMediaPanelOwner*>(GetParentFrame()))
        return owner->mediaPanel();
    return activeMediaPanel();
}

void CQuizView::hideMediaPanel() {
    if (CMediaPanel* panel = mediaPanel())
        panel->hide();
}

void CQuizView::setMood(const char* normal, const char* active) {
    // The selected (pressed) and focused looks share a picture; no disabled picture is given.
    QIcon icon;
    const QPixmap normalPicture = loadPicture(QLatin1String(normal));
    addPictureToIcon(icon, QLatin1String(normal), QIcon::Normal);
    addPictureToIcon(icon, QLatin1String(active), QIcon::Active);
    addPictureToIcon(icon, QLatin1String(active), QIcon::Selected);
    m_btnMood->setIcon(icon);
    if (!normalPicture.isNull())
        m_btnMood->setIconSize(normalPicture.size());
    // Screen readers read the mood in words (mood1, mood2, mood3), and the tool tip as its description.
    const QByteArray name(normal);
    const int moodText = IDS_MOOD_TEXT1 + (name.endsWith('2') ? 1 : name.endsWith('1') ? 0 : 2);
    m_btnMood->setAccessibleName(loadString(moodText));
    m_btnMood->setAccessibleDescription(loadString(IDS_MOOD_TIP));
    m_btnMood->setProperty("moodNormal", QLatin1String(normal));
    m_btnMood->setProperty("moodActive", QLatin1String(active));
    m_btnMood->update();
}

// ---- the question set -----------------------------------------------------------------------------------------

void CQuizView::ResetQuestionSet(bool) {
    const QString path = questionFilePath(m_nFamily);
    if (std::exchange(m_bPassAnswered, false))
        m_missedLast = std::exchange(m_missedNow, {});
    m_run.resetPass(QFileInfo::exists(path) ? qsizetype(qMin<qint64>(questionCountOfFile(path), INT_MAX)) : 0,
                    std::exchange(m_bOrderedRound, false));
}

QList<QuestionRecord> CQuizView::missedQuestions() const {
    return m_bPassAnswered ? m_missedNow : m_missedLast;
}

int CQuizView::PickUnasked() const {
    return m_run.pickUnasked([] { return platform::rand(); });
}

void CQuizView::LoadNextQuestion() {
    const QString path = questionFilePath(m_nFamily);
    const qint64 count = questionCountOfFile(path);
    // An empty question file is no question file; and a question is only drawn while one of the pass is open.
    if (count <= 0 || AllAsked()) {
        m_run.noQuestion();
        ShowQuizControls(false);
        return;
    }
    ShowQuizControls(true);
    const int questionCount = int(qMin<qint64>(count, INT_MAX));
    int current = PickUnasked();

    std::optional<QuestionRecord> question;
    if (current < questionCount) {
        question = readQuestionRecord(path, current);
    } else {
        message(loadString(IDS_INDEX_COUNT).arg(current).arg(questionCount), MB_OK);
        current = 0;
        question = readQuestionRecord(path, 0);
    }
    const QuestionRecord record = question.value_or(QuestionRecord());
    m_currentRecord = record;

    const QString text = margin() + record.szTextA + margin();
    m_run.questionLoaded(current, questionCount, margin() + answerOf(record) + margin());
    const CQuizDoc* doc = GetDocument();
    m_currentWord = WordKey{doc ? doc->m_wTypeA : 0, doc ? doc->m_wTypeB : 0, record.szTextA, record.szTextB};
    updateProgress();
    m_pEmptyText->clear();
    // The wrong-answer dialog reads both texts.
    settings::writeString(settings::QuizTextA, text);
    settings::writeString(settings::QuizTextB, m_run.rightAnswer());
    questionLoaded(text);
    BuildChoices();

    const QString unitDirectory = unitDirectoryOf(
        settings::readString(settings::CourseDirectory, settings::defaultCourseDirectory()), record.szUnit);
    m_bMediaStarted = false;

    if (record.szSound.isEmpty()) {
        settings::writeString(settings::QuizSound1, QString());
        settings::writeString(settings::QuizSound2, QString());
    } else {
        const QString first = modelRecordingPath(unitDirectory, Speaker::A, record.szSound);
        settings::writeString(settings::QuizSound1, fileExists(first) ? first : QString());
        const QString second = modelRecordingPath(unitDirectory, Speaker::B, record.szSound);
        settings::writeString(settings::QuizSound2, fileExists(second) ? second : QString());
    }

    const bool picture = showsPictures() && !record.szPicture.isEmpty();
    const QString clipPath = picture ? mediaFilePath(unitDirectory, record.szPicture, MediaKind::Clip) : QString();
    const QString stillPath = picture ? picturePath(unitDirectory, record.szPicture) : QString();
    if (fileExists(clipPath)) {
        settings::writeInt(settings::QuizMediaKind, 2);
        settings::writeString(settings::QuizMediaFile, clipPath);
    } else if (fileExists(stillPath)) {
        settings::writeInt(settings::QuizMediaKind, 1);
        settings::writeString(settings::QuizMediaFile, stillPath);
    } else {
        settings::writeString(settings::QuizMediaFile, QString());
        hideMediaPanel();
        // No panel over this question: the controls take their own places.
        restoreLayout();
    }
}

void CQuizView::BuildChoices() {
    const QString path = choiceWordListPath();
    const AnswerChoices choices = buildAnswerChoices(
        m_run.rightAnswer(), margin(), path, [] { return platform::rand(); }, choiceText());
    m_run.setRightSlot(choices.rightSlot);
    if (!choices.wordListFound) {
        // The buttons keep the texts they have.
        message(loadString(IDS_WORD_LIST_MISSING_LEAD) + path + loadString(IDS_WORD_LIST_MISSING_CLOSE), MB_OK);
        return;
    }
    for (int slot = 0; slot < kAnswerSlotCount; ++slot) {
        QPushButton* button = m_answerButtons[size_t(slot)];
        button->setText(plainButtonText(choices.texts[size_t(slot)]));
        // A slot the word list had no word left for offers nothing.
        button->setEnabled(!choices.texts[size_t(slot)].isEmpty());
    }
}

void CQuizView::ShowQuizControls(bool bShow) {
    for (int id : {IDC_MOOD, IDC_SCORE, IDC_PROGRESS}) {
        if (QWidget* control = findControl(form(), id))
            control->setVisible(bShow);
    }
    for (QPushButton* button : m_answerButtons)
        button->setVisible(bShow && !m_bTyped);
    if (m_pAnswerEditor)
        m_pAnswerEditor->setVisible(bShow && m_bTyped);
    for (QWidget* control : m_extraQuizControls)
        control->setVisible(bShow);
}

void CQuizView::setTypedAnswers(bool typed) {
    m_bTyped = typed && m_pAnswerEditor;
    // Typed answers take the place of the buttons; hidden buttons otherwise keep theirs.
    for (QPushButton* button : m_answerButtons) {
        QSizePolicy policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(!m_bTyped);
        button->setSizePolicy(policy);
    }
    if (m_run.isQuestionOpen())
        ShowQuizControls(true);
    else if (m_pAnswerEditor)
        m_pAnswerEditor->hide();
}

void CQuizView::HideQuiz() {
    hideMediaPanel();
    restoreLayout();
    ShowQuizControls(false);
    // A question withdrawn unanswered is not counted.
    m_run.withdraw();
}

// ---- media --------------------------------------------------------------------------------------------------------

void CQuizView::OnShowPicture() {
    if (settings::readString(settings::QuizMediaFile).isEmpty())
        return;
    // Called by the window command as well: the question's media are started, a paint still to come leaves them.
    m_bMediaStarted = true;
    if (CMediaPanel* panel = mediaPanel()) {
        panel->ReloadQuizMedia();
        panel->show();
        panel->update();
    }
    postCommand(this, res::ID_PLAY_SOUNDS);
}

void CQuizView::OnPlaySounds() {
    // The word, two seconds, then the second sound started without waiting; the view owns the sequence, and an
    // answer given meanwhile stops it.
    SoundSequence sequence;
    const QString first = settings::readString(settings::QuizSound1);
    if (fileExists(first))
        sequence.play(first).pause(2);
    const QString second = settings::readString(settings::QuizSound2);
    if (fileExists(second))
        sequence.playAsync(second);
    sequence.start(this);
}

// ---- answers ------------------------------------------------------------------------------------------------------

void CQuizView::OnAnswer(bool bAnswered) {
    if (bAnswered) {
        // A click that arrives when no question is open (the pass has ended, or an answer is being handled)
        // answers nothing.
        const int slot = m_nGivenSlot >= 0 ? std::exchange(m_nGivenSlot, -1) : currentCommandId() - IDC_ANSWER_FIRST;
        const QuizRun::Answer answer = m_run.answer(slot);
        if (answer == QuizRun::Answer::None)
            return;
        // Only the first answer of a question in a pass is a review of its word: one asked again after a wrong
        // answer has just been shown.
        m_bPassAnswered = true;
        if (m_run.lastAnswerWasFirst()) {
            m_memory.record(m_currentWord, answer == QuizRun::Answer::Right);
            if (answer == QuizRun::Answer::Wrong && m_currentRecord)
                m_missedNow.append(*m_currentRecord);
        }
        updateProgress();
        // The question's word stops: the answer takes effect at once.
        stopSound();
        if (answer == QuizRun::Answer::Wrong) {
            const QPointer<CQuizView> alive(this);
            CWrongAnswerDialog dialog;
            dialog.DoModal();
            if (!alive)
                return;
        }
    } else {
        m_run.withdraw();
    }

    hideMediaPanel();
    const MoodPictures mood = m_run.mood();
    setMood(mood.normal, mood.active);
    // Before the first question of the window there is no score to show (its percentage would read -1).
    m_pScore->setText(m_run.asked() > 0 ? quizScoreLine(m_run.correct(), m_run.asked(), m_run.percent()) : QString());
    if (AllAsked()) {
        // The pass is over: the answers go, the final score and its mood stay in view under the congratulation.
        HideQuiz();
        m_pScore->show();
        m_pProgress->show();
        m_btnMood->show();
        const QPointer<CQuizView> alive(this);
        emit roundEnded();
        if (!alive)
            return;
        messageBox(endOfRoundMessage(), QString(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    LoadNextQuestion();
}

void CQuizView::updateProgress() {
    if (m_run.passSize() <= 0 || m_run.passPosition() <= 0) {
        m_pProgress->clear();
        return;
    }
    m_pProgress->setText(
        loadString(IDS_QUIZ_PROGRESS).arg(m_run.passPosition()).arg(m_run.passSize()).arg(m_run.passRightFirstTry()));
}

QString CQuizView::endOfRoundMessage() const {
    const CQuizDoc* doc = GetDocument();
    QString next;
    if (doc && doc->m_nShowFlag == 0)
        next = loadString(IDS_NEXT_ROUND_START).arg(loadString(IDS_SETUP_START));
    else if (m_nFamily == 9)
        next = loadString(IDS_NEXT_ROUND_MENU); // the unit test's pane offers no choice to change
    else
        next = loadString(IDS_NEXT_ROUND_ON_CHANGE);
    return loadString(IDS_ALL_ANSWERED) + QLatin1String("\n\n") + next;
}

void CQuizView::OnAnswerGiven(bool right) {
    m_nGivenSlot = right ? m_run.rightSlot() : (m_run.rightSlot() + 1) % kAnswerSlotCount;
    OnAnswer(true);
}

void CQuizView::OnNewOrderedRound() {
    m_bOrderedRound = true;
    OnNewRound();
}

void CQuizView::OnNewRound() {
    ResetQuestionSet(true);
    // The round's first question is loaded here: a first paint still to come must not load another.
    m_bLoaded = true;
    if (AllAsked()) {
        // An empty pass: nothing to ask, and nothing was answered.
        HideQuiz();
        return;
    }
    OnAnswer(false);
}

// ---- fonts --------------------------------------------------------------------------------------------------------

void CQuizView::ApplyTypeFont(bool bInit) {
    const CQuizDoc* doc = GetDocument();
    const int typeA = doc ? doc->m_wTypeA : 15;
    const int typeB = doc ? doc->m_wTypeB : 5;
    if (!bInit && m_fontAnswer)
        m_fontAnswer.reset();
    settings::writeInt(settings::QuizTypeA, typeA);
    settings::writeInt(settings::QuizTypeB, typeB);
    m_fontAnswer = quizTypeFont(answerType(typeA, typeB));
    for (int id : {IDC_EMPTY_TEXT, 13017, 13018, 13019, 13020, 13021}) {
        if (QWidget* control = findControl(form(), id)) {
            control->setFont(*m_fontAnswer);
            control->update();
        }
    }
    typeFontsApplied(typeA, typeB);
}
