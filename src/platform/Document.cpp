#include "Document.h"

#include "DocTemplate.h"
#include "Frame.h"
#include "View.h"

#include <QFileInfo>

namespace platform {

CDocument::CDocument() = default;

CDocument::~CDocument() {
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

bool CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.clear();
    return true;
}

bool CDocument::OnOpenDocument(const QString& name) {
    DeleteContents();
    SetPathName(name);
    return true;
}

void CDocument::SetPathName(const QString& name) {
    m_strPathName = name;
    m_strTitle = QFileInfo(name).fileName();
}

QList<CMDIChildWnd*> CDocument::frames() const {
    QList<CMDIChildWnd*> result;
    for (CView* v : m_views) {
        CMDIChildWnd* f = v->GetParentFrame();
        if (f && !result.contains(f))
            result.append(f);
    }
    return result;
}

void CDocument::OnCloseDocument() {
    if (m_bClosing)
        return;
    m_bClosing = true;
    // Keep the document alive while its views go: their destructors may still read it.
    const bool autoDelete = m_bAutoDelete;
    m_bAutoDelete = false;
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
    m_bAutoDelete = autoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

void CDocument::UpdateAllViews(CView* sender, long hint, QObject* hintObject) {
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
    if (m_views.isEmpty() && m_bAutoDelete && !m_bClosing)
        OnCloseDocument();
}

bool CDocument::OnCmdMsg(int id, CCmdUI* ui) { return dispatchOwn(id, ui); }

} // namespace platform
