#pragma once

#include <QtGlobal>

class QAudioFormat;
class QByteArray;

namespace platform {

// The judgement of a microphone's level, without widgets or devices: fed the samples that arrive and the time they
// arrive at, it gives the peak in dBFS for a meter, whether the input has stayed silent for two seconds, and whether
// it clips. Time is in milliseconds of any clock that does not go back; the caller passes it, so tests choose it.
//
// A source that delivers nothing at all is silent too: advance() moves the time on without samples.
class InputLevel {
public:
    // Below this peak the input counts as silent (a muted or unplugged microphone gives at most faint hiss).
    static constexpr double kSilentDb = -50.0;
    // How long the input must stay below kSilentDb to be called silent.
    static constexpr qint64 kSilentMs = 2000;
    // A peak at or above this is at full scale, give or take the rounding of the converter: the sound clips.
    static constexpr double kClipDb = -0.5;
    // How long a clip keeps isClipping() true, so that a message about it stays long enough to be read.
    static constexpr qint64 kClipHoldMs = 1500;
    // The meter's floor: the peak of digital silence reads as this.
    static constexpr double kFloorDb = -90.0;
    // How fast the meter's peak falls back after a louder sound, in dB per second.
    static constexpr double kFallDbPerSecond = 30.0;

    // Starts the judgement afresh at nowMs: no peak yet, and silence is counted from now.
    void reset(qint64 nowMs);
    // Samples in [-1, 1] that arrived at nowMs (all channels alike).
    void feed(const float* samples, qsizetype count, qint64 nowMs);
    // Raw PCM in format (8-, 16- or 32-bit integer, or float, as QAudioFormat names them); a trailing partial
    // sample is ignored.
    void feedPcm(const QByteArray& data, const QAudioFormat& format, qint64 nowMs);
    // The time moves on without samples.
    void advance(qint64 nowMs);

    // The meter's peak in dBFS, from kFloorDb to 0: the loudest recent sample, falling back at kFallDbPerSecond.
    double peakDb() const;
    // The loudest of the samples fed last, in dBFS (kFloorDb before any).
    double lastPeakDb() const { return m_lastPeakDb; }
    // No sample reached kSilentDb for kSilentMs.
    bool isSilent() const { return m_now - m_lastHeard >= kSilentMs; }
    // A sample reached kClipDb within the last kClipHoldMs.
    bool isClipping() const { return m_clipped && m_now - m_lastClip < kClipHoldMs; }

    // 20·log10(amplitude), kFloorDb for amplitudes at or below its level.
    static double toDb(double amplitude);

private:
    qint64 m_now = 0;
    qint64 m_lastHeard = 0; // the last time a sample reached kSilentDb (or the reset)
    qint64 m_lastClip = 0;
    bool m_clipped = false;
    double m_peakDb = kFloorDb; // the meter's peak at m_peakTime
    qint64 m_peakTime = 0;
    double m_lastPeakDb = kFloorDb;
};

} // namespace platform
