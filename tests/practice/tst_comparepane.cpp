// The comparison pane of the practice window: what it compares (the take against each model, on the model's time
// axis), what it says about takes that cannot give a figure, and that it computes on a worker thread, once per
// change of the files.

#include "WaveFixture.h"
#include "common/TestFixture.h"
#include "core/Settings.h"
#include "platform/Resources.h"
#include "practice/ComparePane.h"
#include "practice/TakeComparison.h"
#include "practice/TakeHistory.h"
#include "practice/TakesDialog.h"

#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>

using namespace voice;

namespace {

QString demoRecording(const char* name) {
    // TRAINER_BINARY_DIR must be a string literal macro, because it is pasted to the literal
    // beside it at compile time. The tests need the course recordings to be present in that build
    // folder.
    return QStringLiteral(TRAINER_BINARY_DIR "/bin/course/saludos/") + QLatin1String(name);
}

// Mono 16-bit PCM at 16 kHz: seconds of silence, or of a tone at hz.
QByteArray tone(double seconds, double hz, double amplitude) {
    QList<int> values;
    // The count is cut to whole samples: 2 seconds give 32000 values, 61 seconds 976000.
    const int n = int(seconds * 16000);
    values.reserve(n);
    // The amplitude is a fraction of full scale, so 0.002 peaks at about 66 of 32767, and an
    // amplitude or frequency of 0 gives only zeros. Keep it at 1 or below: samples16 keeps the low
    // 16 bits, so a larger value would wrap round.
    for (int i = 0; i < n; ++i)
        values << int(std::lround(amplitude * 32767 * std::sin(2 * M_PI * hz * i / 16000.0)));
    // The file is put together here because wave() and pcm16() leave the rate at 22050 Hz. With
    // that header a tone computed for 16000 Hz would read as shorter and higher.
    return wavefixture::riff(wavefixture::chunk("fmt ", wavefixture::format(1, 1, 16, 16000)) +
                             wavefixture::chunk("data", wavefixture::samples16(values)));
}

} // namespace

// The first two tests call the comparison functions directly and need no event loop. The others
// drive a ComparePane and wait for its signals, each in a TestEnvironment of its own.
class TestComparePane : public QObject {
    Q_OBJECT
private slots:
    void sameTakeFollowsTheModel();
    void warpTakesTheLoudestAndTheMeanPitch();
    // Qt Test calls the function ending in _data first, then runs the test of the same name once
    // per row.
    void takesWithoutAFigure_data();
    void takesWithoutAFigure();
    void longTakeIsComparedOverItsFirstMinute();
    void paneComputesOffTheUiThreadOncePerChange();
    void paneReadsTheSettings();
    void aSavedTakeIsKeptWithItsFigures();
    void takesCanBeComparedAndDeleted();
};

void TestComparePane::sameTakeFollowsTheModel() {
    const QString a = demoRecording("a-r1s1.wav");
    const QString b = demoRecording("b-r1s1.wav");
    // The file of model A is also the take, so the result against A is known beforehand: a figure
    // of 100. Model B is another recording and has to come out lower.
    const TakeComparison c = compareTake(a, b, a);
    QVERIFY(c.models[0].ok && c.models[1].ok && c.take.ok);
    QVERIFY(c.against[0].compared && c.against[1].compared);
    QCOMPARE(c.against[0].comparison.figure, 100);
    // A figure of -1 stands for none, so the lower bound checks that there is one at all.
    QVERIFY(c.against[1].comparison.figure >= 0 && c.against[1].comparison.figure < 100);
    // On model A's own time axis the take is model A: the same loudness and pitch frame for frame.
    const VoiceFeatures& model = c.models[0].features;
    const WarpedTake& warped = c.against[0].warped;
    // The warped curves hold only the model's voiced stretch: index i there is frame voiceStart +
    // i of the model, as the loop below reads it.
    QCOMPARE(int(warped.levelDb.size()), model.voiceFrameCount());
    int voiced = 0;
    for (int i = 0; i < model.voiceFrameCount(); ++i) {
        QCOMPARE(warped.levelDb[std::size_t(i)], model.levelDb[std::size_t(model.voiceStart + i)]);
        const float own = c.models[0].semitones[std::size_t(model.voiceStart + i)];
        // NaN marks a frame without pitch. Both sides must agree on it before the values are
        // compared, since a difference with NaN never passes the tolerance test.
        QCOMPARE(std::isnan(warped.semitones[std::size_t(i)]), std::isnan(own));
        if (!std::isnan(own)) {
            QVERIFY(std::abs(warped.semitones[std::size_t(i)] - own) < 1e-4f);
            ++voiced;
        }
    }
    // Without this count the loop would also pass if every frame were without pitch.
    QVERIFY2(voiced > 20, "the model's pitch is drawn over its voiced part");
}

