#pragma once

#include <QString>

#include <functional>
#include <vector>

class QAbstractButton;
class QObject;
class QWidget;

namespace platform {

// State of one command's user-interface items (menu entry, tool-bar button), filled by an update handler.
class CCmdUI {
public:
    explicit CCmdUI(int id) : m_nID(id) {}

    void Enable(bool enabled = true) {
        m_bEnabled = enabled;
        m_bEnableSet = true;
    }
    // 0 unchecked, 1 checked.
    void SetCheck(int check = 1) {
        m_nCheck = check;
        m_bCheckSet = true;
    }
    void SetText(const QString& text) {
        m_strText = text;
        m_bTextSet = true;
    }

    int m_nID;
    bool m_bEnabled = true;
    bool m_bEnableSet = false;
    int m_nCheck = 0;
    bool m_bCheckSet = false;
    QString m_strText;
    bool m_bTextSet = false;
};

// Something that can handle commands. Each class registers its handlers once (in its constructor) in a small
// command map; OnCmdMsg looks a command up there and routes it further (views to their document, frames to their
// active view, the main frame to its active child and to the application).
class CCmdTarget {
public:
    virtual ~CCmdTarget();

    // Handles command id, or (with ui) fills the state of its items. Returns true when some handler took it.
    virtual bool OnCmdMsg(int id, CCmdUI* ui);

    // Handles command id now, through this target's route; returns true when it was handled.
    bool SendCommand(int id);

protected:
    void onCommand(int id, std::function<void()> handler);
    void onCommandRange(int first, int last, std::function<void(int id)> handler);
    void onUpdate(int id, std::function<void(CCmdUI*)> handler);
    void onUpdateRange(int first, int last, std::function<void(CCmdUI*)> handler);

    // Only this target's own map, without routing.
    bool dispatchOwn(int id, CCmdUI* ui);

private:
    struct Entry {
        int first;
        int last;
        std::function<void(int)> command;
        std::function<void(CCmdUI*)> update;
    };
    std::vector<Entry> m_commandMap;
};

// The id of the command being handled (0 outside a command handler). Handlers of a range read it.
int currentCommandId();

// Queues command id for target (a QObject that is also a CCmdTarget); it runs after the current handler has
// returned, through target's route. Dropped if target is destroyed before.
void postCommand(QObject* target, int id);

// Control ids: every control of a form carries the id the program knows it by.
void setControlId(QWidget* control, int id);
int controlId(const QWidget* control);
QWidget* findControl(const QWidget* parent, int id);
template <class T> T* findControl(const QWidget* parent, int id) { return qobject_cast<T*>(findControl(parent, id)); }

// A push button of a form sends its control id as a command to target (posted, so the handler may close the
// window that holds the button).
void bindButtonCommand(QAbstractButton* button, QObject* target);

} // namespace platform
