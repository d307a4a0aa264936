/*
 * Walks the chunks of a WAVE file and sorts it into one WaveProblem value. checkWave() takes a
 * reader from the RIFF form to the format chunk and on to the data chunk, filling a WaveCheck on
 * the way and stopping at the first obstacle. The tag table decides whether an encoding that is
 * not read counts as a named compression or merely as not PCM. The message functions then turn the
 * stored problem into a string id and its words. A result of None speaks only for the chunks and
 * the encoding; whether the sample size and channel count can be decoded is a separate question
 * for isDecoded().
 */
#include "WaveCheck.h"

#include "Resources.h"

#include <QtEndian>

namespace platform {

namespace {

// The format record that every format chunk starts with, and the size field of the extra bytes after it.
constexpr int kRecordSize = 16;
constexpr int kExtendedSize = 18;
// The extensible format's extra bytes: valid bits (2), channel mask (4), sub-format (16).
constexpr int kExtensibleSize = kExtendedSize + 22;
// Bytes 2 to 15 of the sub-format of every tag-based encoding.
constexpr unsigned char kSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                              0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

struct Compression {
    int tag;
    const char* name;
};
// The compressions that recorders and editors write into WAVE files.
constexpr Compression kCompressions[] = {
    {0x0002, "Microsoft ADPCM"},
    {0x0011, "IMA ADPCM"},
    {0x0031, "GSM 6.10"},
    {0x0040, "G.721 ADPCM"},
    {0x0045, "G.726 ADPCM"},
    {0x0050, "MPEG audio"},
    {0x0055, "MP3"},
    {0x0022, "TrueSpeech"},
    {0x0160, "Windows Media Audio"},
    {0x0161, "Windows Media Audio"},
    {0x0162, "Windows Media Audio"},
    {0x0163, "Windows Media Audio"},
    {0x00FF, "AAC"},
    {0x1610, "AAC"},
    {0x2000, "AC-3"},
    {0x0092, "AC-3"},
    {0x2001, "DTS"},
    {0x674F, "Ogg Vorbis"},
    {0xF1AC, "FLAC"},
    {0x0064, "G.726 ADPCM"},
    {0x0065, "G.722 ADPCM"},
    {0x0014, "G.723 ADPCM"},
    {0x0042, "G.723.1"},
    {0x0130, "ACELP.net"},
    {0x0270, "ATRAC3"},
    {0x704F, "Opus"},
};

// A linear search; nullptr for an unlisted tag is what makes checkWave() choose NotPcm instead of
// Compressed.
const char* compressionName(int tag) {
    for (const Compression& c : kCompressions)
        if (c.tag == tag)
            return c.name;
    return nullptr;
}

// These numbers are handed to loadString(), so each must stay equal to the id under which its text
// is stored.
enum StringId {
    IDS_NO_FORMAT = 15100,
    IDS_FORMAT_SHORT = 15103,
    IDS_NOT_PCM = 15104,
    IDS_NO_DATA = 15105,
    IDS_DATA_EMPTY = 15106,
    IDS_DATA_SHORT = 15108,
    IDS_COMPRESSED = 15118,
    IDS_CANNOT_DECODE = 15119,
};

} // namespace

bool WaveCheck::isDecoded() const {
    if (channels < 1)
        return false;
    // The switch is on encoding, not formatTag, so 24-bit PCM inside an extensible format is
    // accepted as well.
    switch (encoding) {
    case kWavePcm:
        return bitsPerSample == 8 || bitsPerSample == 16 || bitsPerSample == 24 || bitsPerSample == 32;
    case kWaveFloat:
        return bitsPerSample == 32 || bitsPerSample == 64;
    case kWaveALaw:
    case kWaveMuLaw:
        return bitsPerSample == 8;
    default:
        return false;
    }
}

// Gives a null string when the encoding is not in the table.
QString WaveCheck::compression() const {
    const char* name = compressionName(encoding);
    return name ? QString::fromLatin1(name) : QString();
}

WaveCheck checkWave(RiffReader& reader, const WaveReport& report) {
    WaveCheck check;
    // Reports before closing, so that a report callback still finds the file open.
    const auto fail = [&](WaveProblem problem) {
        check.problem = problem;
        if (report)
            report(problem);
        reader.close();
        return check;
    };
    // The problem keeps its initial value NotWave here, and the callback is not called.
    if (!reader.findRiff(fourCC("WAVE"), &check.form)) {
        reader.close();
        return check;
    }
    RiffChunk format;
    if (!reader.descend(fourCC("fmt "), &format))
        return fail(WaveProblem::NoFormatChunk);
    // The format record, and as much of the extensible format's extra bytes as the chunk holds.
    unsigned char record[kExtensibleSize] = {};
    // Between 0 and 40 bytes: a plain 16-byte chunk gives 16, and anything beyond the extensible
    // fields is left unread.
    const qint64 wanted = qMin<qint64>(format.size, kExtensibleSize);
    if (!format.isComplete() || format.size < kRecordSize ||
        reader.read(reinterpret_cast<char*>(record), wanted) != wanted)
        return fail(WaveProblem::FormatReadShort);
    check.formatTag = qFromLittleEndian<quint16>(record);
    check.channels = qFromLittleEndian<quint16>(record + 2);
    // The field is unsigned 32-bit; capping it keeps a rate such as 0xFFFFFFFF from turning
    // negative in the int.
    check.sampleRate = int(qMin<quint32>(qFromLittleEndian<quint32>(record + 4), 0x7fffffff));
    check.blockAlign = qFromLittleEndian<quint16>(record + 12);
    check.bitsPerSample = qFromLittleEndian<quint16>(record + 14);
    check.encoding = check.formatTag;
    // A compressed format has the size field of its extra bytes; the extensible one names its encoding in them.
    const int extra = wanted >= kExtendedSize ? qFromLittleEndian<quint16>(record + 16) : -1;
    if (check.formatTag == kWaveExtensible) {
        // The sub-format GUID starts at byte 24 of the record: two bytes of tag, then the fixed
        // 14-byte tail from byte 26.
        const bool whole = wanted >= kExtensibleSize && extra >= kExtensibleSize - kExtendedSize &&
                           std::equal(kSubFormatTail, kSubFormatTail + 14, record + kExtendedSize + 8);
        // Tag 0 is neither a readable encoding nor in the table, so a damaged extensible format
        // ends as NotPcm.
        check.encoding = whole ? qFromLittleEndian<quint16>(record + kExtendedSize + 6) : 0;
    }
    // A bare 16-byte chunk has extra == -1, so tag 0x0011 in it is NotPcm; with the size field
    // present it is Compressed.
    const bool named = extra >= 0 && compressionName(check.encoding) != nullptr;
    const bool known = check.encoding == kWavePcm || check.encoding == kWaveFloat || check.encoding == kWaveALaw ||
                       check.encoding == kWaveMuLaw;
    if (!known) {
        // This path does not use fail(), because here the reader must be closed before the
        // callback runs.
        reader.close();
        check.problem = named ? WaveProblem::Compressed : WaveProblem::NotPcm;
        if (report)
            report(check.problem);
        return check;
    }
    RiffChunk data;
    // The reader has to leave the format chunk first; otherwise the search for the data chunk
    // would not run among the form's chunks.
    if (!reader.ascend() || !reader.descend(fourCC("data"), &data))
        return fail(WaveProblem::NoDataChunk);
    // Stored before the size checks, so that a DataEmpty or DataReadShort result still describes
    // the chunk.
    check.data = data;
    if (data.size == 0)
        return fail(WaveProblem::DataEmpty);
    if (!data.isComplete())
        return fail(WaveProblem::DataReadShort);
    check.problem = WaveProblem::None;
    return check;
}

int waveProblemMessageId(WaveProblem problem) {
    // There is no default label, so compilers can warn when a new WaveProblem has no case.
    switch (problem) {
    case WaveProblem::None:
    case WaveProblem::NotWave:
        return 0;
    case WaveProblem::NoFormatChunk:
        return IDS_NO_FORMAT;
    case WaveProblem::FormatReadShort:
        return IDS_FORMAT_SHORT;
    case WaveProblem::NotPcm:
        return IDS_NOT_PCM;
    case WaveProblem::Compressed:
        return IDS_COMPRESSED;
    case WaveProblem::NoDataChunk:
        return IDS_NO_DATA;
    case WaveProblem::DataEmpty:
        return IDS_DATA_EMPTY;
    case WaveProblem::DataReadShort:
        return IDS_DATA_SHORT;
    case WaveProblem::CannotDecode:
        return IDS_CANNOT_DECODE;
    }
    return 0;
}

QString waveProblemMessage(const WaveCheck& check) {
    const int id = waveProblemMessageId(check.problem);
    if (id == 0)
        return QString();
    const QString text = loadString(id);
    // Only the Compressed text has a %1; QString::arg() warns when a text has no place marker.
    return check.problem == WaveProblem::Compressed ? text.arg(check.compression()) : text;
}

} // namespace platform
