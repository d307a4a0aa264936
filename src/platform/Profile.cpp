#include "Profile.h"

#include "SaveFile.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <sys/stat.h>

#include <cstring>
#include <utility>

namespace platform {

namespace {

QString& overrideFileName() {
    static QString name;
    return name;
}

QString key(const char* section, const char* entry) {
    return QString::fromLatin1(section) + QLatin1Char('/') + QString::fromLatin1(entry);
}

// The values of the file as QSettings reads them. Only a regular file is read: a folder or a special file in its
// place gives no values (and reading a FIFO would never end).
QMap<QString, QVariant> readFile(const QString& path) {
    QMap<QString, QVariant> values;
    if (!QFileInfo(path).isFile())
        return values;
    const QSettings file(path, QSettings::IniFormat);
    for (const QString& k : file.allKeys()) {
        QVariant value = file.value(k);
        // What a damaged file leaves without a name or a value carries nothing.
        if (value.isValid() && !k.endsWith(QLatin1Char('/')))
            values.insert(k, std::move(value));
    }
    return values;
}

// ---- the INI text, as QSettings reads it ---------------------------------------------------------------------------

bool isAsciiLetterOrDigit(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

bool isHexDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

QByteArray upperHex(uint value, int digits) {
    return QByteArray::number(value, 16).toUpper().rightJustified(digits, '0');
}

// A section or entry name: letters, digits, '_', '-' and '.' as they are; '/' (between the parts of an entry) as
// '\'; any other character as %XX, or %UXXXX beyond Latin-1.
void appendName(QByteArray& out, QStringView name) {
    for (const QChar ch : name) {
        const char16_t c = ch.unicode();
        if (c == u'/')
            out += '\\';
        else if (isAsciiLetterOrDigit(c) || c == u'_' || c == u'-' || c == u'.')
            out += char(c);
        else if (c <= 0xff)
            out += '%' + upperHex(c, 2);
        else
            out += "%U" + upperHex(c, 4);
    }
}

// The letter after the backslash for the characters the reader knows by one; 0 for any other.
char escapeLetter(char16_t c) {
    static constexpr std::pair<char16_t, char> letters[] = {{u'\\', '\\'}, {u'"', '"'},  {u'\a', 'a'},
                                                            {u'\b', 'b'},  {u'\f', 'f'}, {u'\n', 'n'},
                                                            {u'\r', 'r'},  {u'\t', 't'}, {u'\v', 'v'}};
    for (const auto& [character, letter] : letters) {
        if (c == character)
            return letter;
    }
    return 0;
}

// One text of a value. Quotes and backslashes are escaped, control characters too (\n and its kind, else \xHH;
// a hex digit right after \xHH is escaped as well, since the reader takes every hex digit that follows). In a
// latin1 text (the bytes of a byte array) characters from 0x7f up are escaped; otherwise they are written in
// UTF-8. Quoted when a separator (';', ',', '=') or a space at either end would otherwise be lost.
void appendText(QByteArray& out, const QString& text, bool latin1) {
    QString escaped;
    escaped.reserve(text.size() + 8);
    bool afterHexEscape = false;
    bool quote = false;
    const auto hexEscape = [&escaped](char16_t c) { escaped += QLatin1String("\\x") + QString::number(c, 16); };
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u';' || c == u',' || c == u'=')
            quote = true;
        if (afterHexEscape && isHexDigit(c)) {
            hexEscape(c);
            continue;
        }
        afterHexEscape = false;
        if (const char letter = escapeLetter(c)) {
            escaped += QLatin1Char('\\');
            escaped += QLatin1Char(letter);
        } else if (c < 0x20 || c == 0x7f || (latin1 && c > 0x7f)) {
            hexEscape(c);
            afterHexEscape = true;
        } else {
            escaped += ch;
        }
    }
    if (!escaped.isEmpty() && (escaped.front() == u' ' || escaped.back() == u' '))
        quote = true;
    if (quote)
        out += '"';
    out += escaped.toUtf8();
    if (quote)
        out += '"';
}

QString byteArrayText(const char* form, const QByteArray& bytes) {
    return QLatin1String(form) + QString::fromLatin1(bytes) + QLatin1Char(')');
}

// A text that begins with '@' gets one more: QSettings keeps '@' for its own forms.
QString plainText(const QString& text) {
    return text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text;
}

void appendValue(QByteArray& out, const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        appendText(out, byteArrayText("@ByteArray(", value.toByteArray()), true);
        return;
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
    case QMetaType::Double:
        appendText(out, plainText(value.toString()), false);
        return;
    case QMetaType::QStringList: {
        const QStringList items = value.toStringList();
        if (items.isEmpty())
            out += "@Invalid()";
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (i > 0)
                out += ", ";
            appendText(out, plainText(items.at(i)), false);
        }
        return;
    }
    default: {
        // Any other type read from a file (a rectangle, a date) keeps its type: its QDataStream form.
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_4_0);
        stream << value;
        appendText(out, byteArrayText("@Variant(", bytes), true);
        return;
    }
    }
}

