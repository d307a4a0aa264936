#pragma once

#include <QAudioDevice>
#include <QByteArray>

#include <functional>

namespace platform {

// The audio input with the given id (QAudioDevice::id()) when the system lists it now; otherwise the default input
// (null when there is none). An empty id asks for the default.
QAudioDevice audioInput(const QByteArray& id);

// Where recording finds the id of the input the learner chose (the program reads it from its settings); with none
// set, or an empty id, recording uses the default input.
void setChosenInputSource(std::function<QByteArray()> source);
// The input recording uses now: audioInput() of the chosen id.
QAudioDevice chosenAudioInput();

} // namespace platform
