#include "practice/ShadowingLoop.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Steps that log what the loop asks for, on a clock of the test's own. Sounds end only when the test says so.
class FakeSteps : public ShadowingSteps {
public:
    QStringList log;
    QList<qint64> modelMs;  // per sentence; -1: cannot be shadowed
    bool microphone = true; // recording can start
    bool keepsTakes = true; // a kept recording caught something
    QList<Sound> missing;   // sounds that play() has none of
    qint64 clock = 0;

    int sentenceCount() const override { return int(modelMs.size()); }
    qint64 chooseSentence(int index) override {
        log << QStringLiteral("choose %1").arg(index);
        return modelMs.value(index, -1);
    }
    bool play(Sound sound) override {
        if (missing.contains(sound))
            return false;
        log << QStringLiteral("play ") + name(sound);
        return true;
    }
    void stopSound() override { log << QStringLiteral("stop sound"); }
    bool startRecording() override {
        log << QStringLiteral("record");
        return microphone;
    }
    bool stopRecording(bool keep) override {
        log << (keep ? QStringLiteral("keep take at %1").arg(clock) : QStringLiteral("drop take"));
        return keep && keepsTakes;
    }
    qint64 now() const override { return clock; }

    static QString name(Sound sound) {
        return sound == ModelA ? QStringLiteral("A") : sound == Take ? QStringLiteral("take") : QStringLiteral("B");
    }
};

// Feeds the loop voice at -12 dBFS for voiceMs, then silence at -70 dBFS, in steps of 20 ms, until the take ends.
void speak(ShadowingLoop& loop, FakeSteps& steps, qint64 voiceMs) {
    const qint64 start = steps.clock;
    while (loop.step() == ShadowingLoop::YourTurn && steps.clock - start < 60'000) {
        steps.clock += 20;
        loop.inputHeard(steps.clock - start <= voiceMs ? -12.0 : -70.0);
        loop.timePassed();
    }
}

} // namespace

class TestShadowingLoop : public QObject {
    Q_OBJECT
private slots:
    void twoSentences();
    void stopAtEachStep_data();
    void stopAtEachStep();
    void aSoundStoppedByOthersEndsTheLoop();
    void takeLength_data();
    void takeLength();
    void sentencesThatCannotBeShadowedArePassedOver();
    void withoutAMicrophone();
    void theRecorderEndsTheTake();
    void missingRecordingsAreSkipped();
};

// The whole loop over two sentences, from the first: each step in order, and the window's status follows.
void TestShadowingLoop::twoSentences() {
    FakeSteps steps;
    steps.modelMs = {1000, 2000};
    ShadowingLoop loop(&steps);
    QSignalSpy changes(&loop, &ShadowingLoop::stepChanged);
    QSignalSpy finished(&loop, &ShadowingLoop::finished);
    loop.start(0);
    for (int sentence = 0; sentence < 2; ++sentence) {
        QCOMPARE(loop.sentence(), sentence);
        QCOMPARE(loop.step(), ShadowingLoop::ListenModelA);
        loop.soundEnded(true);
        QCOMPARE(loop.step(), ShadowingLoop::YourTurn);
        QCOMPARE(loop.longestTakeMs(), steps.modelMs[sentence] + 1500);
        speak(loop, steps, 600);
        QCOMPARE(loop.step(), ShadowingLoop::YourTake);
        loop.soundEnded(true);
        QCOMPARE(loop.step(), ShadowingLoop::ListenModelB);
        loop.soundEnded(true);
    }
    QVERIFY(!loop.isRunning());
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toBool(), true);
    // Voice for 600 ms, then 800 ms of silence: each take ends 1.4 s after it began.
    QCOMPARE(steps.log, (QStringList{"choose 0", "play A", "record", "keep take at 1400", "play take", "play B",
                                     "choose 1", "play A", "record", "keep take at 2800", "play take", "play B"}));
    QList<ShadowingLoop::Step> seen;
    for (const QList<QVariant>& change : changes)
        seen << change.first().value<ShadowingLoop::Step>();
    const QList<ShadowingLoop::Step> round = {ShadowingLoop::ListenModelA, ShadowingLoop::YourTurn,
                                              ShadowingLoop::YourTake, ShadowingLoop::ListenModelB};
    QCOMPARE(seen, round + round + QList<ShadowingLoop::Step>{ShadowingLoop::Idle});
}

