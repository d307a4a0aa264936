#include "Printing.h"

#include "Module.h"
#include "Resources.h"
#include "System.h"

namespace platform {

namespace {
enum { IDS_PRINT_MODULE_MISSING = 28700 };
}

const PrintSupport* printSupport() {
    // Loaded once; a module that could not be loaded is not looked for again, and each print command says why.
    static QString error;
    static const PrintSupport* const support = [] {
        auto entry = reinterpret_cast<decltype(&trainer_print_support)>(
            moduleEntry(QStringLiteral("trainer-print"), "trainer_print_support", &error));
        return entry ? entry() : nullptr;
    }();
    if (!support)
        messageBox(loadString(IDS_PRINT_MODULE_MISSING).arg(error), QString(), MB_OK | MB_ICONEXCLAMATION);
    return support;
}

} // namespace platform
