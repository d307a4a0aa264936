// The per-word statistics: the table of the course's words against a memory file, sorted by each column's value,
// its CSV text and export (whole or not at all), the words learned over time, and the window opened from the main
// window's Quiz menu.

#include "app/MainFrame.h"
#include "app/TrainerApp.h"
#include "common/FileSizeLimit.h"
#include "common/TestFiles.h"
#include "core/Resource.h"
#include "quiz/QuizFixture.h"
#include "quiz/QuizMemory.h"
#include "quiz/QuizView.h"
#include "quiz/WordStatsDialog.h"

#include <QAccessible>
#include <QFileDialog>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>

#include <cstdlib>
#include <ctime>
#include <optional>

using namespace quizfixture;

namespace {

constexpr qint64 kDay = 86400;
constexpr qint64 kNow = 1735732800; // 2025-01-01 12:00 UTC

QByteArray memoryLine(const char* a, const char* b, int right, int wrong, double stability, qint64 first, qint64 last,
                      qint64 due, int typeB = 5) {
    return "15\t" + QByteArray::number(typeB) + '\t' + a + '\t' + b + '\t' + QByteArray::number(right + wrong) +
           "\t0\t" + QByteArray::number(right) + '\t' + QByteArray::number(wrong) + '\t' +
           QByteArray::number(stability, 'f', 8) + "\t5.00000000\t" + QByteArray::number(first) + '\t' +
           QByteArray::number(last) + '\t' + QByteArray::number(due) + '\t' + QByteArray::number((due - last) / kDay) +
           '\n';
}

// The course of the tests: the Spanish-German word list, and a memory file that knows four of its words (one
// under the Austrian German type, which is the same word list) and one word the list no longer has.
void writeCourse(const TestEnvironment& env) {
    env.storeDirectories();
    writeWordList(15, 5,
                  {word("uno", "eins", {}, {}, "u1"), word("dos", "zwei", {}, {}, "u1"),
                   word("tres", "drei", {}, {}, "u1"), word("cuatro", "vier", {}, {}, "u1"),
                   word("dos", "zwei", {}, {}, "u2"), word("cinco", "fünf", {}, {}, "u2")});
    QByteArray memory = QByteArray(kMemoryHeader) + '\n';
    // right 2, 10 and 1: as text "10" sorts before "2"; due and seen across a year's end, where the short date's
    // text sorts another way; stability 9.5 against 10.26 days.
    memory += memoryLine("uno", "eins", 2, 0, 9.5, kNow - 40 * kDay, kNow - 20 * kDay, kNow + 3 * kDay);
    memory += memoryLine("dos", "zwei", 10, 3, 10.26, kNow - 60 * kDay, kNow - 30 * kDay, kNow - 5 * kDay, 8);
    memory += memoryLine("tres", "drei", 1, 4, 0.5, kNow - 2 * kDay, kNow - 2 * kDay, kNow - kDay);
    memory += memoryLine("seis", "sechs", 7, 0, 30, kNow - 90 * kDay, kNow - 10 * kDay, kNow + 20 * kDay);
    QVERIFY(writeFile(env.userDirectory() + QStringLiteral("memory1.mem"), memory));
}

QStringList column(const CWordStatsDialog& dialog, int col = WordStatsModel::TextA) {
    QStringList texts;
    const QAbstractItemModel* m = dialog.table()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        texts << m->index(r, col).data().toString();
    return texts;
}

} // namespace

