#include "app/MainFrame.h"
#include "app/PracticeFrame.h"
#include "app/TrainerApp.h"
#include "common/AudioServer.h"
#include "common/TestFiles.h"
#include "common/TestFixture.h"
#include "core/Resource.h"
#include "core/Settings.h"
#include "course/CourseDoc.h"
#include "course/TextTypes.h"
#include "data/CourseNames.h"
#include "data/RecordFiles.h"
#include "data/Records.h"
#include "platform/CmdTarget.h"
#include "platform/Frame.h"
#include "platform/Profile.h"
#include "platform/Resources.h"
#include "platform/Sound.h"
#include "platform/SoundPlayer.h"
#include "platform/WaveSound.h"
#include "practice/ComparePane.h"
#include "practice/PracticePaths.h"
#include "practice/PracticeView.h"
#include "practice/ShadowingLoop.h"
#include "practice/TakeHistory.h"
#include "practice/WaveBars.h"
#include "practice/WaveFixture.h"
#include "practice/WaveView.h"
#include "widgets/NoticePopup.h"

#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QSlider>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

using platform::CSoundPlayer;

namespace {

// ---- the course of a test ---------------------------------------------------------------------------------------

struct UnitSpec {
    QString stem;
    QString title;
    QList<UnitRecord> records;
    bool hasFile = true;
};

UnitRecord record(const QStringList& texts, const QStringList& keys = {}) {
    UnitRecord r;
    for (int j = 0; j < UnitRecord::kEntryCount; ++j) {
        r.entryText[j] = texts.value(j);
        r.soundKey[j] = keys.value(j);
    }
    return r;
}

// The catalogue of the first (or second) course and the unit files of its units, in the program folder.
void writeCourse(const TestEnvironment& env, const QList<UnitSpec>& units, bool secondCourse = false) {
    QByteArray catalogue;
    for (const UnitSpec& u : units) {
        CatalogueRecord c;
        c.stem = u.stem;
        c.titles[catalogueTitleSlot(5)] = u.title;
        catalogue += c.toBytes().value();
        if (!u.hasFile)
            continue;
        QByteArray unit;
        for (const UnitRecord& r : u.records)
            unit += r.toBytes().value();
        writeFile(env.programDirectory() + QLatin1String(kDataFolder) + u.stem + QLatin1String(kUnitFileExtension),
                  unit);
    }
    writeFile(env.programDirectory() + QLatin1String(secondCourse ? kSecondCatalogueName : kFirstCatalogueName),
              catalogue);
}

// A short 16-bit mono sound whose samples tell it apart.
QByteArray sound(int value, int count = 40) {
    return wavefixture::pcm16(QList<int>(count, value));
}

QString modelPath(const TestEnvironment& env, const QString& stem, char speaker, const QString& key) {
    return env.courseDirectory() + QLatin1Char('/') + stem + QLatin1Char('/') + QLatin1Char(speaker) +
           QLatin1Char('-') + key + QStringLiteral(".wav");
}

QString ownPath(const TestEnvironment& env, const QString& stem, const QString& key) {
    return env.userDirectory() + stem + QLatin1Char('/') + key + QStringLiteral(".wav");
}

void writeModel(const TestEnvironment& env, const QString& stem, char speaker, const QString& key, int value = 1000) {
    writeFile(modelPath(env, stem, speaker, key), sound(value));
}

const QByteArray& blankBytes() {
    static const QByteArray bytes = sound(0, 50);
    return bytes;
}

void writeBlank(const TestEnvironment& env) {
    writeFile(env.programDirectory() + QLatin1String(kBlankRecordingName), blankBytes());
}

// ---- the window -------------------------------------------------------------------------------------------------

// The waveform view, counting its paints; onPaint, when set, runs at each paint.
class CountingWaveView : public CWaveView {
public:
    int paints = 0;
    std::function<void()> onPaint;

protected:
    void OnPaint() override {
        ++paints;
        if (onPaint)
            onPaint();
        CWaveView::OnPaint();
    }
};

// The two panes of the practice window on one course document, shown side by side. The waveform view has a
// fixed size, so that nothing but a repaint request paints it again.
struct PracticeWindow {
    QSplitter splitter;
    CountingWaveView* wave;
    CPracticeView* form;

    PracticeWindow()
        : wave(new CountingWaveView)
        , form(new CPracticeView) {
        auto* document = new CCourseDoc; // goes with its last view
        splitter.addWidget(wave);
        splitter.addWidget(form);
        wave->SetDocument(document);
        form->SetDocument(document);
        wave->setFixedSize(150, 300);
        // The focus would repaint the view too (its focus frame); these tests count the paints its data asks for.
        wave->setFocusPolicy(Qt::NoFocus);
        splitter.resize(700, 420);
        splitter.show();
        if (!QTest::qWaitForWindowExposed(&splitter))
            qWarning("the practice window was not exposed");
        wave->OnInitialUpdate();
    }
    // Closes the form first, as its frame does (it saves while the settings are still there).
    void destroyForm() {
        form->OnDestroy();
        delete form;
        form = nullptr;
    }
    ~PracticeWindow() { delete form; }

    // The views' initial update as the frame does it: the waveform view's has run already.
    // The initial update, and the models it plays played out.
    void initialUpdate() {
        settle();
        form->OnInitialUpdate();
        TestEnvironment::finishSounds();
    }
    // Lets the models that play run out and pending paints happen, and starts counting afresh.
    void settle() {
        TestEnvironment::finishSounds();
        QTest::qWait(20);
        wave->paints = 0;
    }
    // Whether the waveform view painted since settle().
    bool repainted() {
        TestEnvironment::finishSounds();
        QTest::qWait(20);
        return wave->paints > 0;
    }
    QListWidget* list() const { return form->sentenceList(); }
    QComboBox* combo() const { return form->unitComboBox(); }
};

QString relative(const TestEnvironment& env, const QString& path) {
    return path.startsWith(env.root()) ? path.mid(env.root().size() + 1) : path;
}

QString fileOf(const TestEnvironment& env, const CSoundPlayer* player) {
    return player ? relative(env, player->fileName()) : QStringLiteral("-");
}

// The wave settings and the players' files, relative to the test's folder.
QString state(const TestEnvironment& env, const CPracticeView* form) {
    return QStringLiteral("M1=%1 M2=%2 OWN=%3 | p1=%4 p2=%5 own=%6")
        .arg(relative(env, settings::readString(settings::ModelWave1)),
             relative(env, settings::readString(settings::ModelWave2)),
             relative(env, settings::readString(settings::OwnWave)), fileOf(env, form ? form->m_pModel1 : nullptr),
             fileOf(env, form ? form->m_pModel2 : nullptr), fileOf(env, form ? form->m_pOwn : nullptr));
}

// What the sound layer was asked to do, each request with the state of the settings and players at that moment.
class SoundLog {
public:
    SoundLog(const TestEnvironment& env, const PracticeWindow* window, bool real = false)
        : m_env(env) {
        m_clock.start();
        platform::setSoundObserver(
            [this, window](const platform::SoundEvent& e) {
                const QString what = e.kind == platform::SoundEvent::Pause ? QStringLiteral("pause %1").arg(e.seconds)
                                     : e.kind == platform::SoundEvent::Stop
                                         ? QStringLiteral("stop %1").arg(relative(m_env, e.path))
                                         : QStringLiteral("play %1").arg(relative(m_env, e.path));
                m_entries << what + QStringLiteral(" [") + state(m_env, window ? window->form : nullptr) +
                                 QLatin1Char(']');
                m_times << m_clock.elapsed();
                if (m_onEvent)
                    m_onEvent(e);
            },
            real);
    }
    ~SoundLog() { platform::setSoundObserver({}, true); }

