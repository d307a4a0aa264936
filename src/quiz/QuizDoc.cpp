#include "QuizDoc.h"

#include "app/Settings.h"
#include "platform/Frame.h"

CQuizDoc::CQuizDoc() { settings::writeInt(settings::PanelSource, 2); }

CQuizDoc* CQuizDoc::GetActive() { return platform::activeDocument<CQuizDoc>(); }
