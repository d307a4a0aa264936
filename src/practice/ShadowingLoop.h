#pragma once

#include <QObject>
#include <QTimer>

class ShadowingLoop;

// What the shadowing loop has carried out: the practice window binds these to its list, the sound layer and the
// own recording's player; tests give fakes. Each call returns at once; a sound that plays reports its end through
// ShadowingLoop::soundEnded, a recording that the recorder ended by itself through ShadowingLoop::recordingEnded.
class ShadowingSteps {
public:
    enum Sound { ModelA, Take, ModelB };

    virtual ~ShadowingSteps() = default;

    // The sentences the loop can go through, counted from 0.
    virtual int sentenceCount() const = 0;
    // Chooses sentence index in the window, so that the learner sees where the loop is, and gets it ready to be
    // recorded, without playing anything. Returns the length of its model A in ms (of model B when it has no
    // model A), or -1 when the sentence cannot be shadowed (no model recording, no file for the take).
    virtual qint64 chooseSentence(int index) = 0;
    // Starts playing a recording of the chosen sentence; its end is reported through soundEnded. False when it
    // has none to play: nothing is reported then.
    virtual bool play(Sound sound) = 0;
    // Stops the sound that plays; soundEnded is not called for it.
    virtual void stopSound() = 0;
    // Starts recording the learner's take of the chosen sentence. False when it cannot start (no microphone).
    virtual bool startRecording() = 0;
    // Ends the recording. With keep, the take becomes the sentence's newest take and goes into its history, and
    // the result tells whether a take was kept; without, what was recorded is dropped and the newest take stays as
    // it was.
    virtual bool stopRecording(bool keep) = 0;
    // The time in ms on a clock that does not go back.
    virtual qint64 now() const = 0;
};

// The hands-free shadowing loop of the practice window. For each sentence in turn, from the one it starts at:
//   model A plays;
//   the learner is recorded for the model's length plus kMarginMs, the recording ending early once the learner
//     has been heard and then kSilenceMs have passed without voice (a take without any voice runs its full
//     length);
//   the take plays back;
//   model B plays;
// then the next sentence is chosen. A sentence that cannot be shadowed is passed over. stop() ends the loop at
// once, in any step: the sound stops, and a take being recorded is dropped.
//
// The loop owns no sound and no device: it only decides, through ShadowingSteps (not owned, outliving the loop).
// While it records it looks at the time every kTickMs on its own timer; timePassed() does the same at once.
class ShadowingLoop : public QObject {
    Q_OBJECT
public:
    enum Step { Idle, ListenModelA, YourTurn, YourTake, ListenModelB };
    Q_ENUM(Step)

    // Recording lasts the model's length plus this margin at most.
    static constexpr qint64 kMarginMs = 1500;
    // This long without voice, after voice was heard, ends the recording.
    static constexpr qint64 kSilenceMs = 800;
    // Input quieter than this many dB below the loudest heard in the take counts as silence, and any quieter than
    // kQuietestVoiceDb (a muted microphone's hiss).
    static constexpr double kVoiceRangeDb = 30.0;
    static constexpr double kQuietestVoiceDb = -50.0;
    static constexpr int kTickMs = 50;

    explicit ShadowingLoop(ShadowingSteps* steps, QObject* parent = nullptr);

    // Starts the loop at sentence first; a loop under way is stopped first. With no sentence that can be
    // shadowed from first on, the loop ends at once (finished(true)).
    void start(int first);
    // Ends the loop at once (finished(false)); nothing when it is not running.
    void stop();

    bool isRunning() const { return m_step != Idle; }
    Step step() const { return m_step; }
    // The sentence the loop is at; -1 when it is not running.
    int sentence() const { return isRunning() ? m_sentence : -1; }
    // How long the take of this sentence may last at most.
    qint64 longestTakeMs() const { return m_longestMs; }

    // The sound that play() started ended: finished is false when it was stopped before its end by anyone but
    // the loop (Escape, another command, another sound), which ends the loop. A sound that could not be played
    // ends finished.
    void soundEnded(bool finished);
    // Input arrived while recording, its loudest sample at peakDb (dBFS).
    void inputHeard(double peakDb);
    // Ends the recording when its time is up or the learner has fallen silent.
    void timePassed();
    // The recorder ended the recording by itself (the learner stopped it, the microphone went): kept tells
    // whether a take was kept. The loop goes on with playing it back.
    void recordingEnded(bool kept);

signals:
    void stepChanged(ShadowingLoop::Step step);
    // The loop ended: completed after the last sentence, not when it was stopped.
    void finished(bool completed);

private:
    void setStep(Step step);
    // From sentence index on: the first that can be shadowed, or the end of the loop.
    void enterSentence(int index);
    void listenModelA();
    void yourTurn();
    void endRecording(bool kept);
    void yourTake();
    void listenModelB();
    void end(bool completed);

    ShadowingSteps* m_steps; // not owned
    Step m_step = Idle;
    int m_sentence = -1;
    qint64 m_longestMs = 0;
    qint64 m_recordStart = 0;
    bool m_heard = false;      // voice was heard in this take
    double m_loudestDb = -1e9; // the loudest input of this take
    qint64 m_lastVoice = 0;
    bool m_stopping = false; // inside stop(): what the steps report is not the loop's business
    QTimer m_tick;
};
