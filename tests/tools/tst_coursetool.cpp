/*
 * Runs the built trainer-course program as a separate process and judges it by its exit code, its
 * two output streams and the files it leaves. Most tests write a small course source into a
 * temporary folder, change one thing in it, run one command and compare the result with known
 * texts, byte positions or a snapshot of the folder. The longer tests chain the commands: what
 * build makes is read by dump or check, and what import-kvtml makes goes through build and check.
 * The helpers tool(), tree(), writeSource() and smallSource() carry nearly all of this.
 */
#include "common/TestFiles.h"
#include "data/CourseNames.h"
#include "data/Records.h"
#include "platform/Metafile.h"
#include "platform/Resources.h"
#include "platform/WaveSound.h"
#include "platform/devtools/MetafileWriter.h"
#include "practice/WaveFixture.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>

// The course authors' tool, run as the real program.
class TestCourseTool : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the slots in this order. Those that write files do so in a temporary folder of
    // their own, so no test builds on the output of another.
    void helpOnEveryCommand_data();
    void helpOnEveryCommand();
    void wrongCommandLines_data();
    void wrongCommandLines();
    void buildMakesTheCourseFiles();
    void buildReplacesOldFiles();
    void dumpFedBackThroughASourceGivesTheSameFiles();
    void dumpOfLearnerFiles_data();
    void dumpOfLearnerFiles();
    void buildErrors_data();
    void buildErrors();
    void checkFindings_data();
    void checkFindings();
    void recordingsListsEveryKeyOnce();
    void drawWritesAPlayableMetafile();
    void drawErrors();
    void specialFilesAreNotRead_data();
    void specialFilesAreNotRead();
    void demoCourseIsInstalledComplete();
    void importKvtmlBuildsAndChecks();
    void importKvtmlNamesNestedLessons();
    void importKvtmlRefuses_data();
    void importKvtmlRefuses();
    void speakMakesTheMissingRecordings();
};

namespace {

// What one run of the tool left behind, with its output decoded from UTF-8. An exit code of -1
// means that there was no normal end.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// A tool that does not end within timeoutMs is killed: the run then has exit code -1.
Run tool(const QStringList& arguments, int timeoutMs = 60000) {
    QProcess process;
#ifndef __SANITIZE_ADDRESS__
    // A tool reading without end (/dev/zero) fails on memory before it takes the machine's.
    process.setChildProcessModifier([] {
        // 4ul << 30 is 4 GiB of address space. The modifier runs in the child before the program
        // starts, so the test process itself is not limited. Under the address sanitizer the limit
        // is left out, because the sanitizer reserves far more address space than this.
        const rlimit limit{4ul << 30, 4ul << 30};
        setrlimit(RLIMIT_AS, &limit);
    });
#endif
    process.start(QStringLiteral(TRAINER_BINARY_DIR "/bin/trainer-course"), arguments);
    Run run;
    // Covers three cases: the tool did not start, did not end in time, or crashed. QProcess kills
    // a process that is still running when it is destroyed on return.
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Every file below dir (relative name -> bytes).
QMap<QString, QByteArray> tree(const QString& dir) {
    // A QMap keeps its keys sorted, so keys() can be compared with a list written in alphabetical
    // order.
    QMap<QString, QByteArray> files;
    // Hidden files are included so that leftovers with a leading dot show up. Only files are
    // listed, so an empty folder leaves no trace in the result.
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Relative names make the trees of two different folders comparable.
        files.insert(QDir(dir).relativeFilePath(path), readFile(path));
    }
    return files;
}

// A tenth of a second of a tone in FLAC, made by sox from a WAVE file.
QByteArray flacBytes() {
    // Made once on first use and then kept, so sox runs a single time for all the rows and tests
    // that need these bytes. If sox is missing or fails, the empty result is kept as well.
    static const QByteArray bytes = [] {
        QTemporaryDir dir;
        const QString wav = dir.filePath(QStringLiteral("t.wav"));
        const QString flac = dir.filePath(QStringLiteral("t.flac"));
        QList<int> samples;
        // A square wave that repeats after 50 samples. At 22 050 Hz the 2205 samples last 0.1
        // seconds and the tone has 441 Hz.
        for (int i = 0; i < 2205; ++i)
            samples << (i % 50 < 25 ? 8000 : -8000);
        if (!writeFile(wav, wavefixture::pcm16(samples)) || QProcess::execute(QStringLiteral("sox"), {wav, flac}) != 0)
            return QByteArray();
        QFile file(flac);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    return bytes;
}

// A PNG image of one bit a pixel.
QByteArray pngBytes(int width, int height) {
    // One bit a pixel keeps the largest image used here small: 5000 × 4000 pixels take about 2.5
    // MB in memory.
    QImage image(width, height, QImage::Format_Mono);
    image.fill(0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

// A small course source: two units in the first course, one in the second, a picture word in two word lists.
QMap<QString, QByteArray> smallSource() {
    // The keys are paths below the source folder. Several details matter to the tests: unit u1 has
    // two records, the first with two entries; sound key k1 is used in both u1 and u2; the tables
    // of u2 and v1 leave out optional columns; v1 fills entry 3 only and has no sound; and the
    // word el sol, with its sound and picture, goes into one list for types 15 and 5 and another
    // for 15 and 1.
    return {
        {QStringLiteral("catalogue.tsv"),
         "course\tstem\ttitle.en\ttitle.de\n1\tu1\tOne\tEins\n1\tu2\tTwo\tZwei\n2\tv1\tThree\tDrei\n"},
        {QStringLiteral("units/u1.tsv"), "record\tentry\ttext\tsound\tmedia\ten.first\tes.second\n"
                                         "1\t1\tHola\tk1\tpic\tHello\tOH-lah\n"
                                         "1\t2\tAdiós\tk2\t\tBye\t\n"
                                         "2\t1\tSí\tk3\t\tYes\t\n"},
        {QStringLiteral("units/u2.tsv"), "record\tentry\ttext\tsound\n1\t1\tDos\tk1\n"},
        {QStringLiteral("units/v1.tsv"), "record\tentry\ttext\n1\t3\tTres\n"},
        {QStringLiteral("words.tsv"), "typeA\ttypeB\ttextA\ttextB\tsound\tpicture\tunit\n"
                                      "15\t5\tel sol\tdie Sonne\tsol\tsol\tu1\n"
                                      "15\t1\tel sol\tthe sun\tsol\tsol\tu1\n"},
    };
}

// Writes the files of a source below dir.
void writeSource(const QString& dir, const QMap<QString, QByteArray>& files) {
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        // A null array means that the file is left out, while an array that is merely empty would
        // be written as an empty file. buildErrors uses this to take a file away from the small
        // source.
        if (!it.value().isNull())
            QVERIFY(writeFile(dir + QLatin1Char('/') + it.key(), it.value()));
    }
}

// Groups count from 1, the array of codes from 0.
QString codeOfGroup(int group) {
    return QString::fromLatin1(kTypeCodes[group - 1]);
}

// Goes back from a two-letter code to a text type. Several types may share a code, and the lowest
// one is taken; the name of a word list holds only the codes, so any type with the right code
// leads to the same file. The result is -1 for a code that no type has.
int firstTypeOfCode(const QString& code) {
    for (int t = 0; t < kTextTypeCount; ++t) {
        if (codeOfGroup(codeGroup(t)) == code)
            return t;
    }
    return -1;
}

// Dumps a file and parses the JSON. A failed run gives an empty object, whose values read as empty
// or 0, so the caller's comparisons fail.
QJsonObject dumpJson(const QString& path) {
    const Run run = tool({QStringLiteral("dump"), path});
    if (run.exitCode != 0)
        return QJsonObject();
    return QJsonDocument::fromJson(run.out.toUtf8()).object();
}

} // namespace

// One row for the tool itself and one for each command.
void TestCourseTool::helpOnEveryCommand_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("usage");
    QTest::addRow("tool") << QStringList{QStringLiteral("--help")} << QStringLiteral("Usage: trainer-course COMMAND");
    // The expected text ends with a space after the command's name, so a longer name that starts
    // the same way would not match.
    for (const char* command : {"build", "dump", "check", "recordings", "draw", "import-kvtml", "speak"}) {
        QTest::addRow("%s", command) << QStringList{QLatin1String(command), QStringLiteral("--help")}
                                     << QStringLiteral("Usage: trainer-course %1 ").arg(QLatin1String(command));
    }
}

// Help that was asked for is a success: it goes to standard output, and the error stream stays
// empty.
void TestCourseTool::helpOnEveryCommand() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, usage);
    const Run run = tool(arguments);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith(usage), qPrintable(run.out));
    QCOMPARE(run.err, QString());
}

