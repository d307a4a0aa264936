#include "app/TrainerApp.h"
#include "app/MainFrame.h"
#include "platform/PluginFolders.h"
#include "platform/System.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[]) {
    platform::usePluginFoldersOfQtOnly();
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
        app.ExitInstance();
    }
    // Everything the program keeps is written by now: settings at once, histories and reports when their windows
    // closed, the usage time at the end of the run.
    platform::endProcess(result);
}
