/*
 * Answers for the screen, the clock, random draws, message boxes and modal dialogs, and ends the
 * process. A replacement kept in a function-local static is asked first; without one, Qt or the
 * seeded generator answers. The services build on each other, so one replacement reaches several:
 * GetSystemMetrics reads screenInfo, currentDateTime reads currentTime, and chooseFont runs its
 * dialog through runModal. The setters overwrite the stored replacement, and an empty value brings
 * the real service back.
 */
#include "System.h"

#include "FontDialog.h"
#include "Resources.h"
#include "SaveFile.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

namespace {

// The static is made on the first call, so it is ready even for code that runs during static
// initialisation. The reference lets the setter assign to it.
std::optional<ScreenInfo>& screenOverride() {
    static std::optional<ScreenInfo> info;
    return info;
}
std::function<qint64()>& clockOverride() {
    static std::function<qint64()> f;
    return f;
}
std::function<int()>& randomOverride() {
    static std::function<int()> f;
    return f;
}
// State 1 is also what srand(1) sets, so a program that never seeds draws the same sequence as one
// seeded with 1.
quint32& randomState() {
    static quint32 state = 1;
    return state;
}
MessageBoxHandler& messageBoxHandler() {
    static MessageBoxHandler h;
    return h;
}
ModalHandler& modalHandler() {
    static ModalHandler h;
    return h;
}
DirectoryHandler& directoryHandler() {
    static DirectoryHandler h;
    return h;
}

// The application title (string 28674) without its placeholder, for captions that name none.
QString defaultCaption() {
    QString title = loadString(28674);
    title.replace(QLatin1String("%1"), QString());
    return title.trimmed();
}

} // namespace

ScreenInfo screenInfo() {
    // An override replaces the whole structure: fields a test leaves alone have the defaults of
    // ScreenInfo, not the real screen's values.
    if (screenOverride())
        return *screenOverride();
    ScreenInfo info;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect g = screen->geometry();
        info.width = g.width();
        info.height = g.height();
        const QSizeF mm = screen->physicalSize();
        // A screen may report no physical size. The check avoids a division by zero and leaves the
        // default densities in place.
        if (mm.width() > 0) {
            info.pixelsPerMmX = g.width() / mm.width();
            // The cast cuts off the fraction: 1920 pixels over 508 mm give 3.78 per millimetre and
            // 37 per centimetre.
            info.pixelsPerCmX = int(info.pixelsPerMmX * 10);
        }
        if (mm.height() > 0) {
            info.pixelsPerMmY = g.height() / mm.height();
            info.pixelsPerCmY = int(info.pixelsPerMmY * 10);
        }
        info.logPixelsY = int(screen->logicalDotsPerInchY());
    }
    // Widget styles need a QApplication; under a plainer application object the scroll-bar
    // defaults of 16 stay.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        const int extent = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        info.hscrollArrow = extent;
        info.vscrollWidth = extent;
    }
    return info;
}

QRect availableScreenArea() {
    if (screenOverride())
        return QRect(0, 0, screenOverride()->width, screenOverride()->height);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    const ScreenInfo info;
    return QRect(0, 0, info.width, info.height);
}

void setScreenOverride(std::optional<ScreenInfo> info) {
    screenOverride() = info;
}

int GetSystemMetrics(int metric) {
    // The metrics are read afresh on each call, so a new override counts at once.
    const ScreenInfo info = screenInfo();
    switch (metric) {
    case SM_CXSCREEN:
        return info.width;
    case SM_CYSCREEN:
        return info.height;
    case SM_CXVSCROLL:
        return info.vscrollWidth;
    case SM_CXHSCROLL:
        return info.hscrollArrow;
    default:
        return 0;
    }
}

qint64 currentTime() {
    if (clockOverride())
        return clockOverride()();
    return QDateTime::currentSecsSinceEpoch();
}

QDateTime currentDateTime() {
    return QDateTime::fromSecsSinceEpoch(currentTime());
}

void setClockOverride(std::function<qint64()> clock) {
    clockOverride() = std::move(clock);
}

int rand() {
    // The mask keeps scripted draws in the generator's range: 32768 becomes 0 and -1 becomes
    // 32767. The seeded state does not advance here.
    if (randomOverride())
        return randomOverride()() & 0x7fff;
    return seededRand();
}

int seededRand() {
    quint32& s = randomState();
    // Unsigned arithmetic wraps modulo 2^32, which the sequence relies on. From state 1 the new
    // state is 2745024, and its bits 16 to 30 give 41.
    s = s * 214013u + 2531011u;
    return int((s >> 16) & 0x7fff);
}

void srand(unsigned seed) {
    randomState() = seed;
}

void setRandomOverride(std::function<int()> generator) {
    randomOverride() = std::move(generator);
}

int messageBox(const QString& text, const QString& caption, unsigned type, QWidget* owner) {
    // The caption is settled before the handler is asked, so a test sees the title the real box
    // would have.
    const QString title = caption.isEmpty() ? defaultCaption() : caption;
    if (messageBoxHandler())
        return messageBoxHandler()(text, title, type);

    QMessageBox box(owner);
    box.setWindowTitle(title);
    // Messages quote course titles, file and folder names: never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    // The second hex digit picks the icon and the lowest one the buttons: MB_YESNO with
    // MB_ICONQUESTION is 0x24, split into 0x20 and 0x04.
    switch (type & 0xf0) {
    case MB_ICONSTOP:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONEXCLAMATION:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONINFORMATION:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    switch (type & 0x0f) {
    case MB_YESNO:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case MB_OKCANCEL:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    // exec() gives the standard button pressed, not a dialog code.
    switch (box.exec()) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    case QMessageBox::Cancel:
        return IDCANCEL;
    default:
        // Closing an OK box with Escape counts as OK; a yes/no box cannot be escaped without an answer.
        return (type & 0x0f) == MB_OKCANCEL ? IDCANCEL : IDOK;
    }
}

void setMessageBoxHandler(MessageBoxHandler handler) {
    messageBoxHandler() = std::move(handler);
}

int runModal(QDialog* dialog) {
    if (modalHandler())
        return modalHandler()(dialog);
    return dialog->exec();
}

void setModalHandler(ModalHandler handler) {
    modalHandler() = std::move(handler);
}

QString chooseDirectory(QWidget* owner, const QString& title, const QString& initialDirectory) {
    if (directoryHandler())
        return directoryHandler()(title, initialDirectory);
    return QFileDialog::getExistingDirectory(owner, title, initialDirectory);
}

void setDirectoryHandler(DirectoryHandler handler) {
    directoryHandler() = std::move(handler);
}

bool chooseFont(QWidget* owner, QFont* font, QColor* colour) {
    // The dialog works on its own values; font and colour are written only after it is accepted.
    // Both pointers must be valid, as they are read here.
    FontDialog dialog(*font, *colour, owner);
    if (runModal(&dialog) != QDialog::Accepted)
        return false;
    *font = dialog.currentFont();
    *colour = dialog.currentColour();
    return true;
}

void endProcess(int exitCode) {
    finishPendingSyncs();
    // A null stream flushes all open output streams; _Exit does not promise to, so buffered text
    // could be lost.
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    // The check can itself end the process when it finds leaks, so it comes after the syncing and
    // flushing.
    __lsan_do_leak_check();
#endif
    // _Exit runs no atexit handlers and no destructors of static objects, so whatever must still
    // happen has to stand above.
    std::_Exit(exitCode);
}

} // namespace platform
