// Arbitrary settings as the program consumes them: the settings file is made from the input, and the readers that
// turn stored values into fonts, colours, positions, paths and texts take them from there, as the windows do
// when they draw. The course page is laid out on a small course of our own and drawn, with its fonts, into an
// image.
//
// The input: byte 0 tells which raw-byte values are stored (bit 0 TextFont, bit 1 TextColour); byte 1 is the
// stored length of TextFont (up to 63: a block longer than 60 bytes counts as absent) and bytes 2 to 61 its
// bytes; byte 62 the length of TextColour (up to 7) and bytes 63 to 66 its bytes. From byte 67 on, each line is
// the value, as the settings file holds it, of one entry of kEntries in turn.

#include "FuzzSupport.h"
#include "core/QuizFamilies.h"
#include "core/Resource.h"
#include "core/Settings.h"
#include "core/UsageTime.h"
#include "course/CourseNavigation.h"
#include "course/CoursePage.h"
#include "course/CoursePosition.h"
#include "course/TextTypes.h"
#include "data/CourseNames.h"
#include "data/CoursePaths.h"
#include "data/FamilyFiles.h"
#include "data/RecordFiles.h"
#include "data/Records.h"
#include "data/ScoreReport.h"
#include "menus/TipDialog.h"
#include "platform/DC.h"
#include "platform/LogFont.h"
#include "platform/Profile.h"
#include "platform/Resources.h"
#include "practice/PracticePaths.h"
#include "quiz/QuizDoc.h"
#include "quiz/WrongAnswerDialog.h"

#include <QHash>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

using platform::CDC;
using platform::LogFont;

// The entries whose values the input gives, in the order of its lines ("Type": the entry of a type section).
constexpr settings::Key kEntries[] = {
    settings::TextType,
    settings::SecondTextType,
    settings::UnitIndex1,
    settings::RecordIndex1,
    settings::FontFace,
    settings::FontSize,
    settings::ShowSecondTexts,
    settings::ShowFirstTexts,
    settings::ActiveCourse,
    settings::UnitIndex2,
    settings::RecordIndex2,
    settings::LastWindowKind,
    settings::CourseDirectory,
    settings::UserDirectory,
    settings::UsageDays,
    settings::UsageHours,
    settings::UsageMinutes,
    settings::UsageSeconds,
    settings::WaveTitle,
    settings::UnitEndAction,
    settings::TipNumber,
    settings::AutoStepInterval,
    settings::ResumeOption,
    settings::QuizTextA,
    {"Type", settings::kColourIndexA},
    {"Type", settings::kColourIndexB},
    {"Type", settings::kTypeFaceA},
    {"Type", settings::kTypeSizeA},
    {"Type", settings::kTypeFaceB},
    {"Type", settings::kTypeSizeB},
    {settings::kKind5FamilySection, settings::kQuizTypeA},
    {settings::kKind5FamilySection, settings::kQuizTypeB},
    {settings::kKind6FamilySection, settings::kQuizTypeA},
    {settings::kKind6FamilySection, settings::kQuizTypeB},
};

constexpr int kHeaderSize = 67;

QString scratch;
QString courseDir;
int fileNumber = 0;

// A course of two units in the scratch folder: what the course page reads.
void makeCourse() {
    QDir(scratch).mkpath(QLatin1String(kDataFolder));
    QByteArray catalogue;
    for (int u = 0; u < 2; ++u) {
        CatalogueRecord unit;
        unit.stem = QStringLiteral("u%1").arg(u);
        for (QString& title : unit.titles)
            title = QStringLiteral("Unit %1").arg(u);
        catalogue += *unit.toBytes();
        QByteArray unitFile;
        for (int r = 0; r < 2 - u; ++r) {
            UnitRecord record;
            for (int j = 0; j < UnitRecord::kEntryCount; ++j) {
                record.entryText[j] = QStringLiteral("Entry %1 of record %2").arg(j + 1).arg(r);
                record.soundKey[j] = QStringLiteral("k%1").arg(j);
                for (int s = 0; s < kCodeGroupCount; ++s) {
                    record.typedText1[s][j] = QStringLiteral("First %1").arg(s);
                    record.typedText2[s][j] = QStringLiteral("Second %1").arg(s);
                }
            }
            unitFile += *record.toBytes();
        }
        fuzz::writeScratchFile(scratch + QLatin1String(kDataFolder) + unit.stem + QLatin1String(kUnitFileExtension),
                               unitFile);
        QDir(courseDir).mkpath(unit.stem);
        fuzz::writeScratchFile(courseDir + QLatin1Char('/') + unit.stem + QStringLiteral("/a-k0.wav"), QByteArray());
    }
    fuzz::writeScratchFile(scratch + QLatin1String(kFirstCatalogueName), catalogue);
    fuzz::writeScratchFile(scratch + QLatin1String(kSecondCatalogueName), catalogue);
}

