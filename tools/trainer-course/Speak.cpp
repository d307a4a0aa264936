/*
 * Synthesizes speech for the recordings a course source still lacks, one speaker and sound key at
 * a time. Each text is written to a temporary file, spoken by espeak-ng into a temporary WAVE,
 * converted by sox beside its final place and then renamed. A recording that fails is reported and
 * the loop goes on with the next; only a missing temporary folder ends the work at once.
 */
#include "Speak.h"

#include "data/CoursePaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The demo course's two voices and speed (demo/make-recordings.sh).
constexpr const char* kVoiceA = "+m3";
constexpr const char* kVoiceB = "+f4";
constexpr int kWordsPerMinute = 130;

// Runs a program with arguments (never through a shell); false with its error output in *why.
bool run(const QString& program, const QStringList& arguments, QString* why) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(30000)) {
        *why = QStringLiteral("%1 cannot be started (scripts/setup.sh installs it)").arg(program);
        return false;
    }
    // Ends the child's standard input, so that a program that reads from it meets the end of input
    // and does not wait until the timeout.
    process.closeWriteChannel();
    // The wait comes first, since exit status and code mean something only once the process has
    // ended. Running past 120 seconds counts as failure too.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *why = QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(process.readAllStandardError()));
        return false;
    }
    return true;
}

} // namespace

bool speakMissingRecordings(const CourseSource& source, const QString& sourceDirectory, const QString& language,
                            QStringList* made, QStringList* errors) {
    QTemporaryDir work;
    if (!work.isValid()) {
        errors->append(QStringLiteral("no temporary folder can be made"));
        return false;
    }
    const QString course = sourceDirectory + QStringLiteral("/course");
    // Numbers the work files: one value serves the .txt and .wav of a recording, and each
    // recording has its own.
    int n = 0;
    for (const CourseSource::Recording& r : source.recordings()) {
        const QString unitDirectory = unitDirectoryOf(course, r.stem);
        for (Speaker speaker : {Speaker::A, Speaker::B}) {
            const QString path = modelRecordingPath(unitDirectory, speaker, r.soundKey);
            if (path.isEmpty() || platform::isRegularFile(path))
                continue;
            // The text goes to espeak-ng in a file, never on the command line.
            const QString text = work.filePath(QStringLiteral("%1.txt").arg(++n));
            const QString raw = work.filePath(QStringLiteral("%1.wav").arg(n));
            QFile file(text);
            if (!file.open(QIODevice::WriteOnly) || file.write((r.text + QLatin1Char('\n')).toUtf8()) < 0) {
                errors->append(QStringLiteral("%1: the text cannot be written for espeak-ng").arg(path));
                continue;
            }
            // Closed here so that the buffered text is on disk before espeak-ng opens the file.
            file.close();
            // The voice variant is appended to the language: "es" gives "es+m3" for speaker A and
            // "es+f4" for speaker B.
            const QString voice = language + QLatin1String(speaker == Speaker::A ? kVoiceA : kVoiceB);
            // Written beside its place and renamed there: a failed run leaves no half recording.
            const QString part = path + QStringLiteral(".part.wav");
            QString why;
            // The chain stops at the first step that fails. why stays empty when the folder or the
            // rename was at fault, and the message below then gives its own reason.
            if (!QDir().mkpath(unitDirectory) ||
                !run(QStringLiteral("espeak-ng"),
                     {QStringLiteral("-v"), voice, QStringLiteral("-s"), QString::number(kWordsPerMinute),
                      QStringLiteral("-f"), text, QStringLiteral("-w"), raw},
                     &why) ||
                !run(QStringLiteral("sox"),
                     {raw, QStringLiteral("-r"), QStringLiteral("22050"), QStringLiteral("-c"), QStringLiteral("1"),
                      QStringLiteral("-b"), QStringLiteral("16"), QStringLiteral("-e"),
                      QStringLiteral("signed-integer"), part},
                     &why) ||
                !QFile::rename(part, path)) {
                QFile::remove(part);
                errors->append(QStringLiteral("%1 cannot be made: %2")
                                   .arg(path, why.isEmpty() ? QStringLiteral("it cannot be written") : why));
                continue;
            }
            made->append(QDir(course).relativeFilePath(path));
        }
    }
    // Judged by the whole list, so the caller must pass an empty one: an error already in it would
    // turn a full success into false.
    return errors->isEmpty();
}