    const QStringList& entries() const { return m_entries; }
    const QList<qint64>& times() const { return m_times; }
    void clear() {
        m_entries.clear();
        m_times.clear();
    }
    void onEvent(std::function<void(const platform::SoundEvent&)> f) { m_onEvent = std::move(f); }

private:
    const TestEnvironment& m_env;
    QStringList m_entries;
    QList<qint64> m_times;
    QElapsedTimer m_clock;
    std::function<void(const platform::SoundEvent&)> m_onEvent;
};

QStringList itemTexts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// The item of the sentence with that text (without its margins); null unless there is exactly one.
QListWidgetItem* sentenceItem(const QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found =
        list->findItems(QLatin1Char(' ') + text + QLatin1Char(' '), Qt::MatchStartsWith);
    return found.size() == 1 ? found.first() : nullptr;
}

int selectedRow(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

CNoticePopup* visibleNotice() {
    for (QWidget* w : QApplication::allWidgets()) {
        if (auto* notice = qobject_cast<CNoticePopup*>(w); notice && notice->isVisible())
            return notice;
    }
    return nullptr;
}

bool waitCursorOn() {
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

// The bars of a WAVE file in the own recording's band: how many stand out of the centre line.
int barsAboveSilence(const QString& path) {
    const WaveBars bars = WaveBars::fromFile(path, QRect(0, 2100, 4000, 500));
    int count = 0;
    for (const QRect& bar : bars.bars)
        count += bar.height() > 0 ? 1 : 0;
    return count;
}

// Every file under dir, relative to it.
QStringList filesUnder(const QString& dir) {
    QStringList files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(dir).relativeFilePath(it.next());
    files.sort();
    return files;
}

// The unit of the LoadSentence cases. Record 0 holds the sentence the window starts on (both models exist);
// record 1 the cases.
void writeCaseCourse(TestEnvironment& env) {
    env.storeDirectories();
    writeBlank(env);
    writeCourse(
        env,
        {{QStringLiteral("u1"),
          QStringLiteral("Unit one"),
          {record({QStringLiteral("Start")}, {QStringLiteral("start")}),
           record({QStringLiteral("Both"), QStringLiteral("First only"), QStringLiteral("Second only"),
                   QStringLiteral("Neither")},
                  {QStringLiteral("both"), QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("none")}),
           record({QStringLiteral("Recorded before"), QStringLiteral("No key"), QStringLiteral("Key not plain")},
                  {QStringLiteral("existing"), QString(), QStringLiteral("../evil")})}}});
    for (const char* key : {"start", "both", "first", "existing"})
        writeModel(env, QStringLiteral("u1"), 'a', QLatin1String(key), 1000);
    for (const char* key : {"start", "both", "second", "existing"})
        writeModel(env, QStringLiteral("u1"), 'b', QLatin1String(key), 2000);
    // The model a sound key that is not plain would name if it were joined as it stands.
    writeFile(env.courseDirectory() + QStringLiteral("/u1/a-../evil.wav"), sound(3000));
}

// A 16-bit mono 22050 Hz tone of ms milliseconds.
QByteArray tone(int ms, double hz) {
    QList<int> values;
    const int frames = 22050 * ms / 1000;
    for (int i = 0; i < frames; ++i)
        values << int(std::lround(10000 * std::sin(2 * M_PI * hz * i / 22050)));
    return wavefixture::pcm16(values);
}

// The practice window of the real program (app, started here) on units, whose sentences with the given sound keys
// have both models; once the models of its start sentence have played. Null when the window did not open.
CPracticeView* openProgramPractice(TestEnvironment& env, CTrainerApp& app, const QList<UnitSpec>& units,
                                   const QStringList& keysWithModels) {
    env.storeDirectories();
    settings::writeInt(settings::TipsOff, 1);
    if (!app.InitInstance())
        return nullptr;
    env.storeDirectories(); // start-up writes the program's own folder
    writeBlank(env);
    writeCourse(env, units);
    for (const QString& key : keysWithModels) {
        writeModel(env, units.first().stem, 'a', key, 1000);
        writeModel(env, units.first().stem, 'b', key, 2000);
    }
    app.mainFrame()->SendCommand(res::ID_OPEN_KIND3);
    platform::CMDIChildWnd* frame = app.mainFrame()->MDIGetActive();
    auto* form = frame ? dynamic_cast<CPracticeView*>(frame->GetActiveView()) : nullptr;
    TestEnvironment::finishSounds();
    return form;
}

} // namespace

class TestPracticeView : public QObject {
    Q_OBJECT
private slots:
    void templateFollowsTheScreenHeight_data();
    void templateFollowsTheScreenHeight();
    void layoutFitsThePane_data();
    void layoutFitsThePane();
    void pathsTakePlainNamesOnly_data();
    void pathsTakePlainNamesOnly();
    void fillsTheSentenceList_data();
    void fillsTheSentenceList();
    void sentenceItemsKeepTheirFields();
    void fillsTheUnitCombo_data();
    void fillsTheUnitCombo();
    void initialUpdate();
    void loadSentenceOrder_data();
    void loadSentenceOrder();
    void separatorsInASentenceStayInIt_data();
    void separatorsInASentenceStayInIt();
    void emptyUnitOnlyClearsTheSettings();
    void recordIndexBeyondTheUnit();
    void preparingTheOwnRecording_data();
    void preparingTheOwnRecording();
    void sentenceChangeSavesFirst();
    void mouseLoadsOnceAndAgainOnTheSameItem();
    void unitChangeSavesAndLoadsNothing();
    void updateNotificationWritesTheMarker();
    void closingTheWindowKeepsTheRecording();
    void practiceWindowOfTheProgram();
    void aChosenSentenceIsShownFromItsStart();
    void panesAndPlayersFitTheScreen_data();
    void panesAndPlayersFitTheScreen();
    void theLearnersPaneWidthsAreKept();
    void realModelsPlayToTheirEnd();
    void recordingThroughTheMicrophone_data();
    void recordingThroughTheMicrophone();
    void shadowingLoop_data();
    void shadowingLoop();
    void closingWhileRecording_data();
    void closingWhileRecording();
};

// ---- form and layout ----------------------------------------------------------------------------------------------

void TestPracticeView::templateFollowsTheScreenHeight_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("templateId");
    QTest::addRow("640 x 480") << 640 << 480 << 15010;
    QTest::addRow("800 x 480") << 800 << 480 << 15010;
    QTest::addRow("800 x 600") << 800 << 600 << 15011;
    QTest::addRow("1024 x 768") << 1024 << 768 << 15011;
    QTest::addRow("640 x 400") << 640 << 400 << 15011;
}

void TestPracticeView::templateFollowsTheScreenHeight() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, templateId);
    TestEnvironment env;
    env.setScreen(width, height);
    CPracticeView form;
    QCOMPARE(form.templateId(), templateId);
    for (int id : {CPracticeView::IDC_SENTENCES, CPracticeView::IDC_UNITS, CPracticeView::IDC_MODEL1,
                   CPracticeView::IDC_MODEL2, CPracticeView::IDC_OWN})
        QVERIFY2(platform::findControl(form.form(), id), qPrintable(QString::number(id)));
    QVERIFY(platform::findControl<QListWidget>(form.form(), CPracticeView::IDC_SENTENCES));
    QVERIFY(platform::findControl<QComboBox>(form.form(), CPracticeView::IDC_UNITS));
}

// Rows: the screen and the size of the right pane on it (the left pane, the borders, the menu, tool and status
// bars taken off).
void TestPracticeView::layoutFitsThePane_data() {
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<int>("screenHeight");
    QTest::addColumn<QSize>("pane");
    QTest::addRow("640 x 480") << 640 << 480 << QSize(490, 330);
    QTest::addRow("800 x 600") << 800 << 600 << QSize(630, 450);
    QTest::addRow("1024 x 768") << 1024 << 768 << QSize(810, 620);
}

void TestPracticeView::layoutFitsThePane() {
    QFETCH(int, screenWidth);
    QFETCH(int, screenHeight);
    QFETCH(QSize, pane);
    TestEnvironment env;
    env.setScreen(screenWidth, screenHeight);
    writeCaseCourse(env);
    PracticeWindow window;
    window.initialUpdate();
    window.form->setFixedSize(pane);
    QTest::qWait(50);
    // Twice: for a sentence that can be recorded, and for one that cannot, whose reason is shown.
    for (const char* sentence : {"", "Neither"}) {
        if (*sentence) {
            QListWidgetItem* item = sentenceItem(window.list(), QLatin1String(sentence));
            QVERIFY(item);
            window.list()->setCurrentItem(item);
            QTest::qWait(50);
            QVERIFY(window.form->ownReasonLabel()->isVisible());
        }

        const QRect page = window.form->form()->rect();
        QList<QWidget*> controls;
        for (int id : {CPracticeView::IDC_UNITS, CPracticeView::IDC_SENTENCES, CPracticeView::IDC_MODEL1,
                       CPracticeView::IDC_MODEL2, CPracticeView::IDC_OWN})
            controls << platform::findControl(window.form->form(), id);
        if (window.form->ownReasonLabel()->isVisible())
            controls << window.form->ownReasonLabel();
        for (QWidget* c : controls) {
            const QRect r(c->mapTo(window.form->form(), QPoint(0, 0)), c->size());
            QVERIFY2(c->isVisible() && page.contains(r), qPrintable(c->objectName()));
            // At least as large as the control needs.
            QVERIFY2(c->width() >= c->minimumSizeHint().width() && c->height() >= c->minimumSizeHint().height(),
                     qPrintable(c->objectName()));
            for (QWidget* other : controls) {
                const QRect o(other->mapTo(window.form->form(), QPoint(0, 0)), other->size());
                QVERIFY2(other == c || !r.intersects(o),
                         qPrintable(c->objectName() + QLatin1Char('/') + other->objectName()));
            }
        }
        // The players fill their placeholders, and their buttons can be pressed.
        for (CSoundPlayer* player : {window.form->m_pModel1, window.form->m_pModel2, window.form->m_pOwn}) {
            QVERIFY(player);
            QCOMPARE(player->geometry(), player->parentWidget()->rect());
            for (QToolButton* button : player->findChildren<QToolButton*>()) {
                const QRect b(button->mapTo(player, QPoint(0, 0)), button->size());
                QVERIFY2(button->isVisible() && player->rect().contains(b), qPrintable(button->objectName()));
            }
        }
        // The list shows at least two sentences.
        QVERIFY(window.list()->viewport()->height() >= 2 * window.list()->sizeHintForRow(0));
    }
}

void TestPracticeView::pathsTakePlainNamesOnly_data() {
    QTest::addColumn<QString>("unitKey");
    QTest::addColumn<QString>("soundKey");
    QTest::addColumn<QString>("userDirectory");
    QTest::addColumn<QString>("first"); // empty: no path
    QTest::addColumn<QString>("learner");
    QTest::addColumn<QString>("own");
    const QString user = QStringLiteral("/home/learner/data/");
    QTest::addRow("plain names") << "u1"
                                 << "k1" << user << "/course/u1/a-k1.wav"
                                 << "/home/learner/data/u1"
                                 << "/home/learner/data/u1/k1.wav";
    QTest::addRow("user folder without a trailing separator") << "u1"
                                                              << "k1"
                                                              << "/home/learner/data"
                                                              << "/course/u1/a-k1.wav"
                                                              << "/home/learner/data/u1"
                                                              << "/home/learner/data/u1/k1.wav";
    QTest::addRow("a unit named like a sibling of the user folder") << "data2"
                                                                    << "k1" << user << "/course/data2/a-k1.wav"
                                                                    << "/home/learner/data/data2"
                                                                    << "/home/learner/data/data2/k1.wav";
    QTest::addRow("no user folder") << "u1"
                                    << "k1"
                                    << ""
                                    << "/course/u1/a-k1.wav"
                                    << ""
                                    << "";
    const QStringList bad = {QStringLiteral("../x"),
                             QStringLiteral("/abs"),
                             QStringLiteral("..\\x"),
                             QStringLiteral("C:x"),
                             QString(),
                             QStringLiteral("a\x01"
                                            "b"),
                             QStringLiteral("."),
                             QStringLiteral(".."),
                             QStringLiteral("elevenbytes")};
    for (const QString& name : bad) {
        const QString shown = QString(name).replace(QChar(1), QStringLiteral("^A"));
        QTest::addRow("unit key '%s'", qPrintable(shown)) << name << "k1" << user << ""
                                                          << ""
                                                          << "";
        QTest::addRow("sound key '%s'", qPrintable(shown)) << "u1" << name << user << ""
                                                           << "/home/learner/data/u1"
                                                           << "";
    }
}

