// Every reader of course files and of the learner's files against the special files that a course or a learner's
// folder may hold where a regular file is expected: a FIFO (opening it waits for a writer for ever), a device
// (/dev/zero never ends), a directory and a dangling link. Each of them reads as a missing file; a link to a
// regular file reads as that file.
//
// A reader that blocks or reads without end must not hang the test: a watchdog thread releases a reader waiting
// on the FIFO (by opening its other end, so the row fails), and ends the program with a message naming the row
// when a reader runs on for seconds or takes hundreds of megabytes.
#include "common/TestFiles.h"
#include "common/TestFixture.h"
#include "core/Settings.h"
#include "course/CourseDoc.h"
#include "course/ListeningDoc.h"
#include "data/FamilyFiles.h"
#include "data/QuizFiles.h"
#include "data/RecordFiles.h"
#include "data/Records.h"
#include "data/ScoreHistory.h"
#include "data/ScoreReport.h"
#include "menus/TipDialog.h"
#include "platform/Help.h"
#include "platform/Metafile.h"
#include "platform/SoundPlayer.h"
#include "platform/WaveSound.h"
#include "platform/devtools/MetafileWriter.h"
#include "practice/PracticeView.h"
#include "quiz/AnswerChoices.h"
#include "report/ReportDoc.h"
#include "widgets/ClipPlayer.h"
#include "widgets/MediaPanel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTextBrowser>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

// ---- what lies where the file is expected ----------------------------------------------------------------------

enum class Kind { Fifo, Device, Directory, DanglingLink, LinkToFifo, LinkToRegular };

const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Fifo:
        return "FIFO";
    case Kind::Device:
        return "link to /dev/zero";
    case Kind::Directory:
        return "directory";
    case Kind::DanglingLink:
        return "dangling link";
    case Kind::LinkToFifo:
        return "link to a FIFO";
    case Kind::LinkToRegular:
        return "link to a regular file";
    }
    return "";
}

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// Puts the special file of kind at path (regular: the bytes of the regular file, for a link to one); the link
// targets lie in a folder of their own beside the course.
bool makeSpecial(Kind kind, const QString& path, const QString& targets, const QByteArray& regular) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QDir().mkpath(targets);
    switch (kind) {
    case Kind::Fifo:
        return ::mkfifo(native(path).constData(), 0600) == 0;
    case Kind::Device:
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case Kind::Directory:
        return QDir().mkpath(path);
    case Kind::DanglingLink:
        return QFile::link(targets + QStringLiteral("/nothing-here"), path);
    case Kind::LinkToFifo:
        return ::mkfifo(native(targets + QStringLiteral("/fifo")).constData(), 0600) == 0 &&
               QFile::link(targets + QStringLiteral("/fifo"), path);
    case Kind::LinkToRegular:
        return writeFile(targets + QStringLiteral("/regular"), regular) &&
               QFile::link(targets + QStringLiteral("/regular"), path);
    }
    return false;
}

