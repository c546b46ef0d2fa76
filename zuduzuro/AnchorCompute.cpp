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

// The points of `profile` with a depth that its outline keeps (cablechain::OutlinePoints) into
// `outline`; false where the outline would save nothing.
bool OutlineOf(const CProfile& profile, CProfile& outline)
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
    const std::vector<size_t> kept = cablechain::OutlinePoints(ranges, heights);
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
                                       double& anchorDepth)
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
    for (INT_PTR k = profile.GetSize() - 1; k >= 0; --k)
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
                                  double& base)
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
        for (INT_PTR k = profile.GetSize() - 1; k >= 0; --k)
            take(profile[k]);
    }
    else
    {
        for (INT_PTR k = 0; k < profile.GetSize(); ++k)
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
// returned).
cablechain::ChainSolutionDef AnchorSection(const CAnchor& a, const CProfile& profile, bool drawn, double H,
                                           double& base, double& tail, double& line, double guess)
{
    tail = line = 0.0;
    const double pennant = a.m_Buoys[0].PennantWireLength;
    const cablechain::MakeUpDef whole = cableshapes::AnchorMakeUp(a.m_Cable, &a.m_GroundChain);
    if (a.m_Status == ANCHOR_ON_BOTTOM)
    {
        // Down to the anchor on the seabed beneath, heights up from the anchor's depth.
        const cablechain::SeabedDef seabed = SeabedFromAnchor(a, profile, base, base);
        return cablechain::SolveOnSeabedByHorizontal(whole, H, base - pennant, seabed, guess);
    }
    // To the tug, its end `end` m from the fairlead.
    const auto toTug = [&](const cablechain::MakeUpDef& makeUp, double endDepth, double end) {
        if (!drawn)
            return cablechain::SolveByHorizontal(makeUp, H, base - pennant, base - endDepth);
        const cablechain::SeabedDef seabed = SeabedUnder(profile, end, 0.0, base, base);
        return cablechain::SolveOverSeabedByHorizontal(makeUp, H, base - pennant, base - endDepth, seabed,
                                                       guess);
    };
    switch (a.m_PennantMode)
    {
    case 0:
        return toTug(whole, a.m_TugFairleadHeight, a.m_Range);
    case 1:
    {
        const PennantDropDef drop = PennantDrop(a, base);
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
cablechain::ChainSolutionDef BetweenBuoys(const CAnchor& a, int b, double H, double base, double slope)
{
    cablechain::MakeUpDef lower;
    lower.Add(a.m_Buoys[b - 1].Cable.LowerWeight, a.m_Buoys[b - 1].Cable.LowerLength);
    return cablechain::SolveByHorizontal(lower, H, base - a.m_Buoys[b].PennantWireLength,
                                         base - a.m_Buoys[b - 1].PennantWireLength, slope);
}

// As BetweenBuoys over a terrain, buoy b - 1 `far` m from the fairlead: against the seabed
// beneath the section, its heights from the seabed under buoy b - 1, which `base` takes.
cablechain::ChainSolutionDef BetweenBuoysOverTerrain(const CAnchor& a, const CProfile& profile, int b,
                                                     double H, double near, double far, double fallback,
                                                     double& base, double guess)
{
    cablechain::MakeUpDef lower;
    lower.Add(a.m_Buoys[b - 1].Cable.LowerWeight, a.m_Buoys[b - 1].Cable.LowerLength);
    const cablechain::SeabedDef seabed = SeabedUnder(profile, far, near, fallback, base);
    return cablechain::SolveOverSeabedByHorizontal(lower, H, base - a.m_Buoys[b].PennantWireLength,
                                                   base - a.m_Buoys[b - 1].PennantWireLength, seabed, guess);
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
// miss by far more than they stand apart).
cablechain::ChainSolutionDef SettleOverTerrain(const CAnchor& a, const CProfile& profile, int b, double H,
                                               double near, double fallback, double span, double guess,
                                               double& base)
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
        section = BetweenBuoysOverTerrain(a, profile, b, H, near, near + span, fallback, base, guess);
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
} // namespace

// The buoys hold the cable up at their pennants' ends and pull only up: at each buoy only the
// vertical tension changes, by what the buoy lifts, and the horizontal tension goes on into the
// next section (within a section it changes only where the cable lies on a slope or bends over
// a crest). The fairlead section, paid out from the barge, holds the top tension; every other
// section has its length. So the top buoy's distance D from the fairlead fixes the horizontal
// tension at the top buoy (the fairlead section's over D), that each section's in turn and its
// span, and D is where the spans and D make up the range. D + spans grows with D: where it passes the range
// even with the top buoy under the fairlead, the buoys would stand behind it.
BuoyedCableDef SolveBuoyedCable(const CAnchor& a)
{
    // Top-buoy distances sampled over a terrain: two placements closer together than a
    // sixteenth of the range, between which the spans pass the range and come back, are missed.
    constexpr int kSamples = 16;
    const int count = a.m_BuoysInUse;
    const double range = a.m_Range;
    const double tension = a.m_Tension;
    const BuoyDef& top = a.m_Buoys[count - 1];
    const double fairlead = -a.m_FairleadLevel;
    const double global = DeepestBetween(a, 0.0, range);
    double bases[CAnchor::kBuoys + 1];
    for (double& base : bases)
        base = global;
    // Each section against the seabed beneath it, the heights of a section measured from the
    // seabed under its far end: without a terrain a plane, over one the terrain itself. Where
    // the seabed is not known at the ends, each hangs over the deepest seabed under it.
    const CProfile& profile = a.m_SeabedProfile;
    const bool planar = !a.m_ProfileFromDtm && profile.GetSize() >= 2 && range > 0.0 &&
                        profile.GetDepthAtRange(0.0) != DBL_MAX && profile.GetDepthAtRange(range) != DBL_MAX;
    const bool terrain = a.m_ProfileFromDtm && profile.GetSize() >= 2 && range > 0.0;
    const auto depthAt = [&](double r) { return profile.GetDepthAtRange(std::max(0.0, r)); };
    const double slope = planar ? (depthAt(range) - depthAt(0.0)) / range : 0.0;
    // Over a terrain the buoys are placed over its outline first, then over the terrain itself
    // from where they stood there (polish, below): `bed` is the seabed the trials take.
    CProfile outline;
    const bool outlined = terrain && OutlineOf(profile, outline);
    const CProfile* bed = &profile;

    // What each section's far end took of the horizontal tension at its near end in the last
    // trial: where the seabed tilts the two differ, and the next trial's search starts there.
    double kept[CAnchor::kBuoys + 1];
    for (double& k : kept)
        k = 1.0;
    const auto keep = [&](int b, const cablechain::ChainSolutionDef& section) {
        if (section.bSolved && section.Horizontal1 > 0.0 && section.Horizontal > 0.0)
            kept[b] = section.Horizontal / section.Horizontal1;
    };

    // While the buoys are polished, each section's span in the last trial, from which the next
    // settles: their trials stand close together.
    bool polishing = false;
    double spanned[CAnchor::kBuoys + 1] = {};

    // The cable for the top buoy D m from the fairlead: the sum of D and the spans less the
    // range, or NaN where a section has no catenary.
    const auto trial = [&](double D, BuoyedCableDef& cable) {
        if (terrain)
        {
            const cablechain::SeabedDef seabed = SeabedUnder(*bed, D, 0.0, global, cable.FairleadBase);
            cable.Fairlead = cablechain::SolveOverSeabedByDistance(
                solver_detail::PaidOutMakeUp(top.Cable, nullptr, top.Cable.bUseUpperSection),
                solver_detail::Kgf(tension), cable.FairleadBase - fairlead, cable.FairleadBase - top.PennantWireLength,
                seabed, D);
        }
        else if (planar)
        {
            cable.FairleadBase = depthAt(D);
            cable.Fairlead = cablechain::SolveByDistance(
                solver_detail::PaidOutMakeUp(top.Cable, nullptr, top.Cable.bUseUpperSection),
                solver_detail::Kgf(tension), cable.FairleadBase - fairlead, cable.FairleadBase - top.PennantWireLength,
                D, slope);
        }
        else
        {
            cable.Fairlead =
                cableshapes::CableOverDistance(top.Cable, tension, bases[count], fairlead, top.PennantWireLength, D);
            cable.FairleadBase = bases[count];
        }
        if (!cable.Fairlead.bSolved)
            return std::numeric_limits<double>::quiet_NaN();
        // A buoy pulls only up: each section takes the horizontal tension the one before it
        // leaves at their buoy.
        double H = cable.Fairlead.Horizontal;
        cable.Horizontal = H;
        double spans = 0.0;
        double near = D; // buoy b's distance from the fairlead
        for (int b = count - 1; b >= 1; --b)
        {
            cable.Base[b] = bases[b];
            cable.Section[b] = BetweenBuoys(a, b, H, cable.Base[b], 0.0);
            // Over a plane the far buoy stands where the seabed under it lets it: a few passes
            // settle it, the span changing far less than the depth.
            for (int pass = 0; planar && cable.Section[b].bSolved && pass < kBasePasses; ++pass)
            {
                const double base = depthAt(near + cable.Section[b].Span);
                const double before = cable.Section[b].Span;
                cable.Base[b] = base;
                cable.Section[b] = BetweenBuoys(a, b, H, base, slope);
                if (!cable.Section[b].bSolved || std::fabs(cable.Section[b].Span - before) < 1e-10 * (1.0 + range))
                    break;
            }
            if (terrain && cable.Section[b].bSolved)
                cable.Section[b] = SettleOverTerrain(a, *bed, b, H, near, bases[b],
                                                     spanned[b] > 0.0 ? spanned[b] : cable.Section[b].Span,
                                                     H * kept[b], cable.Base[b]);
            spanned[b] = polishing && cable.Section[b].bSolved ? cable.Section[b].Span : 0.0;
            if (!cable.Section[b].bSolved)
                return std::numeric_limits<double>::quiet_NaN();
            keep(b, cable.Section[b]);
            spans += cable.Section[b].Span;
            near += cable.Section[b].Span;
            H = cable.Section[b].Horizontal;
        }
        cable.AnchorHorizontal = H;
        cable.Base[0] = bases[0];
        cable.Section[0] =
            AnchorSection(a, *bed, terrain || planar, H, cable.Base[0], cable.Tail, cable.Line, H * kept[0]);
        keep(0, cable.Section[0]);
        if (!cable.Section[0].bSolved && !(cable.Line > 0.0))
            return std::numeric_limits<double>::quiet_NaN();
        spans += cable.Section[0].bSolved ? cable.Section[0].Span + cable.Tail : cable.Line;
        return D + spans - range;
    };

    BuoyedCableDef cable;
    // The cable the last trial made, its top buoy at D: placed where its buoys pull only up.
    const auto finish = [&](double D) {
        if (!BuoysPullOnlyUp(cable, count))
        {
            cable.Why = "Buoy Would Pull Down";
            return false;
        }
        // Each buoy from the fairlead, the top buoy at D.
        cable.Distance[count - 1] = D;
        for (int b = count - 1; b >= 1; --b)
            cable.Distance[b - 1] = cable.Distance[b] + cable.Section[b].Span;
        cable.bPlaced = true;
        return true;
    };
    const auto place = [&]() {
        cable = BuoyedCableDef();
        const double nearest = std::min(1e-3, range * 1e-6);
        const double lo = nearest, flo = trial(lo, cable);
        if (flo > 0.0)
        {
            cable.Why = "Buoy Behind Fairlead";
            return false;
        }
        // Every top-buoy distance at which the spans make up the range is a cable the tension
        // holds; the cable is the one of least horizontal tension (as without buoys). Each change
        // of sign between the samples is closed in on, and kept only where the spans meet the
        // range there: across a distance where a section has no shape the miss jumps. Without a
        // terrain the sections hang or lie one way at each distance and the whole range is
        // one bracket, unless a section has no shape at its far end.
        const auto miss = [&](double D) {
            const double f = trial(D, cable);
            return std::isnan(f) ? DBL_MAX / 4.0 : f;
        };
        const double xtol = 1e-9 * (1.0 + range);
        double best = std::numeric_limits<double>::quiet_NaN(), leastH = DBL_MAX;
        double previous = lo, fPrevious = flo;
        // The nearest distance at which the sections have a shape: their spans passing the
        // range there, the buoys would stand behind the fairlead.
        double fNearest = flo;
        const double fEnd = trial(range, cable);
        // Close to the fairlead a section between buoys may have no shape (lying down a slope
        // it would need more horizontal tension than the top buoy's): sampled then too.
        const int samples = terrain || !(fEnd >= 0.0) || !std::isfinite(flo) ? kSamples : 1;
        for (int k = 1; k <= samples; ++k)
        {
            const double D = range * k / samples;
            const double f = k == samples ? fEnd : trial(D, cable);
            if (!std::isfinite(f))
                continue;
            if (!std::isfinite(fNearest))
                fNearest = f;
            if (std::isfinite(fPrevious) && (fPrevious <= 0.0) != (f <= 0.0))
            {
                const double root = cablechain::BrentRoot(miss, previous, D, fPrevious, f, xtol);
                const double at = trial(root, cable);
                if (std::fabs(at) <= 1e-6 * (1.0 + range) && cable.Horizontal < leastH)
                {
                    leastH = cable.Horizontal;
                    best = root;
                }
            }
            previous = D;
            fPrevious = f;
        }
        if (!std::isfinite(best) || !std::isfinite(trial(best, cable)))
        {
            cable.Why = fNearest > 0.0 ? "Buoy Behind Fairlead" : "Buoys Cannot Be Placed";
            return false;
        }
        return finish(best);
    };
    // Over the terrain itself the buoys stand next to where they stood over its outline: secant
    // steps in the top buoy's distance from there, while they stay within a twentieth of the
    // range of it. False where they do not settle there.
    const auto polish = [&](double near) {
        constexpr int kSteps = 12;
        cable = BuoyedCableDef();
        const double tol = 1e-9 * (1.0 + range);
        double x0 = near, f0 = trial(x0, cable);
        if (!std::isfinite(f0))
            return false;
        double x1 = x0, f1 = f0;
        if (std::fabs(f0) > tol)
        {
            x1 = x0 + (f0 > 0.0 ? -1e-6 : 1e-6) * (1.0 + range);
            f1 = trial(x1, cable);
        }
        for (int i = 0; i < kSteps && std::isfinite(f1) && std::fabs(f1) > tol && f1 != f0; ++i)
        {
            const double x2 = x1 - f1 * (x1 - x0) / (f1 - f0);
            if (!(std::fabs(x2 - near) <= range / 20.0 && x2 > 0.0))
                return false;
            x0 = x1;
            f0 = f1;
            x1 = x2;
            f1 = trial(x1, cable);
        }
        return std::fabs(f1) <= 1e-6 * (1.0 + range) && finish(x1);
    };
    if (outlined)
    {
        bed = &outline;
        const bool placed = place();
        const double near = cable.Distance[count - 1];
        bed = &profile;
        for (int b = 1; b < count && placed; ++b)
            spanned[b] = cable.Section[b].Span;
        polishing = placed;
        const bool polished = placed && polish(near);
        polishing = false;
        std::fill(std::begin(spanned), std::end(spanned), 0.0);
        if (polished)
            return cable;
    }
    if (!place() || planar)
        return cable;
    if (terrain)
        return cable;
    // Where the seabed is not known at the ends, each section between supports hangs over the
    // deepest seabed under it, found where the first solve placed the buoys.
    bool level = true;
    bases[count] = DeepestBetween(a, 0.0, cable.Distance[count - 1]);
    bases[0] = DeepestBetween(a, cable.Distance[0], range);
    for (int b = 1; b < count; ++b)
        bases[b] = DeepestBetween(a, cable.Distance[b], cable.Distance[b - 1]);
    for (double base : bases)
        level = level && base == global;
    if (!level)
        place();
    return cable;
}
} // namespace anchordetail
