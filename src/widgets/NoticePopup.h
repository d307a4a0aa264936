#pragma once

#include <QDialog>
#include <QString>

class QLabel;

// A small modeless popup with a one-line notice, shown while a view does long work on the course files.
//
// Usage: allocate it (it is created, centred and painted at once), BeginWaitCursor(), do the work,
// DestroyWindow(), EndWaitCursor(), delete it. Nothing is processed between creation and DestroyWindow(), so the
// popup shows what was painted when it appeared.
//
// While the main window is on the screen the popup is a panel inside it, raised above its other children: it is
// painted straight into the main window, which is already exposed, without waiting for the window system and so
// without running any other queued work (timers, posted commands) in the middle of the caller's. Without a visible
// main window it is a window of its own, shown without waiting.
class CNoticePopup : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 15025;
    static constexpr int kTextControlId = 15020;

    // stringId not 0: the notice is the text of that string (text is ignored); 0: the notice is text.
    CNoticePopup(int stringId, const QString& text);
    // Ends a wait cursor that is still on.
    ~CNoticePopup() override;

    // Sets the text control, centres the popup over its owner (the main window, when there is one and it is
    // visible) or over the screen. The default focus is left to the dialog.
    bool OnInitDialog();

    // Hides the popup for good; further calls do nothing.
    void DestroyWindow();
    bool isCreated() const { return m_bCreated; }

    // The wait cursor over the whole application; every Begin is ended by one End (extra Ends do nothing).
    void BeginWaitCursor();
    void EndWaitCursor();

    QString m_strText;

private:
    void showAndPaint();

    QLabel* m_pText; // child of this dialog
    bool m_bCreated = false;
    int m_nWaitCursors = 0;
};
