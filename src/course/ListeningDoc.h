#pragma once

#include "platform/Document.h"

// The document of the listening exercise (kind 4).
class CListeningDoc : public platform::CDocument {
    Q_OBJECT
public:
    static CListeningDoc* GetActive();
};
