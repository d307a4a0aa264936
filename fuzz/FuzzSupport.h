#pragma once

// What the fuzz targets share: the input as a file, the Qt application each process makes once, and a scratch folder
// for the few readers that take only a path.

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace fuzz {

// The input as a file open for reading (in text mode, line ends read as line feeds, when mode says so), without
// a copy of its bytes.
class InputFile : public QBuffer {
public:
    InputFile(const std::uint8_t* data, std::size_t size, QIODevice::OpenMode mode = QIODevice::ReadOnly)
        : m_bytes(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size))) {
        setBuffer(&m_bytes);
        open(mode);
    }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Makes the one application of the process, with arguments of its own so that Qt takes none of the fuzzer's.
// Fonts need the GUI application (on the offscreen platform); everything else the core one. It lives to the end.
inline void makeApplication(bool gui) {
    static int argc = 1;
    static char name[] = "trainer_fuzz";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance())
        return;
    if (gui) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    } else {
        new QCoreApplication(argc, argv);
    }
}

// A folder of this process for files that a reader must be given by name: made on the first call, in memory
// (/dev/shm) where the system has it so that writing an input costs no disk work, and removed when the process
// ends normally. Ends with a separator.
inline QString scratchDirectory() {
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        const QString shm = QStringLiteral("/dev/shm");
        const QString base = QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm : QDir::tempPath();
        return std::make_unique<QTemporaryDir>(base + QStringLiteral("/trainer-fuzz-XXXXXX"));
    }();
    return dir->path() + QLatin1Char('/');
}

// Replaces the file at path with bytes; false when it cannot be written.
inline bool writeScratchFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) &&
           file.write(bytes) == bytes.size();
}

} // namespace fuzz
