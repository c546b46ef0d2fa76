// The anchor computation's flow: the steps from the status checks to the clearances, the
// seabed profile under the cable, and the buoys' places on it.
#include "zuduzuro/Anchor.h"
#include "zuduzuro/AnchorDetail.h"
#include "zuduzuro/Catenary.h"
#include "zuduzuro/RootFinding.h"
#include "zuduzuro/Solver.h"
#include "zuduzuro/SolverDetail.h"

#include "features/Dtm.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

using namespace anchordetail;

namespace
{
constexpr double kMinimumProfileLength = 1000.0;  // m
constexpr double kMaximumProfileLength = 20000.0; // m
constexpr double kSlopeCarriedOn = 500.0;         // m past the anchor

bool IsPositive(double value)
{
    return value > 0.0 && std::isfinite(value);
}

// The length of a profile between ranges `from` and `to` (from <= to), through its points: the
// cable that lies on the seabed follows every rise and fall the seabed's profile holds.
double ProfileLength(const CProfile& profile, double from, double to)
{
    const INT_PTR count = profile.GetSize();
    if (count < 2)
        return to - from;
    const auto depthAt = [&](double range) {
        const double depth = profile.GetDepthAtRange(range);
        return depth == DBL_MAX || !std::isfinite(depth) ? 0.0 : depth;
    };
    double length = 0.0, range = from, depth = depthAt(from);
    for (INT_PTR i = std::max<INT_PTR>(profile.GetIndexAtRange(from), 1); i < count; ++i)
    {
        const ProDataDef& p = profile[i];
        if (!(p.Range > range))
            continue;
        const double nextRange = std::min(p.Range, to);
        const double nextDepth = p.Range <= to && p.Depth != DBL_MAX ? p.Depth : depthAt(nextRange);
        length += std::hypot(nextRange - range, nextDepth - depth);
        range = nextRange;
        depth = nextDepth;
        if (!(range < to))
            break;
    }
    // Past the profile's end nothing is known of the depth: the rest counts level.
    return length + std::max(0.0, to - range);
}

// The points of `profile` with a depth that its outline keeps (cablechain::OutlinePoints, each
// other point `within` m of it) into `outline`; false where the outline would save nothing.
bool OutlineOf(const CProfile& profile, CProfile& outline, double within)
{
    std::vector<double> ranges, heights;
    std::vector<INT_PTR> at;
    for (INT_PTR k = 0; k < profile.GetSize(); ++k)
    {
        const ProDataDef& p = profile[k];
        if (p.Depth == DBL_MAX || !std::isfinite(p.Depth) || (!ranges.empty() && !(p.Range > ranges.back())))
            continue;
        ranges.push_back(p.Range);
        heights.push_back(-p.Depth);
        at.push_back(k);
    }
    const std::vector<size_t> kept = cablechain::OutlinePoints(ranges, heights, within);
    if (kept.empty())
        return false;
    outline.RemoveAll();
    for (const size_t i : kept)
    {
        const ProDataDef& p = profile[at[i]];
        outline.AddPointAtRange(p.Easting, p.Northing, p.Depth, p.Range, p.Flag);
    }
    return true;
}
} // namespace

namespace anchordetail
{
PennantDropDef PennantDrop(const CAnchor& anchor, double depth)
{
    const double length = anchor.m_TugPennantWireLength;
    const double horizontal = anchor.m_Tension * 1000.0 - depth * anchor.m_PennantWireWeight;
    const double weight = anchor.m_AnchorWeight * 1000.0;
    if (!(horizontal > 0.0) || !(weight > 0.0))
        return PennantDropDef{std::min(length, depth), 0.0, !(horizontal < 0.0)};
    const double angle = std::atan2(horizontal, weight); // from the vertical
    return PennantDropDef{length * std::cos(angle), length * std::sin(angle)};
}

double PennantDepth(const CAnchor& anchor, double fallback)
{
    if (anchor.m_SeabedProfile.GetSize() == 0)
        return fallback;
    const double depth = anchor.m_SeabedProfile.GetDepthAtRange(anchor.m_Range);
    return depth != DBL_MAX && std::isfinite(depth) ? depth : fallback;
}

cablechain::MakeUpDef RecoveredMakeUp(const CAnchor& anchor, double& out, bool& lineOnly)
{
    const cablechain::MakeUpDef whole = cableshapes::AnchorMakeUp(anchor.m_Cable, &anchor.m_GroundChain);
    out = whole.FixedLength() - anchor.m_CableOnDeck;
    cablechain::MakeUpDef left;
    double onDeck = std::max(0.0, anchor.m_CableOnDeck);
    for (int i = 0; i < whole.nPieces; ++i)
    {
        const double taken = std::min(onDeck, whole.Piece[i].Length);
        onDeck -= taken;
        left.Add(whole.Piece[i].Weight, whole.Piece[i].Length - taken);
    }
    lineOnly = left.nPieces == 1 && left.Piece[0].Weight == 0.0 && anchor.m_Cable.IsWeightlessUpper() &&
               anchor.m_Cable.HasUpper();
    return left;
}

cablechain::SeabedDef SeabedFromAnchor(const CAnchor& anchor, const CProfile& profile, double fallback,
                                       double& anchorDepth, double reach)
{
    const double range = anchor.m_Range;
    anchorDepth = fallback;
    if (profile.GetSize() >= 2)
    {
        const double depth = profile.GetDepthAtRange(range);
        if (depth != DBL_MAX && std::isfinite(depth))
            anchorDepth = depth;
    }
    cablechain::SeabedDef seabed;
    seabed.X.push_back(0.0);
    seabed.Y.push_back(0.0);
    for (INT_PTR k = profile.GetSize() - 1; k >= 0 && seabed.X.back() < reach; --k)
    {
        const ProDataDef& p = profile[k];
        if (!(p.Range < range) || p.Depth == DBL_MAX || !std::isfinite(p.Depth))
            continue;
        const double x = range - p.Range;
        if (x > seabed.X.back())
        {
            seabed.X.push_back(x);
            seabed.Y.push_back(anchorDepth - p.Depth);
        }
    }
    return seabed;
}

cablechain::SeabedDef SeabedUnder(const CProfile& profile, double from, double to, double fallback,
                                  double& base, double reach)
{
    const double depth = profile.GetDepthAtRange(from);
    base = depth != DBL_MAX && std::isfinite(depth) ? depth : fallback;
    cablechain::SeabedDef seabed;
    seabed.X.push_back(0.0);
    seabed.Y.push_back(0.0);
    const double sense = to < from ? 1.0 : -1.0;
    const auto take = [&](const ProDataDef& p) {
        const double x = sense * (from - p.Range);
        if (p.Depth == DBL_MAX || !std::isfinite(p.Depth) || !(x > seabed.X.back()))
            return;
        seabed.X.push_back(x);
        seabed.Y.push_back(base - p.Depth);
    };
    if (sense > 0.0)
    {
        for (INT_PTR k = profile.GetSize() - 1; k >= 0 && seabed.X.back() < reach; --k)
            take(profile[k]);
    }
    else
    {
        for (INT_PTR k = 0; k < profile.GetSize() && seabed.X.back() < reach; ++k)
            take(profile[k]);
    }
    return seabed;
}

double RecoveredSpan(const CAnchor& anchor, double reference, double support1)
{
    double out = 0.0;
    bool lineOnly = false;
    const cablechain::MakeUpDef left = RecoveredMakeUp(anchor, out, lineOnly);
    if (lineOnly || left.nPieces == 0)
        return StraightSpan(out, support1);
    const cablechain::ChainSolutionDef cable =
        cableshapes::CableBetween(left, anchor.m_Tension, reference, support1, 0.0);
    if (cable.bSolved)
        return cable.Span;
    // No catenary: the cable runs straight to the surface.
    return StraightSpan(left.FixedLength(), support1);
}
} // namespace anchordetail

