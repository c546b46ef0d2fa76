#include "zuduzuro/cablechain/LaidCable.h"
#include "zuduzuro/cablechain/Detail.h"
#include "zuduzuro/cablechain/SeabedPath.h"

#include "zuduzuro/CableChain.h"
#include "zuduzuro/Catenary.h"
#include "zuduzuro/RootFinding.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace cablechain
{
namespace detail
{
bool CLaidCable::Grow(size_t more)
{
    if (m_Done)
        return false;
    Run(Steps.size() + more);
    return true;
}

void CLaidCable::Lay(const SeabedPathDef& bed, const MakeUpDef& m, double H, double limitX, double arcTotal)
{
    Begin(bed, m, H, limitX, arcTotal);
    const double tol = Tolerance();
    const double g0 = bed.Slope(0);
    StateDef s;
    s.y = bed.Y[0];
    s.H = H;
    s.V = -H * g0;
    StartV = -H * g0;
    const auto fromAnchor = [&](double slope) {
        StateDef t = s;
        t.V = -H * slope;
        return Clearance(bed, m, H, t, 0.0, slope >= g0 ? 1 : 0, limitX).Gap;
    };
    if (fromAnchor(g0) < -tol)
    {
        // The anchor lifted onto a rise further on: steeper departures pass above it.
        double lo = g0, hi = std::fabs(g0) + 1.0, fhi = fromAnchor(hi);
        for (int i = 0; fhi < 0.0 && i < 60; ++i)
        {
            lo = hi;
            hi *= 2.0;
            fhi = fromAnchor(hi);
        }
        if (!(fhi >= 0.0))
            return;
        s.V = StartV = -H * BrentRoot(fromAnchor, lo, hi, fromAnchor(lo), fhi, 1e-13 * (1.0 + hi));
        const StateDef anchor = s;
        if (!Bridge(anchor, 0.0, 1, s, m_Arc, m_Piece, m_Corner))
            return;
    }
    else
    {
        m_Arc = 0.0;
        m_Piece = 0;
        m_Corner = false;
    }
    Walk(s);
}

bool CLaidCable::LayFrom(const SeabedPathDef& bed, const MakeUpDef& m, double H, double limitX,
                         double arcTotal, double height2, double scale)
{
    Begin(bed, m, H, limitX, arcTotal);
    FirstV = std::numeric_limits<double>::infinity();
    const double tol = Tolerance();
    StateDef s;
    s.y = height2;
    s.H = H;
    const auto contactAt = [&](double v) {
        StateDef t = s;
        t.V = v;
        return Clearance(bed, m, H, t, 0.0, 0, limitX);
    };
    const auto gap = [&](double v) { return contactAt(v).Gap; };
    double hi = scale;
    ContactDef hit = contactAt(hi);
    for (int i = 0; hit.Gap >= 0.0 && i < kBracketDoublings; ++i)
    {
        hi *= 2.0;
        hit = contactAt(hi);
    }
    double fhi = hit.Gap;
    double lo = -scale, flo = gap(lo);
    for (int i = 0; flo < 0.0 && i < kBracketDoublings; ++i)
    {
        lo *= 2.0;
        flo = gap(lo);
    }
    if (!(fhi < 0.0 && flo >= 0.0))
        return false;
    // Closed in on contact by contact, as a takeoff from a crest (see Run).
    double w = 0.0, sectionEnd = 0.0;
    ContactSearchDef search(lo, flo, hi, fhi, hit);
    const auto touching = [&](const ContactDef& at) {
        return -H * SlopeTouching(
                        s, at, [&](double) { return H / w; }, -search.Under / H, -search.Clear / H);
    };
    if (!(SectionAt(m, 0.0, w, sectionEnd) && w > 0.0 &&
          CloseInOnContact(search, tol, touching, contactAt, FirstV)))
        FirstV = BrentRoot(gap, search.Clear, search.Under, search.FClear, search.FUnder, 1e-7 * scale);
    m_Support = s;
    m_Scale = scale;
    if (!Land(hi, bed.Pieces()))
        return false;
    m_FromSupport = true;
    // The cable must get on from where it came down: where it cannot, it comes down further
    // on (see LandFurther). Settled here, so that StartV holds for every lay of the search.
    Run(2);
    return true;
}

inline bool CLaidCable::Land(double v, size_t chase)
{
    const SeabedPathDef& bed = *m_Bed;
    size_t target = bed.Pieces();
    PieceGapDef landing;
    size_t landed = bed.Pieces();
    LandingDef hold;
    for (size_t pass = 0; pass < 4 * bed.X.size() + 10; ++pass)
    {
        // How far the cable at v passes below the piece chased, where the look along the
        // seabed found it.
        double fTop = std::numeric_limits<double>::quiet_NaN();
        if (chase == bed.Pieces())
        {
            LookAlong(HungAt(v), target, chase, fTop, landing, landed);
            if (chase == bed.Pieces())
                break;
        }
        bool clear = false;
        if (!CloseInOnPiece(chase, fTop, hold, v, clear))
            return false;
        if (clear)
            break;
        target = chase;
        chase = bed.Pieces();
        landed = bed.Pieces();
    }
    if (landed >= bed.Pieces())
        return false;
    LandOn(v, landing, landed);
    return true;
}

inline HungCurvesDef CLaidCable::HungAt(double at) const
{
    StateDef t = m_Support;
    t.V = at;
    return HangCurves(*m_MakeUp, m_H, t, 0.0, m_Limit);
}

inline void CLaidCable::LookAlong(const HungCurvesDef& curves, size_t target, size_t& chase, double& fTop,
                                  PieceGapDef& landing, size_t& landed) const
{
    const SeabedPathDef& bed = *m_Bed;
    const double tol = Tolerance();
    landed = bed.Pieces();
    // Runs of pieces the cable stands clear above are passed whole; never the target nor the
    // last piece, which goes on past the seabed's points.
    const size_t unpruned = std::min(target, bed.Pieces() - 1);
    for (size_t k = bed.PieceAt(0.0); k < bed.Pieces();)
    {
        const size_t skip = k < unpruned ? ClearRun(bed, curves, k, unpruned) : 0;
        if (skip > 0)
        {
            k += skip;
            continue;
        }
        const PieceGapDef g = PieceGap(bed, curves, k, 0.0);
        ++k;
        if (g.Gap < -tol)
        {
            chase = k - 1;
            fTop = g.Gap;
            break;
        }
        if (k - 1 == target)
        {
            landing = g;
            landed = k - 1;
            break;
        }
    }
    // Touching the end of a piece a steeper one follows, or coming down onto a crest more
    // steeply than the piece beyond it rises: the cable passes below the next piece at once,
    // not down yet.
    if (chase == bed.Pieces() && landed < bed.Pieces() && landing.bAtEnd &&
        (bed.Slope(landed + 1) > bed.Slope(landed) || landing.Slope < bed.Slope(landed + 1)))
    {
        chase = landed + 1;
        landed = bed.Pieces();
    }
}

inline bool CLaidCable::CloseInOnPiece(size_t chase, double fTop, LandingDef& hold, double& v,
                                       bool& clear) const
{
    const SeabedPathDef& bed = *m_Bed;
    const double tol = Tolerance(), scale = m_Scale;
    double w = 0.0, sectionEnd = 0.0;
    const double A = SectionAt(*m_MakeUp, 0.0, w, sectionEnd) && w > 0.0 ? m_H / w : 0.0;
    const auto gap = [&](double at) { return PieceGap(bed, HungAt(at), chase, 0.0).Gap; };
    const double top = v;
    if (std::isnan(fTop))
        fTop = gap(top);
    clear = !(fTop < 0.0);
    if (clear)
        return true;
    // Just short of where the cable first touches the seabed, clear of every piece.
    const double lowest = FirstV - 1e-7 * scale;
    if (!hold.bHung)
    {
        hold.AtLowest = HungAt(lowest);
        hold.bHung = true;
    }
    double low = lowest, fLow = PieceGap(bed, hold.AtLowest, chase, 0.0).Gap;
    for (int i = 0; fLow < 0.0 && i < kBracketDoublings; ++i)
    {
        low = low > 0.0 ? -scale : 2.0 * low;
        fLow = gap(low);
    }
    if (!(fLow >= 0.0))
        return false;
    // Hung in one weight down to the piece, the cable touches it at a start known in closed
    // form; Brent's method is left for where that misses (another weight hangs before the
    // piece).
    const double touching = TouchingFromSupport(chase, A);
    if (std::min(low, top) < touching && touching < std::max(low, top) && std::fabs(gap(touching)) <= tol)
    {
        v = touching;
        return true;
    }
    BracketDef bracket;
    v = BrentRoot(gap, low, top, fLow, fTop, 1e-10 * scale, &bracket);
    // Found to its tolerance in V, the root may still pass below the piece by more than the
    // gap's, as the V a metre of gap takes varies: then the end of the last bracket clear of
    // it is the start that comes down onto it (the bracket's first end would be clear of the
    // seabed, touching nothing, and the cable would land nowhere).
    if (bracket.FRoot < -tol)
        v = bracket.FOther >= 0.0 ? bracket.Other : low;
    return true;
}

inline void CLaidCable::LandOn(double v, const PieceGapDef& landing, size_t landed)
{
    const double H = m_H;
    Restart();
    StartV = v;
    StateDef s = m_Support, land;
    s.V = v;
    s.H = H;
    ContactDef c;
    c.Gap = landing.Gap;
    c.At.x = landing.X;
    c.At.y = landing.Y;
    c.At.V = -H * landing.Slope;
    c.Piece = landing.bAtEnd ? landed + 1 : landed;
    c.bCorner = landing.bAtStart || landing.bAtEnd;
    LandAt(s, 0.0, c, land, m_Arc, m_Piece, m_Corner);
    Walk(land);
}

inline bool CLaidCable::LandFurther(const ContactDef& hit)
{
    if (!(hit.Gap < -Tolerance()) || hit.Piece >= m_Bed->Pieces())
        return false;
    const size_t passes = m_Passes;
    const bool landed = Land(StartV, hit.Piece);
    m_Passes = passes;
    return landed;
}

inline void CLaidCable::Begin(const SeabedPathDef& bed, const MakeUpDef& m, double H, double limitX,
                              double arcTotal)
{
    m_Bed = &bed;
    m_MakeUp = &m;
    m_H = H;
    m_Limit = limitX;
    m_ArcTotal = arcTotal;
    m_FromSupport = false;
    Restart();
}

inline StateDef CLaidCable::LyingOn(size_t j, const StateDef& s, double x) const
{
    StateDef t = LyingTo(*m_MakeUp, s, m_Arc, m_Bed->Slope(j), x);
    t.y = m_Bed->LineAt(j, x);
    return t;
}

inline double CLaidCable::SlackAt(size_t j, const StateDef& s, double x) const
{
    const double least = 1e-6 * s.H;
    double lo = s.x, hi = x;
    for (int i = 0; i < kBracketDoublings && hi - lo > 1e-12 * (1.0 + std::fabs(hi)); ++i)
    {
        const double mid = 0.5 * (lo + hi);
        (LyingOn(j, s, mid).H > least ? lo : hi) = mid;
    }
    return lo;
}

inline void CLaidCable::Restart()
{
    Steps.clear();
    Path = 0.0;
    m_ChainFrom = m_ChainUntil = 0;
}

inline void CLaidCable::Push(LaidStepDef::KIND kind, double path, const StateDef& from, const StateDef& to,
                             double arcFrom, double arcTo, double slope)
{
    LaidStepDef step;
    step.Kind = kind;
    step.PathFrom = Path;
    step.PathTo = Path + path;
    step.From = from;
    step.To = to;
    step.ArcFrom = arcFrom;
    step.ArcTo = arcTo;
    step.Slope = slope;
    step.LainTo =
        (Steps.empty() ? 0.0 : Steps.back().LainTo) + (kind == LaidStepDef::LIE ? arcTo - arcFrom : 0.0);
    Steps.push_back(step);
    Path = step.PathTo;
}

inline bool CLaidCable::Bridge(const StateDef& s, double arc, size_t first, StateDef& land, double& landArc,
                               size_t& piece, bool& corner)
{
    const ContactDef c = Clearance(*m_Bed, *m_MakeUp, s.H, s, arc, first, m_Limit);
    if (!(c.Gap < kGapCap))
        return false;
    LandAt(s, arc, c, land, landArc, piece, corner);
    return true;
}

inline void CLaidCable::LandAt(const StateDef& s, double arc, const ContactDef& c, StateDef& land,
                               double& landArc, size_t& piece, bool& corner)
{
    // The arc to the landing, from the hanging cable's own steps.
    double walked = arc;
    Hang(*m_MakeUp, s.H, s, arc, c.At.x, [&](const StateDef& from, const StateDef& to, double w) {
        walked += w == 0.0 ? Norm(to.x - from.x, to.y - from.y) : (from.V - to.V) / w;
        return true;
    });
    land = c.At;
    land.y = m_Bed->LineAt(c.Piece, land.x);
    land.H = s.H; // one along the hanging bridge
    piece = c.Piece;
    corner = c.bCorner;
    if (!corner)
        land.V = -s.H * m_Bed->Slope(piece);
    Push(LaidStepDef::BRIDGE, 0.0, s, land, arc, walked, 0.0);
    landArc = walked;
}

void CLaidCable::Walk(const StateDef& s)
{
    m_S = s;
    m_Done = false;
    m_Passes = 0;
}

void CLaidCable::Run(size_t until)
{
    const SeabedPathDef& bed = *m_Bed;
    const StateDef& s = m_S;
    for (; Steps.size() < until; ++m_Passes)
    {
        if (m_Passes >= 8 * bed.X.size() + 16)
        {
            m_Done = true;
            return;
        }
        if (s.x >= m_Limit || m_Arc >= m_ArcTotal)
        {
            m_Done = true;
            return;
        }
        const size_t j = m_Piece;
        if (!(m_Corner ? OverCrest(j) : LieAlong(j)))
        {
            m_Done = true;
            return;
        }
    }
}

inline bool CLaidCable::OverCrest(size_t j)
{
    const SeabedPathDef& bed = *m_Bed;
    const double tol = Tolerance();
    StateDef& s = m_S;
    const double g = bed.Slope(j);
    // Leaving at the slope V gives: over a crest the slope falls to the piece's own, the
    // tension's size unchanged.
    const double slope = -s.V / s.H;
    m_Corner = false;
    if (slope <= g)
    {
        s = Turned(s, g);
        return true;
    }
    const auto contactAt = [&](double at) {
        const StateDef t = Turned(s, at);
        return Clearance(bed, *m_MakeUp, t.H, t, m_Arc, j + 1, m_Limit);
    };
    const auto leave = [&](double at) { return contactAt(at).Gap; };
    if (JustLanded() && LandFurther(contactAt(slope)))
        return true;
    ContactDef hit;
    double down = 0.0, under = g;
    const bool clearAtG = ClearAhead(
        j, false, m_Arc, Turned(s, g).H, [&]() { return contactAt(g); }, hit, down);
    // Where a flatter cable may pass below the seabed that the one leaving at g clears, the
    // slopes between are tried, flattest first: the first below the seabed closes the
    // search in its place.
    if (!SteepestLowest(j, Norm(s.H, s.V)))
    {
        const double from = std::atan(slope), to = std::atan(g);
        for (int k = 1; k < kCrestSlopes; ++k)
        {
            const double at = std::tan(from + (to - from) * k / kCrestSlopes);
            const ContactDef c = contactAt(at);
            if (c.Gap < -tol)
            {
                under = at;
                down = c.Gap;
                hit = c;
                break;
            }
        }
    }
    if (clearAtG && under == g)
    {
        const StateDef t = Turned(s, g);
        Push(LaidStepDef::CREST, (slope - g) * kCrestPath, s, t, m_Arc, m_Arc, g);
        s = t;
        return true;
    }
    // Closing in on the slope at which the cable leaving the crest just touches the
    // seabed further on, contact by contact as for a takeoff from a piece (below).
    ContactSearchDef search(slope, std::numeric_limits<double>::quiet_NaN(), under, down, hit);
    double w = 0.0, sectionEnd = 0.0, at = slope;
    const double tension = Norm(s.H, s.V);
    const auto touching = [&](const ContactDef& c) {
        return SlopeTouching(
            s, c, [&](double m) { return tension / (w * Norm(1.0, m)); }, search.Under, search.Clear);
    };
    // Over a fine seabed the cable mostly comes down onto a crest a few points on, while the
    // steepest start's contact lies far ahead, and closing in from there takes several
    // looks: the crest nearby that the cable would come down onto is tried first. A slope
    // just touching one crest is no higher than the one clear of all.
    const bool hangs = SectionAt(*m_MakeUp, m_Arc, w, sectionEnd) && w > 0.0;
    ContactDef nearby;
    nearby.Piece = hangs ? NearCrest(j, tension / w) : bed.Pieces();
    nearby.bCorner = true;
    const bool landed =
        hangs && CloseInOnContact(search, tol, touching, contactAt, at, &nearby) && search.Hit.Gap < kGapCap;
    hit = search.Hit;
    if (!landed)
    {
        if (std::isnan(search.FClear))
            search.FClear = leave(search.Clear);
        if (std::isnan(search.FUnder))
            search.FUnder = leave(search.Under);
        at = search.FClear < 0.0 ? search.Clear
                                 : BrentRoot(leave, search.Clear, search.Under, search.FClear, search.FUnder,
                                             1e-13 * (1.0 + std::fabs(g)));
    }
    const StateDef t = Turned(s, at);
    Push(LaidStepDef::CREST, (slope - at) * kCrestPath, s, t, m_Arc, m_Arc, at);
    if (landed)
    {
        LandAt(t, m_Arc, hit, s, m_Arc, m_Piece, m_Corner);
        return true;
    }
    return Bridge(t, m_Arc, j + 1, s, m_Arc, m_Piece, m_Corner);
}

inline bool CLaidCable::SteepestLowest(size_t j, double tension) const
{
    const SeabedPathDef& bed = *m_Bed;
    const double g = bed.Slope(j);
    if (!(g < 0.0) || !(tension > 0.0))
        return true;
    const double a = -bed.AsinhSlope(j), secant = Norm(1.0, g), c = secant / -g - a;
    const double touch = 0.5 * (c + Norm(c, 2.0));
    // Beyond where any seabed could stand (cosh overflows).
    if (!(touch < 700.0))
        return true;
    const double rise = std::cosh(touch) / secant - 1.0, run = (touch + a) / secant;
    double past = 0.0;
    for (int k = 0; k < m_MakeUp->nPieces; ++k)
    {
        past += m_MakeUp->Piece[k].Length;
        const double w = m_MakeUp->Piece[k].Weight;
        if (!(past > m_Arc) || !(w > 0.0))
            continue;
        const double reach = tension / w, x = bed.X[j] + reach * run;
        if (x < m_Limit && bed.TopPast(x, m_Limit) > bed.Y[j] + reach * rise)
            return false;
    }
    return true;
}

inline ContactDef CLaidCable::LeavingAt(size_t j, double x) const
{
    const SeabedPathDef& bed = *m_Bed;
    const double g = bed.Slope(j);
    const StateDef t = LyingOn(j, m_S, x);
    const size_t next = x >= bed.EndOf(j) && bed.Slope(j + 1) <= g ? j + 2 : j + 1;
    return Clearance(bed, *m_MakeUp, t.H, t, m_Arc + (x - m_S.x) * std::sqrt(1.0 + g * g), next, m_Limit);
}

inline bool CLaidCable::OverCrestAhead(size_t j, double xe, double arcEnd)
{
    const SeabedPathDef& bed = *m_Bed;
    StateDef& s = m_S;
    const double g = bed.Slope(j);
    StateDef t = LyingOn(j, s, xe);
    t.y = bed.Y[j + 1];
    const StateDef c = Turned(t, bed.Slope(j + 1));
    ContactDef beyond;
    double gap = 0.0;
    if (!SteepestLowest(j + 1, Norm(t.H, t.V)) ||
        !ClearAhead(
            j + 1, false, arcEnd, c.H,
            [&]() { return Clearance(bed, *m_MakeUp, c.H, c, arcEnd, j + 2, m_Limit); }, beyond, gap))
        return false;
    Push(LaidStepDef::LIE, arcEnd - m_Arc, s, t, m_Arc, arcEnd, g);
    Push(LaidStepDef::CREST, (g - bed.Slope(j + 1)) * kCrestPath, t, c, arcEnd, arcEnd, bed.Slope(j + 1));
    s = c;
    m_Arc = arcEnd;
    m_Piece = j + 1;
    m_Corner = false;
    return true;
}

inline bool CLaidCable::Takeoff(size_t j, double xe, double arcEnd, double end, ContactDef& hit, double& xd)
{
    const double tol = Tolerance();
    const StateDef& s = m_S;
    const auto contactAt = [&](double x) { return LeavingAt(j, x); };
    const auto leave = [&](double x) { return LeavingAt(j, x).Gap; };
    ContactSearchDef search(s.x, std::numeric_limits<double>::quiet_NaN(), xe, end, hit);
    double w = 0.0, sectionEnd = 0.0;
    // The parameter of the catenary leaving grows with the tension along the piece: the
    // takeoff for the parameter at the last guess, a few times over.
    const auto touching = [&](const ContactDef& c) {
        double x = s.x;
        for (int pass = 0; pass < kTakeoffPasses; ++pass)
        {
            const double next = TakeoffTouching(j, c, LyingOn(j, s, x).H / w);
            if (!std::isfinite(next) || std::fabs(next - x) <= 1e-12 * (1.0 + std::fabs(x)))
                return next;
            x = next;
        }
        return x;
    };
    xd = xe;
    const bool landed = SectionAt(*m_MakeUp, arcEnd, w, sectionEnd) && w > 0.0 &&
                        CloseInOnContact(search, tol, touching, contactAt, xd) && search.Hit.Gap < kGapCap;
    hit = search.Hit;
    if (landed)
        return true;
    double from = search.Clear, fFrom = search.FClear, to = search.Under, fTo = search.FUnder;
    if (std::isnan(fFrom))
        fFrom = leave(from);
    if (std::isnan(fTo))
        fTo = leave(to);
    if (fFrom < 0.0)
        xd = s.x;
    else if (std::fabs(fFrom) <= tol)
        xd = from;
    else if (std::fabs(fTo) <= tol)
        xd = to;
    else
        xd = BrentRoot(leave, from, to, fFrom, fTo, 1e-12 * (1.0 + xe));
    return false;
}

inline bool CLaidCable::LieAlong(size_t j)
{
    const SeabedPathDef& bed = *m_Bed;
    const double tol = Tolerance();
    StateDef& s = m_S;
    const double g = bed.Slope(j);
    const double secant = std::sqrt(1.0 + g * g);
    double xe = std::min({bed.EndOf(j), m_Limit, s.x + (m_ArcTotal - m_Arc) / secant});
    if (!std::isfinite(xe))
        return false;
    // Lying down a slope the cable loses tension, and the seabed holds it by none: where
    // it would have none left it can lie no further, and the laying ends there.
    const bool slack = g < 0.0 && !(LyingOn(j, s, xe).H > 0.0);
    if (slack)
        xe = SlackAt(j, s, xe);
    const bool atEnd = !slack && !bed.Last(j) && xe >= bed.X[j + 1];
    const double arcEnd = m_Arc + (xe - s.x) * secant;
    if (atEnd && bed.Slope(j + 1) < g && OverCrestAhead(j, xe, arcEnd))
        return xe < m_Limit;
    if (atEnd && bed.Slope(j + 1) > g && OverHollow(s, secant))
        return true;
    ContactDef hit;
    double end = 0.0;
    bool clearEnd = false;
    if (atEnd)
    {
        clearEnd = ClearAhead(
            j, true, arcEnd, LyingOn(j, s, xe).H, [&]() { return LeavingAt(j, xe); }, hit, end);
    }
    else
    {
        hit = LeavingAt(j, xe);
        end = hit.Gap;
        clearEnd = end >= -tol;
    }
    if (!clearEnd && JustLanded() && LandFurther(LeavingAt(j, s.x)))
        return true;
    double xd = xe;
    const bool landed = !clearEnd && Takeoff(j, xe, arcEnd, end, hit, xd);
    const StateDef t = LyingOn(j, s, xd);
    const double arcTo = m_Arc + (xd - s.x) * secant;
    if (xd > s.x)
        Push(LaidStepDef::LIE, arcTo - m_Arc, s, t, m_Arc, arcTo, g);
    s = t;
    m_Arc = arcTo;
    if (landed)
    {
        LandAt(t, m_Arc, hit, s, m_Arc, m_Piece, m_Corner);
        return true;
    }
    if (!clearEnd)
    {
        const size_t next = xd >= bed.EndOf(j) && bed.Slope(j + 1) <= g ? j + 2 : j + 1;
        return Bridge(t, m_Arc, next, s, m_Arc, m_Piece, m_Corner);
    }
    if (!atEnd || xe >= m_Limit || slack)
        return false;
    // On to the next piece: over a crest first.
    m_Piece = j + 1;
    m_Corner = bed.Slope(j + 1) < g;
    return true;
}

template <typename L>
bool CLaidCable::ClearAhead(size_t j, bool atEnd, double arc, double H, L&& look, ContactDef& hit,
                            double& gap)
{
    double w = 0.0, end = 0.0;
    const double A = m_Ahead && SectionAt(*m_MakeUp, arc, w, end) && w > 0.0 ? H / w : 0.0;
    const bool known = A > 0.0 && (!(end < m_ArcTotal) || arc + m_Ahead->Reach(j, atEnd, A, 0.0) <= end);
    if (known)
    {
        const int outcome = m_Ahead->Outcome(j, atEnd, A, Tolerance(), hit);
        gap = outcome > 0 ? 0.0 : std::numeric_limits<double>::quiet_NaN();
        if (outcome != 0)
            return outcome > 0;
    }
    hit = look();
    gap = hit.Gap;
    const bool clear = gap >= -Tolerance();
    if (known)
        m_Ahead->Learn(j, atEnd, A, clear, hit);
    return clear;
}

inline size_t CLaidCable::NearCrest(size_t j, double A) const
{
    const SeabedPathDef& bed = *m_Bed;
    size_t best = bed.Pieces();
    double highest = -std::numeric_limits<double>::infinity();
    const size_t end = std::min(bed.Pieces(), j + 1 + kNearCrests);
    for (size_t q = j + 1; q < end; ++q)
    {
        if (!bed.Crest(q))
            continue;
        const double d = bed.X[q] - bed.X[j];
        const double m = (bed.Y[q] - bed.Y[j]) / d - 0.5 * d / A;
        if (m > highest)
        {
            highest = m;
            best = q;
        }
    }
    return best;
}

inline double CLaidCable::TakeoffTouching(size_t j, const ContactDef& hit, double A) const
{
    const SeabedPathDef& bed = *m_Bed;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double g = bed.Slope(j), u = bed.AsinhSlope(j), root = Norm(1.0, g);
    const size_t q = hit.Piece;
    if (q >= bed.Pieces())
        return nan;
    // Through the point of a crest, which stands above the line the catenary left.
    const auto overCrest = [&](size_t k) {
        const double h = bed.Y[k] - bed.LineAt(j, bed.X[k]);
        return h > 0.0 ? bed.X[k] - A * TurnToRise(g, A, h) : nan;
    };
    if (hit.bCorner && bed.Crest(q))
        return overCrest(q);
    const double g2 = bed.Slope(q);
    if (!(g2 > g))
        return nan;
    // Between two lines the bridge leaves the first (g2 run − rise) / (g2 − g) before they
    // meet (see Run); where it would touch the second's line beyond the piece's ends, the
    // crest there is what it touches.
    const double meet = (bed.Y[q] - g2 * bed.X[q] - bed.Y[j] + g * bed.X[j]) / (g - g2);
    const double run = A * (bed.AsinhSlope(q) - u);
    const double rise = A * (Norm(1.0, g2) - root);
    const double takeoff = meet - (g2 * run - rise) / (g2 - g), touch = takeoff + run;
    if (touch < bed.X[q])
        return bed.Crest(q) ? overCrest(q) : nan;
    if (touch > bed.EndOf(q))
        return bed.Crest(q + 1) ? overCrest(q + 1) : nan;
    return takeoff;
}

inline double CLaidCable::TouchingFromSupport(size_t k, double A) const
{
    const SeabedPathDef& bed = *m_Bed;
    const StateDef& p = m_Support;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (!(A > 0.0) || k >= bed.Pieces())
        return nan;
    // Seen from the tangent point back to the support, the catenary rises above the line as
    // one leaving it rises (see TurnToRise), the slope's sign turned.
    const double g = bed.Slope(k), height = p.y - bed.LineAt(k, p.x);
    const double turn = height > 0.0 ? TurnToRise(-g, A, height) : nan;
    if (!std::isfinite(turn))
        return nan;
    const double touch = p.x + A * turn;
    const double from = std::max(bed.X[k], p.x), to = bed.EndOf(k);
    if (touch >= from && touch <= to)
        return -m_H * std::sinh(bed.AsinhSlope(k) - turn);
    // Through the end (x, y): cosh(u + a) − cosh u = 2 sinh(u + a/2) sinh(a/2) = (y − y0) / A.
    const double x = touch < from ? from : to;
    const double half = 0.5 * (x - p.x) / A;
    if (!(half > 0.0) || !std::isfinite(half))
        return nan;
    const double u = std::asinh((bed.LineAt(k, x) - p.y) / (2.0 * A * std::sinh(half))) - half;
    return -m_H * std::sinh(u);
}

template <typename F>
double CLaidCable::SlopeTouching(const StateDef& p, const ContactDef& hit, F&& A, double lo, double hi) const
{
    const SeabedPathDef& bed = *m_Bed;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const size_t q = hit.Piece;
    if (q >= bed.Pieces() || !(lo < hi))
        return nan;
    const auto solve = [&](const auto& f, double a, double b) {
        const double fa = f(a), fb = f(b);
        return fa < 0.0 && fb >= 0.0 ? BrentRoot(f, a, b, fa, fb, 1e-15 * (1.0 + std::fabs(b))) : nan;
    };
    // Through the crest point k: the curve's height there grows with its slope at p.
    const auto overCrest = [&](size_t k) {
        if (!(bed.X[k] > p.x))
            return nan;
        const auto above = [&](double m) {
            CurveDef c;
            c.X0 = p.x;
            c.Y0 = p.y;
            c.M0 = m;
            c.C0 = Norm(1.0, m);
            c.U0 = std::asinh(m);
            c.A = A(m);
            return c.HeightAt(bed.X[k]) - bed.Y[k];
        };
        return solve(above, lo, hi);
    };
    if (hit.bCorner && bed.Crest(q))
        return overCrest(q);
    // Tangent to piece k's line (slope g2): where the curve's slope reaches g2 it stands on
    // the line, the higher the steeper it left. Where that falls off the piece beside no
    // crest, the piece it falls on is tried in its place: a curve touching any piece is no
    // higher than the one clear of all.
    for (size_t k = q, tries = 0; tries < kContacts; ++tries)
    {
        const double g2 = bed.Slope(k), u2 = bed.AsinhSlope(k);
        const double top = std::min(hi, g2);
        if (!(lo < top))
            return nan;
        const auto above = [&](double m) {
            const double x = p.x + A(m) * (u2 - std::asinh(m));
            return p.y + A(m) * (Norm(1.0, g2) - Norm(1.0, m)) - bed.LineAt(k, x);
        };
        const double m = solve(above, lo, top);
        if (std::isnan(m))
            return nan;
        const double touch = p.x + A(m) * (u2 - std::asinh(m));
        if (touch >= bed.X[k] && touch <= bed.EndOf(k))
            return m;
        const size_t end = touch < bed.X[k] ? k : k + 1;
        if (bed.Crest(end))
            return overCrest(end);
        const size_t next = bed.PieceAt(touch);
        if (next == k)
            return nan;
        k = next;
    }
    return nan;
}

inline CLaidCable::HollowBridgeDef CLaidCable::HollowBridge(size_t k, double A) const
{
    const SeabedPathDef& bed = *m_Bed;
    const double g = bed.Slope(k), g2 = bed.Slope(k + 1);
    const double run = A * (bed.AsinhSlope(k + 1) - bed.AsinhSlope(k));
    const double rise = A * (Norm(1.0, g2) - Norm(1.0, g));
    HollowBridgeDef b;
    b.Takeoff = bed.X[k + 1] - (g2 * run - rise) / (g2 - g);
    b.Landing = b.Takeoff + run;
    b.Length = A * (g2 - g);
    return b;
}

inline double CLaidCable::BridgeParameter(size_t k, double T0, double x0, double w) const
{
    const SeabedPathDef& bed = *m_Bed;
    const double g = bed.Slope(k), g2 = bed.Slope(k + 1);
    const double r = Norm(1.0, g), r2 = Norm(1.0, g2);
    const double c = (g2 * (bed.AsinhSlope(k + 1) - bed.AsinhSlope(k)) - (r2 - r)) / (g2 - g);
    const double turn = 1.0 + c * g / r;
    if (!(turn > 0.0) || !(w > 0.0))
        return std::numeric_limits<double>::quiet_NaN();
    const double x = (bed.X[k + 1] - c * (T0 - w * g * x0) / (w * r)) / turn;
    return (T0 + w * g * (x - x0)) / (w * r);
}

inline bool CLaidCable::Simple(size_t k, const HollowBridgeDef& b, double from) const
{
    return b.Takeoff >= from && b.Takeoff < m_Bed->X[k + 1] && b.Landing > m_Bed->X[k + 1] &&
           b.Landing < m_Bed->EndOf(k + 1) && b.Landing < m_Limit;
}

inline bool CLaidCable::OverHollow(StateDef& s, double secant)
{
    const SeabedPathDef& bed = *m_Bed;
    const size_t j = m_Piece;
    const double g = bed.Slope(j), g2 = bed.Slope(j + 1), corner = bed.X[j + 1];
    const double arcCorner = m_Arc + (corner - s.x) * secant;
    double w = 0.0, sectionEnd = 0.0, w0 = 0.0, end0 = 0.0, ws = 0.0, endS = 0.0;
    if (!m_Ahead || !SectionAt(*m_MakeUp, arcCorner, w, sectionEnd) || !(w > 0.0) ||
        !SectionAt(*m_MakeUp, m_Arc, ws, endS) || endS != sectionEnd)
        return false;
    const double A = BridgeParameter(j, Norm(s.H, s.V), s.x, w);
    if (!(A > 0.0))
        return false;
    const HollowBridgeDef b = HollowBridge(j, A);
    if (!Simple(j, b, s.x))
        return false;
    // The whole bridge in the one section: one that runs on into the next hangs by both.
    const double arcFrom = m_Arc + (b.Takeoff - s.x) * secant, arcTo = arcFrom + b.Length;
    if (!(arcTo <= m_ArcTotal) || !SectionAt(*m_MakeUp, arcFrom, w0, end0) || end0 != sectionEnd ||
        (sectionEnd < m_ArcTotal && arcTo > sectionEnd))
        return false;
    if (!(j >= m_ChainFrom && j < m_ChainUntil) && !ClearChain(j + 1, b.Landing, arcTo, A, w, sectionEnd))
        return false;
    StateDef t = LyingOn(j, s, b.Takeoff);
    t.H = A * w;
    t.V = -t.H * g;
    if (t.x > s.x)
        Push(LaidStepDef::LIE, arcFrom - m_Arc, s, t, m_Arc, arcFrom, g);
    m_Arc = arcFrom;
    ContactDef c;
    c.At.x = b.Landing;
    c.At.y = bed.LineAt(j + 1, c.At.x);
    c.At.V = -t.H * g2;
    c.Piece = j + 1;
    c.bCorner = false;
    LandAt(t, m_Arc, c, s, m_Arc, m_Piece, m_Corner);
    return true;
}

inline bool CLaidCable::ClearChain(size_t k, double land, double arc, double A, double w, double sectionEnd)
{
    const SeabedPathDef& bed = *m_Bed;
    const size_t from = k - 1;
    const bool lastSection = !(sectionEnd < m_ArcTotal);
    // Landed tangent to piece k: the bridge's horizontal tension along the piece.
    double tension = A * w * Norm(1.0, bed.Slope(k));
    for (size_t pass = 0; pass < bed.Pieces(); ++pass, ++k)
    {
        if (bed.EndOf(k) >= m_Limit)
            break; // nothing further on is looked at
        const double g = bed.Slope(k), secant = Norm(1.0, g);
        if (bed.Slope(k + 1) > g)
        {
            A = BridgeParameter(k, tension, land, w);
            if (!(A > 0.0))
                return false;
            const HollowBridgeDef b = HollowBridge(k, A);
            if (!Simple(k, b, land))
                return false;
            arc += (b.Takeoff - land) * secant + b.Length;
            land = b.Landing;
            tension = A * w * Norm(1.0, bed.Slope(k + 1));
            if (!(arc <= m_ArcTotal) || (!lastSection && arc > sectionEnd))
                return false;
            continue;
        }
        // Leaving the piece's end, and (for how far it hangs on) anywhere along it.
        const double atLand = tension / (w * secant);
        const double atEnd = (tension + w * g * (bed.X[k + 1] - land)) / (w * secant);
        if (!(atEnd > 0.0) || !m_Ahead->ClearAt(k, true, atEnd) ||
            (!lastSection &&
             arc + m_Ahead->Reach(k, true, std::max(atLand, atEnd), bed.X[k + 1] - land) > sectionEnd))
            return false;
        break;
    }
    m_ChainFrom = from;
    m_ChainUntil = k;
    return true;
}
} // namespace detail
} // namespace cablechain
