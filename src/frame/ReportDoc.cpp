/*
 * Finds the active document through the platform layer, as a report document.
 */
#include "ReportDoc.h"

#include "platform/Frame.h"

CReportDoc* CReportDoc::GetActive() { return platform::activeDocument<CReportDoc>(); }