// Each row gives a faulty command line and a piece of the message it should bring. The last two
// rows are well formed but name a file whose kind or content the tool cannot find out.
void TestCourseTool::wrongCommandLines_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::addRow("nothing") << QStringList() << QStringLiteral("Usage:");
    QTest::addRow("unknown command") << QStringList{QStringLiteral("bake")} << QStringLiteral("unknown command");
    QTest::addRow("build without OUT") << QStringList{QStringLiteral("build"), QStringLiteral("src")}
                                       << QStringLiteral("build takes 2 arguments");
    QTest::addRow("unknown option") << QStringList{QStringLiteral("check"), QStringLiteral("--fast")}
                                    << QStringLiteral("fast");
    QTest::addRow("unknown kind") << QStringList{QStringLiteral("dump"), QStringLiteral("x"), QStringLiteral("--kind"),
                                                 QStringLiteral("menu")}
                                  << QStringLiteral("--kind menu");
    // Without --kind the tool goes by the file name's extension, and .txt belongs to no kind it
    // knows.
    QTest::addRow("kind not in the name")
        << QStringList{QStringLiteral("dump"), QStringLiteral("notes.txt")} << QStringLiteral("give --kind");
    QTest::addRow("missing file") << QStringList{QStringLiteral("dump"), QStringLiteral("/nonexistent/u.unt")}
                                  << QStringLiteral("cannot be read");
}

// Any exit code above 0 will do, because the rows fail for different reasons. The -1 of a crash or
// a timeout does not pass.
void TestCourseTool::wrongCommandLines() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    const Run run = tool(arguments);
    QVERIFY(run.exitCode > 0);
    QVERIFY2(run.err.contains(error), qPrintable(run.err));
    // Errors go to the error stream only, so nothing of them ends up in a file or pipe that takes
    // the tool's output.
    QCOMPARE(run.out, QString());
}

// Builds the small source and checks the binary files at fixed offsets: the records must keep
// these positions and sizes.
void TestCourseTool::buildMakesTheCourseFiles() {
    QTemporaryDir dir;
    writeSource(dir.filePath(QStringLiteral("src")), smallSource());
    const QString out = dir.filePath(QStringLiteral("out"));
    const Run run = tool({QStringLiteral("build"), dir.filePath(QStringLiteral("src")), out});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);

    const QMap<QString, QByteArray> files = tree(out);
    // The list is in alphabetical order, as tree() returns it. It is complete, so an extra file
    // fails the test too.
    QCOMPARE(files.keys(), (QStringList{QStringLiteral("blank.wav"), QStringLiteral("course1.cat"),
                                        QStringLiteral("course2.cat"), QStringLiteral("data/esde.wrd"),
                                        QStringLiteral("data/esen.wrd"), QStringLiteral("data/u1.unt"),
                                        QStringLiteral("data/u2.unt"), QStringLiteral("data/v1.unt")}));
    // A catalogue record takes 290 bytes. The first course has two units, the second one.
    QCOMPARE(files.value(QStringLiteral("course1.cat")).size(), 2 * 290);
    QCOMPARE(files.value(QStringLiteral("course2.cat")).size(), 290);
    const QByteArray u1 = files.value(QStringLiteral("data/u1.unt"));
    // A unit record takes 10284 bytes, and u1 has two.
    QCOMPARE(u1.size(), 2 * 10284);
    // Entry texts take 150 bytes each, so entry 2 starts at 150. The ó takes two bytes in UTF-8,
    // which makes Adiós 6 bytes and 7 with the closing zero.
    QCOMPARE(u1.mid(150, 7), QByteArray("Adiós\0", 7));
    QCOMPARE(u1.mid(1800, 6), QByteArray("Hello\0", 6));  // group 1 in slot 1
    QCOMPARE(u1.mid(8400, 7), QByteArray("OH-lah\0", 7)); // group 7, second text, entry 1
    QCOMPARE(u1.mid(10240, 4), QByteArray("pic\0", 4));
    // The second record starts right after the first, at 10284.
    QCOMPARE(u1.mid(10284, 4), QByteArray("S\xc3\xad\0", 4));
    QCOMPARE(files.value(QStringLiteral("data/v1.unt")).mid(300, 5), QByteArray("Tres\0", 5)); // entry 3
    // In a word record the second text follows the first after 150 bytes. die Sonne has 9 bytes
    // and a closing zero.
    QCOMPARE(files.value(QStringLiteral("data/esde.wrd")).mid(150, 10), QByteArray("die Sonne\0", 10));

    // The blank recording: mono 16-bit PCM at 22 050 Hz.
    const QByteArray wave = files.value(QStringLiteral("blank.wav"));
    // The numbers in a WAVE header have their low byte first. Offset 20 holds format 1 (PCM) and
    // one channel, offset 24 the rate (22 56 is 0x5622, or 22 050), and offset 34 the 16 bits of a
    // sample.
    QCOMPARE(wave.left(4), QByteArray("RIFF"));
    QCOMPARE(wave.mid(8, 8), QByteArray("WAVEfmt "));
    QCOMPARE(wave.mid(20, 4), QByteArray("\x01\x00\x01\x00", 4));
    QCOMPARE(wave.mid(24, 4), QByteArray("\x22\x56\x00\x00", 4));
    QCOMPARE(wave.mid(34, 2), QByteArray("\x10\x00", 2));
}

// Builds into a folder that already holds an old catalogue and a file that is not the tool's. The
// first must be replaced, the second left alone.
void TestCourseTool::buildReplacesOldFiles() {
    QTemporaryDir dir;
    writeSource(dir.filePath(QStringLiteral("src")), smallSource());
    const QString out = dir.filePath(QStringLiteral("out"));
    QVERIFY(writeFile(out + QStringLiteral("/course1.cat"), "old"));
    QVERIFY(writeFile(out + QStringLiteral("/trainer"), "the program"));
    QCOMPARE(tool({QStringLiteral("build"), dir.filePath(QStringLiteral("src")), out}).exitCode, 0);
    QCOMPARE(readFile(out + QStringLiteral("/course1.cat")).size(), 2 * 290);
    QCOMPARE(readFile(out + QStringLiteral("/trainer")), QByteArray("the program"));
    // The five entries are blank.wav, the two catalogues, the data folder and the file trainer.
    // Hidden names count too, so a temporary file left behind would be noticed.
    QCOMPARE(QDir(out).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot).size(), 5); // no leftovers
}

