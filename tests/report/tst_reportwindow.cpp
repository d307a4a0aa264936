/*
 * Tests the window that shows a quiz's report beside a bar chart of its history. The window tests
 * start a whole CTrainerApp inside a TestEnvironment, write a history file and the report made
 * from it, open that report through the report template and take the frame, both panes and the
 * document from the active MDI child. The geometry and locale tests open no window: they call
 * layoutReportChart with records and a rectangle. Both kinds build on run() and on lists of thirty
 * records, in which a record's place, counted from 1, is its run number.
 */
#include "app/MainFrame.h"
#include "app/ReportFrame.h"
#include "app/TrainerApp.h"
#include "common/TestFiles.h"
#include "common/TestFixture.h"
#include "core/Settings.h"
#include "data/FamilyFiles.h"
#include "data/ScoreHistory.h"
#include "data/ScoreReport.h"
#include "platform/DC.h"
#include "platform/DocTemplate.h"
#include "platform/Resources.h"
#include "platform/devtools/RecordingPaintDevice.h"
#include "report/ReportChartView.h"
#include "report/ReportDates.h"
#include "report/ReportDoc.h"
#include "report/ReportTextView.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>

using namespace platform;

namespace {

// Makes one filled record. The year 2024 and the hour 10 are fixed, so a test can expect a text
// such as 20240401 100000 in the report. Set size and answers are separate arguments because a 0
// in either leaves the run without a percentage.
ScoreRecord run(int day, int month, int setSize, int correct, int answered, const QString& units = QString()) {
    ScoreRecord r;
    r.szUnits = units;
    r.nDay = day;
    r.nMonth = month;
    r.nYear = 2024;
    r.nHour = 10;
    r.nSetSize = setSize;
    r.nCorrect = correct;
    r.nAnswered = answered;
    return r;
}

// A learner who is getting better: 18 empty records, then twelve runs, one without answers.
QList<ScoreRecord> improvingRuns() {
    // The empty records stand first, as the oldest, so the twelve runs get the numbers 19 to 30.
    QList<ScoreRecord> records(18);
    const int right[] = {2, 3, 3, 4, 0, 5, 6, 6, 7, 8, 9, 10};
    for (int i = 0; i < 12; ++i) {
        // Run 23 (i = 4) has no answers and so no percentage, which leaves eleven runs with a bar.
        const int answered = i == 4 ? 0 : 10;
        // The dates differ and rise: i = 0 is 1 April, i = 5 is 11 April, i = 6 is 13 May and i =
        // 11 is 23 May. The drawing test looks for them one after another.
        records << run(1 + 2 * i, 4 + i / 6, 9, right[i], answered,
                       i % 2 ? QStringLiteral("\tAnimals\n\tColours\n") : QStringLiteral("\tNumbers\n"));
    }
    return records;
}

// Joins the records in list order with nothing between them, so the place in the file gives the
// run number.
QByteArray historyBytes(const QList<ScoreRecord>& records) {
    QByteArray bytes;
    for (const ScoreRecord& r : records)
        bytes += *r.toBytes();
    return bytes;
}

// The kind-5 family's history and report in the learner's folder, as a quiz window leaves them.
void writeHistoryAndReport(const QList<ScoreRecord>& records) {
    // The history has to be on disk first, because WriteScoreReport gets no records, only the
    // family's number. QVERIFY returns from the function it stands in, which is why this helper is
    // void.
    writeFile(historyFilePath(5), historyBytes(records));
    QVERIFY(WriteScoreReport(5));
}

// Puts the folders and the TipsOff setting in place before InitInstance runs, so that start-up
// finds them. The result is InitInstance's own, for the caller to check with QVERIFY.
bool start(TestEnvironment& env, CTrainerApp& app) {
    env.storeDirectories();
    settings::writeInt(settings::TipsOff, 1);
    return app.InitInstance();
}

// Borrowed pointers into the running application. They are null where a part was not found, so
// tests check them before use.
struct Panes {
    CReportFrame* frame = nullptr;
    CReportTextView* text = nullptr;
    CReportChartView* chart = nullptr;
    CReportDoc* doc = nullptr;
};

// Finds the report window through the main frame's active MDI child. If there is none, or it is no
// report frame, the cast gives null and all the pointers stay null.
Panes activePanes(CTrainerApp& app) {
    // Lets pending events run first, so that the activation of a window just opened is complete
    // before it is asked for.
    QCoreApplication::processEvents();
    Panes panes;
    panes.frame = qobject_cast<CReportFrame*>(app.mainFrame()->MDIGetActive());
    if (!panes.frame)
        return panes;
    // Panes are addressed by row and column: (0, 0) is the left one with the text, (0, 1) the
    // right one with the chart.
    panes.text = qobject_cast<CReportTextView*>(panes.frame->m_wndSplitter.GetPane(0, 0));
    panes.chart = qobject_cast<CReportChartView*>(panes.frame->m_wndSplitter.GetPane(0, 1));
    panes.doc = CReportDoc::GetActive();
    return panes;
}

// Opens a report by file name the way the application does, through its document template. It
// closes the exercise document first and returns empty Panes if the template opens nothing.
Panes openReport(CTrainerApp& app, const QString& name) {
    app.mainFrame()->CloseExerciseDocument();
    if (!app.m_pTemplateReport->OpenDocumentFile(name))
        return {};
    return activePanes(app);
}

// Turns a layout into short texts that compare easily: "30:75" is run 30 with 75 percent, "11" is
// run 11 without a percentage.
QStringList runNumbers(const ReportChartLayout& layout) {
    QStringList numbers;
    for (const ReportChartRun& r : layout.runs)
        numbers << QString::number(r.number) + (r.hasPercent ? QStringLiteral(":%1").arg(r.percent) : QString());
    return numbers;
}

} // namespace

