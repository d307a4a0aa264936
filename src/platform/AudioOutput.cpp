/*
 * Picks the device that sound is played on and reports when there is none.
 */
#include "AudioOutput.h"

#include "Resources.h"
#include "System.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>

namespace platform {

namespace {
enum { IDS_NO_SOUND_OUTPUT = 15230 };
}

QAudioOutput* createAudioOutput(QObject* parent) {
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    // A null default does not yet mean silence: the first listed output is tried before giving up.
    if (device.isNull()) {
        const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
        if (outputs.isEmpty())
            return nullptr;
        device = outputs.first();
    }
    return new QAudioOutput(device, parent);
}

void reportNoSoundOutput() {
    static bool reported = false;
    if (reported)
        return;
    // Set before the box opens, so that a call arriving while it is shown does not open another.
    reported = true;
    messageBox(loadString(IDS_NO_SOUND_OUTPUT), QString(), MB_OK | MB_ICONEXCLAMATION);
}

} // namespace platform