// Builds the demo course, dumps each file of it, writes a new source from the JSON alone and
// builds that. If both builds agree byte for byte, the dumps lose nothing that the source format
// can express.
void TestCourseTool::dumpFedBackThroughASourceGivesTheSameFiles() {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out"));
    QCOMPARE(tool({QStringLiteral("build"), QStringLiteral(TRAINER_SOURCE_DIR "/demo/course"), out}).exitCode, 0);

    // A source written from nothing but the dumps.
    QByteArray catalogue = "course\tstem";
    // Remembers which codes got a title column, in order, so that the rows below fill the same
    // columns.
    QStringList titleCodes;
    for (int g = 1; g <= kCodeGroupCount; ++g) {
        // Group 5 gets no title column, though it does get typed-text columns further down.
        if (g != 5) {
            titleCodes << codeOfGroup(g);
            catalogue += "\ttitle." + codeOfGroup(g).toUtf8();
        }
    }
    catalogue += '\n';
    QMap<QString, QByteArray> source;
    QStringList typedColumns;
    // Two columns for each group, first and second. The loop that writes the entries goes through
    // the groups in the same order, which keeps fields and header in step.
    for (int g = 1; g <= kCodeGroupCount; ++g)
        typedColumns << codeOfGroup(g) + QStringLiteral(".first") << codeOfGroup(g) + QStringLiteral(".second");
    const QByteArray unitHeader =
        "record\tentry\ttext\tsound\tmedia\t" + typedColumns.join(QLatin1Char('\t')).toUtf8() + '\n';

    // The catalogues give the order of the units and their stems, and each stem leads to the
    // unit's own file.
    for (int course = 1; course <= 2; ++course) {
        const QJsonObject dump =
            dumpJson(out + QLatin1Char('/') + QLatin1String(course == 1 ? kFirstCatalogueName : kSecondCatalogueName));
        QCOMPARE(dump.value(QStringLiteral("kind")).toString(), QStringLiteral("catalogue"));
        for (const QJsonValue& unitValue : dump.value(QStringLiteral("records")).toArray()) {
            const QJsonObject unit = unitValue.toObject();
            // The stem names the unit file in the build's data folder as well as the table written
            // below.
            const QString stem = unit.value(QStringLiteral("stem")).toString();
            QStringList line{QString::number(course), stem};
            // A title that is absent reads as an empty text, so the line still has a field for
            // each column.
            for (const QString& code : titleCodes)
                line << unit.value(QStringLiteral("titles")).toObject().value(code).toString();
            catalogue += line.join(QLatin1Char('\t')).toUtf8() + '\n';

            QByteArray unitFile = unitHeader;
            const QJsonObject records = dumpJson(out + QStringLiteral("/data/") + stem + QStringLiteral(".unt"));
            // Bytes after the last whole record would mean that the record size and the file do
            // not agree.
            QCOMPARE(records.value(QStringLiteral("trailingBytes")).toInt(), 0);
            // Records have no number in the dump, so it is counted here. The source counts them
            // from 1, hence the increment before use.
            int r = 0;
            for (const QJsonValue& recordValue : records.value(QStringLiteral("records")).toArray()) {
                ++r;
                const QJsonObject record = recordValue.toObject();
                const QJsonArray media = record.value(QStringLiteral("mediaNames")).toArray();
                for (const QJsonValue& entryValue : record.value(QStringLiteral("entries")).toArray()) {
                    const QJsonObject entry = entryValue.toObject();
                    // Entry numbers count from 1 but the array of media names from 0, so entry 1
                    // takes media.at(0).
                    const int j = entry.value(QStringLiteral("entry")).toInt();
                    QStringList fields{QString::number(r), QString::number(j),
                                       entry.value(QStringLiteral("text")).toString(),
                                       entry.value(QStringLiteral("soundKey")).toString(), media.at(j - 1).toString()};
                    const QJsonObject typed = entry.value(QStringLiteral("typedTexts")).toObject();
                    // A group without typed texts gives two empty fields, which keeps the later
                    // columns in place.
                    for (int g = 1; g <= kCodeGroupCount; ++g) {
                        const QJsonObject texts = typed.value(codeOfGroup(g)).toObject();
                        fields << texts.value(QStringLiteral("first")).toString()
                               << texts.value(QStringLiteral("second")).toString();
                    }
                    // Joining with bare tabs is enough, because no text in a built file can hold a
                    // tab: build refuses control characters in a field.
                    unitFile += fields.join(QLatin1Char('\t')).toUtf8() + '\n';
                }
            }
            source.insert(QStringLiteral("units/") + stem + QStringLiteral(".tsv"), unitFile);
        }
    }
    source.insert(QStringLiteral("catalogue.tsv"), catalogue);

    QByteArray words = "typeA\ttypeB\ttextA\ttextB\tsound\tpicture\tunit\n";
    const QStringList lists = QDir(out + QStringLiteral("/data")).entryList({QStringLiteral("*.wrd")});
    // Checks that the demo has just these two lists before the loop relies on their names.
    QCOMPARE(lists, (QStringList{QStringLiteral("esde.wrd"), QStringLiteral("esen.wrd")}));
    for (const QString& name : lists) {
        const QJsonObject dump = dumpJson(out + QStringLiteral("/data/") + name);
        // In the name esde.wrd the first two letters are the code of the first text and the next
        // two that of the second.
        const int typeA = firstTypeOfCode(name.left(2));
        const int typeB = firstTypeOfCode(name.mid(2, 2));
        for (const QJsonValue& value : dump.value(QStringLiteral("records")).toArray()) {
            const QJsonObject w = value.toObject();
            // The fields stand in the order of the header above, and the types are written as
            // numbers.
            words += QStringList{QString::number(typeA),
                                 QString::number(typeB),
                                 w.value(QStringLiteral("szTextA")).toString(),
                                 w.value(QStringLiteral("szTextB")).toString(),
                                 w.value(QStringLiteral("szSound")).toString(),
                                 w.value(QStringLiteral("szPicture")).toString(),
                                 w.value(QStringLiteral("szUnit")).toString()}
                         .join(QLatin1Char('\t'))
                         .toUtf8() +
                     '\n';
        }
    }
    source.insert(QStringLiteral("words.tsv"), words);

    // A second output folder, so that the two builds can be compared file by file.
    const QString again = dir.filePath(QStringLiteral("again"));
    writeSource(dir.filePath(QStringLiteral("fromdump")), source);
    const Run run = tool({QStringLiteral("build"), dir.filePath(QStringLiteral("fromdump")), again});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QMap<QString, QByteArray> first = tree(out);
    const QMap<QString, QByteArray> second = tree(again);
    // Equal lists of names show that no file is missing or extra; the loop then compares the
    // contents and names the file that differs.
    QCOMPARE(second.keys(), first.keys());
    for (auto it = first.cbegin(); it != first.cend(); ++it)
        QVERIFY2(second.value(it.key()) == it.value(), qPrintable(it.key()));
}

// The kind of a file comes from its extension or, for a name such as q.bin, from --kind. Each row
// names one field and the text it should have in the last record.
void TestCourseTool::dumpOfLearnerFiles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addRow("questions by extension")
        << QStringLiteral("quiz.qst") << QStringList() << QStringLiteral("szTextB") << QStringLiteral("die Sonne");
    QTest::addRow("history by extension")
        << QStringLiteral("quiz.hst") << QStringList() << QStringLiteral("nDay") << QStringLiteral("24");
    QTest::addRow("questions by --kind") << QStringLiteral("q.bin")
                                         << QStringList{QStringLiteral("--kind"), QStringLiteral("questions")}
                                         << QStringLiteral("szUnit") << QStringLiteral("u1");
    QTest::addRow("history by --kind") << QStringLiteral("h.bin")
                                       << QStringList{QStringLiteral("--kind"), QStringLiteral("history")}
                                       << QStringLiteral("szUnits") << QStringLiteral("\tAnimals\n");
}

// Writes a learner's file from the program's own record types and reads one field back through
// dump.
void TestCourseTool::dumpOfLearnerFiles() {
    QFETCH(QString, name);
    QFETCH(QStringList, arguments);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QTemporaryDir dir;
    // The test has to know the kind before it writes the bytes. It finds it the same two ways as
    // the tool does, from the name or from the arguments.
    const bool history = name.endsWith(QLatin1String(".hst")) || arguments.contains(QStringLiteral("history"));
    QByteArray bytes;
    if (history) {
        ScoreRecord score;
        score.szUnits = QStringLiteral("\tAnimals\n");
        score.nDay = 24;
        // 336 zero bytes are one whole empty record. The filled one comes second, so a wrong
        // record size would move it out of place.
        bytes = QByteArray(336, '\0') + *score.toBytes(); // an empty record first
    } else {
        const WordRecord word{QStringLiteral("el sol"), QStringLiteral("die Sonne"), QStringLiteral("sol"),
                              QStringLiteral("sol"), QStringLiteral("u1")};
        // The 5 bytes of extra stand after the last whole record. The dump still succeeds and
        // counts them as trailing.
        bytes = *QuestionRecord::fromWord(word).toBytes() + "extra";
    }
    QVERIFY(writeFile(dir.filePath(name), bytes));
    const Run run = tool(QStringList{QStringLiteral("dump"), dir.filePath(name)} + arguments);
    QCOMPARE(run.exitCode, 0);
    const QJsonObject dump = QJsonDocument::fromJson(run.out.toUtf8()).object();
    const QJsonArray records = dump.value(QStringLiteral("records")).toArray();
    QVERIFY(!records.isEmpty());
    // The filled record is the last in both kinds of file.
    const QJsonValue got = records.last().toObject().value(field);
    // Numbers are turned into text so that one column of expected values serves both: nDay 24
    // becomes "24".
    QCOMPARE(got.isDouble() ? QString::number(got.toInt()) : got.toString(), value);
    QCOMPARE(dump.value(QStringLiteral("trailingBytes")).toInt(), history ? 0 : 5);
}

