// A bare Qt window of the main window's size running the same timers as the program with nothing behind them,
// except that the 100 ms one reads the pointer as her doze detector does: the yardstick for start-up time and idle
// CPU.
#include <QApplication>
#include <QCursor>
#include <QTimer>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("BareWindow"));
    window.setFixedSize(121, 129);
    auto *pointerWatch = new QTimer(&window);
    QObject::connect(pointerWatch, &QTimer::timeout, &window, [] { QCursor::pos(); });
    pointerWatch->start(100);
    for (const int interval : { 500, 500, 500, 1000, 1000, 3000, 5000 }) {
        auto *timer = new QTimer(&window);
        QObject::connect(timer, &QTimer::timeout, &window, [] {});
        timer->start(interval);
    }
    window.show();
    return application.exec();
}
