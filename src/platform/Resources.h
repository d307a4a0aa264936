#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace platform {

// The string table: English texts of our own, by resource id, translated into the interface language (each table
// file is a translation context of its own). An unknown id gives the empty text.
QString loadString(int id);

// Every string of the table, untranslated, in the order of its ids: the translation context and the English source
// text (UTF-8) that loadString() asks the translators for.
struct StringTableEntry {
    int id = 0;
    QByteArray context;
    QByteArray source;
};
QList<StringTableEntry> stringTableEntries();

// The text before the first line feed of a string (the whole text when it holds none). Several callers take a
// title from a string of the form "title\ntool tip".
QString textBeforeLineFeed(const QString& text);

// The text before the first line feed of string id; the empty text when the string holds no line feed, as the
// window-kind titles are cut.
QString titleOfString(int id);

// Pictures by resource id or by name, drawn at their own size (an SVG at the size it declares). A picture that
// does not exist gives a null pixmap. Pictures keep their id in pictureName() so that tests can tell them apart.
QPixmap loadPicture(int id);
QPixmap loadPicture(const QString& name);
bool hasPicture(int id);
bool hasPicture(const QString& name);

// The resource name ("1311", "mood1") of a pixmap that loadPicture() made; empty for other pixmaps.
QString pictureName(const QPixmap& pixmap);

// The picture for drawing at ratio device pixels to each of its own pixels (a screen's device pixel ratio, times
// any scale it is drawn at): at a ratio above 1 the SVG drawing it was made from, rendered at that ratio (rounded
// up to a quarter) into a pixmap of that device pixel ratio, whose device-independent size is the picture's own
// size; at 1 or less, loadPicture(name). Our pictures are thus never a 1× raster scaled up.
QPixmap loadPicture(const QString& name, qreal ratio);
QPixmap loadPicture(int id, qreal ratio);
// The highest device pixel ratio of the screens (1 without a GUI application).
qreal screenPixelRatio();
// An icon of the picture (its normal look, from which the others follow), sharp on every screen: the picture's own pixels and, on a screen of a
// device pixel ratio above 1, the picture rendered at that ratio. A null icon when there is no picture.
QIcon pictureIcon(const QString& name);
QIcon pictureIcon(int id);
// Adds the picture to icon for one mode, in the same two forms.
void addPictureToIcon(QIcon& icon, const QString& name, QIcon::Mode mode);

} // namespace platform
