/*
 * Checks which names may become part of a file path, and that the path builders give an empty path
 * for names that are refused. The name rules are tested directly first, then through the unit,
 * recording and media paths, where the unit path is the input of the other two. The last test
 * creates real files in a temporary folder and checks which extension is chosen when several
 * recordings share a key. It asks twice, once against the disk and once against a listing of the
 * folder, and both ways must agree.
 */
#include "data/CoursePaths.h"
#include "data/PlainName.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestPlainName : public QObject {
    Q_OBJECT
private slots:
    void plainNames_data();
    void plainNames();
    void pathsRefuseNamesThatAreNotPlain();
    void recordingsAreLookedForInOrder_data();
    void recordingsAreLookedForInOrder();
};

void TestPlainName::plainNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");
    QTest::addRow("word") << QStringLiteral("manzana") << true;
    QTest::addRow("accented") << QStringLiteral("plátano") << true;
    // Ten bytes is the longest name accepted, and the next row is one byte over.
    QTest::addRow("ten bytes") << QStringLiteral("0123456789") << true;
    QTest::addRow("eleven bytes") << QStringLiteral("0123456789a") << false;
    // The limit counts UTF-8 bytes, not characters: ñ and ú take two each, so 10 characters become
    // 12 bytes.
    QTest::addRow("ten characters, twelve bytes") << QStringLiteral("ñandúabcde") << false;
    QTest::addRow("dot inside") << QStringLiteral("a.b") << true;
    QTest::addRow("parent") << QStringLiteral("../x") << false;
    QTest::addRow("absolute") << QStringLiteral("/abs") << false;
    // Backslashes and drive colons are refused on every platform the test runs on, not just where
    // they have a meaning in paths.
    QTest::addRow("backslash parent") << QStringLiteral("..\\x") << false;
    QTest::addRow("drive") << QStringLiteral("C:x") << false;
    QTest::addRow("empty") << QString() << false;
    QTest::addRow("control character") << QStringLiteral("a\x01z") << false;
    // U+0085 makes this four bytes in UTF-8, well below the limit, so the refusal comes from the
    // character and not from the length.
    QTest::addRow("C1 control character") << QStringLiteral("a\u0085z") << false;
    QTest::addRow("subfolder") << QStringLiteral("a/b") << false;
    // A dot is accepted inside a name, as in a.b above, but a name that is just one or two dots
    // means a folder and is refused.
    QTest::addRow("dot") << QStringLiteral(".") << false;
    QTest::addRow("dot dot") << QStringLiteral("..") << false;
}

void TestPlainName::plainNames() {
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QCOMPARE(isPlainName(name), plain);
}

void TestPlainName::pathsRefuseNamesThatAreNotPlain() {
    const QString course = QStringLiteral("/c/course");
    // The unit path ends in a slash, and the recording and media paths are appended to it
    // directly.
    const QString unit = unitDirectoryOf(course, QStringLiteral("fruta"));
    QCOMPARE(unit, QStringLiteral("/c/course/fruta/"));
    QCOMPARE(modelRecordingPath(unit, Speaker::A, QStringLiteral("r1s1")),
             QStringLiteral("/c/course/fruta/a-r1s1.wav"));
    QCOMPARE(modelRecordingPath(unit, Speaker::B, QStringLiteral("r1s1")),
             QStringLiteral("/c/course/fruta/b-r1s1.wav"));
    QCOMPARE(mediaFilePath(unit, QStringLiteral("sol"), MediaKind::Clip), QStringLiteral("/c/course/fruta/sol.webm"));
    QCOMPARE(mediaFilePath(unit, QStringLiteral("sol"), MediaKind::Picture), QStringLiteral("/c/course/fruta/sol.wmf"));

    QCOMPARE(unitDirectoryOf(course, QStringLiteral("..")), QString());
    QCOMPARE(unitDirectoryOf(course, QString()), QString());
    QCOMPARE(modelRecordingPath(unit, Speaker::A, QStringLiteral("../../x")), QString());
    // An empty unit path stays empty even with a plain key, so a refused unit name carries through
    // to the recording instead of giving a path relative to the working directory.
    QCOMPARE(modelRecordingPath(QString(), Speaker::A, QStringLiteral("x")), QString());
    QCOMPARE(mediaFilePath(unit, QStringLiteral("a/b"), MediaKind::Picture), QString());
}

void TestPlainName::recordingsAreLookedForInOrder_data() {
    QTest::addColumn<QStringList>("files"); // in the unit folder; a name ending in / is a folder
    QTest::addColumn<QString>("found");     // the extension of the recording of speaker A
    QTest::addRow("WAVE only") << QStringList{"a-k.wav"} << ".wav";
    QTest::addRow("WAVE before all others") << QStringList{"a-k.mp3", "a-k.flac", "a-k.wav", "a-k.ogg"} << ".wav";
    QTest::addRow("FLAC before Ogg") << QStringList{"a-k.mp3", "a-k.opus", "a-k.ogg", "a-k.flac"} << ".flac";
    QTest::addRow("Ogg before Opus") << QStringList{"a-k.mp3", "a-k.opus", "a-k.ogg"} << ".ogg";
    QTest::addRow("Opus before MP3") << QStringList{"a-k.mp3", "a-k.opus"} << ".opus";
    QTest::addRow("MP3 only") << QStringList{"a-k.mp3"} << ".mp3";
    // With no recording of speaker A present the result is the .wav path, the same fallback as in
    // the last row, and not the file of speaker B.
    QTest::addRow("speaker B's file is not A's") << QStringList{"b-k.flac"} << ".wav";
    // An entry must be a regular file to count, so the search passes over the folder and goes on
    // to .opus.
    QTest::addRow("a folder named like a recording") << QStringList{"a-k.wav/", "a-k.opus"} << ".opus";
    // Extensions are compared with their case, so neither file matches and the fallback name comes
    // back.
    QTest::addRow("another case is another name") << QStringList{"a-k.FLAC", "a-k.Mp3"} << ".wav";
    QTest::addRow("none: the WAVE name, missing") << QStringList{} << ".wav";
}

void TestPlainName::recordingsAreLookedForInOrder() {
    QFETCH(QStringList, files);
    QFETCH(QString, found);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString& name : files) {
        if (name.endsWith(QLatin1Char('/'))) {
            // The slash just marks the entry as a folder and is cut off before the folder is made.
            QVERIFY(QDir(dir.path()).mkdir(name.chopped(1)));
        } else {
            QFile file(dir.filePath(name));
            // Opening for writing creates an empty file, which is enough because the search looks
            // at names and not at contents.
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }
    const QString unit = dir.path() + QLatin1Char('/');
    const QString expected = unit + QStringLiteral("a-k") + found;
    QCOMPARE(modelRecordingPath(unit, Speaker::A, QStringLiteral("k")), expected);
    // The same through one listing of the folder, as the unit list and the listening exercise look.
    const QSet<QString> names = platform::regularFileNames(unit);
    // The unit path includes its slash, so cutting its length off a candidate leaves the bare
    // name, such as a-k.wav, in the form the listing holds.
    const auto listed = [&](const QString& path) { return names.contains(path.mid(unit.size())); };
    QCOMPARE(modelRecordingPath(unit, Speaker::A, QStringLiteral("k"), listed), expected);
}

QTEST_GUILESS_MAIN(TestPlainName)
#include "tst_plainname.moc"
