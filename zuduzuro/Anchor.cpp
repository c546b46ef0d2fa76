/*
 * Holds one anchor's state: fairlead, anchor, planned and tug positions, cable sections, buoys,
 * and the range, bearing, depth and status derived from them. The anchor's status picks which
 * stored position counts as its own point, and the generic easting, northing, range and bearing
 * accessors all go through GetOwnPoint and SetOwnPoint. Each position setter stores grid
 * coordinates, adds geographic ones when a projection is set, and then refreshes the derived
 * values in a fixed order. Cable weights come from a cable-weight table by type index, with a
 * default for indices outside it. Faults found while deriving are left in m_StatusText and
 * m_StatusLevel.
 */
#include "zuduzuro/Anchor.h"

#include "zuduzuro/BargeData.h"
#include "zuduzuro/CableWeight.h"

#include "features/Dtm.h"
#include "foundation/Geometry.h"
#include "geodesy/Projection.h"

#include <cfloat>
#include <cmath>

namespace
{
constexpr double kTwoPi = 2.0 * M_PI;

// Keeps a stored type index on the same table entry after entry `removed` is deleted. Removing 2
// turns 3 into 2, turns 2 into 1 and leaves 1 alone. An index of 0 with 0 removed becomes -1,
// which CableTypeWeight answers with the default weight.
void LowerIfNotBelow(int16_t& type, int removed)
{
    if (type >= removed)
        --type;
}

// Both sections start at the default weight rather than zero.
BuoyDef ResetBuoy()
{
    BuoyDef buoy{};
    buoy.Cable.LowerWeight = CAnchor::kDefaultCableWeight;
    buoy.Cable.UpperWeight = CAnchor::kDefaultCableWeight;
    return buoy;
}
} // namespace

// A negative index or one past the table's end, such as -1 for an unset type, reads as
// kDefaultCableWeight instead of indexing the table.
double CAnchor::CableTypeWeight(const CCableWeight& table, int type)
{
    if (type < 0 || type >= table.GetSize())
        return kDefaultCableWeight;
    return table[type].WeightInWater;
}

// Buoy cables also refuse a table weight below 0 or above 1000 and take the default.
double CAnchor::BuoyCableWeight(const CCableWeight& table, int type)
{
    const double weight = CableTypeWeight(table, type);
    return (weight < 0.0 || weight > 1000.0) ? kDefaultCableWeight : weight;
}

// The initializer list covers the pointers and analogue settings, which Reset leaves alone.
CAnchor::CAnchor()
    : m_pProjection(nullptr), m_pDtm(nullptr), m_AnalogueSlope(1.0), m_AnalogueOffset(0.0),
      m_AnalogueModule(0), m_AnalogueChannel(-1), m_pPipelines(nullptr), m_pObstructions(nullptr),
      m_pThirdList(nullptr)
{
    Reset();
}

