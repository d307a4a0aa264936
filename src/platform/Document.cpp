/*
 * Keeps the list of views on a document and ties the document's life to it. Closing can start at
 * either end: OnCloseDocument destroys the frames that hold the views, and RemoveView calls
 * OnCloseDocument when the last view has left. The m_closing flag keeps one from starting the
 * other again.
 */
#include "Document.h"

#include "DocTemplate.h"
#include "Frame.h"
#include "View.h"

#include <QFileInfo>

namespace platform {

CDocument::CDocument() = default;

CDocument::~CDocument() {
    if (m_docTemplate)
        m_docTemplate->RemoveDocument(this);
}

bool CDocument::OnNewDocument() {
    DeleteContents();
    m_pathName.clear();
    return true;
}

bool CDocument::OnOpenDocument(const QString& name) {
    DeleteContents();
    SetPathName(name);
    return true;
}

void CDocument::SetPathName(const QString& name) {
    m_pathName = name;
    m_title = QFileInfo(name).fileName();
}

QList<CMDIChildWnd*> CDocument::frames() const {
    QList<CMDIChildWnd*> result;
    for (CView* v : m_views) {
        CMDIChildWnd* f = v->GetParentFrame();
        // Views side by side in a splitter share one frame, which must count once: closeEvent
        // compares the size of this list with 1.
        if (f && !result.contains(f))
            result.append(f);
    }
    return result;
}

void CDocument::OnCloseDocument() {
    if (m_closing)
        return;
    m_closing = true;
    // Keep the document alive while its views go: their destructors may still read it.
    const bool autoDelete = m_autoDelete;
    m_autoDelete = false;
    while (!m_views.isEmpty()) {
        CView* view = m_views.first();
        if (CMDIChildWnd* frame = view->GetParentFrame()) {
            frame->DestroyWindow();
        } else {
            view->OnDestroy();
            delete view;
        }
        // A view that does not leave the list on destruction would loop here; drop it.
        m_views.removeAll(view);
    }
    m_autoDelete = autoDelete;
    // Called here and not in the destructor, where the override of a derived class would no longer
    // be reached.
    DeleteContents();
    if (m_autoDelete)
        delete this;
}

void CDocument::UpdateAllViews(CView* sender, long hint, QObject* hintObject) {
    // Walks a copy, since OnUpdate may add or remove views; a view that has left the list
    // meanwhile is skipped.
    const QList<CView*> views = m_views;
    for (CView* v : views) {
        if (v != sender && m_views.contains(v))
            v->OnUpdate(sender, hint, hintObject);
    }
}

void CDocument::AddView(CView* view) {
    if (!m_views.contains(view))
        m_views.append(view);
}

void CDocument::RemoveView(CView* view) {
    m_views.removeAll(view);
    if (m_views.isEmpty() && m_autoDelete && !m_closing)
        OnCloseDocument();
}

bool CDocument::OnCmdMsg(int id, CCmdUI* ui) {
    return dispatchOwn(id, ui);
}

} // namespace platform
