/*
 * Tests the message layer: registered window messages, message maps with inheritance, command
 * routing, command-UI updates, cross-thread posting and sending, destroyed targets, reported
 * handler exceptions and posted calls. CBaseTarget and CDerivedTarget record every handled message
 * in a mutex-guarded list with a flag for whether it ran on the application's thread.
 * ReporterCapture collects the reported exceptions. Tests post or send from worker threads and
 * then pump the event loop on the test thread with PumpUntil, so delivery happens only while
 * pumping.
 */
#include "platform/core/CmdTarget.h"
#include "platform/core/Exception.h"
#include "platform/core/RegisteredMessage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// Registered during static initialisation; both names share one suffix yet must get distinct
// numbers, which the first test checks.
const UINT UM_SET_FOCUS = RegisterWindowMessageA("UM_SET_FOCUS-{4A2F2607-858E-4441-A158-B5EAEC0DF087}");
const UINT UM_REDRAW_VECTOR_DISPLAY =
    RegisterWindowMessageA("UM_REDRAW_VECTOR_DISPLAY-{4A2F2607-858E-4441-A158-B5EAEC0DF087}");

// Set by the test, not by a static initialiser, to show that maps read it at dispatch time.
UINT g_lateMessage = 0;

// Runs the user-interface event loop until `done` or the time-out; false on time-out.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 60000)
{
    // done is checked before any pumping, so an already-true condition returns at once; each round
    // processes events for up to 10 ms and sleeps 1 ms so worker threads get time, and false comes
    // only once elapsed time passes timeoutMs.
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

// Pumps for a fixed span with no exit condition, for checks that expect nothing to arrive.
void PumpFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// onUiThread is true when the handler ran on the thread owning the QCoreApplication.
struct Received
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool onUiThread;
};

// The constructor creates the message target, so GetSafeHwnd is usable at once; Close destroys it
// before the object dies.
class CBaseTarget : public CCmdTarget
{
public:
    CBaseTarget() { CreateMessageTarget(); }
    void Close() { DestroyMessageTarget(); }

    // lock guards received, which handlers append while Count may be read from another thread;
    // commands and defaultCalls are changed only by dispatch in the tests' sends.
    std::mutex lock;
    std::vector<Received> received;
    std::vector<UINT> commands;
    int defaultCalls = 0;

    size_t Count()
    {
        std::lock_guard<std::mutex> guard(lock);
        return received.size();
    }

protected:
    void Record(UINT message, WPARAM w, LPARAM l)
    {
        std::lock_guard<std::mutex> guard(lock);
        // Dereferences QCoreApplication::instance(), so an application object must exist before
        // any message is handled.
        received.push_back(
            {message, w, l, QThread::currentThread() == QCoreApplication::instance()->thread()});
    }
    LRESULT OnFocus(WPARAM w, LPARAM l)
    {
        Record(UM_SET_FOCUS, w, l);
        // Each handler returns its own value (11, 12, 5, 13) so a SendMessage result shows which
        // entry ran.
        return 11;
    }
    LRESULT OnRedraw(WPARAM w, LPARAM l)
    {
        Record(UM_REDRAW_VECTOR_DISPLAY, w, l);
        return 12;
    }
    LRESULT OnUser5(WPARAM w, LPARAM l)
    {
        Record(WM_USER + 5, w, l);
        return 5;
    }
    LRESULT OnLate(WPARAM w, LPARAM l)
    {
        Record(g_lateMessage, w, l);
        return 13;
    }
    // Throws out of dispatch; the exception test expects the throw to be reported and a sent
    // message to yield 0.
    LRESULT OnThrow(WPARAM, LPARAM) { AfxThrowInvalidArgException(); }
    void OnOpen() { commands.push_back(100); }
    void OnRange(UINT id) { commands.push_back(id); }
    void OnUpdateOpen(CCmdUI* ui) { ui->Enable(FALSE); }
    // Counts messages with no map entry and returns -1, a value no handler returns.
    LRESULT DefWindowProc(UINT, WPARAM, LPARAM) override
    {
        ++defaultCalls;
        return -1;
    }

    DECLARE_MESSAGE_MAP()
};

