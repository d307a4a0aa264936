/*
 * Checks the byte layout of the word, question, score, unit and catalogue records, and how texts
 * are fitted into their fixed slots. Each layout test fills a record, writes it with toBytes,
 * compares single ranges with expected bytes and, except for the catalogue, reads it back with
 * fromBytes. The ranges matter because a round trip alone would also pass if writer and reader
 * shared a wrong offset. Writing can fail and then reports the field through SlotError, whereas
 * reading accepts short input and takes the absent bytes as zero.
 */
#include "data/Records.h"

#include <QTest>

// Failed comparisons print the fields, not bytes.
namespace QTest {
// QCOMPARE looks for this specialisation when a comparison fails, so it must be declared before
// the first test that compares the type. Qt Test frees the returned text with delete[], which is
// why it is copied with qstrdup.
template <> char* toString(const WordRecord& r) {
    return qstrdup(QStringLiteral("WordRecord{%1|%2|%3|%4|%5}")
                       .arg(r.szTextA, r.szTextB, r.szSound, r.szPicture, r.szUnit)
                       .toUtf8()
                       .constData());
}
template <> char* toString(const QuestionRecord& r) {
    return qstrdup(QStringLiteral("QuestionRecord{%1|%2|%3|%4|%5|%6}")
                       .arg(r.szTextA, r.szTextB, r.szSound, r.szPicture, r.szUnit)
                       .arg(r.nReserved)
                       .toUtf8()
                       .constData());
}
// The last two numbers are joined into one text first, so ten values fit the nine placeholders.
template <> char* toString(const ScoreRecord& r) {
    return qstrdup(QStringLiteral("ScoreRecord{%1|%2.%3.%4 %5:%6:%7|%8 %9}")
                       .arg(r.szUnits)
                       .arg(r.nDay)
                       .arg(r.nMonth)
                       .arg(r.nYear)
                       .arg(r.nHour)
                       .arg(r.nMinute)
                       .arg(r.nSecond)
                       .arg(r.nSetSize)
                       .arg(QStringLiteral("%1/%2").arg(r.nCorrect).arg(r.nAnswered))
                       .toUtf8()
                       .constData());
}
} // namespace QTest

class TestRecords : public QObject {
    Q_OBJECT
private slots:
    void wordRecordLayout();
    void questionFromWord();
    void scoreRecordLayout();
    void unitRecordRoundTrip();
    void catalogueTitleSlots();
    void slotWriterRefusesTextsThatDoNotFit_data();
    void slotWriterRefusesTextsThatDoNotFit();
    void shortInputReadsAsZero();
    void fitToSlotCutsBetweenCharacters_data();
    void fitToSlotCutsBetweenCharacters();
};

namespace {
QByteArray at(const QByteArray& bytes, int offset, int width) {
    return bytes.mid(offset, width);
}
// Gives the text as it should lie in its slot, zeros up to the full width. The text must not be
// longer than the width.
QByteArray padded(const QByteArray& text, int width) {
    return text + QByteArray(width - text.size(), '\0');
}
} // namespace

void TestRecords::wordRecordLayout() {
    const WordRecord word{QStringLiteral("la manzana"), QStringLiteral("der Apfel"), QStringLiteral("manzana"),
                          QStringLiteral("pic"), QStringLiteral("fruta")};
    const auto bytes = word.toBytes();
    // toBytes returns an empty optional when a text does not fit, so it is checked before it is
    // dereferenced.
    QVERIFY(bytes);
    QCOMPARE(bytes->size(), 330);
    // The slots follow one another without gaps: 150 + 150 + 10 + 10 + 10 = 330.
    QCOMPARE(at(*bytes, 0, 150), padded("la manzana", 150));
    QCOMPARE(at(*bytes, 150, 150), padded("der Apfel", 150));
    QCOMPARE(at(*bytes, 300, 10), padded("manzana", 10));
    QCOMPARE(at(*bytes, 310, 10), padded("pic", 10));
    QCOMPARE(at(*bytes, 320, 10), padded("fruta", 10));
    QCOMPARE(WordRecord::fromBytes(*bytes), word);
}

