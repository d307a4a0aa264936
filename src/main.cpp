#include "app/TrainerApp.h"
#include "frame/MainFrame.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("language-trainer"));
    // The program ends when its main window closes, not when the last of its windows does (dialogs come first).
    QApplication::setQuitOnLastWindowClosed(false);

    int result = 0;
    {
        CTrainerApp app;
        if (!app.InitInstance())
            return 0;
        QObject::connect(app.mainFrame(), &CMainFrame::closed, &application, &QApplication::quit, Qt::QueuedConnection);
        // Start-up measurements (bench/bench_startup): say "idle" as soon as the event loop is idle after start-up,
        // then end.
        if (qEnvironmentVariableIsSet("TRAINER_QUIT_WHEN_IDLE")) {
            QTimer::singleShot(0, app.mainFrame(), [&app] {
                std::fputs("idle\n", stdout);
                std::fflush(stdout);
                app.mainFrame()->close();
            });
        }
        result = QApplication::exec();
    }
    // Everything the program keeps is written by now: settings at once, the usage time when the application
    // object went, histories and reports when their windows closed. The process ends here without tearing down
    // the Qt application and the libraries' globals: the media back end's audio threads still run then, and the
    // teardown of the audio engine under them can abort the process (seen with PulseAudio under Qt 6.4).
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    // The leak check that would have run at exit.
    __lsan_do_leak_check();
#endif
    std::_Exit(result);
}
