/*
 * Opening a menu document reads no file: the name is stored.
 */
#include "MenuDoc.h"

#include "platform/Frame.h"

CMenuDoc* CMenuDoc::GetActive() { return platform::activeDocument<CMenuDoc>(); }

bool CMenuDoc::OnOpenDocument(const QString& name) {
    m_strName = name;
    return true;
}
