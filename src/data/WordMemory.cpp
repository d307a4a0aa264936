/*
 * Keeps the review state of each word in memory, stores it as tab-separated lines and picks the
 * words to review. load reads the memory file, replays the journal of single answers over it and
 * folds both into a new file. During a quiz, match or add turns words into indexes, answer or
 * review updates an entry, and saveAnswer then appends that entry's line to the journal. m_entries
 * holds the states and m_index maps each key to its position there, so both must change together;
 * indexes handed out earlier do not survive load or forgetAllBut.
 */
#include "WordMemory.h"

#include "DecimalText.h"
#include "FamilyFiles.h"
#include "core/Settings.h"
#include "platform/AppendFile.h"
#include "platform/RegularFile.h"
#include "platform/System.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// Four key fields and ten state fields. parseLine and putLine must agree on this count and on the
// order.
constexpr int kFieldCount = 14;
constexpr int kMaximumTextType = 17;
// An interval can pass the longest one by a few days (the intervals of the four ratings are kept apart).
constexpr qint64 kMaximumScheduledDays = 2 * fsrs::kMaximumInterval;

// ---- writing -------------------------------------------------------------------------------------------------

// The key's fields as a line of the file begins.
QByteArray keyFields(const WordKey& key) {
    // The result is kept in Entry::keyFields, so that putLine can copy it instead of escaping the
    // texts on every save.
    QByteArray out = QByteArray::number(key.typeA) + '\t' + QByteArray::number(key.typeB);
    for (const QString* text : {&key.textA, &key.textB}) {
        out.append('\t');
        // Tab and line feed separate fields and lines, and forEachLine drops a carriage return at
        // a line's end, so none of them may appear raw. The backslash is doubled to keep the
        // escapes unambiguous. Going byte by byte is sound because UTF-8 uses no ASCII byte inside
        // a longer character.
        for (const char c : text->toUtf8()) {
            switch (c) {
            case '\\':
                out.append("\\\\", 2);
                break;
            case '\t':
                out.append("\\t", 2);
                break;
            case '\n':
                out.append("\\n", 2);
                break;
            case '\r':
                out.append("\\r", 2);
                break;
            default:
                out.append(c);
            }
        }
    }
    return out;
}

// Room enough for a tab and any number written below.
constexpr int kNumberRoom = 32;

// Writes a tab and the number without a terminating zero and returns the position after it. The
// caller must have kNumberRoom bytes free at p; the longest 64-bit integer takes 20 characters,
// well within the 31 left after the tab.
template <typename T> char* putNumber(char* p, T value) {
    *p++ = '\t';
    if constexpr (std::is_floating_point_v<T>)
        return putShortestDecimal(p, value);
    else
        return std::to_chars(p, p + kNumberRoom - 1, value).ptr;
}

// ---- reading -------------------------------------------------------------------------------------------------

bool unescape(QByteArrayView field, QString* text) {
    // Most fields need no copy: without a backslash the stored bytes are already the text.
    if (!field.contains('\\')) {
        *text = QString::fromUtf8(field);
        return true;
    }
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c != '\\') {
            bytes.append(c);
            continue;
        }
        // A backslash as the last byte has nothing to escape, so the field is refused.
        if (++i == field.size())
            return false;
        switch (field[i]) {
        case '\\':
            bytes.append('\\');
            break;
        case 't':
            bytes.append('\t');
            break;
        case 'n':
            bytes.append('\n');
            break;
        case 'r':
            bytes.append('\r');
            break;
        default:
            // Only the four escapes that keyFields writes are accepted; any other makes the whole
            // line unreadable.
            return false;
        }
    }
    *text = QString::fromUtf8(bytes);
    return true;
}

// The number must fill the whole field and lie within low and high, both included: an empty field,
// "12x" or " 12" fails. *value may already have been changed when the result is false.
template <typename T> bool parseNumber(QByteArrayView field, T low, T high, T* value) {
    const char* end = field.data() + field.size();
    const auto [ptr, error] = std::from_chars(field.data(), end, *value);
    if (error != std::errc() || ptr != end)
        return false;
    // from_chars also reads words such as "inf" and "nan", which are no usable state values.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(*value))
            return false;
    }
    return *value >= low && *value <= high;
}

