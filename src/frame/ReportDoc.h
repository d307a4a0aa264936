#pragma once

#include "platform/Document.h"

// The document of the score-report windows (kinds 10, 11 and 12): a report file opened by name.
class CReportDoc : public platform::CDocument {
    Q_OBJECT
public:
    static CReportDoc* GetActive();
};
