#include "platform/core/VectorState.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>

namespace
{
// XCR0 and XINUSE bits: the SSE, AVX (upper YMM0-15) and upper ZMM0-15 components. Bit 7
// (ZMM16-31) is left out: no SSE instruction reaches those registers, and glibc's string
// functions keep it in use in every process.
const unsigned kXsaveSse = 1u << 1, kXsaveAvx = 1u << 2, kXsaveZmmUpper = 1u << 6;

unsigned long long ReadExtendedControl(unsigned index)
{
    unsigned lo = 0, hi = 0;
    __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(index));
    return (static_cast<unsigned long long>(hi) << 32) | lo;
}

// VZEROUPPER faults where the processor lacks AVX or the system has not enabled its state.
bool ProcessorHasAvx()
{
    static const bool has = [] {
        unsigned a = 0, b = 0, c = 0, d = 0;
        if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_AVX) || !(c & bit_OSXSAVE))
            return false;
        return (ReadExtendedControl(0) & (kXsaveSse | kXsaveAvx)) == (kXsaveSse | kXsaveAvx);
    }();
    return has;
}

// XGETBV with ECX=1 exists where CPUID leaf 0xD, sub-leaf 1, sets EAX bit 2.
bool ProcessorReportsStateInUse()
{
    static const bool has = [] {
        unsigned a = 0, b = 0, c = 0, d = 0;
        if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_OSXSAVE) || __get_cpuid_max(0, nullptr) < 0xD)
            return false;
        __cpuid_count(0xD, 1, a, b, c, d);
        return (a & (1u << 2)) != 0;
    }();
    return has;
}
} // namespace

void AfxClearUpperVectorState()
{
    // Every vector register is the caller's to lose across a call, so the instruction takes
    // nothing from code around it.
    if (ProcessorHasAvx())
        __asm__ volatile("vzeroupper" ::: "memory");
}

BOOL AfxReadUpperVectorState(bool& inUse)
{
    if (!ProcessorReportsStateInUse())
        return FALSE;
    inUse = (ReadExtendedControl(1) & (kXsaveAvx | kXsaveZmmUpper)) != 0;
    return TRUE;
}

#else

namespace
{
bool ProcessorHasAvx()
{
    return false;
}
} // namespace

void AfxClearUpperVectorState() {}

BOOL AfxReadUpperVectorState(bool&)
{
    return FALSE;
}

#endif

namespace
{
// Qt calls an application object's event filters before every event of that object's thread:
// what a paint or a hash of an earlier event left is cleared before a handler's own work begins.
class CUpperVectorStateClearer : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent*) override
    {
        AfxClearUpperVectorState();
        return false;
    }
};

// The filter of the application object that owns it; gone with that object.
QPointer<CUpperVectorStateClearer> g_upperStateClearer;
} // namespace

void AfxKeepUpperVectorStateClear()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app && ProcessorHasAvx() && (!g_upperStateClearer || g_upperStateClearer->parent() != app))
    {
        g_upperStateClearer = new CUpperVectorStateClearer(app);
        app->installEventFilter(g_upperStateClearer);
    }
    AfxClearUpperVectorState();
}
