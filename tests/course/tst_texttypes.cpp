/*
 * Checks what is derived from a text type number, 0 to 17: font, caption, picture, settings
 * section and colour. It also checks the two list widgets that offer the colours and the pictures.
 * Lookup tests are table driven, with a _data slot supplying the rows that the slot of the same
 * name compares. The settings tests store values first and then ask by role, 1 for the first type
 * and 0 for the second. The drawing tests paint one item on a recording device and read the
 * operations back, while the layout tests show the real widget before reading item rectangles.
 */
#include "common/TestFixture.h"
#include "core/CommonTexts.h"
#include "core/Settings.h"
#include "course/ColourList.h"
#include "course/TextTypes.h"
#include "course/TypePictureList.h"
#include "platform/DC.h"
#include "platform/Resources.h"
#include "platform/devtools/RecordingPaintDevice.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <algorithm>

using namespace platform;

namespace {

// Renders the icon at the button's own icon size. QImages of different formats compare unequal
// even when their pixels match, so both this image and the expected one are converted to ARGB32.
QImage iconImage(const QAbstractButton& button, QIcon::Mode mode) {
    return button.icon().pixmap(button.iconSize(), mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Qt Test runs each private slot as a test, but a slot named like another plus _data runs before
// it to supply its rows. Renaming one of a pair without the other leaves QFETCH without its
// columns.
class TestTextTypes : public QObject {
    Q_OBJECT
private slots:
    void typeFont_data();
    void typeFont();
    void facesAreInstalled();
    void captionsAndPictures_data();
    void captionsAndPictures();
    void loadTypePicture_data();
    void loadTypePicture();
    void typeSection_data();
    void typeSection();
    void typeColour_data();
    void typeColour();
    void compareColours_data();
    void compareColours();
    void colourListKeepsTableOrder();
    void colourListDrawItem_data();
    void colourListDrawItem();
    void pictureListDrawItem_data();
    void pictureListDrawItem();
    void pictureListPaintsItsPictures();
};

// Types 14 and 15 are 30 high, while 16 and 17 share a face at 20. Types outside 14 to 17, even 99
// and -1, must still get the default face at height 20.
void TestTextTypes::typeFont_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("height");
    QTest::addRow("3") << 3 << QString(kDefaultFace) << 20;
    QTest::addRow("13") << 13 << QString(kDefaultFace) << 20;
    QTest::addRow("14") << 14 << QString(kFace14) << 30;
    QTest::addRow("15") << 15 << QString(kFace15) << 30;
    QTest::addRow("16") << 16 << QString(kFace16) << 20;
    QTest::addRow("17") << 17 << QString(kFace16) << 20;
    QTest::addRow("18") << 18 << QString(kDefaultFace) << 20;
    QTest::addRow("99") << 99 << QString(kDefaultFace) << 20;
    QTest::addRow("-1") << -1 << QString(kDefaultFace) << 20;
}

void TestTextTypes::typeFont() {
    QFETCH(int, type);
    QFETCH(QString, face);
    QFETCH(int, height);
    const TypeFont font = GetTypeFont(type);
    QCOMPARE(font.strFace, face);
    QCOMPARE(font.nHeight, height);
    QVERIFY(font.strSecond.isEmpty());
}

// Qt silently substitutes another font when a family is missing, so a wrong name would show only
// as odd-looking text. Looking each name up turns that into a failure that names the face.
void TestTextTypes::facesAreInstalled() {
    const QStringList families = QFontDatabase::families();
    for (const char* face : {kDefaultFace, kFace14, kFace15, kFace16})
        QVERIFY2(families.contains(QLatin1String(face)), face);
}

void TestTextTypes::captionsAndPictures_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("captionId");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pictureId");
    QTest::addColumn<QString>("button");
    // The position in this array is the type number, so the rows must not be reordered. The button
    // member is the type whose picture is used: types 10 and 13 borrow those of 7 and 6, and their
    // picture ids 18773 and 18760 match. A type with its own picture can still have differing ids,
    // as type 7 does with caption 18770 and picture 18773.
    const struct {
        int captionId;
        const char* caption;
        int pictureId;
        int button;
    } rows[] = {
        {18800, "English (UK)", 18800, 0},
        {18810, "English (US)", 18810, 1},
        {18830, "English (Australia)", 18830, 2},
        {18820, "English (Canada)", 18820, 3},
        {18840, "English (Ireland)", 18840, 4},
        {18750, "German (Germany)", 18750, 5},
        {18760, "German (Belgium)", 18760, 6},
        {18770, "German (Switzerland)", 18773, 7},
        {18790, "German (Austria)", 18790, 8},
        {18850, "French (France)", 18850, 9},
        {18860, "French (Switzerland)", 18773, 7},
        {18870, "Italian", 18870, 11},
        {18880, "Dutch (Netherlands)", 18883, 12},
        {18890, "Dutch (Belgium)", 18760, 6},
        {18900, "Russian", 18900, 14},
        {18910, "Spanish", 18910, 15},
        {18920, "Greek", 18920, 16},
        {18930, "Greek (Cyprus)", 18930, 17},
    };
    for (int t = 0; t < 18; ++t)
        QTest::addRow("%d", t) << t << rows[t].captionId << QString::fromUtf8(rows[t].caption) << rows[t].pictureId
                               << QStringLiteral("type%1").arg(rows[t].button);
    QTest::addRow("18") << 18 << 0 << QString() << 0 << QString();
    QTest::addRow("-1") << -1 << 0 << QString() << 0 << QString();
}

void TestTextTypes::captionsAndPictures() {
    QFETCH(int, type);
    QFETCH(int, captionId);
    QFETCH(QString, caption);
    QFETCH(int, pictureId);
    QFETCH(QString, button);
    QCOMPARE(GetTypeCaptionId(type), captionId);
    QCOMPARE(GetTypeCaption(type), caption);
    QCOMPARE(GetTypePictureId(type), pictureId);
    QCOMPARE(GetTypeButtonPictureName(type), button);
    if (pictureId != 0) {
        // The pictures exist and fit the places they are drawn in: a list item is 40 pixels high.
        const QPixmap list = loadPicture(pictureId);
        QVERIFY(!list.isNull());
        QVERIFY(list.height() <= 40);
        QVERIFY(!loadPicture(button).isNull());
    }
}

void TestTextTypes::loadTypePicture_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("picture");
    QTest::addRow("0 has its own") << 0 << QStringLiteral("type0");
    QTest::addRow("10 shows 7's") << 10 << QStringLiteral("type7");
    QTest::addRow("13 shows 6's") << 13 << QStringLiteral("type6");
    QTest::addRow("17 has its own") << 17 << QStringLiteral("type17");
}