// Reads 64 bits wide and checks the range before narrowing, so 2147483648 is refused rather than
// wrapped. The bounds given must themselves fit an int.
bool parseInt(QByteArrayView field, qint64 low, qint64 high, int* value) {
    qint64 v = 0;
    if (!parseNumber<qint64>(field, low, high, &v))
        return false;
    *value = int(v);
    return true;
}

// One line of the file, or false when any field is out of its range.
bool parseLine(QByteArrayView line, WordMemory::Entry* entry) {
    // The fields are views into line, so nothing is copied here.
    QByteArrayView fields[kFieldCount];
    int count = 0;
    qsizetype start = 0;
    // Runs one step past the end so that the last field is closed too: "a<tab>b" closes its fields
    // at 1 and 3.
    for (qsizetype i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] != '\t')
            continue;
        if (count == kFieldCount)
            return false;
        fields[count++] = line.sliced(start, i - start);
        start = i + 1;
    }
    if (count != kFieldCount)
        return false;
    WordKey& key = entry->key;
    WordState& s = entry->state;
    // At least one repetition is required, which fits toBytes leaving new words out. The due time
    // may lie past kLatestTime by the longest interval, since it is scheduled from a review that
    // may itself be that late. A failure part way leaves entry half filled, so the caller must
    // discard it.
    if (!parseInt(fields[0], 0, kMaximumTextType, &key.typeA) ||
        !parseInt(fields[1], 0, kMaximumTextType, &key.typeB) || !unescape(fields[2], &key.textA) ||
        !unescape(fields[3], &key.textB) || !parseInt(fields[4], 1, INT_MAX, &s.reps) ||
        !parseInt(fields[5], 0, INT_MAX, &s.lapses) || !parseInt(fields[6], 0, INT_MAX, &s.right) ||
        !parseInt(fields[7], 0, INT_MAX, &s.wrong) ||
        !parseNumber(fields[8], fsrs::kMinimumStability, fsrs::kMaximumStability, &s.stability) ||
        !parseNumber(fields[9], 1.0, 10.0, &s.difficulty) ||
        !parseNumber<qint64>(fields[10], 0, kLatestTime, &s.firstReview) ||
        !parseNumber<qint64>(fields[11], 0, kLatestTime, &s.lastReview) ||
        !parseNumber<qint64>(fields[12], 0, kLatestTime + kMaximumScheduledDays * fsrs::kSecondsPerDay, &s.due) ||
        !parseInt(fields[13], 0, kMaximumScheduledDays, &s.scheduledDays))
        return false;
    // review keeps the first review no later than the last, even when the clock goes back.
    if (s.firstReview > s.lastReview)
        return false;
    // Keeps the first four fields just as they stand, still escaped, by measuring from the start
    // of the line to the end of the fourth: "1<tab>2<tab>ab<tab>cd" is 9 bytes. The copy is needed
    // because the entry outlives the bytes being parsed.
    entry->keyFields = line.first(fields[3].data() + fields[3].size() - line.data()).toByteArray();
    return true;
}

QString damagedName(const QString& path) {
    const QString base =
        path + QLatin1String(kDamagedInfix) + platform::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString name = base;
    // Two files damaged in the same second get different names, the second ending in -2. The link
    // test is separate because exists() follows a link and reports false when its target is gone.
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = base + u'-' + QString::number(n);
    return name;
}

// Stops at INT_MAX: one more would overflow, and parseLine refuses a negative counter.
int saturatedIncrement(int n) {
    return n == INT_MAX ? n : n + 1;
}

} // namespace

QString wordMemoryPath() {
    return userDirectory() + QLatin1String(kMemoryStems[settings::isSecondCourse() ? 1 : 0]) +
           QLatin1String(kMemoryExtension);
}

// Allows WordKey in hashed containers. Keys that compare equal must hash equal, so a field may be
// mixed in here only if the comparison uses it as well.
size_t qHash(const WordKey& key, size_t seed) noexcept {
    return qHashMulti(seed, key.typeA, key.typeB, key.textA, key.textB);
}

// ---- the file ------------------------------------------------------------------------------------------------------

