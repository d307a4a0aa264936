#include "PracticeView.h"

#include "PracticePaths.h"
#include "ShadowingLoop.h"
#include "WaveView.h"
#include "core/CommonTexts.h"
#include "core/Resource.h"
#include "core/Settings.h"
#include "course/TextTypes.h"
#include "data/PlainName.h"
#include "data/RecordFiles.h"
#include "data/Records.h"
#include "platform/CmdTarget.h"
#include "platform/Document.h"
#include "platform/Frame.h"
#include "platform/LogFont.h"
#include "platform/RegularFile.h"
#include "platform/Resources.h"
#include "platform/SaveFile.h"
#include "platform/Sound.h"
#include "platform/SoundPlayer.h"
#include "platform/System.h"
#include "widgets/NoticePopup.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <utility>

using platform::CSoundPlayer;

namespace {

// Text type whose font the sentence list takes.
constexpr int kListFontType = 15;
constexpr int kMarkerCount = 5;

// The average character width as dialog units count it: the mean advance of the 52 Latin letters, rounded.
int averageCharWidth(const QFontMetrics& metrics) {
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
}

// Draws the items of the sentence list with their tabs expanded to the list's tab stops, as a list box with tab
// stops does: the sentence in the first column, the sound key at the first tab stop after it. The item keeps its
// whole text, tabs included.
class SentenceDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        // Background, selection and focus frame without the text.
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        const QRect rect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (opt.state & QStyle::State_Active) ? QPalette::Active
                                                                                : QPalette::Inactive;
        const QPalette::ColorRole role =
            (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
        QTextLayout layout(text, opt.font);
        lay(layout, opt.fontMetrics);
        painter->save();
        painter->setPen(opt.palette.color(group, role));
        painter->setClipRect(rect);
        const qreal y = rect.top() + (rect.height() - layout.boundingRect().height()) / 2;
        layout.draw(painter, QPointF(rect.left(), y));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        QTextLayout layout(opt.text, opt.font);
        const qreal width = lay(layout, opt.fontMetrics);
        const QSize base = QStyledItemDelegate::sizeHint(option, index);
        // The text margins of the style on both sides, as for a plain item.
        const int margins =
            2 * (QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1);
        return QSize(qCeil(width) + margins, base.height());
    }

private:
    // One line without wrapping, tabs at the list's tab stops; returns its natural width, the trailing tab left
    // out.
    static qreal lay(QTextLayout& layout, const QFontMetrics& metrics) {
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        QList<qreal> tabs;
        const int average = averageCharWidth(metrics);
        for (int dialogUnits : CPracticeView::kTabStops)
            tabs << qreal(dialogUnits) * average / 4;
        option.setTabArray(tabs);
        layout.setTextOption(option);
        QString text = layout.text();
        while (text.endsWith(QLatin1Char('\t')))
            text.chop(1);
        layout.setText(text);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid())
            line.setLineWidth(1e6);
        layout.endLayout();
        return line.isValid() ? line.naturalTextWidth() : 0;
    }
};

