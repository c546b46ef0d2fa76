#include "zuduzuro/cablechain/TensionSearch.h"
#include "zuduzuro/cablechain/Detail.h"
#include "zuduzuro/cablechain/Walk.h"
#include "zuduzuro/cablechain/ChainSearch.h"

#include "zuduzuro/CableChain.h"
#include "zuduzuro/RootFinding.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

namespace cablechain
{
namespace detail
{
bool Usable(const MakeUpDef& m, double tension, double height1, double height2)
{
    if (!(tension > 0.0) || !std::isfinite(tension) || !std::isfinite(height1) || !std::isfinite(height2))
        return false;
    if (m.nPieces <= 0)
        return false;
    for (int i = 0; i < m.nPieces; ++i)
    {
        const PieceDef& p = m.Piece[i];
        if (!(p.Weight >= 0.0) || !std::isfinite(p.Weight) || !(p.Length > 0.0))
            return false;
        if (!std::isfinite(p.Length) && i != m.nPieces - 1)
            return false;
    }
    return true;
}

double LyingLoss(const MakeUpDef& makeUp, double height2, const SeabedDef* seabed, double slope)
{
    const double length = makeUp.FixedLength();
    double heaviest = 0.0;
    for (int i = 0; i < makeUp.nPieces; ++i)
        heaviest = std::max(heaviest, makeUp.Piece[i].Weight);
    double lowest = std::min(0.0, slope * length);
    if (seabed)
    {
        lowest = seabed->HeightAt(length);
        for (size_t i = 0; i < seabed->X.size() && i < seabed->Y.size() && seabed->X[i] <= length; ++i)
            lowest = std::min(lowest, seabed->Y[i]);
    }
    return heaviest * std::max(0.0, height2 - lowest);
}

bool SeveralShapes(const MakeUpDef& makeUp)
{
    for (int i = 1; i < makeUp.nPieces; ++i)
        if (makeUp.Piece[i].Weight != makeUp.Piece[0].Weight)
            return true;
    return false;
}

namespace
{
// The highest point of f between a and b found by golden sections, stopping at the first that
// reaches zero: where the sampled f peaks below zero a fold may still rise through it between
// the samples. A failed solve (NaN) counts as the lowest.
struct PeakDef
{
    double At = 0.0;
    double Miss = -std::numeric_limits<double>::infinity();
};

template <typename F> PeakDef ClimbPeak(F&& f, double a, double b)
{
    constexpr int kGoldenPasses = 40;
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    PeakDef peak;
    const auto value = [&](double x) {
        const double v = f(x);
        const double kept = std::isnan(v) ? -std::numeric_limits<double>::infinity() : v;
        if (kept > peak.Miss)
        {
            peak.At = x;
            peak.Miss = kept;
        }
        return kept;
    };
    double x1 = b - ratio * (b - a), x2 = a + ratio * (b - a);
    double f1 = value(x1), f2 = value(x2);
    // Near its top a smooth peak rises less each pass: once three passes (the bracket a quarter
    // as wide) lift it by less than a thousandth of its depth below zero it will not reach zero.
    double best[3] = {peak.Miss, peak.Miss, peak.Miss};
    for (int pass = 0; pass < kGoldenPasses && peak.Miss < 0.0; ++pass)
    {
        if (pass >= 6 && peak.Miss - best[pass % 3] < -1e-3 * peak.Miss)
            break;
        best[pass % 3] = peak.Miss;
        if (f1 < f2)
        {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = a + ratio * (b - a);
            f2 = value(x2);
        }
        else
        {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = b - ratio * (b - a);
            f1 = value(x1);
        }
    }
    return peak;
}

// The least root of f between a (f < 0) and b (f >= 0): a fold's three roots may share one
// bracket, so the bracket is cut into even pieces, twice, down to the first that changes sign.
template <typename F> double FirstRoot(F&& f, double a, double b, double fa, double fb, double xtol)
{
    constexpr int kPieces = 4, kCuts = 2;
    for (int cut = 0; cut < kCuts; ++cut)
    {
        double from = a, fFrom = fa;
        for (int i = 1; i < kPieces; ++i)
        {
            const double to = a + (b - a) * i / kPieces;
            const double fTo = f(to);
            if (fTo >= 0.0)
            {
                b = to;
                fb = fTo;
                break;
            }
            if (fTo < 0.0)
            {
                from = to;
                fFrom = fTo;
            }
        }
        a = from;
        fa = fFrom;
    }
    return BrentRoot(f, a, b, fa, fb, xtol);
}

// A root of f between a (f(a) = fa < 0) and b where f has no value (NaN): the last stretch of
// values short of b is closed in on by halving, the root taken where a value there is no longer
// negative (the least there where f `folds`); NaN where none is.
template <typename F> double RootBeforeEnd(F&& f, double a, double b, double fa, double xtol, bool folds)
{
    constexpr int kHalvings = 24;
    for (int i = 0; i < kHalvings && b - a > xtol; ++i)
    {
        const double m = 0.5 * (a + b);
        const double fm = f(m);
        if (fm >= 0.0)
            return folds ? FirstRoot(f, a, m, fa, fm, xtol) : BrentRoot(f, a, m, fa, fm, xtol);
        if (fm < 0.0)
        {
            a = m;
            fa = fm;
        }
        else
        {
            b = m;
        }
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// The least root of f over the increasing points `at`, f(x0) = f0 < 0 before them: the first
// sample where f is no longer negative, narrowed by FirstRoot where f may fold (`folds`); NaN
// where none is. Two roots of a fold may both lie between two samples, so where the sampled f
// peaks (by more than `flat`, the rounding it wanders by where it is all but flat) the peak is
// climbed, and between samples where f comes above `nearZero` the scan goes over four times
// finer samples first (`finer`).
template <typename F>
double ScanForRoot(F&& f, const std::vector<double>& at, double x0, double f0, double xtol, double nearZero,
                   double flat, bool folds, bool finer)
{
    constexpr int kFiner = 4;
    double before = x0, fBefore = f0, from = x0, fFrom = f0;
    // Where the shapes after `from` end has been sought (where f folds, not after x0: its value
    // there may be of a cable that is none of this f's shapes).
    bool endSought = folds;
    for (const double to : at)
    {
        const double fTo = f(to);
        if (fTo >= 0.0)
            return folds ? FirstRoot(f, from, to, fFrom, fTo, xtol) : BrentRoot(f, from, to, fFrom, fTo, xtol);
        // Past the last shape the cable holds (for now): its root may lie short of where it
        // ends. Sought where f's trend from the sample before closes at least half its gap to
        // zero by `to`: shapes of a cable also end far from any root, in holes between samples.
        const bool trendCloses =
            !(before < from) || fFrom + (fFrom - fBefore) / (from - before) * (to - from) >= fFrom / 2.0;
        if (std::isnan(fTo) && fFrom < 0.0 && !endSought && trendCloses)
        {
            endSought = true;
            const double root = RootBeforeEnd(f, from, to, fFrom, xtol, folds);
            if (std::isfinite(root))
                return root;
        }
        if (!(fTo < 0.0))
            continue;
        if (folds && finer && std::max(fFrom, fTo) > nearZero)
        {
            std::vector<double> inside;
            for (int i = 1; i <= kFiner; ++i)
                inside.push_back(i < kFiner ? from + (to - from) * i / kFiner : to);
            const double root = ScanForRoot(f, inside, from, fFrom, xtol, nearZero, flat, true, false);
            if (std::isfinite(root))
                return root;
        }
        if (folds && fFrom - std::max(fBefore, fTo) > flat)
        {
            const PeakDef peak = ClimbPeak(f, before, to);
            if (peak.Miss >= 0.0)
                return FirstRoot(f, before, peak.At, fBefore, peak.Miss, xtol);
        }
        before = from;
        fBefore = fFrom;
        from = to;
        fFrom = fTo;
        endSought = false;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// The root of `miss` next to `hint` (a horizontal tension found before for a seabed like this
// one), by RootFromGuess's secant steps from it within a tenth of it: the miss is smooth there and
// the steps settle in a few. NaN where they leave that reach, a shape ends or they do not settle.
// `rate`, where given, is the miss's slope next to the hint as a search before found it: the first
// step takes it (else a small one measures it), and it takes the last step's.
template <typename F> double RootNear(F&& miss, double hint, double tension, double* rate = nullptr)
{
    constexpr double kReach = 0.1;
    double slope = rate && std::isfinite(*rate) ? *rate : std::numeric_limits<double>::quiet_NaN();
    double root = 0.0;
    const double tol = 1e-9 * tension;
    // The top tension mostly grows with the horizontal one; next to a fold it may fall.
    if (!RootFromGuess(miss, hint, (1.0 - kReach) * hint, (1.0 + kReach) * hint, true, 1e-12 * hint, root,
                       slope, tol, true))
        return std::numeric_limits<double>::quiet_NaN();
    if (rate && std::isfinite(slope))
        *rate = slope;
    return root;
}

// RootNear on each branch the search can take: where support 2 hangs, of the cable hanging
// clear and the one come down onto the seabed the one of less tension (as Solve takes them),
// the search left on its branch; NaN where neither is found.
template <typename F>
double RootNearOnBranches(CChainSearch& search, F&& miss, double hint, double tension, double* rate)
{
    if (!search.Hanging())
        return RootNear(miss, hint, tension, rate);
    double H = std::numeric_limits<double>::quiet_NaN();
    CChainSearch::BRANCH branch = CChainSearch::BRANCH_ANY;
    double taken = rate ? *rate : 0.0;
    for (const CChainSearch::BRANCH b : {CChainSearch::BRANCH_DOWN, CChainSearch::BRANCH_CLEAR})
    {
        search.SetBranch(b);
        double own = rate ? *rate : 0.0;
        const double root = RootNear(miss, hint, tension, rate ? &own : nullptr);
        if (std::isfinite(root) && !(root >= H))
        {
            H = root;
            branch = b;
            taken = own;
        }
    }
    search.SetBranch(branch);
    if (rate)
        *rate = taken;
    return H;
}

// The horizontal tensions at support 2 Solve samples, in order: one (the tension itself) where
// the cable has one shape, else tenfold steps up to a hundredth of the tension and then 24 even
// ones; over a seabed or slope also the most support 2 can take above the cable's lowest point.
std::vector<double> TensionSamples(const MakeUpDef& makeUp, double tension, double height1, double height2,
                                   double distance, const SeabedDef* seabed, double slope, bool several)
{
    constexpr int kEven = 24, kSmall = 7;
    const int samples = several ? kSmall + kEven : 1;
    std::vector<double> at;
    for (int i = 1; i <= samples; ++i)
    {
        double to = tension;
        if (i < samples && i <= kSmall)
            to = tension * std::pow(10.0, -9.0 + 7.0 * i / kSmall);
        else if (i < samples)
            to = tension * (0.01 + 0.99 * (i - kSmall) / kEven);
        at.push_back(to);
    }
    if (seabed || slope != 0.0)
    {
        // Where support 2 stands above the cable's lowest point the tension there may pass the
        // one at support 1 by as much as the heaviest section weighs over the rise.
        double heaviest = 0.0, lowest = std::min(0.0, height1);
        for (int i = 0; i < makeUp.nPieces; ++i)
            heaviest = std::max(heaviest, makeUp.Piece[i].Weight);
        if (seabed)
        {
            for (const double y : seabed->Y)
                lowest = std::min(lowest, y);
        }
        else if (distance >= 0.0)
        {
            lowest = std::min(lowest, slope * distance);
        }
        const double beyond = tension + heaviest * std::max(0.0, height2 - lowest);
        if (beyond > tension * (1.0 + 1e-9))
            at.push_back(beyond);
    }
    return at;
}

// Lying down a slope towards support 1 the cable loses tension as it goes, and the seabed holds
// it by none: under too little tension at support 2 it cannot lie there at all. The search then
// starts from the least that holds it: the least of the samples `at` with a shape, found by
// halving over them (under more tension at support 2 the cable lies as far as it did, and
// further), then closed in on from below to `from` (its miss `fFrom`); `at` keeps the samples
// past it. False where no sample has a shape.
template <typename F>
bool FromLeastShape(F&& miss, std::vector<double>& at, double tension, double& from, double& fFrom)
{
    size_t first = at.size() - 1;
    double fFirst = miss(at[first]);
    if (std::isnan(fFirst))
        return false;
    for (std::ptrdiff_t none = -1, some = static_cast<std::ptrdiff_t>(first); some - none > 1;)
    {
        const std::ptrdiff_t mid = none + (some - none) / 2;
        const double fMid = miss(at[static_cast<size_t>(mid)]);
        if (std::isnan(fMid))
        {
            none = mid;
        }
        else
        {
            some = mid;
            first = static_cast<size_t>(mid);
            fFirst = fMid;
        }
    }
    // Past the least, a shape under less tension at support 1 than asked for, if any.
    double lo = first > 0 ? at[first - 1] : from, hi = at[first];
    from = hi;
    fFrom = fFirst;
    for (int i = 0; i < kBracketDoublings && !(fFrom < 0.0) && hi - lo > 1e-3 * hi; ++i)
    {
        const double mid = 0.5 * (lo + hi), fMid = miss(mid);
        (std::isnan(fMid) ? lo : hi) = mid;
        if (fMid < 0.0)
        {
            from = mid;
            fFrom = fMid;
        }
    }
    at.erase(at.begin(), at.begin() + static_cast<std::ptrdiff_t>(first));
    while (!at.empty() && at.front() <= from)
        at.erase(at.begin());
    if (at.empty())
        at.push_back(tension);
    return true;
}

// Steps of the horizontal tension from next to none up to the top tension: doubling up to a
// twenty-fifth of it, then by that much.
constexpr int kDroopSteps = 64;

constexpr double kDroopEven = 25.0;

// The least horizontal tension, stepping up from `from` to `tension`, under which the cable falls
// short of the top tension (`miss` below 0), into `from` with its miss `fFrom`; false where none
// does. Where a step passes from no shape straight to one above the tension, the shapes begin
// between the two, and those next to where they begin are halved in on first.
template <typename F> bool FallsShort(F&& miss, double tension, double& from, double& fFrom)
{
    double before = from, fBefore = fFrom;
    const auto found = [&](double at, double f) {
        from = at;
        fFrom = f;
        return true;
    };
    for (int i = 0; i < kDroopSteps && before < tension; ++i)
    {
        const double next = std::min(before + std::min(before, tension / kDroopEven), tension);
        const double fNext = miss(next);
        if (fNext < 0.0)
            return found(next, fNext);
        if (std::isnan(fBefore) && fNext >= 0.0)
        {
            double lo = before, hi = next;
            for (int k = 0; k < kBracketDoublings && hi - lo > 1e-6 * hi; ++k)
            {
                const double mid = 0.5 * (lo + hi), fMid = miss(mid);
                if (fMid < 0.0)
                    return found(mid, fMid);
                (std::isnan(fMid) ? lo : hi) = mid;
            }
        }
        before = next;
        fBefore = fNext;
    }
    return false;
}

// Whether Solve can be asked for this cable at all, with the supports brought up onto the seabed
// where they stand below it: a make-up that weighs, a free section where (and only where) the
// span is given, and a cable of fixed sections long enough to reach from one support to the other.
bool SolvableByTension(const MakeUpDef& makeUp, double tension, double& height1, double& height2,
                       double distance, const SeabedDef* seabed, double slope)
{
    if (!Usable(makeUp, tension, height1, height2) || !std::isfinite(slope))
        return false;
    // A support below the seabed stands on it.
    height1 = std::max(height1, seabed || slope != 0.0 ? -kRunaway : 0.0);
    height2 = seabed ? std::max(height2, seabed->HeightAt(0.0)) : std::max(height2, 0.0);
    const bool byDistance = distance >= 0.0;
    if (byDistance != makeUp.HasFree() || (byDistance && !(distance > 0.0 && std::isfinite(distance))))
        return false;
    // Too short to reach from one support to the other.
    return byDistance || makeUp.FixedLength() > std::fabs(height1 - height2);
}

// The widest a catenary of one weight w spans from its lowest point up to where its tension is
// T: a·acosh(T/(w·a)) for a = H/w, at most this share of T/w (where T/(w·a) is about 1.81).
constexpr double kWidestHalf = 0.6628;

// Whether a cable of one weight w hangs clear of the seabed under every horizontal tension and
// still cannot span the distance: under the top tension T it comes no lower than T/w below
// support 1, and where the seabed between the supports stands below that all the way it spans
// no more than two such halves, each reaching up to a support. Told at once: the search would
// lay the cable over every point under every tension it tries before it gave up.
bool HangsShortOfSpan(const MakeUpDef& makeUp, double tension, double height1, double height2,
                      double distance, const SeabedDef* seabed)
{
    if (!seabed || !(distance > 0.0) || SeveralShapes(makeUp) || seabed->X.size() != seabed->Y.size())
        return false;
    const double weight = makeUp.Piece[0].Weight;
    if (!(weight > 0.0))
        return false;
    const double below1 = tension / weight, below2 = below1 - (height1 - height2);
    double highest = std::max(seabed->HeightAt(0.0), seabed->HeightAt(distance));
    for (size_t i = 0; i < seabed->X.size() && seabed->X[i] < distance; ++i)
        highest = std::max(highest, seabed->Y[i]);
    const double lowest = height1 - below1;
    return highest < lowest - 1e-9 * (1.0 + std::fabs(lowest)) &&
           distance > kWidestHalf * (below1 + std::max(0.0, below2)) * (1.0 + 1e-6);
}

// Of the cable hanging clear of the seabed from support 2 and the one come down onto it, the
// least horizontal tension of either, `least` finding the least root on the branch the search
// is set to; the second is searched no further than the first's (the samples `at`, which `least`
// reads, cut there). The search is left on the branch taken.
template <typename L, typename F>
double LeastOnBranches(CChainSearch& search, L&& least, F&& miss, std::vector<double>& at, bool several)
{
    search.SetBranch(CChainSearch::BRANCH_DOWN);
    const double down = least();
    search.SetBranch(CChainSearch::BRANCH_CLEAR);
    while (std::isfinite(down) && at.size() > 1 && at[at.size() - 2] > down)
        at.pop_back();
    if (std::isfinite(down))
        at.back() = std::min(at.back(), down * (1.0 + 1e-9));
    // Under less horizontal tension the cable sags further: where it cannot hang clear of the
    // seabed at the least tension that brings it down onto it, it hangs clear under none.
    const bool clearBelowDown = !std::isfinite(down) || several || !std::isnan(miss(at.back()));
    double H = clearBelowDown ? least() : std::numeric_limits<double>::quiet_NaN();
    if (std::isfinite(down) && !(H <= down))
    {
        H = down;
        search.SetBranch(CChainSearch::BRANCH_DOWN);
    }
    return H;
}

// The miss's slope at the root H the search solved last, for a search over much this seabed to
// step from: a millionth of H on, then back to H itself. False where H's cable is lost on the
// way back.
template <typename F> bool MeasureRate(CChainSearch& search, F&& miss, double H, double tension, double& rate)
{
    const double step = H * 1e-6, at = search.TopTension() - tension, on = miss(H + step);
    if (std::isfinite(on) && on != at)
        rate = (on - at) / step;
    return search.SolveFor(H);
}
} // namespace

ChainSolutionDef Solve(const MakeUpDef& makeUp, double tension, double height1, double height2,
                       double distance, const SeabedDef* seabed, double slope, double hint, double* rate)
{
    ChainSolutionDef solution;
    if (!SolvableByTension(makeUp, tension, height1, height2, distance, seabed, slope) ||
        HangsShortOfSpan(makeUp, tension, height1, height2, distance, seabed))
        return solution;

    CChainSearch search(makeUp, height1, height2, distance, tension, seabed, slope);
    search.TryMany(tension);
    const auto miss = [&](double H) {
        if (!search.SolveFor(H))
            return std::numeric_limits<double>::quiet_NaN();
        return search.TopTension() - tension;
    };
    // Next to the cable over the seabed's outline lies the one over the seabed itself; where
    // none is found there, the whole search is made.
    if (hint > 0.0 && std::isfinite(hint))
    {
        const double H = RootNearOnBranches(search, miss, hint, tension, rate);
        if (std::isfinite(H) && search.SolveFor(H) &&
            std::fabs(search.TopTension() - tension) <= 1e-6 * tension)
            return Settled(search, makeUp, H, height1, height2);
        search.SetBranch(CChainSearch::BRANCH_ANY);
    }
    // Every shape that holds the tension is a root of the top tension less the tension, over
    // horizontal tensions from nothing up to the tension itself; the cable takes the least (see
    // CableChain.h). Where the top tension only grows with the horizontal one there is one root.
    // Elsewhere the horizontal tensions are sampled (ScanForRoot), the first change of sign
    // being the least root.
    const bool several = SeveralShapes(makeUp);
    double from = tension * 1e-9, fFrom = miss(from);
    std::vector<double> at = TensionSamples(makeUp, tension, height1, height2, distance, seabed, slope, several);
    if (std::isnan(fFrom) && (seabed || slope != 0.0) && !FromLeastShape(miss, at, tension, from, fFrom))
        return solution;
    // Over a hollow deeper below support 1 than the tension can hold the cable up from (a trench
    // under a buoy), the cable under next to no horizontal tension droops into it, and under a
    // little more hangs down into it and back up over its lip: the top tension falls as the
    // horizontal one grows there, and such a shape would be pulled up out of the hollow by the
    // least more tension at support 1. The search then starts from the least horizontal tension
    // whose cable falls short of it (on the branch searched), and the cable is the first shape
    // past it. Of one weight w the cable holds no shape at all under less than w times the rise
    // from support 2 to support 1 (its tension grows by w a metre of rise, and is nowhere below
    // nothing): that refusal is told at once.
    const bool droops =
        seabed && !(fFrom < 0.0) && (several || !(tension < makeUp.Piece[0].Weight * (height1 - height2)));
    if (!(fFrom < 0.0) && !droops)
        return solution; // a tension that cannot hold the cable up
    // A root is a shape that holds the tension: one the search closed in on across a stretch
    // without shapes (come down onto a terrain, between its shapes, or where the whole cable
    // lies and the walk's end is all that is left to reach support 1 with) is none.
    const auto holds = [&](double H) {
        if (!std::isfinite(H))
            return H;
        return std::fabs(miss(H)) <= 1e-6 * tension ? H : std::numeric_limits<double>::quiet_NaN();
    };
    // Near zero: within half the miss of a cable held by next to no horizontal tension.
    const auto least = [&]() {
        double start = from, fStart = fFrom;
        if (droops && !FallsShort(miss, tension, start, fStart))
            return std::numeric_limits<double>::quiet_NaN();
        std::vector<double> past;
        for (const double x : at)
            if (x > start)
                past.push_back(x);
        if (past.empty())
            return std::numeric_limits<double>::quiet_NaN();
        return holds(ScanForRoot(miss, past, start, fStart, tension * 1e-12, fStart / 4.0, 1e-6 * tension,
                                 several, true));
    };
    const double H = search.Hanging() ? LeastOnBranches(search, least, miss, at, several) : least();
    if (!std::isfinite(H) || !search.SolveFor(H) ||
        !(std::fabs(search.TopTension() - tension) <= 1e-6 * tension))
        return solution; // no cable between the supports holds the tension
    if (rate && std::isnan(*rate) && !MeasureRate(search, miss, H, tension, *rate))
        return solution;
    return Settled(search, makeUp, H, height1, height2);
}

// The solution the search settled on for horizontal tension H.
ChainSolutionDef Settled(const CChainSearch& search, const MakeUpDef& makeUp, double H, double height1,
                         double height2)
{
    ChainSolutionDef solution;
    std::vector<StretchDef> walked;
    const WalkDef walk = search.Final(&walked);
    const int recorded = static_cast<int>(walked.size());
    const double span = walk.End.x;
    const double v2 = search.V2();
    solution.bSolved = true;
    solution.Horizontal = H;
    solution.Horizontal1 = walk.End.H;
    solution.Span = span;
    solution.Length = walk.Arc;
    solution.Tension2 = Norm(H, v2);
    solution.bOnSeabed = search.OnSeabed();
    if (solution.bOnSeabed)
    {
        solution.Lying = walk.Lain >= 0.0 ? walk.Lain : std::max(0.0, walk.LiftArc - walk.BottomArc);
        solution.Span1 = span - walk.LiftX;
        solution.Suspended1 = walk.Arc - walk.LiftArc;
    }
    else if (walk.bBottom)
    {
        solution.LowPoint = std::max(0.0, walk.Bottom.y);
        solution.Span1 = span - walk.Bottom.x;
        solution.Suspended1 = walk.Arc - walk.BottomArc;
    }
    else if (v2 <= 0.0)
    {
        // Rising from support 2 all the way: support 2 is the lowest point.
        solution.LowPoint = height2;
        solution.Span1 = span;
        solution.Suspended1 = walk.Arc;
    }
    else
    {
        // Falling all the way to support 1: support 1 is the lowest point.
        solution.LowPoint = height1;
    }
    solution.bRisesFromSupport2 = !solution.bOnSeabed && v2 < 0.0;
    const auto mean = [&](double weighed, double arc, int piece) {
        return arc > 0.0 ? weighed / arc : makeUp.Piece[piece].Weight;
    };
    solution.Weight1 = mean(walk.WeighedAfter, walk.ArcAfter, makeUp.nPieces - 1);
    solution.Weight2 = mean(walk.WeighedBefore, walk.ArcBefore, 0);

    // The stretches in support 1's terms: distances from support 1, in order from it.
    solution.nStretches = recorded;
    solution.Stretch.resize(walked.size());
    for (int i = 0; i < recorded; ++i)
    {
        const StretchDef& w = walked[static_cast<size_t>(recorded - 1 - i)];
        StretchDef& s = solution.Stretch[static_cast<size_t>(i)];
        s.nKind = w.nKind;
        s.From = span - w.To;
        s.To = span - w.From;
        s.Height = w.Height;
        s.ToHeight = w.ToHeight;
        // Walking back from support 2 V > 0 goes down; towards support 2 the same cable rises.
        s.Slope = w.Slope;
        s.A = w.A;
    }
    return solution;
}

CSlackAnchor::CSlackAnchor(const MakeUpDef& makeUp, double height1, double distance, const SeabedDef* seabed,
                           double slope, double scale)
    : m_MakeUp(makeUp), m_Seabed(seabed), m_Slope(slope), m_Height1(height1), m_Distance(distance),
      m_Scale(scale)
{
}

bool CSlackAnchor::CanRunSlack(double target) const
{
    bool rises = !m_Seabed && m_Slope > 0.0;
    // As far out as the cable reaches from the anchor: its span, or its length; past the
    // seabed's points their last piece goes on. Where that piece rises past support 1, the
    // cable, above the seabed all the way to support 1, ends before the seabed there passes
    // support 1's height (a steep last piece, a rough seabed's step, would otherwise stand in
    // for heights kilometres up that no cable reaches).
    double out = std::max(m_Distance, m_MakeUp.FixedLength());
    if (m_Seabed && m_Seabed->X.size() >= 2 && m_Seabed->X.size() == m_Seabed->Y.size())
    {
        const size_t n = m_Seabed->X.size();
        const double run = m_Seabed->X[n - 1] - m_Seabed->X[n - 2];
        const double rise = m_Seabed->Y[n - 1] - m_Seabed->Y[n - 2];
        if (run > 0.0 && rise > 0.0)
            out = std::min(out,
                           m_Seabed->X[n - 1] + std::max(0.0, m_Height1 - m_Seabed->Y[n - 1]) * run / rise);
    }
    double lowest = std::min(HeightAt(0.0), HeightAt(out));
    double highest = std::max({m_Height1, HeightAt(0.0), HeightAt(out)});
    if (m_Seabed && m_Seabed->X.size() == m_Seabed->Y.size())
    {
        const std::vector<double>& X = m_Seabed->X;
        const std::vector<double>& Y = m_Seabed->Y;
        for (size_t i = 0; i < Y.size(); ++i)
        {
            rises = rises || (i > 0 && Y[i] > Y[i - 1]);
            if (X[i] <= out)
            {
                lowest = std::min(lowest, Y[i]);
                highest = std::max(highest, Y[i]);
            }
        }
    }
    // From the slack point at y0 the pieces' joints at y1, y2 ... up to support 1 at yk, support 1
    // holds w1 (y1 - y0) + w2 (y2 - y1) + ... + wk (yk - yk-1) = wk yk - w1 y0 + the sum of
    // (wi - wi+1) yi: at most the span of heights times the last piece's weight and each fall of
    // weight from one piece to the next (all joints high where the weight falls past them, low
    // where it rises). The sum of the weights bounds that too, but over a make-up lightening
    // towards the fairlead only the heaviest piece's weight counts.
    double weights = m_MakeUp.nPieces > 0 ? m_MakeUp.Piece[m_MakeUp.nPieces - 1].Weight : 0.0;
    for (int i = 0; i + 1 < m_MakeUp.nPieces; ++i)
        weights += std::max(0.0, m_MakeUp.Piece[i].Weight - m_MakeUp.Piece[i + 1].Weight);
    return rises && !(target > weights * (highest - lowest) * (1.0 + 1e-9));
}

ChainSolutionDef CSlackAnchor::Solve(double target, bool byHorizontal)
{
    m_Target = target;
    m_ByHorizontal = byHorizontal;
    // The path is asked for at many points (the reach is halved in on): summed once.
    m_PathAt = PointsTo(std::numeric_limits<double>::infinity());
    m_PathAt.pop_back();
    m_Path.assign(1, 0.0);
    for (size_t i = 1; i < m_PathAt.size(); ++i)
        m_Path.push_back(m_Path.back() + Norm(m_PathAt[i] - m_PathAt[i - 1],
                                              HeightAt(m_PathAt[i]) - HeightAt(m_PathAt[i - 1])));
    const double reach = Reach();
    if (!(reach > 0.0))
        return ChainSolutionDef();
    const auto miss = [this](double x) { return Miss(x); };
    // From support 1's side towards the anchor, the first point at which the cable has no
    // tension left: the cable tensioned nearer support 1 (a miss below zero) and no longer
    // there. Near support 1 the cable anchored there may have no shape: where the sample
    // nearer support 1 is of none (or is support 1's side itself), a tensioned stretch may
    // still lie between the two.
    constexpr int kSamples = 16;
    enum ABOVE
    {
        ABOVE_UNKNOWN,
        ABOVE_TENSIONED,
        ABOVE_NONE,
        ABOVE_SLACK
    };
    ABOVE kind = ABOVE_UNKNOWN;
    double above = reach, fAbove = 0.0;
    double x = std::numeric_limits<double>::quiet_NaN();
    for (int i = kSamples - 1; i >= 0 && std::isnan(x); --i)
    {
        const double at = reach * i / kSamples, f = miss(at);
        if (f >= 0.0 && kind == ABOVE_TENSIONED)
            x = BrentRoot(miss, at, above, f, fAbove, 1e-10 * (1.0 + reach));
        else if (f >= 0.0 && kind != ABOVE_SLACK)
            x = TensionedBefore(at, f, above);
        kind = f < 0.0 ? ABOVE_TENSIONED : f >= 0.0 ? ABOVE_SLACK : ABOVE_NONE;
        above = at;
        fAbove = f;
    }
    if (std::isnan(x) || !Anchor(x) || !m_Search->SolveFor(Least()))
        return ChainSolutionDef();
    if (!(std::fabs(Reached() - m_Target) <= 1e-6 * m_Target))
        return ChainSolutionDef();
    return Laid(x, Settled(*m_Search, m_Rest, Least(), m_RestHeight1, m_RestHeight2));
}

inline std::vector<double> CSlackAnchor::PointsTo(double x) const
{
    std::vector<double> at{0.0};
    if (m_Seabed)
    {
        for (const double p : m_Seabed->X)
            if (p > 0.0 && p < x)
                at.push_back(p);
    }
    at.push_back(x);
    return at;
}

double CSlackAnchor::PathTo(double x) const
{
    // The last point short of x, the anchor's at least.
    const size_t j =
        static_cast<size_t>(std::lower_bound(m_PathAt.begin() + 1, m_PathAt.end(), x) - m_PathAt.begin()) - 1;
    return m_Path[j] + Norm(x - m_PathAt[j], HeightAt(x) - HeightAt(m_PathAt[j]));
}

double CSlackAnchor::Reach() const
{
    if (m_Distance >= 0.0)
        return m_Distance;
    const double total = m_MakeUp.FixedLength();
    double lo = 0.0, hi = total;
    for (int i = 0; i < kBracketDoublings && hi - lo > 1e-12 * total; ++i)
    {
        const double mid = 0.5 * (lo + hi);
        (PathTo(mid) < total ? lo : hi) = mid;
    }
    return lo;
}

inline bool CSlackAnchor::Anchor(double x)
{
    m_Search.reset();
    m_X = x;
    m_Slack = PathTo(x);
    m_Rest = MakeUpDef();
    double start = 0.0;
    for (int k = 0; k < m_MakeUp.nPieces; ++k)
    {
        const PieceDef& p = m_MakeUp.Piece[k];
        const double end = start + p.Length;
        if (end > m_Slack)
            m_Rest.Add(p.Weight, end - std::max(start, m_Slack));
        start = end;
    }
    if (m_Rest.nPieces == 0)
        return false;
    const double distance = m_Distance >= 0.0 ? m_Distance - x : -1.0;
    if (m_Distance >= 0.0 && !(distance > 0.0))
        return false;
    if (m_Seabed)
    {
        m_Bed = SeabedDef();
        m_Bed.X.push_back(0.0);
        m_Bed.Y.push_back(HeightAt(x));
        for (size_t i = 0; i < m_Seabed->X.size(); ++i)
        {
            if (m_Seabed->X[i] > x)
            {
                m_Bed.X.push_back(m_Seabed->X[i] - x);
                m_Bed.Y.push_back(m_Seabed->Y[i]);
            }
        }
        // Past its last point the seabed's last piece goes on.
        if (m_Bed.X.size() < 2)
        {
            m_Bed.X.push_back(1.0);
            m_Bed.Y.push_back(HeightAt(x + 1.0));
        }
        m_RestHeight1 = m_Height1;
        m_RestHeight2 = m_Bed.Y[0];
    }
    else
    {
        m_RestHeight1 = m_Height1 - m_Slope * x;
        m_RestHeight2 = 0.0;
    }
    if (m_Distance < 0.0 && !(m_Rest.FixedLength() > std::fabs(m_RestHeight1 - m_RestHeight2)))
        return false;
    m_Search = std::make_unique<CChainSearch>(m_Rest, m_RestHeight1, m_RestHeight2, distance, m_Scale,
                                              m_Seabed ? &m_Bed : nullptr, m_Slope, nullptr, false);
    m_Search->TryMany(m_Scale);
    return true;
}

double CSlackAnchor::Miss(double x)
{
    if (!Anchor(x) || !m_Search->SolveFor(Least()))
        return std::numeric_limits<double>::quiet_NaN();
    return Reached() - m_Target;
}

inline double CSlackAnchor::TensionedBefore(double slack, double fSlack, double none)
{
    constexpr int kHalvings = 20;
    for (int i = 0; i < kHalvings; ++i)
    {
        const double mid = 0.5 * (slack + none), f = Miss(mid);
        if (f < 0.0)
            return BrentRoot([this](double x) { return Miss(x); }, slack, mid, fSlack, f,
                             1e-10 * (1.0 + none));
        if (std::isnan(f))
        {
            none = mid;
        }
        else
        {
            slack = mid;
            fSlack = f;
        }
    }
    return std::numeric_limits<double>::quiet_NaN();
}

ChainSolutionDef CSlackAnchor::Laid(double x, ChainSolutionDef rest) const
{
    if (!rest.bSolved)
        return rest;
    ChainSolutionDef s = rest;
    const double lift = m_Seabed ? 0.0 : m_Slope * x; // the rest's heights are from the slack point's
    for (StretchDef& stretch : s.Stretch)
    {
        stretch.Height += lift;
        stretch.ToHeight += lift;
    }
    s.Span = rest.Span + x;
    s.Length = rest.Length + m_Slack;
    if (!rest.bOnSeabed)
    {
        s.Span1 = rest.Span;
        s.Suspended1 = rest.Length;
        s.Lying = 0.0;
    }
    s.Lying += m_Slack;
    s.bOnSeabed = true;
    s.LowPoint = 0.0;
    s.Horizontal = 0.0;
    s.Tension2 = 0.0;
    s.bRisesFromSupport2 = false;
    s.Weight2 = m_MakeUp.Piece[0].Weight;
    const std::vector<double> at = PointsTo(x);
    for (size_t i = at.size() - 1; i > 0; --i)
    {
        StretchDef& lying = s.Stretch.emplace_back();
        lying.nKind = STRETCH_LEVEL;
        lying.From = s.Span - at[i];
        lying.To = s.Span - at[i - 1];
        lying.Height = HeightAt(at[i]);
        lying.ToHeight = HeightAt(at[i - 1]);
        lying.Slope = (lying.ToHeight - lying.Height) / (lying.To - lying.From);
    }
    s.nStretches = static_cast<int>(s.Stretch.size());
    return s;
}

// The horizontal tension at support 1 grows with that at support 2, most often one for one (or
// as the search before found it next to the guess, `rateKept`, which takes this one's): secant
// steps on support 2's `H2`, from where `solveFor` (support 1's less the one asked for, NaN
// where the cable has no shape) gave `f`, each at most a halving or a doubling, halved back
// towards the last where the cable has no shape, bisecting once the root is bracketed and a step
// would leave the bracket, until support 1's is the one asked for to `tol`. Lying down a slope
// towards support 1 the cable gains no tension: where the one asked for is less than lying there
// takes, the steps stop at once. False where no cable is found.
template <typename F>
bool StepToHorizontal(F&& solveFor, double horizontal, double tol, double* rateKept, double& H2, double& f)
{
    double rate = rateKept && *rateKept > 0.0 && std::isfinite(*rateKept) ? *rateKept : 1.0;
    double below = 0.0, above = std::numeric_limits<double>::infinity();
    (f < 0.0 ? below : above) = H2;
    for (int i = 0; i < kScalings && std::fabs(f) > tol; ++i)
    {
        double next = std::clamp(H2 - f / rate, H2 / 2.0, H2 * 2.0);
        if (below > 0.0 && std::isfinite(above) && !(next > below && next < above))
            next = 0.5 * (below + above);
        double fNext = solveFor(next);
        bool halved = false;
        for (int k = 0; k < kScalings && !std::isfinite(fNext) && next != H2; ++k)
        {
            next = 0.5 * (H2 + next);
            fNext = solveFor(next);
            halved = true;
        }
        if (!std::isfinite(fNext))
            return false;
        // Halved in to the edge of the shapes, unbracketed, and further from the tension asked
        // for there: the steps would creep on towards that edge, each halved in further.
        if (halved && (below == 0.0 || !std::isfinite(above)) && (fNext > 0.0) == (f > 0.0) &&
            std::fabs(fNext) >= std::fabs(f))
            break;
        if (fNext != f && (fNext - f) / (next - H2) > 0.0)
            rate = (fNext - f) / (next - H2);
        if (fNext > 0.0 && f > 0.0 && next < H2 && !(next - fNext / rate > 0.0))
            return false;
        // Halved back to H2 itself: no shape on the way, and every step from here would take
        // the same way back (over a rough seabed thousands of lays for nothing).
        const bool stuck = next == H2;
        (fNext < 0.0 ? below : above) = next;
        H2 = next;
        f = fNext;
        if (stuck)
            break;
    }
    if (!(std::fabs(f) <= 1e-6 * horizontal))
        return false;
    if (rateKept)
        *rateKept = rate;
    return true;
}

ChainSolutionDef ByHorizontal(const MakeUpDef& makeUp, double horizontal, double height1, double height2,
                              const SeabedDef* seabed, double slope, double guess, double* rateKept,
                              SearchStartDef* start)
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
    if ((seabed || slope != 0.0) && std::isfinite(f) && std::fabs(f) > tol &&
        !StepToHorizontal(solveFor, horizontal, tol, rateKept, H2, f))
        return ChainSolutionDef();
    if (!(std::fabs(f) <= 1e-6 * horizontal))
        return ChainSolutionDef();
    return Settled(search, makeUp, H2, height1, height2);
}
} // namespace detail
} // namespace cablechain