// stop() (Escape) at each step of the second sentence ends everything at once: the sound that plays stops, a take
// being recorded is dropped, and nothing follows.
void TestShadowingLoop::stopAtEachStep_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("stops");
    QTest::addRow("model A") << int(ShadowingLoop::ListenModelA) << "stop sound";
    QTest::addRow("your turn") << int(ShadowingLoop::YourTurn) << "drop take";
    QTest::addRow("your take") << int(ShadowingLoop::YourTake) << "stop sound";
    QTest::addRow("model B") << int(ShadowingLoop::ListenModelB) << "stop sound";
}

void TestShadowingLoop::stopAtEachStep() {
    QFETCH(int, step);
    QFETCH(QString, stops);
    FakeSteps steps;
    steps.modelMs = {1000, 1000, 1000};
    ShadowingLoop loop(&steps);
    QSignalSpy finished(&loop, &ShadowingLoop::finished);
    loop.start(1);
    while (loop.step() != step) {
        if (loop.step() == ShadowingLoop::YourTurn)
            speak(loop, steps, 300);
        else
            loop.soundEnded(true);
    }
    steps.log.clear();
    loop.stop();
    QCOMPARE(steps.log, QStringList{stops});
    QVERIFY(!loop.isRunning());
    QCOMPARE(loop.sentence(), -1);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    // What the steps report afterwards changes nothing.
    loop.soundEnded(true);
    loop.inputHeard(-10);
    steps.clock += 10'000;
    loop.timePassed();
    loop.recordingEnded(true);
    loop.stop();
    QCOMPARE(steps.log, QStringList{stops});
    QCOMPARE(finished.size(), 1);
}

void TestShadowingLoop::aSoundStoppedByOthersEndsTheLoop() {
    FakeSteps steps;
    steps.modelMs = {1000, 1000};
    ShadowingLoop loop(&steps);
    QSignalSpy finished(&loop, &ShadowingLoop::finished);
    loop.start(0);
    loop.soundEnded(false);
    QVERIFY(!loop.isRunning());
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(steps.log, (QStringList{"choose 0", "play A", "stop sound"}));
}

// When a take ends: after 0.8 s of silence once voice was heard; at the model's length plus 1.5 s when there is
// no such silence, or no voice at all. Input far below the loudest of the take counts as silence.
void TestShadowingLoop::takeLength_data() {
    QTest::addColumn<QList<double>>("levels"); // dBFS per 100 ms of input
    QTest::addColumn<qint64>("endsAt");
    const QList<double> voice(5, -12.0);
    const QList<double> silence(30, -80.0);
    QTest::addRow("voice, then silence") << voice + silence << qint64(500 + 800);
    QTest::addRow("voice, noise far below it") << voice + QList<double>(30, -45.0) << qint64(500 + 800);
    QTest::addRow("a pause shorter than the silence")
        << voice + QList<double>(7, -80.0) + voice + silence << qint64(500 + 700 + 500 + 800);
    QTest::addRow("voice throughout") << QList<double>(40, -12.0) << qint64(2000 + 1500);
    QTest::addRow("no voice at all") << silence + silence << qint64(2000 + 1500);
    QTest::addRow("only faint hiss") << QList<double>(40, -55.0) << qint64(2000 + 1500);
    QTest::addRow("a late start, then silence") << silence.mid(0, 20) + voice + silence << qint64(2000 + 500 + 800);
    QTest::addRow("nothing arrives") << QList<double>() << qint64(2000 + 1500);
}