void CAnchor::ComputeZuduzuro()
{
    // Whatever the computation ends in, the profiles drawn from it may have changed.
    ++m_ComputeCount;
    m_PreviousStatusLevel = m_StatusLevel;
    m_StatusText.Empty();
    m_StatusLevel = ANCHOR_LEVEL_NONE;
    m_ComputedCableLength = 0.0;
    auto fault = [this](const char* text) {
        m_StatusText = text;
        m_StatusLevel = ANCHOR_LEVEL_FAULT;
    };

    if (!m_PositionCurrent)
        fault("Timeout");
    // A value the anchor file lost and nobody typed since is nobody's: no cable is worked out
    // from the default standing in its place, and the status names what to type.
    const CString lost = GetLostCableSetting();
    if (!lost.IsEmpty())
    {
        m_CableProfile.RemoveAll();
        m_CableShape.RemoveAll();
        m_TouchdownEasting = m_TouchdownNorthing = 0.0;
        m_NoCableShape = false;
        fault(lost + " Not Set");
        return;
    }
    if (m_Status == ANCHOR_RACKED)
    {
        fault("Anchor Racked");
        return;
    }
    if (m_Status != ANCHOR_LIVE && m_Status != ANCHOR_ON_BOTTOM)
        return;
    // A computation that stops short of a cable leaves none of an earlier one to be drawn beside
    // its figures: the status says why there is none.
    m_CableProfile.RemoveAll();
    m_CableShape.RemoveAll();
    m_TouchdownEasting = m_TouchdownNorthing = 0.0;
    m_NoCableShape = false;
    if (!IsPositive(m_Tension))
    {
        fault("No Tension");
        return;
    }
    // Every weight the solvers may take must be a number; the lower one must lift nothing less.
    bool weightsFinite = std::isfinite(m_Cable.UpperWeight) && std::isfinite(m_GroundChain.GroundChainWeight) &&
                         std::isfinite(m_PennantWireWeight) && std::isfinite(m_AnchorWeight);
    for (const BuoyDef& buoy : m_Buoys)
        weightsFinite = weightsFinite && std::isfinite(buoy.Cable.LowerWeight) && std::isfinite(buoy.Cable.UpperWeight);
    if (!IsPositive(m_Cable.LowerWeight) || !weightsFinite)
    {
        fault("No Cable Weight");
        return;
    }
    if (!std::isfinite(m_WaterDepth) || !std::isfinite(m_DepthAtAnchor) || !std::isfinite(m_FairleadLevel) ||
        !std::isfinite(m_TugFairleadHeight))
    {
        fault("No Depth");
        return;
    }
    if (!ComputeBuoys())
        return;
    m_ProfileFromDtm = BuildSeabedProfile();

    // The seabed's depth at distance `range`, or the water depth where the profile has none.
    auto depthOrWater = [this, &fault](double range) {
        if (m_SeabedProfile.GetSize() == 0)
            return m_WaterDepth;
        const double depth = m_SeabedProfile.GetDepthAtRange(range);
        if (depth != DBL_MAX)
            return depth;
        fault("No DTM");
        return m_WaterDepth;
    };
    m_WaterDepth = depthOrWater(0.0);
    m_LastFairleadEasting = m_FairleadEasting;
    m_LastFairleadNorthing = m_FairleadNorthing;
    m_LastAnchorEasting = m_AnchorEasting;
    m_LastAnchorNorthing = m_AnchorNorthing;
    m_DepthAtFairleadCopy = m_WaterDepth;

    FindCrossings();

    double solveDepth = m_WaterDepth;
    if (m_ProfileFromDtm && m_SeabedProfile.GetSize() > 0)
    {
        solveDepth = m_SeabedProfile.m_MaxDepth;
        if (solveDepth == DBL_MAX)
        {
            fault("No DTM");
            solveDepth = m_WaterDepth;
        }
    }
    m_SeabedDepthBelowFairlead = depthOrWater(0.0);

    m_CableProfile.RemoveAll();
    m_ComputedCableLength = 0.0;
    m_TouchdownEasting = m_TouchdownNorthing = 0.0;
    m_NoCableShape = false;

    if (!(solveDepth > 0.0) || !std::isfinite(solveDepth))
    {
        fault("No Depth");
        return;
    }
    // An anchor on a seabed nobody knows: any cable worked out would lie on a guess, so none is
    // shown until the anchor is back on the terrain or its depth is entered.
    if (m_Status == ANCHOR_ON_BOTTOM && m_DepthAtAnchorUnknown)
    {
        fault("No DTM");
        return;
    }
    SolveZuduzuro();
    // Buoys that cannot stand where the cable would put them, or a cable that no shape holds,
    // leave no cable to measure.
    if (m_BuoysNotPlaced || m_NoCableShape)
        return;

    // The cable's own length, not that of the points it is drawn through: over a terrain those
    // may stand a whole cell apart on a hanging arc.
    // Where no solved stretch stands (supports out of order) the cable drawn is measured.
    m_ComputedCableLength = m_CableShape.Length(
        0.0, m_Range, [this](double from, double to) { return ProfileLength(m_SeabedProfile, from, to); },
        [this](double from, double to) { return ProfileLength(m_CableProfile, from, to); });

    ComputeClearances();
}

bool CAnchor::BuildSeabedProfile()
{
    m_ProfileFromDtm = false;
    if (m_Status != ANCHOR_LIVE && m_Status != ANCHOR_ON_BOTTOM && m_Status != ANCHOR_PLANNED)
        return false;
    m_SeabedProfile.RemoveAll();
    m_TerrainEndRange = DBL_MAX;

    bool fromDtm = false;
    CDtm* dtm = m_pDtm;
    UpdateDepthAtAnchor();
    if (dtm && dtm->m_pCells)
    {
        if (dtm->HasDepthAt(m_FairleadEasting, m_FairleadNorthing))
        {
            const double length =
                std::min(std::max(std::max(1.2 * m_Range, m_WorkingDistance), kMinimumProfileLength),
                         kMaximumProfileLength);
            const double farE = m_FairleadEasting + length * m_SinBearing;
            const double farN = m_FairleadNorthing + length * m_CosBearing;
            m_FarPointInsideDtm = dtm->HasDepthAt(farE, farN);
            // An anchor in a stretch the terrain holds no depth for (its nodes written as no
            // data) lies on a seabed as unknown as past the terrain's edge: a depth entered for
            // it serves the same way, and is not taken for the terrain's none.
            if ((!m_FarPointInsideDtm || !m_DepthAtAnchorFromDtm) && m_DepthAtAnchor != 0.0)
            {
                const ProfileEndDef end{farE, farN, m_DepthAtAnchor, 1, 0.0};
                fromDtm = m_SeabedProfile.BuildFromDtmInterpolated(dtm, end, m_FairleadEasting, m_FairleadNorthing);
                // The samples past the terrain's edge are interpolated toward the anchor's depth;
                // found once here, from the far end back, so that a paint never asks the
                // terrain model.
                const ProDataDef* points = m_SeabedProfile.GetData();
                for (INT_PTR i = m_SeabedProfile.GetSize() - 1; i >= 0; --i)
                    if (dtm->HasDepthAt(points[i].Easting, points[i].Northing))
                    {
                        m_TerrainEndRange = points[i].Range;
                        break;
                    }
            }
            else
            {
                fromDtm = m_SeabedProfile.BuildFromDtm(dtm, m_FairleadEasting, m_FairleadNorthing, farE, farN, 0.0);
                const double depth = dtm->GetDepth(m_AnchorEasting, m_AnchorNorthing);
                m_DepthAtAnchor = depth == DBL_MAX ? 0.0 : depth;
            }
        }
        else
        {
            m_FarPointInsideDtm = dtm->HasDepthAt(m_AnchorEasting, m_AnchorNorthing);
            if (m_FarPointInsideDtm)
            {
                const double depth = dtm->GetDepth(m_AnchorEasting, m_AnchorNorthing);
                if (depth != DBL_MAX)
                    m_DepthAtAnchor = depth;
            }
        }
    }

    if (!fromDtm)
    {
        // The fairlead-to-anchor slope carried on past the anchor.
        double endDepth = m_WaterDepth;
        if (m_DepthAtAnchor > 0.0 && m_DepthAtAnchor != m_WaterDepth && m_Range > 0.0)
            endDepth = m_DepthAtAnchor + (m_DepthAtAnchor - m_WaterDepth) * kSlopeCarriedOn / m_Range;
        const double reach = m_Range + kSlopeCarriedOn;
        m_SeabedProfile.BuildStraight(m_FairleadEasting + reach * m_SinBearing, m_FairleadNorthing + reach * m_CosBearing,
                                      endDepth, m_FairleadEasting, m_FairleadNorthing, m_WaterDepth);
        m_FarPointInsideDtm = false;
    }
    m_ProfileFromDtm = fromDtm;
    return fromDtm;
}