void TestCourseTool::buildErrors_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content"); // replaces the file of the small source; a null array removes it
    QTest::addColumn<QStringList>("expected");

    const QByteArray unitHeader = "record\tentry\ttext\tsound\tmedia\n";
    // A text field holds 149 bytes and a closing zero, so 150 is the first length that does not
    // fit.
    QTest::addRow("text too long") << QStringLiteral("units/u2.tsv")
                                   << unitHeader + "1\t1\t" + QByteArray(150, 'x') + "\tk1\t\n"
                                   << QStringList{QStringLiteral("units/u2.tsv:2: text: record 1, entry 1"),
                                                  QStringLiteral("150 bytes"), QStringLiteral("at most 149 bytes")};
    // The limit counts bytes and not characters: 20 times U+00DF makes 40 bytes in UTF-8, one more
    // than fits.
    QTest::addRow("title too long in UTF-8")
        << QStringLiteral("catalogue.tsv")
        << "course\tstem\ttitle.de\n1\tu1\t" + QString(20, QChar(0xDF)).toUtf8() + "\n1\tu2\t\n2\tv1\t\n"
        << QStringList{QStringLiteral("catalogue.tsv:2: title.de:"), QStringLiteral("40 bytes"),
                       QStringLiteral("at most 39 bytes")};
    // A stem becomes part of a file name, so one that leads to another folder is refused.
    QTest::addRow("stem not plain") << QStringLiteral("catalogue.tsv")
                                    << QByteArray("course\tstem\n1\tu1\n1\t../x\n2\tv1\n")
                                    << QStringList{QStringLiteral("catalogue.tsv:3: stem:"),
                                                   QStringLiteral("\"../x\" is not a plain file name")};
    QTest::addRow("sound key not plain") << QStringLiteral("units/u2.tsv") << unitHeader + "1\t1\tDos\ta/b\t\n"
                                         << QStringList{QStringLiteral("units/u2.tsv:2: sound:"),
                                                        QStringLiteral("\"a/b\" is not a plain file name")};
    // The ten digits are one byte more than a media name may have.
    QTest::addRow("media name too long") << QStringLiteral("units/u2.tsv") << unitHeader + "1\t1\tDos\t\t0123456789\n"
                                         << QStringList{QStringLiteral("units/u2.tsv:2: media:"),
                                                        QStringLiteral("10 bytes"), QStringLiteral("at most 9 bytes")};
    QTest::addRow("word of a missing unit")
        << QStringLiteral("words.tsv")
        << QByteArray("typeA\ttypeB\ttextA\ttextB\tunit\n15\t5\tel sol\tdie Sonne\tnope\n")
        << QStringList{QStringLiteral("words.tsv:2: unit: unit \"nope\" is not in the catalogue")};
    QTest::addRow("unit without records") << QStringLiteral("units/u2.tsv") << QByteArray()
                                          << QStringList{QStringLiteral("catalogue.tsv:3: stem: unit \"u2\" has no "
                                                                        "records")};
    // Adds a table to the source instead of replacing one. This fault belongs to the whole file,
    // so no line number follows its name.
    QTest::addRow("records of a unit not in the catalogue")
        << QStringLiteral("units/zz.tsv") << unitHeader + "1\t1\tZ\t\t\n"
        << QStringList{QStringLiteral("units/zz.tsv: unit \"zz\" is not in the catalogue")};
    QTest::addRow("record not a number") << QStringLiteral("units/u2.tsv") << unitHeader + "one\t1\tDos\t\t\n"
                                         << QStringList{QStringLiteral("units/u2.tsv:2: record: \"one\" is not a "
                                                                       "record number")};
    QTest::addRow("entry 5") << QStringLiteral("units/u2.tsv") << unitHeader + "1\t5\tDos\t\t\n"
                             << QStringList{QStringLiteral("units/u2.tsv:2: entry: \"5\" is not an entry number")};
    // Record numbers may not leave a gap: 3 cannot follow 1.
    QTest::addRow("records out of order")
        << QStringLiteral("units/u2.tsv") << unitHeader + "1\t1\tUno\t\t\n3\t1\tTres\t\t\n"
        << QStringList{QStringLiteral("units/u2.tsv:3: record: record 3 follows "
                                      "record 1")};
    QTest::addRow("entry twice") << QStringLiteral("units/u2.tsv") << unitHeader + "1\t1\tUno\t\t\n1\t1\tOtra\t\t\n"
                                 << QStringList{QStringLiteral("units/u2.tsv:3: entry: record 1 has entry 1 twice")};
    QTest::addRow("unknown column") << QStringLiteral("units/u2.tsv") << QByteArray("record\tentry\ttexto\n1\t1\tx\n")
                                    << QStringList{QStringLiteral("units/u2.tsv:1: texto: unknown column")};
    QTest::addRow("missing column") << QStringLiteral("units/u2.tsv") << QByteArray("record\ttext\n1\tx\n")
                                    << QStringList{QStringLiteral("units/u2.tsv:1: entry: the header lacks this "
                                                                  "column")};
    // The line has five tabs and therefore six fields, against the five columns of unitHeader.
    QTest::addRow("too many fields") << QStringLiteral("units/u2.tsv") << unitHeader + "1\t1\tDos\t\t\tsurplus\n"
                                     << QStringList{QStringLiteral("units/u2.tsv:2: the line has 6 fields, but the "
                                                                   "header names 5 columns")};
    // The byte F3 is ó in Latin-1. In UTF-8 it would start a longer sequence, which the letter s
    // cannot continue.
    QTest::addRow("not UTF-8") << QStringLiteral("units/u2.tsv") << unitHeader + "1\t1\tD\xf3s\t\t\n"
                               << QStringList{QStringLiteral("units/u2.tsv:2: the line is not valid UTF-8 text")};
    QTest::addRow("control character") << QStringLiteral("units/u2.tsv") << unitHeader + "1\t1\tD\x07s\t\t\n"
                                       << QStringList{QStringLiteral("units/u2.tsv:2: text: the text holds the "
                                                                     "control character U+0007")};
    // Texts that the program cuts into fields later (the practice window's sentence items, the unit-list file's
    // title and unit number) may not hold a separator: a tab or a line feed cannot arrive inside a field of the
    // source, a carriage return can.
    QTest::addRow("carriage return in a title")
        << QStringLiteral("catalogue.tsv") << QByteArray("course\tstem\ttitle.de\n1\tu1\tEins\r2\rx\n1\tu2\tZwei\n")
        << QStringList{QStringLiteral("catalogue.tsv:2: title.de: the text holds the control character U+000D")};
    QTest::addRow("carriage return in an entry text")
        << QStringLiteral("units/u2.tsv") << unitHeader + "1\t1\tDos\rk9\t\t\n"
        << QStringList{QStringLiteral("units/u2.tsv:2: text: the text holds the control character U+000D")};
    // Of the two carriage returns only the one next to the line feed belongs to the line's end.
    // The other stays in the last field, media, and is refused there.
    QTest::addRow("carriage return before the line's own")
        << QStringLiteral("units/u2.tsv") << unitHeader + "1\t1\tDos\tk1\t\r\r\n"
        << QStringList{QStringLiteral("units/u2.tsv:2: media: the text holds the control character U+000D")};
    QTest::addRow("carriage return in a word")
        << QStringLiteral("words.tsv")
        << QByteArray("typeA\ttypeB\ttextA\ttextB\tunit\n15\t5\tel\rsol\tdie Sonne\tu1\n")
        << QStringList{QStringLiteral("words.tsv:2: textA: the text holds the control character U+000D")};
    QTest::addRow("course 3") << QStringLiteral("catalogue.tsv") << QByteArray("course\tstem\n1\tu1\n1\tu2\n3\tv1\n")
                              << QStringList{QStringLiteral("catalogue.tsv:4: course: \"3\" is not a course")};
    // Stems must differ across both courses, not just within one, because the unit files of both
    // lie in the same data folder under the stem's name.
    QTest::addRow("stem twice") << QStringLiteral("catalogue.tsv")
                                << QByteArray("course\tstem\n1\tu1\n1\tu2\n2\tv1\n2\tu1\n")
                                << QStringList{QStringLiteral("catalogue.tsv:5: stem: the stem \"u1\" is already the "
                                                              "stem of the unit on line 2")};
    QTest::addRow("text type 18") << QStringLiteral("words.tsv")
                                  << QByteArray("typeA\ttypeB\ttextA\ttextB\tunit\n15\t18\tel sol\tx\tu1\n")
                                  << QStringList{QStringLiteral("words.tsv:2: typeB: \"18\" is not a text type")};
    // Again a null array, so the source has no catalogue at all.
    QTest::addRow("no catalogue") << QStringLiteral("catalogue.tsv") << QByteArray()
                                  << QStringList{QStringLiteral("catalogue.tsv: cannot be read")};
}

// Builds a spoiled source into a folder that already holds a catalogue, and checks the messages
// and that the folder is left as it was.
void TestCourseTool::buildErrors() {
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    QMap<QString, QByteArray> source = smallSource();
    // insert() replaces the file of that name or adds a new one.
    source.insert(file, content);
    const QString src = dir.filePath(QStringLiteral("src"));
    writeSource(src, source);
    const QString out = dir.filePath(QStringLiteral("out"));
    QVERIFY(writeFile(out + QStringLiteral("/course1.cat"), "old catalogue"));
    // The snapshot is taken before the build, for the comparison at the end.
    const QMap<QString, QByteArray> before = tree(out);

    const Run run = tool({QStringLiteral("build"), src, out});
    QCOMPARE(run.exitCode, 1);
    // The rows hold texts with and without a file name, so either form is accepted here. The check
    // after the loop is the strict one: the first text has to follow the source folder's path.
    for (const QString& text : expected)
        QVERIFY2(run.err.contains(src + QLatin1Char('/') + text) || run.err.contains(text), qPrintable(run.err));
    QVERIFY2(run.err.contains(src + QLatin1Char('/') + expected.first()), qPrintable(run.err)); // names the file
    QCOMPARE(tree(out), before);
    // tree() does not see empty folders, so the folder's own listing shows that no data folder or
    // hidden temporary file was left.
    QCOMPARE(QDir(out).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("course1.cat")});
}

