/*
 * Two routes lead to the page under test: paintedPage() draws through the view and lists the
 * recorded operations, while layoutForScreen() calls layoutCoursePage() and hands back its items
 * and fonts. Neither takes page content as an argument; both find it through the stored settings
 * and the files of the current TestEnvironment. A test therefore creates the environment and
 * stores its directories first, then writes the unit, recordings and settings, and only then asks
 * for a page. Depth runs downward as negative y, so "100,-110" lies 110 units below the top. Only
 * the pageY0() table needs no environment.
 */
#include "common/TestFiles.h"
#include "common/TestFixture.h"
#include "core/Settings.h"
#include "course/CoursePage.h"
#include "course/CoursePosition.h"
#include "course/CourseTextView.h"
#include "data/CourseNames.h"
#include "data/Records.h"
#include "platform/DC.h"
#include "platform/LogFont.h"
#include "platform/Profile.h"
#include "platform/devtools/RecordingPaintDevice.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTest>

// The course page: what the course text view draws for a record, painted through the view into the recording
// paint device (logical coordinates as the view gives them to its device context), and its fonts and colours.
class TestCoursePage : public QObject {
    Q_OBJECT
private slots:
    void pageOfARecordWithoutEntriesThreeAndFour();
    void secondBlockOnATallScreen();
    // Qt Test pairs a slot with the slot of the same name plus "_data" and runs it once per row
    // added there, so renaming one of the two without the other loses the rows.
    void secondBlockDepth_data();
    void secondBlockDepth();
    void textsNeverOverlap_data();
    void textsNeverOverlap();
    void displayToggles_data();
    void displayToggles();
    void recordBeyondTheUnitDrawsRecordZero();
    void entryFont_data();
    void entryFont();
    void typeFontsAndColours();
    void missingUnitDrawsOnlyMargins();
};

