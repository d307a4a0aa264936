// Arbitrary bytes to the RIFF chunk reader and to the waveform bars of the practice window.
// Seeds: fuzz/corpus/riff/ (sound files and the damaged kinds that WAVE readers are known to trip over).

#include "FuzzSupport.h"
#include "platform/RiffReader.h"
#include "practice/WaveBars.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

using platform::fourCC;
using platform::RiffChunk;
using platform::RiffReader;

constexpr quint32 kIds[] = {fourCC("RIFF"), fourCC("LIST"), fourCC("fmt "), fourCC("data"),
                            fourCC("JUNK"), fourCC("fact"), fourCC("INFO"), fourCC("cue ")};

// Descends into every chunk of the known ids, reads all of it in pieces, seeks about in it, and goes on inside
// lists. The checks are the reader's own promises: nothing beyond the file, never more than declared.
void walk(RiffReader& reader, const QByteArray& bytes, int depth) {
    if (depth > 4)
        return;
    for (quint32 id : kIds) {
        const qint64 start = reader.position();
        RiffChunk chunk;
        if (!reader.descend(id, &chunk))
            continue;
        if (chunk.available < 0 || chunk.available > qint64(chunk.size) ||
            chunk.dataOffset + chunk.available > bytes.size())
            __builtin_trap();
        char piece[97];
        qint64 total = 0;
        for (qint64 n; (n = reader.read(piece, sizeof piece)) > 0;)
            total += n;
        if (total > chunk.available)
            __builtin_trap();
        reader.seek(chunk.available / 2);
        reader.read(piece, 3);
        if (chunk.id == fourCC("LIST") || chunk.id == fourCC("RIFF")) {
            reader.seek(qMin<qint64>(4, chunk.available));
            walk(reader, bytes, depth + 1);
        }
        reader.ascend();
        // Back to where the search for the next id starts.
        reader.seek(qMin(start, reader.current().available));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputFile buffer(data, size);
    const QByteArray& bytes = buffer.bytes();

    RiffReader reader;
    if (reader.open(&buffer)) {
        RiffChunk form;
        if (reader.findRiff(fourCC("WAVE"), &form))
            walk(reader, bytes, 1);
        reader.close();
    }

    // A band of the waveform view (the other two differ only in height) and a small odd one.
    for (const QRect& band : {QRect(0, 0, 4000, 600), QRect(5, 7, 33, 9)}) {
        buffer.seek(0);
        const WaveBars wave = WaveBars::fromDevice(&buffer, band);
        if (wave.bars.size() > band.width() / 2 + 1)
            __builtin_trap();
    }
    return 0;
}
