/*
 * Lists a unit's entries as rows and keeps their selection in step with the course position.
 * OnUpdate compares the position and text type with the values the rows were read for, reloads on
 * a difference, and then reselects in either case. Row i of the list and m_entries[i] describe the
 * same entry, and the selection, activation and play code relies on this. User actions go the
 * other way: they set the record in the document's position, ask the document to show it, and then
 * have it play.
 */
#include "UnitListView.h"

#include "CourseDoc.h"
#include "core/Resource.h"
#include "core/Settings.h"
#include "platform/CmdTarget.h"
#include "platform/Resources.h"
#include "platform/Sound.h"

#include <QAbstractItemDelegate>
#include <QEvent>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace platform;

namespace {

constexpr int IDS_COLUMN_RECORD = 13040;
constexpr int IDS_COLUMN_TEXT = 13041;
constexpr int IDS_COLUMN_SECOND_TEXT = 13042;
constexpr int IDS_COLUMN_A = 13043;
constexpr int IDS_COLUMN_B = 13044;
constexpr int IDS_RECORDING_A = 13045;
constexpr int IDS_RECORDING_B = 13046;
constexpr int IDS_LIST_HELP = 13047;

// The pictures of the course page that mark an existing recording of speaker A and of speaker B.
constexpr int kRecordingPictureA = 703;
constexpr int kRecordingPictureB = 704;

// The list sizes its record and recording columns to their contents as a column in ResizeToContents mode would,
// without that mode measuring up to a thousand rows at every layout: the widest record label is found from the
// label texts, and every recording icon has the same size, so two or three cells are measured in all.
class UnitList : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

    // Finds the row with the widest label and the first row with an icon in each recording column,
    // then measures those cells alone. It must run again whenever rows, font or style change,
    // because the columns are fixed and do not follow their contents.
    void sizeColumnsToContents() {
        // The style may still replace the font until the widget is polished; measuring earlier
        // could give widths for the wrong font.
        ensurePolished();
        QHeaderView* head = header();
        const QFontMetrics metrics(font());
        // Starting at -1 lets even a label of width 0 be chosen, and leaves -1 as the mark for an
        // empty list.
        int widestLabel = -1;
        int widestAdvance = -1;
        int firstA = -1;
        int firstB = -1;
        for (int row = 0; row < topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = topLevelItem(row);
            const int advance = metrics.horizontalAdvance(item->text(CUnitListView::ColumnRecord));
            if (advance > widestAdvance) {
                widestAdvance = advance;
                widestLabel = row;
            }
            if (firstA < 0 && !item->icon(CUnitListView::ColumnA).isNull())
                firstA = row;
            if (firstB < 0 && !item->icon(CUnitListView::ColumnB).isNull())
                firstB = row;
        }
        // Row -1 means no cell to measure, so the header text decides. The wider of cell and
        // header wins, within the header's limits: a cell of 52 under a heading of 60 with a
        // minimum of 30 gives 60.
        const auto fit = [&](int column, int row) {
            const int cell = row >= 0 ? cellWidthHint(row, column) : 0;
            head->resizeSection(column, qBound(head->minimumSectionSize(), qMax(cell, head->sectionSizeHint(column)),
                                               head->maximumSectionSize()));
        };
        fit(CUnitListView::ColumnRecord, widestLabel);
        fit(CUnitListView::ColumnA, firstA);
        fit(CUnitListView::ColumnB, firstB);
    }

protected:
    // The base class handles the event first, so the measuring sees the new font or style.
    void changeEvent(QEvent* event) override {
        QTreeWidget::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            sizeColumnsToContents();
    }

private:
    // The width the view gives the cell when it sizes a column to its contents (top-level rows are not indented).
    int cellWidthHint(int row, int column) const {
        // The option is filled by the view itself, so the delegate measures with the list's own
        // font and icon size.
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QModelIndex index = indexFromItem(topLevelItem(row), column);
        return itemDelegateForIndex(index)->sizeHint(option, index).width();
    }
};

} // namespace

