// trainer-course: the course authors' tool. Builds the installed course files from a readable source, prints
// any record file as JSON, checks an installed course for what a learner would miss, lists the recordings a
// source needs, and draws pictures as metafiles.

#include "Check.h"
#include "Compare.h"
#include "Drawing.h"
#include "Dump.h"
#include "KvtmlImport.h"
#include "Speak.h"
#include "data/CourseBuilder.h"
#include "data/CourseNames.h"
#include "data/CoursePaths.h"
#include "data/CourseSource.h"
#include "data/RecordFiles.h"
#include "platform/RegularFile.h"
#include "practice/VoiceCompare.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>

namespace {

// The exit statuses of all commands. Scripts can rely on 1 and 2 being different: after 2 the call
// itself needs changing, after 1 the files it names or their surroundings.
constexpr int kOk = 0;
constexpr int kFailed = 1; // the command ran and found faults or could not do its work
constexpr int kUsage = 2;  // the command line was wrong

// Written by length and not through a format string, so a percent sign in a path or message prints
// as it stands. The line end is added here, and callers pass the text without one.
void printError(const QString& text) {
    const QByteArray bytes = (text + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

// Adds no line end, unlike printError(): JSON and help texts bring their own, and callers that
// print single lines append it. Results go to stdout and faults to stderr, so that output can be
// piped on without messages in it.
void printOut(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

// Printed to stdout when help is asked for, and to stderr when the command is absent or unknown.
// The text is not derived from the dispatch in main(), so a new command has to be entered in both
// places.
const char* const kOverview = R"(Usage: trainer-course COMMAND [ARGUMENTS]

The course authors' tool of the language trainer.

Commands:
  build SOURCE OUT        make the course files (catalogues, unit files, word lists, blank recording) in OUT
                          from the course source folder SOURCE
  dump FILE [--kind K]    print the records of a course or learner's record file as JSON
  check PROGRAM_DIR COURSE_DIR
                          list what a learner would miss in an installed course
  recordings SOURCE       list the model recordings that SOURCE needs, with the text each one says
  draw DRAWING OUT        draw a picture description as a metafile
  speak SOURCE [--language L]
                          make the model recordings that SOURCE/course/ lacks with espeak-ng, in two voices
  import-kvtml FILE.kvtml SOURCE_DIR
                          make a course source from a KDE vocabulary file (KVTML 2.0)
  compare MODEL.wav TAKE.wav
                          compare a take with a model recording and print the figure, the alignment and
                          both pitch contours as JSON

Give --help after a command for its details.
)";

// Parses the command's arguments; on --help prints the help and returns kOk through *exitCode.
bool parseCommand(QCommandLineParser& parser, const QStringList& arguments, int positionalCount, int* exitCode) {
    // Makes a single dash before a whole word work as two: "-kind unit" is read as "--kind unit"
    // and not as the one-letter options k, i, n and d.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
    parser.addOption(help);
    // The parser takes the first item of the list for the program's name and skips it. Here that
    // item is the command, so for "build SRC OUT" the positional arguments are SRC and OUT, two in
    // number. parse() only reports errors, which leaves the exit status to this function.
    if (!parser.parse(arguments)) {
        printError(parser.errorText());
        *exitCode = kUsage;
        return false;
    }
    // Tested before the number of arguments, so that "build --help" works without SOURCE and OUT.
    if (parser.isSet(help)) {
        // The parser names the program only; the usage line names the command too.
        QString text = parser.helpText();
        // The name to replace lies between "Usage: " and the next space. In "Usage:
        // ./trainer-course [options] SOURCE OUT" start is 7 and end the space before "[options]",
        // so the line becomes "Usage: trainer-course build [options] SOURCE OUT". Help that does
        // not begin this way is printed unchanged.
        const qsizetype start = QStringLiteral("Usage: ").size();
        const qsizetype end = text.indexOf(QLatin1Char(' '), start);
        if (text.startsWith(QLatin1String("Usage: ")) && end > start)
            text.replace(start, end - start, QStringLiteral("trainer-course ") + arguments.at(0));
        printOut(text.toUtf8());
        *exitCode = kOk;
        return false;
    }
    // The number must match exactly, so the commands can use at(0) and at(1) afterwards without
    // testing the size.
    if (parser.positionalArguments().size() != positionalCount) {
        printError(QStringLiteral("%1 takes %2 arguments; see --help").arg(arguments.at(0)).arg(positionalCount));
        *exitCode = kUsage;
        return false;
    }
    return true;
}

// Prints the faults itself, one line each and then their number, so the callers have nothing to
// add and just return kFailed. *source is to be used only after true.
bool loadSource(const QString& folder, CourseSource* source) {
    QList<SourceError> errors;
    if (loadCourseSource(folder, source, &errors))
        return true;
    for (const SourceError& e : errors)
        printError(e.text());
    printError(QStringLiteral("%1 fault(s) in the course source %2").arg(errors.size()).arg(folder));
    return false;
}

// Goes through three stages that each must succeed: load the source, make all files in memory,
// install them. OUT is first handed over in the third, so a fault in the source or in making the
// files ends the command before installation begins.
int runBuild(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Makes the course files from the course source folder SOURCE and puts them into OUT: the two\n"
                       "catalogues (%1, %2), the unit files and word lists in %3, and the blank\n"
                       "recording %4. On any fault nothing in OUT changes; every fault is listed with its file,\n"
                       "line and field.")
            .arg(QLatin1String(kFirstCatalogueName), QLatin1String(kSecondCatalogueName), QLatin1String(kDataFolder),
                 QLatin1String(kBlankRecordingName)));
    parser.addPositionalArgument(QStringLiteral("SOURCE"), QStringLiteral("The course source folder."));
    parser.addPositionalArgument(QStringLiteral("OUT"), QStringLiteral("The folder the program runs from."));
    int exitCode = kOk;
    // False covers two cases, a wrong command line and a --help that was answered; exitCode tells
    // them apart as kUsage and kOk. The other commands use the same pattern.
    if (!parseCommand(parser, arguments, 2, &exitCode))
        return exitCode;
    const QStringList args = parser.positionalArguments();
    CourseSource source;
    if (!loadSource(args.at(0), &source))
        return kFailed;
    QList<CourseFile> files;
    QString error;
    // The order of the || matters: installCourseFiles() runs only when makeCourseFiles() has
    // filled the list. Both report through the same error text, as at most one of them can fail.
    if (!makeCourseFiles(source, &files, &error) || !installCourseFiles(files, args.at(1), &error)) {
        printError(error);
        return kFailed;
    }
    return kOk;
}

// Settles the kind of the file before opening it, so a kind that cannot be told is reported as a
// usage error even when the file does not exist.
int runDump(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral(
            "Prints the records of FILE as JSON, with the field names of the record layouts. The kind of file\n"
            "is taken from its name (%1 or %2: catalogue, %3: unit, %4: words, %5: questions,\n"
            "%6: history) unless --kind names it.")
            .arg(QLatin1String(kFirstCatalogueName), QLatin1String(kSecondCatalogueName),
                 QLatin1String(kUnitFileExtension), QLatin1String(kWordListExtension),
                 QLatin1String(kQuestionExtension), QLatin1String(kHistoryExtension)));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The record file."));
    const QCommandLineOption kindOption(
        QStringLiteral("kind"), QStringLiteral("The kind of file: catalogue, unit, words, questions or history."),
        QStringLiteral("K"));
    // The option has to be known to the parser before parseCommand() runs, or --kind would be
    // refused as unknown.
    parser.addOption(kindOption);
    int exitCode = kOk;
    if (!parseCommand(parser, arguments, 1, &exitCode))
        return exitCode;
    const QString path = parser.positionalArguments().at(0);
    RecordFileKind kind = RecordFileKind::Unknown;
    // A given --kind wins over the file's name, which lets a renamed file be printed. A misspelt
    // kind is refused and does not fall back to the name, since the output could then be of
    // another kind than the one asked for.
    if (parser.isSet(kindOption)) {
        kind = recordFileKindFromName(parser.value(kindOption));
        if (kind == RecordFileKind::Unknown) {
            printError(QStringLiteral("--kind %1: the kinds are catalogue, unit, words, questions and history")
                           .arg(parser.value(kindOption)));
            return kUsage;
        }
    } else {
        kind = recordFileKindOfPath(path);
        if (kind == RecordFileKind::Unknown) {
            printError(QStringLiteral("%1: the kind of file does not show in its name; give --kind").arg(path));
            return kUsage;
        }
    }
    QFile file;
    QString why;
    if (!platform::openRegularFile(file, path, {}, &why)) {
        printError(QStringLiteral("%1: cannot be read: %2").arg(path, why));
        return kFailed;
    }
    // The kind is settled by now and is never Unknown here. Whatever text dumpRecords() returns is
    // printed, and the status is kOk from this point on.
    printOut(dumpRecords(path, file.readAll(), kind));
    return kOk;
}

