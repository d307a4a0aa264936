#pragma once

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVariant>

#include <functional>

namespace platform {

// The program's settings store: named integer, string and raw-byte values grouped in sections, kept in one
// INI file. The values live in memory, where every read finds them (with a default for an absent value); every
// write that changes a value (or, inside batch(), the batch's end) rewrites the whole file at once, whole or not
// at all (platform::writeFileWhole), so a window opened next (or a program killed after the write) finds the
// latest value. A write that changes nothing leaves the file alone. The file is synced to the disk before it
// replaces the old one, or, where the file system keeps a file renamed over another whole through a power cut by
// itself (ext4), soon after by the platform layer's thread (Durability::SyncSoon).
//
// Each write stands on its own: a write that cannot reach the file (a read-only folder, the file replaced by a
// folder, a full disk) returns false and keeps the new value in memory for this run; the next write that
// succeeds stores it together with its own value. A damaged file gives the values that can still be read from
// it; the first write replaces it by a sound one. When another program has changed the file since it was read or
// written here, the next write starts from its values and adds those not yet stored.
//
// The file is in the INI format of QSettings, which reads it at start.
class Profile {
public:
    // The profile of this process. Its file is defaultFileName() unless setFileName() chose another.
    static Profile& instance();

    // Points the profile at another file; the next access reads it. For tests and tools.
    static void setFileName(const QString& path);

    // $XDG_CONFIG_HOME/language-trainer/trainer.ini (or ~/.config/... when the variable is unset).
    static QString defaultFileName();

    QString fileName() const;

    int readInt(const char* section, const char* entry, int defaultValue) const;
    QString readString(const char* section, const char* entry, const QString& defaultValue) const;
    bool contains(const char* section, const char* entry) const;

    // Each write returns false when the value could not be stored in the file; the value is then used for the rest
    // of this run all the same, and stored by the next write that reaches the file.
    bool writeInt(const char* section, const char* entry, int value);
    bool writeString(const char* section, const char* entry, const QString& value);

    // Raw-byte block of at most size bytes. Returns the stored length when the value exists and fits into size
    // bytes (only that many bytes of buffer are written); otherwise copies size bytes of defaultData when given and
    // returns size; otherwise returns 0 and leaves the buffer unchanged.
    int readBlock(const char* section, const char* entry, void* buffer, int size,
                  const void* defaultData = nullptr) const;
    bool writeBlock(const char* section, const char* entry, const void* data, int size);

    // Runs work with the file writes held back: the values it writes are kept in memory (where every read finds
    // them) and reach the file together in one write when work returns, so that a step that changes several values
    // rewrites the file once, and only when a value changed. Inside work a write returns true; the one write at
    // the end returns false (and calls the failure handler) when it could not store them, and they are then stored
    // by the next write that succeeds, as after any failed write. Batches nest: the outermost one writes.
    bool batch(const std::function<void()>& work);

    // The raw value as stored (empty when absent); tests and tools.
    QByteArray readBytes(const char* section, const char* entry) const;

    // Reads the file again (drops what is in memory, values not yet stored included). Tests use it after editing
    // the file by hand, and to see what the next start would read.
    void reload();

    // Called after every write that could not reach the file, with the file's name. An empty function: none.
    using WriteFailureHandler = std::function<void(const QString& fileName)>;
    void setWriteFailureHandler(WriteFailureHandler handler);

    ~Profile();

private:
    // What identifies one version of the file: a write here or elsewhere gives it a new one.
    struct FileStamp {
        bool regularFile = false;
        qint64 device = 0;
        qint64 inode = 0;
        qint64 size = 0;
        qint64 modified = 0; // nanoseconds
        bool operator==(const FileStamp&) const = default;
    };
    static FileStamp stampOf(const QString& path);

    Profile();
    bool write(const char* section, const char* entry, const QVariant& value);
    // Writes every value to the file; false when it could not.
    bool store();
    // store(), calling the failure handler when it fails.
    bool storeOrReport();
    const QMap<QString, QVariant>& values() const;

    mutable bool m_loaded = false;
    mutable QMap<QString, QVariant> m_values; // "section/entry" -> value, as read from the file or written since
    mutable FileStamp m_stamp;                // the file as last read or written here
    QSet<QString> m_unstored;                 // keys whose value in memory has not reached the file yet
    int m_batchDepth = 0;                     // batch() calls running; writes wait for the outermost to end
    QMap<QString, QVariant> m_batchStoredValues; // in a batch: the file's value of each key written (invalid: none)
    WriteFailureHandler m_onWriteFailure;
};

// Shorthand for Profile::instance().
inline Profile& profile() {
    return Profile::instance();
}

} // namespace platform