void TestTextTypes::loadTypePicture() {
    QFETCH(int, type);
    QFETCH(QString, picture);
    QPushButton button;
    LoadTypePicture(type, &button);
    // LoadTypePicture leaves the picture's name in this property, which shows whether the type's
    // own picture or a borrowed one was chosen.
    QCOMPARE(button.property("typePicture").toString(), picture);
    const QImage expected = loadPicture(picture).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(button.iconSize(), expected.size());
    QCOMPARE(iconImage(button, QIcon::Normal), expected);
    // No disabled picture of its own: a disabled button shows the same picture, not a greyed one.
    QCOMPARE(iconImage(button, QIcon::Disabled), expected);

    // A type outside the table leaves the picture as it was.
    LoadTypePicture(18, &button);
    QCOMPARE(button.property("typePicture").toString(), picture);
    QCOMPARE(iconImage(button, QIcon::Normal), expected);
}

// -100 marks a setting left unwritten. -1 cannot serve for that, because it is itself tested as a
// type out of range.
void TestTextTypes::typeSection_data() {
    QTest::addColumn<int>("textType");       // stored in TextType, -100: not stored
    QTest::addColumn<int>("secondTextType"); // stored in SecondTextType, -100: not stored
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addRow("defaults") << -100 << -100 << QStringLiteral("TextType1") << QStringLiteral("TextType1");
    QTest::addRow("14 and 5") << 14 << 5 << QStringLiteral("TextType14") << QStringLiteral("TextType5");
    QTest::addRow("0 and 17") << 0 << 17 << QStringLiteral("TextType0") << QStringLiteral("TextType17");
    QTest::addRow("out of range") << 18 << -1 << QString() << QString();
}

