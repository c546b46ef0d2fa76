/*
 * Measures the processor time and resident-memory growth of a piece of work, and the bytes the
 * process has read, all from Linux's /proc files. MeasureResources frees memory, resets the
 * kernel's peak, reads the resident size and processor clock, runs the work, then reads both
 * again; StatusMegabytes and ProcessCpuSeconds supply those readings.
 */
#include "testsupport/ResourceProbe.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace
{
// A "Vm...:  <n> kB" line of /proc/self/status, in megabytes; 0 when it cannot be read.
double StatusMegabytes(const char* key)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0.0;
    char line[256];
    double megabytes = 0.0;
    const size_t keyLength = std::strlen(key);
    while (std::fgets(line, sizeof line, status))
    {
        // The colon right after the key keeps a longer key that starts with the same letters from
        // matching.
        if (std::strncmp(line, key, keyLength) == 0 && line[keyLength] == ':')
        {
            // strtod skips the spaces before the number and stops at " kB": "VmRSS:  204800 kB"
            // gives 200.0.
            megabytes = std::strtod(line + keyLength + 1, nullptr) / 1024.0;
            break;
        }
    }
    std::fclose(status);
    return megabytes;
}

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
} // namespace

ResourceUse MeasureResources(const std::function<void()>& work, double cpuSeconds)
{
    ResourceUse use;
    // The first run always happens; a second or third only while the least time so far is still at
    // or above the bound.
    for (int run = 0; run < 3 && (run == 0 || use.cpuSeconds >= cpuSeconds); ++run)
    {
        malloc_trim(0);
        if (std::FILE* clear = std::fopen("/proc/self/clear_refs", "w"))
        {
            // Writing 5 resets VmHWM to the current resident size.
            std::fputs("5", clear);
            std::fclose(clear);
        }
        const double residentBefore = StatusMegabytes("VmRSS");
        const double cpuBefore = ProcessCpuSeconds();
        work();
        const double cpu = ProcessCpuSeconds() - cpuBefore;
        const double peak = StatusMegabytes("VmHWM") - residentBefore;
        // The least processor time and the greatest peak are kept.
        use.cpuSeconds = run == 0 ? cpu : std::min(use.cpuSeconds, cpu);
        use.peakMegabytes = std::max(use.peakMegabytes, peak);
    }
    return use;
}

unsigned long long BytesReadSoFar()
{
    std::FILE* io = std::fopen("/proc/self/io", "r");
    if (!io)
        return 0;
    char line[128];
    unsigned long long bytes = 0;
    while (std::fgets(line, sizeof line, io))
    {
        if (std::strncmp(line, "rchar:", 6) == 0)
        {
            bytes = std::strtoull(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(io);
    return bytes;
}
