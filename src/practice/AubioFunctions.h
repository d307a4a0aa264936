#pragma once

#include <aubio/aubio.h>

namespace voice {

// The functions of libaubio that the voice comparison calls, looked up in the library the first time they are
// asked for: libaubio links FFmpeg's libraries, some seventy in all, and loading them at start took longer than
// the rest of the start-up together. The program keeps the library's headers and links nothing of it.
struct AubioFunctions {
    decltype(&::new_fvec) newFvec;
    decltype(&::del_fvec) delFvec;
    decltype(&::new_cvec) newCvec;
    decltype(&::del_cvec) delCvec;
    decltype(&::new_aubio_fft) newFft;
    decltype(&::del_aubio_fft) delFft;
    decltype(&::aubio_fft_do) fftDo;
    decltype(&::new_aubio_mfcc) newMfcc;
    decltype(&::del_aubio_mfcc) delMfcc;
    decltype(&::aubio_mfcc_do) mfccDo;
    decltype(&::new_aubio_pitch) newPitch;
    decltype(&::del_aubio_pitch) delPitch;
    decltype(&::aubio_pitch_set_unit) pitchSetUnit;
    decltype(&::aubio_pitch_set_silence) pitchSetSilence;
    decltype(&::aubio_pitch_do) pitchDo;
    decltype(&::aubio_pitch_get_confidence) pitchGetConfidence;
};

// The library's functions, loaded on the first call (from any thread); null when the library or one of its
// functions cannot be found, which is logged once with the loader's reason.
const AubioFunctions* aubioFunctions();

} // namespace voice
