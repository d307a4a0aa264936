#pragma once

#include <QColor>
#include <QListWidget>

namespace platform {
class CDC;
}

// An owner-drawn list of colours: fixed item height, no texts; each item's data is a colour (QRgb).
//
// The list does not sort: FillColours appends the sixteen colours of the colour table in index order, so the
// position of an item is the colour-table index that the type sections store. (A sorted list could not map
// positions back: indexes 2 and 13 hold the same colour, and CompareItem puts two different colours of the same
// intensity each before the other.) colourIndexAt() reads the index an item was added with.
class CColourList : public QListWidget {
    Q_OBJECT
public:
    explicit CColourList(QWidget* parent = nullptr);

    // Appends one item with colour as its item data; returns its position. colourIndex is the colour-table index
    // it stands for (-1: none).
    int AddItem(QRgb colour, int colourIndex = -1);
    // The item data of item index (black when there is no such item).
    QRgb GetItemData(int index) const;
    // The colour-table index of the item at position (-1 when there is none).
    int colourIndexAt(int position) const;

    // Appends the sixteen colours of the colour table in index order.
    void FillColours();

    // Every item is 20 pixels high.
    int MeasureItem() const { return 20; }
    // Fills rcItem shrunk by 2 on every side with the colour; with focus, draws the focus rectangle over the whole
    // item. The selection is not drawn.
    void DrawItem(platform::CDC* dc, const QRect& rcItem, QRgb colour, bool focus) const;
    // 0 for equal colours; else by intensity (red + green + blue), the darker first; at the same intensity the
    // first is before the second (-1) when it has more blue, else more green, else more red; otherwise after (1).
    int CompareItem(QRgb colour1, QRgb colour2) const;
};
