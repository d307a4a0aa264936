// The media panel with real files (metafiles written here, a small WebM clip made with ffmpeg, played by the
// real player), and the notice popup, the other small window shared by the views. Run with
// --show picture|clip|notice [file] [seconds] it shows the panel (or the notice popup) on the screen for the
// screenshots of test_mediapanel_shots.sh.
#include "common/HostileTexts.h"
#include "common/IniFile.h"
#include "common/TestFiles.h"
#include "common/TestFixture.h"
#include "core/Resource.h"
#include "core/Settings.h"
#include "platform/CmdTarget.h"
#include "platform/Frame.h"
#include "platform/Metafile.h"
#include "platform/Profile.h"
#include "platform/Resources.h"
#include "platform/devtools/MetafileWriter.h"
#include "widgets/ClipPlayer.h"
#include "widgets/MediaPanel.h"
#include "widgets/NoticePopup.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QMediaPlayer>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <functional>

using namespace platform;

namespace {

const QColor kGrey(192, 192, 192);
const QColor kRed(255, 0, 0);

// A red rectangle from (600, −720) to (800, −800) in 0.1 mm: at 38 pixels a centimetre, pixels 228 to 304 across
// and 274 to 304 down, below a clip player that opens at the top-left corner.
QByteArray redSquare(bool withUnknownRecord = false) {
    MetafileWriter w(QRect(0, 0, 900, -840), 254);
    if (withUnknownRecord)
        w.rawRecord(0x0999, {1, 2, 3, 4});
    w.selectObject(w.createPen(wmf::PS_NULL, 0, Qt::black));
    w.selectObject(w.createBrush(kRed));
    w.rectangle(600, -720, 800, -800);
    return w.finish(true);
}

QColor pixelAt(CMediaPanel& panel, QPoint p) {
    return QColor(panel.grab().toImage().pixel(p));
}

// The course media a test hands to the panel: the values the course document keeps in MediaFileA and
// MediaFileB.
struct CourseMedia {
    QString clip;
    QString picture;
};

void reload(CMediaPanel& panel, int source, const CourseMedia& media = {}) {
    switch (source) {
    case 0:
        panel.ReloadCourseMedia(media.clip, media.picture);
        break;
    case 1:
        panel.ReloadAltQuizMedia();
        break;
    case 2:
        panel.ReloadQuizMedia();
        break;
    default:
        panel.ReloadCourseMedia(media.clip, media.picture);
        panel.ReloadAltQuizMedia();
        panel.ReloadQuizMedia();
        break;
    }
}

// The bounding box of the clearly red pixels of an image (JPEG keeps red within a few levels); empty: none.
QRect redArea(const QImage& image) {
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c(image.pixel(x, y));
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                area |= QRect(x, y, 1, 1);
        }
    return area;
}

bool onlyGrey(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)) != kGrey)
                return false;
    return true;
}