// The text of a label string as a name for the accessibility tools: without its mnemonic and colon.
QString accessibleText(int stringId) {
    QString text = platform::loadString(stringId).remove(QLatin1Char('&'));
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

QLabel* makeLabel(QWidget* parent, int stringId, QWidget* buddy) {
    auto* label = new QLabel(platform::loadString(stringId), parent);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

} // namespace

// The shadowing loop's steps in this window: the sentence list chooses, the sound layer plays the models and the
// take, and the own recording's player records.
class PracticeShadowingSteps : public ShadowingSteps {
public:
    explicit PracticeShadowingSteps(CPracticeView* view)
        : m_view(view) {
        m_clock.start();
    }

    int sentenceCount() const override { return m_view->m_pSentences->count(); }

    qint64 chooseSentence(int index) override {
        const QScopedValueRollback<bool> choosing(m_view->m_bLoopChoosing, true);
        QListWidget* list = m_view->m_pSentences;
        // As the learner's choice does: the take is saved, the sentence loaded (here without playing it).
        if (list->currentRow() != index || list->selectedItems().isEmpty())
            list->setCurrentRow(index);
        else
            m_view->OnSelChangeSentence();
        list->scrollToItem(list->item(index));
        CSoundPlayer* own = m_view->m_pOwn;
        if (settings::readString(settings::OwnWave).isEmpty() || !own || own->mode() == CSoundPlayer::NotOpen)
            return -1;
        if (!settings::readString(settings::ModelWave1).isEmpty())
            return m_view->m_pModel1->lengthMs();
        if (!settings::readString(settings::ModelWave2).isEmpty())
            return m_view->m_pModel2->lengthMs();
        return -1;
    }

    bool play(Sound sound) override {
        const settings::Key& key = sound == ModelA ? settings::ModelWave1
                                   : sound == Take ? settings::OwnWave
                                                   : settings::ModelWave2;
        const QString path = settings::readString(key);
        if (path.isEmpty() || !QFileInfo(path).isFile())
            return false;
        ShadowingLoop* loop = m_view->m_pLoop;
        platform::SoundSequence().play(path).start(m_view, [loop](bool finished) { loop->soundEnded(finished); });
        return true;
    }

    void stopSound() override { platform::stopSound(); }

    bool startRecording() override {
        m_nTakesBefore = m_view->m_nTakesSaved;
        return m_view->m_pOwn && m_view->m_pOwn->Record();
    }

    bool stopRecording(bool keep) override {
        CSoundPlayer* own = m_view->m_pOwn;
        if (!own)
            return false;
        const QScopedValueRollback<bool> stopping(m_bStopping, true);
        if (keep)
            own->Stop(); // the take is saved and kept as the record button's are (OnRecordingFinished)
        else
            own->Open(own->fileName()); // drops what was recorded; the newest take stays
        return takeKept();
    }

    qint64 now() const override { return m_clock.elapsed(); }

    // The player stopped recording, not on the loop's word (its own button, a microphone that went).
    void recorderStopped() {
        if (m_bStopping)
            return;
        // After the player has told of the take, which saves it.
        QTimer::singleShot(0, m_view, [view = m_view, this] {
            if (view->m_pLoop && view->m_pLoop->step() == ShadowingLoop::YourTurn && !view->m_pOwn->isRecording())
                view->m_pLoop->recordingEnded(takeKept());
        });
    }

private:
    bool takeKept() const { return m_view->m_nTakesSaved != m_nTakesBefore; }

    CPracticeView* m_view; // owns this
    QElapsedTimer m_clock;
    int m_nTakesBefore = 0;
    bool m_bStopping = false;
};

int CPracticeView::templateForScreen() {
    return platform::GetSystemMetrics(platform::SM_CYSCREEN) == 480 ? IDD_PRACTICE_480 : IDD_PRACTICE;
}

CPracticeView::CPracticeView()
    : CFormView(templateForScreen()) {
    setObjectName(QStringLiteral("practiceView"));
    buildForm();
    connect(m_pUnits, &QComboBox::currentIndexChanged, this, [this] { OnSelChangeUnit(); });
    // From the keyboard the selection changes at once; with the mouse the list tells its parent when the button
    // is let go (see eventFilter), also when the chosen item was selected already.
    connect(m_pSentences, &QListWidget::currentRowChanged, this, [this] {
        if (!m_bMouseSelecting)
            OnSelChangeSentence();
    });
    m_pSentences->viewport()->installEventFilter(this);

    m_pLoopSteps = std::make_unique<PracticeShadowingSteps>(this);
    m_pLoop = new ShadowingLoop(m_pLoopSteps.get(), this);
    connect(m_pLoop, &ShadowingLoop::stepChanged, this, &CPracticeView::showLoopStep);
    connect(m_pLoop, &ShadowingLoop::finished, this, [this](bool completed) {
        showLoopStep();
        if (completed)
            m_pLoopStatus->setText(platform::loadString(IDS_PRACTICE_LOOP_DONE));
    });
    connect(m_pLoopButton, &QPushButton::clicked, this, &CPracticeView::OnShadowingLoop);
    // Ctrl+L from anywhere in the window; the button's own mnemonic is Alt+L.
    auto* loopKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this);
    connect(loopKey, &QShortcut::activated, this, &CPracticeView::OnShadowingLoop);
    // Escape: the main frame stops the sounds, then the command comes here.
    onCommand(res::ID_STEP_STOP, [this] { OnStopLoop(); });
}

