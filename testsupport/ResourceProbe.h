// What a piece of work costs the process: the processor time it takes and how far it raises
// the peak of the process's resident memory. Processor time rather than the wall clock, and the
// least of a few runs, as a benchmark reads it: a busy machine adds to a run's time, never takes
// from it.
#pragma once

#include <functional>

struct ResourceUse
{
    double cpuSeconds = 0.0;    // user and system time of every thread of the process: the least of the runs
    double peakMegabytes = 0.0; // the resident peak during a run less the resident size before it: the greatest
};

// Runs `work` and measures it, again (three runs at most) while no run has taken less than
// `cpuSeconds`. Before each run freed memory is handed back to the system and the kernel's
// record of the resident peak is reset (Linux /proc/self/clear_refs), so that neither an
// earlier, larger peak nor memory the process already holds hides the run's own.
ResourceUse MeasureResources(const std::function<void()>& work, double cpuSeconds);

// Whether the resident peak tells the work's own memory. Under AddressSanitizer it also holds
// the sanitizer's shadow and its quarantine of freed blocks, which grow with every allocation
// the work makes and frees: a bound there would measure the sanitizer.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentPeakIsTheWorks = false;
#else
constexpr bool kResidentPeakIsTheWorks = true;
#endif

// How many times the processor time of the plain build a piece of work may take where a
// sanitizer checks every access (unoptimised, as its trees are built): a bound on processor
// time is the plain build's times this, so that it still tells a road that takes far too long
// (a quadratic one, hundreds of times over) from one that does not.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr double kProcessorTimeScale = 30.0;
#else
constexpr double kProcessorTimeScale = 1.0;
#endif

// The bytes every thread of the process has read so far, from files, pipes and sockets alike
// (the kernel's count, /proc/self/io): work that must stop reading a huge file at its limit
// shows it here, however busy the machine. 0 when the count cannot be read.
unsigned long long BytesReadSoFar();
