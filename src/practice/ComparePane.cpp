/*
 * Compares a learner's take with two model recordings and paints the result as three bands, with
 * an alignment square beside a model's band. A request goes through setRecordings(), which stamps
 * the files, and start(), which runs the comparison on a worker; finished() brings the result back
 * to the pane's thread, where paintEvent() and the accessible text read it. Keeping a take is a
 * separate path, from keepTake() through a worker to storeTake(), with m_keeping holding what is
 * still under way.
 */
#include "ComparePane.h"

#include "TakeHistory.h"
#include "TakesDialog.h"
#include "core/Settings.h"
#include "platform/RegularFile.h"
#include "platform/Resources.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

using voice::ComparedRecording;

namespace {

// The band colours of the waveform view: model A, model B, the learner.
const QColor kColours[3] = {QColor(128, 0, 128), QColor(0, 0, 255), QColor(255, 0, 255)};
const QColor kTakeOnModel(200, 60, 0);
// Loudness from this level up to full scale fills a band's height.
constexpr float kFloorDb = -60.0f;
// Pitch from an octave below the speaker's middle to an octave above it fills a band's height.
constexpr float kSemitoneRange = 12.0f;
constexpr int kMargin = 6;
constexpr int kSmallestBand = 28;

int modelNameId(int k) {
    return k == 0 ? IDS_COMPARE_MODEL_A : IDS_COMPARE_MODEL_B;
}

// The frames a band shows: the voice, or the whole recording when no voice was found in it.
std::pair<int, int> shownFrames(const voice::VoiceFeatures& f) {
    // Both pairs are half-open: the second number is one past the last frame shown, as levelPath()
    // and pitchPath() expect.
    if (!f.nothingHeard && f.voiceEnd > f.voiceStart)
        return {f.voiceStart, f.voiceEnd};
    return {0, f.frameCount};
}

// Turns a level into a height in r. With the floor at -60, a level of -30 gives a share of 0.5 and
// lands halfway up; the clamp puts anything below the floor on the bottom edge and anything above
// 0 on the top edge.
float levelY(float db, const QRectF& r) {
    const float share = std::clamp((db - kFloorDb) / -kFloorDb, 0.0f, 1.0f);
    return float(r.bottom() - share * r.height());
}

// The factor 0.45 leaves a twentieth of the height free above and below, so a clamped pitch does
// not run along the frame. In a band 100 pixels high, 6 semitones lie 22.5 pixels above the
// centre, and 12 or more lie 45 above it.
float pitchY(float semitones, const QRectF& r) {
    const float share = std::clamp(semitones / kSemitoneRange, -1.0f, 1.0f);
    return float(r.center().y() - share * r.height() * 0.45);
}

// values[first..last) drawn across r: the loudest value of the frames under each pixel column.
QPainterPath levelPath(const std::vector<float>& values, int first, int last, const QRectF& r) {
    QPainterPath path;
    const int frames = last - first;
    const int columns = std::max(1, int(r.width()));
    if (frames <= 0)
        return path;
    path.moveTo(r.left(), r.bottom());
    for (int x = 0; x < columns; ++x) {
        // The product is taken in 64 bits because a long recording times a wide band could
        // overflow an int. Ten frames over four columns give the ranges 0-2, 2-5, 5-7 and 7-10,
        // each end excluded, so no frame is skipped.
        const int a = first + int(qint64(x) * frames / columns);
        // With fewer frames than columns the range would often be empty; a + 1 makes such a column
        // repeat its frame. Three frames over six columns show each frame twice.
        const int b = std::max(a + 1, first + int(qint64(x + 1) * frames / columns));
        // A column for which no value exists keeps this number, which levelY() clamps to the
        // bottom edge.
        float loudest = -1e9f;
        for (int f = a; f < b && f < last; ++f) {
            if (f >= 0 && std::size_t(f) < values.size())
                loudest = std::max(loudest, values[std::size_t(f)]);
        }
        path.lineTo(r.left() + x, levelY(loudest, r));
    }
    // The outline returns to the bottom edge before it closes, so that a brush fills the area
    // under the curve.
    path.lineTo(r.left() + columns, r.bottom());
    path.closeSubpath();
    return path;
}

// The pitch of frames [first, last) across r as lines over the voiced runs.
QPainterPath pitchPath(const std::vector<float>& semitones, int first, int last, const QRectF& r) {
    QPainterPath path;
    const int frames = last - first;
    if (frames <= 0)
        return path;
    bool drawing = false;
    for (int f = first; f < last; ++f) {
        // A frame outside the vector counts as unvoiced, just like a stored NaN.
        const float value = f >= 0 && std::size_t(f) < semitones.size() ? semitones[std::size_t(f)] : NAN;
        // Ending the run here makes the next voiced frame begin with moveTo, so no line bridges
        // the pause.
        if (std::isnan(value)) {
            drawing = false;
            continue;
        }
        // Adding 0.5 puts the point in the middle of its frame's share of the width: 10 frames
        // over 200 pixels start at 10 and end at 190.
        const QPointF point(r.left() + (f - first + 0.5) * r.width() / frames, pitchY(value, r));
        if (drawing)
            path.lineTo(point);
        else
            path.moveTo(point);
        drawing = true;
    }
    return path;
}

void drawFrame(QPainter& p, const QRectF& r) {
    p.setPen(QPen(QColor(160, 160, 160), 1));
    p.setBrush(QColor(252, 252, 250));
    p.drawRect(r);
    // The speaker's own middle pitch.
    p.setPen(QPen(QColor(190, 190, 190), 1, Qt::DotLine));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
}

void drawRecording(QPainter& p, const ComparedRecording& recording, const QRectF& r, const QColor& colour) {
    const auto [first, last] = shownFrames(recording.features);
    QColor fill = colour;
    // The fill is mostly transparent so that the frame's dotted middle line, drawn earlier, still
    // shows through it.
    fill.setAlpha(45);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(levelPath(recording.features.levelDb, first, last, r));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(pitchPath(recording.semitones, first, last, r));
}

// Draws the take over the model's band. Its arrays are stretched from 0 to n across the same
// rectangle as the model's shown frames, which is what puts the two on one time axis. Without a
// brush the level is only an outline, and the model's filled shape stays visible.
void drawWarpedTake(QPainter& p, const voice::WarpedTake& warped, const QRectF& r) {
    const int n = int(warped.levelDb.size());
    QColor outline = kColours[2];
    outline.setAlpha(140);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(outline, 1));
    p.drawPath(levelPath(warped.levelDb, 0, n, r));
    p.setPen(QPen(kTakeOnModel, 2, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(pitchPath(warped.semitones, 0, n, r));
}

// The alignment in a square: the model's voice across, the take's upwards; a straight diagonal means the same
// timing throughout.
void drawPath(QPainter& p, const voice::VoiceFeatures& model, const voice::VoiceFeatures& take,
              const voice::Alignment& alignment, const QRectF& r) {
    p.setPen(QPen(QColor(160, 160, 160), 1));
    p.setBrush(QColor(252, 252, 250));
    p.drawRect(r);
    p.setPen(QPen(QColor(190, 190, 190), 1, Qt::DotLine));
    p.drawLine(r.bottomLeft(), r.topRight());
    // Frames are points and n counts the steps between them, so the first and last land on the
    // edges: with 101 voice frames n is 100, and frame voiceStart + 50 falls in the middle. The
    // minimum of 1 prevents a division by zero for a voice of one frame or none.
    const int n = std::max(1, model.voiceFrameCount() - 1);
    const int m = std::max(1, take.voiceFrameCount() - 1);
    if (alignment.path.empty())
        return;
    QPolygonF line;
    line.reserve(qsizetype(alignment.path.size()));
    // The path holds frame numbers of the whole recordings, hence the subtraction of each
    // voiceStart. The height is taken off the bottom because widget coordinates grow downwards.
    for (const auto& [i, j] : alignment.path)
        line << QPointF(r.left() + (i - model.voiceStart) * r.width() / n,
                        r.bottom() - (j - take.voiceStart) * r.height() / m);
    p.setPen(QPen(kTakeOnModel, 1.5));
    p.drawPolyline(line);
}

void drawCentredText(QPainter& p, const QRectF& r, const QString& text) {
    p.setPen(QColor(90, 90, 90));
    p.drawText(r.adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap, text);
}

// The length of the voice in seconds with one decimal, for the band captions; empty when no voice was heard.
QString duration(const voice::VoiceFeatures& f) {
    if (f.nothingHeard)
        return QString();
    const double ms = double(f.voiceEndMs() - f.voiceStartMs());
    return QStringLiteral("  (") + QString::number(ms / 1000.0, 'f', 1) + QStringLiteral(" s)");
}

} // namespace

ComparePane::ComparePane(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("comparePane"));
    setAccessibleName(platform::loadString(IDS_COMPARE_TITLE));
    setFocusPolicy(Qt::NoFocus);
    // The watcher lives in the pane's thread, so finished() runs there and may touch the widget
    // and m_result without a lock.
    connect(&m_watcher, &QFutureWatcher<voice::TakeComparison>::finished, this, &ComparePane::finished);
    m_pTakesButton = new QToolButton(this);
    m_pTakesButton->setObjectName(QStringLiteral("takesButton"));
    m_pTakesButton->setText(platform::loadString(IDS_COMPARE_TAKES_BUTTON));
    m_pTakesButton->setEnabled(false);
    connect(m_pTakesButton, &QToolButton::clicked, this, &ComparePane::showTakes);
    updateAccessibleText();
}

