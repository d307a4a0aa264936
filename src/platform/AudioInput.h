#pragma once

#include <QAudioDevice>
#include <QByteArray>

namespace platform {

// The audio input with the given id (QAudioDevice::id()) when the system lists it now; otherwise the default input
// (null when there is none). An empty id asks for the default.
QAudioDevice audioInput(const QByteArray& id);

} // namespace platform
