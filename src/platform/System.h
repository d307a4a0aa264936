#pragma once

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

// Small system services that tests replace: screen metrics, the clock, the pseudo-random generator, message
// boxes and modal dialogs.
namespace platform {

// ---- screen ----------------------------------------------------------------------------------------------------

struct ScreenInfo {
    int width = 1024;      // pixels
    int height = 768;      // pixels
    int hscrollArrow = 16; // width of a horizontal scroll-bar arrow
    int vscrollWidth = 16; // width of a vertical scroll bar
    int pixelsPerCmX = 38; // horizontal pixels per centimetre
    int pixelsPerCmY = 38; // vertical pixels per centimetre
    // The same, per millimetre and not rounded (3.78 at 96 dpi where pixelsPerCmX is 37).
    double pixelsPerMmX = 3.8;
    double pixelsPerMmY = 3.8;
    int logPixelsY = 96;   // vertical pixels per inch
};

// The primary screen (or the override).
ScreenInfo screenInfo();
void setScreenOverride(std::optional<ScreenInfo> info);
// The part of the primary screen that windows may take (without panels and docks), in screen coordinates; with a
// screen override, the whole overridden screen.
QRect availableScreenArea();

enum SystemMetric { SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXVSCROLL = 2, SM_CXHSCROLL = 21 };
int GetSystemMetrics(int metric);

// ---- clock -----------------------------------------------------------------------------------------------------

// Calendar time in whole seconds since the epoch.
qint64 currentTime();
// The current local date and time, whole seconds.
QDateTime currentDateTime();
// Replaces the clock; an empty function restores the system clock.
void setClockOverride(std::function<qint64()> clock);

// ---- random ----------------------------------------------------------------------------------------------------

// Pseudo-random numbers 0 to 32767 from a linear congruential generator (the same sequence for the same seed).
int rand();
void srand(unsigned seed);
// The seeded generator itself, whatever override is installed.
int seededRand();
// Replaces the generator (tests script the draws); an empty function restores it.
void setRandomOverride(std::function<int()> generator);

// ---- message boxes ---------------------------------------------------------------------------------------------

enum MessageBoxType : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNO = 0x4,
    MB_ICONHAND = 0x10,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
};
enum MessageBoxResult { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// Shows a modal message box and returns the button pressed. An empty caption means the application title. The
// text is shown as plain text.
int messageBox(const QString& text, const QString& caption = QString(), unsigned type = MB_OK,
               QWidget* owner = nullptr);

using MessageBoxHandler = std::function<int(const QString& text, const QString& caption, unsigned type)>;
// Tests answer message boxes through a handler; an empty handler restores the real boxes.
void setMessageBoxHandler(MessageBoxHandler handler);

// ---- modal dialogs ---------------------------------------------------------------------------------------------

// Runs a dialog modally (QDialog::exec) and returns its result. Tests install a handler that gets the dialog,
// may work its controls and returns the result instead, so that no modal loop blocks them.
int runModal(QDialog* dialog);
using ModalHandler = std::function<int(QDialog* dialog)>;
void setModalHandler(ModalHandler handler);

// A directory chooser; returns the chosen directory or an empty text when cancelled.
QString chooseDirectory(QWidget* owner, const QString& title, const QString& initialDirectory);
using DirectoryHandler = std::function<QString(const QString& title, const QString& initialDirectory)>;
void setDirectoryHandler(DirectoryHandler handler);

// The font dialog with colour (FontDialog, run through runModal); returns false when cancelled (font and colour are
// then unchanged).
bool chooseFont(QWidget* owner, QFont* font, QColor* colour);

// ---- the end of the process ------------------------------------------------------------------------------------

// Ends the process with exitCode once everything it keeps is written, without tearing down Qt and the libraries'
// globals: Qt 6.4's PulseAudio engine disconnects from the audio server at its teardown without holding the lock
// of its main loop, under the loop's running thread, and libpulse then aborts the process now and again. Output
// is flushed first, and the files whose sync was left to the platform layer's thread are synced
// (finishPendingSyncs); under AddressSanitizer the leak check that would have run at exit runs here.
[[noreturn]] void endProcess(int exitCode);

} // namespace platform
