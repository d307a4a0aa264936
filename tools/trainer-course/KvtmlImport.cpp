/*
 * Converts a parsed vocabulary document into tab-separated tables plus copied media. run() rejects
 * unusable input before anything is written, then makeSource() groups the entries into units,
 * builds the table texts in memory while it copies pictures and sounds, and writes the tables at
 * the end. Faults go to the caller's error list and end the import, whereas an entry or media file
 * that cannot be used becomes a note and the work goes on. A failed media copy lies between the
 * two: it is remembered, and fails the import after the tables are written.
 */
#include "KvtmlImport.h"

#include "data/CourseNames.h"
#include "data/KvtmlReader.h"
#include "data/RecordFiles.h"
#include "platform/Picture.h"
#include "platform/RegularFile.h"
#include "platform/SaveFile.h"
#include "platform/SoundDecoder.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

// The widths of the source's fields, in UTF-8 bytes.
constexpr int kTextBytes = 149;
constexpr int kTitleBytes = 39;

// The text type of a locale ("es", "en-US", "de_AT"); -1 for a language the trainer has no type of.
int typeOfLocale(const QString& locale) {
    const QString lower = locale.toLower();
    // Only the part before the first hyphen or underscore names the language: "de_AT" gives "de"
    // and so type 5.
    const QString language = lower.section(QRegularExpression(QStringLiteral("[-_]")), 0, 0);
    static const QHash<QString, int> types{{"en", 0},  {"de", 5},  {"fr", 9},  {"it", 11},
                                           {"nl", 12}, {"ru", 14}, {"es", 15}, {"el", 16}};
    // English alone is split by region: "en-US" gives 1, while "en" and "en-GB" fall through to
    // the table and give 0.
    if (language == QLatin1String("en") && lower.size() > 3 && lower.mid(3) == QLatin1String("us"))
        return 1;
    return types.value(language, -1);
}

// The text cut to at most bytes bytes of UTF-8, never inside a character, and fit to be one field of a line.
QString field(const QString& text, int bytes) {
    const QByteArray utf8 = textAsField(text).toUtf8();
    if (utf8.size() <= bytes)
        return textAsField(text);
    // Steps back while the first byte to be cut off is a UTF-8 continuation byte (10xxxxxx). With
    // bytes = 39 and a two-byte character at offsets 38 and 39, utf8[39] is such a byte, so n
    // becomes 38 and the whole character goes. utf8[n] is in range because the text is longer than
    // bytes here.
    int n = bytes;
    while (n > 0 && (quint8(utf8[n]) & 0xC0) == 0x80)
        --n;
    return QString::fromUtf8(utf8.left(n));
}

// N is deduced from the table itself, so an extension added to the table is picked up without a
// count to update here.
template <std::size_t N> QStringList names(const char* const (&table)[N]) {
    QStringList out;
    for (const char* name : table)
        out << QLatin1String(name);
    return out;
}

