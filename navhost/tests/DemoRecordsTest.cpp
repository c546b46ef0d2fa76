// The demo sensors: every device reports, and from one second to the next each value moves a
// little, so that the panes docked in the host move without jumping.
#include "navhost/DemoRecords.h"
#include "records/HostRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace
{
TEST(DemoRecords, EveryDeviceReportsAndValuesDriftSlowly)
{
    CHostRecords records;
    const DEMO_VESSEL vessel;
    struct Watched
    {
        const char* what;
        std::function<double()> value;
        double largestStep; // per second
    };
    const std::vector<Watched> watched = {
        {"MRU heading", [&] { return records.m_Mru[0].m_Heading; }, 0.2},
        {"MRU roll", [&] { return records.m_Mru[2].m_Roll; }, 1.0},
        {"ROV's roll", [&] { return records.m_Mru[DEMO_ROV_MRU].m_Roll; }, 2.0},
        {"ROV's heading", [&] { return records.m_Mru[DEMO_ROV_MRU].m_Heading; }, 2.0},
        {"gyro heading", [&] { return records.m_Gyro.m_TrueHeading; }, 0.2},
        {"depth", [&] { return records.m_BathyUnit.m_Depth; }, 0.1},
        {"altitude", [&] { return records.m_BathyUnit.m_Altitude; }, 0.2},
        {"burial", [&] { return records.m_TssPipeTracker.m_Burial; }, 0.2},
        {"transponder KP", [&] { return records.m_Transponders[1].m_Kp; }, 0.001},
        {"pipe across the head", [&] { return records.m_Tritech[1].m_PipeAcross; }, 0.3},
        {"slope range", [&] { return records.m_Lasers[1].m_Observations[0].SlopeRange; }, 0.1},
        {"receiver easting", [&] { return records.m_Gps[2].m_AntennaEasting; }, 0.5},
        {"gyro's rate of turn", [&] { return records.m_Gyro.m_RateOfTurn; }, 1.0},
    };
    FillDemoRecords(records, 0.0, vessel);
    std::vector<double> last, first;
    for (const Watched& w : watched)
        first.push_back(w.value());
    last = first;
    for (int second = 1; second <= 30; ++second)
    {
        FillDemoRecords(records, second, vessel);
        for (size_t i = 0; i < watched.size(); ++i)
        {
            const double now = watched[i].value();
            EXPECT_LE(std::fabs(now - last[i]), watched[i].largestStep) << watched[i].what << " at " << second;
            last[i] = now;
        }
    }
    for (size_t i = 0; i < watched.size(); ++i)
        EXPECT_NE(last[i], first[i]) << watched[i].what << " stood still";

    for (const CDevice* device : std::vector<const CDevice*>{&records.m_Gps[0], &records.m_Mru[1], &records.m_Gyro,
                                                             &records.m_BathyUnit, &records.m_Usbl,
                                                             &records.m_TssPipeTracker, &records.m_Lasers[0]})
    {
        EXPECT_EQ(device->m_Active, 1) << device->m_DeviceName;
        EXPECT_FALSE(const_cast<CDevice*>(device)->IsTimedOut()) << device->m_DeviceName;
    }
    EXPECT_EQ(records.m_Transponders[0].m_PositionMode, USBL_POSITION_GRID);
    EXPECT_EQ(records.m_ProfilePoints[0][0].Valid, 1);
}

// Whatever the vessel's place, heading and seabed, the records describe that one vessel: its
// gyro and motion sensor read its heading (true, with the convergence), the receivers its
// position in grid and in latitude and longitude alike, the ROV and the transponders the seabed
// under it. The vessels are drawn at random, headings either side of north among them.
TEST(DemoRecords, EveryFigureFollowsTheVesselItsHeadingAndTheSeabed)
{
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    auto angleApart = [](double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); };
    CHostRecords records;
    for (int trial = 0; trial < 40; ++trial)
    {
        DEMO_VESSEL vessel;
        vessel.Easting = 499000.0 + 3000.0 * unit(random);
        vessel.Northing = 5998000.0 + 4000.0 * unit(random);
        // Every fourth within a tenth of a degree of north, where a heading wraps.
        vessel.GridHeading = std::fmod(trial % 4 == 0 ? 359.9 + 0.2 * unit(random) : 360.0 * unit(random), 360.0);
        vessel.Convergence = -1.0 + 2.0 * unit(random);
        vessel.Latitude = (50.0 + 10.0 * unit(random)) * M_PI / 180.0;
        vessel.Longitude = (-2.0 + 8.0 * unit(random)) * M_PI / 180.0;
        vessel.Speed = 10.0 * unit(random);
        vessel.Seabed = 20.0 + 70.0 * unit(random);
        const double seconds = 3600.0 * unit(random);
        FillDemoRecords(records, seconds, vessel);
        const std::string at = "trial " + std::to_string(trial);

        const double trueHeading = vessel.GridHeading + vessel.Convergence;
        EXPECT_LT(angleApart(records.m_Gyro.m_TrueHeading, trueHeading), 0.5) << at;
        EXPECT_LT(angleApart(records.m_Gyro.m_GridHeading, vessel.GridHeading), 0.5) << at;
        EXPECT_LT(angleApart(records.m_Gyro.m_TrueHeading - records.m_Gyro.m_GridHeading, vessel.Convergence), 1e-9) << at;
        EXPECT_GE(records.m_Gyro.m_TrueHeading, 0.0) << at;
        EXPECT_LT(records.m_Gyro.m_TrueHeading, 360.0) << at;
        EXPECT_LT(angleApart(records.m_Mru[0].m_Heading, records.m_Gyro.m_TrueHeading), 0.5) << at;
        EXPECT_GT(angleApart(records.m_Mru[0].m_Heading, records.m_Gyro.m_TrueHeading), 0.0) << at << ": nothing to compare";

        const double metresPerRadian = 6371000.0;
        for (int i = 0; i < CHostRecords::RECEIVERS; ++i)
        {
            const CGps& gps = records.m_Gps[i];
            const double east = gps.m_AntennaEasting - vessel.Easting, north = gps.m_AntennaNorthing - vessel.Northing;
            EXPECT_LT(std::hypot(east, north), 1.0) << at << " receiver " << i;
            // Latitude and longitude stray as the grid position does, to a centimetre.
            EXPECT_NEAR((gps.m_Wgs84Latitude - vessel.Latitude) * metresPerRadian, north, 0.01 + 0.01 * std::fabs(north)) << at;
            EXPECT_NEAR((gps.m_Wgs84Longitude - vessel.Longitude) * metresPerRadian * std::cos(vessel.Latitude), east,
                        0.01 + 0.01 * std::fabs(east)) << at;
            EXPECT_DOUBLE_EQ(gps.m_SpeedOverGround, vessel.Speed) << at;
            EXPECT_LT(angleApart(gps.m_Course, trueHeading), 1e-9) << at;
        }

        const CBathyUnit& bathy = records.m_BathyUnit;
        EXPECT_NEAR(bathy.m_Depth + bathy.m_Altitude, vessel.Seabed, 1e-9) << at;
        EXPECT_GT(bathy.m_Altitude, 0.0) << at;
        EXPECT_DOUBLE_EQ(records.m_Tritech[0].m_Depth, bathy.m_Depth) << at;
        for (int i = 0; i < CHostRecords::TRANSPONDERS; ++i)
        {
            const CUsblTransponder& tp = records.m_Transponders[i];
            EXPECT_LT(tp.m_Z, vessel.Seabed) << at;
            EXPECT_GT(tp.m_Z, vessel.Seabed - 10.0) << at;
            // The transponder's offsets from the vessel, across and along its heading.
            EXPECT_NEAR(std::hypot(tp.m_Easting - vessel.Easting, tp.m_Northing - vessel.Northing), std::hypot(tp.m_X, tp.m_Y), 1e-6)
                << at;
            const double h = vessel.GridHeading * M_PI / 180.0;
            const double along = (tp.m_Easting - vessel.Easting) * std::sin(h) + (tp.m_Northing - vessel.Northing) * std::cos(h);
            EXPECT_NEAR(along, tp.m_Y, 1e-6) << at;
        }
    }
}
} // namespace
