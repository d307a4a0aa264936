/*
 * Shows the document's sentences as list rows and turns row events into changes of the document. A
 * new current row goes through choose to SetCurrent, whose update comes back as refill, and refill
 * blocks the list's signals so that the circle ends there. Playing is left to the right pane, and
 * the list keeps no state of its own about what is current or revealed.
 */
#include "ListeningListView.h"

#include "ListeningDoc.h"
#include "ListeningView.h"
#include "core/Resource.h"
#include "platform/CmdTarget.h"
#include "platform/Resources.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace platform;

CListeningListView::CListeningListView()
    : m_pList(new QListWidget(viewport())) {
    setObjectName(QStringLiteral("listeningListView"));
    setControlId(m_pList, IDC_SENTENCE_LIST);
    setAccessibleName(titleOfString(res::ID_OPEN_KIND4));
    m_pList->setAccessibleName(accessibleName());
    auto* layout = new QVBoxLayout(viewport());
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_pList);
    setFocusControl(m_pList);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setWordWrap(true);
    // A click on another row arrives twice, first here without playing and then as itemClicked
    // with it; arrow keys cause just this signal.
    connect(m_pList, &QListWidget::currentRowChanged, this, [this](int row) { choose(row, false); });
    connect(m_pList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(m_pList->row(item), true); });
    connect(m_pList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { choose(m_pList->row(item), true); });
}

CListeningDoc* CListeningListView::GetDocument() const {
    return dynamic_cast<CListeningDoc*>(CView::GetDocument());
}

QString CListeningListView::rowText(const CListeningDoc& doc, int index) {
    const UnitEntry& e = doc.sentences().at(index);
    // Rows count from 1, so index 0 shows "1. ".
    const QString number = QString::number(index + 1) + QLatin1String(". ");
    return number + (doc.IsRevealed(index) ? e.text : loadString(IDS_LISTENING_NOT_SHOWN));
}

void CListeningListView::OnInitialUpdate() {
    refill();
}

void CListeningListView::OnUpdate(CView*, long, QObject*) {
    refill();
}

void CListeningListView::refill() {
    const CListeningDoc* doc = GetDocument();
    // clear and setCurrentRow would otherwise emit currentRowChanged and have choose change the
    // document in the middle of the refill.
    const QSignalBlocker blocker(m_pList);
    // Without a document the count is 0, which empties the list and keeps doc from being
    // dereferenced below.
    const int count = doc ? int(doc->sentences().size()) : 0;
    QStringList texts;
    texts.reserve(count);
    for (int i = 0; i < count; ++i)
        texts.append(rowText(*doc, i));
    if (m_pList->count() != count) {
        // All rows in one insertion: one at a time, the list would lay itself out again for each.
        m_pList->clear();
        m_pList->addItems(texts);
        const QPixmap speaker = loadPicture(703);
        if (!speaker.isNull()) {
            const QIcon icon = pictureIcon(703);
            for (int i = 0; i < count; ++i) {
                if (doc->sentences().at(i).hasRecording())
                    m_pList->item(i)->setIcon(icon);
            }
        }
    } else {
        // At each step only the rows whose text changed (a sentence shown) are set.
        for (int i = 0; i < count; ++i) {
            if (m_pList->item(i)->text() != texts.at(i))
                m_pList->item(i)->setText(texts.at(i));
        }
    }
    if (doc && doc->current() >= 0) {
        m_pList->setCurrentRow(doc->current());
        m_pList->scrollToItem(m_pList->currentItem());
    }
}

void CListeningListView::choose(int row, bool play) {
    CListeningDoc* doc = GetDocument();
    // currentRowChanged reports -1 when no row is current.
    if (!doc || row < 0)
        return;
    // Made current before playing is asked for, since PlayLater is given no index.
    doc->SetCurrent(row);
    if (!play)
        return;
    // Played by the right pane after this event has been handled.
    if (CListeningView* view = doc->FindView<CListeningView>())
        view->PlayLater();
}