void TestComparePane::warpTakesTheLoudestAndTheMeanPitch() {
    VoiceFeatures model;
    model.frameCount = 4;
    model.nothingHeard = false;
    model.voiceStart = 1;
    // The end is exclusive: 1 to 3 covers model frames 1 and 2, so the warped curves have two
    // entries.
    model.voiceEnd = 3;
    VoiceFeatures take;
    take.frameCount = 5;
    take.nothingHeard = false;
    take.voiceStart = 0;
    take.voiceEnd = 5;
    // Model frame 1 gets the loudest of -40, -10 and -30, which is -10; model frame 2 gets the
    // louder of -20 and -50, which is -20.
    take.levelDb = {-40, -10, -30, -20, -50};
    // The median is the zero of the semitone scale: 200 Hz lies 12 above it, 100 Hz at 0 and 50 Hz
    // 12 below.
    take.medianPitchHz = 100;
    // A pitch of 0 means unvoiced and is left out of the mean. If frame 0 counted as a zero, model
    // frame 1 would come to 12 / 3 = 4 instead of 6.
    take.pitchHz = {0, 200, 100, 0, 50};
    Alignment alignment;
    // Model frame 1 pairs with take frames 0 to 2, model frame 2 with take frames 3 and 4.
    alignment.path = {{1, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}};
    const WarpedTake warped = warpOntoModel(model, take, alignment);
    QCOMPARE(warped.levelDb, (std::vector<float>{-10, -20}));
    // (12 + 0) / 2 semitones; then only the voiced frame 4, an octave down.
    QCOMPARE(warped.semitones[0], 6.0f);
    QCOMPARE(warped.semitones[1], -12.0f);
    // An alignment without a path, as a take without a figure has, gives empty curves.
    QVERIFY(warpOntoModel(model, take, Alignment()).levelDb.empty());
}

void TestComparePane::takesWithoutAFigure_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("note"); // string id the notes begin with; 0 for none
    QTest::addColumn<bool>("nothingHeard");
    QTest::addRow("silence") << tone(2, 0, 0) << true << 0 << true;
    // A steady tone at about -54 dB of full scale: not digital silence, yet it has to count as
    // nothing heard.
    QTest::addRow("faint hiss") << tone(2, 3000, 0.002) << true << 0 << true;
    QTest::addRow("no take yet") << QByteArray() << false << IDS_COMPARE_NO_TAKE << false;
    QTest::addRow("empty file") << QByteArray() << true << IDS_COMPARE_TAKE_REFUSED << false;
    // The length is passed because the bytes contain zeros; without it the array would end after
    // the fifth byte.
    QTest::addRow("not a wave") << QByteArray("RIFF\x04\0\0\0AVI ", 12) << true << IDS_COMPARE_TAKE_REFUSED << false;
    // 200 bytes keep the 44 bytes of headers and 156 bytes of samples, while the data chunk still
    // declares 32000.
    QTest::addRow("cut off") << tone(1, 220, 0.5).left(200) << true << IDS_COMPARE_TAKE_REFUSED << false;
    // The chunks are well formed here; it is the format tag 6 that the reader has to refuse.
    QTest::addRow("a-law") << wavefixture::wave(6, 1, 8, QByteArray(8000, '\x55')) << true << IDS_COMPARE_TAKE_REFUSED
                           << false;
}

