/*
 * Runs the course document against a small course that each test writes to disk, with a catalogue,
 * unit files and unit folders made by the writeCourse() helper. The settings store carries the
 * state between a test and the document: a test stores unit, record and options first, then opens
 * a course window or makes a bare document, which reads them. Commands, or direct calls of the
 * document's handlers, then move that position, and the tests read the outcome back from the
 * settings, the captions and the messages, sounds and dialogs that the test environment has noted.
 * Answers to message boxes and handlers for modal dialogs have to be registered before the command
 * that raises them, because the command returns only after the dialog is done.
 */
#include "CourseWindowFixture.h"
#include "app/TrainerApp.h"
#include "common/HostileTexts.h"
#include "common/IniFile.h"
#include "common/TestFiles.h"
#include "common/TestFixture.h"
#include "common/WriteCounter.h"
#include "core/Resource.h"
#include "core/Settings.h"
#include "course/CourseDoc.h"
#include "course/CourseNavigation.h"
#include "course/CourseSettingsDialog.h"
#include "course/CourseTextView.h"
#include "data/CourseNames.h"
#include "data/Records.h"
#include "platform/DocTemplate.h"
#include "platform/FontDialog.h"
#include "platform/Help.h"
#include "platform/LogFont.h"
#include "platform/Profile.h"
#include "platform/Resources.h"
#include "platform/Sound.h"
#include "widgets/MediaPanel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QtMath>

#include <cmath>

using namespace platform;

// The course document: opening, navigation and the end of a unit, captions, media files, recordings, help, the
// font command and the course settings, in a course window opened through its template in a main frame.
class TestCourseDoc : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test
    // itself: it fills the table for the slot named without that ending, which then runs once per
    // row with a fresh environment.
    void opensOnlyWhenTheUnitFileExists_data();
    void opensOnlyWhenTheUnitFileExists();
    void navigation_data();
    void navigation();
    void commandsReachTheDocumentThroughTheMainFrame();
    void positionTextOfAClampedIndex();
    void positionTextKeepsEveryDigit_data();
    void positionTextKeepsEveryDigit();
    void hostileTitlesShowAsTyped_data();
    void hostileTitlesShowAsTyped();
    void unitHelpTopics_data();
    void unitHelpTopics();
    void mediaFile_data();
    void mediaFile();
    void mediaPanelFollowsTheRecord();
    void aStepWritesTheSettingsOnceAndLeavesThemOnDisk();
    void playingOrderAndPauses_data();
    void playingOrderAndPauses();
    void playsBothRecordingsToTheirEndOnTheAudioServer();
    void aPlayQueuedDuringTheRecordingsStopsThem();
    void textFontWithoutStoredFont();
    void textFontCancelKeepsBothSettingsAndRepaints();
    void courseSettingsDialog_data();
    void courseSettingsDialog();
    void courseSettingsShowTheChosenTypesValues();
    void courseOptionsRunTheOptionsDialog_data();
    void courseOptionsRunTheOptionsDialog();
};

namespace {

// ---- course fixtures ---------------------------------------------------------------------------------------------

struct Entry {
    QString text;
    // The middle part of the recordings' file names: the key "hola" gives a-hola.wav for speaker A
    // and b-hola.wav for speaker B. The default lets a test leave it out when no sound is
    // involved.
    QString key = {};
    QString media = {}; // media name with the entry's number (field j)
};

// A unit with an empty record list still gets its catalogue record and its folder from
// writeCourse(), but no unit file. That is how a test gets a unit that the catalogue lists and
// that cannot be opened.
struct Unit {
    // Names both the unit file in the data folder and the unit's folder below the course
    // directory.
    QString stem;
    QString title;
    QList<QList<Entry>> records;
};

// The path ends with a slash, so callers append a file name directly.
QString unitFolder(const TestEnvironment& env, const QString& stem) {
    return env.courseDirectory() + '/' + stem + '/';
}

// Catalogue (every title slot holds the unit's title), unit files and unit folders of a course.
void writeCourse(const TestEnvironment& env, const QList<Unit>& units, const char* catalogue = kFirstCatalogueName) {
    // The catalogue is the units' records back to back in list order, so a unit's place in the
    // list is the unit index that the settings store.
    QByteArray bytes;
    for (const Unit& unit : units) {
        CatalogueRecord c;
        for (QString& title : c.titles)
            title = unit.title;
        c.stem = unit.stem;
        bytes += *c.toBytes();
        QByteArray records;
        for (const QList<Entry>& entries : unit.records) {
            UnitRecord r;
            // A record has four entry slots. Entries after the fourth are dropped, and slots
            // without an entry keep the values of a newly made UnitRecord.
            for (int i = 0; i < entries.size() && i < 4; ++i) {
                r.entryText[i] = entries[i].text;
                r.soundKey[i] = entries[i].key;
                r.mediaName[i] = entries[i].media;
            }
            // Records follow each other without a separator, so the order of the list is the order
            // of the record indices.
            records += *r.toBytes();
        }
        // Without records no file is written, and a file that is already there is left alone. Both
        // matter: opensOnlyWhenTheUnitFileExists() needs the file to be absent, navigation() needs
        // its own empty file to stay.
        if (!unit.records.isEmpty())
            writeFile(env.programDirectory() + QLatin1String(kDataFolder) + unit.stem +
                          QLatin1String(kUnitFileExtension),
                      records);
        // Made for each unit, even one without recordings or media.
        QDir().mkpath(unitFolder(env, unit.stem));
    }
    writeFile(env.programDirectory() + QLatin1String(catalogue), bytes);
}

// Units u0, u1, ... with the given numbers of records; record r of unit u has the entry text "u<u> r<r>".
QList<Unit> unitsWithRecords(const QList<int>& counts) {
    // The counts {3, 2} give u0 with the records "u0 r0", "u0 r1" and "u0 r2", and u1 with "u1 r0"
    // and "u1 r1". A count of 0 gives a unit without records, for which writeCourse() writes no
    // file.
    QList<Unit> units;
    for (int u = 0; u < counts.size(); ++u) {
        Unit unit{QStringLiteral("u%1").arg(u), QStringLiteral("Unit %1").arg(u), {}};
        // One entry per record, with neither a sound key nor a media name, so these units have no
        // recordings and no pictures.
        for (int r = 0; r < counts[u]; ++r)
            unit.records.append({Entry{QStringLiteral("u%1 r%2").arg(u).arg(r)}});
        units.append(unit);
    }
    return units;
}

// A mono 16-bit PCM WAVE of a 440 Hz tone.
QByteArray waveBytes(int milliseconds, int rate = 8000) {
    // The length in samples, rounded down: 10 ms at 8000 Hz are 80 samples or 160 bytes, 1000 ms
    // are 8000 samples or 16000 bytes.
    const int samples = rate * milliseconds / 1000;
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    // QDataStream writes big-endian unless told otherwise, while the numbers in a WAVE file are
    // little-endian. Both streams need the setting.
    out.setByteOrder(QDataStream::LittleEndian);
    for (int i = 0; i < samples; ++i)
        out << qint16(8000 * std::sin(2 * M_PI * 440 * i / rate));
    QByteArray bytes;
    QDataStream w(&bytes, QIODevice::WriteOnly);
    w.setByteOrder(QDataStream::LittleEndian);
    // The tags go out as raw data because the stream operator for a C string would put a length
    // before the text and a null byte after it, which would shift the whole header.
    w.writeRawData("RIFF", 4);
    // The RIFF size counts what follows it: 4 bytes for "WAVE", 24 for the format chunk with its
    // head, 8 for the head of the data chunk, then the samples. For 10 ms that is 36 + 160 = 196.
    w << quint32(36 + data.size());
    w.writeRawData("WAVEfmt ", 8);
    // The format chunk: 16 bytes long, format 1 for PCM, one channel, the sample rate, bytes per
    // second, bytes per sample frame and bits per sample. At two bytes a sample, 8000 Hz gives
    // 16000 bytes per second.
    w << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    w.writeRawData("data", 4);
    w << quint32(data.size());
    w.writeRawData(data.constData(), int(data.size()));
    return bytes;
}

// The infix picks the speaker: kRecordingInfixA or kRecordingInfixB.
QString recordingPath(const TestEnvironment& env, const QString& stem, const char* infix, const QString& key) {
    return unitFolder(env, stem) + QLatin1String(infix) + key + QLatin1String(kSoundExtension);
}

// Real playing with the real clock, logging what the sound layer does by file name: "a-hola.wav", "pause",
// "stop a-hola.wav".
void playLoggingByName(QStringList& log) {
    // Removes the replacement clock, so that pauses and playing take real time.
    setClockOverride({});
    // The observer holds a reference to the log, so the list must outlive the sounds. The tests
    // declare it before the document, which is therefore destroyed first.
    setSoundObserver(
        [&log](const SoundEvent& e) {
            const QString name = QFileInfo(e.path).fileName();
            log << (e.kind == SoundEvent::Pause  ? QStringLiteral("pause")
                    : e.kind == SoundEvent::Stop ? QStringLiteral("stop ") + name
                                                 : name);
        },
        true);
}

// ---- the course window -------------------------------------------------------------------------------------------

int unitIndex() {
    // Reads the stored position, not a member of the document, so a check with it proves that a
    // move reached the settings. An index that was never stored reads as 0 as well.
    return settings::readInt(settings::UnitIndex1, 0);
}
int recordIndex() {
    return settings::readInt(settings::RecordIndex1, 0);
}

// Stores the indices as they are, without a range check; tests use this to start from a record
// beyond the unit's end. Call it before the window is opened.
void setPosition(int u, int r) {
    settings::writeInt(settings::UnitIndex1, u);
    settings::writeInt(settings::RecordIndex1, r);
}

// The raw bytes of a binary setting, for checks of the exact stored layout.
QByteArray storedBytes(settings::Key key) {
    return profile().readBytes(key.section, key.entry);
}

} // namespace