// The button is placed by hand, without a layout. paintEvent() reserves its width when it elides
// the title, so the two must be changed together.
void ComparePane::resizeEvent(QResizeEvent*) {
    const QSize size = m_pTakesButton->sizeHint();
    m_pTakesButton->setGeometry(width() - kMargin - size.width(), 2, size.width(), size.height());
}

// Looks at the folder that belongs to the OwnWave setting, whichever take the pane is showing at
// the moment.
void ComparePane::updateTakesButton() {
    const QString directory = TakeHistory::directoryForTake(settings::readString(settings::OwnWave));
    m_pTakesButton->setEnabled(!TakeHistory(directory).takes().isEmpty());
}

// The caption stays until refresh() clears it. The extra update() matters when the files are the
// ones already shown: setRecordings() then returns without a repaint, and a new caption would not
// appear.
void ComparePane::showEarlierTake(const QString& path, const QString& caption) {
    m_strTakeCaption = caption;
    setRecordings(settings::readString(settings::ModelWave1), settings::readString(settings::ModelWave2), path);
    update();
}

// Takes the recording's bytes and the time at once, so that a later recording over the same file
// does not change what is stored. The figures are worked out on a worker, and storeTake() writes
// the take when they are ready. takeKept(false) comes from inside this call when there is no
// folder or the file cannot be opened; otherwise the signal follows later.
void ComparePane::keepTake(const QString& ownPath) {
    const QString directory = TakeHistory::directoryForTake(ownPath);
    QFile file;
    if (directory.isEmpty() || !platform::openRegularFile(file, ownPath)) {
        emit takeKept(false);
        return;
    }
    const QByteArray bytes = file.readAll();
    const QDateTime when = QDateTime::currentDateTimeUtc();
    auto* watcher = new QFutureWatcher<std::array<int, 2>>(this);
    // The entry and the connection must exist before setFuture(), because storeTake() finds its
    // data by the watcher, and a quick job could be over at once.
    m_keeping.push_back(PendingTake{watcher, directory, bytes, when});
    connect(watcher, &QFutureWatcher<std::array<int, 2>>::finished, this, [this, watcher] { storeTake(watcher); });
    // The settings are read here, in the pane's thread, and the job gets copies. It does not use
    // the pane, so it can run on after the pane is destroyed.
    watcher->setFuture(QtConcurrent::run([a = settings::readString(settings::ModelWave1),
                                          b = settings::readString(settings::ModelWave2),
                                          bytes] { return voice::figuresOfTake(a, b, bytes); }));
}

