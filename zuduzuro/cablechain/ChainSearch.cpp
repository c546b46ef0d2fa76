#include "zuduzuro/cablechain/ChainSearch.h"
#include "zuduzuro/cablechain/Detail.h"
#include "zuduzuro/cablechain/SeabedPath.h"
#include "zuduzuro/cablechain/LaidCable.h"
#include "zuduzuro/cablechain/Walk.h"

#include "zuduzuro/CableChain.h"
#include "zuduzuro/RootFinding.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace cablechain
{
namespace detail
{
CChainSearch::CChainSearch(const MakeUpDef& makeUp, double height1, double height2, double distance,
                           double scale, const SeabedDef* seabed, double slope, SearchStartDef* start,
                           bool keep)
    : m_MakeUp(makeUp), m_Seabed(seabed), m_Slope(slope), m_Start(start ? *start : m_Own), m_Height1(height1),
      m_Height2(height2), m_Distance(distance)
{
    if (seabed)
    {
        thread_local CSeabedMemo<std::shared_ptr<const SeabedPathDef>, 8, 120000> paths;
        const auto find = [seabed]() { return std::make_shared<const SeabedPathDef>(*seabed); };
        m_Bed = keep ? paths.Get(*seabed, 0.0, find) : find();
    }
    for (int i = 0; i < makeUp.nPieces; ++i)
    {
        if (std::isfinite(makeUp.Piece[i].Length))
            m_FixedWeight += makeUp.Piece[i].Weight * makeUp.Piece[i].Length;
        m_LieScale = std::max(m_LieScale, makeUp.Piece[i].Weight);
    }
    m_Scale = std::max({scale, m_FixedWeight, 1.0});
}

void CChainSearch::TryMany(double bound)
{
    if (!m_Bed)
        return;
    m_Ahead.Reset(*m_Bed, m_MakeUp, bound,
                  m_Distance >= 0.0 ? m_Distance : std::numeric_limits<double>::infinity());
    m_Lay.Laid.KnowAhead(&m_Ahead);
    m_Tried.Laid.KnowAhead(&m_Ahead);
    m_Touched = false;
    m_Lay.SolvedH = std::numeric_limits<double>::quiet_NaN();
    m_Tried.H = std::numeric_limits<double>::quiet_NaN();
}

bool CChainSearch::SolveFor(double H)
{
    if (H == m_Lay.SolvedH && m_Branch == m_Lay.SolvedBranch)
        return m_Lay.Solved;
    if (!(H == m_Lay.H && m_Touched))
    {
        const bool tried = m_Bed && m_Touched && H == m_Tried.H;
        if (m_Bed && m_Touched)
            std::swap(m_Lay, m_Tried);
        if (tried && H == m_Lay.SolvedH && m_Branch == m_Lay.SolvedBranch)
            return m_Lay.Solved;
        if (!tried)
        {
            m_Lay.H = H;
            FindTouchdown();
            m_Touched = true;
        }
    }
    m_Lay.SolvedH = H;
    m_Lay.SolvedBranch = m_Branch;
    m_Lay.Solved = SolveOnLaid();
    return m_Lay.Solved;
}

inline bool CChainSearch::SolveOnLaid()
{
    m_LastP = std::numeric_limits<double>::quiet_NaN();
    // Over a plane, from where the solves under the horizontal tensions before this one
    // found the root (the searches ask for tensions close together): there the miss falls
    // from one end to the other, so the root found is the one the search from the ends finds.
    double guess = 0.0;
    if (!m_Bed && m_Start.Roots.Guess(m_Lay.H, guess))
    {
        const double reach = m_Scale * std::ldexp(1.0, kBracketDoublings);
        const double lo = -reach,
                     hi = m_Lay.LyingAvailable ? m_Lay.VTouch + m_Lay.LieMax * m_LieScale : reach;
        const auto miss = [this](double p) { return Miss(p); };
        if (RootFromGuess(miss, guess, lo, hi, false, Tolerance(), m_Lay.P, m_Start.Roots.Slope))
            return Reached();
    }
    return RootFromEnds() && Reached();
}

double CChainSearch::Miss(double p)
{
    m_Last = Reach(p);
    m_LastP = p;
    const double miss = m_Last.End.y - m_Height1;
    return std::min(miss, AbovePlane(m_Last));
}

inline double CChainSearch::AbovePlane(const WalkDef& walk) const
{
    if (m_Bed || m_Lay.LyingAvailable || !walk.bBottom || !(walk.bRunaway || walk.Bottom.x < walk.End.x))
        return std::numeric_limits<double>::infinity();
    return walk.Bottom.y - m_Slope * walk.Bottom.x;
}

inline bool CChainSearch::RootFromEnds()
{
    // The parameter p runs over V at support 2 up to the state that touches the seabed, then
    // on over the length lying (at the heaviest section's weight a metre): the height reached
    // at support 1 falls as p grows.
    const auto miss = [this](double p) { return Miss(p); };
    double hi = m_Lay.LyingAvailable ? m_Lay.VTouch + m_Lay.LieMax * m_LieScale : m_Scale;
    double fhi = miss(hi);
    // Over a seabed given by points the cable is laid only as far as the search needs: on
    // until the cable laid along all of it comes to support 1 below its height.
    for (size_t more = 8; m_Bed && m_Lay.LyingAvailable; more *= 2)
    {
        const bool grew = m_Lay.Laid.Grow(more);
        hi = m_Lay.VTouch + m_Lay.Laid.Path * m_LieScale;
        fhi = miss(hi);
        if (fhi <= 0.0 || !grew)
            break;
    }
    // Laid as far as it lies (down into a hollow deeper than its tension reaches, say), the
    // cable hanging on from there may not come up to support 1 at all, while one leaving
    // the seabed short of the hollow comes to it below its height: the first step's end
    // from which it does closes the bracket.
    if (m_Bed && m_Lay.LyingAvailable && fhi > 0.0)
    {
        for (const LaidStepDef& step : m_Lay.Laid.Steps)
        {
            const double p = m_Lay.VTouch + step.PathTo * m_LieScale;
            if (!(p < hi))
                break;
            const double f = miss(p);
            if (f <= 0.0)
            {
                hi = p;
                fhi = f;
                break;
            }
        }
    }
    for (int i = 0; !m_Lay.LyingAvailable && fhi > 0.0 && i < kBracketDoublings; ++i)
    {
        hi *= 2.0;
        fhi = miss(hi);
    }
    double lo = -m_Scale;
    double flo = miss(lo);
    for (int i = 0; flo < 0.0 && i < kBracketDoublings; ++i)
    {
        lo *= 2.0;
        flo = miss(lo);
    }
    // From a support above the seabed the cable either hangs clear of it or comes down onto
    // it where it first can; a tension may hold one of each.
    if (m_Branch == BRANCH_CLEAR && hi > m_Lay.ClearBelow)
    {
        hi = m_Lay.ClearBelow;
        fhi = miss(hi);
    }
    if (m_Branch == BRANCH_DOWN)
    {
        if (!m_Lay.LyingAvailable)
            return false;
        lo = m_Lay.VTouch;
        flo = miss(lo);
    }
    // An end that misses support 1 by no more than the walk's rounding reaches it (the whole
    // cable lying up to a support on the seabed, say): the root is there.
    const double rounding = 1e-12 * HeightScale();
    if (flo >= 0.0 && fhi > 0.0 && fhi <= rounding)
    {
        m_Lay.P = hi;
        return true;
    }
    if (flo < 0.0 && flo >= -rounding && fhi <= 0.0)
    {
        m_Lay.P = lo;
        return true;
    }
    if (!(flo >= 0.0 && fhi <= 0.0))
        return false;
    m_Lay.P = BrentRoot(miss, lo, hi, flo, fhi, Tolerance());
    return true;
}

bool CChainSearch::Reached()
{
    // A root within the search's tolerance of where the cable first touches the seabed is
    // that touch: the cable just reaches the seabed there, whichever side the search ended.
    if (m_Lay.LyingAvailable && std::fabs(m_Lay.P - m_Lay.VTouch) <= Tolerance())
        m_Lay.P = m_Lay.VTouch;
    // Hanging from support 2 more steeply than it first touches the seabed, short of where
    // it comes down onto it, the cable would pass below it.
    if (m_Lay.P > m_Lay.ClearBelow && !(m_Lay.LyingAvailable && m_Lay.P >= m_Lay.VTouch))
        return false;
    // The root's walk is mostly the last the search took.
    const WalkDef walk = m_Lay.P == m_LastP ? m_Last : Reach(m_Lay.P);
    m_Lay.VEnd = walk.End.V;
    m_Lay.HEnd = walk.End.H;
    if (walk.bRunaway)
        return false;
    if (AbovePlane(walk) < -1e-9 * HeightScale())
        return false;
    m_Start.Roots.Found(m_Lay.H, m_Lay.P);
    return true;
}

inline WalkDef CChainSearch::Start(double v2) const
{
    WalkDef walk;
    walk.MakeUp = &m_MakeUp;
    walk.Laid = m_Bed ? &m_Lay.Laid : nullptr;
    walk.Slope = m_Slope;
    walk.H = m_Lay.H;
    walk.Height2 = m_Height2;
    walk.V2 = v2;
    return walk;
}

WalkDef CChainSearch::Reach(double p, std::vector<StretchDef>* record) const
{
    WalkDef walk = Start(p);
    walk.Distance = m_Distance;
    walk.Record = record;
    if (m_Lay.LyingAvailable && p >= m_Lay.VTouch)
    {
        walk.V2 = m_Lay.VTouch;
        walk.Lie = (p - m_Lay.VTouch) / m_LieScale;
    }
    Walk(walk);
    return walk;
}

inline void CChainSearch::FindTouchdown()
{
    m_Lay.LyingAvailable = false;
    m_Lay.VTouch = 0.0;
    m_Lay.LieMax = 0.0;
    if (m_Bed)
        LayOnSeabed();
    else
        TouchdownOnPlane();
}

inline void CChainSearch::LayOnSeabed()
{
    const double limit = m_Distance >= 0.0 ? m_Distance : std::numeric_limits<double>::infinity();
    const double arcTotal =
        m_MakeUp.HasFree() ? std::numeric_limits<double>::infinity() : m_MakeUp.FixedLength();
    m_Lay.LyingAvailable = true;
    m_Lay.ClearBelow = std::numeric_limits<double>::infinity();
    if (m_Height2 > m_Bed->Y[0])
    {
        m_Lay.LyingAvailable =
            m_Lay.Laid.LayFrom(*m_Bed, m_MakeUp, m_Lay.H, limit, arcTotal, m_Height2, m_Scale);
        m_Lay.ClearBelow = m_Lay.Laid.FirstV;
    }
    else
    {
        m_Lay.Laid.Lay(*m_Bed, m_MakeUp, m_Lay.H, limit, arcTotal);
    }
    m_Lay.VTouch = m_Lay.Laid.StartV;
    m_Lay.LieMax = m_Lay.Laid.Path;
}

inline void CChainSearch::TouchdownOnPlane()
{
    const double total = m_MakeUp.FixedLength();
    const double secant = Norm(1.0, m_Slope), fall = -m_Slope / secant;
    if (m_Height2 <= 0.0)
    {
        m_Lay.LyingAvailable = true;
        m_Lay.VTouch = -m_Lay.H * m_Slope;
        m_Lay.LieMax = m_Distance >= 0.0 ? m_Distance * secant : total;
        // Lying down the plane towards support 1 it can go only as far as its tension lasts.
        m_Lay.LieMax =
            std::min(m_Lay.LieMax, 0.999999 * LyingUntilSlack(m_MakeUp, 0.0, m_Lay.H * secant, fall));
        return;
    }
    // The drop from support 2 to where the cable runs parallel to the seabed, less the
    // seabed's own (0 when it never does); it grows with V.
    WalkDef dropped;
    double droppedV = std::numeric_limits<double>::quiet_NaN();
    const auto drop = [&](double v2) {
        dropped = Start(v2);
        droppedV = v2;
        Walk(dropped);
        return dropped.bBottom ? m_Height2 - (dropped.Bottom.y - m_Slope * dropped.Bottom.x) : 0.0;
    };
    const PieceDef& last = m_MakeUp.Piece[m_MakeUp.nPieces - 1];
    // All the cable's weight at support 2 brings the cable parallel to the seabed at its very
    // end, where the rounding of the walk decides whether it is reached: a hair less keeps
    // it inside.
    const double parallel = -m_Lay.H * m_Slope, lo = std::min(0.0, parallel);
    double hi = parallel + m_FixedWeight * (1.0 - 1e-12);
    const auto miss = [&](double v2) { return drop(v2) - m_Height2; };
    const double xtol = Tolerance();
    // From where the searches under the horizontal tensions before this one found it: the
    // drop grows with V, so a root found there is the one.
    double guess = 0.0;
    const bool free = m_MakeUp.HasFree() && last.Weight > 0.0;
    // A free section that weighs comes down parallel to the seabed under any V at all.
    const double reach = free ? std::max(hi, m_Scale) * std::ldexp(1.0, kBracketDoublings) : hi;
    if (!(reach > lo && m_Start.Touchdowns.Guess(m_Lay.H, guess) &&
          RootFromGuess(miss, guess, lo, reach, true, xtol, m_Lay.VTouch, m_Start.Touchdowns.Slope)))
    {
        double dropHi = 0.0;
        if (free)
        {
            hi = std::max(hi, m_Scale);
            for (int i = 0; (dropHi = drop(hi)) < m_Height2 && i < kBracketDoublings; ++i)
                hi *= 2.0;
        }
        else if (hi > lo)
        {
            dropHi = drop(hi);
        }
        if (!(hi > lo) || dropHi < m_Height2)
            return; // the cable never comes down to the seabed
        m_Lay.VTouch = BrentRoot(miss, lo, hi, -m_Height2, dropHi - m_Height2, xtol);
    }
    m_Start.Touchdowns.Found(m_Lay.H, m_Lay.VTouch);
    // Its walk is mostly the last the search took.
    WalkDef walk = dropped;
    if (m_Lay.VTouch != droppedV)
    {
        walk = Start(m_Lay.VTouch);
        Walk(walk);
    }
    if (!walk.bBottom)
        return;
    if (m_Distance >= 0.0)
    {
        m_Lay.LyingAvailable = walk.Bottom.x < m_Distance;
        m_Lay.LieMax = (m_Distance - walk.Bottom.x) * secant;
    }
    else
    {
        m_Lay.LyingAvailable = walk.BottomArc < total;
        m_Lay.LieMax = total - walk.BottomArc;
    }
    m_Lay.LieMax =
        std::min(m_Lay.LieMax, 0.999999 * LyingUntilSlack(m_MakeUp, walk.BottomArc, m_Lay.H * secant, fall));
}
} // namespace detail
} // namespace cablechain
