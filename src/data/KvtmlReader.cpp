/*
 * Reads a KVTML 2 vocabulary file into a KvtmlDocument in one forward pass, and finds the media
 * files it refers to. Each read method starts on an element's start tag and must leave the reader
 * at that element's end tag, so that the caller's loop goes on with the next sibling. A fault is
 * raised as an error of the XML reader itself, which ends all the nested loops. Only after the
 * whole file has been read are the entry ids in the lessons checked.
 */
#include "KvtmlReader.h"

#include "platform/RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QXmlStreamReader>

namespace {

// The highest id accepted, not a count. The other limits bound the memory a file can take up.
constexpr int kMostIds = 1000000;
constexpr int kMostIdentifiers = 100;
constexpr int kMostLessons = 10000;
// readNested calls itself for each level, so this also bounds the depth of the call stack.
constexpr int kDeepestLesson = 20;
constexpr int kLongestText = 4000; // characters of a text kept; the course tool cuts them to their slots anyway

// Serves one document only: the position, the first fault and the root flag are never reset.
class Reader {
public:
    Reader(const QByteArray& bytes, KvtmlDocument* document)
        : m_xml(bytes)
        , m_doc(document) {
        // Nothing is ever expanded: a document type with entity declarations is refused before its first use.
        m_xml.setEntityExpansionLimit(0);
    }

    bool run(KvtmlError* error) {
        if (readDocument() && !m_xml.hasError())
            return true;
        // m_line is set only by checkLessons, which runs when the XML reader already stands at the
        // end. For other faults the reader's own position is the place of the fault.
        error->line = m_line > 0 ? m_line : int(m_xml.lineNumber());
        error->message = m_message.isEmpty() ? m_xml.errorString() : m_message;
        return false;
    }

private:
    // Keeps the first message, since a later fault may only follow from it. The raised error makes
    // readNextStartElement return false in every loop that is still open. The result is always
    // false, so callers can return it directly.
    bool fail(const QString& message) {
        if (m_message.isEmpty())
            m_message = message;
        m_xml.raiseError(message);
        return false;
    }

    bool readDocument() {
        while (!m_xml.atEnd()) {
            const QXmlStreamReader::TokenType token = m_xml.readNext();
            // A document type without entity declarations is let through.
            if (token == QXmlStreamReader::DTD && !m_xml.entityDeclarations().isEmpty())
                return fail(QStringLiteral("the document type declares entities, which are not read"));
            if (token == QXmlStreamReader::StartElement) {
                if (m_xml.name() != QLatin1String("kvtml"))
                    return fail(QStringLiteral("the document is <%1>, not a KVTML file").arg(m_xml.name()));
                // A missing version attribute gives an empty text and is refused too. Both "2" and
                // "2.0" pass.
                const QStringView version = m_xml.attributes().value(QLatin1String("version"));
                if (!version.startsWith(QLatin1Char('2')))
                    return fail(QStringLiteral("KVTML version \"%1\" is not read; save the file as KVTML 2.0")
                                    .arg(version.toString()));
                if (!readKvtml())
                    return false;
            }
        }
        if (m_xml.hasError())
            return false;
        // Checked at the end because the lessons may stand before the entries they name.
        if (m_sawRoot)
            return checkLessons();
        return fail(QStringLiteral("the file holds no <kvtml> element"));
    }

    bool readKvtml() {
        m_sawRoot = true;
        while (m_xml.readNextStartElement()) {
            const QStringView name = m_xml.name();
            bool ok = true;
            if (name == QLatin1String("information"))
                ok = readInformation();
            else if (name == QLatin1String("identifiers"))
                ok = readList(QLatin1String("identifier"), [this] { return readIdentifier(); });
            else if (name == QLatin1String("entries"))
                ok = readList(QLatin1String("entry"), [this] { return readEntry(); });
            else if (name == QLatin1String("lessons"))
                ok = readLessons(QString(), 0);
            else
                m_xml.skipCurrentElement();
            if (!ok)
                return false;
        }
        // The loop ends both at the closing tag and at an XML error, such as a file cut short;
        // only hasError tells them apart. The other read methods end the same way for this reason.
        return !m_xml.hasError();
    }

