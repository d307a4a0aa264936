// The learner's memory of the words: its file read back as written, damaged files set aside with nothing lost,
// word lists that change under it, answers, and the choice of the words of a review.

#include "common/FileSizeLimit.h"
#include "common/TestFixture.h"
#include "core/Settings.h"
#include "data/DecimalText.h"
#include "data/WordMemory.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <charconv>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr qint64 kMonday = 1705305600; // 2024-01-15 08:00 UTC, 09:00 in Berlin

WordKey key(const char* a, const char* b, int typeA = 15, int typeB = 5) {
    return {typeA, typeB, QString::fromUtf8(a), QString::fromUtf8(b)};
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

const QByteArray kGoodLine = "15\t5\tla manzana\tder Apfel\t2\t0\t2\t0\t13.82690327\t2.11121424\t1705305600\t"
                             "1705564800\t1706774400\t14\n";

QByteArray header() {
    return QByteArray(kMemoryHeader) + '\n';
}

} // namespace

class TestWordMemory : public QObject {
    Q_OBJECT

private slots:
    void decimalsAsToCharsWritesThem();
    void initTestCase() {
        // Local days are Berlin's, with its daylight-saving changes.
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }

    // Every field comes back as written, texts with separators and escapes among them.
    void roundTrip() {
        WordMemory memory;
        const QList<WordKey> words = {key("la manzana", "der Apfel"), key("a\tb\nc\rd\\e", "\\t literal", 0, 17),
                                      key("<img src=x>", "Ελληνικά ü", 16, 14), key("", "")};
        const QList<qsizetype> at = memory.match(words);
        memory.answer(at[0], true, kMonday);
        memory.answer(at[0], false, kMonday + 3 * 86400);
        memory.answer(at[1], false, kMonday);
        memory.review(at[2], fsrs::Rating::Easy, kMonday);
        memory.answer(at[3], true, kMonday);
        int leftOut = -1;
        bool recognised = false;
        const WordMemory back = WordMemory::fromBytes(memory.toBytes(), &leftOut, &recognised);
        QVERIFY(recognised);
        QCOMPARE(leftOut, 0);
        QCOMPARE(back.size(), memory.size());
        for (qsizetype i = 0; i < memory.size(); ++i) {
            QCOMPARE(back.entry(i).key, memory.entry(i).key);
            QVERIFY(back.state(i) == memory.state(i));
        }
        QCOMPARE(back.state(0).lapses, 1);
        QCOMPARE(back.state(0).right, 1);
        QCOMPARE(back.state(0).wrong, 1);
        QCOMPARE(back.state(0).firstReview, kMonday);
        QCOMPARE(back.state(0).lastReview, kMonday + 3 * 86400);
    }

    // A word never answered is not written; the file of no answers is its header alone.
    void newWordsAreNotWritten() {
        WordMemory memory;
        memory.match({key("uno", "eins"), key("dos", "zwei")});
        QCOMPARE(memory.toBytes(), header());
    }

    // The file on disk, as the quiz will use it: saved whole, read back, answers counted.
    void saveAndLoad() {
        TestEnvironment env;
        env.storeDirectories();
        const QString path = wordMemoryPath();
        QCOMPARE(path, env.userDirectory() + QStringLiteral("memory1.mem"));
        WordMemory memory;
        QCOMPARE(memory.load(path).status, MemoryLoadResult::Missing);
        const qsizetype apple = memory.add(key("la manzana", "der Apfel"));
        memory.answer(apple, true, kMonday);
        QDir().mkpath(env.userDirectory());
        platform::WriteResult result;
        QVERIFY2(memory.save(path, &result), qPrintable(result.systemText));

        WordMemory again;
        const MemoryLoadResult loaded = again.load(path);
        QCOMPARE(loaded.status, MemoryLoadResult::Read);
        QCOMPARE(loaded.linesRead, 1);
        QCOMPARE(again.state(again.indexOf(key("la manzana", "der Apfel"))).due, kMonday + 3 * 86400);
        QCOMPARE(QDir(env.userDirectory()).entryList(QDir::Files), QStringList{QStringLiteral("memory1.mem")});

        settings::writeString(settings::ActiveCourse, QStringLiteral("second"));
        QCOMPARE(wordMemoryPath(), env.userDirectory() + QStringLiteral("memory2.mem"));
    }

