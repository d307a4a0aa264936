#include "VoiceCompare.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace voice {

namespace {

// Half the band's width: a quarter of the longer voice, at least 80 ms, at most 5 s (which bounds the memory of
// two one-minute takes to some 30 MB).
constexpr double kBandShare = 0.25;
constexpr int kNarrowestBand = 8;
constexpr int kWidestBand = 500;

// Distances at which the figure is 100 and 0, measured on synthetic voices: the same sentence said by another voice,
// at another speed or pitch, lies between 1.3 and 3.2 (half of them below 2.6); a different sentence between 2.1
// and 4.0 (half of them below 3.2). The same recording gives 0.
constexpr double kBestDistance = 1.5;
constexpr double kWorstDistance = 4.0;

float frameDistance(const float* a, const float* b) {
    float sum = 0;
    for (int c = 0; c < kCoefficientCount; ++c) {
        const float d = a[c] - b[c];
        sum += d * d;
    }
    return std::sqrt(sum);
}

enum Step : unsigned char { Both, Model, Take };

} // namespace

Alignment alignVoices(const VoiceFeatures& model, const VoiceFeatures& take) {
    Alignment result;
    if (model.nothingHeard || take.nothingHeard)
        return result;
    const int n = model.voiceFrameCount();
    const int m = take.voiceFrameCount();
    if (n <= 0 || m <= 0)
        return result;

    // Row i (a model frame) holds the take frames lo..hi; the radius is wide enough for consecutive rows to touch
    // however steep the line is.
    const double slope = n > 1 ? double(m - 1) / (n - 1) : 0.0;
    int radius = std::clamp(int(std::ceil(kBandShare * std::max(n, m))), kNarrowestBand, kWidestBand);
    radius = std::max(radius, int(std::ceil(slope)) + 1);
    struct Row {
        int lo = 0;
        int hi = 0;
        std::size_t start = 0; // of the row's cells in cost and step
    };
    std::vector<Row> rows(static_cast<std::size_t>(n));
    std::size_t cells = 0;
    for (int i = 0; i < n; ++i) {
        Row& row = rows[std::size_t(i)];
        const int centre = int(std::lround(i * slope));
        row.lo = std::max(0, centre - radius);
        row.hi = n > 1 ? std::min(m - 1, centre + radius) : m - 1;
        row.start = cells;
        cells += std::size_t(row.hi - row.lo + 1);
    }
    std::vector<float> cost;
    std::vector<unsigned char> step;
    try {
        cost.resize(cells);
        step.resize(cells);
    } catch (const std::bad_alloc&) {
        return result;
    }
    constexpr float kUnreachable = std::numeric_limits<float>::infinity();
    const auto cell = [&](int i, int j) {
        return rows[std::size_t(i)].start + std::size_t(j - rows[std::size_t(i)].lo);
    };
    const auto at = [&](int i, int j) {
        if (i < 0 || j < rows[std::size_t(i)].lo || j > rows[std::size_t(i)].hi)
            return kUnreachable;
        return cost[cell(i, j)];
    };

    // Symmetric weights (a diagonal step counts its distance twice), so that every path from start to end weighs
    // n + m in all and the mean does not favour one shape of path over another.
    for (int i = 0; i < n; ++i) {
        const float* a = model.coefficients(model.voiceStart + i);
        const Row& row = rows[std::size_t(i)];
        for (int j = row.lo; j <= row.hi; ++j) {
            const float d = frameDistance(a, take.coefficients(take.voiceStart + j));
            float best = i == 0 && j == 0 ? 2 * d : at(i - 1, j - 1) + 2 * d;
            Step from = Both;
            const float up = at(i - 1, j) + d;
            const float left = at(i, j - 1) + d;
            if (up < best) {
                best = up;
                from = Model;
            }
            if (left < best) {
                best = left;
                from = Take;
            }
            cost[cell(i, j)] = best;
            step[cell(i, j)] = from;
        }
    }

    result.meanDistance = double(at(n - 1, m - 1)) / (n + m);
    int i = n - 1;
    int j = m - 1;
    result.path.reserve(std::size_t(n + m));
    while (true) {
        result.path.emplace_back(model.voiceStart + i, take.voiceStart + j);
        if (i == 0 && j == 0)
            break;
        switch (step[cell(i, j)]) {
        case Both:
            --i;
            --j;
            break;
        case Model:
            --i;
            break;
        case Take:
            --j;
            break;
        }
    }
    std::reverse(result.path.begin(), result.path.end());
    return result;
}

int figureForDistance(double meanDistance) {
    if (!std::isfinite(meanDistance))
        return 0;
    const double share = (kWorstDistance - meanDistance) / (kWorstDistance - kBestDistance);
    return int(std::lround(100.0 * std::clamp(share, 0.0, 1.0)));
}

VoiceComparison compareVoices(const VoiceFeatures& model, const VoiceFeatures& take) {
    VoiceComparison result;
    result.truncated = model.truncated || take.truncated;
    result.modelSilent = model.nothingHeard;
    result.nothingHeard = take.nothingHeard;
    if (model.nothingHeard || take.nothingHeard)
        return result;
    result.alignment = alignVoices(model, take);
    if (result.alignment.path.empty()) {
        result.nothingHeard = true;
        return result;
    }
    result.figure = figureForDistance(result.alignment.meanDistance);
    return result;
}

VoiceFileComparison compareVoiceFiles(const QString& modelPath, const QString& takePath) {
    VoiceFileComparison result;
    const VoiceReadResult model = readVoiceSound(modelPath);
    if (!model.ok) {
        result.error = QStringLiteral("%1: %2").arg(modelPath, model.message());
        return result;
    }
    const VoiceReadResult take = readVoiceSound(takePath);
    if (!take.ok) {
        result.error = QStringLiteral("%1: %2").arg(takePath, take.message());
        return result;
    }
    result.ok = true;
    result.model = computeVoiceFeatures(model.sound);
    result.take = computeVoiceFeatures(take.sound);
    result.comparison = compareVoices(result.model, result.take);
    return result;
}

} // namespace voice