namespace {

// The lines after the first line of bytes: a line that cannot be read counts in *leftOut; asJournal, a word listed
// again replaces its earlier state, and a last line that no line feed ends (an append cut short) is dropped
// without counting. Returns whether the first line is header.
template <typename Take>
bool forEachLine(QByteArrayView bytes, QByteArrayView header, bool asJournal, int* leftOut, Take take) {
    // Bytes without any line feed are taken as a first line alone.
    qsizetype pos = bytes.indexOf('\n');
    QByteArrayView first = pos < 0 ? bytes : bytes.first(pos);
    if (first.endsWith('\r'))
        first.chop(1);
    // With a foreign header no line is parsed and *leftOut stays as it was, so callers must look
    // at the returned value as well as the count.
    if (first != header)
        return false;
    pos = pos < 0 ? bytes.size() : pos + 1;
    while (pos < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', pos);
        const bool unfinished = end < 0;
        if (unfinished)
            end = bytes.size();
        QByteArrayView line = bytes.sliced(pos, end - pos);
        pos = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        WordMemory::Entry entry;
        // A line also counts as left out when take refuses it. The exception for a journal's
        // unfinished last line keeps an interrupted append from marking the whole journal as
        // damaged.
        if (!parseLine(line, &entry) || !take(std::move(entry))) {
            if (!(asJournal && unfinished))
                ++*leftOut;
        }
    }
    return true;
}

} // namespace

WordMemory WordMemory::fromBytes(QByteArrayView bytes, int* linesLeftOut, bool* recognised) {
    WordMemory memory;
    int leftOut = 0;
    const bool known = forEachLine(bytes, QByteArrayView(kMemoryHeader), false, &leftOut, [&](Entry&& entry) {
        // The first line for a word wins; a repeated one counts as left out, which makes load set
        // the file aside.
        if (memory.m_index.contains(entry.key))
            return false;
        // The index goes in before the entry is moved, while its key is still intact and the size
        // is still the position it will get.
        memory.m_index.insert(entry.key, qsizetype(memory.m_entries.size()));
        memory.m_entries.push_back(std::move(entry));
        return true;
    });
    if (linesLeftOut)
        *linesLeftOut = leftOut;
    if (recognised)
        *recognised = known;
    return memory;
}

// Lays the journal's states over the words already loaded, later lines over earlier ones, and adds
// words not seen before. The result counts lines, not words: three answers to one word give 3.
int WordMemory::applyJournal(QByteArrayView bytes, int* linesLeftOut, bool* recognised) {
    int leftOut = 0;
    int applied = 0;
    const bool known = forEachLine(bytes, QByteArrayView(kJournalHeader), true, &leftOut, [&](Entry&& entry) {
        // Only the state is replaced; an existing entry keeps its key and its stored key fields.
        m_entries[size_t(add(entry.key))].state = entry.state;
        ++applied;
        return true;
    });
    if (linesLeftOut)
        *linesLeftOut = leftOut;
    if (recognised)
        *recognised = known;
    return applied;
}

namespace {

// Writes entry's line at out[*used], growing out by half whenever the line might not fit.
void putLine(QByteArray& out, qsizetype* used, const WordMemory::Entry& e) {
    const WordState& s = e.state;
    // Room for the key, ten numbers with their tabs and the line feed: 9 key bytes need 9 + 320 +
    // 1 = 330.
    const qsizetype longest = e.keyFields.size() + 10 * kNumberRoom + 1;
    if (out.size() - *used < longest)
        out.resize(std::max(out.size() + out.size() / 2, *used + longest));
    // Taken after the resize, which may move the array.
    char* p = out.data() + *used;
    std::memcpy(p, e.keyFields.constData(), size_t(e.keyFields.size()));
    p += e.keyFields.size();
    // The order from here must match fields 4 to 13 in parseLine.
    p = putNumber(p, s.reps);
    p = putNumber(p, s.lapses);
    p = putNumber(p, s.right);
    p = putNumber(p, s.wrong);
    p = putNumber(p, s.stability);
    p = putNumber(p, s.difficulty);
    p = putNumber(p, s.firstReview);
    p = putNumber(p, s.lastReview);
    p = putNumber(p, s.due);
    p = putNumber(p, s.scheduledDays);
    *p++ = '\n';
    *used = p - out.constData();
}

} // namespace

