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

void QuizRun::resetPass(qsizetype questions) {
    m_flags = QByteArray(qMax<qsizetype>(questions, 0), '\0');
}

bool QuizRun::allAsked() const {
    return !m_flags.contains('\0');
}

int QuizRun::pickUnasked(const std::function<int()>& random) const {
    const qsizetype n = m_flags.size();
    if (n == 0)
        return 0;
    qsizetype r = 0;
    for (int draw = 0; draw < kMaxPickDraws; ++draw) {
        r = qsizetype(qAbs(qint64(random()))) % n;
        if (m_flags.at(r) == 0)
            return int(r);
    }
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
}

QuizRun::Answer QuizRun::answer(int slot) {
    if (!m_bQuestionOpen)
        return Answer::None;
    m_bQuestionOpen = false;
    const bool inPass = m_nCurrent >= 0 && m_nCurrent < m_flags.size();
    if (slot == m_nRightSlot) {
        if (inPass)
            m_flags[m_nCurrent] = 1;
        ++m_nCorrect;
        return Answer::Right;
    }
    if (inPass)
        m_flags[m_nCurrent] = 0;
    return Answer::Wrong;
}

void QuizRun::withdraw() {
    if (!m_bQuestionOpen)
        return;
    m_bQuestionOpen = false;
    if (m_nAsked > 0)
        --m_nAsked;
}

int QuizRun::percent() const {
    return platform::MulDiv(m_nCorrect, 100, m_nAsked);
}

std::optional<QuizScore> QuizRun::finish() const {
    const int answered = m_nAsked - (m_bQuestionOpen ? 1 : 0);
    if (answered <= 0)
        return std::nullopt;
    return QuizScore{m_nQuestionCount - 1, m_nCorrect, answered};
}