void TestCourseDoc::opensOnlyWhenTheUnitFileExists_data() {
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("opens");
    // The name setting after the attempt. It is the unit's stem even when the unit file is
    // missing, but empty when the stem is refused or the index lies beyond the catalogue.
    QTest::addColumn<QString>("unitName");
    QTest::addRow("unit with a file") << 0 << true << "casa";
    QTest::addRow("unit without a file") << 1 << false << "ropa";
    // The stem is "..", and the test puts a file named "...unt" into the data folder, which is
    // that stem with the extension added. The refusal is thus due to the stem and not to a missing
    // file.
    QTest::addRow("stem that is not a plain name") << 2 << false << "";
    // The catalogue of this test has three units, so index 5 has no record there.
    QTest::addRow("unit beyond the catalogue") << 5 << false << "";
}

void TestCourseDoc::opensOnlyWhenTheUnitFileExists() {
    QFETCH(int, unit);
    QFETCH(bool, opens);
    QFETCH(QString, unitName);
    TestEnvironment env;
    env.storeDirectories();
    writeCourse(env, {{QStringLiteral("casa"), QStringLiteral("At home"), {{Entry{QStringLiteral("Hola")}}}},
                      {QStringLiteral("ropa"), QStringLiteral("Clothes"), {}},
                      {QStringLiteral(".."), QStringLiteral("Outside"), {}}});
    // A file that a stem of ".." would name if it were used in a path.
    writeFile(env.programDirectory() + QStringLiteral("data/...unt"), QByteArray(10284, '\0'));
    settings::writeInt(settings::UnitIndex1, unit);
    CourseWindow window;
    // The result of opening and the number of child frames must agree: a refused document may not
    // leave an empty window behind.
    QCOMPARE(window.open(), opens);
    QCOMPARE(window.main.childFrames().size(), opens ? 1 : 0);
    QCOMPARE(settings::readString(settings::UnitName), unitName);
    // A unit that cannot be opened is passed over silently, with no message box.
    QVERIFY(env.messages().isEmpty());
}

