#pragma once

#include <QString>

namespace platform {

// Parts of the program that live in modules of their own, loaded the first time they are used, so that the
// libraries they need (Qt Print Support and the like) are not loaded at start. A module is
// <program folder>/../lib/language-trainer/<name>.so, in the build (bin/ and lib/ side by side) and installed
// (PREFIX/bin and PREFIX/lib) alike; it exports one function, entry, that gives its interface.

// The folder the modules are looked for in.
QString moduleDirectory();

// The function entry of in module name, loaded now if it was not; null when the module is missing or cannot be
// loaded, with the reason in *error (the module's path and the loader's words).
QFunctionPointer moduleEntry(const QString& name, const char* entry, QString* error);

} // namespace platform
