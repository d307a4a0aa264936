#pragma once

#include <QString>

#include <functional>
#include <vector>

class QObject;

namespace platform {

// Playing the model recordings. Nothing here waits: a handler builds a sequence of steps (play a file to its end,
// pause, start a file and go on, call back), starts it and returns; the sound layer runs the steps from the event
// loop, so the window takes keys, clicks and menus while the sounds play. Nothing multimedia exists before the
// first sound.
//
// One sequence plays at a time: starting one stops the one that plays (its sound ends, its remaining steps are
// dropped), and so does stopSound. A sequence belongs to an owner: when the owner is destroyed the sequence stops,
// and its callbacks are never called for an owner that has gone.
//
//     SoundSequence().play(a).pause(2).play(b).start(this, [this](bool finished) { ... });
class SoundSequence {
public:
    // Plays path to its end; a file that cannot be played is skipped at once. then, when given, runs after the
    // sound with whether it played to its end (it does not run when the sequence is stopped during the sound).
    SoundSequence& play(const QString& path, std::function<void(bool played)> then = {});
    // Starts path and goes on at once; the next sound, or the next sequence, stops it.
    SoundSequence& playAsync(const QString& path);
    // Waits until the clock (whole seconds) has advanced by seconds: between seconds − 1 and seconds.
    SoundSequence& pause(int seconds);
    // Runs step between the steps before and after it.
    SoundSequence& then(std::function<void()> step);

    bool isEmpty() const { return m_steps.empty(); }

    // Stops the sequence that plays, then starts this one and returns. onEnd(true) runs after the last step,
    // onEnd(false) when the sequence is stopped; neither when owner has gone. An empty sequence stops nothing and
    // calls onEnd(true) before start returns. The sequence is moved out: this object is empty afterwards.
    void start(QObject* owner, std::function<void(bool finished)> onEnd = {});

    struct Step {
        enum Kind { Play, PlayAsync, Pause, Call };
        Kind kind;
        QString path;
        int seconds = 0;
        std::function<void(bool)> then; // Play: after the sound; Call: the step itself (argument unused)
    };

private:
    std::vector<Step> m_steps;
};

// A sequence is under way (its steps have not all run, and it was not stopped).
bool isSoundPlaying();
// Stops the sequence that plays, and a sound started without waiting.
void stopSound();
// Starts a sound and returns at once, as a sequence of its own: it stops the sequence that plays.
void playSoundAsync(const QString& path);

// Waits on the clock for seconds whole seconds, inside an event loop that holds back user input. Only for the
// record helpers' WaitSeconds; the pauses between the sounds of the program are steps of a SoundSequence.
void pauseSeconds(int seconds);

// What the sound layer was asked to do, in order (tests observe it). Play and PlayAsync are reported when the
// step begins, Pause when the pause begins; Stop reports a sound or pause that was stopped before its end (path
// empty for a pause). The steps after a stop are not run and not reported.
struct SoundEvent {
    enum Kind { Play, PlayAsync, Pause, Stop };
    Kind kind;
    QString path;
    int seconds = 0;
};
using SoundObserver = std::function<void(const SoundEvent&)>;
// With an observer installed every request is reported to it; with realPlayback false nothing is played or
// waited: each play and pause step ends on the next turn of the event loop (a queued call), so a test sees the
// sequence under way and can interrupt it between turns. An empty observer restores plain playing.
void setSoundObserver(SoundObserver observer, bool realPlayback);

} // namespace platform
