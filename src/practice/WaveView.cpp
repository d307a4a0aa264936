#include "WaveView.h"

#include "WaveBars.h"
#include "core/CommonTexts.h"
#include "core/Resource.h"
#include "core/Settings.h"
#include "platform/CmdTarget.h"
#include "platform/DC.h"
#include "platform/LogFont.h"
#include "platform/Profile.h"
#include "platform/Resources.h"
#include "platform/System.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QScrollBar>
#include <QTextBoundaryFinder>

using platform::CCmdUI;
using platform::CDC;
using platform::LogFont;

namespace {

constexpr int kLabelStrings[3] = {15110, 15111, 15112};
constexpr int kMarkerString = 15113;
// What screen readers call the view.
constexpr int IDS_WAVE_VIEW_NAME = 28953;
// The message of a refused file, and its parts: what to do with a model and with the learner's own recording, and
// the name of a recording outside the three bands.
constexpr int kFailureString = 15114;
constexpr int kModelAdviceString = 15115;
constexpr int kOwnAdviceString = 15116;
constexpr int kOtherRecordingString = 15117;
// A band's label for a file of two channels, and of more (%1 the label, %2 the number of channels).
constexpr int kStereoLabelString = 15120;
constexpr int kMixedLabelString = 15121;

struct Band {
    QRect rect;
    QColor colour;
};
// Left, top, width and height; the widths and heights are those of the rectangles (0, 0, 4000, 600),
// (0, 1100, 4000, 1600) and (0, 2100, 4000, 2600) given by their edges.
const Band kBands[3] = {
    {QRect(0, 0, 4000, 600), QColor(128, 0, 128)},
    {QRect(0, 1100, 4000, 500), QColor(0, 0, 255)},
    {QRect(0, 2100, 4000, 500), QColor(255, 0, 255)},
};
// Each label lies 20 units below the centre line of its band.
constexpr int kLabelY[3] = {320, 1370, 2370};

const QColor kDefaultTextColour(128, 0, 255);

// Pixels per centimetre from a resolution in pixels and a size in millimetres.
int perCm(int pixels, int millimetres) {
    return millimetres > 0 ? pixels * 10 / millimetres : 0;
}

// The title font: the stored text font and colour, or a font of FontFace and FontSize in the default colour.
LogFont titleFont(QColor* colour) {
    const QString face = settings::readString(settings::FontFace, QString::fromUtf8(kFace15));
    const int size = settings::readInt(settings::FontSize, 40);
    char raw[LogFont::kSize] = {};
    const int stored =
        platform::profile().readBlock(settings::TextFont.section, settings::TextFont.entry, raw, LogFont::kSize);
    if (stored > 0) {
        unsigned char rgb[4] = {};
        const int n = platform::profile().readBlock(settings::TextColour.section, settings::TextColour.entry, rgb, 4);
        *colour = n > 0 ? QColor(rgb[0], rgb[1], rgb[2]) : kDefaultTextColour;
        return LogFont::fromBytes(QByteArray(raw, stored));
    }
    *colour = kDefaultTextColour;
    return LogFont::make(face, size, 400, 2);
}

// The text with its spaces made non-breaking and a word joiner at every other place where a line could break
// inside a name, so that a message box never breaks a name across lines; the places right after a separator stay
// open, so that a long folder still wraps.
QString keepNamesWhole(const QString& path) {
    const QString text = QString(path).replace(QLatin1Char(' '), QChar::Nbsp);
    QString out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    qsizetype last = 0;
    for (qsizetype pos = finder.toNextBoundary(); pos > 0 && pos < text.size(); pos = finder.toNextBoundary()) {
        out += text.mid(last, pos - last);
        if (text.at(pos - 1) != QLatin1Char('/'))
            out += QChar(0x2060);
        last = pos;
    }
    return out + text.mid(last);
}

LogFont labelFont() {
    LogFont font = LogFont::make(QString::fromUtf8(kDefaultFace), 50, 400, 2);
    font.lfQuality = 2;
    return font;
}

} // namespace

