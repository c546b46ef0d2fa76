// The anchor's cable profile, section by section: without buoys one cable from the fairlead;
// with buoys the fairlead section down to the top buoy, the sections between buoys, and the
// anchor section from buoy 1 to the anchor (On Bottom) or the tug (Live).
//
// Each section is the exact catenary its solver solves (CableChain.h): one horizontal tension,
// each part of the cable hanging by its own weight, starting at its support. The cable down to
// an On Bottom anchor is solved over the seabed drawn itself: it comes down onto it tangent to
// it (or onto a crest of it) and lies along it to the anchor, whichever of its sections that
// leaves hanging; over a rough terrain it may instead drape over a rise nearer the fairlead
// (SolveOntoSeabed). Without a terrain the sections between supports hang over the plane of the
// seabed beneath them, over a terrain over the greatest depth along them. A
// section is kept whole in the anchor's cable shape, so that the clearances read the cable
// between the seabed points too, and drawn through the seabed points it covers and through
// points of its own between them; every cable point lies on the seabed where the seabed is no
// deeper than the cable.
#include "zuduzuro/Anchor.h"
#include "zuduzuro/AnchorDetail.h"
#include "zuduzuro/Catenary.h"
#include "zuduzuro/RootFinding.h"
#include "zuduzuro/Solver.h"
#include "zuduzuro/SolverDetail.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

using namespace anchordetail;