class TestWordStats : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        qputenv("TZ", "UTC");
        tzset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // Each word of the word list once, in its order, with the state the memory file holds for it; the words the
    // memory does not know are new, the word the list no longer has is not shown.
    void wordsOfTheCourse() {
        TestEnvironment env;
        writeCourse(env);
        QuizMemory memory;
        const QList<WordStats> words = wordStatsOf(memory.memory(), courseWordLists());
        QStringList texts;
        for (const WordStats& w : words)
            texts << w.key.textA;
        QCOMPARE(texts, QStringList({"uno", "dos", "tres", "cuatro", "cinco"}));
        QCOMPARE(words[1].state.right, 10);
        QCOMPARE(words[1].key.typeB, 8);
        QVERIFY(words[3].state.isNew());
        QCOMPARE(words[3].key.typeB, 5);
        QVERIFY(env.messages().isEmpty());

        CWordStatsDialog dialog(words, kNow);
        const WordStatsModel* m = dialog.model();
        QCOMPARE(m->index(3, WordStatsModel::LastSeen).data().toString(), QStringLiteral("new"));
        QCOMPARE(m->index(3, WordStatsModel::Stability).data().toString(), QStringLiteral("new"));
        QCOMPARE(m->index(0, WordStatsModel::LastSeen).data().toString(),
                 QLocale().toString(QDate(2024, 12, 12), QLocale::ShortFormat));
        QCOMPARE(m->index(0, WordStatsModel::Due).data().toString(),
                 QLocale().toString(QDate(2025, 1, 4), QLocale::ShortFormat));
        QCOMPARE(m->index(1, WordStatsModel::Stability).data().toString(), QStringLiteral("10.3 days"));
    }

    // Sorting goes by the values, not by the texts shown: counts as numbers, dates as times, a new word never seen
    // and due after every other.
    void sortsByValue_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("ascending");
        QTest::addColumn<QStringList>("descending");
        QTest::newRow("word") << int(WordStatsModel::TextA) << QStringList{"cinco", "cuatro", "dos", "tres", "uno"}
                              << QStringList{"uno", "tres", "dos", "cuatro", "cinco"};
        QTest::newRow("translation") << int(WordStatsModel::TextB)
                                     << QStringList{"tres", "uno", "cinco", "cuatro", "dos"}
                                     << QStringList{"dos", "cuatro", "cinco", "uno", "tres"};
        QTest::newRow("right") << int(WordStatsModel::Right) << QStringList{"cuatro", "cinco", "tres", "uno", "dos"}
                               << QStringList{"dos", "uno", "tres", "cuatro", "cinco"};
        QTest::newRow("wrong") << int(WordStatsModel::Wrong) << QStringList{"uno", "cuatro", "cinco", "dos", "tres"}
                               << QStringList{"tres", "dos", "uno", "cuatro", "cinco"};
        QTest::newRow("last seen") << int(WordStatsModel::LastSeen)
                                   << QStringList{"cuatro", "cinco", "dos", "uno", "tres"}
                                   << QStringList{"tres", "uno", "dos", "cuatro", "cinco"};
        QTest::newRow("due") << int(WordStatsModel::Due) << QStringList{"dos", "tres", "uno", "cuatro", "cinco"}
                             << QStringList{"cuatro", "cinco", "uno", "tres", "dos"};
        QTest::newRow("stability") << int(WordStatsModel::Stability)
                                   << QStringList{"cuatro", "cinco", "tres", "uno", "dos"}
                                   << QStringList{"dos", "uno", "tres", "cuatro", "cinco"};
    }

    void sortsByValue() {
        QFETCH(int, column);
        QFETCH(QStringList, ascending);
        QFETCH(QStringList, descending);
        TestEnvironment env;
        writeCourse(env);
        QuizMemory memory;
        CWordStatsDialog dialog(wordStatsOf(memory.memory(), courseWordLists()), kNow);
        dialog.table()->sortByColumn(column, Qt::AscendingOrder);
        QCOMPARE(::column(dialog), ascending);
        dialog.table()->sortByColumn(column, Qt::DescendingOrder);
        QCOMPARE(::column(dialog), descending);
    }

    // CSV: a header row, fields with a comma, a quote or a line break quoted (quotes doubled), CR LF line ends,
    // UTF-8, dates as yyyy-MM-dd and the stability with a point whatever the locale.
    void csvQuoting() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        WordStats a{{15, 5, QStringLiteral("sí, señor"), QStringLiteral("er sagte \"ja\"")}, {}};
        a.state.reps = 2;
        a.state.right = 1;
        a.state.wrong = 1;
        a.state.stability = 2.3456;
        a.state.lastReview = kNow;
        a.state.due = kNow + 3 * kDay;
        const WordStats b{{15, 5, QStringLiteral("dos\nlíneas"), QStringLiteral("a\rb")}, {}};
        const WordStats c{{15, 5, QStringLiteral("plain"), QStringLiteral("über")}, {}};
        WordStatsModel model;
        model.setWords({a, b, c});
        const QByteArray csv = model.toCsv({2, 0, 1});
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(csv,
                 QByteArray("Word,Translation,Right,Wrong,Last seen,Due,Stability\r\n"
                            "plain,\xc3\xbc"
                            "ber,0,0,,,\r\n"
                            "\"s\xc3\xad, se\xc3\xb1or\",\"er sagte \"\"ja\"\"\",1,1,2025-01-01,2025-01-04,2.35\r\n"
                            "\"dos\nl\xc3\xadneas\",\"a\rb\",0,0,,,\r\n"));
    }

    // Export as CSV writes the table in the order shown to the file picked; where the file cannot be written
    // whole, the old file stays as it was, no part of the new one is left, and the learner is told why.
    void exportCsv_data() {
        QTest::addColumn<bool>("limited");
        QTest::newRow("written") << false;
        QTest::newRow("too large") << true;
    }

    void exportCsv() {
        QFETCH(bool, limited);
        TestEnvironment env;
        writeCourse(env);
        QuizMemory memory;
        CWordStatsDialog dialog(wordStatsOf(memory.memory(), courseWordLists()), kNow);
        dialog.table()->sortByColumn(WordStatsModel::Right, Qt::DescendingOrder);
        const QString folder = env.root() + QStringLiteral("/export");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/words.csv");
        QVERIFY(writeFile(path, "old table\r\n"));
        env.onNextModal([&](QDialog* d) {
            auto* files = qobject_cast<QFileDialog*>(d);
            [&] { QVERIFY(files); }();
            files->selectFile(path);
            return int(QDialog::Accepted);
        });
        const QByteArray expected = dialog.model()->toCsv(dialog.shownRows());
        QVERIFY(expected.startsWith("Word,"));
        QVERIFY(expected.indexOf("dos") < expected.indexOf("uno"));
        {
            std::optional<FileSizeLimit> limit;
            if (limited)
                limit.emplace(expected.size() / 2);
            QTest::mouseClick(dialog.exportButton(), Qt::LeftButton);
        }
        QCOMPARE(env.modalDialogs(), QStringList{QStringLiteral("QFileDialog")});
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("words.csv")});
        if (!limited) {
            QCOMPARE(readFile(path), expected);
            QVERIFY(env.messages().isEmpty());
            return;
        }
        QCOMPARE(readFile(path), QByteArray("old table\r\n"));
        QCOMPARE(env.messages().size(), 1);
        QVERIFY2(env.messages()[0].contains(path), qPrintable(env.messages()[0]));
        QVERIFY2(env.messages()[0].contains(writeFailureReason({platform::WriteFault::FileTooLarge, {}})),
                 qPrintable(env.messages()[0]));
    }

    // Learned words (stability of a day or more) counted from the day of their first answer, every day to today.
    void learnedOverTime() {
        const auto at = [](int first, double stability) {
            WordStats w{{15, 5, QStringLiteral("w"), QStringLiteral("w")}, {}};
            w.state.reps = 1;
            w.state.stability = stability;
            w.state.firstReview = kNow + first * kDay;
            w.state.lastReview = w.state.firstReview;
            return w;
        };
        const QList<WordStats> words = {at(-3, 2.3), at(-3, 5), at(-1, 1.0), at(-2, 0.4), {}};
        const QList<std::pair<QDate, int>> days = ::learnedOverTime(words, kNow);
        const QList<std::pair<QDate, int>> expected = {
            {QDate(2024, 12, 29), 2}, {QDate(2024, 12, 30), 2}, {QDate(2024, 12, 31), 3}, {QDate(2025, 1, 1), 3}};
        QCOMPARE(days, expected);
        QVERIFY(::learnedOverTime({at(0, 0.2), {}}, kNow).isEmpty());
    }

    // Quiz → Word statistics in the real main window opens the window on the course's words (the demo course's,
    // which the program finds beside itself), with the memory file's states: the table has the focus, Tab goes on
    // to the export button, the table and the chart are named.
    void openedFromTheMenu() {
        TestEnvironment env;
        env.storeDirectories();
        settings::writeInt(settings::TipsOff, 1);
        env.setClock(kNow);
        QVERIFY(
            writeFile(env.userDirectory() + QStringLiteral("memory1.mem"),
                      QByteArray(kMemoryHeader) + '\n' +
                          memoryLine("el gato", "die Katze", 3, 1, 5, kNow - 10 * kDay, kNow - kDay, kNow + 4 * kDay)));
        CTrainerApp app;
        QVERIFY(app.InitInstance());
        QAction* action = app.mainFrame()->commandAction(res::ID_WORD_STATISTICS);
        QMenu* quiz = nullptr;
        for (QAction* top : app.mainFrame()->menuBar()->actions()) {
            if (top->menu() && top->menu()->actions().contains(action))
                quiz = top->menu();
        }
        QVERIFY(quiz);
        QCOMPARE(quiz->title(), QStringLiteral("&Quiz"));
        QCOMPARE(action->text(), QStringLiteral("Word stat&istics..."));
        QuizMemory memory;
        const QList<WordStats> words = wordStatsOf(memory.memory(), courseWordLists());
        QVERIFY(words.size() > 10);
        bool seen = false;
        env.onNextModal([&](QDialog* d) {
            auto* stats = qobject_cast<CWordStatsDialog*>(d);
            [&] {
                QVERIFY(stats);
                d->show();
                d->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(d));
                QCOMPARE(stats->model()->rowCount(), words.size());
                QCOMPARE(QApplication::focusWidget(), stats->table());
                QCOMPARE(stats->table()->accessibleName(), QStringLiteral("Words"));
                QCOMPARE(stats->chart()->accessibleName(), QStringLiteral("Words learned over time"));
                // Learned: el gato, since its first answer ten days ago.
                QCOMPARE(stats->chart()->days().constFirst(), std::make_pair(QDate(2024, 12, 22), 1));
                QCOMPARE(stats->chart()->days().constLast(), std::make_pair(QDate(2025, 1, 1), 1));
                QCOMPARE(stats->chart()->accessibleDescription(),
                         QStringLiteral("Words learned: 1, from 12/22/24 to 1/1/25"));
                // Due first: el gato, the one word answered; the new words after it.
                QCOMPARE(column(*stats).constFirst(), QStringLiteral("el gato"));
                QCOMPARE(column(*stats, WordStatsModel::Right).constFirst(), QStringLiteral("3"));
                QCOMPARE(column(*stats, WordStatsModel::Due).at(1), QStringLiteral("new"));
                QTest::keyClick(stats->table(), Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), stats->exportButton());
                seen = true;
            }();
            return int(QDialog::Rejected);
        });
        action->trigger();
        QTRY_VERIFY(seen);
        QCOMPARE(env.modalDialogs(), QStringList{QStringLiteral("CWordStatsDialog")});
    }
};

QTEST_MAIN(TestWordStats)
#include "tst_wordstats.moc"