// Starting from a complete course, each row may remove one file, write another, or do both to swap
// a file for one of a different format. An empty finding means that the course must still pass.
void TestCourseTool::checkFindings_data() {
    QTest::addColumn<QString>("remove");   // relative to the test folder, holding program/ and course/
    QTest::addColumn<QString>("write");    // the same
    QTest::addColumn<QByteArray>("bytes"); // what write gets
    QTest::addColumn<QString>("finding");  // empty: the course is complete

    CatalogueRecord badStem;
    badStem.stem = QStringLiteral("../u1");
    // One spoiled record serves two rows: its first sound key and its second media name are both
    // not plain names.
    UnitRecord badKey;
    badKey.entryText[0] = QStringLiteral("x");
    badKey.soundKey[0] = QStringLiteral("..");
    // Index 1 is reported as media name 2, since messages count entries and media names from 1.
    badKey.mediaName[1] = QStringLiteral("a\\b");
    const WordRecord strayWord{QStringLiteral("el gato"), QStringLiteral("die Katze"), QString(), QString(),
                               QStringLiteral("zz")};

    // The unchanged course has to pass, otherwise the findings of the other rows would prove
    // nothing.
    QTest::addRow("complete") << QString() << QString() << QByteArray() << QString();
    // Units and records are counted from 0 in the findings, so u2, the second of the course, is
    // unit 1.
    QTest::addRow("unit file missing") << QStringLiteral("program/data/u2.unt") << QString() << QByteArray()
                                       << QStringLiteral("course1.cat, unit 1 (u2): the unit file data/u2.unt is "
                                                         "missing");
    QTest::addRow("recording of speaker B missing")
        << QStringLiteral("course/u1/b-k2.wav") << QString() << QByteArray()
        << QStringLiteral("data/u1.unt, record 0, entry 2: the recording of speaker B is missing");
    // A recording may come in another format under the same key, so nothing is reported here.
    QTest::addRow("recording of speaker B in FLAC")
        << QStringLiteral("course/u1/b-k2.wav") << QStringLiteral("course/u1/b-k2.flac") << flacBytes() << QString();
    // Twelve bytes make a complete RIFF header of type WAVE with no chunk after it.
    QTest::addRow("recording without a format chunk")
        << QString() << QStringLiteral("course/u1/a-k1.wav") << QByteArray("RIFF\x04\0\0\0WAVE", 12)
        << QStringLiteral("/course/u1/a-k1.wav: ") + platform::loadString(15100);
    QTest::addRow("compressed WAVE recording")
        << QString() << QStringLiteral("course/u1/a-k1.wav")
        << wavefixture::riff(wavefixture::chunk("fmt ", wavefixture::format(0x11, 1, 4) + QByteArray("\2\0\xf9\1", 4)) +
                             wavefixture::chunk("data", QByteArray(64, '\0')))
        << QStringLiteral("/course/u1/a-k1.wav: This recording is compressed as IMA ADPCM");
    // With the WAVE file gone the FLAC is the one found, but it is cut after 100 bytes.
    QTest::addRow("damaged FLAC in place of the WAVE")
        << QStringLiteral("course/u1/a-k3.wav") << QStringLiteral("course/u1/a-k3.flac") << flacBytes().left(100)
        << QStringLiteral("/course/u1/a-k3.flac: it is neither a WAVE file nor a FLAC, Ogg Vorbis, Opus or MP3");
    QTest::addRow("media missing") << QStringLiteral("course/u1/pic.wmf") << QString() << QByteArray()
                                   << QStringLiteral("data/u1.unt, record 0, media name 1: the media file \"pic\" is "
                                                     "missing");
    QTest::addRow("damaged metafile") << QString() << QStringLiteral("course/u1/pic.wmf") << QByteArray("picture")
                                      << QStringLiteral("/course/u1/pic.wmf cannot be shown: it is not a Windows "
                                                        "metafile that can be read (its header is damaged)");
    // A picture, too, may come in another format under the same name.
    QTest::addRow("PNG instead of the metafile")
        << QStringLiteral("course/u1/pic.wmf") << QStringLiteral("course/u1/pic.png") << pngBytes(8, 8) << QString();
    QTest::addRow("damaged PNG") << QStringLiteral("course/u1/pic.wmf") << QStringLiteral("course/u1/pic.png")
                                 << pngBytes(8, 8).chopped(16) // the image data's end is lost
                                 << QStringLiteral("/course/u1/pic.png cannot be shown: it is a damaged PNG image");
    // 20 million pixels. The file is intact, so it is the size that is refused and not the
    // content.
    QTest::addRow("PNG with too many pixels")
        << QStringLiteral("course/u1/pic.wmf") << QStringLiteral("course/u1/pic.png") << pngBytes(5000, 4000)
        << QStringLiteral("/course/u1/pic.png cannot be shown: it is 5000 × 4000 pixels, more than");
    QTest::addRow("SVG naming another file")
        << QStringLiteral("course/u1/pic.wmf") << QStringLiteral("course/u1/pic.svg")
        << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                      "width='9' height='9'><image xlink:href='cat.png' width='9' height='9'/></svg>")
        << QStringLiteral("/course/u1/pic.svg cannot be shown: it refers to a file outside itself (cat.png)");
    // Both word lists use this picture; the finding looked for is the one of the German list.
    QTest::addRow("word picture missing") << QStringLiteral("course/u1/sol.wmf") << QString() << QByteArray()
                                          << QStringLiteral("data/esde.wrd, word 0 (el sol): the media file \"sol\"");
    // This adds a third word list. It is checked although the source never named it, so the check
    // goes by the lists present in the folder.
    QTest::addRow("word of a unit in no catalogue")
        << QString() << QStringLiteral("program/data/dees.wrd") << *strayWord.toBytes()
        << QStringLiteral("data/dees.wrd, word 0 (el gato): its unit \"zz\" is in neither catalogue");
    // The whole catalogue is replaced by one record, whose stem would lead out of the data folder.
    QTest::addRow("stem not plain") << QString() << QStringLiteral("program/course2.cat") << *badStem.toBytes()
                                    << QStringLiteral("course2.cat, unit 0: the stem \"../u1\" is not a plain name");
    QTest::addRow("sound key not plain") << QString() << QStringLiteral("program/data/v1.unt") << *badKey.toBytes()
                                         << QStringLiteral("data/v1.unt, record 0, entry 1: the sound key \"..\" is "
                                                           "not a plain name");
    QTest::addRow("media name not plain") << QString() << QStringLiteral("program/data/v1.unt") << *badKey.toBytes()
                                          << QStringLiteral("media name 2: the media name \"a\\b\" is not a plain "
                                                            "name");
    QTest::addRow("blank recording missing") << QStringLiteral("program/blank.wav") << QString() << QByteArray()
                                             << QStringLiteral("blank.wav: the blank recording template is missing");
    QTest::addRow("second catalogue missing") << QStringLiteral("program/course2.cat") << QString() << QByteArray()
                                              << QStringLiteral("course2.cat: the catalogue of the second course is "
                                                                "missing");
    // One whole record of zeros and 7 bytes more. The stem v1 is put at offset 280 without
    // changing the length, so the record itself names an existing unit and the surplus is what
    // remains to be found.
    QTest::addRow("partial record") << QString() << QStringLiteral("program/course2.cat")
                                    << QByteArray(290 + 7, '\0').replace(280, 2, "v1")
                                    << QStringLiteral("course2.cat: 7 bytes after the last whole record");
}

// Builds the small source, supplies all the recordings and pictures it names, makes the row's
// change and runs check.
void TestCourseTool::checkFindings() {
    QFETCH(QString, remove);
    QFETCH(QString, write);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, finding);
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("src"));
    const QString program = dir.filePath(QStringLiteral("program"));
    const QString course = dir.filePath(QStringLiteral("course"));
    writeSource(src, smallSource());
    QCOMPARE(tool({QStringLiteral("build"), src, program}).exitCode, 0);
    // Every recording the source names, and its pictures.
    const Run recordings = tool({QStringLiteral("recordings"), src});
    // The list from the recordings command tells which files to supply, so this test need not know
    // how keys become file names.
    QCOMPARE(recordings.exitCode, 0);
    const QByteArray sound = wavefixture::pcm16({0, 9000, -9000, 4000});
    // A line holds the path for speaker A, the path for speaker B and the text, with tabs between
    // them. Only the two paths are used.
    for (const QString& line : recordings.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QVERIFY(writeFile(course + QLatin1Char('/') + line.section(QLatin1Char('\t'), 0, 0), sound));
        QVERIFY(writeFile(course + QLatin1Char('/') + line.section(QLatin1Char('\t'), 1, 1), sound));
    }
    // An empty drawing that is still a valid metafile. At 254 units per inch a unit is 0.1 mm, so
    // it measures 1 cm each way.
    const QByteArray picture = platform::MetafileWriter(QRect(0, 0, 100, -100), 254).finish();
    QVERIFY(writeFile(course + QStringLiteral("/u1/pic.wmf"), picture));
    QVERIFY(writeFile(course + QStringLiteral("/u1/sol.wmf"), picture));

    // The removal comes first, so that a row can put a new file where the old one was.
    if (!remove.isEmpty())
        QVERIFY(QFile::remove(dir.filePath(remove)));
    if (!write.isEmpty())
        QVERIFY(writeFile(dir.filePath(write), bytes));

    const Run run = tool({QStringLiteral("check"), program, course});
    // A complete course is reported by silence and exit code 0.
    if (finding.isEmpty()) {
        QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
        QCOMPARE(run.out, QString());
        return;
    }
    // Findings go to standard output, one place to read them all, while the closing count goes to
    // the error stream.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.contains(finding), qPrintable(run.out));
    QVERIFY(run.err.contains(QStringLiteral("problem(s) found")));
}

