/*
 * Checks a GDI-style device context that draws through a QPainter, and the font record selected
 * into it. Several tests paint on a white QImage, end the painter and read pixels back; others
 * compare mapped coordinates, or what a recording or observing device was told. Drawing calls take
 * logical units, often with y pointing up, while the pixels read back are in device units with y
 * pointing down. The font tests cover the byte layout, truncated input and the two meanings of the
 * sign of the height.
 */
#include "common/TestFixture.h"
#include "platform/DC.h"
#include "platform/DrawingObserver.h"
#include "platform/LogFont.h"
#include "platform/Resources.h"
#include "platform/devtools/RecordingPaintDevice.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace platform;

namespace {

// A real image that also observes: the device context tells it and still draws on it.
class ObservingImage : public QImage, public DrawingObserver {
public:
    ObservingImage()
        : QImage(200, 200, QImage::Format_RGB32) {
        fill(Qt::white);
    }
    // Keeps the rectangle as it arrives, in logical units. The text is ignored; the font height
    // shows which font was selected at the time of the call.
    void aboutToDraw(const QRectF& logical, const QString&, const LogFont& font) override {
        told.append(logical);
        heights.append(font.lfHeight);
    }
    QList<QRectF> told;
    QList<int> heights;
};

} // namespace

class TestDC : public QObject {
    Q_OBJECT
private slots:
    void mulDiv_data();
    void mulDiv();
    void anisotropicMapping();
    void loMetricIsTenthsOfAMillimetre();
    void thinFillsCoverAPixel();
    void textIsUprightInYUpMapping();
    void negativeHeightDrawsDownwardUnmirrored();
    void recordingDeviceLogsLogicalCoordinates();
    void observingImageIsToldAndDrawnOn();
    void logFontRoundTrip();
    void shortLogFontIsNeverReadBeyondItsEnd();
    void logFontHeightIsTheCellHeight();
};

void TestDC::mulDiv_data() {
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("expected");
    QTest::addRow("3 of 4") << 3 << 100 << 4 << 75;
    QTest::addRow("2 of 3 rounds up") << 2 << 100 << 3 << 67;
    QTest::addRow("1 of 3 rounds down") << 1 << 100 << 3 << 33;
    // A zero divisor yields -1 rather than a division fault, so a caller cannot tell it from a
    // true result of -1, as in the negative row below.
    QTest::addRow("zero divisor") << 5 << 100 << 0 << -1;
    QTest::addRow("half away from zero") << 1 << 1 << 2 << 1;
    QTest::addRow("negative half away from zero") << -1 << 1 << 2 << -1;
    // The product, 6,000,000,000, does not fit in 32 bits although the quotient does, so the
    // multiplication has to be done in a wider type.
    QTest::addRow("64-bit product") << 2000000000 << 3 << 4 << 1500000000;
    // 127 * 300 / 128 = 297.66, which rounds up to 298; the next row is 573440 / 600 = 955.73,
    // giving 956.
    QTest::addRow("wave bar") << 127 << 300 << 128 << 298;
    QTest::addRow("screen y0") << 1024 << 560 << 600 << 956;
}

void TestDC::mulDiv() {
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, expected);
    QCOMPARE(MulDiv(a, b, c), expected);
}

void TestDC::anisotropicMapping() {
    QImage image(100, 100, QImage::Format_RGB32);
    QPainter p(&image);
    CDC dc(&p);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(50, 50);
    dc.SetViewportExt(38, -38); // 50 units a centimetre at 38 pixels, y upward
    dc.SetViewportOrg(10, 20);
    // The scale is 38 / 50 = 0.76 with y negated: 100 * 0.76 = 76 and -190 * -0.76 = 144.4. The
    // viewport origin is added after scaling.
    QCOMPARE(dc.LPtoDP(QPointF(100, -190)), QPointF(10 + 76, 20 + 144.4));
    // The fraction has to survive the way there and back: -570 maps to 20 + 433.2, and rounding
    // that to a whole pixel would not return -570.
    QCOMPARE(dc.DPtoLP(dc.LPtoDP(QPointF(130, -570))), QPointF(130, -570));
    // A logical rectangle that runs up maps to a normalised device one.
    QCOMPARE(dc.LPtoDP(QRect(0, 0, 50, -50)), QRect(10, 20, 38, 38));
}

