#pragma once

// Short fixed texts that several windows share.

// Put before and after every sentence or answer text wherever one is shown.
inline constexpr const char* kSentenceMargin = " ";

// The four font faces of the text-type tables: the default face, and the faces of text types 14, 15 and 16–17.
// Face 15 is also the default of the FontFace setting.
inline constexpr const char* kDefaultFace = "DejaVu Sans";
inline constexpr const char* kFace14 = "DejaVu Serif";
inline constexpr const char* kFace15 = "Liberation Serif";
inline constexpr const char* kFace16 = "Liberation Sans";
