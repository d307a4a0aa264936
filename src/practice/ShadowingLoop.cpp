/*
 * Runs a step machine that takes a learner through sentences: hear a model, record, hear the take,
 * hear the second model, move on. Each step asks ShadowingSteps for one action and returns; the
 * next step is entered when a report comes in through soundEnded, recordingEnded or the timer.
 * Reports are judged by m_step, so one that arrives in the wrong step changes nothing or, for an
 * interrupted sound, stops the loop.
 */
#include "ShadowingLoop.h"

#include <QScopedValueRollback>

#include <algorithm>

ShadowingLoop::ShadowingLoop(ShadowingSteps* steps, QObject* parent)
    : QObject(parent)
    , m_steps(steps) {
    m_tick.setInterval(kTickMs);
    connect(&m_tick, &QTimer::timeout, this, &ShadowingLoop::timePassed);
}

void ShadowingLoop::start(int first) {
    stop();
    enterSentence(std::max(first, 0));
}

void ShadowingLoop::stop() {
    if (m_step == Idle || m_stopping)
        return;
    // Set until end() has returned, so that reports made while the sound or recording is being
    // stopped, and a nested stop(), do nothing.
    const QScopedValueRollback<bool> stopping(m_stopping, true);
    const Step was = m_step;
    m_tick.stop();
    if (was == YourTurn)
        m_steps->stopRecording(false);
    else
        m_steps->stopSound();
    end(false);
}

void ShadowingLoop::setStep(Step step) {
    if (m_step == step)
        return;
    m_step = step;
    emit stepChanged(step);
}

// Skips sentences whose length comes back negative; a length of 0 is accepted. A model of 4000 ms
// allows a take of 5500 ms.
void ShadowingLoop::enterSentence(int index) {
    const int count = m_steps->sentenceCount();
    for (; index < count; ++index) {
        m_sentence = index;
        const qint64 modelMs = m_steps->chooseSentence(index);
        if (modelMs >= 0) {
            m_longestMs = modelMs + kMarginMs;
            listenModelA();
            return;
        }
    }
    end(true);
}

void ShadowingLoop::listenModelA() {
    setStep(ListenModelA);
    if (!m_steps->play(ShadowingSteps::ModelA))
        yourTurn();
}

void ShadowingLoop::yourTurn() {
    setStep(YourTurn);
    // Reset before recording starts, so that nothing heard in the previous take counts in this
    // one.
    m_heard = false;
    m_loudestDb = -1e9;
    m_recordStart = m_steps->now();
    m_lastVoice = m_recordStart;
    if (!m_steps->startRecording()) {
        // Without a microphone there is nothing to shadow with; the recorder says why.
        end(false);
        return;
    }
    m_tick.start();
}

void ShadowingLoop::soundEnded(bool finished) {
    if (m_stopping)
        return;
    if (!finished) {
        // Stopped by someone else (Escape, another command, another sound): the learner has taken over.
        stop();
        return;
    }
    switch (m_step) {
    case ListenModelA:
        yourTurn();
        break;
    case YourTake:
        listenModelB();
        break;
    case ListenModelB:
        enterSentence(m_sentence + 1);
        break;
    case Idle:
    case YourTurn:
        break;
    }
}

void ShadowingLoop::inputHeard(double peakDb) {
    if (m_step != YourTurn)
        return;
    m_loudestDb = std::max(m_loudestDb, peakDb);
    // With a loudest peak of -10 dB, -35 counts as voice and -45 does not. With a loudest of -25
    // the range would reach -55, but the floor of -50 decides.
    if (peakDb >= kQuietestVoiceDb && peakDb >= m_loudestDb - kVoiceRangeDb) {
        m_heard = true;
        m_lastVoice = m_steps->now();
    }
}

void ShadowingLoop::timePassed() {
    if (m_step != YourTurn)
        return;
    const qint64 now = m_steps->now();
    const bool full = now - m_recordStart >= m_longestMs;
    // Needs m_heard, so a learner slow to begin is not cut off after 800 ms.
    const bool fellSilent = m_heard && now - m_lastVoice >= kSilenceMs;
    if (!full && !fellSilent)
        return;
    m_tick.stop();
    const bool kept = m_steps->stopRecording(true);
    // Ending the recording may have ended the loop (the recorder's own report of its end comes to nothing then).
    if (m_step == YourTurn)
        endRecording(kept);
}

void ShadowingLoop::recordingEnded(bool kept) {
    if (m_stopping || m_step != YourTurn)
        return;
    m_tick.stop();
    endRecording(kept);
}

void ShadowingLoop::endRecording(bool kept) {
    if (kept)
        yourTake();
    else
        listenModelB();
}

void ShadowingLoop::yourTake() {
    setStep(YourTake);
    if (!m_steps->play(ShadowingSteps::Take))
        listenModelB();
}

void ShadowingLoop::listenModelB() {
    setStep(ListenModelB);
    if (!m_steps->play(ShadowingSteps::ModelB))
        enterSentence(m_sentence + 1);
}

void ShadowingLoop::end(bool completed) {
    m_tick.stop();
    // Idle comes before finished, so receivers of that signal already find isRunning() false.
    setStep(Idle);
    m_sentence = -1;
    emit finished(completed);
}
