#pragma once

#include "RiffReader.h"

#include <QString>

#include <functional>

namespace platform {

// What is wrong with a WAVE file, in the order the checks find it. The waveform view, the sound player and the
// voice comparison judge a file here, so that they accept and refuse the same files for the same reasons.
enum class WaveProblem {
    None,            // the sound can be read
    NotWave,         // cannot be opened, or holds no RIFF form WAVE
    NoFormatChunk,   // no "fmt " chunk in the form
    FormatReadShort, // the format chunk claims more than the file holds, or is shorter than its record
    NotPcm,          // a format tag that does not say how the sound is stored in a way that can be decoded
    Compressed,      // a compression that the format chunk names and that is not decoded here (compression())
    NoDataChunk,     // no "data" chunk after the format chunk
    DataEmpty,       // data chunk of size 0
    DataReadShort,   // the data chunk claims more than the file holds
    CannotDecode,    // the format looked sound, but the decoder could not read the file
};

// The format tags of the encodings that are read.
constexpr int kWavePcm = 1;
constexpr int kWaveFloat = 3;
constexpr int kWaveALaw = 6;
constexpr int kWaveMuLaw = 7;
constexpr int kWaveExtensible = 0xFFFE;

// The result of looking at a WAVE file's chunks and its format chunk.
struct WaveCheck {
    WaveProblem problem = WaveProblem::NotWave;
    int formatTag = 0; // as the format chunk stores it (kWaveExtensible included)
    int encoding = 0;  // the format tag, or the sub-format of an extensible format
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
    RiffChunk form; // the RIFF form WAVE
    RiffChunk data; // the data chunk (when found)

    // 8-bit or 16-bit PCM under tag 1: samples that are read as they stand.
    bool isPlainPcm() const { return formatTag == kWavePcm && (bitsPerSample == 8 || bitsPerSample == 16); }
    // An encoding that the decoder reads: PCM of 8, 16, 24 or 32 bits, 32-bit or 64-bit float, A-law, µ-law.
    bool isDecoded() const;
    // The name of the compression of a Compressed file ("IMA ADPCM").
    QString compression() const;
};

// Called with a problem at the moment it is found: while the file is still open, except for NotPcm and
// Compressed, which are reported after the reader was closed. NotWave is never reported.
using WaveReport = std::function<void(WaveProblem)>;

// Checks the open reader's first RIFF form WAVE. On None the reader is left in the data chunk at its start;
// on any problem it is closed.
WaveCheck checkWave(RiffReader& reader, const WaveReport& report = {});

// The string id of the words for a problem (the compression's name goes into the Compressed one as %1); 0 for
// None and NotWave.
int waveProblemMessageId(WaveProblem problem);
// Those words, with the compression named.
QString waveProblemMessage(const WaveCheck& check);

} // namespace platform
