// The seabed under the cable as a path of pieces (SeabedPathDef), the clearance of a hanging
// stretch above it (VisitRuns, Clearance) and what is known clear ahead (CClearAhead). Inside the
// cable solver only; the map is in Detail.h.
#pragma once

#include "zuduzuro/cablechain/Detail.h"

#include "zuduzuro/CableChain.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace cablechain
{
namespace detail
{
// Metres of a lying cable's parameter that a change of the seabed's slope by 1 takes: at a
// crest the cable may leave the seabed at any angle between those of the seabed either side,
// and the parameter passes through them there, so that the cable moves without a jump.
constexpr double kCrestPath = 100.0;

// Slopes tried between the two a cable may leave a crest at, where the one leaving at the
// steeper does not show that all of them pass above the seabed (see SteepestLowest).
constexpr int kCrestSlopes = 16;

// A seabed point this near the straight line through its neighbours is on it.
constexpr double kStraight = 1e-9; // m

// The seabed under a cable whose support 2 stands on it, found once for a search: its points
// (two at least: a seabed given by none or one is level), the arc from support 2 to each, its
// runs of pieces and the highest point from each point on.
struct SeabedPathDef
{
    std::vector<double> X;
    std::vector<double> Y;
    std::vector<double> Arc;
    std::vector<double> TopAfter;
    std::vector<double> G;            // each piece's slope
    std::vector<double> SteepestFrom; // the steepest slope of the pieces from each one on
    // Runs of pieces as a binary tree over them (node 1 all of them, node i's halves 2i and
    // 2i + 1, Leaves pieces at the bottom): each run's chord from its first point to its last,
    // and how far its highest point stands above the chord (RunAbove).
    struct RunDef
    {
        double X0 = 0.0, Y0 = 0.0, G = 0.0;
        uint32_t First = 0, Last = 0;
        bool bEmpty = true;
    };
    std::vector<RunDef> Run;
    size_t Leaves = 1;

    explicit SeabedPathDef(const SeabedDef& seabed)
    {
        for (size_t j = 0; j < seabed.X.size() && j < seabed.Y.size(); ++j)
        {
            if (!std::isfinite(seabed.X[j]) || !std::isfinite(seabed.Y[j]) ||
                (!X.empty() && !(seabed.X[j] > X.back())))
                continue;
            // A point on the straight line through its neighbours bends nothing: a plane drawn
            // through hundreds of points is one piece.
            const size_t n = X.size();
            if (n >= 2)
            {
                const double f = (X[n - 1] - X[n - 2]) / (seabed.X[j] - X[n - 2]);
                if (std::fabs(Y[n - 1] - (Y[n - 2] + f * (seabed.Y[j] - Y[n - 2]))) < kStraight)
                {
                    X.back() = seabed.X[j];
                    Y.back() = seabed.Y[j];
                    continue;
                }
            }
            X.push_back(seabed.X[j]);
            Y.push_back(seabed.Y[j]);
        }
        if (X.empty())
        {
            X.push_back(0.0);
            Y.push_back(0.0);
        }
        if (X.size() == 1)
        {
            X.push_back(X[0] + 1.0);
            Y.push_back(Y[0]);
        }
        const size_t n = X.size();
        Arc.assign(n, 0.0);
        for (size_t j = 1; j < n; ++j)
            Arc[j] = Arc[j - 1] + Norm(X[j] - X[j - 1], Y[j] - Y[j - 1]);
        for (size_t j = 0; j + 1 < n; ++j)
            G.push_back((Y[j + 1] - Y[j]) / (X[j + 1] - X[j]));
        m_AsinhSlope.assign(n - 1, std::numeric_limits<double>::quiet_NaN());
        SteepestFrom.assign(n, -std::numeric_limits<double>::infinity());
        for (size_t j = n - 1; j-- > 0;)
            SteepestFrom[j] = std::max(G[j], SteepestFrom[j + 1]);
        while (Leaves < n - 1)
            Leaves *= 2;
        Run.assign(2 * Leaves, RunDef());
        m_RunAsinh.assign(2 * Leaves, std::numeric_limits<double>::quiet_NaN());
        m_RunAbove.assign(2 * Leaves, std::numeric_limits<double>::quiet_NaN());
        for (size_t i = 2 * Leaves; i-- > 1;)
        {
            RunDef& r = Run[i];
            // The run's first and last points.
            size_t a = i - Leaves, b = i - Leaves + 1;
            if (i < Leaves)
            {
                a = Run[2 * i].First;
                b = Run[2 * i + 1].bEmpty ? Run[2 * i].Last : Run[2 * i + 1].Last;
            }
            r.First = static_cast<uint32_t>(a);
            r.Last = static_cast<uint32_t>(b);
            if (a + 1 >= n)
            {
                m_RunAbove[i] = -std::numeric_limits<double>::infinity(); // none: an empty run
                continue;
            }
            r.bEmpty = false;
            b = std::min(b, n - 1);
            r.X0 = X[a];
            r.Y0 = Y[a];
            r.G = (Y[b] - Y[a]) / (X[b] - X[a]);
        }
        TopAfter.assign(n, Y[n - 1]);
        for (size_t j = n - 1; j-- > 0;)
            TopAfter[j] = std::max(Y[j], TopAfter[j + 1]);
    }

    // The asinh of piece j's slope, and of run `node`'s chord: each found as a look first takes
    // it, a search over a rough seabed's many points looking at few of them.
    double AsinhSlope(size_t j) const
    {
        if (std::isnan(m_AsinhSlope[j]))
            m_AsinhSlope[j] = std::asinh(G[j]);
        return m_AsinhSlope[j];
    }
    double RunAsinh(size_t node) const
    {
        if (std::isnan(m_RunAsinh[node]))
            m_RunAsinh[node] = std::asinh(Run[node].G);
        return m_RunAsinh[node];
    }
    // How far run `node`'s highest point stands above its chord, found as a look first takes it
    // (-infinity for an empty run).
    double RunAbove(size_t node) const
    {
        if (std::isnan(m_RunAbove[node]))
        {
            const RunDef& r = Run[node];
            double above = 0.0;
            for (size_t k = r.First, b = std::min<size_t>(r.Last, X.size() - 1); k <= b; ++k)
                above = std::max(above, Y[k] - (r.Y0 + r.G * (X[k] - r.X0)));
            m_RunAbove[node] = above;
        }
        return m_RunAbove[node];
    }

    size_t Pieces() const { return X.size() - 1; }
    bool Last(size_t j) const { return j + 1 >= Pieces(); }
    double Slope(size_t j) const { return G[std::min(j, Pieces() - 1)]; }
    // Point k stands at a crest: the piece it starts falls away more steeply than the one before.
    bool Crest(size_t k) const { return k > 0 && k < Pieces() && Slope(k) < Slope(k - 1); }
    // The piece x lies on, or begins at: the last one past its end, the first before it.
    size_t PieceAt(double x) const
    {
        const auto above = std::upper_bound(X.begin(), X.end(), x);
        const size_t k = above == X.begin() ? 0 : static_cast<size_t>(above - X.begin()) - 1;
        return std::min(k, Pieces() - 1);
    }
    // As PieceAt, sought from piece `hint` on (a piece at or before x's, mostly a few before it):
    // the looks for a curve's contacts go from the piece it starts over to one nearby.
    size_t PieceFrom(size_t hint, double x) const
    {
        if (!(hint < X.size() && X[hint] <= x))
            return PieceAt(x);
        size_t lo = hint, step = 1;
        while (lo + step < X.size() && X[lo + step] <= x)
        {
            lo += step;
            step *= 2;
        }
        const auto above =
            std::upper_bound(X.begin() + static_cast<std::ptrdiff_t>(lo) + 1,
                             X.begin() + static_cast<std::ptrdiff_t>(std::min(lo + step, X.size())), x);
        return std::min(static_cast<size_t>(above - X.begin()) - 1, Pieces() - 1);
    }
    // The height of piece j's line at x.
    double LineAt(size_t j, double x) const { return Y[j] + Slope(j) * (x - X[j]); }
    double HeightAt(double x) const { return LineAt(PieceAt(x), x); }
    // Where piece j ends (the last one goes on).
    double EndOf(size_t j) const { return Last(j) ? std::numeric_limits<double>::infinity() : X[j + 1]; }
    // The highest the seabed stands past x, up to `limitX` (x's piece sought from `hint` on).
    double TopPast(double x, double limitX, size_t hint = 0) const
    {
        const size_t j = PieceFrom(hint, x);
        double top = std::max(LineAt(j, x), j + 1 < X.size() ? TopAfter[j + 1] : Y.back());
        if (Slope(Pieces() - 1) > 0.0)
            top = std::max(top, std::isfinite(limitX) ? HeightAt(limitX)
                                                      : std::numeric_limits<double>::infinity());
        return top;
    }

private:
    mutable std::vector<double> m_AsinhSlope, m_RunAsinh, m_RunAbove;
};

// A stretch of free cable of one weight as a curve of x: the catenary y = Y0 + A (cosh(U0 + d/A)
// − cosh U0), d = x − X0, through (X0, Y0) with slope M0 = sinh U0 there (a straight line for a
// weightless one). Reads its height at any x with one exponential, keeping its precision near X0.
struct CurveDef
{
    double X0 = 0.0, Y0 = 0.0, M0 = 0.0, C0 = 1.0, U0 = 0.0, A = 0.0;

    CurveDef() = default;
    CurveDef(const StateDef& s, double H, double w)
        : X0(s.x), Y0(s.y), M0(-s.V / H), C0(Norm(1.0, M0)), U0(std::asinh(M0)), A(w > 0.0 ? H / w : 0.0)
    {
    }
    double HeightAt(double x) const
    {
        const double d = x - X0;
        if (!(A > 0.0))
            return Y0 + M0 * d;
        // cosh δ − 1 = e²/(2(1 + e)) and sinh δ = e(2 + e)/(2(1 + e)) with e = expm1 δ.
        const double e = std::expm1(std::min(d / A, 700.0)), r = 2.0 * (1.0 + e);
        return Y0 + A * (C0 * e * e / r + M0 * e * (2.0 + e) / r);
    }
    double SlopeAt(double x) const { return A > 0.0 ? std::sinh(U0 + (x - X0) / A) : M0; }
    // Where the slope is sinh u (never, for a line).
    double XForSlopeAsinh(double u) const
    {
        return A > 0.0 ? X0 + A * (u - U0) : std::numeric_limits<double>::quiet_NaN();
    }
    double XForSlope(double g) const { return XForSlopeAsinh(std::asinh(g)); }
    // From where on (X0 at the earliest) the curve stands at h or higher and climbs; infinite
    // where it never does (a line level or falling).
    double XRisingTo(double h) const
    {
        if (!(A > 0.0))
            return M0 > 0.0 ? X0 + std::max(0.0, (h - Y0) / M0) : std::numeric_limits<double>::infinity();
        const double u = std::acosh(std::max(1.0, C0 + (h - Y0) / A));
        return std::isfinite(u) ? std::max(X0, X0 + A * (u - U0)) : std::numeric_limits<double>::infinity();
    }
};

// How near a cable hanging from the seabed comes to it further on: the least height of the
// cable above it (no more than the cap the search starts from), where, and on which piece, at
// its start point (a corner) or inside it.
struct ContactDef
{
    double Gap = 0.0;
    StateDef At;
    size_t Piece = 0;
    bool bCorner = false;
};

// Contacts a takeoff is closed in on by before Brent's method takes over.
constexpr int kContacts = 8;

// Points past a crest where the cable leaving it is first tried to come down.
constexpr size_t kNearCrests = 32;

// Passes over a takeoff's place, its catenary's parameter taken where the last put it.
constexpr int kTakeoffPasses = 8;

// Where a cable leaving from a point (its place or slope there the unknown t) just touches the
// seabed, its gap to the seabed falling from `Clear` (no gap below, FClear, NaN until known) to
// `Under` (FUnder < 0, where it passes below the seabed at `Hit`).
struct ContactSearchDef
{
    double Clear = 0.0, FClear = std::numeric_limits<double>::quiet_NaN();
    double Under = 0.0, FUnder = 0.0;
    ContactDef Hit;

    ContactSearchDef(double clear, double fClear, double under, double fUnder, const ContactDef& hit)
        : Clear(clear), FClear(fClear), Under(under), FUnder(fUnder), Hit(hit)
    {
    }
};

// Closes in contact by contact: `touching(hit)` is the t at which the cable just touches the
// piece or crest that `hit` is on, `contactAt(t)` the cable's nearest contact from t. There the
// cable touches the seabed (the root: true, Hit its landing), or passes below it elsewhere (the
// next contact), or clears it (the search narrowed for Brent's method: false). False too where
// `touching` finds nothing between the two ends. A t touching `first`, where given and found
// between them, is tried before the one touching Hit.
template <typename T, typename C>
bool CloseInOnContact(ContactSearchDef& search, double tol, T&& touching, C&& contactAt, double& root,
                      const ContactDef* first = nullptr)
{
    const auto between = [&](double t) {
        return std::min(search.Clear, search.Under) <= t && t <= std::max(search.Clear, search.Under) &&
               t != search.Under;
    };
    for (int pass = 0; pass < kContacts; ++pass)
    {
        double t = pass == 0 && first ? touching(*first) : std::numeric_limits<double>::quiet_NaN();
        if (!between(t))
            t = touching(search.Hit);
        if (!between(t))
            return false;
        const ContactDef c = contactAt(t);
        if (c.Gap < -tol)
        {
            search.Under = t;
            search.FUnder = c.Gap;
            search.Hit = c;
            continue;
        }
        if (c.Gap <= tol)
        {
            root = t;
            search.Hit = c;
            return true;
        }
        search.Clear = t;
        search.FClear = c.Gap;
        return false;
    }
    return false;
}

// A contact with the seabed higher than this above it is no contact: the searches that use the
// gap only need its sign near its root.
constexpr double kGapCap = 1.0; // m

// The free cable from `s` (`arc` m from support 2) against the seabed's pieces from `first` on,
// up to `limitX`.
ContactDef Clearance(const SeabedPathDef& bed, const MakeUpDef& m, double H, const StateDef& s, double arc,
                     size_t first, double limitX);

// The weight of the make-up's section `arc` m from support 2, and where (m from support 2) that
// section ends; false past the make-up's end.
inline bool SectionAt(const MakeUpDef& m, double arc, double& weight, double& end)
{
    end = 0.0;
    for (int k = 0; k < m.nPieces; ++k)
    {
        end += m.Piece[k].Length;
        if (arc < end)
        {
            weight = m.Piece[k].Weight;
            return true;
        }
    }
    return false;
}

// The free cable from `s` (`arc` m from support 2) as curves of x, each over its own run, up to
// `limitX` or the make-up's end.
struct HungDef
{
    CurveDef Curve;
    double From = 0.0, To = 0.0;
};

// One curve a section at most: the searches that land a cable hang it dozens of times a lay.
struct HungCurvesDef
{
    HungDef Hung[kMaxPieces];
    int nHung = 0;

    const HungDef* begin() const { return Hung; }
    const HungDef* end() const { return Hung + nHung; }
};

inline HungCurvesDef HangCurves(const MakeUpDef& m, double H, const StateDef& s, double arc, double limitX)
{
    HungCurvesDef curves;
    Hang(m, H, s, arc, limitX, [&](const StateDef& from, const StateDef& to, double w) {
        if (curves.nHung == kMaxPieces)
            return false;
        curves.Hung[curves.nHung++] = HungDef{CurveDef(from, H, w), from.x, to.x};
        return true;
    });
    return curves;
}

// The least height of hung cable above seabed piece q alone, over the piece from `startX` on,
// where (a corner: the piece's start or end point), and the cable's slope there.
struct PieceGapDef
{
    double Gap = std::numeric_limits<double>::infinity();
    double X = 0.0, Y = 0.0, Slope = 0.0;
    bool bAtStart = false, bAtEnd = false;
};

inline PieceGapDef PieceGap(const SeabedPathDef& bed, const HungCurvesDef& curves, size_t q, double startX)
{
    PieceGapDef best;
    const double a0 = std::max(bed.X[q], startX), b0 = bed.EndOf(q);
    for (const HungDef& h : curves)
    {
        const double a = std::max(a0, h.From), b = std::min(b0, h.To);
        if (!(a <= b))
            continue;
        const auto take = [&](double x) {
            const double gap = h.Curve.HeightAt(x) - bed.LineAt(q, x);
            if (gap < best.Gap)
            {
                best.Gap = gap;
                best.X = x;
                best.Y = gap + bed.LineAt(q, x);
                best.Slope = h.Curve.SlopeAt(x);
                best.bAtStart = x == bed.X[q];
                best.bAtEnd = !bed.Last(q) && x >= bed.X[q + 1];
            }
        };
        take(a);
        take(b);
        const double xt = h.Curve.XForSlopeAsinh(bed.AsinhSlope(q));
        if (xt > a && xt < b)
            take(xt);
    }
    return best;
}

// How many pieces from piece k on (a run of the seabed's tree of runs starting at k and ending
// before `limit`, the longest found) the hung cable stands above everywhere, 0 where none: the
// seabed stands no higher than a run's chord and its height above it, and the cable less the
// chord is least at an end of its stretch or where their slopes meet.
inline size_t ClearRun(const SeabedPathDef& bed, const HungCurvesDef& curves, size_t k, size_t limit)
{
    size_t node = bed.Leaves + k, span = 1;
    while (node % 2 == 0 && node > 2 && k + 2 * span <= limit)
    {
        node /= 2;
        span *= 2;
    }
    const auto clear = [&](size_t n, size_t width) {
        const SeabedPathDef::RunDef& run = bed.Run[n];
        const double runAbove = bed.RunAbove(n);
        if (!(runAbove > -std::numeric_limits<double>::infinity()))
            return false;
        const double xa = bed.X[k], xb = bed.X[std::min(k + width, bed.X.size() - 1)];
        for (const HungDef& h : curves)
        {
            const double a = std::max(xa, h.From), b = std::min(xb, h.To);
            if (!(a <= b))
                continue;
            const auto above = [&](double x) { return h.Curve.HeightAt(x) - (run.Y0 + run.G * (x - run.X0)); };
            double low = std::min(above(a), above(b));
            const double xm = h.Curve.XForSlopeAsinh(bed.RunAsinh(n));
            if (xm > a && xm < b)
                low = std::min(low, above(xm));
            if (!(low - runAbove >= 0.0))
                return false;
        }
        return true;
    };
    for (; span > 1; node *= 2, span /= 2)
        if (clear(node, span))
            return span;
    return 0;
}

// Which points of the seabed a lying cable may leave without a look further on. The catenary
// of parameter A leaving the start or the end of a piece tangent to it is followed until it
// stands above all the seabed ahead and climbs (from there on it meets nothing): where it passed
// above the seabed so far, so does every steeper one (a smaller A: its slope grows faster from
// the same start). Found once for a search, for parameters halving down from the flattest the
// search can hang, as laying comes to each piece, so that laying under each tension tried looks
// further on only where the seabed rises ahead.
class CClearAhead
{
public:
    void Reset(const SeabedPathDef& bed, const MakeUpDef& m, double bound, double limitX);

    // What a look from that point found under parameter A: the cable clear of the seabed ahead,
    // or passing below it at `hit`. Every steeper cable is clear where it was, every flatter one
    // passes below where it did.
    void Learn(size_t j, bool atEnd, double A, bool clear, const ContactDef& hit);

    // The look's outcome known without making it: 1 clear, -1 passing below the seabed by more
    // than `tol` (`hit` where a flatter cable did), 0 not known.
    int Outcome(size_t j, bool atEnd, double A, double tol, ContactDef& hit);

    // Leaving piece j tangent to it at its start (`atEnd` false) or its end: the catenary of
    // parameter A passes above the seabed until it climbs above all of it.
    bool Clear(size_t j, bool atEnd, double A, bool look = true);

    // As Clear, and where that is not known, looked at for this very parameter: a cable whose
    // tension grows along the seabed leaves each point under a parameter of its own, seldom one
    // of the levels kept. What is found clear is kept.
    bool ClearAt(size_t j, bool atEnd, double A);

    // The cable that catenary A takes to climb above all the seabed ahead of that point, hung
    // tangent to piece j from `back` m (horizontally) before the point; infinite where it never
    // does (a seabed rising on without end).
    double Reach(size_t j, bool atEnd, double A, double back) const;

private:
    static constexpr int8_t kUnknown = 0, kClear = 1, kNotKnown = 2;
    static constexpr int kLevels = 40;

    // The point (x0, y0) and the highest the seabed stands from it on.
    double TopAhead(size_t j, bool atEnd, double& x0, double& y0) const;

    // The slope at which a catenary A leaving at slope g has climbed h and climbs on.
    static double Climbing(double g, double h, double A);

    // The catenary of parameter A leaving piece j tangent to it at its start or end.
    CurveDef Leaving(size_t j, bool atEnd, double A) const;

    bool Look(size_t j, bool atEnd, double A) const;

    // Where a flatter cable than this one was found below the seabed from that point (key).
    ContactDef& BelowAt(size_t key);

    const SeabedPathDef* m_Bed = nullptr;
    double m_Limit = 0.0, m_Flattest = 0.0;
    bool m_Usable = false;
    // Of the seabed's many points few are looked from: what is known of each level, and where a
    // cable was found below, are kept for those only, each point's place among them in m_KnownAt
    // and m_BelowAt (one past it, 0 for none), so that a search over every point need not fill
    // a table for each.
    std::vector<uint32_t> m_KnownAt, m_BelowAt;
    std::vector<int8_t> m_Known;
    // Learnt from looks: every cable this steep or steeper is clear; this flat or flatter is not.
    std::vector<double> m_ClearUpTo, m_BelowFrom;
    std::vector<ContactDef> m_Below;
};
} // namespace detail
} // namespace cablechain
