// The host started on the demo drive as a user starts it: every list holds its demo files, the
// frame alone shows, every feature kind lies on the chart where its grid position puts it, the
// vessel's outline follows its receiver, and every docked pane shows its content.
#include "NavHostFixture.h"

#include "calibration/SpeedOfSoundInWater.h"
#include "chart/frame/GridFrame.h"
#include "foundation/AngleFormat.h"
#include "rov/BathyPane.h"
#include "rov/BubblePane.h"
#include "rov/BubbleView.h"
#include "features/FeatureTypes.h"
#include "foundation/WindowMessages.h"
#include "navhost/NavHostResources.h"
#include "navhost/TargetQcFeed.h"
#include "navhost/TrackedObjects.h"
#include "outside/panes/GroupProperty.h"
#include "outside/panes/PropertyGridDualDisplay.h"
#include "outside/panes/PropertyGridItems.h"
#include "platform/ui/CmdUI.h"
#include "outside/panes/PropertyGridButton.h"
#include "outside/alpha/DataView.h"
#include "outside/panes/units/ToleranceProperty.h"
#include "survey/groups/CRPComparisonGroupGridProperty.h"
#include "survey/groups/GpsGroupGridProperty.h"
#include "survey/groups/DeviceValueDouble.h"
#include "survey/groups/GpsHeadingGroupPropertyGrid.h"
#include "survey/groups/GyroGroupGridProperty.h"
#include "testsupport/NmeaSentence.h"
#include "testsupport/PaneProbes.h"

#include <QDockWidget>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace NavHostTest;

namespace
{
// "ddmm.mmmmm,N" and "dddmm.mmmmm,E" of radians.
std::string NmeaAngle(double radians, bool latitude)
{
    const double degrees = std::fabs(radians * 180.0 / M_PI);
    const int whole = static_cast<int>(degrees);
    char text[32];
    std::snprintf(text, sizeof text, latitude ? "%02d%08.5f,%c" : "%03d%08.5f,%c", whole, (degrees - whole) * 60.0,
                  latitude ? (radians >= 0 ? 'N' : 'S') : (radians >= 0 ? 'E' : 'W'));
    return text;
}
} // namespace

class NavHostFrameTest : public NavHostFixture
{
protected:
    // The chart held still over the whole site, 1:10000, north up.
    void HoldChartOverSite()
    {
        m_pView->SetTrackMode(TRACK_NONE);
        m_pView->SetNorthUp(true);
        m_pView->GetPlot()->scaleIndex = 16;
        m_pView->SetCentre(tagXY{500600.0, 6000000.0});
        Repaint();
    }

    // The panes that show the vessel's GPS heading and comparisons, brought forward from the
    // View menu where another's tab hides them.
    void ShowGpsComparisonPanes()
    {
        for (UINT id : {ID_NAVHOST_DEVICE_GROUPS_PANE, ID_NAVHOST_VESSEL_NAVIGATION_PANE})
            if (CDockablePane* pane = m_pFrame->GetPaneOfCommand(id); pane != nullptr && !pane->IsVisible())
            {
                EXPECT_TRUE(Choose(id)) << id;
            }
    }

    // The last group of the grid of that kind; null for none.
    template <class Group> static Group* FindGroup(CMyMFCPropertyGridCtrl& grid)
    {
        Group* found = nullptr;
        for (int i = 0; i < grid.GetPropertyCount(); ++i)
            if (auto* group = dynamic_cast<Group*>(grid.GetProperty(i)))
                found = group;
        return found;
    }

    // A fix of the vessel's receiver at a grid position, heading east (or on `course`, degrees
    // true) at 9.7 knots.
    std::string FixAt(double e, double n, const char* time, const char* course = "90.0")
    {
        double latitude = 0.0, longitude = 0.0;
        EXPECT_TRUE(m_pFrame->m_Data.m_Projection.GridToGeographic(e, n, &latitude, &longitude));
        const std::string position = NmeaAngle(latitude, true) + "," + NmeaAngle(longitude, false);
        return NmeaSentence(std::string("GPGGA,") + time + "," + position + ",2,09,0.8,12.4,M,45.0,M,2.0,0137") +
               NmeaSentence(std::string("GPRMC,") + time + ",A," + position + ",9.7," + course + ",101226,,,D");
    }
};

TEST_F(NavHostFrameTest, HoldsOneListOfEveryKindFilledFromTheDemoDrive)
{
    Start();
    const CHostData& d = m_pFrame->m_Data;
    for (INT_PTR i = 0; i < d.GetLoadProblems().GetSize(); ++i)
        ADD_FAILURE() << (LPCSTR)d.GetLoadProblems()[i];
    const struct
    {
        const char* what;
        INT_PTR count;
        INT_PTR expected;
    } lists[] = {
        {"boundaries", d.m_Boundaries.GetSize(), 1},
        {"waypoint files", d.m_Waypoints.GetSize(), 2},
        {"pipelines", d.m_Pipelines.GetSize(), 2},
        {"routes", d.m_Routes.GetSize(), 1},
        {"design routes", d.m_DesignRoutes.GetSize(), 1},
        {"sail-line files", d.m_SailLines.GetSize(), 1},
        {"route position lists", d.m_Rpls.GetSize(), 1},
        {"pipe route points", d.m_PipeRoute.GetSize(), 5},
        {"structure files", d.m_Structures.GetSize(), 1},
        {"structure shapes", d.m_Structures.m_Shapes.GetCount(), 2},
        {"digitised drawings", d.m_Digs.GetCount(), 1},
        {"DXF drawings", d.m_Dxfs.GetCount(), 1},
        {"shapefiles", d.m_ShapeFiles.GetSize(), 2},
        {"vessel antennas", d.m_Vessel.m_Antennas.GetSize(), 3},
        {"vessel receivers", const_cast<CHostData&>(d).GetVesselReceivers()->GetSize(), 3},
        {"vessel cranes", d.m_Vessel.m_Cranes.GetSize(), 2},
        {"vessel legs", d.m_Vessel.m_Legs.GetSize(), 3},
        {"template antennas", d.m_Template.m_Antennas.GetSize(), 3},
        {"template reflectors", d.m_Template.m_Reflectors.GetSize(), 2},
        {"wind turbines", d.m_WindFarms.m_Turbines.GetSize(), 6},
        {"GPX tracks", d.m_Gpx.m_Tracks.GetSize(), 1},
        {"anchors of the spread", d.m_Anchors.GetSize(), 5},
    };
    for (const auto& list : lists)
        EXPECT_EQ(list.count, list.expected) << list.what;
    EXPECT_NE(d.m_Dtm.m_pCells, nullptr) << "the terrain model's grid was built";
    EXPECT_GT(d.m_Digs.GetHead()->GetSize(), 20);
    EXPECT_EQ(d.m_Structures.GetAt(0)->GetSize(), 2);
    // The template stands at its drop point; the vessel's target is the same waypoint.
    EXPECT_TRUE(d.m_Template.m_bTargetValid);
    EXPECT_NEAR(d.m_Template.m_Position.x, 500560.0, 1e-6);
    EXPECT_NEAR(d.m_Template.m_Position.y, 6000150.0, 1e-6);
    EXPECT_TRUE(d.m_Vessel.m_bTargetValid);
    EXPECT_FALSE(d.m_Vessel.m_OutlineShape.IsEmpty());
    // The wind farm is named as its dialog's caption puts it ("<name> Wind Farm (<subtitle>)").
    ASSERT_GT(d.m_WindFarms.m_Turbines.GetSize(), 0);
    EXPECT_EQ(d.m_WindFarms.m_Turbines[0]->WindFarm, CString("Demo Offshore"));
    EXPECT_EQ(d.m_WindFarms.m_Turbines[0]->Subtitle, CString("Phase 1"));
    // Sound in water is worked out for the site's latitude, 54 deg 08 min N (the template's
    // drop point, E 500560 N 6000150 in UTM zone 31: 54.14945 deg by make_navhost_demo.py's
    // grid_to_geographic).
    EXPECT_NEAR(m_pFrame->m_wndSoundSpeedPane.GetSpeedOfSound().m_Latitude * 180.0 / M_PI, 54.14945, 1e-4);
    // The live input listens on the port of the settings.
    ASSERT_EQ(m_pFrame->m_Feed.GetInputs().GetSize(), 1);
    EXPECT_TRUE(m_pFrame->m_Feed.GetInputs()[0]->IsRunning());
}