void CPracticeView::OnDestroy() {
    // A take that the loop records is cut short: it is dropped, as Escape drops it.
    m_pLoop->stop();
    // Leaving the window keeps the learner's recording as leaving the sentence does; the window goes, so nothing
    // is repainted.
    if (m_pOwn) {
        m_pOwn->disconnect(this); // a recording that ends here is saved below, without the repaint
        bool caught = m_bNewTake;
        const QMetaObject::Connection ended =
            connect(m_pOwn, &CSoundPlayer::recordingFinished, this, [&caught] { caught = true; });
        m_pOwn->Stop();
        disconnect(ended);
        const QString own = settings::readString(settings::OwnWave);
        // A take that was still being recorded is a take like any other: it goes into the history too.
        if (m_pOwn->Save(own) && caught) {
            m_bNewTake = false;
            ++m_nTakesSaved;
            emit takeSaved(own);
        }
    }
    emit closing();
}

CPracticeView::~CPracticeView() {
    // The loop goes first: it must not hear of the players' closing.
    delete m_pLoop;
    m_pLoop = nullptr;
    for (CSoundPlayer* player : {m_pModel1, m_pModel2, m_pOwn}) {
        if (player)
            player->Close();
    }
}

void CPracticeView::buildForm() {
    const bool small = templateId() == IDD_PRACTICE_480;
    QWidget* page = form();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(small ? 6 : 12, small ? 4 : 12, small ? 6 : 12, small ? 4 : 12);
    layout->setSpacing(small ? 3 : 8);

    m_pUnits = new QComboBox(page);
    m_pUnits->setObjectName(QStringLiteral("unitComboBox"));
    platform::setControlId(m_pUnits, IDC_UNITS);
    m_pUnits->setEditable(false);
    m_pUnits->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_pUnits->setMinimumContentsLength(12);
    m_pUnits->setToolTip(platform::loadString(IDS_PRACTICE_UNIT_TIP));
    m_pUnits->setAccessibleName(accessibleText(IDS_PRACTICE_UNIT_LABEL));
    auto* unitRow = new QHBoxLayout;
    m_pUnitRow = unitRow;
    unitRow->addWidget(makeLabel(page, IDS_PRACTICE_UNIT_LABEL, m_pUnits));
    unitRow->addWidget(m_pUnits, 1);
    layout->addLayout(unitRow);

    m_pSentences = new QListWidget(page);
    m_pSentences->setObjectName(QStringLiteral("sentenceList"));
    platform::setControlId(m_pSentences, IDC_SENTENCES);
    m_pSentences->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pSentences->setUniformItemSizes(true);
    m_pSentences->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_pSentences->setItemDelegate(new SentenceDelegate(m_pSentences));
    m_pSentences->setToolTip(platform::loadString(IDS_PRACTICE_SENTENCES_TIP));
    m_pSentences->setAccessibleName(accessibleText(IDS_PRACTICE_SENTENCES_LABEL));
    m_pSentences->setMinimumHeight(60);
    if (!small)
        layout->addWidget(makeLabel(page, IDS_PRACTICE_SENTENCES_LABEL, m_pSentences));
    layout->addWidget(m_pSentences, 1);

    // The two models side by side for comparison, the learner's recording across the width below them; one under
    // the other where the form is too narrow for two players side by side (arrangePlayers).
    auto* players = new QGridLayout;
    m_pPlayerGrid = players;
    players->setHorizontalSpacing(small ? 6 : 12);
    players->setVerticalSpacing(small ? 1 : 3);
    const int ids[3] = {IDC_MODEL1, IDC_MODEL2, IDC_OWN};
    const int labels[3] = {IDS_PRACTICE_MODEL1_LABEL, IDS_PRACTICE_MODEL2_LABEL, IDS_PRACTICE_OWN_LABEL};
    const char* names[3] = {"model1Placeholder", "model2Placeholder", "ownPlaceholder"};
    for (int i = 0; i < 3; ++i) {
        auto* holder = new QFrame(page);
        holder->setObjectName(QLatin1String(names[i]));
        platform::setControlId(holder, ids[i]);
        auto* inner = new QVBoxLayout(holder);
        inner->setContentsMargins(0, 0, 0, 0);
        m_pPlaceholders[i] = holder;
        QLabel* caption = makeLabel(page, labels[i], nullptr);
        caption->setObjectName(QLatin1String(names[i]) + QStringLiteral("Label"));
        m_pPlayerCaptions[i] = caption;
    }
    m_pPlaceholders[2]->setToolTip(platform::loadString(IDS_PRACTICE_OWN_TIP));
    m_pOwnReason = new QLabel(page);
    m_pOwnReason->setObjectName(QStringLiteral("ownReasonLabel"));
    m_pOwnReason->setTextFormat(Qt::PlainText);
    m_pOwnReason->setWordWrap(true);
    m_pOwnReason->hide();
    arrangePlayers(false);
    players->setColumnStretch(0, 1);
    players->setColumnStretch(1, 1);
    layout->addLayout(players);
    page->installEventFilter(this);

    auto* loopRow = new QHBoxLayout;
    m_pLoopButton = new QPushButton(platform::loadString(IDS_PRACTICE_LOOP), page);
    m_pLoopButton->setObjectName(QStringLiteral("loopButton"));
    m_pLoopButton->setToolTip(platform::loadString(IDS_PRACTICE_LOOP_TIP));
    m_pLoopStatus = new QLabel(page);
    m_pLoopStatus->setObjectName(QStringLiteral("loopStatusLabel"));
    m_pLoopStatus->setTextFormat(Qt::PlainText);
    QFont bold = m_pLoopStatus->font();
    bold.setBold(true);
    m_pLoopStatus->setFont(bold);
    loopRow->addWidget(m_pLoopButton);
    loopRow->addWidget(m_pLoopStatus, 1);
    layout->addLayout(loopRow);

    if (!small) {
        m_pHint = new QLabel(platform::loadString(IDS_PRACTICE_HINT), page);
        m_pHint->setObjectName(QStringLiteral("hintLabel"));
        m_pHint->setWordWrap(true);
        layout->addWidget(m_pHint);
    }
}

