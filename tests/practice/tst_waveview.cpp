/*
 * Checks the waveform view by painting it into a recording device and comparing the logged texts
 * and rectangles, in logical units and in device pixels, with expected values. Input reaches the
 * view mainly through stored settings: a test writes WAVE files and puts their paths, the title,
 * fonts and colours into the settings, then paints. Complaints about unreadable files arrive as
 * message boxes, which the test environment collects for comparison. The environment and the view
 * are rebuilt around each test row, so settings and reports do not carry over. Two tests show a
 * real window, because the timing of the boxes relative to the paint depends on the event loop.
 */
#include "common/TestFixture.h"
#include "core/CommonTexts.h"
#include "core/Resource.h"
#include "core/Settings.h"
#include "course/CourseDoc.h"
#include "platform/CmdTarget.h"
#include "platform/DC.h"
#include "platform/LogFont.h"
#include "platform/Resources.h"
#include "platform/devtools/RecordingPaintDevice.h"
#include "practice/WaveFixture.h"
#include "practice/WaveView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>

#include <memory>

using namespace wavefixture;
using platform::CDC;
using platform::LogFont;
using platform::RecordingPaintDevice;

namespace {

using Op = RecordingPaintDevice::Op;

// Paints the view as its window would, but into a recording device.
std::unique_ptr<RecordingPaintDevice> paint(CWaveView& view) {
    // The device lives on the heap, so the painter's pointer to it stays valid while ownership
    // passes to the caller; the painter, a local, ends before the caller sees the device. The null
    // print info marks this as a screen paint, unlike the printing test, which passes one.
    auto device = std::make_unique<RecordingPaintDevice>();
    QPainter painter(device.get());
    CDC dc(&painter);
    view.OnPrepareDC(&dc, nullptr);
    view.OnDraw(&dc);
    return device;
}

// The rectangles drawn by the view itself (text backgrounds carry no logical rectangle).
QList<Op> drawnRects(const RecordingPaintDevice& device) {
    QList<Op> result;
    for (const Op& op : device.ops(RecordingPaintDevice::Rect)) {
        if (op.hasLogical)
            result << op;
    }
    return result;
}

// Keeps the drawing order, so the first entry of a band's colour is its centre line and the bars
// follow from index 1.
QList<Op> rectsIn(const QList<Op>& rects, QColor colour) {
    QList<Op> result;
    for (const Op& op : rects) {
        if (op.colour == colour)
            result << op;
    }
    return result;
}

// The tests tell the bands apart by these colours alone, so they must stay different from each
// other and equal to what the view draws with.
const QColor kBand1Colour(128, 0, 128);
const QColor kBand2Colour(0, 0, 255);
const QColor kBand3Colour(255, 0, 255);

// A screen of 100 pixels to the centimetre: at 100 % one logical unit is one pixel, so that every bar of 2 units
// reaches the device (at 38 pixels to the centimetre some bars round to nothing, as they should).
void useFineScreen(TestEnvironment& env, CWaveView& view) {
    // The zoom is set as well because a caller may come here with another one; the zoom test, for
    // instance, arrives at 300 %.
    env.setScreen(640, 480, 17, 100);
    view.SetZoom(100);
}

// A message as the learner reads it: without the invisible joiners and with the plain spaces that the
// non-breaking ones that keep names whole stand for.
QString readable(const QString& text) {
    return QString(text).remove(QChar(0x2060)).replace(QChar::Nbsp, QLatin1Char(' '));
}
QStringList readable(const QStringList& texts) {
    QStringList result;
    for (const QString& t : texts)
        result << readable(t);
    return result;
}

// The message about the file at path in band 0, 1 or 2 with the fault of string id.
QString message(int band, int id, const QString& path) {
    // The result holds plain spaces and no joiners, so a message shown by the view must go through
    // readable() before it is compared. All five parts go into a single arg() call, which replaces
    // them in one pass: a file name containing something like %1 is not taken for a place marker.
    const QFileInfo file(path);
    return platform::loadString(15114).arg(platform::loadString(15110 + band), platform::loadString(id),
                                           file.fileName(), file.absolutePath(),
                                           platform::loadString(band == 2 ? 15116 : 15115));
}

} // namespace

