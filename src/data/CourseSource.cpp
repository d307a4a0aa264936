/*
 * Reads a course written as tab-separated text files into units, unit records and word lists, and
 * gathers the faults found on the way. loadCourseSource reads the files and hands their bytes to
 * CourseSourceParser, whose parse methods let a TableReader split them into rows and then check
 * and store each row. A fault is added to a shared error list and parsing goes on, so one run can
 * report many faults. References between files are checked in finish, which therefore has to run
 * after all the parse calls. The source is complete only if the error list is empty.
 */
#include "CourseSource.h"

#include "CourseNames.h"
#include "PlainName.h"
#include "RecordFiles.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>

namespace {

// A source file larger than this is refused rather than read: no course comes near it.
constexpr qint64 kMaxSourceFileSize = 64 * 1024 * 1024;

// Names are written into 10-byte slots: at most 9 bytes and the terminator.
constexpr int kNameBytes = UnitRecord::kNameWidth - 1;

// The group counts from 1 and is not range-checked: group 1 gives "en", group 8 gives "el". The
// column names below are built from this code, for example "title.en", "en.first" and "en.second".
QString codeOfGroup(int group) {
    return QString::fromLatin1(kTypeCodes[group - 1]);
}

QString titleColumn(int group) {
    return QStringLiteral("title.") + codeOfGroup(group);
}
QString firstColumn(int group) {
    return codeOfGroup(group) + QStringLiteral(".first");
}
QString secondColumn(int group) {
    return codeOfGroup(group) + QStringLiteral(".second");
}

// Group 5 has no title column of its own: its title is the one of group 1.
bool hasTitleColumn(int group) {
    return group != 5;
}

// The line number counts from 1 as in an editor and serves the fault messages. The fields are kept
// as split, spaces included.
struct Row {
    int line = 0;
    QStringList fields;
};

// One tab-separated file: the columns its header names and its data lines.
struct Table {
    // Column name to field index. Lookup goes by name, so the columns of a file may stand in any
    // order.
    QHash<QString, int> columns;
    QList<Row> rows;

    bool has(const QString& column) const { return columns.contains(column); }
    // An optional column the header leaves out and a row that ends early both give the empty text,
    // so callers need not tell the two apart.
    QString value(const Row& row, const QString& column) const {
        const int index = columns.value(column, -1);
        return index >= 0 && index < row.fields.size() ? row.fields.at(index) : QString();
    }
};

QString describeCharacter(QChar c) {
    // Four hexadecimal digits, padded with zeros: the escape character gives "U+001B".
    return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
}

// A line of nothing but tabs and spaces is blank too, so a row whose fields are all empty is
// skipped instead of reported.
bool isBlank(const QString& line) {
    for (const QChar c : line) {
        if (c != QLatin1Char('\t') && !c.isSpace())
            return false;
    }
    return true;
}

} // namespace

QString SourceError::text() const {
    QString where = file;
    if (line > 0)
        where += QStringLiteral(":%1").arg(line);
    return field.isEmpty() ? QStringLiteral("%1: %2").arg(where, message)
                           : QStringLiteral("%1: %2: %3").arg(where, field, message);
}

// The types are those of the word that opened the list. Types with the codes "en" and "de" give
// "data/ende.wrd"; the reversed pair gives "data/deen.wrd", a different file.
QString SourceWordList::fileName() const {
    return QLatin1String(kDataFolder) + TypeCode(typeA) + TypeCode(typeB) + QLatin1String(kWordListExtension);
}

// Lists each recording once, units in catalogue order before the word lists. When a stem and sound
// key turn up again, the first text is kept, so the text of a unit entry wins over that of a word.
QList<CourseSource::Recording> CourseSource::recordings() const {
    QList<Recording> list;
    QSet<QString> seen;
    auto add = [&](const QString& stem, const QString& key, const QString& text) {
        // An empty key means that the entry or word has no sound.
        if (key.isEmpty())
            return;
        // A plain name holds no '/', so the joined text is unambiguous: stem "u1" with key "2" and
        // stem "u" with key "12" stay apart.
        const QString id = stem + QLatin1Char('/') + key;
        if (seen.contains(id))
            return;
        seen.insert(id);
        list.append(Recording{stem, key, text});
    };
    for (const SourceUnit& unit : units) {
        for (const UnitRecord& record : records.value(unit.record.stem)) {
            for (int j = 0; j < UnitRecord::kEntryCount; ++j)
                add(unit.record.stem, record.soundKey[j], record.entryText[j]);
        }
    }
    for (const SourceWordList& wordList : wordLists) {
        for (const WordRecord& word : wordList.words)
            add(word.szUnit, word.szSound, word.szTextA);
    }
    return list;
}