void TestComparePane::takesWithoutAFigure() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, write);
    QFETCH(int, note);
    QFETCH(bool, nothingHeard);
    TestEnvironment env;
    const QString take = env.root() + QStringLiteral("/take.wav");
    if (write)
        QVERIFY(writeFile(take, bytes));
    ComparePane pane;
    // The spy is attached before the request, so the signal cannot be missed. The wait below runs
    // the event loop, through which the worker's result reaches the pane.
    QSignalSpy ready(&pane, &ComparePane::comparisonReady);
    pane.setRecordings(demoRecording("a-r1s1.wav"), demoRecording("b-r1s1.wav"), take);
    QVERIFY(ready.wait(10000));
    const TakeComparison& c = pane.comparison();
    for (int k = 0; k < 2; ++k) {
        QCOMPARE(c.against[std::size_t(k)].comparison.figure, -1);
        QVERIFY(c.against[std::size_t(k)].comparison.alignment.path.empty());
    }
    // A refused or absent take has ok false, so its nothingHeard flag is not consulted and the row
    // expects false.
    QCOMPARE(c.take.ok && c.take.features.nothingHeard, nothingHeard);
    const QString heard = platform::loadString(kNothingHeardString);
    // Silence is reported in the model's header and leaves the notes empty; a missing or refused
    // file is reported in the notes.
    QCOMPARE(pane.modelHeader(0).endsWith(heard), nothingHeard);
    if (note == 0) {
        QCOMPARE(pane.notes(), QString());
    } else if (note == IDS_COMPARE_TAKE_REFUSED) {
        // The reader's own words for the file, as the waveform view gives them.
        const VoiceReadResult read = readVoiceSound(take);
        QVERIFY(!read.ok);
        QCOMPARE(pane.notes(), platform::loadString(note).arg(read.message()));
    } else {
        QCOMPARE(pane.notes(), platform::loadString(note));
    }
    // It draws whatever it holds.
    QImage image(500, 420, QImage::Format_ARGB32);
    // The pane gets the size of the image so that all of it is painted. No pixel is checked: the
    // point is that painting copes with a result without figures.
    pane.resize(image.size());
    pane.render(&image);
}

void TestComparePane::longTakeIsComparedOverItsFirstMinute() {
    TestEnvironment env;
    const QString take = env.root() + QStringLiteral("/long.wav");
    // One second more than the minute that is compared, so the features must be marked as
    // truncated.
    QVERIFY(writeFile(take, tone(61, 180, 0.3)));
    ComparePane pane;
    QSignalSpy ready(&pane, &ComparePane::comparisonReady);
    // The empty path stands for a sentence without model B, which must be neither present nor
    // compared.
    pane.setRecordings(demoRecording("a-r1s1.wav"), QString(), take);
    // The window goes on while the minute is read and compared.
    QVERIFY(pane.isComputing());
    QVERIFY(ready.wait(20000));
    QVERIFY(pane.comparison().take.features.truncated);
    QCOMPARE(pane.notes(), platform::loadString(kTruncatedString));
    QVERIFY(pane.comparison().against[0].compared);
    QVERIFY(!pane.comparison().against[1].compared);
    QVERIFY(!pane.comparison().models[1].present);
}

