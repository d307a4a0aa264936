// A bare Qt main window with an MDI area, the yardstick of bench_startup: shown maximized, it runs until its window
// is closed.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QMdiArea);
    window.showMaximized();
    return QApplication::exec();
}
