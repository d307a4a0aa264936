#pragma once

class QPainter;
class QPalette;
class QRect;

namespace platform {

// Puts the program's style in place of the application's (once; later calls do nothing): the same style, except
// that its standard icons are read only when they are first drawn, and that the Fusion style's group-box frame is
// drawn here instead of being read from a PNG file. Reading one of Qt's PNG files makes its image
// reader load every image-format plugin it finds; every menu bar and every child window asks for standard icons
// when it is made, so this happened at start-up, before the first window was shown.
void useProgramStyle();

// The program's mark of the keyboard focus on a control that draws it itself: a frame 2 pixels wide inside rect,
// in a darker shade of the palette's highlight (the selection's own colour would merge with a selected item).
void drawFocusFrame(QPainter* painter, const QRect& rect, const QPalette& palette);

} // namespace platform