// The late entry names g_lateMessage, still 0 here; the routing test expects it to match nothing
// until assigned. The command range includes both ends: 200 and 210 run, 211 does not.
BEGIN_MESSAGE_MAP(CBaseTarget, CCmdTarget)
ON_REGISTERED_MESSAGE(UM_SET_FOCUS, &CBaseTarget::OnFocus)
ON_REGISTERED_MESSAGE(UM_REDRAW_VECTOR_DISPLAY, &CBaseTarget::OnRedraw)
ON_REGISTERED_MESSAGE(g_lateMessage, &CBaseTarget::OnLate)
ON_MESSAGE(WM_USER + 5, &CBaseTarget::OnUser5)
ON_MESSAGE(WM_USER + 6, &CBaseTarget::OnThrow)
ON_COMMAND(100, &CBaseTarget::OnOpen)
ON_COMMAND_RANGE(200, 210, &CBaseTarget::OnRange)
ON_UPDATE_COMMAND_UI(100, &CBaseTarget::OnUpdateOpen)
END_MESSAGE_MAP()

// Overrides one message of its base and adds a command; the rest comes from the base map.
class CDerivedTarget : public CBaseTarget
{
protected:
    LRESULT OnUser5Again(WPARAM w, LPARAM l)
    {
        Record(WM_USER + 5, w, l);
        return 55;
    }
    void OnRange205() { commands.push_back(9205); }
    DECLARE_MESSAGE_MAP()
};

// Entries here are searched before the base map: WM_USER + 5 returns 55 instead of 5, and command
// 205 records 9205 instead of reaching OnRange.
BEGIN_MESSAGE_MAP(CDerivedTarget, CBaseTarget)
ON_MESSAGE(WM_USER + 5, &CDerivedTarget::OnUser5Again)
ON_COMMAND(205, &CDerivedTarget::OnRange205)
END_MESSAGE_MAP()

// Captures reported exceptions for one test and puts the previous reporter back.
class ReporterCapture
{
public:
    // The lambda captures this, and m_previous holds the replaced reporter that the destructor
    // puts back, so the object must outlive every dispatch of its test.
    ReporterCapture()
    {
        m_previous = AfxSetExceptionReporter([this](CException* e) {
            std::lock_guard<std::mutex> guard(m_lock);
            m_messages.push_back(e->GetMessage());
        });
    }
    ~ReporterCapture() { AfxSetExceptionReporter(std::move(m_previous)); }
    std::vector<CString> Messages()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_messages;
    }

private:
    std::mutex m_lock;
    std::vector<CString> m_messages;
    AFX_EXCEPTION_REPORTER m_previous;
};
} // namespace

// Registered numbers lie in 0xC000..0xFFFF, names match without regard to case, and a null or
// empty name gives 0.
TEST(RegisteredMessage, CaseRulesAndSameGuidNames)
{
    const char* focus = "UM_SET_FOCUS-{4A2F2607-858E-4441-A158-B5EAEC0DF087}";
    EXPECT_GE(UM_SET_FOCUS, 0xC000u);
    EXPECT_LE(UM_SET_FOCUS, 0xFFFFu);
    EXPECT_NE(UM_SET_FOCUS, UM_REDRAW_VECTOR_DISPLAY);
    // The same string registered in another place (another module's initialiser).
    EXPECT_EQ(RegisterWindowMessageA(focus), UM_SET_FOCUS);
    EXPECT_EQ(RegisterWindowMessageA("um_set_focus-{4a2f2607-858e-4441-a158-b5eaec0df087}"), UM_SET_FOCUS);
    EXPECT_EQ(RegisterWindowMessageA("Um_Redraw_Vector_Display-{4A2F2607-858E-4441-A158-B5EAEC0DF087}"),
              UM_REDRAW_VECTOR_DISPLAY);
    EXPECT_EQ(RegisterWindowMessageA(nullptr), 0u);
    EXPECT_EQ(RegisterWindowMessageA(""), 0u);
}

