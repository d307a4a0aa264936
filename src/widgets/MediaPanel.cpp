#include "MediaPanel.h"

#include "ClipPlayer.h"
#include "core/Settings.h"
#include "platform/Frame.h"
#include "platform/Picture.h"
#include "platform/RegularFile.h"
#include "platform/Resources.h"
#include "platform/System.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

#include <climits>
#include <utility>

namespace {

// The player is handed a path, not an opened file: only a regular file goes to it (a FIFO would stop the player
// in its open for good).
bool fileExists(const QString& path) {
    return platform::isRegularFile(path);
}

int readQuizKind(const char* section) {
    return platform::profile().readInt(section, settings::kQuizMediaKind, 0);
}

QString readQuizFile(const char* section) {
    return platform::profile().readString(section, settings::kQuizMediaFile, QString());
}

// Room left between the panel and what it keeps clear of.
constexpr int kClearanceGap = 4;

bool coversAny(const QRect& panel, const QList<QRect>& keepClear) {
    for (const QRect& r : keepClear)
        if (panel.intersects(r))
            return true;
    return false;
}

// The window tests read where the panel is and what it keeps clear of: with TRAINER_PANEL_REPORT naming a file,
// every placement rewrites it with a line "panel X Y W H" (the frame, screen coordinates), or "hidden" once the
// learner has hidden it, and a line "clear X Y W H" for each rectangle kept clear.
void reportPlacement(const std::optional<QRect>& panel, const QList<QRect>& keepClear) {
    const QString path = qEnvironmentVariable("TRAINER_PANEL_REPORT");
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    const auto line = [&file](const char* what, const QRect& r) {
        file.write(QStringLiteral("%1 %2 %3 %4 %5\n")
                       .arg(QLatin1String(what))
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height())
                       .toUtf8());
    };
    if (panel)
        line("panel", *panel);
    else
        file.write("hidden\n");
    for (const QRect& r : keepClear)
        line("clear", r);
}

// The kinds whose panel the learner hid, one bit each.
unsigned hiddenKinds() {
    return unsigned(settings::readInt(settings::PanelHiddenKinds, 0));
}

} // namespace

QPoint clampToArea(QPoint at, QSize frame, const QRect& area) {
    const int x = std::max(area.left(), std::min(at.x(), area.left() + area.width() - frame.width()));
    const int y = std::max(area.top(), std::min(at.y(), area.top() + area.height() - frame.height()));
    return {x, y};
}

std::optional<QPoint> freePanelPosition(QPoint wanted, QSize frame, const QRect& available,
                                        const QList<QRect>& keepClear) {
    const QPoint start = clampToArea(wanted, frame, available);
    if (!coversAny(QRect(start, frame), keepClear))
        return start;
    QList<int> xs = {start.x(), available.left(), available.left() + available.width() - frame.width()};
    QList<int> ys = {start.y(), available.top(), available.top() + available.height() - frame.height()};
    for (const QRect& r : keepClear) {
        xs << r.right() + 1 + kClearanceGap << r.left() - frame.width() - kClearanceGap;
        ys << r.bottom() + 1 + kClearanceGap << r.top() - frame.height() - kClearanceGap;
    }
    std::optional<QPoint> best;
    qint64 bestDistance = 0;
    for (int x : xs) {
        for (int y : ys) {
            const QPoint at = clampToArea(QPoint(x, y), frame, available);
            if (coversAny(QRect(at, frame), keepClear))
                continue;
            const QPoint d = at - start;
            const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
            if (!best || distance < bestDistance) {
                best = at;
                bestDistance = distance;
            }
        }
    }
    return best;
}

CMediaPanel* activeMediaPanel() {
    platform::CMDIFrameWnd* main = platform::AfxGetMainWnd();
    platform::CMDIChildWnd* child = main ? main->MDIGetActive() : nullptr;
    auto* owner = dynamic_cast<IMediaPanelOwner*>(child);
    return owner ? owner->mediaPanel() : nullptr;
}

QPoint mediaPanelPosition() {
    using namespace platform;
    return {GetSystemMetrics(SM_CXSCREEN) - GetSystemMetrics(SM_CXHSCROLL) - 325, 100};
}