bool CAnchor::ComputeBuoys()
{
    m_BuoysInUse = 0;
    m_BuoysNotPlaced = false;
    if (!UpdateRangeAndBearing())
    {
        for (BuoyDef& buoy : m_Buoys)
            buoy.Easting = buoy.Northing = 0.0;
        return false;
    }
    m_SeabedDepthBelowFairlead = m_WaterDepth;
    if (m_SeabedProfile.GetSize() > 0)
    {
        const double depth = m_SeabedProfile.GetDepthAtRange(0.0);
        if (depth != DBL_MAX)
        {
            m_SeabedDepthBelowFairlead = depth;
        }
        else
        {
            m_StatusText = "No DTM";
            m_StatusLevel = ANCHOR_LEVEL_FAULT;
        }
    }
    // The buoys in use, consecutive from buoy 1: buoy 1 needs the anchor's cable, each later one
    // the cable of the buoy before it. Where they stand is found with the cable they hold up
    // (SolveZuduzuro), over the seabed this computation builds.
    for (int b = 0; b < kBuoys && m_Buoys[b].bUseBuoy; ++b)
    {
        if (!((b == 0 ? m_Cable.LowerLength : m_Buoys[b - 1].Cable.LowerLength) > 0.0))
            break;
        ++m_BuoysInUse;
    }
    return true;
}

namespace anchordetail
{
namespace
{
// The greatest seabed depth between two ranges, the seabed points enclosing them included; the
// water depth where the profile holds none.
double DeepestBetween(const CAnchor& a, double from, double to)
{
    const INT_PTR size = a.m_SeabedProfile.GetSize();
    if (size == 0)
        return a.m_WaterDepth;
    INT_PTR first = a.m_SeabedProfile.GetIndexAtRange(std::max(0.0, from));
    INT_PTR last = a.m_SeabedProfile.GetIndexAtRange(to);
    first = first < 0 ? size - 1 : std::max<INT_PTR>(0, first - 1);
    last = last < 0 ? size - 1 : last;
    const double deepest = a.GetMaximumSeabedDepth(static_cast<int>(first), static_cast<int>(last + 1));
    return deepest > 0.0 ? deepest : a.m_WaterDepth;
}

// The section from buoy 1 to the anchor (On Bottom) or to the tug (Live) under horizontal
// tension H (kgf): down to the anchor on the seabed beneath, its heights measured up from the
// anchor's depth, which `base` takes; to the tug over a level seabed at depth `base`, or, where
// the seabed is `drawn` (a terrain's or the plane without one), against the seabed beneath it,
// `base` taking the depth under the cable's end. `tail`
// takes the run that follows it to the tug where the anchor hangs on its pennant, and `line`
// the straight run of a line-only cable coming up to the tug's deck (then no cable is
// returned). `guess` and `rate` as the solvers over a seabed take them.
cablechain::ChainSolutionDef AnchorSection(const CAnchor& a, const CProfile& profile, bool drawn, double H,
                                           double& base, double& tail, double& line, double guess,
                                           double* rate)
{
    tail = line = 0.0;
    const double pennant = a.m_Buoys[0].PennantWireLength;
    const cablechain::MakeUpDef whole = cableshapes::AnchorMakeUp(a.m_Cable, &a.m_GroundChain);
    if (a.m_Status == ANCHOR_ON_BOTTOM)
    {
        // Down to the anchor on the seabed beneath, heights up from the anchor's depth.
        const cablechain::SeabedDef seabed = SeabedFromAnchor(a, profile, base, base, whole.FixedLength());
        return cablechain::SolveOnSeabedByHorizontal(whole, H, base - pennant, seabed, guess, rate);
    }
    // To the tug, its end `end` m from the fairlead.
    const auto toTug = [&](const cablechain::MakeUpDef& makeUp, double endDepth, double end) {
        if (!drawn)
            return cablechain::SolveByHorizontal(makeUp, H, base - pennant, base - endDepth);
        const cablechain::SeabedDef seabed = SeabedUnder(profile, end, 0.0, base, base, makeUp.FixedLength());
        return cablechain::SolveOverSeabedByHorizontal(makeUp, H, base - pennant, base - endDepth, seabed,
                                                       guess, rate);
    };
    switch (a.m_PennantMode)
    {
    case 0:
        return toTug(whole, a.m_TugFairleadHeight, a.m_Range);
    case 1:
    {
        const PennantDropDef drop = PennantDrop(a, PennantDepth(a, base));
        if (!drop.bHeld)
            return cablechain::ChainSolutionDef();
        tail = drop.Offset;
        return toTug(whole, drop.Drop, a.m_Range - drop.Offset);
    }
    case 2:
    {
        double out = 0.0;
        bool lineOnly = false;
        const cablechain::MakeUpDef left = RecoveredMakeUp(a, out, lineOnly);
        if (lineOnly || left.nPieces == 0)
        {
            line = StraightSpan(out, pennant);
            return cablechain::ChainSolutionDef();
        }
        return toTug(left, 0.0, a.m_Range);
    }
    default:
        return cablechain::ChainSolutionDef();
    }
}

// The cable between buoy `b` (fairlead side) and buoy b - 1 under horizontal tension H: the
// lower section of buoy b - 1's cable.
// Over a plane rising `slope` m a metre towards the fairlead from depth `base` under buoy b - 1.
// `start` as the solver takes it.
cablechain::ChainSolutionDef BetweenBuoys(const CAnchor& a, int b, double H, double base, double slope,
                                          cablechain::SearchStartDef* start)
{
    cablechain::MakeUpDef lower;
    lower.Add(a.m_Buoys[b - 1].Cable.LowerWeight, a.m_Buoys[b - 1].Cable.LowerLength);
    return cablechain::SolveByHorizontal(lower, H, base - a.m_Buoys[b].PennantWireLength,
                                         base - a.m_Buoys[b - 1].PennantWireLength, slope, start);
}

// As BetweenBuoys over a terrain, buoy b - 1 `far` m from the fairlead: against the seabed
// beneath the section, its heights from the seabed under buoy b - 1, which `base` takes.
cablechain::ChainSolutionDef BetweenBuoysOverTerrain(const CAnchor& a, const CProfile& profile, int b,
                                                     double H, double near, double far, double fallback,
                                                     double& base, double guess, double* rate)
{
    cablechain::MakeUpDef lower;
    lower.Add(a.m_Buoys[b - 1].Cable.LowerWeight, a.m_Buoys[b - 1].Cable.LowerLength);
    const cablechain::SeabedDef seabed = SeabedUnder(profile, far, near, fallback, base, lower.FixedLength());
    return cablechain::SolveOverSeabedByHorizontal(lower, H, base - a.m_Buoys[b].PennantWireLength,
                                                   base - a.m_Buoys[b - 1].PennantWireLength, seabed, guess,
                                                   rate);
}

// Passes that settle where the far buoy of a section stands over the seabed beneath it.
constexpr int kBasePasses = 40;

// The section between buoy b (`near` m from the fairlead, under horizontal tension H) and buoy
// b - 1 over a terrain, against the seabed beneath it as it stands: the span s whose section over
// the seabed out to s spans s again, starting from `span`; `guess` the horizontal tension at its
// far end to start the first search from, `base` the seabed's depth under buoy b - 1 (`fallback`
// where the profile holds none). Taken one at a time the spans creep towards it where the seabed
// under the far buoy slopes: the creep is foreseen from the last two (where each misses by a like
// share of the one before). Where the section's shape turns there they swing between a span too
// short and one too long: those are closed in on (by false position, halving where one end keeps
// moving), to the span itself, or to where the section turns (no span spans itself: both still
// miss by far more than they stand apart). `rate` as the solvers over a seabed take it.
cablechain::ChainSolutionDef SettleOverTerrain(const CAnchor& a, const CProfile& profile, int b, double H,
                                               double near, double fallback, double span, double guess,
                                               double& base, double* rate)
{
    const double range = a.m_Range;
    cablechain::ChainSolutionDef section;
    double missedBefore = 0.0;
    double shortSpan = 0.0, longSpan = 0.0, shortMiss = 0.0, longMiss = 0.0;
    bool haveShort = false, haveLong = false;
    int lastSide = 0, sameSide = 0;
    for (int pass = 0; pass < kBasePasses; ++pass)
    {
        // The section as it hung over the last span: its far end's horizontal tension moves
        // little from pass to pass.
        if (pass > 0)
            guess = section.Horizontal;
        section = BetweenBuoysOverTerrain(a, profile, b, H, near, near + span, fallback, base, guess, rate);
        const double missed = section.Span - span;
        const double tol = 1e-10 * (1.0 + range);
        if (!section.bSolved || std::fabs(missed) < tol)
            break;
        const int side = missed > 0.0 ? 1 : -1;
        (side > 0 ? shortSpan : longSpan) = span;
        (side > 0 ? shortMiss : longMiss) = missed;
        (side > 0 ? haveShort : haveLong) = true;
        sameSide = side == lastSide ? sameSide + 1 : 0;
        lastSide = side;
        double next = section.Span;
        if (!(haveShort && haveLong))
        {
            const double share = pass > 0 ? missed / missedBefore : 0.0;
            if (share > 0.0 && share < 0.9)
                next = span + missed / (1.0 - share);
        }
        else
        {
            const double apart = std::fabs(longSpan - shortSpan);
            if (apart < tol || std::min(shortMiss, -longMiss) > 1e3 * apart)
                break;
            const double falsi = shortSpan - shortMiss * (longSpan - shortSpan) / (longMiss - shortMiss);
            const bool inside = (falsi - shortSpan) * (falsi - longSpan) < 0.0;
            next = inside && sameSide < 1 ? falsi : 0.5 * (shortSpan + longSpan);
        }
        missedBefore = missed;
        span = next;
    }
    return section;
}

// True where every buoy's pennant pulls its join up, or holds it without pulling. A buoy lifts
// the cable by H times the fall of its slope across the join (the horizontal tension H the same
// either side of it): a cable that comes down to a join and goes on down less steeply, or
// rises, would need a buoy that pulls down.
bool BuoysPullOnlyUp(const BuoyedCableDef& cable, int count)
{
    for (int b = 0; b < count; ++b)
    {
        const cablechain::ChainSolutionDef& before = b == count - 1 ? cable.Fairlead : cable.Section[b + 1];
        const cablechain::ChainSolutionDef& after = cable.Section[b];
        if (!after.bSolved) // only a line out, straight up from the buoy
            continue;
        const double in = before.SlopeAt(before.Span), out = after.SlopeAt(0.0);
        if (in - out < -1e-6 * (1.0 + std::fabs(in) + std::fabs(out)))
            return false;
    }
    return true;
}

// Top-buoy distances sampled over the range. A layout is found where the miss (the distance and
// the spans less the range) changes sign between two samples; between a sample and the nearest
// distance at which a section has no shape; where it may pass nothing and come back between two
// samples because the spans fall between them (CBuoyPlacement::Between); and where it turns
// back towards nothing at a sample and passes it near there (Turn). Missed are two layouts
// between two samples where the spans first rise and then fall there, with the miss at the
// three samples about them growing away from nothing.
constexpr int kSamples = 16;
// Steps of one search between two distances: to a layout, to the edge of the distances at which
// the sections have a shape, to where the miss turns.
constexpr int kSearchSteps = 60;
// Halvings of the step between two samples at most where the miss may turn back between them.
constexpr int kSplits = 10;
// Secant steps that polish the top buoy's distance over a terrain from the outline's.
constexpr int kPolishSteps = 12;
// How far (m) a terrain's point may stand off the outline the buoys are placed over (the terrain
// models' own step), and off the coarser one they are placed over first: a metre off moves a
// cable's spans by far less than the polish reaches (a twentieth of the range), and the coarse
// outline keeps a tenth of the points the fine one does over a rolling seabed.
constexpr double kOutline = 0.01, kCoarse = 1.0;
// A seabed rough at its sampling (noise, rock, a fine random relief) has no outline within the
// model's step; the buoys are placed over the first of outlines four times coarser in turn, up
// to this far (m) off it, that thins it, as a single cable is solved (CableChain.h): the 22
// trials of a search over every point of 10 000 cost three times the whole aim.
constexpr double kRoughest = 3.0;
// The coarsest of those outlines, which over such a seabed the buoys are placed over first: over
// a rough seabed a search's trial costs a fifth as much over a hundred points as over 500.
double Roughest()
{
    double within = kOutline;
    while (4.0 * within <= kRoughest)
        within *= 4.0;
    return within;
}

// One placement of an anchor's buoys (SolveBuoyedCable): the cable a top-buoy distance makes,
// the search over those distances for every one that makes up the range, the layout taken of
// them, and over a terrain the polish from where the buoys stood over its outline.
class CBuoyPlacement
{
public:
    explicit CBuoyPlacement(const CAnchor& a);
    BuoyedCableDef Solve();

private:
    // A top-buoy distance at which the spans make up the range, the cable there, how fast the
    // miss grew with the distance there and whether every buoy lifts the cable.
    struct LayoutDef
    {
        double D = 0.0, Rate = 0.0;
        bool bLifts = false;
        BuoyedCableDef Cable;
    };