void CAnchor::Reset()
{
    m_Use = false;
    m_Name.Empty();
    m_DisplayOption1 = 2;
    m_FairleadX = m_FairleadY = m_FairleadZ = 0.0;
    m_FairleadEasting = m_FairleadNorthing = 0.0;
    m_DisplayOption2 = 2;
    m_DisplayOption3 = 3;
    m_DisplayOption4 = 0xFFFFFF;
    m_FairleadLevel = 0.0;
    m_StatusText.Empty();
    m_StatusLevel = ANCHOR_LEVEL_NONE;
    m_PreviousStatusLevel = ANCHOR_LEVEL_NONE;
    m_NoCableShape = false;
    m_FileName.Empty();
    m_AnchorEasting = m_AnchorNorthing = m_AnchorLatitude = m_AnchorLongitude = 0.0;
    m_PlannedEasting = m_PlannedNorthing = m_PlannedLatitude = m_PlannedLongitude = 0.0;
    m_TugEasting = m_TugNorthing = m_TugLatitude = m_TugLongitude = 0.0;
    m_Status = ANCHOR_RACKED;
    m_PositionCurrent = true;
    m_TugNo = 0;
    m_TugFairleadHeight = 0.0;
    m_Tolerance = 0.0;
    m_TouchdownEasting = m_TouchdownNorthing = 0.0;
    m_LastFairleadEasting = m_LastFairleadNorthing = m_LastAnchorEasting = m_LastAnchorNorthing = 0.0;
    m_SeabedDepthBelowFairlead = 0.0;
    m_DepthAtAnchor = 0.0;
    m_DepthAtAnchorFromDtm = false;
    m_DepthAtAnchorUnknown = false;
    m_FarPointInsideDtm = false;
    m_TerrainEndRange = DBL_MAX;
    m_Range = m_Bearing = m_SinBearing = m_CosBearing = m_BackBearing = 0.0;
    m_DistanceToPlanned = m_BearingToPlanned = 0.0;
    m_Cable = CableSectionsDef{};
    m_Cable.bUseUpperSection = true;
    m_Cable.LowerWeight = kDefaultCableWeight;
    m_Cable.UpperWeight = kDefaultCableWeight;
    m_GroundChain = GroundChainDef{};
    m_PennantMode = 0;
    m_PennantWireType = 0;
    m_PennantWireWeight = 0.0;
    m_TugPennantWireLength = 0.0;
    m_CableOnDeck = 0.0;
    m_AnchorWeight = 0.0;
    m_Tension = 0.0;
    m_BuoysInUse = 0;
    m_BuoysNotPlaced = false;
    for (BuoyDef& buoy : m_Buoys)
        buoy = ResetBuoy();
    m_BuoyStackCount = 0;
    // -1 marks an empty stack slot.
    for (int& entry : m_BuoyStack)
        entry = -1;
    m_UseCableOut = false;
    m_ComputedCableLength = 0.0;
    m_ObservedCableOut = 0.0;
    m_Display = false;
    m_WinchOperator = 1;
    m_DepthAtFairleadCopy = 0.0;
    m_ProfileFromDtm = false;
    m_WaterDepth = 0.0;
    m_WaterlineToZero = 0.0;
    m_WorkingDistance = 2500.0;
    m_TrackPoints.RemoveAll();
    m_Crossings.RemoveAll();
    m_BoundaryCrossings.RemoveAll();
}

// Places the fairlead by turning its offset (m_FairleadX, m_FairleadY) with the heading's sine and
// cosine from the given point.
void CAnchor::SetFairleadPosition(double easting, double northing, double sinHeading, double cosHeading)
{
    RotateOffset(easting, northing, m_FairleadX, m_FairleadY, sinHeading, cosHeading, &m_FairleadEasting,
                 &m_FairleadNorthing);
}

void CAnchor::StoreGeographic(double easting, double northing, double& latitude, double& longitude) const
{
    // Without a projection the previous latitude and longitude stay as they are.
    if (!m_pProjection)
        return;
    latitude = longitude = 0.0;
    m_pProjection->GridToGeographic(easting, northing, &latitude, &longitude);
}

void CAnchor::SetAnchorPosition(double easting, double northing)
{
    m_AnchorEasting = easting;
    m_AnchorNorthing = northing;
    StoreGeographic(easting, northing, m_AnchorLatitude, m_AnchorLongitude);
    // Range and bearing come first. UpdateBuoyDistances reads m_Range and returns early if they
    // fail.
    UpdateRangeAndBearing();
    UpdateBuoyDistances();
    UpdateDepthAtAnchor();
    UpdatePlannedOffset();
}

void CAnchor::SetPlannedPosition(double easting, double northing)
{
    m_PlannedEasting = easting;
    m_PlannedNorthing = northing;
    StoreGeographic(easting, northing, m_PlannedLatitude, m_PlannedLongitude);
    // Only a planned anchor has the planned position as its own point, so only then does the depth
    // lookup move.
    if (m_Status == ANCHOR_PLANNED)
        UpdateDepthAtAnchor();
    UpdatePlannedOffset();
}

void CAnchor::SetTugPosition(double easting, double northing)
{
    m_TugEasting = easting;
    m_TugNorthing = northing;
    StoreGeographic(easting, northing, m_TugLatitude, m_TugLongitude);
    // A live anchor's own point is the tug. SetAnchorPosition already refreshes the planned
    // offset, so the return keeps it from running twice.
    if (m_Status == ANCHOR_LIVE)
    {
        // The anchor hangs at the tug.
        SetAnchorPosition(easting, northing);
        return;
    }
    UpdatePlannedOffset();
}