void TestTextTypes::typeSection() {
    QFETCH(int, textType);
    QFETCH(int, secondTextType);
    QFETCH(QString, first);
    QFETCH(QString, second);
    TestEnvironment env;
    if (textType != -100)
        settings::writeInt(settings::TextType, textType);
    if (secondTextType != -100)
        settings::writeInt(settings::SecondTextType, secondTextType);
    // Argument 1 goes by TextType and 0 by SecondTextType. With 14 and 5 stored the results are
    // TextType14 and TextType5, so swapped roles would fail.
    QCOMPARE(GetTypeSection(1), first);
    QCOMPARE(GetTypeSection(0), second);
}

// Two lookups are involved: the role's stored type selects a section, and the role's entry in that
// section is an index from 0 to 15 into the colour table. Type 4 with index 2 gives red, and so
// does index 13, because the table holds that colour twice. Index 16 or -1 gives black, as does
// the default index 0.
void TestTextTypes::typeColour_data() {
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("type");        // stored in the role's type setting, -100: not stored (default 1)
    QTest::addColumn<int>("storedIndex"); // in the role's colour entry, -100: not stored (default 0)
    QTest::addColumn<QColor>("colour");
    const QColor black(0, 0, 0), red(255, 0, 0);
    QTest::addRow("nothing stored") << 1 << -100 << -100 << black;
    QTest::addRow("index 2") << 1 << 4 << 2 << red;
    QTest::addRow("index 13 repeats 2") << 1 << 4 << 13 << red;
    QTest::addRow("index 8") << 1 << -100 << 8 << QColor(0, 0, 255);
    QTest::addRow("index 15") << 1 << 17 << 15 << QColor(255, 200, 0);
    QTest::addRow("index 16") << 1 << 4 << 16 << black;
    QTest::addRow("index -1") << 1 << 4 << -1 << black;
    QTest::addRow("second role, index 13") << 0 << 9 << 13 << red;
    QTest::addRow("second role, index 14") << 0 << -100 << 14 << QColor(100, 200, 0);
    QTest::addRow("second role, index 16") << 0 << 9 << 16 << black;
    QTest::addRow("type out of range") << 1 << 18 << 5 << black;
}

void TestTextTypes::typeColour() {
    QFETCH(int, role);
    QFETCH(int, type);
    QFETCH(int, storedIndex);
    QFETCH(QColor, colour);
    TestEnvironment env;
    const settings::Key typeKey = role == 1 ? settings::TextType : settings::SecondTextType;
    const char* entry = role == 1 ? settings::kColourIndexA : settings::kColourIndexB;
    const char* otherEntry = role == 1 ? settings::kColourIndexB : settings::kColourIndexA;
    if (type != -100)
        settings::writeInt(typeKey, type);
    // An unwritten type setting means type 1, so the index has to go into that section to be
    // found. The range check below keeps a type such as 18 from indexing kTypeSections; nothing is
    // written then.
    const int sectionType = type == -100 ? 1 : type;
    if (storedIndex != -100 && sectionType >= 0 && sectionType < 18) {
        profile().writeInt(settings::kTypeSections[sectionType], entry, storedIndex);
        // The other role's entry of the same section must not be read.
        profile().writeInt(settings::kTypeSections[sectionType], otherEntry, 7);
    }
    QCOMPARE(GetTypeColour(role), colour);
}

