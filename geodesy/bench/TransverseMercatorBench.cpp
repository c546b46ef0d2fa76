// Transverse Mercator forward and inverse, per point, over a million points of a UTM zone
// (WGS84, zone 31, latitudes 80 S to 84 N, half a degree beyond each zone edge), against
// PROJ's extended Transverse Mercator (etmerc) on the same points in the same run.
//
//     build/geodesy/geodesy_bench
//
// PROJ converts an array in one call (proj_trans_array), its fastest path; ours converts point
// by point, as the programs do, and also gives the convergence and point scale. The two take
// turns within each iteration, a twentieth of the points at a time (the one that goes first
// alternating), so that a change in the machine's load falls on both alike: their ratio holds
// steady within one run where two benchmarks run one after the other would not. Each is timed
// by the thread's processor time, as the library's own per-point rates were.
//
// Counters: "ours_ns" and "proj_ns" are the time of one conversion, "proj_over_ours" how many
// times ours is the faster (the sum of PROJ's times over the sum of ours), and
// "max_difference_um" how far apart the two are, in micrometres (on the ground for the
// inverse), as a check that both did the same work.
#include "geodesy/Projection.h"
#include "geodesy/Spheroid.h"

#include <benchmark/benchmark.h>
#include <proj.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

namespace
{
const int kPoints = 1000000;
const double kDegree = 3.14159265358979323846 / 180.0;

struct Points
{
    std::vector<double> lat, lon, east, north;
    Points()
    {
        std::mt19937_64 rng(20240531);
        std::uniform_real_distribution<double> la(-80.0, 84.0), lo(-0.5, 6.5);
        for (int i = 0; i < kPoints; ++i)
        {
            lat.push_back(la(rng) * kDegree);
            lon.push_back(lo(rng) * kDegree);
        }
        CSpheroid wgs84;
        CProjection utm;
        utm.SetSpheroid(&wgs84);
        utm.SetZone(31, 0, 0);
        east.resize(kPoints);
        north.resize(kPoints);
        for (int i = 0; i < kPoints; ++i)
            utm.GeographicToGrid(lat[i], lon[i], &east[i], &north[i]);
    }
};

const Points& ThePoints()
{
    static const Points points;
    return points;
}

PJ* MakeEtmerc()
{
    return proj_create(PJ_DEFAULT_CTX,
                       "+proj=etmerc +lat_0=0 +lon_0=3 +k=0.9996 +x_0=500000 +y_0=0 +ellps=WGS84");
}

// The calling thread's processor time (s).
double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void OursAndProj(benchmark::State& state, PJ_DIRECTION direction)
{
    const Points& p = ThePoints();
    PJ* etmerc = MakeEtmerc();
    if (!etmerc)
    {
        state.SkipWithError("PROJ cannot make etmerc");
        return;
    }
    CSpheroid wgs84;
    CProjection utm;
    utm.SetSpheroid(&wgs84);
    utm.SetZone(31, 0, 0);
    const bool forward = direction == PJ_FWD;
    std::vector<PJ_COORD> input(kPoints), work(kPoints);
    for (int i = 0; i < kPoints; ++i)
        input[i] = forward ? proj_coord(p.lon[i], p.lat[i], 0, 0) : proj_coord(p.east[i], p.north[i], 0, 0);
    std::vector<double> a(kPoints), b(kPoints);
    double convergence = 0.0, scale = 0.0;
    constexpr int kSlices = 20;
    constexpr int kSlice = kPoints / kSlices;
    static_assert(kSlice * kSlices == kPoints, "the slices cover the points");
    double ours = 0.0, proj = 0.0;
    for (auto _ : state)
    {
        work = input; // PROJ converts in place; copied whole, so that neither finds its points in cache
        double iteration = 0.0;
        for (int slice = 0; slice < kSlices; ++slice)
        {
            const int begin = slice * kSlice, end = begin + kSlice;
            for (int turn = 0; turn < 2; ++turn)
            {
                const bool oursNow = (turn == 0) == (slice % 2 == 0);
                const double start = ThreadSeconds();
                if (oursNow && forward)
                    for (int i = begin; i < end; ++i)
                        utm.GeographicToGrid(p.lat[i], p.lon[i], &a[i], &b[i], &convergence, &scale);
                else if (oursNow)
                    for (int i = begin; i < end; ++i)
                        utm.GridToGeographic(p.east[i], p.north[i], &a[i], &b[i], &convergence, &scale);
                else
                    proj_trans_array(etmerc, direction, kSlice, work.data() + begin);
                const double seconds = ThreadSeconds() - start;
                (oursNow ? ours : proj) += seconds;
                iteration += seconds;
            }
        }
        benchmark::DoNotOptimize(a.data());
        benchmark::DoNotOptimize(work.data());
        benchmark::DoNotOptimize(scale);
        state.SetIterationTime(iteration);
    }
    double worst = 0.0;
    for (int i = 0; i < kPoints; ++i)
    {
        const double d = forward ? std::hypot(work[i].xy.x - p.east[i], work[i].xy.y - p.north[i])
                                 : 6.4e6 * std::hypot(work[i].lp.phi - p.lat[i],
                                                      (work[i].lp.lam - p.lon[i]) * std::cos(p.lat[i]));
        worst = std::max(worst, d);
    }
    state.counters["max_difference_um"] = worst * 1e6;
    const double conversions = static_cast<double>(state.iterations()) * kPoints;
    if (conversions > 0.0 && ours > 0.0)
    {
        state.counters["ours_ns"] = 1e9 * ours / conversions;
        state.counters["proj_ns"] = 1e9 * proj / conversions;
        state.counters["proj_over_ours"] = proj / ours;
    }
    proj_destroy(etmerc);
}

void Forward(benchmark::State& state)
{
    OursAndProj(state, PJ_FWD);
}

void Inverse(benchmark::State& state)
{
    OursAndProj(state, PJ_INV);
}
} // namespace

// The time shown is that of one conversion of the million points by ours and by PROJ together.
BENCHMARK(Forward)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(Inverse)->Unit(benchmark::kMillisecond)->UseManualTime();