// Only WM_USER + 7 lacks an entry, so defaultCalls ends at 1; the WM_NULL send below then falls
// through to DefWindowProc as well.
TEST(MessageMap, RoutesWindowRegisteredAndCommandMessages)
{
    CDerivedTarget target;
    struct Case
    {
        UINT message;
        WPARAM wParam;
        LRESULT result;
    };
    const Case cases[] = {
        {UM_SET_FOCUS, 1, 11},             // registered, from the base map
        {UM_REDRAW_VECTOR_DISPLAY, 2, 12}, // the other name with the same GUID
        {WM_USER + 5, 3, 55},              // the derived map wins over its base
        {WM_USER + 7, 4, -1},              // no entry: DefWindowProc
    };
    for (const Case& c : cases)
        EXPECT_EQ(target.SendMessage(c.message, c.wParam, 0), c.result) << c.message;
    EXPECT_EQ(target.defaultCalls, 1);

    // A registered entry whose number is not assigned yet matches nothing, not WM_NULL.
    EXPECT_EQ(target.SendMessage(WM_NULL), -1);
    // Assigned after the map was built, yet the send returns 13, so the entry's number is read at
    // dispatch.
    g_lateMessage = RegisterWindowMessageA("UM_LATE_TEST_MESSAGE");
    EXPECT_EQ(target.SendMessage(g_lateMessage), 13);

    // WM_COMMAND reaches ON_COMMAND and ON_COMMAND_RANGE entries; the derived 205 wins.
    for (UINT id : {100u, 200u, 205u, 210u, 211u})
        target.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), CN_COMMAND), 0);
    // Trace: 100 runs OnOpen, 200 and 210 run OnRange, 205 goes to the derived handler as 9205,
    // and 211 is outside the range and records nothing.
    EXPECT_EQ(target.commands, (std::vector<UINT>{100, 200, 9205, 210}));
    // A control notification code other than CN_COMMAND is not a menu command.
    EXPECT_FALSE(target.OnCmdMsg(100, 0x0300, nullptr));
}

// DoUpdate returns TRUE only when an update handler ran. 100 has one that disables it; 203 has
// none but lies in the command range, so it stays enabled; 999 has neither and is disabled.
TEST(MessageMap, UpdateCommandUi)
{
    CBaseTarget target;
    CCmdUI withHandler;
    withHandler.m_nID = 100;
    EXPECT_TRUE(withHandler.DoUpdate(&target, TRUE));
    EXPECT_FALSE(withHandler.m_bEnabled);

    // No update handler: enabled when the command has a handler, disabled otherwise.
    CCmdUI commandOnly;
    commandOnly.m_nID = 203;
    EXPECT_FALSE(commandOnly.DoUpdate(&target, TRUE));
    EXPECT_TRUE(commandOnly.m_bEnabled);
    CCmdUI nothing;
    nothing.m_nID = 999;
    nothing.DoUpdate(&target, TRUE);
    EXPECT_FALSE(nothing.m_bEnabled);
    EXPECT_TRUE(target.commands.empty()); // asking for a handler does not run it
}

// 4 threads each post 500 messages, 2000 in all; wParam carries the sender and lParam its sequence
// number.
TEST(PostMessage, FromWorkerThreadsInOrderOnTheUiThread)
{
    CBaseTarget target;
    const HWND hWnd = target.GetSafeHwnd();
    ASSERT_NE(hWnd, nullptr);
    EXPECT_EQ(CCmdTarget::FromHandle(hWnd), &target);

    constexpr int kThreads = 4;
    constexpr int kPosts = 500;
    std::atomic<int> failures{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < kPosts; ++i)
                if (!PostMessage(hWnd, UM_SET_FOCUS, static_cast<WPARAM>(t), i))
                    ++failures;
        });
    // Posting never waits for the user-interface thread: all posts end before any delivery.
    for (std::thread& w : workers)
        w.join();
    EXPECT_EQ(failures.load(), 0);
    // Nothing has been pumped yet, so no handler can have run.
    EXPECT_EQ(target.Count(), 0u);

    ASSERT_TRUE(PumpUntil([&] { return target.Count() == kThreads * kPosts; }));
    std::vector<LPARAM> next(kThreads, 0);
    // next[t] holds the lParam expected next from thread t, so each sender's posts must arrive as
    // 0, 1, 2 and so on, while senders may interleave.
    for (const Received& r : target.received)
    {
        EXPECT_TRUE(r.onUiThread);
        ASSERT_LT(r.wParam, static_cast<WPARAM>(kThreads));
        EXPECT_EQ(r.lParam, next[r.wParam]) << "thread " << r.wParam;
        next[r.wParam] = r.lParam + 1;
    }
}

TEST(PostMessage, FifoAcrossMessagesFromOneThread)
{
    CBaseTarget target;
    std::thread worker([&] {
        for (int i = 0; i < 300; ++i)
            target.PostMessage(i % 2 ? UM_REDRAW_VECTOR_DISPLAY : WM_USER + 5, 0, i);
    });
    worker.join();
    ASSERT_TRUE(PumpUntil([&] { return target.Count() == 300; }));
    for (int i = 0; i < 300; ++i)
    {
        EXPECT_EQ(target.received[i].lParam, i);
        EXPECT_EQ(target.received[i].message,
                  i % 2 ? UM_REDRAW_VECTOR_DISPLAY : static_cast<UINT>(WM_USER + 5));
    }
}