void TestPracticeView::pathsTakePlainNamesOnly() {
    QFETCH(QString, unitKey);
    QFETCH(QString, soundKey);
    QFETCH(QString, userDirectory);
    QFETCH(QString, first);
    QFETCH(QString, learner);
    QFETCH(QString, own);
    QCOMPARE(firstModelPath(QStringLiteral("/course"), unitKey, soundKey), first);
    QCOMPARE(secondModelPath(QStringLiteral("/course"), unitKey, soundKey),
             first.isEmpty() ? QString() : QString(first).replace(QStringLiteral("/a-"), QStringLiteral("/b-")));
    QCOMPARE(learnerUnitDirectory(userDirectory, unitKey), learner);
    QCOMPARE(ownRecordingPath(userDirectory, unitKey, soundKey), own);
    if (!own.isEmpty())
        QVERIFY(own.startsWith(QDir::cleanPath(userDirectory) + QLatin1Char('/')));
    QCOMPARE(blankRecordingPath(QStringLiteral("/opt/trainer/")), QStringLiteral("/opt/trainer/blank.wav"));
}

// ---- the lists ----------------------------------------------------------------------------------------------------

void TestPracticeView::fillsTheSentenceList_data() {
    QTest::addColumn<QList<QStringList>>("records"); // the four texts of each record
    QTest::addColumn<int>("recordIndex");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("selected");
    const QList<QStringList> two = {{"a", "b", "", "d"}, {"e", "f", "g", ""}};
    QTest::addRow("last sentence of record 0") << two << 0 << QStringList{"a", "b", "d", "e", "f", "g"} << 2;
    QTest::addRow("last non-empty sentence of record 1") << two << 1 << QStringList{"a", "b", "d", "e", "f", "g"} << 5;
    QTest::addRow("record index beyond the unit: record 0")
        << two << 7 << QStringList{"a", "b", "d", "e", "f", "g"} << 2;
    QTest::addRow("record index equal to the count: record 0")
        << two << 2 << QStringList{"a", "b", "d", "e", "f", "g"} << 2;
    QTest::addRow("negative record index: record 0") << two << -1 << QStringList{"a", "b", "d", "e", "f", "g"} << 2;
    QTest::addRow("an empty record contributes nothing")
        << QList<QStringList>{{"a"}, {"", "", "", ""}, {"", "", "c", ""}} << 1 << QStringList{"a", "c"} << -1;
    QTest::addRow("empty unit") << QList<QStringList>{} << 0 << QStringList{} << -1;
}

void TestPracticeView::fillsTheSentenceList() {
    QFETCH(QList<QStringList>, records);
    QFETCH(int, recordIndex);
    QFETCH(QStringList, items);
    QFETCH(int, selected);
    TestEnvironment env;
    env.storeDirectories();
    QList<UnitRecord> unit;
    for (int i = 0; i < records.size(); ++i) {
        QStringList keys;
        for (int j = 1; j <= 4; ++j)
            keys << QStringLiteral("r%1s%2").arg(i).arg(j);
        unit << record(records[i], keys);
    }
    writeCourse(env, {{QStringLiteral("u1"), QStringLiteral("Unit"), unit}});
    settings::writeInt(settings::RecordIndex1, recordIndex);
    PracticeWindow window;
    SoundLog log(env, &window);
    window.initialUpdate();

    QStringList texts;
    for (const QString& item : itemTexts(window.list()))
        texts << GetTextField(item, 1).trimmed();
    QCOMPARE(texts, items);
    QCOMPARE(selectedRow(window.list()), selected);
    // Each item carries the sound key of its own entry.
    for (int i = 0; i < window.list()->count(); ++i) {
        const QString key = GetTextField(window.list()->item(i)->text(), 2);
        const int r = key.mid(1, key.indexOf(QLatin1Char('s')) - 1).toInt();
        const int j = key.mid(key.indexOf(QLatin1Char('s')) + 1).toInt();
        QCOMPARE(records.value(r).value(j - 1), items[i]);
    }
    // The stored record index is not corrected.
    QCOMPARE(platform::profile().readInt(settings::RecordIndex1.section, settings::RecordIndex1.entry, -99),
             recordIndex);
}

void TestPracticeView::sentenceItemsKeepTheirFields() {
    const QString item = CPracticeView::sentenceItemText(QStringLiteral("¡Hola!"), QStringLiteral("hola"));
    QCOMPARE(item, QStringLiteral(" ¡Hola! \thola\t"));
    QCOMPARE(GetTextField(item, 1), QStringLiteral(" ¡Hola! "));
    QCOMPARE(GetTextField(item, 2), QStringLiteral("hola"));
    QCOMPARE(GetTextField(item, 3), QString());

    // The list draws the sound key at a tab stop: 500 quarters of the font's average character width, so the item
    // is wider than that.
    TestEnvironment env;
    PracticeWindow window;
    window.initialUpdate();
    window.list()->addItem(item);
    const QFontMetrics metrics(window.list()->font());
    const int average =
        (metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) /
        2;
    const int firstStop = 500 * average / 4;
    const int width = window.list()->sizeHintForColumn(0);
    QVERIFY2(width > firstStop && width < firstStop + metrics.horizontalAdvance(QStringLiteral("hola")) + 20,
             qPrintable(QStringLiteral("item %1 px wide, first tab stop at %2 px").arg(width).arg(firstStop)));
}

void TestPracticeView::fillsTheUnitCombo_data() {
    QTest::addColumn<bool>("secondCourse");
    QTest::addColumn<int>("unitIndex");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("firstSentence"); // of the list, empty when the list is empty
    QTest::addRow("first course, unit 1") << false << 1 << QStringList{"Eins", "Zwei", "Drei"} << 1 << "one-2";
    QTest::addRow("second course, unit 1") << true << 1 << QStringList{"Vier", "Fünf"} << 1 << "two-2";
    QTest::addRow("unit index beyond the catalogue") << false << 5 << QStringList{"Eins", "Zwei", "Drei"} << -1 << "";
    QTest::addRow("negative unit index: unit 0") << false << -1 << QStringList{"Eins", "Zwei", "Drei"} << 0 << "one-1";
}

void TestPracticeView::fillsTheUnitCombo() {
    QFETCH(bool, secondCourse);
    QFETCH(int, unitIndex);
    QFETCH(QStringList, titles);
    QFETCH(int, selected);
    QFETCH(QString, firstSentence);
    TestEnvironment env;
    env.storeDirectories();
    writeCourse(env, {{"c1u1", "Eins", {record({"one-1"})}},
                      {"c1u2", "Zwei", {record({"one-2"})}},
                      {"c1u3", "Drei", {record({"one-3"})}}});
    writeCourse(env, {{"c2u1", "Vier", {record({"two-1"})}}, {"c2u2", "Fünf", {record({"two-2"})}}}, true);
    // The position of the other course points elsewhere.
    settings::writeInt(secondCourse ? settings::UnitIndex1 : settings::UnitIndex2, 0);
    settings::writeInt(secondCourse ? settings::UnitIndex2 : settings::UnitIndex1, unitIndex);
    if (secondCourse)
        settings::writeString(settings::ActiveCourse, QLatin1String(settings::kSecondCourseKey));
    PracticeWindow window;
    window.initialUpdate();
    QStringList items;
    for (int i = 0; i < window.combo()->count(); ++i)
        items << window.combo()->itemText(i);
    QCOMPARE(items, titles);
    QCOMPARE(window.combo()->currentIndex(), selected);
    QCOMPARE(window.form->m_nUnit, unitIndex < 0 ? 0 : unitIndex); // a negative index reads as its default
    QCOMPARE(window.list()->count() ? GetTextField(window.list()->item(0)->text(), 1).trimmed() : QString(),
             firstSentence);
}

// ---- initial update and loading -----------------------------------------------------------------------------------