QString CPracticeView::sentenceItemText(const QString& text, const QString& soundKey) {
    const QString margin = QString::fromUtf8(kSentenceMargin);
    // The sentence's own separators become spaces: field 2 is always the sentence's own sound key.
    return margin + textAsField(text) + margin + QLatin1Char('\t') + soundKey + QLatin1Char('\t');
}

void CPracticeView::arrangePlayers(bool stacked) {
    m_bPlayersStacked = stacked;
    for (int i = 0; i < 3; ++i) {
        m_pPlayerGrid->removeWidget(m_pPlayerCaptions[i]);
        m_pPlayerGrid->removeWidget(m_pPlaceholders[i]);
        // Stacked: each player across the width, in order; side by side: the models in row 0, the own below.
        const int row = stacked ? 2 * i : (i < 2 ? 0 : 2);
        const int column = stacked || i == 2 ? 0 : i;
        const int span = stacked || i == 2 ? 2 : 1;
        m_pPlayerGrid->addWidget(m_pPlayerCaptions[i], row, column, 1, span);
        m_pPlayerGrid->addWidget(m_pPlaceholders[i], row + 1, column, 1, span);
    }
    m_pPlayerGrid->removeWidget(m_pOwnReason);
    m_pPlayerGrid->addWidget(m_pOwnReason, 6, 0, 1, 2);
}

