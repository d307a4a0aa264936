#include "AudioInput.h"

#include <QMediaDevices>

namespace platform {

QAudioDevice audioInput(const QByteArray& id) {
    if (!id.isEmpty()) {
        for (const QAudioDevice& device : QMediaDevices::audioInputs()) {
            if (device.id() == id)
                return device;
        }
    }
    return QMediaDevices::defaultAudioInput();
}

} // namespace platform
