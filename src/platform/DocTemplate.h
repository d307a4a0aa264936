#pragma once

#include "CmdTarget.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class CDocument;
class CDocTemplate;
class CMDIChildWnd;
class CMDIFrameWnd;
class CView;

using DocumentClass = std::function<CDocument*()>;
using FrameClass = std::function<CMDIChildWnd*()>;
using ViewClass = std::function<CView*()>;

// The run-time class of T: a function that makes a new T.
template <class T> std::function<T*()> runtimeClass() {
    return [] { return new T; };
}

// What a frame needs to create its views.
struct CCreateContext {
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    ViewClass m_pNewViewClass;
};

// A document template: makes document, child frame and view of one window kind, keyed by its resource id.
class CDocTemplate {
public:
    CDocTemplate(int resourceId, DocumentClass document, FrameClass frame, ViewClass view);
    ~CDocTemplate();

    int GetResourceId() const { return m_resourceId; }

    // Opens a new document (name null) or a document by name; null when it cannot be opened (nothing of the
    // attempt then remains). The new frame becomes the active child when visible.
    CDocument* OpenDocumentFile(const QString& name, bool makeVisible = true);
    CDocument* OpenNewDocument(bool makeVisible = true) { return OpenDocumentFile(QString(), makeVisible); }

    const QList<CDocument*>& documents() const { return m_documents; }
    void RemoveDocument(CDocument* document);
    void CloseAllDocuments();

private:
    int m_resourceId;
    DocumentClass m_documentClass;
    FrameClass m_frameClass;
    ViewClass m_viewClass;
    QList<CDocument*> m_documents;
};

// The application object: owns the document templates and is the last stop of command routing.
class CWinApp : public CCmdTarget {
public:
    CWinApp();
    ~CWinApp() override;

    // Takes ownership.
    void AddDocTemplate(CDocTemplate* docTemplate);
    const std::vector<std::unique_ptr<CDocTemplate>>& templates() const { return m_templates; }
    void CloseAllDocuments();

    // Help at a topic (context with HELP_CONTEXT) or its contents (HELP_CONTENTS). An application without help
    // ignores the request.
    virtual void ShowHelp(int context, int command);

    CMDIFrameWnd* m_pMainWnd = nullptr; // owned by the Qt object tree once shown, deleted at exit

private:
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
};

// The application object, or null when none exists.
CWinApp* AfxGetApp();

} // namespace platform
