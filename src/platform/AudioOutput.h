#pragma once

class QAudioOutput;
class QObject;

namespace platform {

// The sound output of every player of the program: the model recordings, the players of the practice window and
// the clips of the media panel.
//
// The output is the audio server's default device (or else its first), asked for by name: Qt's media back end
// then builds that server's own sink. Left to choose by itself, GStreamer's automatic sink probes every sound
// system in turn when the server is missing, JACK among them, and a program killed inside libjack leaves JACK's
// lock in /dev/shm held, so that every later probe waits for it forever.
//
// Null when the audio server lists no output (none runs): the caller then goes on without sound.
QAudioOutput* createAudioOutput(QObject* parent);

// Tells the learner, once per run, in a message box, that no sound can be played and the program goes on without.
void reportNoSoundOutput();

} // namespace platform
