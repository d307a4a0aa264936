#include "TypePictureList.h"

#include "TextTypes.h"
#include "platform/DC.h"
#include "platform/Resources.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Hands the list's painting and item heights to the list's own DrawItem and MeasureItem.
class TypePictureDelegate : public QStyledItemDelegate {
public:
    explicit TypePictureDelegate(CTypePictureList* list)
        : QStyledItemDelegate(list)
        , m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        platform::CDC dc(painter);
        m_list->DrawItem(&dc, option.rect, index.data(Qt::UserRole).value<quintptr>(),
                         option.state.testFlag(QStyle::State_HasFocus));
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), m_list->MeasureItem()};
    }

private:
    CTypePictureList* m_list; // the delegate's parent
};

} // namespace

CTypePictureList::CTypePictureList(QWidget* parent)
    : QListWidget(parent) {
    setItemDelegate(new TypePictureDelegate(this));
    setUniformItemSizes(true);
    setSortingEnabled(false);
}

int CTypePictureList::AddItem(quintptr data) {
    auto* item = new QListWidgetItem;
    item->setData(Qt::UserRole, QVariant::fromValue(data));
    addItem(item);
    return count() - 1;
}

quintptr CTypePictureList::GetItemData(int index) const {
    const QListWidgetItem* it = item(index);
    return it ? it->data(Qt::UserRole).value<quintptr>() : 0;
}

void CTypePictureList::FillTypePictures() {
    // The pictures show the language; screen readers read the type's caption.
    for (int type = 0; type < kTextTypeCount; ++type)
        item(AddItem(quintptr(GetTypePictureId(type))))->setData(Qt::AccessibleTextRole, GetTypeCaption(type));
}

void CTypePictureList::DrawItem(platform::CDC* dc, const QRect& rcItem, quintptr itemData, bool focus) const {
    QPainter* painter = dc->painter();
    const int id = int(itemData & 0xFFFF);
    const QPixmap own = platform::loadPicture(id);
    if (painter && !own.isNull()) {
        // The copy takes the item's width and height from the picture's top-left corner; a smaller picture
        // leaves the rest of the item as it was. On a screen of a device pixel ratio above 1 the picture is
        // drawn from its rendering at that ratio: the source rectangle counts that rendering's pixels.
        const QPixmap picture = platform::loadPicture(id, painter->device()->devicePixelRatioF());
        const qreal ratio = picture.devicePixelRatio();
        const QRectF source(0, 0, qMin(rcItem.width(), own.width()) * ratio, qMin(rcItem.height(), own.height()) * ratio);
        painter->save();
        painter->setClipRect(rcItem, Qt::IntersectClip);
        painter->drawPixmap(QPointF(rcItem.topLeft()), picture, source);
        painter->restore();
    }
    if (focus)
        dc->DrawFocusRect(rcItem);
}

int CTypePictureList::CompareItem(quintptr, quintptr) const {
    return 0;
}
