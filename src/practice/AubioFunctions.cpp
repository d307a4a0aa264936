/*
 * Fills a table of function pointers from the aubio library at run time and hands out the same
 * table to every caller. The table is all or nothing: if the library does not load or one name is
 * missing, the caller gets null and not a partly filled table.
 */
#include "AubioFunctions.h"

#include <QLibrary>

namespace voice {

namespace {

// The library of the headers the program is built with (aubio 0.4: libaubio.so.5).
constexpr int kAubioVersion = 5;

// Looks the functions up one by one and keeps the name of the first that is missing.
struct Resolver {
    QLibrary& library;
    const char* missing = nullptr;
    // The cast takes its type from the table's field, so the name passed in must belong to that
    // field; the compiler cannot check the pair.
    template <typename F> void operator()(F& function, const char* name) {
        function = reinterpret_cast<F>(library.resolve(name));
        if (!function && !missing)
            missing = name;
    }
};

const AubioFunctions* load() {
    static AubioFunctions f;
    QLibrary library(QStringLiteral("aubio"), kAubioVersion);
    // The pointers in f are used long after this local QLibrary is gone, so the library has to
    // stay mapped.
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load()) {
        qWarning("The voice comparison cannot work: %s", qPrintable(library.errorString()));
        return nullptr;
    }
    Resolver resolve{library};
    resolve(f.newFvec, "new_fvec");
    resolve(f.delFvec, "del_fvec");
    resolve(f.newCvec, "new_cvec");
    resolve(f.delCvec, "del_cvec");
    resolve(f.newFft, "new_aubio_fft");
    resolve(f.delFft, "del_aubio_fft");
    resolve(f.fftDo, "aubio_fft_do");
    resolve(f.newMfcc, "new_aubio_mfcc");
    resolve(f.delMfcc, "del_aubio_mfcc");
    resolve(f.mfccDo, "aubio_mfcc_do");
    resolve(f.newPitch, "new_aubio_pitch");
    resolve(f.delPitch, "del_aubio_pitch");
    resolve(f.pitchSetUnit, "aubio_pitch_set_unit");
    resolve(f.pitchSetSilence, "aubio_pitch_set_silence");
    resolve(f.pitchDo, "aubio_pitch_do");
    resolve(f.pitchGetConfidence, "aubio_pitch_get_confidence");
    if (resolve.missing) {
        qWarning("The voice comparison cannot work: %s has no function %s", qPrintable(library.fileName()),
                 resolve.missing);
        return nullptr;
    }
    return &f;
}

} // namespace

const AubioFunctions* aubioFunctions() {
    // The static is set once, with other threads waiting for it. A null is kept as well: a failed
    // load is not tried again.
    static const AubioFunctions* const functions = load();
    return functions;
}

} // namespace voice