CWaveView::CWaveView() {
    setAccessibleName(platform::loadString(IDS_WAVE_VIEW_NAME));
    onCommand(res::ID_ZOOM_50, [this] { OnZoom50(); });
    onCommand(res::ID_ZOOM_100, [this] { OnZoom100(); });
    onCommand(res::ID_ZOOM_200, [this] { OnZoom200(); });
    onCommand(res::ID_ZOOM_300, [this] { OnZoom300(); });
    onUpdate(res::ID_ZOOM_50, [this](CCmdUI* ui) { OnUpdateZoom50(ui); });
    onUpdate(res::ID_ZOOM_100, [this](CCmdUI* ui) { OnUpdateZoom100(ui); });
    onUpdate(res::ID_ZOOM_200, [this](CCmdUI* ui) { OnUpdateZoom200(ui); });
    onUpdate(res::ID_ZOOM_300, [this](CCmdUI* ui) { OnUpdateZoom300(ui); });
    onCommand(res::ID_FILE_PRINT, [this] { OnFilePrint(); });
    onCommand(res::ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
}

void CWaveView::OnInitialUpdate() {
    CScrollView::OnInitialUpdate();
    m_nUnits = 100;
    SetZoom(100);
    settings::writeString(settings::MarkerWave, QString());
}

void CWaveView::OnUpdate(platform::CView*, long, QObject*) {
    settings::writeString(settings::MarkerWave, platform::loadString(kMarkerString));
    Invalidate(true);
}

void CWaveView::SetZoom(int percent) {
    m_nBase = m_nUnits;
    const CDC screen(nullptr);
    m_cxPerCm = perCm(screen.GetDeviceCaps(platform::HORZRES), screen.GetDeviceCaps(platform::HORZSIZE));
    m_cyPerCm = perCm(screen.GetDeviceCaps(platform::VERTRES), screen.GetDeviceCaps(platform::VERTSIZE));
    m_nZoom = percent;
    const int cx = m_nBase > 0 ? (4000 / m_nBase) * m_cxPerCm * percent / 100 : 0;
    const int cy = m_nBase > 0 ? (3000 / m_nBase) * m_cyPerCm * percent / 100 : 0;
    SetScrollSizes(platform::MM_TEXT, QSize(2 * cx, 2 * cy));
}

void CWaveView::ScrollToBands() {
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void CWaveView::OnPrepareDC(CDC* dc, platform::CPrintInfo* info) {
    CScrollView::OnPrepareDC(dc, info);
    dc->SetMapMode(platform::MM_ANISOTROPIC);
    dc->SetWindowExt(m_nBase, m_nBase);
    int cx = m_cxPerCm;
    int cy = m_cyPerCm;
    if (dc->IsPrinting()) {
        cx = perCm(dc->GetDeviceCaps(platform::HORZRES), dc->GetDeviceCaps(platform::HORZSIZE));
        cy = perCm(dc->GetDeviceCaps(platform::VERTRES), dc->GetDeviceCaps(platform::VERTSIZE));
    }
    dc->SetViewportExt(cx * m_nZoom / 100, cy * m_nZoom / 100);
}

void CWaveView::OnDraw(CDC* dc) {
    QColor colour;
    const LogFont title = titleFont(&colour);
    const LogFont previousFont = dc->SelectFont(title);
    const QColor previousColour = dc->SetTextColor(colour);
    dc->TextOut(10, 50, QString::fromUtf8(kSentenceMargin) + settings::readString(settings::WaveTitle));

    // The files are read first, for the labels to tell of mixed channels; the bands are drawn after the texts, so
    // a bar may cover a label.
    const settings::Key* const keys[3] = {&settings::ModelWave1, &settings::ModelWave2, &settings::OwnWave};
    WaveBars waves[3];
    for (int band = 0; band < 3; ++band) {
        const QString path = settings::readString(*keys[band]);
        if (!path.isEmpty())
            waves[band] = readWave(path, kBands[band].rect);
    }

    dc->SelectFont(labelFont());
    for (int band = 0; band < 3; ++band)
        dc->TextOut(10, kLabelY[band],
                    bandLabel(band, waves[band].outcome == WaveBars::Drawn ? waves[band].channels : 1));
    dc->SetTextColor(previousColour);
    dc->SelectFont(previousFont);

    for (int band = 0; band < 3; ++band)
        drawBars(dc, waves[band], kBands[band].colour);
}

void CWaveView::DrawWave(QString path, CDC* dc, const QRect& rect, QColor colour) {
    drawBars(dc, readWave(path, rect), colour);
}

WaveBars CWaveView::readWave(const QString& path, const QRect& rect) {
    bool failed = false;
    WaveBars wave = WaveBars::fromFile(path, rect, [&failed](WaveBars::Outcome) { failed = true; });
    if (failed && firstReportOf(path)) {
        const QString text = failureMessage(rect, wave.message(), path);
        if (!m_bInPaint)
            platform::messageBox(text, QString(), platform::MB_OK, this);
        else
            m_strPendingMessages.append(text);
    }
    return wave;
}

void CWaveView::drawBars(CDC* dc, const WaveBars& wave, QColor colour) {
    if (wave.outcome != WaveBars::Drawn)
        return;
    const QBrush previous = dc->SelectBrush(QBrush(colour));
    const QRect& line = wave.centreLine;
    dc->PatBlt(line.x(), line.y(), line.width(), line.height());
    for (const QRect& bar : wave.bars)
        dc->PatBlt(bar.x(), bar.y(), bar.width(), bar.height());
    dc->SelectBrush(previous);
}

QString CWaveView::bandLabel(int band, int channels) {
    const QString label = platform::loadString(kLabelStrings[band]);
    if (channels == 2)
        return platform::loadString(kStereoLabelString).arg(label);
    if (channels > 2)
        return platform::loadString(kMixedLabelString).arg(label).arg(channels);
    return label;
}

QString CWaveView::failureMessage(const QRect& rect, WaveBars::Outcome outcome, const QString& path) {
    return failureMessage(rect, platform::loadString(WaveBars::messageId(outcome)), path);
}

QString CWaveView::failureMessage(const QRect& rect, const QString& fault, const QString& path) {
    int band = 0;
    while (band < 3 && kBands[band].rect != rect)
        ++band;
    const QString recording = platform::loadString(band < 3 ? kLabelStrings[band] : kOtherRecordingString);
    const QFileInfo file(path);
    return platform::loadString(kFailureString)
        .arg(recording, fault, keepNamesWhole(file.fileName()),
             keepNamesWhole(QDir::toNativeSeparators(file.absolutePath())),
             platform::loadString(band == 2 ? kOwnAdviceString : kModelAdviceString));
}

bool CWaveView::firstReportOf(const QString& path) {
    const QFileInfo file(path);
    const QPair<qint64, qint64> stamp(file.size(),
                                      file.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch());
    const auto found = m_reported.constFind(path);
    if (found != m_reported.cend() && *found == stamp)
        return false;
    m_reported.insert(path, stamp);
    return true;
}

void CWaveView::OnPaint() {
    m_bInPaint = true;
    CScrollView::OnPaint();
    m_bInPaint = false;
    // While the boxes are up, ShowPendingMessages takes what later paints add.
    if (!m_strPendingMessages.isEmpty() && !m_bMessagesPosted && !m_bShowingMessages) {
        m_bMessagesPosted = true;
        QMetaObject::invokeMethod(this, &CWaveView::ShowPendingMessages, Qt::QueuedConnection);
    }
}

void CWaveView::ShowPendingMessages() {
    m_bMessagesPosted = false;
    m_bShowingMessages = true;
    const QPointer<CWaveView> alive(this); // the window may be closed while a box is up
    while (!m_strPendingMessages.isEmpty()) {
        platform::messageBox(m_strPendingMessages.takeFirst(), QString(), platform::MB_OK, this);
        if (!alive)
            return;
    }
    m_bShowingMessages = false;
}

void CWaveView::Zoom(int percent) {
    SetZoom(percent);
    Invalidate(true);
    UpdateWindow();
}

void CWaveView::OnZoom50() {
    Zoom(50);
}
void CWaveView::OnZoom100() {
    Zoom(100);
}
void CWaveView::OnZoom200() {
    Zoom(200);
}
void CWaveView::OnZoom300() {
    Zoom(300);
}
void CWaveView::OnUpdateZoom50(CCmdUI* ui) {
    ui->SetCheck(m_nZoom == 50);
}
void CWaveView::OnUpdateZoom100(CCmdUI* ui) {
    ui->SetCheck(m_nZoom == 100);
}
void CWaveView::OnUpdateZoom200(CCmdUI* ui) {
    ui->SetCheck(m_nZoom == 200);
}
void CWaveView::OnUpdateZoom300(CCmdUI* ui) {
    ui->SetCheck(m_nZoom == 300);
}