void TestCourseDoc::navigation_data() {
    QTest::addColumn<QList<int>>("counts"); // records per unit
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("record");
    // The automatic mode during the command. The rows use 0 for none, 2 for fast forward, 10 for
    // stepping backward and 20 for timed forward.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("unitEndAction"); // -1: not stored (default 1)
    QTest::addColumn<int>("command");
    // An answer of 0 means that none is queued, for rows in which no question may come up.
    QTest::addColumn<int>("answer"); // to the end-of-unit question
    QTest::addColumn<int>("newUnit");
    QTest::addColumn<int>("newRecord");
    QTest::addColumn<bool>("unitTest"); // the window closed and the unit test was asked for
    QTest::addColumn<int>("questions");

    // Unit 0 has the records 0 to 2 and unit 1 the records 0 and 1, so position (0, 2) is the end
    // of the first unit and (1, 1) the end of the course.
    const QList<int> two = {3, 2};
    using namespace res;
    QTest::addRow("next record inside the unit")
        << two << 0 << 0 << 0 << -1 << ID_NEXT_RECORD << 0 << 0 << 1 << false << 0;
    // The unit test leaves the stored position at the unit's last record; it does not move on to
    // the next unit.
    QTest::addRow("last record, unit test by default")
        << two << 0 << 2 << 0 << -1 << ID_NEXT_RECORD << 0 << 0 << 2 << true << 0;
    QTest::addRow("last record, action 1") << two << 0 << 2 << 0 << 1 << ID_NEXT_RECORD << 0 << 0 << 2 << true << 0;
    // Under action 2 the user is asked. No goes on to record 0 of the next unit; Yes, in the next
    // row, asks for the unit test and keeps the position.
    QTest::addRow("last record, action 2, no")
        << two << 0 << 2 << 0 << 2 << ID_NEXT_RECORD << int(IDNO) << 1 << 0 << false << 1;
    QTest::addRow("last record, action 2, yes")
        << two << 0 << 2 << 0 << 2 << ID_NEXT_RECORD << int(IDYES) << 0 << 2 << true << 1;
    QTest::addRow("last record, action 3 does nothing")
        << two << 0 << 2 << 0 << 3 << ID_NEXT_RECORD << 0 << 0 << 2 << false << 0;
    // Action 0 goes on without a question, and after the last unit the course starts again at unit
    // 0, record 0.
    QTest::addRow("last record of the last unit, action 0")
        << two << 1 << 1 << 0 << 0 << ID_NEXT_RECORD << 0 << 0 << 0 << false << 0;
    // While stepping forward automatically, the end of a unit neither asks nor opens the unit
    // test, which would bring the run to a halt. The position simply passes to (1, 0), whatever
    // action is stored.
    QTest::addRow("fast forward ignores action 1")
        << two << 0 << 2 << 2 << 1 << ID_NEXT_RECORD << 0 << 1 << 0 << false << 0;
    QTest::addRow("timed forward ignores action 2")
        << two << 0 << 2 << 20 << 2 << ID_NEXT_RECORD << 0 << 1 << 0 << false << 0;
    // Going back from the very first record wraps to the last record of the last unit, here (1,
    // 1).
    QTest::addRow("record 0 of unit 0 backwards")
        << two << 0 << 0 << 0 << -1 << ID_PREV_RECORD << 0 << 1 << 1 << false << 0;
    QTest::addRow("previous record inside the unit")
        << two << 0 << 2 << 0 << -1 << ID_PREV_RECORD << 0 << 0 << 1 << false << 0;
    QTest::addRow("next unit") << two << 0 << 1 << 0 << -1 << ID_NEXT_UNIT << 0 << 1 << 0 << false << 0;
    QTest::addRow("next unit from the last wraps")
        << two << 1 << 1 << 0 << -1 << ID_NEXT_UNIT << 0 << 0 << 0 << false << 0;
    // Where a step to the previous unit lands depends on the mode: without automatic stepping at
    // record 0, while stepping backward (next row) at the unit's last record, here 2, so that the
    // run goes on backwards without a gap.
    QTest::addRow("previous unit without automatic mode")
        << two << 1 << 1 << 0 << -1 << ID_PREV_UNIT << 0 << 0 << 0 << false << 0;
    QTest::addRow("previous unit while stepping backward")
        << two << 1 << 1 << 10 << -1 << ID_PREV_UNIT << 0 << 0 << 2 << false << 0;
    QTest::addRow("previous unit from the first wraps")
        << two << 0 << 1 << 0 << -1 << ID_PREV_UNIT << 0 << 1 << 0 << false << 0;
    // A stored index beyond the unit stands for its last record (shown as such): the next record ends the unit,
    // the previous one is the record before the last.
    QTest::addRow("next from an index beyond the unit")
        << two << 0 << 7 << 0 << 0 << ID_NEXT_RECORD << 0 << 1 << 0 << false << 0;
    QTest::addRow("previous from an index beyond the unit")
        << two << 0 << 7 << 0 << 0 << ID_PREV_RECORD << 0 << 0 << 1 << false << 0;
    // A unit whose file holds no record is entered at record 0, never at -1.
    QTest::addRow("previous record into a unit without records")
        << QList<int>{2, 0, 2} << 2 << 0 << 0 << -1 << ID_PREV_RECORD << 0 << 1 << 0 << false << 0;
}

void TestCourseDoc::navigation() {
    QFETCH(QList<int>, counts);
    QFETCH(int, unit);
    QFETCH(int, record);
    QFETCH(int, mode);
    QFETCH(int, unitEndAction);
    QFETCH(int, command);
    QFETCH(int, answer);
    QFETCH(int, newUnit);
    QFETCH(int, newRecord);
    QFETCH(bool, unitTest);
    QFETCH(int, questions);

    TestEnvironment env;
    env.storeDirectories();
    // The list is also used to find units without records, which need their file written
    // separately.
    QList<Unit> units = unitsWithRecords(counts);
    for (Unit& u : units) {
        // A unit without records still has its (empty) file.
        if (u.records.isEmpty())
            writeFile(env.programDirectory() + QStringLiteral("data/") + u.stem + QStringLiteral(".unt"), {});
    }
    // Must not replace the empty files just written, and does not, since it writes a unit file
    // only for a unit that has records.
    writeCourse(env, units);
    setPosition(unit, record);
    // The value -1 leaves the setting out, so the document falls back on its default action.
    if (unitEndAction >= 0)
        settings::writeInt(settings::UnitEndAction, unitEndAction);
    // A known value before the command. Afterwards it must be 9 if the unit test was opened and
    // still 1 if it was not.
    settings::writeInt(settings::LastWindowKind, 1);
    if (answer != 0)
        env.answerNextMessageBox(answer);

    CourseWindow window;
    QVERIFY(window.open());
    // Set only now because the document exists once the window is open, and before the command,
    // which depends on it.
    window.doc->m_nAutoMode = mode;
    QVERIFY(window.main.SendCommand(command));
    // The unit test's command is posted to the main frame: it runs once the command has returned.
    QCoreApplication::sendPostedEvents(&window.main, QEvent::MetaCall);

    QCOMPARE(unitIndex(), newUnit);
    QCOMPARE(recordIndex(), newRecord);
    QCOMPARE(env.messages().size(), questions);
    if (questions > 0) {
        // The question names the unit that is being left, not the one that comes next.
        QVERIFY2(env.messages().first().contains(QStringLiteral("\"Unit %1\"").arg(unit)),
                 qPrintable(env.messages().first()));
        QCOMPARE(env.captions().first(), QStringLiteral("Language Trainer"));
        QCOMPARE(env.messageTypes().first(), unsigned(MB_YESNO | MB_ICONSTOP));
    }
    // The pointer turns null when the document is destroyed with its window. The checks of
    // captions below therefore run only when no unit test was asked for.
    QCOMPARE(window.doc.isNull(), unitTest);
    QCOMPARE(settings::readInt(settings::LastWindowKind, 0), unitTest ? 9 : 1);
    if (!unitTest) {
        QCOMPARE(window.main.GetWindowText(), QStringLiteral("Unit %1").arg(newUnit));
        // The caption counts from 1, except in a unit without records. With 2 records and index 1
        // the expected text is min(1, 1) + 1, "Record 2 of 2"; with none it is min(0, 0) + 0,
        // "Record 0 of 0".
        const int n = counts[newUnit];
        QCOMPARE(window.childCaption(),
                 QStringLiteral("Record %1 of %2").arg(qMin(newRecord, qMax(n - 1, 0)) + (n > 0 ? 1 : 0)).arg(n));
        QCOMPARE(settings::readString(settings::UnitName), QStringLiteral("u%1").arg(newUnit));
    }
}

void TestCourseDoc::hostileTitlesShowAsTyped_data() {
    addHostileTextRows();
}

