// Linked into every test program: once the program's QCoreApplication has gone (its tests have run and their
// results are written, or a child process of a test has done its part), the process ends through endProcess as
// the trainer does, with the exit code main returned, before the libraries' globals are torn down: Qt 6.4's
// PulseAudio engine, made by any test that touched sound, aborts the process now and again at its teardown.

#include "platform/System.h"

#include <QCoreApplication>

#include <cstdlib>

namespace {

void endWith(int exitCode, void*) {
    platform::endProcess(exitCode);
}

// Called from QCoreApplication's destructor, after every global of the media back end has been made. An exit
// handler registered now runs first when main returns, before those globals' destructors, and gets main's result
// (on_exit, where atexit would not give it).
void endAtExit() {
    on_exit(endWith, nullptr);
}

const bool registered = [] {
    qAddPostRoutine(endAtExit);
    return true;
}();

} // namespace
