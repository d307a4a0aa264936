#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QSettings;

namespace platform {

// The program's settings store: named integer, string and raw-byte values grouped in sections, kept in one
// INI file. Reads are served from memory and take a default; every write reaches the file at once, so a window
// opened next (or a crash) finds the latest value. A write that changes nothing leaves the file alone.
class Profile {
public:
    // The profile of this process. Its file is defaultFileName() unless setFileName() chose another.
    static Profile& instance();

    // Points the profile at another file; the next access opens it. For tests and tools.
    static void setFileName(const QString& path);

    // $XDG_CONFIG_HOME/language-trainer/trainer.ini (or ~/.config/... when the variable is unset).
    static QString defaultFileName();

    QString fileName() const;

    int readInt(const char* section, const char* entry, int defaultValue) const;
    QString readString(const char* section, const char* entry, const QString& defaultValue) const;
    bool contains(const char* section, const char* entry) const;

    // Each write returns false when the value could not be stored in the file; the previous stored value then
    // stays in the file (and in memory).
    bool writeInt(const char* section, const char* entry, int value);
    bool writeString(const char* section, const char* entry, const QString& value);

    // Raw-byte block of at most size bytes. Returns the stored length when the value exists and fits into size
    // bytes (only that many bytes of buffer are written); otherwise copies size bytes of defaultData when given and
    // returns size; otherwise returns 0 and leaves the buffer unchanged.
    int readBlock(const char* section, const char* entry, void* buffer, int size,
                  const void* defaultData = nullptr) const;
    bool writeBlock(const char* section, const char* entry, const void* data, int size);

    // The raw value as stored (empty when absent); tests and tools.
    QByteArray readBytes(const char* section, const char* entry) const;

    // Reopens the file from disk (drops what is in memory). Tests use it after editing the file by hand.
    void reload();

    ~Profile();

private:
    Profile();
    bool write(const char* section, const char* entry, const QVariant& value);
    QSettings& store() const;

    mutable std::unique_ptr<QSettings> m_settings;
    QString m_fileName;
};

// Shorthand for Profile::instance().
inline Profile& profile() { return Profile::instance(); }

} // namespace platform