TEST(PostMessage, DroppedForDestroyedTarget)
{
    std::vector<Received> seen;
    HWND oldHandle;
    {
        auto target = std::make_unique<CBaseTarget>();
        oldHandle = target->GetSafeHwnd();
        ASSERT_TRUE(PostMessage(oldHandle, UM_SET_FOCUS, 1, 0));
        std::thread([&] { PostMessage(oldHandle, UM_SET_FOCUS, 2, 0); }).join();
        // Both posts, one from this thread and one from a worker, are still queued when the target
        // is destroyed.
        target.reset(); // both messages still queued
    }
    EXPECT_FALSE(IsWindow(oldHandle));
    EXPECT_EQ(CCmdTarget::FromHandle(oldHandle), nullptr);
    EXPECT_FALSE(PostMessage(oldHandle, UM_SET_FOCUS, 3, 0));
    EXPECT_FALSE(PostMessage(nullptr, UM_SET_FOCUS, 3, 0));
    // A send to a destroyed handle returns 0 and runs no handler.
    EXPECT_EQ(SendMessage(oldHandle, UM_SET_FOCUS, 4, 0), 0);

    // A new target never gets the old handle, so the queued messages cannot reach it.
    CBaseTarget next;
    EXPECT_NE(next.GetSafeHwnd(), oldHandle);
    // Pumping drains the two stale posts; the new target's count staying 0 shows they were
    // dropped.
    PumpFor(50);
    EXPECT_EQ(next.Count(), 0u);

    CBaseTarget closed;
    const HWND h = closed.GetSafeHwnd();
    // Close destroys the handle while the object lives; GetSafeHwnd then gives null.
    closed.Close();
    EXPECT_EQ(closed.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(IsWindow(h));
}

TEST(PostMessage, HandlerExceptionIsReportedAndTheLoopGoesOn)
{
    ReporterCapture reports;
    CBaseTarget target;
    // The throwing message is queued first; reaching a count of 1 with wParam 7 shows the loop
    // went on past the throw.
    ASSERT_TRUE(target.PostMessage(WM_USER + 6));
    ASSERT_TRUE(target.PostMessage(WM_USER + 5, 7, 0));
    ASSERT_TRUE(PumpUntil([&] { return target.Count() == 1; }));
    EXPECT_EQ(target.received[0].wParam, 7u);
    ASSERT_EQ(reports.Messages().size(), 1u);
    EXPECT_FALSE(reports.Messages()[0].IsEmpty());

    // A sent message is dispatched the same way: the caller gets 0, not the exception.
    EXPECT_EQ(target.SendMessage(WM_USER + 6), 0);
    EXPECT_EQ(reports.Messages().size(), 2u);
}

TEST(SendMessage, FromWorkerWaitsForTheUiThread)
{
    CBaseTarget target;
    std::atomic<bool> done{false};
    LRESULT result = 0;
    std::thread worker([&] {
        // The worker blocks here until the test thread pumps; the handler runs on the UI thread
        // and its 12 comes back to the worker.
        result = SendMessage(target.GetSafeHwnd(), UM_REDRAW_VECTOR_DISPLAY, 9, 0);
        done = true;
    });
    // The result is kept before join, so a timed-out pump still reports through ASSERT_TRUE after
    // the join.
    const bool finished = PumpUntil([&] { return done.load(); });
    worker.join();
    ASSERT_TRUE(finished);
    EXPECT_EQ(result, 12);
    ASSERT_EQ(target.Count(), 1u);
    EXPECT_TRUE(target.received[0].onUiThread);
}

TEST(PostMessage, CallsRunOnTheUiThreadInOrderWithMessages)
{
    CBaseTarget target;
    std::vector<int> order;
    std::thread([&] {
        target.PostMessage(WM_USER + 5, 0, 0);
        // Posted between two messages, the call sees a count of 1, so posted calls keep their
        // place in the message order.
        AfxPostCallToUiThread([&] { order.push_back(static_cast<int>(target.Count())); });
        target.PostMessage(WM_USER + 5, 0, 1);
    }).join();
    ASSERT_TRUE(PumpUntil([&] { return target.Count() == 2; }));
    EXPECT_EQ(order, std::vector<int>{1});
}
