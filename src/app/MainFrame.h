#pragma once

#include "platform/Document.h"
#include "platform/Frame.h"

#include <QList>

class QLabel;
class QStatusBar;
class QTimer;
class QToolBar;
struct WindowKindInfo;

// The main window of the program: menu bar with every command, a tool bar of 30 entries, and a status bar of six
// indicators whose two time panes tick once a second. Its commands switch between the window kinds, one exercise
// window at a time.
class CMainFrame : public platform::CMDIFrameWnd {
    Q_OBJECT
public:
    CMainFrame();
    ~CMainFrame() override;

    // Creates the window from its resources (menu, icon, title); false when that fails.
    bool LoadFrame(int resourceId);
    int OnCreate();

    // Window-kind commands: the command that opens a kind of the window-kind table (WindowKinds.h). Closes the
    // active exercise window, opens the kind through its template, performs its follow-up and records it in
    // LastWindowKind at the moment the table gives.
    void CloseExerciseDocument();
    void OnOpenKind(int command);

    void OnOptions();
    void OnFirstStart();
    void OnChooseUserDirectory();
    void OnProgramInfo();
    void OnAppAbout();

    // Usage panes and the reset toggle.
    void OnUpdateRunTime(platform::CCmdUI* ui);
    void OnUpdateTotalTime(platform::CCmdUI* ui);
    void OnResetUsage();
    void OnUpdateResetUsage(platform::CCmdUI* ui);

    // Status bar: the pane of an indicator id (-1 when none) and its text.
    int CommandToIndex(int indicatorId) const;
    void SetPaneText(int index, const QString& text) override;
    void SetPanePopOut(int index) override;
    QString GetPaneText(int index) const;
    QLabel* pane(int index) const;
    // Refreshes the indicator panes through their update handlers, as the one-second timer does.
    void UpdateStatusPanes();

    QToolBar* toolBar() const { return m_wndToolBar; }
    QStatusBar* statusBarWidget() const { return m_wndStatusBar; }
    // The tool bar's button table: command ids, 0 for a separator.
    static const QList<int>& toolBarTable();
    static const QList<int>& indicatorTable();

    // The first view, in the view list of the document of the active child window, that is of class T or derived
    // from it; null when there is no active child, no document or no such view.
    template <class T> T* firstViewOfActive() const {
        platform::CMDIChildWnd* child = MDIGetActive();
        platform::CDocument* doc = child ? child->GetActiveDocument() : nullptr;
        return doc ? doc->FindView<T>() : nullptr;
    }

signals:
    // The window has closed; the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    // A command of the learner's stops the sounds that play before it takes effect, unless it only changes what
    // the window shows, opens a dialog or the help, or starts timed stepping. Escape (the stepping's stop) also stops the stepping now,
    // before a tick that is due could step once more.
    void OnLearnerCommand(int id) override;

private:
    void buildMenus();
    QAction* command(int id, const QString& text, const QKeySequence& shortcut = QKeySequence(),
                     bool checkable = false);
    void openKindWindow(const WindowKindInfo& info);
    void followUp(const WindowKindInfo& info);

    QStatusBar* m_wndStatusBar = nullptr; // owned by the window
    QToolBar* m_wndToolBar = nullptr;     // owned by the window
    QList<QLabel*> m_panes;
    QTimer* m_statusTimer = nullptr;
};

// ---- the learner's folder ---------------------------------------------------------------------------------------
//
// UserDirectory is stored with a trailing separator: the directory pattern appends one to the chosen folder.
// The family files join it directly with their stems (<UserDirectory>picquiz1.txt); the practice form joins it
// with a separator of its own before the unit (<UserDirectory>/<unit>..., a doubled separator that names the same
// file).

inline constexpr const char* kUserDirectoryPattern = "%1/";
// The longest stored text; a longer one is refused, not cut.
inline constexpr int kUserDirectoryMaxLength = 127;
// The title of the chooser is held to this many characters.
inline constexpr int kUserDirectoryTitleLength = 51;

// The text stored for a chosen folder: the directory pattern applied to it.
QString userDirectoryText(const QString& directory);

enum class UserDirectoryCheck { Ok, TooLong, Missing, NotWritable };
// The temporary file that tries the folder: this name and six random letters.
inline constexpr const char* kUserDirectoryProbeName = ".trainer-probe-";
// Whether the folder may become the learner's folder: its stored text fits, it exists, and a file can be made in
// it (tried with a temporary file that is removed at once).
UserDirectoryCheck checkUserDirectory(const QString& directory);