void TestRecords::questionFromWord() {
    // The unit name has nine characters, the most that fits a 10-byte slot with its terminator.
    const WordRecord word{QStringLiteral("el sol"), QStringLiteral("die Sonne"), QStringLiteral("sol"),
                          QStringLiteral("sol"), QStringLiteral("123456789")};
    const QuestionRecord question = QuestionRecord::fromWord(word);
    const auto bytes = question.toBytes();
    QVERIFY(bytes);
    QCOMPARE(bytes->size(), 336);
    // The question starts with the same bytes as the word it was made from; its unit slot is 12
    // bytes wide, which with the integer gives 336.
    QCOMPARE(at(*bytes, 0, 330), *word.toBytes());
    QCOMPARE(at(*bytes, 330, 6), QByteArray(6, '\0')); // bytes 330, 331 and the integer at 332
    QCOMPARE(QuestionRecord::fromBytes(*bytes), question);

    // szUnit has a 12-byte slot, but holds what a 10-byte word-list slot held.
    QuestionRecord tooLong = question;
    // Ten characters would fit the 12-byte slot with a terminator, but the limit is that of the
    // word record, so writing is refused.
    tooLong.szUnit = QStringLiteral("1234567890");
    SlotError error;
    QVERIFY(!tooLong.toBytes(&error));
    QCOMPARE(error.field, QStringLiteral("szUnit"));
    QCOMPARE(error.capacity, 9);
}

void TestRecords::scoreRecordLayout() {
    ScoreRecord r;
    r.szUnits = QStringLiteral("\tAnimals\n\tColours\n");
    // Nine integers of 4 bytes follow the 300 bytes of text in the order day, month, year, hour,
    // minute, second, set size, correct, answered, which gives 300 + 36 = 336.
    r.nDay = 31;
    r.nMonth = 12;
    r.nYear = 2024;
    r.nHour = 23;
    r.nMinute = 59;
    r.nSecond = 58;
    r.nSetSize = 11;
    r.nCorrect = 5;
    r.nAnswered = -1;
    const auto bytes = r.toBytes();
    QVERIFY(bytes);
    QCOMPARE(bytes->size(), 336);
    QCOMPARE(at(*bytes, 0, 300), padded("\tAnimals\n\tColours\n", 300));
    QCOMPARE(at(*bytes, 300, 4), QByteArray("\x1f\0\0\0", 4));
    // Integers are stored with the low byte first: 2024 is 0x07E8, hence e8 07 00 00.
    QCOMPARE(at(*bytes, 308, 4), QByteArray("\xe8\x07\0\0", 4));
    QCOMPARE(at(*bytes, 324, 4), QByteArray("\x0b\0\0\0", 4));
    // -1 is stored as four bytes of 0xFF and must come back as -1, not as a large positive number.
    QCOMPARE(at(*bytes, 332, 4), QByteArray("\xff\xff\xff\xff", 4));
    QCOMPARE(ScoreRecord::fromBytes(*bytes), r);
    // A record of zero bytes equals a default one, so the defaults are zero and empty text.
    QCOMPARE(ScoreRecord::fromBytes(QByteArray(336, '\0')), ScoreRecord());
}

void TestRecords::unitRecordRoundTrip() {
    UnitRecord r;
    r.entryText[1] = QStringLiteral("¿Cómo estás?");
    // Typed texts are indexed by slot and then by entry, both from 0: slot 6, entry 1 lies at 600
    // + 6 * 1200 + 150 = 7950.
    r.typedText1[6][1] = QStringLiteral("¿Có-mo es-tás?");
    r.typedText2[6][1] = QStringLiteral("KOH-moh");
    r.typedText2[7][3] = QStringLiteral("last");
    r.soundKey[1] = QStringLiteral("r1s2");
    r.mediaName[0] = QStringLiteral("sol");
    const auto bytes = r.toBytes();
    QVERIFY(bytes);
    QCOMPARE(bytes->size(), 10284);
    QCOMPARE(at(*bytes, 150, 14), QByteArray("¿Cómo estás?\0", 14));
    // The literal is split after \xbf because the C that follows is a hexadecimal digit and would
    // be taken into the escape.
    QCOMPARE(at(*bytes, 7950, 5), QByteArray("\xc2\xbf"
                                             "C\xc3\xb3",
                                             5));
    QCOMPARE(at(*bytes, 8550, 7), QByteArray("KOH-moh"));
    // Second texts start 600 bytes into their slot, so slot 7, entry 3 lies at 1200 + 8400 + 450 =
    // 10050, the last text before the sound keys.
    QCOMPARE(at(*bytes, 1200 + 1200 * 7 + 450, 4), QByteArray("last"));
    QCOMPARE(at(*bytes, 10210, 4), QByteArray("r1s2"));
    QCOMPARE(at(*bytes, 10240, 3), QByteArray("sol"));
    // The last 4 bytes of the record are written as zeros.
    QCOMPARE(at(*bytes, 10280, 4), QByteArray(4, '\0'));
    QCOMPARE(UnitRecord::fromBytes(*bytes), r);
}