namespace
{
// A new section of the cable shape over seabed points first..last.
int NewSection(CAnchor& a, INT_PTR first, INT_PTR last)
{
    const INT_PTR size = a.m_SeabedProfile.GetSize();
    const double from = size > 0 ? a.m_SeabedProfile[std::min(std::max<INT_PTR>(first, 0), size - 1)].Range : 0.0;
    const double to = size > 0 ? a.m_SeabedProfile[std::min(std::max<INT_PTR>(last, 0), size - 1)].Range : from;
    return a.m_CableShape.AddSection(from, to);
}

// The most a drawn cable point stands from the next, as the seabed drawn without a terrain
// model is sampled: a terrain's cells may be far longer than a hanging arc is straight.
constexpr double kCablePointStep = 5.0; // m

// A section shorter than this (buoys close together) is drawn through kShortSectionPoints of its
// own: its cable may hang metres down to the seabed and lie there between two seabed points,
// and is drawn as long as it is.
constexpr double kShortSection = 100.0; // m
constexpr double kShortSectionPoints = 200.0;

// Appends the cable's points strictly between two seabed points that stand more than `step`
// apart, evenly spaced, each hanging or on the seabed (the straight line between the two).
void AddPointsBetween(CAnchor& a, const ProDataDef& from, const ProDataDef& to, int section, double step)
{
    const double gap = to.Range - from.Range;
    if (!(gap >= 2.0 * step) || !std::isfinite(gap))
        return;
    const double pieces = std::min(std::floor(gap / step), 1.0e5);
    const bool known = from.Depth != DBL_MAX && to.Depth != DBL_MAX;
    for (double j = 1.0; j < pieces; ++j)
    {
        const double f = j / pieces;
        const double range = from.Range + f * gap;
        const double depth = a.m_CableShape.SectionDepthAt(section, range);
        const double seabed = known ? from.Depth + f * (to.Depth - from.Depth) : DBL_MAX;
        const bool on = known && seabed <= depth;
        if (!on && depth == DBL_MAX)
            continue;
        a.m_CableProfile.AddPointAtRange(a.m_FairleadEasting + range * a.m_SinBearing,
                                         a.m_FairleadNorthing + range * a.m_CosBearing, on ? seabed : depth, range,
                                         on ? 1 : 0);
    }
}

// Appends cable points over the points of a run, each at the section's depth or on the seabed
// where the seabed lies no deeper, with the hanging cable's own points between them. With
// `record`, the buoy keeps where the section last comes down onto the seabed and where it last
// leaves it; the section starts off the seabed.
void AddCappedRun(CAnchor& a, const ProDataDef* points, INT_PTR count, int section, BuoyDef* record)
{
    bool onSeabed = false;
    const double span = count > 1 ? points[count - 1].Range - points[0].Range : 0.0;
    const double step = span < kShortSection ? std::max(span / kShortSectionPoints, 1e-3) : kCablePointStep;
    for (INT_PTR k = 0; k < count; ++k)
    {
        const ProDataDef& seabed = points[k];
        if (k > 0)
            AddPointsBetween(a, points[k - 1], seabed, section, step);
        const double depth = a.m_CableShape.SectionDepthAt(section, seabed.Range);
        const bool on = seabed.Depth <= depth;
        a.m_CableProfile.AddPointAtRange(seabed.Easting, seabed.Northing, on ? seabed.Depth : depth, seabed.Range,
                                         on ? 1 : 0);
        if (record && on != onSeabed)
        {
            const double e = a.m_FairleadEasting + seabed.Range * a.m_SinBearing;
            const double n = a.m_FairleadNorthing + seabed.Range * a.m_CosBearing;
            if (on)
            {
                record->TouchdownDistance = seabed.Range;
                record->TouchdownEasting = e;
                record->TouchdownNorthing = n;
            }
            else
            {
                record->LiftOffEasting = e;
                record->LiftOffNorthing = n;
            }
        }
        onSeabed = on;
    }
}

// AddCappedRun over seabed points first..last.
void AddCappedPoints(CAnchor& a, INT_PTR first, INT_PTR last, int section, BuoyDef* record)
{
    first = std::max<INT_PTR>(first, 0);
    last = std::min(last, a.m_SeabedProfile.GetSize() - 1);
    if (first <= last)
        AddCappedRun(a, a.m_SeabedProfile.GetData() + first, last - first + 1, section, record);
}

// The points a section with buoys is drawn through: the point at `from` (the fairlead or a
// buoy), the seabed points past it and before `to`, and the point at `to` when it is a buoy; up
// to the first seabed point at or past `to` when it is the anchor's range. A buoy's own point
// stands at its range, so that no section is drawn past the buoy that ends it.
std::vector<ProDataDef> SectionRun(const CAnchor& a, double from, double to, bool toBuoy)
{
    const auto at = [&a](double range) {
        const double depth = a.m_SeabedProfile.GetDepthAtRange(range);
        return ProDataDef{a.m_FairleadEasting + range * a.m_SinBearing, a.m_FairleadNorthing + range * a.m_CosBearing,
                          std::isfinite(depth) ? depth : DBL_MAX, range, 0};
    };
    std::vector<ProDataDef> run{at(from)};
    const INT_PTR size = a.m_SeabedProfile.GetSize();
    for (INT_PTR k = 0; k < size; ++k)
    {
        const ProDataDef& p = a.m_SeabedProfile[k];
        if (!(p.Range > from))
            continue;
        if (toBuoy ? !(p.Range < to) : p.Range > to && run.back().Range >= to)
            break;
        run.push_back(p);
    }
    if (toBuoy)
        run.push_back(at(to));
    return run;
}

// No shape of the cable holds the tension between its supports: nothing is drawn (a line drawn
// instead would stand where no cable lies), no touchdown shown, and the status says why.
void TellNoCableShape(CAnchor& a)
{
    a.m_NoCableShape = true;
    a.m_CableProfile.RemoveAll();
    a.m_CableShape.RemoveAll();
    a.m_TouchdownEasting = a.m_TouchdownNorthing = 0.0;
    a.m_StatusText = "Cable Cannot Be Laid";
    a.m_StatusLevel = ANCHOR_LEVEL_FAULT;
}

void SetTouchdown(CAnchor& a, double distance)
{
    a.m_TouchdownEasting = a.m_FairleadEasting + distance * a.m_SinBearing;
    a.m_TouchdownNorthing = a.m_FairleadNorthing + distance * a.m_CosBearing;
}

// A solved section into the shape from `near` (m from the fairlead) over reference depth
// `reference`; false where no catenary hangs.
bool AddSolved(CAnchor& a, const cablechain::ChainSolutionDef& cable, double near, double reference)
{
    if (cable.bSolved)
        a.m_CableShape.AddSolution(cable, near, reference);
    return cable.bSolved;
}

// The seabed's depth `range` m from the fairlead; `fallback` where the profile has none.
double SeabedAt(const CAnchor& a, double range, double fallback)
{
    if (a.m_SeabedProfile.GetSize() < 2)
        return fallback;
    const double depth = a.m_SeabedProfile.GetDepthAtRange(range);
    return depth == DBL_MAX || !std::isfinite(depth) ? fallback : depth;
}

// An On Bottom cable as it comes down onto the seabed: the cable, the level seabed it was solved
// over, and where it touches down (m from the fairlead; the anchor's range when it lifts the
// anchor).
struct OntoSeabedDef
{
    cablechain::ChainSolutionDef Cable;
    double Level = 0.0;
    double Touchdown = 0.0;
    bool bLifted = false;
};

// The height of a solved cable at distance u from its support, as it hangs: past its lowest
// point its catenary goes on rising, where the solve had it lie on the level it was solved over.
double HangingHeight(const cablechain::ChainSolutionDef& cable, double u)
{
    int last = -1;
    for (int i = 0; i < cable.nStretches; ++i)
    {
        if (cable.Stretch[i].nKind == cablechain::STRETCH_LEVEL)
            continue;
        last = i;
        if (u <= cable.Stretch[i].To)
            break;
    }
    return last >= 0 ? cable.Stretch[last].HeightAt(u) : 0.0;
}

// How far a cable solved over a level seabed at `level`, hanging from a support `near` m from the
// fairlead, passes below the seabed drawn on its way to the anchor `far` m out (negative when it
// stays above it), and at what range it passes deepest.
struct DipDef
{
    double Below = -DBL_MAX;
    double Range = 0.0;
};

// The seabed profile in blocks of points, each with its shallowest depth: a cable that passes
// well above a block need not be compared with each of its points. A recompute searches many
// trial cables over profiles of tens of thousands of points.
class CSeabedBlocks
{
public:
    static constexpr INT_PTR kBlock = 64;

