/*
 * Resolves a device id to an audio input, looking through the system's current list at each call.
 */
#include "AudioInput.h"

#include <QMediaDevices>

namespace platform {

namespace {
std::function<QByteArray()>& chosenInputSource() {
    static std::function<QByteArray()> source;
    return source;
}
} // namespace

QAudioDevice audioInput(const QByteArray& id) {
    if (!id.isEmpty()) {
        for (const QAudioDevice& device : QMediaDevices::audioInputs()) {
            if (device.id() == id)
                return device;
        }
    }
    return QMediaDevices::defaultAudioInput();
}

void setChosenInputSource(std::function<QByteArray()> source) {
    chosenInputSource() = std::move(source);
}

QAudioDevice chosenAudioInput() {
    const auto& source = chosenInputSource();
    // The source is called afresh each time, so a changed choice counts from the next request
    // without setting the source again.
    return audioInput(source ? source() : QByteArray());
}

} // namespace platform