CUnitListView::CUnitListView()
    : m_pList(new UnitList(viewport())) {
    setObjectName(QStringLiteral("unitListView"));
    setControlId(m_pList, IDC_UNIT_LIST);
    setAccessibleName(titleOfString(res::ID_OPEN_KIND2));
    m_pList->setAccessibleName(accessibleName());
    auto* layout = new QVBoxLayout(viewport());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pList);
    m_pList->setColumnCount(ColumnCount);
    m_pList->setHeaderLabels({loadString(IDS_COLUMN_RECORD), loadString(IDS_COLUMN_TEXT),
                              loadString(IDS_COLUMN_SECOND_TEXT), loadString(IDS_COLUMN_A), loadString(IDS_COLUMN_B)});
    m_pList->setRootIsDecorated(false);
    m_pList->setUniformRowHeights(true);
    m_pList->setAlternatingRowColors(true);
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setToolTip(loadString(IDS_LIST_HELP));
    // The two text columns share whatever width is left over. Fixed keeps the user from dragging
    // the other three, while resizeSection can still set them from code.
    m_pList->header()->setStretchLastSection(false);
    m_pList->header()->setSectionResizeMode(ColumnText, QHeaderView::Stretch);
    m_pList->header()->setSectionResizeMode(ColumnSecondText, QHeaderView::Stretch);
    m_pList->header()->setSectionResizeMode(ColumnRecord, QHeaderView::Fixed);
    m_pList->header()->setSectionResizeMode(ColumnA, QHeaderView::Fixed);
    m_pList->header()->setSectionResizeMode(ColumnB, QHeaderView::Fixed);
    connect(m_pList, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { ActivateRow(m_pList->indexOfTopLevelItem(item)); });

    onCommand(res::ID_PLAY_RECORD, [this] { OnPlayRecord(); });
}

CCourseDoc* CUnitListView::GetDocument() const {
    return dynamic_cast<CCourseDoc*>(CView::GetDocument());
}

// The reference points into the document or into this view, so it must not outlive either of them.
const CoursePosition& CUnitListView::currentPosition() const {
    if (const CCourseDoc* doc = GetDocument())
        return doc->position();
    return m_ownPosition;
}

void CUnitListView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void CUnitListView::OnUpdate(CView*, long, QObject*) {
    const CoursePosition& position = currentPosition();
    const bool second = position.isSecondCourse();
    const int u = position.unit();
    const int type = settings::readInt(settings::TextType, 1);
    // Skipping the reload when nothing relevant changed avoids reading the unit for a mere change
    // of record. m_bLoaded forces the first read whatever the other fields hold.
    if (!m_bLoaded || second != m_bSecondCourse || u != m_nUnit || type != m_nTextType)
        reload();
    selectCurrentRecord();
}

void CUnitListView::reload() {
    // What the rows belong to is noted here, so the next OnUpdate compares against exactly this
    // read.
    m_bLoaded = true;
    m_bSecondCourse = currentPosition().isSecondCourse();
    m_nUnit = currentPosition().unit();
    m_nTextType = settings::readInt(settings::TextType, 1);
    m_entries = readUnitEntries(m_nUnit);

    // Replacing rows must not look like a choice by the user, so the list's own signals are held
    // back until the function ends. Its model and header are separate objects and keep working.
    const QSignalBlocker blocker(m_pList);
    m_pList->clear();
    const QIcon iconA = pictureIcon(kRecordingPictureA);
    const QIcon iconB = pictureIcon(kRecordingPictureB);
    const QString tipA = loadString(IDS_RECORDING_A);
    const QString tipB = loadString(IDS_RECORDING_B);
    QList<QTreeWidgetItem*> items;
    items.reserve(m_entries.size());
    for (const UnitEntry& e : m_entries) {
        auto* item = new QTreeWidgetItem;
        // Records count from 0 and are shown from 1, while the entry number is shown as it is:
        // record 4, entry 2 becomes 5.2.
        item->setText(ColumnRecord, QString::number(e.record + 1) + QLatin1Char('.') + QString::number(e.entry));
        item->setText(ColumnText, e.text);
        item->setText(ColumnSecondText, e.secondText);
        if (!e.recordingA.isEmpty()) {
            item->setIcon(ColumnA, iconA);
            item->setToolTip(ColumnA, tipA);
        }
        if (!e.recordingB.isEmpty()) {
            item->setIcon(ColumnB, iconB);
            item->setToolTip(ColumnB, tipB);
        }
        items.append(item);
    }
    // Rows are added in one batch and in the order of m_entries, which keeps row and entry indexes
    // equal.
    m_pList->addTopLevelItems(items);
    // The cast holds because the constructor creates the list as a UnitList.
    static_cast<UnitList*>(m_pList)->sizeColumnsToContents();
}

