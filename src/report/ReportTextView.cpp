/*
 * Shows the document's text in a read-only editor that fills the viewport. OnUpdate sets font, tab
 * width, wrapping and text together, since all depend on whether a report is loaded.
 */
#include "ReportTextView.h"

#include "ReportDates.h"
#include "ReportDoc.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

CReportTextView::CReportTextView()
    : m_pText(new QPlainTextEdit(viewport())) {
    auto* layout = new QVBoxLayout(viewport());
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_pText);
    setFocusControl(m_pText);
    m_pText->setReadOnly(true);
    m_pText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_pText->setFrameShape(QFrame::NoFrame);
    m_pText->setObjectName(QStringLiteral("reportTextEdit"));
}

void CReportTextView::OnUpdate(platform::CView*, long, QObject*) {
    auto* doc = dynamic_cast<CReportDoc*>(GetDocument());
    const bool loaded = doc && doc->state() == CReportDoc::State::Loaded;
    QFont font = loaded ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont();
    m_pText->setFont(font);
    // The units of a run are indented by one tab: four columns keep them close to their run.
    m_pText->setTabStopDistance(QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')) * 4);
    // Wrapping would break the aligned columns of a report, while an explanation is running text
    // and should fit the pane. Without a document the editor is emptied.
    m_pText->setLineWrapMode(loaded ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    m_pText->setPlainText(loaded ? reportWithLocalDates(doc->reportText()) : doc ? doc->explanation() : QString());
    Invalidate();
}
