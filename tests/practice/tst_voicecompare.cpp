/*
 * Checks the way from a recording to a score: readVoiceSound turns wave bytes into samples,
 * computeVoiceFeatures turns those into frames with pitch and voice limits, and compareVoices
 * aligns two such sets and gives a figure from 0 to 100, or -1 when there is none. initTestCase
 * has to run first, since it makes a corpus of spoken sentences with a script and fills
 * m_features, which many of the tests read. The others work on tones and hand-made wave files,
 * where the right pitch, length or refusal is known beforehand. The figure is judged over the
 * whole corpus by how well it ranks same-sentence pairs above the rest.
 */
#include "platform/Resources.h"
#include "platform/WaveSound.h"
#include "practice/VoiceCompare.h"
#include "practice/WaveBars.h"
#include "practice/WaveFixture.h"

#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <thread>

using namespace wavefixture;
using namespace voice;

namespace {

// The takes of each sentence of the corpus that make-voice-corpus.sh makes; each is compared with every model.
const char* const kTakes[] = {"voice2", "voice3", "tempo", "pitch", "gain", "pad"};

// A tone of the given frequency track (Hz at each moment in seconds), as 16-bit PCM samples at rate, peak 0.5.
template <typename Frequency> QList<int> tone(double seconds, int rate, Frequency frequency, double peak = 0.5) {
    QList<int> out;
    double phase = 0;
    const qint64 n = qint64(seconds * rate);
    for (qint64 i = 0; i < n; ++i) {
        out.append(int(std::lround(peak * 32767 * std::sin(phase))));
        // The phase is summed up sample by sample, so the wave stays continuous while the
        // frequency changes. Taking sin(2 * pi * f(t) * t) instead would be wrong for a sweep:
        // with f = 120 + 120 t its real frequency would be 120 + 240 t.
        phase += 2 * M_PI * frequency(double(i) / rate) / rate;
    }
    return out;
}

// 16-bit PCM of channels channels (every channel the same) at rate.
QByteArray pcm16At(const QList<int>& mono, int rate, int channels = 1) {
    QList<int> interleaved;
    for (int v : mono) {
        for (int c = 0; c < channels; ++c)
            interleaved.append(v);
    }
    // The leading 1 in the format is the code for PCM in a wave file; the rate counts frames per
    // second, so stereo doubles the samples but not the duration.
    return riff(chunk("fmt ", format(1, channels, 16, rate)) + chunk("data", samples16(interleaved)));
}

// The function returns a value, so QVERIFY cannot be used in it. A refused wave is reported as a
// warning, and the features are then computed from whatever sound the read left, so the caller's
// own checks have to catch it.
VoiceFeatures featuresOf(const QByteArray& wave) {
    QBuffer buffer;
    buffer.setData(wave);
    buffer.open(QIODevice::ReadOnly);
    const VoiceReadResult read = readVoiceSound(&buffer);
    if (!read.ok)
        qWarning("%s", qPrintable(read.message()));
    return computeVoiceFeatures(read.sound);
}

// The area under the ROC curve: the chance that a same-sentence pair scores above a different-sentence pair (ties
// count half).
double areaUnderCurve(std::vector<double> positives, std::vector<double> negatives) {
    // Only the negatives are searched, so only they need sorting; the order of the positives
    // doesn't matter.
    std::sort(negatives.begin(), negatives.end());
    double wins = 0;
    for (double p : positives) {
        const auto lower = std::lower_bound(negatives.begin(), negatives.end(), p);
        const auto upper = std::upper_bound(negatives.begin(), negatives.end(), p);
        // With negatives 10, 20, 20, 30 and p = 20, one lies below and two are equal, so p wins 1
        // + 0.5 * 2 = 2 of 4.
        wins += double(lower - negatives.begin()) + 0.5 * double(upper - lower);
    }
    // An empty list on either side gives 0 / 0, which is NaN and fails the threshold check of the
    // caller.
    return wins / (double(positives.size()) * double(negatives.size()));
}

} // namespace

