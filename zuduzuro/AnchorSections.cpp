// The anchor's cable profile, section by section: without buoys one cable from the fairlead;
// with buoys the fairlead section down to the top buoy, the sections between buoys, and the
// anchor section from buoy 1 to the anchor (On Bottom) or the tug (Live).
//
// Each section is the cable its solver solves, by the model CableChain.h states (how the tension
// changes along it, and where the cable lies slack): each part of the cable hanging by its own
// weight, starting at its support. The cable down to an On Bottom anchor is solved over the
// seabed drawn itself: it comes down onto it tangent to it (or onto a crest of it) and lies along
// it to the anchor, whichever of its sections that leaves hanging, bridging the hollows of a
// rough terrain and draping over its rises, slack from where its tension runs out. The sections
// between supports, and a Live anchor's section to the tug, hang against the seabed beneath
// them: the terrain itself over one, without one the plane drawn (the greatest depth along the
// section only where no seabed is drawn at all). Where no shape holds the section, none is drawn
// and the status says so. A section is kept whole in the anchor's cable shape, so that the
// clearances read the cable between the seabed points too, and drawn through the seabed points
// it covers and through points of its own between them; every cable point lies on the seabed
// where the seabed is no deeper than the cable.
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

// Appends the cable's points strictly between two seabed points: evenly spaced where they stand
// more than `step` apart, and at the ends of the section's bridges (`breaks`, in order), so that
// a bridge between two seabed points is drawn where it is. Each hangs or lies on the seabed (the
// straight line between the two).
void AddPointsBetween(CAnchor& a, const ProDataDef& from, const ProDataDef& to, int section, double step,
                      const std::vector<double>& breaks)
{
    const double gap = to.Range - from.Range;
    if (!(gap > 0.0) || !std::isfinite(gap))
        return;
    const double pieces = gap >= 2.0 * step ? std::min(std::floor(gap / step), 1.0e5) : 1.0;
    const bool known = from.Depth != DBL_MAX && to.Depth != DBL_MAX;
    auto next = std::upper_bound(breaks.begin(), breaks.end(), from.Range);
    double last = from.Range;
    for (double j = 1.0; j <= pieces; ++j)
    {
        while (next != breaks.end() && *next <= last)
            ++next;
        double range = from.Range + (j / pieces) * gap;
        if (next != breaks.end() && *next < std::min(range, to.Range))
        {
            range = *next++;
            j -= 1.0;
        }
        else if (j >= pieces)
        {
            break;
        }
        last = range;
        const double f = (range - from.Range) / gap;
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
    const std::vector<double> breaks = a.m_CableShape.SectionBridgeEnds(section);
    for (INT_PTR k = 0; k < count; ++k)
    {
        const ProDataDef& seabed = points[k];
        if (k > 0)
            AddPointsBetween(a, points[k - 1], seabed, section, step, breaks);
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
        const cablechain::SeabedDef seabed = SeabedFromAnchor(a, a.m_SeabedProfile, d, anchorDepth);
        const cablechain::ChainSolutionDef cable = cablechain::SolveOnSeabedByDistance(
            solver_detail::PaidOutMakeUp(a.m_Cable, &a.m_GroundChain, a.m_Cable.HasUpper()),
            solver_detail::Kgf(tension), anchorDepth - fairlead, seabed, range);
        if (!cable.bSolved)
        {
            TellNoCableShape(a);
            return;
        }
        // Coming down onto the seabed nearest the fairlead, or lifting the anchor.
        SetTouchdown(a, cable.bOnSeabed ? cable.Span1 : range);
        const int section = NewSection(a, 0, n);
        a.m_CableShape.AddSolution(cable, 0.0, anchorDepth);
        AddCappedPoints(a, 0, n, section, nullptr);
        return;
    }
    if (a.m_Status != ANCHOR_LIVE)
        return;
    const int section = NewSection(a, 0, n);
    // The cable from the fairlead to its end `distance` m out at depth `end`: it hangs against
    // the seabed drawn beneath it (a terrain's, or without one the plane from the water depth to
    // the depth at the anchor), its heights from the seabed under its end; over the deepest
    // seabed only where no seabed is drawn.
    const auto toTug = [&](double end, double distance) {
        if (a.m_SeabedProfile.GetSize() < 2)
            return AddSolved(a, cableshapes::CableOverDistance(a.m_Cable, tension, d, fairlead, end, distance), 0.0, d);
        double base = d;
        const cablechain::SeabedDef seabed = SeabedUnder(a.m_SeabedProfile, distance, 0.0, d, base);
        const cablechain::ChainSolutionDef cable = cablechain::SolveOverSeabedByDistance(
            solver_detail::PaidOutMakeUp(a.m_Cable, nullptr, a.m_Cable.bUseUpperSection),
            solver_detail::Kgf(tension), base - fairlead, base - end, seabed, distance);
        return AddSolved(a, cable, 0.0, base);
    };
    switch (a.m_PennantMode)
    {
    case 0:
    case 2:
    {
        const double tug = a.m_PennantMode == 0 ? a.m_TugFairleadHeight : 0.0;
        if (!toTug(tug, range))
        {
            TellNoCableShape(a);
            return;
        }
        break;
    }
    case 1:
    {
        const PennantDropDef pennant = PennantDrop(a, PennantDepth(a, d));
        const double foot = range - pennant.Offset;
        if (!pennant.bHeld || !toTug(pennant.Drop, foot))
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
            AddPennant(a, near + cable.Section[0].Span, PennantDrop(a, PennantDepth(a, cable.Base[0])));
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
        a.ComputeLastSection(cable.AnchorHorizontal, &cable.Section[0], cable.Base[0]);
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

void CAnchor::ComputeLastSection(double horizontal, const cablechain::ChainSolutionDef* placed,
                                 double placedDepth)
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
    const cablechain::SeabedDef seabed =
        SeabedFromAnchor(*this, m_SeabedProfile, reference, anchorDepth, makeUp.FixedLength());
    const cablechain::ChainSolutionDef cable =
        placed && placed->bSolved && anchorDepth == placedDepth
            ? *placed
            : cablechain::SolveOnSeabedByHorizontal(makeUp, horizontal, anchorDepth - pennant, seabed);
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