void TestComparePane::paneComputesOffTheUiThreadOncePerChange() {
    TestEnvironment env;
    const QString take = env.root() + QStringLiteral("/take.wav");
    // The test overwrites the take further down, so it works on a copy and leaves the course
    // recording alone.
    QVERIFY(QFile::copy(demoRecording("a-r1s1.wav"), take));
    ComparePane pane;
    QSignalSpy ready(&pane, &ComparePane::comparisonReady);
    const QString a = demoRecording("a-r1s1.wav");
    const QString b = demoRecording("b-r1s1.wav");
    pane.setRecordings(a, b, take);
    // Asked again while it computes: the one comparison covers both.
    pane.setRecordings(a, b, take);
    QVERIFY(ready.wait(10000));
    // Leaves time for a second, unwanted comparison to report itself before the signals are
    // counted.
    QTest::qWait(200);
    QCOMPARE(ready.count(), 1);
    QCOMPARE(pane.comparison().against[0].comparison.figure, 100);
    QVERIFY(pane.modelHeader(0).contains(QStringLiteral("100")));

    // The same files again: nothing to do.
    pane.setRecordings(a, b, take);
    QVERIFY(!pane.isComputing());

    // A new take in the same file is compared anew; one asked for while another computes wins.
    QVERIFY(writeFile(take, tone(2, 0, 0)));
    // The three paths are the same as before, so the pane can notice the change only from the file
    // itself.
    pane.setRecordings(a, b, take);
    QVERIFY(pane.isComputing());
    pane.setRecordings(b, a, take);
    QVERIFY(ready.wait(10000));
    // Two in total: the comparison overtaken by the swapped models sends no signal of its own.
    // That model 0 is now b shows which request was answered.
    QCOMPARE(ready.count(), 2);
    QCOMPARE(pane.comparison().models[0].path, b);
    QVERIFY(pane.comparison().take.features.nothingHeard);
}

void TestComparePane::paneReadsTheSettings() {
    TestEnvironment env;
    settings::writeString(settings::ModelWave1, demoRecording("a-r1s2.wav"));
    settings::writeString(settings::ModelWave2, QString());
    settings::writeString(settings::OwnWave, demoRecording("b-r1s2.wav"));
    ComparePane pane;
    QSignalSpy ready(&pane, &ComparePane::comparisonReady);
    // refresh() takes the three paths from the settings written above, where setRecordings() is
    // given them.
    pane.refresh();
    QVERIFY(ready.wait(10000));
    QCOMPARE(pane.comparison().models[0].path, demoRecording("a-r1s2.wav"));
    QVERIFY(!pane.comparison().models[1].present);
    const int figure = pane.comparison().against[0].comparison.figure;
    QVERIFY2(figure >= 0 && figure <= 100, qPrintable(QString::number(figure)));
    QCOMPARE(pane.modelHeader(0),
             platform::loadString(IDS_COMPARE_FIGURE).arg(platform::loadString(IDS_COMPARE_MODEL_A)).arg(figure));
    QCOMPARE(pane.modelHeader(1), platform::loadString(IDS_COMPARE_MODEL_B));
}

void TestComparePane::aSavedTakeIsKeptWithItsFigures() {
    TestEnvironment env;
    const QString own = env.userDirectory() + QStringLiteral("saludos/r1s1.wav");
    QVERIFY(writeFile(own, readFile(demoRecording("a-r1s1.wav"))));
    settings::writeString(settings::ModelWave1, demoRecording("a-r1s1.wav"));
    settings::writeString(settings::ModelWave2, demoRecording("b-r1s1.wav"));
    settings::writeString(settings::OwnWave, own);
    ComparePane pane;
    QSignalSpy kept(&pane, &ComparePane::takeKept);
    // keepTake() returns before the take is stored. The overwriting below therefore checks that it
    // holds on to the recording as it was at the call.
    pane.keepTake(own);
    // The newest take may change at once: what is kept is what was saved.
    QVERIFY(writeFile(own, tone(1, 0, 0)));
    QVERIFY(kept.wait(10000));
    QCOMPARE(kept.first().first().toBool(), true);
    // The history folder is the path of the take without its extension. The same object is asked
    // again further down and sees the second take, so takes() must not be answered from an old
    // list.
    const TakeHistory history(env.userDirectory() + QStringLiteral("saludos/r1s1"));
    const QList<Take> takes = history.takes();
    QCOMPARE(takes.size(), 1);
    QCOMPARE(takes[0].figureA, 100);
    QVERIFY(takes[0].figureB >= 0 && takes[0].figureB < 100);
    QCOMPARE(readFile(history.pathOf(takes[0])), readFile(demoRecording("a-r1s1.wav")));
    QVERIFY(pane.findChild<QToolButton*>(QStringLiteral("takesButton"))->isEnabled());

    // A take that is no recording is kept too, without figures.
    QVERIFY(writeFile(own, "not a recording"));
    pane.keepTake(own);
    QVERIFY(kept.wait(10000));
    QCOMPARE(history.takes().size(), 2);
    // takes() lists the oldest first, so the last one is the take just kept; the dialog shows them
    // the other way round.
    QCOMPARE(history.takes().last().figureA, -1);
    QCOMPARE(history.takes().last().figureB, -1);
}