int runCheck(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Lists what a learner would miss in the course installed in PROGRAM_DIR (course files) and\n"
        "COURSE_DIR (recordings, media): units without a unit file, records whose recordings or media are\n"
        "absent, word-list words whose unit is in no catalogue, names that are not plain names. Exits with\n"
        "status 1 when it finds anything."));
    parser.addPositionalArgument(QStringLiteral("PROGRAM_DIR"), QStringLiteral("The folder the program runs from."));
    parser.addPositionalArgument(QStringLiteral("COURSE_DIR"), QStringLiteral("The course folder."));
    int exitCode = kOk;
    if (!parseCommand(parser, arguments, 2, &exitCode))
        return exitCode;
    const QStringList args = parser.positionalArguments();
    const QStringList findings = checkCourse(args.at(0), args.at(1));
    // The findings are the command's result and go to stdout, one per line; only their number goes
    // to stderr. The number of lines on stdout therefore stays the number of findings, and a
    // course without any prints nothing.
    for (const QString& finding : findings)
        printOut((finding + QLatin1Char('\n')).toUtf8());
    // Findings give status 1 although the check itself ran to its end, so a build script can stop
    // on an incomplete course.
    if (!findings.isEmpty()) {
        printError(QStringLiteral("%1 problem(s) found").arg(findings.size()));
        return kFailed;
    }
    return kOk;
}

