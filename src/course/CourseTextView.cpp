/*
 * Draws the current record as a page of positioned texts and pictures, and drives playback and
 * stepping from that drawing. The page is laid out afresh for each paint, click and clearance
 * request, so a repaint suffices after a change. Position, stepping mode and played state live in
 * the document; the view holds the timer, the scale and flags for work that is scheduled, running
 * or waiting. A paint schedules playback, its end releases a waiting timer tick, and that tick
 * moves the document to the neighbouring record.
 */
#include "CourseTextView.h"

#include "CourseDoc.h"
#include "CourseNavigation.h"
#include "CoursePage.h"
#include "core/Resource.h"
#include "core/Settings.h"
#include "data/RecordFiles.h"
#include "platform/DC.h"
#include "platform/Resources.h"
#include "platform/System.h"

#include <QImage>
#include <QPainter>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

using namespace platform;

namespace {

// Behind the text of the entry that plays.
const QColor kPlayingMark(255, 236, 150);

// Timers fire no faster than this, whatever interval they are given.
constexpr int kMinimumTimerInterval = 10;

// Pixels per centimetre of a device: pixels · 10 / millimetres; fallback when the device gives no size.
int perCentimetre(int pixels, int millimetres, int fallback) {
    // Multiplying before dividing keeps precision: 1920 pixels over 508 mm give 19200 / 508 = 37,
    // while dividing first would give 30.
    return millimetres > 0 ? pixels * 10 / millimetres : fallback;
}

} // namespace