// Live gives the tug, on bottom the anchor, planned the planned position. Racked or any other
// status returns false and leaves the outputs untouched.
bool CAnchor::GetOwnPoint(double& easting, double& northing) const
{
    switch (m_Status)
    {
    case ANCHOR_LIVE:
        easting = m_TugEasting;
        northing = m_TugNorthing;
        return true;
    case ANCHOR_ON_BOTTOM:
        easting = m_AnchorEasting;
        northing = m_AnchorNorthing;
        return true;
    case ANCHOR_PLANNED:
        easting = m_PlannedEasting;
        northing = m_PlannedNorthing;
        return true;
    default:
        return false;
    }
}

void CAnchor::SetOwnPoint(double easting, double northing)
{
    switch (m_Status)
    {
    case ANCHOR_LIVE:
        SetTugPosition(easting, northing);
        break;
    case ANCHOR_ON_BOTTOM:
        SetAnchorPosition(easting, northing);
        break;
    case ANCHOR_PLANNED:
        SetPlannedPosition(easting, northing);
        break;
    default:
        break;
    }
}

// Each coordinate setter keeps the other coordinate and does nothing when there is no own point.
void CAnchor::SetEasting(double easting)
{
    double e = 0.0, n = 0.0;
    if (GetOwnPoint(e, n))
        SetOwnPoint(easting, n);
}

void CAnchor::SetNorthing(double northing)
{
    double e = 0.0, n = 0.0;
    if (GetOwnPoint(e, n))
        SetOwnPoint(e, northing);
}

// Gives 0 when there is no own point, as for a racked anchor.
double CAnchor::GetEasting() const
{
    double e = 0.0, n = 0.0;
    GetOwnPoint(e, n);
    return e;
}

double CAnchor::GetNorthing() const
{
    double e = 0.0, n = 0.0;
    GetOwnPoint(e, n);
    return n;
}

// Moves the own point along the current bearing, measured from north with sine as easting. Bearing
// π/2 with range 100 puts it 100 east of the fairlead. With no fairlead GetBearing gives 0, so the
// point goes due north.
void CAnchor::SetRange(double range)
{
    double e = 0.0, n = 0.0;
    if (!GetOwnPoint(e, n))
        return;
    const double bearing = GetBearing();
    SetOwnPoint(m_FairleadEasting + range * std::sin(bearing),
                m_FairleadNorthing + range * std::cos(bearing));
}

// Keeps the current distance from the fairlead and turns it to the new bearing.
void CAnchor::SetBearing(double bearing)
{
    double e = 0.0, n = 0.0;
    if (!GetOwnPoint(e, n))
        return;
    double range = 0.0;
    ComputeRangeBearing(m_FairleadEasting, m_FairleadNorthing, e, n, nullptr, &range);
    SetOwnPoint(m_FairleadEasting + range * std::sin(bearing),
                m_FairleadNorthing + range * std::cos(bearing));
}

double CAnchor::GetRange() const
{
    double e = 0.0, n = 0.0;
    if (IsFairleadNotSet() || !GetOwnPoint(e, n))
        return 0.0;
    double range = 0.0;
    ComputeRangeBearing(m_FairleadEasting, m_FairleadNorthing, e, n, nullptr, &range);
    // A range beyond kMaximumRange reads as 0.
    return range > kMaximumRange ? 0.0 : range;
}

double CAnchor::GetBearing() const
{
    double e = 0.0, n = 0.0;
    if (IsFairleadNotSet() || !GetOwnPoint(e, n))
        return 0.0;
    double bearing = 0.0;
    ComputeRangeBearing(m_FairleadEasting, m_FairleadNorthing, e, n, &bearing, nullptr);
    return bearing;
}

void CAnchor::ClearRangeAndBearing()
{
    m_Range = m_Bearing = m_BackBearing = m_SinBearing = m_CosBearing = 0.0;
}

bool CAnchor::IsFairleadNotSet() const
{
    return !CBargeData::IsCrpSet();
}