// Reached from the watcher's signal or from finishKeeping(), whichever comes first. Removing the
// entry is what makes a take be stored once: a second call for the same watcher finds nothing and
// returns.
void ComparePane::storeTake(QFutureWatcher<std::array<int, 2>>* watcher) {
    const auto pending = std::find_if(m_keeping.begin(), m_keeping.end(),
                                      [watcher](const PendingTake& p) { return p.watcher == watcher; });
    if (pending == m_keeping.end())
        return;
    // Copied before the erase, which destroys the entry the iterator points to.
    const PendingTake take = *pending;
    m_keeping.erase(pending);
    // After finishKeeping() has waited, the watcher's own finished signal may still be due;
    // cutting the connection stops it.
    watcher->disconnect(this);
    const std::array<int, 2> figures = watcher->result();
    // This may be running inside a signal of the watcher, so it cannot be deleted on the spot.
    watcher->deleteLater();
    const bool ok = TakeHistory(take.directory).add(take.bytes, take.when, figures[0], figures[1]);
    // The button is brought up to date before the signal, so a receiver of takeKept already sees
    // it in its new state.
    updateTakesButton();
    emit takeKept(ok);
}

// Blocks until the takes under way are stored, and emits takeKept for each. The loop ends because
// storeTake() removes the front entry each time round.
void ComparePane::finishKeeping() {
    while (!m_keeping.empty()) {
        QFutureWatcher<std::array<int, 2>>* watcher = m_keeping.front().watcher;
        watcher->waitForFinished();
        storeTake(watcher);
    }
}