namespace {

// One entry of a record: its text, the two typed texts in the slot of text type 1 (English), its sound key.
struct Entry {
    QString text;
    // Drawn in the second block, beside the number of the entry. The empty default lets a test
    // give an entry its text alone.
    QString first = {};
    // Drawn in the first block, as the line below the entry text.
    QString second = {};
    // Becomes part of the recording's file name, so it must equal the key given to
    // writeRecording() for the icons to appear.
    QString key = {};
};

UnitRecord makeRecord(const QList<Entry>& entries) {
    UnitRecord record;
    // The typed texts are stored per text type. They go into the slot of type 1 because that is
    // the first type when no setting says otherwise.
    const int slot = typedTextSlot(1);
    // A record holds four entries: a longer list is cut off after the fourth, and a shorter one
    // leaves the remaining fields as UnitRecord creates them.
    for (int i = 0; i < entries.size() && i < 4; ++i) {
        record.entryText[i] = entries[i].text;
        record.typedText1[slot][i] = entries[i].first;
        record.typedText2[slot][i] = entries[i].second;
        record.soundKey[i] = entries[i].key;
    }
    return record;
}

// A first course of one unit "animales" with the given records; its unit folder in the course folder.
void writeUnit(const TestEnvironment& env, const QList<UnitRecord>& records) {
    CatalogueRecord unit;
    // Every title slot gets the same text, so the result does not depend on which one is read.
    for (QString& title : unit.titles)
        title = QStringLiteral("Animals");
    // The stem names both the unit's data file and its recordings folder; the folder name is
    // spelled out again below and in writeRecording(), so all three must change together.
    unit.stem = QStringLiteral("animales");
    writeFile(env.programDirectory() + QLatin1String(kFirstCatalogueName), *unit.toBytes());
    // The unit file is simply its records one after another with nothing in front, so the position
    // in the list is the record index.
    QByteArray bytes;
    for (const UnitRecord& r : records)
        bytes += *r.toBytes();
    writeFile(env.programDirectory() + QLatin1String(kDataFolder) + unit.stem + QLatin1String(kUnitFileExtension),
              bytes);
    QDir().mkpath(env.courseDirectory() + QStringLiteral("/animales"));
}

void writeRecording(const TestEnvironment& env, const QString& infix, const QString& key) {
    // The four bytes are no playable sound, yet the tests expect icons for such files: the page
    // needs the recording to be there, not to be sound.
    writeFile(env.courseDirectory() + QStringLiteral("/animales/") + infix + key + QLatin1String(kSoundExtension),
              QByteArray("RIFF"));
}

// The record used by most cases: entries 1 and 2 with texts, typed texts and recordings (A and B for entry 1, B
// alone for entry 2), entries 3 and 4 empty.
void writeTwoEntryRecord(const TestEnvironment& env) {
    writeUnit(env, {makeRecord({{QStringLiteral("Tengo un gato."), QStringLiteral("I have a cat."),
                                 QStringLiteral("I-have a cat."), QStringLiteral("k1")},
                                {QStringLiteral("El gato duerme."), QStringLiteral("The cat sleeps."),
                                 QStringLiteral("The cat is sleeping."), QStringLiteral("k2")}})});
    // Entry 1 has both recordings and is expected to show pictures 703 and 704; entry 2 has only B
    // and shows 704 alone, still in the column at x 80.
    writeRecording(env, QLatin1String(kRecordingInfixA), QStringLiteral("k1"));
    writeRecording(env, QLatin1String(kRecordingInfixB), QStringLiteral("k1"));
    writeRecording(env, QLatin1String(kRecordingInfixB), QStringLiteral("k2"));
}

// What the view drew, one line per text or picture: "text X,Y |TEXT|" or "picture NAME X,Y", at the logical
// top-left corner the view gave its device context.
QStringList paintedPage() {
    // A new view for each call, so whatever the test has stored up to this point is what gets
    // drawn.
    CCourseTextView view;
    view.OnInitialUpdate();
    platform::RecordingPaintDevice device(QSize(1024, 768));
    QPainter painter(&device);
    platform::CDC dc(&painter);
    // The view sets up the device context's mapping here, before OnDraw() uses it; the logical
    // coordinates compared by the tests depend on that order.
    view.OnPrepareDC(&dc, nullptr);
    view.OnDraw(&dc);
    // Painting is finished before the recorded operations are read.
    painter.end();
    QStringList lines;
    for (const platform::RecordingPaintDevice::Op& op : device.ops()) {
        // Recorded positions are fractional; toPoint() rounds them to the nearest whole unit, so
        // the expected strings hold integers.
        const QPoint at = op.logical.topLeft().toPoint();
        if (op.kind == platform::RecordingPaintDevice::Text)
            lines << QStringLiteral("text %1,%2 |%3|").arg(at.x()).arg(at.y()).arg(op.text);
        else if (op.kind == platform::RecordingPaintDevice::Picture)
            lines << QStringLiteral("picture %1 %2,%3").arg(op.picture).arg(at.x()).arg(at.y());
    }
    return lines;
}

// Keeps the order of the items and includes blank texts, so first() of the result is the text of
// entry 1, and an empty entry still counts.
QStringList textsOf(const CoursePage& page) {
    QStringList texts;
    for (const PageItem& item : page.items) {
        if (item.kind == PageItem::Text)
            texts << item.text;
    }
    return texts;
}

// Matches the whole text, including the blank that the page puts in front: " 1", not "1". Of
// several equal texts the first is returned, and null if there is none. The pointer leads into
// page.items, so the page must outlive it and stay unchanged.
const PageItem* itemWithText(const CoursePage& page, const QString& text) {
    for (const PageItem& item : page.items) {
        if (item.kind == PageItem::Text && item.text == text)
            return &item;
    }
    return nullptr;
}

// The page of the stored position.
CoursePage layoutForScreen(int height) {
    // Constructed on each call, so it picks up the settings as they are now. The record index is
    // passed on as stored, even beyond the unit; choosing the record to draw is left to the
    // layout.
    const CoursePosition position;
    CoursePageInput input;
    input.screenHeight = height;
    // The expected font heights rest on this value: a size text of 20 becomes MulDiv(20, 144, 96)
    // = 30.
    input.logPixelsY = 96;
    input.unit = position.unit();
    input.record = position.record();
    return layoutCoursePage(input);
}

} // namespace

