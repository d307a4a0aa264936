// Arbitrary bytes as each kind of course source file (catalogue, unit and word table), parsed, checked against
// each other and built into course files in memory, as the course tool does before it writes anything.

#include "data/CourseBuilder.h"
#include "data/CourseSource.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    CourseSourceParser parser;
    parser.parseCatalogue(QStringLiteral("catalogue.tsv"), bytes);
    parser.parseUnit(QStringLiteral("units/u.tsv"), QStringLiteral("u"), bytes);
    parser.parseWords(QStringLiteral("words.tsv"), bytes);
    parser.finish();
    for (const SourceError& e : parser.errors())
        (void)e.text();
    (void)parser.source().recordings();
    QList<CourseFile> files;
    QString error;
    (void)makeCourseFiles(parser.source(), &files, &error);
    return 0;
}