// Edges of two rectangles at most a pixel apart: the last pixel of an edge is the painter's rounding.
bool nearlyEqual(QRect a, QRect b) {
    return std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1 &&
           std::abs(a.right() - b.right()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1;
}

// The red area found, for a failure's message.
QString describe(QRect r) {
    return QStringLiteral("red at %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A placeable metafile as drawing programs export it: a header box in units of unitsPerInch, no mapping mode,
// then the records that draw (here a window and a red rectangle without outline).
QByteArray drawnPicture(QRect box, int unitsPerInch, const std::function<void(MetafileWriter&)>& draw,
                        bool placeable = true) {
    MetafileWriter w(box, unitsPerInch);
    draw(w);
    return w.finish(placeable);
}

void redRectangle(MetafileWriter& w, int l, int t, int r, int b) {
    w.selectObject(w.createPen(wmf::PS_NULL, 0, Qt::black));
    w.selectObject(w.createBrush(kRed));
    w.rectangle(l, t, r, b);
}

QByteArray imageBytes(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage filled(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

class TestMediaPanel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void createdAsAToolWindowOfItsOwner();
    void freePlacement_data();
    void freePlacement();
    void staysWhereTheLearnerPutsIt();
    void aStoredPositionOffTheScreenIsMovedInside();
    void hiddenByTheLearnerForItsKind();
    void sourceChoices_data();
    void sourceChoices();
    void unknownSourceShowsOnlyGrey();
    void sourceTwoWithAPictureKindClosesThePlayer();
    void metafilePlacement_data();
    void metafilePlacement();
    void pictureFormats_data();
    void pictureFormats();
    void reloadClosesThePreviousPlayer();
    void everyPaintRestartsTheClip();
    void aClipThatCannotBePlayedShowsThePlayersState_data();
    void aClipThatCannotBePlayedShowsThePlayersState();
    void noticePopupText_data();
    void noticePopupText();
    void noticePopupIsCentredOverTheMainWindow();
    void noticePopupPaintsWithoutRunningQueuedWork();
    void noticePopupWaitCursor();

private:
    QTemporaryDir m_files;
    QString m_clip; // empty when ffmpeg is missing
    QString m_picture;
    QString m_pictureWithUnknownRecord;
    QString m_plainPicture;
    QString m_damagedPicture;
};

void TestMediaPanel::initTestCase() {
    QVERIFY(m_files.isValid());
    m_picture = m_files.filePath(QStringLiteral("square.wmf"));
    QVERIFY(writeFile(m_picture, redSquare()));
    m_pictureWithUnknownRecord = m_files.filePath(QStringLiteral("unknown.wmf"));
    QVERIFY(writeFile(m_pictureWithUnknownRecord, redSquare(true)));
    m_plainPicture = m_files.filePath(QStringLiteral("plain.wmf"));
    MetafileWriter plain(QRect(0, 0, 900, -840), 254);
    plain.selectObject(plain.createBrush(kRed));
    plain.patBlt(600, -720, 200, -80);
    QVERIFY(plain.save(m_plainPicture, false));
    m_damagedPicture = m_files.filePath(QStringLiteral("damaged.wmf"));
    QVERIFY(writeFile(m_damagedPicture, QByteArray("not a metafile at all, only some text")));

    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (!ffmpeg.isEmpty()) {
        const QString clip = m_files.filePath(QStringLiteral("clip.webm"));
        QProcess p;
        p.start(ffmpeg, {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                         QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                         QStringLiteral("testsrc=s=64x48:r=10:d=4"), QStringLiteral("-c:v"), QStringLiteral("libvpx"),
                         QStringLiteral("-an"), QStringLiteral("-f"), QStringLiteral("webm"), clip});
        if (p.waitForFinished(60000) && p.exitCode() == 0 && QFileInfo(clip).size() > 0)
            m_clip = clip;
    }
}

void TestMediaPanel::createdAsAToolWindowOfItsOwner() {
    TestEnvironment env;
    QWidget owner;
    CMediaPanel panel;
    QVERIFY(panel.CreatePanel(&owner, 298, 100));
    QCOMPARE(panel.m_pOwner, &owner);
    QCOMPARE(panel.parentWidget(), &owner);
    QVERIFY(panel.isWindow());
    QVERIFY(panel.windowFlags().testFlag(Qt::Tool));
    // At x = 298 the panel would reach past the 640-pixel screen's right edge: it is moved inside.
    QCOMPARE(panel.pos(), QPoint(640 - panel.frameSize().width(), 100));
    QCOMPARE(panel.size(), QSize(345, 320));
    QVERIFY(panel.isHidden());
    QVERIFY(panel.windowTitle().trimmed().isEmpty()); // no caption text
    QCOMPARE(pictureName(loadPicture(CMediaPanel::kIconId)), QStringLiteral("13008"));
    // Nothing multimedia before the first clip.
    panel.ReloadCourseMedia(QString(), QString());
    QVERIFY(panel.findChildren<QMediaPlayer*>().isEmpty());
    QCOMPARE(mediaPanelPosition(), QPoint(640 - 17 - 325, 100));
}

void TestMediaPanel::freePlacement_data() {
    QTest::addColumn<QPoint>("wanted");
    QTest::addColumn<QList<QRect>>("keepClear");
    QTest::addColumn<bool>("free");
    QTest::addColumn<QPoint>("expected");
    const QList<QRect> none;
    const QList<QRect> answers = {QRect(200, 120, 320, 52), QRect(200, 182, 320, 52), QRect(560, 120, 88, 88)};
    QTest::addRow("free where wanted") << QPoint(100, 300) << answers << true << QPoint(100, 300);
    QTest::addRow("past the right edge") << QPoint(683, 100) << none << true << QPoint(1024 - 351, 100);
    QTest::addRow("above and left of the screen") << QPoint(-50, -20) << none << true << QPoint(0, 0);
    // Over the answers: the nearest place that covers none of them, below them.
    QTest::addRow("over the answers") << QPoint(400, 100) << answers << true << QPoint(400, 238);
    QTest::addRow("nowhere free") << QPoint(0, 0) << QList<QRect>{QRect(0, 0, 1024, 768)} << false << QPoint();
}

void TestMediaPanel::freePlacement() {
    QFETCH(QPoint, wanted);
    QFETCH(QList<QRect>, keepClear);
    QFETCH(bool, free);
    QFETCH(QPoint, expected);
    const QRect screen(0, 0, 1024, 768);
    const QSize frame(351, 350);
    const std::optional<QPoint> at = freePanelPosition(wanted, frame, screen, keepClear);
    QCOMPARE(at.has_value(), free);
    if (!at)
        return;
    QCOMPARE(*at, expected);
    QVERIFY(screen.contains(QRect(*at, frame)));
    for (const QRect& r : keepClear)
        QVERIFY(!QRect(*at, frame).intersects(r));
}

void TestMediaPanel::staysWhereTheLearnerPutsIt() {
    TestEnvironment env;
    env.setScreen(1024, 768);
    QWidget owner;
    {
        CMediaPanel panel;
        panel.setWindowKind(5);
        panel.CreatePanel(&owner, 683, 100);
        panel.show();
        QTRY_VERIFY(panel.isVisible());
        QCoreApplication::processEvents();
        // The panel's own placements are not the learner's.
        QVERIFY(!iniValues(env.profilePath()).contains(QStringLiteral("Media/PanelLeft")));
        panel.move(120, 340); // the learner drags it
        QCoreApplication::processEvents();
        QTRY_COMPARE(iniValues(env.profilePath()).value(QStringLiteral("Media/PanelLeft")).toInt(), 120);
        QCOMPARE(iniValues(env.profilePath()).value(QStringLiteral("Media/PanelTop")).toInt(), 340);
        // The next item shows it where the learner put it.
        panel.hide();
        panel.show();
        QCOMPARE(panel.pos(), QPoint(120, 340));
        panel.DestroyWindow();
    }
    // The next window, and the next start (the settings are read from the file again), show it there too.
    profile().reload();
    CMediaPanel next;
    next.setWindowKind(1);
    next.CreatePanel(&owner, 683, 100);
    next.show();
    QCOMPARE(next.pos(), QPoint(120, 340));
}

void TestMediaPanel::aStoredPositionOffTheScreenIsMovedInside() {
    TestEnvironment env;
    env.setScreen(640, 480);
    // Left there on a larger screen.
    settings::writeInt(settings::PanelLeft, 1500);
    settings::writeInt(settings::PanelTop, -200);
    QWidget owner;
    CMediaPanel panel;
    panel.CreatePanel(&owner, 298, 100);
    panel.show();
    QCOMPARE(panel.pos(), QPoint(640 - panel.frameSize().width(), 0));
    QVERIFY(QRect(0, 0, 640, 480).contains(QRect(panel.pos(), panel.frameSize())));
}

void TestMediaPanel::hiddenByTheLearnerForItsKind() {
    TestEnvironment env;
    QWidget owner;
    CMediaPanel quiz;
    quiz.setWindowKind(5);
    quiz.CreatePanel(&owner, 100, 100);
    quiz.show();
    QVERIFY(quiz.isVisible());
    // Escape in the panel (as its close button) hides it; the next questions leave it hidden.
    QTest::keyClick(&quiz, Qt::Key_Escape);
    QVERIFY(!quiz.isVisible());
    QVERIFY(quiz.isHiddenByLearner());
    quiz.show();
    QVERIFY(!quiz.isVisible());
    QCOMPARE(iniValues(env.profilePath()).value(QStringLiteral("Media/PanelHiddenKinds")).toInt(), 1 << 5);
    // Another kind's panel shows; a new window of the same kind keeps it hidden.
    CMediaPanel course;
    course.setWindowKind(1);
    course.CreatePanel(&owner, 100, 100);
    course.show();
    QVERIFY(course.isVisible());
    CMediaPanel again;
    again.setWindowKind(5);
    again.CreatePanel(&owner, 100, 100);
    again.show();
    QVERIFY(!again.isVisible());
    // Shown again by the learner: it shows while its item has media, and no longer when the item has none.
    again.setHiddenByLearner(false);
    QVERIFY(again.isVisible());
    again.hide();
    again.setHiddenByLearner(false);
    QVERIFY(!again.isVisible());
    QCOMPARE(iniValues(env.profilePath()).value(QStringLiteral("Media/PanelHiddenKinds")).toInt(), 0);
}

void TestMediaPanel::sourceChoices_data() {
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("fileA"); // MediaFileA, or QuizMediaFile of sources 1 and 2
    QTest::addColumn<QString>("fileB"); // MediaFileB
    QTest::addColumn<int>("kind");      // QuizMediaKind
    QTest::addColumn<bool>("clip");     // a player is opened and asked to play
    QTest::addColumn<bool>("picture");  // the red square is drawn
    const QString clip = QStringLiteral("clip"), picture = QStringLiteral("picture");
    const QString missing = QStringLiteral("missing");
    QTest::addRow("0: clip and picture: the clip") << 0 << clip << picture << 0 << true << false;
    QTest::addRow("0: clip only") << 0 << clip << QString() << 0 << true << false;
    QTest::addRow("0: picture only") << 0 << QString() << picture << 0 << false << true;
    QTest::addRow("0: missing clip, picture") << 0 << missing << picture << 0 << false << true;
    QTest::addRow("0: plain metafile") << 0 << QString() << QStringLiteral("plain") << 0 << false << true;
    QTest::addRow("0: unknown record skipped") << 0 << QString() << QStringLiteral("unknown") << 0 << false << true;
    QTest::addRow("0: damaged metafile") << 0 << QString() << QStringLiteral("damaged") << 0 << false << false;
    QTest::addRow("0: nothing") << 0 << QString() << QString() << 0 << false << false;
    QTest::addRow("1: kind 0 is a clip") << 1 << clip << QString() << 0 << true << false;
    QTest::addRow("1: kind 2 is a picture") << 1 << picture << QString() << 2 << false << true;
    QTest::addRow("1: missing file") << 1 << missing << QString() << 3 << false << false;
    QTest::addRow("2: kind 2 is a clip") << 2 << clip << QString() << 2 << true << false;
    QTest::addRow("2: kind 1 is a picture") << 2 << picture << QString() << 1 << false << true;
    QTest::addRow("2: kind 0 is a picture") << 2 << picture << QString() << 0 << false << true;
    QTest::addRow("2: empty file") << 2 << QString() << QString() << 2 << false << false;
}

void TestMediaPanel::sourceChoices() {
    QFETCH(int, source);
    QFETCH(QString, fileA);
    QFETCH(QString, fileB);
    QFETCH(int, kind);
    QFETCH(bool, clip);
    QFETCH(bool, picture);
    if ((fileA == QLatin1String("clip") || fileB == QLatin1String("clip")) && m_clip.isEmpty())
        QSKIP("ffmpeg is not installed: no clip to play");
    auto pathOf = [this](const QString& name) {
        if (name == QLatin1String("clip"))
            return m_clip;
        if (name == QLatin1String("picture"))
            return m_picture;
        if (name == QLatin1String("plain"))
            return m_plainPicture;
        if (name == QLatin1String("unknown"))
            return m_pictureWithUnknownRecord;
        if (name == QLatin1String("damaged"))
            return m_damagedPicture;
        if (name == QLatin1String("missing"))
            return m_files.filePath(QStringLiteral("missing.webm"));
        return name;
    };
    TestEnvironment env;
    settings::writeInt(settings::PanelSource, source);
    CourseMedia media;
    if (source == 0) {
        media = {pathOf(fileA), pathOf(fileB)};
    } else {
        const char* section = source == 1 ? settings::kAltQuizMediaSection : settings::kCurrentQuizSection;
        profile().writeString(section, settings::kQuizMediaFile, pathOf(fileA));
        profile().writeInt(section, settings::kQuizMediaKind, kind);
    }
    CMediaPanel panel;
    QVERIFY(panel.CreatePanel(nullptr, 0, 0));
    reload(panel, source, media);
    CClipPlayer* player = panel.clipPlayer();
    QCOMPARE(player != nullptr, clip);
    std::unique_ptr<QSignalSpy> restarted;
    if (player) {
        QCOMPARE(player->path(), m_clip);
        restarted = std::make_unique<QSignalSpy>(player, &CClipPlayer::restarted);
    }
    const QImage shot = panel.grab().toImage();
    // At 0.1 mm a unit and 38 pixels a centimetre the rectangle covers pixels 228 to 304 by 274 to 304.
    QCOMPARE(QColor(shot.pixel(266, 290)), picture ? kRed : kGrey);
    QCOMPARE(QColor(shot.pixel(231, 277)), picture ? kRed : kGrey);
    QCOMPARE(QColor(shot.pixel(301, 301)), picture ? kRed : kGrey);
    QCOMPARE(QColor(shot.pixel(224, 290)), kGrey);
    QCOMPARE(QColor(shot.pixel(308, 290)), kGrey);
    QCOMPARE(QColor(shot.pixel(266, 308)), kGrey);
    QCOMPARE(QColor(shot.pixel(340, 315)), kGrey);
    if (restarted) {
        QCOMPARE(restarted->count(), 1);
        QCOMPARE(restarted->first().first().toLongLong(), 0);
    }
}

void TestMediaPanel::unknownSourceShowsOnlyGrey() {
    TestEnvironment env;
    settings::writeInt(settings::PanelSource, 7);
    for (const char* section : {settings::kAltQuizMediaSection, settings::kCurrentQuizSection}) {
        profile().writeString(section, settings::kQuizMediaFile, m_picture);
        profile().writeInt(section, settings::kQuizMediaKind, 1);
    }
    CMediaPanel panel;
    QVERIFY(panel.CreatePanel(nullptr, 0, 0));
    reload(panel, 7, {QString(), m_picture});
    QVERIFY(!panel.clipPlayer());
    const QImage shot = panel.grab().toImage();
    for (int y = 0; y < shot.height(); y += 7) {
        for (int x = 0; x < shot.width(); x += 7)
            QCOMPARE(QColor(shot.pixel(x, y)), kGrey);
    }
}

void TestMediaPanel::sourceTwoWithAPictureKindClosesThePlayer() {
    if (m_clip.isEmpty())
        QSKIP("ffmpeg is not installed: no clip to play");
    TestEnvironment env;
    settings::writeInt(settings::PanelSource, 2);
    settings::writeInt(settings::QuizMediaKind, 2);
    settings::writeString(settings::QuizMediaFile, m_clip);
    CMediaPanel panel;
    QVERIFY(panel.CreatePanel(nullptr, 0, 0));
    panel.ReloadQuizMedia();
    QPointer<CClipPlayer> player = panel.clipPlayer();
    QVERIFY(player);
    // The quiz moves on to a picture; the next paints close the player and draw the picture, every time.
    settings::writeInt(settings::QuizMediaKind, 1);
    settings::writeString(settings::QuizMediaFile, m_picture);
    QCOMPARE(pixelAt(panel, QPoint(266, 290)), kRed);
    QVERIFY(player && player->isClosed());
    QVERIFY(player->isHidden());
    QTRY_VERIFY(!player);
    QVERIFY(!panel.clipPlayer());
    QCOMPARE(pixelAt(panel, QPoint(266, 290)), kRed);
    QCOMPARE(pixelAt(panel, QPoint(266, 290)), kRed);
}

void TestMediaPanel::metafilePlacement_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QRect>("red"); // in panel pixels at 37.8 pixels a centimetre
    // 2540 units per inch: 2540 × 1270 units are 96 × 48 pixels at 96 dpi.
    const QRect wide(0, 0, 2540, 1270);
    QTest::addRow("placeable, anisotropic window, positive y") << drawnPicture(wide, 2540, [](MetafileWriter& w) {
        w.setWindowOrg(0, 0);
        w.setWindowExt(2540, 1270);
        redRectangle(w, 1270, 0, 2540, 1270);
    }) << QRect(48, 0, 48, 48);
    QTest::addRow("window origin away from zero") << drawnPicture(QRect(1000, 500, 2540, 1270), 2540,
                                                                  [](MetafileWriter& w) {
                                                                      w.setWindowOrg(1000, 500);
                                                                      w.setWindowExt(2540, 1270);
                                                                      redRectangle(w, 1000, 500, 2270, 1770);
                                                                  })
                                                  << QRect(0, 0, 48, 48);
    QTest::addRow("the file's window is stretched onto the header's box")
        << drawnPicture(wide, 2540,
                        [](MetafileWriter& w) {
                            w.setWindowExt(100, 100);
                            redRectangle(w, 0, 0, 50, 100);
                        })
        << QRect(0, 0, 48, 48);
    QTest::addRow("no window records: the box is the window")
        << drawnPicture(QRect(0, 0, 254, 254), 254, [](MetafileWriter& w) { redRectangle(w, 0, 0, 127, 254); })
        << QRect(0, 0, 48, 96);
    QTest::addRow("the file sets MM_ANISOTROPIC itself") << drawnPicture(wide, 2540, [](MetafileWriter& w) {
        w.setMapMode(wmf::MM_ANISOTROPIC);
        w.setWindowExt(2540, 1270);
        redRectangle(w, 1270, 0, 2540, 1270);
    }) << QRect(48, 0, 48, 48);
    // 20 × 10 inches: 1920 × 960 pixels, shown 345 × 172.5.
    QTest::addRow("wider than the panel: scaled down, aspect kept")
        << drawnPicture(QRect(0, 0, 20000, 10000), 1000,
                        [](MetafileWriter& w) {
                            w.setWindowExt(20000, 10000);
                            redRectangle(w, 0, 0, 20000, 10000);
                        })
        << QRect(0, 0, 345, 172);
    // 100 × 400 mm: 378 × 1512 pixels, shown 80 × 320.
    QTest::addRow("taller than the panel: scaled down, aspect kept")
        << drawnPicture(QRect(0, 0, 1000, 4000), 254, [](MetafileWriter& w) { redRectangle(w, 0, 0, 1000, 4000); })
        << QRect(0, 0, 80, 320);
    // 0.1 mm with y up: (600, −720) to (800, −800) are pixels 226.8 to 302.4 across and 272.2 to 302.4 down.
    QTest::addRow("0.1 mm, y up, as trainer-course draw writes")
        << drawnPicture(QRect(0, 0, 900, -840), 254,
                        [](MetafileWriter& w) {
                            w.setMapMode(wmf::MM_LOMETRIC);
                            redRectangle(w, 600, -720, 800, -800);
                        })
        << QRect(QPoint(227, 272), QPoint(301, 301));
    QTest::addRow("plain metafile: 0.1 mm, y up")
        << drawnPicture(
               QRect(0, 0, 900, -840), 254, [](MetafileWriter& w) { redRectangle(w, 600, -720, 800, -800); }, false)
        << QRect(QPoint(227, 272), QPoint(301, 301));
}

void TestMediaPanel::metafilePlacement() {
    QFETCH(QByteArray, bytes);
    QFETCH(QRect, red);
    TestEnvironment env;
    // 96 dpi: 37.8 pixels a centimetre, 37 when rounded.
    ScreenInfo screen = screenInfo();
    screen.pixelsPerCmX = screen.pixelsPerCmY = 37;
    screen.pixelsPerMmX = screen.pixelsPerMmY = 96 / 25.4;
    setScreenOverride(screen);
    const QString path = m_files.filePath(QStringLiteral("placement.wmf"));
    QVERIFY(writeFile(path, bytes));
    CMediaPanel panel;
    panel.resize(CMediaPanel::kWidth, CMediaPanel::kHeight);
    panel.ReloadCourseMedia(QString(), path);
    const QRect shown = redArea(panel.grab().toImage());
    QVERIFY2(nearlyEqual(shown, red), qPrintable(describe(shown)));
}

void TestMediaPanel::pictureFormats_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("source"); // PanelSource: 0 the course record, 2 the picture quiz
    QTest::addColumn<QRect>("red");  // empty: the panel stays grey
    const QByteArray png = imageBytes(filled(100, 50, kRed), "png");
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>"
                           "<rect width='200' height='100' fill='#ff0000'/></svg>";
    // Fitted to 345 × 320 with the aspect kept.
    QTest::addRow("PNG, wide") << "wide.png" << png << 0 << QRect(0, 0, 345, 172);
    QTest::addRow("PNG in the picture quiz") << "quiz.png" << png << 2 << QRect(0, 0, 345, 172);
    QTest::addRow("JPEG, tall") << "tall.jpg" << imageBytes(filled(50, 100, kRed), "jpeg") << 0
                                << QRect(0, 0, 160, 320);
    QTest::addRow("SVG, scaled up") << "wide.svg" << svg << 0 << QRect(0, 0, 345, 172);
    QTest::addRow("SVG in the picture quiz") << "quiz.svg" << svg << 2 << QRect(0, 0, 345, 172);
    QTest::addRow("truncated PNG") << "cut.png" << png.left(png.size() / 2) << 0 << QRect();
    QTest::addRow("PNG header only") << "header.png" << png.left(33) << 0 << QRect();
    QTest::addRow("text named .jpg") << "text.jpg" << QByteArray("no picture at all") << 0 << QRect();
    QTest::addRow("PNG named .jpg") << "png.jpg" << png << 0 << QRect();
    QTest::addRow("SVG that is no XML") << "broken.svg" << QByteArray("<svg width='10'") << 0 << QRect();
    QByteArray outside = svg;
    outside.replace("</svg>", "<image href='/dev/zero' width='10' height='10'/></svg>");
    QTest::addRow("SVG naming a file outside itself") << "outside.svg" << outside << 0 << QRect();
    // 5000 × 4000 pixels: more than the panel reads; one bit a pixel keeps the fixture small.
    QImage huge(5000, 4000, QImage::Format_Mono);
    huge.fill(0);
    QTest::addRow("PNG with too many pixels") << "huge.png" << imageBytes(huge, "png") << 0 << QRect();
}

void TestMediaPanel::pictureFormats() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, source);
    QFETCH(QRect, red);
    TestEnvironment env;
    const QString path = m_files.filePath(name);
    QVERIFY(writeFile(path, bytes));
    settings::writeInt(settings::PanelSource, source);
    settings::writeInt(settings::QuizMediaKind, 1);
    settings::writeString(settings::QuizMediaFile, path);
    CMediaPanel panel;
    panel.resize(CMediaPanel::kWidth, CMediaPanel::kHeight);
    if (source == 0)
        panel.ReloadCourseMedia(QString(), path);
    else
        panel.ReloadQuizMedia();
    const QImage shot = panel.grab().toImage();
    if (red.isEmpty()) {
        QVERIFY(onlyGrey(shot));
        return;
    }
    const QRect shown = redArea(shot);
    QVERIFY2(nearlyEqual(shown, red), qPrintable(describe(shown)));
    // Beside the picture the panel keeps its grey.
    QCOMPARE(QColor(shot.pixel(shot.width() - 1, shot.height() - 1)), kGrey);
}