CMediaPanel::CMediaPanel() {
    setObjectName(QStringLiteral("CMediaPanel"));
    // The panel paints all of itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}

CMediaPanel::~CMediaPanel() {
    closePlayer();
    DestroyWindow();
}

bool CMediaPanel::CreatePanel(QWidget* owner, int x, int y) {
    m_pOwner = owner;
    // Shown without activation, and never given the focus by the window manager either (the input hint is off):
    // the keys stay with the exercise.
    setParent(owner, Qt::Tool | Qt::WindowDoesNotAcceptFocus);
    const QIcon icon = platform::pictureIcon(kIconId);
    if (!icon.isNull())
        setWindowIcon(icon);
    // No caption text: a blank one, because the window system puts the program's name in an empty caption.
    setWindowTitle(QStringLiteral(" "));
    resize(kWidth, kHeight);
    m_ptOwnerDefault = QPoint(x, y);
    moveFrameTo(clampToArea(m_ptOwnerDefault, frameSize(), platform::availableScreenArea()));
    hide();
    m_bCreated = true;
    qApp->installEventFilter(this);
    return true;
}

void CMediaPanel::DestroyWindow() {
    closePlayer();
    if (!m_bCreated)
        return;
    qApp->removeEventFilter(this);
    hide();
    m_bCreated = false;
}

bool CMediaPanel::isHiddenByLearner() const {
    return m_nKind >= 0 && m_nKind < 32 && (hiddenKinds() & (1u << m_nKind)) != 0;
}

void CMediaPanel::setHiddenByLearner(bool hidden) {
    if (m_nKind >= 0 && m_nKind < 32) {
        const unsigned kinds = hidden ? hiddenKinds() | (1u << m_nKind) : hiddenKinds() & ~(1u << m_nKind);
        if (kinds != hiddenKinds())
            settings::writeInt(settings::PanelHiddenKinds, int(kinds));
    }
    setVisible(m_bItemShown);
}

void CMediaPanel::setVisible(bool visible) {
    if (m_bCreated)
        m_bItemShown = visible;
    const bool show = visible && m_bCreated && !isHiddenByLearner();
    // Placed before it is mapped, so that it never shows where it covers anything, and again once it is framed.
    if (show)
        moveFrameTo(wantedPosition());
    if (show && !isVisible()) {
        // A window manager that activates every window it maps (jwm does, whatever the window asks for) is given the
        // program's window back: see paintEvent() and eventFilter().
        m_bReturnActivation =
            m_pOwner && (!QApplication::activeWindow() || QApplication::activeWindow() == m_pOwner->window());
        m_sinceShown.start();
    }
    QWidget::setVisible(show);
    if (show) {
        place();
    } else if (m_bCreated && isHiddenByLearner()) {
        // Out of the way for good: the views need no room beside it.
        restoreViews();
        reportPlacement(std::nullopt, clearance());
    }
}

void CMediaPanel::returnActivation() {
    QMetaObject::invokeMethod(
        this,
        [owner = QPointer<QWidget>(m_pOwner)] {
            if (owner)
                owner->window()->activateWindow();
        },
        Qt::QueuedConnection);
}

QMargins CMediaPanel::frameMargins() const {
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    if (frame != client)
        return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                        frame.bottom() - client.bottom());
    // Before the window manager has framed the panel: a title bar and borders of the usual size.
    const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2;
    return QMargins(border, style()->pixelMetric(QStyle::PM_TitleBarHeight) + border, border, border);
}

QSize CMediaPanel::frameSize() const {
    return size().grownBy(frameMargins());
}

void CMediaPanel::moveFrameTo(QPoint frame) {
    // A window's position is its frame's top left, framed or not (the window manager keeps the frame there).
    m_ptPlaced = frame;
    move(frame);
}

QList<QRect> CMediaPanel::clearance() const {
    QList<QRect> rects;
    if (!m_pOwner)
        return rects;
    for (QWidget* w : m_pOwner->findChildren<QWidget*>()) {
        if (auto* view = dynamic_cast<IMediaPanelClearance*>(w); view && w->isVisible())
            rects += view->panelClearance();
    }
    return rects;
}