void TestShadowingLoop::takeLength() {
    QFETCH(QList<double>, levels);
    QFETCH(qint64, endsAt);
    FakeSteps steps;
    steps.modelMs = {2000};
    ShadowingLoop loop(&steps);
    loop.start(0);
    loop.soundEnded(true);
    QCOMPARE(loop.step(), ShadowingLoop::YourTurn);
    const qint64 start = steps.clock;
    for (int tick = 0; loop.step() == ShadowingLoop::YourTurn && tick < 1000; ++tick) {
        steps.clock += 10;
        const int slot = int((steps.clock - start - 1) / 100);
        if (slot < levels.size())
            loop.inputHeard(levels[slot]);
        loop.timePassed();
    }
    QCOMPARE(loop.step(), ShadowingLoop::YourTake);
    QCOMPARE(steps.log.filter(QStringLiteral("keep take")), QStringList{QStringLiteral("keep take at %1").arg(endsAt)});
}

void TestShadowingLoop::sentencesThatCannotBeShadowedArePassedOver() {
    FakeSteps steps;
    steps.modelMs = {-1, 1000, -1, -1};
    ShadowingLoop loop(&steps);
    QSignalSpy finished(&loop, &ShadowingLoop::finished);
    loop.start(0);
    QCOMPARE(loop.sentence(), 1);
    loop.soundEnded(true);
    speak(loop, steps, 100);
    loop.soundEnded(true);
    loop.soundEnded(true);
    QVERIFY(!loop.isRunning());
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(steps.log, (QStringList{"choose 0", "choose 1", "play A", "record", "keep take at 900", "play take",
                                     "play B", "choose 2", "choose 3"}));

    // Nothing to shadow from here on: the loop ends at once.
    steps.log.clear();
    loop.start(2);
    QVERIFY(!loop.isRunning());
    QCOMPARE(finished.size(), 2);
    QCOMPARE(steps.log, (QStringList{"choose 2", "choose 3"}));
}

void TestShadowingLoop::withoutAMicrophone() {
    FakeSteps steps;
    steps.modelMs = {1000, 1000};
    steps.microphone = false;
    ShadowingLoop loop(&steps);
    QSignalSpy finished(&loop, &ShadowingLoop::finished);
    loop.start(0);
    loop.soundEnded(true);
    QVERIFY(!loop.isRunning());
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(steps.log, (QStringList{"choose 0", "play A", "record"}));
}

// The learner stops the recording with the player's own button: the loop plays what was kept and goes on; a
// recording that caught nothing has no take to play back.
void TestShadowingLoop::theRecorderEndsTheTake() {
    FakeSteps steps;
    steps.modelMs = {1000, 1000};
    ShadowingLoop loop(&steps);
    loop.start(0);
    loop.soundEnded(true);
    loop.recordingEnded(true);
    QCOMPARE(loop.step(), ShadowingLoop::YourTake);
    loop.soundEnded(true);
    loop.soundEnded(true);
    loop.soundEnded(true);
    loop.recordingEnded(false);
    QCOMPARE(loop.step(), ShadowingLoop::ListenModelB);
    QCOMPARE(steps.log, (QStringList{"choose 0", "play A", "record", "play take", "play B", "choose 1", "play A",
                                     "record", "play B"}));

    // The same when the recorder ends it without keeping a take, on the loop's own word.
    steps.log.clear();
    steps.keepsTakes = false;
    loop.start(0);
    loop.soundEnded(true);
    steps.clock += 2500;
    loop.timePassed();
    QCOMPARE(loop.step(), ShadowingLoop::ListenModelB);
    QCOMPARE(steps.log, (QStringList{"stop sound", "choose 0", "play A", "record",
                                     QStringLiteral("keep take at %1").arg(steps.clock), "play B"}));
}

// A sentence without model A: the loop records as soon as it has chosen it.
void TestShadowingLoop::missingRecordingsAreSkipped() {
    FakeSteps steps;
    steps.modelMs = {1000};
    steps.missing = {ShadowingSteps::ModelA};
    ShadowingLoop loop(&steps);
    loop.start(0);
    QCOMPARE(loop.step(), ShadowingLoop::YourTurn);
    speak(loop, steps, 100);
    loop.soundEnded(true);
    QCOMPARE(loop.step(), ShadowingLoop::ListenModelB);
    loop.soundEnded(true);
    QVERIFY(!loop.isRunning());
    QCOMPARE(steps.log, (QStringList{"choose 0", "record", "keep take at 900", "play take", "play B"}));
}

QTEST_GUILESS_MAIN(TestShadowingLoop)
#include "tst_shadowingloop.moc"
