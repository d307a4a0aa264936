/*
 * Checks a trainer course for files that are missing, damaged or named in a way that cannot be
 * looked up, and returns the findings as lines of text. Control runs from the two catalogues to
 * the unit file of each listed stem, and from there to the recordings and media that its records
 * name; the word lists in the data folder follow. The stems gathered from the catalogues are
 * shared state that the word lists are compared with, so the catalogues have to be read first. A
 * finding does not end the run: the part that cannot be examined is skipped and the next one is
 * checked.
 */
#include "Check.h"

#include "data/CourseNames.h"
#include "data/CoursePaths.h"
#include "data/PlainName.h"
#include "data/RecordFiles.h"
#include "data/Records.h"
#include "platform/Picture.h"
#include "practice/WaveBars.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// False for an empty path and for a folder, so a path helper that yields nothing counts as a
// missing file.
bool isFile(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// Holds the state of one run. The findings and stems are not cleared between calls, so an object
// is meant for a single run().
class CourseCheck {
public:
    CourseCheck(const QString& programDirectory, const QString& courseDirectory)
        : m_program(programDirectory.endsWith(QLatin1Char('/')) ? programDirectory
                                                                : programDirectory + QLatin1Char('/'))
        , m_course(courseDirectory) {
        // The size test keeps the root folder: "/course//" becomes "/course", while "/" stays as
        // it is.
        while (m_course.size() > 1 && m_course.endsWith(QLatin1Char('/')))
            m_course.chop(1);
    }

    QStringList run() {
        // The run goes on without the course folder, because the catalogues, unit files and word
        // lists lie under the program folder and can still be checked.
        if (!QFileInfo(m_course).isDir())
            report(m_course, QStringLiteral("the course folder does not exist"));
        // Both catalogues must come before the word lists: they fill m_stems, and with an empty
        // set every word with a plain unit name would be reported as belonging to neither.
        checkCatalogue(QLatin1String(kFirstCatalogueName), QStringLiteral("first"));
        checkCatalogue(QLatin1String(kSecondCatalogueName), QStringLiteral("second"));
        checkWordLists();
        if (!isFile(m_program + QLatin1String(kBlankRecordingName)))
            report(QLatin1String(kBlankRecordingName), QStringLiteral("the blank recording template is missing"));
        return m_findings;
    }

private:
    void report(const QString& where, const QString& what) { m_findings << where + QStringLiteral(": ") + what; }

    // Faults of a name from a file; true when it can be looked up.
    bool plain(const QString& where, const QString& what, const QString& name) {
        if (isPlainName(name))
            return true;
        report(where, QStringLiteral("the %1 \"%2\" is not a plain name; its files count as missing").arg(what, name));
        return false;
    }

    // Takes the remainder of the file size by the record size: with records of 100 bytes, a file
    // of 250 bytes holds two and has 50 bytes left over. The record size must not be zero.
    void trailing(const QString& where, const QString& path, int recordSize) {
        const qint64 extra = QFileInfo(path).size() % recordSize;
        if (extra != 0)
            report(where, QStringLiteral("%1 bytes after the last whole record are never read").arg(extra));
    }

    // The recording found first (WAVE, FLAC, Ogg Vorbis, Opus, MP3), which is what the program plays and draws: one
    // it cannot draw is reported with the waveform view's reason, even when a later one of the same key could be.
    void recordings(const QString& where, const QString& unitDirectory, const QString& soundKey) {
        // The speakers are checked independently, so one sound key can give two findings, and a
        // missing recording of A does not hide a fault in that of B.
        for (Speaker speaker : {Speaker::A, Speaker::B}) {
            const QChar name = speaker == Speaker::A ? QLatin1Char('A') : QLatin1Char('B');
            const QString path = modelRecordingPath(unitDirectory, speaker, soundKey);
            if (!isFile(path)) {
                report(where, QStringLiteral("the recording of speaker %1 is missing: %2").arg(name).arg(path));
                continue;
            }
            // A band as wide as a long recording's samples are apart, so that samples all through it are read.
            const WaveBars wave = WaveBars::fromFile(path, QRect(0, 0, 4000, 600));
            if (wave.outcome == WaveBars::Drawn)
                continue;
            // NotDrawn gets a wording of its own here; every other outcome except Drawn is
            // explained by the message of the WaveBars object.
            const QString why = wave.outcome == WaveBars::NotDrawn
                                    ? QStringLiteral("it is neither a WAVE file nor a FLAC, Ogg Vorbis, Opus or MP3 "
                                                     "recording that can be decoded whole")
                                    : wave.message();
            report(where,
                   QStringLiteral("the recording of speaker %1 cannot be drawn: %2: %3").arg(name).arg(path, why));
        }
    }

    // The clip, else the first picture found, which is what the program shows: a picture it cannot show is
    // reported with the reason, even when a later one of the same name could be.
    void media(const QString& where, const QString& unitDirectory, const QString& name) {
        // A clip only has to exist. It is not opened, and once it is found the pictures of that
        // name are not looked at.
        const QString clip = mediaFilePath(unitDirectory, name, MediaKind::Clip);
        if (isFile(clip))
            return;
        const QString picture = picturePath(unitDirectory, name);
        if (picture.isEmpty()) {
            // Built for the message alone, so that it lists each file name that would have been
            // accepted.
            QStringList names;
            for (const char* extension : kPictureExtensions)
                names << name + QLatin1String(extension);
            // The four values are passed in one arg() call, which replaces them in a single pass,
            // so a percent sign in a folder name is not taken for another placeholder.
            report(where, QStringLiteral("the media file \"%1\" is missing: neither %2 nor any of %3 in %4")
                              .arg(name, clip, names.join(QStringLiteral(", ")), unitDirectory));
            return;
        }
        const platform::Picture shown = platform::Picture::fromFile(picture);
        if (!shown.isValid())
            report(where, QStringLiteral("the picture %1 cannot be shown: %2").arg(picture, shown.error()));
    }

    void checkCatalogue(const QString& name, const QString& ordinal) {
        const QString path = m_program + name;
        if (!isFile(path)) {
            report(name, QStringLiteral("the catalogue of the %1 course is missing").arg(ordinal));
            return;
        }
        trailing(name, path, CatalogueRecord::kSize);
        // Counts whole records, so leftover bytes reported above are not decoded as a unit. Units
        // are numbered from 0 in the findings.
        const qint64 units = recordCountOfFile(path, CatalogueRecord::kSize);
        for (qint64 u = 0; u < units; ++u) {
            // A record that cannot be read is decoded from an empty byte array instead of ending
            // the loop.
            const CatalogueRecord unit =
                CatalogueRecord::fromBytes(readRecordOfFile(path, CatalogueRecord::kSize, u).value_or(QByteArray()));
            const QString where = QStringLiteral("%1, unit %2").arg(name).arg(u);
            if (!plain(where, QStringLiteral("stem"), unit.stem))
                continue;
            // Added before the unit is checked, so a stem whose unit file is missing still counts
            // as listed in a catalogue.
            m_stems.insert(unit.stem);
            checkUnit(where + QStringLiteral(" (%1)").arg(unit.stem), unit.stem);
        }
    }

    void checkUnit(const QString& where, const QString& stem) {
        const QString relative = QLatin1String(kDataFolder) + stem + QLatin1String(kUnitFileExtension);
        const QString path = m_program + relative;
        if (!isFile(path)) {
            report(where, QStringLiteral("the unit file %1 is missing").arg(relative));
            return;
        }
        trailing(relative, path, UnitRecord::kSize);
        const qint64 count = recordCountOfFile(path, UnitRecord::kSize);
        // Reported separately because the loop below then does nothing and the unit would pass in
        // silence.
        if (count == 0)
            report(relative, QStringLiteral("the unit file holds no record"));
        const QString unitDirectory = unitDirectoryOf(m_course, stem);
        for (qint64 r = 0; r < count; ++r) {
            const UnitRecord record =
                UnitRecord::fromBytes(readRecordOfFile(path, UnitRecord::kSize, r).value_or(QByteArray()));
            // Entries are numbered from 1 in the findings but stored from 0: entry 1 is
            // soundKey[0] and mediaName[0].
            for (int j = 1; j <= UnitRecord::kEntryCount; ++j) {
                const QString entry = QStringLiteral("%1, record %2, entry %3").arg(relative).arg(r).arg(j);
                const QString& key = record.soundKey[j - 1];
                // An empty key means there is nothing to look for and is no finding. The order of
                // the tests matters: plain() reports a bad key itself and keeps it from being
                // built into a path.
                if (!key.isEmpty() && plain(entry, QStringLiteral("sound key"), key))
                    recordings(entry, unitDirectory, key);
                const QString& name = record.mediaName[j - 1];
                const QString field = QStringLiteral("%1, record %2, media name %3").arg(relative).arg(r).arg(j);
                if (!name.isEmpty() && plain(field, QStringLiteral("media name"), name))
                    media(field, unitDirectory, name);
            }
        }
    }

    void checkWordLists() {
        const QDir data(m_program + QLatin1String(kDataFolder));
        // Sorting by name keeps the findings in the same order from run to run. If the data folder
        // is missing the list is empty, and nothing is reported here.
        const QStringList lists =
            data.entryList({QLatin1Char('*') + QLatin1String(kWordListExtension)}, QDir::Files, QDir::Name);
        for (const QString& name : lists) {
            const QString relative = QLatin1String(kDataFolder) + name;
            const QString path = m_program + relative;
            trailing(relative, path, WordRecord::kSize);
            const qint64 count = recordCountOfFile(path, WordRecord::kSize);
            for (qint64 i = 0; i < count; ++i) {
                const WordRecord word =
                    WordRecord::fromBytes(readRecordOfFile(path, WordRecord::kSize, i).value_or(QByteArray()));
                const QString where = QStringLiteral("%1, word %2 (%3)").arg(relative).arg(i).arg(word.szTextA);
                if (!plain(where, QStringLiteral("unit"), word.szUnit))
                    continue;
                // No continue follows: the word's files are still looked for in the folder of the
                // unit it names.
                if (!m_stems.contains(word.szUnit))
                    report(where, QStringLiteral("its unit \"%1\" is in neither catalogue").arg(word.szUnit));
                const QString unitDirectory = unitDirectoryOf(m_course, word.szUnit);
                if (!word.szSound.isEmpty() && plain(where, QStringLiteral("sound key"), word.szSound))
                    recordings(where, unitDirectory, word.szSound);
                if (!word.szPicture.isEmpty() && plain(where, QStringLiteral("picture"), word.szPicture))
                    media(where, unitDirectory, word.szPicture);
            }
        }
    }

    // Ends in a slash, so relative names are appended directly.
    QString m_program;
    QString m_course;
    // Filled by checkCatalogue() and read by checkWordLists().
    QSet<QString> m_stems;
    QStringList m_findings;
};

} // namespace

// An empty list means that none of the checks had anything to report.
QStringList checkCourse(const QString& programDirectory, const QString& courseDirectory) {
    return CourseCheck(programDirectory, courseDirectory).run();
}
