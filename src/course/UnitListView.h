#pragma once

#include "CoursePosition.h"
#include "ListeningDoc.h" // UnitEntry
#include "platform/View.h"
#include "widgets/MediaPanel.h"

#include <QList>

class QTreeWidget;
class QTreeWidgetItem;
class CCourseDoc;

// The view of the second course window (kind 2): the whole current unit as a list, one row per entry of every
// record (its text, its second text and icons for the recordings that exist), following the course position:
// the rows of the current record are selected, and the list is read again when the unit changes. Activating a row
// (Enter or double-click) makes its record the current one and plays that entry's recordings; the play command
// plays the recordings of the chosen rows.
class CUnitListView : public platform::CView, public IMediaPanelClearance {
    Q_OBJECT
public:
    static constexpr int IDC_UNIT_LIST = 13090;
    enum Column { ColumnRecord, ColumnText, ColumnSecondText, ColumnA, ColumnB, ColumnCount };

    CUnitListView();

    CCourseDoc* GetDocument() const;
    void OnInitialUpdate() override;
    // Reads the unit again when the course, the unit or the text type changed; selects the current record's rows.
    void OnUpdate(platform::CView* sender, long hint, QObject* hintObject) override;

    // Row row becomes the current record of the document's position, then the document shows it.
    void ChooseRow(int row);
    // ChooseRow, then the recordings of the row's entry.
    void ActivateRow(int row);
    // Plays the recordings of the selected rows of one record (the record of the current row, or of the first
    // selected row), which becomes the current record first: each entry through the document, two seconds
    // between entries.
    void OnPlayRecord();

    QTreeWidget* list() const { return m_pList; }
    const QList<UnitEntry>& entries() const { return m_entries; }
    // Row indexes of the current selection, ascending.
    QList<int> selectedRows() const;

    // The recording columns A and B (header and rows, as far as they are in view), which the media panel leaves
    // uncovered.
    QList<QRect> panelClearance() const override;

private:
    void reload();
    void selectCurrentRecord();
    // The document's position; a view without a document reads the one of the settings.
    const CoursePosition& currentPosition() const;

    QTreeWidget* m_pList; // child of the viewport
    QList<UnitEntry> m_entries;
    // What the rows were read for.
    bool m_bLoaded = false;
    bool m_bSecondCourse = false;
    int m_nUnit = -1;
    int m_nTextType = -1;
    CoursePosition m_ownPosition; // only for a view without a document
};
