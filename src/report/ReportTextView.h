#pragma once

#include "platform/View.h"

class QPlainTextEdit;

// The left pane of the score-report windows: the report text, read-only, in a fixed-pitch font, selectable with
// mouse and keyboard and copyable; the document's explanation in the normal font when there is no report.
class CReportTextView : public platform::CView {
    Q_OBJECT
public:
    CReportTextView();

    // Shows the document's report text or its explanation.
    void OnUpdate(platform::CView* sender, long hint, QObject* hintObject) override;

    QPlainTextEdit* textEdit() const { return m_pText; }

private:
    QPlainTextEdit* m_pText; // child of the viewport
};
