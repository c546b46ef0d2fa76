// Cost of one anchor computation, as every key press makes it, and of its per-point height
// search beside GSL's Brent root finder on the same equation.
//
//     build/zuduzuro/zuduzuro_anchor_bench
//     zuduzuro/bench/compare_anchor_bench.sh     (this version beside an earlier one, one run)
//
// "ComputeZuduzuro/<points>": the whole computation (seabed profile sampled from a terrain
// model, crossings, cable and clearances) with 100 pipelines across the line, on seabed
// profiles of about 1000, 10000 and 40000 points; each iteration is one computation, taken in
// turn across Live and On Bottom, the three pennant modes and 0 to 5 buoys. The counters p50_ms
// and p99_ms are the median and the 99th percentile of those computations.
// "ComputeZuduzuroKind/<points>/<buoys>/<live>": one kind of computation alone.
// "RoughSeabed/<cell mm>/<range m>/<buoys>/<live>": the working anchor over a random walk in
// whole centimetres (at 1.2 m cells each step up to 0.5 m either way, at 0.12 m cells 0.5 to
// 1 m), the profile 1.2 times the range long: 1.2 m cells give 2 600 points at 2.6 km and
// 10 000 at 10 km, 0.12 m cells 10 000 at 1 km and 100 000 at 10 km. Four buoys at 2.6 km hold
// more cable than the range: refused. The counter laid is 1 where a cable was found.
// "RoughBuoys/<cell mm>/<range m>/<buoys>/<tension t>": as RoughSeabed, On Bottom under the
// tension given, the buoys placed or refused beside one another over one seabed.
// "LiveHill": a Live cable over a 60 m hill sampled at 34 m (353 points).
// "HeightSearchHalving" and "HeightSearchGslBrent": the height whose catenary spans a given
// distance, found to 1e-5 m, by the computation's own search and by GSL's Brent solver.
//
// With ANCHOR_BENCH_RESULTS naming a file, "Results" writes there, one line a case, the status,
// length, touchdown and buoys of a few hundred generated anchors (smooth and rough seabeds,
// Live and On Bottom, with and without buoys) for a comparison of two versions' results.
#include "zuduzuro/Anchor.h"
#include "zuduzuro/tests/WorkingAnchor.h"
#include "zuduzuro/Catenary.h"
#include "zuduzuro/Solver.h"

#include "features/Dtm.h"
#include "features/PipelineList.h"

#include <benchmark/benchmark.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_roots.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
using namespace workinganchor;

// 100 pipelines crossing the line from the fairlead eastward, one every 90 m.
void MakePipelines(CPipelineList& list)
{
    for (int i = 0; i < 100; ++i)
    {
        auto* pipeline = new CPipeline;
        pipeline->m_FilePath.Format("C:\\lines\\pipe%d.txt", i);
        pipeline->m_Diameter = 24;
        pipeline->m_Clearance = 5.0;
        pipeline->m_Tolerance = 2.0;
        const double e = kE + 50.0 + 90.0 * i;
        PipelineDef point{};
        point.Easting = e;
        point.Northing = kN - 500.0;
        pipeline->Add(point);
        point.Easting = e + 30.0;
        point.Northing = kN + 500.0;
        pipeline->Add(point);
        list.Add(pipeline);
    }
}

// The benchmark's anchor: the working make-up on a 10 km line across the pipelines, its five
// buoys of 900 m ready to be put in use.
void MakeAnchor(CAnchor& a, CDtm& dtm, CPipelineList& pipelines)
{
    PlaceOver(a, dtm, 80.0);
    a.m_pPipelines = &pipelines;
    WorkingMakeUp(a, 0);
}