// Keys belong to a unit, so k1 is listed for u1 and again for u2. The word el sol stands in two
// word lists but has the same unit and key and is listed once. Unit v1 has no sounds and gives no
// line. The units come first, in the order of the catalogue, then the words.
void TestCourseTool::recordingsListsEveryKeyOnce() {
    QTemporaryDir dir;
    writeSource(dir.path(), smallSource());
    const Run run = tool({QStringLiteral("recordings"), dir.path()});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             (QStringList{
                 QStringLiteral("u1/a-k1.wav\tu1/b-k1.wav\tHola"), QStringLiteral("u1/a-k2.wav\tu1/b-k2.wav\tAdiós"),
                 QStringLiteral("u1/a-k3.wav\tu1/b-k3.wav\tSí"), QStringLiteral("u2/a-k1.wav\tu2/b-k1.wav\tDos"),
                 QStringLiteral("u1/a-sol.wav\tu1/b-sol.wav\tel sol")}));
}

// Turns a small drawing into a metafile, plays it into an image and checks single pixels.
void TestCourseTool::drawWritesAPlayableMetafile() {
    QTemporaryDir dir;
    const QString drawing = dir.filePath(QStringLiteral("p.draw"));
    const QString out = dir.filePath(QStringLiteral("p.wmf"));
    // A red square 1 cm from the top left, 2 cm wide; a text below it.
    QVERIFY(writeFile(drawing, "# test\nbackground white\npen none\nbrush #ff0000\nrect 100 100 300 300\n"
                               "font 80 DejaVu Sans\ntext 100 500 ¡Hola!\n"));
    const Run run = tool({QStringLiteral("draw"), drawing, out});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const platform::Metafile picture = platform::Metafile::fromFile(out);
    QVERIFY(picture.isValid());
    QVERIFY(picture.isPlaceable());
    // 254 units per inch make one unit 0.1 mm.
    QCOMPARE(picture.placeableUnitsPerInch(), 254);

    // Played as the media panel plays it: 0.1 mm per unit, y upward, origin at the top left, 10 px per mm.
    QImage image(900, 800, QImage::Format_RGB32);
    // Black at first, so that white pixels can only come from the metafile's own background.
    image.fill(Qt::black);
    QPainter painter(&image);
    platform::MetafilePlayContext context;
    // With 0.1 mm a unit, 10 pixels per mm make one unit one pixel. The square from 100 to 300 in
    // the drawing therefore covers the pixels 100 to 300.
    context.pixelsPerMmX = 10;
    context.pixelsPerMmY = 10;
    picture.play(&painter, context);
    // Ends the painting before the pixels are read.
    painter.end();
    QCOMPARE(image.pixel(200, 200), qRgb(255, 0, 0));   // inside the square
    QCOMPARE(image.pixel(50, 50), qRgb(255, 255, 255)); // background, outside the square
    // Just right of the square's edge at 300, so a square drawn too wide would fail.
    QCOMPARE(image.pixel(350, 200), qRgb(255, 255, 255));
}

// All the faults of a drawing are reported in one run, each with its line, and no metafile is
// written.
void TestCourseTool::drawErrors() {
    QTemporaryDir dir;
    const QString drawing = dir.filePath(QStringLiteral("bad.draw"));
    const QString out = dir.filePath(QStringLiteral("bad.wmf"));
    QVERIFY(writeFile(drawing, "pen 10 #00ff00\nsquare 1 2 3\nbrush notacolour\nrect 1 2 3\npolygon 1 2 3 4\n"));
    const Run run = tool({QStringLiteral("draw"), drawing, out});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(drawing + QStringLiteral(":2: unknown command \"square\"")), qPrintable(run.err));
    QVERIFY(run.err.contains(drawing + QStringLiteral(":3: \"notacolour\" is not a colour")));
    QVERIFY(run.err.contains(drawing + QStringLiteral(":4: rect takes 4 numbers, not 3")));
    QVERIFY(run.err.contains(drawing + QStringLiteral(":5: polygon takes 3 to 1000 points")));
    QVERIFY(!QFile::exists(out));
}

// Five places where the tool opens a file, each with four kinds of special file: twenty rows.
void TestCourseTool::specialFilesAreNotRead_data() {
    QTest::addColumn<QString>("command"); // which file of which command is the special one
    QTest::addColumn<QString>("kind");
    for (const char* command : {"dump", "draw", "build: catalogue", "build: words", "check: unit file"}) {
        for (const char* kind : {"FIFO", "link to /dev/zero", "directory", "dangling link"})
            QTest::addRow("%s, %s", command, kind) << QString::fromLatin1(command) << QString::fromLatin1(kind);
    }
}

// A FIFO (whose open waits for a writer), a device (/dev/zero never ends), a directory or a dangling link where the
// tool expects a file is never read: the dangling link is missing, the others are not regular files.
void TestCourseTool::specialFilesAreNotRead() {
    // Runs the same command twice: first with nothing at the path, to learn how a missing file is
    // reported, then with the special file in place.
    QFETCH(QString, command);
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("src"));
    const QString program = dir.filePath(QStringLiteral("program"));
    const QString out = dir.filePath(QStringLiteral("out.wmf"));
    QString path;
    QStringList arguments;
    if (command == QLatin1String("dump")) {
        path = dir.filePath(QStringLiteral("x.unt"));
        arguments = {QStringLiteral("dump"), path};
    } else if (command == QLatin1String("draw")) {
        path = dir.filePath(QStringLiteral("x.draw"));
        arguments = {QStringLiteral("draw"), path, out};
    } else if (command.startsWith(QLatin1String("build"))) {
        QMap<QString, QByteArray> source = smallSource();
        path = src + (command.endsWith(QLatin1String("catalogue")) ? QStringLiteral("/catalogue.tsv")
                                                                   : QStringLiteral("/words.tsv"));
        // The name has to be free for the special file, so this table is left out of the source.
        source.remove(QFileInfo(path).fileName());
        writeSource(src, source);
        arguments = {QStringLiteral("build"), src, program};
    } else {
        writeSource(src, smallSource());
        QCOMPARE(tool({QStringLiteral("build"), src, program}).exitCode, 0);
        path = program + QStringLiteral("/data/u2.unt");
        // For check the course is built completely first, then one unit file is taken away to make
        // room.
        QVERIFY(QFile::remove(path));
        arguments = {QStringLiteral("check"), program, dir.filePath(QStringLiteral("course"))};
    }
    // The reference run, with no file at the path.
    const Run missing = tool(arguments);
    // Taken after the reference run, because in the build rows that run may itself write into this
    // folder.
    const QMap<QString, QByteArray> built = tree(program);
    QVERIFY(QFileInfo(path).absoluteDir().exists());

    // Opening a FIFO to read waits until somebody opens it to write, and nobody does here, so a
    // tool that just opens the path would hang.
    if (kind == QLatin1String("FIFO"))
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    else if (kind == QLatin1String("link to /dev/zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else if (kind == QLatin1String("directory"))
        QVERIFY(QDir().mkpath(path));
    else
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("nothing-here")), path));
    // Ten seconds instead of the usual sixty, so that a tool that hangs does not hold up the tests
    // for long. It is then killed and the exit code stays -1.
    const Run run = tool(arguments, 10000);
    QVERIFY2(run.exitCode >= 0, "the tool did not end within 10 s (or crashed): it blocks, or reads without end");

    // A dangling link counts as missing for each of the commands. The check command reports all
    // four kinds that way, since it asks only whether the unit file is there.
    if (kind == QLatin1String("dangling link") || command.startsWith(QLatin1String("check"))) {
        // As if there were no file.
        QCOMPARE(run.exitCode, missing.exitCode);
        QCOMPARE(run.out, missing.out);
        // The faults of a source come in no fixed order.
        QStringList errors = run.err.split(QLatin1Char('\n'));
        // Both lists are sorted before they are compared, so only the set of messages counts.
        QStringList missingErrors = missing.err.split(QLatin1Char('\n'));
        errors.sort();
        missingErrors.sort();
        QCOMPARE(errors, missingErrors);
    } else {
        QCOMPARE(run.exitCode, 1);
        // dump, draw and build refuse the other three kinds with the path and the reason.
        QVERIFY2(run.err.contains(path + QStringLiteral(": cannot be read: is not a regular file")),
                 qPrintable(run.err));
        QCOMPARE(run.out, QString());
    }
    // Only the draw rows have this as their output; even there no metafile may appear.
    QVERIFY(!QFile::exists(out));
    // Nothing was built or changed (without the special file, which tree() would read).
    if (kind == QLatin1String("directory"))
        QVERIFY(QDir().rmdir(path));
    else
        QVERIFY(QFile::remove(path));
    // Comes after the special file is gone, because in the check rows it lay inside this folder
    // and tree() would have opened it. Removing a link leaves its target alone.
    QCOMPARE(tree(program), built);
}

