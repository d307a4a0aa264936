#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

class QIODevice;

namespace platform {

// A four-character chunk identifier as it is stored: the first character in the low byte.
constexpr quint32 fourCC(const char (&code)[5]) {
    return quint32(quint8(code[0])) | (quint32(quint8(code[1])) << 8) | (quint32(quint8(code[2])) << 16) |
           (quint32(quint8(code[3])) << 24);
}

// One chunk of a RIFF file as the reader found it.
struct RiffChunk {
    quint32 id = 0;
    // The size of the data as the chunk header declares it (without the pad byte of an odd size).
    quint32 size = 0;
    // The form (or list) type of a RIFF or LIST chunk: the first four bytes of its data.
    quint32 formType = 0;
    // File offsets of the chunk header and of the data after it.
    qint64 offset = 0;
    qint64 dataOffset = 0;
    // How many of the declared data bytes the file (and the enclosing chunk) really holds: never more than
    // size, less when the chunk claims more than is there.
    qint64 available = 0;

    bool isComplete() const { return available == qint64(size); }
};

// Reads the chunks of a RIFF file (a RIFF form such as WAVE, its chunks and lists) without trusting any size in
// it: every declared size is held against what the file and the enclosing chunk really hold, a chunk of size 0
// still moves the search on, sizes near 0xFFFFFFFF never wrap around, and nothing is ever allocated by a
// declared size. Odd sizes are followed by one pad byte, which may be missing at the end of the file.
//
// The reader keeps a current position and a stack of the chunks it has descended into; the innermost one is the
// current chunk (at the start, the whole file). Reads never go past the end of the current chunk's data.
class RiffReader {
public:
    RiffReader();
    ~RiffReader();
    RiffReader(const RiffReader&) = delete;
    RiffReader& operator=(const RiffReader&) = delete;

    // Opens a file for reading; false when it cannot be opened or is not a regular file (openRegularFile).
    bool open(const QString& path);
    // Reads from device (not owned), which must be open for reading and allow seeking; false otherwise.
    bool open(QIODevice* device);
    void close();
    bool isOpen() const { return m_device != nullptr; }

    qint64 fileSize() const { return m_fileSize; }
    // The device read from; null when closed.
    QIODevice* device() const { return m_device; }

    // Descends into the first chunk RIFF of form type formType among the chunks of the current chunk, searching
    // from the current position and skipping other chunks (RIFF chunks of other form types included). On
    // success the position is after the form type. On failure nothing changes.
    bool findRiff(quint32 formType, RiffChunk* chunk = nullptr);

    // Descends into the first chunk with identifier id among the chunks of the current chunk, searching from the
    // current position and skipping the others. On success the position is at the start of its data (after the
    // form type for RIFF and LIST chunks). On failure nothing changes.
    bool descend(quint32 id, RiffChunk* chunk = nullptr);

    // Leaves the current chunk: its enclosing chunk becomes current and the position moves past its data and
    // pad byte (at most to the end of the enclosing chunk). False when no chunk was descended into.
    bool ascend();

    // The innermost chunk descended into; before any descent, a chunk that spans the whole file (id 0).
    const RiffChunk& current() const;
    int depth() const { return int(m_stack.size()); }

    // Reads up to size bytes from the current position, never past the available data of the current chunk.
    // Returns the number of bytes read (0 at its end), or -1 on a read error.
    qint64 read(char* buffer, qint64 size);
    // Moves to offset within the current chunk's data: 0 up to its available length.
    bool seek(qint64 offset);
    // The position relative to the start of the current chunk's data.
    qint64 position() const { return m_pos - current().dataOffset; }

private:
    struct Header {
        quint32 id = 0;
        quint32 size = 0;
    };
    bool readAt(qint64 offset, char* buffer, qint64 size);
    bool find(quint32 id, bool matchForm, quint32 formType, RiffChunk* chunk);
    // Where the children of the current chunk start and end in the file.
    qint64 childrenStart() const;
    qint64 childrenEnd() const;

    std::unique_ptr<QIODevice> m_ownedDevice;
    QIODevice* m_device = nullptr; // m_ownedDevice, or the caller's device
    qint64 m_fileSize = 0;
    qint64 m_pos = 0;
    RiffChunk m_file;
    std::vector<RiffChunk> m_stack;
};

} // namespace platform