// A unit's title from the catalogue is shown as it stands in the main window's caption and in the question at
// the end of the unit (a real message box), and the pictures it names are never loaded.
void TestCourseDoc::hostileTitlesShowAsTyped() {
    QFETCH(QString, text);
    TestEnvironment env;
    env.storeDirectories();
    // One record per unit: position (0, 0) is already the end of the first unit, so a single step
    // forward brings up the question with the title in it.
    writeCourse(env, {Unit{QStringLiteral("u0"), text, {{Entry{QStringLiteral("one")}}}},
                      Unit{QStringLiteral("u1"), QStringLiteral("Plain"), {{Entry{QStringLiteral("two")}}}}});
    setPosition(0, 0);
    settings::writeInt(settings::UnitEndAction, 2);
    settings::writeInt(settings::LastWindowKind, 1);
    // Stays in scope to the end of the test, so it covers the caption as well as the message box.
    const OpenProbe::InFolder inProbeFolder(openProbe());
    openProbe().opened();

    CourseWindow window;
    QVERIFY(window.open());
    QVERIFY(QTest::qWaitForWindowExposed(&window.main));
    // The maximized course window adds its caption to the main window's.
    QCOMPARE(shownTitle(&window.main), QStringLiteral("%1 - [%2]").arg(text, window.childCaption()));

    // Takes away the environment's own handling of message boxes. A real box is needed to see how
    // its label shows the title.
    platform::setMessageBoxHandler({});
    QString question;
    QTimer answer;
    // The box runs its own event loop inside SendCommand(), so the test cannot go on until someone
    // answers. The timer does so from within that loop: it fires every 20 ms, does nothing while
    // no box is open, then reads the text and clicks No.
    connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // Qt gives the text label of a QMessageBox this object name.
            question = shownText(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")));
            box->button(QMessageBox::No)->click();
        }
    });
    answer.start(20);
    QVERIFY(window.main.SendCommand(res::ID_NEXT_RECORD));
    QVERIFY2(question.contains(QLatin1Char('"') + text + QLatin1Char('"')), qPrintable(question));
    // No was clicked, so the document has moved on to the second unit.
    QCOMPARE(unitIndex(), 1);
    QVERIFY(!openProbe().opened());
}

