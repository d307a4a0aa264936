/*
 * Works out how one answer changes a word's memory and when the word is next due. review() turns
 * the time since the last answer into a chance of recall, derives the memory each of the four
 * ratings would give, and turns their stabilities into intervals. It holds no state, so the caller
 * keeps the returned memory and passes it back at the next answer.
 */
#include "Fsrs.h"

#include <algorithm>
#include <cmath>

namespace fsrs {

namespace {

constexpr const std::array<double, 21>& w = kDefaultParameters;

// The reference rounds to 8 decimals after most steps, with JavaScript's Math.round (halves upward).
double roundTo8(double x) {
    return std::floor(x * 1e8 + 0.5) / 1e8;
}

double jsRound(double x) {
    return std::floor(x + 0.5);
}

// The upper bound is applied last, so high wins if low should exceed it.
double clampTo(double x, double low, double high) {
    return std::min(std::max(x, low), high);
}

double decay() {
    return -w[20];
}

double decayFactor() {
    return roundTo8(std::exp(std::pow(decay(), -1) * std::log(0.9)) - 1.0);
}

double intervalModifier() {
    return roundTo8((std::pow(kRequestRetention, 1 / decay()) - 1) / decayFactor());
}

// The cap comes before the conversion to int, so a huge stability cannot overflow it.
int nextInterval(double stability) {
    const double days = std::max(1.0, jsRound(stability * intervalModifier()));
    return int(std::min(days, double(kMaximumInterval)));
}

double initialStability(int g) {
    return std::max(w[g - 1], 0.1);
}

// Left unclamped because nextDifficulty needs the raw value: for g = 4 it is about -4.77, far
// below the lowest difficulty of 1.
double initialDifficulty(int g) {
    return roundTo8(w[4] - std::exp((g - 1) * w[5]) + 1);
}

// The factor (10 - d) / 9 shrinks the step as d nears 10. For Good the step is 0, and only the
// small pull towards the raw Easy value remains: 5 becomes about 4.99.
double nextDifficulty(double d, int g) {
    const double delta = -w[6] * (g - 3);
    const double next = d + roundTo8(delta * (10 - d) / 9);
    return clampTo(roundTo8(w[7] * initialDifficulty(4) + (1 - w[7]) * next), 1, 10);
}

// On the day of the last answer r is 1, the growth term is 0, and the stability stays as it was,
// even for Hard or Easy.
double recallStability(double d, double s, double r, int g) {
    const double hardPenalty = g == 2 ? w[15] : 1;
    const double easyBonus = g == 4 ? w[16] : 1;
    const double grown = s * (1 + std::exp(w[8]) * (11 - d) * std::pow(s, -w[9]) * (std::exp((1 - r) * w[10]) - 1) *
                                      hardPenalty * easyBonus);
    return roundTo8(clampTo(grown, kMinimumStability, kMaximumStability));
}

double forgetStability(double d, double s, double r) {
    const double after = w[11] * std::pow(d, -w[12]) * (std::pow(s + 1, w[13]) - 1) * std::exp((1 - r) * w[14]);
    return roundTo8(clampTo(after, kMinimumStability, kMaximumStability));
}

Memory nextMemory(const Memory& m, double r, int g) {
    Memory next;
    if (g == 1) {
        // Without short-term steps an Again never raises the stability.
        next.stability =
            clampTo(roundTo8(m.stability), kMinimumStability, forgetStability(m.difficulty, m.stability, r));
    } else {
        next.stability = recallStability(m.difficulty, m.stability, r, g);
    }
    next.difficulty = nextDifficulty(m.difficulty, g);
    return next;
}

// C++ division cuts towards zero; this rounds down, so -1 / 86400 gives day -1 instead of day 0.
qint64 floorDiv(qint64 a, qint64 b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

} // namespace

qint64 elapsedDays(qint64 from, qint64 to) {
    return std::max<qint64>(0, floorDiv(to, kSecondsPerDay) - floorDiv(from, kSecondsPerDay));
}

double retrievability(double t, double s) {
    return roundTo8(std::pow(1 + decayFactor() * t / s, decay()));
}

Review review(const Memory& before, qint64 lastReview, bool first, Rating rating, qint64 now) {
    // All four answers are worked out, since their intervals are kept in order.
    std::array<Memory, 4> memories;
    // A new word has stability 0, which retrievability would divide by.
    if (first) {
        for (int g = 1; g <= 4; ++g)
            memories[g - 1] = {initialStability(g), clampTo(initialDifficulty(g), 1, 10)};
    } else {
        const double t = double(elapsedDays(lastReview, now));
        const double r = retrievability(t, before.stability);
        for (int g = 1; g <= 4; ++g)
            memories[g - 1] = nextMemory(before, r, g);
    }
    std::array<int, 4> days;
    for (int g = 0; g < 4; ++g)
        days[g] = nextInterval(memories[g].stability);
    // The order matters, as each line uses the one before. First answers give 1, 1, 2, 8 days,
    // which become 1, 2, 3, 8.
    days[0] = std::min(days[0], days[1]);
    days[1] = std::max(days[1], days[0] + 1);
    days[2] = std::max(days[2], days[1] + 1);
    days[3] = std::max(days[3], days[2] + 1);

    const int g = int(rating);
    Review result;
    result.memory = memories[g - 1];
    result.scheduledDays = days[g - 1];
    // Widened before multiplying: 36500 days are 3,153,600,000 seconds, too many for a 32-bit int.
    result.due = now + qint64(result.scheduledDays) * kSecondsPerDay;
    result.lapse = !first && rating == Rating::Again;
    return result;
}

} // namespace fsrs
