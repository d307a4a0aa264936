#include "QuizFiles.h"

#include "data/CourseNames.h"
#include "data/CoursePaths.h"
#include "data/PlainName.h"
#include "data/RecordFiles.h"
#include "platform/RegularFile.h"
#include "platform/SaveFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cstring>
#include <vector>

namespace {

// Offsets and widths of the word's slots; the question has the same ones but a 12-byte unit slot.
constexpr int kTextAOffset = 0;
constexpr int kTextBOffset = 150;
constexpr int kTextWidth = 150;
constexpr int kSoundOffset = 300;
constexpr int kPictureOffset = 310;
constexpr int kUnitOffset = 320;
constexpr int kNameWidth = 10;

// Words read at a time while building: about 84 KB, which stays in the cache.
constexpr qint64 kChunkWords = 256;

// Length of the text in the slot: up to its terminator, or, without one, as many bytes as leave room for a
// terminator in a slot of roomWidth, cut between characters.
qsizetype slotTextLength(const char* slot, int width, int roomWidth) {
    const void* zero = std::memchr(slot, 0, size_t(width));
    qsizetype length = zero ? static_cast<const char*>(zero) - slot : width;
    if (length < roomWidth)
        return length;
    length = roomWidth - 1;
    while (length > 0 && (static_cast<unsigned char>(slot[length]) & 0xC0) == 0x80)
        --length;
    return length;
}

void copySlot(char* out, const char* word, int offset, int width, int roomWidth) {
    const qsizetype length = slotTextLength(word + offset, width, roomWidth);
    std::memcpy(out + offset, word + offset, size_t(length));
}

// Appends the question of a whole word record to out.
void appendQuestionOfWord(QByteArray& out, const char* word) {
    const qsizetype at = out.size();
    out.resize(at + QuestionRecord::kSize, '\0');
    char* question = out.data() + at;
    copySlot(question, word, kTextAOffset, kTextWidth, kTextWidth);
    copySlot(question, word, kTextBOffset, kTextWidth, kTextWidth);
    copySlot(question, word, kSoundOffset, kNameWidth, kNameWidth);
    copySlot(question, word, kPictureOffset, kNameWidth, kNameWidth);
    copySlot(question, word, kUnitOffset, kNameWidth, kNameWidth);
}

// The chosen stems by their bytes, for the test of every word of the list: an open-addressing table keyed by the
// unit slot's ten bytes taken as two integers, which costs a few instructions per word where a general hash of a
// byte array costs a hundred. A stem longer than the slot is never found.
class StemTable {
public:
    explicit StemTable(const QHash<QByteArray, int>& buckets) {
        size_t size = 16;
        while (size < 2 * size_t(buckets.size()))
            size *= 2;
        m_mask = size - 1;
        m_entries.assign(size, Entry{});
        for (auto it = buckets.constBegin(); it != buckets.constEnd(); ++it) {
            if (it.key().size() > kNameWidth)
                continue;
            const Key key = keyOf(it.key().constData(), it.key().size());
            size_t i = slotOf(key);
            while (m_entries[i].bucket >= 0)
                i = (i + 1) & m_mask;
            m_entries[i] = Entry{key, it.value()};
        }
    }

    // The bucket of the stem of length bytes (at most the slot's width), -1 when it was not chosen.
    int find(const char* stem, qsizetype length) const {
        const Key key = keyOf(stem, length);
        for (size_t i = slotOf(key);; i = (i + 1) & m_mask) {
            const Entry& e = m_entries[i];
            if (e.bucket < 0 || e.key == key)
                return e.bucket;
        }
    }

private:
    struct Key {
        quint64 low = 0;  // bytes 0 to 7
        quint64 high = 0; // bytes 8 and 9, and the length in the top byte
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        int bucket = -1;
    };
    static_assert(kNameWidth <= 10, "two integers hold the slot");