void ComparePane::showTakes() {
    const QString directory = TakeHistory::directoryForTake(settings::readString(settings::OwnWave));
    if (directory.isEmpty())
        return;
    CTakesDialog dialog(directory, this, window());
    dialog.exec();
    updateTakesButton();
}

// Does not wait for takes that are still being kept: one left in m_keeping is stored only if
// finishKeeping() ran before.
ComparePane::~ComparePane() {
    // The worker holds only its own values: it may finish after the pane has gone, and its result is dropped.
    m_watcher.disconnect(this);
}

QSize ComparePane::sizeHint() const {
    return QSize(420, 400);
}

QSize ComparePane::minimumSizeHint() const {
    return QSize(150, 200);
}

// Size and modification time stand in for the content: recording again to the same path gives a
// different stamp and so a new comparison. A missing file keeps the default values, so its
// appearance or removal counts as a change too.
ComparePane::FileStamp ComparePane::stampOf(const QString& path) {
    FileStamp stamp;
    stamp.path = path;
    const QFileInfo info(path);
    if (!path.isEmpty() && info.exists()) {
        stamp.size = info.size();
        stamp.modified = info.lastModified();
    }
    return stamp;
}

void ComparePane::refresh() {
    m_strTakeCaption.clear();
    updateTakesButton();
    setRecordings(settings::readString(settings::ModelWave1), settings::readString(settings::ModelWave2),
                  settings::readString(settings::OwnWave));
}

// Nothing happens if the result on hand already belongs to these files. While a comparison runs,
// only m_wanted changes, and the repaint shows the earlier result under the title that says it is
// computing.
void ComparePane::setRecordings(const QString& modelA, const QString& modelB, const QString& take) {
    m_wanted = {stampOf(modelA), stampOf(modelB), stampOf(take)};
    if (m_bHaveResult && m_wanted == m_shown && !isComputing())
        return;
    // A comparison under way finishes first; finished() then starts the one wanted now.
    if (!isComputing())
        start();
    update();
}

// m_shown is set when the run starts, so until the run ends it names the files being compared
// while m_result still holds the earlier ones. That is why setRecordings() also asks isComputing()
// before it trusts a match.
void ComparePane::start() {
    const std::array<FileStamp, 3> files = m_wanted;
    m_shown = files;
    m_watcher.setFuture(QtConcurrent::run(
        [a = files[0].path, b = files[1].path, t = files[2].path] { return voice::compareTake(a, b, t); }));
}

