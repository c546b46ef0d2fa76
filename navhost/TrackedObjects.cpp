/*
 * Keeps the chart's tracked objects in step with the host. PrepareTrackObject links an object to
 * the host's lists and builds its outline. PlaceTemplateAtTarget stands a template at its target,
 * and FollowFix moves a vessel to a receiver's fix. Each placement turns every tracking point's
 * offset by the heading around the reference point, through PlaceTrackingPoints. FollowFix leaves
 * the antennas out of that pass, and ReduceAntennas then gives each antenna the reference point as
 * its own receiver puts it.
 */
#include "navhost/TrackedObjects.h"

#include "features/Barge.h"
#include "features/GridWaypointList.h"
#include "features/SailLineList.h"
#include "features/Template.h"
#include "foundation/Geometry.h"
#include "geodesy/Gps.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kDegreesToRadians = M_PI / 180.0;

void AddOutlinePoint(COutline& outline, bool penDown, double x, double y)
{
    outline.Add(OutlinePointDef{penDown ? 1 : 0, x, y});
}

// The hull, clockwise from the stern's port corner, closed: the bow's point takes the forward
// fifth of the length.
void BuildOutline(CTrackObject& object)
{
    COutline& outline = object.m_OutlineShape;
    outline.RemoveAll();
    const double forward = object.m_LengthA, aft = -object.m_LengthB;
    const double starboard = object.m_WidthA, port = -object.m_WidthB;
    // Zero, negative or NaN extents fail these negated tests and leave the outline empty, which
    // PrepareTrackObject reads as no outline.
    if (!(forward > aft) || !(starboard > port))
        return;
    AddOutlinePoint(outline, false, port, aft);
    // Example: Length A 40, B 10 and Width A and B 5 give forward 40, aft -10 and port -5. The
    // length of 50 exceeds the width of 10, so the shoulder is 40 - 0.2 × 50 = 30. The points run
    // (-5,-10), (-5,30), (0,40), (5,30), (5,-10) and back to (-5,-10), with x across the hull and
    // y along it.
    if (forward - aft > starboard - port)
    {
        const double shoulder = forward - 0.2 * (forward - aft);
        AddOutlinePoint(outline, true, port, shoulder);
        AddOutlinePoint(outline, true, 0.5 * (port + starboard), forward);
        AddOutlinePoint(outline, true, starboard, shoulder);
    }
    else
    {
        AddOutlinePoint(outline, true, port, forward);
        AddOutlinePoint(outline, true, starboard, forward);
    }
    AddOutlinePoint(outline, true, starboard, aft);
    AddOutlinePoint(outline, true, port, aft);
}

// Every tracking point of the object at its grid position for the reference point and heading;
// the antennas too unless `antennas` is false (the vessel's carry their reduced positions).
void PlaceTrackingPoints(CTrackObject& object, double sinH, double cosH, bool antennas = true)
{
    // Type 0 is never placed, and a type with no array or a null point is passed over.
    for (int type = 1; type < TP_TYPE_COUNT; ++type)
    {
        if (type == TP_ANTENNA && !antennas)
            continue;
        CTrackingPointArray* points = object.GetTrackingPointArray(type);
        for (INT_PTR i = 0; points != nullptr && i < points->GetSize(); ++i)
        {
            TrackingPointDef* point = points->GetPoint(i);
            if (point != nullptr)
                RotateOffset(object.m_Position.x, object.m_Position.y, point->X, point->Y, sinH, cosH,
                             &point->Position.x, &point->Position.y);
        }
    }
}
// Where a receiver's fix puts the reference point: the fix less the antenna's offset turned by
// the heading; the fix itself while the heading is not known (sinH, cosH are then unused).
tagXY ReducedFix(const CGps& gps, const TrackingPointDef* antenna, bool heading, double sinH, double cosH)
{
    const tagXY at{gps.m_AntennaEasting, gps.m_AntennaNorthing};
    tagXY reference = at;
    if (antenna != nullptr && heading)
        RotateOffset(at.x, at.y, -antenna->X, -antenna->Y, sinH, cosH, &reference.x, &reference.y);
    return reference;
}
} // namespace

