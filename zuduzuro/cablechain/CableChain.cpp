#include "zuduzuro/CableChain.h"

#include "zuduzuro/cablechain/Detail.h"
#include "zuduzuro/cablechain/ChainSearch.h"
#include "zuduzuro/cablechain/TensionSearch.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

namespace cablechain
{
// The solver's parts, as the anonymous namespace of one file gave them before.
using namespace detail;

void RootsFoundDef::Found(double h, double root)
{
    if (nFound > 0 && h == H[1])
    {
        Root[1] = root;
        return;
    }
    H[0] = H[1];
    Root[0] = Root[1];
    H[1] = h;
    Root[1] = root;
    nFound = std::min(nFound + 1, 2);
}

bool RootsFoundDef::Guess(double h, double& root) const
{
    if (nFound == 0)
        return false;
    root = Root[1];
    if (nFound == 2 && H[1] != H[0])
        root += (Root[1] - Root[0]) * (h - H[1]) / (H[1] - H[0]);
    return std::isfinite(root);
}

bool MakeUpDef::Add(double weight, double length)
{
    if (!(length > 0.0))
        return true;
    if (nPieces >= kMaxPieces)
        return false;
    Piece[nPieces].Weight = weight;
    Piece[nPieces].Length = length;
    ++nPieces;
    return true;
}

double MakeUpDef::FixedLength() const
{
    double total = 0.0;
    for (int i = 0; i < nPieces; ++i)
        if (std::isfinite(Piece[i].Length))
            total += Piece[i].Length;
    return total;
}

double StretchDef::HeightAt(double u) const
{
    double y = Height;
    switch (nKind)
    {
    case STRETCH_LEVEL:
    case STRETCH_LINE:
        y = To > From ? Height + (ToHeight - Height) * (u - From) / (To - From) : Height;
        break;
    default:
        if (A > 0.0)
        {
            // y = y0 + A·(c0·(cosh Δ − 1) + m0·sinh Δ): the catenary through (From, Height) with
            // slope m0 there, in a form that keeps its precision for small Δ.
            const double delta = std::max(-300.0, std::min(300.0, (u - From) / A));
            const double half = std::sinh(delta / 2.0);
            y = Height + A * (std::sqrt(1.0 + Slope * Slope) * 2.0 * half * half + Slope * std::sinh(delta));
        }
        break;
    }
    return std::isfinite(y) ? std::max(-kRunaway, std::min(kRunaway, y)) : 0.0;
}

double StretchDef::SlopeAt(double u) const
{
    double m = Slope;
    switch (nKind)
    {
    case STRETCH_LEVEL:
    case STRETCH_LINE:
        m = To > From ? (ToHeight - Height) / (To - From) : 0.0;
        break;
    default:
        if (A > 0.0)
        {
            const double delta = std::max(-300.0, std::min(300.0, (u - From) / A));
            m = std::sqrt(1.0 + Slope * Slope) * std::sinh(delta) + Slope * std::cosh(delta);
        }
        break;
    }
    return std::isfinite(m) ? m : 0.0;
}

// The stretch holding horizontal distance u (the first or last past the ends); null for none.
static const StretchDef* StretchAt(const ChainSolutionDef& cable, double u)
{
    if (cable.nStretches <= 0)
        return nullptr;
    int i = 0;
    while (i + 1 < cable.nStretches && u > cable.Stretch[i].To)
        ++i;
    return &cable.Stretch[i];
}

double ChainSolutionDef::HeightAt(double u) const
{
    const StretchDef* stretch = StretchAt(*this, u);
    return stretch ? stretch->HeightAt(u) : 0.0;
}

double ChainSolutionDef::SlopeAt(double u) const
{
    const StretchDef* stretch = StretchAt(*this, u);
    return stretch ? stretch->SlopeAt(u) : 0.0;
}

ChainSolutionDef SolveByLength(const MakeUpDef& makeUp, double tension, double height1, double height2)
{
    return Solve(makeUp, tension, height1, height2, -1.0);
}

ChainSolutionDef SolveByDistance(const MakeUpDef& makeUp, double tension, double height1, double height2,
                                 double distance, double slope)
{
    if (!(distance > 0.0))
        return ChainSolutionDef();
    const auto solve = [&]() { return Solve(makeUp, tension, height1, height2, distance, nullptr, slope); };
    if (height2 > 0.0 || slope == 0.0)
        return solve();
    return WithSlack(solve, makeUp, tension, false, height1, distance, nullptr, slope);
}

ChainSolutionDef SolveByHorizontal(const MakeUpDef& makeUp, double horizontal, double height1, double height2,
                                   double slope, SearchStartDef* start)
{
    const auto solve = [&]() {
        return ByHorizontal(makeUp, horizontal, height1, height2, nullptr, slope, 0.0, nullptr, start);
    };
    if (height2 > 0.0 || slope == 0.0)
        return solve();
    return WithSlack(solve, makeUp, horizontal, true, height1, -1.0, nullptr, slope);
}

namespace detail
{
// The outline of a seabed keeps every point more than this off it (m): the terrain models' step.
constexpr double kOutlineWithin = 0.01;
// The coarsest outline tried for a rough seabed (m off it).
constexpr double kCoarsestOutline = 3.0;

// The points of `seabed` its outline `within` m off it keeps (OutlinePoints), found once for a
// seabed solved over again and again.
inline std::vector<size_t> KeptPoints(const SeabedDef& seabed, double within)
{
    thread_local CSeabedMemo<std::vector<size_t>, 8, 400000> memo;
    return memo.Get(seabed, within, [&]() { return OutlinePoints(seabed.X, seabed.Y, within); });
}

// A seabed of many points (a terrain model sampled finely along a smooth bed) is solved over
// in outline first, then over itself from there: the cable's searches pass the seabed's points
// many times over, and close to the outline's cable a few passes find its own.
// `solve(bed, hint, rate)` solves over `bed` from support 2's horizontal tension `hint`, its first
// step at `rate` (as RootNear; a NaN rate asks the search to measure its own at the root). A
// hint given (the tension of a cable just solved over much this seabed) stands closer to the
// cable than the outline's would: the seabed itself is solved from there at once. `within`: how
// far from the seabed its outline may pass (m).
template <typename S>
ChainSolutionDef Outlined(const SeabedDef& seabed, double hint, double* rate, S&& solve,
                          double within = kOutlineWithin)
{
    if (hint > 0.0 && std::isfinite(hint))
    {
        // The hint only starts the search: where the cable's tension at support 2 stands far
        // from it (an anchor in a hollow holds little of the pull at the buoy above it), the
        // search from there can fail to come down to a cable the whole search finds.
        const ChainSolutionDef near = solve(seabed, hint, rate);
        if (near.bSolved)
            return near;
        hint = 0.0;
    }
    // The search over the seabed steps first at the rate the outline's search ends with.
    double outlined = std::numeric_limits<double>::quiet_NaN();
    std::vector<size_t> kept = KeptPoints(seabed, within);
    // A rough seabed (a sounding's noise, rock, a fine random relief) has no outline within a
    // centimetre: one within a few decimetres still puts its cable next to the seabed's own, and
    // spares the search over every point hundreds of lays. Rough at one scale, the outline is
    // mostly rough at the next: solved in outline in turn, each level's cable the next one's start.
    while (kept.empty() && 4.0 * within <= kCoarsestOutline)
    {
        within *= 4.0;
        kept = KeptPoints(seabed, within);
    }
    if (!kept.empty())
    {
        SeabedDef outline;
        for (const size_t i : kept)
        {
            outline.X.push_back(seabed.X[i]);
            outline.Y.push_back(seabed.Y[i]);
        }
        const ChainSolutionDef coarse = within > kOutlineWithin && 4.0 * within <= kCoarsestOutline
                                            ? Outlined(outline, hint, &outlined, solve, 4.0 * within)
                                            : solve(outline, hint, &outlined);
        if (coarse.bSolved)
            hint = coarse.Horizontal;
    }
    if (!rate)
        rate = std::isfinite(outlined) ? &outlined : nullptr;
    else if (std::isfinite(outlined))
        *rate = outlined;
    return solve(seabed, hint, rate);
}
} // namespace detail

std::vector<size_t> OutlinePoints(const std::vector<double>& x, const std::vector<double>& y, double within)
{
    const size_t n = x.size();
    if (n < 8 || y.size() != n)
        return {};
    std::vector<char> keep(n, 0);
    keep.front() = keep.back() = 1;
    // Halving where the farthest point stands (after Douglas and Peucker).
    std::vector<std::pair<size_t, size_t>> runs{{0, n - 1}};
    size_t kept = 2;
    while (!runs.empty() && 2 * kept <= n)
    {
        const auto [a, b] = runs.back();
        runs.pop_back();
        const double slope = (y[b] - y[a]) / (x[b] - x[a]);
        size_t worst = a;
        double off = within;
        for (size_t i = a + 1; i < b; ++i)
        {
            const double d = std::fabs(y[i] - (y[a] + slope * (x[i] - x[a])));
            if (d > off || !std::isfinite(d))
            {
                off = std::isfinite(d) ? d : DBL_MAX;
                worst = i;
            }
        }
        if (worst == a)
            continue;
        keep[worst] = 1;
        ++kept;
        if (worst - a >= 2)
            runs.emplace_back(a, worst);
        if (b - worst >= 2)
            runs.emplace_back(worst, b);
    }
    if (2 * kept > n)
        return {};
    std::vector<size_t> points;
    points.reserve(kept);
    for (size_t i = 0; i < n; ++i)
        if (keep[i])
            points.push_back(i);
    return points;
}

ChainSolutionDef SolveOnSeabedByDistance(const MakeUpDef& makeUp, double tension, double height1,
                                         const SeabedDef& seabed, double distance)
{
    if (!(distance > 0.0) || seabed.X.size() != seabed.Y.size())
        return ChainSolutionDef();
    const auto solve = [&]() {
        return Outlined(seabed, 0.0, nullptr, [&](const SeabedDef& bed, double hint, double* rate) {
            return Solve(makeUp, tension, height1, bed.HeightAt(0.0), distance, &bed, 0.0, hint, rate);
        });
    };
    return WithSlack(solve, makeUp, tension, false, height1, distance, &seabed, 0.0);
}

ChainSolutionDef SolveOnSeabedByHorizontal(const MakeUpDef& makeUp, double horizontal, double height1,
                                           const SeabedDef& seabed, double guess, double* rate)
{
    if (seabed.X.size() != seabed.Y.size())
        return ChainSolutionDef();
    const auto solve = [&]() {
        return Outlined(seabed, guess, rate, [&](const SeabedDef& bed, double hint, double* kept) {
            return ByHorizontal(makeUp, horizontal, height1, bed.HeightAt(0.0), &bed, 0.0, hint, kept);
        });
    };
    return WithSlack(solve, makeUp, horizontal, true, height1, -1.0, &seabed, 0.0);
}

ChainSolutionDef SolveOverSeabedByDistance(const MakeUpDef& makeUp, double tension, double height1,
                                           double height2, const SeabedDef& seabed, double distance,
                                           double guess, double* rate)
{
    if (!(distance > 0.0) || seabed.X.size() != seabed.Y.size())
        return ChainSolutionDef();
    // Of several weights the cable may have shapes far apart: the guess could pass over one of
    // less tension.
    return Outlined(seabed, SeveralShapes(makeUp) ? 0.0 : guess, rate,
                    [&](const SeabedDef& bed, double hint, double* kept) {
                        return Solve(makeUp, tension, height1, height2, distance, &bed, 0.0, hint, kept);
                    });
}

ChainSolutionDef SolveOverSeabedByHorizontal(const MakeUpDef& makeUp, double horizontal, double height1,
                                             double height2, const SeabedDef& seabed, double guess,
                                             double* rate)
{
    if (seabed.X.size() != seabed.Y.size())
        return ChainSolutionDef();
    return Outlined(seabed, guess, rate, [&](const SeabedDef& bed, double hint, double* kept) {
        return ByHorizontal(makeUp, horizontal, height1, height2, &bed, 0.0, hint, kept);
    });
}

double SeabedDef::HeightAt(double x) const
{
    const size_t n = X.size();
    if (n == 0 || Y.size() != n)
        return 0.0;
    if (n == 1)
        return Y[0];
    const auto above = std::upper_bound(X.begin(), X.end(), x);
    const size_t j = std::min(above == X.begin() ? 0 : static_cast<size_t>(above - X.begin()) - 1, n - 2);
    const double run = X[j + 1] - X[j];
    return run > 0.0 ? Y[j] + (Y[j + 1] - Y[j]) * (x - X[j]) / run : Y[j];
}
} // namespace cablechain
