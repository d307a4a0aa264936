#pragma once

#include <QString>

// Names read from course files (unit stems, sound keys, media names) become part of a path only when this holds,
// so that no course file can make the program open a file outside the folder the name is joined to.
//
// A plain name is not empty, is neither "." nor "..", holds no '/', '\\' or ':' and no control character, and
// takes at most maxBytes bytes in UTF-8 (the width of the slot it was read from).
bool isPlainName(const QString& name, int maxBytes = 10);
