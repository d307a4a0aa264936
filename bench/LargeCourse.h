#pragma once

// A course of a given size for the benchmarks, built the way a course author builds one: its source (catalogue,
// units and a word list as tab-separated text) written into root/source/, then `trainer-course build` into
// root/program/; its unit folders (empty: no recordings, no pictures) in root/course/. Units are u000, u001, ...
// of the first course; entry j of record r reads "Frase j del registro r.", with a sound key and typed texts.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTextStream>

#include <functional>

namespace bench {

struct CourseSize {
    int units = 200;
    int firstUnitRecords = 1000; // the records of unit u000
    int otherRecords = 5;        // of every other unit
    int words = 100000;          // of text types 15 and 5, spread over the units, three in four with a picture name
};

inline QString stemOf(int u) {
    return QStringLiteral("u%1").arg(u, 3, 10, QLatin1Char('0'));
}

inline bool writeText(const QString& path, const std::function<void(QTextStream&)>& write) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    write(out);
    out.flush();
    return out.status() == QTextStream::Ok;
}

inline bool buildCourse(const QString& root, const QString& tool, const CourseSize& size) {
    const QString source = root + QStringLiteral("/source");
    QDir().mkpath(source + QStringLiteral("/units"));
    for (int u = 0; u < size.units; ++u)
        QDir().mkpath(root + QStringLiteral("/course/") + stemOf(u));
    bool ok = writeText(source + QStringLiteral("/catalogue.tsv"), [&](QTextStream& out) {
        out << "course\tstem\ttitle.de\ttitle.en\ttitle.es\n";
        for (int u = 0; u < size.units; ++u)
            out << "1\t" << stemOf(u) << "\tEinheit " << u << "\tUnit " << u << "\tUnidad " << u << '\n';
    });
    for (int u = 0; u < size.units && ok; ++u) {
        ok = writeText(source + QStringLiteral("/units/") + stemOf(u) + QStringLiteral(".tsv"), [&](QTextStream& out) {
            out << "record\tentry\ttext\tsound\ten.first\ten.second\tde.second\n";
            for (int r = 1; r <= (u == 0 ? size.firstUnitRecords : size.otherRecords); ++r) {
                for (int j = 1; j <= 4; ++j)
                    out << r << '\t' << j << "\tFrase " << j << " del registro " << r << ".\tr" << r << 's' << j
                        << "\tSentence " << j << " of record " << r << ".\tSentence " << j << ".\tSatz " << j << ".\n";
            }
        });
    }
    ok = ok && writeText(source + QStringLiteral("/words.tsv"), [&](QTextStream& out) {
             out << "typeA\ttypeB\ttextA\ttextB\tsound\tpicture\tunit\n";
             for (int w = 0; w < size.words; ++w) {
                 const int u = w % size.units;
                 const int n = w / size.units;
                 out << "15\t5\tpalabra " << n << "\tWort " << n << "\tw" << n << '\t';
                 if (n % 4 != 3)
                     out << 'p' << n;
                 out << '\t' << stemOf(u) << '\n';
             }
         });
    if (!ok)
        return false;
    QProcess build;
    build.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    build.start(tool, {QStringLiteral("build"), source, root + QStringLiteral("/program")});
    return build.waitForFinished(600000) && build.exitStatus() == QProcess::NormalExit && build.exitCode() == 0;
}

} // namespace bench
