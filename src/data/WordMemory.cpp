#include "WordMemory.h"

#include "DecimalText.h"
#include "FamilyFiles.h"
#include "core/Settings.h"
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

constexpr int kFieldCount = 14;
constexpr int kMaximumTextType = 17;
// An interval can pass the longest one by a few days (the intervals of the four ratings are kept apart).
constexpr qint64 kMaximumScheduledDays = 2 * fsrs::kMaximumInterval;

// ---- writing -------------------------------------------------------------------------------------------------

// The key's fields as a line of the file begins.
QByteArray keyFields(const WordKey& key) {
    QByteArray out = QByteArray::number(key.typeA) + '\t' + QByteArray::number(key.typeB);
    for (const QString* text : {&key.textA, &key.textB}) {
        out.append('\t');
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

template <typename T> char* putNumber(char* p, T value) {
    *p++ = '\t';
    if constexpr (std::is_floating_point_v<T>)
        return putShortestDecimal(p, value);
    else
        return std::to_chars(p, p + kNumberRoom - 1, value).ptr;
}

// ---- reading -------------------------------------------------------------------------------------------------

bool unescape(QByteArrayView field, QString* text) {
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
            return false;
        }
    }
    *text = QString::fromUtf8(bytes);
    return true;
}

template <typename T> bool parseNumber(QByteArrayView field, T low, T high, T* value) {
    const char* end = field.data() + field.size();
    const auto [ptr, error] = std::from_chars(field.data(), end, *value);
    if (error != std::errc() || ptr != end)
        return false;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(*value))
            return false;
    }
    return *value >= low && *value <= high;
}

bool parseInt(QByteArrayView field, qint64 low, qint64 high, int* value) {
    qint64 v = 0;
    if (!parseNumber<qint64>(field, low, high, &v))
        return false;
    *value = int(v);
    return true;
}

// One line of the file, or false when any field is out of its range.
bool parseLine(QByteArrayView line, WordMemory::Entry* entry) {
    QByteArrayView fields[kFieldCount];
    int count = 0;
    qsizetype start = 0;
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
    if (s.firstReview > s.lastReview)
        return false;
    entry->keyFields = line.first(fields[3].data() + fields[3].size() - line.data()).toByteArray();
    return true;
}

QString damagedName(const QString& path) {
    const QString base =
        path + QLatin1String(kDamagedInfix) + platform::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = base + u'-' + QString::number(n);
    return name;
}

int saturatedIncrement(int n) {
    return n == INT_MAX ? n : n + 1;
}

} // namespace

QString wordMemoryPath() {
    return userDirectory() + QLatin1String(kMemoryStems[settings::isSecondCourse() ? 1 : 0]) +
           QLatin1String(kMemoryExtension);
}

size_t qHash(const WordKey& key, size_t seed) noexcept {
    return qHashMulti(seed, key.typeA, key.typeB, key.textA, key.textB);
}

// ---- the file ------------------------------------------------------------------------------------------------------

WordMemory WordMemory::fromBytes(QByteArrayView bytes, int* linesLeftOut, bool* recognised) {
    WordMemory memory;
    int leftOut = 0;
    const QByteArrayView header(kMemoryHeader);
    qsizetype pos = bytes.indexOf('\n');
    QByteArrayView first = pos < 0 ? bytes : bytes.first(pos);
    if (first.endsWith('\r'))
        first.chop(1);
    const bool known = first == header;
    if (known) {
        pos = pos < 0 ? bytes.size() : pos + 1;
        while (pos < bytes.size()) {
            qsizetype end = bytes.indexOf('\n', pos);
            if (end < 0)
                end = bytes.size();
            QByteArrayView line = bytes.sliced(pos, end - pos);
            pos = end + 1;
            if (line.endsWith('\r'))
                line.chop(1);
            if (line.isEmpty())
                continue;
            Entry entry;
            if (!parseLine(line, &entry) || memory.m_index.contains(entry.key)) {
                ++leftOut;
                continue;
            }
            memory.m_index.insert(entry.key, qsizetype(memory.m_entries.size()));
            memory.m_entries.push_back(std::move(entry));
        }
    }
    if (linesLeftOut)
        *linesLeftOut = leftOut;
    if (recognised)
        *recognised = known;
    return memory;
}

QByteArray WordMemory::toBytes() const {
    // Written straight into the array, which grows by half whenever a line might not fit: the file of a large
    // course is formatted in a few milliseconds.
    const QByteArrayView header(kMemoryHeader);
    QByteArray out(header.size() + 1 + qsizetype(m_entries.size()) * 112, Qt::Uninitialized);
    qsizetype used = 0;
    std::memcpy(out.data(), header.data(), size_t(header.size()));
    used += header.size();
    out[used++] = '\n';
    for (const Entry& e : m_entries) {
        const WordState& s = e.state;
        if (s.isNew())
            continue;
        const qsizetype longest = e.keyFields.size() + 10 * kNumberRoom + 1;
        if (out.size() - used < longest)
            out.resize(std::max(out.size() + out.size() / 2, used + longest));
        char* p = out.data() + used;
        std::memcpy(p, e.keyFields.constData(), size_t(e.keyFields.size()));
        p += e.keyFields.size();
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
        used = p - out.constData();
    }
    out.truncate(used);
    return out;
}