void TestCourseDoc::commandsReachTheDocumentThroughTheMainFrame() {
    TestEnvironment env;
    env.storeDirectories();
    writeCourse(env, unitsWithRecords({2, 2}));
    CourseWindow window;
    QVERIFY(window.open());
    // The menu entries and tool-bar buttons of the course commands are enabled while the course window is open.
    window.main.UpdateCommandUI();
    for (int id : {res::ID_NEXT_RECORD, res::ID_PREV_RECORD, res::ID_NEXT_UNIT, res::ID_PREV_UNIT, res::ID_UNIT_HELP,
                   res::ID_TEXT_FONT, res::ID_COURSE_SETTINGS, res::ID_PLAY_RECORD, res::ID_STEP_FAST_FORWARD,
                   res::ID_ZOOM_200, res::ID_TOGGLE_FIRST_TEXTS, res::ID_FILE_PRINT})
        QVERIFY2(window.main.commandAction(id)->isEnabled(), qPrintable(QString::number(id)));
    // Page Down, Page Up and their Ctrl forms move through the records and units.
    QCOMPARE(window.main.commandAction(res::ID_NEXT_RECORD)->shortcut(), QKeySequence(Qt::Key_PageDown));
    QCOMPARE(window.main.commandAction(res::ID_NEXT_UNIT)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    // Every button of the course window's tool bar has a picture and a status text with a tool tip.
    for (int id : CCourseFrame1::toolBarTable()) {
        // An entry of 0 is no command, so it has no picture or text to check.
        if (id == 0)
            continue;
        QVERIFY2(!window.main.commandAction(id)->icon().isNull(), qPrintable(QString::number(id)));
        // One string holds both texts, the status text first and the tool tip after a line break.
        // The line break shows that there is a tip.
        QVERIFY2(loadString(id).contains('\n'), qPrintable(QString::number(id)));
    }
    window.main.commandAction(res::ID_NEXT_UNIT)->trigger();
    // Keeps processing events until the index has changed, since the triggered command need not be
    // finished when trigger() returns.
    QTRY_COMPARE(unitIndex(), 1);
    QCOMPARE(window.childCaption(), QStringLiteral("Record 1 of 2"));
}

void TestCourseDoc::positionTextOfAClampedIndex() {
    TestEnvironment env;
    env.storeDirectories();
    writeCourse(env, unitsWithRecords({5}));
    // The unit has the records 0 to 4. Index 7 is shown as the last one, "Record 5 of 5".
    setPosition(0, 7);
    CourseWindow window;
    QVERIFY(window.open());
    // The pane text and the played flag get values that differ from the expected ones, so that the
    // checks below prove that showing the record resets them.
    window.main.SetPaneText(0, QStringLiteral("some message"));
    window.doc->m_bPlayed = true;
    window.doc->ShowCurrentRecord();
    QCOMPARE(window.childCaption(), QStringLiteral("Record 5 of 5"));
    QCOMPARE(window.main.GetWindowText(), QStringLiteral("Unit 0"));
    QCOMPARE(window.main.GetPaneText(0), QString());
    QCOMPARE(window.doc->m_bPlayed, 0);
    // The stored index is not corrected.
    QCOMPARE(recordIndex(), 7);
}

void TestCourseDoc::positionTextKeepsEveryDigit_data() {
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::addRow("short") << 5 << 5 << "Record 5 of 5";
    QTest::addRow("31 of 1000") << 31 << 1000 << "Record 31 of 1000";
    QTest::addRow("1000 of 1000") << 1000 << 1000 << "Record 1000 of 1000";
    QTest::addRow("100000 of 100000") << 100000 << 100000 << "Record 100000 of 100000";
}

// Takes the number as it is shown, counted from 1, so "Record 31 of 1000" belongs to record index
// 30.
void TestCourseDoc::positionTextKeepsEveryDigit() {
    QFETCH(int, shown);
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(positionText(shown, count), text);
}

void TestCourseDoc::unitHelpTopics_data() {
    QTest::addColumn<bool>("secondCourse");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("topic");
    // Unit 0 has the topic 20000 in both courses. For other units the topic is 10000 in the first
    // course or 20000 in the second, plus 100 for each unit: unit 3 gives 10300 or 20300.
    QTest::addRow("first course, unit 0") << false << 0 << 20000;
    QTest::addRow("first course, unit 3") << false << 3 << 10300;
    QTest::addRow("second course, unit 0") << true << 0 << 20000;
    QTest::addRow("second course, unit 3") << true << 3 << 20300;
    // A stored index beyond the positions the settings may hold counts as unit 0.
    QTest::addRow("first course, largest unit index") << false << INT_MAX << 20000;
    QTest::addRow("second course, largest unit index") << true << INT_MAX << 20000;
}

// The topic of any index is defined: the sums wrap around in 32 bits.
static_assert(unitHelpTopic(false, INT_MAX) == 9900);
// 100 * INT_MAX is 50 * 2^32 - 100, which leaves -100 in 32 bits. So the second course gives 20000
// - 100 = 19900, and the first one above 10000 - 100 = 9900.
static_assert(unitHelpTopic(true, INT_MAX) == 19900);

void TestCourseDoc::unitHelpTopics() {
    QFETCH(bool, secondCourse);
    QFETCH(int, unit);
    QFETCH(int, topic);
    TestEnvironment env;
    env.storeDirectories();
    writeFile(env.programDirectory() + QLatin1String(kHelpFileName), "<html><body>help</body></html>");
    if (secondCourse)
        settings::writeString(settings::ActiveCourse, QLatin1String(settings::kSecondCourseKey));
    // The key depends on the active course, so the course has to be stored before this line.
    // Otherwise the index would go to the first course's setting.
    settings::writeInt(settings::unitIndexKey(), unit);
    CTrainerApp app;
    CCourseDoc doc;
    doc.OnUnitHelp();
    // The topic is the fragment at the end of the help page's address.
    QVERIFY2(currentHelpSource().endsWith(QStringLiteral("#topic%1").arg(topic)), qPrintable(currentHelpSource()));
}

void TestCourseDoc::mediaFile_data() {
    QTest::addColumn<QStringList>("files"); // in the unit folder
    QTest::addColumn<int>("record");
    // 0 asks for the clip, 1 for a picture.
    QTest::addColumn<int>("ext");
    // Fields count from 1: field 1 is the first entry of the record.
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("result"); // file name in the unit folder, empty: none
    // A clip that is found goes to the first setting and a picture to the second, and the other
    // setting stays as it was. A look-up that finds nothing empties both.
    QTest::addColumn<QString>("mediaA"); // stored afterwards ("old": unchanged)
    QTest::addColumn<QString>("mediaB");
    const QStringList clip = {QStringLiteral("sol.webm")};
    const QStringList both = {QStringLiteral("sol.webm"), QStringLiteral("sol.wmf")};
    QTest::addRow("clip of field 1") << clip << 0 << 0 << 1 << "sol.webm"
                                     << "sol.webm"
                                     << "old";
    QTest::addRow("picture asked, only the clip exists") << clip << 0 << 1 << 1 << ""
                                                         << ""
                                                         << "";
    QTest::addRow("picture of field 1") << both << 0 << 1 << 1 << "sol.wmf"
                                        << "old"
                                        << "sol.wmf";
    // The rows from here to the JPEG take away the preferred kind one at a time, which fixes the
    // order: WMF, SVG, PNG, JPEG.
    QTest::addRow("the metafile before the other pictures")
        << QStringList{QStringLiteral("sol.jpg"), QStringLiteral("sol.png"), QStringLiteral("sol.svg"),
                       QStringLiteral("sol.wmf")}
        << 0 << 1 << 1 << "sol.wmf"
        << "old"
        << "sol.wmf";
    QTest::addRow("SVG before PNG and JPEG")
        << QStringList{QStringLiteral("sol.jpg"), QStringLiteral("sol.png"), QStringLiteral("sol.svg")} << 0 << 1 << 1
        << "sol.svg"
        << "old"
        << "sol.svg";
    QTest::addRow("PNG before JPEG") << QStringList{QStringLiteral("sol.jpg"), QStringLiteral("sol.png")} << 0 << 1 << 1
                                     << "sol.png"
                                     << "old"
                                     << "sol.png";
    QTest::addRow("JPEG") << QStringList{QStringLiteral("sol.jpg")} << 0 << 1 << 1 << "sol.jpg"
                          << "old"
                          << "sol.jpg";
    QTest::addRow("a picture of another kind is none") << QStringList{QStringLiteral("sol.gif")} << 0 << 1 << 1 << ""
                                                       << ""
                                                       << "";
    // Record 0 has a single entry, so its second field has no media name, although files for the
    // first one are there.
    QTest::addRow("field 2 names nothing") << both << 0 << 0 << 2 << ""
                                           << ""
                                           << "";
    // Unlike the navigation, which takes an index beyond the unit for the last record, the media
    // look-up falls back on record 0.
    QTest::addRow("record beyond the unit looks in record 0") << clip << 9 << 0 << 1 << "sol.webm"
                                                              << "sol.webm"
                                                              << "old";
    // Record 1 names "../x". Neither x.webm in the unit folder nor the one in the course folder
    // above may be found through it.
    QTest::addRow("name that is not plain") << QStringList{QStringLiteral("x.webm")} << 1 << 0 << 1 << ""
                                            << ""
                                            << "";
}

void TestCourseDoc::mediaFile() {
    QFETCH(QStringList, files);
    QFETCH(int, record);
    QFETCH(int, ext);
    QFETCH(int, field);
    QFETCH(QString, result);
    QFETCH(QString, mediaA);
    QFETCH(QString, mediaB);
    TestEnvironment env;
    env.storeDirectories();
    // Record 0 names "sol" in field 1; record 1 names "../x", which must not reach the folder above.
    writeCourse(env, {{QStringLiteral("tiempo"),
                       QStringLiteral("Weather"),
                       {{Entry{QStringLiteral("Sale el sol."), {}, QStringLiteral("sol")}},
                        {Entry{QStringLiteral("Llueve."), {}, QStringLiteral("../x")}}}}});
    const QString folder = unitFolder(env, QStringLiteral("tiempo"));
    for (const QString& f : files)
        writeFile(folder + f, "media");
    // The file to which "../x" would lead from the unit folder. With it in place, an empty result
    // shows that the name was refused.
    writeFile(env.courseDirectory() + QStringLiteral("/x.webm"), "outside");
    settings::writeInt(settings::RecordIndex1, record);
    // Both settings start with a value that is no path, so that a setting left alone can be told
    // from one that was emptied.
    settings::writeString(settings::MediaFileA, QStringLiteral("old"));
    settings::writeString(settings::MediaFileB, QStringLiteral("old"));

    // Turns a table value into the expected setting: empty and "old" stay as they are, a file name
    // gets the unit folder in front.
    auto expected = [&](const QString& name) { return name.isEmpty() || name == "old" ? name : folder + name; };
    CCourseDoc doc;
    // Has to come before the two checks below, since the look-up itself stores the settings.
    QCOMPARE(doc.GetMediaFile(ext, field), expected(result));
    QCOMPARE(settings::readString(settings::MediaFileA), expected(mediaA));
    QCOMPARE(settings::readString(settings::MediaFileB), expected(mediaB));
}

void TestCourseDoc::mediaPanelFollowsTheRecord() {
    TestEnvironment env;
    env.storeDirectories();
    writeCourse(env, {{QStringLiteral("casa"),
                       QStringLiteral("At home"),
                       {{Entry{QStringLiteral("La mesa."), {}, QStringLiteral("mesa")}},
                        {Entry{QStringLiteral("La silla.")}}}}});
    const QString picture = unitFolder(env, QStringLiteral("casa")) + QStringLiteral("mesa.wmf");
    // The look-up goes by name and existence: the path is stored and the panel shown although the
    // content is no picture.
    writeFile(picture, "not a metafile");
    CourseWindow window;
    QVERIFY(window.open());
    CMediaPanel* panel = activeMediaPanel();
    QVERIFY(panel);
    QVERIFY(!panel->isHidden());
    QCOMPARE(settings::readString(settings::MediaFileB), picture);

    // A record without media hides the panel.
    window.doc->OnNextRecord();
    QVERIFY(panel->isHidden());
    QCOMPARE(settings::readString(settings::MediaFileB), QString());

    // Fast stepping shows no media, though the look-ups still store the record's files.
    window.doc->m_nAutoMode = 2;
    window.doc->OnNextRecord(); // the last record: on to the next unit, which is this one again
    QCOMPARE(recordIndex(), 0);
    QVERIFY(panel->isHidden());
    QCOMPARE(settings::readString(settings::MediaFileB), picture);

    // Timed stepping does show media. The panel comes back for the same record, so it was the fast
    // mode that kept it hidden.
    window.doc->m_nAutoMode = 20;
    window.doc->ShowCurrentRecord();
    QVERIFY(!panel->isHidden());
}

void TestCourseDoc::aStepWritesTheSettingsOnceAndLeavesThemOnDisk() {
    TestEnvironment env;
    env.storeDirectories();
    // With the default action the step past the last record would close the window for the unit
    // test, and the steps after it would have no document.
    settings::writeInt(settings::UnitEndAction, 0); // on to the next unit
    const QList<Entry> withPicture{Entry{QStringLiteral("La mesa."), {}, QStringLiteral("mesa")}};
    const QList<Entry> without{Entry{QStringLiteral("La silla.")}};
    // Records 0 and 2 of the first unit name a picture; record 1 and the only record of the second
    // unit do not. So the steps that move also change the picture setting.
    writeCourse(env, {{QStringLiteral("casa"), QStringLiteral("At home"), {withPicture, without, withPicture}},
                      {QStringLiteral("mar"), QStringLiteral("At sea"), {without}}});
    writeFile(unitFolder(env, QStringLiteral("casa")) + QStringLiteral("mesa.wmf"), "not a metafile");
    setPosition(0, 0);
    CourseWindow window;
    QVERIFY(window.open());
    const QString picture = unitFolder(env, QStringLiteral("casa")) + QStringLiteral("mesa.wmf");

    struct Step {
        const char* name;
        std::function<void()> run;
        int writes;
        int unit;
        int record;
        QString mediaFileB;
    };
    // A plain pointer for the lambdas. It stays valid because no step closes the window.
    CCourseDoc* doc = window.doc;
    // The steps build on each other: each starts where the one before ended, and the numbers give
    // the position after it. Showing the same record again changes no value and so must not write
    // at all. A move changes several settings but may write the file only once.
    const Step steps[] = {
        {"shown again", [doc] { doc->ShowCurrentRecord(); }, 0, 0, 0, picture},
        {"next: the picture goes", [doc] { doc->OnNextRecord(); }, 1, 0, 1, QString()},
        {"next: a picture again", [doc] { doc->OnNextRecord(); }, 1, 0, 2, picture},
        {"past the last record: next unit", [doc] { doc->OnNextRecord(); }, 1, 1, 0, QString()},
        {"previous: last record of the unit before", [doc] { doc->OnPrevRecord(); }, 1, 0, 2, picture},
        {"previous unit: the first record of the last unit", [doc] { doc->OnPrevUnit(); }, 1, 1, 0, QString()},
        {"next unit", [doc] { doc->OnNextUnit(); }, 1, 0, 0, picture},
    };
    for (const Step& step : steps) {
        // A new counter for each step, made before the step runs, so that earlier writes do not
        // count.
        WriteCounter writes(env.profilePath());
        step.run();
        QVERIFY2(writes.count() == step.writes, step.name);
        // A program killed now finds the step's values in the file.
        const QMap<QString, QVariant> onDisk = iniValues(env.profilePath());
        // Looks a key up as "section/entry" in the values read from the file itself. Asking the
        // profile instead could not show that the values had reached the disk.
        const auto stored = [&](settings::Key key) {
            return onDisk.value(QLatin1String(key.section) + QLatin1Char('/') + QLatin1String(key.entry)).toString();
        };
        QVERIFY2(stored(settings::UnitIndex1) == QString::number(step.unit), step.name);
        QVERIFY2(stored(settings::RecordIndex1) == QString::number(step.record), step.name);
        QVERIFY2(stored(settings::MediaFileB) == step.mediaFileB, step.name);
        QVERIFY2(stored(settings::MediaFileA).isEmpty(), step.name);
    }
}

void TestCourseDoc::playingOrderAndPauses_data() {
    QTest::addColumn<QStringList>("files"); // "a1" = speaker A of key k1, ...
    QTest::addColumn<QStringList>("log");   // "play a1", "pause 2"
    // Entry 2 has no recording and adds neither a sound nor a pause. Each recording that is played
    // is followed by a pause of 2 seconds, the last one too.
    QTest::addRow("A and B, none, B alone, A alone")
        << QStringList{"a1", "b1", "b3", "a4"}
        << QStringList{"play a1", "pause 2", "play b1", "pause 2", "play b3", "pause 2", "play a4", "pause 2"};
    QTest::addRow("no recordings") << QStringList{} << QStringList{};
    QTest::addRow("only the last entry") << QStringList{"b4"} << QStringList{"play b4", "pause 2"};
}

void TestCourseDoc::playingOrderAndPauses() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, log);
    TestEnvironment env;
    env.storeDirectories();
    writeCourse(
        env, {{QStringLiteral("fruta"),
               QStringLiteral("Fruit"),
               {{Entry{QStringLiteral("Uno"), QStringLiteral("k1")}, Entry{QStringLiteral("Dos"), QStringLiteral("k2")},
                 Entry{QStringLiteral("Tres"), QStringLiteral("k3")},
                 Entry{QStringLiteral("Cuatro"), QStringLiteral("k4")}}}}});
    // Maps the full path back to the short name of the row, so that the sounds can be compared
    // with the expected log.
    QHash<QString, QString> names;
    for (const QString& f : files) {
        const QString path =
            recordingPath(env, QStringLiteral("fruta"), f[0] == 'a' ? kRecordingInfixA : kRecordingInfixB,
                          QStringLiteral("k") + f[1]);
        writeFile(path, waveBytes(10));
        names.insert(path, f);
    }
    CCourseDoc doc;
    // Entries count from 1 here, and a recording by either speaker is enough.
    for (int j = 1; j <= 4; ++j)
        QCOMPARE(doc.HasRecording(j),
                 files.contains(QStringLiteral("a%1").arg(j)) || files.contains(QStringLiteral("b%1").arg(j)));
    doc.PlayAllRecordings();
    QStringList played;
    // A path that is not in the table is logged in full, so that an unexpected file shows up in
    // the failure message.
    for (const SoundEvent& e : env.sounds())
        played << (e.kind == SoundEvent::Pause ? QStringLiteral("pause %1").arg(e.seconds)
                                               : QStringLiteral("play ") + names.value(e.path, e.path));
    QCOMPARE(played, log);
}

