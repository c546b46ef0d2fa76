// CNetwork::Adjust, time per adjustment, the peak of heap memory allocated during one and the
// process's resident peak so far:
// networks of 10 to 800 stations with every range and bearing observed (BM_NetworkAdjust), and
// networks of 100 to 2 000 stations where each station observes only those within an acoustic
// reach of 1 000 m, as a seabed array is laid out (BM_NetworkAdjustReach), also built anew
// before each adjustment (BM_NetworkBuildAndAdjustReach); and, at the sizes a network file
// holds, fully observed networks adjusted again and for the first time (BM_NetworkAdjustAgain,
// BM_NetworkAdjustFirst, BM_NetworkAdjustFirstLoaded). Run alone (--benchmark_filter and
// --benchmark_min_time=0), one of the first ones times the first adjustment of a fresh process.
// A fully observed network's dense factorization and inverse run on one thread (OpenBLAS's
// LAPACK); pin the benchmark (taskset) to one core all the same, so that the row sums do not
// share it.

#include "calibration/Network.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <utility>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>

namespace
{
// Heap accounting for the peak-memory counter: bytes in use now and the highest since reset.
std::atomic<long long> g_inUse{0};
std::atomic<long long> g_peak{0};

void NoteAllocation(long long bytes)
{
    const long long now = g_inUse.fetch_add(bytes) + bytes;
    long long peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now))
    {
    }
}

// Stations scattered over a square of about 250 m a station, depths 900 to 1100 m, two of
// them fixed; the free ones start a few metres from the truth. Observations are exact, between
// every pair no further apart than `reach` metres in plan.
CNetwork MakeNetwork(int count, double reach)
{
    std::mt19937 random(1234u + unsigned(count));
    const double side = 250.0 * std::sqrt(double(count));
    std::uniform_real_distribution<double> place(0.0, side);
    std::uniform_real_distribution<double> depth(900.0, 1100.0);
    std::uniform_real_distribution<double> offset(-3.0, 3.0);
    CNetwork network;
    struct Truth
    {
        double e, n, z;
    };
    std::vector<Truth> truth;
    CNetwork::StationList stations;
    stations.SetSize(count);
    for (int i = 0; i < count; ++i)
    {
        CNetworkStation& s = stations.ElementAt(i);
        s.m_Name.Format("T%d", i + 1);
        s.m_Status = i < 2 ? STATION_FIXED : STATION_FREE;
        const Truth t{400000.0 + place(random), 6500000.0 + place(random), depth(random)};
        truth.push_back(t);
        s.m_GivenE = t.e + (i < 2 ? 0.0 : offset(random));
        s.m_GivenN = t.n + (i < 2 ? 0.0 : offset(random));
        s.m_GivenDepth = t.z;
    }
    network.AddStations(std::move(stations));
    for (int i = 0; i < count; ++i)
    {
        for (int j = 0; j < count; ++j)
        {
            if (i == j)
                continue;
            const double dE = truth[j].e - truth[i].e, dN = truth[j].n - truth[i].n,
                         dZ = truth[j].z - truth[i].z;
            if (dE * dE + dN * dN > reach * reach)
                continue;
            NetworkObservationDef& o = network.ElementAt(i).ElementAt(j);
            o.ObservedRange = std::sqrt(dE * dE + dN * dN + dZ * dZ);
            o.UseRange = 1;
            o.RangeSE = 0.5;
            double bearing = std::atan2(dE, dN) * 180.0 / M_PI;
            if (bearing < 0.0)
                bearing += 360.0;
            o.ObservedBearing = bearing;
            o.UseBearing = 1;
            o.BearingSE = 30.0;
        }
    }
    return network;
}

