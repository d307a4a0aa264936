/*
 * Runs the whole program on a small written course and checks the list that shows one row for each
 * non-empty entry of a unit. Program starts the application, stores a position and opens the list
 * by command. The tests then send commands, keys or clicks and read back the rows, the selection,
 * the stored record index and the sound log. A row is not a record: in the fixture's first unit
 * rows 0 and 1 belong to record 0, rows 2 and 3 to record 1, and row 4 to record 2. The expected
 * values for that unit rest on this mapping.
 */
#include "UnitFixture.h"
#include "app/MainFrame.h"
#include "app/TrainerApp.h"
#include "common/TestFixture.h"
#include "core/Resource.h"
#include "core/Settings.h"
#include "course/CourseDoc.h"
#include "course/UnitListView.h"
#include "platform/Document.h"
#include "platform/Resources.h"

#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

using namespace platform;
using namespace unitfixture;

namespace {

// Gives the log line expected for one recording: speaker a with key hola ends in casa/a-hola.wav.
// Passing all values in one arg call keeps a percent sign in the directory from being taken for a
// placeholder.
QString recording(const TestEnvironment& env, const char* speaker, const QString& key, const QString& stem = "casa") {
    return QStringLiteral("play %1/%2/%3-%4.wav").arg(env.courseDirectory(), stem, QLatin1String(speaker), key);
}

// The order in the constructor matters: the course is written before InitInstance, and the
// position is stored before the command that opens the list, because the list opens at that
// record.
struct Program {
    CTrainerApp app;
    explicit Program(TestEnvironment& env, int record = 0) {
        env.storeDirectories();
        settings::writeInt(settings::TipsOff, 1);
        writeFixture(env);
        app.InitInstance();
        env.storeDirectories();
        settings::writeInt(settings::UnitIndex1, 0);
        settings::writeInt(settings::RecordIndex1, record);
        app.mainFrame()->SendCommand(res::ID_OPEN_KIND2);
    }
    CMainFrame* main() const { return app.mainFrame(); }
    CUnitListView* view() const { return main()->firstViewOfActive<CUnitListView>(); }
    // Null while the active child has no unit list view. The constructor ignores the result of the
    // open command, so a failed opening shows up here.
    QTreeWidget* list() const { return view() ? view()->list() : nullptr; }
    QString childCaption() const {
        return main()->MDIGetActive() ? main()->MDIGetActive()->GetWindowText() : QString();
    }
};

QString column(QTreeWidget* list, int row, int col) {
    return list->topLevelItem(row)->text(col);
}
bool hasIcon(QTreeWidget* list, int row, int col) {
    return !list->topLevelItem(row)->icon(col).isNull();
}

// The first of the rows becomes the current one, so the list of rows must not be empty. NoUpdate
// moves the current row without replacing the selection just made.
void select(QTreeWidget* list, const QList<int>& rows) {
    list->clearSelection();
    for (int row : rows)
        list->topLevelItem(row)->setSelected(true);
    list->setCurrentItem(list->topLevelItem(rows.first()), 0, QItemSelectionModel::NoUpdate);
}

// The width a column sized to its contents gets from measuring every row.
int measuredWidth(QTreeWidget* list, int column) {
    QHeaderView* header = list->header();
    // Public on the base class; the tree view measures every row of a short list.
    const int rows =
        qMax(static_cast<QAbstractItemView*>(list)->sizeHintForColumn(column), header->sectionSizeHint(column));
    // The header keeps its sections within these limits, so the expected width is bounded in the
    // same way.
    return qBound(header->minimumSectionSize(), rows, header->maximumSectionSize());
}

} // namespace

class TestUnitList : public QObject {
    Q_OBJECT
private slots:
    void oneRowPerEntry_data();
    void oneRowPerEntry();
    void columnsFitTheirWidestCell();
    void selectionFollowsThePosition();
    void nextUnitReadsTheList();
    void enterMakesTheRowsRecordCurrent();
    void playsTheChosenRows_data();
    void playsTheChosenRows();
    void activatingARowPlaysItsEntry_data();
    void activatingARowPlaysItsEntry();
};

// A label is the record number and the entry number, both counted from 1: row 3 is the second
// entry of the second record, hence 2.2. A sound key that is not a plain name gives no icon for
// either speaker.
void TestUnitList::oneRowPerEntry_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("a");
    QTest::addColumn<bool>("b");
    QTest::addRow("both speakers") << 0 << "1.1"
                                   << "Hola" << true << true;
    QTest::addRow("speaker A only") << 1 << "1.2"
                                    << "Adiós" << true << false;
    QTest::addRow("speaker B only") << 2 << "2.1"
                                    << "Uno" << false << true;
    QTest::addRow("no sound key") << 3 << "2.2"
                                  << "Dos" << false << false;
    QTest::addRow("sound key that is not a plain name") << 4 << "3.1"
                                                        << "Tres" << false << false;
}

