#pragma once

#include "platform/View.h"

class QListWidget;
class CListeningDoc;

// The left pane of the listening exercise (kind 4): the sentences of the unit, numbered, each with its text once
// the learner has had it shown. Choosing a sentence (click, Enter or double-click) makes it current and has the
// right pane play it; moving with the arrow keys only makes it current.
class CListeningListView : public platform::CView {
    Q_OBJECT
public:
    static constexpr int IDC_SENTENCE_LIST = 13089;

    CListeningListView();

    CListeningDoc* GetDocument() const;
    void OnInitialUpdate() override;
    void OnUpdate(platform::CView* sender, long hint, QObject* hintObject) override;

    QListWidget* list() const { return m_pList; }
    // The text of row index as the list shows it.
    static QString rowText(const CListeningDoc& doc, int index);

private:
    void refill();
    void choose(int row, bool play);

    QListWidget* m_pList; // child of the viewport
};