int runRecordings(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Lists every model recording that the course source SOURCE refers to, one line per sound key:\n"
        "the file of speaker A, the file of speaker B (both relative to the course folder) and the text\n"
        "the recording says, separated by tabs. The text is the entry's text, or for a word its text A."));
    parser.addPositionalArgument(QStringLiteral("SOURCE"), QStringLiteral("The course source folder."));
    int exitCode = kOk;
    if (!parseCommand(parser, arguments, 1, &exitCode))
        return exitCode;
    CourseSource source;
    if (!loadSource(parser.positionalArguments().at(0), &source))
        return kFailed;
    // Gathered first and written in one go. A source that refers to no recordings gives empty
    // output and still kOk.
    QByteArray out;
    for (const CourseSource::Recording& r : source.recordings()) {
        // With an empty course folder the directory starts with the separating slash. mid(1) takes
        // it off, as the listed paths would otherwise look absolute.
        const QString unitDirectory = unitDirectoryOf(QString(), r.stem).mid(1); // relative: "stem/"
        // The WAVE names, which are what a course author records.
        const auto none = [](const QString&) { return false; };
        // The predicate answers false for whatever path it is asked about, so a FLAC or MP3 that
        // is already there does not change the names listed. The columns are the file of speaker
        // A, the file of speaker B and the text.
        out += (modelRecordingPath(unitDirectory, Speaker::A, r.soundKey, none) + QLatin1Char('\t') +
                modelRecordingPath(unitDirectory, Speaker::B, r.soundKey, none) + QLatin1Char('\t') + r.text +
                QLatin1Char('\n'))
                   .toUtf8();
    }
    printOut(out);
    return kOk;
}