void CPracticeView::fitPlayers() {
    int player = 0;
    for (QFrame* holder : m_pPlaceholders)
        player = std::max(player, holder->minimumSizeHint().width());
    const QMargins margins = form()->layout()->contentsMargins();
    const int sideBySide = margins.left() + 2 * player + m_pPlayerGrid->horizontalSpacing() + margins.right();
    const bool stacked = form()->width() < sideBySide;
    if (stacked != m_bPlayersStacked)
        arrangePlayers(stacked);
    // The splitter never makes the form narrower than the players need one under the other: none of their controls
    // is clipped.
    const int widest = std::max(m_pUnitRow->minimumSize().width(), player);
    setMinimumWidth(margins.left() + widest + margins.right() + 2 * frameWidth());
}

CWaveView* CPracticeView::waveView() const {
    platform::CDocument* document = GetDocument();
    return document ? document->FindView<CWaveView>() : nullptr;
}

void CPracticeView::writeMarker(int n) {
    settings::writeString(settings::MarkerPractice, platform::loadString(IDS_PRACTICE_MARKER1 + n - 1));
}

void CPracticeView::OnInitialUpdate() {
    const QPointer<CPracticeView> alive(this);
    auto notice = std::make_unique<CNoticePopup>(res::IDS_NOTICE, QString());
    notice->BeginWaitCursor();

    const TypeFont type = GetTypeFont(kListFontType);
    platform::LogFont record = platform::LogFont::make(type.strFace, type.nHeight, 400, 2);
    record.lfQuality = 2;
    m_font = record.toQFont();
    m_pSentences->setFont(m_font);

    const bool second = settings::readString(settings::ActiveCourse, QLatin1String(settings::kFirstCourseKey)) ==
                        QLatin1String(settings::kSecondCourseKey);
    m_nUnit = settings::readInt(second ? settings::UnitIndex2 : settings::UnitIndex1, 0);
    m_nRecord = settings::readInt(second ? settings::RecordIndex2 : settings::RecordIndex1, 0);

    writeMarker(1);
    if (GetRecordCount(m_nUnit) < m_nRecord)
        m_nRecord = 0;
    writeMarker(2);
    FillUnitCombo();
    writeMarker(3);
    FillSentenceList();
    writeMarker(4);
    CSoundPlayer** players[3] = {&m_pModel1, &m_pModel2, &m_pOwn};
    const int labels[3] = {IDS_PRACTICE_MODEL1_LABEL, IDS_PRACTICE_MODEL2_LABEL, IDS_PRACTICE_OWN_LABEL};
    for (int i = 0; i < 3; ++i) {
        if (*players[i])
            continue;
        auto* player = new CSoundPlayer(m_pPlaceholders[i], i == 2);
        player->setAccessibleName(accessibleText(labels[i]));
        m_pPlaceholders[i]->layout()->addWidget(player);
        *players[i] = player;
    }
    // The players are made after the form's other controls: Tab reaches the loop's button below them after them,
    // that is after the last of the own player's controls.
    QWidget* lastOfOwn = m_pOwn;
    while (m_pOwn->isAncestorOf(lastOfOwn->nextInFocusChain()))
        lastOfOwn = lastOfOwn->nextInFocusChain();
    QWidget::setTabOrder(lastOfOwn, m_pLoopButton);
    connect(m_pOwn, &CSoundPlayer::recordingFinished, this, &CPracticeView::OnRecordingFinished);
    connect(m_pOwn, &CSoundPlayer::recordedPeak, m_pLoop, &ShadowingLoop::inputHeard);
    connect(m_pOwn, &CSoundPlayer::modeChanged, this, [this](CSoundPlayer::Mode mode) {
        if (mode != CSoundPlayer::Recording && m_pLoop && m_pLoop->step() == ShadowingLoop::YourTurn)
            m_pLoopSteps->recorderStopped();
    });
    fitPlayers();
    writeMarker(kMarkerCount);
    LoadSentence();
    if (!alive)
        return;

    notice->DestroyWindow();
    notice->EndWaitCursor();
}

