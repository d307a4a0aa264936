/*
 * Builds a list of colour swatches whose items carry a colour and a colour-table index but no
 * text. AddItem stores the two values under separate item roles, and the look-ups read them back
 * by position. When Qt paints or measures an item, ColourDelegate passes the request to the list's
 * own DrawItem and MeasureItem, so the look of an item is decided in the list.
 */
#include "ColourList.h"

#include "TextTypes.h"
#include "platform/DC.h"

#include <QStyledItemDelegate>

namespace {

// Sits beside Qt::UserRole, which holds the colour itself; paint and GetItemData read that other
// role.
constexpr int kColourIndexRole = Qt::UserRole + 1;

// Hands the list's painting and item heights to the list's own DrawItem and MeasureItem.
class ColourDelegate : public QStyledItemDelegate {
public:
    explicit ColourDelegate(CColourList* list)
        : QStyledItemDelegate(list)
        , m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        platform::CDC dc(painter);
        m_list->DrawItem(&dc, option.rect, index.data(Qt::UserRole).value<QRgb>(),
                         option.state.testFlag(QStyle::State_HasFocus));
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), m_list->MeasureItem()};
    }

private:
    CColourList* m_list; // the delegate's parent
};

} // namespace

CColourList::CColourList(QWidget* parent)
    : QListWidget(parent) {
    // setItemDelegate takes no ownership; the list owns the delegate as its QObject parent.
    setItemDelegate(new ColourDelegate(this));
    setUniformItemSizes(true);
    setSortingEnabled(false);
}

int CColourList::AddItem(QRgb colour, int colourIndex) {
    auto* item = new QListWidgetItem;
    item->setData(Qt::UserRole, QVariant::fromValue(colour));
    item->setData(kColourIndexRole, colourIndex);
    addItem(item);
    return count() - 1;
}

QRgb CColourList::GetItemData(int index) const {
    const QListWidgetItem* it = item(index);
    return it ? it->data(Qt::UserRole).value<QRgb>() : qRgb(0, 0, 0);
}

int CColourList::colourIndexAt(int position) const {
    const QListWidgetItem* it = item(position);
    return it ? it->data(kColourIndexRole).toInt() : -1;
}

void CColourList::FillColours() {
    const auto& table = typeColourTable();
    for (int i = 0; i < kTypeColourCount; ++i)
        AddItem(table[std::size_t(i)], i);
}

void CColourList::DrawItem(platform::CDC* dc, const QRect& rcItem, QRgb colour, bool focus) const {
    // An item of 100 by 20 pixels gets a swatch of 96 by 16.
    dc->FillSolidRect(rcItem.adjusted(2, 2, -2, -2), QColor(colour));
    if (focus)
        dc->DrawFocusRect(rcItem);
}

int CColourList::CompareItem(QRgb c1, QRgb c2) const {
    // The mask drops the alpha byte, so 0xFF102030 and 0x00102030 count as equal.
    if ((c1 & 0xFFFFFF) == (c2 & 0xFFFFFF))
        return 0;
    const int i1 = qRed(c1) + qGreen(c1) + qBlue(c1);
    const int i2 = qRed(c2) + qGreen(c2) + qBlue(c2);
    if (i1 < i2)
        return -1;
    if (i1 > i2)
        return 1;
    if (qBlue(c1) > qBlue(c2))
        return -1;
    if (qGreen(c1) > qGreen(c2))
        return -1;
    if (qRed(c1) > qRed(c2))
        return -1;
    return 1;
}