bool CMediaPanel::makeRoom(const QRect& panel) {
    bool changed = false;
    if (!m_pOwner)
        return false;
    for (QWidget* w : m_pOwner->findChildren<QWidget*>()) {
        if (auto* view = dynamic_cast<IMediaPanelClearance*>(w); view && w->isVisible())
            changed = view->makeRoomForPanel(panel) || changed;
    }
    return changed;
}

void CMediaPanel::restoreViews() {
    if (!m_pOwner)
        return;
    for (QWidget* w : m_pOwner->findChildren<QWidget*>()) {
        if (auto* view = dynamic_cast<IMediaPanelClearance*>(w))
            view->restoreLayout();
    }
}

std::optional<QPoint> CMediaPanel::learnersPlace() {
    const int left = settings::readInt(settings::PanelLeft, INT_MIN);
    const int top = settings::readInt(settings::PanelTop, INT_MIN);
    if (left == INT_MIN || top == INT_MIN)
        return std::nullopt;
    return QPoint(left, top);
}

QPoint CMediaPanel::wantedPosition() const {
    const QPoint at = learnersPlace().value_or(m_ptOwnerDefault);
    const QRect area = platform::availableScreenArea();
    const QSize frame = frameSize();
    if (const std::optional<QPoint> free = freePanelPosition(at, frame, area, clearance()))
        return *free;
    // No place on the screen is free: the left edge at the wanted height, where the views make room beside it.
    return clampToArea(QPoint(area.left(), at.y()), frame, area);
}

void CMediaPanel::place() {
    if (!m_bCreated || !isVisible())
        return;
    // Every placement starts from the views' own layouts: room made for an earlier place is given back.
    restoreViews();
    const QSize frame = frameSize();
    QPoint at = wantedPosition();
    if (const std::optional<QPoint> learner = learnersPlace()) {
        // Where the learner put it, the views make room beside it when they can; it goes elsewhere only when they
        // cannot.
        const QRect there(clampToArea(*learner, frame, platform::availableScreenArea()), frame);
        if (there.topLeft() != at && makeRoom(there)) {
            if (!coversAny(there, clearance())) {
                moveFrameTo(there.topLeft());
                reportPlacement(there, clearance());
                return;
            }
            restoreViews();
        }
    }
    if (coversAny(QRect(at, frame), clearance()) && makeRoom(QRect(at, frame)))
        at = wantedPosition();
    moveFrameTo(at);
    reportPlacement(QRect(at, frame), clearance());
}

void CMediaPanel::followLearnersMove() {
    m_bFollowPosted = false;
    if (!m_bCreated || !isVisible())
        return;
    // The panel stays where the learner put it; the views lay themselves out around it, or as their own where it
    // covers nothing of that.
    const QRect here(pos(), frameSize());
    restoreViews();
    if (coversAny(here, clearance()))
        makeRoom(here);
    reportPlacement(here, clearance());
}

void CMediaPanel::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (!m_bCreated || !isVisible())
        return;
    if (!m_bFramed) {
        // The first move after it was first shown: placed again, with its real frame where the window manager has
        // framed it by now.
        m_bFramed = true;
        QMetaObject::invokeMethod(this, &CMediaPanel::place, Qt::QueuedConnection);
        return;
    }
    if (pos() == m_ptPlaced)
        return;
    // Moved by the learner (the window manager moves it only when asked to): remembered for the next windows and the
    // next start.
    m_ptPlaced = pos();
    settings::writeInt(settings::PanelLeft, m_ptPlaced.x());
    settings::writeInt(settings::PanelTop, m_ptPlaced.y());
    // Once for the moves of one pass of the event loop (a drag sends many).
    if (!std::exchange(m_bFollowPosted, true))
        QMetaObject::invokeMethod(this, &CMediaPanel::followLearnersMove, Qt::QueuedConnection);
}

bool CMediaPanel::event(QEvent* event) {
    // A window manager that activates the panel all the same (when it is shown, or clicked): the activation goes back
    // to the program's window at once.
    if (event->type() == QEvent::WindowActivate && m_pOwner)
        returnActivation();
    return QWidget::event(event);
}