QByteArray WordMemory::toBytes() const {
    // Written straight into the array: the file of a large course is formatted in a few milliseconds.
    const QByteArrayView header(kMemoryHeader);
    // 112 bytes a line is only a first estimate; putLine enlarges the array when it falls short.
    QByteArray out(header.size() + 1 + qsizetype(m_entries.size()) * 112, Qt::Uninitialized);
    qsizetype used = 0;
    std::memcpy(out.data(), header.data(), size_t(header.size()));
    used += header.size();
    out[used++] = '\n';
    for (const Entry& e : m_entries) {
        // Words never answered carry nothing worth storing, and match adds them again when they
        // are needed.
        if (!e.state.isNew())
            putLine(out, &used, e);
    }
    // Cuts off the spare room, whose bytes were never initialised.
    out.truncate(used);
    return out;
}

// Produces the same line format as toBytes, so parseLine serves both the file and the journal. The
// index must be valid; it is not checked.
QByteArray WordMemory::lineOf(qsizetype index) const {
    QByteArray out;
    qsizetype used = 0;
    putLine(out, &used, m_entries[size_t(index)]);
    out.truncate(used);
    return out;
}

namespace {

// Missing lets a new file be created at the path, while Unreadable means that something is there
// which must not be overwritten.
enum class FileRead { Missing, Read, Unreadable };

// Reads a regular file of at most kMaximumMemoryFileSize bytes; *tooLarge when it is larger (nothing read then).
FileRead readMemoryFile(const QString& path, QByteArray* bytes, bool* tooLarge, QString* error) {
    QFile file;
    // When opening fails, a regular file at the path means it could not be read; anything else
    // counts as missing.
    if (!platform::openRegularFile(file, path, {}, error))
        return platform::isRegularFile(path) ? FileRead::Unreadable : FileRead::Missing;
    *tooLarge = file.size() > kMaximumMemoryFileSize;
    // Reports Read with no bytes, so the caller has to test *tooLarge before trusting them.
    if (*tooLarge)
        return FileRead::Read;
    *bytes = file.readAll();
    // readAll returns whatever it got before an error, so a partial read is told from a complete
    // one only here.
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return FileRead::Unreadable;
    }
    return FileRead::Read;
}

// Sets a damaged file aside; its new name, or the empty text with *error set.
QString setAside(const QString& path, QString* error) {
    const QString aside = damagedName(path);
    QFile damaged(path);
    if (damaged.rename(aside))
        return aside;
    *error = damaged.errorString();
    return QString();
}

} // namespace

// Derived from the memory file's path, so saveAnswer must be given the same path as load for its
// answers to be found again.
QString memoryJournalPath(const QString& path) {
    return path + QLatin1String(kJournalSuffix);
}

MemoryLoadResult WordMemory::load(const QString& path) {
    *this = WordMemory();
    MemoryLoadResult result;
    QByteArray bytes;
    bool tooLarge = false;
    switch (readMemoryFile(path, &bytes, &tooLarge, &result.systemText)) {
    case FileRead::Missing:
        break;
    case FileRead::Unreadable:
        // A file that is there but cannot be read must not be replaced by the next save.
        result.status = MemoryLoadResult::NotMoved;
        // Makes save refuse this path until the next load starts afresh.
        m_blockedPath = path;
        break;
    case FileRead::Read:
        *this = fromBytes(bytes, &result.linesLeftOut, &result.recognised);
        result.recognised = result.recognised && !tooLarge;
        result.status = MemoryLoadResult::Read;
        // The lines that could be read stay in memory even when the file is set aside. If it
        // cannot be moved, the path is blocked, and this has to come after *this was replaced,
        // which would clear the block.
        if (!result.recognised || result.linesLeftOut > 0) {
            result.setAsidePath = setAside(path, &result.systemText);
            result.status = result.setAsidePath.isEmpty() ? MemoryLoadResult::NotMoved : MemoryLoadResult::Damaged;
            if (result.setAsidePath.isEmpty())
                m_blockedPath = path;
        }
        break;
    }
    // Comes after the file, because the journal's states are the newer ones and must win.
    loadJournal(path, &result);
    result.linesRead = int(m_entries.size());
    return result;
}

