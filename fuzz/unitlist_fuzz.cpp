// Arbitrary bytes as the unit-list file of a quiz family, read as the quiz setup pane reads the chosen units and as
// the append reads the units text of a quiz run into the record it adds to the history. The checks are the limits
// of the lines and of the record's slot.

#include "FuzzSupport.h"
#include "data/QuizFiles.h"
#include "data/ScoreHistory.h"

#include <QDateTime>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // As a file opened as text reads it.
    fuzz::InputFile file(data, size, QIODevice::ReadOnly | QIODevice::Text);
    const QByteArray text = file.readAll();

    const QStringList lines = unitListLinesOfBytes(text);
    for (const QString& line : lines) {
        if (line.size() > kUnitListLineLength)
            __builtin_trap();
    }
    for (const QString& item : chosenItemsOfLines(lines)) {
        (void)unitNumberOfItem(item);
        (void)unitListLineOfItem(item);
    }
    const QString units = unitsTextOfBytes(text);
    if (units.toUtf8().size() >= ScoreRecord::kUnitsWidth)
        __builtin_trap();
    const ScoreRecord record = makeScoreRecord(units, 11, 5, 7, QDateTime(QDate(2024, 5, 3), QTime(14, 7, 9)));
    if (!record.toBytes())
        __builtin_trap();
    return 0;
}