void RunAdjust(benchmark::State& state, double reach)
{
    CNetwork network = MakeNetwork(int(state.range(0)), reach);
    long long peak = 0;
    int result = 0;
    for (auto _ : state)
    {
        g_peak = g_inUse.load();
        const long long before = g_inUse.load();
        result = network.Adjust();
        peak = g_peak.load() - before;
        benchmark::DoNotOptimize(result);
    }
    state.counters["peak_MB"] = double(peak) / (1024.0 * 1024.0);
    // The dense matrices are not taken through operator new: the process's resident peak sees
    // them (it never falls, so it is the largest network's so far).
    struct rusage usage;
    if (getrusage(RUSAGE_SELF, &usage) == 0)
        state.counters["process_peak_MB"] = double(usage.ru_maxrss) / 1024.0;
    state.counters["passes"] = network.m_PassCount;
    state.counters["rows"] = network.m_RowCount;
    state.counters["success"] = result;
}
void BM_NetworkAdjust(benchmark::State& state)
{
    RunAdjust(state, HUGE_VAL);
}
void BM_NetworkAdjustReach(benchmark::State& state)
{
    RunAdjust(state, 1000.0);
}
// The network built as opening its file builds it, its stations all at once and then record
// by record, and then adjusted: building must cost no more than the records it fills. At 2 000
// stations the records take 384 MB, which the kernel zeroes at their first touch, about 0.9 s
// on a virtual machine: whether an iteration pays that again depends on whether the allocator
// kept the last iteration's memory, which glibc decides from the sizes of blocks freed before
// (anything the process did earlier). The allocator is told to keep it, so that the build's
// own work is timed, the same in every run; this benchmark runs last, as the setting stays.
void BM_NetworkBuildAndAdjustReach(benchmark::State& state)
{
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    int result = 0;
    for (auto _ : state)
    {
        CNetwork network = MakeNetwork(int(state.range(0)), 1000.0);
        result = network.Adjust();
        benchmark::DoNotOptimize(result);
    }
    state.counters["success"] = result;
}
// The sizes a user meets (a network file holds at most CNetwork::MAX_STATIONS stations), fully
// observed, adjusted again (BM_NetworkAdjustAgain: a user computes again after each change, in
// a network that adjusted before) and for the first time (BM_NetworkAdjustFirst: a network that
// never adjusted, in a process whose allocator holds nothing its arrays could reuse, as when a
// file was just opened). BM_NetworkAdjustFirstLoaded takes the network from its file before each
// adjustment, so that the adjustment meets the heap as reading a file leaves it.
void BM_NetworkAdjustAgain(benchmark::State& state)
{
    CNetwork network = MakeNetwork(int(state.range(0)), HUGE_VAL);
    int result = network.Adjust();
    for (auto _ : state)
    {
        result = network.Adjust();
        benchmark::DoNotOptimize(result);
    }
    state.counters["success"] = result;
}
// Large blocks always come afresh from the kernel, zeroed at their first touch, as in a process
// that has just started: left to itself, glibc raises its threshold for them once the last
// iteration's arrays are freed, and hands those back, already touched, to the next. The
// setting stays for the rest of the run.
void FreshBlocksOnly()
{
    mallopt(M_MMAP_THRESHOLD, 128 << 10);
}
// Times the first adjustment of each network `make` gives (null: it could not be made).
template <class Make>
void TimeFirstAdjustments(benchmark::State& state, Make make)
{
    FreshBlocksOnly();
    int result = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        std::unique_ptr<CNetwork> network = make();
        if (!network)
        {
            state.ResumeTiming();
            state.SkipWithError("the network file could not be read");
            break;
        }
        state.ResumeTiming();
        result = network->Adjust();
        benchmark::DoNotOptimize(result);
        state.PauseTiming();
        network.reset();
        state.ResumeTiming();
    }
    state.counters["success"] = result;
}
void BM_NetworkAdjustFirst(benchmark::State& state)
{
    const CNetwork original = MakeNetwork(int(state.range(0)), HUGE_VAL);
    TimeFirstAdjustments(state, [&original] { return std::make_unique<CNetwork>(original); });
}
void BM_NetworkAdjustFirstLoaded(benchmark::State& state)
{
    const int count = int(state.range(0));
    CNetwork original = MakeNetwork(count, HUGE_VAL);
    original.m_FileName.Format("Bench%d", count);
    if (!original.Save())
    {
        state.SkipWithError("the network file could not be written");
        return;
    }
    TimeFirstAdjustments(state, [&original] {
        auto network = std::make_unique<CNetwork>();
        if (!network->Load(original.m_FileName))
            network.reset();
        return network;
    });
}
BENCHMARK(BM_NetworkAdjust)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetworkAdjustReach)->Arg(100)->Arg(400)->Arg(800)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetworkAdjustAgain)->Arg(100)->Arg(300)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetworkAdjustFirst)->Arg(100)->Arg(300)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetworkAdjustFirstLoaded)->Arg(100)->Arg(300)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetworkBuildAndAdjustReach)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
} // namespace

// Every allocation of the process goes through these, so the counters see the adjustment's
// buffers (vectors and arrays alike). The size is kept in front of each block.
void* operator new(std::size_t bytes)
{
    void* block = std::malloc(bytes + 16);
    if (!block)
        throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = bytes;
    NoteAllocation((long long)bytes);
    return static_cast<char*>(block) + 16;
}

void operator delete(void* p) noexcept
{
    if (!p)
        return;
    char* block = static_cast<char*>(p) - 16;
    g_inUse.fetch_sub((long long)*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}

void operator delete(void* p, std::size_t) noexcept
{
    operator delete(p);
}