void TestUnitList::oneRowPerEntry() {
    QFETCH(int, row);
    QFETCH(QString, label);
    QFETCH(QString, text);
    QFETCH(bool, a);
    QFETCH(bool, b);
    // The environment is declared before the program and so outlives it.
    TestEnvironment env;
    Program program(env);
    QTreeWidget* list = program.list();
    QVERIFY(list);
    // The empty entries of record 0 have no rows.
    QCOMPARE(list->topLevelItemCount(), 5);
    QCOMPARE(column(list, row, CUnitListView::ColumnRecord), label);
    QCOMPARE(column(list, row, CUnitListView::ColumnText), text);
    QCOMPARE(column(list, row, CUnitListView::ColumnSecondText), secondOf(text));
    QCOMPARE(hasIcon(list, row, CUnitListView::ColumnA), a);
    QCOMPARE(hasIcon(list, row, CUnitListView::ColumnB), b);
    QCOMPARE(program.main()->MDIGetActive()->GetActiveDocument()->GetDocTemplate()->GetResourceId(),
             res::IDR_UNIT_LIST);
}

void TestUnitList::columnsFitTheirWidestCell() {
    TestEnvironment env;
    Program program(env);
    // Ten records: only the last one's label has two digits; one recording of each speaker, in other records.
    QList<Record> records(10, Record{{"Sí", "", false, false}});
    records[2] = {{"Tres", "tres", true, false}};
    records[9] = {{"Diez", "diez", false, true}};
    // The units are rewritten while the list is open, so the open command is sent again to read
    // them, and the list pointer is taken only after that.
    writeUnits(env,
               {{QStringLiteral("casa"), records}, {QStringLiteral("ropa"), {{{"Camisa", "camisa", true, true}}}}});
    QVERIFY(program.main()->SendCommand(res::ID_OPEN_KIND2));
    QTreeWidget* list = program.list();
    QVERIFY(list);
    QCOMPARE(column(list, 9, CUnitListView::ColumnRecord), QStringLiteral("10.1"));
    // QFAIL returns from the lambda only, so the later checks still run after an earlier one has
    // failed.
    const auto check = [&](const char* when) {
        for (int c : {CUnitListView::ColumnRecord, CUnitListView::ColumnA, CUnitListView::ColumnB}) {
            if (list->header()->sectionSize(c) != measuredWidth(list, c))
                QFAIL(qPrintable(QStringLiteral("%1: column %2 is %3 pixels wide, its widest cell needs %4")
                                     .arg(QLatin1String(when))
                                     .arg(c)
                                     .arg(list->header()->sectionSize(c))
                                     .arg(measuredWidth(list, c))));
        }
    };
    check("opened");
    // The widest label, 10.1, stands in the last row, so a width taken from the first rows alone
    // would be too small.
    QVERIFY(list->header()->sectionSize(CUnitListView::ColumnRecord) >
            list->fontMetrics().horizontalAdvance(QStringLiteral("1.1")));

    QFont larger = list->font();
    larger.setPointSize(larger.pointSize() * 3);
    list->setFont(larger);
    check("a larger font");

    // The list now holds a single row, and widths kept from the ten-row unit could be too large
    // for it.
    QVERIFY(program.main()->SendCommand(res::ID_NEXT_UNIT));
    QCOMPARE(list->topLevelItemCount(), 1);
    check("the next unit");
}

// All rows of the current record are selected: record 1 has rows 2 and 3, the next record row 4,
// and two steps back lead to rows 0 and 1. The caption counts from 1, so record 1 of three fills
// in 2 and 3.
void TestUnitList::selectionFollowsThePosition() {
    TestEnvironment env;
    Program program(env, 1);
    QCOMPARE(program.view()->selectedRows(), QList<int>({2, 3}));
    QCOMPARE(program.childCaption(), loadString(28710).arg(2).arg(3));
    QVERIFY(program.main()->SendCommand(res::ID_NEXT_RECORD));
    QCOMPARE(settings::readInt(settings::RecordIndex1, -1), 2);
    QCOMPARE(program.view()->selectedRows(), QList<int>({4}));
    QVERIFY(program.main()->SendCommand(res::ID_PREV_RECORD));
    QVERIFY(program.main()->SendCommand(res::ID_PREV_RECORD));
    QCOMPARE(program.view()->selectedRows(), QList<int>({0, 1}));
}

void TestUnitList::nextUnitReadsTheList() {
    TestEnvironment env;
    Program program(env);
    QVERIFY(program.main()->SendCommand(res::ID_NEXT_UNIT));
    QTreeWidget* list = program.list();
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(column(list, 0, CUnitListView::ColumnText), QStringLiteral("Camisa"));
    QCOMPARE(program.view()->selectedRows(), QList<int>({0}));
    QCOMPARE(program.main()->GetWindowText(), QStringLiteral("Title of ropa"));
}

