#pragma once

// The memory model that schedules the words: FSRS-6 (the Free Spaced Repetition Scheduler, 21 parameters) with
// its published default parameters, scheduling whole days. It gives the same stabilities, difficulties and
// intervals as the reference package ts-fsrs 5.4.2 with request_retention 0.9, maximum_interval 36500,
// enable_fuzz false and enable_short_term false (no learning steps in minutes: every answer moves the word by whole
// days, and no interval depends on a random draw).
//
// A word's memory is its stability S (days after which the chance of recall has fallen to 90 %) and difficulty
// D (1 to 10). With t the whole days since the last review, G the rating (1 Again, 2 Hard, 3 Good, 4 Easy), w the
// parameters and round8 rounding to 8 decimals as the reference does after each step:
//
//   decay = -w20, factor = round8(0.9^(1/decay) - 1)
//   R(t, S) = round8((1 + factor * t / S)^decay)                                  chance of recall
//   interval(S) = min(max(1, round(S * m)), 36500), m = round8((0.9^(1/decay) - 1) / factor)   (m = 1 at 0.9)
//   first answer:  S0(G) = max(w[G-1], 0.1),  D0(G) = clamp(round8(w4 - e^((G-1) w5) + 1), 1, 10)
//   later answers, R = R(t, S):
//     D' = clamp(round8(w7 * D0raw(4) + (1 - w7) * (D + round8(-w6 (G - 3) (10 - D) / 9))), 1, 10)
//          (D0raw(4) is D0(4) before its clamp)
//     Again:    S' = min(S, Sf), Sf = clamp(round8(w11 D^-w12 ((S + 1)^w13 - 1) e^((1 - R) w14)), 0.001, 36500)
//     Hard, Good, Easy:
//               S' = clamp(round8(S (1 + e^w8 (11 - D) S^-w9 (e^((1 - R) w10) - 1) h e)), 0.001, 36500)
//               h = w15 for Hard (else 1), e = w16 for Easy (else 1)
//   The four intervals are worked out together and kept in order: again = min(again, hard),
//   hard = max(hard, again + 1), good = max(good, hard + 1), easy = max(easy, good + 1). The word is due
//   interval × 24 hours after the review. An Again on a word already answered before counts as a lapse.
//
// Days since the last review count calendar days in UTC, as the reference does (two answers at 23:30 and 00:30
// UTC are a day apart).

#include <QtGlobal>

#include <array>

namespace fsrs {

enum class Rating { Again = 1, Hard = 2, Good = 3, Easy = 4 };

// FSRS-6's default parameters w0 to w20.
inline constexpr std::array<double, 21> kDefaultParameters = {
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542,
};
inline constexpr double kRequestRetention = 0.9;
inline constexpr int kMaximumInterval = 36500; // days
inline constexpr double kMinimumStability = 0.001;
inline constexpr double kMaximumStability = 36500.0;
inline constexpr qint64 kSecondsPerDay = 86400;

// The memory of one word before or after an answer.
struct Memory {
    double stability = 0.0;  // days; 0 before the first answer
    double difficulty = 0.0; // 1 to 10; 0 before the first answer
};

// What one answer does to a word.
struct Review {
    Memory memory;
    int scheduledDays = 0; // whole days until the word is due again
    qint64 due = 0;        // seconds since the epoch
    bool lapse = false;    // an Again on a word already answered before
};

// The answer given at time now (seconds since the epoch) to a word whose memory is before, last answered at
// lastReview. first marks a word never answered before (before and lastReview are then not read). A word answered
// before must have a stability of at least kMinimumStability and a difficulty of 1 to 10 (the memory file's
// reader refuses anything else); an answer dated before the last one counts as given on the same day.
Review review(const Memory& before, qint64 lastReview, bool first, Rating rating, qint64 now);

// Whole calendar days (UTC) from one time to a later one.
qint64 elapsedDays(qint64 from, qint64 to);

// The chance of recall t days after the last answer, for stability s (R above).
double retrievability(double t, double s);

} // namespace fsrs
