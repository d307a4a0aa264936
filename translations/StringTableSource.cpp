// Writes the string table (resources/strings/*.txt) as C++ source for lupdate: one QT_TRANSLATE_NOOP per string,
// in the context that platform::loadString() translates it in. lupdate cannot read the table files themselves.
#include "platform/Resources.h"

#include <QFile>

#include <cstdio>

namespace {

QByteArray literal(const QByteArray& text) {
    QByteArray out = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"')
            out += '\\', out += c;
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out + '"';
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: string_table_source OUT.cpp\n", stderr);
        return 2;
    }
    QByteArray source = "// Made by string_table_source from resources/strings/*.txt for lupdate; not compiled.\n"
                        "#include <QtGlobal>\n\n"
                        "static const char* const strings[][2] = {\n";
    for (const platform::StringTableEntry& entry : platform::stringTableEntries())
        source += "    QT_TRANSLATE_NOOP(" + literal(entry.context) + ", " + literal(entry.source) + "), // " +
                  QByteArray::number(entry.id) + '\n';
    source += "};\n";
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(source) != source.size()) {
        std::fprintf(stderr, "string_table_source: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
