/*
 * Reads and analyses the two model recordings and the take, then scores the take against each
 * model and lays its loudness and pitch on that model's time axis. compareTake keeps all of this
 * for drawing, while figuresOfTake starts from the take's bytes and returns the two figures alone.
 * Both load the models through analyseRecording. A model that cannot be read costs only its own
 * comparison; an unreadable take costs both.
 */
#include "TakeComparison.h"

#include <QBuffer>
#include <QFileInfo>

#include <cmath>
#include <limits>

namespace voice {

bool TakeComparison::truncated() const {
    return models[0].features.truncated || models[1].features.truncated || take.features.truncated;
}

WarpedTake warpOntoModel(const VoiceFeatures& model, const VoiceFeatures& take, const Alignment& alignment) {
    WarpedTake warped;
    const int n = model.voiceFrameCount();
    if (alignment.path.empty() || n <= 0)
        return warped;
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> takeSemitones = take.semitones();
    warped.levelDb.assign(std::size_t(n), -std::numeric_limits<float>::infinity());
    warped.semitones.assign(std::size_t(n), kNaN);
    std::vector<float> pitchSum(std::size_t(n), 0.0f);
    std::vector<int> pitchCount(std::size_t(n), 0);
    for (const auto& [m, t] : alignment.path) {
        // Path frames count from the start of the recording, slots from the start of the voice:
        // with voiceStart 12, the pair (15, 40) lands in slot 3.
        const int i = m - model.voiceStart;
        if (i < 0 || i >= n || t < 0 || std::size_t(t) >= take.levelDb.size())
            continue;
        // A slower take pairs several of its frames with one model frame, so the loudest is kept;
        // starting from minus infinity lets the first one in.
        warped.levelDb[std::size_t(i)] = std::max(warped.levelDb[std::size_t(i)], take.levelDb[std::size_t(t)]);
        // An unvoiced frame must stay out of the sum, which one NaN would spoil: paired frames of
        // 2, NaN and 4 semitones give 3.
        if (std::size_t(t) < takeSemitones.size() && !std::isnan(takeSemitones[std::size_t(t)])) {
            pitchSum[std::size_t(i)] += takeSemitones[std::size_t(t)];
            ++pitchCount[std::size_t(i)];
        }
    }
    for (std::size_t i = 0; i < std::size_t(n); ++i) {
        if (pitchCount[i] > 0)
            warped.semitones[i] = pitchSum[i] / float(pitchCount[i]);
    }
    return warped;
}

ComparedRecording analyseRecording(const QString& path) {
    ComparedRecording recording;
    recording.path = path;
    recording.present = !path.isEmpty() && QFileInfo::exists(path);
    if (!recording.present)
        return recording;
    const VoiceReadResult read = readVoiceSound(path);
    if (!read.ok) {
        recording.message = read.message();
        return recording;
    }
    recording.ok = true;
    recording.features = computeVoiceFeatures(read.sound);
    recording.semitones = recording.features.semitones();
    return recording;
}

TakeComparison compareTake(const QString& modelA, const QString& modelB, const QString& take) {
    TakeComparison result;
    result.models[0] = analyseRecording(modelA);
    result.models[1] = analyseRecording(modelB);
    result.take = analyseRecording(take);
    for (int k = 0; k < 2; ++k) {
        const ComparedRecording& model = result.models[std::size_t(k)];
        ModelComparison& against = result.against[std::size_t(k)];
        // Slot k means the same model in both arrays; a skipped slot keeps compared false.
        if (!model.ok || !result.take.ok)
            continue;
        against.compared = true;
        against.comparison = compareVoices(model.features, result.take.features);
        against.warped = warpOntoModel(model.features, result.take.features, against.comparison.alignment);
    }
    return result;
}

std::array<int, 2> figuresOfTake(const QString& modelA, const QString& modelB, const QByteArray& take) {
    std::array<int, 2> figures = {-1, -1};
    QBuffer buffer;
    buffer.setData(take);
    if (!buffer.open(QIODevice::ReadOnly))
        return figures;
    const VoiceReadResult read = readVoiceSound(&buffer);
    if (!read.ok)
        return figures;
    const VoiceFeatures takeFeatures = computeVoiceFeatures(read.sound);
    const QString models[2] = {modelA, modelB};
    for (std::size_t k = 0; k < 2; ++k) {
        const ComparedRecording model = analyseRecording(models[k]);
        // A readable model can still leave -1 here, when compareVoices finds no voice in it or in
        // the take.
        if (model.ok)
            figures[k] = compareVoices(model.features, takeFeatures).figure;
    }
    return figures;
}

} // namespace voice
