// Arbitrary bytes as a learner's take, read and compared as the practice window compares a take with a model: the
// features of the sound, its alignment with a fixed model and with itself, and the figure.

#include "FuzzSupport.h"
#include "practice/VoiceCompare.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

using namespace voice;

// A model of half a second: a tone that glides from 140 to 180 Hz.
const VoiceFeatures& model() {
    static const VoiceFeatures features = [] {
        VoiceSound sound;
        double phase = 0;
        for (int i = 0; i < kAnalysisRate / 2; ++i) {
            sound.samples.push_back(float(0.4 * std::sin(phase)));
            phase += 2 * M_PI * (140.0 + 80.0 * i / kAnalysisRate) / kAnalysisRate;
        }
        sound.durationMs = 500;
        return computeVoiceFeatures(sound);
    }();
    return features;
}

void checkPath(const Alignment& alignment, const VoiceFeatures& a, const VoiceFeatures& b) {
    if (alignment.path.empty())
        return;
    if (alignment.path.front() != std::make_pair(a.voiceStart, b.voiceStart) ||
        alignment.path.back() != std::make_pair(a.voiceEnd - 1, b.voiceEnd - 1) ||
        !std::isfinite(alignment.meanDistance))
        __builtin_trap();
    for (std::size_t k = 1; k < alignment.path.size(); ++k) {
        const int di = alignment.path[k].first - alignment.path[k - 1].first;
        const int dj = alignment.path[k].second - alignment.path[k - 1].second;
        if (di < 0 || di > 1 || dj < 0 || dj > 1 || di + dj == 0)
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::makeApplication(false);
    fuzz::InputFile input(data, size);
    const VoiceReadResult read = readVoiceSound(&input);
    if (!read.ok) {
        if (read.messageId == 0 || !read.sound.samples.empty())
            __builtin_trap(); // a refused file says why and gives no sound
        return 0;
    }
    // Never more than a minute of samples.
    if (read.sound.samples.size() > std::size_t(kLongestComparedMs * kAnalysisRate / 1000) ||
        (read.sound.truncated && read.sound.durationMs <= kLongestComparedMs))
        __builtin_trap();
    for (float v : read.sound.samples) {
        if (!(v >= -1.0f && v <= 1.0f))
            __builtin_trap();
    }
    // A file of a very low rate brings a minute of samples out of a few bytes; the features and the alignment of
    // the first 5 s go through every path that longer ones take, at a twelfth of the cost.
    VoiceSound sound = read.sound;
    sound.samples.resize(std::min<std::size_t>(sound.samples.size(), 5 * kAnalysisRate));
    const VoiceFeatures take = computeVoiceFeatures(sound);
    if (take.levelDb.size() != std::size_t(take.frameCount) || take.pitchHz.size() != std::size_t(take.frameCount) ||
        take.cepstrum.size() != std::size_t(take.frameCount) * kCoefficientCount || take.voiceStart < 0 ||
        take.voiceEnd > take.frameCount || take.voiceStart > take.voiceEnd || take.nothingHeard != (take.voiceEnd == 0))
        __builtin_trap();
    for (float hz : take.pitchHz) {
        if (hz != 0 && !(hz >= kLowestPitchHz && hz <= kHighestPitchHz))
            __builtin_trap();
    }
    (void)take.semitones();

    const VoiceComparison c = compareVoices(model(), take);
    if (c.figure < -1 || c.figure > 100 || (c.figure == -1) != c.nothingHeard)
        __builtin_trap();
    checkPath(c.alignment, model(), take);
    const Alignment self = alignVoices(take, take);
    checkPath(self, take, take);
    if (!take.nothingHeard && self.meanDistance != 0)
        __builtin_trap(); // a recording against itself runs along the diagonal
    return 0;
}
