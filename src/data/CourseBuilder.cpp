/*
 * Turns a parsed course source into the bytes of the installed files, then puts those files on
 * disk. makeCourseFiles works in memory and stops at the first record that does not fit; its list
 * goes to installCourseFiles, which moves the files into place in list order. The order matters,
 * because the catalogues stand at the end of the list and so appear last. Both functions set the
 * error text only when they return false.
 */
#include "CourseBuilder.h"

#include "CourseNames.h"
#include "platform/WaveSound.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <filesystem>
#include <system_error>

namespace {

// The blank recording the learner records over: half a second of silence at the model recordings' rate.
constexpr int kBlankRate = 22050;
constexpr int kBlankMilliseconds = 500;

} // namespace

QByteArray silentWave(int sampleRate, int milliseconds) {
    const platform::PcmFormat format{1, sampleRate, 16};
    // The product is taken in 64 bits because it can exceed an int: 48000 * 60000 is 2880000000.
    // The blank recording has 22050 * 500 / 1000 = 11025 frames, at two bytes each 22050 zero
    // bytes, which is silence in signed 16-bit PCM.
    const qsizetype frames = qsizetype(qint64(sampleRate) * milliseconds / 1000);
    return platform::WaveSound(format, QByteArray(frames * format.blockAlign(), '\0')).toWaveBytes();
}

bool makeCourseFiles(const CourseSource& source, QList<CourseFile>* files, QString* error) {
    // After a failure the list still holds the files made so far, so use it only when the result
    // is true.
    files->clear();
    QByteArray catalogues[2];
    for (const SourceUnit& unit : source.units) {
        SlotError slotError;
        const auto bytes = unit.record.toBytes(&slotError);
        if (!bytes) {
            *error = QStringLiteral("unit %1: %2").arg(unit.record.stem, slotError.message());
            return false;
        }
        // Any course number other than 2 goes to the first catalogue. Units keep the order of the
        // source.
        catalogues[unit.course == 2 ? 1 : 0].append(*bytes);
        QByteArray unitFile;
        // A stem without records gives an empty list here, and so an empty unit file instead of an
        // error.
        const QList<UnitRecord> records = source.records.value(unit.record.stem);
        for (qsizetype r = 0; r < records.size(); ++r) {
            const auto recordBytes = records.at(r).toBytes(&slotError);
            if (!recordBytes) {
                *error =
                    QStringLiteral("unit %1, record %2: %3").arg(unit.record.stem).arg(r + 1).arg(slotError.message());
                return false;
            }
            unitFile.append(*recordBytes);
        }
        files->append({QLatin1String(kDataFolder) + unit.record.stem + QLatin1String(kUnitFileExtension), unitFile});
    }
    for (const SourceWordList& list : source.wordLists) {
        QByteArray wordFile;
        for (qsizetype i = 0; i < list.words.size(); ++i) {
            SlotError slotError;
            const auto bytes = list.words.at(i).toBytes(&slotError);
            if (!bytes) {
                *error = QStringLiteral("%1, word %2: %3").arg(list.fileName()).arg(i + 1).arg(slotError.message());
                return false;
            }
            wordFile.append(*bytes);
        }
        files->append({list.fileName(), wordFile});
    }
    files->append({QLatin1String(kBlankRecordingName), silentWave(kBlankRate, kBlankMilliseconds)});
    // The catalogues go last, so that a program reading the folder meanwhile finds the units they list.
    files->append({QLatin1String(kFirstCatalogueName), catalogues[0]});
    files->append({QLatin1String(kSecondCatalogueName), catalogues[1]});
    return true;
}

bool installCourseFiles(const QList<CourseFile>& files, const QString& outDir, QString* error) {
    if (!QDir().mkpath(outDir)) {
        *error = QStringLiteral("%1: cannot create the folder").arg(outDir);
        return false;
    }
    // Lying inside outDir, the temporary folder normally shares its file system, which a rename
    // cannot cross. QTemporaryDir removes the folder and what is left in it on every return.
    QTemporaryDir staging(QDir(outDir).filePath(QStringLiteral(".trainer-course-XXXXXX")));
    if (!staging.isValid()) {
        *error = QStringLiteral("%1: cannot create a temporary folder: %2").arg(outDir, staging.errorString());
        return false;
    }
    for (const CourseFile& file : files) {
        const QString path = staging.filePath(file.name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        // A short write counts as a failure, and the flush makes errors of buffered data show up
        // here.
        if (!out.open(QIODevice::WriteOnly) || out.write(file.bytes) != file.bytes.size() || !out.flush()) {
            *error = QStringLiteral("%1: cannot be written: %2").arg(path, out.errorString());
            return false;
        }
        out.close();
        // Closing can fail as well, so the error state is read again before the file counts as
        // complete.
        if (out.error() != QFileDevice::NoError) {
            *error = QStringLiteral("%1: cannot be written: %2").arg(path, out.errorString());
            return false;
        }
    }
    // Every file is complete; now each replaces its old version in one step.
    for (const CourseFile& file : files) {
        // A failure in this loop leaves the files already moved in their new version and the later
        // ones in their old one.
        const QString target = QDir(outDir).filePath(file.name);
        if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
            *error = QStringLiteral("%1: cannot create the folder").arg(QFileInfo(target).absolutePath());
            return false;
        }
        std::error_code code;
        // With the error_code argument a failed rename is reported in code instead of thrown.
        std::filesystem::rename(std::filesystem::path(QFile::encodeName(staging.filePath(file.name)).toStdString()),
                                std::filesystem::path(QFile::encodeName(target).toStdString()), code);
        if (code) {
            *error = QStringLiteral("%1: cannot be replaced: %2").arg(target, QString::fromStdString(code.message()));
            return false;
        }
    }
    return true;
}
