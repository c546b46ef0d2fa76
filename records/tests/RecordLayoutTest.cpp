// The host records as host and panes share them: every listed field lies after the one before
// it, the flags said to lie side by side do, each device record begins with its device part,
// and arrays of records are stepped through by the record's size.
#include "geodesy/Gps.h"
#include "geodesy/Gyro.h"
#include "records/BathyUnit.h"
#include "records/Job.h"
#include "records/Laser.h"
#include "records/Mru.h"
#include "records/Training.h"
#include "records/Tritech.h"
#include "records/TssPipeTracker.h"
#include "records/Usbl.h"
#include "records/Wind.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace
{
// Where a field lies in its record, in bytes from the record's start.
template <class Record> size_t At(const Record& record, const void* field)
{
    // The field's address minus the record's address, both taken as char pointers, gives the
    // field's offset in bytes; a field starting 16 bytes into the record yields 16. The field must
    // belong to the record passed, or the difference means nothing.
    return static_cast<size_t>(static_cast<const char*>(field) - reinterpret_cast<const char*>(&record));
}

// One record to check: the name printed on failure, its sizeof, and the offsets of its listed
// fields.
struct LayoutCase
{
    std::string record;
    // The record's sizeof; the last listed field must begin below it.
    size_t size;
    std::vector<size_t> places; // in the order the fields are listed
};

// Passes only when the offsets strictly rise, so two fields sharing an offset fail as well as two
// swapped ones, and the last field starts inside the record.
void ExpectRising(const LayoutCase& c)
{
    // Each failure names the later field's index and the one it should follow; with fewer than two
    // places the loop does nothing.
    for (size_t i = 1; i < c.places.size(); ++i)
        EXPECT_LT(c.places[i - 1], c.places[i]) << c.record << ": field " << i << " lies before field " << i - 1;
    // Stops the check before back() is called on an empty list, which would be undefined.
    ASSERT_FALSE(c.places.empty());
    EXPECT_LT(c.places.back(), c.size) << c.record;
}

// The records are default-constructed and const; only their fields' addresses are taken, never
// their values.
TEST(RecordLayout, ListedFieldsLieInTheirOrder)
{
    const CDevice device;
    const CGyro gyro;
    const CMru mru;
    const CBathyUnit bathy;
    const CWind wind;
    const CJob job;
    const CUsbl usbl;
    const CUsblTransponder transponder;
    const CUsblReferenceLine line;
    const CTssPipeTracker tss;
    const CTritech head;
    const CTritechProfile profile;
    const TritechPointDef point;
    const CTraining training;
    const CUdpSender sender;
    const CLaser laser;
    const LaserObservationDef observation;
    // CUsbl's list begins with the device part's fields, so it also checks that its own fields all
    // follow the device part. CTraining's list reaches into m_Vessels at index 0, then 1, then 2,
    // so the vessel entries must lie in index order after the fields before them.
    const std::vector<LayoutCase> cases = {
        {"CDevice", sizeof device,
         {At(device, &device.m_Limit), At(device, &device.m_Active), At(device, &device.m_VerifyChecksum),
          At(device, &device.m_PortNo), At(device, &device.m_DeviceName)}},
        {"CGyro", sizeof gyro,
         {At(gyro, &gyro.m_Active), At(gyro, &gyro.m_TrueHeading), At(gyro, &gyro.m_GridHeading),
          At(gyro, &gyro.m_Convergence), At(gyro, &gyro.m_RateOfTurn), At(gyro, &gyro.m_RateOfTurnValid)}},
        {"CMru", sizeof mru,
         {At(mru, &mru.m_Active), At(mru, &mru.m_Heading), At(mru, &mru.m_GridHeading), At(mru, &mru.m_Convergence),
          At(mru, &mru.m_Pitch), At(mru, &mru.m_Roll), At(mru, &mru.m_TiltAngle), At(mru, &mru.m_TiltHeading),
          At(mru, &mru.m_UseHeading)}},
        {"CBathyUnit", sizeof bathy,
         {At(bathy, &bathy.m_Active), At(bathy, &bathy.m_DepthValid), At(bathy, &bathy.m_AltitudeValid),
          At(bathy, &bathy.m_Altitude), At(bathy, &bathy.m_Depth), At(bathy, &bathy.m_DepthSource)}},
        {"CWind", sizeof wind, {At(wind, &wind.m_Active), At(wind, &wind.m_Speed), At(wind, &wind.m_Direction)}},
        {"CJob", sizeof job,
         {At(job, &job.m_Company), At(job, &job.m_Project), At(job, &job.m_ClientCompany),
          At(job, &job.m_ClientRepresentative), At(job, &job.m_Location), At(job, &job.m_Task),
          At(job, &job.m_JobNumber), At(job, &job.m_ReportId), At(job, &job.m_PartyChief),
          At(job, &job.m_SeniorSurveyorNight), At(job, &job.m_Master), At(job, &job.m_SeniorDpo), At(job, &job.m_Dpo),
          At(job, &job.m_JackEngineer)}},
        {"CUsbl", sizeof usbl,
         {At(usbl, &usbl.m_Limit), At(usbl, &usbl.m_Active), At(usbl, &usbl.m_VerifyChecksum),
          At(usbl, &usbl.m_PortNo), At(usbl, &usbl.m_DeviceName), At(usbl, &usbl.m_Transponders),
          At(usbl, &usbl.m_AlignmentError), At(usbl, &usbl.m_ScaleFactor), At(usbl, &usbl.m_RangeError),
          At(usbl, &usbl.m_BinaryMode), At(usbl, &usbl.m_HiResMode), At(usbl, &usbl.m_ActiveTransponder),
          At(usbl, &usbl.m_MinimumZ), At(usbl, &usbl.m_MaximumZ), At(usbl, &usbl.m_pReferenceLine)}},
        {"transponder", sizeof transponder,
         {At(transponder, &transponder.m_HeadingValid), At(transponder, &transponder.m_AttitudeValid),
          At(transponder, &transponder.m_Heading), At(transponder, &transponder.m_Pitch),
          At(transponder, &transponder.m_Roll), At(transponder, &transponder.m_Heave),
          At(transponder, &transponder.m_Name), At(transponder, &transponder.m_X), At(transponder, &transponder.m_Y),
          At(transponder, &transponder.m_Z), At(transponder, &transponder.m_Kp), At(transponder, &transponder.m_Dcc),
          At(transponder, &transponder.m_Easting), At(transponder, &transponder.m_Northing),
          At(transponder, &transponder.m_PositionMode), At(transponder, &transponder.m_Quality)}},
        {"reference line", sizeof line,
         {At(line, &line.m_PointCount), At(line, &line.m_Name), At(line, &line.m_InUse)}},
        {"CTssPipeTracker", sizeof tss,
         {At(tss, &tss.m_LateralOffset), At(tss, &tss.m_CoilHeight), At(tss, &tss.m_Altitude), At(tss, &tss.m_Burial),
          At(tss, &tss.m_Quality), At(tss, &tss.m_Signal), At(tss, &tss.m_CoilCount), At(tss, &tss.m_SignalMaximum)}},
        {"CTritech head", sizeof head,
         {At(head, &head.m_Profiles), At(head, &head.m_Active), At(head, &head.m_Altitude), At(head, &head.m_Depth),
          At(head, &head.m_PipePresent), At(head, &head.m_PipeAcross), At(head, &head.m_PipeDown),
          At(head, &head.m_PipeSize), At(head, &head.m_PipeSizeUnit), At(head, &head.m_Range)}},
        {"profile", sizeof profile,
         {At(profile, &profile.m_Visible), At(profile, &profile.m_Colour1), At(profile, &profile.m_pPoints),
          At(profile, &profile.m_PointCount), At(profile, &profile.m_DrawStyle), At(profile, &profile.m_Colour2),
          At(profile, &profile.m_UseColour1)}},
        {"point", sizeof point, {At(point, &point.Across), At(point, &point.Down), At(point, &point.Valid)}},
        {"CTraining", sizeof training,
         {At(training, &training.m_pSenderOwner), At(training, &training.m_pComArray),
          At(training, &training.m_TimeOfDay), At(training, &training.m_WindState), At(training, &training.m_Rain),
          At(training, &training.m_Fog), At(training, &training.m_FogDensity), At(training, &training.m_WindSpeed),
          At(training, &training.m_WindDirection), At(training, &training.m_WaveFrequency),
          At(training, &training.m_WaveSpeed), At(training, &training.m_NumberOfWaves),
          At(training, &training.m_ConnectionType), At(training, &training.m_SerialPort),
          At(training, &training.m_BaudRate), At(training, &training.m_IpAddress),
          At(training, &training.m_ComputerName), At(training, &training.m_EnvironmentPort),
          At(training, &training.m_EnvironmentSender), At(training, &training.m_Use),
          At(training, &training.m_VesselPort), At(training, &training.m_HelicopterMode),
          At(training, &training.m_HelicopterSpeed), At(training, &training.m_HelicopterRouteName),
          At(training, &training.m_HelicopterRouteIndex), At(training, &training.m_HelicopterRunState),
          At(training, &training.m_HelicopterRunClock), At(training, &training.m_WaypointFileName),
          At(training, &training.m_WaypointName), At(training, &training.m_Vessels[0].RouteName),
          At(training, &training.m_Vessels[0].RouteIndex), At(training, &training.m_Vessels[0].RunState),
          At(training, &training.m_Vessels[0].RunClock), At(training, &training.m_Vessels[1].RouteName),
          At(training, &training.m_Vessels[2].RunClock), At(training, &training.m_NavigationSender)}},
        {"CUdpSender", sizeof sender,
         {At(sender, &sender.m_pOwner), At(sender, &sender.m_Socket), At(sender, &sender.m_hThread),
          At(sender, &sender.m_nPort), At(sender, &sender.m_Targets)}},
        {"CLaser", sizeof laser,
         {At(laser, &laser.m_Active), At(laser, &laser.Mode), At(laser, &laser.Latest), At(laser, &laser.m_Observations)}},
        {"laser observation", sizeof observation,
         {At(observation, &observation.HostField1), At(observation, &observation.Reflector),
          At(observation, &observation.SlopeRange), At(observation, &observation.HorizontalAngle),
          At(observation, &observation.VerticalAngle), At(observation, &observation.Easting),
          At(observation, &observation.Northing)}},
    };
    // Each record is checked on its own with non-fatal expectations, so one misordered record does
    // not hide the rest.
    for (const LayoutCase& c : cases)
        ExpectRising(c);

    // Flags that the panes read as neighbours.
    EXPECT_EQ(At(device, &device.m_PortNo), At(device, &device.m_VerifyChecksum) + 1);
    // With the check above, this chains m_Active, m_VerifyChecksum and m_PortNo into three
    // consecutive bytes: if m_Active lies at offset n, the other two must lie at n+1 and n+2, with
    // no padding between them.
    EXPECT_EQ(At(device, &device.m_VerifyChecksum), At(device, &device.m_Active) + 1);
    EXPECT_EQ(At(bathy, &bathy.m_AltitudeValid), At(bathy, &bathy.m_DepthValid) + 1);
    // Checked on the CUsbl object itself, so the offsets include the device part before it; only
    // the one-byte gap between the two flags matters.
    EXPECT_EQ(At(usbl, &usbl.m_HiResMode), At(usbl, &usbl.m_BinaryMode) + 1);
    EXPECT_EQ(At(transponder, &transponder.m_AttitudeValid), At(transponder, &transponder.m_HeadingValid) + 1);
    // m_Rain and m_Fog must be adjacent bytes, like the flag pairs above.
    EXPECT_EQ(At(training, &training.m_Fog), At(training, &training.m_Rain) + 1);
    // The observation's fields where the template pane reads them, in 8-byte units.
    EXPECT_EQ(At(observation, &observation.Reflector), 4u);
    // These offsets are exact, not relative: inserting or resizing any field ahead of them fails
    // here even when the order above still holds.
    EXPECT_EQ(At(observation, &observation.SlopeRange), 16u);
    EXPECT_EQ(At(observation, &observation.Easting), 48u);
    // The point's Across must start 16 bytes in, after whatever precedes it.
    EXPECT_EQ(At(point, &point.Across), 16u);
}

// A static_cast to the base adjusts the pointer when the base part is not at offset zero, so equal
// addresses show that each record's CDevice part starts at byte 0 and a pointer to the record can
// be read as a CDevice pointer unchanged.
TEST(RecordLayout, DeviceRecordsBeginWithTheirDevicePart)
{
    const CGyro gyro;
    const CMru mru;
    const CBathyUnit bathy;
    const CWind wind;
    const CUsbl usbl;
    const CTssPipeTracker tss;
    const CLaser laser;
    const CGps gps;
    // Both addresses are held as const void*, so EXPECT_EQ compares raw addresses without
    // converting either back to a class pointer.
    const std::vector<std::pair<const char*, std::pair<const void*, const void*>>> cases = {
        {"CGyro", {&gyro, static_cast<const CDevice*>(&gyro)}},
        {"CMru", {&mru, static_cast<const CDevice*>(&mru)}},
        {"CBathyUnit", {&bathy, static_cast<const CDevice*>(&bathy)}},
        {"CWind", {&wind, static_cast<const CDevice*>(&wind)}},
        {"CUsbl", {&usbl, static_cast<const CDevice*>(&usbl)}},
        {"CTssPipeTracker", {&tss, static_cast<const CDevice*>(&tss)}},
        {"CLaser", {&laser, static_cast<const CDevice*>(&laser)}},
        {"CGps", {&gps, static_cast<const CDevice*>(&gps)}},
    };
    // Each record is reported by name, and a mismatch in one does not stop the others.
    for (const auto& c : cases)
        EXPECT_EQ(c.second.first, c.second.second) << c.first;
    // Checks that a default-constructed CLaser already has m_Active equal to 1, with no further
    // setup.
    EXPECT_EQ(laser.m_Active, 1) << "a device is active from its construction";
}

// Panes are handed the first record of the host's array and step by the record's size from
// the one shared header, as the crane tip pane does through the receivers.
TEST(RecordLayout, ArraysAreSteppedThroughByTheSharedRecordSize)
{
    // Three elements of each, each given different values derived from i, so reading the wrong
    // element or a wrong offset shows up as a mismatch.
    CGps receivers[3];
    CMru mrus[3];
    for (int i = 0; i < 3; ++i)
    {
        receivers[i].m_DeviceName.Format("GPS %d", i + 1);
        receivers[i].m_Wgs84Latitude = 0.1 * (i + 1);
        receivers[i].m_AntennaEasting = 1000.0 * (i + 1);
        receivers[i].m_SatellitesUsed = 7 + i;
        receivers[i].m_MaximumDop = 2.5 + i;
        mrus[i].m_Heading = 10.0 * (i + 1);
        // Gives 0, 1 and 2, one distinct value per element.
        mrus[i].m_UseHeading = i;
    }
    // The elements are reached from the first element's bytes by offset arithmetic, not by
    // indexing the arrays, the way a pane handed only the first record does.
    const BYTE* gpsBytes = reinterpret_cast<const BYTE*>(&receivers[0]);
    const BYTE* mruBytes = reinterpret_cast<const BYTE*>(&mrus[0]);
    for (int i = 0; i < 3; ++i)
    {
        // Element i lies i * sizeof(CGps) bytes from the first; for i = 2 that is twice the
        // record's size.
        const CGps* gps = reinterpret_cast<const CGps*>(gpsBytes + i * sizeof(CGps));
        // The name text, for example "GPS 3" for i = 2, shows whether the right element was
        // reached.
        EXPECT_EQ(std::string(gps->m_DeviceName), "GPS " + std::to_string(i + 1));
        EXPECT_DOUBLE_EQ(gps->m_Wgs84Latitude, 0.1 * (i + 1));
        EXPECT_DOUBLE_EQ(gps->m_AntennaEasting, 1000.0 * (i + 1));
        // Integer fields are compared exactly; the doubles above use EXPECT_DOUBLE_EQ, which
        // allows a few units in the last place.
        EXPECT_EQ(gps->m_SatellitesUsed, 7 + i);
        EXPECT_DOUBLE_EQ(gps->m_MaximumDop, 2.5 + i);
        // The stride here is the literal 232, not sizeof(CMru), so this passes only while CMru
        // elements lie 232 bytes apart: i = 1 reads at byte 232 and i = 2 at byte 464.
        const CMru* mru = reinterpret_cast<const CMru*>(mruBytes + i * 232);
        EXPECT_DOUBLE_EQ(mru->m_Heading, 10.0 * (i + 1));
        // m_UseHeading was set to i itself, so element 0 must read 0, element 1 must read 1 and
        // element 2 must read 2.
        EXPECT_EQ(mru->m_UseHeading, i);
    }
}
} // namespace