    // Answers go to the journal, synced at once; the file is left as it was until the next reading folds the
    // journal into it, which then goes.
    void journal() {
        TestEnvironment env;
        QDir().mkpath(env.userDirectory());
        const QString path = env.userDirectory() + QStringLiteral("memory1.mem");
        WordMemory memory;
        const qsizetype apple = memory.add(key("la manzana", "der Apfel"));
        memory.answer(apple, true, kMonday);
        QVERIFY(memory.save(path));
        const QByteArray file = readAll(path);
        const qsizetype pear = memory.add(key("la pera", "die Birne	x"));
        memory.answer(pear, false, kMonday + 60);
        QVERIFY(memory.saveAnswer(path, pear));
        memory.answer(apple, false, kMonday + 3 * 86400);
        QVERIFY(memory.saveAnswer(path, apple));
        memory.answer(apple, true, kMonday + 4 * 86400);
        platform::WriteResult result;
        QVERIFY2(memory.saveAnswer(path, apple, &result), qPrintable(result.systemText));
        const QString journal = memoryJournalPath(path);
        QCOMPARE(journal, path + QStringLiteral("-journal"));
        QCOMPARE(readAll(path), file);
        QCOMPARE(readAll(journal).count('\n'), 4);
        QVERIFY(readAll(journal).startsWith(QByteArray(kJournalHeader) + '\n'));

        WordMemory back;
        const MemoryLoadResult r = back.load(path);
        QCOMPARE(r.status, MemoryLoadResult::Read);
        QCOMPARE(r.linesRead, 2);
        QCOMPARE(back.toBytes(), memory.toBytes());
        QVERIFY(!QFileInfo::exists(journal));
        QCOMPARE(readAll(path), memory.toBytes());
        // Without a file, the journal alone is the memory.
        QVERIFY(QFile::remove(path));
        QVERIFY(back.saveAnswer(path, 0));
        WordMemory alone;
        QCOMPARE(alone.load(path).status, MemoryLoadResult::Read);
        QCOMPARE(alone.size(), 1);
        QVERIFY(alone.state(0) == memory.state(apple));
    }

    // The end of a journal that a power cut cut short: an unfinished last line is the answer that had not counted
    // yet, and dropped without a word; a bad line before the end is damage, set aside as in the file.
    void journalCutShort_data() {
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<int>("kept");
        QTest::addColumn<bool>("damaged");
        const QByteArray jh = QByteArray(kJournalHeader) + '\n';
        QTest::newRow("whole") << jh + kGoodLine << 1 << false;
        QTest::newRow("last line cut") << jh + kGoodLine + kGoodLine.first(30) << 1 << false;
        QTest::newRow("header cut") << jh.first(12) << 0 << false;
        QTest::newRow("empty") << QByteArray() << 0 << false;
        QTest::newRow("bad line inside") << jh + "garbage\n" + kGoodLine << 1 << true;
        QTest::newRow("other header") << QByteArray("something else\n") + kGoodLine << 0 << true;
    }

    void journalCutShort() {
        QFETCH(QByteArray, tail);
        QFETCH(int, kept);
        QFETCH(bool, damaged);
        TestEnvironment env;
        env.setClock(kMonday);
        const QString path = env.userDirectory() + QStringLiteral("memory1.mem");
        const QString journal = memoryJournalPath(path);
        writeAll(journal, tail);
        WordMemory memory;
        const MemoryLoadResult r = memory.load(path);
        QCOMPARE(r.status, damaged ? MemoryLoadResult::Damaged : MemoryLoadResult::Read);
        QCOMPARE(memory.size(), kept);
        QCOMPARE(r.linesRead, kept);
        QVERIFY(!QFileInfo::exists(journal));
        if (damaged) {
            QCOMPARE(r.setAsidePath, journal + QStringLiteral(".damaged-20240115-090000"));
            QCOMPARE(readAll(r.setAsidePath), tail);
        }
        QCOMPARE(readAll(path), header() + (kept ? kGoodLine : QByteArray()));
    }

    // An append after a cut-short line first cuts that line off, so that the new one is read whole; an append
    // that fails leaves the journal as it was.
    void appendAfterCut() {
        TestEnvironment env;
        QDir().mkpath(env.userDirectory());
        const QString path = env.userDirectory() + QStringLiteral("memory1.mem");
        const QString journal = memoryJournalPath(path);
        const QByteArray jh = QByteArray(kJournalHeader) + '\n';
        writeAll(journal, jh + kGoodLine + "15\t5\tla pe");
        WordMemory memory;
        const qsizetype pear = memory.add(key("la pera", "die Birne"));
        memory.answer(pear, true, kMonday);
        QVERIFY(memory.saveAnswer(path, pear));
        QCOMPARE(readAll(journal), jh + kGoodLine + memory.lineOf(pear));
        {
            const FileSizeLimit limit(QFileInfo(journal).size() + 20);
            platform::WriteResult result;
            QVERIFY(!memory.saveAnswer(path, pear, &result));
            QCOMPARE(result.fault, platform::WriteFault::FileTooLarge);
        }
        QCOMPARE(readAll(journal), jh + kGoodLine + memory.lineOf(pear));
        WordMemory back;
        QCOMPARE(back.load(path).status, MemoryLoadResult::Read);
        QCOMPARE(back.size(), 2);
    }

