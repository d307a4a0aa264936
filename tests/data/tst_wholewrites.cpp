#include "common/FileSizeLimit.h"
#include "common/TestFiles.h"
#include "common/TestFixture.h"
#include "core/Settings.h"
#include "data/FamilyFiles.h"
#include "data/QuizFiles.h"
#include "data/Records.h"
#include "data/ScoreHistory.h"
#include "data/ScoreReport.h"
#include "platform/Profile.h"
#include "platform/SaveFile.h"
#include "platform/WaveSound.h"

#include <QDir>
#include <QTest>

#include <functional>

// Every file the program writes goes through one whole-or-nothing writer. Whatever step of it fails, for any kind
// of file, the old file stays as it was, no temporary file is left beside it, the failure reaches the caller, and
// the next write goes through.

namespace {

// One kind of file: where it lies, how the test lays out its old contents, and the program's own write of it.
struct FileKind {
    QString path;
    std::function<void()> layOut;
    // Writes the file as the program does; false when the write failed. why, when the writer reports one, is set.
    std::function<bool(platform::WriteResult* why)> write;
    bool reportsWhy = true;
};

WordRecord word(const QString& a, const QString& stem) {
    WordRecord w;
    w.szTextA = a;
    w.szTextB = a;
    w.szUnit = stem;
    return w;
}

QuestionFileJob questionJob(const TestEnvironment& env) {
    const QString wordList = env.programDirectory() + QStringLiteral("words.dat");
    writeFile(wordList, *word(QStringLiteral("Hund"), QStringLiteral("u0")).toBytes() +
                            *word(QStringLiteral("Katze"), QStringLiteral("u0")).toBytes());
    QuestionFileJob job;
    job.wordListPath = wordList;
    job.items = {QStringLiteral("Tiere\t0\n")};
    job.unitStem = [](int u) { return u == 0 ? QStringLiteral("u0") : QString(); };
    job.courseDirectory = env.courseDirectory();
    job.questionPath = questionFilePath(5);
    job.unitListPath = unitListFilePath(5);
    job.picturesOnly = false;
    return job;
}

FileKind fileKind(const QString& name, const TestEnvironment& env) {
    if (name == QLatin1String("history")) {
        return {historyFilePath(5), [] { QVERIFY(AppendScore(5, QStringLiteral("\tOld\n"), 4, 2, 4)); },
                [](platform::WriteResult* why) { return AppendScore(5, QStringLiteral("\tNew\n"), 4, 4, 4, why); }};
    }
    if (name == QLatin1String("report")) {
        return {reportFilePath(5),
                [] {
                    QVERIFY(AppendScore(5, QStringLiteral("\tOld\n"), 4, 2, 4));
                    QVERIFY(WriteScoreReport(5));
                    QVERIFY(AppendScore(5, QStringLiteral("\tNew\n"), 4, 4, 4));
                },
                [](platform::WriteResult* why) { return WriteScoreReport(5, why); }};
    }
    if (name == QLatin1String("question file") || name == QLatin1String("unit list")) {
        const QuestionFileJob job = questionJob(env);
        const QString path = name == QLatin1String("question file") ? job.questionPath : job.unitListPath;
        return {path,
                [job] {
                    writeFile(job.questionPath, QByteArray(QuestionRecord::kSize, 'q'));
                    writeFile(job.unitListPath, "Farben\t1\n");
                },
                [job](platform::WriteResult* why) {
                    const QuestionFileResult result = buildQuestionFile(job);
                    *why = result.write;
                    return result.saved;
                }};
    }
    if (name == QLatin1String("settings")) {
        return {env.profilePath(), [] { QVERIFY(platform::profile().writeInt("Whole", "Old", 1)); },
                [](platform::WriteResult*) { return platform::profile().writeInt("Whole", "New", 2); }, false};
    }
    // A recording the learner saves.
    const QString path = env.userDirectory() + QStringLiteral("own.wav");
    const platform::PcmFormat format{1, 8000, 16};
    return {path, [path, format] { QVERIFY(platform::WaveSound(format, QByteArray(200, '\x01')).write(path)); },
            [path, format](platform::WriteResult*) {
                return platform::WaveSound(format, QByteArray(400, '\x02')).write(path);
            },
            false};
}

// Files in dir that a whole-or-nothing write leaves only when it does not end.
QStringList leftovers(const QString& dir) {
    QStringList found;
    for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden)) {
        if (!platform::temporaryFileBase(name).isEmpty())
            found << name;
    }
    return found;
}

} // namespace

class TestWholeWrites : public QObject {
    Q_OBJECT
private slots:
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
};

void TestWholeWrites::failedWriteKeepsTheOldFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("step"); // platform::SaveStep refused by the seam; -1: the file system refuses the write
    const char* kinds[] = {"history", "report", "question file", "unit list", "settings", "recording"};
    const std::pair<int, const char*> steps[] = {
        {int(platform::SaveStep::Open), "open"},
        {int(platform::SaveStep::Write), "write"},
        {int(platform::SaveStep::Replace), "commit"},
        {-1, "disk full"},
    };
    for (const char* kind : kinds) {
        for (const auto& [step, name] : steps)
            QTest::addRow("%s, %s", kind, name) << QString::fromLatin1(kind) << step;
    }
}

void TestWholeWrites::failedWriteKeepsTheOldFile() {
    QFETCH(QString, kind);
    QFETCH(int, step);
    TestEnvironment env;
    env.storeDirectories();
    const FileKind file = fileKind(kind, env);
    file.layOut();
    const QByteArray before = readFile(file.path);
    QVERIFY(!before.isEmpty());
    QStringList failedSettings;
    platform::profile().setWriteFailureHandler([&](const QString& name) { failedSettings << name; });

    bool refused = false;
    platform::setWriteStepHook([&](const QString& path, platform::SaveStep s) {
        if (path != file.path || int(s) != step)
            return true;
        refused = true;
        return false;
    });
    platform::WriteResult why;
    bool written = true;
    if (step < 0) {
        // Any file may grow to one byte: whatever the write puts down first does not fit.
        const FileSizeLimit full{1};
        written = file.write(&why);
    } else {
        written = file.write(&why);
    }
    platform::setWriteStepHook({});

    QVERIFY(refused || step < 0);
    QVERIFY(!written);
    QCOMPARE(readFile(file.path), before);
    QCOMPARE(leftovers(QFileInfo(file.path).absolutePath()), QStringList());
    if (file.reportsWhy) {
        QVERIFY(!why.ok());
        QVERIFY(!why.systemText.isEmpty());
        if (step < 0)
            QCOMPARE(why.fault, platform::WriteFault::FileTooLarge);
    }
    if (kind == QLatin1String("settings"))
        QCOMPARE(failedSettings, QStringList{file.path});
    platform::profile().setWriteFailureHandler({});

    // With the fault gone the same write goes through.
    QVERIFY(file.write(&why));
    QVERIFY(readFile(file.path) != before);
}

QTEST_GUILESS_MAIN(TestWholeWrites)
#include "tst_wholewrites.moc"
