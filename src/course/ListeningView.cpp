/*
 * Shows one sentence of a listening exercise and turns button presses and course commands into
 * calls on the document. The document holds the current sentence and which sentences are revealed;
 * the view keeps no copy and rebuilds its labels and buttons from it in refresh. Moving, playing
 * and revealing change the document alone, and the controls follow when OnUpdate or Start runs
 * refresh. Playback after a move is queued, so the event that caused it finishes first. Each
 * handler copes with a view that has no listening document.
 */
#include "ListeningView.h"

#include "ListeningDoc.h"
#include "core/Resource.h"
#include "data/RecordFiles.h"
#include "platform/CmdTarget.h"
#include "platform/Frame.h"
#include "platform/Resources.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace platform;

namespace {

QPushButton* makeButton(QWidget* parent, int id, int textId, int tipId) {
    auto* button = new QPushButton(loadString(textId), parent);
    setControlId(button, id);
    button->setToolTip(loadString(tipId));
    return button;
}

} // namespace

CListeningView::CListeningView()
    : CFormView(IDD) {
    setObjectName(QStringLiteral("listeningView"));
    QWidget* page = form();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    m_pPosition = new QLabel(page);
    setControlId(m_pPosition, IDC_POSITION);
    QFont bold = m_pPosition->font();
    bold.setBold(true);
    m_pPosition->setFont(bold);
    layout->addWidget(m_pPosition);

    m_pText = new QLabel(page);
    setControlId(m_pText, IDC_TEXT);
    m_pText->setWordWrap(true);
    // Plain text keeps a sentence that contains characters such as < or & from being read as
    // markup.
    m_pText->setTextFormat(Qt::PlainText);
    QFont large = m_pText->font();
    large.setPointSizeF(large.pointSizeF() * 2);
    m_pText->setFont(large);
    // Room for two lines is reserved, so the controls below stay put when a short placeholder
    // gives way to a sentence that wraps once.
    m_pText->setMinimumHeight(QFontMetrics(large).height() * 2);
    layout->addWidget(m_pText);

    m_pSecondText = new QLabel(page);
    setControlId(m_pSecondText, IDC_SECOND_TEXT);
    m_pSecondText->setWordWrap(true);
    m_pSecondText->setTextFormat(Qt::PlainText);
    QFont medium = m_pSecondText->font();
    medium.setPointSizeF(medium.pointSizeF() * 1.4);
    m_pSecondText->setFont(medium);
    layout->addWidget(m_pSecondText);

    auto* buttons = new QHBoxLayout;
    m_pPrevious = makeButton(page, IDC_PREVIOUS, IDS_LISTENING_PREVIOUS, IDS_LISTENING_PREVIOUS_TIP);
    m_pPlay = makeButton(page, IDC_PLAY, IDS_LISTENING_PLAY, IDS_LISTENING_PLAY_TIP);
    m_pShowText = makeButton(page, IDC_SHOW_TEXT, IDS_LISTENING_SHOW_TEXT, IDS_LISTENING_SHOW_TIP);
    m_pNext = makeButton(page, IDC_NEXT, IDS_LISTENING_NEXT, IDS_LISTENING_NEXT_TIP);
    for (QPushButton* b : {m_pPrevious, m_pPlay, m_pShowText, m_pNext}) {
        buttons->addWidget(b);
        bindButtonCommand(b, this);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);

    m_pHint = new QLabel(page);
    setControlId(m_pHint, IDC_HINT);
    m_pHint->setWordWrap(true);
    layout->addWidget(m_pHint);
    layout->addStretch(1);

    // The buttons and the course commands end in the same handlers, so both routes share the same
    // range checks.
    onCommand(IDC_PLAY, [this] { OnPlay(); });
    onCommand(IDC_SHOW_TEXT, [this] { OnShowText(); });
    onCommand(IDC_PREVIOUS, [this] { OnPrevious(); });
    onCommand(IDC_NEXT, [this] { OnNext(); });
    onCommand(res::ID_PLAY_RECORD, [this] { OnPlay(); });
    onCommand(res::ID_PREV_RECORD, [this] { OnPrevious(); });
    onCommand(res::ID_NEXT_RECORD, [this] { OnNext(); });
}

// Null both when no document is attached and when the attached one is of another class; callers
// test for it.
CListeningDoc* CListeningView::GetDocument() const {
    return dynamic_cast<CListeningDoc*>(CView::GetDocument());
}

