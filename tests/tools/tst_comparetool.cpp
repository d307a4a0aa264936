// trainer-course compare, run as the course author runs it.

#include "platform/Resources.h"
#include "platform/WaveSound.h"
#include "practice/VoiceFeatures.h"
#include "practice/WaveBars.h"
#include "practice/WaveFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace wavefixture;

namespace {

// What one run of the tool left behind. The exit code stays -1 if the tool did not start, crashed
// or ran out of time.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the built program and collects its output. A test that expects a certain exit code fails on
// -1, so no separate check for crashes is needed.
Run runTool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(TRAINER_BINARY_DIR "/bin/trainer-course"), arguments);
    Run run;
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// A model recording of the demo course with silenceBefore seconds of silence before it and its samples divided by
// quieter, 16-bit at its rate.
QByteArray demoRecording(double silenceBefore, int quieter) {
    // Reads one recording of the demo course, turns it into mono 16-bit samples at its own rate
    // and writes them back behind the wanted silence. An empty result means that the recording
    // could not be read.
    platform::WaveSound model;
    if (!model.read(QStringLiteral(TRAINER_BINARY_DIR "/bin/course/animales/a-r1s1.wav")))
        return {};
    const platform::WaveSound sound = model.converted(platform::PcmFormat{1, model.format().sampleRate, 16});
    // The list starts with the silence as zeros: 0.5 seconds at 22 050 Hz is 11 025 samples.
    QList<int> samples(int(std::lround(silenceBefore * sound.format().sampleRate)), 0);
    const QByteArray& pcm = sound.samples();
    // Puts each sample together from two bytes, low byte first. The quint8 casts keep a low byte
    // above 127 from spreading its sign, and qint16 restores the sign before the division: the
    // bytes 18 FC are -1000, and a quarter of that is -250. The condition i + 1 skips an odd last
    // byte.
    for (qsizetype i = 0; i + 1 < pcm.size(); i += 2)
        samples.append(qint16(quint8(pcm[i]) | (quint8(pcm[i + 1]) << 8)) / quieter);
    return riff(chunk("fmt ", format(1, 1, 16, sound.format().sampleRate)) + chunk("data", samples16(samples)));
}

} // namespace

// The tests share one folder and the model recording that initTestCase writes there. Qt Test calls
// that slot first, and if it fails the tests do not run.
class TestCompareTool : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void printsTheComparison();
    void silentTake();
    void unreadableFiles_data();
    void unreadableFiles();
    void wrongArguments();

private:
    // Lives as long as the test object and removes its files at the end.
    QTemporaryDir m_dir;
    QString m_model;
};

void TestCompareTool::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_model = m_dir.filePath(QStringLiteral("model.wav"));
    // No silence and a divisor of 1: the recording's own samples.
    const QByteArray model = demoRecording(0, 1);
    QVERIFY(!model.isEmpty());
    QVERIFY(writeFile(m_model, model));
}

// Compares the model with a copy that starts half a second later at a quarter of the loudness.
// Since the true shift is known, each figure of the JSON output can be checked against 500 ms, or
// 50 frames of 10 ms.
void TestCompareTool::printsTheComparison() {
    const QString take = m_dir.filePath(QStringLiteral("take.wav"));
    QVERIFY(writeFile(take, demoRecording(0.5, 4)));
    const Run run = runTool({QStringLiteral("compare"), m_model, take});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    // The whole result is one line of JSON.
    QCOMPARE(run.out.count('\n'), 1);
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(run.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);

    // The same sound, quieter and later: the highest figure, and each voice found where it is.
    QCOMPARE(json.value(QStringLiteral("figure")).toInt(-1), 100);
    // The defaults passed to toBool and toInt are wrong answers, so a key missing from the output
    // fails the test.
    QCOMPARE(json.value(QStringLiteral("nothingHeard")).toBool(true), false);
    QCOMPARE(json.value(QStringLiteral("truncated")).toBool(true), false);
    const QJsonObject model = json.value(QStringLiteral("model")).toObject();
    const QJsonObject takeJson = json.value(QStringLiteral("take")).toObject();
    const auto ms = [](const QJsonObject& o, const char* key) { return o.value(QLatin1String(key)).toInt(-1); };
    QVERIFY(ms(model, "durationMs") > 500);
    // Both durations are rounded to whole milliseconds, hence the tolerance of 1.
    QVERIFY(std::abs(ms(takeJson, "durationMs") - ms(model, "durationMs") - 500) <= 1);
    QVERIFY(ms(model, "trimStartMs") >= 0 && ms(model, "trimStartMs") < ms(model, "trimEndMs"));
    QVERIFY(ms(model, "trimEndMs") <= ms(model, "durationMs"));
    // The start of a voice is found to the nearest frame, so it may be off by one frame of 10 ms.
    QVERIFY(std::abs(ms(takeJson, "trimStartMs") - ms(model, "trimStartMs") - 500) <= 10);
    QVERIFY(std::abs(ms(takeJson, "trimEndMs") - ms(model, "trimEndMs") - 500) <= 10);

    // Pitch every 10 ms, in Hz, 0 in the silence; the take's is the model's, 50 frames later.
    const QJsonArray modelPitch = model.value(QStringLiteral("pitch")).toArray();
    const QJsonArray pitch = takeJson.value(QStringLiteral("pitch")).toArray();
    QVERIFY(std::abs(pitch.size() - modelPitch.size() - 50) <= 1);
    int voiced = 0;
    for (qsizetype i = 0; i < pitch.size(); ++i) {
        const QJsonArray point = pitch.at(i).toArray();
        QCOMPARE(point.at(0).toInt(), int(i) * 10);
        const double hz = point.at(1).toDouble(-1);
        // Frame i of the take belongs to frame i - 50 of the model. Outside the model's range the
        // pitch counts as 0, which the next check passes over.
        const double modelHz =
            i >= 50 && i - 50 < modelPitch.size() ? modelPitch.at(i - 50).toArray().at(1).toDouble() : 0;
        if (hz > 0 && modelHz > 0) {
            // Two percent of 200 Hz is 4 Hz.
            QVERIFY(std::abs(hz - modelHz) / modelHz < 0.02);
            ++voiced;
        }
    }
    // Without this count the loop would also pass if no frame had a pitch in both recordings.
    QVERIFY(voiced > 20);
    QVERIFY(json.value(QStringLiteral("model")).toObject().value(QStringLiteral("medianPitchHz")).toDouble() > 50);

    // The path pairs the voices' frames from their starts to their ends, 50 frames apart.
    const QJsonArray path = json.value(QStringLiteral("path")).toArray();
    QVERIFY(!path.isEmpty());
    const QJsonArray first = path.first().toArray();
    const QJsonArray last = path.last().toArray();
    // Path entries are frame numbers, and a frame starts at ten times its number in milliseconds.
    QCOMPARE(first.at(0).toInt() * 10, ms(model, "trimStartMs"));
    QCOMPARE(first.at(1).toInt() * 10, ms(takeJson, "trimStartMs"));
    // The last frame covers 10 ms, so its end is its start plus 10: frame 80 ends at 810 ms. The
    // voice may end inside that frame, hence a difference below 10.
    QVERIFY(std::abs(last.at(0).toInt() * 10 + 10 - ms(model, "trimEndMs")) < 10);
    QVERIFY(std::abs(last.at(1).toInt() * 10 + 10 - ms(takeJson, "trimEndMs")) < 10);
    for (const QJsonValue& pair : path) {
        const QJsonArray p = pair.toArray();
        // A pair may stray one frame from the true shift of 50, but no further.
        QVERIFY(std::abs(p.at(1).toInt() - p.at(0).toInt() - 50) <= 1);
    }
}