void removeFile(const QString& path) {
    if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

// ---- the watchdog --------------------------------------------------------------------------------------------

// Resident memory of this process in bytes.
qint64 residentBytes() {
    FILE* statm = std::fopen("/proc/self/statm", "r");
    long pages = 0;
    long resident = 0;
    if (statm) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return qint64(resident) * ::sysconf(_SC_PAGESIZE);
}

// Watches one call of a reader on this thread. A FIFO at fifo (when given) that the reader waits on is released
// after a second: its write end is opened and closed again, so the reader's open returns and its reads find the
// end; released() then tells. A reader still running after kSeconds, or grown by kMaxGrowth bytes, ends the
// program with a message: nothing else would stop it.
class Watchdog {
public:
    static constexpr int kSeconds = 20;
    static constexpr qint64 kMaxGrowth = 300 * 1024 * 1024;

    Watchdog(const QString& row, const QString& fifo)
        : m_row(row.toUtf8())
        , m_fifo(fifo.isEmpty() ? QByteArray() : native(fifo))
        , m_baseline(residentBytes())
        , m_thread([this] { watch(); }) {}

    ~Watchdog() {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    bool released() const { return m_released; }

private:
    void watch() {
        using namespace std::chrono;
        const auto start = steady_clock::now();
        std::unique_lock lock(m_mutex);
        while (!m_wake.wait_for(lock, milliseconds(10), [this] { return m_done; })) {
            const auto elapsed = steady_clock::now() - start;
            if (!m_fifo.isEmpty() && elapsed > seconds(1)) {
                // Succeeds only while a reader has the FIFO open, that is while one waits in open().
                const int fd = ::open(m_fifo.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    ::close(fd);
                    m_released = true;
                }
            }
            if (elapsed > seconds(kSeconds) || residentBytes() - m_baseline > kMaxGrowth) {
                std::fprintf(stderr,
                             "FAIL!  : %s: the reader did not return within %d s without taking %lld MB more "
                             "memory: it blocks, or reads without end\n",
                             m_row.constData(), kSeconds, kMaxGrowth >> 20);
                std::fflush(stderr);
                std::_Exit(3);
            }
        }
    }

    const QByteArray m_row;
    const QByteArray m_fifo;
    const qint64 m_baseline;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::atomic<bool> m_released = false;
    std::thread m_thread;
};

// ---- the readers ------------------------------------------------------------------------------------------------

// Small course files written through the record writers.
QByteArray catalogueOf(const QString& stem) {
    CatalogueRecord c;
    for (QString& t : c.titles)
        t = QStringLiteral("Title of ") + stem;
    c.stem = stem;
    return *c.toBytes();
}

QByteArray unitOf(const QStringList& texts) {
    QByteArray bytes;
    for (const QString& text : texts) {
        UnitRecord r;
        r.entryText[0] = text;
        bytes += *r.toBytes();
    }
    return bytes;
}

QByteArray wordsOf(const QStringList& texts) {
    QByteArray bytes;
    for (const QString& text : texts) {
        WordRecord w;
        w.szTextA = text;
        w.szTextB = text + QStringLiteral(" B");
        w.szPicture = QStringLiteral("pic");
        w.szUnit = QStringLiteral("x");
        bytes += *w.toBytes();
    }
    return bytes;
}

QByteArray historyOf(int day) {
    QByteArray bytes = ScoreHistory::emptyFile();
    ScoreRecord r;
    r.szUnits = QStringLiteral("\tUnit\n");
    r.nDay = day;
    r.nMonth = 5;
    r.nYear = 2024;
    r.nSetSize = 3;
    r.nCorrect = 2;
    r.nAnswered = 3;
    bytes.replace(bytes.size() - ScoreRecord::kSize, ScoreRecord::kSize, *r.toBytes());
    return bytes;
}

QByteArray waveOf(int samples) {
    const QByteArray data(2 * samples, '\1');
    return WaveSound(PcmFormat{1, 8000, 16}, data).toWaveBytes();
}

QByteArray pictureBytes() {
    MetafileWriter w(QRect(0, 0, 900, -840), 254);
    w.selectObject(w.createPen(wmf::PS_NULL, 0, Qt::black));
    w.selectObject(w.createBrush(QColor(255, 0, 0)));
    w.rectangle(0, 0, 900, -840);
    return w.finish(true);
}

QString text(bool b) {
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

constexpr int kQuizKind = 5;

// One reader: where the file it reads lies (with the course around it written), the bytes of a regular file that
// it reads there, and what it gives, as a text.
struct Reader {
    const char* name;
    std::function<QString(const TestEnvironment&)> place;
    QByteArray regular;
    std::function<QString(const TestEnvironment&, const QString& path)> read;
};

QString unitFile(const TestEnvironment& env) {
    writeFile(env.programDirectory() + QLatin1String(kFirstCatalogueName), catalogueOf(QStringLiteral("x")));
    return env.programDirectory() + QLatin1String(kDataFolder) + QStringLiteral("x") +
           QLatin1String(kUnitFileExtension);
}

QString catalogue(const TestEnvironment& env) {
    return env.programDirectory() + QLatin1String(kFirstCatalogueName);
}

QString wordList(const TestEnvironment&) {
    return WordListFilePath(15, 5);
}

QString recording(const TestEnvironment& env) {
    return env.courseDirectory() + QStringLiteral("/x/a-k.wav");
}

// A unit whose one sentence has sound key k; the blank recording's place.
QString blankRecording(const TestEnvironment& env) {
    UnitRecord r;
    r.entryText[0] = QStringLiteral("One");
    r.soundKey[0] = QStringLiteral("k");
    writeFile(unitFile(env), *r.toBytes());
    writeFile(recording(env), waveOf(10));
    return env.programDirectory() + QLatin1String(kBlankRecordingName);
}

// A unit whose one sentence has sound key k; the place of its speaker-A recording.
QString recordingOfTheUnit(const TestEnvironment& env) {
    UnitRecord r;
    r.entryText[0] = QStringLiteral("One");
    r.soundKey[0] = QStringLiteral("k");
    writeFile(unitFile(env), *r.toBytes());
    return recording(env);
}

// The practice window makes the learner's recording of a sentence from the blank one and opens it.
QString ownRecording(const TestEnvironment& env) {
    auto* form = new CPracticeView;
    form->SetDocument(new CCourseDoc); // goes with its last view
    form->OnInitialUpdate();
    TestEnvironment::finishSounds(); // the own recording is prepared after the first model
    const QString own = settings::readString(settings::OwnWave);
    const QString out = QString::number(int(form->m_pOwn->mode())) + QLatin1Char(' ') + own.mid(env.root().size()) +
                        QLatin1Char(' ') + (QFileInfo::exists(own) ? QString::number(QFileInfo(own).size()) : "-");
    delete form;
    QFile::remove(own);
    return out;
}

QString tip(const TestEnvironment&) {
    writeFile(CTipDialog::firstTipPath(), "Welcome");
    return CTipDialog::tipPath(2);
}

// Whether the panel opened a clip player, and the colour of its middle, where a picture is drawn.
QString panelShows(bool asClip, const QString& path) {
    settings::writeInt(settings::PanelSource, 0);
    CMediaPanel panel;
    panel.CreatePanel(nullptr, 0, 0);
    panel.ReloadCourseMedia(asClip ? path : QString(), asClip ? QString() : path);
    const QString clip = panel.findChild<CClipPlayer*>() ? QStringLiteral("clip player") : QStringLiteral("no clip");
    const QColor colour(panel.grab().toImage().pixel(panel.width() / 2, panel.height() / 2));
    return clip + QLatin1Char(' ') + colour.name();
}

QString shownHelp(const QString& path) {
    showHelpTopic(path, 0, HELP_CONTENTS);
    QString shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* browser = qobject_cast<QTextBrowser*>(w)) {
            shown = browser->toPlainText();
            delete browser;
        }
    }
    return shown;
}

const QList<Reader>& readers() {
    static const QList<Reader> list{
        {"catalogue: unit count", catalogue, catalogueOf(QStringLiteral("x")),
         [](const TestEnvironment&, const QString&) { return QString::number(GetUnitCount()); }},
        {"catalogue: unit title", catalogue, catalogueOf(QStringLiteral("x")),
         [](const TestEnvironment&, const QString&) { return GetCatalogueField(0, 5); }},
        {"unit file: record count", unitFile, unitOf({"One", "Two"}),
         [](const TestEnvironment&, const QString&) { return QString::number(GetRecordCount(0)); }},
        {"unit file: entry text", unitFile, unitOf({"One", "Two"}),
         [](const TestEnvironment&, const QString&) { return ReadEntryText(0, 1, 1); }},
        {"unit file: listening exercise", unitFile, unitOf({"One", "Two"}),
         [](const TestEnvironment&, const QString&) {
             QStringList texts;
             for (const UnitEntry& e : readUnitEntries(0))
                 texts << e.text;
             return texts.join(QLatin1Char('|'));
         }},
        {"unit file: record of a file", unitFile, unitOf({"One", "Two"}),
         [](const TestEnvironment&, const QString& path) {
             const std::optional<QByteArray> bytes = readRecordOfFile(path, UnitRecord::kSize, 1);
             return bytes ? UnitRecord::fromBytes(*bytes).entryText[0] : QStringLiteral("none");
         }},
        {"unit file: every record of a file", unitFile, unitOf({"One", "Two"}),
         [](const TestEnvironment&, const QString& path) {
             QStringList texts;
             forEachRecordOfFile(path, UnitRecord::kSize, [&](qint64, QByteArrayView record) {
                 texts << UnitRecord::fromBytes(record).entryText[0];
             });
             return texts.join(QLatin1Char('|'));
         }},
        {"word list: path", wordList, wordsOf({"uno"}),
         [](const TestEnvironment&, const QString&) { return GetWordListPath(15, 5); }},
        {"word list: word", wordList, wordsOf({"uno", "dos"}),
         [](const TestEnvironment&, const QString& path) {
             const std::optional<WordRecord> w = readWordRecord(path, 1);
             return QString::number(wordCountOfFile(path)) + QLatin1Char(' ') +
                    (w ? w->szTextA : QStringLiteral("none"));
         }},
        {"word list: answer choices", wordList, wordsOf({"uno", "dos", "tres"}),
         [](const TestEnvironment&, const QString& path) {
             int n = 0;
             const AnswerChoices c =
                 buildAnswerChoices(QStringLiteral("[uno]"), QStringLiteral("["), path, [&n] { return n++; });
             return text(c.wordListFound) + QLatin1Char(' ') + QStringList(c.texts.begin(), c.texts.end()).join('|');
         }},
        {"word list: question file", wordList, wordsOf({"uno", "dos"}),
         [](const TestEnvironment& env, const QString& path) {
             writeFile(env.courseDirectory() + QStringLiteral("/x/pic") + QLatin1String(kMediaExtensionB), "p");
             QuestionFileJob job;
             job.wordListPath = path;
             job.items = {QStringLiteral("Unit\t0\n")};
             job.unitStem = [](int u) { return u == 0 ? QStringLiteral("x") : QString(); };
             job.courseDirectory = env.courseDirectory();
             job.questionPath = questionFilePath(kQuizKind);
             job.unitListPath = unitListFilePath(kQuizKind);
             const QuestionFileResult r = buildQuestionFile(job);
             const QString out = QString::number(r.written) + QLatin1Char(' ') + text(r.saved) + QLatin1Char(' ') +
                                 QString::number(QFileInfo(job.questionPath).size());
             QFile::remove(job.questionPath);
             QFile::remove(job.unitListPath);
             return out;
         }},
        {"question file: question", [](const TestEnvironment&) { return questionFilePath(kQuizKind); },
         [] {
             QByteArray bytes;
             for (const char* t : {"uno", "dos"}) {
                 QuestionRecord q;
                 q.szTextA = QString::fromLatin1(t);
                 bytes += *q.toBytes();
             }
             return bytes;
         }(),
         [](const TestEnvironment&, const QString& path) {
             const std::optional<QuestionRecord> q = readQuestionRecord(path, 1);
             return QString::number(questionCountOfFile(path)) + QLatin1Char(' ') +
                    (q ? q->szTextA : QStringLiteral("none"));
         }},
        {"unit-list file: lines", [](const TestEnvironment&) { return unitListFilePath(kQuizKind); },
         "Animals\t3\t\nColours\t7\t\n",
         [](const TestEnvironment&, const QString& path) { return readUnitListLines(path).join(QLatin1Char('|')); }},
        {"unit-list file: units text of the history",
         [](const TestEnvironment&) { return unitListFilePath(kQuizKind); }, "Animals\t3\t\n",
         [](const TestEnvironment&, const QString& path) { return unitsTextFromFile(path); }},
        {"history: records of the report", [](const TestEnvironment&) { return historyFilePath(kQuizKind); },
         historyOf(17),
         [](const TestEnvironment&, const QString& path) {
             return QString::number(ScoreHistory::readForReport(path).last().nDay) + QLatin1Char(' ') +
                    QString::number(ScoreHistory::readAll(path).size());
         }},
        {"history: score report", [](const TestEnvironment&) { return historyFilePath(kQuizKind); }, historyOf(17),
         [](const TestEnvironment&, const QString&) {
             const bool written = WriteScoreReport(kQuizKind);
             QFile report(reportFilePath(kQuizKind));
             const QString out = text(written) + QLatin1Char(' ') +
                                 (report.open(QIODevice::ReadOnly) ? QString::number(report.size()) : QString());
             report.remove();
             return out;
         }},
        {"report: report window", [](const TestEnvironment&) { return reportFilePath(kQuizKind); }, "\tReport\n\n 1\n",
         [](const TestEnvironment&, const QString& path) {
             // What the window explains when nothing was read is its own business (tests/frame).
             CReportDoc doc;
             doc.OnOpenDocument(path);
             return doc.state() == CReportDoc::State::Loaded ? doc.header() : QStringLiteral("nothing read");
         }},
        {"report: chart's history", [](const TestEnvironment&) { return historyFilePath(kQuizKind); }, historyOf(17),
         [](const TestEnvironment&, const QString&) {
             writeFile(reportFilePath(kQuizKind), "\tReport\n");
             CReportDoc doc;
             doc.OnOpenDocument(reportFilePath(kQuizKind));
             return QString::number(doc.history().size()) + QLatin1Char(' ') +
                    QString::number(doc.history().isEmpty() ? -1 : doc.history().last().nDay);
         }},
        {"tip", tip, "Second tip",
         [](const TestEnvironment&, const QString&) {
             // The dialog stores the number of the tip after its own when it goes.
             settings::writeInt(settings::TipNumber, 2);
             CTipDialog dialog;
             return QString::number(dialog.m_nTip) + QLatin1Char(' ') + dialog.m_strTip;
         }},
        {"recording: WAVE reader", recording, waveOf(100),
         [](const TestEnvironment&, const QString& path) {
             WaveSound sound;
             return text(sound.read(path)) + QLatin1Char(' ') + QString::number(sound.samples().size());
         }},
        {"recording: sound player", recording, waveOf(100),
         [](const TestEnvironment&, const QString& path) {
             CSoundPlayer player;
             return text(player.Open(path));
         }},
        {"recording: unit list", recordingOfTheUnit, waveOf(100),
         [](const TestEnvironment&, const QString&) {
             const QList<UnitEntry> entries = readUnitEntries(0);
             return entries.isEmpty() ? QStringLiteral("no entry") : entries[0].recordingA;
         }},
        {"recording: the blank one", blankRecording, waveOf(100),
         [](const TestEnvironment& env, const QString&) { return ownRecording(env); }},
        {"picture: metafile", [](const TestEnvironment& env) { return env.courseDirectory() + "/x/pic.wmf"; },
         pictureBytes(),
         [](const TestEnvironment&, const QString& path) {
             return QString::number(Metafile::fromFile(path).recordCount());
         }},
        {"picture: media panel", [](const TestEnvironment& env) { return env.courseDirectory() + "/x/pic.wmf"; },
         pictureBytes(), [](const TestEnvironment&, const QString& path) { return panelShows(false, path); }},
        {"clip: media panel", [](const TestEnvironment& env) { return env.courseDirectory() + "/x/clip.webm"; },
         "not really a clip", [](const TestEnvironment&, const QString& path) { return panelShows(true, path); }},
        {"help page", [](const TestEnvironment& env) { return env.programDirectory() + "help/index.html"; },
         "<html><body><p>Help text</p></body></html>",
         [](const TestEnvironment&, const QString& path) { return shownHelp(path); }},
    };
    return list;
}

// Runs reader on the file at path under a watchdog; *released tells whether it had to be freed from a FIFO.
QString runReader(const Reader& reader, const TestEnvironment& env, const QString& path, const QString& row,
                  const QString& fifo, bool* released) {
    Watchdog watchdog(row, fifo);
    const QString result = reader.read(env, path);
    *released = watchdog.released();
    return result;
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestSpecialFiles : public QObject {
    Q_OBJECT
private slots:
    void specialFileReadsAsMissing_data();
    void specialFileReadsAsMissing();
    void appendLeavesASpecialHistoryAlone_data();
    void appendLeavesASpecialHistoryAlone();
};

void TestSpecialFiles::specialFileReadsAsMissing_data() {
    QTest::addColumn<int>("reader");
    QTest::addColumn<Kind>("kind");
    for (int r = 0; r < readers().size(); ++r) {
        for (Kind kind :
             {Kind::Fifo, Kind::Device, Kind::Directory, Kind::DanglingLink, Kind::LinkToFifo, Kind::LinkToRegular})
            QTest::addRow("%s, %s", readers()[r].name, kindName(kind)) << r << kind;
    }
}

void TestSpecialFiles::specialFileReadsAsMissing() {
    QFETCH(int, reader);
    QFETCH(Kind, kind);
    const Reader& r = readers()[reader];
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    TestEnvironment env;
    env.storeDirectories();
    const QString path = r.place(env);
    const QString targets = env.root() + QStringLiteral("/targets");
    bool released = false;

    // What the reader gives without the file, and with a regular file, shows that it reads this path.
    const QString missing = runReader(r, env, path, row, QString(), &released);
    QVERIFY(writeFile(path, r.regular));
    const QString regular = runReader(r, env, path, row, QString(), &released);
    QVERIFY(QFile::remove(path));
    QVERIFY2(regular != missing,
             qPrintable(QStringLiteral("the fixture does not show the reader: both give ") + missing));

    QVERIFY(makeSpecial(kind, path, targets, r.regular));
    const QString fifo = kind == Kind::Fifo         ? path
                         : kind == Kind::LinkToFifo ? targets + QStringLiteral("/fifo")
                                                    : QString();
    const QString result = runReader(r, env, path, row, fifo, &released);
    QVERIFY2(!released, "the reader waited on the FIFO until the test opened its other end");
    QCOMPARE(result, kind == Kind::LinkToRegular ? regular : missing);

    // Nothing was put in the special file's place.
    const QFileInfo after(path);
    switch (kind) {
    case Kind::Fifo: {
        struct stat st;
        QVERIFY(::lstat(native(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
        break;
    }
    case Kind::Directory:
        QVERIFY(after.isDir() && !after.isSymLink());
        break;
    default:
        QVERIFY(after.isSymLink());
        break;
    }
    removeFile(path);
}

void TestSpecialFiles::appendLeavesASpecialHistoryAlone_data() {
    QTest::addColumn<Kind>("kind");
    for (Kind kind : {Kind::Fifo, Kind::Device, Kind::Directory, Kind::DanglingLink, Kind::LinkToFifo})
        QTest::addRow("%s", kindName(kind)) << kind;
}

// The history reads as missing, but a new one is not written in its place: it would go over the FIFO or the
// directory, or through the link to wherever it points (QSaveFile writes to a link's target).
void TestSpecialFiles::appendLeavesASpecialHistoryAlone() {
    QFETCH(Kind, kind);
    TestEnvironment env;
    env.storeDirectories();
    const QString path = historyFilePath(kQuizKind);
    const QString targets = env.root() + QStringLiteral("/targets");
    QVERIFY(makeSpecial(kind, path, targets, QByteArray()));
    const QFileInfo before(path);
    const QString fifo = kind == Kind::Fifo         ? path
                         : kind == Kind::LinkToFifo ? targets + QStringLiteral("/fifo")
                                                    : QString();
    bool appended = false;
    bool released = false;
    {
        Watchdog watchdog(QString::fromLatin1(QTest::currentDataTag()), fifo);
        appended = AppendScore(kQuizKind, QStringLiteral("\tUnit\n"), 3, 2, 3);
        released = watchdog.released();
    }
    QVERIFY2(!released, "the append waited on the FIFO until the test opened its other end");
    QVERIFY(!appended);
    const QFileInfo after(path);
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.isDir(), before.isDir());
    QCOMPARE(after.isFile(), false);
    QVERIFY(!QFileInfo::exists(targets + QStringLiteral("/nothing-here")));
    QVERIFY(!QFileInfo::exists(historyBackupPath()));
}

QTEST_MAIN(TestSpecialFiles)
#include "tst_specialfiles.moc"