// One table row. The header rows and the data rows are both made here, so a column added to one
// must be added at the same place in the other.
QString line(const QStringList& fields) {
    return fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

// One import, from one file into one folder. The error and note lists belong to the caller and
// must outlive the object; the counters and m_copyError start fresh with each object, so run() is
// meant to be called once.
class Import {
public:
    Import(const QString& kvtmlPath, const QString& target, QStringList* errors, QStringList* notes)
        : m_path(kvtmlPath)
        , m_name(QFileInfo(kvtmlPath).fileName())
        , m_folder(QFileInfo(kvtmlPath).absolutePath())
        , m_target(target)
        , m_errors(errors)
        , m_notes(notes) {}

    bool run() {
        QFile file;
        QString why;
        if (!platform::openRegularFile(file, m_path, {}, &why))
            return fail(0, QStringLiteral("cannot be read: %1").arg(why));
        if (file.size() > kLargestKvtmlBytes)
            return fail(1, QStringLiteral("the file is larger than %1 MB").arg(kLargestKvtmlBytes / (1024 * 1024)));
        KvtmlError error;
        // The read is bounded as well as the size checked, so a file that grows in between still
        // brings in at most one byte more than the limit.
        if (!readKvtml(file.read(kLargestKvtmlBytes + 1), &m_doc, &error))
            return fail(error.line, error.message);
        if (m_doc.identifiers.size() < 2)
            return fail(1, QStringLiteral("the file has %1 identifier(s); a course needs two languages")
                               .arg(m_doc.identifiers.size()));
        m_idA = m_doc.identifiers[0].id;
        m_idB = m_doc.identifiers[1].id;
        // Both languages are looked up before either result is tested, so that a file with two
        // unsupported languages gets both errors in one run. languageType() has already reported
        // them by then.
        m_typeA = languageType(m_doc.identifiers[0]);
        m_typeB = languageType(m_doc.identifiers[1]);
        if (m_typeA < 0 || m_typeB < 0)
            return false;
        // Hidden entries count as content too. The test stands before makeSource() because the
        // first media copy already creates folders in the target.
        if (QFileInfo::exists(m_target) &&
            !QDir(m_target).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            return fail(-1, QStringLiteral("%1 is not empty: the course source is made in a new folder").arg(m_target));
        return makeSource();
    }

private:
    // Returns false in every case, so that callers can write "return fail(...)". A negative line
    // number means that the fault lies with the target or a copy and not in the vocabulary file,
    // and leaves the "file:line:" start away.
    bool fail(int lineNumber, const QString& message) {
        if (lineNumber < 0)
            m_errors->append(message);
        else
            m_errors->append(QStringLiteral("%1:%2: %3").arg(m_name).arg(lineNumber).arg(message));
        return false;
    }

    int languageType(const KvtmlIdentifier& identifier) {
        const int type = typeOfLocale(identifier.locale);
        if (type < 0)
            fail(identifier.line, QStringLiteral("identifier %1 is in \"%2\", a language the trainer has no texts in "
                                                 "(it has en de fr it nl ru es el)")
                                      .arg(identifier.id)
                                      .arg(identifier.locale));
        return type;
    }

    // The catalogue column of the learner's language: title.en serves Dutch.
    QString titleColumn() const {
        const QString code = TypeCode(m_typeB);
        return QStringLiteral("title.") + (code == QLatin1String("nl") ? QStringLiteral("en") : code);
    }

    bool makeSource() {
        // The units: each lesson with entries, then the entries of no lesson.
        struct Unit {
            QString stem;
            QString title;
            QList<int> entryIds;
        };
        QList<Unit> units;
        QSet<int> placed;
        for (const KvtmlLesson& lesson : std::as_const(m_doc.lessons)) {
            if (lesson.entryIds.isEmpty())
                continue;
            // Numbered by the units kept so far, so a skipped empty lesson leaves no gap: if the
            // first of three lessons is empty, the other two become unit1 and unit2.
            Unit unit{QStringLiteral("unit%1").arg(units.size() + 1), lesson.name, {}};
            // Two sets with different reach: inUnit drops an entry repeated inside one lesson,
            // while placed gathers the entries of all lessons to find those that belong to none.
            // An entry in two lessons therefore gets a record in both units.
            QSet<int> inUnit;
            for (int id : lesson.entryIds) {
                if (!inUnit.contains(id))
                    unit.entryIds.append(id);
                inUnit.insert(id);
                placed.insert(id);
            }
            units.append(unit);
        }
        Unit rest{QStringLiteral("other"), m_doc.title.isEmpty() ? QStringLiteral("Other words") : m_doc.title, {}};
        for (const KvtmlEntry& entry : std::as_const(m_doc.entries)) {
            if (!placed.contains(entry.id))
                rest.entryIds.append(entry.id);
        }
        if (!rest.entryIds.isEmpty())
            units.append(rest);
        if (units.isEmpty())
            return fail(1, QStringLiteral("the file holds no entry"));

        const QString codeB = TypeCode(m_typeB);
        QString catalogue = line({QStringLiteral("course"), QStringLiteral("stem"), titleColumn()});
        QString words =
            line({QStringLiteral("typeA"), QStringLiteral("typeB"), QStringLiteral("textA"), QStringLiteral("textB"),
                  QStringLiteral("sound"), QStringLiteral("picture"), QStringLiteral("unit")});
        QList<QPair<QString, QString>> files; // relative path, text
        // Entries that already have a word row. The word list gets an entry once, under the first
        // unit that holds it, even when several units have a record of it.
        QSet<int> worded;
        int wordCount = 0;
        for (const Unit& unit : std::as_const(units)) {
            catalogue += line({QStringLiteral("1"), unit.stem, field(unit.title, kTitleBytes)});
            QString records =
                line({QStringLiteral("record"), QStringLiteral("entry"), QStringLiteral("text"),
                      QStringLiteral("sound"), QStringLiteral("media"), codeB + QStringLiteral(".first")});
            int record = 0;
            for (int id : unit.entryIds) {
                const KvtmlEntry* entry = m_doc.entry(id);
                // value() gives an empty translation when the entry has none for the identifier.
                // Without a text in the first language the entry is left out below; without one in
                // the second it keeps its record but gets no word.
                const KvtmlTranslation a = entry->translations.value(m_idA);
                const KvtmlTranslation b = entry->translations.value(m_idB);
                const QString textA = field(a.text, kTextBytes);
                const QString textB = field(b.text, kTextBytes);
                if (textA.isEmpty()) {
                    m_notes->append(QStringLiteral("%1:%2: entry %3 has no text in the first language; left out")
                                        .arg(m_name)
                                        .arg(entry->line)
                                        .arg(id));
                    continue;
                }
                // The media are copied only after the text test, so an entry that is left out
                // leaves no files behind. The second translation's file serves only when the first
                // names none.
                const QString sound = copySound(unit.stem, id, a.sound.isEmpty() ? b.sound : a.sound, a.line);
                const QString picture = copyPicture(unit.stem, id, a.image.isEmpty() ? b.image : a.image, a.line);
                // record rises only for entries that are kept, so the record numbers of a unit run
                // 1, 2, 3 without gaps.
                records += line({QString::number(++record), QStringLiteral("1"), textA, sound, picture, textB});
                if (!textB.isEmpty() && !worded.contains(id)) {
                    words += line(
                        {QString::number(m_typeA), QString::number(m_typeB), textA, textB, sound, picture, unit.stem});
                    worded.insert(id);
                    ++wordCount;
                }
            }
            // Reached when every entry of the unit lacked a text in the first language. The single
            // record then shows the unit's title.
            if (record == 0) {
                // Build refuses a unit without records: keep the source buildable.
                records += line({QStringLiteral("1"), QStringLiteral("1"), field(unit.title, kTextBytes), QString(),
                                 QString(), QString()});
            }
            files.append({QStringLiteral("units/") + unit.stem + QStringLiteral(".tsv"), records});
        }
        // Appended after the unit files and so written after them: when a unit file cannot be
        // written, the loop below returns before there is a catalogue that names it.
        files.append({QStringLiteral("catalogue.tsv"), catalogue});
        files.append({QStringLiteral("words.tsv"), words});
        for (const auto& [relative, text] : std::as_const(files)) {
            const QString path = m_target + QLatin1Char('/') + relative;
            if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !platform::writeFileWhole(path, text.toUtf8()))
                return fail(-1, QStringLiteral("%1 cannot be written").arg(path));
        }
        if (!m_copyError.isEmpty())
            return fail(-1, m_copyError);
        m_notes->append(QStringLiteral("%1 unit(s), %2 word(s), %3 picture(s) and %4 recording(s) copied into %5")
                            .arg(units.size())
                            .arg(wordCount)
                            .arg(m_pictures)
                            .arg(m_sounds)
                            .arg(m_target));
        return true;
    }

    // The file a reference names, when it may be copied: inside the KVTML file's folder, of a kind in
    // extensions, at most largest bytes. Otherwise a note and the empty text.
    QString source(const QString& reference, int lineNumber, const char* what, QStringList extensions, qint64 largest,
                   QString* extension) {
        // *extension doubles as the sign of success. It must come in empty, and only the branch
        // that accepts the file fills it; in the other cases why holds the reason for the note.
        QString why;
        const QString path = kvtmlMediaPath(m_folder, reference, &why);
        if (!path.isEmpty()) {
            QString suffix = QLatin1Char('.') + QFileInfo(path).suffix().toLower();
            // Both spellings are stored as one: "photo.JPEG" is tested and copied as ".jpg".
            if (suffix == QLatin1String(".jpeg"))
                suffix = QStringLiteral(".jpg");
            if (!extensions.contains(suffix))
                why = QStringLiteral("it is none of %1").arg(extensions.join(QLatin1Char(' ')));
            else if (QFileInfo(path).size() > largest)
                why = QStringLiteral("it is larger than %1 MB").arg(largest / (1024 * 1024));
            else
                *extension = suffix;
        }
        if (extension->isEmpty()) {
            m_notes->append(QStringLiteral("%1:%2: the %3 \"%4\" is left out: %5")
                                .arg(m_name)
                                .arg(lineNumber)
                                .arg(QLatin1String(what), reference, why));
            return QString();
        }
        return path;
    }

    // A target that exists counts as copied, since QFile::copy never overwrites and would report
    // failure. Only the first failure is kept, and the entry then simply goes without its picture
    // or sound until makeSource() reports it.
    bool copy(const QString& from, const QString& to) {
        if (QDir().mkpath(QFileInfo(to).absolutePath()) && (QFileInfo::exists(to) || QFile::copy(from, to)))
            return true;
        if (m_copyError.isEmpty())
            m_copyError = QStringLiteral("%1 cannot be copied to %2").arg(from, to);
        return false;
    }

    QString unitFolder(const QString& stem) const {
        return m_target + QStringLiteral("/course/") + stem + QLatin1Char('/');
    }

    // The sound key of the copied recording (both speakers get the file's one recording); empty when none.
    QString copySound(const QString& stem, int id, const QString& reference, int lineNumber) {
        // No reference is an ordinary case and gives no note, unlike a reference that source()
        // turns down.
        if (reference.isEmpty())
            return QString();
        QString extension;
        const QString from = source(reference, lineNumber, "sound", names(kRecordingExtensions),
                                    platform::SoundDecoder::kLargestCompressedBytes, &extension);
        if (from.isEmpty())
            return QString();
        // Built from the entry's id and not from the source's file name, so two entries that share
        // one sound file still get keys of their own: entries 7 and 8 give w7 and w8.
        const QString key = QStringLiteral("w%1").arg(id);
        const QString folder = unitFolder(stem);
        if (!copy(from, folder + QLatin1String(kRecordingInfixA) + key + extension) ||
            !copy(from, folder + QLatin1String(kRecordingInfixB) + key + extension))
            return QString();
        // Counts one recording although two files were written, and only once both speakers have
        // theirs.
        ++m_sounds;
        return key;
    }

    // The media name of the copied picture; empty when none.
    QString copyPicture(const QString& stem, int id, const QString& reference, int lineNumber) {
        if (reference.isEmpty())
            return QString();
        QString extension;
        const QString from = source(reference, lineNumber, "image", names(kPictureExtensions),
                                    platform::Picture::kMaxFileSize, &extension);
        if (from.isEmpty())
            return QString();
        const QString name = QStringLiteral("p%1").arg(id);
        if (!copy(from, unitFolder(stem) + name + extension))
            return QString();
        ++m_pictures;
        return name;
    }

    QString m_path;
    QString m_name;
    QString m_folder;
    QString m_target;
    QStringList* m_errors;
    QStringList* m_notes;
    KvtmlDocument m_doc;
    // The ids under which each entry's translations are looked up: A for the language taught, B
    // for the learner's. The types below stay -1 until run() has found them.
    int m_idA = 0;
    int m_idB = 0;
    int m_typeA = -1;
    int m_typeB = -1;
    int m_pictures = 0;
    int m_sounds = 0;
    QString m_copyError;
};

} // namespace

bool importKvtml(const QString& kvtmlPath, const QString& sourceDirectory, QStringList* errors, QStringList* notes) {
    return Import(kvtmlPath, sourceDirectory, errors, notes).run();
}
