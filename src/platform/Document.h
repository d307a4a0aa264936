#pragma once

#include "CmdTarget.h"

#include <QList>
#include <QObject>
#include <QString>

namespace platform {

class CDocTemplate;
class CMDIChildWnd;
class CView;

// A document: the data behind one exercise window, shown by one or more views in one child frame.
// It is created and opened by its template and deletes itself when it is closed.
class CDocument : public QObject, public CCmdTarget {
    Q_OBJECT
public:
    CDocument();
    ~CDocument() override;

    // Opening a new document; the base empties the document and succeeds.
    virtual bool OnNewDocument();
    // Opening a document by name; the base records the name and succeeds (no file is read).
    virtual bool OnOpenDocument(const QString& name);
    // Closes the document: destroys its frames (and so its views) and deletes the document.
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}

    // Every view but sender is told of a change.
    void UpdateAllViews(CView* sender, long hint = 0, QObject* hintObject = nullptr);

    const QList<CView*>& views() const { return m_views; }
    // The first view, in list order, that is of class T or derived from it.
    template <class T> T* FindView() const {
        for (CView* v : m_views) {
            if (auto* t = dynamic_cast<T*>(v))
                return t;
        }
        return nullptr;
    }
    // The child frames that hold this document's views.
    QList<CMDIChildWnd*> frames() const;

    void AddView(CView* view);
    void RemoveView(CView* view);

    CDocTemplate* GetDocTemplate() const { return m_docTemplate; }
    void SetDocTemplate(CDocTemplate* t) { m_docTemplate = t; }
    QString GetPathName() const { return m_pathName; }
    void SetPathName(const QString& name);
    QString GetTitle() const { return m_title; }
    void SetTitle(const QString& title) { m_title = title; }
    bool isClosing() const { return m_closing; }

    bool OnCmdMsg(int id, CCmdUI* ui) override;

private:
    QList<CView*> m_views;
    CDocTemplate* m_docTemplate = nullptr; // not owned
    QString m_pathName;
    QString m_title;
    bool m_closing = false;
    bool m_autoDelete = true;
};

} // namespace platform
