// Arbitrary bytes as a KDE vocabulary file, read as trainer-course import-kvtml reads it, and every picture and sound
// reference in it resolved against a folder that holds nothing.

#include "data/KvtmlReader.h"

#include <QDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    KvtmlDocument document;
    KvtmlError error;
    if (!readKvtml(bytes, &document, &error))
        return 0;
    static const QString folder = QDir::tempPath() + QStringLiteral("/kvtml-fuzz-empty");
    for (const KvtmlEntry& entry : std::as_const(document.entries)) {
        for (const KvtmlTranslation& translation : entry.translations) {
            QString why;
            (void)kvtmlMediaPath(folder, translation.image, &why);
            (void)kvtmlMediaPath(folder, translation.sound, &why);
        }
    }
    for (const KvtmlLesson& lesson : std::as_const(document.lessons)) {
        for (int id : lesson.entryIds)
            (void)document.entry(id);
    }
    return 0;
}