void TestComparePane::takesCanBeComparedAndDeleted() {
    TestEnvironment env;
    const QString own = env.userDirectory() + QStringLiteral("saludos/r1s1.wav");
    QVERIFY(writeFile(own, tone(1, 0, 0)));
    settings::writeString(settings::ModelWave1, demoRecording("a-r1s1.wav"));
    settings::writeString(settings::ModelWave2, demoRecording("b-r1s1.wav"));
    settings::writeString(settings::OwnWave, own);
    TakeHistory history(TakeHistory::directoryForTake(own));
    // The figures are stored as given, not computed. The takes are added oldest first, two days,
    // one day and no time ago, and the middle one has -1 for no figures.
    QVERIFY(history.add(readFile(demoRecording("b-r1s1.wav")), QDateTime::currentDateTimeUtc().addDays(-2), 55, 100));
    QVERIFY(history.add(tone(1, 0, 0), QDateTime::currentDateTimeUtc().addDays(-1), -1, -1));
    QVERIFY(history.add(readFile(demoRecording("a-r1s1.wav")), QDateTime::currentDateTimeUtc(), 100, 61));

    ComparePane pane;
    CTakesDialog dialog(history.directory(), &pane);
    QTreeWidget* list = dialog.takeList();
    QCOMPARE(list->topLevelItemCount(), 3);
    // Newest first, with its figures; a take without figures shows none.
    QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("100"));
    QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("61"));
    QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("–"));
    dialog.resize(420, 360);
    QDir().mkpath(QStringLiteral(TRAINER_BINARY_DIR "/screenshots"));
    dialog.grab().save(QStringLiteral(TRAINER_BINARY_DIR "/screenshots/takes-dialog.png"));

    // Deleting the middle one takes its file.
    list->setCurrentItem(list->topLevelItem(1));
    // The path is fetched before the click, because afterwards the chosen take is no longer in the
    // list.
    const QString middle = history.pathOf(*dialog.chosenTake());
    dialog.findChild<QPushButton*>(QStringLiteral("deleteButton"))->click();
    QCOMPARE(list->topLevelItemCount(), 2);
    QVERIFY(!QFile::exists(middle));
    QCOMPARE(history.takes().size(), 2);

    // Comparing the oldest one shows it in the pane in place of the newest take.
    QSignalSpy ready(&pane, &ComparePane::comparisonReady);
    // With the middle take gone, row 1 now holds the oldest.
    list->setCurrentItem(list->topLevelItem(1));
    const QString oldest = history.pathOf(*dialog.chosenTake());
    dialog.findChild<QPushButton*>(QStringLiteral("compareButton"))->click();
    QVERIFY(ready.wait(10000));
    QCOMPARE(pane.comparison().take.path, oldest);
    // The oldest take is a copy of model B's recording, so comparing it anew must give 100 against
    // B.
    QCOMPARE(pane.comparison().against[1].comparison.figure, 100);
    // The newest take again once the sentence's recordings change.
    pane.refresh();
    // The choice made in the dialog does not outlast a refresh: the take is again the one named in
    // the settings.
    QVERIFY(ready.wait(10000));
    QCOMPARE(pane.comparison().take.path, own);
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(TestComparePane)
#include "tst_comparepane.moc"
