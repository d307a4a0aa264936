#pragma once

// The small course of the unit-list and listening tests: two units written with the record writers into the
// folders of a TestEnvironment, with silent recordings where a record's entry has them.

#include "common/TestFiles.h"
#include "common/TestFixture.h"
#include "data/CourseNames.h"
#include "data/Records.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QTest>

#include <utility>

namespace unitfixture {

// A short mono PCM WAVE of silence.
inline QByteArray waveBytes() {
    QByteArray data(800, '\0');
    QByteArray bytes("RIFF");
    auto put32 = [&bytes](quint32 v) {
        for (int i = 0; i < 4; ++i)
            bytes += char((v >> (8 * i)) & 0xff);
    };
    auto put16 = [&bytes](quint16 v) {
        bytes += char(v & 0xff);
        bytes += char(v >> 8);
    };
    put32(36 + quint32(data.size()));
    bytes += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(8000);
    put32(16000);
    put16(2);
    put16(16);
    bytes += "data";
    put32(quint32(data.size()));
    return bytes + data;
}

struct Entry {
    QString text;
    QString key;
    bool a = false; // the speaker-A recording exists
    bool b = false;
};
using Record = QList<Entry>;

// The second text of an entry as the fixture writes it (for text type 1, the default of TextType).
inline QString secondOf(const QString& text) {
    return text.isEmpty() ? QString() : QStringLiteral("second ") + text;
}

// The units' titles are "Title of <stem>" unless given.
inline void writeUnits(const TestEnvironment& env, const QList<std::pair<QString, QList<Record>>>& units,
                       const QHash<QString, QString>& titles = {}) {
    QByteArray catalogue;
    for (const auto& [stem, records] : units) {
        CatalogueRecord c;
        for (QString& t : c.titles)
            t = titles.value(stem, QStringLiteral("Title of ") + stem);
        c.stem = stem;
        catalogue += *c.toBytes();
        QByteArray unit;
        for (const Record& record : records) {
            UnitRecord r;
            for (int j = 0; j < record.size(); ++j) {
                r.entryText[j] = record[j].text;
                r.typedText2[typedTextSlot(1)][j] = secondOf(record[j].text);
                r.soundKey[j] = record[j].key;
                const QString folder = env.courseDirectory() + QLatin1Char('/') + stem + QLatin1Char('/');
                if (record[j].a)
                    writeFile(folder + QStringLiteral("a-") + record[j].key + QStringLiteral(".wav"), waveBytes());
                if (record[j].b)
                    writeFile(folder + QStringLiteral("b-") + record[j].key + QStringLiteral(".wav"), waveBytes());
            }
            unit += *r.toBytes();
        }
        writeFile(env.programDirectory() + QLatin1String(kDataFolder) + stem + QLatin1String(kUnitFileExtension), unit);
    }
    writeFile(env.programDirectory() + QLatin1String(kFirstCatalogueName), catalogue);
}

// Unit "casa": record 0 with a sentence recorded by both speakers, one by speaker A only and two empty entries;
// record 1 with one by speaker B only and one without a recording; record 2 whose sound key is not a plain name
// (a recording outside the unit folder exists under it). Unit "ropa": one sentence.
inline void writeFixture(const TestEnvironment& env) {
    writeUnits(env, {{QStringLiteral("casa"),
                      {{{"Hola", "hola", true, true}, {"Adiós", "adios", true, false}, {}, {}},
                       {{"Uno", "uno", false, true}, {"Dos", "", false, false}},
                       {{"Tres", "../x", false, false}}}},
                     {QStringLiteral("ropa"), {{{"Camisa", "camisa", true, true}}}}});
    // Where the name would lead if it were joined as it stands.
    writeFile(env.courseDirectory() + QStringLiteral("/casa/a-../x.wav"), waveBytes());
}

} // namespace unitfixture
