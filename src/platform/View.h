#pragma once

#include "CmdTarget.h"

#include <QAbstractScrollArea>
#include <QSize>

class QPrinter;

namespace platform {

class CDC;
class CDocument;
class CMDIChildWnd;

// What a view knows while it prints.
struct CPrintInfo {
    QPrinter* printer = nullptr; // not owned
    bool preview = false;
    int currentPage = 1;
};

// A view of a document inside a child frame. Painting goes through OnPrepareDC and OnDraw with a device context;
// printing and print preview use the same OnDraw.
class CView : public QAbstractScrollArea, public CCmdTarget {
    Q_OBJECT
public:
    explicit CView(QWidget* parent = nullptr);
    ~CView() override;

    CDocument* GetDocument() const { return m_document; }
    // Called once by the creating frame; adds the view to the document.
    void SetDocument(CDocument* document);
    CMDIChildWnd* GetParentFrame() const;

    virtual void OnInitialUpdate();
    // The window is about to go with its frame (or its document): the last work that needs the document, the
    // settings or files is done here, while everything is still in place; the destructor does none. Called once,
    // by the frame's DestroyWindow or, for a view without a frame, by the closing document.
    virtual void OnDestroy() {}
    // The base repaints the whole view.
    virtual void OnUpdate(CView* sender, long hint, QObject* hintObject);
    virtual void OnDraw(CDC* dc);
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info);

    // Printing. The base of OnPreparePrinting shows the print dialog and returns false when it is cancelled.
    virtual bool OnPreparePrinting(CPrintInfo* info);
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    virtual void OnPrint(CDC* dc, CPrintInfo* info);
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);
    // Prints the view on printer without asking (tests print to a PDF printer).
    void PrintTo(QPrinter* printer, bool preview = false);
    void OnFilePrint();
    void OnFilePrintPreview();

    // Repaint requests; "erase" has no separate meaning here (views paint their whole background).
    void Invalidate(bool erase = true);
    void UpdateWindow();

    bool OnCmdMsg(int id, CCmdUI* ui) override;

protected:
    // Painting of the view's window: the base prepares a device context and calls OnDraw. Views with work after
    // painting override it and call the base first.
    virtual void OnPaint();
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // For a view that shows one control over its whole window: the keyboard goes to the control (the view is no
    // stop of its own on the Tab chain), its focus activates the view, and the view's focus frame lies around it
    // in the view's margin of 2 pixels.
    void setFocusControl(QWidget* control);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void drawFocusFrame();

    CDocument* m_document = nullptr; // not owned; the document outlives its views
};

// A view that scrolls over a fixed total size in device pixels.
class CScrollView : public CView {
    Q_OBJECT
public:
    explicit CScrollView(QWidget* parent = nullptr);

    // Only the pixel mapping is used by our views.
    void SetScrollSizes(int mapMode, QSize total);
    QSize GetTotalSize() const { return m_totalSize; }
    QPoint GetScrollPosition() const;

    void OnPrepareDC(CDC* dc, CPrintInfo* info) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateScrollBars();
    QSize m_totalSize;
};

// A view made of controls, laid out by the derived class on form(). Its layout (template) may depend on the
// screen size.
class CFormView : public CView {
    Q_OBJECT
public:
    explicit CFormView(int templateId, QWidget* parent = nullptr);
    int templateId() const { return m_templateId; }
    QWidget* form() const { return viewport(); }

protected:
    void setTemplateId(int id) { m_templateId = id; }

private:
    int m_templateId;
};

} // namespace platform
