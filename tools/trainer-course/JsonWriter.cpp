/*
 * Builds JSON text by appending to one byte array, while a stack of open objects and arrays
 * decides the comma, the indent and the key of the next item. Each opener and value passes through
 * prefix() first. The closers pop the stack unchecked, so begin and end calls must pair up.
 */
#include "JsonWriter.h"

void JsonWriter::prefix(const QString& key) {
    if (!m_levels.empty()) {
        // A reference, because clearing empty must reach the level on the stack: the next sibling
        // then gets its comma and the closer its own line.
        Level& level = m_levels.back();
        if (!level.empty)
            m_out += ',';
        level.empty = false;
        m_out += '\n';
        m_out += QByteArray(qsizetype(2 * m_levels.size()), ' ');
        // Array elements drop the key, which is why element() can pass an empty one.
        if (!level.array) {
            m_out += quoted(key);
            m_out += ": ";
        }
    }
}

QByteArray JsonWriter::quoted(const QString& text) {
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    // Converted only once whole: a character beyond 16 bits passes the loop as two surrogates,
    // which must stay together to become valid UTF-8.
    return out.toUtf8();
}

void JsonWriter::beginObject(const QString& key) {
    prefix(key);
    m_out += '{';
    m_levels.push_back(Level{false, true});
}

void JsonWriter::endObject() {
    // Read before the pop, which destroys the level. An object without members closes as {} on one
    // line.
    const bool empty = m_levels.back().empty;
    m_levels.pop_back();
    if (!empty) {
        m_out += '\n';
        m_out += QByteArray(qsizetype(2 * m_levels.size()), ' ');
    }
    m_out += '}';
}

void JsonWriter::beginArray(const QString& key) {
    prefix(key);
    m_out += '[';
    m_levels.push_back(Level{true, true});
}

void JsonWriter::endArray() {
    const bool empty = m_levels.back().empty;
    m_levels.pop_back();
    if (!empty) {
        m_out += '\n';
        m_out += QByteArray(qsizetype(2 * m_levels.size()), ' ');
    }
    m_out += ']';
}

void JsonWriter::value(const QString& key, const QString& text) {
    prefix(key);
    m_out += quoted(text);
}

void JsonWriter::value(const QString& key, qint64 number) {
    prefix(key);
    m_out += QByteArray::number(number);
}

void JsonWriter::value(const QString& key, const QList<int>& numbers) {
    prefix(key);
    m_out += '[';
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            m_out += ", ";
        m_out += QByteArray::number(numbers.at(i));
    }
    m_out += ']';
}

void JsonWriter::element(const QString& text) {
    value(QString(), text);
}
void JsonWriter::element(qint64 number) {
    value(QString(), number);
}
