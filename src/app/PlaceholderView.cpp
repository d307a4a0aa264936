/*
 * Draws the title of its window kind centred in the viewport, at 24 pixels and in the palette's
 * text colour; the kind number only selects the title string.
 */
#include "PlaceholderView.h"

#include "core/Resource.h"
#include "platform/DC.h"
#include "platform/Resources.h"

#include <QPainter>

CPlaceholderView::CPlaceholderView(int kind) : m_nKind(kind) {}

void CPlaceholderView::OnDraw(platform::CDC* dc) {
    QPainter* p = dc->painter();
    const QRect area = viewport()->rect();
    QFont font = p->font();
    font.setPixelSize(24);
    p->setFont(font);
    p->setPen(palette().color(QPalette::Text));
    p->drawText(area, Qt::AlignCenter, platform::titleOfString(res::kindTitleString(m_nKind)));
}
