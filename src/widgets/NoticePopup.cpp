/*
 * Builds a notice popup, places it and paints it before the constructor returns. The constructor
 * settles the parent first, OnInitDialog() then sizes and centres the dialog against that parent,
 * and showAndPaint() puts it on the screen. m_nWaitCursors counts the entries this object has on
 * Qt's application-wide override-cursor stack, and the destructor pops those that remain.
 */
#include "NoticePopup.h"

#include "platform/CmdTarget.h"
#include "platform/Frame.h"
#include "platform/Resources.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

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

    if (platform::CMDIFrameWnd* main = platform::AfxGetMainWnd(); main && main->isVisible()) {
        // Qt::Widget replaces the dialog and frameless flags, which turns the popup into an
        // ordinary child. This has to come before OnInitDialog(), whose centring reads
        // parentWidget().
        setParent(main, Qt::Widget);
        setAutoFillBackground(true);
    }
    OnInitDialog();
    showAndPaint();
    m_bCreated = true;
}

CNoticePopup::~CNoticePopup() {
    while (m_nWaitCursors > 0)
        EndWaitCursor();
}

bool CNoticePopup::OnInitDialog() {
    m_pText->setText(m_strText);
    setWindowTitle(m_strText);
    adjustSize();
    QRect area;
    if (QWidget* owner = parentWidget())
        area = owner->rect();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->geometry();
    // The owner's rect() starts at (0, 0), matching the parent coordinates move() expects from a
    // child. A 200 × 60 popup in an 800 × 600 owner goes to (399 − 100, 299 − 30) = (299, 269).
    if (!area.isEmpty())
        move(area.center() - QPoint(width() / 2, height() / 2));
    return true;
}

void CNoticePopup::showAndPaint() {
    show();
    raise();
    // Paints at once into an exposed main window; a window of its own is painted when the window system exposes it.
    repaint();
}

void CNoticePopup::DestroyWindow() {
    if (!m_bCreated)
        return;
    // Clearing the flag makes a second call return early. The object itself stays alive, so
    // EndWaitCursor() can still follow.
    m_bCreated = false;
    hide();
}

void CNoticePopup::BeginWaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++m_nWaitCursors;
}

void CNoticePopup::EndWaitCursor() {
    if (m_nWaitCursors == 0)
        return;
    --m_nWaitCursors;
    QApplication::restoreOverrideCursor();
}
