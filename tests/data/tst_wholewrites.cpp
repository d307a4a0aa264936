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

#include <sys/stat.h>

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
    void everyDurabilityWritesTheSameFile_data();
    void everyDurabilityWritesTheSameFile();
    void renameOrderOfMounts_data();
    void renameOrderOfMounts();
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

Q_DECLARE_METATYPE(platform::Durability)

void TestWholeWrites::everyDurabilityWritesTheSameFile_data() {
    QTest::addColumn<platform::Durability>("durability");
    QTest::addColumn<QString>("folder"); // "" for the test's temporary folder (a disk here)
    const std::pair<platform::Durability, const char*> durabilities[] = {
        {platform::Durability::SyncFirst, "sync first"},
        {platform::Durability::SyncSoon, "sync soon"},
        {platform::Durability::Never, "never synced"},
    };
    for (const auto& [durability, name] : durabilities) {
        QTest::addRow("%s", name) << durability << QString();
        // In memory: the file system gives no promise for a renamed file, and "sync soon" syncs first.
        if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
            QTest::addRow("%s, tmpfs", name) << durability << QStringLiteral("/dev/shm");
    }
}

// Whatever reaches the disk when, the file written is the same: its bytes, the old file's permissions (a new
// file's as the process's mask gives them), a link written through, and nothing left beside it.
void TestWholeWrites::everyDurabilityWritesTheSameFile() {
    QFETCH(platform::Durability, durability);
    QFETCH(QString, folder);
    QTemporaryDir dir(folder.isEmpty() ? QDir::tempPath() + QStringLiteral("/whole-XXXXXX")
                                       : folder + QStringLiteral("/whole-XXXXXX"));
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("sub/file.ini"));
    const platform::WriteOptions options{.makeFolder = true, .durability = durability};
    const QByteArray bytes(10000, 'n');

    QVERIFY(platform::writeFileWhole(path, bytes, options));
    QCOMPARE(readFile(path), bytes);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, 0666 & ~mask);

    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
    QVERIFY(platform::writeFileWhole(path, "old", options));
    QVERIFY(platform::writeFileWhole(path, "new", options));
    QCOMPARE(readFile(path), QByteArray("new"));
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0640));

    const QString link = dir.filePath(QStringLiteral("sub/link.ini"));
    QVERIFY(QFile::link(path, link));
    QVERIFY(platform::writeFileWhole(link, "through the link", options));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readFile(path), QByteArray("through the link"));

    platform::finishPendingSyncs();
    QCOMPARE(leftovers(dir.filePath(QStringLiteral("sub"))), QStringList());
}

void TestWholeWrites::renameOrderOfMounts_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("dataFirst");
    struct Mount {
        const char* name;
        const char* type;
        const char* options;
        bool dataFirst;
    };
    const Mount mounts[] = {
        {"ext4", "ext4", "rw,relatime,errors=remount-ro", true},
        {"ext4, data=journal", "ext4", "rw,data=journal", true},
        {"ext4, data=writeback", "ext4", "rw,relatime,data=writeback", false},
        {"ext4, noauto_da_alloc", "ext4", "rw,noauto_da_alloc,discard", false},
        {"ext3", "ext3", "rw,relatime", true},
        {"ext2", "ext2", "rw,relatime", false},
        {"xfs", "xfs", "rw,relatime,attr2,inode64", false},
        {"btrfs", "btrfs", "rw,relatime,space_cache=v2", false},
        {"tmpfs", "tmpfs", "rw,size=100k", false},
    };
    for (const Mount& m : mounts)
        QTest::addRow("%s", m.name) << QString::fromLatin1(m.type) << QString::fromLatin1(m.options) << m.dataFirst;
}

void TestWholeWrites::renameOrderOfMounts() {
    QFETCH(QString, type);
    QFETCH(QString, options);
    QFETCH(bool, dataFirst);
    QCOMPARE(platform::renameWritesDataFirst(type, options), dataFirst);
}

QTEST_GUILESS_MAIN(TestWholeWrites)
#include "tst_wholewrites.moc"
