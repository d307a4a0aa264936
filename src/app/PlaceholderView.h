#pragma once

#include "platform/View.h"

// A plain view that names its window kind; stands in for the kinds whose own views do not exist yet.
class CPlaceholderView : public platform::CView {
    Q_OBJECT
public:
    explicit CPlaceholderView(int kind);
    int kind() const { return m_nKind; }
    void OnDraw(platform::CDC* dc) override;

private:
    int m_nKind;
};