void TestPracticeView::initialUpdate() {
    TestEnvironment env;
    writeCaseCourse(env);
    PracticeWindow window;
    SoundLog log(env, &window);
    // While the models play the last marker is written.
    QStringList during;
    log.onEvent([&](const platform::SoundEvent&) {
        CNoticePopup* notice = visibleNotice();
        during << QStringLiteral("%1 | %2 | %3")
                      .arg(notice ? notice->findChild<QLabel*>()->text() : QStringLiteral("no notice"))
                      .arg(waitCursorOn() ? QStringLiteral("wait cursor") : QStringLiteral("no wait cursor"))
                      .arg(settings::readString(settings::MarkerPractice));
    });
    window.initialUpdate();

    // The first model starts before the notice goes; the window is the learner's again while the rest plays.
    const QString marker = platform::loadString(IDS_PRACTICE_MARKER1 + 4);
    const QString busy = platform::loadString(res::IDS_NOTICE) + QStringLiteral(" | wait cursor | ") + marker;
    const QString free = QStringLiteral("no notice | no wait cursor | ") + marker;
    QCOMPARE(during, (QStringList{busy, free, free}));
    QVERIFY(!visibleNotice());
    QVERIFY(!waitCursorOn());
    QCOMPARE(settings::readString(settings::MarkerPractice), platform::loadString(15034));
    QVERIFY(!platform::loadString(15030).isEmpty());

    // The list font: face and height of text type 15 (a character cell of 30 pixels).
    QCOMPARE(window.form->m_font.family(), GetTypeFont(15).strFace);
    QCOMPARE(GetTypeFont(15).nHeight, 30);
    QCOMPARE(window.list()->font(), window.form->m_font);
    QVERIFY(window.form->m_font.pixelSize() > 20 && window.form->m_font.pixelSize() <= 30);
    QCOMPARE(window.form->m_font.weight(), QFont::Normal);
    QVERIFY(!window.form->m_font.italic());

    // Three players in their placeholders; only the own one records.
    const int ids[3] = {CPracticeView::IDC_MODEL1, CPracticeView::IDC_MODEL2, CPracticeView::IDC_OWN};
    CSoundPlayer* players[3] = {window.form->m_pModel1, window.form->m_pModel2, window.form->m_pOwn};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(players[i]);
        QCOMPARE(players[i]->parentWidget(), platform::findControl(window.form->form(), ids[i]));
        QCOMPARE(players[i]->findChild<QToolButton*>(QStringLiteral("recordButton")) != nullptr, i == 2);
    }
    // The sentence of record 0 is loaded.
    QCOMPARE(selectedRow(window.list()), 0);
    QCOMPARE(settings::readString(settings::WaveTitle), QStringLiteral(" Start "));
    QCOMPARE(settings::readString(settings::UnitName), QStringLiteral("u1"));
    QCOMPARE(state(env, window.form), QStringLiteral("M1=course/u1/a-start.wav M2=course/u1/b-start.wav "
                                                     "OWN=user/u1/start.wav | p1=course/u1/a-start.wav "
                                                     "p2=course/u1/b-start.wav own=user/u1/start.wav"));
}

// Rows: the sentence chosen after the start sentence (whose models and own recording the players then hold), what
// the sound layer was asked, each with the settings and players at that moment, and the state afterwards.
void TestPracticeView::loadSentenceOrder_data() {
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("repainted");
    QTest::addColumn<int>("reason"); // why the sentence cannot be recorded; 0 when it can

    const QString start = QStringLiteral("p1=course/u1/a-start.wav p2=course/u1/b-start.wav own=user/u1/start.wav");
    const auto a = [](const char* key) { return QStringLiteral("course/u1/a-%1.wav").arg(QLatin1String(key)); };
    const auto b = [](const char* key) { return QStringLiteral("course/u1/b-%1.wav").arg(QLatin1String(key)); };
    const auto own = [](const char* key) { return QStringLiteral("user/u1/%1.wav").arg(QLatin1String(key)); };

    QTest::addRow("both models")
        << "Both"
        << QStringList{QStringLiteral("play %1 [M1=%1 M2= OWN= | %2]").arg(a("both"), start),
                       QStringLiteral("pause 2 [M1=%1 M2= OWN= | %2]").arg(a("both"), start),
                       QStringLiteral("play %1 [M1=%2 M2=%1 OWN=%3 | p1=%2 p2=course/u1/b-start.wav own=%3]")
                           .arg(b("both"), a("both"), own("both"))}
        << QStringLiteral("M1=%1 M2=%2 OWN=%3 | p1=%1 p2=%2 own=%3").arg(a("both"), b("both"), own("both")) << true
        << 0;
    QTest::addRow("only the first model")
        << "First only"
        << QStringList{QStringLiteral("play %1 [M1=%1 M2= OWN= | %2]").arg(a("first"), start),
                       QStringLiteral("pause 2 [M1=%1 M2= OWN= | %2]").arg(a("first"), start)}
        << QStringLiteral("M1=%1 M2= OWN=%2 | p1=%1 p2=course/u1/b-start.wav own=%2").arg(a("first"), own("first"))
        << true << 0;
    QTest::addRow("only the second model: the own recording after it, no pause")
        << "Second only" << QStringList{QStringLiteral("play %1 [M1= M2=%1 OWN= | %2]").arg(b("second"), start)}
        << QStringLiteral("M1= M2=%1 OWN=%2 | p1=course/u1/a-start.wav p2=%1 own=%2").arg(b("second"), own("second"))
        << true << 0;
    // The own player would record into the start sentence's sound with nowhere to save it: it is closed, and the
    // learner is told why.
    const QString keptModels = QStringLiteral("p1=course/u1/a-start.wav p2=course/u1/b-start.wav own=");
    QTest::addRow("neither model: nothing played or opened, nothing to record")
        << "Neither" << QStringList{} << QStringLiteral("M1= M2= OWN= | %1").arg(keptModels) << true
        << IDS_PRACTICE_NO_MODEL;
    QTest::addRow("an own recording made before")
        << "Recorded before"
        << QStringList{QStringLiteral("play %1 [M1=%1 M2= OWN= | %2]").arg(a("existing"), start),
                       QStringLiteral("pause 2 [M1=%1 M2= OWN= | %2]").arg(a("existing"), start),
                       QStringLiteral("play %1 [M1=%2 M2=%1 OWN=%3 | p1=%2 p2=course/u1/b-start.wav own=%3]")
                           .arg(b("existing"), a("existing"), own("existing"))}
        << QStringLiteral("M1=%1 M2=%2 OWN=%3 | p1=%1 p2=%2 own=%3").arg(a("existing"), b("existing"), own("existing"))
        << true << 0;
    QTest::addRow("no sound key: cleared, no repaint, nothing to record")
        << "No key" << QStringList{} << QStringLiteral("M1= M2= OWN= | %1").arg(keptModels) << false
        << IDS_PRACTICE_NO_SOUND_KEY;
    QTest::addRow("a sound key that is not plain reads as none")
        << "Key not plain" << QStringList{} << QStringLiteral("M1= M2= OWN= | %1").arg(keptModels) << false
        << IDS_PRACTICE_NO_SOUND_KEY;
}

void TestPracticeView::loadSentenceOrder() {
    QFETCH(QString, sentence);
    QFETCH(QStringList, log);
    QFETCH(QString, after);
    QFETCH(bool, repainted);
    QFETCH(int, reason);
    TestEnvironment env;
    writeCaseCourse(env);
    const QByteArray recordedBefore = sound(-1234, 60);
    writeFile(ownPath(env, QStringLiteral("u1"), QStringLiteral("existing")), recordedBefore);
    PracticeWindow window;
    SoundLog sounds(env, &window);
    window.initialUpdate();
    const QStringList userFilesBefore = filesUnder(env.userDirectory());
    sounds.clear();
    // Stale values of an earlier sentence are cleared.
    settings::writeString(settings::ModelWave1, QStringLiteral("stale"));
    settings::writeString(settings::ModelWave2, QStringLiteral("stale"));
    settings::writeString(settings::OwnWave, QStringLiteral("stale"));
    settings::writeString(settings::UnitName, QStringLiteral("stale"));

    QListWidgetItem* item = sentenceItem(window.list(), sentence);
    QVERIFY(item);
    {
        const QSignalBlocker blocker(window.list());
        window.list()->setCurrentItem(item);
    }
    window.settle();
    window.form->LoadSentence();
    TestEnvironment::finishSounds();

    QCOMPARE(sounds.entries(), log);
    QCOMPARE(state(env, window.form), after);
    QCOMPARE(settings::readString(settings::WaveTitle), QLatin1Char(' ') + sentence + QLatin1Char(' '));
    QCOMPARE(settings::readString(settings::UnitName), QStringLiteral("u1"));
    QCOMPARE(window.repainted(), repainted);
    // Record is offered exactly when the take has a file to go to; otherwise the form says why.
    QCOMPARE(window.form->m_pOwn->findChild<QToolButton*>(QStringLiteral("recordButton"))->isEnabled(), !reason);
    QCOMPARE(window.form->ownReasonLabel()->isVisible(), reason != 0);
    if (reason) {
        QCOMPARE(window.form->ownReasonLabel()->text(), platform::loadString(reason));
        QCOMPARE(window.form->ownReasonLabel()->textFormat(), Qt::PlainText);
        QVERIFY(!window.form->m_pOwn->Record());
    }

    // The own recording: made from the blank one where it was missing, left as it was where it existed; nothing
    // else is created under the learner's folder.
    const QString own = settings::readString(settings::OwnWave);
    QStringList expectedFiles = userFilesBefore;
    if (!own.isEmpty() && !expectedFiles.contains(QDir(env.userDirectory()).relativeFilePath(own))) {
        expectedFiles << QDir(env.userDirectory()).relativeFilePath(own);
        expectedFiles.sort();
        QCOMPARE(readFile(own), blankBytes());
    }
    QCOMPARE(filesUnder(env.userDirectory()), expectedFiles);
    QCOMPARE(readFile(ownPath(env, QStringLiteral("u1"), QStringLiteral("existing"))), recordedBefore);
    if (sentence == QLatin1String("Recorded before"))
        QCOMPARE(window.form->m_pOwn->sound().samples(),
                 platform::WaveSound(platform::PcmFormat{1, 22050, 16}, recordedBefore.mid(44)).samples());
}

void TestPracticeView::separatorsInASentenceStayInIt_data() {
    QTest::addColumn<QString>("text");  // the entry text in the unit file
    QTest::addColumn<QString>("title"); // the sentence as the window takes it
    QTest::addRow("tabs") << QStringLiteral("tab\tr1s2\there") << QStringLiteral("tab r1s2 here");
    QTest::addRow("line feeds") << QStringLiteral("line\nr1s2\nfeed") << QStringLiteral("line r1s2 feed");
    QTest::addRow("carriage returns") << QStringLiteral("car\rr1s2\rreturn") << QStringLiteral("car r1s2 return");
    QTest::addRow("a tab after the key") << QStringLiteral("r1s2\t") << QStringLiteral("r1s2 ");
}