// Bytes as the settings file writes a raw-byte value: every byte escaped, so that none ends the line or starts an
// escape of its own.
QByteArray blockValue(QByteArrayView bytes) {
    QByteArray value = "@ByteArray(";
    for (char c : bytes)
        value += "\\x" + QByteArray::number(quint8(c), 16);
    return value + ')';
}

// The settings file of the input.
QByteArray settingsFile(QByteArrayView input) {
    QByteArray header(kHeaderSize, '\0');
    std::memcpy(header.data(), input.data(), size_t(qMin<qsizetype>(input.size(), kHeaderSize)));
    QHash<QByteArray, QByteArray> sections; // section -> its lines
    sections[settings::kProgramSection] += QByteArray("ProgramDirectory=") + scratch.toUtf8() + '\n';
    if (header[0] & 1) {
        const int length = quint8(header[1]) % 64;
        QByteArray font = header.mid(2, 60);
        font.resize(length, '\0');
        sections[settings::kFontSection] += QByteArray(settings::TextFont.entry) + '=' + blockValue(font) + '\n';
    }
    if (header[0] & 2) {
        const QByteArray colour = header.mid(63, 4).leftJustified(quint8(header[62]) % 8, '\0', true);
        sections[settings::kColourSection] += QByteArray(settings::TextColour.entry) + '=' + blockValue(colour) + '\n';
    }
    QList<QByteArray> lines =
        input.size() > kHeaderSize ? input.sliced(kHeaderSize).toByteArray().split('\n') : QList<QByteArray>();
    lines.resize(qMin<qsizetype>(lines.size(), std::size(kEntries)));
    // The type-section entries go into the sections of the two text types that the first two lines name (1 when
    // they name none), which are the sections the readers look in.
    QList<QByteArray> typeSections;
    for (qsizetype i = 0; i < 2; ++i) {
        const int type = i < lines.size() ? lines[i].trimmed().toInt() : 1;
        typeSections.append(settings::kTypeSections[type >= 0 && type < kTextTypeCount ? type : 1]);
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const settings::Key key = kEntries[i];
        const QByteArray line = QByteArray(key.entry) + '=' + QByteArray(lines[i]).replace('\r', "") + '\n';
        if (QByteArrayView(key.section) == "Type") {
            for (const QByteArray& section : typeSections)
                sections[section] += line;
        } else {
            sections[key.section] += line;
        }
    }
    QByteArray file;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it)
        file += '[' + it.key() + "]\n" + it.value();
    return file;
}