void TestCourseDoc::playsBothRecordingsToTheirEndOnTheAudioServer() {
    // Comes before any setting up: without an audio server nothing would play in real time, and
    // the test is skipped.
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        QSKIP("needs the test audio server (PULSE_SERVER is set by ./test)");
    TestEnvironment env;
    env.storeDirectories();
    writeCourse(env, {{QStringLiteral("saludos"),
                       QStringLiteral("Greetings"),
                       {{Entry{QStringLiteral("Hola."), QStringLiteral("hola")}}}}});
    writeFile(recordingPath(env, QStringLiteral("saludos"), kRecordingInfixA, QStringLiteral("hola")), waveBytes(1000));
    writeFile(recordingPath(env, QStringLiteral("saludos"), kRecordingInfixB, QStringLiteral("hola")), waveBytes(1000));
    QStringList log;
    playLoggingByName(log);
    CCourseDoc doc;
    QElapsedTimer timer;
    timer.start();
    doc.PlayRecording(1);
    // PlayRecording() returns while the sound is still playing, so the test has to wait for the
    // end, here for at most 30 seconds.
    QVERIFY(doc.isPlayingSounds());
    QVERIFY(QTest::qWaitFor([&] { return !doc.isPlayingSounds(); }, 30000));
    const qint64 elapsed = timer.elapsed();
    // Playing one entry puts a pause between the two speakers but none after the last, unlike
    // PlayAllRecordings().
    QCOMPARE(log, (QStringList{QStringLiteral("a-hola.wav"), QStringLiteral("pause"), QStringLiteral("b-hola.wav")}));
    // Two seconds of sound and a pause of at least one second: a recording that failed to play would end at once.
    QVERIFY2(elapsed >= 2900, qPrintable(QString::number(elapsed)));
}