void CPracticeView::OnUpdate(platform::CView*, long, QObject*) {
    settings::writeString(settings::MarkerPractice, platform::loadString(IDS_PRACTICE_MARKER_UPDATE));
}

void CPracticeView::FillUnitCombo() {
    const QSignalBlocker blocker(m_pUnits);
    m_pUnits->clear();
    // The unit titles, from one read of the catalogue.
    QStringList titles;
    forEachRecordOfFile(GetCataloguePath(), CatalogueRecord::kSize,
                        [&](qint64, QByteArrayView unit) { titles.append(unitTitleOfRecord(unit)); });
    m_pUnits->addItems(titles);
    const int count = int(titles.size());
    m_pUnits->setCurrentIndex(m_nUnit >= 0 && m_nUnit < count ? m_nUnit : -1);
}

void CPracticeView::FillSentenceList() {
    const QSignalBlocker blocker(m_pSentences);
    m_pSentences->clear();
    const int records = GetRecordCount(m_nUnit);
    if (m_nRecord >= records)
        m_nRecord = 0;
    int remembered = -1;
    // Every record from one read of the unit file.
    QStringList items;
    forEachRecordOfFile(GetUnitFilePath(m_nUnit), UnitRecord::kSize, [&](qint64 i, QByteArrayView record) {
        for (int j = 1; j <= UnitRecord::kEntryCount; ++j) {
            const QString text = readSlot(record, UnitRecord::entryTextOffset(j), UnitRecord::kTextWidth);
            if (text.isEmpty())
                continue;
            const QString key = readSlot(record, UnitRecord::soundKeyOffset(j), UnitRecord::kNameWidth);
            items.append(sentenceItemText(text, isPlainName(key, UnitRecord::kNameWidth) ? key : QString()));
            if (i == m_nRecord)
                remembered = int(items.size()) - 1;
        }
    });
    m_pSentences->addItems(items);
    if (remembered >= 0) {
        m_pSentences->setCurrentRow(remembered);
        m_pSentences->scrollToItem(m_pSentences->item(remembered), QAbstractItemView::PositionAtCenter);
    }
}

// In this order: the unit's key to UnitName; the three file settings cleared and the title written; then, for a
// sentence with a sound key, each model that exists is published, played to its end and opened in its player,
// with two seconds after the first one; the own recording is prepared after the first model that exists, and the
// waveform view is asked to repaint. LoadSentence returns once the first model has started: the rest follows
// from the event loop. Without any model nothing is played or opened and the model players keep
// what they had; the own player is closed instead, with the reason shown below it: it would record into a file
// that is not the sentence's (OwnWave is empty), and the take would be lost at the next save.
void CPracticeView::LoadSentence() {
    const QList<QListWidgetItem*> selected = m_pSentences->selectedItems();
    const QString text = selected.isEmpty() ? QString() : selected.first()->text();
    const QString soundKey = GetTextField(text, 2);
    const QString title = GetTextField(text, 1);

    const QString unitKey = GetCatalogueField(m_nUnit, -1);
    settings::writeString(settings::UnitName, unitKey);
    const QString courseDirectory = settings::readString(settings::CourseDirectory, settings::defaultCourseDirectory());
    const QString userDirectory = settings::readString(settings::UserDirectory, settings::defaultUserDirectory());
    const QString programDirectory = settings::readString(settings::ProgramDirectory);

    settings::writeString(settings::ModelWave1, QString());
    settings::writeString(settings::OwnWave, QString());
    settings::writeString(settings::ModelWave2, QString());
    settings::writeString(settings::WaveTitle, title);
    if (CWaveView* wave = waveView())
        wave->ScrollToBands();
    if (soundKey.isEmpty()) {
        RefuseRecording(IDS_PRACTICE_NO_SOUND_KEY);
        return;
    }

    // The models play from the event loop: the window takes input meanwhile. A sentence chosen while they play
    // loads in its place (its sequence stops this one, whose remaining steps are dropped); a command that stops
    // them (Escape) opens the players at once.
    PendingLoad load;
    load.id = ++m_nLoadId;
    load.userDirectory = userDirectory;
    load.programDirectory = programDirectory;
    load.unitKey = unitKey;
    load.soundKey = soundKey;
    const QString model1 = firstModelPath(courseDirectory, unitKey, soundKey);
    load.model1Key = !model1.isEmpty();
    if (!model1.isEmpty() && QFileInfo(model1).isFile())
        load.model1 = model1;
    const QString model2 = secondModelPath(courseDirectory, unitKey, soundKey);
    if (!model2.isEmpty() && QFileInfo(model2).isFile())
        load.model2 = model2;
    m_load = load;

    platform::SoundSequence sequence;
    const int id = load.id;
    if (!load.model1.isEmpty()) {
        settings::writeString(settings::ModelWave1, load.model1);
        // The shadowing loop plays the models itself, in its own order.
        if (!m_bLoopChoosing)
            sequence.play(load.model1).pause(2);
        sequence.then([this] { openFirstModel(); });
    }
    if (!load.model2.isEmpty()) {
        sequence.then([this] { publishSecondModel(); });
        if (!m_bLoopChoosing)
            sequence.play(load.model2);
        sequence.then([this] { openSecondModel(); });
    }
    sequence.start(this, [this, id](bool) {
        if (m_load && m_load->id == id)
            finishLoad();
    });
}

