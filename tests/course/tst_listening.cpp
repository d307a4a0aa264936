/*
 * Exercises the listening window, from reading a unit's sentences to hiding, showing, choosing and
 * playing them, inside a running CTrainerApp. Program writes the fixture course, starts the
 * application and opens the window by command; the cases then act through buttons, the list, main
 * window commands or the view's methods. What they compare is the document's current sentence, the
 * labels, the stored record index and the sound log. Sentences and records are counted separately:
 * the fixture unit has five sentences in three records, so a move to the next sentence may leave
 * the stored record as it is.
 */
#include "UnitFixture.h"
#include "core/Resource.h"
#include "core/Settings.h"
#include "app/TrainerApp.h"
#include "common/HostileTexts.h"
#include "common/TestFixture.h"
#include "course/ListeningDoc.h"
#include "course/ListeningListView.h"
#include "course/ListeningView.h"
#include "app/MainFrame.h"
#include "platform/CmdTarget.h"
#include "platform/Document.h"
#include "platform/Resources.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace platform;
using namespace unitfixture;

namespace {

QString recording(const TestEnvironment& env, const char* speaker, const QString& key) {
    return QStringLiteral("%1/casa/%2-%3.wav").arg(env.courseDirectory(), QLatin1String(speaker), key);
}

// Turns short steps into the lines of the sound log: "B uno" becomes "play " and the path of
// casa/b-uno.wav, with the speaker taken from the first letter and the key from the third
// character on. Steps starting with "pause" pass through unchanged.
QStringList played(const TestEnvironment& env, const QStringList& steps) {
    QStringList log;
    for (const QString& s : steps)
        log << (s.startsWith(QLatin1String("pause"))
                    ? s
                    : QStringLiteral("play ") + recording(env, s.startsWith('A') ? "a" : "b", s.mid(2)));
    return log;
}

// A running application with the fixture course in place. The methods label, button and row use
// the views of the active window without checking them, so the listening window must be open
// before they are called.
struct Program {
    CTrainerApp app;
    explicit Program(TestEnvironment& env, int record = 0, bool open = true) {
        env.storeDirectories();
        settings::writeInt(settings::TipsOff, 1);
        writeFixture(env);
        app.InitInstance();
        // Directories and indices are written after InitInstance, so the open command finds these
        // values whatever the start-up has stored.
        env.storeDirectories();
        settings::writeInt(settings::UnitIndex1, 0);
        settings::writeInt(settings::RecordIndex1, record);
        // With open false the case can replace the course files first and send the command itself.
        if (open)
            app.mainFrame()->SendCommand(res::ID_OPEN_KIND4);
    }
    CMainFrame* main() const { return app.mainFrame(); }
    CListeningView* view() const { return main()->firstViewOfActive<CListeningView>(); }
    CListeningListView* listView() const { return main()->firstViewOfActive<CListeningListView>(); }
    CListeningDoc* doc() const { return CListeningDoc::GetActive(); }
    QString label(int id) const { return findControl<QLabel>(view()->form(), id)->text(); }
    QPushButton* button(int id) const { return findControl<QPushButton>(view()->form(), id); }
    QString row(int i) const { return listView()->list()->item(i)->text(); }
};

} // namespace

class TestListening : public QObject {
    Q_OBJECT
private slots:
    void sentencesOfTheUnit();
    void sentenceOfARecord_data();
    void sentenceOfARecord();
    void startPlaysTheCurrentRecordAfterOpening();
    void textIsHiddenUntilAsked();
    void nextAndPrevious();
    void shownTextsStayShown();
    void choosingInTheListPlays();
    void courseCommandsWorkHere();
    void unitWithoutSentences();
    void hostileTextsShowAsTyped_data();
    void hostileTextsShowAsTyped();
};