// Picks a language, checks its form and leaves the making to speakMissingRecordings(). The source
// is loaded first because the default language comes from its word lists.
int runSpeak(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Makes every model recording that the course source SOURCE needs and that SOURCE/course/<unit>/ lacks\n"
        "(no a-<key> or b-<key> in any of WAVE, FLAC, Ogg, Opus, MP3) with espeak-ng: speaker A and speaker\n"
        "B in two voices of the language, as the demo course's build does, as mono 16-bit PCM WAVE at\n"
        "22050 Hz. Lists each recording it made, relative to SOURCE/course."));
    parser.addPositionalArgument(QStringLiteral("SOURCE"), QStringLiteral("The course source folder."));
    const QCommandLineOption language(
        QStringLiteral("language"),
        QStringLiteral("The espeak-ng language of the texts (default: that of the first word list's text type A, "
                       "else es)."),
        QStringLiteral("L"));
    parser.addOption(language);
    int exitCode = kOk;
    if (!parseCommand(parser, arguments, 1, &exitCode))
        return exitCode;
    const QString folder = parser.positionalArguments().at(0);
    CourseSource source;
    if (!loadSource(folder, &source))
        return kFailed;
    // Empty both when --language is absent and when it is given an empty value; the two are
    // treated alike and lead to the default.
    QString code = parser.value(language);
    if (code.isEmpty())
        code = source.wordLists.isEmpty() ? QStringLiteral("es") : TypeCode(source.wordLists.first().typeA);
    // An option value is a language name for espeak-ng, never a path or another option.
    static const QRegularExpression plainLanguage(QStringLiteral("^[a-z]{2,3}(-[a-z0-9]{1,8})*$"));
    // Applied to the default code as well as to a given one, because either becomes part of an
    // argument for espeak-ng. "es" and "en-us" pass; "en_US" fails for its capitals and
    // underscore, and "-w" for its leading hyphen.
    if (!plainLanguage.match(code).hasMatch()) {
        printError(QStringLiteral("\"%1\" is no language name such as es or en-us").arg(code));
        return kUsage;
    }
    QStringList made;
    QStringList errors;
    // The result is kept and not returned at once: a run can make some recordings and fail at
    // others, and those made are listed in either case.
    const bool ok = speakMissingRecordings(source, folder, code, &made, &errors);
    // The empty list needs its own case, as joining it and adding the line end would print one
    // blank line.
    printOut(made.isEmpty() ? QByteArray() : (made.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    for (const QString& error : std::as_const(errors))
        printError(error);
    return ok ? kOk : kFailed;
}

int runImportKvtml(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Makes the course source SOURCE_DIR (a new or empty folder) from the KDE vocabulary file FILE.kvtml\n"
        "(KVTML 2.0). The first language of the file is the one the course teaches, the second the learner's.\n"
        "Each lesson becomes a unit (unit1, unit2, ...; words in no lesson go to the unit \"other\"), each\n"
        "entry a record and a word. The pictures (SVG, PNG, JPEG, metafiles) and sounds (WAVE, FLAC, Ogg,\n"
        "Opus, MP3) that the file names inside its own folder are copied into SOURCE_DIR/course/<unit>/\n"
        "under plain names; that folder is laid out as a course folder. A malformed file is refused with\n"
        "file:line: message, and what is left out is listed."));
    parser.addPositionalArgument(QStringLiteral("FILE.kvtml"), QStringLiteral("The vocabulary file."));
    parser.addPositionalArgument(QStringLiteral("SOURCE_DIR"), QStringLiteral("The course source folder to make."));
    int exitCode = kOk;
    if (!parseCommand(parser, arguments, 2, &exitCode))
        return exitCode;
    QStringList errors;
    QStringList notes;
    // The notes are printed whether or not the import succeeds, since entries and media may have
    // been left out before the fault that ended it. They go to stdout and the errors to stderr.
    const bool ok =
        importKvtml(parser.positionalArguments().at(0), parser.positionalArguments().at(1), &errors, &notes);
    for (const QString& note : std::as_const(notes))
        printOut((note + QLatin1Char('\n')).toUtf8());
    for (const QString& error : std::as_const(errors))
        printError(error);
    return ok ? kOk : kFailed;
}

int runDraw(const QStringList& arguments) {
    QCommandLineParser parser;
    // The help comes from the drawing code, so the description of the picture language is kept
    // there and not repeated here.
    parser.setApplicationDescription(drawingHelp());
    parser.addPositionalArgument(QStringLiteral("DRAWING"), QStringLiteral("The picture description."));
    parser.addPositionalArgument(QStringLiteral("OUT"), QStringLiteral("The metafile to write."));
    int exitCode = kOk;
    if (!parseCommand(parser, arguments, 2, &exitCode))
        return exitCode;
    const QStringList args = parser.positionalArguments();
    QFile file;
    QString why;
    if (!platform::openRegularFile(file, args.at(0), {}, &why)) {
        printError(QStringLiteral("%1: cannot be read: %2").arg(args.at(0), why));
        return kFailed;
    }
    QStringList errors;
    // The description is read whole and handed over as bytes together with its path. On failure
    // each error gets a line of its own, so a drawing with several faults can be mended in one go.
    if (!drawMetafile(args.at(0), file.readAll(), args.at(1), &errors)) {
        for (const QString& e : errors)
            printError(e);
        return kFailed;
    }
    return kOk;
}