// -1 means that the first colour comes before the second. The less intense colour goes first, so
// 100,0,0 precedes 255,0,0. Full red and full blue count as equally intense, and the answer is -1
// whichever of them is passed first.
void TestTextTypes::compareColours_data() {
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<int>("order");
    QTest::addRow("equal") << QColor(0, 255, 100) << QColor(0, 255, 100) << 0;
    QTest::addRow("index 2 and 13") << QColor(255, 0, 0) << QColor(255, 0, 0) << 0;
    QTest::addRow("darker first") << QColor(100, 0, 0) << QColor(255, 0, 0) << -1;
    QTest::addRow("brighter after") << QColor(255, 200, 0) << QColor(0, 255, 100) << 1;
    QTest::addRow("blue before red") << QColor(0, 0, 255) << QColor(255, 0, 0) << -1;
    QTest::addRow("green before blue") << QColor(0, 255, 0) << QColor(0, 0, 255) << -1;
    // Either of two colours of the same intensity may come first: the comparison is not a sort order.
    QTest::addRow("red before blue too") << QColor(255, 0, 0) << QColor(0, 0, 255) << -1;
    QTest::addRow("same intensity, no larger part") << QColor(0, 0, 0) << QColor(0, 0, 0) << 0;
}

void TestTextTypes::compareColours() {
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(int, order);
    CColourList list;
    QCOMPARE(list.CompareItem(first.rgb(), second.rgb()), order);
    // Black comes before every other colour of the table, whichever side it is on.
    for (QRgb c : typeColourTable()) {
        if (c == qRgb(0, 0, 0))
            continue;
        QCOMPARE(list.CompareItem(qRgb(0, 0, 0), c), -1);
        QCOMPARE(list.CompareItem(c, qRgb(0, 0, 0)), 1);
    }
}

// Row i has to hold table colour i and report index i. Sorting the rows by CompareItem could break
// both.
void TestTextTypes::colourListKeepsTableOrder() {
    CColourList list;
    list.FillColours();
    QCOMPARE(list.count(), 16);
    for (int i = 0; i < 16; ++i) {
        QCOMPARE(list.GetItemData(i), typeColourTable()[std::size_t(i)]);
        QCOMPARE(list.colourIndexAt(i), i);
    }
    // Rows 2 and 13 hold the same colour, so an index cannot be recovered by searching for the
    // colour; it has to come from the row.
    QCOMPARE(list.GetItemData(13), list.GetItemData(2));
    QCOMPARE(list.colourIndexAt(16), -1);
    // The 16 rows of 20 pixels take 320, so a height of 400 holds them without scrolling and row 5
    // starts at 100.
    list.resize(120, 400);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QCOMPARE(list.visualItemRect(list.item(0)).height(), 20);
    QCOMPARE(list.visualItemRect(list.item(5)).top(), 5 * 20);
}

void TestTextTypes::colourListDrawItem_data() {
    QTest::addColumn<bool>("focus");
    QTest::addRow("without focus") << false;
    QTest::addRow("with focus") << true;
}

void TestTextTypes::colourListDrawItem() {
    QFETCH(bool, focus);
    CColourList list;
    RecordingPaintDevice device(QSize(200, 200));
    QPainter painter(&device);
    CDC dc(&painter);
    const QRect item(10, 40, 100, 20);
    list.DrawItem(&dc, item, qRgb(255, 0, 200), focus);
    painter.end();
    const QList<RecordingPaintDevice::Op> rects = device.ops(RecordingPaintDevice::Rect);
    QVERIFY(!rects.isEmpty());
    // The swatch is the item less 2 pixels on each side: 10,40 sized 100 by 20 becomes 12,42 sized
    // 96 by 16.
    QCOMPARE(rects.first().device, QRectF(12, 42, 96, 16));
    QCOMPARE(rects.first().colour, QColor(255, 0, 200));
    // The focus rectangle covers the whole item.
    const bool framed = std::any_of(device.ops().begin(), device.ops().end(), [&](const auto& op) {
        // A one-pixel outline around the item is recorded one short in width and height, here 99
        // by 19. One pixel is therefore added on the right and bottom before comparing with 100 by
        // 20.
        return op.kind != RecordingPaintDevice::Text && op.device.toAlignedRect().adjusted(0, 0, 1, 1) == item;
    });
    QCOMPARE(framed, focus);
}