// Qt Test runs the private slots in the order of declaration; a slot ending in _data supplies the
// rows for the slot of the same name and is not a test itself.
class TestWaveView : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void emptySettingsDrawTitleAndLabelsOnly();
    void titleFont_data();
    void titleFont();
    void threeBandsInTheirColours();
    void messagesInBandOrder();
    void messagesComeAfterThePaint();
    void aRefusedFileIsReportedOnceUntilItChanges_data();
    void aRefusedFileIsReportedOnceUntilItChanges();
    void messageNamesTheRecordingAndWhatToDo_data();
    void messageNamesTheRecordingAndWhatToDo();
    void zoomScalesScrollSizeAndDrawing();
    void zoomCommandsAndCheckMarks();
    void markerOnInitialUpdateAndChange();
    void printsAtPhysicalSize();
    void printsToPdf();

private:
    // Writes bytes under name in the user directory and returns the full path, ready to be stored
    // as a wave setting.
    QString writeWave(const QString& name, const QByteArray& bytes);
    // Declared before the view, so that even without cleanup() the view is destroyed first and the
    // environment outlives it.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<CWaveView> m_view;
};

// Runs before each test and each data row. The initial update is part of the setup, so a test
// starts with what it leaves behind, such as the emptied marker entry that
// markerOnInitialUpdateAndChange looks for.
void TestWaveView::init() {
    m_env = std::make_unique<TestEnvironment>();
    m_view = std::make_unique<CWaveView>();
    m_view->SetDocument(new CCourseDoc); // the document goes with its last view
    m_view->OnInitialUpdate();
}

// The order matters: the view, and the document that goes with it, must be gone before the
// environment they were created in.
void TestWaveView::cleanup() {
    m_view.reset();
    m_env.reset();
}