void TestCoursePage::pageOfARecordWithoutEntriesThreeAndFour() {
    TestEnvironment env;
    env.storeDirectories();
    env.setScreen(800, 600);
    writeTwoEntryRecord(env);

    // TextType 1 (picture 18810) and the second type's picture of type 0 (18800) by default; y0 = 500.
    const QStringList expected = {
        QStringLiteral("text 100,0 | Tengo un gato.|"),
        QStringLiteral("picture 701 0,-115"),
        QStringLiteral("picture 18800 40,-115"),
        QStringLiteral("text 100,-110 | I-have a cat.|"),
        QStringLiteral("text 100,-190 | El gato duerme.|"),
        QStringLiteral("picture 701 0,-305"),
        QStringLiteral("picture 18800 40,-305"),
        QStringLiteral("text 100,-300 | The cat is sleeping.|"),
        QStringLiteral("text 100,-380 | |"),
        QStringLiteral("text 100,-570 | |"),
        QStringLiteral("picture 18810 130,-550"),
        QStringLiteral("text 180,-540 | I have a cat.|"),
        QStringLiteral("picture 18810 130,-620"),
        QStringLiteral("text 180,-610 | The cat sleeps.|"),
        QStringLiteral("picture 703 30,-555"),
        QStringLiteral("picture 704 80,-555"),
        QStringLiteral("text 0,-550 | 1|"),
        QStringLiteral("picture 704 80,-625"),
        QStringLiteral("text 0,-620 | 2|"),
    };
    // Comparing the whole list fixes the drawing order as well as the positions, and an additional
    // or missing item fails too.
    QCOMPARE(paintedPage(), expected);
}

void TestCoursePage::secondBlockOnATallScreen() {
    TestEnvironment env;
    env.storeDirectories();
    env.setScreen(1280, 1024);
    // Entry 3 has text, and although entry 4 is empty the expected depth is the one for a full
    // page. With the factor for an empty one it would be 1024 * 500 / 600 = 853 instead of 956.
    writeUnit(env, {makeRecord({{QStringLiteral("Uno"), QStringLiteral("One"), QString(), QStringLiteral("k1")},
                                {QStringLiteral("Dos")},
                                {QStringLiteral("Tres")}})});
    writeRecording(env, QLatin1String(kRecordingInfixA), QStringLiteral("k1"));

    // y0 = MulDiv(1024, 560, 600) = 956: the typed text of entry 1 at depth 1026, its icon and label at 1006.
    const QStringList page = paintedPage();
    // The same offsets as on the 600 high screen, now from 956: picture and number at 956 + 50 =
    // 1006, typed text at 956 + 40 = 996, recording icon at 956 + 55 = 1011.
    QVERIFY2(page.contains(QStringLiteral("picture 18810 130,-1006")), qPrintable(page.join('\n')));
    QVERIFY(page.contains(QStringLiteral("text 180,-996 | One|")));
    QVERIFY(page.contains(QStringLiteral("picture 703 30,-1011")));
    QVERIFY(page.contains(QStringLiteral("text 0,-1006 | 1|")));
    QCOMPARE(layoutForScreen(1024).y0, 956);
}

void TestCoursePage::secondBlockDepth_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<int>("y0");
    // The rows for 400, 479, 768 and 1024 follow the height times 500 / 600 when empty and 560 /
    // 600 when full, rounded: 400 gives 333 and 373. The rows from 480 to 767 do not scale that
    // way: 480 empty would give 400 but is 450, and 767 full would give 716 but is 560. The
    // heights sit on both sides of 480, 600 and 768 to pin down where the rule changes.
    QTest::addRow("400 empty") << 400 << true << 333;
    QTest::addRow("400 full") << 400 << false << 373;
    QTest::addRow("479 full") << 479 << false << 447;
    QTest::addRow("480 empty") << 480 << true << 450;
    QTest::addRow("599 full") << 599 << false << 500;
    QTest::addRow("600 empty") << 600 << true << 500;
    QTest::addRow("767 full") << 767 << false << 560;
    QTest::addRow("768 empty") << 768 << true << 640;
    QTest::addRow("768 full") << 768 << false << 717;
    QTest::addRow("1024 full") << 1024 << false << 956;
}

