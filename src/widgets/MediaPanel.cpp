#include "MediaPanel.h"

#include "ClipPlayer.h"
#include "core/Settings.h"
#include "platform/Frame.h"
#include "platform/Picture.h"
#include "platform/RegularFile.h"
#include "platform/Resources.h"
#include "platform/System.h"

#include <QFileInfo>
#include <QIcon>
#include <QPainter>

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

} // namespace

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
}

CMediaPanel::~CMediaPanel() {
    closePlayer();
    DestroyWindow();
}

bool CMediaPanel::CreatePanel(QWidget* owner, int x, int y) {
    m_pOwner = owner;
    setParent(owner, Qt::Tool);
    const QPixmap icon = platform::loadPicture(kIconId);
    if (!icon.isNull())
        setWindowIcon(QIcon(icon));
    // No caption text: a blank one, because the window system puts the program's name in an empty caption.
    setWindowTitle(QStringLiteral(" "));
    resize(kWidth, kHeight);
    move(x, y);
    hide();
    m_bCreated = true;
    return true;
}

void CMediaPanel::DestroyWindow() {
    closePlayer();
    if (!m_bCreated)
        return;
    m_bCreated = false;
    hide();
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