void CPracticeView::openFirstModel() {
    if (!m_load || m_load->model1.isEmpty() || m_load->model1Opened)
        return;
    m_load->model1Opened = true;
    if (m_pModel1)
        m_pModel1->Open(m_load->model1);
    prepareOwnOnce();
}

void CPracticeView::openSecondModel() {
    if (!m_load || m_load->model2.isEmpty() || m_load->model2Opened)
        return;
    m_load->model2Opened = true;
    publishSecondModel();
    if (m_pModel2)
        m_pModel2->Open(m_load->model2);
    prepareOwnOnce();
}

void CPracticeView::publishSecondModel() {
    if (m_load->model2Published)
        return;
    m_load->model2Published = true;
    settings::writeString(settings::ModelWave2, m_load->model2);
}

void CPracticeView::prepareOwnOnce() {
    if (m_load->ownPrepared)
        return;
    m_load->ownPrepared = true;
    PrepareOwnRecording(m_load->userDirectory, m_load->programDirectory, m_load->unitKey, m_load->soundKey);
}

void CPracticeView::finishLoad() {
    openFirstModel();
    openSecondModel();
    if (!m_load->ownPrepared)
        RefuseRecording(m_load->model1Key ? IDS_PRACTICE_NO_MODEL : IDS_PRACTICE_NO_SOUND_KEY);
    m_load.reset();
    if (CWaveView* wave = waveView())
        wave->Invalidate(true);
    emit recordingsChanged();
}

bool CPracticeView::PrepareOwnRecording(const QString& userDirectory, const QString& programDirectory,
                                        const QString& unitKey, const QString& soundKey) {
    const QString own = ownRecordingPath(userDirectory, unitKey, soundKey);
    settings::writeString(settings::OwnWave, own);
    if (own.isEmpty()) {
        RefuseRecording(IDS_PRACTICE_NO_USER_FOLDER);
        return false;
    }
    m_pOwnReason->hide();
    if (m_pHint)
        m_pHint->show();
    if (!QFileInfo::exists(own)) {
        // Failures are not reported: opening then fails and the player says so.
        QDir().mkpath(learnerUnitDirectory(userDirectory, unitKey));
        QFile blank;
        if (platform::openRegularFile(blank, blankRecordingPath(programDirectory)))
            platform::writeFileWhole(own, blank.readAll());
    }
    if (m_pOwn)
        m_pOwn->Open(own);
    return true;
}

void CPracticeView::RefuseRecording(int reasonId) {
    if (m_pOwn)
        m_pOwn->Close();
    m_pOwnReason->setText(platform::loadString(reasonId));
    m_pOwnReason->show();
    // The hint to record would contradict the reason.
    if (m_pHint)
        m_pHint->hide();
    emit recordingsChanged();
}