// ---- parser -------------------------------------------------------------------------------------------------------

namespace {

// Splits one file into a Table. The field count of the header is kept for checking the rows after
// it, so each file gets a reader of its own. The error list belongs to the caller and must outlive
// the reader.
class TableReader {
public:
    TableReader(const QString& file, QList<SourceError>* errors)
        : m_file(file)
        , m_errors(errors) {}

    // Splits bytes into the header and data rows. Columns not in known, a repeated column, a missing required
    // column, bytes that are not UTF-8, control characters and surplus fields are faults; rows with faults are
    // left out. False when the header itself is unusable.
    bool read(const QByteArray& bytes, const QStringList& known, const QStringList& required, Table* table) {
        QByteArrayView rest(bytes);
        // A leading UTF-8 byte order mark is not part of the header text and is dropped.
        if (rest.startsWith("\xEF\xBB\xBF"))
            rest = rest.sliced(3);
        int lineNumber = 0;
        bool haveHeader = false;
        while (!rest.isEmpty()) {
            // Counted before anything is skipped, so that comments, blank lines and undecodable
            // lines do not shift the numbers in later messages.
            ++lineNumber;
            // Cutting at the byte before decoding is sound, because in UTF-8 a newline byte cannot
            // occur inside a longer character. The last line may lack its newline.
            const qsizetype end = rest.indexOf('\n');
            QByteArrayView lineBytes = end < 0 ? rest : rest.first(end);
            rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
            // Lines may end in CR LF; a CR left in place would be reported as a control character
            // in the last field.
            if (lineBytes.endsWith('\r'))
                lineBytes.chop(1);
            // A new stateless decoder for each line confines a bad byte to its own line, and makes
            // a character cut off at the line's end an error instead of a remainder to wait for.
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString line = decoder.decode(lineBytes);
            // Decoding happens when the result is turned into a QString, so the error state can be
            // asked only after that.
            if (decoder.hasError()) {
                fault(lineNumber, QString(), QStringLiteral("the line is not valid UTF-8 text"));
                continue;
            }
            // The test comes before the header test, so comments and blank lines may precede the
            // header. A data row whose first field starts with '#' is taken as a comment.
            if (line.startsWith(QLatin1Char('#')) || isBlank(line))
                continue;
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (!haveHeader) {
                haveHeader = true;
                if (!readHeader(lineNumber, fields, known, required, table))
                    return false;
                continue;
            }
            readRow(lineNumber, fields, *table);
        }
        if (!haveHeader) {
            fault(0, QString(), QStringLiteral("the file has no header line naming its columns"));
            return false;
        }
        return true;
    }

    void fault(int line, const QString& field, const QString& message) {
        m_errors->append(SourceError{m_file, line, field, message});
    }

private:
    bool readHeader(int line, const QStringList& fields, const QStringList& known, const QStringList& required,
                    Table* table) {
        // Faults are collected over the whole header before it is refused, so that one run names
        // all the bad and missing columns.
        bool ok = true;
        for (int i = 0; i < fields.size(); ++i) {
            // Spaces around column names are ignored, whereas the fields of data rows keep theirs.
            const QString name = fields.at(i).trimmed();
            if (name.isEmpty() && i == fields.size() - 1)
                break; // a trailing tab
            if (!known.contains(name)) {
                fault(line, name,
                      QStringLiteral("unknown column; the columns of this file are: %1")
                          .arg(known.join(QStringLiteral(", "))));
                ok = false;
            } else if (table->columns.contains(name)) {
                fault(line, name, QStringLiteral("the column is named twice"));
                ok = false;
            } else {
                table->columns.insert(name, i);
            }
        }
        for (const QString& name : required) {
            if (!table->columns.contains(name)) {
                fault(line, name, QStringLiteral("the header lacks this column"));
                ok = false;
            }
        }
        // An empty last field from a trailing tab is counted too: "record", "entry" and a trailing
        // tab make 3.
        m_columnCount = int(fields.size());
        return ok;
    }