MemoryLoadResult WordMemory::load(const QString& path) {
    *this = WordMemory();
    MemoryLoadResult result;
    QFile file;
    QString error;
    if (!platform::openRegularFile(file, path, {}, &error)) {
        // A file that is there but cannot be read must not be replaced by the next save.
        if (platform::isRegularFile(path)) {
            result.status = MemoryLoadResult::NotMoved;
            result.systemText = error;
            m_blockedPath = path;
        }
        return result;
    }
    bool tooLarge = file.size() > kMaximumMemoryFileSize;
    const QByteArray bytes = tooLarge ? QByteArray() : file.readAll();
    if (!tooLarge && file.error() != QFileDevice::NoError) {
        result.status = MemoryLoadResult::NotMoved;
        result.systemText = file.errorString();
        m_blockedPath = path;
        return result;
    }
    file.close();
    *this = fromBytes(bytes, &result.linesLeftOut, &result.recognised);
    result.recognised = result.recognised && !tooLarge;
    result.linesRead = int(m_entries.size());
    if (result.recognised && result.linesLeftOut == 0) {
        result.status = MemoryLoadResult::Read;
        return result;
    }
    const QString aside = damagedName(path);
    QFile damaged(path);
    if (damaged.rename(aside)) {
        result.status = MemoryLoadResult::Damaged;
        result.setAsidePath = aside;
    } else {
        result.status = MemoryLoadResult::NotMoved;
        result.systemText = damaged.errorString();
        m_blockedPath = path;
    }
    return result;
}

bool WordMemory::save(const QString& path, platform::WriteResult* result) const {
    if (!m_blockedPath.isEmpty() && QFileInfo(path).absoluteFilePath() == QFileInfo(m_blockedPath).absoluteFilePath()) {
        if (result)
            *result = {platform::WriteFault::Other, QStringLiteral("the damaged memory file could not be set aside")};
        return false;
    }
    return platform::writeFileWhole(path, toBytes(), {}, result);
}

// ---- words ---------------------------------------------------------------------------------------------------------

qsizetype WordMemory::add(const WordKey& key) {
    const auto found = m_index.constFind(key);
    if (found != m_index.cend())
        return found.value();
    const qsizetype index = qsizetype(m_entries.size());
    m_entries.push_back({key, {}, keyFields(key)});
    m_index.insert(key, index);
    return index;
}

QList<qsizetype> WordMemory::match(const QList<WordKey>& words) {
    QList<qsizetype> indexes;
    indexes.reserve(words.size());
    for (const WordKey& key : words)
        indexes.append(add(key));
    return indexes;
}

qsizetype WordMemory::forgetAllBut(const QList<WordKey>& words) {
    const QSet<WordKey> keep(words.cbegin(), words.cend());
    const size_t before = m_entries.size();
    std::erase_if(m_entries, [&](const Entry& e) { return !keep.contains(e.key); });
    m_index.clear();
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_index.insert(m_entries[i].key, qsizetype(i));
    return qsizetype(before - m_entries.size());
}

void WordMemory::answer(qsizetype index, bool rightAtFirstTry, qint64 now) {
    review(index, rightAtFirstTry ? fsrs::Rating::Good : fsrs::Rating::Again, now);
}

void WordMemory::review(qsizetype index, fsrs::Rating rating, qint64 now) {
    WordState& s = m_entries[size_t(index)].state;
    const bool first = s.isNew();
    const fsrs::Review r = fsrs::review({s.stability, s.difficulty}, s.lastReview, first, rating, now);
    if (first)
        s.firstReview = now;
    s.firstReview = std::min(s.firstReview, now);
    s.lastReview = now;
    s.due = r.due;
    s.scheduledDays = r.scheduledDays;
    s.stability = r.memory.stability;
    s.difficulty = r.memory.difficulty;
    s.reps = saturatedIncrement(s.reps);
    if (r.lapse)
        s.lapses = saturatedIncrement(s.lapses);
    if (rating == fsrs::Rating::Again)
        s.wrong = saturatedIncrement(s.wrong);
    else
        s.right = saturatedIncrement(s.right);
}

int WordMemory::newWordsSince(qint64 since) const {
    int count = 0;
    for (const Entry& e : m_entries)
        count += !e.state.isNew() && e.state.firstReview >= since ? 1 : 0;
    return count;
}

// ---- choosing ------------------------------------------------------------------------------------------------------

qint64 localDayStart(qint64 t, int days) {
    return QDateTime::fromSecsSinceEpoch(t).date().addDays(days).startOfDay().toSecsSinceEpoch();
}

ReviewChoice chooseReviewWords(const WordMemory& memory, const QList<qsizetype>& indexes, qint64 now, int newLimit) {
    const qint64 endOfToday = localDayStart(now, 1);
    ReviewChoice choice;
    std::vector<std::pair<qint64, qsizetype>> due;
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        const qsizetype index = indexes[i];
        if (index < 0 || index >= memory.size())
            continue;
        const WordState& s = memory.state(index);
        if (s.isNew()) {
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

DueForecast forecastDue(const WordMemory& memory, const QList<qsizetype>& indexes, qint64 now) {
    const qint64 tomorrow = localDayStart(now, 1);
    const qint64 dayAfter = localDayStart(now, 2);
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
