/*
 * Turns the result of a voice comparison into one compact JSON line. The outer function writes the
 * overall values, the notes as texts from the string resources and the alignment path, and calls
 * one helper for both model and take, so the two recordings have the same members. Rounding
 * happens only on the way out.
 */
#include "Compare.h"

#include "platform/Resources.h"
#include "practice/VoiceCompare.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

using voice::kHopMs;
using voice::VoiceFeatures;

QJsonObject recordingJson(const VoiceFeatures& f) {
    QJsonArray pitch;
    // Each frame becomes a pair of time in ms and pitch. A pitch of 220.26 gives 2202.6, rounds to
    // 2203 and is written as 220.3.
    for (int i = 0; i < f.frameCount; ++i) {
        // Tenths of a hertz are as exact as the tracker is.
        const double hz = std::round(double(f.pitchHz[std::size_t(i)]) * 10) / 10;
        pitch.append(QJsonArray{qint64(i) * kHopMs, hz});
    }
    QJsonObject out;
    out.insert(QStringLiteral("durationMs"), f.durationMs);
    out.insert(QStringLiteral("truncated"), f.truncated);
    out.insert(QStringLiteral("nothingHeard"), f.nothingHeard);
    out.insert(QStringLiteral("trimStartMs"), f.voiceStartMs());
    out.insert(QStringLiteral("trimEndMs"), f.voiceEndMs());
    out.insert(QStringLiteral("medianPitchHz"), std::round(double(f.medianPitchHz) * 10) / 10);
    out.insert(QStringLiteral("pitch"), pitch);
    return out;
}

} // namespace

QByteArray voiceComparisonJson(const voice::VoiceFileComparison& result) {
    const voice::VoiceComparison& c = result.comparison;
    QJsonArray path;
    for (const auto& [model, take] : c.alignment.path)
        path.append(QJsonArray{model, take});
    QStringList notes;
    if (c.nothingHeard)
        notes.append(platform::loadString(voice::kNothingHeardString));
    if (c.truncated)
        notes.append(platform::loadString(voice::kTruncatedString));
    QJsonObject out;
    // A negative figure means that there is none; null keeps that apart from a real 0.
    out.insert(QStringLiteral("figure"), c.figure >= 0 ? QJsonValue(c.figure) : QJsonValue(QJsonValue::Null));
    out.insert(QStringLiteral("nothingHeard"), c.nothingHeard);
    out.insert(QStringLiteral("modelSilent"), c.modelSilent);
    out.insert(QStringLiteral("truncated"), c.truncated);
    out.insert(QStringLiteral("notes"), QJsonArray::fromStringList(notes));
    out.insert(QStringLiteral("frameMs"), kHopMs);
    // Three decimals are kept: 0.12345 becomes 123.45, then 123, then 0.123.
    out.insert(QStringLiteral("meanDistance"), std::round(c.alignment.meanDistance * 1000) / 1000);
    out.insert(QStringLiteral("model"), recordingJson(result.model));
    out.insert(QStringLiteral("take"), recordingJson(result.take));
    out.insert(QStringLiteral("path"), path);
    // Compact output holds no line breaks of its own, so this newline is the only one and ends the
    // record.
    return QJsonDocument(out).toJson(QJsonDocument::Compact) + '\n';
}