// A sentence of the unit file holding another sentence's sound key between separators: the window loads the
// sentence's own recordings and keeps the learner's recording under its own key.
void TestPracticeView::separatorsInASentenceStayInIt() {
    QFETCH(QString, text);
    QFETCH(QString, title);
    TestEnvironment env;
    env.storeDirectories();
    writeBlank(env);
    // The window starts on the last sentence of record 0.
    writeCourse(env, {{QStringLiteral("u1"),
                       QStringLiteral("Unit"),
                       {record({text}, {QStringLiteral("own")}),
                        record({QStringLiteral("Other")}, {QStringLiteral("r1s2")})}}});
    for (const char* key : {"own", "r1s2"}) {
        writeModel(env, QStringLiteral("u1"), 'a', QLatin1String(key));
        writeModel(env, QStringLiteral("u1"), 'b', QLatin1String(key));
    }
    PracticeWindow window;
    SoundLog sounds(env, &window);
    window.initialUpdate();
    QCOMPARE(selectedRow(window.list()), 0);

    QCOMPARE(state(env, window.form),
             QStringLiteral("M1=course/u1/a-own.wav M2=course/u1/b-own.wav OWN=user/u1/own.wav | "
                            "p1=course/u1/a-own.wav p2=course/u1/b-own.wav own=user/u1/own.wav"));
    QVERIFY(!QFileInfo::exists(ownPath(env, QStringLiteral("u1"), QStringLiteral("r1s2"))));
    const QString item = window.list()->item(0)->text();
    QCOMPARE(GetTextField(item, 1), QLatin1Char(' ') + title + QLatin1Char(' '));
    QCOMPARE(GetTextField(item, 2), QStringLiteral("own"));
    QCOMPARE(settings::readString(settings::WaveTitle), QLatin1Char(' ') + title + QLatin1Char(' '));
}

void TestPracticeView::emptyUnitOnlyClearsTheSettings() {
    TestEnvironment env;
    env.storeDirectories();
    writeBlank(env);
    writeCourse(env, {{QStringLiteral("u1"), QStringLiteral("Empty"), {}}});
    writeModel(env, QStringLiteral("u1"), 'a', QStringLiteral("k"));
    settings::writeString(settings::ModelWave1, QStringLiteral("stale"));
    settings::writeString(settings::ModelWave2, QStringLiteral("stale"));
    settings::writeString(settings::OwnWave, QStringLiteral("stale"));
    settings::writeString(settings::WaveTitle, QStringLiteral("stale"));
    PracticeWindow window;
    SoundLog log(env, &window);
    window.initialUpdate();
    QCOMPARE(window.list()->count(), 0);
    QCOMPARE(selectedRow(window.list()), -1);
    QCOMPARE(log.entries(), QStringList());
    QCOMPARE(state(env, window.form), QStringLiteral("M1= M2= OWN= | p1= p2= own="));
    QCOMPARE(settings::readString(settings::WaveTitle, QStringLiteral("absent")), QString());
    QCOMPARE(settings::readString(settings::UnitName), QStringLiteral("u1"));
    QVERIFY(!window.repainted());
    QCOMPARE(filesUnder(env.userDirectory()), QStringList());
}

void TestPracticeView::recordIndexBeyondTheUnit() {
    TestEnvironment env;
    env.storeDirectories();
    writeBlank(env);
    writeCourse(env, {{QStringLiteral("u1"),
                       QStringLiteral("Unit"),
                       {record({"r0 one", "r0 two", "", ""}, {"k01", "k02"}), record({"r1 one"}, {"k11"})}}});
    writeModel(env, QStringLiteral("u1"), 'a', QStringLiteral("k02"));
    writeModel(env, QStringLiteral("u1"), 'b', QStringLiteral("k02"));
    settings::writeInt(settings::RecordIndex1, 7);
    PracticeWindow window;
    SoundLog log(env, &window);
    window.initialUpdate();
    QCOMPARE(window.form->m_nRecord, 0);
    QCOMPARE(selectedRow(window.list()), 1);
    QCOMPARE(settings::readString(settings::WaveTitle), QStringLiteral(" r0 two "));
    QCOMPARE(log.entries().size(), 3);
    QVERIFY(log.entries()[0].startsWith(QStringLiteral("play course/u1/a-k02.wav ")));
    QVERIFY(log.entries()[1].startsWith(QStringLiteral("pause 2 ")));
    QVERIFY(log.entries()[2].startsWith(QStringLiteral("play course/u1/b-k02.wav ")));
    QVERIFY(window.repainted());
}

// Rows: how the learner's folder and the blank recording are, and what preparing the own recording then does.
void TestPracticeView::preparingTheOwnRecording_data() {
    QTest::addColumn<QString>("userDirectory"); // relative to the test's folder; "-" for an empty setting
    QTest::addColumn<bool>("blank");
    QTest::addColumn<QString>("ownWave"); // relative, empty for none
    QTest::addColumn<bool>("opened");
    QTest::addRow("the unit folder is made") << "user/" << true << "user/u1/k.wav" << true;
    QTest::addRow("the user folder itself is made") << "new/learner/" << true << "new/learner/u1/k.wav" << true;
    QTest::addRow("user folder stored without a separator") << "user" << true << "user/u1/k.wav" << true;
    QTest::addRow("no blank recording: nothing to open") << "user/" << false << "user/u1/k.wav" << false;
    QTest::addRow("no user folder: no own recording") << "-" << true << "" << false;
}

void TestPracticeView::preparingTheOwnRecording() {
    QFETCH(QString, userDirectory);
    QFETCH(bool, blank);
    QFETCH(QString, ownWave);
    QFETCH(bool, opened);
    TestEnvironment env;
    env.storeDirectories();
    settings::writeString(settings::UserDirectory, userDirectory == QLatin1String("-")
                                                       ? QString()
                                                       : env.root() + QLatin1Char('/') + userDirectory);
    if (blank)
        writeBlank(env);
    writeCourse(env, {{QStringLiteral("u1"), QStringLiteral("Unit"), {record({"one"}, {"k"})}}});
    writeModel(env, QStringLiteral("u1"), 'a', QStringLiteral("k"));
    const QStringList before = filesUnder(env.root());
    PracticeWindow window;
    window.initialUpdate();

    const QString own = settings::readString(settings::OwnWave);
    QCOMPARE(relative(env, own), ownWave);
    QVERIFY(!own.contains(QStringLiteral("//")));
    QCOMPARE(window.form->m_pOwn->fileName(), opened ? own : QString());
    QCOMPARE(window.form->m_pOwn->mode(), opened ? CSoundPlayer::Stopped : CSoundPlayer::NotOpen);
    QStringList expected = before;
    if (opened) {
        QCOMPARE(readFile(own), blankBytes());
        QVERIFY(QFileInfo(own).isWritable());
        expected << ownWave;
        expected.sort();
    }
    QCOMPARE(filesUnder(env.root()).filter(QRegularExpression(QStringLiteral("^(?!config/)"))),
             expected.filter(QRegularExpression(QStringLiteral("^(?!config/)"))));
    // Saving what cannot be opened writes nothing.
    QCOMPARE(window.form->SaveRecording(), opened);
    if (!opened && !own.isEmpty())
        QVERIFY(!QFileInfo::exists(own));
}

// ---- changing the sentence and the unit -----------------------------------------------------------------------------

void TestPracticeView::sentenceChangeSavesFirst() {
    TestEnvironment env;
    writeCaseCourse(env);
    PracticeWindow window;
    SoundLog log(env, &window);
    window.initialUpdate();
    const QString startOwn = ownPath(env, QStringLiteral("u1"), QStringLiteral("start"));
    QCOMPARE(window.form->m_pOwn->fileName(), startOwn);
    // The file changes on disk behind the player's back: saving writes the player's sound back.
    writeFile(startOwn, sound(77, 10));
    QStringList savedAtFirstPlay;
    log.onEvent([&](const platform::SoundEvent&) {
        if (savedAtFirstPlay.isEmpty())
            savedAtFirstPlay << (readFile(startOwn) == blankBytes() ? QStringLiteral("saved")
                                                                    : QStringLiteral("not saved"));
    });
    log.clear();
    window.settle();
    window.list()->setFocus();
    QTest::keyClick(window.list(), Qt::Key_Down); // to "Both"
    TestEnvironment::finishSounds();
    QCOMPARE(savedAtFirstPlay, QStringList{QStringLiteral("saved")});
    QCOMPARE(log.entries().size(), 3);
    QVERIFY(log.entries()[0].startsWith(QStringLiteral("play course/u1/a-both.wav ")));
    QCOMPARE(settings::readString(settings::WaveTitle), QStringLiteral(" Both "));
    QVERIFY(window.repainted());
}

void TestPracticeView::mouseLoadsOnceAndAgainOnTheSameItem() {
    TestEnvironment env;
    writeCaseCourse(env);
    PracticeWindow window;
    SoundLog log(env, &window);
    window.initialUpdate();
    log.clear();
    QListWidget* list = window.list();
    const auto click = [&](int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        QTest::qWait(20);
        TestEnvironment::finishSounds();
    };
    const auto plays = [&] { return log.entries().filter(QRegularExpression(QStringLiteral("^play "))).size(); };
    click(2); // "First only": one model
    QCOMPARE(selectedRow(list), 2);
    QCOMPARE(plays(), 1);
    QCOMPARE(settings::readString(settings::WaveTitle), QStringLiteral(" First only "));
    click(2); // the same sentence again: loaded again
    QCOMPARE(plays(), 2);
    click(1); // "Both"
    QCOMPARE(plays(), 4);
    QCOMPARE(settings::readString(settings::WaveTitle), QStringLiteral(" Both "));
}

