/*
 * Walks the nested chunks of a RIFF file by offset, keeping only the headers of the chunks
 * entered. Opening describes the whole file as a chunk of its own; findRiff() and descend() both
 * search through find(), which pushes the match on m_stack, and ascend() pops it. Searching and
 * reading share m_pos, so a search after a read expects the next chunk header where that read
 * stopped. Headers and data alike come through readAt(), which holds offsets against the file size
 * taken at opening.
 */
#include "RiffReader.h"

#include "RegularFile.h"

#include <QFile>

namespace platform {

namespace {

constexpr quint32 kRiff = fourCC("RIFF");
constexpr quint32 kList = fourCC("LIST");

// Built byte by byte, so p needs no alignment and the host's byte order does not matter.
quint32 get32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint32(u[0]) | (quint32(u[1]) << 8) | (quint32(u[2]) << 16) | (quint32(u[3]) << 24);
}

bool hasForm(quint32 id) {
    return id == kRiff || id == kList;
}

} // namespace

RiffReader::RiffReader() = default;

RiffReader::~RiffReader() {
    close();
}

bool RiffReader::open(const QString& path) {
    close();
    auto file = std::make_unique<QFile>();
    // Unbuffered: callers pick a few bytes here and there out of files that may be very large, and a buffered
    // device would read (and copy) a whole buffer for each of them.
    if (!openRegularFile(*file, path, QIODevice::Unbuffered))
        return false;
    m_ownedDevice = std::move(file);
    if (!open(m_ownedDevice.get())) {
        m_ownedDevice.reset();
        return false;
    }
    return true;
}

bool RiffReader::open(QIODevice* device) {
    // The path overload passes the file it has just stored in m_ownedDevice; close() would destroy
    // it here.
    if (device != m_ownedDevice.get())
        close();
    if (!device || !device->isOpen() || !device->isReadable() || device->isSequential())
        return false;
    const qint64 size = device->size();
    if (size < 0)
        return false;
    m_device = device;
    m_fileSize = size;
    m_pos = 0;
    m_file = RiffChunk();
    // Only the declared size is cut to 32 bits; the limits use available, so a file above 4 GiB
    // stays reachable to its end.
    m_file.size = quint32(qMin<qint64>(size, 0xFFFFFFFF));
    m_file.available = size;
    m_stack.clear();
    return true;
}

void RiffReader::close() {
    m_device = nullptr;
    m_ownedDevice.reset();
    m_fileSize = 0;
    m_pos = 0;
    m_file = RiffChunk();
    m_stack.clear();
}

const RiffChunk& RiffReader::current() const {
    return m_stack.empty() ? m_file : m_stack.back();
}

qint64 RiffReader::childrenStart() const {
    if (m_stack.empty())
        return 0;
    const RiffChunk& c = m_stack.back();
    // With fewer than 4 bytes available the start falls on the end, never past it, and the chunk
    // has no children.
    return hasForm(c.id) ? c.dataOffset + qMin<qint64>(4, c.available) : c.dataOffset;
}

qint64 RiffReader::childrenEnd() const {
    const RiffChunk& c = current();
    return c.dataOffset + c.available;
}

bool RiffReader::readAt(qint64 offset, char* buffer, qint64 size) {
    // Subtracting keeps offset + size from overflowing; a size above the file's makes the right
    // side negative and is refused too.
    if (!m_device || offset < 0 || size < 0 || offset > m_fileSize - size)
        return false;
    if (m_device->pos() != offset && !m_device->seek(offset))
        return false;
    qint64 done = 0;
    while (done < size) {
        const qint64 n = m_device->read(buffer + done, size - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

bool RiffReader::find(quint32 id, bool matchForm, quint32 formType, RiffChunk* chunk) {
    if (!m_device)
        return false;
    const qint64 end = childrenEnd();
    // After seek(0) in a LIST, m_pos lies on the form type, which must not be taken for a chunk
    // header.
    qint64 pos = qMax(m_pos, childrenStart());
    // Each step moves on by at least the 8 bytes of a header, so the search ends whatever the sizes say.
    while (pos <= end - 8) {
        char header[8];
        if (!readAt(pos, header, 8))
            return false;
        RiffChunk c;
        c.id = get32(header);
        c.size = get32(header + 4);
        c.offset = pos;
        c.dataOffset = pos + 8;
        // The loop condition keeps this from going negative. A chunk at 12 declaring 1000 bytes,
        // with end at 100, has its data at 20 and 80 available.
        c.available = qMin<qint64>(c.size, end - c.dataOffset);
        bool match = c.id == id;
        if (match && hasForm(c.id)) {
            char form[4];
            if (c.available >= 4 && readAt(c.dataOffset, form, 4))
                c.formType = get32(form);
            else
                match = !matchForm; // a list too short for its form type has none to match
            if (matchForm && c.formType != formType)
                match = false;
        }
        if (match) {
            m_stack.push_back(c);
            // Must follow the push: childrenStart() looks at the top of the stack.
            m_pos = childrenStart();
            if (chunk)
                *chunk = c;
            return true;
        }
        // 64-bit arithmetic: a size near 0xFFFFFFFF ends the search instead of wrapping around to an earlier offset.
        pos = c.dataOffset + qint64(c.size) + qint64(c.size & 1);
    }
    return false;
}

bool RiffReader::findRiff(quint32 formType, RiffChunk* chunk) {
    return find(kRiff, true, formType, chunk);
}

bool RiffReader::descend(quint32 id, RiffChunk* chunk) {
    return find(id, false, 0, chunk);
}

bool RiffReader::ascend() {
    if (m_stack.empty())
        return false;
    const RiffChunk c = m_stack.back();
    m_stack.pop_back();
    const qint64 next = c.dataOffset + qint64(c.size) + qint64(c.size & 1);
    // After the pop, childrenEnd() is the enclosing chunk's. Data at 20 with size 5 gives 26, or
    // 25 if that chunk ends there.
    m_pos = qMin(next, childrenEnd());
    return true;
}

qint64 RiffReader::read(char* buffer, qint64 size) {
    if (!m_device || size < 0)
        return -1;
    const qint64 n = qMin(size, childrenEnd() - m_pos);
    if (n <= 0)
        return 0;
    // m_pos moves only after a full read, so a failed one can be repeated from the same place.
    if (!readAt(m_pos, buffer, n))
        return -1;
    m_pos += n;
    return n;
}

bool RiffReader::seek(qint64 offset) {
    const RiffChunk& c = current();
    if (!m_device || offset < 0 || offset > c.available)
        return false;
    m_pos = c.dataOffset + offset;
    return true;
}

} // namespace platform
