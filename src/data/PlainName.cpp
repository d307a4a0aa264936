/*
 * Tests a name in memory, by its characters first and then by its encoded length.
 */
#include "PlainName.h"

bool isPlainName(const QString& name, int maxBytes) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            return false;
        if (c.category() == QChar::Other_Control)
            return false;
    }
    // Bytes count, not characters: six letters "ä" take 12 bytes and fail a limit of 10.
    return name.toUtf8().size() <= maxBytes;
}
