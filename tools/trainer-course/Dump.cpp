/*
 * Writes the fixed-size binary records of a course file as JSON for reading and comparing. The
 * kind of file, found from its path or from a name, decides the record size and which dump
 * function decodes each slice. The entry point opens the object of a record, and the dump
 * functions add their members to it through the shared JSON writer, so the objects and arrays they
 * open must be closed again before they return.
 */
#include "Dump.h"

#include "JsonWriter.h"
#include "data/CourseNames.h"
#include "data/RecordFiles.h"
#include "data/Records.h"

#include <QFileInfo>

namespace {

// Groups count from 1 and the table from 0; a group below 1 would read before the table.
QString codeOfGroup(int group) {
    return QString::fromLatin1(kTypeCodes[group - 1]);
}

// Adds a "types" member to the object that is open at the moment, so it has to be called between
// beginObject() and endObject(). The types are the numbers from 0 whose code group is the given
// one.
void typesOfGroup(JsonWriter& json, int group) {
    QList<int> types;
    for (int t = 0; t < kTextTypeCount; ++t) {
        if (codeGroup(t) == group)
            types.append(t);
    }
    json.value(QStringLiteral("types"), types);
}

// These names appear in the JSON and are also what recordFileKindFromName() compares with, so
// changing one changes both the output and the accepted input.
QString kindName(RecordFileKind kind) {
    switch (kind) {
    case RecordFileKind::Catalogue:
        return QStringLiteral("catalogue");
    case RecordFileKind::Unit:
        return QStringLiteral("unit");
    case RecordFileKind::Words:
        return QStringLiteral("words");
    case RecordFileKind::Questions:
        return QStringLiteral("questions");
    case RecordFileKind::History:
        return QStringLiteral("history");
    case RecordFileKind::Unknown:
        break;
    }
    // Without a default label above, a compiler can warn when a new kind is missing from the
    // switch.
    return QString();
}

int recordSize(RecordFileKind kind) {
    switch (kind) {
    case RecordFileKind::Catalogue:
        return CatalogueRecord::kSize;
    case RecordFileKind::Unit:
        return UnitRecord::kSize;
    case RecordFileKind::Words:
        return WordRecord::kSize;
    case RecordFileKind::Questions:
        return QuestionRecord::kSize;
    case RecordFileKind::History:
        return ScoreRecord::kSize;
    case RecordFileKind::Unknown:
        break;
    }
    // 0 stands for no known record layout; dumpRecords() tests for it before it divides by the
    // size.
    return 0;
}

void dumpCatalogue(JsonWriter& json, QByteArrayView bytes) {
    const CatalogueRecord r = CatalogueRecord::fromBytes(bytes);
    json.value(QStringLiteral("stem"), r.stem);
    // One title per title slot, named by the first code group that uses it (groups 1 and 5 share "en").
    json.beginObject(QStringLiteral("titles"));
    for (int g = 1; g <= kCodeGroupCount; ++g) {
        if (g == 5)
            continue;
        json.value(codeOfGroup(g), r.titles[catalogueTitleSlotOfGroup(g)]);
    }
    json.endObject();
}

void dumpUnitRecord(JsonWriter& json, QByteArrayView bytes) {
    const UnitRecord r = UnitRecord::fromBytes(bytes);
    json.beginArray(QStringLiteral("entries"));
    // Entries are numbered from 1 in the output, while the record's arrays start at 0, hence the j
    // - 1.
    for (int j = 1; j <= UnitRecord::kEntryCount; ++j) {
        json.beginObject();
        json.value(QStringLiteral("entry"), j);
        json.value(QStringLiteral("text"), r.entryText[j - 1]);
        json.value(QStringLiteral("soundKey"), r.soundKey[j - 1]);
        // Typed texts of the groups that have any, in group order; each group serves the types it lists.
        json.beginObject(QStringLiteral("typedTexts"));
        for (int g = 1; g <= kCodeGroupCount; ++g) {
            // The texts are stored by slot and not by group number, so the group has to be
            // translated first.
            const int s = typedTextSlotOfGroup(g);
            const QString& first = r.typedText1[s][j - 1];
            const QString& second = r.typedText2[s][j - 1];
            // A group is left out only when both texts are empty. If just one is filled, both are
            // written and the empty one shows as an empty string.
            if (first.isEmpty() && second.isEmpty())
                continue;
            json.beginObject(codeOfGroup(g));
            json.value(QStringLiteral("group"), g);
            typesOfGroup(json, g);
            json.value(QStringLiteral("first"), first);
            json.value(QStringLiteral("second"), second);
            json.endObject();
        }
        // Closes typedTexts; the next call closes the entry itself.
        json.endObject();
        json.endObject();
    }
    json.endArray();
    // Media names belong to the record: the course window shows names 1 and 2.
    json.beginArray(QStringLiteral("mediaNames"));
    // Empty names are written as well, so that the position in the array still tells the number of
    // the name.
    for (int j = 1; j <= UnitRecord::kEntryCount; ++j)
        json.element(r.mediaName[j - 1]);
    json.endArray();
}

// The member names are those of the record's fields, so a value in the JSON can be traced straight
// back to the code.
void dumpWord(JsonWriter& json, QByteArrayView bytes) {
    const WordRecord r = WordRecord::fromBytes(bytes);
    json.value(QStringLiteral("szTextA"), r.szTextA);
    json.value(QStringLiteral("szTextB"), r.szTextB);
    json.value(QStringLiteral("szSound"), r.szSound);
    json.value(QStringLiteral("szPicture"), r.szPicture);
    json.value(QStringLiteral("szUnit"), r.szUnit);
}

void dumpQuestion(JsonWriter& json, QByteArrayView bytes) {
    const QuestionRecord r = QuestionRecord::fromBytes(bytes);
    json.value(QStringLiteral("szTextA"), r.szTextA);
    json.value(QStringLiteral("szTextB"), r.szTextB);
    json.value(QStringLiteral("szSound"), r.szSound);
    json.value(QStringLiteral("szPicture"), r.szPicture);
    json.value(QStringLiteral("szUnit"), r.szUnit);
    json.value(QStringLiteral("nReserved"), r.nReserved);
}

// Date, time and counts go out as single numbers just as the record yields them. Nothing is
// checked or combined into a date, so odd values remain visible.
void dumpScore(JsonWriter& json, QByteArrayView bytes) {
    const ScoreRecord r = ScoreRecord::fromBytes(bytes);
    json.value(QStringLiteral("szUnits"), r.szUnits);
    json.value(QStringLiteral("nDay"), r.nDay);
    json.value(QStringLiteral("nMonth"), r.nMonth);
    json.value(QStringLiteral("nYear"), r.nYear);
    json.value(QStringLiteral("nHour"), r.nHour);
    json.value(QStringLiteral("nMinute"), r.nMinute);
    json.value(QStringLiteral("nSecond"), r.nSecond);
    json.value(QStringLiteral("nSetSize"), r.nSetSize);
    json.value(QStringLiteral("nCorrect"), r.nCorrect);
    json.value(QStringLiteral("nAnswered"), r.nAnswered);
}

} // namespace

