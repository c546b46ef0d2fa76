#include "testsupport/EventPump.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <thread>

void Pump()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done())
    {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void PumpFor(int ms)
{
    // At least a few passes, however long each takes: on a loaded machine one pass can outlast
    // `ms`, and work that posts its next step (a zero timer, a posted message) would then be
    // left half done.
    QElapsedTimer timer;
    timer.start();
    int passes = 0;
    PumpUntil([&passes] { return ++passes > 10; }, 24 * 3600 * 1000);
    const qint64 rest = ms - timer.elapsed();
    if (rest > 0)
        PumpUntil([] { return false; }, static_cast<int>(rest));
}
