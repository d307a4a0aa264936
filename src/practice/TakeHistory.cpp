/*
 * Keeps a sentence's takes as sound files in one folder, with a text list that gives their order,
 * dates and figures. Nothing is cached: takes() reads the list afresh, and add() and remove()
 * start from its result, change it and write it back through writeList(). Lines that takes()
 * leaves out therefore vanish from the list at the next successful change. The order of the disc
 * writes matters, since a failure part way must not leave the list naming a missing file.
 */
#include "TakeHistory.h"

#include "PracticePaths.h"
#include "data/CourseNames.h"
#include "data/PlainName.h"
#include "data/Records.h"
#include "platform/RegularFile.h"
#include "platform/SaveFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

const char* const kListName = "takes.txt";
// The list is small: a longer one is no list of ours.
constexpr qint64 kLongestList = 64 * 1024;

// Listed names are joined to the folder and later played or deleted, so the pattern admits no path
// separator: "../a.wav" is refused. It must accept what add() builds, including the extension and
// a suffix of one or two digits, or new takes would disappear on the next read.
bool isTakeName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^take-\\d{8}-\\d{9}(-\\d{1,2})?\\.wav$"));
    return pattern.match(name).hasMatch();
}

// Writes to figure only on success; -1 is accepted because it stands for no figure.
bool readFigure(const QString& text, int* figure) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < -1 || value > 100)
        return false;
    *figure = value;
    return true;
}

} // namespace

TakeHistory::TakeHistory(QString directory)
    : m_directory(std::move(directory)) {}

QString TakeHistory::directoryFor(const QString& userDirectory, const QString& unitKey, const QString& soundKey) {
    const QString unit = learnerUnitDirectory(userDirectory, unitKey);
    // The sound key becomes a folder name, so it is checked before it is joined to the path.
    if (unit.isEmpty() || !isPlainName(soundKey, UnitRecord::kNameWidth))
        return QString();
    return unit + QLatin1String(kPathSeparator) + soundKey;
}

QString TakeHistory::directoryForTake(const QString& ownPath) {
    const QFileInfo info(ownPath);
    // The length test refuses a bare extension, which would leave no sound key: "unit/key.wav"
    // gives "unit/key", "unit/.wav" gives nothing.
    if (!ownPath.endsWith(QLatin1String(kSoundExtension)) || info.fileName().size() <= 4)
        return QString();
    return ownPath.chopped(int(qstrlen(kSoundExtension)));
}

QString TakeHistory::pathOf(const Take& take) const {
    return m_directory + QLatin1String(kPathSeparator) + take.fileName;
}

QList<Take> TakeHistory::takes() const {
    QList<Take> result;
    if (m_directory.isEmpty())
        return result;
    QFile file;
    if (!platform::openRegularFile(file, m_directory + QLatin1String(kPathSeparator) + QLatin1String(kListName)))
        return result;
    // Bounds the memory a foreign file can take; twenty lines of our own come to less than 2 KB.
    const QString text = QString::fromUtf8(file.read(kLongestList));
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() != 4 || !isTakeName(fields[0]))
            continue;
        Take take;
        take.fileName = fields[0];
        take.date = QDateTime::fromString(fields[1], Qt::ISODateWithMs);
        if (!take.date.isValid() || !readFigure(fields[2], &take.figureA) || !readFigure(fields[3], &take.figureB))
            continue;
        take.date = take.date.toUTC();
        const bool twice =
            std::any_of(result.cbegin(), result.cend(), [&](const Take& t) { return t.fileName == take.fileName; });
        // Of two lines with the same name the first counts, so one file is never shown or dropped
        // as two takes.
        if (!twice && QFileInfo(pathOf(take)).isFile())
            result.append(take);
    }
    return result;
}

bool TakeHistory::writeList(const QList<Take>& takes) const {
    QByteArray bytes;
    // The date goes out in UTC so that its text carries the zone; local time would be written
    // without one and read back differently after a change of time zone.
    for (const Take& take : takes)
        bytes += QStringLiteral("%1\t%2\t%3\t%4\n")
                     .arg(take.fileName, take.date.toUTC().toString(Qt::ISODateWithMs))
                     .arg(take.figureA)
                     .arg(take.figureB)
                     .toUtf8();
    return platform::writeFileWhole(m_directory + QLatin1String(kPathSeparator) + QLatin1String(kListName), bytes,
                                    {.makeFolder = true});
}

bool TakeHistory::add(const QByteArray& wave, const QDateTime& when, int figureA, int figureB) {
    if (m_directory.isEmpty())
        return false;
    QList<Take> list = takes();
    Take take;
    take.date = when.toUTC();
    // Clamped to the range readFigure() accepts, or the take would be left out on the next read:
    // 140 is kept as 100.
    take.figureA = std::clamp(figureA, -1, 100);
    take.figureB = std::clamp(figureB, -1, 100);
    const QString stem = QStringLiteral("take-") + take.date.toString(QStringLiteral("yyyyMMdd-hhmmsszzz"));
    take.fileName = stem + QLatin1String(kSoundExtension);
    // Two takes within the same millisecond (or a clock set back) get a number of their own.
    for (int n = 1; QFileInfo::exists(pathOf(take)) && n < 100; ++n)
        take.fileName = stem + QLatin1Char('-') + QString::number(n) + QLatin1String(kSoundExtension);
    if (QFileInfo::exists(pathOf(take)))
        return false;
    if (!platform::writeFileWhole(pathOf(take), wave, {.makeFolder = true}))
        return false;
    list.append(take);
    QList<Take> dropped;
    // With 20 takes listed, the new one makes 21 and the first goes. Their files stay until the
    // new list is written, so a failed write loses none of them.
    while (list.size() > kMostTakes)
        dropped.append(list.takeFirst());
    if (!writeList(list)) {
        QFile::remove(pathOf(take));
        return false;
    }
    for (const Take& old : dropped)
        QFile::remove(pathOf(old));
    return true;
}

bool TakeHistory::remove(const QString& fileName) {
    QList<Take> list = takes();
    const auto it = std::find_if(list.begin(), list.end(), [&](const Take& take) { return take.fileName == fileName; });
    if (it == list.end())
        return false;
    // Copied because erase() ends the iterator's life, and the file name is needed after the list
    // is written.
    const Take gone = *it;
    list.erase(it);
    if (!writeList(list))
        return false;
    QFile::remove(pathOf(gone));
    return true;
}
