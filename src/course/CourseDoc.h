#pragma once

#include "platform/Document.h"

// The document of the course windows (kinds 1, 2, 3 and 8). The learner's position lives in the settings.
class CCourseDoc : public platform::CDocument {
    Q_OBJECT
public:
    CCourseDoc();
    static CCourseDoc* GetActive();

    bool OnOpenDocument(const QString& name) override;
    void ShowCurrentRecord();

    int m_nAutoMode = 0;
    int m_bPlayed = 0;
};
