/*
 * Provides the windows around the views: child frames in an MDI area, the main frame with its
 * command actions, and a splitter that puts several views in one frame. LoadFrame sets up a child
 * frame and creates its view, InitialUpdateFrame then has the views initialise themselves and
 * shows the window, and DestroyWindow deletes it. Commands go to the active child, which asks its
 * active view first, then to the main frame and last to the application, until one of them returns
 * true. UpdateCommandUI sends its state queries along the same route.
 */
#include "Frame.h"

#include "DocTemplate.h"
#include "Document.h"
#include "PlainText.h"
#include "Resources.h"
#include "View.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>
#include <QTimer>
#include <QVariant>

namespace platform {

namespace {
// Being a QPointer, this turns null by itself when the frame is deleted.
QPointer<CMDIFrameWnd>& mainWnd() {
    static QPointer<CMDIFrameWnd> w;
    return w;
}
} // namespace

CMDIFrameWnd* AfxGetMainWnd() {
    return mainWnd().data();
}
void setMainWnd(CMDIFrameWnd* frame) {
    mainWnd() = frame;
}

// ---- CMDIChildWnd ----------------------------------------------------------------------------------------------

CMDIChildWnd::CMDIChildWnd()
    : m_inner(new QMainWindow) {
    // A QMainWindow is a top-level window by default; as a plain widget it can be embedded in the
    // sub-window.
    m_inner->setWindowFlags(Qt::Widget);
    setWidget(m_inner);
    // Closing must not delete the window by itself: closeEvent() defers the work and
    // DestroyWindow() does the deleting.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The window menu's Close has the keys of the main frame's close command (Ctrl+W, Ctrl+F4): two shortcuts of
    // one key are ambiguous and neither would run. The main frame's closes the window.
    if (QMenu* menu = systemMenu())
        for (QAction* action : menu->actions()) {
            const QList<QKeySequence> keys = action->shortcuts();
            if (keys.contains(QKeySequence(Qt::CTRL | Qt::Key_W)) || keys.contains(QKeySequence(Qt::CTRL | Qt::Key_F4)))
                action->setShortcuts({});
        }
}

CMDIChildWnd::~CMDIChildWnd() = default;

bool CMDIChildWnd::PreCreateWindow(FrameStyle&) {
    return true;
}

int CMDIChildWnd::OnCreate() {
    return 0;
}

// PreCreateWindow can veto the window or change the style, so it runs before the flags are made
// from it. On false the frame still exists, perhaps already in the MDI area, and the caller has to
// destroy it, as OpenDocumentFile does.
bool CMDIChildWnd::LoadFrame(int resourceId, CCreateContext* context) {
    m_resourceId = resourceId;
    FrameStyle style;
    if (!PreCreateWindow(style))
        return false;
    Qt::WindowFlags flags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style.minimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    if (style.maximizeBox)
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    const QIcon icon = pictureIcon(resourceId);
    if (!icon.isNull())
        setWindowIcon(icon);
    if (CMDIFrameWnd* main = AfxGetMainWnd())
        main->mdiArea()->addSubWindow(this);
    // The window stays hidden while its views are created and first updated; ActivateFrame shows
    // it.
    hide();
    if (OnCreate() == -1)
        return false;
    return OnCreateClient(context);
}

bool CMDIChildWnd::OnCreateClient(CCreateContext* context) {
    CView* view = CreateView(context, context->m_pNewViewClass);
    if (!view)
        return false;
    setClient(view);
    SetActiveView(view, false);
    return true;
}

void CMDIChildWnd::setClient(QWidget* client) {
    m_inner->setCentralWidget(client);
}

void CMDIChildWnd::SetWindowText(const QString& text) {
    m_caption = text;
    setWindowTitle(plainWindowTitle(text));
}

// Returns null when there is no factory or the factory makes nothing. Without a parent the new
// view belongs to nobody yet, and the caller must place it, as OnCreateClient does through
// setClient.
CView* CMDIChildWnd::CreateView(CCreateContext* context, const std::function<CView*()>& viewClass, QWidget* parent) {
    if (!viewClass)
        return nullptr;
    CView* view = viewClass();
    if (!view)
        return nullptr;
    if (parent)
        view->setParent(parent);
    view->SetDocument(context ? context->m_pCurrentDoc : nullptr);
    return view;
}

void CMDIChildWnd::SetActiveView(CView* view, bool) {
    m_activeView = view;
}

CDocument* CMDIChildWnd::GetActiveDocument() const {
    return m_activeView ? m_activeView->GetDocument() : nullptr;
}

void CMDIChildWnd::InitialUpdateFrame(CDocument* document, bool makeVisible) {
    // Covers frames whose client creation left no view active, so that commands and focus have a
    // target.
    if (!m_activeView && document && !document->views().isEmpty())
        SetActiveView(document->views().first(), false);
    if (document) {
        const QList<CView*> views = document->views();
        for (CView* v : views) {
            // Views of the same document in other frames are skipped, so opening a further frame
            // does not initialise them again.
            if (v->GetParentFrame() == this)
                v->OnInitialUpdate();
        }
    }
    if (makeVisible)
        ActivateFrame(-1);
}

// Only SW_SHOWMAXIMIZED is treated specially; any other value, such as the -1 from
// InitialUpdateFrame, is a plain show().
void CMDIChildWnd::ActivateFrame(int nCmdShow) {
    if (nCmdShow == SW_SHOWMAXIMIZED)
        showMaximized();
    else
        show();
    if (QMdiArea* area = mdiArea())
        area->setActiveSubWindow(this);
    if (m_activeView)
        m_activeView->setFocus();
}

// OnDestroy reaches the views while they and their frame are still whole. The window leaves the
// area before it is deleted, and a caller must not touch the frame afterwards.
void CMDIChildWnd::DestroyWindow() {
    for (CView* view : findChildren<CView*>())
        view->OnDestroy();
    hide();
    if (QMdiArea* area = mdiArea())
        area->removeSubWindow(this);
    delete this;
}

bool CMDIChildWnd::OnCmdMsg(int id, CCmdUI* ui) {
    if (m_activeView && m_activeView->OnCmdMsg(id, ui))
        return true;
    return dispatchOwn(id, ui);
}

void CMDIChildWnd::closeEvent(QCloseEvent* event) {
    // The close box: close the document when this is its only frame. Done after the event has been handled,
    // because it deletes this window.
    event->ignore();
    // With this window as the timer's context, the call is dropped if the window is deleted first.
    // If the document has two frames, only this one goes and the document stays open; without a
    // document the window is simply destroyed.
    QTimer::singleShot(0, this, [this] {
        CDocument* doc = GetActiveDocument();
        if (doc && doc->frames().size() <= 1)
            doc->OnCloseDocument();
        else
            DestroyWindow();
    });
}

// ---- CMDIFrameWnd ----------------------------------------------------------------------------------------------

CMDIFrameWnd::CMDIFrameWnd()
    : m_mdiArea(new QMdiArea) {
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &CMDIFrameWnd::childActivated);
    setMainWnd(this);
}