TEST_F(NavHostFrameTest, ChartShowsEveryFeatureKindWhereItsGridPositionPutsIt)
{
    Start();
    HoldChartOverSite();
    const QImage image = Picture();
    QDir().mkpath(SUITE_VISUAL_DIR);
    image.save(QString(SUITE_VISUAL_DIR) + "/navhost_chart.png");
    ASSERT_GT(ChartRect().width(), 500);

    // A point of each feature where no other one lies near, and the colour the demo gives it.
    const struct
    {
        const char* feature;
        double e, n;
        QColor colour;
    } probes[] = {
        {"boundary", 499750, 5999900, QColor(255, 128, 0)},
        {"flowline", 500975, 6000065, QColor(255, 0, 255)},
        {"export pipeline", 500478.3, 6000050, QColor(0, 128, 255)},
        {"cable route", 500050, 6000315, QColor(255, 128, 192)},
        {"design route", 500100, 5999690, QColor(128, 255, 0)},
        {"route position list", 500925, 6000425, QColor(160, 96, 255)},
        {"sail line", 501250, 5999700, QColor(128, 128, 255)},
        {"survey mark", 500150, 6000380, QColor(0, 255, 255)},
        {"exclusion zone (shapefile)", 500050, 5999925, QColor(255, 0, 0)},
        {"500 m zone (DXF drawing)", 501128.99, 5999830.15, QColor(255, 0, 0)},
    };
    for (const auto& probe : probes)
        EXPECT_GT(PixelsNear(image, probe.e, probe.n, 3, Near(probe.colour)), 0) << probe.feature;
    // Drawn from their own records: the digitised scar, the platform's outline shape, the
    // template's hub, the guard-vessel GPX track.
    const auto drawn = [](QColor c) { return c.red() + c.green() + c.blue() > 150; };
    for (const auto& at : {std::make_pair(500120.0, 6000212.0), std::make_pair(501300.0, 6000300.0),
                           std::make_pair(500560.0, 6000150.0)})
        EXPECT_GT(PixelsNear(image, at.first, at.second, 4, drawn), 0) << at.first << ", " << at.second;
    // Open water between the features stays the chart's background.
    EXPECT_EQ(PixelsNear(image, 499300, 6000700, 4, drawn), 0);
    // The terrain reaches beyond the site (it covers the anchors' working area): its coverage
    // is drawn along its own edge.
    m_pView->SetCentre(tagXY{496700.0, 6000000.0});
    Repaint();
    EXPECT_GT(PixelsNear(Picture(), 496700, 6000000, 3, Near(QColor(0, 150, 150))), 0) << "terrain coverage";
}

// The barge's anchor spread is drawn with the vessel, once the vessel has a heading: the cables
// from the barge's side (grey over the status pen), the laid anchors' circles in their status
// colour.
TEST_F(NavHostFrameTest, AnchorSpreadIsDrawnOnceTheVesselIsPositioned)
{
    Start();
    HoldChartOverSite();
    CBarge& vessel = m_pFrame->m_Data.m_Vessel;
    ASSERT_TRUE(Feed(FixAt(500600, 5999650, "083000.00"), [&] { return vessel.HasHeading(); }));
    Repaint();
    const QImage image = Picture();
    image.save(QString(SUITE_VISUAL_DIR) + "/navhost_anchors.png");
    const struct
    {
        const char* what;
        double e, n;
        QColor colour;
    } probes[] = {
        {"the laid anchor's cable, east of the bow", 500250, 6000000, QColor(192, 192, 192)},
        {"the north-west anchor's cable", 499962.0 - 150.0, 6000010.0 + 150.0, QColor(192, 192, 192)},
        {"the north-east anchor's circle", 500674.4 + 25.0, 6000646.4, QColor(255, 0, 0)},
    };
    for (const auto& probe : probes)
        EXPECT_GT(PixelsNear(image, probe.e, probe.n, 3, Near(probe.colour)), 0) << probe.what;
}

TEST_F(NavHostFrameTest, VesselOutlineFollowsItsReceiverOverUdp)
{
    Start();
    HoldChartOverSite();
    CBarge& vessel = m_pFrame->m_Data.m_Vessel;
    ASSERT_TRUE(Feed(FixAt(500600, 5999650, "083000.00"), [&] { return vessel.HasHeading(); }));
    // Close in (1:2500) about the fix, so that the 60 m hull is some 90 pixels long.
    m_pView->GetPlot()->scaleIndex = 13;
    m_pView->SetCentre(tagXY{500600.0, 5999650.0});
    Repaint();
    // Heading east: the bow 45 m east of the reference point, the stern 15 m west of it.
    EXPECT_NEAR(vessel.m_Heading, 90.0, 0.5);
    const double crpE = vessel.m_Position.x, crpN = vessel.m_Position.y;
    EXPECT_NEAR(crpE, 500600 - 20.0, 0.5) << "the antenna is 20 m forward of the reference point";
    EXPECT_NEAR(crpN, 5999650 + 2.0, 0.5) << "and 2 m to starboard";
    const QImage image = Picture();
    image.save(QString(SUITE_VISUAL_DIR) + "/navhost_vessel.png");
    const auto white = Near(QColor(255, 255, 255), 12);
    EXPECT_GT(PixelsNear(image, crpE + 44.0, crpN, 3, white), 0) << "the bow";
    EXPECT_GT(PixelsNear(image, crpE - 15.0, crpN + 8.0, 3, white), 0) << "the stern's corner";

    // Ten more seconds east: the outline moves with the receiver and the trail grows.
    for (int t = 1; t <= 10; ++t)
    {
        char time[16];
        std::snprintf(time, sizeof time, "0830%02d.00", t);
        const double e = 500600 + 5.0 * t;
        ASSERT_TRUE(Feed(FixAt(e, 5999650, time), [&] { return std::fabs(vessel.m_Position.x - (e - 20.0)) < 0.5; }))
            << t;
    }
    Repaint();
    EXPECT_EQ(vessel.m_Trail.GetSize(), 11);
    const QImage moved = Picture();
    EXPECT_GT(PixelsNear(moved, crpE + 50.0 + 44.0, crpN, 3, white), 0) << "the bow, 50 m further east";
}

// The host's once-a-second keeping of the Survey panes' fields: the vessel's further antennas
// report where its heading puts them, the GPS heading follows, and when the primary receiver
// falls silent the next one positions the vessel, in the host's own pane too.
TEST_F(NavHostFrameTest, SurveyFieldsFollowTheVesselOnceASecond)
{
    Start();
    CBarge& vessel = m_pFrame->m_Data.m_Vessel;
    ASSERT_TRUE(Feed(FixAt(500600, 5999650, "083000.00"), [&] { return vessel.HasHeading(); }));
    m_pFrame->m_SurveyDemo.Update(1.0);
    m_pFrame->m_wndVesselSummaryPane.Update();
    CGpsArray& receivers = *m_pFrame->m_Data.GetVesselReceivers();
    ASSERT_EQ(vessel.m_pGpsList, &receivers);
    ASSERT_EQ(receivers.GetSize(), 3);
    // Heading east, DGPS 2 stands 10 m aft and 6 m to port of the reference point.
    EXPECT_NEAR(receivers[1]->m_AntennaEasting, vessel.m_Position.x - 10.0, 0.01);
    EXPECT_NEAR(receivers[1]->m_AntennaNorthing, vessel.m_Position.y + 6.0, 0.01);
    EXPECT_NEAR(vessel.m_GpsHeading, vessel.m_Heading, 0.01);
    // Each receiver's latitude and longitude are where its own easting and northing lie.
    for (INT_PTR i = 0; i < receivers.GetSize(); ++i)
    {
        double e = 0.0, n = 0.0;
        ASSERT_TRUE(m_pFrame->m_Data.m_Projection.GeographicToGrid(receivers[i]->m_Wgs84Latitude,
                                                                   receivers[i]->m_Wgs84Longitude, &e, &n))
            << i;
        EXPECT_NEAR(e, receivers[i]->m_AntennaEasting, 0.05) << i;
        EXPECT_NEAR(n, receivers[i]->m_AntennaNorthing, 0.05) << i;
    }

    CMFCPropertyGridProperty* rows = m_pFrame->m_wndVesselSummaryPane.GetPropertyGrid().GetProperty(0);
    ASSERT_NE(rows, nullptr);
    auto row = [rows](const char* name) {
        for (int i = 0; i < rows->GetSubItemsCount(); ++i)
            if (std::string(rows->GetSubItem(i)->GetName()) == name)
                return std::string(rows->GetSubItem(i)->FormatProperty());
        return std::string("(no row)");
    };
    EXPECT_EQ(row("Tracking Point"), "CRP - DGPS 1");
    EXPECT_EQ(row("Primary GPS"), "DGPS 1");

    // The primary receiver falls silent: the vessel is positioned by the next one in use.
    receivers[0]->m_StartTime -= receivers[0]->m_Limit + 1.0;
    m_pFrame->m_wndVesselSummaryPane.Update();
    EXPECT_EQ(row("Primary GPS"), "DGPS 2");
    EXPECT_EQ(receivers[0]->m_FixMode, 0);
    EXPECT_EQ(receivers[0]->m_SatellitesUsed, 0);
    if (!m_pFrame->m_wndVesselSummaryPane.IsVisible())
    {
        EXPECT_TRUE(Choose(ID_NAVHOST_VESSEL_SUMMARY_PANE));
    }
    PumpFor(60);
    FrameProbe::ExpectFrameAsUserSeesIt(m_pFrame, {{"Vessel Summary", &m_pFrame->m_wndVesselSummaryPane}});
}