    static Key keyOf(const char* stem, qsizetype length) {
        Key key;
        std::memcpy(&key.low, stem, size_t(qMin<qsizetype>(length, 8)));
        if (length > 8)
            std::memcpy(&key.high, stem + 8, size_t(length - 8));
        key.high |= quint64(length) << 56;
        return key;
    }
    size_t slotOf(const Key& key) const {
        return size_t(((key.low * 0x9E3779B97F4A7C15ULL) ^ (key.high * 0xC2B2AE3D27D4EB4FULL)) >> 32) & m_mask;
    }

    std::vector<Entry> m_entries; // at least half of them empty
    size_t m_mask = 0;
};

// The media names that have a clip or a picture in a directory (a regular file named by the name and the clip's
// extension or a picture's), read once per build: one directory read instead of a look-up per word. Names are
// compared as the bytes the file system and the word list hold (both UTF-8), without a text made for each.
class DirectoryMedia {
public:
    explicit DirectoryMedia(const QString& path) {
        platform::forEachRegularFileName(path, [this](QByteArrayView file) {
            if (file.endsWith(kMediaExtensionA))
                m_names.insert(file.chopped(qsizetype(std::strlen(kMediaExtensionA))).toByteArray());
            for (const char* extension : kPictureExtensions) {
                if (file.endsWith(extension))
                    m_names.insert(file.chopped(qsizetype(std::strlen(extension))).toByteArray());
            }
        });
    }
    bool contains(const char* name, qsizetype length) const {
        return m_names.contains(QByteArray::fromRawData(name, length));
    }

private:
    QSet<QByteArray> m_names;
};

// One unit stem chosen in the list, with the questions its words make.
struct StemBucket {
    QString stem;
    QString unitDirectory;
    std::optional<DirectoryMedia> media; // read when the first word with a picture needs it
    QByteArray questions;
};

// The picture's name is the length bytes at picture.
bool hasMediaFile(StemBucket& bucket, const char* picture, qsizetype length) {
    if (bucket.unitDirectory.isEmpty())
        return false;
    if (!bucket.media)
        bucket.media.emplace(bucket.unitDirectory);
    return bucket.media->contains(picture, length) && isPlainName(QString::fromUtf8(picture, length), kNameWidth);
}

// Record index of the file when it is one of the file's whole records (the count is taken from the length first).
std::optional<QByteArray> readWholeRecord(const QString& path, int recordSize, qint64 index) {
    QFile file;
    if (index < 0 || !platform::openRegularFile(file, path, QIODevice::Unbuffered))
        return std::nullopt;
    if (index >= file.size() / recordSize || !file.seek(index * recordSize))
        return std::nullopt;
    QByteArray bytes = file.read(recordSize);
    if (bytes.size() != recordSize)
        return std::nullopt;
    return bytes;
}

bool removeIfExists(const QString& path) {
    return !QFileInfo::exists(path) || QFile::remove(path);
}

} // namespace

// ---- records ------------------------------------------------------------------------------------------------------

qint64 wordCountOfFile(const QString& path) {
    return recordCountOfFile(path, WordRecord::kSize);
}

qint64 questionCountOfFile(const QString& path) {
    return recordCountOfFile(path, QuestionRecord::kSize);
}

std::optional<WordRecord> readWordRecord(const QString& path, qint64 index) {
    const std::optional<QByteArray> bytes = readWholeRecord(path, WordRecord::kSize, index);
    if (!bytes)
        return std::nullopt;
    return WordRecord::fromBytes(*bytes);
}

std::optional<QuestionRecord> readQuestionRecord(const QString& path, qint64 index) {
    const std::optional<QByteArray> bytes = readWholeRecord(path, QuestionRecord::kSize, index);
    if (!bytes)
        return std::nullopt;
    return QuestionRecord::fromBytes(*bytes);
}

