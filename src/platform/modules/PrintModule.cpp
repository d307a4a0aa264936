// The module trainer-print: Qt Print Support behind platform::PrintSupport.
#include "platform/Printing.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

class QtPrintSupport final : public platform::PrintSupport {
public:
    QPrinter* newPrinter() const override { return new QPrinter(QPrinter::HighResolution); }
    void deletePrinter(QPrinter* printer) const override { delete printer; }
    QDialog* newPrintDialog(QPrinter* printer, QWidget* parent) const override {
        return new QPrintDialog(printer, parent);
    }
    // The preview asks for its pages through paintRequested, so paint can run more than once for
    // one dialog and has to draw the whole document on the printer it is handed each time. With
    // the dialog as the connection's context, the callback goes away with it.
    QDialog* newPreviewDialog(QPrinter* printer, QWidget* parent, std::function<void(QPrinter*)> paint) const override {
        auto* dialog = new QPrintPreviewDialog(printer, parent);
        QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog, std::move(paint));
        return dialog;
    }
};

} // namespace

// C linkage leaves the exported name unmangled, so it can be looked up as a plain string. The
// object is static: callers must not delete it.
extern "C" Q_DECL_EXPORT const platform::PrintSupport* trainer_print_support() {
    static const QtPrintSupport support;
    return &support;
}