// The vessel's further receivers stand where its antennas are, whatever offsets it is given: an
// offset typed wrong puts the reference point that receiver gives off by as much in every
// comparison it takes part in, and turns the GPS heading of the pair it belongs to, as at sea.
TEST_F(NavHostFrameTest, AnOffsetTypedWrongShowsInTheComparisonsAndTheGpsHeading)
{
    Start();
    ShowGpsComparisonPanes();
    CBarge& vessel = m_pFrame->m_Data.m_Vessel;
    ASSERT_TRUE(Feed(FixAt(500600, 5999650, "083000.00"), [&] { return vessel.HasHeading(); }));
    ASSERT_EQ(vessel.m_Antennas.GetSize(), 3);
    ASSERT_EQ(vessel.m_PrimaryGps, 0);
    ASSERT_EQ(vessel.m_GpsHeadingA, 0);
    ASSERT_EQ(vessel.m_GpsHeadingB, 1);

    CGeneralSurveyPane& navigation = m_pFrame->m_wndVesselNavigationPane;
    CMyMFCPropertyGridCtrl& navigationGrid = navigation.GetPropertyGrid();
    CMyMFCPropertyGridCtrl& groupsGrid = m_pFrame->m_wndDeviceGroupsPane.GetPropertyGrid();
    CMFCGpsHeadingGroupPropertyGrid* groupsHeading = FindGroup<CMFCGpsHeadingGroupPropertyGrid>(groupsGrid);
    auto* groupsComparison = FindGroup<CMFCCRPComparisonGroupGridProperty>(groupsGrid);
    ASSERT_NE(groupsHeading, nullptr);
    ASSERT_NE(groupsComparison, nullptr);
    ASSERT_EQ(navigation.GetComparisonCount(), 3);
    auto shownRange = [](CMFCPropertyGridProperty* comparison) {
        auto* range = dynamic_cast<CMFCPropertyGridDualDisplay*>(
            comparison->GetSubItem(CMFCCRPComparisonGroupGridProperty::ROW_RANGE_BEARING));
        EXPECT_NE(range, nullptr) << comparison->GetName();
        return range != nullptr ? range->GetValue(1) : NAN;
    };

    // Offsets typed 1 m to starboard and 0.5 m aft of where an antenna stands: 1.118 m off.
    const double off = std::hypot(1.0, 0.5);
    struct Case
    {
        const char* what;
        int antenna; // -1: every offset as the antennas stand
        double ranges[3]; // comparisons DGPS 1/2, 1/3 and 2/3
        // The GPS heading less the vessel's: the pair DGPS 1 (2, 20) to DGPS 2 (-6, -10) as it
        // stands against as typed.
        double turn;
    };
    const Case cases[] = {
        {"as the antennas stand", -1, {0.0, 0.0, 0.0}, 0.0},
        {"DGPS 2 typed wrong", 1, {off, 0.0, off}, 2.0054},
        {"DGPS 1, the primary, typed wrong", 0, {off, off, 0.0}, -2.0347},
        {"DGPS 3, in no heading pair, typed wrong", 2, {0.0, off, off}, 0.0},
    };
    double second = 1.0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TrackingPointDef* antenna = c.antenna >= 0 ? vessel.m_Antennas.GetPoint(c.antenna) : nullptr;
        if (antenna != nullptr)
        {
            antenna->X += 1.0;
            antenna->Y -= 0.5;
        }
        // The host's next second.
        second += 1.0;
        m_pFrame->m_SurveyDemo.Update(second);
        m_pFrame->m_wndDeviceGroupsPane.Update();
        m_pFrame->m_VesselNavigationFeed.Update(second, navigation, m_pFrame->m_wndCraneTipPane);
        for (int p = 0; p < 3; ++p)
        {
            CMFCPropertyGridProperty* comparison = navigationGrid.GetProperty(navigation.GetFirstComparisonPosition() + p);
            EXPECT_NEAR(shownRange(comparison), c.ranges[p], 0.01) << comparison->GetName();
        }
        EXPECT_NEAR(shownRange(groupsComparison), c.ranges[0], 0.01) << "the device groups pane";
        const CString headingText = groupsHeading->GetHeadingRow()->FormatProperty();
        const double heading = std::atof(static_cast<const char*>(headingText));
        EXPECT_NEAR(heading, vessel.m_Heading + c.turn, 0.011) << static_cast<const char*>(headingText);
        if (antenna != nullptr)
        {
            antenna->X -= 1.0;
            antenna->Y += 0.5;
        }
    }
}

// The demo's vessel file as shipped types each antenna where the demo vessel is built, and the
// host's settings follow that vessel: a first start shows no offset wrong.
TEST_F(NavHostFrameTest, ShippedVesselFileTypesTheAntennasWhereTheDemoVesselIsBuilt)
{
    EXPECT_EQ(CHostData::LoadHostSettings().VesselName, CString(kDemoVesselName));
    CBarge vessel;
    vessel.m_Name = kDemoVesselName;
    ASSERT_TRUE(vessel.Load());
    ASSERT_EQ(static_cast<size_t>(vessel.m_Antennas.GetSize()), kDemoVesselAntennaCount);
    for (size_t i = 0; i < kDemoVesselAntennaCount; ++i)
    {
        const DEMO_ANTENNA& built = kDemoVesselAntennas[i];
        const TrackingPointDef* typed = vessel.m_Antennas.GetPoint(static_cast<INT_PTR>(i));
        ASSERT_NE(typed, nullptr) << built.Name;
        EXPECT_EQ(typed->Name, CString(built.Name));
        EXPECT_EQ(typed->X, built.X) << built.Name;
        EXPECT_EQ(typed->Y, built.Y) << built.Name;
        EXPECT_EQ(typed->Z, built.Z) << built.Name;
    }
}

// The vessel the host follows, whose file a user edits so that it types DGPS 2 at (-5, -10.5),
// and where DGPS 2 stands on it.
struct EDITED_VESSEL
{
    const char* label;
    const char* name; // Windows-1252, as the host's settings hold it
    double standsX, standsY;
};

void PrintTo(const EDITED_VESSEL& vessel, std::ostream* out)
{
    *out << vessel.label;
}

class NavHostVesselFileTest : public NavHostFrameTest, public testing::WithParamInterface<EDITED_VESSEL>
{
};