    // Stores the row or reports one fault and drops it. A row with too few fields is accepted; its
    // missing fields read as empty.
    void readRow(int line, const QStringList& fields, Table& table) {
        // Only surplus fields with text are faults: under a header of 3 columns a row of 5 fields
        // passes when the last two are empty.
        for (qsizetype i = m_columnCount; i < fields.size(); ++i) {
            if (!fields.at(i).isEmpty()) {
                fault(line, QString(),
                      QStringLiteral("the line has %1 fields, but the header names %2 columns")
                          .arg(fields.size())
                          .arg(m_columnCount));
                return;
            }
        }
        for (auto it = table.columns.cbegin(); it != table.columns.cend(); ++it) {
            const QString value = it.value() < fields.size() ? fields.at(it.value()) : QString();
            for (const QChar c : value) {
                // Tabs were used up by the split, so what is found here is a stray character such
                // as a CR in the middle of a line.
                if (c.category() == QChar::Other_Control) {
                    fault(line, it.key(),
                          QStringLiteral("the text holds the control character %1").arg(describeCharacter(c)));
                    return;
                }
            }
        }
        table.rows.append(Row{line, fields});
    }

    QString m_file;
    QList<SourceError>* m_errors;
    int m_columnCount = 0;
};

} // namespace

// Adds to the same list that each TableReader writes to, so faults of splitting and of content
// stay in the order they were found.
void CourseSourceParser::error(const QString& file, int line, const QString& field, const QString& message) {
    m_errors.append(SourceError{file, line, field, message});
}

namespace {

// Faults of a text that must fit a slot of width bytes.
bool textFits(const QString& text, int width, QString* message) {
    // The limit counts UTF-8 bytes, not characters, and one byte of the slot is for the
    // terminator: a width of 10 takes 9 bytes, and an "é" uses two of them. The message is set
    // only on failure.
    const qsizetype bytes = text.toUtf8().size();
    if (bytes < width)
        return true;
    *message = QStringLiteral("the text is %1 bytes long in UTF-8, but its slot holds at most %2 bytes")
                   .arg(bytes)
                   .arg(width - 1);
    return false;
}

// Faults of a name that becomes part of a file name.
bool nameIsUsable(const QString& name, bool allowEmpty, QString* message) {
    // Where allowEmpty is set, an empty name is a valid way to say that there is none, as for a
    // sound or a picture.
    if (name.isEmpty()) {
        if (allowEmpty)
            return true;
        *message = QStringLiteral("the name is empty");
        return false;
    }
    const qsizetype bytes = name.toUtf8().size();
    // Length is tested ahead of isPlainName, so that a name of 10 bytes is reported as too long
    // and not as holding forbidden characters.
    if (bytes > kNameBytes) {
        *message = QStringLiteral("the name \"%1\" is %2 bytes long in UTF-8, but its slot holds at most %3 bytes")
                       .arg(name)
                       .arg(bytes)
                       .arg(kNameBytes);
        return false;
    }
    if (!isPlainName(name, kNameBytes)) {
        *message = QStringLiteral("\"%1\" is not a plain file name (no '/', '\\', ':', control characters, "
                                  "\".\" or \"..\")")
                       .arg(name);
        return false;
    }
    return true;
}

// Both bounds are allowed values. Spaces around the number are ignored, empty text is refused, and
// value is left alone on failure.
bool readNumber(const QString& text, int low, int high, int* value) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < low || n > high)
        return false;
    *value = n;
    return true;
}

} // namespace