void TestDC::loMetricIsTenthsOfAMillimetre() {
    TestEnvironment env;
    env.setScreen(1000, 1000, 17, 40);
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    CDC dc(&p);
    dc.SetMapMode(MM_LOMETRIC);
    dc.SelectBrush(QBrush(Qt::red));
    // The y axis points up in this mode, so the negative height is what makes the square run down
    // the image.
    dc.PatBlt(0, 0, 100, -100); // one centimetre square, downward from the top
    p.end();
    // 100 units are 10 mm, which come to 40 pixels here: 20 and 38 lie inside the square, 41 just
    // outside. The edge pixels themselves are not tested, which leaves room for rounding.
    QCOMPARE(QColor(image.pixel(20, 20)), QColor(Qt::red));
    QCOMPARE(QColor(image.pixel(38, 38)), QColor(Qt::red));
    QCOMPARE(QColor(image.pixel(41, 20)), QColor(Qt::white));
    QCOMPARE(QColor(image.pixel(20, 41)), QColor(Qt::white));
}

void TestDC::thinFillsCoverAPixel() {
    // One unit of 0.1 mm is a third of a pixel: the line still shows, one pixel high.
    TestEnvironment env;
    env.setScreen(1000, 1000, 17, 38);
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    CDC dc(&p);
    dc.SetMapMode(MM_LOMETRIC);
    dc.SelectBrush(QBrush(Qt::black));
    // The line lands at 100 * 0.38 = 38 pixels down and is only 0.38 pixel high. Its 200 units
    // reach 76 pixels across, so the column counted below crosses it.
    dc.PatBlt(0, -100, 200, 1);
    // This would land on row 57, the one checked at the end. Widening thin fills to a pixel must
    // not give ink to a fill of zero width.
    dc.PatBlt(0, -150, 0, 1); // no extent: nothing
    p.end();
    int rows = 0;
    for (int y = 0; y < 100; ++y)
        rows += QColor(image.pixel(10, y)) == QColor(Qt::black);
    QCOMPARE(rows, 1);
    QCOMPARE(QColor(image.pixel(0, 57)), QColor(Qt::white));
}

void TestDC::textIsUprightInYUpMapping() {
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    CDC dc(&p);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(1, -1);
    dc.SetViewportOrg(0, 0);
    dc.SetBkMode(TRANSPARENT);
    dc.SelectFont(LogFont::make(QStringLiteral("DejaVu Sans"), 40));
    // With a scale of 1 and y negated, the top of the text cell falls on device row 50.
    dc.TextOut(10, -50, QStringLiteral("T"));
    p.end();
    // The top of the "T" (its bar) lies near y = 50 and its stem below it: ink at the top, none above.
    int firstInkRow = -1;
    for (int y = 0; y < image.height() && firstInkRow < 0; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                firstInkRow = y;
                break;
            }
        }
    }
    QVERIFY2(firstInkRow >= 50 && firstInkRow < 70, qPrintable(QString::number(firstInkRow)));
    // The bar is wider than the stem: the top ink row is wide, a lower row narrow.
    auto inkWidth = [&](int y) {
        int n = 0;
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 128;
        return n;
    };
    QVERIFY(inkWidth(firstInkRow + 1) > 2 * inkWidth(firstInkRow + 20));
}

void TestDC::negativeHeightDrawsDownwardUnmirrored() {
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (int x = 0; x < 10; ++x)
        picture.setPixel(x, 0, qRgb(255, 0, 0)); // red top row
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    CDC dc(&p);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(1, -1);
    // The target covers device columns 20 to 29 and rows 30 to 39, the size of the source, so each
    // picture row meets one image row and the red row belongs on row 30.
    dc.StretchBlt(20, -30, 10, -10, QPixmap::fromImage(picture));
    p.end();
    QCOMPARE(QColor(image.pixel(25, 30)), QColor(Qt::red)); // top row stays on top
    QCOMPARE(QColor(image.pixel(25, 38)), QColor(Qt::blue));
    QCOMPARE(QColor(image.pixel(25, 29)), QColor(Qt::white));
}

void TestDC::recordingDeviceLogsLogicalCoordinates() {
    RecordingPaintDevice device;
    QPainter p(&device);
    CDC dc(&p);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(50, 50);
    dc.SetViewportExt(38, -38);
    dc.SetBkMode(TRANSPARENT);
    dc.SelectFont(LogFont::make(QStringLiteral("DejaVu Sans"), 60));
    dc.TextOut(100, -190, QStringLiteral("Hola"));
    dc.SelectBrush(QBrush(Qt::green));
    dc.PatBlt(0, -300, 4000, 1);
    QPixmap pm(4, 4);
    pm.fill(Qt::black);
    dc.StretchBlt(30, -5, 4, -4, pm);
    p.end();
    const auto texts = device.texts();
    QCOMPARE(texts.size(), 1);
    QCOMPARE(texts[0].text, QStringLiteral("Hola"));
    // The mapping set above would put this point at (76, 144.4) in device units; the log has to
    // keep the numbers the caller passed.
    QCOMPARE(texts[0].logical.topLeft(), QPointF(100, -190));
    QCOMPARE(texts[0].logFont.lfHeight, 60);
    const auto rects = device.ops(RecordingPaintDevice::Rect);
    QCOMPARE(rects.size(), 1);
    QCOMPARE(rects[0].logical, QRectF(0, -300, 4000, 1));
    QCOMPARE(rects[0].colour, QColor(Qt::green));
    QCOMPARE(device.pictures().size(), 1);
    // The negative height is kept as given, not normalised, so a reader of the log can still see
    // the direction of the drawing.
    QCOMPARE(device.pictures()[0].logical, QRectF(30, -5, 4, -4));
}