void TestListening::sentencesOfTheUnit() {
    TestEnvironment env;
    env.storeDirectories();
    writeFixture(env);
    const QList<UnitEntry> entries = readUnitEntries(0);
    QCOMPARE(entries.size(), 5);
    QStringList texts;
    for (const UnitEntry& e : entries)
        texts << QStringLiteral("%1.%2 %3").arg(e.record).arg(e.entry).arg(e.text);
    // Records are counted from 0 and entries from 1, so "1.2 Dos" is the second entry of the
    // second record.
    QCOMPARE(texts, QStringList({"0.1 Hola", "0.2 Adiós", "1.1 Uno", "1.2 Dos", "2.1 Tres"}));
    QCOMPARE(entries[0].recordingA, recording(env, "a", "hola"));
    QCOMPARE(entries[0].recordingB, recording(env, "b", "hola"));
    QCOMPARE(entries[0].secondText, QStringLiteral("second Hola"));
    // A speaker without a recording has an empty path. One speaker is enough to be playable: entry
    // 1 has only A and entry 2 only B.
    QVERIFY(entries[1].recordingB.isEmpty());
    QVERIFY(entries[2].recordingA.isEmpty());
    QVERIFY(!entries[3].hasRecording());
    // The recording under the name that is not plain exists, but is never taken.
    QVERIFY(QFile::exists(env.courseDirectory() + QStringLiteral("/casa/a-../x.wav")));
    QVERIFY(!entries[4].hasRecording());
    QVERIFY(readUnitEntries(7).isEmpty());
}

void TestListening::sentenceOfARecord_data() {
    QTest::addColumn<QList<int>>("records"); // the record of each sentence
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("index");
    // Record 1 is left out on purpose. The result is the first sentence whose record is not below
    // the wanted one, so 1 gives index 2, the first sentence of record 2. Past the end it is the
    // last sentence, and -1 if there are none.
    const QList<int> unit{0, 0, 2, 2, 3};
    QTest::addRow("first record") << unit << 0 << 0;
    QTest::addRow("record without sentences: the next one") << unit << 1 << 2;
    QTest::addRow("last record") << unit << 3 << 4;
    QTest::addRow("beyond the unit: the last sentence") << unit << 9 << 4;
    QTest::addRow("negative") << unit << -1 << 0;
    QTest::addRow("no sentences") << QList<int>{} << 0 << -1;
}

void TestListening::sentenceOfARecord() {
    QFETCH(QList<int>, records);
    QFETCH(int, record);
    QFETCH(int, index);
    QList<UnitEntry> entries;
    for (int r : records) {
        UnitEntry e;
        e.record = r;
        entries << e;
    }
    QCOMPARE(entryIndexOfRecord(entries, record), index);
}

void TestListening::startPlaysTheCurrentRecordAfterOpening() {
    TestEnvironment env;
    Program program(env, 1);
    QVERIFY(program.view());
    QCOMPARE(settings::readInt(settings::LastWindowKind, -1), 4);
    // Record 0 holds two sentences, so record 1 starts at index 2, which the window shows as
    // number 3 of 5.
    QCOMPARE(program.doc()->current(), 2);
    QCOMPARE(program.label(CListeningView::IDC_POSITION), loadString(IDS_LISTENING_POSITION).arg(3).arg(5));
    // Played after the command, once the window is up.
    QVERIFY(env.sounds().isEmpty());
    QTRY_COMPARE(env.soundLog(), played(env, {"B uno"}));
    QCOMPARE(program.listView()->list()->currentRow(), 2);
}

void TestListening::textIsHiddenUntilAsked() {
    TestEnvironment env;
    Program program(env);
    // Waits for the playing that follows the opening, so that the count at the end covers it
    // completely: two recordings and the pause between them.
    QTRY_COMPARE(env.soundLog(), played(env, {"A hola", "pause 2", "B hola"}));
    QCOMPARE(program.label(CListeningView::IDC_TEXT), loadString(IDS_LISTENING_HIDDEN_TEXT));
    QVERIFY(program.label(CListeningView::IDC_SECOND_TEXT).isEmpty());
    QCOMPARE(program.row(0), QStringLiteral("1. ") + loadString(IDS_LISTENING_NOT_SHOWN));
    QTest::mouseClick(program.button(CListeningView::IDC_SHOW_TEXT), Qt::LeftButton);
    QTRY_COMPARE(program.label(CListeningView::IDC_TEXT), QStringLiteral("Hola"));
    QCOMPARE(program.label(CListeningView::IDC_SECOND_TEXT), QStringLiteral("second Hola"));
    QCOMPARE(program.row(0), QStringLiteral("1. Hola"));
    QCOMPARE(program.row(1), QStringLiteral("2. ") + loadString(IDS_LISTENING_NOT_SHOWN));
    QVERIFY(!program.button(CListeningView::IDC_SHOW_TEXT)->isEnabled());
    // Showing the text plays nothing.
    QCOMPARE(env.sounds().size(), 3);
}