CMDIFrameWnd::~CMDIFrameWnd() {
    // The area reports activations while it is taken down with this window; this half-destroyed frame must not
    // hear them.
    disconnect(m_mdiArea, nullptr, this, nullptr);
    if (AfxGetMainWnd() == this)
        setMainWnd(nullptr);
}

void CMDIFrameWnd::childActivated(QMdiSubWindow* window) {
    // The area reports null when no sub-window is active; the last child is then kept, for
    // MDIGetActive to fall back on.
    if (auto* child = dynamic_cast<CMDIChildWnd*>(window))
        m_lastActive = child;
    // The style marks the control that has the focus only once the keyboard has moved it in this window: the
    // focus a child window opens with is marked from the start.
    setAttribute(Qt::WA_KeyboardFocusChange);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const {
    if (auto* current = dynamic_cast<CMDIChildWnd*>(m_mdiArea->currentSubWindow()); current && !current->isHidden())
        return current;
    // Without window activation (no window manager, or a dialog on top) the area may report none.
    if (m_lastActive && !m_lastActive->isHidden() && m_mdiArea->subWindowList().contains(m_lastActive.data()))
        return m_lastActive.data();
    return nullptr;
}

QList<CMDIChildWnd*> CMDIFrameWnd::childFrames() const {
    QList<CMDIChildWnd*> result;
    for (QMdiSubWindow* w : m_mdiArea->subWindowList()) {
        if (auto* c = dynamic_cast<CMDIChildWnd*>(w))
            result.append(c);
    }
    return result;
}

// Makes one action per command id on first request and returns the same one later, so menus and
// toolbars that share an id share its state. Triggering it calls the OnLearnerCommand hook before
// the command is posted, and then schedules a refresh of all actions.
QAction* CMDIFrameWnd::commandAction(int id) {
    if (QAction* a = m_actions.value(id))
        return a;
    auto* action = new QAction(this);
    action->setProperty("commandId", id);
    connect(action, &QAction::triggered, this, [this, id] {
        OnLearnerCommand(id);
        postCommand(this, id);
        QTimer::singleShot(0, this, &CMDIFrameWnd::UpdateCommandUI);
    });
    m_actions.insert(id, action);
    return action;
}

void CMDIFrameWnd::OnLearnerCommand(int) {}

void CMDIFrameWnd::UpdateCommandUI() {
    for (auto it = m_actions.constBegin(); it != m_actions.constEnd(); ++it) {
        CCmdUI ui(it.key());
        // Passing a CCmdUI asks for the command's state. A command that nobody handles ends up
        // disabled. Check mark and text change only when a handler has set them, and a check value
        // other than 1 shows as unchecked.
        const bool handled = OnCmdMsg(it.key(), &ui);
        QAction* action = it.value();
        action->setEnabled(handled && ui.m_bEnabled);
        if (ui.m_bCheckSet) {
            action->setCheckable(true);
            action->setChecked(ui.m_nCheck == 1);
        }
        if (ui.m_bTextSet)
            action->setText(ui.m_strText);
    }
}

void CMDIFrameWnd::SetPaneText(int, const QString&) {}

void CMDIFrameWnd::SetPanePopOut(int) {}

void CMDIFrameWnd::SetWindowText(const QString& text) {
    m_caption = text;
    setWindowTitle(plainWindowTitle(text));
}

bool CMDIFrameWnd::OnCmdMsg(int id, CCmdUI* ui) {
    if (CMDIChildWnd* child = MDIGetActive(); child && child->OnCmdMsg(id, ui))
        return true;
    if (dispatchOwn(id, ui))
        return true;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, ui);
}

