/*
 * Turns blocks of samples into a falling peak, a silence timer and a held clip flag. feedPcm
 * converts raw bytes to floats for feed, which moves the clock through advance before it updates
 * the state against that clock. The fall is not stored: peakDb works it out from m_peakTime when
 * asked.
 */
#include "InputLevel.h"

#include <QAudioFormat>
#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

double InputLevel::toDb(double amplitude) {
    const double a = std::abs(amplitude);
    // Tested before the logarithm, since log10 of 0 is minus infinity.
    if (a <= std::pow(10.0, kFloorDb / 20.0))
        return kFloorDb;
    return std::min(0.0, 20.0 * std::log10(a));
}

void InputLevel::reset(qint64 nowMs) {
    *this = InputLevel();
    m_now = nowMs;
    m_lastHeard = nowMs;
    m_peakTime = nowMs;
}

void InputLevel::advance(qint64 nowMs) {
    m_now = std::max(m_now, nowMs);
}

double InputLevel::peakDb() const {
    const double fallen = m_peakDb - kFallDbPerSecond * double(m_now - m_peakTime) / 1000.0;
    return std::max(kFloorDb, fallen);
}

void InputLevel::feed(const float* samples, qsizetype count, qint64 nowMs) {
    advance(nowMs);
    float peak = 0;
    for (qsizetype i = 0; i < count; ++i)
        peak = std::max(peak, std::abs(samples[i]));
    // An empty block moves the time but leaves lastPeakDb and the silence count alone.
    if (count == 0)
        return;
    const double db = toDb(peak);
    m_lastPeakDb = db;
    if (db >= kSilentDb)
        m_lastHeard = m_now;
    if (db >= kClipDb) {
        m_clipped = true;
        m_lastClip = m_now;
    }
    // Compared with the fallen peak: -10 dB reads -40 a second later, so -35 takes over.
    if (db >= peakDb()) {
        m_peakDb = db;
        m_peakTime = m_now;
    }
}

void InputLevel::feedPcm(const QByteArray& data, const QAudioFormat& format, qint64 nowMs) {
    const int bytes = format.bytesPerSample();
    if (bytes <= 0) {
        advance(nowMs);
        return;
    }
    const qsizetype count = data.size() / bytes;
    std::vector<float> samples(size_t(std::max<qsizetype>(count, 0)));
    const char* p = data.constData();
    for (qsizetype i = 0; i < count; ++i)
        samples[size_t(i)] = format.normalizedSampleValue(p + i * bytes);
    feed(samples.data(), count, nowMs);
}

} // namespace platform