void TestRecords::catalogueTitleSlots() {
    CatalogueRecord r;
    for (int s = 0; s < kCatalogueTitleCount; ++s)
        r.titles[s] = QStringLiteral("title %1").arg(s);
    r.stem = QStringLiteral("u01");
    const auto bytes = r.toBytes();
    QVERIFY(bytes);
    QCOMPARE(bytes->size(), 290);
    // Title s starts at 40 * s, so title 1 lies at 40, and the stem follows the seven titles at
    // 280.
    QCOMPARE(at(*bytes, 40, 8), QByteArray("title 1\0", 8));
    QCOMPARE(at(*bytes, 280, 4), QByteArray("u01\0", 4));
    // The slot number is not the type number: types 0 and 12 both use title 1, type 5 uses title
    // 0, and a type without a title gives -1.
    QCOMPARE(catalogueTitleSlot(0), 1);
    QCOMPARE(catalogueTitleSlot(12), 1);
    QCOMPARE(catalogueTitleSlot(5), 0);
    QCOMPARE(catalogueTitleSlot(16), 6);
    QCOMPARE(catalogueTitleSlot(18), -1);
}

void TestRecords::slotWriterRefusesTextsThatDoNotFit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("bytes");
    QTest::addRow("149 bytes") << QString(149, QLatin1Char('a')) << true << 149;
    QTest::addRow("150 bytes: no room for the terminator") << QString(150, QLatin1Char('a')) << false << 150;
    // Length is measured in UTF-8 bytes: 74 times é is 148 and fits, one more makes 150 and does
    // not.
    QTest::addRow("74 two-byte characters") << QString(74, QChar(0xE9)) << true << 148;
    QTest::addRow("75 two-byte characters: 150 bytes") << QString(75, QChar(0xE9)) << false << 150;
    // Three bytes would fit, but a reader stops at the first zero and would return just the a, so
    // the writer refuses the text rather than lose its end.
    QTest::addRow("a zero inside") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << false << 3;
}

void TestRecords::slotWriterRefusesTextsThatDoNotFit() {
    QFETCH(QString, text);
    QFETCH(bool, fits);
    QFETCH(int, bytes);
    WordRecord word;
    word.szTextB = text;
    SlotError error;
    const auto out = word.toBytes(&error);
    QCOMPARE(bool(out), fits);
    if (!fits) {
        QCOMPARE(error.field, QStringLiteral("szTextB"));
        QCOMPARE(error.bytes, bytes);
        // The capacity is the slot width less the terminator, and it is reported for the inner
        // zero as well, where length is not the reason.
        QCOMPARE(error.capacity, 149);
    } else {
        // A text that was accepted must come back unchanged, even at the full 149 bytes.
        QCOMPARE(WordRecord::fromBytes(*out).szTextB, text);
    }
}

void TestRecords::shortInputReadsAsZero() {
    const WordRecord word = WordRecord::fromBytes(QByteArray("partial"));
    QCOMPARE(word.szTextA, QStringLiteral("partial"));
    // The unit slot starts at 320, far past the 7 bytes given, and reads as empty.
    QCOMPARE(word.szUnit, QString());
    const ScoreRecord score = ScoreRecord::fromBytes(QByteArray(302, '\0') + "\x05");
    // The input has 303 bytes, so the day at offset 300 gets 00 00 05 and a missing fourth byte
    // taken as zero. With the low byte first that is 0x050000.
    QCOMPARE(score.nDay, 0x050000);
    QCOMPARE(score.nAnswered, 0);
}

// The width includes the terminator, so at most width - 1 bytes of UTF-8 remain.
void TestRecords::fitToSlotCutsBetweenCharacters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    QTest::addRow("fits") << QStringLiteral("abc") << 4 << QStringLiteral("abc");
    QTest::addRow("cut") << QStringLiteral("abcdef") << 4 << QStringLiteral("abc");
    // The text has 5 bytes and 4 are allowed. The second é would end at byte 5, so it is dropped
    // whole and 3 bytes are left.
    QTest::addRow("not inside a two-byte character") << QStringLiteral("aéé") << 5 << QStringLiteral("aé");
    // The emoji takes bytes 3 to 6, past the 4 allowed, and is left out entirely rather than cut
    // into an invalid sequence.
    QTest::addRow("not inside a four-byte character") << QStringLiteral("ab\U0001F600") << 5 << QStringLiteral("ab");
}

void TestRecords::fitToSlotCutsBetweenCharacters() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, expected);
    const QString cut = fitToSlot(text, width);
    QCOMPARE(cut, expected);
    // Strictly less than the width, so the result leaves room for the terminator that the slot
    // writer demands.
    QVERIFY(cut.toUtf8().size() < width);
}

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
