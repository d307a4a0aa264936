/*
 * Shows a frameless, modeless notice that is already on the screen when its constructor returns,
 * so it can be read while the caller keeps the thread busy. Construction fills in and centres the
 * text, shows the window and forces a first paint. Taking the notice down hides it but leaves the
 * object, and wait cursors begun through it are counted so that the destructor can undo those
 * still open.
 */
#include "NoticePopup.h"

#include "platform/CmdTarget.h"
#include "platform/Frame.h"
#include "platform/Resources.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

CNoticePopup::CNoticePopup(int stringId, const QString& text)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , m_strText(stringId != 0 ? platform::loadString(stringId) : text)
    , m_pText(new QLabel) {
    setObjectName(QStringLiteral("CNoticePopup"));
    platform::setControlId(this, kTemplateId);
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* panel = new QFrame;
    panel->setFrameShape(QFrame::Box);
    panel->setFrameShadow(QFrame::Plain);
    panel->setLineWidth(1);
    auto* inner = new QVBoxLayout(panel);
    inner->setContentsMargins(24, 16, 24, 16);
    m_pText->setAlignment(Qt::AlignCenter);
    platform::setControlId(m_pText, kTextControlId);
    inner->addWidget(m_pText);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);

    // The popup belongs to the main window (it stays above it) without being one of its children: the caller
    // deletes it.
    winId();
    // windowHandle() is null until a native window exists, which is why winId() has to come first.
    if (platform::CMDIFrameWnd* main = platform::AfxGetMainWnd()) {
        if (QWindow* owner = main->windowHandle(); owner && windowHandle())
            windowHandle()->setTransientParent(owner);
    }
    OnInitDialog();
    showAndPaint();
    m_bCreated = true;
}

CNoticePopup::~CNoticePopup() {
    // Override cursors form one stack for the whole application, so a missing restore would leave
    // the wait cursor behind.
    while (m_nWaitCursors > 0)
        EndWaitCursor();
}

bool CNoticePopup::OnInitDialog() {
    m_pText->setText(m_strText);
    setWindowTitle(m_strText);
    // The size must follow the text and precede the move: a 200 by 60 popup centred on (500, 400)
    // gets its corner at (400, 370).
    adjustSize();
    QRect area;
    if (platform::CMDIFrameWnd* main = platform::AfxGetMainWnd(); main && main->isVisible())
        area = main->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->geometry();
    if (!area.isEmpty())
        move(area.center() - QPoint(width() / 2, height() / 2));
    return true;
}

void CNoticePopup::showAndPaint() {
    show();
    QWindow* window = windowHandle();
    QElapsedTimer waited;
    waited.start();
    // Gives the window system up to one second to expose the window, then goes on regardless. User
    // input stays queued meanwhile, so no click or key can start another command from inside the
    // constructor.
    while (window && !window->isExposed() && waited.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        if (!window->isExposed())
            QThread::msleep(5);
    }
    // Paints at once instead of waiting for an event loop that may not run soon.
    repaint();
}

void CNoticePopup::DestroyWindow() {
    if (!m_bCreated)
        return;
    m_bCreated = false;
    hide();
}

void CNoticePopup::BeginWaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++m_nWaitCursors;
}

void CNoticePopup::EndWaitCursor() {
    // An unmatched call must not pop a cursor that other code has set.
    if (m_nWaitCursors == 0)
        return;
    --m_nWaitCursors;
    QApplication::restoreOverrideCursor();
}
