/*
 * Tracks one quiz run in two byte arrays of one entry per question: m_flags says which questions
 * are still open, m_seen how each has fared. resetPass starts both afresh but leaves the run-wide
 * counters alone. In a round, pickUnasked proposes an index, questionLoaded counts it as asked,
 * and answer or withdraw closes it, so a second call of either does nothing.
 */
#include "QuizRun.h"

#include "platform/DC.h"

#include <QtGlobal>

namespace {

// Draws of pickUnasked before the flags are searched in order.
constexpr int kMaxPickDraws = 256;

} // namespace

MoodPictures moodOfPercent(int percent) {
    if (percent < 50)
        return {"mood1", "mood1"};
    if (percent == 50)
        return {"mood2", "mood2"};
    return {"mood3", "mood4"};
}

void QuizRun::resetPass(qsizetype questions, bool ordered) {
    m_flags = QByteArray(qMax<qsizetype>(questions, 0), '\0');
    m_seen = QByteArray(m_flags.size(), '\0');
    m_nPassSeen = 0;
    m_nPassRightFirst = 0;
    m_bOrdered = ordered;
}

bool QuizRun::allAsked() const {
    return !m_flags.contains('\0');
}

int QuizRun::pickUnasked(const std::function<int()>& random) const {
    const qsizetype n = m_flags.size();
    if (n == 0)
        return 0;
    if (m_bOrdered) {
        const qsizetype open = m_flags.indexOf('\0');
        return int(qMax<qsizetype>(open, 0));
    }
    qsizetype r = 0;
    for (int draw = 0; draw < kMaxPickDraws; ++draw) {
        // Widening to 64 bits before qAbs keeps the most negative int from overflowing.
        r = qsizetype(qAbs(qint64(random()))) % n;
        if (m_flags.at(r) == 0)
            return int(r);
    }
    // Starts just after the last draw and ends on it: with n = 5 and r = 3 the order is 4, 0, 1,
    // 2, 3.
    for (qsizetype step = 1; step <= n; ++step) {
        const qsizetype i = (r + step) % n;
        if (m_flags.at(i) == 0)
            return int(i);
    }
    return 0;
}

void QuizRun::questionLoaded(int current, int questionCount, const QString& answer) {
    m_nCurrent = current;
    m_nQuestionCount = questionCount;
    m_strAnswer = answer;
    ++m_nAsked;
    m_bQuestionOpen = true;
    m_bCurrentAnswered = false;
    if (current >= 0 && current < m_seen.size()) {
        m_bCurrentAnswered = m_seen.at(current) != 0;
        if (!m_bCurrentAnswered) {
            m_seen[current] = 1;
            ++m_nPassSeen;
        }
    }
}

QuizRun::Answer QuizRun::answer(int slot) {
    if (!m_bQuestionOpen)
        return Answer::None;
    m_bQuestionOpen = false;
    const bool inPass = m_nCurrent >= 0 && m_nCurrent < m_flags.size() && m_nCurrent < m_seen.size();
    const bool first = inPass && !m_bCurrentAnswered && m_seen.at(m_nCurrent) == 1;
    m_bLastAnswerFirst = first;
    if (slot == m_nRightSlot) {
        if (inPass)
            m_flags[m_nCurrent] = 1;
        ++m_nCorrect;
        if (first)
            ++m_nPassRightFirst;
        return Answer::Right;
    }
    if (inPass) {
        // Reopens the question even if it was answered right earlier in the pass.
        m_flags[m_nCurrent] = 0;
        // The 2 stays until resetPass, so a later right answer does not remove the question from
        // passMissed.
        m_seen[m_nCurrent] = 2;
    }
    return Answer::Wrong;
}

void QuizRun::withdraw() {
    if (!m_bQuestionOpen)
        return;
    m_bQuestionOpen = false;
    // A question given up before its first answer is not counted as put either.
    if (!m_bCurrentAnswered && m_nCurrent >= 0 && m_nCurrent < m_seen.size() && m_seen.at(m_nCurrent) == 1) {
        m_seen[m_nCurrent] = 0;
        --m_nPassSeen;
    }
    if (m_nAsked > 0)
        --m_nAsked;
}

QList<int> QuizRun::passMissed() const {
    QList<int> missed;
    for (qsizetype i = 0; i < m_seen.size(); ++i) {
        if (m_seen.at(i) == 2)
            missed.append(int(i));
    }
    return missed;
}

int QuizRun::percent() const {
    // The open question is already in m_nAsked: 1 right of 1 is 100, and loading the next question
    // makes it 50.
    return platform::MulDiv(m_nCorrect, 100, m_nAsked);
}

std::optional<QuizScore> QuizRun::finish() const {
    const int answered = m_nAsked - (m_bQuestionOpen ? 1 : 0);
    if (answered <= 0)
        return std::nullopt;
    return QuizScore{m_nQuestionCount - 1, m_nCorrect, answered};
}