QByteArray questionBytesOfWord(QByteArrayView word) {
    char in[WordRecord::kSize] = {};
    std::memcpy(in, word.data(), size_t(qMin<qsizetype>(word.size(), WordRecord::kSize)));
    QByteArray out;
    appendQuestionOfWord(out, in);
    return out;
}

// ---- unit lists ---------------------------------------------------------------------------------------------------

QString chosenUnitItem(const QString& title, int unit) {
    // The title's own separators become spaces, and a unit without a title gets a space for one: the reader of
    // the unit-list file skips a line whose first field is empty.
    const QString field = textAsField(title);
    return (field.isEmpty() ? QStringLiteral(" ") : field) + QLatin1Char('\t') + QString::number(unit) +
           QLatin1Char('\n');
}

QString unitListLineOfItem(const QString& item) {
    return GetTextField(item, 1) + QLatin1Char('\t') + GetTextField(item, 2) + QLatin1Char('\t') + QLatin1Char('\n');
}

QStringList readUnitListLines(const QString& path) {
    QFile file;
    if (!platform::openRegularFile(file, path, QIODevice::Text))
        return QStringList();
    return unitListLinesOfBytes(file.readAll());
}

QStringList unitListLinesOfBytes(const QByteArray& bytes) {
    QStringList lines;
    const QString all = QString::fromUtf8(bytes);
    qsizetype pos = 0;
    while (pos < all.size()) {
        const qsizetype lineFeed = all.indexOf(QLatin1Char('\n'), pos);
        qsizetype length = qMin<qsizetype>((lineFeed < 0 ? all.size() : lineFeed + 1) - pos, kUnitListLineLength);
        if (length == kUnitListLineLength && all.at(pos + length - 1).isHighSurrogate())
            --length; // never between the halves of one character
        lines.append(all.mid(pos, length));
        pos += length;
    }
    return lines;
}

QStringList chosenItemsOfUnitList(const QString& path) {
    return chosenItemsOfLines(readUnitListLines(path));
}

QStringList chosenItemsOfLines(const QStringList& lines) {
    QStringList items;
    for (const QString& line : lines) {
        const QString title = GetTextField(line, 1);
        if (!title.isEmpty())
            items.append(title + QLatin1Char('\t') + GetTextField(line, 2) + QLatin1Char('\n'));
    }
    return items;
}

