// Time to draw a metafile picture into a media-panel-sized image (345 × 320 pixels, 0.1 mm per unit, y upward).
//   bench_metafile [--png out.png] [file.wmf ...]
// With no file it draws a generated picture of about 300 records. Prints the mean time per picture.

#include "platform/Metafile.h"
#include "platform/devtools/MetafileWriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <ctime>

using namespace platform;
using namespace platform::wmf;

namespace {

// A scene like the course pictures: sky, sun, hills, a house, a tree, a fence, labels, a small bitmap.
QByteArray generatedPicture() {
    // The frame's height is negative because y grows upward: the picture hangs from y = 0 down to
    // y = -840. With 0.1 mm per unit, an inch holds 254 units.
    MetafileWriter w(QRect(0, 0, 900, -840), 254);
    w.setMapMode(MM_LOMETRIC);
    w.setBkMode(TRANSPARENT);
    // The create calls return handles that selectObject takes later, so objects can be selected
    // again in any order. The null pen keeps the filled areas from getting an outline.
    const int nullPen = w.createPen(PS_NULL, 0, Qt::black);
    const int sky = w.createBrush(QColor(150, 200, 255));
    w.selectObject(nullPen);
    w.selectObject(sky);
    w.rectangle(0, 0, 900, -840);
    const int sun = w.createBrush(QColor(255, 220, 0));
    w.selectObject(sun);
    w.ellipse(680, -60, 840, -220);
    const int ray = w.createPen(PS_SOLID, 6, QColor(255, 200, 0));
    w.selectObject(ray);
    // Sixteen rays, 22.5 degrees apart, around the sun's centre (760, -140). The disc has radius
    // 80 and the rays run from 100 to 140, so a gap stays free; the first goes from (860, -140) to
    // (900, -140), just reaching the frame's right edge.
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        w.moveTo(760 + int(100 * std::cos(a)), -140 + int(100 * std::sin(a)));
        w.lineTo(760 + int(140 * std::cos(a)), -140 + int(140 * std::sin(a)));
    }
    const int grass = w.createBrush(QColor(60, 170, 60));
    w.selectObject(nullPen);
    w.selectObject(grass);
    QList<QPoint> hill;
    // 31 points along a sine between y = -600 and y = -520. The two bottom corners added after the
    // loop turn the line into an area that can be filled.
    for (int x = 0; x <= 900; x += 30)
        hill.append(QPoint(x, -560 + int(40 * std::sin(x / 120.0))));
    hill.append(QPoint(900, -840));
    hill.append(QPoint(0, -840));
    w.polygon(hill);
    const int outline = w.createPen(PS_SOLID, 4, Qt::black);
    const int wall = w.createBrush(QColor(230, 200, 160));
    const int roof = w.createBrush(QColor(180, 40, 30));
    const int glass = w.createBrush(QColor(200, 230, 255), BS_SOLID);
    const int hatch = w.createBrush(QColor(120, 60, 20), BS_HATCHED, HS_CROSS);
    w.selectObject(outline);
    w.selectObject(wall);
    w.rectangle(120, -420, 420, -700);
    w.selectObject(roof);
    w.polygon({QPoint(100, -420), QPoint(270, -280), QPoint(440, -420)});
    w.selectObject(glass);
    // Two windows 160 units apart, spanning x 150 to 230 and 310 to 390, so both lie within the
    // wall (120 to 420). The bars cross at each pane's middle.
    for (int i = 0; i < 2; ++i) {
        w.rectangle(150 + 160 * i, -470, 230 + 160 * i, -550);
        w.moveTo(190 + 160 * i, -470);
        w.lineTo(190 + 160 * i, -550);
        w.moveTo(150 + 160 * i, -510);
        w.lineTo(230 + 160 * i, -510);
    }
    w.selectObject(hatch);
    w.roundRect(240, -580, 300, -700, 20, 20);
    const int trunk = w.createBrush(QColor(110, 70, 30));
    const int leaves = w.createBrush(QColor(30, 130, 40));
    w.selectObject(trunk);
    w.rectangle(600, -500, 640, -700);
    w.selectObject(leaves);
    w.ellipse(530, -360, 710, -540);
    w.pie(540, -380, 700, -530, 700, -450, 620, -380);
    w.chord(560, -400, 680, -520, 560, -460, 680, -460);
    const int fence = w.createPen(PS_SOLID, 3, QColor(90, 60, 30));
    w.selectObject(fence);
    // 44 posts, at x = 20 to 880, each a move and a line: many short strokes with one pen.
    for (int x = 20; x < 900; x += 20) {
        w.moveTo(x, -720);
        w.lineTo(x, -800);
    }
    w.polyline({QPoint(0, -740), QPoint(900, -740)});
    w.polyline({QPoint(0, -780), QPoint(900, -780)});
    const int dash = w.createPen(PS_DASH, 0, QColor(40, 40, 40));
    w.selectObject(dash);
    w.arc(40, -40, 300, -240, 300, -140, 40, -140);
    // The second triangle lies wholly inside the first, and both go into one call, so the player
    // has to fill them together as one shape.
    w.polyPolygon({{QPoint(460, -600), QPoint(520, -600), QPoint(490, -650)},
                   {QPoint(470, -610), QPoint(510, -610), QPoint(490, -640)}});
    const int font = w.createFont(-60, QStringLiteral("Liberation Sans"), 700);
    const int small = w.createFont(-36, QStringLiteral("Liberation Serif"));
    w.selectObject(font);
    w.setTextColor(QColor(20, 20, 90));
    // Centred on the baseline, the title's x = 450 is the middle of the 900 units. The small
    // labels below need their left top corner instead, so the alignment is set again before them.
    w.setTextAlign(TA_CENTER | TA_BASELINE);
    w.textOut(450, -830, QStringLiteral("la casa"));
    w.selectObject(small);
    w.setTextAlign(TA_LEFT | TA_TOP);
    for (int i = 0; i < 8; ++i)
        w.textOut(20 + 110 * i, -250, QStringLiteral("Día %1").arg(i + 1));
    QImage bird(16, 8, QImage::Format_RGB32);
    bird.fill(QColor(150, 200, 255));
    // Integer division keeps y within 0 to 4 on the 8-pixel-high bitmap: x = 0 gives 4, x = 8
    // gives 0 and x = 15 gives 3, a peak like spread wings.
    for (int x = 0; x < 16; ++x)
        bird.setPixel(x, std::abs(x - 8) / 2, qRgb(0, 0, 0));
    w.stretchDib(bird, QRect(400, -120, 80, -40));
    for (int i = 0; i < 60; ++i)
        w.setPixel(10 + 14 * i, -820, QColor(255, 255, 255));
    // Each turn saves the state, clips, draws and restores the state just saved (-1), so neither
    // clips nor saved states pile up. The clip is the whole frame and cuts nothing off; the loop
    // is there for the state changes, 120 calls in all.
    for (int i = 0; i < 30; ++i) {
        w.saveDC();
        w.intersectClipRect(0, 0, 900, -840);
        w.rectangle(10 + 29 * i, -600, 30 + 29 * i, -620);
        w.restoreDC(-1);
    }
    return w.finish();
}

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin when the application object is constructed, so this must come
    // first. A platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList files = app.arguments().mid(1);
    QString png;
    // The option counts only as the first argument with a name after it; everything else is taken
    // as a picture file.
    if (files.size() >= 2 && files.first() == QLatin1String("--png")) {
        png = files.at(1);
        files = files.mid(2);
    }
    struct Picture {
        QString name;
        Metafile metafile;
    };
    QList<Picture> pictures;
    if (files.isEmpty()) {
        pictures.append({QStringLiteral("generated"), Metafile::fromBytes(generatedPicture())});
    } else {
        for (const QString& f : files)
            pictures.append({QFileInfo(f).fileName(), Metafile::fromFile(f)});
    }

    // At this scale the generated picture's 900 by 840 units, 90 by 84 mm, become 342 by about 319
    // pixels and just fit the image.
    const MetafilePlayContext context; // MM_LOMETRIC, origin (0, 0), 3.8 pixels per millimetre
    constexpr int kRuns = 1000;
    QImage image(345, 320, QImage::Format_RGB32);
    for (const Picture& p : pictures) {
        // A file that cannot be used is reported and passed over; the others are still timed and
        // the exit code stays 0.
        if (!p.metafile.isValid()) {
            std::printf("%-24s invalid metafile\n", qPrintable(p.name));
            continue;
        }
        // One warm-up run: fonts are found and glyphs cached once per process.
        image.fill(QColor(192, 192, 192));
        {
            // The block ends the painter before the image is saved.
            QPainter painter(&image);
            p.metafile.play(&painter, context);
        }
        // Several pictures need a file each: with out.png and a picture house.wmf the name becomes
        // out.png.house.wmf.png. Saving happens before the clock starts.
        if (!png.isEmpty())
            image.save(pictures.size() == 1 ? png : png + QLatin1Char('.') + p.name + QStringLiteral(".png"));
        QElapsedTimer timer;
        timer.start();
        const std::clock_t cpuStart = std::clock();
        // Clearing the image and setting up the painter belong to each run, so no run draws over
        // the last one's result; the loop after this one measures that share.
        for (int i = 0; i < kRuns; ++i) {
            image.fill(QColor(192, 192, 192));
            QPainter painter(&image);
            p.metafile.play(&painter, context);
        }
        const double total = timer.nsecsElapsed() / 1000.0;
        const double cpu = double(std::clock() - cpuStart) * 1e6 / CLOCKS_PER_SEC;
        // The fill alone, to tell the player's share.
        timer.restart();
        // The painter is built here too, though it draws nothing, so that the difference between
        // the two loops leaves only the playing.
        for (int i = 0; i < kRuns; ++i) {
            image.fill(QColor(192, 192, 192));
            QPainter painter(&image);
        }
        const double fill = timer.nsecsElapsed() / 1000.0;
        // Wall time, the part of it that is not clearing the image, and processor time (a loaded machine
        // stretches wall time).
        std::printf("%-24s %6d records  %8.1f us per picture  (%.1f us without clearing the image, %.1f us CPU)\n",
                    qPrintable(p.name), p.metafile.recordCount(), total / kRuns, (total - fill) / kRuns, cpu / kRuns);
    }
    return 0;
}