// The reverse of kindName(), found by trying each known kind. The comparison is exact, including
// case; anything else gives Unknown, for which dumpRecords() returns nothing.
RecordFileKind recordFileKindFromName(const QString& name) {
    for (RecordFileKind kind : {RecordFileKind::Catalogue, RecordFileKind::Unit, RecordFileKind::Words,
                                RecordFileKind::Questions, RecordFileKind::History}) {
        if (kindName(kind) == name)
            return kind;
    }
    return RecordFileKind::Unknown;
}

RecordFileKind recordFileKindOfPath(const QString& path) {
    // Only the file name counts: a folder called old.cat does not turn the files in it into
    // catalogues.
    const QString name = QFileInfo(path).fileName();
    // The two fixed catalogue names are tested first, so they count as catalogues whatever their
    // extension is.
    if (name == QLatin1String(kFirstCatalogueName) || name == QLatin1String(kSecondCatalogueName))
        return RecordFileKind::Catalogue;
    const std::pair<const char*, RecordFileKind> extensions[] = {
        {kUnitFileExtension, RecordFileKind::Unit},
        {kWordListExtension, RecordFileKind::Words},
        {kQuestionExtension, RecordFileKind::Questions},
        {kHistoryExtension, RecordFileKind::History},
        {".cat", RecordFileKind::Catalogue},
    };
    // The first matching ending wins, and upper and lower case are told apart.
    for (const auto& [extension, kind] : extensions) {
        if (name.endsWith(QLatin1String(extension)))
            return kind;
    }
    return RecordFileKind::Unknown;
}

// Returns an empty array for a kind without a record layout. An empty file of a known kind still
// gives a full object, with a count of 0 and no records.
QByteArray dumpRecords(const QString& fileName, const QByteArray& bytes, RecordFileKind kind) {
    const int size = recordSize(kind);
    if (size == 0)
        return QByteArray();
    // Whole records only, as the division rounds down: with a record size of 100, 250 bytes give 2
    // records and 50 trailing bytes.
    const qint64 count = bytes.size() / size;
    JsonWriter json;
    json.beginObject();
    json.value(QStringLiteral("file"), fileName);
    json.value(QStringLiteral("kind"), kindName(kind));
    json.value(QStringLiteral("recordSize"), size);
    json.value(QStringLiteral("recordCount"), count);
    // Bytes after the last whole record are never read by the program.
    json.value(QStringLiteral("trailingBytes"), bytes.size() - count * size);
    json.beginArray(QStringLiteral("records"));
    for (qint64 i = 0; i < count; ++i) {
        // The slice is a view into bytes, not a copy. It stays in range because i is below the
        // count of whole records.
        const QByteArrayView record = QByteArrayView(bytes).sliced(i * size, size);
        json.beginObject();
        json.value(QStringLiteral("index"), i);
        switch (kind) {
        case RecordFileKind::Catalogue:
            dumpCatalogue(json, record);
            break;
        case RecordFileKind::Unit:
            dumpUnitRecord(json, record);
            break;
        case RecordFileKind::Words:
            dumpWord(json, record);
            break;
        case RecordFileKind::Questions:
            dumpQuestion(json, record);
            break;
        case RecordFileKind::History:
            dumpScore(json, record);
            break;
        // Not reached, since an unknown kind has size 0 and has returned above; the label keeps
        // the switch complete.
        case RecordFileKind::Unknown:
            break;
        }
        json.endObject();
    }
    json.endArray();
    json.endObject();
    return json.result();
}
