#pragma once

#include "ReportTextView.h" // the view class that template 10060 names
#include "data/Records.h"
#include "platform/Document.h"

#include <QList>
#include <QString>

// The document of the score-report windows (kinds 10, 11 and 12): a report file opened by name, and the score
// history beside it (same stem, history extension) for the chart. Any name opens: a report that does not exist or
// cannot be read opens a window that explains why it is empty, and so does a report window opened without a name
// (start-up reopening a report kind).
class CReportDoc : public platform::CDocument {
    Q_OBJECT
public:
    enum class State {
        NoReport,   // opened without a name
        Missing,    // no file of that name
        Unreadable, // the name is not a readable file
        Loaded,
    };

    static CReportDoc* GetActive();

    // A new document (no name) has no report: the base's emptying leaves the state NoReport.
    // Reads the report text and the history beside it; always succeeds.
    bool OnOpenDocument(const QString& name) override;
    void DeleteContents() override;

    State state() const { return m_nState; }
    // The report as read (UTF-8); empty unless loaded.
    const QString& reportText() const { return m_strReport; }
    // The report's header line without its tab; empty when there is none.
    QString header() const;
    // Why there is no report text to show; empty when loaded.
    QString explanation() const;
    // Records 0 to 29 of the history beside the report (empty records where the file has none); empty when
    // there is no history file.
    const QList<ScoreRecord>& history() const { return m_history; }

    // The history file that belongs to a report: its name with the report extension replaced by the history
    // extension (or the history extension added, when the name does not end with the report extension).
    static QString historyPathOfReport(const QString& reportPath);

private:
    State m_nState = State::NoReport;
    QString m_strReport;
    QList<ScoreRecord> m_history;
};