CCourseTextView::CCourseTextView()
    : m_pTimer(new QTimer(this)) {
    m_pTimer->setObjectName(QStringLiteral("steppingTimer1"));
    connect(m_pTimer, &QTimer::timeout, this, [this] { OnTimer(kTimerId); });

    onCommand(res::ID_STEP_FAST_BACK, [this] { OnStepFastBack(); });
    onCommand(res::ID_STEP_TIMED_BACK, [this] { OnStepTimedBack(); });
    onCommand(res::ID_STEP_STOP, [this] { OnStepStop(); });
    onCommand(res::ID_STEP_TIMED_FORWARD, [this] { OnStepTimedForward(); });
    onCommand(res::ID_STEP_FAST_FORWARD, [this] { OnStepFastForward(); });

    const std::pair<int, int> zooms[] = {
        {res::ID_ZOOM_50, 50}, {res::ID_ZOOM_100, 100}, {res::ID_ZOOM_200, 200}, {res::ID_ZOOM_300, 300}};
    for (const auto& [id, percent] : zooms) {
        // p is a copy because the lambda runs long after the loop variables are gone.
        onCommand(id, [this, p = percent] { zoomTo(p); });
        onUpdate(id, [this, p = percent](CCmdUI* ui) { ui->SetCheck(m_nZoom == p ? 1 : 0); });
    }

    onCommand(res::ID_TOGGLE_SECOND_TEXTS, [this] { OnToggleSecondTexts(); });
    onUpdate(res::ID_TOGGLE_SECOND_TEXTS,
             [](CCmdUI* ui) { ui->SetCheck(settings::readInt(settings::ShowSecondTexts, 1) == 1 ? 1 : 0); });
    onCommand(res::ID_TOGGLE_FIRST_TEXTS, [this] { OnToggleFirstTexts(); });
    onUpdate(res::ID_TOGGLE_FIRST_TEXTS,
             [](CCmdUI* ui) { ui->SetCheck(settings::readInt(settings::ShowFirstTexts, 1) == 1 ? 1 : 0); });

    onCommand(res::ID_FILE_PRINT, [this] { OnFilePrint(); });
    onCommand(res::ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
}

CCourseTextView::~CCourseTextView() {
    // The document may outlive this view. Left on, its mode would make the next stepping command
    // stop a timer that no longer runs instead of starting one.
    if (CCourseDoc* doc = GetDocument(); doc && doc->m_nAutoMode != automode::kOff) {
        KillTimer(kTimerId);
        doc->m_nAutoMode = automode::kOff;
    }
}

CCourseDoc* CCourseTextView::GetDocument() const {
    return dynamic_cast<CCourseDoc*>(CScrollView::GetDocument());
}

void CCourseTextView::OnInitialUpdate() {
    CScrollView::OnInitialUpdate();
    if (CCourseDoc* doc = GetDocument()) {
        // A unique connection keeps a repeated initial update from running the slots twice per
        // signal.
        connect(doc, &CCourseDoc::soundsEnded, this, &CCourseTextView::soundsEnded, Qt::UniqueConnection);
        connect(doc, &CCourseDoc::playingEntryChanged, this, &CCourseTextView::markPlayingEntry, Qt::UniqueConnection);
    }
    setAccessibleName(titleOfString(res::ID_OPEN_KIND1));
    // SetZoom copies m_nUnits into m_nBase, so this has to come first.
    m_nUnits = 50;
    SetZoom(100);
}

void CCourseTextView::OnUpdate(CView*, long, QObject*) {
    Invalidate(true);
}

CoursePage CCourseTextView::currentPage() const {
    CourseFileReads reads; // the catalogue and the unit file opened once for the page
    CoursePageInput input;
    input.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // Font sizes follow the screen the view is on, also when printing.
    input.logPixelsY = CDC(nullptr).GetDeviceCaps(LOGPIXELSY);
    input.unitDirectory = GetUnitDirectory();
    input.unit = position().unit();
    input.record = position().record();
    return layoutCoursePage(input);
}

void CCourseTextView::OnDraw(CDC* dc) {
    const CoursePage page = currentPage();

    dc->SetBkMode(TRANSPARENT);
    dc->SetBkColor(Qt::white);
    const LogFont previousFont = dc->GetCurrentFont();
    const QColor previousColour = dc->GetTextColor();
    CCourseDoc* doc = GetDocument();
    const int playing = doc && !dc->IsPrinting() ? doc->playingEntry() : 0;
    for (const PageItem& item : page.items) {
        // The entry whose recordings play is marked behind its text.
        if (playing != 0 && item.entry == playing && item.kind == PageItem::Text) {
            // The extent depends on the selected font, so that is set first. The height is negated
            // because y grows upward and text hangs down from its anchor.
            dc->SelectFont(page.font(item.font));
            const QSize extent = dc->GetTextExtent(item.text);
            dc->FillSolidRect(QRect(item.at.x(), item.at.y(), extent.width(), -extent.height()), kPlayingMark);
        }
        if (item.kind == PageItem::Text) {
            dc->SelectFont(page.font(item.font));
            dc->SetTextColor(item.colour);
            dc->TextOut(item.at.x(), item.at.y(), item.text);
        } else {
            const QPixmap picture = loadPicture(item.pictureId);
            if (!picture.isNull())
                dc->DrawPicture(item.at.x(), item.at.y(), picture, true);
        }
    }
    dc->SetTextColor(previousColour);
    dc->SelectFont(previousFont);
    // The page is drawn, not made of widgets: screen readers read its texts from the view's description.
    if (!dc->IsPrinting()) {
        const QString reading = coursePageReadingText(page);
        if (accessibleDescription() != reading)
            setAccessibleDescription(reading);
    }

    // The first paint of a record on the screen starts its recordings, once the paint is over.
    if (!dc->IsPrinting() && doc && !doc->m_bPlayed && !isFastMode(doc->m_nAutoMode) && !m_bPlayScheduled &&
        !m_bPlaying) {
        // The flag keeps further paints from queueing a second call before the first has run, and
        // the timer's context object drops the call if the view is destroyed meanwhile.
        m_bPlayScheduled = true;
        QTimer::singleShot(0, this, [this] { playRecordings(); });
    }
}

QList<QRect> CCourseTextView::panelClearance() const {
    const CoursePage page = currentPage();
    const int j = ReadMediaName(page.unit, page.record, 1).isEmpty() ? 2 : 1;

    QImage scratch(1, 1, QImage::Format_RGB32);
    // No paint is under way here, so a DC on a one-pixel image serves just for measuring and
    // converting coordinates.
    QPainter painter(&scratch);
    CDC dc(&painter);
    const_cast<CCourseTextView*>(this)->OnPrepareDC(&dc, nullptr);
    QList<QRect> rects;
    for (const PageItem& item : page.items) {
        // The sentence is recognised by place and font alone: x is 100 and y the negated depth of
        // entry j's line or second line. If the page layout moves these, this test must follow, or
        // no rectangle is returned.
        const bool sentence = item.kind == PageItem::Text && item.at.x() == 100 &&
                              ((item.font == PageFont::Entry && item.at.y() == -entryDepth(j)) ||
                               (item.font == PageFont::TypeB && item.at.y() == -secondLineDepth(j)));
        if (!sentence)
            continue;
        dc.SelectFont(page.font(item.font));
        const QSize extent = dc.GetTextExtent(item.text);
        const QRect device =
            dc.LPtoDP(QRect(item.at.x(), item.at.y() - extent.height(), extent.width(), extent.height()));
        const QRect shown = device.intersected(viewport()->rect());
        if (!shown.isEmpty())
            rects.append(QRect(viewport()->mapToGlobal(shown.topLeft()), shown.size()));
    }
    return rects;
}

void CCourseTextView::playRecordings() {
    m_bPlayScheduled = false;
    CCourseDoc* doc = GetDocument();
    if (!doc || doc->m_bPlayed || isFastMode(doc->m_nAutoMode) || m_bPlaying)
        return;
    const int shown = doc->showCount();
    // Set before the call, so that a completion run at once would still leave the flag false.
    m_bPlaying = true;
    // The document owns the sequence; this view may go before it ends.
    doc->PlayAllRecordings([self = QPointer<CCourseTextView>(this), doc, shown](bool) {
        if (!self)
            return;
        self->m_bPlaying = false;
        // showCount tells whether the same showing is still current. With 7 at the start and 7
        // now, the record counts as played, even if its sounds were cut short, as the bool is
        // ignored. With 8, m_bPlayed is left alone; m_bPlaying is already false, so the repaint
        // can schedule playback.
        if (doc->showCount() == shown)
            doc->m_bPlayed = true;
        else
            self->Invalidate(true); // the record shown meanwhile plays after its next paint
    });
}

void CCourseTextView::mousePressEvent(QMouseEvent* event) {
    CCourseDoc* doc = GetDocument();
    if (!doc || event->button() != Qt::LeftButton) {
        CScrollView::mousePressEvent(event);
        return;
    }
    // A click on a recording icon plays that recording alone.
    CDC dc(nullptr);
    OnPrepareDC(&dc, nullptr);
    const QPointF at = dc.DPtoLP(event->position());
    CoursePageInput input;
    input.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    input.logPixelsY = dc.GetDeviceCaps(LOGPIXELSY);
    input.unitDirectory = GetUnitDirectory();
    input.unit = position().unit();
    input.record = position().record();
    for (const PageItem& item : layoutCoursePage(input).items) {
        if (item.kind != PageItem::Picture || item.entry == 0)
            continue;
        const QPixmap icon = loadPicture(item.pictureId);
        // Pictures run downward from their top-left corner, a pixel to a logical unit.
        const QRectF box(item.at.x(), item.at.y() - icon.height(), icon.width(), icon.height());
        if (box.contains(at)) {
            doc->PlaySpeaker(item.entry, item.pictureId == IDB_RECORDING_A ? Speaker::A : Speaker::B);
            return;
        }
    }
    CScrollView::mousePressEvent(event);
}

void CCourseTextView::keyPressEvent(QKeyEvent* event) {
    CCourseDoc* doc = GetDocument();
    const int key = event->key();
    // Keypad digits carry KeypadModifier, so that bit is ignored; keys held with Ctrl, Shift or
    // Alt go to the base class.
    if (doc && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (key >= Qt::Key_1 && key <= Qt::Key_4) {
            // Digit key codes are consecutive, so Key_3 gives 3. The choice outlasts a change of
            // record.
            m_nKeyEntry = key - Qt::Key_0;
            doc->PlaySpeaker(m_nKeyEntry, Speaker::A);
            return;
        }
        if (key == Qt::Key_A || key == Qt::Key_B) {
            doc->PlaySpeaker(m_nKeyEntry, key == Qt::Key_A ? Speaker::A : Speaker::B);
            return;
        }
    }
    CScrollView::keyPressEvent(event);
}

void CCourseTextView::soundsEnded(bool finished) {
    // A tick that fell due while the record's recordings played is taken now, unless a command stopped them:
    // that command has moved on (or stopped the stepping) itself.
    const bool tick = m_bTickPending;
    // Cleared before OnTimer, which may set it again, and also after stopped sounds, so that an
    // old tick cannot cause a later step. If stepping was switched off meanwhile, OnTimer finds
    // kOff and does nothing.
    m_bTickPending = false;
    if (tick && finished)
        OnTimer(kTimerId);
}

void CCourseTextView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
    CScrollView::OnPrepareDC(dc, info);
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(m_nBase, m_nBase);
    int x = m_cxPerCm;
    int y = m_cyPerCm;
    if (dc->IsPrinting()) {
        // A printer has its own resolution, so its pixels per centimetre are worked out anew; the
        // zoom still applies.
        x = perCentimetre(dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(HORZSIZE), m_cxPerCm);
        y = perCentimetre(dc->GetDeviceCaps(VERTRES), dc->GetDeviceCaps(VERTSIZE), m_cyPerCm);
    }
    // m_nBase units span one centimetre times the zoom: at 38 pixels per centimetre and 200 %, 50
    // units cover 76 pixels. Dividing by -100 makes the vertical extent negative, so y grows
    // upward and places further down the page have lower values.
    dc->SetViewportExt(x * m_nZoom / 100, y * m_nZoom / -100);
}

