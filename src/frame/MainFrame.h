#pragma once

#include "platform/Frame.h"

#include <QList>

class QLabel;
class QStatusBar;
class QTimer;
class QToolBar;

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

    // Window-kind commands.
    void CloseExerciseDocument();
    void OnOpenKind0();
    void OnOpenKind1();
    void OnOpenKind2();
    void OnOpenKind3();
    void OnOpenKind4();
    void OnOpenKind5();
    void OnOpenKind6();
    void OnOpenKind7();
    void OnOpenKind9();
    void OnOpenKind10();
    void OnOpenKind11();
    void OnOpenKind12();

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
    void SetPaneText(int index, const QString& text);
    QString GetPaneText(int index) const;
    QLabel* pane(int index) const;
    // Refreshes the indicator panes through their update handlers, as the one-second timer does.
    void UpdateStatusPanes();

    QToolBar* toolBar() const { return m_wndToolBar; }
    QStatusBar* statusBarWidget() const { return m_wndStatusBar; }
    // The tool bar's button table: command ids, 0 for a separator.
    static const QList<int>& toolBarTable();
    static const QList<int>& indicatorTable();

signals:
    // The window has closed; the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    QAction* command(int id, const QString& text, const QKeySequence& shortcut = QKeySequence(),
                     bool checkable = false);
    // Opens kind, writing LastWindowKind before or after as the kind wants, and returns the new document.
    platform::CDocument* openKindWindow(int kind);
    void openReport(int kind);

    QStatusBar* m_wndStatusBar = nullptr; // owned by the window
    QToolBar* m_wndToolBar = nullptr;     // owned by the window
    QList<QLabel*> m_panes;
    QTimer* m_statusTimer = nullptr;
};
