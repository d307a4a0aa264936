/*
 * Removes temporary files of interrupted writes from three places in turn: the settings folder,
 * the learner's folder and the unit folders inside it. Each place has its own test of names, which
 * removeWriteLeftovers applies, and the counts are added up. Unit folders are visited only when
 * their name is a stem in one of the two catalogues, so ProgramDirectory must be set before
 * removeStrayFiles runs.
 */
#include "StrayFiles.h"

#include "app/MainFrame.h"
#include "core/Settings.h"
#include "data/CourseNames.h"
#include "data/FamilyFiles.h"
#include "data/PlainName.h"
#include "data/Records.h"
#include "data/WordMemory.h"
#include "platform/Profile.h"
#include "platform/RegularFile.h"
#include "platform/SaveFile.h"
#include "practice/PracticePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>

using platform::isRandomTemporarySuffix;
using platform::removeWriteLeftovers;
using platform::temporaryFileBase;

namespace {

// The plain unit stems of the catalogue at path; none when it is not a regular file.
QSet<QString> catalogueStems(const QString& path) {
    QSet<QString> stems;
    QFile file;
    if (!platform::openRegularFile(file, path))
        return stems;
    // The division drops an incomplete record at the end of the file, so only whole records are
    // read.
    const qint64 units = file.size() / CatalogueRecord::kSize;
    for (qint64 u = 0; u < units; ++u) {
        if (!file.seek(u * CatalogueRecord::kSize + CatalogueRecord::kStemOffset))
            break;
        const QString stem = readSlot(file.read(CatalogueRecord::kStemWidth), 0, CatalogueRecord::kStemWidth);
        // A stem that is not a plain name is left out, so it can never select a folder for
        // cleaning.
        if (isPlainName(stem, CatalogueRecord::kStemWidth))
            stems.insert(stem);
    }
    return stems;
}

// The names of the files the program writes into the learner's folder.
QSet<QString> familyFileNames() {
    QSet<QString> names{QLatin1String(kHistoryBackupName)};
    // Each stem is combined with all four extensions, whether or not such a file exists; the set
    // only serves for lookups.
    for (const QuizFamily& family : kQuizFamilies) {
        for (const char* stem : family.stems) {
            for (const char* extension : {kQuestionExtension, kUnitListExtension, kHistoryExtension, kReportExtension})
                names.insert(QLatin1String(stem) + QLatin1String(extension));
        }
    }
    for (const char* stem : kMemoryStems)
        names.insert(QLatin1String(stem) + QLatin1String(kMemoryExtension));
    return names;
}

bool isProbeLeftover(const QString& name) {
    const QLatin1String probe(kUserDirectoryProbeName);
    // startsWith must come first: sliced() requires that the name is at least as long as the probe
    // name.
    return name.startsWith(probe) && isRandomTemporarySuffix(QStringView(name).sliced(probe.size()));
}

bool isRecordingLeftover(const QString& name) {
    // For "apple.wav.AbCdEf" the base is "apple.wav"; taking off the extension leaves "apple",
    // which must be a plain name.
    const QString base = temporaryFileBase(name);
    if (base == QLatin1String("qt_temp"))
        return true;
    const QLatin1String extension(kSoundExtension);
    return base.endsWith(extension) && isPlainName(base.chopped(extension.size()));
}

} // namespace

int removeStrayFiles() {
    const QFileInfo settingsFile(platform::profile().fileName());
    int removed = removeWriteLeftovers(settingsFile.absolutePath(), [&](const QString& name) {
        return temporaryFileBase(name) == settingsFile.fileName();
    });
    // QSettings, which wrote the settings before, locked the file while it wrote. Its lock goes when it is stale
    // (its process has ended, or it is older than QLockFile allows); one that a running program holds stays.
    const QString lockName = settingsFile.filePath() + QStringLiteral(".lock");
    QLockFile lock(lockName);
    // isFile() is asked first because tryLock would otherwise create the lock file itself and it
    // would be counted as removed. The timeout of 0 keeps start-up from waiting for a running
    // program; on success, unlock() deletes the file.
    if (QFileInfo(lockName).isFile() && lock.tryLock(0)) {
        lock.unlock();
        ++removed;
    }

    const QString learner = userDirectory();
    const QSet<QString> ours = familyFileNames();
    removed += removeWriteLeftovers(
        learner, [&](const QString& name) { return ours.contains(temporaryFileBase(name)) || isProbeLeftover(name); });

    // An empty path must not reach QDir, which would take it for the current directory and list
    // folders that are not the learner's.
    const QStringList folders =
        learner.isEmpty() ? QStringList() : QDir(learner).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Without unit folders there is nothing left to clean, so the catalogues need not be read.
    if (folders.isEmpty())
        return removed;
    const QString program = settings::readString(settings::ProgramDirectory);
    QSet<QString> stems = catalogueStems(program + QLatin1String(kFirstCatalogueName));
    stems.unite(catalogueStems(program + QLatin1String(kSecondCatalogueName)));
    for (const QString& folder : folders) {
        // The match is exact, so a folder the learner made under another name is not entered.
        if (stems.contains(folder))
            removed += removeWriteLeftovers(learnerUnitDirectory(learner, folder), isRecordingLeftover);
    }
    return removed;
}
