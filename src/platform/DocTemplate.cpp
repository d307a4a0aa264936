/*
 * Builds a document, its child frame and its view from three factory functions, and keeps the one
 * pointer to the application object that owns the templates. OpenDocumentFile lists the document
 * first, then loads the frame, which creates the view from the context, then fills the document
 * and last runs the initial update. Templates list their documents without owning them; a document
 * takes itself off the list in its destructor.
 */
#include "DocTemplate.h"

#include "Document.h"
#include "Frame.h"
#include "View.h"

#include <QPointer>

namespace platform {

namespace {
CWinApp*& theApp() {
    static CWinApp* app = nullptr;
    return app;
}
} // namespace

CDocTemplate::CDocTemplate(int resourceId, DocumentClass document, FrameClass frame, ViewClass view)
    : m_resourceId(resourceId)
    , m_documentClass(std::move(document))
    , m_frameClass(std::move(frame))
    , m_viewClass(std::move(view)) {}

// Documents may outlive the template; with the back pointer cleared, their destructors do not call
// RemoveDocument on a dead object.
CDocTemplate::~CDocTemplate() {
    for (CDocument* d : m_documents)
        d->SetDocTemplate(nullptr);
}

CDocument* CDocTemplate::OpenDocumentFile(const QString& name, bool makeVisible) {
    CDocument* document = m_documentClass();
    if (!document)
        return nullptr;
    document->SetDocTemplate(this);
    m_documents.append(document);
    // Destroying the frame may already delete the document through its last view; the guard then
    // reads null and prevents a second delete.
    QPointer<CDocument> guard(document);

    CCreateContext context;
    context.m_pCurrentDoc = document;
    context.m_pNewDocTemplate = this;
    context.m_pNewViewClass = m_viewClass;

    CMDIChildWnd* frame = m_frameClass();
    if (!frame || !frame->LoadFrame(m_resourceId, &context)) {
        if (frame)
            frame->DestroyWindow();
        if (guard)
            delete guard.data();
        return nullptr;
    }

    const bool opened = name.isNull() ? document->OnNewDocument() : document->OnOpenDocument(name);
    if (!opened) {
        // Destroying the frame destroys its views; the last view takes the document with it.
        frame->DestroyWindow();
        if (guard)
            delete guard.data();
        return nullptr;
    }
    if (name.isNull())
        document->SetTitle(QString());
    else
        document->SetPathName(name);

    frame->InitialUpdateFrame(document, makeVisible);
    return guard.data();
}

void CDocTemplate::RemoveDocument(CDocument* document) {
    m_documents.removeAll(document);
}

void CDocTemplate::CloseAllDocuments() {
    // Walks a copy, because a document that closes removes itself from the list; the check skips
    // those already gone.
    const QList<CDocument*> documents = m_documents;
    for (CDocument* d : documents) {
        if (m_documents.contains(d))
            d->OnCloseDocument();
    }
}

CWinApp::CWinApp() {
    theApp() = this;
}

CWinApp::~CWinApp() {
    if (theApp() == this)
        theApp() = nullptr;
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate) {
    m_templates.emplace_back(docTemplate);
}

void CWinApp::CloseAllDocuments() {
    for (const auto& t : m_templates)
        t->CloseAllDocuments();
}

void CWinApp::ShowHelp(int, int) {}

CWinApp* AfxGetApp() {
    return theApp();
}

} // namespace platform