bool CCourseTextView::OnPreparePrinting(CPrintInfo* info) {
    return CScrollView::OnPreparePrinting(info);
}

void CCourseTextView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CCourseTextView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CCourseTextView::SetZoom(int p) {
    m_nBase = m_nUnits;
    const CDC dc(nullptr);
    m_cxPerCm = perCentimetre(dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(HORZSIZE), m_cxPerCm);
    m_cyPerCm = perCentimetre(dc.GetDeviceCaps(VERTRES), dc.GetDeviceCaps(VERTSIZE), m_cyPerCm);
    m_nZoom = p;
    // The page is taken in whole centimetres, turned into pixels at this zoom, and doubled below
    // to give the scroll area. These sizes do not set the drawing scale; OnPrepareDC does that
    // from m_nZoom.
    const int cx = (kPageWidthUnits / m_nBase) * m_cxPerCm * p / 100;
    const int cy = (kPageHeightUnits / m_nBase) * m_cyPerCm * p / 100;
    SetScrollSizes(MM_TEXT, QSize(2 * cx, 2 * cy));
}

void CCourseTextView::zoomTo(int p) {
    SetZoom(p);
    Invalidate(true);
    UpdateWindow();
}

void CCourseTextView::OnToggleSecondTexts() {
    // A setting never stored reads as 1, so the first toggle writes 0.
    settings::writeInt(settings::ShowSecondTexts, settings::readInt(settings::ShowSecondTexts, 1) != 0 ? 0 : 1);
    Invalidate(true);
}

