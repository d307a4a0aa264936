/*
 * Gives views their drawing, printing, focus and command handling on top of a Qt scroll area.
 * Screen and printer share OnDraw: paintEvent reaches it through OnPaint, PrintTo through OnPrint,
 * and OnPrepareDC runs before either. A null CPrintInfo in OnPrepareDC means the screen, which is
 * how CScrollView knows when to shift the drawing by the scroll position. Commands go to the view
 * first and then to its document.
 */
#include "View.h"

#include "DC.h"
#include "Document.h"
#include "Frame.h"
#include "Printing.h"
#include "Style.h"
#include "System.h"

#include <QDialog>
#include <QEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>

#include <memory>

namespace platform {

CView::CView(QWidget* parent)
    : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);
}

CView::~CView() {
    // Takes the view off its document's list, which would otherwise keep a pointer to a destroyed
    // view.
    if (m_document)
        m_document->RemoveView(this);
}

void CView::SetDocument(CDocument* document) {
    m_document = document;
    if (document)
        document->AddView(this);
}

CMDIChildWnd* CView::GetParentFrame() const {
    // Climbs the parents to the nearest child window; a view outside one gets null, so callers
    // must check.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* f = dynamic_cast<CMDIChildWnd*>(w))
            return f;
    }
    return nullptr;
}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, long, QObject*) {
    // The base view ignores the hints and repaints everything.
    Invalidate(true);
}

void CView::OnDraw(CDC*) {}

void CView::OnPrepareDC(CDC*, CPrintInfo*) {}

bool CView::OnPreparePrinting(CPrintInfo* info) {
    if (!info->printer)
        return false;
    // A preview needs no print dialog, so it counts as prepared at once.
    if (info->preview)
        return true;
    const PrintSupport* support = printSupport();
    if (!support)
        return false;
    const std::unique_ptr<QDialog> dialog(support->newPrintDialog(info->printer, this));
    return runModal(dialog.get()) == QDialog::Accepted;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* dc, CPrintInfo*) {
    OnDraw(dc);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::PrintTo(QPrinter* printer, bool preview) {
    CPrintInfo info;
    info.printer = printer;
    info.preview = preview;
    QPainter painter(printer);
    // When painting on the printer cannot start, none of the printing hooks is called.
    if (!painter.isActive())
        return;
    CDC dc(&painter);
    // Set before the hooks, so that all of them get a context already marked as printing.
    dc.SetPrinting(true);
    OnBeginPrinting(&dc, &info);
    OnPrepareDC(&dc, &info);
    OnPrint(&dc, &info);
    OnEndPrinting(&dc, &info);
}

namespace {
// A printer of the print module, deleted by it.
std::unique_ptr<QPrinter, std::function<void(QPrinter*)>> newPrinter(const PrintSupport* support) {
    // The deleter keeps the support pointer, so the print module must outlive the printer.
    return {support->newPrinter(), [support](QPrinter* p) { support->deletePrinter(p); }};
}
} // namespace

void CView::OnFilePrint() {
    const PrintSupport* support = printSupport();
    if (!support)
        return;
    const auto printer = newPrinter(support);
    CPrintInfo info;
    info.printer = printer.get();
    if (!OnPreparePrinting(&info))
        return;
    // PrintTo fills a CPrintInfo of its own; the dialog's choices travel in the printer.
    PrintTo(printer.get());
}

void CView::OnFilePrintPreview() {
    const PrintSupport* support = printSupport();
    if (!support)
        return;
    const auto printer = newPrinter(support);
    // Declared after the printer and so destroyed before it, because the dialog works with that
    // printer.
    const std::unique_ptr<QDialog> dialog(
        support->newPreviewDialog(printer.get(), this, [this](QPrinter* p) { PrintTo(p, true); }));
    runModal(dialog.get());
}

void CView::Invalidate(bool) {
    // Only schedules a paint, and Qt merges several requests into one; UpdateWindow paints before
    // it returns.
    viewport()->update();
}

void CView::UpdateWindow() {
    viewport()->repaint();
}

bool CView::OnCmdMsg(int id, CCmdUI* ui) {
    if (dispatchOwn(id, ui))
        return true;
    return m_document && m_document->OnCmdMsg(id, ui);
}

void CView::OnPaint() {
    QPainter painter(viewport());
    CDC dc(&painter);
    OnPrepareDC(&dc, nullptr);
    OnDraw(&dc);
}

void CView::paintEvent(QPaintEvent*) {
    // The content comes first, or it would cover the focus frame. The painter in OnPaint has ended
    // by the time drawFocusFrame opens its own, as a widget takes one painter at a time.
    OnPaint();
    if (hasFocus())
        drawFocusFrame();
}

// A view draws its own content over its whole window, so the style has no place to show the keyboard focus: the
// view draws the program's focus frame inside its edge.
void CView::drawFocusFrame() {
    QPainter painter(viewport());
    // The namespace is needed: the plain name would find this member function.
    platform::drawFocusFrame(&painter, viewport()->rect(), palette());
}

void CView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    if (CMDIChildWnd* frame = GetParentFrame())
        frame->SetActiveView(this, false);
}

void CView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void CView::setFocusControl(QWidget* control) {
    // With a proxy, focus goes to the control and the view's own focus events do not come, so the
    // event filter does their work.
    setFocusProxy(control);
    control->installEventFilter(this);
}

bool CView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == focusProxy() && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        viewport()->update();
        if (event->type() == QEvent::FocusIn)
            if (CMDIChildWnd* frame = GetParentFrame())
                frame->SetActiveView(this, false);
    }
    // The event is only observed; the control still receives it unless the base class filters it
    // out.
    return QAbstractScrollArea::eventFilter(watched, event);
}

// ---- CScrollView -----------------------------------------------------------------------------------------------

CScrollView::CScrollView(QWidget* parent)
    : CView(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void CScrollView::SetScrollSizes(int, QSize total) {
    m_totalSize = total;
    updateScrollBars();
}

QPoint CScrollView::GetScrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CScrollView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
    if (!info)
        dc->SetViewportOrg(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

void CScrollView::resizeEvent(QResizeEvent* event) {
    CView::resizeEvent(event);
    updateScrollBars();
}

void CScrollView::scrollContentsBy(int, int) {
    // Repaints the whole viewport instead of moving its pixels, which would drag the focus frame
    // along with the content.
    viewport()->update();
}

void CScrollView::updateScrollBars() {
    const QSize page = viewport()->size();
    // Content 1000 wide in a page of 300 scrolls from 0 to 700. Content that fits gives an empty
    // range, which hides the bar.
    horizontalScrollBar()->setRange(0, qMax(0, m_totalSize.width() - page.width()));
    horizontalScrollBar()->setPageStep(qMax(1, page.width()));
    // A tenth of the page, but at least 1, so that the arrows still move in a tiny window.
    horizontalScrollBar()->setSingleStep(qMax(1, page.width() / 10));
    verticalScrollBar()->setRange(0, qMax(0, m_totalSize.height() - page.height()));
    verticalScrollBar()->setPageStep(qMax(1, page.height()));
    verticalScrollBar()->setSingleStep(qMax(1, page.height() / 10));
}

// ---- CFormView -------------------------------------------------------------------------------------------------

CFormView::CFormView(int templateId, QWidget* parent)
    : CView(parent)
    , m_templateId(templateId) {
    viewport()->setBackgroundRole(QPalette::Window);
    // The form itself takes no keyboard focus, unlike the base view.
    setFocusPolicy(Qt::NoFocus);
}

} // namespace platform