    // If the title is given more than once, the last one stays.
    bool readInformation() {
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("title"))
                m_doc->title = text();
            else
                m_xml.skipCurrentElement();
        }
        return !m_xml.hasError();
    }

    // Calls readOne on the start tag of each matching child and skips the others whole. readOne
    // must read up to the child's end tag; otherwise the loop would take the child's inner
    // elements for its siblings.
    template <typename ReadOne> bool readList(QLatin1String element, const ReadOne& readOne) {
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != element) {
                m_xml.skipCurrentElement();
                continue;
            }
            if (!readOne())
                return false;
        }
        return !m_xml.hasError();
    }

    // The id attribute: a whole number from 0 to kMostIds.
    bool readId(const char* what, int* id) {
        bool ok = false;
        const QStringView text = m_xml.attributes().value(QLatin1String("id"));
        *id = text.toInt(&ok);
        // toInt gives 0 when it fails, and 0 is a valid id, so only ok tells a missing or
        // malformed id from a real 0.
        if (!ok || *id < 0 || *id > kMostIds)
            return fail(QStringLiteral("the %1 has no id from 0 to %2 (id=\"%3\")")
                            .arg(QLatin1String(what))
                            .arg(kMostIds)
                            .arg(text.toString()));
        return true;
    }

    bool readIdentifier() {
        KvtmlIdentifier identifier;
        // The line and the id are taken before the loop below, because the reader gives only the
        // attributes of the tag it stands on.
        identifier.line = int(m_xml.lineNumber());
        if (!readId("identifier", &identifier.id))
            return false;
        // A plain search is enough, as kMostIdentifiers keeps the list short.
        for (const KvtmlIdentifier& other : std::as_const(m_doc->identifiers)) {
            if (other.id == identifier.id)
                return fail(QStringLiteral("identifier %1 is given twice").arg(identifier.id));
        }
        // Tested before the append, so the 100th identifier is accepted and the 101st refused.
        if (m_doc->identifiers.size() >= kMostIdentifiers)
            return fail(QStringLiteral("more than %1 identifiers").arg(kMostIdentifiers));
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("name"))
                identifier.name = text();
            else if (m_xml.name() == QLatin1String("locale"))
                identifier.locale = text();
            else
                m_xml.skipCurrentElement();
        }
        m_doc->identifiers.append(identifier);
        return !m_xml.hasError();
    }

    // The entry is built apart and joins the document only when all its translations have been
    // read, so a refused entry never gets into the list or the index.
    bool readEntry() {
        KvtmlEntry entry;
        entry.line = int(m_xml.lineNumber());
        if (!readId("entry", &entry.id))
            return false;
        if (m_doc->entryIndex.contains(entry.id))
            return fail(QStringLiteral("entry %1 is given twice").arg(entry.id));
        if (m_doc->entries.size() >= kMostKvtmlEntries)
            return fail(QStringLiteral("more than %1 entries").arg(kMostKvtmlEntries));
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("translation")) {
                m_xml.skipCurrentElement();
                continue;
            }
            KvtmlTranslation translation;
            translation.line = int(m_xml.lineNumber());
            int id = 0;
            if (!readId("translation", &id))
                return false;
            // Must come before the insert, which would replace the earlier translation without a
            // word.
            if (entry.translations.contains(id))
                return fail(QStringLiteral("entry %1 has translation %2 twice").arg(entry.id).arg(id));
            while (m_xml.readNextStartElement()) {
                const QStringView name = m_xml.name();
                if (name == QLatin1String("text"))
                    translation.text = text();
                else if (name == QLatin1String("image"))
                    translation.image = text();
                else if (name == QLatin1String("sound"))
                    translation.sound = text();
                else
                    m_xml.skipCurrentElement();
            }
            if (m_xml.hasError())
                return false;
            entry.translations.insert(id, translation);
        }
        // The size before the append is the position the entry is about to take: the third entry
        // gets 2. Swapping the two lines would make each index one too high.
        m_doc->entryIndex.insert(entry.id, m_doc->entries.size());
        m_doc->entries.append(entry);
        return !m_xml.hasError();
    }

    // The containers inside the current element; each is one lesson, its nested ones after it.
    bool readLessons(const QString& parent, int depth) {
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("container")) {
                m_xml.skipCurrentElement();
                continue;
            }
            if (!readNested(parent, depth))
                return false;
        }
        return !m_xml.hasError();
    }

    // Reads the container the reader stands on (already entered) as a nested lesson.
    bool readNested(const QString& parent, int depth) {
        // Lessons keep the order of their start tags: a parent before the lessons inside it.
        if (depth >= kDeepestLesson)
            return fail(QStringLiteral("lessons nested more than %1 deep").arg(kDeepestLesson));
        if (m_doc->lessons.size() >= kMostLessons)
            return fail(QStringLiteral("more than %1 lessons").arg(kMostLessons));
        // The lesson is reached by its index throughout, since a reference would dangle once a
        // nested append moves the list.
        const qsizetype index = m_doc->lessons.size();
        m_doc->lessons.append(KvtmlLesson{parent, int(m_xml.lineNumber()), {}});
        while (m_xml.readNextStartElement()) {
            const QStringView name = m_xml.name();
            if (name == QLatin1String("name")) {
                const QString own = text();
                // With the parent "Food", a lesson "Fruit" is named "Food / Fruit"; a lesson
                // without a parent name keeps its own name alone.
                m_doc->lessons[index].name = parent.isEmpty() ? own : parent + QStringLiteral(" / ") + own;
            } else if (name == QLatin1String("entry")) {
                int id = 0;
                if (!readId("lesson's entry", &id))
                    return false;
                // A lesson may repeat an id, so the number of entries in the file does not bound
                // this list. Ids past the limit are dropped without an error.
                if (m_doc->lessons[index].entryIds.size() < kMostKvtmlEntries)
                    m_doc->lessons[index].entryIds.append(id);
                // Only the id counts here; skipping moves the reader on to the end tag of this
                // entry.
                m_xml.skipCurrentElement();
            } else if (name == QLatin1String("container")) {
                // A copy: the nested lesson's append may move the list, and with it this lesson's name.
                const QString own = m_doc->lessons[index].name;
                if (!readNested(own, depth + 1))
                    return false;
            } else {
                m_xml.skipCurrentElement();
            }
        }
        return !m_xml.hasError();
    }

    // Every entry a lesson names is in the file.
    bool checkLessons() {
        for (const KvtmlLesson& lesson : std::as_const(m_doc->lessons)) {
            for (int id : lesson.entryIds) {
                if (!m_doc->entryIndex.contains(id)) {
                    // Set directly and not through fail(), because the XML is read to its end and
                    // the line to report is that of the lesson.
                    m_message = QStringLiteral("lesson \"%1\" names entry %2, which the file does not hold")
                                    .arg(lesson.name)
                                    .arg(id);
                    m_line = lesson.line;
                    return false;
                }
            }
        }
        return true;
    }

    // The text of a leaf element, kept to kLongestText characters; an element inside it is a fault.
    QString text() {
        // readElementText raises the error for an inner element itself. The text returned is then
        // of no use, and the hasError check after the caller's loop rejects it.
        const QString whole = m_xml.readElementText();
        // Cut first and trimmed after, so spaces at the start count towards the limit.
        return whole.left(kLongestText).trimmed();
    }

    QXmlStreamReader m_xml;
    // Not owned. It is filled as the reading goes on, so after a failure it holds a part of the
    // file, which readKvtml clears.
    KvtmlDocument* m_doc;
    QString m_message;
    // 0 means that the XML reader's own line is reported.
    int m_line = 0;
    bool m_sawRoot = false;
};

} // namespace