void CourseSourceParser::parseCatalogue(const QString& file, const QByteArray& bytes) {
    // Noted before the header is checked, so finish can name this file even when no row of it was
    // usable.
    m_catalogueFile = file;
    // The title columns are known but not required; a missing one gives empty titles. Group 5 is
    // left out, so a "title.nl" column is reported as unknown.
    QStringList known{QStringLiteral("course"), QStringLiteral("stem")};
    for (int g = 1; g <= kCodeGroupCount; ++g) {
        if (hasTitleColumn(g))
            known << titleColumn(g);
    }
    Table table;
    TableReader reader(file, &m_errors);
    if (!reader.read(bytes, known, {QStringLiteral("course"), QStringLiteral("stem")}, &table))
        return;

    QHash<QString, int> stemLines;
    for (const Row& row : table.rows) {
        SourceUnit unit;
        unit.file = file;
        unit.line = row.line;
        // The checks of a row all run before it is dropped, so that its faults are reported
        // together.
        bool ok = true;
        QString message;
        if (!readNumber(table.value(row, QStringLiteral("course")), 1, 2, &unit.course)) {
            error(file, row.line, QStringLiteral("course"),
                  QStringLiteral("\"%1\" is not a course: write 1 for the first course or 2 for the second")
                      .arg(table.value(row, QStringLiteral("course"))));
            ok = false;
        }
        unit.record.stem = table.value(row, QStringLiteral("stem"));
        if (!nameIsUsable(unit.record.stem, false, &message)) {
            error(file, row.line, QStringLiteral("stem"), message);
            ok = false;
        } else if (stemLines.contains(unit.record.stem)) {
            error(file, row.line, QStringLiteral("stem"),
                  QStringLiteral("the stem \"%1\" is already the stem of the unit on line %2")
                      .arg(unit.record.stem)
                      .arg(stemLines.value(unit.record.stem)));
            ok = false;
        }
        for (int g = 1; g <= kCodeGroupCount; ++g) {
            if (!hasTitleColumn(g))
                continue;
            const QString title = table.value(row, titleColumn(g));
            if (!textFits(title, CatalogueRecord::kTitleWidth, &message)) {
                error(file, row.line, titleColumn(g), message);
                ok = false;
            }
            // Titles are stored by catalogue slot, which catalogueTitleSlotOfGroup derives from
            // the group; the group number itself is not the index.
            unit.record.titles[catalogueTitleSlotOfGroup(g)] = title;
        }
        if (!ok)
            continue;
        // Only accepted rows claim their stem. A row dropped for a bad title does not make a later
        // row with the same stem a duplicate.
        stemLines.insert(unit.record.stem, row.line);
        m_source.units.append(unit);
    }
}