    // An answer is on the disk when saveAnswer returns: a process killed right after it leaves it to the next one.
    void answerOutlivesKill() {
        TestEnvironment env;
        QDir().mkpath(env.userDirectory());
        const QString path = env.userDirectory() + QStringLiteral("memory1.mem");
        WordMemory memory;
        const qsizetype apple = memory.add(key("la manzana", "der Apfel"));
        const pid_t child = ::fork();
        if (child == 0) {
            memory.answer(apple, true, kMonday);
            memory.saveAnswer(path, apple);
            ::raise(SIGKILL);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        WordMemory back;
        QCOMPARE(back.load(path).status, MemoryLoadResult::Read);
        QCOMPARE(back.size(), 1);
        QCOMPARE(back.state(0).right, 1);
    }

    // Each bad line is left out, the good ones kept, and the file set aside whole under a new name.
    void damagedLine_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("field missing") << QByteArray("15\t5\tuno\teins\t1\t0\t1\t0\t2.3\t2.1\t1\t1\t2\n");
        QTest::newRow("field too many") << QByteArray("15\t5\tuno\teins\t1\t0\t1\t0\t2.3\t2.1\t1\t1\t2\t1\t9\n");
        QTest::newRow("stability 0") << QByteArray("15\t5\tuno\teins\t1\t0\t1\t0\t0\t2.1\t1\t1\t2\t1\n");
        QTest::newRow("stability nan") << QByteArray("15\t5\tuno\teins\t1\t0\t1\t0\tnan\t2.1\t1\t1\t2\t1\n");
        QTest::newRow("stability inf") << QByteArray("15\t5\tuno\teins\t1\t0\t1\t0\tinf\t2.1\t1\t1\t2\t1\n");
        QTest::newRow("difficulty 11") << QByteArray("15\t5\tuno\teins\t1\t0\t1\t0\t2.3\t11\t1\t1\t2\t1\n");
        QTest::newRow("no answers") << QByteArray("15\t5\tuno\teins\t0\t0\t1\t0\t2.3\t2.1\t1\t1\t2\t1\n");
        QTest::newRow("lapses -1") << QByteArray("15\t5\tuno\teins\t1\t-1\t1\t0\t2.3\t2.1\t1\t1\t2\t1\n");
        QTest::newRow("right past INT_MAX")
            << QByteArray("15\t5\tuno\teins\t1\t0\t2147483648\t0\t2.3\t2.1\t1\t1\t2\t1\n");
        QTest::newRow("plus sign") << QByteArray("15\t5\tuno\teins\t+1\t0\t1\t0\t2.3\t2.1\t1\t1\t2\t1\n");
        QTest::newRow("space") << QByteArray("15\t5\tuno\teins\t 1\t0\t1\t0\t2.3\t2.1\t1\t1\t2\t1\n");
        QTest::newRow("type 18") << QByteArray("18\t5\tuno\teins\t1\t0\t1\t0\t2.3\t2.1\t1\t1\t2\t1\n");
        QTest::newRow("unknown escape") << QByteArray("15\t5\tu\\xno\teins\t1\t0\t1\t0\t2.3\t2.1\t1\t1\t2\t1\n");
        QTest::newRow("escape cut short") << QByteArray("15\t5\tuno\\\teins\t1\t0\t1\t0\t2.3\t2.1\t1\t1\t2\t1\n");
        QTest::newRow("first after last") << QByteArray("15\t5\tuno\teins\t1\t0\t1\t0\t2.3\t2.1\t5\t1\t2\t1\n");
        QTest::newRow("after 9999") << QByteArray("15\t5\tuno\teins\t1\t0\t1\t0\t2.3\t2.1\t1\t253402300800\t2\t1\n");
        QTest::newRow("interval huge") << QByteArray("15\t5\tuno\teins\t1\t0\t1\t0\t2.3\t2.1\t1\t1\t2\t99999999\n");
        QTest::newRow("word twice") << kGoodLine;
        QTest::newRow("binary") << QByteArray("\x01\x02\xff\xfe\n", 5);
    }

