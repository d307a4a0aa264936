// A bare Qt main window with an MDI area, the yardstick of bench_startup: shown maximized, it says "idle" as soon
// as the event loop is idle, then ends.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QMdiArea);
    window.showMaximized();
    QTimer::singleShot(0, &window, [&window] {
        std::fputs("idle\n", stdout);
        std::fflush(stdout);
        window.close();
    });
    return QApplication::exec();
}