bool CAnchor::UpdateRangeAndBearing()
{
    if (IsFairleadNotSet())
    {
        m_StatusText = "Barge Position Not Set";
        m_StatusLevel = ANCHOR_LEVEL_FAULT;
        ClearRangeAndBearing();
        return false;
    }
    // Starting at the fairlead means a status with no own point gives range 0 and the "Range to
    // Anchor is Zero" fault.
    double e = m_FairleadEasting, n = m_FairleadNorthing;
    GetOwnPoint(e, n);
    double bearing = 0.0, range = 0.0;
    ComputeRangeBearing(m_FairleadEasting, m_FairleadNorthing, e, n, &bearing, &range);
    // Written so that a NaN range fails as well.
    if (!(range <= kMaximumRange) || !(range > 0.0))
    {
        // A NaN range or one above kMaximumRange is a bad position; zero or less is a zero range.
        m_StatusText = range > 0.0 || std::isnan(range) ? "Bad Anchor Position" : "Range to Anchor is Zero";
        m_StatusLevel = ANCHOR_LEVEL_FAULT;
        ClearRangeAndBearing();
        return false;
    }
    m_Range = range;
    m_Bearing = bearing;
    // Wraps once past 2π: bearing 3.5 rad gives 6.64 - 6.28 = 0.36.
    m_BackBearing = bearing + M_PI;
    if (m_BackBearing > kTwoPi)
        m_BackBearing -= kTwoPi;
    m_SinBearing = std::sin(bearing);
    m_CosBearing = std::cos(bearing);
    return true;
}

// Distances are measured from the anchor position. The fairlead distance is the range less that,
// which is only true for a buoy on the fairlead-anchor line. When range and bearing fail, the
// buoys keep their old distances.
void CAnchor::UpdateBuoyDistances()
{
    if (!UpdateRangeAndBearing())
        return;
    for (BuoyDef& buoy : m_Buoys)
    {
        ComputeRangeBearing(m_AnchorEasting, m_AnchorNorthing, buoy.Easting, buoy.Northing, nullptr,
                            &buoy.DistanceFromAnchor);
        buoy.DistanceFromFairlead = m_Range - buoy.DistanceFromAnchor;
    }
}

// Offset to the planned position from wherever the anchor now is; a racked anchor uses the
// fairlead. A planned anchor, or any other status, gets zero.
void CAnchor::UpdatePlannedOffset()
{
    double e = 0.0, n = 0.0;
    switch (m_Status)
    {
    case ANCHOR_RACKED:
        e = m_FairleadEasting;
        n = m_FairleadNorthing;
        break;
    case ANCHOR_LIVE:
        e = m_TugEasting;
        n = m_TugNorthing;
        break;
    case ANCHOR_ON_BOTTOM:
        e = m_AnchorEasting;
        n = m_AnchorNorthing;
        break;
    default:
        m_DistanceToPlanned = m_BearingToPlanned = 0.0;
        return;
    }
    ComputeRangeBearing(e, n, m_PlannedEasting, m_PlannedNorthing, &m_BearingToPlanned, &m_DistanceToPlanned);
}

void CAnchor::UpdateCableWeights(const CCableWeight& table)
{
    // Records the table's size and, keyed by type index, each type whose weight is lost (empty
    // text) or has unset sea-water text. Then it re-reads every stored weight from the table.
    m_TableTypes = static_cast<int>(table.GetSize());
    m_UnweighedTypes.clear();
    for (int i = 0; i < m_TableTypes; ++i)
    {
        if (table.IsTypeLost(i))
            m_UnweighedTypes[i] = CString();
        else if (!table.GetUnsetSeaWater(i).IsEmpty())
            m_UnweighedTypes[i] = table.GetUnsetSeaWater(i);
    }
    m_GroundChain.GroundChainWeight = CableTypeWeight(table, m_GroundChain.nGroundChainType);
    m_Cable.LowerWeight = CableTypeWeight(table, m_Cable.nLowerCableType);
    m_Cable.UpperWeight = CableTypeWeight(table, m_Cable.nUpperCableType);
    m_PennantWireWeight = CableTypeWeight(table, m_PennantWireType);
    for (BuoyDef& buoy : m_Buoys)
    {
        buoy.Cable.LowerWeight = BuoyCableWeight(table, buoy.Cable.nLowerCableType);
        buoy.Cable.UpperWeight = BuoyCableWeight(table, buoy.Cable.nUpperCableType);
    }
}

