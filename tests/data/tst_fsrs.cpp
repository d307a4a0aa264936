// The scheduler against the reference table of fixtures/fsrs-reference.tsv (made once by hand with the reference
// package, see fsrs-reference.mjs): every sequence of answers is replayed from a new word, and each answer must
// give the same due date, interval and lapse count, and a stability and difficulty within 1 %.

#include "data/Fsrs.h"

#include <QFile>
#include <QList>
#include <QMap>
#include <QTest>

namespace {

// The fields stand in the order of the table's columns after the name, because readTable fills a
// Step by position; moving a field here would silently load the wrong column.
struct Step {
    int step = 0;
    qint64 review = 0;
    int rating = 0;
    double stability = 0;
    double difficulty = 0;
    qint64 due = 0;
    int scheduledDays = 0;
    int lapses = 0;
};

QString tablePath() {
    return QStringLiteral(TRAINER_SOURCE_DIR "/tests/data/fixtures/fsrs-reference.tsv");
}

// Sequences by name, in the order of the file.
QList<QPair<QString, QList<Step>>> readTable() {
    QFile file(tablePath());
    // A table that cannot be read aborts the whole program, since without it no sequence could be
    // compared.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", qPrintable(tablePath()));
    QList<QPair<QString, QList<Step>>> table;
    bool header = true;
    while (!file.atEnd()) {
        // Trimming also strips tabs at the end, so a row whose last column is empty comes out
        // short and is refused by the field count below.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // The first line that is neither blank nor a comment holds the column names and is skipped
        // once.
        if (header) {
            header = false;
            continue;
        }
        const QStringList f = line.split(u'\t');
        if (f.size() != 10)
            qFatal("bad line in the reference table: %s", qPrintable(line));
        Step s{f[1].toInt(),    f[2].toLongLong(), f[3].toInt(), f[4].toDouble(),
               f[5].toDouble(), f[6].toLongLong(), f[7].toInt(), f[8].toInt()};
        // A new sequence starts when the name differs from the row before, so the rows of one
        // sequence must stand together; a name that came back later would open a second sequence.
        if (table.isEmpty() || table.last().first != f[0])
            table.append({f[0], {}});
        table.last().second.append(s);
    }
    return table;
}

// The tolerance scales with the reference value: for 20 it is 0.2, and for 0 just an exact 0
// passes.
bool within1Percent(double ours, double theirs) {
    return std::abs(ours - theirs) <= 0.01 * std::abs(theirs);
}

} // namespace

Q_DECLARE_METATYPE(QList<Step>)

class TestFsrs : public QObject {
    Q_OBJECT

private slots:
    void referenceTable_data() {
        QTest::addColumn<QList<Step>>("steps");
        const auto table = readTable();
        // Guards against a table cut short, which would otherwise pass with few sequences tested.
        QVERIFY(table.size() >= 30);
        for (const auto& [name, steps] : table)
            QTest::newRow(qPrintable(name)) << steps;
    }

    void referenceTable() {
        QFETCH(QList<Step>, steps);
        fsrs::Memory memory;
        qint64 last = 0;
        int lapses = 0;
        for (const Step& s : steps) {
            // The memory passed in is the scheduler's own result of the step before, not the
            // reference's, so small deviations may add up along a sequence and must still stay
            // within the tolerance.
            const fsrs::Review r = fsrs::review(memory, last, s.step == 1, fsrs::Rating(s.rating), s.review);
            // A review reports whether this one answer was a lapse, while the table holds the
            // running total.
            lapses += r.lapse ? 1 : 0;
            const QByteArray where = "step " + QByteArray::number(s.step);
            QVERIFY2(r.due == s.due,
                     where + ": due " + QByteArray::number(r.due) + ", expected " + QByteArray::number(s.due));
            QVERIFY2(r.scheduledDays == s.scheduledDays, where);
            QVERIFY2(lapses == s.lapses, where);
            QVERIFY2(within1Percent(r.memory.stability, s.stability),
                     where + ": stability " + QByteArray::number(r.memory.stability, 'g', 12) + ", expected " +
                         QByteArray::number(s.stability, 'g', 12));
            QVERIFY2(within1Percent(r.memory.difficulty, s.difficulty), where);
            memory = r.memory;
            last = s.review;
        }
    }

    // Days since the last answer are calendar days in UTC, whatever the hours between.
    void elapsedDays_data() {
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("to");
        QTest::addColumn<qint64>("days");
        const qint64 midnight = 1710115200; // 2024-03-11 00:00 UTC
        QTest::newRow("same day") << midnight + 60 << midnight + 86000 << qint64(0);
        QTest::newRow("one hour across midnight") << midnight - 1800 << midnight + 1800 << qint64(1);
        // 47 hours are 169200 seconds, one day and 82800 seconds, so the end still lies in the
        // next calendar day and the count is 1.
        QTest::newRow("47 hours, two days") << midnight << midnight + 47 * 3600 << qint64(1);
        QTest::newRow("backwards counts as none") << midnight + 86400 << midnight << qint64(0);
        // Second -1 belongs to the day before day 0; a division that rounds toward zero would put
        // both in day 0 and give 0.
        QTest::newRow("before 1970") << qint64(-1) << qint64(0) << qint64(1);
    }

    void elapsedDays() {
        QFETCH(qint64, from);
        QFETCH(qint64, to);
        QFETCH(qint64, days);
        QCOMPARE(fsrs::elapsedDays(from, to), days);
    }
};

QTEST_GUILESS_MAIN(TestFsrs)
#include "tst_fsrs.moc"