class TestVoiceCompare : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sameSentenceScoresAboveOthers();
    void gainAndSilenceBarelyChangeTheFigure();
    void addedSilenceIsTrimmed();
    void sweepPitch_data();
    void sweepPitch();
    void semitonesFollowTheSpeakersMedian();
    void octaveJumpsAreMended_data();
    void octaveJumpsAreMended();
    void toneWithAnOctaveError();
    void silenceIsNothingHeard_data();
    void silenceIsNothingHeard();
    void recordingAgainstItself();
    void pathRunsFromStartToEnd();
    void refusedFiles_data();
    void refusedFiles();
    void specialFilesAreRefused();
    void longTakeIsComparedOverItsFirstMinute();
    void oneFrameVoices();
    void threadsCompareAtOnce();

private:
    // Set once in initTestCase and only read after that, which is why the threads of
    // threadsCompareAtOnce may use it without a lock.
    QString m_corpus;
    int m_sentences = 0;
    // Features by sentence number and recording name.
    std::map<int, std::map<QString, VoiceFeatures>> m_features;
};

// Qt Test calls this before the other tests and runs none of them if it fails. They can therefore
// rely on at least 40 sentences, each with a model and six takes in which a voice was found.
void TestVoiceCompare::initTestCase() {
    m_corpus = QStringLiteral(TRAINER_BINARY_DIR "/voice-corpus");
    QProcess make;
    // The script's output goes straight to the test's own, so its messages are visible when the
    // corpus cannot be made.
    make.setProcessChannelMode(QProcess::ForwardedChannels);
    make.start(QStringLiteral("bash"), {QStringLiteral(TRAINER_SOURCE_DIR "/tests/practice/make-voice-corpus.sh"),
                                        QStringLiteral(TRAINER_SOURCE_DIR "/demo/course/units"), m_corpus});
    QVERIFY(make.waitForFinished(240'000));
    QCOMPARE(make.exitCode(), 0);
    QFile list(m_corpus + QStringLiteral("/sentences.txt"));
    QVERIFY(list.open(QIODevice::ReadOnly));
    // Trimming removes the newline at the end, which would otherwise count as one more sentence.
    // An empty file still splits into one empty piece; the minimum below catches that.
    m_sentences = int(list.readAll().trimmed().split('\n').size());
    QVERIFY(m_sentences >= 40);
    for (int s = 1; s <= m_sentences; ++s) {
        QStringList names{QStringLiteral("model")};
        for (const char* take : kTakes)
            names.append(QLatin1String(take));
        for (const QString& name : names) {
            const QString path = QStringLiteral("%1/%2/%3.wav").arg(m_corpus).arg(s).arg(name);
            const VoiceReadResult read = readVoiceSound(path);
            QVERIFY2(read.ok, qPrintable(path + QLatin1Char(' ') + read.message()));
            m_features[s][name] = computeVoiceFeatures(read.sound);
            QVERIFY2(!m_features[s][name].nothingHeard, qPrintable(path));
        }
    }
}

// Compares each model with every take of every sentence. With 40 sentences that is 40 * 6 = 240
// pairs of the same sentence and 40 * 39 * 6 = 9360 of different ones, so the work grows with the
// square of the corpus.
void TestVoiceCompare::sameSentenceScoresAboveOthers() {
    std::vector<double> same, different, sameDistance, differentDistance;
    for (int s = 1; s <= m_sentences; ++s) {
        const VoiceFeatures& model = m_features[s][QStringLiteral("model")];
        for (int t = 1; t <= m_sentences; ++t) {
            for (const char* name : kTakes) {
                const VoiceComparison c = compareVoices(model, m_features[t][QLatin1String(name)]);
                QVERIFY(!c.nothingHeard && c.figure >= 0 && c.figure <= 100);
                (s == t ? same : different).push_back(c.figure);
                // Smaller distances are better: negated, they rank as the figures do.
                (s == t ? sameDistance : differentDistance).push_back(-c.alignment.meanDistance);
            }
        }
    }
    const double auc = areaUnderCurve(same, different);
    const auto mean = [](const std::vector<double>& v) {
        double sum = 0;
        for (double x : v)
            sum += x;
        return v.empty() ? 0.0 : sum / double(v.size());
    };
    qInfo("ROC AUC of the figure over %zu same-sentence and %zu different-sentence pairs: %.4f (of the distance: "
          "%.4f); mean figure %.1f for the same sentence, %.1f for another",
          same.size(), different.size(), auc, areaUnderCurve(sameDistance, differentDistance), mean(same),
          mean(different));
    // An area of 0.5 would be pure chance and 1 a perfect ranking. The check is on the ranking
    // alone: the mean figures are only logged, so a change of scale that keeps the order passes
    // here.
    QVERIFY2(auc >= 0.95, qPrintable(QString::number(auc)));
}

// Takes the figure of voice2 against the model as the baseline and holds the louder or quieter and
// the padded recording against it. The largest differences are gathered over all sentences before
// the checks, so the log shows both even when one is too big.
void TestVoiceCompare::gainAndSilenceBarelyChangeTheFigure() {
    int worstGain = 0;
    int worstPad = 0;
    for (int s = 1; s <= m_sentences; ++s) {
        auto& f = m_features[s];
        const int plain = compareVoices(f[QStringLiteral("model")], f[QStringLiteral("voice2")]).figure;
        const int gain = compareVoices(f[QStringLiteral("model")], f[QStringLiteral("gain")]).figure;
        const int pad = compareVoices(f[QStringLiteral("model")], f[QStringLiteral("pad")]).figure;
        worstGain = std::max(worstGain, std::abs(gain - plain));
        worstPad = std::max(worstPad, std::abs(pad - plain));
    }
    qInfo("largest change of the figure: %d points by gain, %d by added silence", worstGain, worstPad);
    QVERIFY(worstGain <= 5);
    QVERIFY(worstPad <= 5);
}

void TestVoiceCompare::addedSilenceIsTrimmed() {
    for (int s = 1; s <= m_sentences; ++s) {
        const VoiceFeatures& plain = m_features[s][QStringLiteral("voice2")];
        const VoiceFeatures& pad = m_features[s][QStringLiteral("pad")];
        // Odd sentences have the silence before, even ones after.
        const qint64 shift = s % 2 ? 500 : 0;
        // In an odd sentence whose voice starts at 40 ms, the padded one must start at 540 ms,
        // give or take 10 ms, which is one frame. In an even sentence both limits stay where they
        // were. The duration grows by 500 ms in either case.
        QVERIFY(std::abs(pad.voiceStartMs() - plain.voiceStartMs() - shift) <= 10);
        QVERIFY(std::abs(pad.voiceEndMs() - plain.voiceEndMs() - shift) <= 10);
        QVERIFY(std::abs(pad.durationMs - plain.durationMs - 500) <= 10);
        // The voice takes up most of espeak-ng's recordings, which have little silence of their own.
        QVERIFY(plain.voiceEndMs() - plain.voiceStartMs() > plain.durationMs / 2);
    }
}

void TestVoiceCompare::sweepPitch_data() {
    QTest::addColumn<QByteArray>("wave");
    // Rises evenly from 120 to 240 Hz within the second, so the true pitch at any moment is known
    // and each row must give the same track, whatever its format, rate or level.
    const auto sweep = [](double t) { return 120.0 + 120.0 * t; };
    const QList<int> at22050 = tone(1.0, 22050, sweep);
    QTest::addRow("mono 16-bit 22050 Hz") << pcm16At(at22050, 22050);
    QTest::addRow("stereo 16-bit 44100 Hz") << pcm16At(tone(1.0, 44100, sweep), 44100, 2);
    QList<int> eight;
    // 8-bit wave samples are unsigned with silence at 128. A peak of about 16383 divided by 256 is
    // 63, so the values run from about 65 to 191.
    for (int v : tone(1.0, 11025, sweep))
        eight.append(128 + v / 256);
    QTest::addRow("mono 8-bit 11025 Hz") << riff(chunk("fmt ", format(1, 1, 8, 11025)) +
                                                 chunk("data", samples8(eight)));
    QList<int> quiet;
    // An eighth of the amplitude is 20 * log10(8), about 18 dB, less.
    for (int v : at22050)
        quiet.append(v / 8);
    QTest::addRow("18 dB quieter") << pcm16At(quiet, 22050);
}

void TestVoiceCompare::sweepPitch() {
    QFETCH(QByteArray, wave);
    const VoiceFeatures f = featuresOf(wave);
    QVERIFY(!f.nothingHeard);
    QCOMPARE(f.durationMs, 1000);
    int voiced = 0;
    double worst = 0;
    for (int i = 0; i < f.frameCount; ++i) {
        const float hz = f.pitchHz[std::size_t(i)];
        // A pitch of 0 marks an unvoiced frame. It is left out of the error, and the count at the
        // end makes sure that not too many are left out.
        if (hz <= 0)
            continue;
        ++voiced;
        // Frame i stands for the moment i * kHopMs. Frame 50 is at 0.5 s, where the sweep has 180
        // Hz, so 3 % allows an error of 5.4 Hz there.
        const double t = i * kHopMs / 1000.0;
        const double truth = 120.0 + 120.0 * t;
        worst = std::max(worst, std::abs(hz - truth) / truth);
    }
    qInfo("%d of %d frames voiced, largest error %.2f %%", voiced, f.frameCount, 100 * worst);
    QVERIFY(worst <= 0.03);
    // All but the frames whose window reaches past either end of the tone.
    QVERIFY(voiced >= f.frameCount - 8);
}

void TestVoiceCompare::semitonesFollowTheSpeakersMedian() {
    // Two tones an octave apart, half a second each: the median lies on one of them, so the other is 12 semitones
    // away, whatever the voice's own height.
    for (double base : {100.0, 220.0}) {
        // The low tone lasts 0.5 s and the high one the remaining 0.7 s, so more frames are high
        // than low and the median falls on the high tone, at 2 * base.
        const VoiceFeatures f =
            featuresOf(pcm16At(tone(1.2, 22050, [base](double t) { return t < 0.5 ? base : 2 * base; }), 22050));
        QVERIFY(std::abs(f.medianPitchHz - 2 * base) / (2 * base) < 0.02);
        const std::vector<float> st = f.semitones();
        QCOMPARE(st.size(), f.pitchHz.size());
        const int low = 20;  // 200 ms
        const int high = 90; // 900 ms
        // One octave below the median is 12 * log2(1 / 2) = -12 semitones, for a base of 100 Hz as
        // for 220 Hz. Both frames checked lie well away from the change at 500 ms.
        QVERIFY(std::abs(st[low] + 12) < 0.4);
        QVERIFY(std::abs(st[high]) < 0.4);
        // Unvoiced frames become NaN, since 0 semitones is a real value, the median itself. Code
        // that uses the contour has to test for NaN and not for 0.
        for (std::size_t i = 0; i < st.size(); ++i)
            QCOMPARE(std::isnan(st[i]), f.pitchHz[i] == 0);
    }
}

// A pitch track of frames at hz, 0 for unvoiced.
std::vector<float> track(std::initializer_list<std::pair<int, float>> runs) {
    std::vector<float> out;
    for (const auto& [frames, hz] : runs)
        out.insert(out.end(), std::size_t(frames), hz);
    return out;
}

void TestVoiceCompare::octaveJumpsAreMended_data() {
    QTest::addColumn<std::vector<float>>("tracked");
    QTest::addColumn<std::vector<float>>("mended");
    const std::vector<float> steady = track({{30, 200}});
    QTest::addRow("one frame up") << track({{15, 200}, {1, 400}, {14, 200}}) << steady;
    QTest::addRow("two frames down") << track({{10, 200}, {2, 100}, {18, 200}}) << steady;
    // Moved by the octave, not put on the median.
    QTest::addRow("nearly an octave up") << track({{10, 200}, {1, 380}, {19, 200}})
                                         << track({{10, 200}, {1, 190}, {19, 200}});
    QTest::addRow("at the start of a stretch") << track({{4, 0}, {2, 400}, {24, 200}}) << track({{4, 0}, {26, 200}});
    // Three voiced frames are enough to show the middle one as a jump, while the two on their own
    // in the row "a stretch of its own" stay as they were tracked.
    QTest::addRow("a short stretch") << track({{3, 0}, {1, 200}, {1, 400}, {1, 200}, {3, 0}})
                                     << track({{3, 0}, {3, 200}, {3, 0}});
    // Half the frames are at each pitch, so neither side is a brief slip of the other; a speaker's
    // real leap must be left alone.
    const std::vector<float> step = track({{15, 200}, {15, 400}});
    QTest::addRow("an octave held") << step << step;
    // 300 to 200 Hz is 12 * log2(1.5), about 7 semitones, too far from 12 to be taken for an
    // octave error.
    const std::vector<float> fifth = track({{15, 200}, {1, 300}, {14, 200}});
    QTest::addRow("a fifth is no octave") << fifth << fifth;
    // Unvoiced frames between: the jump is a stretch of its own, too short to be judged.
    const std::vector<float> apart = track({{15, 200}, {1, 0}, {2, 400}, {1, 0}, {11, 200}});
    QTest::addRow("a stretch of its own") << apart << apart;
    // An octave down would leave the range the tracker looks in (found by the voice fuzz target).
    const std::vector<float> low = track({{15, 52}, {1, 90}, {14, 52}});
    QTest::addRow("never below the lowest pitch") << low << low;
    // Halving the 90 Hz above would give 45 Hz, and doubling the 320 Hz here would give 640 Hz.
    // The frame keeps its value rather than leave the range.
    const std::vector<float> high = track({{15, 590}, {1, 320}, {14, 590}});
    QTest::addRow("never above the highest pitch") << high << high;
    // Climbs from 120 to 238.8 Hz in steps of 1.2 Hz: nearly an octave overall, but with no jump
    // between neighbours, so no frame may move.
    std::vector<float> sweep;
    for (int i = 0; i < 100; ++i)
        sweep.push_back(120.0f + 1.2f * float(i));
    QTest::addRow("a sweep") << sweep << sweep;
}

void TestVoiceCompare::octaveJumpsAreMended() {
    QFETCH(std::vector<float>, tracked);
    QFETCH(std::vector<float>, mended);
    smoothOctaveJumps(tracked);
    // The track was changed in place. As lists, the two are compared element by element and
    // QCOMPARE names the first index that differs.
    QCOMPARE(QList<float>(tracked.begin(), tracked.end()), QList<float>(mended.begin(), mended.end()));
}

// A 150 Hz tone whose every other period is fainter for 20 ms at its middle: for that moment its true period is
// two of the tone's, and the tracker takes it an octave low. The mended contour stays on the tone.
void TestVoiceCompare::toneWithAnOctaveError() {
    constexpr double hz = 150;
    QList<int> samples = tone(1.0, 22050, [](double) { return hz; });
    for (qsizetype i = 0; i < samples.size(); ++i) {
        const double t = double(i) / 22050;
        // int(t * hz) is the number of the period. The 20 ms hold periods 75, 76 and 77, of which
        // the odd ones, 75 and 77, drop to a quarter.
        if (t >= 0.5 && t < 0.52 && int(t * hz) % 2 == 1)
            samples[i] = samples[i] / 4;
    }
    const VoiceFeatures f = featuresOf(pcm16At(samples, 22050));
    QString contour;
    for (int i = 40; i < 65; ++i)
        contour += QString::number(f.pitchHz[std::size_t(i)], 'f', 0) + QLatin1Char(' ');
    qInfo("frames 40-64: %s", qPrintable(contour));
    for (int i = 0; i < f.frameCount; ++i) {
        const float p = f.pitchHz[std::size_t(i)];
        // Less than one semitone off means between about 141.6 and 158.9 Hz. A frame left an
        // octave low, at 75 Hz, would be 12 semitones off.
        if (p > 0)
            QVERIFY2(std::abs(12 * std::log2(p / hz)) < 1, qPrintable(contour));
    }
}

void TestVoiceCompare::silenceIsNothingHeard_data() {
    QTest::addColumn<QByteArray>("wave");
    QTest::addRow("digital silence") << pcm16At(QList<int>(44100, 0), 22050);
    QList<int> hiss;
    // A fixed seed and unsigned arithmetic, which wraps around by rule, give the same hiss in
    // every run.
    quint32 seed = 1;
    for (int i = 0; i < 44100; ++i) {
        seed = seed * 1103515245u + 12345u;
        hiss.append(int((seed >> 16) % 64) - 32); // about -66 dBFS
    }
    QTest::addRow("faint hiss") << pcm16At(hiss, 22050);
    // A single loud sample in the middle of two seconds of silence: a high peak alone must not
    // pass for a voice.
    QList<int> click(44100, 0);
    click[22050] = 30000;
    QTest::addRow("one click") << pcm16At(click, 22050);
    // Far shorter than one frame, so it also checks that the analysis copes with a sound it cannot
    // fill a window from.
    QTest::addRow("one sample") << pcm16At({12000}, 22050);
    QTest::addRow("8-bit silence") << pcm8(QList<int>(22050, 128));
}

void TestVoiceCompare::silenceIsNothingHeard() {
    QFETCH(QByteArray, wave);
    const VoiceFeatures take = featuresOf(wave);
    QVERIFY(take.nothingHeard);
    QCOMPARE(take.voiceFrameCount(), 0);
    const VoiceComparison c = compareVoices(m_features[1][QStringLiteral("model")], take);
    QVERIFY(c.nothingHeard);
    QVERIFY(!c.modelSilent);
    // The figure is -1 and not 0, because 0 is a valid score for a bad match. modelSilent tells
    // which of the two had no voice, so the learner isn't blamed for a silent model.
    QCOMPARE(c.figure, -1);
    QVERIFY(c.alignment.path.empty());
    // A silent model gives no figure either.
    const VoiceComparison reversed = compareVoices(take, m_features[1][QStringLiteral("voice2")]);
    QVERIFY(reversed.modelSilent);
    QCOMPARE(reversed.figure, -1);
    QCOMPARE(platform::loadString(kNothingHeardString), QStringLiteral("nothing heard"));
}

void TestVoiceCompare::recordingAgainstItself() {
    const VoiceFeatures& model = m_features[3][QStringLiteral("model")];
    const VoiceComparison c = compareVoices(model, model);
    QCOMPARE(c.figure, 100);
    QCOMPARE(c.alignment.meanDistance, 0.0);
    // Two equal voices are aligned along the diagonal, one step per voice frame, with no frame
    // held or repeated.
    QCOMPARE(int(c.alignment.path.size()), model.voiceFrameCount());
    for (const auto& [i, j] : c.alignment.path)
        QCOMPARE(i, j);
}

void TestVoiceCompare::pathRunsFromStartToEnd() {
    for (int s = 1; s <= m_sentences; s += 7) {
        for (const char* name : kTakes) {
            const VoiceFeatures& model = m_features[s][QStringLiteral("model")];
            const VoiceFeatures& take = m_features[s][QLatin1String(name)];
            const std::vector<std::pair<int, int>> path = compareVoices(model, take).alignment.path;
            QVERIFY(!path.empty());
            // The path holds frame numbers of the whole recording, not counted from the start of
            // the voice, and voiceEnd is one past the last voice frame.
            QCOMPARE(path.front(), std::make_pair(model.voiceStart, take.voiceStart));
            QCOMPARE(path.back(), std::make_pair(model.voiceEnd - 1, take.voiceEnd - 1));
            for (std::size_t k = 1; k < path.size(); ++k) {
                const int di = path[k].first - path[k - 1].first;
                const int dj = path[k].second - path[k - 1].second;
                // Each step moves on by one frame in the model, in the take or in both. It never
                // goes back, skips a frame or stands still.
                QVERIFY(di >= 0 && di <= 1 && dj >= 0 && dj <= 1 && di + dj > 0);
            }
        }
    }
    // The same voice slowed down: the path runs along the slower take, about 1.25 take frames per model frame.
    const VoiceFeatures& voice2 = m_features[4][QStringLiteral("voice2")]; // tempo 1.25 for sentence 4
    const VoiceFeatures& faster = m_features[4][QStringLiteral("tempo")];
    // If voice2 has 250 voice frames and the faster take 200, the ratio is 1.25. The figure must
    // stay high all the same, as speaking faster is no different sentence.
    const double ratio = double(voice2.voiceFrameCount()) / faster.voiceFrameCount();
    QVERIFY2(std::abs(ratio - 1.25) < 0.1, qPrintable(QString::number(ratio)));
    QVERIFY(compareVoices(voice2, faster).figure >= 70);
}

void TestVoiceCompare::refusedFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("messageId");
    const QByteArray fmt = chunk("fmt ", format(1, 1, 16));
    const QByteArray data = chunk("data", samples16({0, 1000, -1000, 0}));
    QTest::addRow("not RIFF") << QByteArray("hello, this is no sound") << kNotWaveString;
    QTest::addRow("RIFF of another form") << riff(fmt + data, "AVI ") << kNotWaveString;
    QTest::addRow("empty file") << QByteArray() << kNotWaveString;
    QTest::addRow("no format chunk") << riff(data) << WaveBars::messageId(WaveBars::NoFormatChunk);
    QTest::addRow("format chunk too short")
        << riff(chunk("fmt ", format(1, 1, 16).left(10)) + data) << WaveBars::messageId(WaveBars::FormatReadShort);
    QTest::addRow("compressed") << riff(chunk("fmt ", format(2, 1, 4)) + data) << WaveBars::messageId(WaveBars::NotPcm);
    QTest::addRow("no data chunk") << riff(fmt) << WaveBars::messageId(WaveBars::NoDataChunk);
    QTest::addRow("empty data chunk") << riff(fmt + chunk("data", QByteArray()))
                                      << WaveBars::messageId(WaveBars::DataEmpty);
    // The chunk claims 0xFFFFFF00 bytes but carries only three samples, 6 bytes. The claimed size
    // must not be believed, nor wrap around in a 32-bit sum.
    QTest::addRow("data longer than the file")
        << riff(fmt + chunk("data", samples16({1, 2, 3}), 0xFFFFFF00)) << WaveBars::messageId(WaveBars::DataReadShort);
    QTest::addRow("24-bit") << riff(chunk("fmt ", format(1, 1, 24)) + data) << kUnsupportedPcmString;
    // With no channels or a rate of zero there is no frame size or duration to work out, so both
    // are refused before any sample is used.
    QTest::addRow("0 channels") << riff(chunk("fmt ", format(1, 0, 16)) + data) << kUnsupportedPcmString;
    QTest::addRow("sample rate 0") << riff(chunk("fmt ", format(1, 1, 16, 0)) + data) << kUnsupportedPcmString;
    // One byte is less than the two a 16-bit mono frame takes, so there is no whole frame and the
    // answer is the same as for an empty chunk.
    QTest::addRow("half a frame") << riff(fmt + chunk("data", QByteArray(1, '\x7f')))
                                  << WaveBars::messageId(WaveBars::DataEmpty);
}

void TestVoiceCompare::refusedFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, messageId);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("take.wav"));
    QVERIFY(writeFile(path, bytes));
    const VoiceReadResult read = readVoiceSound(path);
    QVERIFY(!read.ok);
    QCOMPARE(read.messageId, messageId);
    QVERIFY(!read.message().isEmpty());
    QVERIFY(read.sound.samples.empty());
    // Whatever the waveform view refuses is refused with its own message.
    const WaveBars bars = WaveBars::fromFile(path, QRect(0, 0, 100, 100));
    // Where the waveform view draws the file or leaves it undrawn without an error, there is no
    // message of its own to match, and only the expected messageId above counts.
    if (bars.outcome != WaveBars::Drawn && bars.outcome != WaveBars::NotDrawn)
        QCOMPARE(read.message(), platform::loadString(WaveBars::messageId(bars.outcome)));

    // The model is readable and the take is not: the error has to name the file that was refused,
    // and the figure stays -1.
    const VoiceFileComparison files = compareVoiceFiles(m_corpus + QStringLiteral("/1/model.wav"), path);
    QVERIFY(!files.ok);
    QCOMPARE(files.error, path + QStringLiteral(": ") + read.message());
    QCOMPARE(files.comparison.figure, -1);
}

