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

namespace detail
{
ChainSolutionDef ByHorizontal(const MakeUpDef& makeUp, double horizontal, double height1, double height2,
                              const SeabedDef* seabed, double slope, double guess = 0.0,
                              double* rateKept = nullptr, SearchStartDef* start = nullptr)
{
    if (!Usable(makeUp, horizontal, height1, height2) || makeUp.HasFree() || !std::isfinite(slope))
        return ChainSolutionDef();
    height1 = std::max(height1, seabed || slope != 0.0 ? -kRunaway : 0.0);
    height2 = seabed ? std::max(height2, seabed->HeightAt(0.0)) : std::max(height2, 0.0);
    if (!(makeUp.FixedLength() > std::fabs(height1 - height2)))
        return ChainSolutionDef();
    CChainSearch search(makeUp, height1, height2, -1.0, horizontal, seabed, slope, start);
    // The steps below lay the cable under support 2's horizontal tensions close to one another:
    // what one lay finds of the seabed ahead serves the next. Tensions past twice support 1's,
    // seldom met, are looked at afresh.
    search.TryMany(2.0 * horizontal);
    // From a support above the seabed: clear of it where the cable can, else come down onto it.
    // What the search is given is the horizontal tension at support 2; the one asked for is
    // at support 1, and the two differ where the cable lies on a slope or bends over a crest.
    const auto solveFor = [&](double H2) {
        if (search.Hanging())
            search.SetBranch(CChainSearch::BRANCH_CLEAR);
        bool solved = search.SolveFor(H2);
        if (!solved && search.Hanging())
        {
            search.SetBranch(CChainSearch::BRANCH_DOWN);
            solved = search.SolveFor(H2);
        }
        return solved ? search.TopHorizontal() - horizontal : std::numeric_limits<double>::quiet_NaN();
    };
    // Support 2's horizontal tension as the caller last found it for a cable like this one, or
    // support 1's.
    double H2 = guess > 0.0 && std::isfinite(guess) ? guess : horizontal;
    // A hundred-millionth of the tension moves a span by a hundredth of a millimetre a kilometre.
    const double tol = 1e-8 * horizontal;
    double f = solveFor(H2);
    if ((seabed || slope != 0.0) && !std::isfinite(f))
    {
        // Laid from support 2 the cable loses w a metre it comes down lying, and under too little
        // tension there it runs out of it before it can rise to support 1: no shape, where under
        // more it has one (from an anchor above a hollow, or up a seabed falling towards support
        // 1, support 2 holds far more than support 1). Under support 1's tension and as much again
        // as the heaviest piece loses coming down the seabed's whole fall below support 2 within
        // the cable's length it cannot run out: the steps below come down from there.
        const double H2Above = horizontal + LyingLoss(makeUp, height2, seabed, slope);
        if (H2Above > H2)
        {
            H2 = H2Above;
            f = solveFor(H2);
        }
    }
    if ((seabed || slope != 0.0) && std::isfinite(f) && std::fabs(f) > tol)
    {
        // The horizontal tension at support 1 grows with that at support 2, most often one for
        // one (or as the search before found it next to the guess): secant steps (each at most a
        // halving or a doubling, halved back towards the last where the cable has no shape,
        // bisecting once the root is bracketed and a step would leave the bracket) until support
        // 1's is the one asked for. Lying down a slope towards support 1 the cable gains no
        // tension: where the one asked for is less than lying there takes, the steps stop at once.
        double rate = rateKept && *rateKept > 0.0 && std::isfinite(*rateKept) ? *rateKept : 1.0;
        double below = 0.0, above = std::numeric_limits<double>::infinity();
        (f < 0.0 ? below : above) = H2;
        for (int i = 0; i < kScalings && std::fabs(f) > tol; ++i)
        {
            double next = std::clamp(H2 - f / rate, H2 / 2.0, H2 * 2.0);
            if (below > 0.0 && std::isfinite(above) && !(next > below && next < above))
                next = 0.5 * (below + above);
            double fNext = solveFor(next);
            for (int k = 0; k < kScalings && !std::isfinite(fNext) && next != H2; ++k)
            {
                next = 0.5 * (H2 + next);
                fNext = solveFor(next);
            }
            if (!std::isfinite(fNext))
                return ChainSolutionDef();
            if (fNext != f && (fNext - f) / (next - H2) > 0.0)
                rate = (fNext - f) / (next - H2);
            if (fNext > 0.0 && f > 0.0 && next < H2 && !(next - fNext / rate > 0.0))
                return ChainSolutionDef();
            (fNext < 0.0 ? below : above) = next;
            H2 = next;
            f = fNext;
        }
        if (!(std::fabs(f) <= 1e-6 * horizontal))
            return ChainSolutionDef();
        if (rateKept)
            *rateKept = rate;
    }
    if (!(std::fabs(f) <= 1e-6 * horizontal))
        return ChainSolutionDef();
    return Settled(search, makeUp, H2, height1, height2);
}
} // namespace detail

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
    std::vector<size_t> kept = OutlinePoints(seabed.X, seabed.Y, within);
    // A rough seabed (a sounding's noise, rock, a fine random relief) has no outline within a
    // centimetre: one within a few decimetres still puts its cable next to the seabed's own, and
    // spares the search over every point hundreds of lays. Rough at one scale, the outline is
    // mostly rough at the next: solved in outline in turn, each level's cable the next one's start.
    while (kept.empty() && 4.0 * within <= kCoarsestOutline)
    {
        within *= 4.0;
        kept = OutlinePoints(seabed.X, seabed.Y, within);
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
