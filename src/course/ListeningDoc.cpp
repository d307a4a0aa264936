#include "ListeningDoc.h"

#include "platform/Frame.h"

CListeningDoc* CListeningDoc::GetActive() { return platform::activeDocument<CListeningDoc>(); }