    explicit CSeabedBlocks(const CProfile& profile) : m_Points(profile.GetData()), m_Count(profile.GetSize())
    {
        for (INT_PTR first = 0; first < m_Count; first += kBlock)
        {
            double shallowest = DBL_MAX;
            for (INT_PTR k = first; k < std::min(m_Count, first + kBlock); ++k)
                shallowest = std::min(shallowest, m_Points[k].Depth);
            m_Shallowest.push_back(shallowest);
        }
    }

    // The deepest dip of the cable below the seabed (see DipDef).
    DipDef DeepestDip(const CAnchor& a, const cablechain::ChainSolutionDef& cable, double near, double far,
                      double level) const
    {
        DipDef dip;
        const CProfile& seabed = a.m_SeabedProfile;
        const auto depthAt = [&](double range) { return level - HangingHeight(cable, range - near); };
        const auto below = [&](double range) {
            const double depth = seabed.GetDepthAtRange(range);
            if (depth == DBL_MAX || !std::isfinite(depth))
                return -DBL_MAX;
            return depthAt(range) - depth;
        };
        const auto take = [&](double range) {
            const double b = below(range);
            if (b > dip.Below)
            {
                dip.Below = b;
                dip.Range = range;
            }
        };
        take(far);
        // Each block's most the cable can dip into it: the cable's depth rises to its lowest
        // point and falls after it, so over a block it is deepest at an end or at that point.
        const double lowest = cable.bOnSeabed ? near + cable.Span1 : far;
        // There the cable lies on the level itself: taken as such, for a cable hanging all but
        // straight down (the tension barely holding it) has its catenary's curve too tight for
        // its heights to be read a metre off.
        if (cable.bOnSeabed && lowest > near && lowest < far)
        {
            const double depth = seabed.GetDepthAtRange(lowest);
            if (depth != DBL_MAX && std::isfinite(depth) && level - depth > dip.Below)
            {
                dip.Below = level - depth;
                dip.Range = lowest;
            }
        }
        struct BlockDef
        {
            double Bound;
            INT_PTR Block;
        };
        std::vector<BlockDef> blocks;
        for (INT_PTR b = 0; b < static_cast<INT_PTR>(m_Shallowest.size()); ++b)
        {
            const INT_PTR first = b * kBlock, last = std::min(m_Count, first + kBlock) - 1;
            const double from = std::max(near, m_Points[first].Range), to = std::min(far, m_Points[last].Range);
            if (!(from < to) || m_Shallowest[static_cast<size_t>(b)] == DBL_MAX)
                continue;
            const double deepest = from <= lowest && lowest <= to ? level : std::max(depthAt(from), depthAt(to));
            blocks.push_back(BlockDef{deepest - m_Shallowest[static_cast<size_t>(b)], b});
        }
        std::sort(blocks.begin(), blocks.end(), [](const BlockDef& x, const BlockDef& y) { return x.Bound > y.Bound; });
        for (const BlockDef& block : blocks)
        {
            if (block.Bound <= dip.Below)
                break;
            for (INT_PTR k = block.Block * kBlock; k < std::min(m_Count, (block.Block + 1) * kBlock); ++k)
                if (m_Points[k].Range > near && m_Points[k].Range < far)
                    take(m_Points[k].Range);
        }
        // Between two seabed points the cable's depth less the seabed's is concave: the deepest
        // dip next to the deepest point is found by golden sections.
        const double step =
            m_Count > 1 ? (m_Points[m_Count - 1].Range - m_Points[0].Range) / static_cast<double>(m_Count - 1) : 0.0;
        double lo = std::max(near, dip.Range - step), hi = std::min(far, dip.Range + step);
        const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
        for (int pass = 0; pass < 60 && hi - lo > 1e-6; ++pass)
        {
            const double x1 = hi - ratio * (hi - lo), x2 = lo + ratio * (hi - lo);
            if (below(x1) < below(x2))
                lo = x1;
            else
                hi = x2;
        }
        take((lo + hi) / 2.0);
        return dip;
    }

private:
    const ProDataDef* m_Points;
    INT_PTR m_Count;
    std::vector<double> m_Shallowest;
};

// The On Bottom cable from a support `near` m from the fairlead down to the anchor `far` m from
// it, as `solve` hangs it over a level seabed at a given depth. The contact model:
// - Over a level seabed at depth L the cable hangs with one horizontal tension from its support,
//   the top section paid out as far as needed, the sections at the anchor end of their lengths;
//   where it comes down to L it lies straight along it to the anchor, L deep at `far`, the
//   sections at the anchor end lying first; or it reaches the anchor still hanging. Where two
//   shapes meet those ends the cable is the one laid out from the anchor (CableChain.cpp).
// - L is the level at which that cable, the catenary of its last hanging section going on past
//   its lowest point, comes down to the seabed drawn without passing below it between the support
//   and the anchor: it touches it at one point, tangent to it where the seabed slopes, or at the
//   anchor, and lies on the seabed from there (its length: the hanging arc to the touch and the
//   seabed's own length on to the anchor). A level at which no cable hangs, the tension being
//   unable to hold it down so deep, counts as too deep.
// It serves where the cable solved over the seabed itself (SolveOnSeabedByDistance) would pass
// through a rise of a rough terrain nearer its support: hung so, it comes down onto the first
// rise it meets. For one section that is the exact catenary from the support touching the
// terrain; with several, which of them hang is settled on the level.
// `fallback` serves as the seabed's depth where the profile holds none.
template <typename SOLVE>
OntoSeabedDef SolveOntoSeabed(const CAnchor& a, double near, double far, double fallback, SOLVE&& solve)
{
    OntoSeabedDef onto;
    const auto settle = [&](double level) {
        onto.Level = level;
        onto.Cable = solve(level);
        onto.bLifted = onto.Cable.bSolved && !onto.Cable.bOnSeabed;
        onto.Touchdown = near + (onto.bLifted ? far - near : onto.Cable.Span1);
    };
    // How far the cable hung over a level passes below the seabed; NaN where none hangs, or
    // where the level stands no deeper than the support it would hang from.
    const CSeabedBlocks blocks(a.m_SeabedProfile);
    const auto dip = [&](double level) {
        const cablechain::ChainSolutionDef cable = solve(level);
        return cable.bSolved && HangingHeight(cable, 0.0) > 0.0
                   ? blocks.DeepestDip(a, cable, near, far, level).Below
                   : std::numeric_limits<double>::quiet_NaN();
    };
    // The level lies between the shallowest seabed on the way, less a metre, where the cable
    // passes above the seabed everywhere, and the deepest, where it reaches the seabed at least.
    double shallowest = DBL_MAX, deepest = -DBL_MAX;
    const auto take = [&](double depth) {
        if (depth == DBL_MAX || !std::isfinite(depth))
            return;
        shallowest = std::min(shallowest, depth);
        deepest = std::max(deepest, depth);
    };
    take(SeabedAt(a, near, fallback));
    take(SeabedAt(a, far, fallback));
    for (INT_PTR k = 0; k < a.m_SeabedProfile.GetSize(); ++k)
        if (a.m_SeabedProfile[k].Range > near && a.m_SeabedProfile[k].Range < far)
            take(a.m_SeabedProfile[k].Depth);
    if (shallowest == DBL_MAX)
        shallowest = deepest = fallback;
    double high = deepest, dipHigh = dip(high);
    if (dipHigh <= 1e-6)
    {
        // A level seabed, or one whose deepest point is where the cable comes down: its own
        // touchdown.
        settle(high);
        return onto;
    }
    double low = shallowest - 1.0, dipLow = dip(low);
    for (double step = 2.0; dipLow > 0.0 && step < 1e6; step *= 2.0)
    {
        low = shallowest - step;
        dipLow = dip(low);
    }
    if (!(dipLow <= 0.0))
    {
        // No cable hangs even over the shallowest: there is no catenary.
        settle(fallback);
        return onto;
    }
    // Where the tension cannot hold the cable down to the deepest level, the levels between are
    // halved down to one at which it hangs and reaches the seabed; where it stops hanging still
    // clear of the seabed, no catenary reaches it.
    for (int pass = 0; std::isnan(dipHigh) && pass < 200 && high - low > 1e-9; ++pass)
    {
        const double middle = (low + high) / 2.0, dipMiddle = dip(middle);
        if (std::isnan(dipMiddle) || dipMiddle > 0.0)
        {
            high = middle;
            dipHigh = dipMiddle;
        }
        else
        {
            low = middle;
            dipLow = dipMiddle;
        }
    }
    if (std::isnan(dipHigh))
    {
        settle(fallback);
        return onto;
    }
    settle(cablechain::BrentRoot(dip, low, high, dipLow, dipHigh, 1e-7));
    if (!onto.Cable.bSolved)
    {
        settle(fallback);
        return onto;
    }
    const DipDef touch = blocks.DeepestDip(a, onto.Cable, near, far, onto.Level);
    if (!(std::fabs(touch.Below) < 0.01))
    {
        // Not a touch but a jump between no cable and one that passes high above the seabed,
        // as where the tension all but fails to hold the cable up.
        settle(fallback);
        return onto;
    }
    onto.Touchdown = touch.Range;
    onto.bLifted = touch.Range >= far;
    return onto;
}

// How far the hanging part of a cable solved down to the anchor over the seabed drawn (support
// 1 `near` m from the fairlead, heights up from `base`) passes below the seabed at its points:
// over a rough terrain the cable hanging from where it leaves the seabed may meet a rise nearer
// its support, where it drapes over the rise instead.
double DeepestBelowSeabed(const CAnchor& a, const cablechain::ChainSolutionDef& cable, double near, double base)
{
    // Between two seabed points the cable, curving up, may pass below the straight seabed while
    // clear of it at both: each stretch is looked at in steps too.
    constexpr int kSteps = 16;
    double below = 0.0;
    const double lift = near + (cable.bOnSeabed ? cable.Span1 : cable.Span);
    const CProfile& seabed = a.m_SeabedProfile;
    for (INT_PTR k = 1; k < seabed.GetSize(); ++k)
    {
        const ProDataDef& p = seabed[k - 1];
        const ProDataDef& q = seabed[k];
        if (!(q.Range > near) || !(p.Range < lift) || p.Depth == DBL_MAX || q.Depth == DBL_MAX)
            continue;
        for (int j = 0; j <= kSteps; ++j)
        {
            const double f = static_cast<double>(j) / kSteps;
            const double range = p.Range + f * (q.Range - p.Range);
            if (range > near && range < lift)
                below = std::max(below, base - cable.HeightAt(range - near) - (p.Depth + f * (q.Depth - p.Depth)));
        }
    }
    return std::isfinite(below) ? below : DBL_MAX;
}

// Below this the cable touches the seabed rather than passing through it.
constexpr double kThroughSeabed = 0.01; // m

// Beyond the foot of a pennant the cable is the pennant, straight up to the tug.
void AddPennant(CAnchor& a, double foot, const PennantDropDef& pennant)
{
    a.m_CableShape.AddLine(foot, pennant.Drop, foot + pennant.Offset, pennant.Offset > 0.0 ? 0.0 : pennant.Drop);
}

// The whole cable from the fairlead to the anchor or tug, without buoys.
void SolveWithoutBuoys(CAnchor& a)
{
    const INT_PTR n = a.m_SeabedProfile.GetIndexAtRange(a.m_Range);
    if (n < 0)
        return;
    const double d = a.GetMaximumSeabedDepth(0, static_cast<int>(n));
    const double tension = a.m_Tension;
    const double fairlead = -a.m_FairleadLevel;
    const double range = a.m_Range;

    if (a.m_Status == ANCHOR_ON_BOTTOM)
    {
        double anchorDepth = d;
        const cablechain::SeabedDef seabed = SeabedFromAnchor(a, d, anchorDepth);
        const cablechain::ChainSolutionDef cable = cablechain::SolveOnSeabedByDistance(
            solver_detail::PaidOutMakeUp(a.m_Cable, &a.m_GroundChain, a.m_Cable.HasUpper()),
            solver_detail::Kgf(tension), anchorDepth - fairlead, seabed, range);
        if (cable.bSolved && DeepestBelowSeabed(a, cable, 0.0, anchorDepth) < kThroughSeabed)
        {
            // Touching down short of the anchor, or lifting it.
            SetTouchdown(a, cable.bOnSeabed ? cable.Span1 : range);
            const int section = NewSection(a, 0, n);
            a.m_CableShape.AddSolution(cable, 0.0, anchorDepth);
            AddCappedPoints(a, 0, n, section, nullptr);
            return;
        }
        const OntoSeabedDef onto = SolveOntoSeabed(a, 0.0, range, d, [&](double depth) {
            return cableshapes::AnchorCableToDistance(a.m_Cable, a.m_GroundChain, tension, depth + a.m_FairleadLevel,
                                                      range);
        });
        if (!onto.Cable.bSolved)
        {
            TellNoCableShape(a);
            return;
        }
        SetTouchdown(a, onto.Touchdown);
        const int section = NewSection(a, 0, n);
        a.m_CableShape.AddSolution(onto.Cable, 0.0, onto.Level, onto.Touchdown);
        AddCappedPoints(a, 0, n, section, nullptr);
        return;
    }
    if (a.m_Status != ANCHOR_LIVE)
        return;
    const int section = NewSection(a, 0, n);
    switch (a.m_PennantMode)
    {
    case 0:
    case 2:
    {
        const double tug = a.m_PennantMode == 0 ? a.m_TugFairleadHeight : 0.0;
        if (!AddSolved(a, cableshapes::CableOverDistance(a.m_Cable, tension, d, fairlead, tug, range), 0.0, d))
        {
            TellNoCableShape(a);
            return;
        }
        break;
    }
    case 1:
    {
        const PennantDropDef pennant = PennantDrop(a, d);
        const double foot = range - pennant.Offset;
        if (!AddSolved(a, cableshapes::CableOverDistance(a.m_Cable, tension, d, fairlead, pennant.Drop, foot), 0.0, d))
        {
            TellNoCableShape(a);
            return;
        }
        AddPennant(a, foot, pennant);
        break;
    }
    default:
        break;
    }
    AddCappedPoints(a, 0, n, section, nullptr);
}

// The anchor section of a Live anchor with buoys: from buoy 1's pennant end to the tug, as the
// buoys were placed with it.
void SolveLiveAnchorSection(CAnchor& a, const anchordetail::BuoyedCableDef& cable)
{
    const BuoyDef& buoy = a.m_Buoys[0];
    const double pennant = buoy.PennantWireLength;
    const double near = buoy.DistanceFromFairlead;
    const int section = a.m_CableShape.AddSection(near, a.m_Range);
    if (!cable.Section[0].bSolved)
    {
        // Only the line is out: straight from the pennant's end up to the surface, where it
        // stays.
        const double run = cable.Line;
        a.m_CableShape.AddLine(near, pennant, near + run, run > 0.0 ? 0.0 : pennant);
        a.m_CableShape.AddLine(near + run, run > 0.0 ? 0.0 : pennant, std::max(a.m_Range, near + run),
                               run > 0.0 ? 0.0 : pennant);
    }
    else
    {
        a.m_CableShape.AddSolution(cable.Section[0], near, cable.Base[0]);
        if (a.m_PennantMode == 1)
            AddPennant(a, near + cable.Section[0].Span, PennantDrop(a, cable.Base[0]));
    }
    const std::vector<ProDataDef> run = SectionRun(a, near, a.m_Range, false);
    AddCappedRun(a, run.data(), static_cast<INT_PTR>(run.size()), section, nullptr);
}

// The sections of a cable with buoys, from the fairlead towards the anchor, each as it hangs
// where the buoys were placed with it: every one meets its buoys' pennants.
void SolveWithBuoys(CAnchor& a)
{
    for (BuoyDef& buoy : a.m_Buoys)
    {
        buoy.TouchdownDistance = 0.0;
        buoy.TouchdownEasting = buoy.TouchdownNorthing = 0.0;
        buoy.LiftOffEasting = buoy.LiftOffNorthing = 0.0;
    }
    const anchordetail::BuoyedCableDef cable = anchordetail::SolveBuoyedCable(a);
    if (!cable.bPlaced)
    {
        // No cable holds these buoys between the fairlead and the anchor: none is drawn, no
        // buoy placed, and the status says why.
        a.m_BuoysNotPlaced = true;
        a.m_StatusText = cable.Why;
        a.m_StatusLevel = ANCHOR_LEVEL_FAULT;
        for (BuoyDef& buoy : a.m_Buoys)
        {
            buoy.Easting = buoy.Northing = 0.0;
            buoy.DistanceFromAnchor = buoy.DistanceFromFairlead = 0.0;
        }
        a.m_BuoysInUse = a.m_BuoyStackCount = 0;
        for (int& entry : a.m_BuoyStack)
            entry = -1;
        return;
    }
    const int count = a.m_BuoysInUse;
    for (int b = 0; b < count; ++b)
    {
        BuoyDef& buoy = a.m_Buoys[b];
        buoy.DistanceFromFairlead = cable.Distance[b];
        buoy.DistanceFromAnchor = a.m_Range - cable.Distance[b];
        buoy.Easting = a.m_FairleadEasting + cable.Distance[b] * a.m_SinBearing;
        buoy.Northing = a.m_FairleadNorthing + cable.Distance[b] * a.m_CosBearing;
    }

    // The fairlead section, paid out to the top buoy.
    BuoyDef& top = a.m_Buoys[count - 1];
    int section = a.m_CableShape.AddSection(0.0, top.DistanceFromFairlead);
    a.m_CableShape.AddSolution(cable.Fairlead, 0.0, cable.FairleadBase);
    std::vector<ProDataDef> run = SectionRun(a, 0.0, top.DistanceFromFairlead, true);
    AddCappedRun(a, run.data(), static_cast<INT_PTR>(run.size()), section, &top);

    // Between the buoys, from the top one down to buoy 1.
    for (int b = count - 1; b >= 1; --b)
    {
        const double near = a.m_Buoys[b].DistanceFromFairlead;
        BuoyDef& far = a.m_Buoys[b - 1];
        section = a.m_CableShape.AddSection(near, far.DistanceFromFairlead);
        a.m_CableShape.AddSolution(cable.Section[b], near, cable.Base[b]);
        run = SectionRun(a, near, far.DistanceFromFairlead, true);
        AddCappedRun(a, run.data(), static_cast<INT_PTR>(run.size()), section, &far);
    }

    if (a.m_Status == ANCHOR_ON_BOTTOM)
        a.ComputeLastSection(cable.Horizontal);
    else if (a.m_Status == ANCHOR_LIVE)
        SolveLiveAnchorSection(a, cable);
}

bool IsFinite(double e, double n)
{
    return std::isfinite(e) && std::isfinite(n);
}
} // namespace