void CCourseTextView::OnToggleFirstTexts() {
    settings::writeInt(settings::ShowFirstTexts, settings::readInt(settings::ShowFirstTexts, 1) != 0 ? 0 : 1);
    Invalidate(true);
}

// ---- stepping ------------------------------------------------------------------------------------------------------

void CCourseTextView::startStepping(int mode, int interval) {
    CCourseDoc* doc = GetDocument();
    if (!doc)
        return;
    // A stepping command given while stepping is on just stops it, whatever its direction or
    // speed: fast forward during timed back ends the stepping, and a second one starts it.
    if (doc->m_nAutoMode != automode::kOff) {
        KillTimer(kTimerId);
        doc->m_nAutoMode = automode::kOff;
        return;
    }
    SetTimer(kTimerId, interval);
    doc->m_nAutoMode = mode;
}

void CCourseTextView::OnStepFastBack() {
    startStepping(automode::kFastBack, kFastInterval);
}

void CCourseTextView::OnStepTimedBack() {
    startStepping(automode::kTimedBack, settings::readInt(settings::AutoStepInterval, kDefaultTimedInterval));
}

void CCourseTextView::OnStepStop() {
    CCourseDoc* doc = GetDocument();
    if (doc && doc->m_nAutoMode != automode::kOff) {
        KillTimer(kTimerId);
        doc->m_nAutoMode = automode::kOff;
    }
}

void CCourseTextView::OnStepTimedForward() {
    startStepping(automode::kTimedForward, settings::readInt(settings::AutoStepInterval, kDefaultTimedInterval));
}

void CCourseTextView::OnStepFastForward() {
    startStepping(automode::kFastForward, kFastInterval);
}

void CCourseTextView::OnTimer(int) {
    // The timer repeats but the flag holds one tick: with 12 seconds of recordings and a 5 second
    // interval, the ticks at 5 and 10 seconds lead to a single step at the end.
    if (CCourseDoc* doc = GetDocument(); doc && doc->isPlayingSounds()) {
        // The record's recordings are still playing: the step follows when they end.
        m_bTickPending = true;
        return;
    }
    CCourseDoc* doc = GetDocument();
    if (!doc)
        return;
    switch (doc->m_nAutoMode) {
    case automode::kFastBack:
    case automode::kTimedBack:
        doc->OnPrevRecord();
        break;
    case automode::kFastForward:
    case automode::kTimedForward:
        doc->OnNextRecord();
        break;
    default:
        break;
    }
}

void CCourseTextView::SetTimer(int, int interval) {
    // A stored interval of 0 would make QTimer fire on each pass of the event loop; here it
    // becomes 10 ms.
    m_pTimer->start(qMax(interval, kMinimumTimerInterval));
}

void CCourseTextView::KillTimer(int) {
    m_pTimer->stop();
}

bool CCourseTextView::isTimerActive() const {
    return m_pTimer->isActive();
}

int CCourseTextView::timerInterval() const {
    return m_pTimer->interval();
}

// ---- texts and paths -----------------------------------------------------------------------------------------------

const CoursePosition& CCourseTextView::position() const {
    if (const CCourseDoc* doc = GetDocument())
        return doc->position();
    return m_ownPosition;
}

QString CCourseTextView::GetEntryText(int j, int reader) const {
    const int r = position().record();
    const int u = position().unit();
    const int type = settings::readInt(settings::TextType, 1);
    // A reader value other than 1 reads the second text.
    return reader == 1 ? ReadTypedText1(u, r, j, type) : ReadTypedText2(u, r, j, type);
}

QString CCourseTextView::GetUnitDirectory() const {
    return unitDirectoryOfUnit(position().unit());
}
