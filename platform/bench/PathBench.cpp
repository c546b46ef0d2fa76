// Mapping a Windows path to the drive folders and back to a full Windows path, at growing
// lengths up to the two megabytes of a damaged settings line: the time must grow with the
// length, not with its square. The unit tests check what a path maps to; the times are here.
#include "platform/core/Path.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
void BM_MapLongPath(benchmark::State& state)
{
    std::string path = "C:\\";
    while (path.size() < static_cast<size_t>(state.range(0)))
        path += "survey\\";
    path += "line.txt";
    for (auto _ : state)
    {
        const QString linux = LinuxPathFromWindows(path.c_str());
        const CString full = FullWindowsPath(path.c_str());
        benchmark::DoNotOptimize(linux.size() + full.GetLength());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * static_cast<int64_t>(path.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MapLongPath)
    ->RangeMultiplier(4)
    ->Range(125000, 2000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
} // namespace