// The name is appended without a separator, so the user directory has to end in one. A failure
// aborts the whole run through qFatal, because QVERIFY contains a bare return and cannot be used
// in a function that returns a value.
QString TestWaveView::writeWave(const QString& name, const QByteArray& bytes) {
    const QString path = m_env->userDirectory() + name;
    if (!writeFile(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// With no wave file set, a band shows its label but not even a centre line, and the title is the
// first of the four texts.
void TestWaveView::emptySettingsDrawTitleAndLabelsOnly() {
    settings::writeString(settings::WaveTitle, QStringLiteral("¿Dónde está la estación?"));
    const auto device = paint(*m_view);

    const QList<Op> texts = device->texts();
    QCOMPARE(texts.size(), 4);
    QCOMPARE(texts[0].text, QString::fromUtf8(kSentenceMargin) + QStringLiteral("¿Dónde está la estación?"));
    QCOMPARE(texts[0].logical.topLeft(), QPointF(10, 50));
    const int labelY[3] = {320, 1370, 2370};
    // Text 0 is the title, so the label of band i is text i + 1.
    for (int i = 0; i < 3; ++i) {
        const Op& label = texts[i + 1];
        QCOMPARE(label.text, platform::loadString(15110 + i));
        QVERIFY(!label.text.isEmpty());
        QCOMPARE(label.logical.topLeft(), QPointF(10, labelY[i]));
        QCOMPARE(label.logFont.faceName(), QString::fromUtf8(kDefaultFace));
        QCOMPARE(label.logFont.lfHeight, 50);
        QCOMPARE(label.logFont.lfWeight, 400);
        QCOMPARE(label.logFont.lfQuality, 2);
        QCOMPARE(label.logFont.lfPitchAndFamily, 2);
        QCOMPARE(label.colour, QColor(128, 0, 255));
    }
    // 100 units to the centimetre on a screen of 38 pixels per centimetre.
    QCOMPARE(texts[3].device.topLeft().toPoint(), QPoint(4, 901));
    // At 38 pixels per 100 units, the third label at (10, 2370) lands on (3.8, 900.6), which
    // rounds to (4, 901).
    QVERIFY(drawnRects(*device).isEmpty());
}

// The rows show that the stored colour counts only together with a usable stored font: the first
// and last rows store green, yet expect the default colour along with the FontFace and FontSize
// fallback.
void TestWaveView::titleFont_data() {
    QTest::addColumn<QByteArray>("textFont"); // empty: not stored
    QTest::addColumn<QByteArray>("textColour");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("height");
    QTest::addColumn<QColor>("colour");

    const QByteArray stored = LogFont::make(QStringLiteral("Noto Sans"), 64, 700, 2).toBytes();
    // The bytes are red, green, blue and a fourth one, hence QColor(0, 128, 0). The explicit
    // length is needed because the first byte is zero and a plain C string would end there.
    const QByteArray green("\x00\x80\x00\x00", 4);
    QTest::addRow("no text font: FontFace and FontSize")
        << QByteArray() << green << QStringLiteral("DejaVu Serif") << 72 << QColor(128, 0, 255);
    QTest::addRow("stored font and colour")
        << stored << green << QStringLiteral("Noto Sans") << 64 << QColor(0, 128, 0);
    QTest::addRow("stored font, no colour")
        << stored << QByteArray() << QStringLiteral("Noto Sans") << 64 << QColor(128, 0, 255);
    // Only the stored bytes are used; the rest of the record stays zero.
    QTest::addRow("stored font of 8 bytes") << stored.left(8) << green << QString() << 64 << QColor(0, 128, 0);
    QTest::addRow("stored font longer than a record counts as absent")
        << stored + QByteArray(4, 'x') << green << QStringLiteral("DejaVu Serif") << 72 << QColor(128, 0, 255);
}

void TestWaveView::titleFont() {
    QFETCH(QByteArray, textFont);
    QFETCH(QByteArray, textColour);
    QFETCH(QString, face);
    QFETCH(int, height);
    QFETCH(QColor, colour);

    // The fallback face and size are stored in each row and differ from those of the stored font,
    // so the result shows which source was used.
    settings::writeString(settings::FontFace, QStringLiteral("DejaVu Serif"));
    settings::writeInt(settings::FontSize, 72);
    // Raw blocks are written straight to the profile, which lets a row store a record of the wrong
    // length. An empty column writes nothing, so the entry stays absent rather than present and
    // empty.
    if (!textFont.isEmpty())
        platform::profile().writeBlock(settings::TextFont.section, settings::TextFont.entry, textFont.constData(),
                                       int(textFont.size()));
    if (!textColour.isEmpty())
        platform::profile().writeBlock(settings::TextColour.section, settings::TextColour.entry, textColour.constData(),
                                       int(textColour.size()));
    settings::writeString(settings::WaveTitle, QStringLiteral("Hola"));
    const auto device = paint(*m_view);
    const Op title = device->texts().first();
    QCOMPARE(title.logFont.faceName(), face);
    QCOMPARE(title.logFont.lfHeight, height);
    QCOMPARE(title.colour, colour);
    // The labels keep their own font and the title colour.
    QCOMPARE(device->texts().at(1).logFont.lfHeight, 50);
    QCOMPARE(device->texts().at(1).colour, colour);
}

// Constant samples make all bars of a band alike, so checking the first and last is enough to pin
// the shape. The 50 samples are spread over the full 4000 units of width.
void TestWaveView::threeBandsInTheirColours() {
    settings::writeString(settings::ModelWave1, writeWave(QStringLiteral("a.wav"), pcm8(QList<int>(50, 255))));
    settings::writeString(settings::ModelWave2, writeWave(QStringLiteral("b.wav"), pcm16(QList<int>(50, -32768))));
    settings::writeString(settings::OwnWave, writeWave(QStringLiteral("own.wav"), pcm8(QList<int>(50, 0))));
    useFineScreen(*m_env, *m_view);
    const auto device = paint(*m_view);
    QVERIFY(m_env->messages().isEmpty());

    const QList<Op> rects = drawnRects(*device);
    // Each band is one centre line plus 4000 / 2 = 2000 bars, which makes 2001 rectangles; the
    // bands therefore start at indices 0, 2001 and 4002.
    QCOMPARE(rects.size(), 3 * 2001);
    // Band by band, each its centre line first, all after the texts.
    QCOMPARE(rects[0].logical, QRectF(0, 300, 4000, 1));
    QCOMPARE(rects[2001].logical, QRectF(0, 1350, 4000, 1));
    QCOMPARE(rects[4002].logical, QRectF(0, 2350, 4000, 1));
    const QList<Op>& ops = device->ops();
    // Finds the last text and the first rectangle drawn by the view itself. Rectangles without a
    // logical one are skipped, since they are text backgrounds and would appear among the texts.
    int lastText = -1, firstRect = -1;
    for (int i = 0; i < ops.size(); ++i) {
        if (ops[i].kind == RecordingPaintDevice::Text)
            lastText = i;
        else if (firstRect < 0 && ops[i].kind == RecordingPaintDevice::Rect && ops[i].hasLogical)
            firstRect = i;
    }
    QVERIFY(lastText < firstRect);

    const QList<Op> band1 = rectsIn(rects, kBand1Colour);
    const QList<Op> band2 = rectsIn(rects, kBand2Colour);
    const QList<Op> band3 = rectsIn(rects, kBand3Colour);
    QCOMPARE(band1.size(), 2001);
    QCOMPARE(band2.size(), 2001);
    QCOMPARE(band3.size(), 2001);
    // With a deflection h, a positive sample gives a bar that starts h above the centre line and a
    // negative one a bar that starts on it; both are 3h tall. For band 1, h = 298: the top is 300
    // - 298 = 2 and the height 3 × 298 = 894. The last bar begins at 4000 - 2 = 3998.
    QCOMPARE(band1[1].logical, QRectF(0, 2, 2, 894));
    QCOMPARE(band1.last().logical, QRectF(3998, 2, 2, 894));
    QCOMPARE(band2[1].logical, QRectF(0, 1350, 2, 750));
    QCOMPARE(band3[1].logical, QRectF(0, 2350, 2, 750)); // half 250: h = 250
    QCOMPARE(band2[1].device, QRectF(0, 1350, 2, 750));
}

void TestWaveView::messagesInBandOrder() {
    // Three different outcomes: a format tag other than PCM gives fault 15104, a missing file is
    // passed over without a message, and a file with a format chunk but no data chunk gives 15105.
    const QString compressed = writeWave(QStringLiteral("c.wav"), wave(2, 1, 4, samples8({1, 2, 3, 4})));
    const QString good = writeWave(QStringLiteral("g.wav"), pcm8(QList<int>(10, 0)));
    const QString noData = writeWave(QStringLiteral("n.wav"), riff(chunk("fmt ", format(1, 1, 8))));
    settings::writeString(settings::ModelWave1, compressed);
    settings::writeString(settings::ModelWave2, m_env->userDirectory() + QStringLiteral("missing.wav"));
    settings::writeString(settings::OwnWave, noData);
    auto device = paint(*m_view);
    // Painting through paint() involves no window, so the messages are already there when it
    // returns, without waiting for the event loop.
    QCOMPARE(readable(m_env->messages()), QStringList({message(0, 15104, compressed), message(2, 15105, noData)}));
    QCOMPARE(m_env->messageTypes(), QList<unsigned>({platform::MB_OK, platform::MB_OK}));
    QVERIFY(drawnRects(*device).isEmpty());

    // A failing band leaves the others drawn; the file reported already is not reported again.
    m_env->clearMessages();
    settings::writeString(settings::ModelWave2, good);
    // The format chunk is cut to 14 bytes, too short for a PCM format, which is a fault of its own
    // (15103). The data chunk is present, so nothing else is missing.
    const QString shortFormat =
        writeWave(QStringLiteral("f.wav"), riff(chunk("fmt ", format(1, 1, 8).left(14)) + chunk("data", "ab")));
    settings::writeString(settings::OwnWave, shortFormat);
    useFineScreen(*m_env, *m_view);
    device = paint(*m_view);
    // Band 1 still points to the refused compressed file and was painted again, but only the newly
    // refused file of band 3 is reported.
    QCOMPARE(readable(m_env->messages()), QStringList({message(2, 15103, shortFormat)}));
    QCOMPARE(drawnRects(*device).size(), 2001);
    QCOMPARE(rectsIn(drawnRects(*device), kBand2Colour).size(), 2001);
}

// In the window the boxes come right after the paint, never from inside it.
void TestWaveView::messagesComeAfterThePaint() {
    // A data chunk that exists but holds no bytes is fault 15106, as distinct from a missing one,
    // 15105. Two files are needed because each is reported on its own.
    const QByteArray emptyData = riff(chunk("fmt ", format(1, 1, 16)) + chunk("data", {}));
    const QString empty = writeWave(QStringLiteral("e.wav"), emptyData);
    const QString empty2 = writeWave(QStringLiteral("e2.wav"), emptyData);
    m_view->resize(400, 300);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    // Lets the paints caused by showing the window finish before the wave settings are written, so
    // that the repaints below are the first to meet the refused files.
    QCoreApplication::processEvents();
    settings::writeString(settings::ModelWave1, empty);
    settings::writeString(settings::OwnWave, empty2);

    // repaint() paints at once, before it returns, while the event loop does not run in between.
    // Two paints in a row must therefore leave no box yet, and later only one for each file.
    m_view->viewport()->repaint();
    m_view->viewport()->repaint();
    QVERIFY(m_env->messages().isEmpty());
    QTRY_COMPARE(m_env->messages().size(), 2);
    QCOMPARE(readable(m_env->messages()), QStringList({message(0, 15106, empty), message(2, 15106, empty2)}));

    // Repaints while a box is up add no boxes of their own; a file refused meanwhile comes after the box.
    for (const QString& path : {empty, empty2})
        QVERIFY(QFile::remove(path) && writeFile(path, riff(chunk("fmt ", format(1, 1, 16)))));
    // Both files now lack the data chunk, so they have changed and are due to be reported again,
    // this time with fault 15105.
    QStringList shown;
    const QString noData = writeWave(QStringLiteral("n.wav"), riff(chunk("fmt ", format(1, 1, 8))));
    // Stands for a box that is open while the window keeps painting: it repaints and runs the
    // event loop before it returns. Only the first call adds a third refused file, so that file
    // turns up while the second message is still waiting.
    platform::setMessageBoxHandler([&](const QString& text, const QString&, unsigned) {
        shown << readable(text);
        if (shown.size() == 1)
            settings::writeString(settings::ModelWave2, noData);
        m_view->viewport()->repaint();
        QCoreApplication::processEvents();
        return int(platform::IDOK);
    });
    m_view->viewport()->repaint();
    QTRY_COMPARE(shown.size(), 3);
    // Gives surplus boxes time to appear. The expected order is by discovery, not by band: the
    // file of band 2 was found during the first box and so follows that of band 3, which was
    // already waiting.
    QTest::qWait(50);
    QCOMPARE(shown, QStringList({message(0, 15105, empty), message(2, 15105, empty2), message(1, 15105, noData)}));
}

// Rows: what the learner does after a refused file was reported, and how the file then changes. Nothing the
// learner does to the view reports it again; a change of the file does.
void TestWaveView::aRefusedFileIsReportedOnceUntilItChanges_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("change");
    QTest::addRow("repaint, then the file is rewritten") << "repaint"
                                                         << "rewritten";
    QTest::addRow("zoom commands, then the file is touched") << "zoom"
                                                             << "touched";
    QTest::addRow("resize (a splitter drag), then rewritten") << "resize"
                                                              << "rewritten";
    QTest::addRow("scroll, then touched") << "scroll"
                                          << "touched";
    QTest::addRow("another sentence and back, then rewritten") << "sentence"
                                                               << "rewritten";
}

// Goes through three stages: the first report, three rounds of the row's action that must stay
// silent, and a change of the file that must bring exactly one more report.
void TestWaveView::aRefusedFileIsReportedOnceUntilItChanges() {
    QFETCH(QString, action);
    QFETCH(QString, change);
    const QString compressed = writeWave(QStringLiteral("own.wav"), wave(2, 1, 4, samples8({1, 2, 3, 4})));
    const QString good = writeWave(QStringLiteral("good.wav"), pcm8(QList<int>(10, 0)));
    settings::writeString(settings::OwnWave, compressed);
    m_view->resize(400, 300);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    QTRY_COMPARE(m_env->messages().size(), 1);
    QCOMPARE(readable(m_env->messages().first()), message(2, 15104, compressed));

    m_env->clearMessages();
    for (int i = 0; i < 3; ++i) {
        if (action == QLatin1String("repaint")) {
            m_view->viewport()->repaint();
        } else if (action == QLatin1String("zoom")) {
            for (int command : {res::ID_ZOOM_200, res::ID_ZOOM_50, res::ID_ZOOM_100})
                QVERIFY(m_view->SendCommand(command));
        } else if (action == QLatin1String("resize")) {
            // Each round gives a different size, 300 × 200, 350 × 240 and 400 × 280, so that no
            // resize is without effect.
            m_view->resize(300 + 50 * i, 200 + 40 * i);
        } else if (action == QLatin1String("scroll")) {
            m_view->horizontalScrollBar()->setValue(100 * (i + 1));
            m_view->verticalScrollBar()->setValue(80 * (i + 1));
        } else {
            // A file that can be drawn takes the place of the refused one and is painted before
            // the switch back; without the wait both invalidations could merge into one paint that
            // never sees it. The earlier refusal must still be remembered afterwards.
            settings::writeString(settings::OwnWave, good);
            m_view->Invalidate(true);
            QTest::qWait(20);
            settings::writeString(settings::OwnWave, compressed);
            m_view->Invalidate(true);
        }
        // A box comes after the paint, so the event loop has to run before the absence of messages
        // means anything.
        QTest::qWait(50);
    }
    QVERIFY2(m_env->messages().isEmpty(), qPrintable(readable(m_env->messages()).join(QLatin1String(" | "))));

    // Once the file has changed, its refusal is news again, once.
    const QDateTime modified = QFileInfo(compressed).lastModified();
    QFile file(compressed);
    int fault = 15104;
    if (change == QLatin1String("touched")) {
        // setFileTime() works only on an open file. The contents stay as they were, so the
        // modification time is all that tells the file has changed, and the fault remains 15104.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(modified.addSecs(2), QFileDevice::FileModificationTime));
    } else {
        // Another fault, and the same time as before: the size tells.
        writeWave(QStringLiteral("own.wav"), riff(chunk("fmt ", format(1, 1, 16))));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
        fault = 15105;
    }
    // Closed before the repaints, so that the view reads the file in its final state.
    file.close();
    for (int i = 0; i < 3; ++i) {
        m_view->viewport()->repaint();
        QTest::qWait(20);
    }
    // Three repaints after the change must still yield a single message; the second wait catches
    // one that comes late.
    QTRY_COMPARE(m_env->messages().size(), 1);
    QTest::qWait(50);
    QCOMPARE(readable(m_env->messages()), QStringList{message(2, fault, compressed)});
}

// Rows: the band, the file's name and folder. The message says which recording, what is wrong with it, its name
// and folder on lines of their own, and what to do; no name is broken across lines, a folder breaks only after a
// separator.
void TestWaveView::messageNamesTheRecordingAndWhatToDo_data() {
    // The recording is recognised by its rectangle alone. The first three are the view's own
    // bands, whose middles are the centre lines seen above: 1100 + 500 / 2 = 1350 and 2100 + 500 /
    // 2 = 2350. Any other rectangle, as in the last row, gets the neutral wording and the advice
    // for model recordings.
    QTest::addColumn<QRect>("band");
    QTest::addColumn<QString>("recording");
    QTest::addColumn<QString>("folder"); // under the test's folder
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("advice");
    QTest::addRow("model A") << QRect(0, 0, 4000, 600) << "Model A"
                             << "course/saludos"
                             << "a-r1s1.wav" << 15115;
    QTest::addRow("model B in a folder with spaces and hyphens") << QRect(0, 1100, 4000, 500) << "Model B"
                                                                 << "My Spanish course - second edition/día-uno"
                                                                 << "b-buenos días.wav" << 15115;
    QTest::addRow("own recording") << QRect(0, 2100, 4000, 500) << "Your recording"
                                   << "learner/Meine Aufnahmen (2024)/saludos"
                                   << "r1s4.wav" << 15116;
    QTest::addRow("a rectangle of no band") << QRect(0, 0, 100, 100) << "The recording"
                                            << "x"
                                            << "x-y.wav" << 15115;
}

void TestWaveView::messageNamesTheRecordingAndWhatToDo() {
    QFETCH(QRect, band);
    QFETCH(QString, recording);
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(int, advice);
    const QString dir = m_env->root() + QLatin1Char('/') + folder;
    QVERIFY(QDir().mkpath(dir));
    const QString path = dir + QLatin1Char('/') + name;
    QVERIFY(writeFile(path, riff(chunk("fmt ", format(1, 1, 16)) + chunk("data", {}))));
    // DrawWave is called directly, without OnPrepareDC or a window, so only the one file is
    // examined and its message is there on return.
    RecordingPaintDevice device;
    QPainter painter(&device);
    CDC dc(&painter);
    m_view->DrawWave(path, &dc, band, QColor(0, 0, 255));
    QCOMPARE(m_env->messages().size(), 1);
    const QString text = m_env->messages().first();

    // value() yields an empty string for a line that does not exist, so a message that is too
    // short fails the comparison instead of running past the end of the list.
    const QStringList lines = readable(text).split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), recording + QStringLiteral(" of this sentence cannot be drawn as a waveform."));
    QCOMPARE(lines.value(1), platform::loadString(15106));
    QCOMPARE(lines.value(3), QStringLiteral("File: ") + name);
    QCOMPARE(lines.value(4), QStringLiteral("Folder: ") + dir);
    QCOMPARE(lines.value(6), platform::loadString(advice));
    QVERIFY(platform::loadString(15115).contains(QLatin1String("Replace it with a 16-bit PCM WAVE file")));

    // Laid out as a message box lays out its text, but in a width that takes every chance to break: a line never
    // begins inside the name, and inside the folder only after a separator.
    const qsizetype nameStart = text.indexOf(QStringLiteral("File: ")) + 6;
    const qsizetype nameEnd = text.indexOf(QLatin1Char('\n'), nameStart);
    const qsizetype folderStart = text.indexOf(QStringLiteral("Folder: ")) + 8;
    const qsizetype folderEnd = text.indexOf(QLatin1Char('\n'), folderStart);
    // QTextLayout breaks a line at a line separator, not at a newline. One character replaces one
    // character, so the positions found in text hold for laid as well.
    QString laid = text;
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laid, QApplication::font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int laidLines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A width of 1 leaves room for nothing, so each line ends at the first permitted break and
        // the line starts reveal the break positions.
        line.setLineWidth(1);
        const qsizetype start = line.textStart();
        ++laidLines;
        const QString where = QStringLiteral("a line begins at: ") + readable(text.mid(start, 20));
        // A line may begin exactly at the name or after it, but not between its characters.
        QVERIFY2(start <= nameStart || start >= nameEnd, qPrintable(where));
        if (start > folderStart && start < folderEnd)
            QVERIFY2(text.at(start - 1) == QLatin1Char('/'), qPrintable(where));
    }
    layout.endLayout();
    // The layout did break elsewhere: between the words of the sentences.
    QVERIFY(laidLines > 20);
}