void TestCoursePage::secondBlockDepth() {
    QFETCH(int, height);
    QFETCH(bool, empty);
    QFETCH(int, y0);
    QCOMPARE(pageY0(height, empty), y0);
}

void TestCoursePage::textsNeverOverlap_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("zoom");
    for (const QSize screen : {QSize(640, 480), QSize(800, 600), QSize(1024, 768), QSize(1280, 1024)})
        for (int zoom : {50, 100, 200, 300})
            QTest::addRow("%dx%d at %d %%", screen.width(), screen.height(), zoom)
                << screen.width() << screen.height() << zoom;
}

// A record of four entries, each with both typed texts and a recording: no text the view draws lies over another
// (device rectangles of the texts as measured in their fonts). The second block starts where the screen height puts
// it unless it would reach into the first block.
void TestCoursePage::textsNeverOverlap() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, zoom);
    TestEnvironment env;
    env.storeDirectories();
    env.setScreen(width, height);
    QList<Entry> entries;
    // The texts differ by number and by wording, so a failure message tells which two lines
    // collided.
    for (int j = 1; j <= 4; ++j)
        entries.append({QStringLiteral("Frase número %1.").arg(j), QStringLiteral("Sentence number %1.").arg(j),
                        QStringLiteral("Sen-tence num-ber %1.").arg(j), QStringLiteral("k%1").arg(j)});
    writeUnit(env, {makeRecord(entries)});
    for (int j = 1; j <= 4; ++j)
        writeRecording(env, QLatin1String(kRecordingInfixA), QStringLiteral("k%1").arg(j));

    CCourseTextView view;
    view.OnInitialUpdate();
    // The zoom must be set before OnPrepareDC(), which prepares the mapping that the device
    // rectangles below come from.
    view.SetZoom(zoom);
    platform::RecordingPaintDevice device(QSize(width, height));
    QPainter painter(&device);
    platform::CDC dc(&painter);
    view.OnPrepareDC(&dc, nullptr);
    view.OnDraw(&dc);
    painter.end();
    QList<platform::RecordingPaintDevice::Op> texts;
    // Blank texts are left out, since a blank lying over another text hides nothing.
    for (const platform::RecordingPaintDevice::Op& op : device.ops())
        if (op.kind == platform::RecordingPaintDevice::Text && !op.text.trimmed().isEmpty())
            texts.append(op);
    // Without this count the loops below would pass on a page that drew nothing. With 16 texts
    // they compare 120 pairs.
    QCOMPARE(texts.size(), 16); // four entries, their second lines, their translations and their numbers
    for (int a = 0; a < texts.size(); ++a)
        for (int b = a + 1; b < texts.size(); ++b)
            QVERIFY2(!texts[a].device.intersects(texts[b].device),
                     qPrintable(QStringLiteral("|%1| over |%2|").arg(texts[a].text, texts[b].text)));
    // The fourth entry starts at 3 * 190 = 570 and its second line at 680. On a 768 high screen
    // the second block starts at 717 and clears it; on lower screens the block may have to move
    // down, so there only the lower bound is checked.
    const int y0 = layoutForScreen(height).y0;
    QVERIFY(y0 >= pageY0(height, false));
    if (height >= 768)
        QCOMPARE(y0, pageY0(height, false)); // room enough: the second block where the screen height puts it
}

void TestCoursePage::displayToggles_data() {
    QTest::addColumn<int>("showSecond"); // -1: not stored
    QTest::addColumn<int>("showFirst");
    QTest::addColumn<bool>("secondLines");
    QTest::addColumn<bool>("firstBlock");
    // A setting of -1 is not written at all, so this row shows that both parts are drawn by
    // default.
    QTest::addRow("defaults") << -1 << -1 << true << true;
    // The value 5 separates the two settings: the second lines are still drawn with it, while the
    // first block is hidden. They cannot share one test for "on".
    QTest::addRow("second 5 still draws") << 5 << 1 << true << true;
    QTest::addRow("first 5 hides the block") << 1 << 5 << true << false;
    QTest::addRow("both 0") << 0 << 0 << false << false;
}

