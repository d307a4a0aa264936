/*
 * Joins the course's word lists with the word memory and presents the result as a table, as CSV
 * text and as a day-by-day total of learned words. courseWordLists finds the lists and wordStatsOf
 * matches their words to memory entries by code group and text, not by exact text type. The model
 * then holds these words in list order and never sorts them itself; views sort through kSortRole,
 * and toCsv takes the wanted order as row positions.
 */
#include "WordStatsModel.h"

#include "data/RecordFiles.h"
#include "data/Records.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <climits>
#include <map>

namespace {

// A word as the statistics know it: its two code groups and its texts.
struct GroupKey {
    // Code groups stand in for the text types, so that the same texts under two types of one group
    // compare equal.
    int groupA = 0;
    int groupB = 0;
    QString textA;
    QString textB;
    bool operator==(const GroupKey&) const = default;
};
// Must cover the same fields as operator==, since QHash and QSet need equal keys to have equal
// hashes.
size_t qHash(const GroupKey& key, size_t seed = 0) noexcept {
    return qHashMulti(seed, key.groupA, key.groupB, key.textA, key.textB);
}

GroupKey groupKey(const WordKey& key) {
    return {codeGroup(key.typeA), codeGroup(key.typeB), key.textA, key.textB};
}

// Takes seconds since the epoch and gives the day in the local time zone, so days change at the
// learner's midnight.
QDate localDate(qint64 t) {
    return QDateTime::fromSecsSinceEpoch(t).date();
}

// Quotes inside the text are doubled before the outer pair is added; the other way round the outer
// pair would be doubled too. The text 5" disk becomes "5"" disk", while plain text stays unquoted.
QByteArray csvField(const QString& text) {
    QByteArray bytes = text.toUtf8();
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\n') && !bytes.contains('\r'))
        return bytes;
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

} // namespace

// Works in two passes: the first indexes the answered entries of the memory by group key, the
// second walks the lists and looks each word up. The lists alone decide which words appear and in
// what order.
QList<WordStats> wordStatsOf(const WordMemory& memory, const QList<WordListOfCourse>& lists) {
    QHash<GroupKey, qsizetype> known;
    for (qsizetype i = 0; i < memory.size(); ++i) {
        // Entries without an answer are passed over, so a word known only by them falls back to
        // its list's types and an empty state below.
        if (memory.state(i).isNew())
            continue;
        const GroupKey key = groupKey(memory.entry(i).key);
        const auto at = known.find(key);
        // Of several entries for one group key the one reviewed last wins; on a tie the earlier
        // entry stays.
        if (at == known.end())
            known.insert(key, i);
        else if (memory.state(i).lastReview > memory.state(at.value()).lastReview)
            at.value() = i;
    }
    QList<WordStats> words;
    QSet<GroupKey> listed;
    for (const WordListOfCourse& list : lists) {
        forEachRecordOfFile(list.path, WordRecord::kSize, [&](qint64, QByteArrayView bytes) {
            const WordRecord word = WordRecord::fromBytes(bytes);
            WordKey key{list.typeA, list.typeB, word.szTextA, word.szTextB};
            const GroupKey group = groupKey(key);
            if (listed.contains(group))
                return;
            listed.insert(group);
            const qsizetype at = known.value(group, -1);
            // The key may be moved because group already holds its own copy of the texts. For an
            // answered word the memory's key is used, whose types can differ from the list's.
            words.append(at < 0 ? WordStats{std::move(key), {}} : WordStats{memory.entry(at).key, memory.state(at)});
        });
    }
    return words;
}

QList<WordListOfCourse> courseWordLists() {
    QList<WordListOfCourse> lists;
    QSet<QString> seen;
    for (int a = 0; a < kTextTypeCount; ++a) {
        for (int b = 0; b < kTextTypeCount; ++b) {
            const QString path = GetWordListPath(a, b);
            // Several type pairs can lead to the same file; the first pair met gives the list its
            // types, and the later ones are skipped.
            if (path.isEmpty() || seen.contains(path))
                continue;
            seen.insert(path);
            lists.append({path, a, b});
        }
    }
    return lists;
}

bool isLearned(const WordState& state) {
    return !state.isNew() && state.stability >= kLearnedStability;
}

// Counts the learned words per day of first answer, then fills in each day between with the
// running total. Three words first answered on the 1st, the 1st and the 3rd, with today the 4th,
// give 2, 2, 3, 3.
QList<std::pair<QDate, int>> learnedOverTime(const QList<WordStats>& words, qint64 now) {
    std::map<QDate, int> firsts;
    for (const WordStats& w : words) {
        if (isLearned(w.state))
            ++firsts[localDate(w.state.firstReview)];
    }
    QList<std::pair<QDate, int>> days;
    if (firsts.empty())
        return days;
    // If the clock now stands before the latest first answer, the range still reaches that day, so
    // the last total includes every learned word.
    const QDate today = std::max(localDate(now), firsts.rbegin()->first);
    int count = 0;
    auto next = firsts.cbegin();
    for (QDate day = firsts.cbegin()->first; day <= today; day = day.addDays(1)) {
        // The map is ordered by date, so one iterator moving alongside the days is enough.
        if (next != firsts.cend() && next->first == day)
            count += (next++)->second;
        days.append({day, count});
    }
    return days;
}

// ---- the model -----------------------------------------------------------------------------------------------------

WordStatsModel::WordStatsModel(QObject* parent)
    : QAbstractTableModel(parent) {}

void WordStatsModel::setWords(QList<WordStats> words) {
    // The reset tells the proxy and the views to drop their indexes and row mappings, which would
    // otherwise refer to the old words.
    beginResetModel();
    m_words = std::move(words);
    endResetModel();
}

int WordStatsModel::rowCount(const QModelIndex& parent) const {
    // A table has no child rows, so a valid parent gets 0.
    return parent.isValid() ? 0 : int(m_words.size());
}

int WordStatsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant WordStatsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_words.size())
        return {};
    const WordStats& w = m_words.at(index.row());
    const WordState& s = w.state;
    const bool fresh = s.isNew();
    if (role == kSortRole) {
        switch (index.column()) {
        case TextA:
            return w.key.textA;
        case TextB:
            return w.key.textB;
        case Right:
            return s.right;
        case Wrong:
            return s.wrong;
        case LastSeen:
            return fresh ? qint64(-1) : s.lastReview;
        case Due:
            return fresh ? qint64(LLONG_MAX) : s.due;
        case Stability:
            return fresh ? 0.0 : s.stability;
        }
        return {};
    }
    // Relies on the enum order: the columns from Right onwards hold figures and dates and are
    // aligned right.
    if (role == Qt::TextAlignmentRole)
        return index.column() >= Right ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    const QLocale locale;
    switch (index.column()) {
    case TextA:
        return w.key.textA;
    case TextB:
        return w.key.textB;
    case Right:
        return locale.toString(s.right);
    case Wrong:
        return locale.toString(s.wrong);
    case LastSeen:
        return fresh ? tr("new") : locale.toString(localDate(s.lastReview), QLocale::ShortFormat);
    case Due:
        return fresh ? tr("new") : locale.toString(localDate(s.due), QLocale::ShortFormat);
    case Stability:
        return fresh ? tr("new") : tr("%1 days").arg(locale.toString(s.stability, 'f', 1));
    }
    return {};
}

