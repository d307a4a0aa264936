#pragma once

#include "platform/Document.h"

#include <cstdint>

// The document of the quiz windows (kinds 5, 6 and 9): the working copy of the family's parameters.
class CQuizDoc : public platform::CDocument {
    Q_OBJECT
public:
    CQuizDoc();
    static CQuizDoc* GetActive();

    int m_nShowFlag = 1;
    std::uint16_t m_wTypeA = 15;
    std::uint16_t m_wTypeB = 5;
};
