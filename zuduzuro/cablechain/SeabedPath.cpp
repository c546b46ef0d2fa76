#include "zuduzuro/cablechain/SeabedPath.h"
#include "zuduzuro/cablechain/Detail.h"

#include "zuduzuro/CableChain.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace cablechain
{
namespace detail
{
namespace
{
// Seabed pieces compared one by one with a trial cable that passes near them; larger runs are
// first compared by their highest point. A recompute tries many cables over hundreds of pieces.
constexpr size_t kBlock = 4;

// What VisitRuns walks with: the curve, the stretch of it looked at and the pieces beneath, and
// the curve's heights at the last few points asked (a run shares its ends with the runs inside
// it, and each piece its start with the end of the one before).
template <typename F> class CRunVisitor
{
public:
    CRunVisitor(const SeabedPathDef& bed, const CurveDef& c, double a, double b, size_t first,
                const double& cap, F& take)
        : m_Bed(bed), m_C(c), m_A(a), m_B(b), m_Cap(cap), m_Take(take)
    {
        m_P0 = std::max(first, bed.PieceFrom(first, a));
        m_P1 = bed.PieceFrom(m_P0, b);
    }

    // From the piece the curve starts over, up the tree: on the way up each run to the right is
    // looked into only where the curve may come nearer than the nearest found so far, which
    // mostly lies a few pieces on. Down from the top each level would weigh two runs.
    void Run()
    {
        size_t node = m_Bed.Leaves + m_P0, lo = m_P0, hi = m_P0;
        Visit(node, lo, hi, Least(node, lo, hi));
        for (; node > 1 && hi < m_P1; node /= 2)
        {
            const size_t width = hi - lo + 1;
            if (node % 2 == 0)
            {
                Visit(node + 1, hi + 1, hi + width, Least(node + 1, hi + 1, hi + width));
                hi += width;
            }
            else
            {
                lo -= width;
            }
        }
    }

private:
    double HeightAt(double x)
    {
        for (int i = 0; i < m_nKept; ++i)
            if (m_KeptX[i] == x)
                return m_KeptY[i];
        const double y = m_C.HeightAt(x);
        m_KeptX[m_Next] = x;
        m_KeptY[m_Next] = y;
        m_Next = (m_Next + 1) % kKept;
        m_nKept = std::min(m_nKept + 1, kKept);
        return y;
    }

    // The least the curve may come to the seabed over a run (its pieces within [a, b]): the
    // seabed stands no higher than the run's chord and its height above it, and the cable less
    // the chord is least at an end or where their slopes meet. Infinity for a run outside
    // [a, b]; less than any gap where the last piece goes on past the seabed's last point.
    double Least(size_t node, size_t lo, size_t hi)
    {
        const double none = std::numeric_limits<double>::infinity();
        const size_t q0 = std::max(lo, m_P0), q1 = std::min(hi, m_P1);
        if (q0 > q1)
            return none;
        const double ba = std::max(m_A, m_Bed.X[q0]), bb = std::min(m_B, m_Bed.EndOf(q1));
        if (!(ba <= bb))
            return none;
        if (m_Bed.Last(q1) && bb > m_Bed.X.back())
            return -none;
        const SeabedPathDef::RunDef& run = m_Bed.Run[node];
        const auto above = [&](double x) { return HeightAt(x) - (run.Y0 + run.G * (x - run.X0)); };
        double low = std::min(above(ba), above(bb));
        const double xm = m_C.XForSlopeAsinh(m_Bed.RunAsinh(node));
        if (xm > ba && xm < bb)
            low = std::min(low, above(xm));
        return low - m_Bed.RunAbove(node);
    }

    // Down the tree of the seabed's runs, the run the cable may come nearer first, so that the
    // least gap found soon leaves the rest whole: a run the cable passes higher above than that
    // is not looked into. Where the cable comes near the seabed along much of it (a fine,
    // rough one), in order along it the gap would fall a little at every run.
    void Visit(size_t node, size_t lo, size_t hi, double low)
    {
        if (low >= m_Cap)
            return;
        const size_t q0 = std::max(lo, m_P0), q1 = std::min(hi, m_P1);
        if (q1 - q0 < kBlock)
        {
            TakePieces(q0, q1);
            return;
        }
        const size_t middle = (lo + hi) / 2;
        const double left = Least(2 * node, lo, middle), right = Least(2 * node + 1, middle + 1, hi);
        if (right < left)
        {
            Visit(2 * node + 1, middle + 1, hi, right);
            Visit(2 * node, lo, middle, left);
        }
        else
        {
            Visit(2 * node, lo, middle, left);
            Visit(2 * node + 1, middle + 1, hi, right);
        }
    }

    // Pieces q0..q1 one by one: their ends within [a, b], and where the curve's slope meets theirs.
    void TakePieces(size_t q0, size_t q1)
    {
        const double ba = std::max(m_A, m_Bed.X[q0]), bb = std::min(m_B, m_Bed.EndOf(q1));
        for (size_t q = q0; q <= q1; ++q)
        {
            const double qa = std::max(ba, m_Bed.X[q]), qb = std::min(bb, m_Bed.EndOf(q));
            if (!(qa <= qb))
                continue;
            // A point where two pieces meet counts as the start of the later one.
            m_Take(qa, HeightAt(qa) - m_Bed.LineAt(q, qa), q, qa == m_Bed.X[q]);
            const bool ends = !m_Bed.Last(q) && qb >= m_Bed.X[q + 1];
            m_Take(qb, HeightAt(qb) - m_Bed.LineAt(q, qb), ends ? q + 1 : q, ends);
            // The cable less the straight seabed is convex: least where their slopes meet.
            const double xt = m_C.XForSlopeAsinh(m_Bed.AsinhSlope(q));
            if (xt > qa && xt < qb)
                m_Take(xt, m_C.HeightAt(xt) - m_Bed.LineAt(q, xt), q, false);
        }
    }

    static constexpr int kKept = 4;
    const SeabedPathDef& m_Bed;
    const CurveDef& m_C;
    const double m_A, m_B;
    const double& m_Cap;
    F& m_Take;
    size_t m_P0 = 0, m_P1 = 0;
    double m_KeptX[kKept] = {}, m_KeptY[kKept] = {};
    int m_nKept = 0, m_Next = 0;
};

// Curve c over a <= x <= b against the seabed's pieces from `first` on: `take(x, gap, piece,
// corner)` for every point where the curve may come nearer to the seabed than `cap`, which
// `take` may lower as it goes.
template <typename F>
void VisitRuns(const SeabedPathDef& bed, const CurveDef& c, double a, double b, size_t first,
               const double& cap, F&& take)
{
    if (!(a < b))
        return;
    CRunVisitor<std::remove_reference_t<F>> visitor(bed, c, a, b, first, cap, take);
    visitor.Run();
}
} // namespace

ContactDef Clearance(const SeabedPathDef& bed, const MakeUpDef& m, double H, const StateDef& s, double arc,
                     size_t first, double limitX)
{
    ContactDef best;
    best.Gap = kGapCap;
    // The cable's slope only grows: where none of the seabed ahead rises more steeply than the
    // cable leaves it, the cable stays above it.
    if (first >= bed.Pieces() || bed.SteepestFrom[first] <= -s.V / H)
        return best;
    const double start = bed.X[first];
    const CurveDef* curve = nullptr;
    double bestX = 0.0, bestY = 0.0;
    const CurveDef* bestCurve = nullptr;
    const auto take = [&](double x, double gap, size_t piece, bool corner) {
        if (gap < best.Gap)
        {
            best.Gap = gap;
            bestX = x;
            bestY = gap + bed.LineAt(piece, x);
            bestCurve = curve;
            best.Piece = piece;
            best.bCorner = corner;
        }
    };
    CurveDef curves[kMaxPieces + 1];
    int nCurves = 0;
    Hang(m, H, s, arc, limitX, [&](const StateDef& from, const StateDef& to, double w) {
        CurveDef& c = curves[nCurves < kMaxPieces ? nCurves++ : kMaxPieces];
        c = CurveDef(from, H, w);
        curve = &c;
        // Past where it climbs above the highest of the seabed ahead by the nearest contact
        // found, the curve comes no nearer: over a long seabed the look then ends within the
        // few hundred pieces that matter, not at the section's end km further on.
        const double a = std::max(from.x, start);
        const double top = bed.TopPast(a, limitX, first);
        const double rise = c.XRisingTo(top + best.Gap + 1e-6 * (1.0 + std::fabs(top)));
        VisitRuns(bed, c, a, std::min(to.x, rise + 1e-9 * (1.0 + std::fabs(rise))), first, best.Gap, take);
        // Rising above all the seabed ahead, the cable meets it no more.
        return !(to.V <= 0.0 && to.y - bed.TopPast(to.x, limitX, first) >= best.Gap);
    });
    if (bestCurve)
    {
        best.At.x = bestX;
        best.At.y = bestY;
        best.At.V = -H * bestCurve->SlopeAt(bestX);
    }
    return best;
}

void CClearAhead::Reset(const SeabedPathDef& bed, const MakeUpDef& m, double bound, double limitX)
{
    m_Bed = &bed;
    m_Limit = limitX;
    double lightest = std::numeric_limits<double>::infinity();
    for (int k = 0; k < m.nPieces; ++k)
        if (m.Piece[k].Weight > 0.0)
            lightest = std::min(lightest, m.Piece[k].Weight);
    m_Flattest = bound / lightest;
    m_Usable = m_Flattest > 0.0 && std::isfinite(m_Flattest);
    m_KnownAt.assign(m_Usable ? 2 * bed.Pieces() : 0, 0);
    m_Known.clear();
    m_ClearUpTo.assign(2 * bed.Pieces(), 0.0);
    m_BelowFrom.assign(2 * bed.Pieces(), std::numeric_limits<double>::infinity());
    m_BelowAt.assign(2 * bed.Pieces(), 0);
    m_Below.clear();
}

ContactDef& CClearAhead::BelowAt(size_t key)
{
    if (m_BelowAt[key] == 0)
    {
        m_Below.emplace_back();
        m_BelowAt[key] = static_cast<uint32_t>(m_Below.size());
    }
    return m_Below[m_BelowAt[key] - 1];
}

void CClearAhead::Learn(size_t j, bool atEnd, double A, bool clear, const ContactDef& hit)
{
    const size_t key = 2 * j + (atEnd ? 1 : 0);
    if (key >= m_ClearUpTo.size())
        return;
    if (clear)
        m_ClearUpTo[key] = std::max(m_ClearUpTo[key], A);
    else if (A < m_BelowFrom[key])
    {
        m_BelowFrom[key] = A;
        BelowAt(key) = hit;
    }
}

int CClearAhead::Outcome(size_t j, bool atEnd, double A, double tol, ContactDef& hit)
{
    const size_t key = 2 * j + (atEnd ? 1 : 0);
    if (key >= m_ClearUpTo.size())
        return 0;
    // Where nothing was looked at from there yet the caller's look comes first: over a rough
    // seabed a look under the level's flatter parameter would mostly find it below.
    if (Clear(j, atEnd, A, m_ClearUpTo[key] > 0.0 || std::isfinite(m_BelowFrom[key])))
        return 1;
    if (!std::isfinite(m_BelowFrom[key]))
        return 0;
    const ContactDef& below = BelowAt(key);
    if (A >= m_BelowFrom[key])
    {
        hit = below;
        return -1;
    }
    // A steeper cable stands higher, but a search's next tension leaves its parameter
    // nearly the same: where it still passes below the seabed at the point where a flatter
    // one did, by more than the look's tolerance, the look would find it below too.
    if (Leaving(j, atEnd, A).HeightAt(below.At.x) - m_Bed->LineAt(below.Piece, below.At.x) < -tol)
    {
        m_BelowFrom[key] = A;
        hit = below;
        return -1;
    }
    return 0;
}

bool CClearAhead::Clear(size_t j, bool atEnd, double A, bool look)
{
    if (!m_Usable || !(A > 0.0 && A <= m_Flattest) || j >= m_Bed->Pieces() || (atEnd && m_Bed->Last(j)))
        return false;
    if (A <= m_ClearUpTo[2 * j + (atEnd ? 1 : 0)])
        return true;
    // The steepest level still no steeper than A.
    const int level = std::min(kLevels - 1, static_cast<int>(std::floor(std::log2(m_Flattest / A))));
    const double levelA = std::ldexp(m_Flattest, -level);
    if (!(levelA >= A))
        return false;
    const size_t key = 2 * j + (atEnd ? 1 : 0);
    if (m_KnownAt[key] == 0)
    {
        m_Known.resize(m_Known.size() + kLevels, kUnknown);
        m_KnownAt[key] = static_cast<uint32_t>(m_Known.size() / kLevels);
    }
    int8_t& known = m_Known[(m_KnownAt[key] - 1) * kLevels + static_cast<size_t>(level)];
    // No flatter cable than one found below is clear.
    if (known == kUnknown && levelA >= m_BelowFrom[key])
        known = kNotKnown;
    if (known == kUnknown && look)
        known = Look(j, atEnd, levelA) ? kClear : kNotKnown;
    return known == kClear;
}

bool CClearAhead::ClearAt(size_t j, bool atEnd, double A)
{
    if (Clear(j, atEnd, A))
        return true;
    if (!m_Usable || !(A > 0.0) || !std::isfinite(A) || j >= m_Bed->Pieces() || (atEnd && m_Bed->Last(j)))
        return false;
    const size_t key = 2 * j + (atEnd ? 1 : 0);
    if (A >= m_BelowFrom[key])
        return false;
    const bool clear = Look(j, atEnd, A);
    if (clear)
        m_ClearUpTo[key] = std::max(m_ClearUpTo[key], A);
    return clear;
}

double CClearAhead::Reach(size_t j, bool atEnd, double A, double back) const
{
    double x0 = 0.0, y0 = 0.0;
    const double top = TopAhead(j, atEnd, x0, y0);
    if (!std::isfinite(top))
        return std::numeric_limits<double>::infinity();
    const double g = m_Bed->Slope(j);
    return A * (std::sinh(std::asinh(Climbing(g, top - y0, A)) + back / A) - g);
}

inline double CClearAhead::TopAhead(size_t j, bool atEnd, double& x0, double& y0) const
{
    x0 = m_Bed->X[atEnd ? j + 1 : j];
    y0 = m_Bed->Y[atEnd ? j + 1 : j];
    return m_Bed->TopPast(x0, m_Limit, atEnd ? j + 1 : j);
}

inline double CClearAhead::Climbing(double g, double h, double A)
{
    const double c = std::max(0.0, h) / A + Norm(1.0, g);
    return std::max({g, 0.0, c > 1.0 ? std::sqrt((c - 1.0) * (c + 1.0)) : 0.0});
}

inline CurveDef CClearAhead::Leaving(size_t j, bool atEnd, double A) const
{
    const SeabedPathDef& bed = *m_Bed;
    CurveDef c;
    c.X0 = bed.X[atEnd ? j + 1 : j];
    c.Y0 = bed.Y[atEnd ? j + 1 : j];
    c.M0 = bed.Slope(j);
    c.C0 = Norm(1.0, c.M0);
    c.U0 = bed.AsinhSlope(j);
    c.A = A;
    return c;
}

inline bool CClearAhead::Look(size_t j, bool atEnd, double A) const
{
    const SeabedPathDef& bed = *m_Bed;
    const double g = bed.Slope(j);
    const size_t first = !atEnd ? j + 1 : bed.Slope(j + 1) <= g ? j + 2 : j + 1;
    if (first >= bed.Pieces() || bed.SteepestFrom[first] <= g)
        return true;
    double x0 = 0.0, y0 = 0.0;
    const double top = TopAhead(j, atEnd, x0, y0);
    if (!std::isfinite(top))
        return false;
    const CurveDef c = Leaving(j, atEnd, A);
    const double to = std::min(m_Limit, x0 + A * (std::asinh(Climbing(g, top - y0, A)) - c.U0));
    double cap = 0.0;
    VisitRuns(bed, c, std::max(x0, bed.X[first]), to, first, cap, [&](double, double gap, size_t, bool) {
        if (gap < 0.0)
            cap = -std::numeric_limits<double>::infinity();
    });
    return cap == 0.0;
}
} // namespace detail
} // namespace cablechain
