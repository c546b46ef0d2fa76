#include "testsupport/QtPoolThreads.h"

#if defined(__SANITIZE_THREAD__)
#include <QRunnable>
#include <QSemaphore>
#include <QThreadPool>
#include <sanitizer/tsan_interface.h>

#include <memory>

// The sanitizer's runtime offers these, though its header (of this compiler) does not declare
// them: the calling thread's memory accesses are not observed from the first call to the second.
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();

namespace
{
// What the sanitizer is told is handed over with a task, as it does not see the lock of the
// pool's queue: everything the giving thread did before it gave the task, the task and its
// captures included.
char handOver;

// Ends the ignoring as the thread ends: C++ destroys a thread's objects before the sanitizer
// takes its leave of the thread, which it wants observed then. Ending it any earlier would
// leave the thread observed in Qt's pool code, whose lock the sanitizer does not see, so two
// threads going back to the pool's queue would look like a race.
struct ObservedAtExit
{
    ~ObservedAtExit() { __tsan_ignore_thread_end(); }
};

void IgnoreUntilExit()
{
    __tsan_ignore_thread_begin();
    static thread_local const ObservedAtExit atExit;
    (void)atExit;
}

// Runs IgnoreUntilExit once on each thread the pool may have: every task waits until all have
// started, so that each runs on a thread of its own. It waits for the tasks by semaphore, not
// by QThreadPool::waitForDone, which also ends every thread of the pool; the tasks share the
// semaphores, as the last one may still be inside its release when the wait returns.
void OnEveryPoolThread(QThreadPool* pool)
{
    struct Gates
    {
        QSemaphore started;
        QSemaphore release;
        QSemaphore finished;
    };
    const auto gates = std::make_shared<Gates>();
    const int count = pool->maxThreadCount();
    for (int i = 0; i < count; ++i)
    {
        QRunnable* task = QRunnable::create([gates] {
            __tsan_acquire(&handOver);
            IgnoreUntilExit();
            gates->started.release();
            gates->release.acquire();
            gates->finished.release();
        });
        __tsan_release(&handOver);
        pool->start(task);
    }
    gates->started.acquire(count);
    gates->release.release(count);
    gates->finished.acquire(count);
}
} // namespace

CQtPoolThreadsUnobserved::CQtPoolThreadsUnobserved()
{
    if (QThreadPool* pool = QThreadPool::globalInstance())
    {
        pool->setExpiryTimeout(-1);
        OnEveryPoolThread(pool);
    }
}
#else
CQtPoolThreadsUnobserved::CQtPoolThreadsUnobserved() = default;
#endif
