#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <vector>

// Writes indented JSON with the keys in the order they are given (the order of the record layouts), which a
// QJsonObject would sort.
class JsonWriter {
public:
    void beginObject(const QString& key = QString());
    void endObject();
    void beginArray(const QString& key = QString());
    void endArray();
    void value(const QString& key, const QString& text);
    void value(const QString& key, qint64 number);
    // A short list of numbers, written on one line.
    void value(const QString& key, const QList<int>& numbers);
    // An element of an array.
    void element(const QString& text);
    void element(qint64 number);

    QByteArray result() const { return m_out + '\n'; }

private:
    void prefix(const QString& key);
    static QByteArray quoted(const QString& text);

    struct Level {
        bool array = false;
        bool empty = true;
    };
    QByteArray m_out;
    std::vector<Level> m_levels;
};
