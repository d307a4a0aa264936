#pragma once

#include "platform/Document.h"

// The document of the unit menus (window kinds 0 and 7): it holds only the name it was opened under.
class CMenuDoc : public platform::CDocument {
    Q_OBJECT
public:
    static CMenuDoc* GetActive();
    bool OnOpenDocument(const QString& name) override;

    QString m_strName;
};