void TestPracticeView::unitChangeSavesAndLoadsNothing() {
    TestEnvironment env;
    env.storeDirectories();
    writeBlank(env);
    writeCourse(env, {{QStringLiteral("u1"), QStringLiteral("Erste"), {record({"one"}, {"k1"})}},
                      {QStringLiteral("u2"), QStringLiteral("Zweite"), {record({"two a", "two b"}, {"k2a", "k2b"})}}});
    writeModel(env, QStringLiteral("u1"), 'a', QStringLiteral("k1"));
    writeModel(env, QStringLiteral("u2"), 'a', QStringLiteral("k2b"));
    settings::writeInt(settings::UnitIndex1, 0);
    PracticeWindow window;
    SoundLog log(env, &window);
    window.initialUpdate();
    const QString own = ownPath(env, QStringLiteral("u1"), QStringLiteral("k1"));
    QCOMPARE(settings::readString(settings::OwnWave), own);
    writeFile(own, sound(55, 8));
    const QString before = state(env, window.form);
    log.clear();
    window.settle();

    window.combo()->setCurrentIndex(1);
    QCOMPARE(window.form->m_nUnit, 1);
    // Saved, though nothing was recorded; nothing played, nothing loaded.
    QCOMPARE(readFile(own), blankBytes());
    QCOMPARE(log.entries(), QStringList());
    QCOMPARE(state(env, window.form), before);
    QCOMPARE(itemTexts(window.list()),
             (QStringList{QStringLiteral(" two a \tk2a\t"), QStringLiteral(" two b \tk2b\t")}));
    QCOMPARE(selectedRow(window.list()), 1);
    // The position is not written; the notice has come and gone.
    QCOMPARE(settings::readInt(settings::UnitIndex1, -1), 0);
    QVERIFY(!platform::profile().contains(settings::RecordIndex1.section, settings::RecordIndex1.entry));
    QVERIFY(!visibleNotice());
    QVERIFY(!waitCursorOn());
    // The save repainted the waveform view.
    QVERIFY(window.repainted());
    // The highlighted sentence of the new unit is loaded when the learner picks it.
    QTest::mouseClick(window.list()->viewport(), Qt::LeftButton, {},
                      window.list()->visualItemRect(window.list()->item(1)).center());
    QTRY_COMPARE(settings::readString(settings::WaveTitle), QStringLiteral(" two b "));
    QCOMPARE(settings::readString(settings::UnitName), QStringLiteral("u2"));
    QVERIFY(log.entries().value(0).startsWith(QStringLiteral("play course/u2/a-k2b.wav ")));
}

void TestPracticeView::updateNotificationWritesTheMarker() {
    TestEnvironment env;
    writeCaseCourse(env);
    PracticeWindow window;
    window.initialUpdate();
    const QString wave = settings::readString(settings::OwnWave);
    window.form->GetDocument()->UpdateAllViews(nullptr);
    QCOMPARE(settings::readString(settings::MarkerPractice), platform::loadString(IDS_PRACTICE_MARKER_UPDATE));
    QVERIFY(!platform::loadString(IDS_PRACTICE_MARKER_UPDATE).isEmpty());
    QCOMPARE(settings::readString(settings::OwnWave), wave);
}

// Closing the window saves the own recording as changing the sentence does (the players' sounds die with them).
void TestPracticeView::closingTheWindowKeepsTheRecording() {
    TestEnvironment env;
    writeCaseCourse(env);
    PracticeWindow window;
    window.initialUpdate();
    const QString own = settings::readString(settings::OwnWave);
    QVERIFY(!own.isEmpty());
    writeFile(own, sound(99, 4));
    QPointer<CSoundPlayer> player = window.form->m_pOwn;
    window.destroyForm();
    QVERIFY(!player);
    QCOMPARE(readFile(own), blankBytes());
}

// The real program's window: the practice frame holds the waveform view and this form; a unit change captions
// the main window and the child frame.
void TestPracticeView::practiceWindowOfTheProgram() {
    TestEnvironment env;
    CTrainerApp app;
    env.storeDirectories();
    settings::writeInt(settings::TipsOff, 1);
    QVERIFY(app.InitInstance());
    env.storeDirectories(); // start-up writes the program's own folder
    writeBlank(env);
    writeCourse(env, {{QStringLiteral("u1"), QStringLiteral("Erste"), {record({"one"}, {"k1"})}},
                      {QStringLiteral("u2"), QStringLiteral("Zweite"), {record({"two"}, {"k2"})}}});
    writeModel(env, QStringLiteral("u1"), 'a', QStringLiteral("k1"));
    SoundLog log(env, nullptr);
    app.mainFrame()->SendCommand(res::ID_OPEN_KIND3);
    platform::CMDIChildWnd* frame = app.mainFrame()->MDIGetActive();
    QVERIFY(frame);
    QVERIFY(qobject_cast<CPracticeFrame*>(frame));
    auto* form = dynamic_cast<CPracticeView*>(frame->GetActiveView());
    QVERIFY(form);
    QVERIFY(qobject_cast<CWaveView*>(static_cast<CPracticeFrame*>(frame)->m_wndSplitter.GetPane(0, 0)));
    TestEnvironment::finishSounds();
    QCOMPARE(log.entries().size(), 2); // model A and the pause
    QCOMPARE(frame->GetWindowText(), QStringLiteral("Erste"));

    app.mainFrame()->SetWindowText(QStringLiteral("something else"));
    form->unitComboBox()->setCurrentIndex(1);
    QCOMPARE(app.mainFrame()->GetWindowText(), QStringLiteral("Pronunciation"));
    QCOMPARE(frame->GetWindowText(), QStringLiteral("Zweite"));
    QCOMPARE(log.entries().size(), 2);

    // Leaving the window saves the own recording.
    const QString own = ownPath(env, QStringLiteral("u1"), QStringLiteral("k1"));
    writeFile(own, sound(5, 5));
    app.mainFrame()->CloseExerciseDocument();
    QVERIFY(app.mainFrame()->childFrames().isEmpty());
    QCOMPARE(readFile(own), blankBytes());
}

// ---- against the test audio server --------------------------------------------------------------------------------

void TestPracticeView::realModelsPlayToTheirEnd() {
    if (!hasTestAudioServer())
        QSKIP("no test audio server (PULSE_SERVER is unset): run ./test");
    TestEnvironment env;
    env.storeDirectories();
    writeBlank(env);
    writeCourse(env, {{QStringLiteral("u1"), QStringLiteral("Unit"), {record({"one"}, {"k"})}}});
    writeFile(modelPath(env, QStringLiteral("u1"), 'a', QStringLiteral("k")), tone(600, 440));
    writeFile(modelPath(env, QStringLiteral("u1"), 'b', QStringLiteral("k")), tone(600, 660));
    PracticeWindow window;
    platform::setClockOverride({}); // the pause waits for the real clock
    SoundLog log(env, &window, true);
    QElapsedTimer clock;
    clock.start();
    window.initialUpdate();
    const qint64 end = clock.elapsed();

    const QStringList kinds = [&] {
        QStringList k;
        for (const QString& e : log.entries())
            k << e.section(QLatin1Char(' '), 0, 1);
        return k;
    }();
    QCOMPARE(kinds, (QStringList{QStringLiteral("play course/u1/a-k.wav"), QStringLiteral("pause 2"),
                                 QStringLiteral("play course/u1/b-k.wav")}));
    const QList<qint64>& t = log.times();
    const QString figures = QStringLiteral("play A at %1 ms, pause at %2 ms, play B at %3 ms, done at %4 ms")
                                .arg(t[0])
                                .arg(t[1])
                                .arg(t[2])
                                .arg(end);
    // Each model plays to its end (600 ms), the pause lasts between one and two seconds.
    qInfo().noquote() << figures;
    QVERIFY2(t[1] - t[0] >= 550, qPrintable(figures));
    QVERIFY2(t[2] - t[1] >= 950 && t[2] - t[1] <= 2200, qPrintable(figures));
    QVERIFY2(end - t[2] >= 550, qPrintable(figures));
    QCOMPARE(window.form->m_pModel2->fileName(), modelPath(env, QStringLiteral("u1"), 'b', QStringLiteral("k")));
}

// Rows: the sentence the learner chooses after the start sentence, and why it cannot be recorded (0: it can). A
// take is saved as soon as the recording stops, and the waveform view draws it right then; a sentence whose take
// would have no file offers no Record and says why, and nothing the microphone hears reaches any file.
void TestPracticeView::recordingThroughTheMicrophone_data() {
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<int>("reason");
    QTest::addRow("both models") << "Both" << 0;
    QTest::addRow("only the second model") << "Second only" << 0;
    QTest::addRow("no model") << "Neither" << IDS_PRACTICE_NO_MODEL;
    QTest::addRow("no sound key") << "No key" << IDS_PRACTICE_NO_SOUND_KEY;
}

