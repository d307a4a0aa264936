/*
 * Loads a report and its history into memory for the views and records in m_nState how the reading
 * went. The text is kept only in state Loaded; the other states each select an explanation. The
 * history is read independently of the report's state.
 */
#include "ReportDoc.h"

#include "data/FamilyFiles.h"
#include "data/ScoreHistory.h"
#include "platform/Frame.h"
#include "platform/RegularFile.h"
#include "platform/Resources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr int IDS_REPORT_MISSING = 28773;
constexpr int IDS_REPORT_NONE = 28774;
constexpr int IDS_REPORT_UNREADABLE = 28775;
} // namespace

CReportDoc* CReportDoc::GetActive() {
    return platform::activeDocument<CReportDoc>();
}

void CReportDoc::DeleteContents() {
    m_nState = State::NoReport;
    m_strReport.clear();
    m_history.clear();
}

bool CReportDoc::OnOpenDocument(const QString& name) {
    if (!CDocument::OnOpenDocument(name))
        return false;
    // Something at the name that is not a regular file (a FIFO, a device, a folder) is never read. The window then
    // says that the report cannot be read, not that there is none yet: there is something in its way.
    QFile file;
    if (!QFileInfo::exists(name)) {
        m_nState = State::Missing;
    } else if (platform::openRegularFile(file, name, QIODevice::Text)) {
        m_strReport = QString::fromUtf8(file.readAll());
        // readAll returns what it got even when reading breaks off, so the error is checked
        // afterwards and a partial text is dropped.
        m_nState = file.error() == QFileDevice::NoError ? State::Loaded : State::Unreadable;
        if (m_nState != State::Loaded)
            m_strReport.clear();
    } else {
        m_nState = State::Unreadable;
    }
    // Done even when the report is missing or unreadable, so the chart can still show runs.
    const QString historyPath = historyPathOfReport(name);
    if (platform::isRegularFile(historyPath))
        m_history = ScoreHistory::readForReport(historyPath);
    return true;
}

QString CReportDoc::header() const {
    const QString first = platform::textBeforeLineFeed(m_strReport);
    return first.startsWith(QLatin1Char('\t')) ? first.mid(1).trimmed() : first.trimmed();
}

QString CReportDoc::explanation() const {
    switch (m_nState) {
    case State::NoReport:
        return platform::loadString(IDS_REPORT_NONE);
    case State::Missing:
        return platform::loadString(IDS_REPORT_MISSING);
    case State::Unreadable:
        return platform::loadString(IDS_REPORT_UNREADABLE).arg(QDir::toNativeSeparators(GetPathName()));
    case State::Loaded:
        break;
    }
    return QString();
}

QString CReportDoc::historyPathOfReport(const QString& reportPath) {
    const QLatin1String report(kReportExtension);
    // The comparison is case-sensitive: an extension in other capitals counts as part of the stem,
    // and the history extension is added after it.
    const QString stem = reportPath.endsWith(report) ? reportPath.chopped(report.size()) : reportPath;
    return stem + QLatin1String(kHistoryExtension);
}