// The stem comes from the file's name, so it is checked like a stem in the catalogue. Whether the
// catalogue lists it is left to finish.
void CourseSourceParser::parseUnit(const QString& file, const QString& stem, const QByteArray& bytes) {
    QString message;
    if (!nameIsUsable(stem, false, &message)) {
        error(file, 0, QString(), QStringLiteral("the file name does not give a usable unit stem: %1").arg(message));
        return;
    }
    if (m_unitFiles.contains(stem)) {
        error(file, 0, QString(),
              QStringLiteral("the records of unit \"%1\" are already in %2").arg(stem, m_unitFiles.value(stem)));
        return;
    }
    // Registered before the content is read: a file with an unusable header still counts as
    // present, and finish does not call it missing.
    m_unitFiles.insert(stem, file);

    QStringList known{QStringLiteral("record"), QStringLiteral("entry"), QStringLiteral("text"),
                      QStringLiteral("sound"), QStringLiteral("media")};
    for (int g = 1; g <= kCodeGroupCount; ++g)
        known << firstColumn(g) << secondColumn(g);
    Table table;
    TableReader reader(file, &m_errors);
    // This creates the stem's list even if reading fails. The reference stays valid because
    // nothing below inserts into m_source.records.
    QList<UnitRecord>& records = m_source.records[stem];
    if (!reader.read(bytes, known, {QStringLiteral("record"), QStringLiteral("entry")}, &table))
        return;

    int lastRecord = 0;
    QSet<int> entriesOfRecord;
    for (const Row& row : table.rows) {
        int record = 0;
        int entry = 0;
        const QString recordText = table.value(row, QStringLiteral("record"));
        // The upper bound is 1048576.
        if (!readNumber(recordText, 1, 1 << 20, &record)) {
            error(file, row.line, QStringLiteral("record"),
                  QStringLiteral("\"%1\" is not a record number (1, 2, 3, ...)").arg(recordText));
            continue;
        }
        // After record 2 only 2 or 3 may follow. This keeps the lines of a record together and
        // makes record n the element n - 1 of the list. As lastRecord starts at 0, the first
        // record has to be 1.
        if (record != lastRecord && record != lastRecord + 1) {
            error(file, row.line, QStringLiteral("record"),
                  lastRecord == 0 ? QStringLiteral("the first record is record 1, not %1").arg(record)
                                  : QStringLiteral("record %1 follows record %2: records are numbered 1, 2, 3, ... "
                                                   "in order, the lines of one record together")
                                        .arg(record)
                                        .arg(lastRecord));
            continue;
        }
        const QString entryText = table.value(row, QStringLiteral("entry"));
        if (!readNumber(entryText, 1, UnitRecord::kEntryCount, &entry)) {
            error(file, row.line, QStringLiteral("entry"),
                  QStringLiteral("\"%1\" is not an entry number: a record has entries 1 to 4").arg(entryText));
            continue;
        }
        // The record is opened only once the entry number has proved valid. If the first line of
        // record 2 names entry 9, the next valid line of record 2 opens it.
        if (record == lastRecord + 1) {
            records.append(UnitRecord());
            entriesOfRecord.clear();
            lastRecord = record;
        }
        // Entries may come in any order and some may be absent; an absent one keeps the defaults
        // of UnitRecord. Only a repeated one is refused.
        if (entriesOfRecord.contains(entry)) {
            error(file, row.line, QStringLiteral("entry"),
                  QStringLiteral("record %1 has entry %2 twice").arg(record).arg(entry));
            continue;
        }
        entriesOfRecord.insert(entry);

        // Holds for this row only, since a later append may move the list's elements.
        UnitRecord& target = records.last();
        const int i = entry - 1;
        // A text that does not fit is reported and its slot left as it was, and the remaining
        // columns are still checked. Unlike a faulty catalogue row, the record itself stays in the
        // source.
        auto text = [&](const QString& column, QString* slot) {
            const QString value = table.value(row, column);
            QString why;
            if (!textFits(value, UnitRecord::kTextWidth, &why))
                error(file, row.line, column,
                      QStringLiteral("record %1, entry %2: %3").arg(record).arg(entry).arg(why));
            else
                *slot = value;
        };
        // Works like text, but for names that become part of a file name; empty is allowed.
        auto name = [&](const QString& column, QString* slot) {
            const QString value = table.value(row, column);
            QString why;
            if (!nameIsUsable(value, true, &why))
                error(file, row.line, column,
                      QStringLiteral("record %1, entry %2: %3").arg(record).arg(entry).arg(why));
            else
                *slot = value;
        };
        text(QStringLiteral("text"), &target.entryText[i]);
        name(QStringLiteral("sound"), &target.soundKey[i]);
        name(QStringLiteral("media"), &target.mediaName[i]);
        // Each group fills one slot of both typed texts: "en.first" goes to typedText1 and
        // "en.second" to typedText2, at the slot typedTextSlotOfGroup gives for group 1.
        for (int g = 1; g <= kCodeGroupCount; ++g) {
            const int slot = typedTextSlotOfGroup(g);
            text(firstColumn(g), &target.typedText1[slot][i]);
            text(secondColumn(g), &target.typedText2[slot][i]);
        }
    }
}