void PrepareTrackObject(CTrackObject& object, CGridWaypointList& waypoints, CSailLineList& sailLines)
{
    object.m_pWaypointList = &waypoints;
    object.m_pSailLineList = &sailLines;
    object.SetTargetHeading();
    object.SetTargetWaypoint(-1, -1);
    object.SetTargetSailLine(-1, -1);
    BuildOutline(object);
    // Mode 0 when BuildOutline left the outline empty, 1 otherwise; the target is displayed only
    // with a valid target and the outline switched on.
    object.m_OutlineMode = object.m_OutlineShape.IsEmpty() ? 0 : 1;
    object.m_bTargetDisplay = object.m_bTargetValid && object.m_bShowOutline;
}

void PlaceTemplateAtTarget(CTemplate& object)
{
    // An invalid target hides the outline and leaves position, heading and tracking points where
    // they were.
    if (!object.m_bTargetValid)
    {
        object.m_OutlineMode = 0;
        return;
    }
    tagXY position{};
    object.GetTargetPosition(position);
    object.m_Position = position;
    for (tagXY& source : object.m_Positions)
        source = position;
    object.m_Heading = object.m_GridHeading;
    const double h = object.m_Heading * kDegreesToRadians;
    PlaceTrackingPoints(object, std::sin(h), std::cos(h));
}

double HeadingFromCourse(const CGps& gps, double minimumKnots)
{
    // The negated speed test makes a NaN speed give -1 too; a course flag off, a speed below the
    // minimum or a non-finite course each mean no heading.
    if (!gps.m_CourseSpeedCurrent || !(gps.m_SpeedOverGround >= minimumKnots) || !std::isfinite(gps.m_Course))
        return -1.0;
    // fmod keeps the sign of the dividend: course 10 with convergence 12 gives -2, which becomes
    // 358.
    double heading = std::fmod(gps.m_Course - gps.m_Convergence, 360.0);
    if (heading < 0.0)
        heading += 360.0;
    return heading;
}

void FollowFix(CBarge& vessel, const CGps& gps, int antenna)
{
    const double heading = HeadingFromCourse(gps, 0.5);
    if (heading >= 0.0)
        vessel.m_Heading = heading;
    // Without a heading, sin 0 and cos 1 (a heading of 0) are passed down.
    double sinH = 0.0, cosH = 1.0;
    if (vessel.HasHeading())
    {
        sinH = std::sin(vessel.m_Heading * kDegreesToRadians);
        cosH = std::cos(vessel.m_Heading * kDegreesToRadians);
    }
    const tagXY reference = ReducedFix(gps, vessel.m_Antennas.GetPoint(antenna), vessel.HasHeading(), sinH, cosH);
    // Exact comparison: any change of position adds a trail point, and a repeated fix adds none.
    const bool moved = reference.x != vessel.m_Position.x || reference.y != vessel.m_Position.y;
    vessel.m_Position = reference;
    PlaceTrackingPoints(vessel, sinH, cosH, false);
    ReduceAntennas(vessel);

    if (!vessel.m_bEnableTrail || !moved)
        return;
    vessel.m_Trail.Add(reference);
    // At least one point is kept even when the size is 0 or negative; with a size of 100 and 101
    // points, the oldest one is removed.
    const INT_PTR most = std::max<INT_PTR>(1, vessel.m_MaxTrailSize);
    if (vessel.m_Trail.GetSize() > most)
        vessel.m_Trail.RemoveAt(0, vessel.m_Trail.GetSize() - most);
}

void ReduceAntennas(CBarge& vessel)
{
    const CArray<CGps*, CGps*>* receivers = vessel.m_pGpsList;
    if (receivers == nullptr)
        return;
    const bool heading = vessel.HasHeading();
    const double h = heading ? vessel.m_Heading * kDegreesToRadians : 0.0;
    const double sinH = std::sin(h), cosH = std::cos(h);
    // Antenna i goes with receiver i, up to the shorter of the two lists; any further antenna
    // keeps its last position.
    for (INT_PTR i = 0; i < vessel.m_Antennas.GetSize() && i < receivers->GetSize(); ++i)
    {
        TrackingPointDef* antenna = vessel.m_Antennas.GetPoint(i);
        const CGps* gps = receivers->GetAt(i);
        // A receiver that has given nothing, or nothing lately, reduces nothing: its comparisons
        // are cleared while it is silent.
        if (antenna == nullptr || gps == nullptr || gps->m_Active == 0 || gps->m_TimedOut != 0)
            continue;
        antenna->Position = ReducedFix(*gps, antenna, heading, sinH, cosH);
    }
}