    BuoyedCableDef Placed();
    double Trial(double D);
    bool TopSection(double D);
    bool BetweenBuoysAt(int b, double H, double near);
    void Keep(int b, const cablechain::ChainSolutionDef& section);
    bool Finish(double D);
    bool BehindWhateverTheTension() const;
    double MostSpans() const;
    double Search(double from, double to);
    void Between(double a, double fa, double b, double fb);
    void Close(double a, double fa, double b, double fb);
    void Edge(double good, double fGood, double bad);
    void Turn(double a, double fa, double x, double fx, double b, double fb);
    void Found(double D, double rate);
    bool Take();
    bool Place();
    bool PlaceNear(double D);
    bool Polish(double near, double rate);
    bool PolishOver(const CProfile& bed);
    double DepthAt(double r) const { return m_Profile.GetDepthAtRange(std::max(0.0, r)); }
    // The top buoy's nearest distance tried: at the fairlead.
    double Nearest() const { return std::min(1e-3, m_Range * 1e-6); }

    const CAnchor& m_A;
    const int m_Count;
    const double m_Range;
    const BuoyDef& m_Top;
    const double m_Global; // the deepest seabed from the fairlead to the anchor
    // Each section against the seabed beneath it, the heights of a section measured from the
    // seabed under its far end: without a terrain a plane, over one the terrain itself. Where
    // the seabed is not known at the ends, each hangs over the deepest seabed under it.
    const CProfile& m_Profile;
    const bool m_Planar, m_Terrain;
    const double m_Slope; // of the plane, deepening towards the anchor
    double m_Bases[CAnchor::kBuoys + 1];
    // Over a terrain the buoys are placed over its coarse outline first, then over its outline
    // and the terrain itself from where they stood there: m_Bed is the seabed the trials take.
    CProfile m_Outline, m_Coarse;
    const CProfile* m_Bed;
    // What each section's far end took of the horizontal tension at its near end in the last
    // trial: where the seabed tilts the two differ, and the next trial's search starts there.
    double m_Kept[CAnchor::kBuoys + 1];
    // And how fast its near end's horizontal tension grew with its far end's there.
    double m_Rates[CAnchor::kBuoys + 1] = {};
    // Where the searches over each section between buoys ended, from one trial to the next.
    cablechain::SearchStartDef m_Starts[CAnchor::kBuoys + 1];
    // While the buoys are polished, each section's span in the last trial, from which the next
    // settles: their trials stand close together.
    bool m_Polishing = false;
    double m_Spanned[CAnchor::kBuoys + 1] = {};
    BuoyedCableDef m_Cable; // the last trial's
    // How fast the miss grew with the top buoy's distance where the buoys were placed or
    // polished last: the next polish's first step takes it.
    double m_PlacedRate = 0.0;
    // The fairlead section's make-up, and its horizontal tension at the top buoy in the last
    // trial, from which the next trial's search over a terrain starts.
    const cablechain::MakeUpDef m_TopMakeUp;
    double m_TopGuess = 0.0;
    double m_TopRate = 0.0; // the rate its search settled with there
    // The layouts the last search found, and whether the sections spanned more than the range
    // with the top buoy at the fairlead.
    std::vector<LayoutDef> m_Layouts;
    bool m_Behind = false;
    long long m_Work = 0; // seabed points the sections of the trials were solved over
};

CBuoyPlacement::CBuoyPlacement(const CAnchor& a)
    : m_A(a), m_Count(a.m_BuoysInUse), m_Range(a.m_Range), m_Top(a.m_Buoys[a.m_BuoysInUse - 1]),
      m_Global(DeepestBetween(a, 0.0, a.m_Range)), m_Profile(a.m_SeabedProfile),
      m_Planar(!a.m_ProfileFromDtm && m_Profile.GetSize() >= 2 && m_Range > 0.0 &&
               m_Profile.GetDepthAtRange(0.0) != DBL_MAX && m_Profile.GetDepthAtRange(m_Range) != DBL_MAX),
      m_Terrain(a.m_ProfileFromDtm && m_Profile.GetSize() >= 2 && m_Range > 0.0),
      m_Slope(m_Planar ? (DepthAt(m_Range) - DepthAt(0.0)) / m_Range : 0.0), m_Bed(&m_Profile),
      m_TopMakeUp(solver_detail::PaidOutMakeUp(m_Top.Cable, nullptr, m_Top.Cable.bUseUpperSection))
{
    std::fill(std::begin(m_Bases), std::end(m_Bases), m_Global);
    std::fill(std::begin(m_Kept), std::end(m_Kept), 1.0);
}

void CBuoyPlacement::Keep(int b, const cablechain::ChainSolutionDef& section)
{
    if (section.bSolved && section.Horizontal1 > 0.0 && section.Horizontal > 0.0)
        m_Kept[b] = section.Horizontal / section.Horizontal1;
}

// The fairlead's section to the top buoy D m out, paid out from the barge under the tension.
bool CBuoyPlacement::TopSection(double D)
{
    BuoyedCableDef& cable = m_Cable;
    const double tension = m_A.m_Tension, fairlead = -m_A.m_FairleadLevel;
    if (m_Terrain)
    {
        const cablechain::SeabedDef seabed = SeabedUnder(*m_Bed, D, 0.0, m_Global, cable.FairleadBase);
        cable.Fairlead = cablechain::SolveOverSeabedByDistance(
            m_TopMakeUp, solver_detail::Kgf(tension), cable.FairleadBase - fairlead,
            cable.FairleadBase - m_Top.PennantWireLength, seabed, D, m_TopGuess, &m_TopRate);
        m_TopGuess = cable.Fairlead.bSolved ? cable.Fairlead.Horizontal : 0.0;
    }
    else if (m_Planar)
    {
        cable.FairleadBase = DepthAt(D);
        cable.Fairlead = cablechain::SolveByDistance(
            m_TopMakeUp, solver_detail::Kgf(tension), cable.FairleadBase - fairlead,
            cable.FairleadBase - m_Top.PennantWireLength, D, m_Slope);
    }
    else
    {
        cable.Fairlead = cableshapes::CableOverDistance(m_Top.Cable, tension, m_Bases[m_Count], fairlead,
                                                        m_Top.PennantWireLength, D);
        cable.FairleadBase = m_Bases[m_Count];
    }
    return cable.Fairlead.bSolved;
}

// The section from buoy b, `near` m from the fairlead, to buoy b - 1 under horizontal tension H.
bool CBuoyPlacement::BetweenBuoysAt(int b, double H, double near)
{
    cablechain::ChainSolutionDef& section = m_Cable.Section[b];
    m_Cable.Base[b] = m_Bases[b];
    section = BetweenBuoys(m_A, b, H, m_Cable.Base[b], 0.0, &m_Starts[b]);
    // Over a plane the far buoy stands where the seabed under it lets it: a few passes settle
    // it, the span changing far less than the depth.
    for (int pass = 0; m_Planar && section.bSolved && pass < kBasePasses; ++pass)
    {
        const double base = DepthAt(near + section.Span);
        const double before = section.Span;
        m_Cable.Base[b] = base;
        section = BetweenBuoys(m_A, b, H, base, m_Slope, &m_Starts[b]);
        if (!section.bSolved || std::fabs(section.Span - before) < 1e-10 * (1.0 + m_Range))
            break;
    }
    if (m_Terrain && section.bSolved)
        section = SettleOverTerrain(m_A, *m_Bed, b, H, near, m_Bases[b],
                                    m_Spanned[b] > 0.0 ? m_Spanned[b] : section.Span, H * m_Kept[b],
                                    m_Cable.Base[b], &m_Rates[b]);
    m_Spanned[b] = m_Polishing && section.bSolved ? section.Span : 0.0;
    if (!section.bSolved)
        return false;
    Keep(b, section);
    return true;
}

// The cable for the top buoy D m from the fairlead: the sum of D and the spans less the range,
// or NaN where a section has no catenary.
double CBuoyPlacement::Trial(double D)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    BuoyedCableDef& cable = m_Cable;
    // Each section solved counts the seabed points it was solved over.
    const long long points = m_Terrain ? std::max<long long>(m_Bed->GetSize(), 1) : 1;
    m_Work += points;
    if (!TopSection(D))
        return nan;
    // A buoy pulls only up: each section takes the horizontal tension the one before it leaves
    // at their buoy.
    double H = cable.Fairlead.Horizontal;
    cable.Horizontal = H;
    double spans = 0.0;
    double near = D; // buoy b's distance from the fairlead
    for (int b = m_Count - 1; b >= 1; --b)
    {
        m_Work += points;
        if (!BetweenBuoysAt(b, H, near))
            return nan;
        spans += cable.Section[b].Span;
        near += cable.Section[b].Span;
        H = cable.Section[b].Horizontal;
    }
    cable.AnchorHorizontal = H;
    cable.Base[0] = m_Bases[0];
    m_Work += points;
    cable.Section[0] = AnchorSection(m_A, *m_Bed, m_Terrain || m_Planar, H, cable.Base[0], cable.Tail,
                                     cable.Line, H * m_Kept[0], &m_Rates[0]);
    Keep(0, cable.Section[0]);
    if (!cable.Section[0].bSolved && !(cable.Line > 0.0))
        return nan;
    spans += cable.Section[0].bSolved ? cable.Section[0].Span + cable.Tail : cable.Line;
    return D + spans - m_Range;
}

// The cable the last trial made, its top buoy at D: placed where its buoys pull only up.
bool CBuoyPlacement::Finish(double D)
{
    BuoyedCableDef& cable = m_Cable;
    if (!BuoysPullOnlyUp(cable, m_Count))
    {
        cable.Why = "Buoy Would Pull Down";
        return false;
    }
    // Each buoy from the fairlead, the top buoy at D.
    cable.Distance[m_Count - 1] = D;
    for (int b = m_Count - 1; b >= 1; --b)
        cable.Distance[b - 1] = cable.Distance[b] + cable.Section[b].Span;
    cable.bPlaced = true;
    return true;
}

// True where the sections past the top buoy cannot be held within the range by any tension: each
// hanging straight down from its buoy's pennant to the deepest seabed, lying along every rise
// and fall of the seabed and rising straight again to the next pennant, the anchor or the tug's
// end holds the most cable a span can, and the least spans that leaves pass the range. The top
// buoy would then stand behind the fairlead; the samples need not be tried. Not where a section
// is too short for the rise between its ends: that one has no shape at all.
bool CBuoyPlacement::BehindWhateverTheTension() const
{
    double deepest = m_Global, shallowest = m_Global, roughness = 0.0, previous = DBL_MAX;
    for (INT_PTR k = 0; k < m_Profile.GetSize(); ++k)
    {
        const ProDataDef& p = m_Profile[k];
        if (p.Depth == DBL_MAX || !std::isfinite(p.Depth))
            continue;
        if (p.Range <= m_Range)
        {
            deepest = std::max(deepest, p.Depth);
            shallowest = std::min(shallowest, p.Depth);
        }
        if (previous != DBL_MAX && p.Range > 0.0)
            roughness += std::fabs(p.Depth - previous);
        previous = p.Depth;
        if (!(p.Range < m_Range))
            break;
    }
    const auto drop = [deepest](double depth) { return std::max(0.0, deepest - depth); };
    double least = -roughness;
    for (int b = 1; b < m_Count; ++b)
    {
        const double length = m_A.m_Buoys[b - 1].Cable.LowerLength;
        const double from = m_A.m_Buoys[b].PennantWireLength, to = m_A.m_Buoys[b - 1].PennantWireLength;
        if (!(length > std::fabs(from - to)))
            return false;
        least += length - drop(from) - drop(to);
    }
    const double pennant = m_A.m_Buoys[0].PennantWireLength;
    if (m_A.m_Status == ANCHOR_ON_BOTTOM)
    {
        const double anchor = m_Profile.GetSize() >= 2 ? DepthAt(m_Range) : DBL_MAX;
        const double rise = anchor != DBL_MAX && std::isfinite(anchor) ? drop(anchor) : deepest - shallowest;
        const double length = cableshapes::AnchorMakeUp(m_A.m_Cable, &m_A.m_GroundChain).FixedLength();
        if (!(length > drop(pennant) - rise))
            return false;
        least += length - drop(pennant) - rise;
    }
    else if (m_A.m_Status == ANCHOR_LIVE)
    {
        // Up to the tug's fairlead at most, whichever way the anchor hangs.
        double out = cableshapes::AnchorMakeUp(m_A.m_Cable, &m_A.m_GroundChain).FixedLength();
        bool lineOnly = false;
        if (m_A.m_PennantMode == 2)
            RecoveredMakeUp(m_A, out, lineOnly);
        if (!lineOnly)
            least += std::max(0.0, out - drop(pennant) - deepest - std::max(0.0, -m_A.m_TugFairleadHeight));
    }
    return least > m_Range * (1.0 + 1e-9) + 1e-6;
}

// The most the sections past the top buoy can span: their lengths, and a Live anchor's pennant
// to the tug.
double CBuoyPlacement::MostSpans() const
{
    double most = 0.0;
    for (int b = 1; b < m_Count; ++b)
        most += std::max(0.0, m_A.m_Buoys[b - 1].Cable.LowerLength);
    double out = cableshapes::AnchorMakeUp(m_A.m_Cable, &m_A.m_GroundChain).FixedLength();
    if (m_A.m_Status == ANCHOR_LIVE && m_A.m_PennantMode == 1)
        out += std::max(0.0, m_A.m_TugPennantWireLength);
    bool lineOnly = false;
    if (m_A.m_Status == ANCHOR_LIVE && m_A.m_PennantMode == 2)
        RecoveredMakeUp(m_A, out, lineOnly);
    return most + std::max(0.0, out);
}

// A layout where the last trial, at D, made up the range: kept once.
void CBuoyPlacement::Found(double D, double rate)
{
    for (const LayoutDef& layout : m_Layouts)
        if (std::fabs(layout.D - D) <= 1e-6 * (1.0 + m_Range))
            return;
    m_Layouts.push_back(LayoutDef{D, rate, BuoysPullOnlyUp(m_Cable, m_Count), m_Cable});
}

// The root of the miss between a and b, where it differs in sign (by false position, the end
// kept twice its miss halved, so that a jump in the miss, where a section changes its shape,
// is closed in on as fast as by halves and then refused for the miss left there). Where a
// distance between has no shape, each side is searched towards it from its own end. The miss
// may pass nothing three times between a and b (the spans falling fast where the fairlead
// section comes down to the seabed): the stretches between the distances tried on the way, off
// the last bracket, are looked at again as two samples are (Between).
void CBuoyPlacement::Close(double a, double fa, double b, double fb)
{
    const double xtol = 1e-9 * (1.0 + m_Range), ftol = 1e-6 * (1.0 + m_Range);
    double ga = fa, gb = fb; // the misses false position weighs the ends by
    double bestD = 0.0, bestMiss = DBL_MAX, rate = 0.0;
    double lastD = a, lastMiss = fa;
    BuoyedCableDef bestCable;
    std::vector<std::pair<double, double>> tried{{a, fa}, {b, fb}};
    int kept = 0; // which end the last two steps left where it was: -1 a, 1 b
    for (int step = 0; step < kSearchSteps && std::fabs(b - a) > xtol; ++step)
    {
        double x = a - ga * (b - a) / (gb - ga);
        if (!(std::min(a, b) < x && x < std::max(a, b)))
            x = 0.5 * (a + b);
        const double fx = Trial(x);
        if (std::isnan(fx))
        {
            Edge(a, fa, x);
            Edge(b, fb, x);
            return;
        }
        tried.emplace_back(x, fx);
        if (x != lastD)
            rate = (fx - lastMiss) / (x - lastD);
        lastD = x;
        lastMiss = fx;
        if (std::fabs(fx) < bestMiss)
        {
            bestMiss = std::fabs(fx);
            bestD = x;
            bestCable = m_Cable;
        }
        if (fx == 0.0)
            break;
        if ((fx > 0.0) == (fb > 0.0))
        {
            b = x;
            fb = gb = fx;
            ga *= kept == 1 ? 0.5 : 1.0;
            kept = 1;
        }
        else
        {
            a = x;
            fa = ga = fx;
            gb *= kept == -1 ? 0.5 : 1.0;
            kept = -1;
        }
    }
    if (bestMiss <= ftol)
    {
        m_Cable = bestCable;
        Found(bestD, rate);
    }
    std::sort(tried.begin(), tried.end());
    const double lo = std::min(a, b), hi = std::max(a, b);
    for (size_t i = 0; i + 1 < tried.size(); ++i)
    {
        const auto& [x0, f0] = tried[i];
        const auto& [x1, f1] = tried[i + 1];
        if (x1 <= lo || x0 >= hi) // off the last bracket (and its root)
            Between(x0, f0, x1, f1);
    }
}

// From `good`, where the sections have a shape, towards `bad`, where one has none: by halves to
// within a five-hundredth of the step between them of the edge between, and a hundredth of its
// distance from the fairlead (near the fairlead the miss changes fastest), closing in on the root
// wherever the miss changes sign on the way. A layout nearer the edge than that, where a section
// is about to lose its shape, is missed.
void CBuoyPlacement::Edge(double good, double fGood, double bad)
{
    const double step0 = std::fabs(bad - good), ftol = 1e-6 * (1.0 + m_Range);
    for (int step = 0; step < kSearchSteps; ++step)
    {
        if (!(std::fabs(bad - good) > std::min(step0 / 500.0, 1e-2 * std::max(good, bad)) + 1e-9 * m_Range))
            break;
        const double x = 0.5 * (good + bad);
        const double fx = Trial(x);
        if (std::isnan(fx))
        {
            bad = x;
        }
        else if (std::fabs(fx) <= ftol)
        {
            Found(x, (fx - fGood) / (x - good));
            return;
        }
        else if ((fx > 0.0) != (fGood > 0.0))
        {
            Close(good, fGood, x, fx);
            return;
        }
        else
        {
            good = x;
            fGood = fx;
        }
    }
}

// The layouts between the distances a < b tried, their misses fa and fb. Where the sections have
// a shape at one and not the other, the edge between is searched for (Edge); where the miss
// changes sign, the root is closed in on (Close). Where it does not, it may still pass nothing
// and come back between: the spans are the miss less the distance (and the range), and while
// they change one way between a and b the miss stays between min(fa, fb - (b - a)) and
// max(fb, fa + (b - a)); where those two differ in sign, a and b are split in halves (to a
// thousandth of the samples' step over the range) and each half looked at again. Where the spans fall that
// fast (the fairlead section dipping below the top buoy, its horizontal tension falling fast as
// it comes down to the seabed), the miss turns back within a few metres.
void CBuoyPlacement::Between(double a, double fa, double b, double fb)
{
    const double ftol = 1e-6 * (1.0 + m_Range);
    if (std::isnan(fa) || std::isnan(fb))
    {
        if (!std::isnan(fa))
            Edge(a, fa, b);
        else if (!std::isnan(fb))
            Edge(b, fb, a);
        return;
    }
    if ((fa > 0.0) != (fb > 0.0))
    {
        Close(a, fa, b, fb);
        return;
    }
    const double w = b - a;
    const double least = std::min(fa, fb - w), most = std::max(fb, fa + w);
    if (least > 0.0 || most < 0.0 || !(w > m_Range / (kSamples << kSplits)) || std::fabs(fa) <= ftol ||
        std::fabs(fb) <= ftol)
        return;
    const double x = 0.5 * (a + b), fx = Trial(x);
    if (std::fabs(fx) <= ftol)
        Found(x, (fb - fa) / w);
    Between(a, fa, x, fx);
    Between(x, fx, b, fb);
}

// Where the miss at the sample x comes nearer nothing than at the samples a and b either side of
// it, all of one sign: the least of its size between a and b (Brent's minimisation, ibid. ch. 5),
// and where it passes nothing on the way, the miss's two roots either side of there.
void CBuoyPlacement::Turn(double a, double fa, double x, double fx, double b, double fb)
{
    const double sign = fx > 0.0 ? 1.0 : -1.0, golden = 0.3819660112501051;
    const double tol = 1e-7 * (1.0 + m_Range), ftol = 1e-6 * (1.0 + m_Range);
    const double a0 = a, fa0 = fa, b0 = b, fb0 = fb;
    double gx = sign * fx, w = x, gw = gx, v = x, gv = gx, d = 0.0, e = 0.0;
    for (int step = 0; step < kSearchSteps; ++step)
    {
        const double middle = 0.5 * (a + b);
        if (std::fabs(x - middle) <= 2.0 * tol - 0.5 * (b - a))
            return;
        if (std::fabs(e) > tol)
        {
            const double r = (x - w) * (gx - gv);
            double q = (x - v) * (gx - gw);
            double p = (x - v) * q - (x - w) * r;
            q = 2.0 * (q - r);
            if (q > 0.0)
                p = -p;
            q = std::fabs(q);
            const double before = e;
            e = d;
            if (std::fabs(p) >= std::fabs(0.5 * q * before) || p <= q * (a - x) || p >= q * (b - x))
            {
                e = x >= middle ? a - x : b - x;
                d = golden * e;
            }
            else
            {
                d = p / q;
                if (x + d - a < 2.0 * tol || b - (x + d) < 2.0 * tol)
                    d = middle > x ? tol : -tol;
            }
        }
        else
        {
            e = x >= middle ? a - x : b - x;
            d = golden * e;
        }
        const double u = std::fabs(d) >= tol ? x + d : x + (d > 0.0 ? tol : -tol);
        const double fu = Trial(u);
        if (std::isnan(fu))
        {
            Edge(a0, fa0, u);
            Edge(b0, fb0, u);
            return;
        }
        if (std::fabs(fu) <= ftol)
        {
            Found(u, 0.0);
            return;
        }
        const double gu = sign * fu;
        if (gu < 0.0)
        {
            Close(a0, fa0, u, fu);
            Close(u, fu, b0, fb0);
            return;
        }
        if (gu <= gx)
        {
            (u >= x ? a : b) = x;
            v = w;
            gv = gw;
            w = x;
            gw = gx;
            x = u;
            gx = gu;
        }
        else
        {
            (u < x ? a : b) = u;
            if (gu <= gw || w == x)
            {
                v = w;
                gv = gw;
                w = u;
                gw = gu;
            }
            else if (gu <= gv || v == x || v == w)
            {
                v = u;
                gv = gu;
            }
        }
    }
}

// Every layout between the top-buoy distances `from` and `to` (the samples evenly between) into
// m_Layouts; returns the miss at the distance nearest `from` tried at which the sections have a
// shape (NaN where none has). Where the sections have no shape at the first two samples, the
// distances halving towards `from` from the second are tried too, until past those that have
// one (to a ten-thousandth of the way): near the fairlead the top buoy's horizontal tension
// grows fastest with its distance, and the distances at which every section has a shape may lie
// there within a metre or two.
double CBuoyPlacement::Search(double from, double to)
{
    const double ftol = 1e-6 * (1.0 + m_Range);
    std::vector<std::pair<double, double>> tried; // (distance, miss), in order
    const auto trial = [&](double D) {
        const double f = Trial(D);
        if (std::fabs(f) <= ftol)
            Found(D, 0.0);
        tried.emplace_back(D, f);
        return f;
    };
    for (int k = 0; k <= kSamples; ++k)
        trial(k == 0 ? from : k == kSamples ? to : from + (to - from) * k / kSamples);
    const auto shaped = [&tried](size_t k) { return std::isfinite(tried[k].second); };
    if (!shaped(0) && !shaped(1))
    {
        bool found = false;
        for (double D = 0.5 * (from + tried[1].first); D - from > 1e-4 * (to - from); D = 0.5 * (from + D))
        {
            const bool has = std::isfinite(trial(D));
            if (found && !has)
                break;
            found = found || has;
        }
    }
    std::sort(tried.begin(), tried.end());
    for (size_t k = 0; k + 1 < tried.size(); ++k)
        Between(tried[k].first, tried[k].second, tried[k + 1].first, tried[k + 1].second);
    for (size_t k = 1; k + 1 < tried.size(); ++k)
    {
        if (!shaped(k - 1) || !shaped(k) || !shaped(k + 1))
            continue;
        const double fb = tried[k - 1].second, fx = tried[k].second, fa = tried[k + 1].second;
        const bool above = fx > 0.0;
        if ((fb > 0.0) != above || (fa > 0.0) != above)
            continue;
        if (std::fabs(fx) < std::fabs(fb) && std::fabs(fx) <= std::fabs(fa))
            Turn(tried[k - 1].first, fb, tried[k].first, fx, tried[k + 1].first, fa);
    }
    for (const auto& [D, f] : tried)
        if (std::isfinite(f))
            return f;
    return std::numeric_limits<double>::quiet_NaN();
}

// Of the layouts found, the one in which every buoy lifts the cable and the anchor (or the tug)
// holds the least horizontal tension: the one the cable takes as it is laid out from the
// anchor and the buoys put on it, coming up off the seabed as the tension grows, as a cable
// without buoys does (CableChain.h); of tensions a little apart it takes layouts a little apart.
// Without one the status says why: a layout needs a buoy to pull down; the spans pass the range
// with the top buoy at the fairlead; or none makes up the range.
bool CBuoyPlacement::Take()
{
    const LayoutDef* best = nullptr;
    for (const LayoutDef& layout : m_Layouts)
        if (layout.bLifts && (!best || layout.Cable.AnchorHorizontal < best->Cable.AnchorHorizontal))
            best = &layout;
    if (!best)
    {
        m_Cable = BuoyedCableDef();
        m_Cable.Why = !m_Layouts.empty() ? "Buoy Would Pull Down"
                      : m_Behind         ? "Buoy Behind Fairlead"
                                         : "Buoys Cannot Be Placed";
        return false;
    }
    m_Cable = best->Cable;
    m_PlacedRate = best->Rate;
    return Finish(best->D);
}

// Every top-buoy distance at which the spans make up the range is a cable the tension holds: all
// are sought (Search), from the nearest distance to the anchor, and one taken (Take).
bool CBuoyPlacement::Place()
{
    m_Layouts.clear();
    m_Behind = BehindWhateverTheTension();
    if (m_Behind)
        return Take();
    // With the top buoy at the fairlead, or as near it as the sections have a shape, the spans
    // pass the range and no layout makes it up: the buoy would stand behind the fairlead.
    // Nearer the fairlead than the range less all the sections can span at their full length
    // the spans fall short of the range whatever they do: the search starts there.
    const double from = std::max(Nearest(), m_Range - MostSpans());
    m_Behind = from < m_Range && Search(from, m_Range) > 0.0;
    return Take();
}

// The layouts about D only, a sample's step either side: over the terrain itself, where the
// polish from the outline's layout at D did not settle.
bool CBuoyPlacement::PlaceNear(double D)
{
    m_Layouts.clear();
    m_Behind = false;
    const double step = m_Range / kSamples;
    Search(std::max(Nearest(), D - step), std::min(m_Range, D + step));
    return Take();
}

// Over the terrain itself the buoys stand next to where they stood over its outline: secant
// steps in the top buoy's distance from there, while they stay within a twentieth of the range
// of it; the first at the `rate` the miss grew at over the outline, where it grew there (a
// small step measures it otherwise). False where they do not settle there.
bool CBuoyPlacement::Polish(double near, double rate)
{
    const double range = m_Range;
    m_Cable = BuoyedCableDef();
    const double tol = 1e-9 * (1.0 + range);
    double x0 = near, f0 = Trial(x0);
    if (!std::isfinite(f0))
        return false;
    double x1 = x0, f1 = f0;
    if (std::fabs(f0) > tol)
    {
        const double step = rate > 0.0 && std::isfinite(rate) ? -f0 / rate : 0.0;
        x1 = x0 + (step != 0.0 && std::fabs(step) <= range / 100.0
                       ? step
                       : (f0 > 0.0 ? -1e-6 : 1e-6) * (1.0 + range));
        f1 = Trial(x1);
    }
    for (int i = 0; i < kPolishSteps && std::isfinite(f1) && std::fabs(f1) > tol && f1 != f0; ++i)
    {
        const double x2 = x1 - f1 * (x1 - x0) / (f1 - f0);
        if (!(std::fabs(x2 - near) <= range / 20.0 && x2 > 0.0))
            return false;
        x0 = x1;
        f0 = f1;
        x1 = x2;
        f1 = Trial(x1);
    }
    if (x1 != x0 && std::isfinite(f1))
        m_PlacedRate = (f1 - f0) / (x1 - x0);
    return std::fabs(f1) <= 1e-6 * (1.0 + range) && Finish(x1);
}

// Polish over `bed` from where the buoys were placed last.
bool CBuoyPlacement::PolishOver(const CProfile& bed)
{
    const double near = m_Cable.Distance[m_Count - 1];
    m_Bed = &bed;
    for (int b = 1; b < m_Count; ++b)
        m_Spanned[b] = m_Cable.Section[b].Span;
    m_Polishing = true;
    const bool polished = Polish(near, m_PlacedRate);
    m_Polishing = false;
    std::fill(std::begin(m_Spanned), std::end(m_Spanned), 0.0);
    return polished;
}

BuoyedCableDef CBuoyPlacement::Solve()
{
    BuoyedCableDef cable = Placed();
    cable.Work = m_Work;
    return cable;
}

// Over a terrain the layouts are sought over its coarse outline first (where that keeps less
// than four-fifths of the outline's points: else its search saves little, and a refusal would
// search the outline again), and each that the buoys lift, in the order Take prefers them, polished from
// there over the outline, then over the terrain. Where none settles they are sought over the
// outline, whose every point stands within the terrain model's own step of the terrain: a
// refusal there is the terrain's, and the layout taken there is polished over the terrain, or
// sought about where it stood. So the terrain's every point is solved over only next to a
// layout, and a refusal costs no more than a placement. A seabed rough at its sampling is
// outlined more coarsely (kRoughest), its coarse outline the coarsest of those: the layout found
// there is polished over the seabed as above, but a refusal over an outline that far off the
// seabed is made again over the seabed itself.
BuoyedCableDef CBuoyPlacement::Placed()
{
    double within = kOutline;
    bool outlined = m_Terrain && OutlineOf(m_Profile, m_Outline, within);
    // Sections longer than the range whatever the tension need no outline: over a rough seabed
    // the coarser outlines tried would cost more than the refusal.
    if (m_Terrain && !outlined && BehindWhateverTheTension())
    {
        m_Layouts.clear();
        m_Behind = true;
        Take();
        return m_Cable;
    }
    while (m_Terrain && !outlined && 4.0 * within <= kRoughest)
    {
        within *= 4.0;
        outlined = OutlineOf(m_Profile, m_Outline, within);
    }
    if (outlined)
    {
        if (OutlineOf(m_Profile, m_Coarse, within > kOutline ? Roughest() : kCoarse) &&
            5 * m_Coarse.GetSize() < 4 * m_Outline.GetSize())
        {
            m_Bed = &m_Coarse;
            Place();
            std::vector<LayoutDef> layouts;
            for (const LayoutDef& layout : m_Layouts)
                if (layout.bLifts)
                    layouts.push_back(layout);
            std::stable_sort(layouts.begin(), layouts.end(), [](const LayoutDef& x, const LayoutDef& y) {
                return x.Cable.AnchorHorizontal < y.Cable.AnchorHorizontal;
            });
            for (const LayoutDef& layout : layouts)
            {
                m_Cable = layout.Cable;
                m_PlacedRate = layout.Rate;
                if (Finish(layout.D) && PolishOver(m_Outline) && PolishOver(m_Profile))
                    return m_Cable;
            }
        }
        m_Bed = &m_Outline;
        if (!Place())
        {
            // An outline more than the terrain model's step off a rough seabed may refuse a
            // layout the seabed itself holds: its refusal is taken only where it came from an
            // outline to the centimetre, else the search is made over the seabed itself.
            if (within <= kOutline)
                return m_Cable;
            m_Bed = &m_Profile;
            Place();
            return m_Cable;
        }
        const double D = m_Cable.Distance[m_Count - 1];
        if (PolishOver(m_Profile))
            return m_Cable;
        m_Bed = &m_Profile;
        PlaceNear(D);
        return m_Cable;
    }
    if (!Place() || m_Planar || m_Terrain)
        return m_Cable;
    // Where the seabed is not known at the ends, each section between supports hangs over the
    // deepest seabed under it, found where the first solve placed the buoys.
    const BuoyedCableDef& cable = m_Cable;
    bool level = true;
    m_Bases[m_Count] = DeepestBetween(m_A, 0.0, cable.Distance[m_Count - 1]);
    m_Bases[0] = DeepestBetween(m_A, cable.Distance[0], m_Range);
    for (int b = 1; b < m_Count; ++b)
        m_Bases[b] = DeepestBetween(m_A, cable.Distance[b], cable.Distance[b - 1]);
    for (double base : m_Bases)
        level = level && base == m_Global;
    if (!level)
        Place();
    return m_Cable;
}
} // namespace

// The buoys hold the cable up at their pennants' ends and pull only up: at each buoy only the
// vertical tension changes, by what the buoy lifts, and the horizontal tension goes on into the
// next section (within a section it changes only where the cable lies on a slope or bends over
// a crest). The fairlead section, paid out from the barge, holds the top tension; every other
// section has its length. So the top buoy's distance D from the fairlead fixes the horizontal
// tension at the top buoy (the fairlead section's over D), that each section's in turn and its
// span, and D is where the spans and D make up the range. D + spans need not grow with D (where
// the fairlead section dips below the top buoy its horizontal tension falls again as D grows),
// so the range may be made up at several D: CBuoyPlacement::Take says which is taken.
BuoyedCableDef SolveBuoyedCable(const CAnchor& a)
{
    return CBuoyPlacement(a).Solve();
}
} // namespace anchordetail