// The item data is a picture id, and the picture is drawn at its own size from the item's top-left
// corner. A 60 by 40 picture stays that size in an item 200 wide, while an item of 30 by 20 cuts
// it off. In the last row 0x10000 + 18760 is 84296, whose low 16 bits are 18760 again.
void TestTextTypes::pictureListDrawItem_data() {
    QTest::addColumn<QRect>("item");
    QTest::addColumn<quint64>("data");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QRectF>("drawn");
    QTest::addRow("wide item") << QRect(0, 80, 200, 40) << quint64(18773) << QStringLiteral("18773")
                               << QRectF(0, 80, 60, 40);
    QTest::addRow("small item clips") << QRect(5, 7, 30, 20) << quint64(18800) << QStringLiteral("18800")
                                      << QRectF(5, 7, 30, 20);
    QTest::addRow("id in the low 16 bits")
        << QRect(0, 0, 100, 40) << quint64(0x10000 + 18760) << QStringLiteral("18760") << QRectF(0, 0, 60, 40);
}

void TestTextTypes::pictureListDrawItem() {
    QFETCH(QRect, item);
    QFETCH(quint64, data);
    QFETCH(QString, picture);
    QFETCH(QRectF, drawn);
    CTypePictureList list;
    for (bool focus : {false, true}) {
        RecordingPaintDevice device(QSize(300, 300));
        QPainter painter(&device);
        CDC dc(&painter);
        list.DrawItem(&dc, item, quintptr(data), focus);
        painter.end();
        const QList<RecordingPaintDevice::Op> pictures = device.pictures();
        QCOMPARE(pictures.size(), 1);
        QCOMPARE(pictures.first().picture, picture);
        QCOMPARE(pictures.first().device, drawn);
        const bool framed = std::any_of(device.ops().begin(), device.ops().end(), [&](const auto& op) {
            return op.kind != RecordingPaintDevice::Picture && op.device.toAlignedRect().adjusted(0, 0, 1, 1) == item;
        });
        QCOMPARE(framed, focus);
    }
    // Pictures have no order among themselves, so CompareItem gives 0 both ways round.
    QCOMPARE(list.CompareItem(18800, 18930), 0);
    QCOMPARE(list.CompareItem(18930, 18800), 0);
}

void TestTextTypes::pictureListPaintsItsPictures() {
    CTypePictureList list;
    list.FillTypePictures();
    QCOMPARE(list.count(), 18);
    // The row number is the type number even where types share a picture: rows 7 and 10 both carry
    // 18773.
    for (int t = 0; t < 18; ++t)
        QCOMPARE(list.GetItemData(t), quintptr(GetTypePictureId(t)));
    // The 18 rows of 40 pixels need 720, so at this height row 9 is in view without scrolling and
    // appears in the grab.
    list.resize(160, 18 * 40 + 10);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QCOMPARE(list.visualItemRect(list.item(1)).height(), 40);
    // Item 9 shows type 9's picture at its top-left corner, unscaled.
    const QRect item = list.visualItemRect(list.item(9));
    QCOMPARE(item.top(), 9 * 40);
    // The viewport is grabbed and not the whole list, because visualItemRect gives viewport
    // coordinates and the list's frame would shift them.
    const QImage shot = list.viewport()->grab().toImage();
    const QImage picture = loadPicture(GetTypePictureId(9)).toImage();
    for (const QPoint p : {QPoint(3, 3), QPoint(30, 20), QPoint(50, 30)})
        QCOMPARE(QColor(shot.pixel(item.topLeft() + p)), QColor(picture.pixel(p)));
}

// QTEST_MAIN creates the application object that fonts, pixmaps and widgets need. The moc file is
// included because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestTextTypes)
#include "tst_texttypes.moc"
