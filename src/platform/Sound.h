#pragma once

#include <QString>

#include <functional>

namespace platform {

// Playing the model recordings. Waiting never spins: the caller runs an event loop that holds back user input,
// so windows still repaint while a sound plays or a pause runs. Nothing multimedia exists before the first call.

// Plays a sound file to its end; the caller waits. False (and nothing played) when it cannot be played.
bool playSound(const QString& path);
// Starts a sound and returns at once; a later sound stops it.
void playSoundAsync(const QString& path);
// Waits until the clock (whole seconds) has advanced by seconds: between seconds − 1 and seconds.
void pauseSeconds(int seconds);
// Stops whatever plays.
void stopSound();

// What the sound layer was asked to do, in order (tests observe it).
struct SoundEvent {
    enum Kind { Play, PlayAsync, Pause };
    Kind kind;
    QString path;
    int seconds = 0;
};
using SoundObserver = std::function<void(const SoundEvent&)>;
// With an observer installed every request is reported to it; with realPlayback false nothing is played or
// waited (tests of the order). An empty observer restores plain playing.
void setSoundObserver(SoundObserver observer, bool realPlayback);

} // namespace platform
