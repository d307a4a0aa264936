#pragma once

#include "CmdTarget.h"
#include "View.h"

#include <QHash>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSplitter>

#include <functional>

class QMdiArea;
class QToolBar;

namespace platform {

class CDocument;
class CMDIFrameWnd;
struct CCreateContext;

enum ShowCommand { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMAXIMIZED = 3, SW_SHOW = 5 };

// Window styles a frame may take away before it is created.
struct FrameStyle {
    bool minimizeBox = true;
    bool maximizeBox = true;
};

// A child frame inside the main frame's MDI area. It holds the views of one document (a single view, or two in
// a splitter), and may carry a tool bar of its own.
class CMDIChildWnd : public QMdiSubWindow, public CCmdTarget {
    Q_OBJECT
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    // Creates the frame inside the main frame's MDI area (hidden): PreCreateWindow, OnCreate, OnCreateClient.
    // False when a step fails; the caller then deletes the frame.
    bool LoadFrame(int resourceId, CCreateContext* context);
    int resourceId() const { return m_resourceId; }

    virtual bool PreCreateWindow(FrameStyle& style);
    // 0 on success, -1 on failure.
    virtual int OnCreate();
    // The base creates one view of the context's view class as the client.
    virtual bool OnCreateClient(CCreateContext* context);
    // Shows the frame (nCmdShow -1: as it pleases the frame) and makes it the active child.
    virtual void ActivateFrame(int nCmdShow = -1);

    // Initial update of all views of the frame, then ActivateFrame when visible.
    void InitialUpdateFrame(CDocument* document, bool makeVisible);

    // Destroys the frame and its views now.
    void DestroyWindow();

    CView* CreateView(CCreateContext* context, const std::function<CView*()>& viewClass, QWidget* parent = nullptr);
    CView* GetActiveView() const { return m_activeView; }
    void SetActiveView(CView* view, bool notify = true);
    CDocument* GetActiveDocument() const;

    // The frame's own main window: tool bars dock on it, the client is its central widget.
    QMainWindow* inner() const { return m_inner; }
    void setClient(QWidget* client);

    // The caption, shown as it stands (it may come from a course file).
    void SetWindowText(const QString& text);
    QString GetWindowText() const { return m_caption; }

    bool OnCmdMsg(int id, CCmdUI* ui) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QMainWindow* m_inner;
    QPointer<CView> m_activeView;
    int m_resourceId = 0;
    QString m_caption;
};

// The main window: MDI area, menu bar, tool bar and status bar. Commands are QActions carrying their ids; they go
// to the active child frame (its active view, then the view's document, then the frame), then to the main frame,
// then to the application.
class CMDIFrameWnd : public QMainWindow, public CCmdTarget {
    Q_OBJECT
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    QMdiArea* mdiArea() const { return m_mdiArea; }
    CMDIChildWnd* MDIGetActive() const;
    QList<CMDIChildWnd*> childFrames() const;

    // The one action of command id (created on first use). Triggering it calls OnLearnerCommand at once, then
    // posts the command to this frame.
    QAction* commandAction(int id);
    // Refreshes enabled and checked states of every command action through the update handlers.
    void UpdateCommandUI();

    // The caption we set, shown as it stands (the window system may show more around it).
    void SetWindowText(const QString& text);
    QString GetWindowText() const { return m_caption; }

    // The panes of the status bar, for documents and views that show a message there: the text of pane index, and
    // the pop-out border (raised instead of sunken) of that pane. A frame without a status bar ignores both.
    virtual void SetPaneText(int index, const QString& text);
    virtual void SetPanePopOut(int index);

    bool OnCmdMsg(int id, CCmdUI* ui) override;

protected:
    void childActivated(QMdiSubWindow* window);
    // The learner gave command id (a menu entry, a tool-bar button or a shortcut), before it is handled.
    virtual void OnLearnerCommand(int id);

private:
    QMdiArea* m_mdiArea;
    QHash<int, QAction*> m_actions;
    QPointer<CMDIChildWnd> m_lastActive;
    QString m_caption;
};

// A static splitter of one row and two columns.
class CSplitterWnd : public QSplitter {
    Q_OBJECT
public:
    CSplitterWnd();
    // Creates the pane at column col with a view of class viewClass and an initial width.
    CView* CreateView(int row, int col, const std::function<CView*()>& viewClass, QSize initialSize,
                      CCreateContext* context, CMDIChildWnd* frame);
    // The view at column col, counting views only; null when there is none.
    CView* GetPane(int row, int col) const;
    // The initial width that CreateView gave column col; 0 for none.
    int initialWidth(int col) const { return m_initialWidths.value(col); }

private:
    QList<int> m_initialWidths;
};

// The application's main frame, or null before it exists.
CMDIFrameWnd* AfxGetMainWnd();
void setMainWnd(CMDIFrameWnd* frame);

} // namespace platform

namespace platform {

// The document of the main frame's active child window when it is of class T (or derived from it); null when
// there is no main window, no active child or a document of another class.
template <class T> T* activeDocument() {
    CMDIFrameWnd* main = AfxGetMainWnd();
    CMDIChildWnd* child = main ? main->MDIGetActive() : nullptr;
    return child ? dynamic_cast<T*>(child->GetActiveDocument()) : nullptr;
}

} // namespace platform
