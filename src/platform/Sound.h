#pragma once

#include <QString>

#include <cstddef>
#include <functional>

namespace platform {

// Playing the model recordings. Waiting never spins: the caller runs an event loop that holds back user input,
// so windows still repaint while a sound plays or a pause runs. Nothing multimedia exists before the first call.
//
// One sound sequence plays at a time. A sequence is what one handler plays in a row (a record's recordings with
// their pauses, a question's word): the handler opens a SoundSequence, and every play and pause it makes while
// the sequence is open is a step of it. A step made outside any sequence is a sequence of its own.
//
// The wait runs queued work (a posted command, a queued load), which may start another sequence inside the
// waiting one. The newer sequence wins, at any depth: its first step stops every sequence that waits beneath it
// (the sound that plays ends, the wait returns false), and each stopped sequence skips its remaining steps, so
// its handler returns as soon as the newer sequence has ended. stopSound stops the waiting sequences the same
// way. Nothing else is queued or replayed.
class SoundSequence {
public:
    SoundSequence();
    ~SoundSequence();
    SoundSequence(const SoundSequence&) = delete;
    SoundSequence& operator=(const SoundSequence&) = delete;

    // A newer sequence or stopSound stopped it: its later steps do nothing.
    bool isStopped() const;

private:
    std::size_t m_index; // its place among the open sequences, innermost last
};

// Plays a sound file to its end; the caller waits. False when nothing was played to the end: the file cannot be
// played, no sound output works, or the sequence was stopped meanwhile.
bool playSound(const QString& path);
// Starts a sound and returns at once; the next sound stops it.
void playSoundAsync(const QString& path);
// Waits until the clock (whole seconds) has advanced by seconds: between seconds − 1 and seconds. Returns at once
// when the sequence is stopped.
void pauseSeconds(int seconds);
// Stops whatever plays, and the sequences that wait for it.
void stopSound();

// What the sound layer was asked to do, in order (tests observe it). A step of a stopped sequence is skipped and
// not reported; Stop reports a waiting sound or pause that was stopped (path empty for a pause).
struct SoundEvent {
    enum Kind { Play, PlayAsync, Pause, Stop };
    Kind kind;
    QString path;
    int seconds = 0;
};
using SoundObserver = std::function<void(const SoundEvent&)>;
// With an observer installed every request is reported to it; with realPlayback false nothing is played or
// waited (tests of the order). An empty observer restores plain playing.
void setSoundObserver(SoundObserver observer, bool realPlayback);

} // namespace platform
