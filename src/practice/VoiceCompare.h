#pragma once

// Compares a learner's take with a model recording: the two voices aligned in time by dynamic time warping over
// their cepstral features, and a figure from 0 to 100 for how closely the take's sounds follow the model's.
// Plain code on value types: safe to run on a worker thread, any number at a time.

#include "VoiceFeatures.h"

#include <QString>

#include <utility>
#include <vector>

namespace voice {

// The cheapest way through the frames of two voices: pairs (model frame, take frame), both counted from the start
// of their recordings (frame i at i × kHopMs), from the first frames of the two voices to their last ones. Each
// step moves on in one voice or in both.
struct Alignment {
    std::vector<std::pair<int, int>> path;
    // The mean distance between the paired frames' coefficients along the path; 0 when the path is empty.
    double meanDistance = 0;
};

// Aligns the voice parts (trimmed of silence) of the two recordings. The path keeps within a band around the
// straight line from the two starts to the two ends, wide enough for one voice to run up to a quarter of its
// length ahead of or behind the other. Empty when either recording holds no voice.
Alignment alignVoices(const VoiceFeatures& model, const VoiceFeatures& take);

// The figure for a mean distance of the alignment: 100 for the same voice, falling to 0 for unrelated sounds.
int figureForDistance(double meanDistance);

struct VoiceComparison {
    // No figure when the take holds no voice (the learner said nothing, or the microphone is muted) or the model
    // holds none (a broken model); nothingHeard says which.
    bool nothingHeard = true;
    bool modelSilent = false;
    // 0 to 100; -1 when there is no figure.
    int figure = -1;
    // Whether either recording was longer than a minute and compared over its first minute only.
    bool truncated = false;
    Alignment alignment;
};

VoiceComparison compareVoices(const VoiceFeatures& model, const VoiceFeatures& take);

// The same for two recordings on disc, for callers that need nothing else: reads both and compares them. On a file
// that cannot be read, *error (when given) says which one and why, and the comparison holds no figure.
struct VoiceFileComparison {
    bool ok = false;
    QString error;
    VoiceFeatures model;
    VoiceFeatures take;
    VoiceComparison comparison;
};
VoiceFileComparison compareVoiceFiles(const QString& modelPath, const QString& takePath);

} // namespace voice
