// The upper vector state that the program's numeric code starts with: clear after the process
// start and at the start of every handler, whatever the paint or the instructions before left.
// Where the processor cannot report the state (XGETBV with ECX=1) or has no AVX, the tests skip.

#include "platform/core/VectorState.h"
#include "platform/core/WinApp.h"

#include "testsupport/EventPump.h"
#include "testsupport/VectorStateDirt.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace
{
// The process start, as every program makes it; the test program's application object exists
// already, as a program's does once its factory has made it.
void StartProcess()
{
    static char name[] = "platform_tests";
    static char* argv[] = {name, nullptr};
    static int argc = 1;
    AfxInitProcess(argc, argv);
}

bool UpperStateInUse()
{
    bool inUse = false;
    EXPECT_TRUE(AfxReadUpperVectorState(inUse));
    return inUse;
}

// A widget whose paint handler reads the state before it draws anything. With m_leaveInUse it
// returns with the upper state in use, as Qt 6.4's AVX2 fills do where Qt takes them: whether
// Qt's own drawing leaves it so depends on the processor and the pixel format, and a paint that
// leaves the state clear tests nothing.
class CStateReadingWidget : public QWidget
{
public:
    std::optional<bool> m_inUseAtPaint;
    bool m_leaveInUse = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        bool inUse = false;
        if (AfxReadUpperVectorState(inUse))
            m_inUseAtPaint = inUse;
        {
            QPainter painter(this);
            painter.fillRect(rect(), Qt::white);
            painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("12.5 m"));
        }
        if (m_leaveInUse)
            LeaveUpperVectorStateInUse();
    }
};

class UpperVectorState : public testing::Test
{
protected:
    void SetUp() override
    {
        bool inUse = false;
#if defined(__x86_64__)
        const bool avx = __builtin_cpu_supports("avx");
#else
        const bool avx = false;
#endif
        if (!avx || !AfxReadUpperVectorState(inUse))
            GTEST_SKIP() << "the processor has no AVX or does not report its upper vector state";
        StartProcess();
        // The dirt the tests leave must be seen, or a clean reading proves nothing.
        LeaveUpperVectorStateInUse();
        ASSERT_TRUE(UpperStateInUse()) << "the processor does not report YMM15's upper half in use";
        AfxClearUpperVectorState();
        ASSERT_FALSE(UpperStateInUse());
    }
};

TEST_F(UpperVectorState, ClearWhenTheProcessStartReturns)
{
    LeaveUpperVectorStateInUse();
    StartProcess();
    EXPECT_FALSE(UpperStateInUse());
}

// Handlers reached the ways a program's work is reached, after what leaves the state in use.
TEST_F(UpperVectorState, ClearWhenAHandlerStarts)
{
    struct Case
    {
        const char* what;
        // What comes before the handler; what it returns lives until the handler has run.
        std::function<std::shared_ptr<QWidget>()> before;
        bool byTimer; // else by a posted call
    };
    auto dirtyUpperState = [] {
        LeaveUpperVectorStateInUse();
        return std::shared_ptr<QWidget>();
    };
    // Painted by the event loop, then grabbed (Qt's raster fills and its style's pixmap cache),
    // the last paint leaving the state in use. The window stays open until the handler ran:
    // closing it frees memory through glibc's vector routines, which clear the state themselves.
    auto paintAWindow = [] {
        auto window = std::make_shared<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(new QLabel(QStringLiteral("Sound speed 1500.00 m/s")));
        layout->addWidget(new QPushButton(QStringLiteral("Compute")));
        auto* drawn = new CStateReadingWidget;
        drawn->setMinimumSize(100, 30);
        layout->addWidget(drawn);
        window->resize(300, 160);
        window->show();
        EXPECT_TRUE(PumpUntil([&] { return drawn->m_inUseAtPaint.has_value(); }));
        window->grab();
        drawn->m_leaveInUse = true;
        drawn->repaint();
        return window;
    };
    const Case cases[] = {
        {"instructions leaving YMM15's upper half in use, then a posted call", dirtyUpperState, false},
        {"instructions leaving YMM15's upper half in use, then a timer", dirtyUpperState, true},
        {"a window painted by the event loop, then a posted call", paintAWindow, false},
        {"a window painted by the event loop, then a timer", paintAWindow, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::optional<bool> inUse;
        auto handler = [&] {
            bool state = false;
            if (AfxReadUpperVectorState(state))
                inUse = state;
        };
        AfxClearUpperVectorState();
        const std::shared_ptr<QWidget> held = c.before();
        // The handler's clear state proves something only where what came before left it in use.
        ASSERT_TRUE(UpperStateInUse()) << "what came before the handler left the state clear";
        if (c.byTimer)
            QTimer::singleShot(0, QCoreApplication::instance(), handler);
        else
            QMetaObject::invokeMethod(QCoreApplication::instance(), handler, Qt::QueuedConnection);
        ASSERT_TRUE(PumpUntil([&] { return inUse.has_value(); }));
        EXPECT_FALSE(*inUse);
    }
}

TEST_F(UpperVectorState, ClearWhenAPaintHandlerStarts)
{
    CStateReadingWidget widget;
    widget.resize(200, 80);
    widget.show();
    ASSERT_TRUE(PumpUntil([&] { return widget.m_inUseAtPaint.has_value(); }));
    widget.m_inUseAtPaint.reset();
    LeaveUpperVectorStateInUse();
    widget.update();
    ASSERT_TRUE(PumpUntil([&] { return widget.m_inUseAtPaint.has_value(); }));
    EXPECT_FALSE(*widget.m_inUseAtPaint);
}
} // namespace

namespace
{
// A test starts as the programs start a handler, whatever the test program's start (the
// application object's, which leaves the state in use where Qt hashes with VAES) or an earlier
// test left: its numeric work runs, and is timed, as the programs run it. Run alone, as ctest
// runs every test, this reads the state first thing after that start.
TEST(UpperVectorStateOfATest, ClearWhenTheTestStarts)
{
    bool inUse = false;
    if (!AfxReadUpperVectorState(inUse))
        GTEST_SKIP() << "the processor does not report its upper vector state";
    EXPECT_FALSE(inUse);
}
} // namespace