void TestCourseTool::demoCourseIsInstalledComplete() {
    // The build lays out the demo course beside the program; nothing of it may be missing.
    const QString program = QStringLiteral(TRAINER_BINARY_DIR "/bin");
    // The media lie in a folder named course beside the program's own files, the two places that
    // check takes as arguments.
    const QString course = program + QStringLiteral("/course");
    const Run run = tool({QStringLiteral("check"), program, course});
    QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));

    // Two courses of 5 and 3 units, word lists for (15, 5) and (15, 1).
    QCOMPARE(QFileInfo(program + QStringLiteral("/course1.cat")).size(), 5 * 290);
    // One catalogue record takes 290 bytes, so the file size gives the number of units.
    QCOMPARE(QFileInfo(program + QStringLiteral("/course2.cat")).size(), 3 * 290);
    // A word record takes 330 bytes. Only a lower limit is set, so words may be added to the demo
    // without a change here.
    QVERIFY(QFileInfo(program + QStringLiteral("/data/esde.wrd")).size() >= 5 * 330);
    QVERIFY(QFileInfo(program + QStringLiteral("/data/esen.wrd")).size() >= 5 * 330);

    // Speaker A and B are different voices; each recording mono 16-bit PCM at 22 050 Hz.
    const QByteArray a = readFile(course + QStringLiteral("/saludos/a-r1s1.wav"));
    const QByteArray b = readFile(course + QStringLiteral("/saludos/b-r1s1.wav"));
    QVERIFY(a.size() > 1000 && b.size() > 1000);
    // Equal bytes would mean that one voice was used for both speakers.
    QVERIFY(a != b);
    // These are the same header positions as in the blank recording: format and channels at 20,
    // rate at 24, bits at 34.
    for (const QByteArray& wave : {a, b}) {
        QCOMPARE(wave.left(4), QByteArray("RIFF"));
        QCOMPARE(wave.mid(20, 4), QByteArray("\x01\x00\x01\x00", 4));
        QCOMPARE(wave.mid(24, 4), QByteArray("\x22\x56\x00\x00", 4));
        QCOMPARE(wave.mid(34, 2), QByteArray("\x10\x00", 2));
    }
    // The clip and a picture, as the media panel finds them.
    QVERIFY(readFile(course + QStringLiteral("/tiempo/amanecer.webm")).startsWith("\x1A\x45\xDF\xA3"));
    QVERIFY(platform::Metafile::fromFile(course + QStringLiteral("/fruta/manzana.wmf")).isValid());
    QVERIFY(QFileInfo::exists(course + QStringLiteral("/tips/welcome.txt")));
}

// Our own vocabulary file beside its pictures and sound, and files it names that it must not reach: one beside its
// folder, one through a link out of it, and a system file by URL.
void TestCourseTool::importKvtmlBuildsAndChecks() {
    // Lays out the vocabulary file with what it names, imports it, compares the written tables
    // byte for byte and then takes the result through build and check.
    QTemporaryDir dir;
    const QString words = dir.filePath(QStringLiteral("words"));
    QVERIFY(QDir().mkpath(words + QStringLiteral("/pics")));
    QVERIFY(QFile::copy(QStringLiteral(TRAINER_SOURCE_DIR "/tests/tools/fixtures/animales.kvtml"),
                        words + QStringLiteral("/animales.kvtml")));
    QVERIFY(writeFile(words + QStringLiteral("/pics/gato.png"), pngBytes(8, 8)));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("fuera.png")), pngBytes(8, 8)));
    // The link itself lies inside the folder and only its target outside, so a check of the path's
    // text alone would let it pass.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("fuera.png")), words + QStringLiteral("/pics/escape.png")));
    QImage cow(8, 8, QImage::Format_RGB32);
    cow.fill(Qt::white);
    // Saved with the ending .jpeg; the import writes it as .jpg.
    QVERIFY(cow.save(words + QStringLiteral("/pics/vaca.jpeg"), "jpg"));
    const QString wav = dir.filePath(QStringLiteral("gato.wav"));
    QVERIFY(writeFile(wav, wavefixture::pcm16(QList<int>(2205, 0) << 9000 << -9000)));
    QVERIFY(QDir().mkpath(words + QStringLiteral("/voz")));
    // sox chooses the format by the file's ending, so this makes the Ogg file that the vocabulary
    // names.
    QCOMPARE(QProcess::execute(QStringLiteral("sox"), {wav, words + QStringLiteral("/voz/gato.ogg")}), 0);

    const QString src = dir.filePath(QStringLiteral("src"));
    const Run run = tool({QStringLiteral("import-kvtml"), words + QStringLiteral("/animales.kvtml"), src});
    // The files left out bring messages on standard output, not a failure: the import goes on with
    // the rest.
    QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
    QVERIFY2(run.out.contains(QStringLiteral("animales.kvtml:15: the image \"../fuera.png\" is left out: it lies "
                                             "outside the folder of the vocabulary file")),
             qPrintable(run.out));
    QVERIFY(run.out.contains(
        QStringLiteral("animales.kvtml:15: the sound \"file:///etc/hostname\" is left out: it lies outside")));
    QVERIFY(run.out.contains(
        QStringLiteral("animales.kvtml:19: the image \"pics/escape.png\" is left out: it lies outside")));
    // The two pictures are the cat and the cow, and the one recording is the cat's.
    QVERIFY(run.out.contains(QStringLiteral("3 unit(s), 4 word(s), 2 picture(s) and 1 recording(s) copied")));

    // A lesson inside another gets a title made from the path of names, and each unit a stem of
    // its own.
    QCOMPARE(readFile(src + QStringLiteral("/catalogue.tsv")),
             QByteArray("course\tstem\ttitle.de\n1\tunit1\tEn casa\n1\tunit2\tEn casa / En el agua\n"
                        "1\tother\tAnimales\n"));
    // Words without a sound or picture keep their empty fields, so the number of tabs is the same
    // in each line.
    QCOMPARE(readFile(src + QStringLiteral("/words.tsv")),
             QByteArray("typeA\ttypeB\ttextA\ttextB\tsound\tpicture\tunit\n"
                        "15\t5\tel gato\tdie Katze\tw0\tp0\tunit1\n"
                        "15\t5\tel perro\tder Hund\t\t\tunit1\n"
                        "15\t5\tel pez\tder Fisch & mehr\t\t\tunit2\n"
                        "15\t5\tla vaca\tdie Kuh\t\tp8\tother\n"));
    // Each word becomes a record of its own with a single entry, and its translation goes into the
    // first typed text.
    QCOMPARE(readFile(src + QStringLiteral("/units/unit1.tsv")),
             QByteArray("record\tentry\ttext\tsound\tmedia\tde.first\n1\t1\tel gato\tw0\tp0\tdie Katze\n"
                        "2\t1\tel perro\t\t\tder Hund\n"));
    const QString course = src + QStringLiteral("/course");
    // The one recording is copied twice, as a-w0 and b-w0, because the course looks for a file for
    // each speaker.
    QCOMPARE(tree(course).keys(), (QStringList{"other/p8.jpg", "unit1/a-w0.ogg", "unit1/b-w0.ogg", "unit1/p0.png"}));
    QCOMPARE(readFile(course + QStringLiteral("/unit1/p0.png")), pngBytes(8, 8));

    // The source builds, and the course it makes is complete.
    const QString program = dir.filePath(QStringLiteral("program"));
    const Run build = tool({QStringLiteral("build"), src, program});
    QVERIFY2(build.exitCode == 0, qPrintable(build.err));
    // The folder that the import filled with media serves directly as the course folder.
    const Run check = tool({QStringLiteral("check"), program, course});
    QVERIFY2(check.exitCode == 0, qPrintable(check.out + check.err));

    // A second import never writes over a source.
    const Run again = tool({QStringLiteral("import-kvtml"), words + QStringLiteral("/animales.kvtml"), src});
    // The source folder is no longer empty, and that alone makes the import stop.
    QCOMPARE(again.exitCode, 1);
    QVERIFY(again.err.contains(QStringLiteral("is not empty")));
}

