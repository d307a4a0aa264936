#pragma once

#include <QListWidget>

namespace platform {
class CDC;
}

// An owner-drawn list of text-type pictures: fixed item height, no texts; each item's data is the resource id of
// the picture it shows. Filled in type order, so an item's index is its text type. The list does not sort.
class CTypePictureList : public QListWidget {
    Q_OBJECT
public:
    explicit CTypePictureList(QWidget* parent = nullptr);

    // Appends one item with data as its item data; returns its index.
    int AddItem(quintptr data);
    // The item data of item index (0 when there is no such item).
    quintptr GetItemData(int index) const;

    // Appends the list pictures of types 0 to 17, in type order.
    void FillTypePictures();

    // Every item is 40 pixels high.
    int MeasureItem() const { return 40; }
    // Copies the picture whose id is the low 16 bits of itemData to the top-left corner of rcItem, unscaled and
    // clipped to rcItem; with focus, draws the focus rectangle over the whole item. The selection is not drawn.
    void DrawItem(platform::CDC* dc, const QRect& rcItem, quintptr itemData, bool focus) const;
    // All items compare equal.
    int CompareItem(quintptr data1, quintptr data2) const;
};
