// Arbitrary bytes as a word list, scanned as the quiz setup pane's question-file builder scans it for the units the
// learner chose. The chosen units are those of the list's first words (so that the list's own stems are chosen),
// one of them twice, and units without a stem; half the inputs take only the words whose picture lies in the unit
// directory, which holds a clip and a picture. The checks are the layouts of the two files.

#include "FuzzSupport.h"
#include "data/CourseNames.h"
#include "data/PlainName.h"
#include "data/QuizFiles.h"
#include "data/Records.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

QString courseDir;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    courseDir = fuzz::scratchDirectory() + QStringLiteral("course");
    // The unit directory of every stem that a word list's first words are likely to have: "u" and "v".
    for (const char* stem : {"u", "v"}) {
        const QString unit = courseDir + QLatin1Char('/') + QLatin1String(stem) + QLatin1Char('/');
        QDir().mkpath(unit);
        fuzz::writeScratchFile(unit + QStringLiteral("p") + QLatin1String(kMediaExtensionA), QByteArray());
        fuzz::writeScratchFile(unit + QStringLiteral("q") + QLatin1String(kMediaExtensionB), QByteArray());
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputFile wordList(data, size);
    const QByteArray& bytes = wordList.bytes();

    QuestionFileJob job;
    job.items = {chosenUnitItem(QStringLiteral("First"), 0),       chosenUnitItem(QStringLiteral("Second"), 1),
                 chosenUnitItem(QStringLiteral("First again"), 0), chosenUnitItem(QStringLiteral("Third"), 2),
                 chosenUnitItem(QStringLiteral("None"), -1),       QStringLiteral("No number\n")};
    // The stem of unit u: the unit slot of word u, as the catalogue would give it (plain names only).
    job.unitStem = [&bytes](int u) {
        if (u < 0 || qint64(u) >= bytes.size() / WordRecord::kSize)
            return QString();
        const QString stem = readSlot(QByteArrayView(bytes).sliced(qsizetype(u) * WordRecord::kSize), 320, 10);
        return isPlainName(stem, CatalogueRecord::kStemWidth) ? stem : QString();
    };
    job.courseDirectory = courseDir;
    job.picturesOnly = size % 2 == 1;

    const std::optional<QuestionFileBytes> files = questionFileBytes(&wordList, job);
    if (!files)
        __builtin_trap(); // a buffer is always read whole
    if (files->questions.size() % QuestionRecord::kSize != 0 ||
        files->questions.size() > job.items.size() * (bytes.size() / WordRecord::kSize) * QuestionRecord::kSize)
        __builtin_trap();
    // Bytes 330 to 335 of every question are zero.
    static const char zeros[6] = {};
    for (qsizetype q = 0; q < files->questions.size(); q += QuestionRecord::kSize) {
        if (std::memcmp(files->questions.constData() + q + 330, zeros, 6) != 0)
            __builtin_trap();
    }
    if (files->unitList.count('\n') != job.items.size())
        __builtin_trap();
    return 0;
}