void TestDC::observingImageIsToldAndDrawnOn() {
    ObservingImage image;
    {
        QPainter p(&image);
        CDC dc(&p);
        dc.SelectFont(LogFont::make(QStringLiteral("DejaVu Sans"), 12));
        dc.FillSolidRect(QRect(10, 20, 30, 40), Qt::red);
        dc.MoveTo(0, 0);
        dc.LineTo(50, 60);
    }
    // MoveTo draws nothing and so reports nothing. The line is reported as the rectangle between
    // its two end points, and both calls carry the selected font although neither draws text.
    QCOMPARE(image.told, (QList<QRectF>{QRectF(10, 20, 30, 40), QRectF(QPointF(0, 0), QPointF(50, 60))}));
    QCOMPARE(image.heights, (QList<int>{12, 12}));
    // The line passes x = 25 at y = 30, so this pixel shows the fill alone.
    QCOMPARE(image.pixelColor(25, 40), QColor(Qt::red));
}

void TestDC::logFontRoundTrip() {
    LogFont lf = LogFont::make(QStringLiteral("Liberation Serif"), 60, 400, 2);
    lf.lfItalic = 1;
    const QByteArray bytes = lf.toBytes();
    // Five 4-byte integers, eight single bytes and a 32-byte face name make 60. The integers are
    // little-endian: 400 is 0x190, stored as 90 01 00 00.
    QCOMPARE(bytes.size(), 60);
    QCOMPARE(bytes.mid(0, 4), QByteArray("\x3c\x00\x00\x00", 4));  // height 60
    QCOMPARE(bytes.mid(16, 4), QByteArray("\x90\x01\x00\x00", 4)); // weight 400
    QCOMPARE(bytes.at(20), char(1));
    QCOMPARE(bytes.at(27), char(2));
    QCOMPARE(bytes.mid(28, 17), QByteArray("Liberation Serif\0", 17));
    const LogFont back = LogFont::fromBytes(bytes);
    QCOMPARE(back.lfHeight, 60);
    QCOMPARE(back.faceName(), QStringLiteral("Liberation Serif"));
    QCOMPARE(back.toBytes(), bytes);
    // A face longer than 31 bytes is cut and stays terminated.
    const LogFont longFace = LogFont::make(QString(40, QLatin1Char('x')), 10);
    QCOMPARE(longFace.faceName().size(), 31);
}

void TestDC::shortLogFontIsNeverReadBeyondItsEnd() {
    const QByteArray five("\x14\x00\x00\x00\x05", 5);
    const LogFont lf = LogFont::fromBytes(five);
    // The four bytes 14 00 00 00 give 20. Only the lowest byte of the width is present; the absent
    // ones count as zero, giving 5, and later fields stay zero or empty.
    QCOMPARE(lf.lfHeight, 20);
    QCOMPARE(lf.lfWidth, 5);
    QCOMPARE(lf.lfWeight, 0);
    QCOMPARE(lf.faceName(), QString());
}

void TestDC::logFontHeightIsTheCellHeight() {
    const QFont f = LogFont::make(QStringLiteral("DejaVu Sans"), 100).toQFont(1.0);
    const QFontMetricsF fm(f);
    // A positive height means ascent plus descent. The tolerance is there because QFont takes
    // whole pixel sizes, which rarely hit a cell height exactly.
    QVERIFY2(qAbs(fm.ascent() + fm.descent() - 100) <= 3, qPrintable(QString::number(fm.ascent() + fm.descent())));
    // A negative height means the em size without its sign, times the scale: 50 * 2.0 = 100
    // pixels.
    const QFont em = LogFont::make(QStringLiteral("DejaVu Sans"), -50).toQFont(2.0);
    QCOMPARE(em.pixelSize(), 100);
}

// Fonts and pixmaps need a GUI application object, which this macro creates before the tests run.
QTEST_MAIN(TestDC)
#include "tst_dc.moc"