    void damagedLine() {
        QFETCH(QByteArray, line);
        TestEnvironment env;
        env.setClock(kMonday);
        const QString path = env.userDirectory() + QStringLiteral("memory1.mem");
        const QByteArray bytes = header() + kGoodLine + line;
        writeAll(path, bytes);
        WordMemory memory;
        const MemoryLoadResult r = memory.load(path);
        QCOMPARE(r.status, MemoryLoadResult::Damaged);
        QVERIFY(r.recognised);
        QCOMPARE(r.linesRead, 1);
        QCOMPARE(r.linesLeftOut, 1);
        QCOMPARE(memory.size(), 1);
        QCOMPARE(memory.state(0).reps, 2);
        // Set aside under a name of its own; the learner's file is not lost.
        QCOMPARE(r.setAsidePath, path + QStringLiteral(".damaged-20240115-090000"));
        QCOMPARE(readAll(r.setAsidePath), bytes);
        QVERIFY(!QFileInfo::exists(path));
        // The next save writes what could be read.
        QVERIFY(memory.save(path));
        QCOMPARE(readAll(path), header() + kGoodLine);
    }

    // A file that is no memory file at all keeps nothing and is set aside; a second one beside it gets a name of
    // its own.
    void unknownFormat_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("other header") << QByteArray("language-trainer word memory\t2\n") + kGoodLine;
        QTest::newRow("no header") << kGoodLine;
        QTest::newRow("zeros") << QByteArray(1000, '\0');
    }

    void unknownFormat() {
        QFETCH(QByteArray, bytes);
        TestEnvironment env;
        env.setClock(kMonday);
        const QString path = env.userDirectory() + QStringLiteral("memory1.mem");
        const QString first = path + QStringLiteral(".damaged-20240115-090000");
        writeAll(first, "earlier");
        writeAll(path, bytes);
        WordMemory memory;
        const MemoryLoadResult r = memory.load(path);
        QCOMPARE(r.status, MemoryLoadResult::Damaged);
        QVERIFY(!r.recognised);
        QCOMPARE(memory.size(), 0);
        QCOMPARE(r.setAsidePath, first + QStringLiteral("-2"));
        QCOMPARE(readAll(r.setAsidePath), bytes);
        QCOMPARE(readAll(first), QByteArray("earlier"));
    }

    // When the damaged file cannot be set aside (here its new name would be too long), it stays, and saving does
    // not replace it.
    void damagedFileThatCannotMove() {
        TestEnvironment env;
        const QString path = env.userDirectory() + QString(240, u'm');
        const QByteArray bytes = header() + kGoodLine + "garbage\n";
        writeAll(path, bytes);
        WordMemory memory;
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("File name too long")));
        const MemoryLoadResult r = memory.load(path);
        QCOMPARE(r.status, MemoryLoadResult::NotMoved);
        QVERIFY(!r.systemText.isEmpty());
        QCOMPARE(memory.size(), 1);
        platform::WriteResult result;
        QVERIFY(!memory.save(path, &result));
        QVERIFY(!result.ok());
        QCOMPARE(readAll(path), bytes);
    }

    // A FIFO where the file should be counts as no file, and reading it does not wait.
    void fifoIsMissing() {
        TestEnvironment env;
        QDir().mkpath(env.userDirectory());
        const QString path = env.userDirectory() + QStringLiteral("memory1.mem");
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        WordMemory memory;
        QCOMPARE(memory.load(path).status, MemoryLoadResult::Missing);
    }

    // A word list that changes: the words still in it keep their state, new ones start new, and the state of the
    // words no longer listed stays in the file until they are forgotten on purpose.
    void changingWordList() {
        WordMemory memory;
        const QList<qsizetype> old = memory.match({key("uno", "eins"), key("dos", "zwei"), key("tres", "drei")});
        for (const qsizetype i : old)
            memory.answer(i, true, kMonday);
        memory.answer(old[1], false, kMonday + 86400);
        const WordState two = memory.state(old[1]);

        // "dos" is still there (also under other types, which is another word), "cuatro" is new.
        const QList<qsizetype> now =
            memory.match({key("cuatro", "vier"), key("dos", "zwei"), key("dos", "zwei", 15, 0)});
        QVERIFY(memory.state(now[0]).isNew());
        QVERIFY(memory.state(now[1]) == two);
        QVERIFY(memory.state(now[2]).isNew());

        WordMemory back = WordMemory::fromBytes(memory.toBytes());
        QCOMPARE(back.size(), 3);
        QVERIFY(back.indexOf(key("uno", "eins")) >= 0);
        QVERIFY(back.indexOf(key("tres", "drei")) >= 0);

        QCOMPARE(back.forgetAllBut({key("dos", "zwei")}), 2);
        QCOMPARE(back.size(), 1);
        QVERIFY(back.state(back.indexOf(key("dos", "zwei"))) == two);
    }

    // Due words first, the longest overdue first, then new words up to the limit; counts for the pane.
    void chooseReviewWords() {
        WordMemory memory;
        QList<WordKey> words;
        for (int i = 0; i < 10; ++i)
            words.append(key(QByteArray::number(i).constData(), "x"));
        const QList<qsizetype> at = memory.match(words);
        const qint64 now = kMonday + 5 * 86400; // Saturday 09:00 in Berlin
        auto dueAt = [&](int i, qint64 due) {
            memory.answer(at[i], true, due - 3 * 86400); // a new word's Good is due three days later
            QCOMPARE(memory.state(at[i]).due, due);
        };
        dueAt(0, now + 3600);      // later today
        dueAt(1, now - 3 * 86400); // three days overdue
        dueAt(2, now + 86400);     // tomorrow
        dueAt(3, now - 86400);     // a day overdue
        dueAt(4, now - 3 * 86400); // three days overdue, after word 1 in the list
        dueAt(5, now + 14 * 3600); // 23:00 today
        dueAt(6, now + 15 * 3600); // 00:00 tomorrow
        // Words 7, 8 and 9 are new.
        const ReviewChoice choice = ::chooseReviewWords(memory, at, now, 2);
        QCOMPARE(choice.due, (QList<qsizetype>{1, 4, 3, 0, 5}));
        QCOMPARE(choice.fresh, (QList<qsizetype>{7, 8}));
        QCOMPARE(choice.dueCount, 5);
        QCOMPARE(choice.newCount, 3);
        QVERIFY(::chooseReviewWords(memory, at, now, 0).fresh.isEmpty());

        const DueForecast next = forecastDue(memory, at, now);
        QCOMPARE(next.tomorrow, 2);
        QCOMPARE(next.week, 2);
        QCOMPARE(memory.newWordsSince(localDayStart(now)), 0);
        QCOMPARE(memory.newWordsSince(localDayStart(now - 86400 * 8)), 7);
    }

    // Local days follow daylight-saving time: the night of 31 March 2024 is an hour short in Berlin.
    void localDays() {
        const qint64 saturdayNoon = 1711796400; // 2024-03-30 12:00 in Berlin (UTC+1)
        QCOMPARE(localDayStart(saturdayNoon), qint64(1711753200));
        QCOMPARE(localDayStart(saturdayNoon, 1), qint64(1711839600));
        QCOMPARE(localDayStart(saturdayNoon, 2), qint64(1711839600 + 23 * 3600));
    }

    // Counts stop at the largest integer the file can hold.
    void countsSaturate() {
        QByteArray line = kGoodLine;
        line.replace("\t2\t0\t2\t0\t", "\t2147483647\t0\t2147483647\t0\t");
        WordMemory memory = WordMemory::fromBytes(header() + line);
        QCOMPARE(memory.size(), 1);
        memory.answer(0, true, kMonday + 20 * 86400);
        QCOMPARE(memory.state(0).reps, INT_MAX);
        QCOMPARE(memory.state(0).right, INT_MAX);
        int leftOut = -1;
        QCOMPARE(WordMemory::fromBytes(memory.toBytes(), &leftOut).size(), 1);
        QCOMPARE(leftOut, 0);
    }
};