void TestListening::nextAndPrevious() {
    TestEnvironment env;
    Program program(env, 1);
    QTRY_VERIFY(!env.sounds().isEmpty());
    env.clearSounds();
    // Sentence 4 has no recording: nothing to play, and the play button is off.
    QTest::mouseClick(program.button(CListeningView::IDC_NEXT), Qt::LeftButton);
    QTRY_COMPARE(program.doc()->current(), 3);
    // Sentences 3 and 4 both belong to record 1, so the stored index does not move. Sentence 5 is
    // the first of record 2.
    QCOMPARE(settings::readInt(settings::RecordIndex1, -1), 1);
    QVERIFY(!program.button(CListeningView::IDC_PLAY)->isEnabled());
    QCOMPARE(program.label(CListeningView::IDC_HINT), loadString(IDS_LISTENING_NO_RECORDING).arg(4));
    QTest::mouseClick(program.button(CListeningView::IDC_NEXT), Qt::LeftButton);
    QTRY_COMPARE(program.doc()->current(), 4);
    QCOMPARE(settings::readInt(settings::RecordIndex1, -1), 2);
    QVERIFY(!program.button(CListeningView::IDC_NEXT)->isEnabled());
    // A disabled button takes no clicks, so the handler is called directly to show that it stops
    // at the last sentence too.
    program.view()->OnNext();
    QCOMPARE(program.doc()->current(), 4);
    // Gives a play that was put off to the event loop the chance to run before silence is checked.
    QCoreApplication::processEvents();
    QVERIFY(env.sounds().isEmpty());
    // Back to a recorded sentence: it is played.
    program.view()->OnPrevious();
    // Two steps lead from index 4 over 3 to 2. Neither 4 nor 3 has a recording, so B of "uno" is
    // the only sound expected.
    program.view()->OnPrevious();
    QCOMPARE(program.doc()->current(), 2);
    QTRY_COMPARE(env.soundLog(), played(env, {"B uno"}));
    program.view()->OnPrevious();
    program.view()->OnPrevious();
    QCOMPARE(program.doc()->current(), 0);
    QCOMPARE(settings::readInt(settings::RecordIndex1, -1), 0);
    QVERIFY(!program.button(CListeningView::IDC_PREVIOUS)->isEnabled());
}

void TestListening::shownTextsStayShown() {
    TestEnvironment env;
    Program program(env);
    program.view()->OnShowText();
    // Whether a text is shown is remembered for each sentence, not for the window: the next one is
    // still hidden, and going back finds the first one shown.
    program.view()->OnNext();
    QCOMPARE(program.label(CListeningView::IDC_TEXT), loadString(IDS_LISTENING_HIDDEN_TEXT));
    QVERIFY(program.button(CListeningView::IDC_SHOW_TEXT)->isEnabled());
    program.view()->OnPrevious();
    QCOMPARE(program.label(CListeningView::IDC_TEXT), QStringLiteral("Hola"));
    QVERIFY(!program.button(CListeningView::IDC_SHOW_TEXT)->isEnabled());
}

void TestListening::choosingInTheListPlays() {
    TestEnvironment env;
    Program program(env, 2);
    QTRY_COMPARE(program.doc()->current(), 4);
    // Lets work left over from the opening finish, so that it cannot add to the log after it is
    // cleared.
    QCoreApplication::processEvents();
    env.clearSounds();
    QListWidget* list = program.listView()->list();
    const QRect cell = list->visualItemRect(list->item(1));
    // Qt's item views receive mouse events on their viewport, and visualItemRect is given in its
    // coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(program.doc()->current(), 1);
    QCOMPARE(settings::readInt(settings::RecordIndex1, -1), 0);
    QTRY_COMPARE(env.soundLog(), played(env, {"A adios"}));
    // The arrow keys only move.
    env.clearSounds();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(program.doc()->current(), 2);
    QCoreApplication::processEvents();
    QVERIFY(env.sounds().isEmpty());
}

