#include "LocalClock.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>

QDateTime LocalClock::now() const
{
    return QDateTime::currentDateTime();
}

void LocalClock::pause(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(std::max(milliseconds, 0), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}