void CAnchor::OnCableTypeRemoved(int index)
{
    LowerIfNotBelow(m_GroundChain.nGroundChainType, index);
    LowerIfNotBelow(m_Cable.nLowerCableType, index);
    LowerIfNotBelow(m_Cable.nUpperCableType, index);
    LowerIfNotBelow(m_PennantWireType, index);
    for (BuoyDef& buoy : m_Buoys)
    {
        LowerIfNotBelow(buoy.Cable.nLowerCableType, index);
        LowerIfNotBelow(buoy.Cable.nUpperCableType, index);
    }
}

double CAnchor::GetDistanceToTouchdown() const
{
    // A coordinate of exactly 0 counts as unset, so the distance is 0.
    if (m_FairleadEasting == 0.0 || m_FairleadNorthing == 0.0 || m_TouchdownEasting == 0.0 ||
        m_TouchdownNorthing == 0.0)
        return 0.0;
    return std::hypot(m_TouchdownEasting - m_FairleadEasting, m_TouchdownNorthing - m_FairleadNorthing);
}

double CAnchor::GetMaximumSeabedDepth(int first, int last) const
{
    // The range is clamped to the profile. Points without a depth (DBL_MAX) are skipped, and 0
    // comes back when none has one. The first depth found replaces the starting 0, so depths -3
    // and -1 give -1.
    if (first < 0)
        first = 0;
    if (last > m_SeabedProfile.GetSize())
        last = static_cast<int>(m_SeabedProfile.GetSize());
    bool found = false;
    double deepest = 0.0;
    for (int i = first; i < last; ++i)
    {
        const double depth = m_SeabedProfile[i].Depth;
        if (depth == DBL_MAX)
            continue; // no depth here
        if (!found || depth > deepest)
            deepest = depth;
        found = true;
    }
    return deepest;
}

double CAnchor::CheckDepthAt(double distance)
{
    const double depth = m_SeabedProfile.GetDepthAtRange(distance);
    // Reports "No DTM" only when a profile exists but has no depth at this distance. An empty
    // profile raises no fault, and DBL_MAX is returned either way.
    if (m_SeabedProfile.GetSize() > 0 && depth == DBL_MAX)
    {
        m_StatusText = "No DTM";
        m_StatusLevel = ANCHOR_LEVEL_FAULT;
    }
    return depth;
}

double CAnchor::CableDepthAt(double distance) const
{
    // The negated comparisons also send a NaN distance to the cable profile. Inside the shape's
    // cover, a cable depth greater than the seabed depth there is cut to the seabed.
    if (m_CableShape.IsEmpty() || !(distance >= m_CableShape.CoverFrom()) || !(distance <= m_CableShape.CoverTo()))
        return m_CableProfile.GetDepthAtRange(distance);
    double depth = m_CableShape.DepthAt(distance);
    if (m_SeabedProfile.GetSize() > 1)
    {
        const double seabed = m_SeabedProfile.GetDepthAtRange(distance);
        if (seabed <= depth && std::isfinite(seabed) && seabed != DBL_MAX)
            depth = seabed;
    }
    return depth;
}

void CAnchor::UpdateDepthAtAnchor()
{
    // Remembers whether the current depth came from the terrain, so the branches below can tell it
    // from one the user entered.
    const bool wasTerrains = m_DepthAtAnchorFromDtm;
    m_DepthAtAnchorFromDtm = false;
    m_DepthAtAnchorUnknown = false;
    double easting = 0.0, northing = 0.0;
    // With no terrain cells or no own point, the old depth stays and both flags are left cleared.
    if (!m_pDtm || !m_pDtm->m_pCells || !GetOwnPoint(easting, northing))
        return;
    const double depth = m_pDtm->GetDepth(easting, northing);
    if (depth == DBL_MAX || !std::isfinite(depth))
    {
        // Off the terrain the terrain's last depth belongs to the place the anchor left; a depth
        // the user entered stands.
        if (wasTerrains)
            m_DepthAtAnchor = 0.0;
        // The depth is unknown only when nothing is left, as when a terrain depth was just
        // dropped.
        m_DepthAtAnchorUnknown = m_DepthAtAnchor == 0.0;
        return;
    }
    m_DepthAtAnchor = depth;
    m_DepthAtAnchorFromDtm = true;
    // The terrain's depth stands in for one the anchor file lost.
    if (!wasTerrains)
        SetSettingTyped("Depth At Anchor");
}