int unitNumberOfItem(const QString& item) {
    const QString field = GetTextField(item, 2);
    qsizetype i = 0;
    while (i < field.size() &&
           (field.at(i) == QLatin1Char(' ') || (field.at(i) >= QLatin1Char('\t') && field.at(i) <= QLatin1Char('\r'))))
        ++i;
    bool negative = false;
    if (i < field.size() && (field.at(i) == QLatin1Char('-') || field.at(i) == QLatin1Char('+'))) {
        negative = field.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    for (; i < field.size() && field.at(i) >= QLatin1Char('0') && field.at(i) <= QLatin1Char('9'); ++i) {
        value = value * 10 + (field.at(i).unicode() - '0');
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX; // far beyond any catalogue
    }
    return int(negative ? -value : value);
}

// ---- building the question file ------------------------------------------------------------------------------------

std::optional<QuestionFileBytes> questionFileBytes(QIODevice* wordList, const QuestionFileJob& job) {
    // The distinct stems of the chosen units; itemBucket[i] is the bucket of item i (-1: no such unit).
    std::vector<StemBucket> buckets;
    QHash<QByteArray, int> bucketOfStem;
    std::vector<int> itemBucket;
    itemBucket.reserve(size_t(job.items.size()));
    for (const QString& item : job.items) {
        const QString stem = job.unitStem ? job.unitStem(unitNumberOfItem(item)) : QString();
        if (stem.isEmpty()) {
            itemBucket.push_back(-1);
            continue;
        }
        const QByteArray key = stem.toUtf8();
        auto it = bucketOfStem.constFind(key);
        if (it == bucketOfStem.constEnd()) {
            it = bucketOfStem.insert(key, int(buckets.size()));
            buckets.push_back({stem, unitDirectoryOf(job.courseDirectory, stem), std::nullopt, QByteArray()});
        }
        itemBucket.push_back(it.value());
    }

    // One pass over the word list, in record order. Unit and picture are taken as the question will hold them.
    if (!buckets.empty()) {
        const StemTable chosenStems(bucketOfStem);
        const qint64 count = wordList->size() / WordRecord::kSize;
        // One buffer for every piece: a fresh one per piece would have its pages faulted in each time.
        QByteArray chunk(qMin(kChunkWords, count) * WordRecord::kSize, Qt::Uninitialized);
        for (qint64 first = 0; first < count; first += kChunkWords) {
            const qint64 words = qMin(kChunkWords, count - first);
            if (wordList->read(chunk.data(), words * WordRecord::kSize) != words * WordRecord::kSize)
                return std::nullopt;
            for (qint64 w = 0; w < words; ++w) {
                const char* word = chunk.constData() + w * WordRecord::kSize;
                const qsizetype unitLength = slotTextLength(word + kUnitOffset, kNameWidth, kNameWidth);
                const int b = chosenStems.find(word + kUnitOffset, unitLength);
                if (b < 0)
                    continue;
                StemBucket& bucket = buckets[size_t(b)];
                if (job.picturesOnly) {
                    const qsizetype pictureLength = slotTextLength(word + kPictureOffset, kNameWidth, kNameWidth);
                    if (pictureLength == 0 || !hasMediaFile(bucket, word + kPictureOffset, pictureLength))
                        continue;
                }
                appendQuestionOfWord(bucket.questions, word);
            }
        }
    }

    QuestionFileBytes files;
    qsizetype size = 0;
    for (const int b : itemBucket)
        size += b >= 0 ? buckets[size_t(b)].questions.size() : 0;
    files.questions.reserve(size); // one buffer, its pages faulted in once
    for (qsizetype i = 0; i < job.items.size(); ++i) {
        files.unitList += unitListLineOfItem(job.items.at(i)).toUtf8();
        if (itemBucket[size_t(i)] >= 0)
            files.questions += buckets[size_t(itemBucket[size_t(i)])].questions;
    }
    return files;
}

QuestionFileResult buildQuestionFile(const QuestionFileJob& job) {
    QuestionFileResult result;
    QFile wordList;
    // Read in pieces of its own: the file's buffer would only copy them once more.
    if (!platform::openRegularFile(wordList, job.wordListPath, QIODevice::Unbuffered))
        return result;
    const std::optional<QuestionFileBytes> files = questionFileBytes(&wordList, job);
    wordList.close();
    if (!files)
        return result; // the list could not be read: the old files stay
    const QByteArray& questions = files->questions;
    const QByteArray& unitList = files->unitList;
    const int written = int(questions.size() / QuestionRecord::kSize);
    if (written == 0) {
        const bool removedQuestions = removeIfExists(job.questionPath);
        const bool removedList = removeIfExists(job.unitListPath);
        result.saved = removedQuestions && removedList;
        return result;
    }
    // Each file whole or not at all; the learner's folder is made on the first write into it. The question file
    // is never synced: every quiz window builds it anew from the chosen units before it asks, and its reader takes
    // a file cut or emptied by a power cut as any other (whole records only, texts as the slots hold them). The
    // unit-list file holds the learner's choice, which nothing rebuilds: it reaches the disk as the settings do.
    if (!platform::writeFileWhole(job.questionPath, questions,
                                  {.makeFolder = true, .durability = platform::Durability::Never}, &result.write))
        return result;
    result.written = written;
    result.saved = platform::writeFileWhole(
        job.unitListPath, unitList, {.makeFolder = true, .durability = platform::Durability::SyncSoon}, &result.write);
    return result;
}