void CAnchor::SolveZuduzuro()
{
    for (BuoyDef& buoy : m_Buoys)
        buoy.bPennantAdjusted = false;
    m_BuoyStackCount = m_BuoysInUse;
    for (int i = 0; i < kBuoys; ++i)
        m_BuoyStack[i] = i < m_BuoysInUse ? m_BuoysInUse - 1 - i : -1;
    m_NoCableShape = false;
    m_CableShape.RemoveAll();

    if (m_BuoysInUse == 0)
        SolveWithoutBuoys(*this);
    else
        SolveWithBuoys(*this);

    // The solvers give finite answers for finite inputs; should any slip through, the cable is
    // told to have no shape, never a NaN on screen.
    bool finite = IsFinite(m_TouchdownEasting, m_TouchdownNorthing);
    for (INT_PTR i = 0; finite && i < m_CableProfile.GetSize(); ++i)
        finite = IsFinite(m_CableProfile[i].Range, m_CableProfile[i].Depth);
    for (BuoyDef& buoy : m_Buoys)
    {
        if (!IsFinite(buoy.TouchdownEasting, buoy.TouchdownNorthing) || !std::isfinite(buoy.TouchdownDistance))
            buoy.TouchdownDistance = buoy.TouchdownEasting = buoy.TouchdownNorthing = 0.0;
        if (!IsFinite(buoy.LiftOffEasting, buoy.LiftOffNorthing))
            buoy.LiftOffEasting = buoy.LiftOffNorthing = 0.0;
    }
    if (!finite)
        TellNoCableShape(*this);
}

