#pragma once

#include <functional>

class QDialog;
class QPrinter;
class QWidget;

namespace platform {

// What printing needs of Qt Print Support. It lives in the module trainer-print (Module.h), loaded at the first
// print or print preview, so that Qt Print Support is not loaded at start. Code outside the module may use
// QPrinter's type (a QPaintDevice) but calls none of its functions; everything else goes through here.
class PrintSupport {
public:
    // A printer at high resolution, with the system's default settings; the caller deletes it with deletePrinter.
    virtual QPrinter* newPrinter() const = 0;
    virtual void deletePrinter(QPrinter* printer) const = 0;
    // The print dialog on printer, and the print preview of printer that calls paint to draw its pages; the caller
    // runs them (runModal) and deletes them.
    virtual QDialog* newPrintDialog(QPrinter* printer, QWidget* parent) const = 0;
    virtual QDialog* newPreviewDialog(QPrinter* printer, QWidget* parent,
                                      std::function<void(QPrinter*)> paint) const = 0;

protected:
    ~PrintSupport() = default;
};

// The module's print support, loaded on the first call; null when the module cannot be loaded, after the learner
// has been told why (at each call).
const PrintSupport* printSupport();

} // namespace platform

// The module's one export.
extern "C" const platform::PrintSupport* trainer_print_support();