void CMediaPanel::closeEvent(QCloseEvent* event) {
    // The close button of its frame hides the panel of this window kind; the program's own closing goes on as ever.
    if (!event->spontaneous()) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    setHiddenByLearner(true);
}

void CMediaPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        setHiddenByLearner(true);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool CMediaPanel::eventFilter(QObject* watched, QEvent* event) {
    // The program's window loses the activation just after the panel was shown: to the panel, which takes no focus.
    if (event->type() == QEvent::WindowDeactivate && m_bReturnActivation && m_pOwner && watched == m_pOwner->window() &&
        isVisible() && m_sinceShown.isValid() && m_sinceShown.elapsed() < 2000) {
        m_bReturnActivation = false;
        returnActivation();
    }
    // The panel takes no keys: Escape pressed with the pointer over it hides it. The key goes on to the window that
    // has the focus. Where Escape is a shortcut there (it stops playback), only the shortcut's override request comes
    // by, never the key press: either hides the panel, once.
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (key && isVisible() && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && watched->isWidgetType() &&
        frameGeometry().contains(QCursor::pos()))
        setHiddenByLearner(true);
    return QWidget::eventFilter(watched, event);
}

void CMediaPanel::closePlayer() {
    // The pointer stays set until the player is gone; asking a closed player to play does nothing.
    if (m_hWndClip)
        m_hWndClip->Close();
}

void CMediaPanel::openClip(const QString& path) {
    auto* player = new CClipPlayer(path, this);
    player->show();
    m_hWndClip = player;
}

void CMediaPanel::ReloadCourseMedia(const QString& clip, const QString& picture) {
    m_strCourseClip = clip;
    m_strCoursePicture = picture;
    closePlayer();
    if (fileExists(clip))
        openClip(clip);
    update();
}

void CMediaPanel::reloadQuiz(const char* section, int clipKind) {
    closePlayer();
    const int kind = readQuizKind(section);
    const QString path = readQuizFile(section);
    if (fileExists(path) && kind == clipKind)
        openClip(path);
    update();
}

void CMediaPanel::ReloadAltQuizMedia() {
    reloadQuiz(settings::kAltQuizMediaSection, 0);
}

void CMediaPanel::ReloadQuizMedia() {
    reloadQuiz(settings::kCurrentQuizSection, 2);
}

void CMediaPanel::paintEvent(QPaintEvent*) {
    // The first paint after the panel was shown comes once the window manager has mapped it, and activated it
    // when it does so with every window.
    if (std::exchange(m_bReturnActivation, false))
        returnActivation();
    OnPaint();
}

void CMediaPanel::OnPaint() {
    QPainter painter(this);
    painter.fillRect(rect(), backgroundColour());
    switch (settings::readInt(settings::PanelSource, 0)) {
    case 0:
        if (fileExists(m_strCourseClip))
            playClip();
        else if (fileExists(m_strCoursePicture))
            drawPicture(&painter, m_strCoursePicture);
        break;
    case 1:
        paintQuizMedia(&painter, settings::kAltQuizMediaSection, 0);
        break;
    case 2:
        paintQuizMedia(&painter, settings::kCurrentQuizSection, 2);
        break;
    default:
        break;
    }
}

void CMediaPanel::paintQuizMedia(QPainter* painter, const char* section, int clipKind) {
    const int kind = readQuizKind(section);
    const QString path = readQuizFile(section);
    if (!fileExists(path))
        return;
    if (kind == clipKind) {
        playClip();
    } else {
        closePlayer();
        drawPicture(painter, path);
    }
}

void CMediaPanel::playClip() {
    // The player plays the clip it was opened with, from its beginning.
    if (m_hWndClip)
        m_hWndClip->PlayFrom(0);
}

void CMediaPanel::drawPicture(QPainter* painter, const QString& path) {
    const QFileInfo file(path);
    if (path != m_shown.path || file.size() != m_shown.size || file.lastModified() != m_shown.modified) {
        m_shown.path = path;
        m_shown.size = file.size();
        m_shown.modified = file.lastModified();
        m_shown.picture = platform::Picture::fromFile(path);
    }
    const platform::ScreenInfo screen = platform::screenInfo();
    m_shown.picture.draw(painter, rect(), screen.pixelsPerMmX, screen.pixelsPerMmY);
}