// A play started while the record's recordings play (the unit list's play command): it stops them and plays; the
// record's remaining recordings and pauses are not played after it.
void TestCourseDoc::aPlayQueuedDuringTheRecordingsStopsThem() {
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        QSKIP("needs the test audio server (PULSE_SERVER is set by ./test)");
    TestEnvironment env;
    env.storeDirectories();
    writeCourse(env, {{QStringLiteral("saludos"),
                       QStringLiteral("Greetings"),
                       {{Entry{QStringLiteral("Hola."), QStringLiteral("hola")},
                         Entry{QStringLiteral("Adiós."), QStringLiteral("adios")}}}}});
    for (const char* infix : {kRecordingInfixA, kRecordingInfixB}) {
        // Long enough, at 3 seconds, to be still playing when the second play starts after 300 ms.
        writeFile(recordingPath(env, QStringLiteral("saludos"), infix, QStringLiteral("hola")), waveBytes(3000));
        writeFile(recordingPath(env, QStringLiteral("saludos"), infix, QStringLiteral("adios")), waveBytes(500));
    }
    QStringList log;
    playLoggingByName(log);
    CCourseDoc doc;
    // Set up before the playing starts and run by the event loop while the first recording sounds.
    QTimer::singleShot(300, &doc, [&doc] { doc.PlayRecording(2); });
    doc.PlayAllRecordings();
    // Two log entries are the first recording and its stop. Waiting for them as well makes sure
    // that the silence seen is the end of the second play and not a moment before it.
    QVERIFY(QTest::qWaitFor([&] { return log.size() >= 2 && !doc.isPlayingSounds(); }, 30000));
    QCOMPARE(log, (QStringList{QStringLiteral("a-hola.wav"), QStringLiteral("stop a-hola.wav"),
                               QStringLiteral("a-adios.wav"), QStringLiteral("pause"), QStringLiteral("b-adios.wav")}));
}

void TestCourseDoc::textFontWithoutStoredFont() {
    TestEnvironment env;
    env.storeDirectories();
    writeCourse(env, unitsWithRecords({1}));
    CourseWindow window;
    QVERIFY(window.open());
    // The handler only notes what it sees and the checks come after the command, because the Qt
    // Test macros leave a function with a plain return, which does not fit a lambda that returns
    // the dialog's result.
    QString offeredFace;
    QColor offeredColour;
    QString previewText;
    QColor previewColour;
    bool previewItalic = false;
    env.onNextModal([&](QDialog* d) {
        auto* dialog = qobject_cast<FontDialog*>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        auto* face = dialog->findChild<QFontComboBox*>(QStringLiteral("faceComboBox"));
        auto* size = dialog->findChild<QSpinBox*>(QStringLiteral("sizeSpinBox"));
        auto* weight = dialog->findChild<QComboBox*>(QStringLiteral("weightComboBox"));
        auto* italic = dialog->findChild<QCheckBox*>(QStringLiteral("italicCheckBox"));
        auto* preview = dialog->findChild<QLabel*>(QStringLiteral("previewLabel"));
        // If a control is missing the dialog is cancelled, and the checks below fail instead of
        // the test crashing on a null pointer.
        if (!face || !size || !weight || !italic || !preview)
            return int(QDialog::Rejected);
        offeredFace = face->currentFont().family();
        offeredColour = dialog->currentColour();
        face->setCurrentFont(QFont(QStringLiteral("DejaVu Sans")));
        size->setValue(30);
        weight->setCurrentIndex(weight->findData(int(QFont::Bold)));
        italic->setChecked(true);
        dialog->setCurrentColour(QColor(10, 20, 30));
        // The preview shows the sample in the chosen font and colour.
        previewText = preview->text();
        previewColour = preview->palette().color(QPalette::WindowText);
        previewItalic = preview->font().italic();
        return int(QDialog::Accepted);
    });
    window.doc->OnTextFont();
    QCOMPARE(env.modalDialogs().size(), 1);
    // With nothing stored, the dialog opens with these default values for face and colour.
    QCOMPARE(offeredFace, QStringLiteral("Liberation Serif"));
    QCOMPARE(offeredColour, QColor(128, 0, 255));
    QVERIFY(!previewText.isEmpty());
    QCOMPARE(previewColour, QColor(10, 20, 30));
    QVERIFY(previewItalic);
    // The colour is stored as four bytes, red, green, blue and a zero: 10, 20, 30 become 0a 14 1e
    // 00.
    QCOMPARE(storedBytes(settings::TextColour), QByteArray("\x0a\x14\x1e\x00", 4));
    const QByteArray bytes = storedBytes(settings::TextFont);
    QCOMPARE(bytes.size(), LogFont::kSize);
    const LogFont stored = LogFont::fromBytes(bytes);
    QCOMPARE(stored.faceName(), QStringLiteral("DejaVu Sans"));
    // A negative height in a LOGFONT means the height of the characters without the internal
    // leading, so the chosen size 30 is stored as -30.
    QCOMPARE(stored.lfHeight, -30);
    QCOMPARE(stored.lfWeight, 700);
    QCOMPARE(stored.lfItalic, 1);
    QCOMPARE(stored.lfUnderline, 0);
    QCOMPARE(stored.lfStrikeOut, 0);
}

void TestCourseDoc::textFontCancelKeepsBothSettingsAndRepaints() {
    TestEnvironment env;
    env.storeDirectories();
    writeCourse(env, unitsWithRecords({1}));
    const QByteArray font = LogFont::make(QStringLiteral("DejaVu Serif"), 44).toBytes();
    // Red 0, green 128 and blue 0 in the stored byte order, the colour the dialog must offer
    // below.
    const QByteArray colour("\x00\x80\x00\x00", 4);
    profile().writeBlock(settings::TextFont.section, settings::TextFont.entry, font.constData(), 60);
    profile().writeBlock(settings::TextColour.section, settings::TextColour.entry, colour.constData(), 4);
    CourseWindow window;
    QVERIFY(window.open());
    QVERIFY(QTest::qWaitForWindowExposed(&window.main));
    QTest::qWait(50);

    int paints = 0;
    struct PaintCounter : QObject {
        int* count;
        explicit PaintCounter(int* c)
            : count(c) {}
        // Returns false so that the event still reaches the view; the filter counts the paint
        // events and does not swallow them.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint)
                ++*count;
            return false;
        }
    } counter(&paints);
    // A scroll area is painted through its viewport, so that is where the paint events arrive.
    window.currentView()->viewport()->installEventFilter(&counter);
    // Handles the events still waiting from the opening before the count goes back to 0, so that
    // those paints do not count for the command.
    QCoreApplication::processEvents();
    paints = 0;

    QString offeredFace;
    QColor offeredColour;
    env.onNextModal([&](QDialog* d) {
        auto* dialog = qobject_cast<FontDialog*>(d);
        if (!dialog)
            return int(QDialog::Accepted);
        offeredFace = dialog->currentFont().family();
        offeredColour = dialog->currentColour();
        // Changes both values before cancelling. Without a change, a dialog that stored its values
        // regardless would go unnoticed.
        dialog->findChild<QFontComboBox*>(QStringLiteral("faceComboBox"))->setCurrentFont(QFont("DejaVu Sans"));
        dialog->setCurrentColour(Qt::red);
        return int(QDialog::Rejected);
    });
    window.doc->OnTextFont();
    QCOMPARE(offeredFace, QStringLiteral("DejaVu Serif"));
    QCOMPARE(offeredColour, QColor(0, 128, 0));
    QCOMPARE(storedBytes(settings::TextFont), font);
    QCOMPARE(storedBytes(settings::TextColour), colour);
    // The repaint is only queued by the command, so the check keeps the event loop running until
    // it arrives.
    QTRY_VERIFY(paints > 0);
}