void WordMemory::loadJournal(const QString& path, MemoryLoadResult* result) {
    const QString journal = memoryJournalPath(path);
    QByteArray bytes;
    bool tooLarge = false;
    QString error;
    const FileRead read = readMemoryFile(journal, &bytes, &tooLarge, &error);
    // Without a journal there is nothing to fold in, so loading does not write the memory file.
    if (read == FileRead::Missing)
        return;
    int leftOut = 0;
    bool recognised = false;
    if (read == FileRead::Read && !tooLarge)
        applyJournal(bytes, &leftOut, &recognised);
    // An empty journal, or one whose first line was cut short, holds no answer yet.
    const bool unstarted = read == FileRead::Read && !tooLarge && !bytes.contains('\n');
    // keep means the journal must stay where it is. It then also prevents the save and removal at
    // the end.
    bool keep = read == FileRead::Unreadable;
    // Lines that could be read have already been applied; the journal is set aside for the rest.
    if (read == FileRead::Read && !unstarted && (!recognised || tooLarge || leftOut > 0)) {
        const QString aside = setAside(journal, &error);
        keep = aside.isEmpty();
        result->linesLeftOut += leftOut;
        result->recognised = result->recognised && recognised && !tooLarge;
        // Trouble with the memory file itself was reported first and is not overwritten by the
        // journal's.
        if (result->status != MemoryLoadResult::Damaged && result->status != MemoryLoadResult::NotMoved) {
            result->status = keep ? MemoryLoadResult::NotMoved : MemoryLoadResult::Damaged;
            result->setAsidePath = aside;
            result->systemText = error;
        }
    } else if (keep && result->status != MemoryLoadResult::NotMoved) {
        result->status = MemoryLoadResult::NotMoved;
        result->systemText = error;
    }
    // A journal alone is enough to count as read, as when answers were saved before any memory
    // file was. Below, the journal goes only after a successful save, so a blocked path keeps it.
    if (result->status == MemoryLoadResult::Missing)
        result->status = MemoryLoadResult::Read;
    // The answers of the journal go into the file, which is then all there is: written whole first, so that a
    // cut here leaves the journal to be read again (its lines are whole states, read twice they give the same).
    if (!keep && save(path))
        QFile::remove(journal);
}

bool WordMemory::save(const QString& path, platform::WriteResult* result) const {
    // Absolute paths are compared so that a relative spelling of the blocked file is caught too.
    // Saving to a different path remains possible.
    if (!m_blockedPath.isEmpty() && QFileInfo(path).absoluteFilePath() == QFileInfo(m_blockedPath).absoluteFilePath()) {
        if (result)
            *result = {platform::WriteFault::Other, QStringLiteral("the damaged memory file could not be set aside")};
        return false;
    }
    return platform::writeFileWhole(path, toBytes(), {}, result);
}

// Call it after answer or review, since it writes the entry as it stands. It costs one line per
// answer instead of a rewrite of the whole file.
bool WordMemory::saveAnswer(const QString& path, qsizetype index, platform::WriteResult* result) const {
    return platform::appendLinesSynced(memoryJournalPath(path), QByteArray(kJournalHeader) + '\n', lineOf(index),
                                       result);
}

// ---- words ---------------------------------------------------------------------------------------------------------

qsizetype WordMemory::add(const WordKey& key) {
    // A known word keeps its index and state. A new one goes to the end with an empty state, so
    // earlier indexes stay valid.
    const auto found = m_index.constFind(key);
    if (found != m_index.cend())
        return found.value();
    const qsizetype index = qsizetype(m_entries.size());
    m_entries.push_back({key, {}, keyFields(key)});
    m_index.insert(key, index);
    return index;
}

// The result runs parallel to words, and a repeated word gets the same index again: A, B, A on an
// empty memory gives 0, 1, 0.
QList<qsizetype> WordMemory::match(const QList<WordKey>& words) {
    QList<qsizetype> indexes;
    indexes.reserve(words.size());
    for (const WordKey& key : words)
        indexes.append(add(key));
    return indexes;
}

// Drops the entries whose key is not in words and returns how many went. Keeping A and C of A, B,
// C returns 1 and moves C from index 2 to 1, so callers must match their words again.
qsizetype WordMemory::forgetAllBut(const QList<WordKey>& words) {
    const QSet<WordKey> keep(words.cbegin(), words.cend());
    const size_t before = m_entries.size();
    std::erase_if(m_entries, [&](const Entry& e) { return !keep.contains(e.key); });
    // Erasing shifts the later entries, so every stored position is rebuilt.
    m_index.clear();
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_index.insert(m_entries[i].key, qsizetype(i));
    return qsizetype(before - m_entries.size());
}