// One computation of `a` as `live` or On Bottom with `buoys` buoys in use, its time (ms).
double ComputeOnce(CAnchor& a, bool live, int buoys)
{
    for (int b = 0; b < CAnchor::kBuoys; ++b)
        a.m_Buoys[b].bUseBuoy = b < buoys;
    a.m_Status = ANCHOR_ON_BOTTOM;
    a.SetAnchorPosition(kE + 10000.0, kN);
    a.SetTugPosition(kE + 10000.0, kN);
    a.m_Status = live ? ANCHOR_LIVE : ANCHOR_ON_BOTTOM;
    const auto start = std::chrono::steady_clock::now();
    a.ComputeZuduzuro();
    benchmark::DoNotOptimize(a.m_ComputedCableLength);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Percentiles(benchmark::State& state, std::vector<double>& times, const CAnchor& a)
{
    std::sort(times.begin(), times.end());
    state.counters["p50_ms"] = times[times.size() / 2];
    state.counters["p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    state.counters["seabed_points"] = static_cast<double>(a.m_SeabedProfile.GetSize());
}

void BM_ComputeZuduzuro(benchmark::State& state)
{
    const double cell = 12000.0 / state.range(0); // a profile of 12 km
    CDtm dtm;
    MakeRollingTerrain(dtm, cell);
    CPipelineList pipelines;
    MakePipelines(pipelines);
    CAnchor a;
    MakeAnchor(a, dtm, pipelines);
    std::vector<double> times;
    int turn = 0;
    for (auto _ : state)
    {
        const int buoys = turn % 6;
        const bool live = (turn / 6) % 2 == 1;
        a.m_PennantMode = (turn / 12) % 3;
        ++turn;
        times.push_back(ComputeOnce(a, live, buoys));
    }
    Percentiles(state, times, a);
}
BENCHMARK(BM_ComputeZuduzuro)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One kind of computation alone: "ComputeZuduzuroKind/<points>/<buoys>/<live>", pennant mode 0.
void BM_ComputeZuduzuroKind(benchmark::State& state)
{
    CDtm dtm;
    MakeRollingTerrain(dtm, 12000.0 / state.range(0));
    CPipelineList pipelines;
    MakePipelines(pipelines);
    CAnchor a;
    MakeAnchor(a, dtm, pipelines);
    a.m_PennantMode = 0;
    std::vector<double> times;
    for (auto _ : state)
        times.push_back(ComputeOnce(a, state.range(2) != 0, static_cast<int>(state.range(1))));
    Percentiles(state, times, a);
}
BENCHMARK(BM_ComputeZuduzuroKind)
    ->ArgsProduct({{1000, 2600, 10000, 100000}, {0, 2, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// A hill 60 m high and 1.5 km across its flanks at 4 km, in 120 m of water.
bool MakeHillTerrain(CDtm& dtm, double cell)
{
    return MakeLineTerrain(dtm, cell, static_cast<int32_t>(12100.0 / cell), -10.0, [cell](int32_t c) {
        const double d = (c * cell - 4000.0) / 750.0;
        return static_cast<int32_t>((120.0 - 60.0 * std::exp(-d * d)) * 100);
    });
}

// One computation with the anchor (or the tug, Live) `range` m out.
double ComputeAt(CAnchor& a, bool live, int buoys, double range)
{
    for (int b = 0; b < CAnchor::kBuoys; ++b)
        a.m_Buoys[b].bUseBuoy = b < buoys;
    a.m_Status = ANCHOR_ON_BOTTOM;
    a.SetAnchorPosition(kE + range, kN);
    a.SetTugPosition(kE + range, kN);
    a.m_Status = live ? ANCHOR_LIVE : ANCHOR_ON_BOTTOM;
    const auto start = std::chrono::steady_clock::now();
    a.ComputeZuduzuro();
    benchmark::DoNotOptimize(a.m_ComputedCableLength);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool Laid(const CAnchor& a)
{
    return a.m_StatusLevel != ANCHOR_LEVEL_FAULT && a.m_ComputedCableLength > 0.0;
}

// The working anchor under `tension` t over a random walk of `cell` m, `range` m out, with
// `buoys` buoys, On Bottom or `live`.
void TimeOverRoughSeabed(benchmark::State& state, double cell, double range, int buoys, bool live,
                         double tension)
{
    CDtm dtm;
    MakeRoughTerrain(dtm, cell, 1.2 * range, 50, 1);
    CPipelineList pipelines;
    MakePipelines(pipelines);
    CAnchor a;
    MakeAnchor(a, dtm, pipelines);
    a.m_Tension = tension;
    a.m_WorkingDistance = 0.0; // the profile 1.2 times the range
    a.m_PennantMode = 0;
    std::vector<double> times;
    for (auto _ : state)
        times.push_back(ComputeAt(a, live, buoys, range));
    Percentiles(state, times, a);
    state.counters["laid"] = Laid(a) ? 1.0 : 0.0;
}

void BM_RoughSeabed(benchmark::State& state)
{
    TimeOverRoughSeabed(state, state.range(0) / 1000.0, static_cast<double>(state.range(1)),
                        static_cast<int>(state.range(2)), state.range(3) != 0, 80.0);
}
BENCHMARK(BM_RoughSeabed)
    ->Args({1200, 2580, 0, 0})
    ->Args({1200, 2580, 0, 1})
    ->Args({1200, 2580, 4, 0})
    ->Args({1200, 9990, 0, 0})
    ->Args({1200, 9990, 0, 1})
    ->Args({1200, 9990, 2, 0})
    ->Args({120, 990, 0, 0})
    ->Args({120, 990, 0, 1})
    ->Args({120, 9990, 0, 0})
    ->Args({120, 9990, 1, 0})
    ->Unit(benchmark::kMillisecond);

void BM_RoughBuoys(benchmark::State& state)
{
    TimeOverRoughSeabed(state, state.range(0) / 1000.0, static_cast<double>(state.range(1)),
                        static_cast<int>(state.range(2)), false, static_cast<double>(state.range(3)));
}
// Placed and refused beside one another over one seabed: at 10 000 points of 1.2 m one buoy
// placed at 80 t, refused at 10 t, two refused at 3 t (the wire cannot come down to the seabed,
// nor span the distance above it); at 10 000 points of 0.12 m (walked 0.5 to 1 m a cell) one
// buoy and two refused at 80 t; at 100 000 such points one buoy placed at 20 t and refused at
// 10 t. The seabed's own path over those 990 m is 4 256 m, more than the anchor's 4 200 m of
// cable. Taut to the anchor the cable bridges the hollows and cannot take up its length short
// of the fairlead; lying slack from where its tension runs out it has a shape only where what is
// left spans the rest taut and hangs to the lowest buoy: slack from 942.44 to 942.52 m out, under
// 104 to 149 kgf at that buoy, the buoy then 995 to 1 000 m out, behind the fairlead
// (tests/data/slack_over_rough.py). So no layout makes up the range, with one buoy or two. The
// search tries one buoy at the fairlead (2 kgf) and none nearer it than 0.12 m (250 kgf)
// besides, so it meets none of those shapes (the buoy 0.05 to 0.07 m out), nor would the
// anchor's slack search, which samples the slack point 61 m apart, find their 8 cm.
BENCHMARK(BM_RoughBuoys)
    ->Args({1200, 9990, 1, 80})
    ->Args({1200, 9990, 1, 10})
    ->Args({1200, 9990, 2, 3})
    ->Args({120, 990, 1, 80})
    ->Args({120, 990, 2, 80})
    ->Args({120, 9990, 1, 20})
    ->Args({120, 9990, 1, 10})
    ->Unit(benchmark::kMillisecond);

void BM_LiveHill(benchmark::State& state)
{
    CDtm dtm;
    MakeHillTerrain(dtm, 34.0);
    CPipelineList pipelines;
    MakePipelines(pipelines);
    CAnchor a;
    MakeAnchor(a, dtm, pipelines);
    a.m_PennantMode = 0;
    std::vector<double> times;
    for (auto _ : state)
        times.push_back(ComputeAt(a, true, 0, 10000.0));
    Percentiles(state, times, a);
    state.counters["laid"] = Laid(a) ? 1.0 : 0.0;
}
BENCHMARK(BM_LiveHill)->Unit(benchmark::kMillisecond);

// The generated anchors' results, written where ANCHOR_BENCH_RESULTS says; nothing without it.
void BM_Results(benchmark::State& state)
{
    const char* path = std::getenv("ANCHOR_BENCH_RESULTS");
    for (auto _ : state)
    {
        if (!path)
            continue;
        FILE* out = std::fopen(path, "w");
        if (!out)
            continue;
        // Smooth rolling terrain at two cells, rough walks at 1.2 m and 0.12 m.
        struct SeabedKind
        {
            const char* Name;
            double Cell;
            bool bRough;
            double Range;
        };
        const SeabedKind kinds[] = {{"rolling12", 12.0, false, 0.0},
                                    {"rolling1.2", 1.2, false, 0.0},
                                    {"walk1.2", 1.2, true, 0.0},
                                    {"walk0.12", 0.12, true, 1000.0},
                                    {"walk1.2short", 1.2, true, 2600.0}};
        const double ranges[] = {2600.0, 6000.0, 10000.0};
        const double tensions[] = {30.0, 80.0, 150.0};
        for (const SeabedKind& kind : kinds)
        {
            for (uint32_t seed = 1; seed <= (kind.bRough ? 2u : 1u); ++seed)
            {
                CDtm dtm;
                if (kind.bRough)
                    MakeRoughTerrain(dtm, kind.Cell, 12000.0, 50, seed);
                else
                    MakeRollingTerrain(dtm, kind.Cell);
                CPipelineList pipelines;
                CAnchor a;
                MakeAnchor(a, dtm, pipelines);
                a.m_WorkingDistance = 0.0;
                for (const double range : ranges)
                {
                    const double r = kind.Range > 0.0 ? kind.Range : range;
                    if (kind.Range > 0.0 && range != ranges[0])
                        continue;
                    for (const double tension : tensions)
                        for (int buoys = 0; buoys <= 2; ++buoys)
                            for (int live = 0; live <= 1; ++live)
                            {
                                a.m_Tension = tension;
                                ComputeAt(a, live != 0, buoys, r);
                                std::fprintf(out, "%s seed %u range %.0f tension %.0f buoys %d live %d: ",
                                             kind.Name, seed, r, tension, buoys, live);
                                std::fprintf(out, "status \"%s\" length %.9f touchdown %.9f %.9f",
                                             static_cast<const char*>(a.m_StatusText),
                                             a.m_ComputedCableLength, a.m_TouchdownEasting,
                                             a.m_TouchdownNorthing);
                                for (int b = 0; b < buoys; ++b)
                                    std::fprintf(out, " buoy %.9f", a.m_Buoys[b].DistanceFromFairlead);
                                std::fprintf(out, "\n");
                            }
                }
            }
        }
        std::fclose(out);
    }
}
BENCHMARK(BM_Results)->Iterations(1)->Unit(benchmark::kMillisecond);

// The searches' work: the heights of 200 points along a fairlead-to-touchdown span.
struct HeightCase
{
    double tension = 80.0, weight = 90.0, depth = 140.0, fairlead = -8.0;
    double span = ComputeCatenary(80.0, 90.0, 148.0).x;
};

void BM_HeightSearchHalving(benchmark::State& state)
{
    const HeightCase c;
    for (auto _ : state)
    {
        for (int i = 0; i < 200; ++i)
            benchmark::DoNotOptimize(
                SolveHeightForSpan(c.span * (200 - i) / 200.0, c.depth, c.fairlead, c.tension, c.weight));
    }
}
BENCHMARK(BM_HeightSearchHalving)->Unit(benchmark::kMicrosecond);

struct BrentParams
{
    double tension, weight, span;
};

double SpanMiss(double height, void* params)
{
    const BrentParams& p = *static_cast<const BrentParams*>(params);
    return ComputeCatenary(p.tension, p.weight, height).x - p.span;
}

void BM_HeightSearchGslBrent(benchmark::State& state)
{
    const HeightCase c;
    gsl_set_error_handler_off();
    gsl_root_fsolver* solver = gsl_root_fsolver_alloc(gsl_root_fsolver_brent);
    for (auto _ : state)
    {
        for (int i = 0; i < 200; ++i)
        {
            BrentParams params{c.tension, c.weight, c.span * (200 - i) / 200.0};
            gsl_function f{&SpanMiss, &params};
            const double upper = c.depth - c.fairlead;
            double low = 1e-9, high = upper, root = upper / 2.0;
            if (gsl_root_fsolver_set(solver, &f, low, high) == GSL_SUCCESS)
            {
                for (int iteration = 0; iteration < 100; ++iteration)
                {
                    gsl_root_fsolver_iterate(solver);
                    root = gsl_root_fsolver_root(solver);
                    low = gsl_root_fsolver_x_lower(solver);
                    high = gsl_root_fsolver_x_upper(solver);
                    if (gsl_root_test_interval(low, high, 1e-5, 0.0) == GSL_SUCCESS)
                        break;
                }
            }
            benchmark::DoNotOptimize(root);
        }
    }
    gsl_root_fsolver_free(solver);
}
BENCHMARK(BM_HeightSearchGslBrent)->Unit(benchmark::kMicrosecond);
} // namespace