void TestCoursePage::displayToggles() {
    QFETCH(int, showSecond);
    QFETCH(int, showFirst);
    QFETCH(bool, secondLines);
    QFETCH(bool, firstBlock);
    TestEnvironment env;
    env.storeDirectories();
    writeTwoEntryRecord(env);
    if (showSecond >= 0)
        settings::writeInt(settings::ShowSecondTexts, showSecond);
    if (showFirst >= 0)
        settings::writeInt(settings::ShowFirstTexts, showFirst);

    const QStringList page = paintedPage();
    QCOMPARE(page.contains(QStringLiteral("text 100,-110 | I-have a cat.|")), secondLines);
    // The picture beside the second line comes and goes with its text.
    QCOMPARE(page.contains(QStringLiteral("picture 701 0,-115")), secondLines);
    // The environment's own screen is used here, where y0 is 450: the typed text stands at 450 +
    // 40 = 490 and the recording icon at 450 + 55 = 505.
    QCOMPARE(page.contains(QStringLiteral("text 180,-490 | I have a cat.|")), firstBlock);
    // The entry texts and the recording icons do not depend on the toggles.
    QVERIFY(page.contains(QStringLiteral("text 100,0 | Tengo un gato.|")));
    QVERIFY(page.contains(QStringLiteral("picture 703 30,-505")));
}

void TestCoursePage::recordBeyondTheUnitDrawsRecordZero() {
    TestEnvironment env;
    env.storeDirectories();
    writeUnit(env, {makeRecord({{QStringLiteral("Primero")}}), makeRecord({{QStringLiteral("Segundo")}})});
    // The unit has records 0 and 1 only. Index 7 falls back to record 0, not to the last one.
    settings::writeInt(settings::RecordIndex1, 7);
    const CoursePage page = layoutForScreen(480);
    QCOMPARE(page.record, 0);
    QCOMPARE(textsOf(page).first(), QStringLiteral(" Primero"));
    // A valid index is still honoured, which shows that the fallback above does not apply to every
    // index.
    settings::writeInt(settings::RecordIndex1, 1);
    QCOMPARE(textsOf(layoutForScreen(480)).first(), QStringLiteral(" Segundo"));
}

void TestCoursePage::entryFont_data() {
    QTest::addColumn<bool>("storeFont");
    QTest::addColumn<bool>("storeColour");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("height");
    QTest::addColumn<QColor>("colour");
    QTest::addRow("nothing stored") << false << false << QStringLiteral("Liberation Serif") << 60
                                    << QColor(128, 0, 255);
    QTest::addRow("font and colour") << true << true << QStringLiteral("DejaVu Serif") << 44 << QColor(0, 128, 0);
    QTest::addRow("font alone") << true << false << QStringLiteral("DejaVu Serif") << 44 << QColor(128, 0, 255);
    // A stored colour counts only together with a stored font: here green is stored, yet the
    // default colour is expected.
    QTest::addRow("colour alone") << false << true << QStringLiteral("Liberation Serif") << 60 << QColor(128, 0, 255);
}

void TestCoursePage::entryFont() {
    QFETCH(bool, storeFont);
    QFETCH(bool, storeColour);
    QFETCH(QString, face);
    QFETCH(int, height);
    QFETCH(QColor, colour);
    TestEnvironment env;
    env.storeDirectories();
    writeTwoEntryRecord(env);
    if (storeFont) {
        const QByteArray font = platform::LogFont::make(QStringLiteral("DejaVu Serif"), 44).toBytes();
        // The 60 is the length of the font block in bytes; it has nothing to do with the default
        // font height of 60 in the rows above.
        platform::profile().writeBlock(settings::TextFont.section, settings::TextFont.entry, font.constData(), 60);
    }
    if (storeColour) {
        // One byte each for red, green and blue, then one left at zero; this reads back as
        // QColor(0, 128, 0). The cast is needed where char is signed, because 128 does not fit
        // there and braces forbid the narrowing.
        const char green[4] = {0, char(128), 0, 0};
        platform::profile().writeBlock(settings::TextColour.section, settings::TextColour.entry, green, 4);
    }

    const CoursePage page = layoutForScreen(480);
    QCOMPARE(page.entryFont.faceName(), face);
    QCOMPARE(page.entryFont.lfHeight, height);
    QCOMPARE(page.entryFont.lfWeight, 400);
    const PageItem* entry = itemWithText(page, QStringLiteral(" Tengo un gato."));
    QVERIFY(entry);
    QCOMPARE(entry->font, PageFont::Entry);
    QCOMPARE(entry->colour, colour);
}

