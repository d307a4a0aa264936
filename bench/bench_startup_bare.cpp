// A bare Qt main window with an MDI area, the yardstick of bench_startup: shown maximized, then it ends as soon
// as the event loop is idle.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QMdiArea);
    window.showMaximized();
    QTimer::singleShot(0, &window, &QWidget::close);
    return QApplication::exec();
}
