#pragma once

// What the comparison pane of the practice window shows for one sentence: the two model recordings and the
// learner's take, each read and analysed, and the take compared with each model. Plain code on value types, run on
// a worker thread (QtConcurrent::run) by the pane, and called directly by tests.

#include "VoiceCompare.h"
#include "VoiceFeatures.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

namespace voice {

// One recording of the comparison.
struct ComparedRecording {
    QString path;
    // False when there is no such file (an empty path, or nothing at it): the pane leaves its band empty.
    bool present = false;
    // False when the file is there but cannot be read; message then says why, in the learner's words.
    bool ok = false;
    QString message;
    VoiceFeatures features;
    // The pitch in semitones relative to the speaker's own median, per frame; NaN where unvoiced.
    std::vector<float> semitones;
};

// The take drawn on a model's time axis: one value per frame of the model's voice (voiceStart to voiceEnd),
// taken from the take's frames that the alignment pairs with it.
struct WarpedTake {
    // The loudest of the paired take frames, in dB relative to full scale.
    std::vector<float> levelDb;
    // The mean of the paired voiced take frames in semitones relative to the take's own median; NaN where none of
    // them is voiced.
    std::vector<float> semitones;
};

// The take against one model.
struct ModelComparison {
    // Whether both recordings could be read: only then is there a comparison at all.
    bool compared = false;
    VoiceComparison comparison;
    WarpedTake warped;
};

struct TakeComparison {
    // Model A, model B, the take.
    std::array<ComparedRecording, 2> models;
    ComparedRecording take;
    std::array<ModelComparison, 2> against;

    // Whether any of the three recordings was compared over its first minute only.
    bool truncated() const;
};

// Warps the take onto the model's time axis through the alignment's path; empty when the path is.
WarpedTake warpOntoModel(const VoiceFeatures& model, const VoiceFeatures& take, const Alignment& alignment);

// Reads and analyses one recording; a missing file (empty path, or no regular file there) is not present.
ComparedRecording analyseRecording(const QString& path);

// Reads the three recordings and compares the take with each model that could be read.
TakeComparison compareTake(const QString& modelA, const QString& modelB, const QString& take);

// The take's figures against the two models (-1 where there is none), the take given as the bytes of its WAVE file.
std::array<int, 2> figuresOfTake(const QString& modelA, const QString& modelB, const QByteArray& take);

} // namespace voice