void TestListening::courseCommandsWorkHere() {
    TestEnvironment env;
    Program program(env);
    QTRY_COMPARE(env.sounds().size(), 3);
    env.clearSounds();
    QVERIFY(program.main()->SendCommand(res::ID_PLAY_RECORD));
    // Compared without waiting: the play command has finished its sounds when it returns, whereas
    // a move plays later, hence the QTRY below.
    QCOMPARE(env.soundLog(), played(env, {"A hola", "pause 2", "B hola"}));
    env.clearSounds();
    QVERIFY(program.main()->SendCommand(res::ID_NEXT_RECORD));
    // In this window the record commands move by one sentence: index 1 still belongs to record 0.
    QCOMPARE(program.doc()->current(), 1);
    QTRY_COMPARE(env.soundLog(), played(env, {"A adios"}));
    QVERIFY(program.main()->SendCommand(res::ID_PREV_RECORD));
    QCOMPARE(program.doc()->current(), 0);
}

void TestListening::unitWithoutSentences() {
    TestEnvironment env;
    Program program(env, 0, false);
    // Replaces the fixture with a unit that has a record but no sentence text. The window still
    // opens, with no current sentence and every button off.
    writeUnits(env, {{QStringLiteral("vacio"), {{{}, {}}}}});
    QVERIFY(program.main()->SendCommand(res::ID_OPEN_KIND4));
    QVERIFY(program.view());
    QCOMPARE(program.doc()->current(), -1);
    QCOMPARE(program.label(CListeningView::IDC_POSITION), loadString(IDS_LISTENING_EMPTY));
    for (int id : {CListeningView::IDC_PLAY, CListeningView::IDC_SHOW_TEXT, CListeningView::IDC_PREVIOUS,
                   CListeningView::IDC_NEXT})
        QVERIFY(!program.button(id)->isEnabled());
    QCOMPARE(program.listView()->list()->count(), 0);
    QTest::qWait(50);
    QVERIFY(env.sounds().isEmpty());
}

void TestListening::hostileTextsShowAsTyped_data() {
    addHostileTextRows();
}

// The unit's title in the window's caption and a sentence in the list and in the window are shown as they stand,
// and the pictures they name are never loaded.
void TestListening::hostileTextsShowAsTyped() {
    QFETCH(QString, text);
    TestEnvironment env;
    // The window stays closed until the files with the row's text are written, since opening it is
    // what reads them.
    Program program(env, 0, false);
    writeUnits(env, {{QStringLiteral("casa"), {{{text, QStringLiteral("hola"), true, true}}}}},
               {{QStringLiteral("casa"), text}});
    const OpenProbe::InFolder inProbeFolder(openProbe());
    openProbe().opened();
    program.main()->show();
    program.main()->SendCommand(res::ID_OPEN_KIND4);
    QVERIFY(program.view());
    QTRY_VERIFY(!env.sounds().isEmpty());
    QTest::mouseClick(program.button(CListeningView::IDC_SHOW_TEXT), Qt::LeftButton);
    QTRY_COMPARE(shownText(findControl<QLabel>(program.view()->form(), CListeningView::IDC_TEXT)), text);
    QCOMPARE(shownText(findControl<QLabel>(program.view()->form(), CListeningView::IDC_SECOND_TEXT)), secondOf(text));
    QCOMPARE(program.row(0), QStringLiteral("1. ") + text);
    // The arg call with two arguments fills in both places in one pass, so a "%1" or "%2" inside
    // the text would stay as it is.
    const QString caption = loadString(IDS_LISTENING_CAPTION).arg(titleOfString(res::ID_OPEN_KIND4), text);
    QCOMPARE(program.main()->MDIGetActive()->GetWindowText(), caption);
    QVERIFY2(shownTitle(program.main()).endsWith(QStringLiteral(" - [%1]").arg(caption)),
             qPrintable(shownTitle(program.main())));
    // Checked last, after the caption, the list row and both labels have had the text to show.
    QVERIFY(!openProbe().opened());
}

QTEST_MAIN(TestListening)
#include "tst_listening.moc"
