#include "app/TrainerApp.h"
#include "app/MainFrame.h"
#include "platform/System.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Qt also looks for its plugins in the program's own folder, which in a build holds the course files. The
    // plugins Qt loads from here on (image formats, icon engines, media, printing) come only from its own plugin
    // folders and QT_PLUGIN_PATH; the platform plugin was found while the application object was made.
    QCoreApplication::removeLibraryPath(QCoreApplication::applicationDirPath());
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
        app.ExitInstance();
    }
    // Everything the program keeps is written by now: settings at once, histories and reports when their windows
    // closed, the usage time at the end of the run.
    platform::endProcess(result);
}