void TestWaveView::zoomScalesScrollSizeAndDrawing() {
    QCOMPARE(m_view->m_nZoom, 100);
    // 38 pixels per centimetre: twice (40 × 38, 30 × 38).
    QCOMPARE(m_view->GetTotalSize(), QSize(3040, 2280));
    m_view->SetZoom(50);
    QCOMPARE(m_view->GetTotalSize(), QSize(1520, 1140));
    // At half size the third label is at (10 × 0.19, 2370 × 0.19) = (1.9, 450.3), rounded to (2,
    // 450).
    QCOMPARE(paint(*m_view)->texts().at(3).device.topLeft().toPoint(), QPoint(2, 450));
    m_view->SetZoom(300);
    QCOMPARE(m_view->GetTotalSize(), QSize(9120, 6840));

    // The whole layout at half size.
    settings::writeString(settings::ModelWave1, writeWave(QStringLiteral("a.wav"), pcm8(QList<int>(50, 255))));
    useFineScreen(*m_env, *m_view);
    const auto full = paint(*m_view);
    m_view->SetZoom(50);
    const auto half = paint(*m_view);
    const QList<Op> fullRects = drawnRects(*full);
    const QList<Op> halfRects = drawnRects(*half);
    QCOMPARE(halfRects.size(), fullRects.size());
    // Index 0 is the centre line, so these are the first bar, one near the middle and the last.
    // Zoom must change the device rectangles only, while the logical ones stay the same.
    for (int i : {1, 1000, 2000}) {
        QCOMPARE(halfRects[i].logical, fullRects[i].logical);
        const QRectF d = fullRects[i].device;
        QCOMPARE(halfRects[i].device, QRectF(d.x() / 2, d.y() / 2, d.width() / 2, d.height() / 2));
    }
    QCOMPARE(halfRects[1].device, QRectF(0, 1, 1, 447));
    for (int t = 0; t < 4; ++t)
        QCOMPARE(half->texts()[t].device.topLeft().toPoint(), (full->texts()[t].device.topLeft() / 2).toPoint());
}

