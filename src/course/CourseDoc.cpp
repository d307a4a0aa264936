#include "CourseDoc.h"

#include "app/Settings.h"
#include "platform/Frame.h"

CCourseDoc::CCourseDoc() { settings::writeInt(settings::PanelSource, 0); }

CCourseDoc* CCourseDoc::GetActive() { return platform::activeDocument<CCourseDoc>(); }

bool CCourseDoc::OnOpenDocument(const QString&) { return true; }

void CCourseDoc::ShowCurrentRecord() { m_bPlayed = 0; }
