#pragma once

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

} // namespace platform