void ComparePane::finished() {
    // The wish changed during the run, so this result is dropped. Requests made meanwhile collapse
    // into the last: if B and then C are asked for while A runs, only C is compared next.
    if (m_wanted != m_shown) {
        start();
        return;
    }
    m_result = m_watcher.result();
    m_bHaveResult = true;
    // The accessible text is built from m_result, so it follows the assignment and comes before
    // the signal.
    updateAccessibleText();
    update();
    emit comparisonReady();
}

// The caption is the bare name until there is a comparison, and also when the model is silent,
// which its band says in words.
QString ComparePane::modelHeader(int k) const {
    const QString name = platform::loadString(modelNameId(k));
    const voice::ModelComparison& against = m_result.against[std::size_t(k)];
    if (!m_bHaveResult || !against.compared)
        return name;
    if (against.comparison.modelSilent)
        return name;
    // A negative figure means that there is none to show; the reason takes its place.
    if (against.comparison.figure < 0)
        return platform::loadString(IDS_COMPARE_NO_FIGURE).arg(name, platform::loadString(voice::kNothingHeardString));
    return platform::loadString(IDS_COMPARE_FIGURE).arg(name).arg(against.comparison.figure);
}

// Gathers what concerns the take or the comparison as a whole. A model's own trouble is written
// into its band by paintEvent(). An empty string takes up no room in the layout.
QString ComparePane::notes() const {
    if (!m_bHaveResult)
        return QString();
    QStringList lines;
    const ComparedRecording& take = m_result.take;
    if (!take.present)
        lines << platform::loadString(IDS_COMPARE_NO_TAKE);
    else if (!take.ok)
        lines << platform::loadString(IDS_COMPARE_TAKE_REFUSED).arg(take.message);
    if (m_result.truncated())
        lines << platform::loadString(voice::kTruncatedString);
    return lines.join(QLatin1Char('\n'));
}

QString ComparePane::explanation() {
    return platform::loadString(IDS_COMPARE_EXPLANATION) + QLatin1Char('\n') + platform::loadString(IDS_COMPARE_LEGEND);
}

void ComparePane::updateAccessibleText() {
    QStringList parts;
    if (m_bHaveResult) {
        parts << modelHeader(0) << modelHeader(1);
        const QString n = notes();
        if (!n.isEmpty())
            parts << n;
    }
    parts << explanation();
    setAccessibleDescription(parts.join(QLatin1Char('\n')));
}