void TestVoiceCompare::specialFilesAreRefused() {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo.wav"));
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening a FIFO would wait for a writer for ever; it is refused before.
    for (const QString& path :
         {fifo, dir.path(), dir.filePath(QStringLiteral("missing.wav")), QStringLiteral("/dev/zero")}) {
        // /dev/zero opens at once but never ends, and a folder has no bytes to read. All four get
        // the same answer as a file that is no wave sound.
        const VoiceReadResult read = readVoiceSound(path);
        QVERIFY(!read.ok);
        QCOMPARE(read.messageId, kNotWaveString);
    }
}

void TestVoiceCompare::longTakeIsComparedOverItsFirstMinute() {
    // 70 s of a steady tone at 8000 Hz, written as a file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.wav"));
    QVERIFY(writeFile(path, pcm16At(tone(70.0, 8000, [](double) { return 150.0; }), 8000)));
    const VoiceReadResult read = readVoiceSound(path);
    QVERIFY(read.ok);
    QVERIFY(read.sound.truncated);
    // The duration is that of the whole file, while the samples stop after the first minute. At 10
    // ms a frame, 60 s make the 6000 frames checked below.
    QCOMPARE(read.sound.durationMs, 70'000);
    QCOMPARE(qint64(read.sound.samples.size()), kLongestComparedMs * kAnalysisRate / 1000);
    const VoiceFeatures f = computeVoiceFeatures(read.sound);
    QCOMPARE(f.frameCount, 6000);
    QVERIFY(f.truncated);
    const VoiceComparison c = compareVoices(m_features[1][QStringLiteral("model")], f);
    // The mark travels from the sound to the features and on to the comparison, so whoever shows
    // the figure can say that only part was compared.
    QVERIFY(c.truncated);
    QVERIFY(c.figure >= 0);
    QVERIFY(!platform::loadString(kTruncatedString).isEmpty());

    // Exactly a minute is compared whole.
    QVERIFY(writeFile(path, pcm16At(tone(60.0, 8000, [](double) { return 150.0; }), 8000)));
    QVERIFY(!readVoiceSound(path).sound.truncated);
}

void TestVoiceCompare::oneFrameVoices() {
    // Voices of a handful of frames against a long one: the band still joins the two ends.
    VoiceFeatures shortVoiceMutable = featuresOf(pcm16At(tone(0.06, 22050, [](double) { return 200.0; }), 22050));
    // A read-only name for the same object, so the change to voiceEnd further down is seen through
    // it as well.
    const VoiceFeatures& shortVoice = shortVoiceMutable;
    QVERIFY(!shortVoice.nothingHeard);
    const VoiceFeatures& longVoice = m_features[2][QStringLiteral("model")];
    // Both orders are tried, because the much longer voice may be on either side of the alignment.
    for (const auto& [a, b] : {std::make_pair(&shortVoice, &longVoice), std::make_pair(&longVoice, &shortVoice)}) {
        const Alignment path = alignVoices(*a, *b);
        QVERIFY(!path.path.empty());
        QCOMPARE(path.path.back(), std::make_pair(a->voiceEnd - 1, b->voiceEnd - 1));
        QVERIFY(std::isfinite(path.meanDistance));
    }
    // A voice of one frame.
    shortVoiceMutable.voiceEnd = shortVoice.voiceStart + 1;
    // With voiceEnd one past voiceStart there is a single frame, so the path is one pair: its
    // start is also its end.
    QCOMPARE(alignVoices(shortVoice, shortVoice).path.size(), 1u);
}

void TestVoiceCompare::threadsCompareAtOnce() {
    // Eight comparisons at a time, as worker threads of a window would run them, give what one at a time gives.
    constexpr int kThreads = 8;
    // -2 is neither a score nor the -1 for no figure, so an element that a thread never wrote
    // cannot pass the comparison.
    std::vector<int> figures(kThreads, -2);
    std::vector<std::thread> threads;
    for (int k = 0; k < kThreads; ++k) {
        // k is copied because the loop goes on changing it while the threads run. Each thread
        // writes only its own element of a vector that keeps its size, so no lock is needed.
        threads.emplace_back([&, k] {
            const QString dir = QStringLiteral("%1/%2/").arg(m_corpus).arg(k + 1);
            figures[std::size_t(k)] =
                compareVoiceFiles(dir + QStringLiteral("model.wav"), dir + QStringLiteral("tempo.wav"))
                    .comparison.figure;
        });
    }
    for (std::thread& t : threads)
        t.join();
    // The checks wait until all threads are joined and run in the test's own thread. They also
    // show that comparing by file gives the same figure as comparing the features kept since
    // initTestCase.
    for (int k = 0; k < kThreads; ++k) {
        auto& f = m_features[k + 1];
        QCOMPARE(figures[std::size_t(k)], compareVoices(f[QStringLiteral("model")], f[QStringLiteral("tempo")]).figure);
    }
}

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestVoiceCompare)
#include "tst_voicecompare.moc"