// Lessons inside lessons, several of them beside each other, are named by their path: reading a nested lesson
// grows the list of lessons while the one around it is still being read.
void TestCourseTool::importKvtmlNamesNestedLessons() {
    // Builds a vocabulary with three levels of lessons: Casa holds Sala0 to Sala5, and each of
    // these holds a lesson Mesa with one entry. The names must come out whole although the
    // innermost lessons are all called Mesa.
    QByteArray kvtml = "<?xml version=\"1.0\"?>\n<kvtml version=\"2.0\">\n<identifiers>"
                       "<identifier id=\"0\"><locale>es</locale></identifier>"
                       "<identifier id=\"1\"><locale>de</locale></identifier></identifiers>\n<entries>\n";
    // The outer lesson is opened here and closed only after the loop, so it is still being read
    // while all twelve inner ones are added.
    QByteArray lessons = "<lessons><container><name>Casa</name>\n";
    QByteArray catalogue = "course\tstem\ttitle.de\n";
    for (int i = 0; i < 6; ++i) {
        const QByteArray n = QByteArray::number(i);
        kvtml += "<entry id=\"" + n + "\"><translation id=\"0\"><text>uno" + n +
                 "</text></translation><translation id=\"1\"><text>eins" + n + "</text></translation></entry>\n";
        lessons += "<container><name>Sala" + n + "</name><container><name>Mesa</name><entry id=\"" + n +
                   "\"/></container></container>\n";
        // The expected catalogue grows along with the input: i = 0 gives unit1 with the title Casa
        // / Sala0 / Mesa. Casa and the Sala lessons hold no entry themselves and get no unit.
        catalogue += "1\tunit" + QByteArray::number(i + 1) + "\tCasa / Sala" + n + " / Mesa\n";
    }
    kvtml += "</entries>\n" + lessons + "</container></lessons>\n</kvtml>\n";
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(QStringLiteral("v.kvtml")), kvtml));
    const QString src = dir.filePath(QStringLiteral("src"));
    const Run run = tool({QStringLiteral("import-kvtml"), dir.filePath(QStringLiteral("v.kvtml")), src});
    QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
    // Comparing the whole file checks the order and the number of units together with their
    // titles.
    QCOMPARE(readFile(src + QStringLiteral("/catalogue.tsv")), catalogue);
}

// Each row is a document that must be refused, with the line number and the start of the message.
void TestCourseTool::importKvtmlRefuses_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error"); // after "v.kvtml:"

    const QByteArray head = "<?xml version=\"1.0\"?>\n<kvtml version=\"2.0\">\n";
    const QByteArray languages = "<identifiers><identifier id=\"0\"><locale>es</locale></identifier>\n"
                                 "<identifier id=\"1\"><locale>en</locale></identifier></identifiers>\n";
    QTest::addRow("not closed") << head + "<entries>\n" << QStringLiteral("4: ");
    QTest::addRow("mismatched tag") << head + "<entries></lessons>\n</kvtml>" << QStringLiteral("3: ");
    QTest::addRow("entities declared") << QByteArray(
                                              "<?xml version=\"1.0\"?>\n<!DOCTYPE kvtml [\n<!ENTITY a \"aaaaaaaaaa\">\n"
                                              "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n]>\n<kvtml "
                                              "version=\"2.0\">&b;</kvtml>")
                                       << QStringLiteral("5: the document type declares entities, which are not read");
    QTest::addRow("KVTML 1") << QByteArray("<?xml version=\"1.0\"?>\n<kvtml version=\"1.0\"><e><o>x</o></e></kvtml>")
                             << QStringLiteral("2: KVTML version \"1.0\" is not read");
    QTest::addRow("another document") << QByteArray("<html>\n</html>") << QStringLiteral("1: the document is <html>");
    QTest::addRow("no document") << QByteArray("   ") << QStringLiteral("1: ");
    QTest::addRow("entry given twice") << head + languages +
                                              "<entries><entry id=\"3\"/>\n<entry id=\"3\"/></entries></kvtml>"
                                       << QStringLiteral("6: entry 3 is given twice");
    QTest::addRow("id not a number") << head + languages + "<entries>\n<entry id=\"x\"/></entries></kvtml>"
                                     << QStringLiteral("6: the entry has no id from 0 to 1000000 (id=\"x\")");
    QTest::addRow("negative id") << head + languages + "<entries>\n<entry id=\"-1\"/></entries></kvtml>"
                                 << QStringLiteral("6: the entry has no id");
    QTest::addRow("lesson names a missing entry")
        << head + languages +
               "<entries><entry id=\"0\"/></entries>\n<lessons>\n<container><name>L</name>"
               "<entry id=\"9\"/></container></lessons></kvtml>"
        << QStringLiteral("7: lesson \"L\" names entry 9, which the file does not hold");
    QTest::addRow("one language")
        << head + "<identifiers><identifier id=\"0\"><locale>es</locale></identifier></identifiers></kvtml>"
        << QStringLiteral("1: the file has 1 identifier(s); a course needs two languages");
    QTest::addRow("a language without texts")
        << head + "<identifiers><identifier id=\"0\"><locale>es</locale></identifier>\n"
                  "<identifier id=\"1\"><locale>tlh</locale></identifier></identifiers></kvtml>"
        << QStringLiteral("4: identifier 1 is in \"tlh\", a language the trainer has no texts in");
    QTest::addRow("no entries") << head + languages + "</kvtml>" << QStringLiteral("1: the file holds no entry");
    QTest::addRow("element inside a text") << head + languages +
                                                  "<entries><entry id=\"0\"><translation id=\"0\">\n<text>a<b/></text>"
                                                  "</translation></entry></entries></kvtml>"
                                           << QStringLiteral("6: ");
}

// Imports the row's document and expects exit code 1 and an error that begins with the bare file
// name and the line.
void TestCourseTool::importKvtmlRefuses() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(QStringLiteral("v.kvtml")), bytes));
    const QString src = dir.filePath(QStringLiteral("src"));
    const Run run = tool({QStringLiteral("import-kvtml"), dir.filePath(QStringLiteral("v.kvtml")), src});
    QCOMPARE(run.exitCode, 1);
    // startsWith and not contains, so no other message may come before this one.
    QVERIFY2(run.err.startsWith(QStringLiteral("v.kvtml:") + error), qPrintable(run.err));
    // Nothing is made from a refused file.
    QVERIFY(!QFileInfo::exists(src));
}

// The recordings a source lacks are made in two voices; one there in another format counts as there.
void TestCourseTool::speakMakesTheMissingRecordings() {
    QTemporaryDir dir;
    writeSource(dir.path(), smallSource());
    // Speaker A's k1 is there already, though as FLAC, so it must be left alone.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("course/u1/a-k1.flac")), flacBytes()));
    const Run run = tool({QStringLiteral("speak"), dir.path()});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QStringList made = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Five keys for two speakers make ten recordings; without the one that is there, nine are
    // left. The order is that of the recordings command.
    QCOMPARE(made, (QStringList{"u1/b-k1.wav", "u1/a-k2.wav", "u1/b-k2.wav", "u1/a-k3.wav", "u1/b-k3.wav",
                                "u2/a-k1.wav", "u2/b-k1.wav", "u1/a-sol.wav", "u1/b-sol.wav"}));
    for (const QString& name : made) {
        platform::WaveSound sound;
        // Reading each file back shows that the names printed are real recordings and not just
        // announced.
        QVERIFY2(sound.read(dir.filePath(QStringLiteral("course/") + name)), qPrintable(name));
        QCOMPARE(sound.format(), (platform::PcmFormat{1, 22050, 16}));
        // A word takes longer than a fifth of a second to say, so a shorter file would hardly hold
        // speech.
        QVERIFY(sound.durationMs() > 200);
    }
    // The two speakers are two voices.
    QVERIFY(readFile(dir.filePath(QStringLiteral("course/u1/a-k2.wav"))) !=
            readFile(dir.filePath(QStringLiteral("course/u1/b-k2.wav"))));
    QCOMPARE(readFile(dir.filePath(QStringLiteral("course/u1/a-k1.flac"))), flacBytes());
    // The nine made and the FLAC. A WAVE file made beside the FLAC would raise the number to
    // eleven.
    QCOMPARE(tree(dir.filePath(QStringLiteral("course"))).size(), 10);

    // Nothing is missing now.
    const Run again = tool({QStringLiteral("speak"), dir.path()});
    // The second run has nothing to do, which is a success with no output.
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(again.out, QString());

    // A language is a name, never an option or a path.
    const Run odd = tool({QStringLiteral("speak"), dir.path(), QStringLiteral("--language"), QStringLiteral("../x")});
    // Exit code 2 marks a wrong command line, as opposed to the 1 for a faulty source.
    QCOMPARE(odd.exitCode, 2);
    QVERIFY(odd.err.contains(QStringLiteral("is no language name")));
}

// Playing a metafile that holds text draws with fonts, and Qt needs a GUI application for that, so
// the plain console variant would not do.
QTEST_MAIN(TestCourseTool)
#include "tst_coursetool.moc"