void TestUnitList::enterMakesTheRowsRecordCurrent() {
    TestEnvironment env;
    Program program(env);
    QTreeWidget* list = program.list();
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(4));
    QTest::keyClick(list, Qt::Key_Return);
    // Row 4 belongs to record 2, the last of three. The default of -1 keeps a missing setting from
    // passing as a record.
    QCOMPARE(settings::readInt(settings::RecordIndex1, -1), 2);
    QCOMPARE(program.childCaption(), loadString(28710).arg(3).arg(3));
    QCOMPARE(program.view()->selectedRows(), QList<int>({4}));
    QVERIFY(env.sounds().isEmpty());
}

// Each played item is a speaker letter, a space and the sound key, with a pause between two
// recordings. When the rows span two records the current row decides: of rows 1, 2 and 3 row 1 is
// current, so record 0 is chosen and only its selected row is played. The record changes even when
// there is nothing to play, as with row 4.
void TestUnitList::playsTheChosenRows_data() {
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("record"); // the current record afterwards
    QTest::addColumn<QStringList>("played");
    QTest::addRow("one row, both speakers") << QList<int>{0} << 0 << QStringList{"A hola", "pause 2", "B hola"};
    QTest::addRow("the current record's rows")
        << QList<int>{0, 1} << 0 << QStringList{"A hola", "pause 2", "B hola", "pause 2", "A adios"};
    QTest::addRow("a row of another record") << QList<int>{2} << 1 << QStringList{"B uno"};
    QTest::addRow("rows of two records: the current row's record")
        << QList<int>{1, 2, 3} << 0 << QStringList{"A adios"};
    QTest::addRow("no recording") << QList<int>{3} << 1 << QStringList{};
    QTest::addRow("a name outside the unit folder") << QList<int>{4} << 2 << QStringList{};
}

void TestUnitList::playsTheChosenRows() {
    QFETCH(QList<int>, rows);
    QFETCH(int, record);
    QFETCH(QStringList, played);
    TestEnvironment env;
    Program program(env);
    select(program.list(), rows);
    env.clearSounds();
    QVERIFY(program.main()->SendCommand(res::ID_PLAY_RECORD));
    QStringList expected;
    for (const QString& p : played) {
        // For A hola, mid(2) drops the letter and the space and leaves the key hola. Pauses appear
        // in the log as they are written.
        if (p.startsWith(QLatin1String("pause")))
            expected << p;
        else
            expected << recording(env, p.startsWith('A') ? "a" : "b", p.mid(2));
    }
    QCOMPARE(env.soundLog(), expected);
    QCOMPARE(settings::readInt(settings::RecordIndex1, -1), record);
}

// Enter on a row, or a double-click, makes its record current and plays that entry alone.
void TestUnitList::activatingARowPlaysItsEntry_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<int>("record");
    QTest::addColumn<QStringList>("played");
    // Opening the list selects both rows of record 0, yet Enter on the second must not play the
    // first.
    QTest::addRow("Enter on the current record's second row") << 1 << false << 0 << QStringList{"A adios"};
    QTest::addRow("Enter on a row of another record") << 2 << false << 1 << QStringList{"B uno"};
    QTest::addRow("double-click, both speakers") << 0 << true << 0 << QStringList{"A hola", "pause 2", "B hola"};
}

void TestUnitList::activatingARowPlaysItsEntry() {
    QFETCH(int, row);
    QFETCH(bool, doubleClick);
    QFETCH(int, record);
    QFETCH(QStringList, played);
    TestEnvironment env;
    Program program(env);
    QTreeWidget* list = program.list();
    env.clearSounds();
    if (doubleClick) {
        // A click needs a position, so the window has to be shown and laid out before the row's
        // rectangle is read.
        program.main()->show();
        QVERIFY(QTest::qWaitForWindowExposed(program.main()));
        const QPoint at = list->visualItemRect(list->topLevelItem(row)).center();
        // A plain click comes before the double-click, and the log may hold the row's recordings
        // only once, so the plain click must not play anything.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    } else {
        list->setFocus();
        list->setCurrentItem(list->topLevelItem(row));
        QTest::keyClick(list, Qt::Key_Return);
    }
    QStringList expected;
    for (const QString& p : played)
        expected << (p.startsWith(QLatin1String("pause")) ? p
                                                          : recording(env, p.startsWith('A') ? "a" : "b", p.mid(2)));
    QCOMPARE(env.soundLog(), expected);
    QCOMPARE(settings::readInt(settings::RecordIndex1, -1), record);
}

QTEST_MAIN(TestUnitList)
#include "tst_unitlist.moc"
