// Arbitrary bytes as a tip file, read as the tip dialog reads it: at most the first 1000 bytes, up to the first
// zero byte, without a character cut at the end.

#include "FuzzSupport.h"
#include "menus/TipDialog.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputFile file(data, size);
    const QByteArray bytes = file.read(1000);
    const QString tip = CTipDialog::tipText(bytes);
    // Never more characters than bytes, never the zero byte that ended the text.
    if (tip.size() > bytes.size() || tip.contains(QChar(0)))
        __builtin_trap();
    // A tip of whole UTF-8 characters is shown as it is.
    const QByteArray text = bytes.left(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0'));
    if (QString::fromUtf8(text).toUtf8() == text && tip.toUtf8() != text && !text.isEmpty() &&
        quint8(text.back()) < 0x80)
        __builtin_trap();
    return 0;
}