void CourseSourceParser::parseWords(const QString& file, const QByteArray& bytes) {
    // The sound and picture columns are known but not required; without them the names are empty.
    const QStringList known{QStringLiteral("typeA"), QStringLiteral("typeB"), QStringLiteral("textA"),
                            QStringLiteral("textB"), QStringLiteral("sound"), QStringLiteral("picture"),
                            QStringLiteral("unit")};
    Table table;
    TableReader reader(file, &m_errors);
    if (!reader.read(bytes, known,
                     {QStringLiteral("typeA"), QStringLiteral("typeB"), QStringLiteral("textA"),
                      QStringLiteral("textB"), QStringLiteral("unit")},
                     &table))
        return;

    for (const Row& row : table.rows) {
        bool ok = true;
        int types[2] = {0, 0};
        const QString typeColumns[2] = {QStringLiteral("typeA"), QStringLiteral("typeB")};
        for (int k = 0; k < 2; ++k) {
            const QString value = table.value(row, typeColumns[k]);
            if (!readNumber(value, 0, kTextTypeCount - 1, &types[k])) {
                error(file, row.line, typeColumns[k], QStringLiteral("\"%1\" is not a text type (0 to 17)").arg(value));
                ok = false;
            }
        }
        WordRecord word;
        QString message;
        // Pairs each column with the field it fills, so that one loop reads and checks both texts.
        const std::pair<QString, QString*> texts[] = {{QStringLiteral("textA"), &word.szTextA},
                                                      {QStringLiteral("textB"), &word.szTextB}};
        for (const auto& [column, slot] : texts) {
            *slot = table.value(row, column);
            if (slot->isEmpty()) {
                error(file, row.line, column, QStringLiteral("the word has no text"));
                ok = false;
            } else if (!textFits(*slot, 150, &message)) {
                // The width includes the terminator, so a word's text has at most 149 bytes.
                error(file, row.line, column, message);
                ok = false;
            }
        }
        // The last value tells whether the name may be empty: a word can do without sound or
        // picture, but not without its unit.
        const std::tuple<QString, QString*, bool> names[] = {{QStringLiteral("sound"), &word.szSound, true},
                                                             {QStringLiteral("picture"), &word.szPicture, true},
                                                             {QStringLiteral("unit"), &word.szUnit, false}};
        for (const auto& [column, slot, allowEmpty] : names) {
            *slot = table.value(row, column);
            if (!nameIsUsable(*slot, allowEmpty, &message)) {
                error(file, row.line, column, message);
                ok = false;
            }
        }
        if (!ok)
            continue;
        // Whether the unit exists is checked in finish, so the file and line are kept for the
        // message. Dropped rows are not noted and cause no second fault.
        m_wordUnits.append(WordRef{file, row.line, word.szUnit});
        const int groupA = codeGroup(types[0]);
        const int groupB = codeGroup(types[1]);
        // Words are grouped by the code groups of their types, not by the types themselves, so
        // different types of one group share a list. The order counts: A with B and B with A are
        // two lists.
        auto list = std::find_if(m_source.wordLists.begin(), m_source.wordLists.end(), [&](const SourceWordList& l) {
            return codeGroup(l.typeA) == groupA && codeGroup(l.typeB) == groupB;
        });
        if (list == m_source.wordLists.end()) {
            m_source.wordLists.append(SourceWordList{types[0], types[1], {}});
            // Appending may move the list's storage and invalidate old iterators, so the position
            // is taken anew.
            list = m_source.wordLists.end() - 1;
        }
        list->words.append(word);
    }
}

// Checks the references between catalogue, unit files and words. Call it once, after the last
// parse call: a file parsed later would go unchecked, and a second call would add the same faults
// again.
void CourseSourceParser::finish() {
    QSet<QString> catalogued;
    bool firstCourseHasUnits = false;
    for (const SourceUnit& unit : std::as_const(m_source.units)) {
        catalogued.insert(unit.record.stem);
        firstCourseHasUnits = firstCourseHasUnits || unit.course == 1;
        // The unit's own catalogue line is named, as there is no unit file to point to.
        if (!m_unitFiles.contains(unit.record.stem))
            error(unit.file, unit.line, QStringLiteral("stem"),
                  QStringLiteral("unit \"%1\" has no records: %2/%1%3 is missing")
                      .arg(unit.record.stem, unitFolderName(), unitFileSuffix()));
    }
    // If no catalogue was parsed, m_catalogueFile is empty and this fault is left out.
    if (!m_catalogueFile.isEmpty() && !firstCourseHasUnits)
        error(m_catalogueFile, 0, QString(), QStringLiteral("the first course has no units"));
    for (auto it = m_unitFiles.cbegin(); it != m_unitFiles.cend(); ++it) {
        // At most one of the two faults is reported for a file: being absent from the catalogue
        // takes precedence over having no records.
        if (!catalogued.contains(it.key()))
            error(it.value(), 0, QString(),
                  QStringLiteral("unit \"%1\" is not in the catalogue %2").arg(it.key(), catalogueFileName()));
        else if (m_source.records.value(it.key()).isEmpty())
            error(it.value(), 0, QString(), QStringLiteral("unit \"%1\" has no records").arg(it.key()));
    }
    for (const WordRef& ref : std::as_const(m_wordUnits)) {
        if (!catalogued.contains(ref.unit))
            error(ref.file, ref.line, QStringLiteral("unit"),
                  QStringLiteral("unit \"%1\" is not in the catalogue %2").arg(ref.unit, catalogueFileName()));
    }
}