bool CPracticeView::SaveRecording() {
    if (!m_pOwn)
        return false;
    // Stopping a recording here saves it below, not through OnRecordingFinished.
    const QScopedValueRollback<bool> saving(m_bSaving, true);
    m_pOwn->Stop();
    const QString own = settings::readString(settings::OwnWave);
    if (!m_pOwn->Save(own))
        return false;
    if (CWaveView* wave = waveView())
        wave->Invalidate(true);
    if (std::exchange(m_bNewTake, false)) {
        ++m_nTakesSaved;
        emit takeSaved(own);
    }
    emit recordingsChanged();
    return true;
}

void CPracticeView::OnRecordingFinished() {
    m_bNewTake = true;
    if (!m_bSaving)
        SaveRecording();
}

void CPracticeView::OnSelChangeUnit() {
    // The learner has taken over: the loop ends, without the take it may be recording.
    m_pLoop->stop();
    SaveRecording();
    auto notice = std::make_unique<CNoticePopup>(res::IDS_NOTICE, QString());
    notice->BeginWaitCursor();
    m_nUnit = m_pUnits->currentIndex();
    FillSentenceList();
    platform::CMDIFrameWnd* main = platform::AfxGetMainWnd();
    if (main)
        main->SetWindowText(platform::textBeforeLineFeed(platform::loadString(res::kindTitleString(3))));
    platform::CMDIChildWnd* child = main ? main->MDIGetActive() : nullptr;
    if (!child)
        child = GetParentFrame();
    if (child)
        child->SetWindowText(m_pUnits->currentText());
    notice->DestroyWindow();
    notice->EndWaitCursor();
}

void CPracticeView::OnSelChangeSentence() {
    if (!m_bLoopChoosing)
        m_pLoop->stop();
    SaveRecording();
    LoadSentence();
}

void CPracticeView::OnShadowingLoop() {
    if (m_pLoop->isRunning()) {
        m_pLoop->stop();
        return;
    }
    m_pLoop->start(std::max(m_pSentences->currentRow(), 0));
}

void CPracticeView::OnStopLoop() {
    m_pLoop->stop();
}

void CPracticeView::showLoopStep() {
    int text = 0;
    switch (m_pLoop->step()) {
    case ShadowingLoop::Idle:
        break;
    case ShadowingLoop::ListenModelA:
        text = IDS_PRACTICE_LOOP_MODEL_A;
        break;
    case ShadowingLoop::YourTurn:
        text = IDS_PRACTICE_LOOP_YOUR_TURN;
        break;
    case ShadowingLoop::YourTake:
        text = IDS_PRACTICE_LOOP_YOUR_TAKE;
        break;
    case ShadowingLoop::ListenModelB:
        text = IDS_PRACTICE_LOOP_MODEL_B;
        break;
    }
    m_pLoopStatus->setText(text ? platform::loadString(text) : QString());
    m_pLoopButton->setText(platform::loadString(m_pLoop->isRunning() ? IDS_PRACTICE_LOOP_STOP : IDS_PRACTICE_LOOP));
}

bool CPracticeView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form() && event->type() == QEvent::Resize)
        fitPlayers();
    // The chosen sentence stays in view whatever height the layout gives the list, with its neighbours around it.
    if (m_pSentences && watched == m_pSentences->viewport() && event->type() == QEvent::Resize) {
        if (QListWidgetItem* current = m_pSentences->currentItem())
            m_pSentences->scrollToItem(current, QAbstractItemView::PositionAtCenter);
    }
    if (m_pSentences && watched == m_pSentences->viewport()) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && m_pSentences->indexAt(mouse->position().toPoint()).isValid())
                m_bMouseSelecting = true;
        } else if (event->type() == QEvent::MouseButtonRelease && m_bMouseSelecting) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                m_bMouseSelecting = false;
                // After the list has taken the release; the loading blocks.
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        if (!m_pSentences->selectedItems().isEmpty())
                            OnSelChangeSentence();
                    },
                    Qt::QueuedConnection);
            }
        }
    }
    return CFormView::eventFilter(watched, event);
}