// The whole file: one INI section per settings section, keys outside any section under [General].
QByteArray iniText(const QMap<QString, QVariant>& values) {
    QMap<QString, QList<QPair<QStringView, const QVariant*>>> sections;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString& k = it.key();
        const qsizetype slash = k.indexOf(QLatin1Char('/'));
        const QString section = slash < 0 ? QString() : k.left(slash);
        sections[section].append({slash < 0 ? QStringView(k) : QStringView(k).sliced(slash + 1), &it.value()});
    }
    QByteArray out;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        if (!out.isEmpty())
            out += '\n';
        out += '[';
        if (it.key().isEmpty())
            out += "General";
        else if (it.key().compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
            out += '%' + it.key().toLatin1(); // a section of that name, not the keys outside any section
        else
            appendName(out, it.key());
        out += "]\n";
        for (const auto& [entry, value] : it.value()) {
            appendName(out, entry);
            out += '=';
            appendValue(out, *value);
            out += '\n';
        }
    }
    return out;
}

bool sameValue(const QVariant& stored, const QVariant& value) {
    return value.typeId() == QMetaType::QByteArray ? stored.toByteArray() == value.toByteArray()
                                                   : stored.toString() == value.toString();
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
    instance().reload();
}

QString Profile::defaultFileName() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base + QStringLiteral("/language-trainer/trainer.ini");
}

QString Profile::fileName() const {
    return overrideFileName().isEmpty() ? defaultFileName() : overrideFileName();
}

Profile::FileStamp Profile::stampOf(const QString& path) {
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return {true, qint64(st.st_dev), qint64(st.st_ino), qint64(st.st_size),
            qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

const QMap<QString, QVariant>& Profile::values() const {
    if (!m_loaded) {
        const QString name = fileName();
        m_stamp = stampOf(name);
        m_values = readFile(name);
        m_loaded = true;
    }
    return m_values;
}

void Profile::reload() {
    m_loaded = false;
    m_values.clear();
    m_unstored.clear();
    m_batchStoredValues.clear();
}

void Profile::setWriteFailureHandler(WriteFailureHandler handler) {
    m_onWriteFailure = std::move(handler);
}

int Profile::readInt(const char* section, const char* entry, int defaultValue) const {
    const QVariant v = values().value(key(section, entry));
    if (!v.isValid())
        return defaultValue;
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? n : defaultValue;
}

QString Profile::readString(const char* section, const char* entry, const QString& defaultValue) const {
    const QVariant v = values().value(key(section, entry));
    return v.isValid() ? v.toString() : defaultValue;
}

bool Profile::contains(const char* section, const char* entry) const {
    return values().contains(key(section, entry));
}

bool Profile::write(const char* section, const char* entry, const QVariant& value) {
    values();
    const QString k = key(section, entry);
    const auto it = m_values.constFind(k);
    if (it != m_values.cend() && !m_unstored.contains(k) && sameValue(*it, value))
        return true;
    if (m_batchDepth > 0 && !m_unstored.contains(k) && !m_batchStoredValues.contains(k))
        m_batchStoredValues.insert(k, it != m_values.cend() ? *it : QVariant());
    m_values.insert(k, value);
    m_unstored.insert(k);
    return m_batchDepth > 0 || storeOrReport();
}

bool Profile::storeOrReport() {
    if (store())
        return true;
    if (m_onWriteFailure)
        m_onWriteFailure(fileName());
    return false;
}

bool Profile::batch(const std::function<void()>& work) {
    ++m_batchDepth;
    work();
    if (--m_batchDepth > 0)
        return true;
    // A value written and then put back as the file has it (a text cleared and set again) changes nothing.
    bool changed = false;
    for (auto it = m_batchStoredValues.cbegin(); it != m_batchStoredValues.cend(); ++it) {
        if (it->isValid() && sameValue(*it, m_values.value(it.key())))
            m_unstored.remove(it.key());
        else
            changed = true;
    }
    m_batchStoredValues.clear();
    return !changed || storeOrReport();
}

bool Profile::store() {
    const QString name = fileName();
    const FileStamp onDisk = stampOf(name);
    if (onDisk.regularFile && onDisk != m_stamp) {
        // Another program wrote the file since it was read or written here: its values, with ours not yet stored.
        QMap<QString, QVariant> merged = readFile(name);
        for (const QString& k : std::as_const(m_unstored))
            merged.insert(k, m_values.value(k));
        m_values = std::move(merged);
        m_stamp = onDisk;
    }
    // The folder may not exist yet, or may have been removed while the program ran. The new file replaces the old
    // one before the write returns, so that a program killed after it finds the values; where the file system
    // keeps the old file or the new one whole through a power cut by itself, its sync to the disk is left to
    // the platform layer's thread, off the learner's step.
    if (!writeFileWhole(name, iniText(m_values), {.makeFolder = true, .durability = Durability::SyncSoon}))
        return false;
    m_unstored.clear();
    m_stamp = stampOf(name);
    return true;
}

bool Profile::writeInt(const char* section, const char* entry, int value) {
    return write(section, entry, QVariant(value));
}

bool Profile::writeString(const char* section, const char* entry, const QString& value) {
    return write(section, entry, QVariant(value));
}

QByteArray Profile::readBytes(const char* section, const char* entry) const {
    const QVariant v = values().value(key(section, entry));
    if (!v.isValid())
        return {};
    return v.toByteArray();
}

int Profile::readBlock(const char* section, const char* entry, void* buffer, int size, const void* defaultData) const {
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