// The page as the course text view draws it, at 100 % on a screen of 38 pixels to the centimetre.
void drawCoursePage() {
    CoursePageInput input;
    input.screenHeight = 480;
    input.unitDirectory =
        unitDirectoryOf(courseDir, GetCatalogueField(settings::readInt(settings::unitIndexKey(), 0), -1));
    const CoursePage page = layoutCoursePage(input);
    (void)coursePageReadingText(page);
    static QImage image(160, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CDC dc(&painter);
    dc.SetMapMode(platform::MM_ANISOTROPIC);
    dc.SetWindowExt(50, 50);
    dc.SetViewportExt(38, -38);
    dc.SetBkMode(platform::TRANSPARENT);
    for (const PageItem& item : page.items) {
        if (item.kind != PageItem::Text)
            continue;
        dc.SelectFont(page.font(item.font));
        dc.SetTextColor(item.colour);
        dc.TextOut(item.at.x(), item.at.y(), item.text);
    }
}

// The other readers of integers and paths, as their windows use them.
void readOthers() {
    (void)GetTypeColour(0);
    (void)GetTypeColour(1);
    (void)GetTypePictureId(settings::readInt(settings::TextType, 1));
    (void)GetTypeCaption(settings::readInt(settings::SecondTextType, 1));
    (void)LogFont::fromBytes(platform::profile().readBytes(settings::TextFont.section, settings::TextFont.entry))
        .toQFont(2.5);

    const int total =
        usage::join({settings::readInt(settings::UsageDays, 0), settings::readInt(settings::UsageHours, 0),
                     settings::readInt(settings::UsageMinutes, 0), settings::readInt(settings::UsageSeconds, 0)});
    (void)usage::formatTotalTime(total);
    (void)usage::formatRunTime(total);
    (void)usage::split(total);

    const int u = settings::readInt(settings::unitIndexKey(), 0);
    const int r = settings::readInt(settings::recordIndexKey(), 0);
    const int n = GetRecordCount(u);
    (void)CoursePosition::shownRecord(r, n);
    (void)CoursePosition::contentRecord(r, n);
    (void)nextRecordInUnit(r, n);
    (void)previousRecordInUnit(r, n);
    (void)positionText(CoursePosition::shownNumber(r, n), n);
    (void)unitHelpTopic(settings::isSecondCourse(), u);
    (void)unitEndStep(automode::kOff, settings::readInt(settings::UnitEndAction, 1));
    (void)GetCatalogueField(u, settings::readInt(settings::TextType, 1));

    const int kind = settings::readInt(settings::LastWindowKind, 0);
    (void)historyFilePath(kind);
    (void)reportFilePath(kind);
    (void)historyBackupPath();
    // The question at exit names the window kind to reopen.
    if (settings::readInt(settings::ResumeOption, 0) == 2 && kind > 0)
        (void)platform::loadString(res::kindTitleString(kind));

    // The text types of a quiz family as its document takes them (16 bits) and the quiz windows use them.
    if (const QuizFamily* family = quizFamily(kind)) {
        const char* section = family->section;
        const auto typeA = std::uint16_t(platform::profile().readInt(section, settings::kQuizTypeA, 15));
        const auto typeB = kind == 5 ? pictureQuizTypeB(typeA, 0)
                                     : std::uint16_t(platform::profile().readInt(section, settings::kQuizTypeB, 0));
        (void)quizTypeFont(typeA);
        (void)quizTypeFont(typeB);
        (void)GetWordListPath(typeA, typeB);
        (void)GetTypeCaption(typeB);
    }

    const int tip = settings::readInt(settings::TipNumber, 1);
    (void)CTipDialog::tipPath(tip);
    (void)CTipDialog::firstTipPath();

    const QString courseDirectory = settings::readString(settings::CourseDirectory, courseDir);
    const QString userDirectory = settings::readString(settings::UserDirectory, scratch);
    const QString stem = GetCatalogueField(u, -1);
    (void)unitDirectoryOf(courseDirectory, stem);
    (void)firstModelPath(courseDirectory, stem, QStringLiteral("k0"));
    (void)secondModelPath(courseDirectory, stem, QStringLiteral("k0"));
    (void)ownRecordingPath(userDirectory, stem, QStringLiteral("k0"));
    (void)blankRecordingPath(settings::readString(settings::ProgramDirectory));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::makeApplication(true);
    scratch = fuzz::scratchDirectory();
    courseDir = scratch + QStringLiteral("course");
    makeCourse();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    // A new name for every input: the settings store would take a file of the same name, size and time stamp as
    // unchanged.
    const QString file = scratch + QStringLiteral("trainer-%1.ini").arg(++fileNumber);
    if (!fuzz::writeScratchFile(file, settingsFile(input)))
        return 0;
    platform::Profile::setFileName(file);
    drawCoursePage();
    readOthers();
    QFile::remove(file);
    return 0;
}