void CListeningView::OnInitialUpdate() {
    refresh();
    // The window names the exercise and the unit.
    if (CMDIChildWnd* frame = GetParentFrame()) {
        const CListeningDoc* doc = GetDocument();
        // Both values go into one arg call, which fills the places in a single pass: a percent
        // sign inside the exercise title is not taken for a place of its own. Without a document
        // the title is that of unit 0.
        frame->SetWindowText(loadString(IDS_LISTENING_CAPTION)
                                 .arg(titleOfString(res::ID_OPEN_KIND4), GetUnitTitle(doc ? doc->unit() : 0)));
    }
}

void CListeningView::OnUpdate(CView*, long, QObject*) {
    refresh();
}

void CListeningView::Start() {
    CListeningDoc* doc = GetDocument();
    if (!doc)
        return;
    doc->SetCurrent(doc->sentenceOfCurrentRecord());
    refresh();
    PlayLater();
}

void CListeningView::PlayLater() {
    const CListeningDoc* doc = GetDocument();
    if (!doc)
        return;
    // Only the sentence still current then: a later move has scheduled its own.
    const int index = doc->current();
    // Having this as context object drops the queued call if the view is destroyed first. The
    // document is fetched again inside the call for the same reason: it may have changed since. If
    // two moves, to 4 and then to 5, are handled before the queue runs, the call for 4 finds 5
    // current and does nothing, and just 5 is played.
    QMetaObject::invokeMethod(
        this,
        [this, index] {
            if (CListeningDoc* d = GetDocument(); d && d->current() == index)
                d->PlaySentence(index);
        },
        Qt::QueuedConnection);
}

void CListeningView::OnPlay() {
    if (CListeningDoc* doc = GetDocument())
        doc->PlaySentence(doc->current());
}

void CListeningView::OnShowText() {
    if (CListeningDoc* doc = GetDocument())
        doc->Reveal(doc->current());
}

void CListeningView::OnPrevious() {
    CListeningDoc* doc = GetDocument();
    if (!doc || doc->current() <= 0)
        return;
    doc->SetCurrent(doc->current() - 1);
    PlayLater();
}

void CListeningView::OnNext() {
    CListeningDoc* doc = GetDocument();
    // The negative test matters: at -1 the next index would be 0 and pass the upper bound. With
    // five sentences, index 4 stops here because 4 + 1 is not below 5.
    if (!doc || doc->current() < 0 || doc->current() + 1 >= doc->sentences().size())
        return;
    doc->SetCurrent(doc->current() + 1);
    PlayLater();
}

void CListeningView::refresh() {
    const CListeningDoc* doc = GetDocument();
    const UnitEntry* sentence = doc ? doc->currentSentence() : nullptr;
    const int count = doc ? int(doc->sentences().size()) : 0;
    // A null sentence covers a missing document as well as a document without a current sentence.
    // Past this block doc is therefore not null.
    if (!sentence) {
        m_pPosition->setText(loadString(IDS_LISTENING_EMPTY));
        m_pText->clear();
        m_pSecondText->clear();
        m_pHint->clear();
        for (QPushButton* b : {m_pPrevious, m_pPlay, m_pShowText, m_pNext})
            b->setEnabled(false);
        return;
    }
    const int index = doc->current();
    const bool revealed = doc->IsRevealed(index);
    // The index counts from 0 and the label from 1: index 0 of 5 sentences gives 1 and 5.
    m_pPosition->setText(loadString(IDS_LISTENING_POSITION).arg(index + 1).arg(count));
    m_pText->setText(revealed ? sentence->text : loadString(IDS_LISTENING_HIDDEN_TEXT));
    m_pSecondText->setText(revealed ? sentence->secondText : QString());
    // A missing recording takes precedence, so its message stays even after the text is revealed.
    // With a recording, the hint shows while the text is hidden and is empty afterwards.
    m_pHint->setText(sentence->hasRecording() ? (revealed ? QString() : loadString(IDS_LISTENING_HINT))
                                              : loadString(IDS_LISTENING_NO_RECORDING).arg(index + 1));
    m_pPlay->setEnabled(sentence->hasRecording());
    m_pShowText->setEnabled(!revealed);
    m_pPrevious->setEnabled(index > 0);
    // These limits match the tests in OnPrevious and OnNext, which still need their own because
    // commands reach them without the buttons.
    m_pNext->setEnabled(index + 1 < count);
}