// A user who moves an antenna's offset in the vessel's file, the one place it is kept, and starts
// the host reads what the edit does where a surveyor would: in the comparisons the antenna takes
// part in and the GPS heading of its pair, on the screen, the host's own second having passed.
// The demo vessel's receivers stand where it is built, which the file does not change: its
// comparisons show the offset wrong. A vessel of the user's own, whose build the demo cannot
// know, has its antennas where its file puts them: nothing shows wrong.
TEST_P(NavHostVesselFileTest, AnOffsetEditedInTheVesselFileShowsInTheComparisonsAtTheNextStart)
{
    const EDITED_VESSEL& edited = GetParam();
    QByteArray text = FileBytes("MyData/Vessel/Demo Vessel.VSL");
    const QByteArray asBuilt = "DGPS 2, 1, -6.000, -10.000, 16.000,";
    ASSERT_EQ(text.count(asBuilt), 1) << text.toStdString();
    text.replace(asBuilt, "DGPS 2, 1, -5.000, -10.500, 16.000,");
    CHostData::HOST_SETTINGS settings = CHostData::LoadHostSettings();
    settings.VesselName = edited.name;
    ASSERT_TRUE(CHostData::SaveHostSettings(settings));
    CBarge named;
    named.m_Name = edited.name;
    {
        QFile file(LinuxPathFromWindows(named.GetFilePath()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.fileName().toStdString();
        ASSERT_EQ(file.write(text), text.size());
    }

    Start();
    ShowGpsComparisonPanes();
    CBarge& vessel = m_pFrame->m_Data.m_Vessel;
    ASSERT_EQ(vessel.m_Name, CString(edited.name));
    ASSERT_NE(vessel.m_Antennas.GetPoint(1), nullptr);
    ASSERT_DOUBLE_EQ(vessel.m_Antennas.GetPoint(1)->X, -5.0)
        << "the host read the offset as the user typed it";
    ASSERT_TRUE(Feed(FixAt(500600, 5999650, "083000.00"), [&] { return vessel.HasHeading(); }));
    // The host's next second, outside the moments each minute when it silences DGPS 3.
    const double started = m_pFrame->GetDemoSeconds();
    ASSERT_TRUE(PumpUntil([&] {
        return m_pFrame->GetDemoSeconds() > started &&
               !CVesselNavigationFeed::IsSilentMoment(m_pFrame->GetDemoSeconds());
    })) << "the host's clock stood still";

    // What the physics gives, the vessel heading h clockwise from grid north. DGPS 2's fix
    // reduced by the offset typed puts the reference point (where it stands - typed) from where
    // it is, in metres to starboard and forward: for the demo vessel (-1, 0.5), 1.118 m off on a
    // bearing of h + atan2(-1, 0.5). The pair DGPS 1 (2, 20) to DGPS 2 lies on the vessel at
    // atan2(x, y) from the bow, (x, y) from one to the other: the GPS heading turns by the
    // difference between where DGPS 2 stands and where it is typed.
    const double degree = M_PI / 180.0;
    const double h = vessel.m_Heading;
    const double acrossOff = edited.standsX - -5.0, alongOff = edited.standsY - -10.5;
    const double off = std::hypot(acrossOff, alongOff);
    const double towards =
        off > 0.0 ? std::fmod(h + std::atan2(acrossOff, alongOff) / degree + 360.0, 360.0) : NAN;
    const double turn =
        (std::atan2(edited.standsX - 2.0, edited.standsY - 20.0) - std::atan2(-5.0 - 2.0, -10.5 - 20.0)) /
        degree;
    const struct
    {
        const char* name;
        double range, bearing; // bearing NAN: none to read at no range
    } expected[] = {
        {"Comparison DGPS 1/DGPS 2", off, towards},
        {"Comparison DGPS 1/DGPS 3", 0.0, NAN},
        {"Comparison DGPS 2/DGPS 3", off, std::fmod(towards + 180.0, 360.0)},
    };

    // The range and bearing as the grid shows them: "<range>m | Bearing <bearing>°".
    auto shown = [](CMyMFCPropertyGridCtrl& grid, CMFCPropertyGridProperty* comparison) {
        const QString value =
            SeeGridItem(grid, comparison->GetSubItem(CMFCCRPComparisonGroupGridProperty::ROW_RANGE_BEARING))
                .value;
        const QStringList parts = value.split('|');
        EXPECT_EQ(parts.size(), 2) << value.toStdString();
        const double range = parts.value(0).trimmed().chopped(1).toDouble();
        const double bearing = parts.value(1).section(' ', -1).chopped(1).toDouble();
        return std::make_pair(range, bearing);
    };
    CGeneralSurveyPane& navigation = m_pFrame->m_wndVesselNavigationPane;
    CMyMFCPropertyGridCtrl& navigationGrid = navigation.GetPropertyGrid();
    ASSERT_EQ(navigation.GetComparisonCount(), 3);
    for (int p = 0; p < 3; ++p)
    {
        CMFCPropertyGridProperty* comparison =
            navigationGrid.GetProperty(navigation.GetFirstComparisonPosition() + p);
        ASSERT_NE(comparison, nullptr);
        EXPECT_EQ(SeeGridItem(navigationGrid, comparison).name.toStdString(), expected[p].name);
        const auto [range, bearing] = shown(navigationGrid, comparison);
        EXPECT_NEAR(range, expected[p].range, 0.0005) << expected[p].name;
        if (!std::isnan(expected[p].bearing))
        {
            EXPECT_NEAR(bearing, expected[p].bearing, 0.005) << expected[p].name;
        }
    }
    // The GPS heading, "%6.2lf°T", in the navigation pane and the device groups alike.
    CMFCGpsHeadingGroupPropertyGrid* navigationHeading = dynamic_cast<CMFCGpsHeadingGroupPropertyGrid*>(
        navigationGrid.GetProperty(navigation.GetGpsHeadingPosition()));
    ASSERT_NE(navigationHeading, nullptr);
    CMyMFCPropertyGridCtrl& groupsGrid = m_pFrame->m_wndDeviceGroupsPane.GetPropertyGrid();
    CMFCGpsHeadingGroupPropertyGrid* groupsHeading = FindGroup<CMFCGpsHeadingGroupPropertyGrid>(groupsGrid);
    auto* groupsComparison = FindGroup<CMFCCRPComparisonGroupGridProperty>(groupsGrid);
    ASSERT_NE(groupsHeading, nullptr);
    ASSERT_NE(groupsComparison, nullptr);
    EXPECT_NEAR(shown(groupsGrid, groupsComparison).first, off, 0.0005) << "the device groups pane";
    for (const auto& [grid, heading] :
         {std::make_pair(&navigationGrid, navigationHeading), std::make_pair(&groupsGrid, groupsHeading)})
    {
        const QString value = SeeGridItem(*grid, heading->GetHeadingRow()).value;
        EXPECT_TRUE(value.endsWith(QString(QChar(0x00B0)) + "T")) << value.toStdString();
        EXPECT_NEAR(value.trimmed().chopped(2).toDouble(), h + turn, 0.005) << value.toStdString();
    }
    PumpFor(60);
    FrameProbe::ExpectFrameAsUserSeesIt(m_pFrame, {{"Vessel Navigation", &navigation}});
}

INSTANTIATE_TEST_SUITE_P(Vessels, NavHostVesselFileTest,
                         testing::Values(EDITED_VESSEL{"TheDemoVessel", kDemoVesselName, -6.0, -10.0},
                                         EDITED_VESSEL{"AVesselOfTheUsersOwn", "Survey Ship \xC9toile", -5.0,
                                                       -10.5}),
                         [](const testing::TestParamInfo<EDITED_VESSEL>& info) { return info.param.label; });

// The window manager shows a new window at a passing size and gives it its own a moment later;
// the first fix may come between. The chart keeps the picture its settings give, the whole site,
// and follows the vessel from then on: a vessel that leaves the view is centred.
TEST_F(NavHostFrameTest, FirstPictureShowsTheWholeSiteThoughTheFirstFixComesBeforeTheWindowsSize)
{
    Launch();
    ASSERT_FALSE(HasFatalFailure());
    // The clock that times the size's holding stands still until the window has its size: on
    // however slow a machine, the fix comes before the passing size has held a second.
    m_pFrame->SetLayoutClock([] { return 0.0; });
    QMainWindow* window = m_pFrame->GetMainWindow();
    window->showNormal();
    window->resize(800, 600);
    m_pView = m_pFrame->GetChartView();
    ASSERT_NE(m_pView, nullptr);
    Repaint();
    const double centreE = 500600.0, centreN = 6000000.0;
    ASSERT_NEAR(m_pView->GetPlot()->originE, centreE, 0.01) << "the demo's saved picture";
    ASSERT_NEAR(m_pView->GetPlot()->originN, centreN, 0.01);

    // The vessel 500 m west of the centre: off the chart squeezed between the side panes, on it
    // once the window has its size.
    CBarge& vessel = m_pFrame->m_Data.m_Vessel;
    ASSERT_TRUE(Feed(FixAt(500120, 6000000, "083000.00"), [&] { return vessel.m_Position.x != 0.0; }));
    Repaint();
    // Two ticks of the host's clock at the passing size, by which its own timing would have
    // let the chart follow.
    for (int tick = 0; tick < 2; ++tick)
        ASSERT_TRUE(NextSecond()) << "the host's clock stood still";
    EXPECT_EQ(m_pView->GetTrackMode(), TRACK_NONE) << "the chart followed the vessel from the passing size";
    CRect client;
    m_pView->GetClientRect(&client);
    ASSERT_GT(ClientPoint(centreE, centreN).x - ClientPoint(vessel.m_Position.x, vessel.m_Position.y).x,
              client.Width() / 2)
        << "the passing size must leave the vessel off the saved picture for this test to mean anything";
    window->resize(1500, 950);
    // The host's own clock again once the chart has settled at the window's size, the same over
    // one of the host's seconds, however long the layout takes: the program follows once that
    // size has held a whole second.
    for (int second = 0;; ++second)
    {
        ASSERT_LT(second, 30) << "the chart's size never settled";
        const CRect before = client;
        ASSERT_TRUE(NextSecond()) << "the host's clock stood still";
        m_pView->GetClientRect(&client);
        if (client == before)
            break;
    }
    m_pFrame->SetLayoutClock(nullptr);
    ASSERT_TRUE(PumpUntil([&] { return m_pView->GetTrackMode() == TRACK_RECENTRE; }))
        << "the chart never followed the vessel once the window had its size";
    Repaint();
    EXPECT_NEAR(m_pView->GetPlot()->originE, centreE, 0.01) << "the chart left the site for the vessel";
    EXPECT_NEAR(m_pView->GetPlot()->originN, centreN, 0.01);
    m_pView->GetClientRect(&client);
    // The site's west and east ends, the vessel between them.
    for (const double e : {499900.0, 501300.0, vessel.m_Position.x})
        EXPECT_TRUE(client.PtInRect(ClientPoint(e, 6000000.0))) << e;

    // The vessel out of the view to the east: the chart centres on it.
    ASSERT_TRUE(Feed(FixAt(502520, 6000000, "083001.00"), [&] { return vessel.m_Position.x > 502000.0; }));
    Repaint();
    EXPECT_NEAR(m_pView->GetPlot()->originE, vessel.m_Position.x, 1.0);
}

// A small frame (1200 x 750) narrows the side columns alike so that the chart keeps nearly half
// the width: the wind and current panel (240 pixels square) takes its top corner, not half of
// it. The program's own size (1600 x 1000) keeps the columns at their widths.
TEST_F(NavHostFrameTest, SideColumnsLeaveTheChartRoomInASmallWindow)
{
    Start();
    QMainWindow* window = m_pFrame->GetMainWindow();
    for (const QSize size : {QSize(1600, 1000), QSize(1200, 750), QSize(1600, 1000)})
    {
        window->resize(size);
        PumpFor(200);
        const QRect chart = ChartRect();
        EXPECT_GE(chart.width() * 100, size.width() * 45) << "the chart is " << chart.width() << " of " << size.width();
        const int left = m_pFrame->m_wndWaypointPane.GetDockWidget()->width();
        const int right = m_pFrame->m_wndDtmPane.GetDockWidget()->width();
        EXPECT_GE(left, 200) << size.width();
        EXPECT_GE(right, 280) << size.width();
        if (size.width() == 1600)
        {
            EXPECT_GE(left, 340) << "the feature lists keep their width at the program's size";
            EXPECT_GE(right, 460) << "the drawings and targets keep their width at the program's size";
        }
        // The panel's square against the chart it is drawn on.
        EXPECT_LE(240 * 100, chart.width() * 45) << "the wind and current panel covers most of the chart's width";
    }
}

// What the host feeds once a second follows the one vessel its feed positions: the gyro in the
// device groups and the tilt bubble read the vessel's heading, the bathy unit finds the ROV a few
// metres off the demo seabed under the vessel, and each crane tip's latitude and longitude lie
// where its own easting and northing do.
TEST_F(NavHostFrameTest, EveryFigureTheHostFeedsFollowsTheOneVessel)
{
    Start();
    CBarge& vessel = m_pFrame->m_Data.m_Vessel;
    // On the run's westbound line, where nothing the host starts with would put it.
    ASSERT_TRUE(Feed(FixAt(501000, 6000200, "083000.00", "270.0"), [&] { return vessel.HasHeading(); }));
    ASSERT_NEAR(vessel.m_Heading, 270.0, 0.5);
    for (UINT id : {ID_NAVHOST_DEVICE_GROUPS_PANE, ID_NAVHOST_BATHY_PANE, ID_NAVHOST_BUBBLE_PANE})
        if (CDockablePane* pane = m_pFrame->GetPaneOfCommand(id); pane != nullptr && !pane->IsVisible())
        {
            EXPECT_TRUE(Choose(id)) << id;
        }
    ASSERT_TRUE(NextSecond()) << "the host's clock stood still";

    // Heading 270 on the grid; the gyro reads true, within the ship's yaw of it.
    auto number = [](const QString& text) {
        QString digits;
        for (QChar c : text.trimmed())
        {
            if (!(c.isDigit() || c == '.' || c == '-'))
                break;
            digits += c;
        }
        return digits.toDouble();
    };
    const double convergence = m_pFrame->m_Records.m_Gyro.m_Convergence;
    EXPECT_LT(std::fabs(convergence), 0.1) << "the site lies a few hundred metres off the zone's central meridian";
    CMyMFCPropertyGridCtrl& groups = m_pFrame->m_wndDeviceGroupsPane.GetPropertyGrid();
    CMFCPropertyGridProperty* gyro = nullptr;
    for (int i = 0; i < groups.GetPropertyCount(); ++i)
        if (std::string(groups.GetProperty(i)->GetName()).find("Gyro") != std::string::npos)
            gyro = groups.GetProperty(i);
    ASSERT_NE(gyro, nullptr) << "the device groups show the gyro";
    const QString shown = SeeGridItem(groups, gyro->GetSubItem(CMFCGyroGroupGridProperty::ROW_HEADING)).value;
    EXPECT_NEAR(number(shown), 270.0 + convergence, 0.5) << shown.toStdString();
    ASSERT_NE(m_pFrame->m_wndBubblePane.GetView(), nullptr);
    EXPECT_NEAR(m_pFrame->m_wndBubblePane.GetView()->GetHeading(), 270.0, 0.7) << "the bubble's \"Gyro\"";

    // The ROV's depth and altitude add up to the demo seabed under the vessel.
    const double seabed = m_pFrame->m_Data.m_Dtm.GetDepth(vessel.m_Position.x, vessel.m_Position.y);
    ASSERT_GT(seabed, 20.0);
    ASSERT_LT(seabed, 90.0);
    CBathyPane& bathy = m_pFrame->m_wndBathyPane;
    const double depth = number(SeeGridItem(bathy.GetPropertyGrid(), bathy.GetDepthItem()).value);
    const double altitude = number(SeeGridItem(bathy.GetPropertyGrid(), bathy.GetAltitudeItem()).value);
    EXPECT_GT(altitude, 0.5);
    EXPECT_NEAR(depth + altitude, seabed, 0.1);

    // Each crane tip's own latitude and longitude, a jib's reach from the vessel.
    const CGps* tips = m_pFrame->m_VesselNavigationFeed.GetCraneTips();
    ASSERT_NE(tips, nullptr);
    for (int i = 0; i < 2; ++i)
    {
        double e = 0.0, n = 0.0;
        ASSERT_TRUE(m_pFrame->m_Data.m_Projection.GeographicToGrid(tips[i].m_Wgs84Latitude, tips[i].m_Wgs84Longitude, &e, &n));
        EXPECT_NEAR(e, tips[i].m_AntennaEasting, 0.05) << i;
        EXPECT_NEAR(n, tips[i].m_AntennaNorthing, 0.05) << i;
        EXPECT_LT(std::hypot(e - vessel.m_Position.x, n - vessel.m_Position.y), 40.0) << i;
    }
    EXPECT_GT(std::hypot(tips[0].m_AntennaEasting - tips[1].m_AntennaEasting,
                         tips[0].m_AntennaNorthing - tips[1].m_AntennaNorthing), 5.0);
    EXPECT_NE(tips[0].m_Wgs84Latitude, tips[1].m_Wgs84Latitude);
}

// One vessel, one receiver, one seabed: a user who reads them in any pane or box reads the same
// figures. Wherever the vessel lies (outside a bend of the pipe route, beside a leg, off the
// route's end): the device groups show the receiver the feed decodes into, with the fed GGA's
// height, satellites and HDOP, as the vessel navigation pane does, and compare the first two
// receivers as it does, by the reference point each puts the vessel at, so that healthy
// receivers agree to centimetres and a receiver off by half a metre is told so; the navigation
// window's two boxes that carry the vessel's name show its one point; the vessel's further
// receivers and crane tips take the fed fix's quality and its height by the vessel's offsets;
// the echo sounder sounds the seabed under the vessel, where the ROV's depth and altitude end,
// not the ROV's depth; and the summary's KP and DCC are the navigation pane's, those of the
// nearest point of the route, and left out by both off it.
TEST_F(NavHostFrameTest, TheVesselAndEachReceiverReadAlikeInEveryPaneAndBox)
{
    // The navigation window's first boxes: the grid position, then the geographic one.
    QFile boxes(TempDrives::Current()->OnC(QString("MySettings/") + kSettingsName + "/Remote_Data_View.INI"));
    ASSERT_TRUE(boxes.open(QIODevice::WriteOnly));
    boxes.write("Grid Position = 1\r\nGeographic Position = 3\r\n");
    boxes.close();
    Start();
    for (UINT id : {ID_NAVHOST_DEVICE_GROUPS_PANE, ID_NAVHOST_VESSEL_NAVIGATION_PANE,
                    ID_NAVHOST_VESSEL_SUMMARY_PANE, ID_NAVHOST_BATHY_PANE})
        if (CDockablePane* pane = m_pFrame->GetPaneOfCommand(id); pane != nullptr && !pane->IsVisible())
        {
            EXPECT_TRUE(Choose(id)) << id;
        }
    ASSERT_TRUE(Choose(ID_NAVHOST_NAVIGATION_WINDOW));
    CGridFrame* window = m_pFrame->GetNavigationWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_GE(window->m_DataViews.GetSize(), 2);
    CDataView* gridBox = window->m_DataViews[0];
    CDataView* geogBox = window->m_DataViews[1];
    ASSERT_EQ(gridBox->GetBoxType(), BOX_GRID_POSITION);
    ASSERT_EQ(geogBox->GetBoxType(), BOX_GEOG_POSITION);

    CBarge& vessel = m_pFrame->m_Data.m_Vessel;
    const CPipeline& route = m_pFrame->m_Data.m_PipeRoute;
    ASSERT_GE(route.GetSize(), 3);
    const PipelineDef& start = route[0];
    const PipelineDef& bend = route[1];
    auto number = [](const CString& text) { return std::atof(static_cast<const char*>(text)); };
    struct Place
    {
        const char* where;
        double e, n;   // the reference point
        bool nearBend; // its nearest point of the route is the bend itself
        bool onRoute;
    };
    const Place places[] = {
        // South of the first bend, past the first leg's end and short of the second's start.
        {"outside the route's first bend", bend.Easting + 20.0, bend.Northing - 160.0, true, true},
        {"beside the route's second leg", bend.Easting + 200.0, bend.Northing - 60.0, false, true},
        {"west of the route's start", start.Easting - 150.0, start.Northing, false, false},
    };
    int second = 0;
    for (const Place& place : places)
    {
        SCOPED_TRACE(place.where);
        // Heading east, the antenna 20 m forward of the reference point and 2 m to starboard.
        char time[32];
        std::snprintf(time, sizeof time, "0830%02d.00", second++);
        ASSERT_TRUE(Feed(FixAt(place.e + 20.0, place.n - 2.0, time), [&] {
            return std::hypot(vessel.m_Position.x - place.e, vessel.m_Position.y - place.n) < 0.5;
        }));
        ASSERT_TRUE(NextSecond()) << "the host's clock stood still";

        // The receiver the feed decodes into, alike in the device groups and vessel navigation.
        CGeneralSurveyPane& navigation = m_pFrame->m_wndVesselNavigationPane;
        CMyMFCPropertyGridCtrl& navigationGrid = navigation.GetPropertyGrid();
        CMyMFCPropertyGridCtrl& groupsGrid = m_pFrame->m_wndDeviceGroupsPane.GetPropertyGrid();
        auto* navigationGps = dynamic_cast<CMFCGpsGroupGridProperty*>(
            navigationGrid.GetProperty(navigation.GetFirstGpsPosition() + vessel.m_PrimaryGps));
        CMFCGpsGroupGridProperty* groupsGps = nullptr;
        CMFCCRPComparisonGroupGridProperty* groupsComparison = nullptr;
        for (int i = 0; i < groupsGrid.GetPropertyCount(); ++i)
        {
            if (auto* gps = dynamic_cast<CMFCGpsGroupGridProperty*>(groupsGrid.GetProperty(i)))
                groupsGps = gps;
            if (auto* comparison =
                    dynamic_cast<CMFCCRPComparisonGroupGridProperty*>(groupsGrid.GetProperty(i)))
                groupsComparison = comparison;
        }
        ASSERT_NE(navigationGps, nullptr);
        ASSERT_NE(groupsGps, nullptr);
        EXPECT_EQ(groupsGps->GetGps(), m_pFrame->m_Data.GetPrimaryReceiver());
        EXPECT_EQ(std::string(navigationGps->GetName()).find(groupsGps->GetName()), 0u)
            << navigationGps->GetName() << " against " << groupsGps->GetName();
        for (int row : {CMFCGpsGroupGridProperty::ROW_POSITION, CMFCGpsGroupGridProperty::ROW_HEIGHT_FIX,
                        CMFCGpsGroupGridProperty::ROW_GRID, CMFCGpsGroupGridProperty::ROW_QUALITY})
            EXPECT_EQ(groupsGps->GetSubItem(row)->FormatProperty(),
                      navigationGps->GetSubItem(row)->FormatProperty())
                << "row " << row;
        auto* heightFix = dynamic_cast<CMFCPropertyGridDualDisplay*>(
            groupsGps->GetSubItem(CMFCGpsGroupGridProperty::ROW_HEIGHT_FIX));
        auto* quality = dynamic_cast<CMFCPropertyGridDualDisplay*>(
            groupsGps->GetSubItem(CMFCGpsGroupGridProperty::ROW_QUALITY));
        ASSERT_NE(heightFix, nullptr);
        ASSERT_NE(quality, nullptr);
        EXPECT_NEAR(heightFix->GetValue(1), 12.4, 1e-9) << "the fed GGA's height";
        EXPECT_NEAR(quality->GetValue(1), 9.0, 1e-9) << "the fed GGA's satellites";
        EXPECT_NEAR(quality->GetValue(2), 0.8, 1e-9) << "the fed GGA's HDOP";

        // The vessel's further receivers and its crane tips: the fed fix's quality, and its
        // height carried to them by the vessel's offsets.
        const CGps* fed = m_pFrame->m_Data.GetPrimaryReceiver();
        ASSERT_NE(fed, nullptr);
        const double fedZ = vessel.m_Antennas.GetPoint(vessel.m_PrimaryGps)->Z;
        CGpsArray& receivers = *m_pFrame->m_Data.GetVesselReceivers();
        for (INT_PTR i = 0; i < receivers.GetSize(); ++i)
            if (i != vessel.m_PrimaryGps)
            {
                EXPECT_NEAR(receivers[i]->m_Wgs84Height,
                            fed->m_Wgs84Height + vessel.m_Antennas.GetPoint(i)->Z - fedZ, 1e-9)
                    << "receiver " << i;
            }
        const CGps* tips = m_pFrame->m_VesselNavigationFeed.GetCraneTips();
        ASSERT_NE(tips, nullptr);
        for (INT_PTR i = 0; i < vessel.m_Cranes.GetSize(); ++i)
        {
            EXPECT_NEAR(tips[i].m_Wgs84Height, fed->m_Wgs84Height + vessel.m_Cranes.GetPoint(i)->Z - fedZ,
                        1e-9)
                << "crane " << i;
            EXPECT_EQ(tips[i].m_SatellitesUsed, fed->m_SatellitesUsed) << "crane " << i;
            EXPECT_EQ(tips[i].m_Hdop, fed->m_Hdop) << "crane " << i;
        }

        // The first two receivers compared alike.
        ASSERT_NE(groupsComparison, nullptr);
        ASSERT_GT(navigation.GetComparisonCount(), 0);
        CMFCPropertyGridProperty* navigationComparison =
            navigationGrid.GetProperty(navigation.GetFirstComparisonPosition());
        EXPECT_STREQ(groupsComparison->GetName(), navigationComparison->GetName());
        for (int row = 0; row < 2; ++row)
            EXPECT_EQ(groupsComparison->GetSubItem(row)->FormatProperty(),
                      navigationComparison->GetSubItem(row)->FormatProperty())
                << "row " << row;

        // And the receivers agree: each comparison, renamed for its pair of antennas, puts the
        // reference point within centimetres by either receiver, though the demo's antennas
        // stand 12 to 31 m apart.
        auto readings = [](CMFCPropertyGridProperty* comparison) {
            auto* difference = dynamic_cast<CMFCPropertyGridDualDisplay*>(
                comparison->GetSubItem(CMFCCRPComparisonGroupGridProperty::ROW_DIFFERENCE));
            auto* range = dynamic_cast<CMFCPropertyGridDualDisplay*>(
                comparison->GetSubItem(CMFCCRPComparisonGroupGridProperty::ROW_RANGE_BEARING));
            EXPECT_NE(difference, nullptr);
            EXPECT_NE(range, nullptr);
            return difference != nullptr && range != nullptr
                       ? std::vector<double>{difference->GetValue(1), difference->GetValue(2), range->GetValue(1)}
                       : std::vector<double>{NAN, NAN, NAN};
        };
        ASSERT_EQ(navigation.GetComparisonCount(), 3) << "the demo vessel has three antennas";
        const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
        for (int c = 0; c < 3; ++c)
        {
            CMFCPropertyGridProperty* comparison =
                navigationGrid.GetProperty(navigation.GetFirstComparisonPosition() + c);
            const CString a = vessel.m_Antennas.GetPoint(pairs[c][0])->Name;
            const CString b = vessel.m_Antennas.GetPoint(pairs[c][1])->Name;
            EXPECT_EQ(CString(comparison->GetName()), "Comparison " + a + "/" + b) << "compared, not cleared";
            const TrackingPointDef* antennaA = vessel.m_Antennas.GetPoint(pairs[c][0]);
            const TrackingPointDef* antennaB = vessel.m_Antennas.GetPoint(pairs[c][1]);
            EXPECT_GT(std::hypot(antennaA->X - antennaB->X, antennaA->Y - antennaB->Y), 10.0);
            EXPECT_LT(readings(comparison)[2], 0.02) << comparison->GetName();
        }
        EXPECT_LT(readings(groupsComparison)[2], 0.02) << groupsComparison->GetName();

        // A second receiver 30 cm east and 40 cm south of where the first puts it is told as
        // such by both panes, until the next second places it again.
        receivers[1]->m_AntennaEasting += 0.30;
        receivers[1]->m_AntennaNorthing -= 0.40;
        ReduceAntennas(vessel);
        m_pFrame->m_wndDeviceGroupsPane.Update();
        navigation.UpdateGps(1);
        for (CMFCPropertyGridProperty* comparison :
             {static_cast<CMFCPropertyGridProperty*>(groupsComparison),
              navigationGrid.GetProperty(navigation.GetFirstComparisonPosition())})
        {
            const std::vector<double> shown = readings(comparison);
            EXPECT_NEAR(shown[0], 0.30, 1e-6) << comparison->GetName();
            EXPECT_NEAR(shown[1], -0.40, 1e-6) << comparison->GetName();
            EXPECT_NEAR(shown[2], 0.50, 1e-6) << comparison->GetName();
        }

        // The navigation window's boxes named for the vessel show its one point.
        double latitude = 0.0, longitude = 0.0;
        ASSERT_TRUE(m_pFrame->m_Data.m_Projection.GridToGeographic(vessel.m_Position.x, vessel.m_Position.y,
                                                                   &latitude, &longitude));
        EXPECT_EQ(gridBox->GetTitle(), vessel.m_Name);
        EXPECT_EQ(geogBox->GetTitle(), vessel.m_Name);
        EXPECT_NEAR(number(gridBox->GetValueText(0).Mid(2)), vessel.m_Position.x, 0.01);
        EXPECT_NEAR(number(gridBox->GetValueText(1).Mid(2)), vessel.m_Position.y, 0.01);
        EXPECT_EQ(geogBox->GetValueText(0), FormatAngle(latitude, ANGLE_LATITUDE, ANGLE_FORMAT_PREFERENCE));
        EXPECT_EQ(geogBox->GetValueText(1), FormatAngle(longitude, ANGLE_LONGITUDE, ANGLE_FORMAT_PREFERENCE));

        // The echo sounder's depth: the seabed under the vessel, where the ROV's depth and
        // altitude end.
        const double seabed = m_pFrame->m_Data.m_Dtm.GetDepth(vessel.m_Position.x, vessel.m_Position.y);
        CBathyPane& bathy = m_pFrame->m_wndBathyPane;
        const double rovDepth = number(
            CString(SeeGridItem(bathy.GetPropertyGrid(), bathy.GetDepthItem()).value.toUtf8().constData()));
        const double rovAltitude = number(CString(
            SeeGridItem(bathy.GetPropertyGrid(), bathy.GetAltitudeItem()).value.toUtf8().constData()));
        ASSERT_GT(rovAltitude, 0.5);
        EXPECT_NEAR(rovDepth + rovAltitude, seabed, 0.02);
        CMFCPropertyGridProperty* echoSounder =
            navigationGrid.GetProperty(navigation.GetEchoSounderPosition());
        ASSERT_NE(echoSounder, nullptr);
        EXPECT_STREQ(echoSounder->GetName(), "Echo Sounder");
        EXPECT_NEAR(number(echoSounder->GetSubItem(0)->FormatProperty()), seabed, 0.01);

        // KP and DCC: the navigation pane's from the nearest point of the route, the summary's
        // the same, and neither off the route.
        auto* kpDcc = dynamic_cast<CMFCPropertyGridDualDisplay*>(
            navigationGrid.GetProperty(navigation.GetCrpPosition())->GetSubItem(1));
        ASSERT_NE(kpDcc, nullptr);
        CMFCPropertyGridProperty* summary = m_pFrame->m_wndVesselSummaryPane.GetPropertyGrid().GetProperty(0);
        ASSERT_NE(summary, nullptr);
        auto summaryRow = [summary](const char* name) -> CMFCPropertyGridProperty* {
            for (int i = 0; i < summary->GetSubItemsCount(); ++i)
                if (std::string(summary->GetSubItem(i)->GetName()) == name)
                    return summary->GetSubItem(i);
            return nullptr;
        };
        CMFCPropertyGridProperty* kp = summaryRow("K.P");
        CMFCPropertyGridProperty* dcc = summaryRow("DCC");
        ASSERT_NE(kp, nullptr);
        ASSERT_NE(dcc, nullptr);
        EXPECT_EQ(kpDcc->IsVisible(), place.onRoute);
        EXPECT_EQ(kp->IsVisible(), kpDcc->IsVisible()) << kp->FormatProperty();
        EXPECT_EQ(dcc->IsVisible(), kpDcc->IsVisible()) << dcc->FormatProperty();
        if (!place.onRoute)
            continue;
        EXPECT_NEAR(number(kp->FormatProperty()), kpDcc->GetValue(1), 0.0005);
        EXPECT_NEAR(number(dcc->FormatProperty()), kpDcc->GetValue(2), 0.0005);
        // South of the eastward route: to its right.
        EXPECT_GT(kpDcc->GetValue(2), 50.0);
        if (place.nearBend)
        {
            EXPECT_NEAR(kpDcc->GetValue(1), bend.KP, 1e-6);
            EXPECT_NEAR(kpDcc->GetValue(2),
                        std::hypot(vessel.m_Position.x - bend.Easting, vessel.m_Position.y - bend.Northing),
                        1e-6);
        }
        else
        {
            EXPECT_GT(kpDcc->GetValue(1), bend.KP);
        }
    }
}

TEST_F(NavHostFrameTest, TheTransponderPickStaysAsTheSecondsPass)
{
    Start();
    CUsblPane& usbl = m_pFrame->m_wndUsblPane;
    EXPECT_EQ(m_pFrame->m_wndTssPane.GetBarCount(), 3);
    ASSERT_EQ(usbl.GetGroupCount(), CHostRecords::TRANSPONDERS);
    EXPECT_EQ(std::string(usbl.GetButton(0)->GetText()), "ACTIVE");
    if (!usbl.IsVisible())
    {
        EXPECT_TRUE(Choose(ID_NAVHOST_USBL_PANE));
    }
    PumpFor(60);
    ASSERT_TRUE(ClickGridValue(usbl.GetPropertyGrid(), usbl.GetButton(1), 10));
    EXPECT_EQ(std::string(m_pFrame->m_Records.m_Usbl.m_ActiveTransponder), "TP2");
    // The next second's records keep the user's pick.
    ASSERT_TRUE(NextSecond()) << "the host's clock stood still";
    EXPECT_EQ(std::string(m_pFrame->m_Records.m_Usbl.m_ActiveTransponder), "TP2");
    EXPECT_EQ(std::string(usbl.GetButton(1)->GetText()), "ACTIVE");
    EXPECT_EQ(std::string(usbl.GetButton(0)->GetText()), "Monitor");
}

// The vessel navigation pane once a second: the primary receiver marked, and in the last
// seconds of each minute the vessel's last receiver silent, marked and without its fix; the
// crane tips beside it, one group per crane.
TEST_F(NavHostFrameTest, VesselNavigationShowsASilentReceiverEachMinute)
{
    Start();
    CBarge& vessel = m_pFrame->m_Data.m_Vessel;
    ASSERT_TRUE(Feed(FixAt(500600, 5999650, "083000.00"), [&] { return vessel.HasHeading(); }));
    CGeneralSurveyPane& pane = m_pFrame->m_wndVesselNavigationPane;
    CVesselNavigationFeed& feed = m_pFrame->m_VesselNavigationFeed;
    ASSERT_EQ(pane.GetGpsGroupCount(), 3);
    ASSERT_EQ(feed.SilentReceiver(), 2);
    CMyMFCPropertyGridCtrl& grid = pane.GetPropertyGrid();
    auto group = [&](int i) { return dynamic_cast<CMFCGroupPropertyGridProperty*>(grid.GetProperty(pane.GetFirstGpsPosition() + i)); };

    m_pFrame->m_SurveyDemo.Update(1.0);
    feed.Update(1.0, pane, m_pFrame->m_wndCraneTipPane);
    EXPECT_EQ(std::string(group(0)->GetName()), "DGPS 1 PRIMARY");
    EXPECT_FALSE(group(2)->IsTimedOut());

    ASSERT_TRUE(CVesselNavigationFeed::IsSilentMoment(55.0));
    m_pFrame->m_SurveyDemo.Update(55.0);
    feed.Update(55.0, pane, m_pFrame->m_wndCraneTipPane);
    EXPECT_TRUE(group(2)->IsTimedOut());
    EXPECT_FALSE(group(2)->IsHighlighted());
    EXPECT_EQ(m_pFrame->m_Data.GetVesselReceivers()->GetAt(2)->m_FixMode, 0);
    auto* fix = dynamic_cast<CMFCPropertyGridDualDisplay*>(group(2)->GetSubItem(CMFCGpsGroupGridProperty::ROW_HEIGHT_FIX));
    ASSERT_NE(fix, nullptr);
    EXPECT_GE(fix->GetValueText(2).Find("No Fix"), 0);
    EXPECT_FALSE(group(0)->IsTimedOut());

    EXPECT_EQ(GridGroupNames(m_pFrame->m_wndCraneTipPane.GetPropertyGrid()), (std::vector<std::string>{"Crane 1", "Crane 2"}));
}

// The job read from the demo's "JOB" at start is what the project pane shows; the template's
// tracking point wanders across its 8 m box, and the QC pane judges it out and back in.
TEST_F(NavHostFrameTest, ProjectAndTemplateQcPanesFollowTheHost)
{
    Start();
    EXPECT_EQ(m_pFrame->m_Records.m_Job.m_ReportId, CString("DS-042-R1"));
    CMyMFCPropertyGridCtrl& project = m_pFrame->m_wndProjectPane.GetPropertyGrid();
    EXPECT_EQ(SeeGridItem(project, FindGridItem(project, CProjectPane::ROW_REPORT_ID)).value, "DS-042-R1");
    EXPECT_EQ(SeeGridItem(project, FindGridItem(project, CProjectPane::ROW_CLIENT_REP)).value, "A. Client");

    CTemplate& object = m_pFrame->m_Data.m_Template;
    CTargetQCPane& pane = m_pFrame->m_wndTargetQcPane;
    ASSERT_TRUE(object.m_bTargetValid);
    ASSERT_TRUE(object.m_PlotOptions.ShapeBox);
    EXPECT_FALSE(pane.HasGyro());
    // The row is a tolerance item by the pane's own layout.
    auto* x = static_cast<CMFCPropertyGridTolerance*>(pane.GetGroup(CTargetQCPane::GROUP_TOLERANCE)->GetSubItem(1));
    ASSERT_NE(x, nullptr);
    // A quarter of the way round its two-minute swing the point is 10 m across the heading.
    CTargetQcFeed::Update(30.0, object, pane);
    EXPECT_NEAR(object.m_PositionX, CTargetQcFeed::ACROSS_METRES, 1e-9);
    EXPECT_NEAR(object.m_TargetRange, std::hypot(object.m_PositionX, object.m_PositionY), 1e-9);
    EXPECT_NEAR(std::hypot(object.m_TrkPtPosition.x - object.m_TargetWaypoint.Easting,
                           object.m_TrkPtPosition.y - object.m_TargetWaypoint.Northing),
                object.m_TargetRange, 1e-9);
    EXPECT_FALSE(x->IsWithin());
    CTargetQcFeed::Update(60.0, object, pane);
    EXPECT_TRUE(x->IsWithin());
    EXPECT_EQ(SeeGridItem(pane.GetPropertyGrid(), pane.GetGroup(0)->GetSubItem(0)).value.toStdString(),
              std::string(object.GetTrackingPointName()));
}

// The leg pinning pane once a second over the vessel: its target from the demo's waypoint, the
// legs in use where the last fix put them, and the receiver the navigation feed silences.
TEST_F(NavHostFrameTest, LegPinningFollowsTheVesselAndItsTarget)
{
    Start();
    CBarge& vessel = m_pFrame->m_Data.m_Vessel;
    ASSERT_TRUE(Feed(FixAt(500600, 5999650, "083000.00"), [&] { return vessel.HasHeading(); }));
    CLegPinningPane& pane = m_pFrame->m_wndLegPinningPane;
    CMyMFCPropertyGridCtrl& grid = pane.GetPropertyGrid();
    ASSERT_EQ(pane.GetGpsGroupCount(), 3);
    m_pFrame->m_SurveyDemo.Update(55.0);
    m_pFrame->m_VesselNavigationFeed.Update(55.0, m_pFrame->m_wndVesselNavigationPane, m_pFrame->m_wndCraneTipPane);
    m_pFrame->m_LegPinningFeed.Update(m_pFrame->m_VesselNavigationFeed.SilentAt(55.0), pane);
    // Before the frame's own next second can report the receiver again.
    EXPECT_TRUE(dynamic_cast<CMFCGroupPropertyGridProperty*>(grid.GetProperty(pane.GetFirstGpsPosition() + 2))->IsTimedOut());
    PumpFor(60);

    auto rows = [&](int position) {
        std::vector<std::string> seen;
        CMFCPropertyGridProperty* group = grid.GetProperty(position);
        for (int i = 0; i < group->GetSubItemsCount(); ++i)
            seen.push_back(SeeGridItem(grid, group->GetSubItem(i)).value.trimmed().toStdString());
        return seen;
    };
    const std::vector<std::string> target = rows(pane.GetTargetPosition());
    ASSERT_EQ(target.size(), 4u);
    EXPECT_EQ(target[0], "Demo Survey Marks");
    EXPECT_EQ(target[1], "Template Drop");
    // The legs in use, the one not in use left out, each where the vessel's fix put it.
    const std::vector<std::string> legs = rows(pane.GetLegsPosition());
    ASSERT_EQ(legs.size(), 6u);
    EXPECT_EQ(legs[0], "Leg PS");
    EXPECT_EQ(legs[3], "Leg SB");
    char easting[32];
    std::snprintf(easting, sizeof easting, "%10.2lfE", vessel.m_Legs.GetPoint(1)->Position.x);
    EXPECT_EQ(legs[4], std::string(easting).substr(std::string(easting).find_first_not_of(' ')));
}

TEST_F(NavHostFrameTest, FrameAloneShowsAndEveryDockedPaneShowsItsContent)
{
    Start();
    std::vector<std::pair<std::string, CDockablePane*>> panes = {
        {"Waypoints", &m_pFrame->m_wndWaypointPane},   {"Boundaries", &m_pFrame->m_wndBoundaryPane},
        {"Pipelines", &m_pFrame->m_wndPipelinePane},   {"Routes", &m_pFrame->m_wndRoutePane},
        {"Sail Lines", &m_pFrame->m_wndSailLinePane},  {"RPL", &m_pFrame->m_wndRplPane},
        {"Pipe Route", &m_pFrame->m_wndPipeRoutePane}, {"Structures", &m_pFrame->m_wndStructurePane},
        {"DTM", &m_pFrame->m_wndDtmPane},              {"Digitised Data", &m_pFrame->m_wndDigPane},
        {"DXF", &m_pFrame->m_wndDxfPane},              {"Vessel Target", &m_pFrame->m_wndVesselTargetPane},
        {"Template Target", &m_pFrame->m_wndTemplateTargetPane},
        {"Vessel Summary", &m_pFrame->m_wndVesselSummaryPane},
        {"Device Groups", &m_pFrame->m_wndDeviceGroupsPane},
        {"Training", &m_pFrame->m_wndTrainingPane},
        {"Vessel Navigation", &m_pFrame->m_wndVesselNavigationPane},
        {"Crane Tip Monitoring", &m_pFrame->m_wndCraneTipPane},
        {"Template Positioning", &m_pFrame->m_wndTemplatePositioningPane},
        {"Template QC", &m_pFrame->m_wndTargetQcPane},
        {"Project Details", &m_pFrame->m_wndProjectPane},
        {"Leg Pinning", &m_pFrame->m_wndLegPinningPane},
        {"Target Plot", &m_pFrame->m_wndTargetPlotPane}, {"Depth Graph", &m_pFrame->m_wndDepthGraphPane},
        {"Bathy Data", &m_pFrame->m_wndBathyPane},     {"Bathy Unit Graph", &m_pFrame->m_wndBathyUnitPane},
        {"Pipe Tracker", &m_pFrame->m_wndPipeTrackerPane},
        {"Scanning Profiler", &m_pFrame->m_wndScanningProfilerPane},
        {"TSS Pipe/Cable Tracker", &m_pFrame->m_wndTssPane},
        {"Ultra Short Baseline", &m_pFrame->m_wndUsblPane},
        // The chart pane shares the terrain's tabs: last of them, so that it stays in front.
        {"Chart Pane", &m_pFrame->m_wndChartPane},
        {"MRU", &m_pFrame->m_wndMruPane},
        {"Tilt Bubble", &m_pFrame->m_wndBubblePane},
    };
    m_pFrame->m_wndLogPane.Log("a line for the log to show");
    panes.emplace_back("Message Log", &m_pFrame->m_wndLogPane);
    panes.emplace_back("Speed of Sound in Water", &m_pFrame->m_wndSoundSpeedPane);
    for (const auto& [name, pane] : panes)
    {
        // The View menu brings the pane forward: a pane behind another's tab counts as hidden.
        const UINT id = static_cast<UINT>(pane->GetDlgCtrlID());
        if (!pane->IsVisible())
        {
            EXPECT_TRUE(Choose(id)) << name;
        }
        PumpFor(60);
        EXPECT_TRUE(pane->IsVisible()) << name;
        EXPECT_TRUE(AfxGetMenuItemState(m_pFrame, id) & MF_CHECKED) << name;
        FrameProbe::ExpectFrameAsUserSeesIt(m_pFrame, {{name, pane}}, {},
                                            QString(SUITE_VISUAL_DIR) + "/navhost_pane_" + QString::number(id) + ".png");
    }
    // The tilt bubble writes its text at a thirtieth of its height: at the frame's first size
    // it stands at least 10 pixels high.
    ASSERT_NE(m_pFrame->m_wndBubblePane.GetView(), nullptr);
    CRect bubble;
    m_pFrame->m_wndBubblePane.GetView()->GetClientRect(&bubble);
    EXPECT_GE(bubble.Height() / 30, 10) << bubble.Height();
    // The feature table, the document window beside the chart, tables the design route.
    ASSERT_TRUE(Choose(ID_NAVHOST_FEATURE_TABLE_PANE));
    PumpFor(60);
    EXPECT_EQ(m_pFrame->MDIGetActive(), m_pFrame->GetFeatureTableFrame());
    CFeatureView* table = m_pFrame->GetFeatureView();
    ASSERT_NE(table, nullptr);
    EXPECT_GE(table->GetListCtrl().GetItemCount(), 4);
    EXPECT_GT(FrameProbe::ContentPixels(Picture(), FrameProbe::PaneRect(table)), 500);
    ASSERT_TRUE(Choose(ID_NAVHOST_FEATURE_TABLE_PANE));
    EXPECT_EQ(m_pFrame->MDIGetActive(), m_pFrame->GetChartFrame());

    // The chart pane's view is fed as the document window's is: it paints the same site.
    CGridView* paneView = m_pFrame->m_wndChartPane.GetView();
    ASSERT_NE(paneView, nullptr);
    EXPECT_EQ(paneView->m_pMutex, &m_pFrame->m_Data.m_Mutex);
    EXPECT_EQ(paneView->m_pPipelineList, &m_pFrame->m_Data.m_Pipelines);
    EXPECT_GT(FrameProbe::ContentPixels(Picture(), FrameProbe::PaneRect(paneView)), 1000);
}