void WordMemory::answer(qsizetype index, bool rightAtFirstTry, qint64 now) {
    // A quiz tells only right from wrong, so just two of the ratings are used here.
    review(index, rightAtFirstTry ? fsrs::Rating::Good : fsrs::Rating::Again, now);
}

void WordMemory::review(qsizetype index, fsrs::Rating rating, qint64 now) {
    WordState& s = m_entries[size_t(index)].state;
    const bool first = s.isNew();
    // Computed from the old state before any field changes: the previous review time is an input
    // and is overwritten below.
    const fsrs::Review r = fsrs::review({s.stability, s.difficulty}, s.lastReview, first, rating, now);
    if (first)
        s.firstReview = now;
    // If the clock was set back, the first review moves with it: a first review at 1000 and a new
    // one at 900 leave both at 900. Otherwise parseLine would refuse the saved line.
    s.firstReview = std::min(s.firstReview, now);
    s.lastReview = now;
    s.due = r.due;
    s.scheduledDays = r.scheduledDays;
    s.stability = r.memory.stability;
    s.difficulty = r.memory.difficulty;
    s.reps = saturatedIncrement(s.reps);
    // A lapse is what the scheduler reports as one, whereas wrong counts each Again rating, so the
    // two can differ.
    if (r.lapse)
        s.lapses = saturatedIncrement(s.lapses);
    if (rating == fsrs::Rating::Again)
        s.wrong = saturatedIncrement(s.wrong);
    else
        s.right = saturatedIncrement(s.right);
}

// Counts the answered words whose first review is at or after since; later reviews of a word do
// not matter.
int WordMemory::newWordsSince(qint64 since) const {
    int count = 0;
    for (const Entry& e : m_entries)
        count += !e.state.isNew() && e.state.firstReview >= since ? 1 : 0;
    return count;
}

// ---- choosing ------------------------------------------------------------------------------------------------------

qint64 localDayStart(qint64 t, int days) {
    // Steps by calendar days rather than by 86 400 seconds, so a day of 23 or 25 hours at a clock
    // change still ends at the right moment.
    return QDateTime::fromSecsSinceEpoch(t).date().addDays(days).startOfDay().toSecsSinceEpoch();
}

// The chosen values are positions in indexes, not indexes into memory, so the caller can find its
// own word at the same position.
ReviewChoice chooseReviewWords(const WordMemory& memory, const QList<qsizetype>& indexes, qint64 now, int newLimit) {
    // A word due at 23:00 today is already offered at 09:00.
    const qint64 endOfToday = localDayStart(now, 1);
    ReviewChoice choice;
    std::vector<std::pair<qint64, qsizetype>> due;
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        const qsizetype index = indexes[i];
        if (index < 0 || index >= memory.size())
            continue;
        const WordState& s = memory.state(index);
        if (s.isNew()) {
            // Counts every new word, while fresh stops at the limit: 12 new words with a limit of
            // 5 give 12 and 5. A limit of zero or less takes none.
            ++choice.newCount;
            if (choice.fresh.size() < newLimit)
                choice.fresh.append(i);
        } else if (s.due < endOfToday) {
            due.emplace_back(s.due, i);
        }
    }
    // Pairs sort by due date, then by position.
    std::sort(due.begin(), due.end());
    choice.dueCount = int(due.size());
    choice.due.reserve(qsizetype(due.size()));
    for (const auto& d : due)
        choice.due.append(d.second);
    return choice;
}

// Counts upcoming reviews by due date. Words due today or overdue are in neither figure, as
// chooseReviewWords already offers those.
DueForecast forecastDue(const WordMemory& memory, const QList<qsizetype>& indexes, qint64 now) {
    const qint64 tomorrow = localDayStart(now, 1);
    const qint64 dayAfter = localDayStart(now, 2);
    // Day 8 is excluded, so the week is the seven days starting tomorrow, and tomorrow's words
    // count in both figures.
    const qint64 weekEnd = localDayStart(now, 8);
    DueForecast forecast;
    for (const qsizetype index : indexes) {
        if (index < 0 || index >= memory.size() || memory.state(index).isNew())
            continue;
        const qint64 due = memory.state(index).due;
        forecast.tomorrow += due >= tomorrow && due < dayAfter ? 1 : 0;
        forecast.week += due >= tomorrow && due < weekEnd ? 1 : 0;
    }
    return forecast;
}