void TestPracticeView::recordingThroughTheMicrophone() {
    if (!hasTestAudioServer())
        QSKIP("no test audio server (PULSE_SERVER is unset): run ./test");
    QFETCH(QString, sentence);
    QFETCH(int, reason);
    const QString fifo = qEnvironmentVariable("TRAINER_TEST_MIC_FIFO");
    QVERIFY2(!fifo.isEmpty() && QFileInfo::exists(fifo), "the test audio server has no microphone FIFO");
    TestEnvironment env;
    writeCaseCourse(env);
    PracticeWindow window;
    SoundLog log(env, &window); // the models are not played
    window.initialUpdate();
    const QString startOwn = ownPath(env, QStringLiteral("u1"), QStringLiteral("start"));
    QCOMPARE(settings::readString(settings::OwnWave), startOwn);
    const auto choose = [&](const QString& text) {
        QListWidgetItem* item = sentenceItem(window.list(), text);
        QVERIFY(item);
        window.list()->setCurrentItem(item);
        QCOMPARE(settings::readString(settings::WaveTitle), QLatin1Char(' ') + text + QLatin1Char(' '));
        TestEnvironment::finishSounds(); // the real models play to their end
    };
    choose(sentence);
    CSoundPlayer* own = window.form->m_pOwn;
    auto* record = own->findChild<QToolButton*>(QStringLiteral("recordButton"));
    QVERIFY(record);
    const QString path = settings::readString(settings::OwnWave);
    const QStringList userFiles = filesUnder(env.userDirectory());

    if (reason) {
        // The microphone stays unfed here: what it heard while nobody records would wait in its pipe for the next
        // test that records.
        QVERIFY(path.isEmpty());
        QVERIFY(!record->isEnabled());
        QTest::mouseClick(record, Qt::LeftButton);
        QVERIFY(!own->Record());
        QTest::qWait(500);
        QVERIFY(!own->isRecording());
        QVERIFY(window.form->ownReasonLabel()->isVisible());
        QCOMPARE(window.form->ownReasonLabel()->text(), platform::loadString(reason));
        // Nothing was written anywhere, the start sentence's recording included.
        choose(QStringLiteral("Both"));
        QCOMPARE(readFile(startOwn), blankBytes());
        QStringList expected = userFiles + QStringList{QStringLiteral("u1/both.wav")};
        expected.sort();
        QCOMPARE(filesUnder(env.userDirectory()), expected);
        QCOMPARE(readFile(settings::readString(settings::OwnWave)), blankBytes());
        // The next sentence can be recorded again.
        QVERIFY(record->isEnabled());
        QVERIFY(!window.form->ownReasonLabel()->isVisible());
        return;
    }
    QCOMPARE(own->fileName(), path);
    QCOMPARE(barsAboveSilence(path), 0); // the blank recording
    QVERIFY(!window.form->ownReasonLabel()->isVisible());
    MicFeeder mic(fifo);
    QVERIFY(mic.isOpen());
    QTest::mouseClick(record, Qt::LeftButton);
    QVERIFY2(own->isRecording(), qPrintable(own->stateText()));
    mic.start();
    QTRY_VERIFY_WITH_TIMEOUT(own->stateText().startsWith(QStringLiteral("● Recording 0:01.")), 5000);

    // The learner stops, and nothing else: the take is in its file and drawn at the next paint.
    QList<int> barsAtPaint;
    window.settle();
    window.wave->onPaint = [&] { barsAtPaint << barsAboveSilence(settings::readString(settings::OwnWave)); };
    QTest::mouseClick(record, Qt::LeftButton);
    mic.stop();
    QVERIFY(!own->isRecording());
    QCOMPARE(settings::readString(settings::OwnWave), path);
    QTRY_VERIFY_WITH_TIMEOUT(!barsAtPaint.isEmpty(), 1000);
    window.wave->onPaint = {};
    platform::WaveSound saved;
    QVERIFY(saved.read(path));
    QCOMPARE(saved.format(), (platform::PcmFormat{1, 22050, 16}));
    QVERIFY2(saved.durationMs() >= 900, qPrintable(QString::number(saved.durationMs())));
    qInfo().noquote() << QStringLiteral("recorded %1 ms; %2 of 2000 bars above the centre line at the first paint")
                             .arg(saved.durationMs())
                             .arg(barsAtPaint.first());
    QVERIFY2(barsAtPaint.first() > 500,
             qPrintable(QStringLiteral("%1 of 2000 bars above the centre line").arg(barsAtPaint.first())));

    // Another sentence and back: the take is kept.
    const QByteArray take = readFile(path);
    choose(QStringLiteral("Start"));
    choose(sentence);
    QCOMPARE(readFile(path), take);
    QCOMPARE(own->sound().samples(), saved.samples());
}

// The real program on a unit of three sentences, the second without any model recording, each fed the microphone's
// tone throughout: Ctrl+L from the first sentence runs the loop over the two that can be shadowed, in the sound
// layer's order, each take running to the models' length plus 1.5 s and landing in the sentence's history and in
// its newest take. Rows: the step at which Escape is pressed instead (none: the loop runs to its end). Escape stops
// the sound that plays and drops the take being recorded; nothing follows.
void TestPracticeView::shadowingLoop_data() {
    QTest::addColumn<int>("escapeAt"); // a ShadowingLoop::Step of the last sentence; Idle for none
    QTest::addRow("to the end") << int(ShadowingLoop::Idle);
    QTest::addRow("escape at model A") << int(ShadowingLoop::ListenModelA);
    QTest::addRow("escape at your turn") << int(ShadowingLoop::YourTurn);
    QTest::addRow("escape at your take") << int(ShadowingLoop::YourTake);
    QTest::addRow("escape at model B") << int(ShadowingLoop::ListenModelB);
}

void TestPracticeView::shadowingLoop() {
    if (!hasTestAudioServer())
        QSKIP("no test audio server (PULSE_SERVER is unset): run ./test");
    QFETCH(int, escapeAt);
    const QString fifo = qEnvironmentVariable("TRAINER_TEST_MIC_FIFO");
    QVERIFY2(!fifo.isEmpty() && QFileInfo::exists(fifo), "the test audio server has no microphone FIFO");
    TestEnvironment env;
    CTrainerApp app;
    CPracticeView* form = openProgramPractice(
        env, app,
        {{QStringLiteral("u1"), QStringLiteral("Unit"), {record({"one", "two", "three"}, {"k1", "k2", "k3"})}}},
        {QStringLiteral("k1"), QStringLiteral("k3")});
    QVERIFY(form);
    auto* frame = qobject_cast<CPracticeFrame*>(app.mainFrame()->MDIGetActive());
    QVERIFY(frame);
    form->sentenceList()->setCurrentRow(0);
    TestEnvironment::finishSounds();
    env.clearSounds();

    ShadowingLoop* loop = form->shadowingLoop();
    QSignalSpy finished(loop, &ShadowingLoop::finished);
    QSignalSpy kept(frame->m_pComparePane, &ComparePane::takeKept);
    QStringList statusSeen;
    QPixmap shot;
    connect(loop, &ShadowingLoop::stepChanged, form, [&](ShadowingLoop::Step step) {
        statusSeen << form->loopStatusLabel()->text();
        if (step == ShadowingLoop::YourTurn && shot.isNull())
            QTimer::singleShot(300, form, [&] { shot = frame->grab(); });
        if (step == escapeAt && loop->sentence() == 2)
            QTimer::singleShot(step == ShadowingLoop::YourTurn ? 500 : 0, form,
                               [&] { app.mainFrame()->commandAction(res::ID_STEP_STOP)->trigger(); });
    });
    MicFeeder mic(fifo);
    QVERIFY(mic.isOpen());
    mic.start();
    QTest::keyClick(form, Qt::Key_L, Qt::ControlModifier);
    QVERIFY(loop->isRunning());
    QVERIFY(finished.wait(30000));
    mic.stop();
    QCOMPARE(finished.first().first().toBool(), escapeAt == ShadowingLoop::Idle);
    QVERIFY(!loop->isRunning());
    QVERIFY(!form->m_pOwn->isRecording());
    QCOMPARE(form->loopStatusLabel()->text(),
             escapeAt == ShadowingLoop::Idle ? platform::loadString(IDS_PRACTICE_LOOP_DONE) : QString());
    if (!shot.isNull()) {
        QDir().mkpath(QStringLiteral(TRAINER_BINARY_DIR "/screenshots"));
        shot.save(QStringLiteral(TRAINER_BINARY_DIR "/screenshots/practice-loop-offscreen.png"));
    }

    const auto model = [&](char speaker, const char* key) {
        return QStringLiteral("play ") + modelPath(env, QStringLiteral("u1"), speaker, QLatin1String(key));
    };
    const auto take = [&](const char* key) {
        return QStringLiteral("play ") + ownPath(env, QStringLiteral("u1"), QLatin1String(key));
    };
    const QStringList round1 = {model('a', "k1"), take("k1"), model('b', "k1")};
    const QStringList round3 = {model('a', "k3"), take("k3"), model('b', "k3")};
    QStringList expected = round1;
    switch (escapeAt) {
    case ShadowingLoop::Idle:
        expected += round3;
        break;
    case ShadowingLoop::ListenModelA:
        expected << round3[0] << QStringLiteral("stop ") + round3[0].mid(5);
        break;
    case ShadowingLoop::YourTurn:
        expected << round3[0];
        break;
    case ShadowingLoop::YourTake:
        expected << round3[0] << round3[1] << QStringLiteral("stop ") + round3[1].mid(5);
        break;
    case ShadowingLoop::ListenModelB:
        expected << round3 << QStringLiteral("stop ") + round3[2].mid(5);
        break;
    }
    QCOMPARE(env.soundLogSoFar(), expected);
    // The sentence the loop is at is the one chosen in the list.
    QCOMPARE(form->sentenceList()->currentRow(), 2);
    QCOMPARE(settings::readString(settings::WaveTitle), QStringLiteral(" three "));

    // Every take the loop kept is the newest take and in the history; a take cut short is neither.
    const bool thirdKept = escapeAt == ShadowingLoop::Idle || escapeAt == ShadowingLoop::YourTake ||
                           escapeAt == ShadowingLoop::ListenModelB;
    QTRY_COMPARE_WITH_TIMEOUT(kept.size(), thirdKept ? 2 : 1, 20000);
    for (const char* key : {"k1", "k3"}) {
        const QString own = ownPath(env, QStringLiteral("u1"), QLatin1String(key));
        const TakeHistory history(TakeHistory::directoryForTake(own));
        const bool keptHere = QLatin1String(key) == QLatin1String("k1") || thirdKept;
        QCOMPARE(history.takes().size(), keptHere ? 1 : 0);
        if (!keptHere) {
            QCOMPARE(readFile(own), blankBytes());
            continue;
        }
        QCOMPARE(readFile(history.pathOf(history.takes().first())), readFile(own));
        platform::WaveSound saved;
        QVERIFY(saved.read(own));
        // The models last 2 ms: the take is recorded for 1.5 s of the clock (the microphone hears the tone throughout,
        // so only that limit ends it). On a loaded machine the event loop may look at the clock late, and what the
        // microphone had buffered comes on top, so only the lower bound is checked here; the fakes check the limit.
        qInfo().noquote() << QStringLiteral("take of %1: %2 ms").arg(QLatin1String(key)).arg(saved.durationMs());
        QVERIFY2(saved.durationMs() >= 1200, qPrintable(QString::number(saved.durationMs())));
    }
    QVERIFY(!QFileInfo::exists(ownPath(env, QStringLiteral("u1"), QStringLiteral("k2"))));
    QCOMPARE(statusSeen.mid(0, 4), (QStringList{platform::loadString(IDS_PRACTICE_LOOP_MODEL_A),
                                                platform::loadString(IDS_PRACTICE_LOOP_YOUR_TURN),
                                                platform::loadString(IDS_PRACTICE_LOOP_YOUR_TAKE),
                                                platform::loadString(IDS_PRACTICE_LOOP_MODEL_B)}));
    // At once, in the same turn as the stop: a microphone stopped and then deleted with its player crashed inside
    // Qt Multimedia.
    app.mainFrame()->CloseExerciseDocument();
}