void TestCoursePage::typeFontsAndColours() {
    TestEnvironment env;
    env.storeDirectories();
    writeTwoEntryRecord(env);
    // The second type (Spanish) gives the second lines their font, colour and picture; their texts stay the second
    // typed texts in the slot of the first type (English).
    settings::writeInt(settings::SecondTextType, 15);
    // Entries ending in A are read from the section of the first type and those ending in B from
    // the section of the second, here 1 and 15. Sizes are stored as text, colours as an index.
    platform::profile().writeString("TextType1", "TypeFaceA", QStringLiteral("DejaVu Serif"));
    platform::profile().writeString("TextType1", "TypeSizeA", QStringLiteral("20"));
    platform::profile().writeInt("TextType1", "ColourIndexA", 13);
    platform::profile().writeInt("TextType15", "ColourIndexB", 8);
    platform::profile().writeString("TextType15", "TypeFaceB", QStringLiteral("Liberation Sans"));

    const CoursePage page = layoutForScreen(480);
    QCOMPARE(page.fontA.faceName(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(page.fontA.lfHeight, 30); // MulDiv(20, 144, 96)
    QCOMPARE(page.fontA.lfQuality, 2);
    QCOMPARE(page.fontA.lfPitchAndFamily, 2);
    QCOMPARE(page.fontB.faceName(), QStringLiteral("Liberation Sans"));
    // No size is stored for type 15, so 24 applies: MulDiv(24, 144, 96) = 36.
    QCOMPARE(page.fontB.lfHeight, 36); // the default size text, 24
    QCOMPARE(page.labelFont.lfHeight, 25);
    QCOMPARE(page.labelFont.lfWeight, 700);

    const PageItem* first = itemWithText(page, QStringLiteral(" I have a cat."));
    const PageItem* second = itemWithText(page, QStringLiteral(" I-have a cat."));
    const PageItem* label = itemWithText(page, QStringLiteral(" 1"));
    // Stops the test here if a text was not found, before the pointers are used.
    QVERIFY(first && second && label);
    QCOMPARE(first->font, PageFont::TypeA);
    QCOMPARE(first->colour, QColor(255, 0, 0));
    QCOMPARE(second->font, PageFont::TypeB);
    QCOMPARE(second->colour, QColor(0, 0, 255));
    QCOMPARE(label->font, PageFont::Label);
    // The number label has a font of its own but is expected in the same red as the first type's
    // text.
    QCOMPARE(label->colour, QColor(255, 0, 0));
    // The mark of the second line shows the second type's picture.
    bool spanishMark = false;
    // Type 15 has picture 18910, so the picture number is not 18800 plus ten per type, which would
    // give 18950.
    for (const PageItem& item : page.items)
        spanishMark = spanishMark || (item.kind == PageItem::Picture && item.pictureId == 18910);
    QVERIFY(spanishMark);
}

void TestCoursePage::missingUnitDrawsOnlyMargins() {
    TestEnvironment env;
    env.storeDirectories();
    const CoursePage page = layoutForScreen(480);
    // With no unit written, each of the four entries still yields its single blank text.
    QCOMPARE(textsOf(page), QStringList(4, QStringLiteral(" ")));
    // Four items in all, the same number as the texts, so there are no pictures.
    QCOMPARE(page.items.size(), 4);
}

// Creates the application object before the tests run. The class is declared in a source file, so
// the moc output has to be included after it.
QTEST_MAIN(TestCoursePage)
#include "tst_coursepage.moc"