void TestWaveView::zoomCommandsAndCheckMarks() {
    const int commands[4] = {res::ID_ZOOM_50, res::ID_ZOOM_100, res::ID_ZOOM_200, res::ID_ZOOM_300};
    const int percents[4] = {50, 100, 200, 300};
    for (int c = 0; c < 4; ++c) {
        QVERIFY(m_view->SendCommand(commands[c]));
        QCOMPARE(m_view->m_nZoom, percents[c]);
        QCOMPARE(m_view->GetTotalSize(), QSize(3040, 2280) * percents[c] / 100);
        // Passing a CCmdUI asks for the state of a command instead of carrying it out. If the
        // query zoomed, the check mark would follow u, whereas it has to stay on c.
        for (int u = 0; u < 4; ++u) {
            platform::CCmdUI ui(commands[u]);
            QVERIFY(m_view->OnCmdMsg(commands[u], &ui));
            QVERIFY(ui.m_bCheckSet);
            QCOMPARE(ui.m_nCheck, u == c ? 1 : 0);
        }
    }
    // Print and print preview are the view's.
    platform::CCmdUI print(res::ID_FILE_PRINT);
    QVERIFY(m_view->OnCmdMsg(res::ID_FILE_PRINT, &print));
    QVERIFY(print.m_bEnabled);
}