void TestMediaPanel::reloadClosesThePreviousPlayer() {
    if (m_clip.isEmpty())
        QSKIP("ffmpeg is not installed: no clip to play");
    TestEnvironment env;
    settings::writeInt(settings::PanelSource, 0);
    CMediaPanel panel;
    QVERIFY(panel.CreatePanel(nullptr, 0, 0));
    panel.ReloadCourseMedia(m_clip, QString());
    QPointer<CClipPlayer> first = panel.clipPlayer();
    QVERIFY(first);
    panel.ReloadCourseMedia(m_clip, QString());
    QPointer<CClipPlayer> second = panel.clipPlayer();
    QVERIFY(second && second != first);
    QVERIFY(first->isClosed());
    QVERIFY(!second->isClosed());
    // A record without a clip: the player is closed and none is opened; asking the closed one to play does nothing.
    panel.ReloadCourseMedia(QString(), QString());
    QVERIFY(second->isClosed());
    QSignalSpy restarted(second.data(), &CClipPlayer::restarted);
    second->PlayFrom(0);
    QCOMPARE(restarted.count(), 0);
    QTRY_VERIFY(!first && !second);
    QVERIFY(!panel.clipPlayer());
}

void TestMediaPanel::everyPaintRestartsTheClip() {
    if (m_clip.isEmpty())
        QSKIP("ffmpeg is not installed: no clip to play");
    TestEnvironment env;
    settings::writeInt(settings::PanelSource, 0);
    CMediaPanel panel;
    QVERIFY(panel.CreatePanel(nullptr, 0, 0));
    panel.ReloadCourseMedia(m_clip, m_picture);
    CClipPlayer* player = panel.clipPlayer();
    QVERIFY(player);
    QSignalSpy restarted(player, &CClipPlayer::restarted);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QTRY_VERIFY_WITH_TIMEOUT(player->mediaPlayer()->playbackState() == QMediaPlayer::PlayingState, 10000);
    if (player->hasFailed())
        QSKIP("the media back end cannot play WebM here");
    QTRY_VERIFY_WITH_TIMEOUT(player->mediaPlayer()->position() > 1000, 10000);
    // The playing clip does not make the panel repaint (and so restart it) by itself.
    const int paintsWhilePlaying = int(restarted.count());
    QVERIFY(paintsWhilePlaying <= 2);
    QVERIFY(player->stateText().contains(QLatin1String("Playing")));

    panel.repaint();
    QCOMPARE(restarted.count(), paintsWhilePlaying + 1);
    QCOMPARE(restarted.last().first().toLongLong(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(player->mediaPlayer()->position() < 900, 5000);
    QCOMPARE(player->mediaPlayer()->playbackState(), QMediaPlayer::PlayingState);
    // The clip covers the top-left corner; the picture was not drawn under it or beside it.
    QCOMPARE(pixelAt(panel, QPoint(266, 290)), kGrey);
}

void TestMediaPanel::aClipThatCannotBePlayedShowsThePlayersState_data() {
    addHostileTextRows(true);
    QTest::newRow("plain name") << QStringLiteral("broken");
}

// The clip's file name: the state's tool tip shows its path as it stands, and the pictures that a path with
// markup names are never loaded.
void TestMediaPanel::aClipThatCannotBePlayedShowsThePlayersState() {
    QFETCH(QString, text);
    const QString clip = m_files.filePath(text + QStringLiteral(".webm"));
    QVERIFY(writeFile(clip, QByteArray(4096, 'x')));
    TestEnvironment env;
    settings::writeInt(settings::PanelSource, 2);
    settings::writeInt(settings::QuizMediaKind, 2);
    settings::writeString(settings::QuizMediaFile, clip);
    const OpenProbe::InFolder inProbeFolder(openProbe());
    openProbe().opened();
    CMediaPanel panel;
    QVERIFY(panel.CreatePanel(nullptr, 0, 0));
    panel.ReloadQuizMedia();
    CClipPlayer* player = panel.clipPlayer();
    QVERIFY(player);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QTRY_VERIFY_WITH_TIMEOUT(player->hasFailed(), 10000);
    // The back end reports a failure as a burst of errors ("This appears to be a text file", then "Internal data
    // stream error."): the burst ends first.
    QSignalSpy burst(player->mediaPlayer(), &QMediaPlayer::errorOccurred);
    for (qsizetype seen = -1; seen != burst.count();) {
        seen = burst.count();
        QTest::qWait(300);
    }
    const QString state = player->stateText();
    QVERIFY2(state.startsWith(QLatin1String("Cannot play")), qPrintable(state));
    QLabel* stateLabel = nullptr;
    for (QLabel* label : player->findChildren<QLabel*>()) {
        if (label->text() == state)
            stateLabel = label;
    }
    QVERIFY(stateLabel);
    const QString tip = hoverToolTip(stateLabel);
    QVERIFY(!openProbe().opened());
    QCOMPARE(tip, clip);
    // Further paints do not ask the failed player again, so it reports nothing new; no message box either.
    QSignalSpy restarted(player, &CClipPlayer::restarted);
    QSignalSpy errors(player->mediaPlayer(), &QMediaPlayer::errorOccurred);
    panel.repaint();
    panel.repaint();
    QTest::qWait(200);
    QCOMPARE(restarted.count(), 0);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(player->stateText(), state);
    QVERIFY(env.messages().isEmpty());
}

void TestMediaPanel::noticePopupText_data() {
    QTest::addColumn<int>("stringId");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addRow("string 14360, text ignored")
        << int(res::IDS_NOTICE) << QStringLiteral("ignored") << loadString(res::IDS_NOTICE);
    QTest::addRow("no string: the text") << 0 << QStringLiteral("Building the question file")
                                         << "Building the question file";
}

void TestMediaPanel::noticePopupText() {
    QFETCH(int, stringId);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QVERIFY(!loadString(res::IDS_NOTICE).isEmpty());
    CNoticePopup popup(stringId, text);
    QCOMPARE(popup.m_strText, shown);
    QCOMPARE(controlId(&popup), CNoticePopup::kTemplateId);
    auto* label = findControl<QLabel>(&popup, CNoticePopup::kTextControlId);
    QVERIFY(label);
    QCOMPARE(label->text(), shown);
    // Visible as soon as it exists: the caller's work starts right after.
    QVERIFY(popup.isVisible());
    QVERIFY(!popup.isModal());
    popup.DestroyWindow();
    QVERIFY(!popup.isVisible());
    QVERIFY(!popup.isCreated());
    popup.DestroyWindow();
}

void TestMediaPanel::noticePopupIsCentredOverTheMainWindow() {
    CMDIFrameWnd main;
    main.setGeometry(40, 30, 700, 500);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    CNoticePopup popup(res::IDS_NOTICE, QString());
    QCOMPARE(popup.parentWidget(), &main);
    QVERIFY((popup.geometry().center() - main.rect().center()).manhattanLength() <= 2);
}

void TestMediaPanel::noticePopupPaintsWithoutRunningQueuedWork() {
    CMDIFrameWnd main;
    main.setGeometry(40, 30, 700, 500);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QCoreApplication::processEvents();
    // Work that is already queued when the popup appears: a timer, a queued call and a posted event.
    bool timerRan = false;
    bool queuedCallRan = false;
    QTimer::singleShot(0, &main, [&] { timerRan = true; });
    QMetaObject::invokeMethod(
        &main, [&] { queuedCallRan = true; }, Qt::QueuedConnection);
    // Paints of the popup's text, counted as they happen.
    struct PaintSpy : QObject {
        int labelPaints = 0;
        bool eventFilter(QObject* watched, QEvent* e) override {
            if (e->type() == QEvent::Paint &&
                controlId(qobject_cast<QWidget*>(watched)) == CNoticePopup::kTextControlId)
                ++labelPaints;
            return false;
        }
    } spy;
    qApp->installEventFilter(&spy);
    {
        CNoticePopup popup(res::IDS_NOTICE, QString());
        // The work of the caller starts here: the notice is already on the screen, and nothing else has run.
        QVERIFY(spy.labelPaints > 0);
        QVERIFY(!timerRan);
        QVERIFY(!queuedCallRan);
        popup.DestroyWindow();
    }
    qApp->removeEventFilter(&spy);
    QTRY_VERIFY(timerRan && queuedCallRan);
}

void TestMediaPanel::noticePopupWaitCursor() {
    QVERIFY(!QApplication::overrideCursor());
    {
        CNoticePopup popup(res::IDS_NOTICE, QString());
        popup.BeginWaitCursor();
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        popup.DestroyWindow();
        popup.EndWaitCursor();
        QVERIFY(!QApplication::overrideCursor());
        // An End without its Begin leaves the other override cursors alone.
        QApplication::setOverrideCursor(Qt::CrossCursor);
        popup.EndWaitCursor();
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
        QApplication::restoreOverrideCursor();
        // A popup deleted with its wait cursor on takes it away.
        popup.BeginWaitCursor();
    }
    QVERIFY(!QApplication::overrideCursor());
}

// ---- --show: the panel or the notice popup on the screen, for the screenshots ----------------------------------

namespace {

int showOnScreen(const QString& what, const QString& file, int seconds) {
    QTemporaryDir dir;
    Profile::setFileName(dir.filePath(QStringLiteral("trainer.ini")));
    if (what == QLatin1String("notice")) {
        // Over a main window on the screen the popup is painted before the work starts; the work then blocks
        // without processing any event.
        CMDIFrameWnd main;
        main.setGeometry(60, 40, 600, 400);
        main.show();
        if (!QTest::qWaitForWindowExposed(&main))
            return 1;
        QTest::qWait(300);
        auto* popup = new CNoticePopup(res::IDS_NOTICE, QString());
        popup->BeginWaitCursor();
        const QRect area(popup->mapToGlobal(QPoint(0, 0)), popup->size());
        std::printf("notice %d %d %d %d\n", area.x(), area.y(), area.width(), area.height());
        std::fflush(stdout);
        QThread::sleep(static_cast<unsigned long>(seconds));
        popup->DestroyWindow();
        popup->EndWaitCursor();
        delete popup;
        return 0;
    }
    QString path = file;
    if (what == QLatin1String("exported")) {
        // A picture as drawing programs export it: placeable, 2540 units per inch, a window and positive y, no
        // mapping mode; 10 000 × 7000 units are 378 × 265 pixels at 96 dpi, more than the panel is wide.
        MetafileWriter w(QRect(0, 0, 10000, 7000), 2540);
        w.setWindowOrg(0, 0);
        w.setWindowExt(10000, 7000);
        w.selectObject(w.createPen(wmf::PS_SOLID, 40, Qt::black));
        w.selectObject(w.createBrush(QColor(40, 90, 200)));
        w.rectangle(0, 0, 10000, 7000);
        w.selectObject(w.createBrush(QColor(60, 180, 60)));
        w.ellipse(1000, 1000, 6000, 6000);
        w.selectObject(w.createBrush(kRed));
        w.rectangle(6500, 4000, 9500, 6500);
        w.selectObject(w.createFont(-900, QStringLiteral("DejaVu Sans")));
        w.setBkMode(wmf::TRANSPARENT);
        w.setTextColor(Qt::white);
        w.textOut(6500, 1200, QStringLiteral("top left"));
        path = dir.filePath(QStringLiteral("exported.wmf"));
        writeFile(path, w.finish(true));
    }
    if (what == QLatin1String("picture") && !QFileInfo(path).isFile()) {
        path = dir.filePath(QStringLiteral("square.wmf"));
        writeFile(path, redSquare());
    }
    settings::writeInt(settings::PanelSource, 0);
    CMediaPanel panel;
    const QPoint at = mediaPanelPosition();
    panel.CreatePanel(nullptr, at.x(), at.y());
    panel.ReloadCourseMedia(what == QLatin1String("clip") ? path : QString(),
                            what != QLatin1String("clip") ? path : QString());
    panel.show();
    QTimer::singleShot(1000, &panel, [&panel] {
        const QRect area(panel.mapToGlobal(QPoint(0, 0)), panel.size());
        std::printf("panel %d %d %d %d\n", area.x(), area.y(), area.width(), area.height());
        std::fflush(stdout);
    });
    QTimer::singleShot(seconds * 1000, qApp, &QCoreApplication::quit);
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "--show") == 0) {
        const QString file = argc >= 4 ? QString::fromLocal8Bit(argv[3]) : QString();
        const int seconds = argc >= 5 ? std::atoi(argv[4]) : 5;
        return showOnScreen(QString::fromLocal8Bit(argv[2]), file, seconds > 0 ? seconds : 5);
    }
    TestMediaPanel test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mediapanel.moc"
