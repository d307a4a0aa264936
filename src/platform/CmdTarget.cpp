/*
 * Keeps each target's handlers in a list of id ranges and runs the first one that fits a command.
 * A button click is posted to the event loop, comes back through SendCommand, and passes through
 * the virtual OnCmdMsg, where a class can route it further, to dispatchOwn. The id being handled
 * lives in one static variable shared by all targets, and control ids live in a widget property.
 */
#include "CmdTarget.h"

#include <QAbstractButton>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace platform {

namespace {

int& currentId() {
    static int id = 0;
    return id;
}

// Restores the previous id on leaving, so a handler that sends another command synchronously reads
// its own id again afterwards.
struct CurrentIdScope {
    explicit CurrentIdScope(int id) : saved(currentId()) { currentId() = id; }
    ~CurrentIdScope() { currentId() = saved; }
    int saved;
};

const char* const kControlIdProperty = "controlId";

} // namespace

CCmdTarget::~CCmdTarget() = default;

bool CCmdTarget::OnCmdMsg(int id, CCmdUI* ui) { return dispatchOwn(id, ui); }

bool CCmdTarget::SendCommand(int id) {
    CurrentIdScope scope(id);
    return OnCmdMsg(id, nullptr);
}

void CCmdTarget::onCommand(int id, std::function<void()> handler) {
    m_commandMap.push_back({id, id, [h = std::move(handler)](int) { h(); }, {}});
}

void CCmdTarget::onCommandRange(int first, int last, std::function<void(int)> handler) {
    m_commandMap.push_back({first, last, std::move(handler), {}});
}

void CCmdTarget::onUpdate(int id, std::function<void(CCmdUI*)> handler) {
    m_commandMap.push_back({id, id, {}, std::move(handler)});
}

void CCmdTarget::onUpdateRange(int first, int last, std::function<void(CCmdUI*)> handler) {
    m_commandMap.push_back({first, last, {}, std::move(handler)});
}

bool CCmdTarget::dispatchOwn(int id, CCmdUI* ui) {
    if (ui) {
        // An update handler decides; a command handler alone means "enabled".
        for (const Entry& e : m_commandMap) {
            if (e.update && id >= e.first && id <= e.last) {
                e.update(ui);
                return true;
            }
        }
        for (const Entry& e : m_commandMap) {
            if (e.command && id >= e.first && id <= e.last) {
                ui->Enable(true);
                return true;
            }
        }
        return false;
    }
    for (const Entry& e : m_commandMap) {
        if (e.command && id >= e.first && id <= e.last) {
            // Copy: the handler may destroy this target (closing its window).
            const auto handler = e.command;
            // The scope touches only the static id, not this target, so its destructor still works
            // after the handler has destroyed the target.
            CurrentIdScope scope(id);
            handler(id);
            return true;
        }
    }
    return false;
}

int currentCommandId() { return currentId(); }

void postCommand(QObject* target, int id) {
    if (!target)
        return;
    QMetaObject::invokeMethod(
        target,
        [target, id] {
            // The command lapses silently when the target is not a CCmdTarget, and nobody learns
            // whether it was handled.
            if (auto* t = dynamic_cast<CCmdTarget*>(target))
                t->SendCommand(id);
        },
        Qt::QueuedConnection);
}

void setControlId(QWidget* control, int id) { control->setProperty(kControlIdProperty, id); }

int controlId(const QWidget* control) {
    const QVariant v = control ? control->property(kControlIdProperty) : QVariant();
    return v.isValid() ? v.toInt() : 0;
}

QWidget* findControl(const QWidget* parent, int id) {
    if (!parent)
        return nullptr;
    const QList<QWidget*> children = parent->findChildren<QWidget*>();
    for (QWidget* w : children) {
        if (controlId(w) == id)
            return w;
    }
    return nullptr;
}

void bindButtonCommand(QAbstractButton* button, QObject* target) {
    // The id is read at the click, so it may be set after binding. Naming target as the context
    // ends the connection when target is destroyed.
    QObject::connect(button, &QAbstractButton::clicked, target, [button, target] {
        postCommand(target, controlId(button));
    });
}

} // namespace platform