// The initial update made in init() stores an empty marker, and a document update replaces it with
// string 15113. The default "unset" tells a stored empty entry from one that is absent.
void TestWaveView::markerOnInitialUpdateAndChange() {
    QCOMPARE(platform::profile().contains(settings::MarkerWave.section, settings::MarkerWave.entry), true);
    QCOMPARE(settings::readString(settings::MarkerWave, QStringLiteral("unset")), QString());
    // A null sender means that no view is left out of the update, so this one receives it too.
    m_view->GetDocument()->UpdateAllViews(nullptr);
    QCOMPARE(settings::readString(settings::MarkerWave), platform::loadString(15113));
    // Without this, an empty string resource would let the comparison above succeed even if the
    // marker had not changed.
    QVERIFY(!platform::loadString(15113).isEmpty());
}

// Printing maps 100 units to the printer's centimetre: the page shows the waveform at its physical size.
void TestWaveView::printsAtPhysicalSize() {
    settings::writeString(settings::ModelWave2, writeWave(QStringLiteral("b.wav"), pcm16(QList<int>(50, -32768))));
    const int dpi = 300;
    RecordingPaintDevice page(QSize(2480, 3508), dpi); // A4 at 300 dpi: 209 × 297 mm
    // Pixels per centimetre by way of whole millimetres, in integer arithmetic: 2480 × 254 / 3000
    // = 209 mm, then 24800 / 209 = 118. The exact value would be 118.11, so the order of the
    // divisions matters for the expected positions.
    const int ppcm = 2480 * 10 / (2480 * 254 / (dpi * 10));
    for (int zoom : {100, 200}) {
        m_view->SetZoom(zoom);
        // Drops what the previous zoom recorded; otherwise the count of 2001 would fail in the
        // second round.
        page.clear();
        QPainter painter(&page);
        CDC dc(&painter);
        // The printing flag and the print info passed below select the printer's scale instead of
        // the screen's.
        dc.SetPrinting(true);
        platform::CPrintInfo info;
        m_view->OnPrepareDC(&dc, &info);
        m_view->OnDraw(&dc);
        const QList<Op> rects = drawnRects(page);
        QCOMPARE(rects.size(), 2001);
        // The bar at x = 1000 units (10 cm at 100 %), 1350 units down.
        const Op bar = rects.at(501);
        QCOMPARE(bar.logical, QRectF(1000, 1350, 2, 750));
        QCOMPARE(qRound(bar.device.left()), 10 * ppcm * zoom / 100);
        QCOMPARE(qRound(bar.device.top()), qRound(13.5 * ppcm * zoom / 100));
    }
}

void TestWaveView::printsToPdf() {
    settings::writeString(settings::WaveTitle, QStringLiteral("Buenos días"));
    settings::writeString(settings::ModelWave1, writeWave(QStringLiteral("a.wav"), pcm8({255, 0, 200, 60})));
    settings::writeString(settings::OwnWave, writeWave(QStringLiteral("b.wav"), pcm16({-20000, 12000, 32767})));
    const QString pdf = m_env->root() + QStringLiteral("/wave.pdf");
    {
        // The printer has a scope of its own so that it is destroyed, and the PDF completed,
        // before the file is read back.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        m_view->PrintTo(&printer);
    }
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    // Counts page objects by the character after the name, since a bare "/Type /Page" would also
    // match the "/Type /Pages" node of the page tree. The whole print has to fit on one page.
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
    QVERIFY(m_env->messages().isEmpty());
}

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// here, after the class definition. QTEST_MAIN also creates the application object that widgets
// and fonts need.
QTEST_MAIN(TestWaveView)
#include "tst_waveview.moc"