void TestCourseDoc::courseSettingsDialog_data() {
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("templateId");
    QTest::addRow("640 wide, OK") << 640 << true << 28702;
    QTest::addRow("800 wide, OK") << 800 << true << 28703;
    QTest::addRow("640 wide, cancel") << 640 << false << 28702;
}

void TestCourseDoc::courseSettingsDialog() {
    QFETCH(int, screenWidth);
    QFETCH(bool, accept);
    QFETCH(int, templateId);
    TestEnvironment env;
    // The screen width decides which of the two dialog templates is used, so it is set before the
    // dialog is opened.
    env.setScreen(screenWidth, 480);
    env.storeDirectories();
    writeCourse(env, unitsWithRecords({2}));
    CourseWindow window;
    QVERIFY(window.open());
    // Showing a record clears this flag. It therefore tells afterwards whether the record was
    // shown again.
    window.doc->m_bPlayed = true;
    int shownTemplate = 0;
    QSize shownSize;
    env.onNextModal([&](QDialog* d) {
        auto* dialog = qobject_cast<CCourseSettingsDialog*>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        shownTemplate = dialog->templateId();
        shownSize = dialog->sizeHint();
        // The first argument is the role, 1 for the first text and 0 for the second. The type must
        // be chosen before colour, face and size, because choosing a type loads that type's stored
        // values into the other fields.
        dialog->setType(1, 15);
        dialog->setColourIndex(1, 8);
        dialog->setFace(1, QStringLiteral("DejaVu Serif"));
        dialog->setSize(1, 30);
        dialog->setType(0, 5);
        dialog->setColourIndex(0, 13);
        dialog->setSize(0, 18);
        dialog->setInterval(2500);
        return int(accept ? QDialog::Accepted : QDialog::Rejected);
    });
    window.doc->OnCourseSettings();
    QCOMPARE(shownTemplate, templateId);
    // The narrow layout fits a 640 × 480 screen with the window's frame and the main window's task bar.
    const QSize limit = templateId == 28702 ? QSize(640, 440) : QSize(800, 560);
    QVERIFY2(shownSize.width() <= limit.width() && shownSize.height() <= limit.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(shownSize.width()).arg(shownSize.height())));
    const Profile& p = profile();
    if (!accept) {
        // Asks whether the entry exists, since reading it with a default could not tell a missing
        // value from a stored default.
        QVERIFY(!p.contains(settings::TextType.section, settings::TextType.entry));
        QVERIFY(!p.contains(settings::AutoStepInterval.section, settings::AutoStepInterval.entry));
        QCOMPARE(window.doc->m_bPlayed, 1);
        return;
    }
    QCOMPARE(settings::readInt(settings::TextType, 1), 15);
    QCOMPARE(settings::readInt(settings::SecondTextType, 1), 5);
    // The values belong to the type and the role: the section is named after the chosen type, and
    // the entry ends in A for the first text or B for the second. Colours are stored as numbers,
    // sizes as text.
    QCOMPARE(p.readInt("TextType15", "ColourIndexA", 0), 8);
    QCOMPARE(p.readString("TextType15", "TypeFaceA", QString()), QStringLiteral("DejaVu Serif"));
    QCOMPARE(p.readString("TextType15", "TypeSizeA", QString()), QStringLiteral("30"));
    QCOMPARE(p.readInt("TextType5", "ColourIndexB", 0), 13);
    QCOMPARE(p.readString("TextType5", "TypeSizeB", QString()), QStringLiteral("18"));
    QCOMPARE(settings::readInt(settings::AutoStepInterval, 5000), 2500);
    // The record is shown again.
    QCOMPARE(window.doc->m_bPlayed, 0);
}

void TestCourseDoc::courseSettingsShowTheChosenTypesValues() {
    TestEnvironment env;
    profile().writeInt("TextType3", "ColourIndexA", 4);
    profile().writeString("TextType3", "TypeSizeA", QStringLiteral("28"));
    profile().writeInt("TextType3", "ColourIndexB", 9);
    settings::writeInt(settings::SecondTextType, 7);
    // Built directly and never run: the constructor already loads the stored values, so they have
    // to be written before it.
    CCourseSettingsDialog dialog(CCourseSettingsDialog::IDD_NARROW);
    // Nothing stored for the first type (1) or for type 7: the defaults.
    QCOMPARE(dialog.type(1), 1);
    QCOMPARE(dialog.colourIndex(1), 0);
    QCOMPARE(dialog.size(1), 24);
    QCOMPARE(dialog.type(0), 7);
    QCOMPARE(dialog.interval(), 5000);
    // Choosing type 3 shows its values of the role: colour A and size A for the first role.
    dialog.setType(1, 3);
    QCOMPARE(dialog.colourIndex(1), 4);
    QCOMPARE(dialog.size(1), 28);
    // The same type in the second role reads the B entries. The colour 9 is stored, but there is
    // no size B, so the default 24 appears and not the 28 of size A.
    dialog.setType(0, 3);
    QCOMPARE(dialog.colourIndex(0), 9);
    QCOMPARE(dialog.size(0), 24);
}

void TestCourseDoc::courseOptionsRunTheOptionsDialog_data() {
    QTest::addColumn<int>("command");
    QTest::addRow("options") << res::ID_COURSE_OPTIONS;
    QTest::addRow("second options entry") << res::ID_COURSE_OPTIONS2;
}

void TestCourseDoc::courseOptionsRunTheOptionsDialog() {
    QFETCH(int, command);
    TestEnvironment env;
    env.storeDirectories();
    writeCourse(env, unitsWithRecords({2}));
    CourseWindow window;
    QVERIFY(window.open());
    QVERIFY(window.main.SendCommand(command));
    // Exactly one dialog may have run, and both commands must lead to the same one.
    QCOMPARE(env.modalDialogs(), QStringList{QStringLiteral("optionsDialog")});
    // Cancelled: nothing written.
    QVERIFY(!profile().contains(settings::UnitEndAction.section, settings::UnitEndAction.entry));
}

// The class with Q_OBJECT is defined in this source file, so the generated meta-object code has to
// be included here, after the class.
QTEST_MAIN(TestCourseDoc)
#include "tst_coursedoc.moc"
