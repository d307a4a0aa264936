#pragma once

// The features of one recording that the voice comparison works on: where the voice starts and ends, short-time
// spectral features (mel-frequency cepstral coefficients) and the pitch, all at 10 ms steps.
//
// Everything here is plain code on value types without widgets or devices of the program's own, so that a window
// can compute the features of long recordings on a worker thread (QtConcurrent::run) and hand the results back.
// Any number of threads may compute features at the same time.

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <vector>

class QIODevice;

namespace voice {

// The rate every recording is brought to before its features are computed.
constexpr int kAnalysisRate = 16000;
// One frame every 10 ms: frame i stands for the moment i × 10 ms from the start of the recording.
constexpr int kHopMs = 10;
constexpr int kHopSamples = kAnalysisRate * kHopMs / 1000;
// Cepstral coefficients 1 to 12 of each frame (coefficient 0 follows the loudness and is left out).
constexpr int kCoefficientCount = 12;
// A longer recording is compared over its first minute only.
constexpr qint64 kLongestComparedMs = 60'000;
// A recording whose loudest 25 ms stay below this level holds nothing but silence or noise.
constexpr float kSilenceDb = -45.0f;
// Frames quieter than this much below the loudest frame are taken as silence when trimming.
constexpr float kActivityRangeDb = 30.0f;
// Pitch is looked for between these frequencies.
constexpr float kLowestPitchHz = 50.0f;
constexpr float kHighestPitchHz = 600.0f;

// Messages about a recording that cannot be compared (string ids). A file that the waveform view refuses is
// refused here with the waveform view's own message (WaveBars::messageId).
constexpr int kNotWaveString = 15300;        // the file cannot be opened or holds no RIFF form WAVE
constexpr int kUnsupportedPcmString = 15301; // PCM of a sample size or layout that cannot be compared
constexpr int kTruncatedString = 15302;      // only the first minute was compared
constexpr int kNothingHeardString = 15303;   // "nothing heard"

// A recording as mono samples from -1 to 1 at kAnalysisRate.
struct VoiceSound {
    std::vector<float> samples;
    // The length of the whole recording as the file holds it, also when only its first minute was read.
    qint64 durationMs = 0;
    bool truncated = false;
};

// How reading a recording ended.
struct VoiceReadResult {
    bool ok = false;
    // 0 when ok; otherwise the string id of what is wrong with the file.
    int messageId = 0;
    VoiceSound sound;

    // The message of messageId from the string table; empty when ok.
    QString message() const;
};

// Reads a RIFF WAVE recording of uncompressed PCM (8 or 16 bits, any number of channels up to 16), or a FLAC,
// Ogg Vorbis, Opus or MP3 recording that the waveform view draws, at most its first minute, mixed down to mono and
// brought to kAnalysisRate. A file that is not a regular file, not RIFF WAVE, compressed, cut off or otherwise
// damaged is refused with its message; nothing is trusted from the file.
VoiceReadResult readVoiceSound(const QString& path);
// The same from a device open for reading with random access (not owned).
VoiceReadResult readVoiceSound(QIODevice* device);

struct VoiceFeatures {
    // The whole recording's length and whether only its first minute was analysed (from VoiceSound).
    qint64 durationMs = 0;
    bool truncated = false;
    // Number of frames of the analysed part: frame i at i × kHopMs.
    int frameCount = 0;
    // True when the recording holds no voice (silence or faint noise only): there is nothing to compare then,
    // and the trimmed range is empty.
    bool nothingHeard = true;
    // The voice lies in the frames [voiceStart, voiceEnd): leading and trailing silence trimmed away.
    int voiceStart = 0;
    int voiceEnd = 0;
    // Level of each frame in dB relative to full scale (a 25 ms window around it).
    std::vector<float> levelDb;
    // kCoefficientCount coefficients per frame, frame after frame, with their mean over the voice removed (so
    // that the microphone's colour and the voice's own timbre weigh less).
    std::vector<float> cepstrum;
    // Fundamental frequency of each frame in Hz; 0 where the frame is unvoiced or silent.
    std::vector<float> pitchHz;
    // The median of the voiced frames' pitch; 0 when no frame is voiced.
    float medianPitchHz = 0;

    qint64 voiceStartMs() const { return qint64(voiceStart) * kHopMs; }
    // The end of the voice, at most the length of the recording.
    qint64 voiceEndMs() const;
    int voiceFrameCount() const { return voiceEnd - voiceStart; }
    const float* coefficients(int frame) const { return cepstrum.data() + std::size_t(frame) * kCoefficientCount; }
    // The pitch of each frame in semitones above (or below) the speaker's own median, so that a high and a low
    // voice can be held side by side; NaN where the frame is unvoiced.
    std::vector<float> semitones() const;
};

// Mends the pitch tracker's octave errors in a pitch track (Hz per frame, 0 where unvoiced): a frame about an
// octave (9 to 15 semitones) above or below the median of its voiced stretch's frames within five frames on
// either side is moved by that octave. Jumps that last a frame or two go; a held change of an octave stays, and
// so does every frame that is not about an octave off.
void smoothOctaveJumps(std::vector<float>& pitchHz);

// Computes the features of mono samples at kAnalysisRate. Empty input gives a recording where nothing is heard.
VoiceFeatures computeVoiceFeatures(const VoiceSound& sound);

} // namespace voice