QTEST_GUILESS_MAIN(TestWordMemory)
void TestWordMemory::decimalsAsToCharsWritesThem() {
    // The file's stability and difficulty must come out as std::to_chars writes them: the edges of the fast form
    // (scientific shorter, eight decimals, ten million, values that are not of eight decimals) and many values as
    // the scheduler rounds them.
    QList<double> values{0.1,   0.0001,      0.00012,          1e-8,          5,     100,      1000, 100000,  1234500,
                         3.5e6, 9999999,     9999999.99999999, 1e7,           2.5e7, 36500.25, 0.3,  1.0 / 3, 0,
                         -2.5,  13.82690327, 2.11121424,       0.12345678912, 1e-5};
    QRandomGenerator random(11);
    for (int i = 0; i < 200000; ++i) {
        const double scale = std::pow(10.0, random.bounded(-8, 8));
        values.append(std::round(random.generateDouble() * scale * 1e8) / 1e8);
    }
    for (const double v : values) {
        char expected[32];
        char written[32];
        const char* expectedEnd = std::to_chars(expected, expected + sizeof expected, v).ptr;
        const char* writtenEnd = putShortestDecimal(written, v);
        QCOMPARE(QByteArray(written, writtenEnd - written), QByteArray(expected, expectedEnd - expected));
    }
}

#include "tst_wordmemory.moc"