const KvtmlEntry* KvtmlDocument::entry(int id) const {
    // The pointer returned below points into entries and holds only while that list is unchanged;
    // an unknown id gives null.
    const auto found = entryIndex.constFind(id);
    return found == entryIndex.constEnd() ? nullptr : &entries[*found];
}

// The document is either complete or empty, never half read, and error is reset at the start, so
// nothing of an earlier call remains.
bool readKvtml(const QByteArray& bytes, KvtmlDocument* document, KvtmlError* error) {
    *document = KvtmlDocument();
    *error = KvtmlError();
    if (bytes.size() > kLargestKvtmlBytes) {
        *error = {1, QStringLiteral("the file is larger than %1 MB").arg(kLargestKvtmlBytes / (1024 * 1024))};
        return false;
    }
    Reader reader(bytes, document);
    if (reader.run(error))
        return true;
    *document = KvtmlDocument();
    return false;
}

// Returns the canonical path of the file, or an empty string with the reason in why, which is left
// untouched on success.
QString kvtmlMediaPath(const QString& folder, const QString& reference, QString* why) {
    QString path = reference;
    const QUrl url(reference);
    if (url.isValid() && !url.scheme().isEmpty() && url.scheme().size() > 1) {
        if (url.scheme() != QLatin1String("file")) {
            *why = QStringLiteral("it is not a file of this computer");
            return QString();
        }
        path = url.toLocalFile();
    }
    // An empty path would be joined to the folder's own path and name the folder itself.
    if (path.isEmpty()) {
        *why = QStringLiteral("it names no file");
        return QString();
    }
    const QString base = QDir(folder).canonicalPath();
    const QString joined = QDir::isAbsolutePath(path) ? path : base + QLatin1Char('/') + path;
    // Links and ".." are resolved before the comparison below. Without this, "../a.png" joined to
    // the folder would still begin with the folder's path and pass.
    const QString target = QFileInfo(joined).canonicalFilePath();
    if (target.isEmpty()) {
        *why = QStringLiteral("it does not exist");
        return QString();
    }
    // The added slash keeps "/home/voc" from matching "/home/vocab/a.png". An empty base, from a
    // folder that does not exist, is refused because every absolute path starts with "/".
    if (base.isEmpty() || !target.startsWith(base + QLatin1Char('/'))) {
        *why = QStringLiteral("it lies outside the folder of the vocabulary file");
        return QString();
    }
    // A folder inside the base gets this far as well and is turned away here.
    if (!platform::isRegularFile(target)) {
        *why = QStringLiteral("it is not a regular file");
        return QString();
    }
    return target;
}
