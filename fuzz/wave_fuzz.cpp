// Arbitrary bytes as a recording, read as the sound player reads the file it opens: the PCM sound in memory,
// the part that plays from a position, the file that saving writes, and a recording in the fallback format
// converted into the format of the opened file, as recording over it does.

#include "FuzzSupport.h"
#include "platform/RiffReader.h"
#include "platform/SoundDecoder.h"
#include "platform/WaveSound.h"

#include <cstddef>
#include <cstdint>

namespace {

using platform::PcmFormat;
using platform::WaveSound;

// What a microphone that cannot record the file's format records instead: a hundredth of a second of it (a file of
// 16 channels at 1 MHz makes that 320 KB), a rising ramp so that every conversion step has something to round.
const WaveSound& fallbackRecording() {
    static const WaveSound sound = [] {
        const PcmFormat format{1, 22050, 16};
        constexpr int kFrames = 221;
        QByteArray samples(kFrames * 2, Qt::Uninitialized);
        for (int i = 0; i < kFrames; ++i) {
            const qint16 v = qint16(i * 289 - 32000);
            samples[2 * i] = char(v & 0xff);
            samples[2 * i + 1] = char((v >> 8) & 0xff);
        }
        return WaveSound(format, samples);
    }();
    return sound;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputFile input(data, size);
    const QByteArray& bytes = input.bytes();
    WaveSound sound;
    if (!sound.read(&input)) {
        if (!sound.isNull() || sound.frameCount() != 0)
            __builtin_trap(); // a failed read leaves the sound empty
        return 0;
    }
    const PcmFormat& format = sound.format();
    // Never more samples than a WAVE file holds (twice as many bytes for 8-bit samples decoded to 16 bits), nor
    // than the decoder takes of a compressed recording; whole frames only.
    platform::RiffReader riff;
    const bool wave = riff.open(&input) && riff.findRiff(platform::fourCC("WAVE"));
    const qint64 most = wave ? 2 * bytes.size() : 2 * platform::SoundDecoder::kMostCompressedSamples;
    if (sound.samples().size() > most || sound.samples().size() % format.blockAlign() != 0)
        __builtin_trap();
    (void)sound.durationMs();

    // Saving writes a file that reads back as the same sound.
    const QByteArray file = sound.toWaveBytes();
    QBuffer saved;
    saved.setData(file);
    saved.open(QIODevice::ReadOnly);
    WaveSound again;
    if (!again.read(&saved) || again.format() != format || again.samples() != sound.samples())
        __builtin_trap();

    // Playing from the middle hands the player the frames from there on.
    const qint64 fromMs = sound.durationMs() / 2;
    const qint64 firstFrame = qMin(fromMs * format.sampleRate / 1000, sound.frameCount());
    const WaveSound part(format, sound.samples().mid(firstFrame * format.blockAlign()));
    (void)part.toWaveBytes();

    const WaveSound recording = fallbackRecording().converted(format);
    if (recording.isNull() || recording.format() != format)
        __builtin_trap();
    return 0;
}