QVariant WordStatsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case TextA:
        return tr("Word");
    case TextB:
        return tr("Translation");
    case Right:
        return tr("Right");
    case Wrong:
        return tr("Wrong");
    case LastSeen:
        return tr("Last seen");
    case Due:
        return tr("Due");
    case Stability:
        return tr("Stability");
    }
    return {};
}

// Takes positions in m_words, not rows of a sorted view; at() requires each to be in range. Dates
// and numbers bypass QLocale here, so the data is written the same way on each system, though the
// headings are translated.
QByteArray WordStatsModel::toCsv(const QList<int>& rows) const {
    QByteArray out;
    for (int c = 0; c < ColumnCount; ++c)
        out += (c ? "," : "") + csvField(headerData(c, Qt::Horizontal).toString());
    out += "\r\n";
    const auto date = [](qint64 t) { return localDate(t).toString(Qt::ISODate); };
    for (const int row : rows) {
        const WordStats& w = m_words.at(row);
        const WordState& s = w.state;
        const bool fresh = s.isNew();
        // For a new word the last three fields are empty but keep their commas, so the line ends
        // in ,,, after the wrong count and the columns stay aligned.
        out += csvField(w.key.textA) + ',' + csvField(w.key.textB) + ',' + QByteArray::number(s.right) + ',' +
               QByteArray::number(s.wrong) + ',' + (fresh ? QString() : date(s.lastReview)).toLatin1() + ',' +
               (fresh ? QString() : date(s.due)).toLatin1() + ',' +
               (fresh ? QByteArray() : QByteArray::number(s.stability, 'f', 2)) + "\r\n";
    }
    return out;
}