void CUnitListView::selectCurrentRecord() {
    // The record the course window shows for the stored index: the last one when it lies beyond the unit.
    const int stored = currentPosition().record();
    const int last = m_entries.isEmpty() ? -1 : m_entries.last().record;
    // Takes the last entry's record as the highest. With a last record of 9, a stored 12 selects 9
    // and a stored -1 selects 0; an empty unit gives -1, which matches no row.
    const int r = qMin(qMax(stored, 0), last);
    const QSignalBlocker blocker(m_pList);
    m_pList->clearSelection();
    QTreeWidgetItem* first = nullptr;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].record != r)
            continue;
        QTreeWidgetItem* item = m_pList->topLevelItem(i);
        item->setSelected(true);
        if (!first)
            first = item;
    }
    if (first) {
        // NoUpdate moves the current item without touching the selection; otherwise the rows just
        // selected for the record could be reduced to this one.
        m_pList->setCurrentItem(first, 0, QItemSelectionModel::NoUpdate);
        m_pList->scrollToItem(first);
    }
}

QList<int> CUnitListView::selectedRows() const {
    QList<int> rows;
    for (QTreeWidgetItem* item : m_pList->selectedItems())
        rows.append(m_pList->indexOfTopLevelItem(item));
    // The order of selectedItems is not defined, and OnPlayRecord needs list order both for its
    // first row and for the order of playing.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CUnitListView::ChooseRow(int row) {
    CCourseDoc* doc = GetDocument();
    if (!doc || row < 0 || row >= m_entries.size())
        return;
    doc->position().setRecord(m_entries[row].record);
    doc->ShowCurrentRecord();
}

void CUnitListView::ActivateRow(int row) {
    CCourseDoc* doc = GetDocument();
    if (!doc || row < 0 || row >= m_entries.size())
        return;
    // The entry number is taken before ChooseRow, because showing the record can update this view
    // and replace m_entries.
    const int entry = m_entries[row].entry;
    ChooseRow(row);
    doc->PlayRecording(entry);
}

void CUnitListView::OnPlayRecord() {
    CCourseDoc* doc = GetDocument();
    if (!doc)
        return;
    const QList<int> rows = selectedRows();
    if (rows.isEmpty()) {
        doc->PlayAllRecordings();
        return;
    }
    const int currentRow = m_pList->indexOfTopLevelItem(m_pList->currentItem());
    // Without a current item currentRow is -1, which is never among the selected rows, so the
    // first selected row decides. With rows 3 (record 1), 4 and 5 (record 2) selected and row 4
    // current, record 2 is chosen, the entries of rows 4 and 5 are played and row 3 is left out.
    const int record = rows.contains(currentRow) ? m_entries[currentRow].record : m_entries[rows.first()].record;
    QList<int> entries;
    for (int row : rows) {
        if (m_entries[row].record == record)
            entries.append(m_entries[row].entry);
    }
    // The entries were collected beforehand because showing the record can change the selection
    // and the rows. If the record is already current, the document is not asked to show it again.
    if (doc->position().record() != record) {
        doc->position().setRecord(record);
        doc->ShowCurrentRecord();
    }
    doc->PlayEntries(entries);
}

QList<QRect> CUnitListView::panelClearance() const {
    QList<QRect> rects;
    const QHeaderView* header = m_pList->header();
    const QWidget* rows = m_pList->viewport();
    for (int column : {ColumnA, ColumnB}) {
        if (m_pList->isColumnHidden(column))
            continue;
        const int left = header->sectionViewportPosition(column);
        // Cutting the column to the visible area drops one that is scrolled out of sight and
        // shortens one that is partly visible.
        const QRect inView = QRect(left, 0, header->sectionSize(column), rows->height()).intersected(rows->rect());
        if (inView.isEmpty())
            continue;
        // The rectangles are in global coordinates, since header and rows are separate widgets
        // with their own origins. With a hidden header the rectangle starts at the top of the
        // rows.
        const QPoint top =
            header->isVisible() ? header->mapToGlobal(QPoint(inView.left(), 0)) : rows->mapToGlobal(inView.topLeft());
        const QPoint bottom = rows->mapToGlobal(inView.bottomRight());
        // QRect takes both corners as included, which fits bottomRight: a column from 500 with
        // width 40 ends at 539 and keeps its width.
        rects.append(QRect(top, bottom));
    }
    return rects;
}
