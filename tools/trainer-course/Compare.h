#pragma once

#include <QByteArray>

namespace voice {
struct VoiceFileComparison;
}

// The comparison of a take with a model as one JSON object on one line: the figure (null when nothing was heard or
// the model is silent), both recordings' lengths, where their voices start and end, their pitch contours, and the
// alignment path of frame pairs.
QByteArray voiceComparisonJson(const voice::VoiceFileComparison& result);