// Silence is a valid take: the tool ends with 0 and says so in its result.
void TestCompareTool::silentTake() {
    const QString take = m_dir.filePath(QStringLiteral("silence.wav"));
    QVERIFY(writeFile(take, pcm16(QList<int>(22050, 0))));
    const Run run = runTool({QStringLiteral("compare"), m_model, take});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    // isNull() holds only for a null that is there; a key that is absent would be undefined.
    QVERIFY(json.value(QStringLiteral("figure")).isNull());
    QCOMPARE(json.value(QStringLiteral("nothingHeard")).toBool(), true);
    QCOMPARE(json.value(QStringLiteral("notes")).toArray(), QJsonArray{QStringLiteral("nothing heard")});
    QVERIFY(json.value(QStringLiteral("path")).toArray().isEmpty());
}

// Pairs damaged bytes with the number of the message they should bring: no WAVE file at all, a
// format other than PCM, and a data chunk that declares 100 000 bytes but holds 10.
void TestCompareTool::unreadableFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("messageId");
    QTest::addRow("not a recording") << QByteArray("text\n") << voice::kNotWaveString;
    QTest::addRow("compressed") << wave(2, 1, 4, QByteArray(100, '\x11')) << WaveBars::messageId(WaveBars::NotPcm);
    QTest::addRow("cut off") << riff(chunk("fmt ", format(1, 1, 16)) + chunk("data", QByteArray(10, 0), 100000))
                             << WaveBars::messageId(WaveBars::DataReadShort);
}

// Puts the bad file first as the model and then as the take, so both arguments are checked.
void TestCompareTool::unreadableFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, messageId);
    const QString bad = m_dir.filePath(QStringLiteral("bad.wav"));
    QVERIFY(writeFile(bad, bytes));
    const QString message = platform::loadString(messageId);
    // Either file: the message names the file that cannot be read.
    for (const QStringList& files : {QStringList{bad, m_model}, QStringList{m_model, bad}}) {
        const Run run = runTool(QStringList{QStringLiteral("compare")} + files);
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        const QString err = QString::fromUtf8(run.err);
        QVERIFY2(err.contains(bad + QStringLiteral(": ") + message), qPrintable(err));
    }
    // A file that does not exist gives the same message as one that is no recording.
    const Run missing = runTool({QStringLiteral("compare"), m_model, m_dir.filePath(QStringLiteral("none.wav"))});
    QCOMPARE(missing.exitCode, 1);
    QVERIFY(QString::fromUtf8(missing.err).contains(platform::loadString(voice::kNotWaveString)));
}

// Exit code 2 is for a wrong command line, where files that cannot be read give 1. Asking for help
// succeeds even without the two files.
void TestCompareTool::wrongArguments() {
    QCOMPARE(runTool({QStringLiteral("compare"), m_model}).exitCode, 2);
    const Run help = runTool({QStringLiteral("compare"), QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.startsWith("Usage: trainer-course compare"));
}

// The tool runs as its own process and this test shows nothing, so no GUI application is made.
QTEST_GUILESS_MAIN(TestCompareTool)
#include "tst_comparetool.moc"
