#pragma once

// Reads a KDE vocabulary file (KVTML 2.0, the XML that vocabulary trainers of the KDE desktop save): its
// identifiers (the languages), its entries with one translation per identifier, and its lessons, which may nest.
//
//   <kvtml version="2.0">
//     <information><title>…</title></information>
//     <identifiers><identifier id="0"><name>Spanish</name><locale>es</locale></identifier> …</identifiers>
//     <entries>
//       <entry id="0">
//         <translation id="0"><text>la
//         manzana</text><image>pics/apple.png</image><sound>apple.ogg</sound></translation> <translation
//         id="1"><text>the apple</text></translation>
//       </entry> …
//     </entries>
//     <lessons><container><name>Fruit</name><entry id="0"/> <container>…</container></container></lessons>
//   </kvtml>
//
// The file is outside input: it is refused when larger than kLargestKvtmlBytes, when its document type declares
// entities (none is ever expanded), and with the line of the first fault when it is not well-formed XML or not
// KVTML 2. Counts and ids are bounded; unknown elements are skipped.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

struct KvtmlTranslation {
    QString text;
    QString image; // as the file gives it: a path relative to the file's folder, or a file: URL
    QString sound;
    int line = 0;
};

struct KvtmlEntry {
    int id = 0;
    int line = 0;
    QMap<int, KvtmlTranslation> translations; // by identifier id
};

struct KvtmlIdentifier {
    int id = 0;
    int line = 0;
    QString name;
    QString locale;
};

struct KvtmlLesson {
    QString name; // nested lessons are named "outer / inner"
    int line = 0;
    QList<int> entryIds;
};

struct KvtmlDocument {
    QString title;
    QList<KvtmlIdentifier> identifiers; // in the file's order
    QList<KvtmlEntry> entries;          // in the file's order, ids unique
    QList<KvtmlLesson> lessons;         // every lesson, nested ones after their parent, in the file's order
    QHash<int, qsizetype> entryIndex;   // the index in entries of each entry id

    // The entry of an id; null when the file holds none.
    const KvtmlEntry* entry(int id) const;
};

struct KvtmlError {
    int line = 0;
    QString message;
};

inline constexpr qint64 kLargestKvtmlBytes = 16 * 1024 * 1024;
inline constexpr int kMostKvtmlEntries = 100000;

// Reads the whole file; false with the first fault in *error.
bool readKvtml(const QByteArray& bytes, KvtmlDocument* document, KvtmlError* error);

// The file that a translation's image or sound names, as an absolute path inside folder (the KVTML file's own
// folder, absolute): a relative path or a file: URL whose target, links followed, lies in folder or below it.
// Empty, with the reason in *why, for anything else (another scheme, an absolute path outside, "..", a file that
// does not exist or is not a regular file).
QString kvtmlMediaPath(const QString& folder, const QString& reference, QString* why);