int runCompare(const QStringList& arguments) {
    QCommandLineParser parser;
    // The text holds %1 twice, and a single arg() call fills both places with the same step in
    // milliseconds. The help thus follows the constant that the comparison uses.
    parser.setApplicationDescription(
        QStringLiteral(
            "Compares the take TAKE.wav with the model recording MODEL.wav as the practice window does and\n"
            "prints one JSON object: \"figure\" (0 to 100, or null when nothing is heard in the take or the model\n"
            "is silent), \"nothingHeard\", \"truncated\" (a recording longer than a minute is compared over its\n"
            "first minute), for \"model\" and \"take\" their \"durationMs\", the voice's \"trimStartMs\" and\n"
            "\"trimEndMs\" (silence before and after trimmed) and \"pitch\" as [ms, Hz] pairs every %1 ms (0 where\n"
            "unvoiced), and \"path\", the alignment as [model frame, take frame] pairs (frame i is at i × %1 ms).\n"
            "Exits with status 1 when either file cannot be read as a PCM WAVE recording.")
            .arg(voice::kHopMs));
    parser.addPositionalArgument(QStringLiteral("MODEL.wav"), QStringLiteral("The model recording."));
    parser.addPositionalArgument(QStringLiteral("TAKE.wav"), QStringLiteral("The learner's take."));
    int exitCode = kOk;
    if (!parseCommand(parser, arguments, 2, &exitCode))
        return exitCode;
    const QStringList args = parser.positionalArguments();
    const voice::VoiceFileComparison result = voice::compareVoiceFiles(args.at(0), args.at(1));
    // The error is printed without a file name of its own, so result.error has to say which
    // recording was at fault. Nothing is written to stdout in this case, and a reader of the JSON
    // gets either a whole object or no output.
    if (!result.ok) {
        printError(QStringLiteral("cannot be compared: ") + result.error);
        return kFailed;
    }
    printOut(voiceComparisonJson(result));
    return kOk;
}

} // namespace

// Chooses the command by its first argument and returns that command's status as the program's.
// Each run function receives the list with the command still at its head, as parseCommand() needs
// it for the parser and for its messages.
int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trainer-course"));
    QStringList arguments = QCoreApplication::arguments();
    // Drops the program's own name, which puts the command at index 0.
    arguments.removeFirst();
    // Calling the tool with nothing is a usage error: the same overview as for --help, but on
    // stderr and with status 2.
    if (arguments.isEmpty()) {
        printError(QString::fromUtf8(kOverview));
        return kUsage;
    }
    const QString command = arguments.at(0);
    // Only the first argument is looked at here, so "--help build" shows the overview while "build
    // --help" reaches the command's own help.
    if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("help")) {
        printOut(kOverview);
        return kOk;
    }
    // Names are compared exactly, including case: "Build" matches none of these and ends as an
    // unknown command.
    if (command == QLatin1String("build"))
        return runBuild(arguments);
    if (command == QLatin1String("dump"))
        return runDump(arguments);
    if (command == QLatin1String("check"))
        return runCheck(arguments);
    if (command == QLatin1String("recordings"))
        return runRecordings(arguments);
    if (command == QLatin1String("draw"))
        return runDraw(arguments);
    if (command == QLatin1String("compare"))
        return runCompare(arguments);
    if (command == QLatin1String("speak"))
        return runSpeak(arguments);
    if (command == QLatin1String("import-kvtml"))
        return runImportKvtml(arguments);
    // The overview follows the message after a blank line, so the valid names are in view. The
    // status is that of a wrong command line, as no command has run.
    printError(QStringLiteral("unknown command \"%1\"\n\n").arg(command) + QString::fromUtf8(kOverview));
    return kUsage;
}
