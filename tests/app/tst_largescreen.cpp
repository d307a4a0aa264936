// Large screens. The program runs at a device pixel ratio of 2 here (QT_SCALE_FACTOR, set before the application
// is made), as on a screen of 192 dpi or with Qt's scale factor 2:
// - our pictures are drawn from their drawings at the device pixel ratio, never as a 1× raster scaled up;
// - the course page, the waves and the metafiles keep their physical sizes: a screen of twice the pixels per
//   centimetre (the same logical pixels per centimetre at twice the device pixel ratio) shows them at twice the
//   device pixels.

#include "common/TestFixture.h"
#include "core/Settings.h"
#include "course/CourseTextView.h"
#include "data/CourseNames.h"
#include "platform/DC.h"
#include "platform/Picture.h"
#include "platform/Resources.h"
#include "platform/System.h"
#include "practice/WaveView.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

#include <cmath>
#include <functional>

using namespace platform;

namespace {

const QString kBin = QStringLiteral(TRAINER_BINARY_DIR "/bin/");

bool demoCourseBuilt() {
    return QFileInfo::exists(kBin + QLatin1String(kFirstCatalogueName));
}

// The picture's drawing rendered at scale, as the test sees it.
QImage renderedDrawing(const QString& name, qreal scale) {
    QSvgRenderer drawing(QStringLiteral(TRAINER_SOURCE_DIR "/resources/pictures/") + name + QStringLiteral(".svg"));
    const QSize size = drawing.defaultSize();
    QImage image(QSize(int(std::lround(size.width() * scale)), int(std::lround(size.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawing.render(&painter);
    return image;
}

// The bounding box, in device pixels, of everything not white in the image.
QRect drawnExtent(const QImage& image) {
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((row[x] & 0xffffff) == 0xffffff)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Draws with draw into a white image of the logical size at the device pixel ratio, and gives what was drawn.
QRect extentAt(qreal ratio, QSize logical, const std::function<void(QPainter*)>& draw) {
    QImage image(logical * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        draw(&painter);
    }
    return drawnExtent(image);
}

} // namespace

class TestLargeScreen : public QObject {
    Q_OBJECT
private slots:
    void picturesAreRenderedAtTheRatio_data();
    void picturesAreRenderedAtTheRatio();
    void iconsAreSharpOnTheScreen();
    void physicalSizesKept_data();
    void physicalSizesKept();
};

void TestLargeScreen::picturesAreRenderedAtTheRatio_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<qreal>("rendered"); // the scale of the rendering
    QTest::addRow("unit button at 2") << QStringLiteral("1311") << 2.0 << 2.0;
    QTest::addRow("mood at 2") << QStringLiteral("mood1") << 2.0 << 2.0;
    QTest::addRow("tool bar at 1.5") << QStringLiteral("tb1410") << 1.5 << 1.5;
    QTest::addRow("recording icon at 2.2") << QStringLiteral("703") << 2.2 << 2.25;
    QTest::addRow("type picture at 3") << QStringLiteral("type15") << 3.0 << 3.0;
}

void TestLargeScreen::picturesAreRenderedAtTheRatio() {
    QFETCH(QString, name);
    QFETCH(qreal, ratio);
    QFETCH(qreal, rendered);
    const QPixmap own = loadPicture(name);
    QVERIFY(!own.isNull());
    const QPixmap sharp = loadPicture(name, ratio);
    QCOMPARE(sharp.devicePixelRatio(), rendered);
    // Laid out at the picture's own size, drawn from its drawing at the ratio: the same pixels as the drawing
    // rendered at that scale, not the 1× raster scaled up.
    QCOMPARE(sharp.deviceIndependentSize().toSize(), own.size());
    const QImage expected = renderedDrawing(name, rendered);
    QCOMPARE(sharp.size(), expected.size());
    QImage image = sharp.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1);
    QCOMPARE(image, expected);
    QCOMPARE(pictureName(sharp), name);
    // At 1 or less the picture is its own raster.
    QCOMPARE(loadPicture(name, 1.0).cacheKey(), own.cacheKey());
    QCOMPARE(loadPicture(name, 0.5).cacheKey(), own.cacheKey());
}

void TestLargeScreen::iconsAreSharpOnTheScreen() {
    QCOMPARE(screenPixelRatio(), 2.0);
    const QPixmap own = loadPicture(QStringLiteral("1311"));
    const QIcon icon = pictureIcon(1311);
    const QPixmap shown = icon.pixmap(own.size(), 2.0);
    QCOMPARE(shown.size(), own.size() * 2);
    QImage image = shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1);
    QCOMPARE(image, renderedDrawing(QStringLiteral("1311"), 2.0));
    // The 1× look is the picture's own pixels.
    QCOMPARE(icon.pixmap(own.size(), 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
             own.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void TestLargeScreen::physicalSizesKept_data() {
    QTest::addColumn<QString>("what");
    QTest::addRow("course page") << QStringLiteral("page");
    QTest::addRow("waves") << QStringLiteral("waves");
    QTest::addRow("metafile") << QStringLiteral("metafile");
}

void TestLargeScreen::physicalSizesKept() {
    QFETCH(QString, what);
    if (!demoCourseBuilt())
        QSKIP("the demo course is not built");
    TestEnvironment env;
    env.setScreen(1024, 768);
    settings::writeString(settings::ProgramDirectory, kBin);
    settings::writeString(settings::CourseDirectory, kBin + QStringLiteral("course"));
    std::function<void(QPainter*)> draw;
    QSize logical(1600, 1200);
    CCourseTextView page;
    CWaveView waves;
    const Picture picture = Picture::fromFile(kBin + QStringLiteral("course/casa/casa.wmf"));
    if (what == QLatin1String("page")) {
        page.OnInitialUpdate();
        draw = [&page](QPainter* painter) {
            CDC dc(painter);
            page.OnPrepareDC(&dc, nullptr);
            page.OnDraw(&dc);
        };
    } else if (what == QLatin1String("waves")) {
        settings::writeString(settings::ModelWave1, kBin + QStringLiteral("course/casa/a-r1s1.wav"));
        settings::writeString(settings::WaveTitle, QStringLiteral("casa"));
        waves.OnInitialUpdate();
        draw = [&waves](QPainter* painter) {
            CDC dc(painter);
            waves.OnPrepareDC(&dc, nullptr);
            waves.OnDraw(&dc);
        };
    } else {
        QVERIFY(picture.isValid());
        logical = QSize(345, 320); // the media panel
        draw = [&picture](QPainter* painter) {
            const ScreenInfo screen = screenInfo();
            picture.draw(painter, QRect(QPoint(0, 0), QSize(345, 320)), screen.pixelsPerMmX, screen.pixelsPerMmY);
        };
    }
    const QRect one = extentAt(1, logical, draw);
    const QRect two = extentAt(2, logical, draw);
    QVERIFY(!one.isEmpty());
    QVERIFY2(one.right() < logical.width() - 1 && one.bottom() < logical.height() - 1, "the drawing is cut off");
    // Twice the device pixels each way, to a pixel or two of rounding (text is laid out per size).
    const auto near = [](int doubled, int single) { return std::abs(doubled - 2 * single) <= 4; };
    QVERIFY2(
        near(two.left(), one.left()) && near(two.top(), one.top()),
        qPrintable(
            QStringLiteral("%1,%2 at 1, %3,%4 at 2").arg(one.left()).arg(one.top()).arg(two.left()).arg(two.top())));
    QVERIFY2(std::abs(two.width() - 2 * one.width()) <= std::max(4, one.width() / 50) &&
                 std::abs(two.height() - 2 * one.height()) <= std::max(4, one.height() / 50),
             qPrintable(QStringLiteral("%1 × %2 at 1, %3 × %4 at 2")
                            .arg(one.width())
                            .arg(one.height())
                            .arg(two.width())
                            .arg(two.height())));
}

int main(int argc, char* argv[]) {
    // A screen of device pixel ratio 2 for the whole program, as QT_SCALE_FACTOR=2 gives.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestLargeScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_largescreen.moc"