// The window closes while a take is being recorded. Recorded with the record button, the take is saved as the
// newest take and kept in the history, as a take that the learner stopped is; recorded by the shadowing loop, it is
// cut short and dropped, as Escape drops it.
void TestPracticeView::closingWhileRecording_data() {
    QTest::addColumn<bool>("byTheLoop");
    QTest::addRow("the record button") << false;
    QTest::addRow("the shadowing loop") << true;
}

void TestPracticeView::closingWhileRecording() {
    if (!hasTestAudioServer())
        QSKIP("no test audio server (PULSE_SERVER is unset): run ./test");
    QFETCH(bool, byTheLoop);
    const QString fifo = qEnvironmentVariable("TRAINER_TEST_MIC_FIFO");
    QVERIFY2(!fifo.isEmpty() && QFileInfo::exists(fifo), "the test audio server has no microphone FIFO");
    TestEnvironment env;
    CTrainerApp app;
    CPracticeView* form = openProgramPractice(
        env, app, {{QStringLiteral("u1"), QStringLiteral("Unit"), {record({"one"}, {"k1"})}}}, {QStringLiteral("k1")});
    QVERIFY(form);
    MicFeeder mic(fifo);
    QVERIFY(mic.isOpen());
    mic.start();
    if (byTheLoop)
        form->OnShadowingLoop();
    else
        QVERIFY(form->m_pOwn->Record());
    QTRY_VERIFY_WITH_TIMEOUT(form->m_pOwn->stateText().startsWith(QStringLiteral("● Recording 0:01.")), 5000);
    app.mainFrame()->CloseExerciseDocument();
    mic.stop();
    QVERIFY(app.mainFrame()->childFrames().isEmpty());
    const QString own = ownPath(env, QStringLiteral("u1"), QStringLiteral("k1"));
    const TakeHistory history(TakeHistory::directoryForTake(own));
    const QList<Take> takes = history.takes();
    if (byTheLoop) {
        QCOMPARE(readFile(own), blankBytes());
        QVERIFY(takes.isEmpty());
        return;
    }
    platform::WaveSound saved;
    QVERIFY(saved.read(own));
    QVERIFY2(saved.durationMs() >= 900, qPrintable(QString::number(saved.durationMs())));
    QCOMPARE(takes.size(), 1);
    QCOMPARE(readFile(history.pathOf(takes.first())), readFile(own));
}

// The waveform view was scrolled to the end of the last band: the sentence chosen next is shown from its title and
// its first band.
void TestPracticeView::aChosenSentenceIsShownFromItsStart() {
    TestEnvironment env;
    writeCaseCourse(env);
    PracticeWindow window;
    window.initialUpdate();
    QScrollBar* across = window.wave->horizontalScrollBar();
    QScrollBar* down = window.wave->verticalScrollBar();
    QVERIFY(across->maximum() > 0 && down->maximum() > 0);
    across->setValue(across->maximum());
    down->setValue(down->maximum());
    window.list()->setFocus();
    QTest::keyClick(window.list(), Qt::Key_Down);
    TestEnvironment::finishSounds();
    QCOMPARE(window.wave->GetScrollPosition(), QPoint(0, 0));
}

namespace {

// The practice window of the program on a screen of the given size, the main window as large as the screen.
struct ProgramPracticeWindow {
    explicit ProgramPracticeWindow(TestEnvironment& env) {
        env.storeDirectories();
        settings::writeInt(settings::TipsOff, 1);
        ok = app.InitInstance();
        env.storeDirectories();
        writeCaseCourse(env);
        const platform::ScreenInfo screen = platform::screenInfo();
        app.mainFrame()->showNormal();
        app.mainFrame()->setGeometry(0, 0, screen.width, screen.height);
        open();
    }
    void open() {
        app.mainFrame()->SendCommand(res::ID_OPEN_KIND3);
        frame = qobject_cast<CPracticeFrame*>(app.mainFrame()->MDIGetActive());
        form = frame ? dynamic_cast<CPracticeView*>(frame->GetActiveView()) : nullptr;
        TestEnvironment::finishSounds();
        QTest::qWait(50);
    }
    void close() {
        app.mainFrame()->CloseExerciseDocument();
        frame = nullptr;
        form = nullptr;
    }
    CTrainerApp app;
    bool ok = false;
    CPracticeFrame* frame = nullptr;
    CPracticeView* form = nullptr;
};

} // namespace

void TestPracticeView::panesAndPlayersFitTheScreen_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addRow("640 x 480") << 640 << 480;
    QTest::addRow("800 x 600") << 800 << 600;
    QTest::addRow("1024 x 768") << 1024 << 768;
}

// Each of the three panes is at least as wide as it needs, the waveform view is the widest on the larger screens,
// and every control of the three players lies inside its player and the player inside the form.
void TestPracticeView::panesAndPlayersFitTheScreen() {
    QFETCH(int, width);
    QFETCH(int, height);
    TestEnvironment env;
    env.setScreen(width, height);
    ProgramPracticeWindow window(env);
    QVERIFY(window.ok);
    QVERIFY(window.form);
    const QSplitter& splitter = window.frame->m_wndSplitter;
    QCOMPARE(splitter.count(), 3);
    const QList<int> sizes = splitter.sizes();
    for (int i = 0; i < 3; ++i) {
        QWidget* pane = splitter.widget(i);
        QVERIFY2(sizes[i] >= std::max(pane->minimumWidth(), pane->minimumSizeHint().width()),
                 qPrintable(QStringLiteral("pane %1: %2").arg(i).arg(sizes[i])));
    }
    if (height > 480)
        QVERIFY2(sizes[0] >= sizes[1] && sizes[0] >= sizes[2], qPrintable(QString::number(sizes[0])));
    const QRect page = window.form->form()->rect();
    for (CSoundPlayer* player : {window.form->m_pModel1, window.form->m_pModel2, window.form->m_pOwn}) {
        QVERIFY(player && player->isVisible());
        const QRect p(player->mapTo(window.form->form(), QPoint(0, 0)), player->size());
        QVERIFY2(page.contains(p), qPrintable(player->accessibleName()));
        QList<QWidget*> controls;
        for (QWidget* c : player->findChildren<QToolButton*>())
            controls << c;
        for (QWidget* c : player->findChildren<QSlider*>())
            controls << c;
        QVERIFY(controls.size() >= 3);
        for (QWidget* c : controls) {
            const QRect r(c->mapTo(player, QPoint(0, 0)), c->size());
            QVERIFY2(c->isVisible() && player->rect().contains(r) && c->width() >= c->minimumSizeHint().width(),
                     qPrintable(player->accessibleName() + QLatin1Char('/') + c->objectName()));
        }
    }
}

// The learner drags the splitter between the comparison pane and the form: the next practice window, and the next
// start, open with the widths the learner left.
void TestPracticeView::theLearnersPaneWidthsAreKept() {
    TestEnvironment env;
    env.setScreen(1024, 768);
    ProgramPracticeWindow window(env);
    QVERIFY(window.ok && window.frame);
    QSplitterHandle* handle = window.frame->m_wndSplitter.handle(2);
    QVERIFY(handle);
    const QList<int> before = window.frame->m_wndSplitter.sizes();
    const QPoint at = handle->rect().center();
    auto send = [handle](QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, p, handle->mapToGlobal(p), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(handle, &event);
    };
    send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, at - QPoint(60, 0), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at - QPoint(60, 0), Qt::LeftButton, Qt::NoButton);
    const QList<int> dragged = window.frame->m_wndSplitter.sizes();
    QCOMPARE(dragged[0], before[0]);
    QCOMPARE(dragged[1], before[1] - 60);
    window.close();
    platform::profile().reload();
    window.open();
    QVERIFY(window.frame);
    QCOMPARE(window.frame->m_wndSplitter.sizes(), dragged);
}

QTEST_MAIN(TestPracticeView)
#include "tst_practiceview.moc"