// Qt Test calls the private slots in this order and runs a test once for each row of the slot with
// the same name and the ending _data. Tests that need the application make their own environment
// and CTrainerApp, so no files pass from one to the next.
class TestReportWindow : public QObject {
    Q_OBJECT
private slots:
    void reportOpensByName();
    void absentReportExplains_data();
    void absentReportExplains();
    void chartGeometry_data();
    void chartGeometry();
    void chartDrawsRunsWithTheirDates();
    void chartDatesFollowTheLocale_data();
    void chartDatesFollowTheLocale();
    void screenshotOfAReportWindow();
};

// Opens family 5's report and checks both panes: on the left the text with its converted dates, on
// the right the history that the document loaded beside it.
void TestReportWindow::reportOpensByName() {
    TestEnvironment env;
    CTrainerApp app;
    QVERIFY(start(env, app));
    writeHistoryAndReport(improvingRuns());
    const Panes panes = openReport(app, reportFilePath(5));
    QVERIFY(panes.frame && panes.text && panes.chart && panes.doc);
    QCOMPARE(panes.doc->state(), CReportDoc::State::Loaded);
    QCOMPARE(panes.doc->GetPathName(), env.userDirectory() + QStringLiteral("picquiz1.txt"));
    // The chart is the active pane.
    QCOMPARE(panes.frame->GetActiveView(), panes.chart);

    // Left: the report as written with its dates in the learner's locale, read-only, fixed pitch, selectable and
    // copyable. The file keeps its own dates.
    QPlainTextEdit* edit = panes.text->textEdit();
    // Read from disk again as the reference, since the window shows a converted copy.
    const QString written = QString::fromUtf8(readFile(reportFilePath(5)));
    // Run 19 is the first after the 18 empty records. The report writes its date and time in
    // compact form: 1 April 2024, 10:00:00.
    QVERIFY(written.contains(QStringLiteral("19  20240401 100000")));
    const QString report = reportWithLocalDates(written);
    // If the conversion changed nothing, the comparison below could not tell whether the window
    // converts dates at all.
    QVERIFY(report != written);
    QCOMPARE(edit->toPlainText(), report);
    QVERIFY(edit->isReadOnly());
    // QFontInfo describes the font really in use, where QFont would only repeat what was asked
    // for.
    QVERIFY(QFontInfo(edit->font()).fixedPitch());
    QVERIFY(edit->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    QVERIFY(edit->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
    QCOMPARE(edit->lineWrapMode(), QPlainTextEdit::NoWrap);
    edit->selectAll();
    edit->copy();
    QCOMPARE(QApplication::clipboard()->text(), report);
    // Typing changes nothing.
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("xyz"));
    QCOMPARE(edit->toPlainText(), report);

    // Right: the history beside the report, read as the report reads it.
    QCOMPARE(panes.doc->history().size(), 30);
    // The last record is run 30: 23 May, 10 of 10 right. improvingRuns() gives the same list on
    // each call, so a fresh one serves as the reference.
    QCOMPARE(panes.doc->history().at(29), improvingRuns().at(29));
    // An empty placeholder means that the chart itself is shown.
    QCOMPARE(panes.chart->placeholderText(), QString());
    QCOMPARE(panes.chart->title(), QStringLiteral("Picture quiz scores"));
}

// Each row pairs the string expected on the left with the one expected on the right. The two
// differ where only one of the files can be used.
void TestReportWindow::absentReportExplains_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("leftString");  // explanation on the left; 0: the report text
    QTest::addColumn<int>("rightString"); // text in place of the chart; 0: the chart
    QTest::addRow("no report, no history") << "missing" << 28773 << 28773;
    // The chart needs only the history, so it is drawn although the report is missing.
    QTest::addRow("no report, but a history") << "history only" << 28773 << 0;
    QTest::addRow("a folder in place of the report") << "folder" << 28775 << 28775;
    QTest::addRow("start-up reopens without a name") << "no name" << 28774 << 28774;
    // Here the report exists and is shown, but its thirty records are all empty, so only the chart
    // is replaced by a text.
    QTest::addRow("a new history without runs") << "no runs" << 0 << 28776;
}