// ---- CSplitterWnd ----------------------------------------------------------------------------------------------

CSplitterWnd::CSplitterWnd()
    : QSplitter(Qt::Horizontal) {
    setChildrenCollapsible(false);
}

CView* CSplitterWnd::CreateView(int, int col, const std::function<CView*()>& viewClass, QSize initialSize,
                                CCreateContext* context, CMDIChildWnd* frame) {
    CView* view = frame->CreateView(context, viewClass);
    if (!view)
        return nullptr;
    insertWidget(col, view);
    // Pads the list with zeros, so a column without a recorded width counts as 0.
    while (m_initialWidths.size() <= col)
        m_initialWidths.append(0);
    m_initialWidths[col] = initialSize.width();
    // The first column keeps its initial width; the rest of the splitter goes to the others.
    QList<int> sizes = m_initialWidths;
    if (sizes.size() > 1) {
        int rest = 0;
        for (int i = 1; i < sizes.size(); ++i)
            rest += sizes[i];
        // If no later column asks for a width, the last one gets a large figure: widths of 200 and
        // 0 become 200 and 10000.
        if (rest == 0)
            sizes[sizes.size() - 1] = 10000;
    }
    setSizes(sizes);
    // On later resizing the first column has no stretch and the others share the change.
    setStretchFactor(0, 0);
    for (int i = 1; i < count(); ++i)
        setStretchFactor(i, 1);
    return view;
}

CView* CSplitterWnd::GetPane(int, int col) const {
    // Widgets of other kinds that a frame puts between the views do not count as panes.
    for (int i = 0, views = 0; i < count(); ++i) {
        // With a view, a label and a view in the splitter, column 1 is the third widget, because
        // the label does not advance the count. A column beyond the last view gives null.
        if (auto* view = qobject_cast<CView*>(widget(i))) {
            if (views++ == col)
                return view;
        }
    }
    return nullptr;
}

} // namespace platform