// Measures the texts at the bottom first, gives the bands the height that remains, then draws from
// top to bottom with y as the running position.
void ComparePane::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().window());
    const QRect area = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();

    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(palette().color(QPalette::WindowText));
    QString title = platform::loadString(IDS_COMPARE_TITLE);
    if (isComputing())
        title += QStringLiteral("  ") + platform::loadString(IDS_COMPARE_COMPUTING);
    const int titleWidth = area.width() - m_pTakesButton->width() - kMargin;
    p.drawText(QRect(area.left(), area.top(), titleWidth, line), Qt::AlignLeft | Qt::AlignVCenter,
               metrics.elidedText(title, Qt::ElideRight, titleWidth));
    p.setFont(font());

    // Below the bands: the notes, then the explanation, each wrapped to the width.
    const QString noteText = notes();
    // A short pane keeps its height for the bands: the legend goes, the sentence about the figures stays.
    const QString about = height() < 380 ? platform::loadString(IDS_COMPARE_EXPLANATION) : explanation();
    QFont small = font();
    small.setPointSizeF(std::max(6.0, font().pointSizeF() * 0.85));
    const QFontMetrics smallMetrics(small);
    // The margin is part of noteHeight, so without notes both the text and its gap vanish.
    const int noteHeight =
        noteText.isEmpty() ? 0 : metrics.boundingRect(area, Qt::TextWordWrap, noteText).height() + kMargin;
    const int aboutHeight = smallMetrics.boundingRect(area, Qt::TextWordWrap, about).height();

    const int top = area.top() + line + kMargin;
    const int bandsHeight = area.bottom() - top - noteHeight - aboutHeight - kMargin;
    // Three captions of line + 2 and two gaps come off before the rest is shared. With 300 pixels
    // and a line of 16 that is (300 - 54 - 12) / 3 = 78 for each band. In a very short pane a band
    // stays at 28 and the texts below are pushed down instead.
    const int band = std::max(kSmallestBand, (bandsHeight - 3 * (line + 2) - 2 * kMargin) / 3);
    int y = top;
    // A caption and what may be left out of it when the width is short.
    const auto header = [&](const QString& text, const QString& more, const QColor& colour) {
        p.setPen(colour);
        const QString whole = text + more;
        const QString shown = metrics.horizontalAdvance(whole) <= area.width() ? whole : text;
        p.drawText(QRect(area.left(), y, area.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                   metrics.elidedText(shown, Qt::ElideRight, area.width()));
        y += line + 2;
    };

    const ComparedRecording& take = m_result.take;
    for (int k = 0; k < 2; ++k) {
        const ComparedRecording& model = m_result.models[std::size_t(k)];
        const voice::ModelComparison& against = m_result.against[std::size_t(k)];
        header(modelHeader(k), m_bHaveResult && model.ok ? duration(model.features) : QString(), kColours[k]);
        const bool withPath = against.compared && !against.comparison.alignment.path.empty();
        // The square is no taller than the band and takes at most a quarter of the width. With a
        // width of 408 and a band of 78 it is 78 wide, and the band keeps 408 - 84 = 324. Without
        // a path the band gets the full width.
        const int square = withPath ? std::min(band, area.width() / 4) : 0;
        const QRectF r(area.left(), y, area.width() - (square ? square + kMargin : 0), band);
        drawFrame(p, r);
        // Before the first result the band is left as an empty frame. The later tests go from no
        // recording to unreadable to silent, since the features are of use only when the recording
        // is ok.
        if (!m_bHaveResult) {
        } else if (!model.present) {
            drawCentredText(p, r, platform::loadString(IDS_COMPARE_NO_RECORDING));
        } else if (!model.ok) {
            drawCentredText(p, r, model.message);
        } else if (model.features.nothingHeard) {
            // A silent model is still drawn, over its whole length as shownFrames() decides, with
            // the message on top.
            drawRecording(p, model, r, kColours[k]);
            drawCentredText(p, r, platform::loadString(IDS_COMPARE_MODEL_SILENT));
        } else {
            drawRecording(p, model, r, kColours[k]);
            // The warped take goes over the model's curves, so it must be drawn after them.
            if (withPath) {
                drawWarpedTake(p, against.warped, r);
                drawPath(p, model.features, take.features, against.comparison.alignment,
                         QRectF(r.right() + kMargin, y, square, square));
            }
        }
        y += band + kMargin;
    }

    header(m_strTakeCaption.isEmpty() ? platform::loadString(IDS_COMPARE_TAKE) : m_strTakeCaption,
           m_bHaveResult && take.ok ? duration(take.features) : QString(), kColours[2]);
    const QRectF takeBand(area.left(), y, area.width(), band);
    drawFrame(p, takeBand);
    // A take that is not present leaves the frame empty, because notes() already says so below.
    if (m_bHaveResult && take.ok) {
        drawRecording(p, take, takeBand, kColours[2]);
        if (take.features.nothingHeard)
            drawCentredText(p, takeBand, platform::loadString(voice::kNothingHeardString));
    } else if (m_bHaveResult && take.present) {
        drawCentredText(p, takeBand, take.message);
    }
    y += band + kMargin;

    p.setPen(palette().color(QPalette::WindowText));
    if (!noteText.isEmpty()) {
        const QRect r(area.left(), y, area.width(), noteHeight);
        p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, noteText);
        y += noteHeight;
    }
    p.setFont(small);
    p.setPen(palette().color(QPalette::PlaceholderText));
    // The rectangle is at least as high as the measured text, even when the space left in the pane
    // is smaller or negative.
    p.drawText(QRect(area.left(), y, area.width(), std::max(aboutHeight, area.bottom() - y)),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, about);
}