// Brings about the situation named by the row, opens the report and compares both panes with
// strings from the string table.
void TestReportWindow::absentReportExplains() {
    QFETCH(QString, situation);
    QFETCH(int, leftString);
    QFETCH(int, rightString);
    TestEnvironment env;
    CTrainerApp app;
    QVERIFY(start(env, app));
    Panes panes;
    if (situation == QLatin1String("no name")) {
        // As start-up reopens a report kind.
        app.mainFrame()->CloseExerciseDocument();
        QVERIFY(app.openKind(11));
        panes = activePanes(app);
    } else {
        if (situation == QLatin1String("history only"))
            writeFile(historyFilePath(5), historyBytes(improvingRuns()));
        // mkpath makes a folder under the very name the report should have.
        if (situation == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(reportFilePath(5)));
        if (situation == QLatin1String("no runs"))
            writeHistoryAndReport(QList<ScoreRecord>(30));
        panes = openReport(app, reportFilePath(5));
    }
    QVERIFY(panes.frame && panes.text && panes.chart && panes.doc);

    // Only string 28775 has a place for the path. Calling arg() on a text without a place marker
    // would make Qt print a warning.
    const auto expected = [&](int id) {
        QString text = loadString(id);
        return id == 28775 ? text.arg(reportFilePath(5)) : text;
    };
    const QString left = panes.text->textEdit()->toPlainText();
    // In the row without an explanation the file's text is expected unchanged, without the date
    // conversion that reportOpensByName applies.
    if (leftString)
        QCOMPARE(left, expected(leftString));
    else
        QCOMPARE(left, QString::fromUtf8(readFile(reportFilePath(5))));
    // Two empty texts would compare equal, so a string missing from the table could otherwise
    // pass.
    QVERIFY(!left.isEmpty());
    QCOMPARE(panes.chart->placeholderText(), rightString ? expected(rightString) : QString());
    // An explanation is prose: it wraps in the normal font.
    if (leftString)
        QCOMPARE(panes.text->textEdit()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

// Run numbers are list index plus 1, and percentages are correct answers over answers given,
// rounded. Each row gives the records and the runs expected from them.
void TestReportWindow::chartGeometry_data() {
    QTest::addColumn<QList<ScoreRecord>>("records");
    QTest::addColumn<QStringList>("runs"); // number:percent, or the number alone for a run without one
    QList<ScoreRecord> oneRun(30);
    // Index 29 is run 30; 3 of 4 gives 75.
    oneRun[29] = run(3, 5, 4, 3, 4);
    QTest::addRow("one run") << oneRun << QStringList{"30:75"};
    QList<ScoreRecord> gaps(30);
    gaps[2] = run(1, 1, 4, 1, 4);
    gaps[10] = run(2, 1, 0, 3, 4); // set size 0
    gaps[11] = run(3, 1, 4, 3, 0); // no answers
    // 2 of 3 is 66.67 and rounds to 67. Runs 11 and 12 are listed without a percentage, since they
    // are filled records with a set size or an answer count of 0.
    gaps[29] = run(4, 1, 2, 2, 3);
    QTest::addRow("empty records left out") << gaps << QStringList{"3:25", "11", "12", "30:67"};
    QList<ScoreRecord> damaged(30);
    // 9 of 3 gives 300, and -5 of 3 gives -166.67, rounded to -167. The layout keeps such figures
    // and limits only the bar's height.
    damaged[0] = run(1, 1, 4, 9, 3);
    damaged[1] = run(1, 1, 4, -5, 3);
    QTest::addRow("percentages beyond 0 to 100") << damaged << QStringList{"1:300", "2:-167"};
    QTest::addRow("no runs") << QList<ScoreRecord>(30) << QStringList();
    QList<ScoreRecord> thirty;
    QStringList all;
    for (int k = 0; k < 30; ++k) {
        // Days stop at 28, so each date exists in each month. The scores go from 0 to 10 and start
        // again: k = 10 gives 100 and k = 11 gives 0.
        thirty << run(1 + k % 28, 1 + k % 12, 9, k % 11, 10);
        all << QStringLiteral("%1:%2").arg(k + 1).arg(k % 11 * 10);
    }
    QTest::addRow("all thirty") << thirty << all;
}

// Checks the layout as pure arithmetic, with no widget: margins, columns, bars and date labels for
// one fixed area.
void TestReportWindow::chartGeometry() {
    QFETCH(QList<ScoreRecord>, records);
    QFETCH(QStringList, runs);
    const QRect area(0, 0, 500, 400);
    const ReportChartLayout layout = layoutReportChart(records, area);
    QCOMPARE(runNumbers(layout), runs);
    if (layout.runs.isEmpty()) {
        QVERIFY(layout.plot.isEmpty());
        return;
    }
    // Below the plot at least 76 pixels, more where the dates need them.
    QVERIFY(layout.marginBottom >= 76);
    // With the smallest bottom margin of 76, the 500 by 400 area leaves a plot 428 pixels wide and
    // 260 high, from (52, 64).
    QCOMPARE(layout.plot, area.adjusted(52, 64, -20, -layout.marginBottom));
    // QRect::bottom() is the last row inside the rectangle, so the base line lies one pixel below
    // it.
    const int base = layout.plot.bottom() + 1;
    QCOMPARE(layout.yOfPercent(0), base);
    QCOMPARE(layout.yOfPercent(100), layout.plot.top());
    int left = layout.plot.left();
    for (const ReportChartRun& r : layout.runs) {
        // Columns side by side across the plot, oldest first, of (nearly) equal width.
        QCOMPARE(r.column.left(), left);
        // Whole pixels rarely divide evenly: 428 over 30 runs is 14, with 8 pixels left to spread
        // over the columns.
        QVERIFY(qAbs(r.column.width() - layout.plot.width() / int(layout.runs.size())) <= 1);
        // The next column must start right here, so a gap or an overlap fails at the next run.
        left = r.column.right() + 1;
        const ScoreRecord& record = records.at(r.number - 1);
        QCOMPARE(r.dateLabel,
                 QLocale().toString(QDate(record.nYear, record.nMonth, record.nDay), QLocale::ShortFormat));
        if (!r.hasPercent) {
            QVERIFY(r.bar.isEmpty());
            continue;
        }
        // A bar stands on the base line, inside its column, as high as its percentage (within 0 to 100).
        QCOMPARE(r.bar.bottom() + 1, base);
        QVERIFY(r.column.contains(r.bar.center()));
        QVERIFY(r.bar.left() >= r.column.left() && r.bar.right() <= r.column.right());
        // In a plot 260 pixels high 75 percent is 195 pixels. 300 percent is held at the full 260,
        // and -167 at 0.
        const int expected = qRound(layout.plot.height() * qBound(0, r.percent, 100) / 100.0);
        QVERIFY(qAbs(r.bar.height() - expected) <= 1);
    }
    // The last column ends exactly at the plot's right edge, so the spread pixels add up.
    QCOMPARE(left, layout.plot.right() + 1);
    // Too small an area has no plot, but still knows its runs.
    const ReportChartLayout tiny = layoutReportChart(records, QRect(0, 0, 60, 100));
    // The side margins of 52 and 20 already exceed the width of 60, and the top and bottom margins
    // of at least 64 and 76 exceed the height of 100.
    QVERIFY(tiny.plot.isEmpty());
    QCOMPARE(tiny.runs.size(), layout.runs.size());
}

// Paints the chart into a device that records each drawing operation, then looks for the texts and
// bars that the layout predicts.
void TestReportWindow::chartDrawsRunsWithTheirDates() {
    TestEnvironment env;
    CTrainerApp app;
    QVERIFY(start(env, app));
    writeHistoryAndReport(improvingRuns());
    const Panes panes = openReport(app, reportFilePath(5));
    QVERIFY(panes.chart);
    panes.chart->resize(600, 450);
    // The device has the viewport's size, so OnDraw and the layout computed below work on the same
    // area.
    RecordingPaintDevice device(panes.chart->viewport()->size());
    {
        // The inner block ends the painter before the recorded operations are read.
        QPainter painter(&device);
        CDC dc(&painter);
        panes.chart->OnDraw(&dc);
    }
    QStringList texts;
    for (const RecordingPaintDevice::Op& op : device.texts())
        texts << op.text;
    QVERIFY(texts.contains(QStringLiteral("Picture quiz scores")));
    // Every run's date, oldest first; the run without answers is marked.
    const ReportChartLayout layout = layoutReportChart(panes.doc->history(), panes.chart->viewport()->rect());
    // The 30 records less the 18 empty ones.
    QCOMPARE(layout.runs.size(), 12);
    int from = 0;
    for (const ReportChartRun& r : layout.runs) {
        // The search starts after the last label found, so a date that is missing or out of order
        // fails.
        const int at = texts.indexOf(r.dateLabel, from);
        QVERIFY2(at >= 0, qPrintable(r.dateLabel));
        from = at + 1;
    }
    QCOMPARE(layout.runs.first().dateLabel, QLocale().toString(QDate(2024, 4, 1), QLocale::ShortFormat));
    QVERIFY(texts.contains(loadString(28772)));
    QVERIFY(texts.contains(loadString(28779)));
    // The bars are filled in their column.
    int bars = 0;
    // Counts the filled rectangles that match a bar exactly. A bar drawn twice would raise the
    // count above 11 just as a missing one would lower it.
    for (const RecordingPaintDevice::Op& op : device.ops(RecordingPaintDevice::Rect)) {
        for (const ReportChartRun& r : layout.runs) {
            if (r.hasPercent && op.device.toAlignedRect() == r.bar)
                ++bars;
        }
    }
    QCOMPARE(bars, 11);
}

// Rows with a fixed label pin down the form itself, while an empty label leaves it to QLocale.
void TestReportWindow::chartDatesFollowTheLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("label"); // empty: the locale's short date
    // 1 April tells the order of day and month apart: 4/1/24 has the month first.
    QTest::addRow("English (US)") << QStringLiteral("en_US") << 1 << 4 << QStringLiteral("4/1/24");
    QTest::addRow("English (UK)") << QStringLiteral("en_GB") << 1 << 4 << QString();
    QTest::addRow("German") << QStringLiteral("de_DE") << 20 << 12 << QStringLiteral("20.12.24");
    QTest::addRow("Spanish") << QStringLiteral("es_ES") << 20 << 12 << QString();
    QTest::addRow("Japanese") << QStringLiteral("ja_JP") << 20 << 12 << QString();
    // The month spelled out: a longer label.
    QTest::addRow("C") << QStringLiteral("C") << 31 << 12 << QString();
    // A damaged history's date that is no calendar day is shown as its numbers.
    QTest::addRow("no calendar day") << QStringLiteral("en_US") << 31 << 13 << QStringLiteral("31.13.24");
}

// The chart labels each run with its day as the locale writes it, as the report beside it does.
void TestReportWindow::chartDatesFollowTheLocale() {
    QFETCH(QString, locale);
    QFETCH(int, day);
    QFETCH(int, month);
    QFETCH(QString, label);
    QList<ScoreRecord> records(30);
    // Only the last record is filled, so the layout has a single run.
    records[29] = run(day, month, 4, 3, 4);
    // The locale is passed in here; the other tests leave it out and expect labels in the default
    // one.
    const ReportChartLayout layout = layoutReportChart(records, QRect(0, 0, 600, 450), QLocale(locale));
    QCOMPARE(layout.runs.size(), 1);
    // QLocale gives an empty text for a date that does not exist, such as day 31 of month 13, so
    // that row has to bring its own label.
    const QString expected =
        label.isEmpty() ? QLocale(locale).toString(QDate(2024, month, day), QLocale::ShortFormat) : label;
    QVERIFY(!expected.isEmpty());
    QCOMPARE(layout.runs.first().dateLabel, expected);
    // Drawn upright from just below the base line, the label ends inside the area.
    QFont font;
    // The label runs down the page, so its text width is what has to fit below the base line,
    // after a gap of 6 pixels. In the area 450 pixels high the smallest margin puts the base line
    // at 374 and leaves room for 69 pixels of text; a longer label needs a larger margin.
    font.setPixelSize(11);
    QVERIFY(layout.yOfPercent(0) + 6 + QFontMetrics(font).horizontalAdvance(expected) <= layout.area.bottom());
}

// Renders the real main window on a 1024 by 768 screen, saves the picture in the build folder and
// looks for the bar colours in it.
void TestReportWindow::screenshotOfAReportWindow() {
    TestEnvironment env;
    env.setScreen(1024, 768);
    CTrainerApp app;
    QVERIFY(start(env, app));
    writeHistoryAndReport(improvingRuns());
    app.mainFrame()->showNormal();
    app.mainFrame()->resize(1024, 768);
    const Panes panes = openReport(app, reportFilePath(5));
    QVERIFY(panes.frame);
    // Gives the window time to lay itself out and paint before it is grabbed.
    QTest::qWait(50);
    const QImage shot = app.mainFrame()->grab().toImage();
    // QImage::save does not make folders, so the folder has to exist first.
    QDir().mkpath(QStringLiteral(TRAINER_BINARY_DIR "/screenshots"));
    QVERIFY(shot.save(QStringLiteral(TRAINER_BINARY_DIR "/screenshots/report-offscreen.png")));
    // The chart pane shows bars of the three colours.
    const QRect pane(panes.chart->viewport()->mapTo(app.mainFrame(), QPoint(0, 0)), panes.chart->viewport()->size());
    QSet<QRgb> colours;
    // Every second pixel of every second row is enough to meet a filled bar. The mask drops the
    // alpha byte, so the plain RGB values below match.
    for (int y = pane.top(); y < pane.bottom(); y += 2) {
        for (int x = pane.left(); x < pane.right(); x += 2)
            colours.insert(shot.pixel(x, y) & 0xffffff);
    }
    QVERIFY(colours.contains(0x3a9d4f));
    QVERIFY(colours.contains(0xe0a030));
    QVERIFY(colours.contains(0xd0583b));
}

// Widgets need the full QApplication that QTEST_MAIN makes. The moc file is included because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestReportWindow)

#include "tst_reportwindow.moc"
