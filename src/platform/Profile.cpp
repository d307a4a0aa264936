#include "Profile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cstring>

namespace platform {

namespace {

QString& overrideFileName() {
    static QString name;
    return name;
}

QString key(const char* section, const char* entry) {
    return QString::fromLatin1(section) + QLatin1Char('/') + QString::fromLatin1(entry);
}

} // namespace

Profile::Profile() = default;
Profile::~Profile() = default;

Profile& Profile::instance() {
    static Profile profile;
    return profile;
}

void Profile::setFileName(const QString& path) {
    overrideFileName() = path;
    instance().m_settings.reset();
}

QString Profile::defaultFileName() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base + QStringLiteral("/language-trainer/trainer.ini");
}

QString Profile::fileName() const {
    return overrideFileName().isEmpty() ? defaultFileName() : overrideFileName();
}

QSettings& Profile::store() const {
    if (!m_settings) {
        const QString name = fileName();
        QDir().mkpath(QFileInfo(name).absolutePath());
        m_settings = std::make_unique<QSettings>(name, QSettings::IniFormat);
    }
    return *m_settings;
}

void Profile::reload() { m_settings.reset(); }

int Profile::readInt(const char* section, const char* entry, int defaultValue) const {
    const QVariant v = store().value(key(section, entry));
    if (!v.isValid())
        return defaultValue;
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? n : defaultValue;
}

QString Profile::readString(const char* section, const char* entry, const QString& defaultValue) const {
    const QVariant v = store().value(key(section, entry));
    return v.isValid() ? v.toString() : defaultValue;
}

bool Profile::contains(const char* section, const char* entry) const { return store().contains(key(section, entry)); }

bool Profile::write(const char* section, const char* entry, const QVariant& value) {
    QSettings& s = store();
    const QString k = key(section, entry);
    const QVariant old = s.value(k);
    if (old.isValid() && s.status() == QSettings::NoError) {
        const bool same = value.typeId() == QMetaType::QByteArray ? old.toByteArray() == value.toByteArray()
                                                                 : old.toString() == value.toString();
        if (same)
            return true;
    }
    s.setValue(k, value);
    s.sync();
    if (s.status() != QSettings::NoError) {
        // The file was not written: keep memory in step with the file.
        if (old.isValid())
            s.setValue(k, old);
        else
            s.remove(k);
        return false;
    }
    return true;
}

bool Profile::writeInt(const char* section, const char* entry, int value) {
    return write(section, entry, QVariant(value));
}

bool Profile::writeString(const char* section, const char* entry, const QString& value) {
    return write(section, entry, QVariant(value));
}

QByteArray Profile::readBytes(const char* section, const char* entry) const {
    const QVariant v = store().value(key(section, entry));
    if (!v.isValid())
        return {};
    return v.toByteArray();
}

int Profile::readBlock(const char* section, const char* entry, void* buffer, int size,
                       const void* defaultData) const {
    if (size < 0)
        size = 0;
    if (contains(section, entry)) {
        const QByteArray stored = readBytes(section, entry);
        if (stored.size() <= size) {
            if (!stored.isEmpty())
                std::memcpy(buffer, stored.constData(), size_t(stored.size()));
            return int(stored.size());
        }
    }
    if (defaultData) {
        std::memcpy(buffer, defaultData, size_t(size));
        return size;
    }
    return 0;
}

bool Profile::writeBlock(const char* section, const char* entry, const void* data, int size) {
    if (size < 0)
        return false;
    return write(section, entry, QVariant(QByteArray(static_cast<const char*>(data), size)));
}

} // namespace platform
