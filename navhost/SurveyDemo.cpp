#include "navhost/SurveyDemo.h"

#include "features/Barge.h"
#include "features/Pipeline.h"
#include "features/Template.h"
#include "foundation/Geometry.h"
#include "geodesy/Gps.h"
#include "navhost/HostData.h"
#include "navhost/TrackedObjects.h"
#include "records/HostRecords.h"

#include <cmath>

namespace
{
constexpr double kDegreeRad = M_PI / 180.0;

double Degrees360(double radians)
{
    const double degrees = std::fmod(radians / kDegreeRad, 360.0);
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

// The KP and DCC of (e, n) at its nearest point on the route: its foot on a leg it lies across,
// or, where it lies outside a bend, past the end of one leg and short of the start of the next,
// the bend's own point (its KP, the DCC its distance from it on the legs' side). Without the
// bend the figures would drop to none there while the vessel runs alongside the route. False
// beyond the route's ends, where it has neither.
bool KpDcc(const CPipeline& route, double e, double n, double* kp, double* dcc)
{
    bool found = false;
    auto take = [&](double pointKp, double across) {
        if (!found || std::fabs(across) < std::fabs(*dcc))
        {
            *kp = pointKp;
            *dcc = across;
            found = true;
        }
    };
    int previous = 0; // where (e, n) lies along the leg before
    for (INT_PTR i = 0; i + 1 < route.GetSize(); ++i)
    {
        const PipelineDef& leg = route[i];
        double legKp = 0.0, across = 0.0;
        const int where =
            ProjectOntoSegment(e, n, leg.Easting, leg.Northing, leg.KP, leg.SinBearing, leg.CosBearing,
                               leg.Length, 1.0, &legKp, nullptr, &across, nullptr);
        if (where == 0)
            take(legKp, across);
        else if (where == -1 && i > 0 && previous == 1)
            take(leg.KP, std::copysign(std::hypot(e - leg.Easting, n - leg.Northing), across));
        previous = where;
    }
    return found;
}
} // namespace

void CSurveyDemo::Attach(CHostData& data, CHostRecords& records)
{
    m_pData = &data;
    m_pRecords = &records;
    data.m_Vessel.m_pGpsList = data.GetVesselReceivers();
    // The demo vessel's antennas stand where it is built, not where its file says. A vessel of
    // the user's own, whose build the demo cannot know, has its antennas where its file put
    // them when the host loaded it.
    const bool demoVessel = data.m_Vessel.m_Name == kDemoVesselName;
    m_TrueAntennas.clear();
    for (INT_PTR i = 0; i < data.m_Vessel.m_Antennas.GetSize(); ++i)
    {
        const TrackingPointDef* antenna = data.m_Vessel.m_Antennas.GetPoint(i);
        if (demoVessel && static_cast<size_t>(i) < kDemoVesselAntennaCount)
        {
            const DEMO_ANTENNA& built = kDemoVesselAntennas[i];
            m_TrueAntennas.push_back(AntennaOffset{built.X, built.Y, built.Z});
        }
        else
            m_TrueAntennas.push_back(antenna != nullptr ? AntennaOffset{antenna->X, antenna->Y, antenna->Z}
                                                        : AntennaOffset{});
    }
    m_TemplateGps.RemoveAll();
    m_TemplateMrus.RemoveAll();
    m_TotalStations.RemoveAll();
    for (CGps& gps : records.m_Gps)
        m_TemplateGps.Add(&gps);
    // The vessel reads the first MRU; the template the other two.
    for (int i = 1; i < CHostRecords::MRUS; ++i)
        m_TemplateMrus.Add(&records.m_Mru[i]);
    for (CLaser& laser : records.m_Lasers)
        m_TotalStations.Add(&laser);
    data.m_Template.m_pGpsList = &m_TemplateGps;
}

void CSurveyDemo::Update(double seconds)
{
    if (m_pData == nullptr)
        return;
    UpdateVessel();
    UpdateTemplate(seconds);
}

void CSurveyDemo::UpdateVessel()
{
    CBarge& vessel = m_pData->m_Vessel;
    CGpsArray& receivers = *m_pData->GetVesselReceivers();
    const int primary = vessel.m_PrimaryGps;
    const CGps* source = primary >= 0 && primary < receivers.GetSize() ? receivers[primary] : nullptr;
    const bool placed = primary >= 0 && static_cast<size_t>(primary) < m_TrueAntennas.size();
    // The further antennas report where they stand, while the primary one reports: the vessel's
    // true reference point is the primary fix less the primary antenna's true offset, and each
    // antenna stands at its own true offset from it, whatever the vessel's offsets say now. An
    // offset typed wrong therefore puts that receiver's reference point off by as much, as at
    // sea. Grid and latitude and longitude alike, so that a pane that shows both shows one
    // vessel.
    if (source != nullptr && placed && !const_cast<CGps*>(source)->IsTimedOut() && vessel.HasHeading())
    {
        const double sinH = std::sin(vessel.m_Heading * kDegreeRad), cosH = std::cos(vessel.m_Heading * kDegreeRad);
        const AntennaOffset& primaryAntenna = m_TrueAntennas[static_cast<size_t>(primary)];
        double referenceE = 0.0, referenceN = 0.0;
        RotateOffset(source->m_AntennaEasting, source->m_AntennaNorthing, -primaryAntenna.x, -primaryAntenna.y, sinH,
                     cosH, &referenceE, &referenceN);
        for (INT_PTR i = 0; i < receivers.GetSize() && static_cast<size_t>(i) < m_TrueAntennas.size(); ++i)
        {
            CGps* gps = receivers[i];
            const TrackingPointDef* antenna = vessel.m_Antennas.GetPoint(i);
            if (i == primary || gps == nullptr || antenna == nullptr)
                continue;
            const AntennaOffset& at = m_TrueAntennas[static_cast<size_t>(i)];
            gps->m_Active = 1;
            gps->m_DeviceName = antenna->Name;
            RotateOffset(referenceE, referenceN, at.x, at.y, sinH, cosH, &gps->m_AntennaEasting,
                         &gps->m_AntennaNorthing);
            double latitude = 0.0, longitude = 0.0;
            if (m_pData->m_Projection.GridToGeographic(gps->m_AntennaEasting, gps->m_AntennaNorthing, &latitude,
                                                       &longitude))
            {
                gps->m_Wgs84Latitude = latitude;
                gps->m_Wgs84Longitude = longitude;
            }
            else
            {
                gps->m_Wgs84Latitude = source->m_Wgs84Latitude;
                gps->m_Wgs84Longitude = source->m_Wgs84Longitude;
            }
            // The primary fix's height, the antenna as far above or below the primary one as
            // it stands.
            gps->m_Wgs84Height = source->m_Wgs84Height + at.z - primaryAntenna.z;
            gps->m_SatellitesUsed = source->m_SatellitesUsed;
            gps->m_Hdop = source->m_Hdop;
            gps->m_PositionQuality = source->m_PositionQuality;
            gps->m_FixMode = 2;
            gps->Restart();
        }
    }
    // What the panes compare: the reference point as each receiver puts it.
    ReduceAntennas(vessel);

    // The GPS heading: the bearing between the pair's receivers less the pair's own bearing on
    // the vessel.
    const int a = vessel.m_GpsHeadingA, b = vessel.m_GpsHeadingB;
    const TrackingPointDef* antennaA = vessel.m_Antennas.GetPoint(a);
    const TrackingPointDef* antennaB = vessel.m_Antennas.GetPoint(b);
    if (antennaA != nullptr && antennaB != nullptr && a != b && b < receivers.GetSize() && receivers[a] && receivers[b])
    {
        double measured = 0.0, onVessel = 0.0;
        ComputeRangeBearing(receivers[a]->m_AntennaEasting, receivers[a]->m_AntennaNorthing,
                            receivers[b]->m_AntennaEasting, receivers[b]->m_AntennaNorthing, &measured, nullptr);
        ComputeRangeBearing(antennaA->X, antennaA->Y, antennaB->X, antennaB->Y, &onVessel, nullptr);
        vessel.m_GpsHeading = Degrees360(measured - onVessel);
    }

    if (vessel.m_bTargetValid)
    {
        const double dE = vessel.m_Position.x - vessel.m_TargetWaypoint.Easting;
        const double dN = vessel.m_Position.y - vessel.m_TargetWaypoint.Northing;
        double bearing = 0.0;
        ComputeRangeBearing(vessel.m_Position.x, vessel.m_Position.y, vessel.m_TargetWaypoint.Easting,
                            vessel.m_TargetWaypoint.Northing, &bearing, &vessel.m_TargetRange);
        vessel.m_TargetBearing = Degrees360(bearing);
        // Across and along the target heading.
        vessel.m_PositionX = dE * vessel.m_CosHeading - dN * vessel.m_SinHeading;
        vessel.m_PositionY = dE * vessel.m_SinHeading + dN * vessel.m_CosHeading;
    }
    // Off the route both stay 0, which every pane takes for none.
    double kp = 0.0, dcc = 0.0;
    KpDcc(m_pData->m_PipeRoute, vessel.m_Position.x, vessel.m_Position.y, &kp, &dcc);
    vessel.m_CrpKp = kp;
    vessel.m_CrpDcc = dcc;
}

void CSurveyDemo::UpdateTemplate(double seconds)
{
    CTemplate& tpl = m_pData->m_Template;
    // Each source puts the template a few centimetres from where it stands, each its own way.
    for (int source = 0; source < CTemplate::kPositionSources; ++source)
    {
        if (tpl.m_Position.x == 0.0 && tpl.m_Position.y == 0.0)
            tpl.m_Positions[source] = tagXY{0.0, 0.0};
        else
            tpl.m_Positions[source] = tagXY{tpl.m_Position.x + 0.05 * std::sin(seconds / 7.0 + source),
                                            tpl.m_Position.y + 0.05 * std::cos(seconds / 11.0 + source)};
    }
    const double heading = tpl.HasHeading() ? tpl.m_Heading : 0.0;
    tpl.m_GpsHeading = Degrees360((heading + 0.2 * std::sin(seconds / 13.0)) * kDegreeRad);
    tpl.m_TotalStationHeading = Degrees360((heading + 0.1 * std::sin(seconds / 17.0)) * kDegreeRad);
    const TrackingPointDef* first = tpl.m_Reflectors.GetPoint(0);
    const TrackingPointDef* second = tpl.m_Reflectors.GetPoint(1);
    if (first != nullptr && second != nullptr)
    {
        tpl.m_BaselineMeasured = std::hypot(second->X - first->X, second->Y - first->Y);
        tpl.m_BaselineObserved = tpl.m_BaselineMeasured + 0.02 * std::sin(seconds / 19.0);
        tpl.m_BaselineDifference = tpl.m_BaselineObserved - tpl.m_BaselineMeasured;
    }
}