// ---- folder -------------------------------------------------------------------------------------------------------

namespace {

// Adds a fault and leaves bytes alone when the file cannot be opened or is too large, so a caller
// must not parse after false.
bool readSourceFile(const QString& path, QByteArray* bytes, QList<SourceError>* errors) {
    QFile file;
    QString why;
    if (!platform::openRegularFile(file, path, {}, &why)) {
        errors->append(SourceError{path, 0, QString(), QStringLiteral("cannot be read: %1").arg(why)});
        return false;
    }
    // Tested before readAll, so that an oversized file is not loaded into memory. A file of
    // exactly 67108864 bytes is still accepted.
    if (file.size() > kMaxSourceFileSize) {
        errors->append(SourceError{path, 0, QString(),
                                   QStringLiteral("is %1 bytes long; a source file holds at most %2 bytes")
                                       .arg(file.size())
                                       .arg(kMaxSourceFileSize)});
        return false;
    }
    *bytes = file.readAll();
    return true;
}

} // namespace

bool loadCourseSource(const QString& folder, CourseSource* source, QList<SourceError>* errors) {
    // Cleared first, so the list holds only the faults of this call. If folder is not a folder,
    // source is left unchanged.
    errors->clear();
    const QDir dir(folder);
    if (!QFileInfo(folder).isDir()) {
        errors->append(SourceError{folder, 0, QString(), QStringLiteral("is not a folder")});
        return false;
    }
    CourseSourceParser parser;
    // Kept apart from the parser's own list; the two are joined at the end, read errors first.
    QList<SourceError> readErrors;
    QByteArray bytes;

    const QString cataloguePath = dir.filePath(CourseSourceParser::catalogueFileName());
    // An unreadable catalogue does not stop the run. The unit files are still parsed, and finish
    // then reports them as not in the catalogue.
    if (readSourceFile(cataloguePath, &bytes, &readErrors))
        parser.parseCatalogue(cataloguePath, bytes);

    const QDir unitDir(dir.filePath(CourseSourceParser::unitFolderName()));
    // Sorted by name, so that the files are parsed in an order that does not depend on the file
    // system.
    const QStringList unitFiles =
        unitDir.entryList({QLatin1Char('*') + CourseSourceParser::unitFileSuffix()}, QDir::Files, QDir::Name);
    for (const QString& name : unitFiles) {
        const QString path = unitDir.filePath(name);
        // The stem is the file name without the suffix.
        if (readSourceFile(path, &bytes, &readErrors))
            parser.parseUnit(path, name.chopped(CourseSourceParser::unitFileSuffix().size()), bytes);
    }

    const QString wordPath = dir.filePath(CourseSourceParser::wordFileName());
    // The word file is optional: if it does not exist it is passed over silently, but one that
    // exists and cannot be read is a fault.
    if (QFileInfo::exists(wordPath) && readSourceFile(wordPath, &bytes, &readErrors))
        parser.parseWords(wordPath, bytes);

    // Must precede the two assignments below, since it adds to the errors they collect.
    parser.finish();
    *errors = readErrors + parser.errors();
    *source = parser.source();
    // The source has been handed over even when this is false; it then lacks the rows and texts
    // that were refused.
    return errors->isEmpty();
}