void CAnchor::ComputeLastSection(double horizontal)
{
    if (m_Status != ANCHOR_ON_BOTTOM || m_BuoysInUse < 1)
        return;
    const INT_PTR size = m_SeabedProfile.GetSize();
    INT_PTR end = m_SeabedProfile.GetIndexAtRange(m_Range);
    if (size == 0)
        return;
    if (end < 0)
        end = size - 1;
    const BuoyDef& buoy = m_Buoys[0];
    const double near = buoy.DistanceFromFairlead;
    INT_PTR start = m_SeabedProfile.GetIndexAtRange(near);
    start = start < 0 ? end : start;
    const double reference = GetMaximumSeabedDepth(static_cast<int>(start > 0 ? start - 1 : 0), static_cast<int>(end + 1));
    const double pennant = buoy.PennantWireLength;
    const cablechain::MakeUpDef makeUp = cableshapes::AnchorMakeUp(m_Cable, &m_GroundChain);

    // From the pennant's end down to the anchor on the seabed, under the horizontal tension the
    // buoys were placed with: touching down short of it, or lifting it.
    double anchorDepth = reference;
    const cablechain::SeabedDef seabed = SeabedFromAnchor(*this, reference, anchorDepth);
    const cablechain::ChainSolutionDef cable =
        cablechain::SolveOnSeabedByHorizontal(makeUp, horizontal, anchorDepth - pennant, seabed);
    if (!cable.bSolved)
    {
        TellNoCableShape(*this);
        return;
    }
    SetTouchdown(*this, cable.bOnSeabed ? m_Range - cable.Span + cable.Span1 : m_Range);
    const int section = m_CableShape.AddSection(near, m_SeabedProfile[end].Range);
    // Placed with the buoys, the section ends at the anchor.
    m_CableShape.AddSolution(cable, m_Range - cable.Span, anchorDepth);
    const std::vector<ProDataDef> run = SectionRun(*this, near, m_Range, false);
    AddCappedRun(*this, run.data(), static_cast<INT_PTR>(run.size()), section, nullptr);
}
