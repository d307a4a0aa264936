// Arbitrary bytes as the score history of a quiz family, read as the report and the append read it, and the report
// formatted from it. The checks are the limits the report promises.

#include "core/QuizFamilies.h"
#include "data/ScoreHistory.h"
#include "data/ScoreReport.h"
#include "platform/Resources.h"

#include <cstddef>
#include <cstdint>

namespace {

void history(QByteArrayView bytes) {
    const QList<ScoreRecord> records = ScoreHistory::recordsForReport(bytes);
    if (records.size() != ScoreHistory::kRecordCount)
        __builtin_trap();
    for (int k = 0; k < records.size(); ++k) {
        if (reportDateText(k + 1, records.at(k)).size() > kReportFieldLength ||
            reportPercentageText(records.at(k)).size() > kReportFieldLength)
            __builtin_trap();
    }
    // At most 4 999 characters a record line.
    const QString header = platform::loadString(quizFamily(5)->reportHeader);
    if (formatScoreReport(records, header).size() > header.size() + 3 + qsizetype(kReportLineCount) * 4999)
        __builtin_trap();
    if (ScoreHistory::allRecords(bytes).size() != bytes.size() / ScoreRecord::kSize)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    history(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
