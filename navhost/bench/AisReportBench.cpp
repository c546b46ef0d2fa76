// The cost of one AIS position report as the host applies it (the target found by its MMSI,
// moved and classed) with 1 000 to 100 000 targets held, and of the pass that drops the
// silent ones. A report must cost the same whatever the number of targets heard.
//
//     build/navhost/navhost_ais_bench
#include "chart/objects/Ais.h"
#include "geodesy/Projection.h"
#include "geodesy/Spheroid.h"
#include "navhost/AisDecoder.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace
{
AisReportDef PositionReport(uint32_t mmsi, int step)
{
    AisReportDef report;
    report.Type = 1;
    report.Mmsi = mmsi;
    report.Status = 0;
    report.Latitude = 54.0 + (mmsi % 1000) * 0.001 + step * 1e-6;
    report.Longitude = 2.9 + (mmsi % 777) * 0.001;
    report.SpeedKnots = 8.5;
    report.CourseDegrees = 45.0;
    report.HeadingDegrees = 44.0;
    return report;
}

void BM_ReportOfAKnownTarget(benchmark::State& state)
{
    CSpheroid wgs84;
    wgs84.SetFromTable(CSpheroid::WGS84_ROW);
    CProjection projection;
    projection.SetSpheroid(&wgs84);
    projection.SetZone(31, 0, 0);
    CAis store;
    const auto targets = static_cast<uint32_t>(state.range(0));
    for (uint32_t i = 0; i < targets; ++i)
        CAisDecoder::ApplyReport(PositionReport(200000000u + i, 0), store, projection, 0.0);
    int step = 0;
    uint32_t next = 0;
    for (auto _ : state)
    {
        // The targets in turn, so no lookup is helped by the one before.
        CAisDecoder::ApplyReport(PositionReport(200000000u + next, ++step), store, projection, 1.0);
        next = (next + 7919) % targets;
    }
    state.counters["targets"] = static_cast<double>(store.GetCount());
    state.counters["reports/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReportOfAKnownTarget)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_DropTheSilentTenth(benchmark::State& state)
{
    const auto targets = static_cast<uint32_t>(state.range(0));
    std::unique_ptr<CAis> store;
    for (auto _ : state)
    {
        // Made (and the last one freed) outside the timing: only the pass is measured.
        state.PauseTiming();
        store = std::make_unique<CAis>();
        for (uint32_t i = 0; i < targets; ++i)
        {
            AisTargetDef target;
            target.id.Format("%u", 200000000u + i);
            target.heardTime = (i % 10 == 0) ? 0.0 : 700.0;
            store->AddTarget(target);
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(store->RemoveTargetsHeardBefore(100.0));
    }
}
BENCHMARK(BM_DropTheSilentTenth)->Arg(100000)->Unit(benchmark::kMillisecond);
} // namespace
