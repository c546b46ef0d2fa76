// The anchor computation's flow: the steps from the status checks to the clearances, the
// seabed profile under the cable, and the buoys' places on it.
#include "zuduzuro/Anchor.h"
#include "zuduzuro/AnchorDetail.h"
#include "zuduzuro/Catenary.h"
#include "zuduzuro/Solver.h"

#include "features/Dtm.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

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
} // namespace

namespace anchordetail
{
PennantDropDef PennantDrop(const CAnchor& anchor, double depth)
{
    const double length = anchor.m_TugPennantWireLength;
    const double horizontal = anchor.m_Tension * 1000.0 - depth * anchor.m_PennantWireWeight;
    const double weight = anchor.m_AnchorWeight * 1000.0;
    if (!(horizontal > 0.0) || !(weight > 0.0))
        return PennantDropDef{std::min(length, depth), 0.0};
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
    m_StraightCable = false;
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
    m_StraightCable = false;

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

    for (int b = 0; b < kBuoys && m_Buoys[b].bUseBuoy; ++b)
    {
        BuoyDef& buoy = m_Buoys[b];
        if (b == 0)
        {
            ComputeFirstBuoy();
        }
        else
        {
            const BuoyDef& previous = m_Buoys[b - 1];
            if (!(previous.Cable.LowerLength > 0.0))
                break;
            double lowPoint = 0.0, touchdown = 0.0, lying = 0.0;
            double span = ComputeTwoSupportLower(previous.Cable, m_Tension, m_SeabedDepthBelowFairlead,
                                                 previous.PennantWireLength, buoy.PennantWireLength, lowPoint,
                                                 touchdown, lying);
            if (!std::isfinite(span))
                span = 0.0;
            buoy.DistanceFromAnchor = previous.DistanceFromAnchor + span;
            buoy.DistanceFromFairlead = m_Range - buoy.DistanceFromAnchor;
            buoy.Easting = m_AnchorEasting - buoy.DistanceFromAnchor * m_SinBearing;
            buoy.Northing = m_AnchorNorthing - buoy.DistanceFromAnchor * m_CosBearing;
        }
        ++m_BuoysInUse;
    }
    return true;
}

void CAnchor::ComputeFirstBuoy()
{
    if (!(m_Cable.LowerLength > 0.0))
        return;
    BuoyDef& buoy = m_Buoys[0];
    auto depthOrWater = [this](double range) {
        if (m_SeabedProfile.GetSize() == 0)
            return m_WaterDepth;
        const double depth = CheckDepthAt(range);
        return depth == DBL_MAX ? m_WaterDepth : depth;
    };
    const double seabed = std::max(depthOrWater(buoy.DistanceFromFairlead), depthOrWater(m_Range));
    const double pennant = buoy.PennantWireLength;
    const double tension = m_Tension;

    double span = 0.0;
    double fromE = m_AnchorEasting, fromN = m_AnchorNorthing;
    if (m_Status == ANCHOR_ON_BOTTOM || m_Status == ANCHOR_PLANNED)
    {
        // The anchor's cable from the pennant's end down to the anchor, touching down on the
        // seabed or lifting the anchor; straight only where no catenary hangs.
        const cablechain::ChainSolutionDef cable = cableshapes::AnchorCable(m_Cable, m_GroundChain, tension, seabed - pennant);
        if (cable.bSolved)
        {
            span = cable.Span;
        }
        else
        {
            const double length = m_Cable.LowerLength + (m_Cable.bUseUpperSection ? m_Cable.UpperLength : 0.0) +
                                  (m_GroundChain.bUseGroundChain ? m_GroundChain.GroundChainLength : 0.0);
            span = StraightSpan(length, seabed - pennant);
        }
    }
    else if (m_Status == ANCHOR_LIVE)
    {
        fromE = m_TugEasting;
        fromN = m_TugNorthing;
        double weight1 = 0.0, weight2 = 0.0, lying = 0.0;
        switch (m_PennantMode)
        {
        case 0:
            // A weightless upper line is one more section of the exact cable.
            ComputeTwoSupportCable(m_Cable, &m_GroundChain, tension, seabed, pennant, m_TugFairleadHeight, span, weight1,
                                   weight2, lying);
            break;
        case 1:
        {
            const PennantDropDef drop = PennantDrop(*this, seabed);
            ComputeTwoSupportCable(m_Cable, &m_GroundChain, tension, seabed, pennant, drop.Drop, span, weight1, weight2,
                                   lying);
            span += drop.Offset;
            break;
        }
        case 2:
            span = RecoveredSpan(*this, seabed, pennant);
            break;
        default:
            break;
        }
    }
    else
    {
        return;
    }
    if (!std::isfinite(span))
        span = 0.0;
    buoy.DistanceFromAnchor = span;
    buoy.DistanceFromFairlead = m_Range - span;
    buoy.Easting = fromE - span * m_SinBearing;
    buoy.Northing = fromN - span * m_CosBearing;
}
