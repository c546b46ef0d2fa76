// The target plot pane inside a host frame: its lists with and without the vessel flag, each
// edit kept in the record and the "Target Plot" file, and the chart moved to a new centre in
// the host's grid.
#include "featureui/panes/TargetPlotPane.h"
#include "featureui/tests/PaneTestFiles.h"
#include "features/RedrawChart.h"
#include "features/SettingsLines.h"
#include "features/TargetPlot.h"
#include "foundation/AngleFormat.h"
#include "foundation/ConfigFile.h"
#include "geodesy/Projection.h"
#include "geodesy/Spheroid.h"
#include "outside/panes/PropertyGridInteger.h"
#include "outside/panes/units/AngleDouble.h"
#include "outside/panes/units/AngleProperty.h"
#include "platform/core/WinApp.h"
#include "platform/ui/ModalHook.h"
#include "testsupport/EventPump.h"
#include "testsupport/PaneProbes.h"
#include "testsupport/RecordingOwner.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

namespace
{
// The message list expected from the owner after an edit: a chart redraw followed by a vector
// redraw, in order.
const Messages kRedrawPair{kRedraw, kRedrawVector};

// Names of one group's items in order; group is a zero-based index into the grid.
Strings SubItemNames(CMyMFCPropertyGridCtrl& grid, int group)
{
    Strings names;
    CMFCPropertyGridProperty* g = grid.GetProperty(group);
    for (int i = 0; i < g->GetSubItemsCount(); ++i)
        names.emplace_back(g->GetSubItem(i)->GetName());
    return names;
}

// The pane gets pointers to the plot, the mode flag and the projection. It is declared last, so it
// is destroyed before any of them.
struct TargetPlotPaneFixture : ::testing::Test
{
    CWinApp app{"TargetPlotPaneTest"};
    CRecordingOwner owner;
    CTargetPlot plot;
    bool vesselMode = false;
    CSpheroid spheroid; // WGS 84
    CProjection projection;
    CTargetPlotPane pane;

    void SetUp() override
    {
        // The spheroid is set on the projection before its zone, and both come before the pane
        // that converts positions with them.
        projection.SetSpheroid(&spheroid);
        ASSERT_TRUE(projection.SetZone(31, 0, 0));
        ASSERT_TRUE(owner.CreateOwner());
        ASSERT_TRUE(pane.Create(&owner, 33140, &plot, &vesselMode, &projection));
        pane.ShowPane(TRUE, FALSE, FALSE);
        Pump();
        owner.Clear();
    }

    CMyMFCPropertyGridCtrl& Grid() { return pane.GetPropertyGrid(); }
    // Unlike the vessel pane fixture, this reads the owner's record right after the notify,
    // without pumping.
    Messages Change(DWORD_PTR id, const COleVariant& value)
    {
        owner.Clear();
        EXPECT_TRUE(NotifyGridChange(Grid(), id, value));
        return owner.Messages();
    }
    // Raw bytes of a settings file, so line endings and number formats are compared exactly.
    static QByteArray SettingsBytes(const char* name) { return ReadBytes(SettingsFile(name)); }
};
} // namespace

// With the mode flag pointer, the Location group has Mode and the Drawing group has heading mode
// and orientation. Without it those items are absent. The two "Ring Size" items are the metres and
// nautical-mile sizes.
TEST_F(TargetPlotPaneFixture, ListsWithAndWithoutTheVesselFlag)
{
    EXPECT_EQ(pane.GetTitle(), "Target Plot Window");
    EXPECT_EQ(GridGroupNames(Grid()), (Strings{"Location", "Drawing", "Rings", "Zone Lines", "Labels"}));
    EXPECT_EQ(SubItemNames(Grid(), 0), (Strings{"Mode", "Latitude", "Longitude"}));
    EXPECT_EQ(SubItemNames(Grid(), 1), (Strings{"Display", "Heading Mode", "Orientation"}));
    EXPECT_EQ(SubItemNames(Grid(), 2), (Strings{"Units", "Number of Rings", "Ring Size", "Ring Size", "Ring Colour"}));
    EXPECT_STREQ(CTargetPlotPane::m_UnitsTxt[1], "Nautical Miles");
    EXPECT_STREQ(CTargetPlotPane::m_ModeTxt[1], "Vessel");
    EXPECT_STREQ(CTargetPlotPane::m_OrientationTxt[1], "Vessel Up");

    CTargetPlotPane fixed;
    ASSERT_TRUE(fixed.Create(&owner, 33141, &plot, nullptr));
    EXPECT_EQ(SubItemNames(fixed.GetPropertyGrid(), 0), (Strings{"Latitude", "Longitude"}));
    EXPECT_EQ(SubItemNames(fixed.GetPropertyGrid(), 1), (Strings{"Display"}));

    // The mode item writes through the flag pointer: "Vessel" sets it and "Fixed" clears it.
    EXPECT_EQ(Change(CTargetPlotPane::ITEM_MODE, COleVariant("Vessel")), kRedrawPair);
    EXPECT_TRUE(vesselMode);
    Change(CTargetPlotPane::ITEM_MODE, COleVariant("Fixed"));
    EXPECT_FALSE(vesselMode);
}

TEST_F(TargetPlotPaneFixture, ANewCentreMovesTheChartToItsGridPosition)
{
    plot.m_Longitude = 0.05;
    // With a projection, a new latitude posts two messages, each carrying the chart point as
    // wParam.
    EXPECT_EQ(Change(CTargetPlotPane::ITEM_LATITUDE, COleVariant(0.9)).size(), 2u);
    EXPECT_DOUBLE_EQ(plot.m_Latitude, 0.9);
    EXPECT_TRUE(plot.m_bChanged);
    double easting = 0;
    double northing = 0;
    // The chart point must equal the projected grid position of the new centre, here (0.9, 0.05).
    ASSERT_TRUE(projection.GeographicToGrid(0.9, 0.05, &easting, &northing));
    const WPARAM point = reinterpret_cast<WPARAM>(GetChartPoint());
    EXPECT_EQ(owner.Messages(), (Messages{{"UM_REDRAW_CHART", point, 0}, {"UM_REDRAW_VECTOR_DISPLAY", point, 0}}));
    EXPECT_NEAR(GetChartPoint()->x, easting, 1e-3);
    EXPECT_NEAR(GetChartPoint()->y, northing, 1e-3);

    plot.m_bChanged = false;
    // A new longitude moves the chart point again and marks the plot changed.
    Change(CTargetPlotPane::ITEM_LONGITUDE, COleVariant(0.06));
    EXPECT_TRUE(plot.m_bChanged);
    ASSERT_TRUE(projection.GeographicToGrid(0.9, 0.06, &easting, &northing));
    EXPECT_NEAR(GetChartPoint()->x, easting, 1e-3);

    // A latitude typed in the user's notation reads back through the item.
    const CString typed = FormatAngle(0.7, ANGLE_LATITUDE, ANGLE_FORMAT_PREFERENCE);
    EXPECT_TRUE(EditGridItem(Grid(), CTargetPlotPane::ITEM_LATITUDE, typed));
    EXPECT_NEAR(plot.m_Latitude, 0.7, 1e-7);
    EXPECT_FALSE(EditGridItem(Grid(), CTargetPlotPane::ITEM_LATITUDE, "north"));
    EXPECT_NEAR(plot.m_Latitude, 0.7, 1e-7);

    // Without the host's projection there is no grid position to go to: only a redraw.
    CTargetPlotPane unprojected;
    ASSERT_TRUE(unprojected.Create(&owner, 33142, &plot, nullptr));
    owner.Clear();
    ASSERT_TRUE(NotifyGridChange(unprojected.GetPropertyGrid(), CTargetPlotPane::ITEM_LATITUDE, COleVariant(0.8)));
    EXPECT_EQ(owner.Messages(), kRedrawPair);
    EXPECT_DOUBLE_EQ(plot.m_Latitude, 0.8);
}

TEST_F(TargetPlotPaneFixture, TheSettingsFileHoldsTheCentreThenTheOptions)
{
    // This longitude needs all 16 decimals, which the file must keep.
    plot.m_Longitude = -0.0123456789012345;
    plot.m_Orientation = 30;
    EXPECT_EQ(Change(CTargetPlotPane::ITEM_RING_COLOUR, COleVariant(0x00FF00L)), kRedrawPair);
    EXPECT_EQ(plot.RingColour, 0x00FF00u);
    // The options block as the record writes it.
    ASSERT_TRUE(CConfigFile::WriteSettingsFile("Options Reference", [this](CConfigFile& f) { plot.SaveSettings(f); }));
    // The file starts with the centre and orientation, one CRLF-ended line each, with latitude
    // still 0, and then holds exactly the reference options block.
    const QByteArray expected = QByteArray("Latitude = 0.0000000000000000\r\n"
                                           "Longitude = -0.0123456789012345\r\n"
                                           "Orientation = 30\r\n") +
                                SettingsBytes("Options Reference");
    EXPECT_EQ(SettingsBytes("Target Plot"), expected);
}

TEST_F(TargetPlotPaneFixture, ASettingsFileThatCannotBeWrittenIsSkippedAndToldOnce)
{
    // A folder where the file should be: nothing can be written there.
    const QString path = LinuxPathFromWindows(SettingsFile("Target Plot"));
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));
    // The message box is answered beforehand so that it does not block.
    ModalHook::AnswerMessageBox(IDOK);
    // Both edits are kept in the plot and redrawn even though neither can be saved.
    EXPECT_EQ(Change(CTargetPlotPane::ITEM_DRAW_RINGS, COleVariant(false)), kRedrawPair);
    EXPECT_FALSE(plot.DrawRings);
    EXPECT_EQ(Change(CTargetPlotPane::ITEM_DRAW_RINGS, COleVariant(true)), kRedrawPair);
    EXPECT_TRUE(plot.DrawRings);
    EXPECT_TRUE(QFileInfo(path).isDir());
    // Two failed writes give a single message naming the file and the reason.
    ASSERT_EQ(ModalHook::Shown().size(), 1u) << "told once for the edits that failed";
    EXPECT_NE(ModalHook::Shown()[0].text.Find(SettingsFile("Target Plot") +
                                              " could not be written: Access to the file was denied."),
              -1)
        << ModalHook::Shown()[0].text.GetString();
}

TEST_F(TargetPlotPaneFixture, EditsKeptAndRefused)
{
    // Zone bearings: 360 is kept as 0; beyond a turn nothing is kept and the item shows the
    // kept bearing again.
    Change(CTargetPlotPane::ITEM_STOP_BEARING, COleVariant(120.0));
    EXPECT_DOUBLE_EQ(plot.StopZoneLine, 120.0);
    Change(CTargetPlotPane::ITEM_STOP_BEARING, COleVariant(360.0));
    EXPECT_DOUBLE_EQ(plot.StopZoneLine, 0.0);
    Change(CTargetPlotPane::ITEM_STOP_BEARING, COleVariant(120.0));
    // 361 is beyond a turn: the bearing stays 120, the item shows 120 again, and the redraw pair
    // is still posted.
    EXPECT_EQ(Change(CTargetPlotPane::ITEM_STOP_BEARING, COleVariant(361.0)), kRedrawPair);
    EXPECT_DOUBLE_EQ(plot.StopZoneLine, 120.0);
    auto* stop = dynamic_cast<CMFCPropertyGridAngleDouble*>(FindGridItem(Grid(), CTargetPlotPane::ITEM_STOP_BEARING));
    ASSERT_NE(stop, nullptr);
    EXPECT_DOUBLE_EQ(stop->GetAngle(), 120.0);
    // A start bearing of -5 ends up as 0.
    Change(CTargetPlotPane::ITEM_START_BEARING, COleVariant(-5.0));
    EXPECT_DOUBLE_EQ(plot.StartZoneLine, 0.0);

    // Rings: all the spin offers is kept.
    auto* rings = static_cast<CMFCPropertyGridInteger*>(FindGridItem(Grid(), CTargetPlotPane::ITEM_RINGS));
    // The spin stops at 25, so 26 keeps 25 and the item shows 25 again.
    Change(CTargetPlotPane::ITEM_RINGS, COleVariant(25L));
    EXPECT_EQ(plot.NoRings, 25);
    Change(CTargetPlotPane::ITEM_RINGS, COleVariant(26L));
    EXPECT_EQ(plot.NoRings, 25);
    EXPECT_EQ(rings->GetInteger(), 25);

    // Units: the ring size of the other unit is hidden.
    auto* metres = FindGridItem(Grid(), CTargetPlotPane::ITEM_RING_SIZE_METRES);
    auto* miles = FindGridItem(Grid(), CTargetPlotPane::ITEM_RING_SIZE_NM);
    EXPECT_TRUE(metres->IsVisible());
    EXPECT_FALSE(miles->IsVisible());
    // Nautical miles hides the metres ring size and shows the miles one, which then edits the
    // miles radius.
    Change(CTargetPlotPane::ITEM_UNITS, COleVariant("Nautical Miles"));
    EXPECT_TRUE(plot.NauticalMiles);
    EXPECT_FALSE(metres->IsVisible());
    EXPECT_TRUE(miles->IsVisible());
    Change(CTargetPlotPane::ITEM_RING_SIZE_NM, COleVariant(0.25));
    EXPECT_DOUBLE_EQ(plot.RadiusNM, 0.25);

    // Orientation and heading mode.
    plot.NorthUp = false;
    // An orientation of 30 also gives a sine of 0.5.
    Change(CTargetPlotPane::ITEM_ORIENTATION, COleVariant(30L));
    EXPECT_EQ(plot.m_Orientation, 30);
    EXPECT_NEAR(plot.m_SinOrientation, 0.5, 1e-12);
    EXPECT_EQ(FindGridItem(Grid(), CTargetPlotPane::ITEM_HEADING_MODE)->GetValue().ToText(), "Vessel Up");
    // North Up sets the orientation back to 0, with a cosine of 1, and the orientation item shows
    // 0 degrees.
    Change(CTargetPlotPane::ITEM_HEADING_MODE, COleVariant("North Up"));
    EXPECT_TRUE(plot.NorthUp);
    EXPECT_EQ(plot.m_Orientation, 0);
    EXPECT_DOUBLE_EQ(plot.m_CosOrientation, 1.0);
    EXPECT_EQ(static_cast<CMFCPropertyGridAngleInteger*>(FindGridItem(Grid(), CTargetPlotPane::ITEM_ORIENTATION))
                  ->GetDegrees(),
              0);

    // Switches and colours.
    Change(CTargetPlotPane::ITEM_DRAW_ZONE, COleVariant(true));
    Change(CTargetPlotPane::ITEM_LABEL_RINGS, COleVariant(false));
    Change(CTargetPlotPane::ITEM_CARDINAL_COLOUR, COleVariant(0x0000FFL));
    EXPECT_TRUE(plot.DrawZoneLines);
    EXPECT_FALSE(plot.LabelRings);
    EXPECT_EQ(plot.CardinalColour, 0x0000FFu);

    // Day and night: the grey scheme.
    pane.SetNightMode(true);
    EXPECT_TRUE(pane.GetNightMode());
    COLORREF c[7];
    Grid().GetCustomColors(c[0], c[1], c[2], c[3], c[4], c[5], c[6]);
    EXPECT_EQ(c[0], 0x000000u);
    EXPECT_EQ(c[1], 0xC0C0C0u);
    pane.SetDaylightMode();
    Grid().GetCustomColors(c[0], c[1], c[2], c[3], c[4], c[5], c[6]);
    EXPECT_EQ(c[0], 0xD6D6D6u);
}

namespace
{
// The "Target Plot" file read as the host reads it at its start.
void LoadAsTheHost(CTargetPlot& plot)
{
    // Each read falls back to the plot's current value, so a lost key leaves the value in memory
    // as it was. An ASSERT here leaves only this function.
    CSettingsLines lines(10, CSettingsLines::ABSENT_KEYS_TOLD);
    ASSERT_TRUE(lines.Load(SettingsFile("Target Plot")));
    plot.m_Latitude = lines.ReadDouble("Latitude", plot.m_Latitude);
    plot.m_Longitude = lines.ReadDouble("Longitude", plot.m_Longitude);
    plot.m_Orientation = lines.ReadInt("Orientation", plot.m_Orientation);
    // The options are read from the same lines after the centre and orientation.
    CTargetPlot::LoadOptions(lines, plot);
}
} // namespace

// A value the "Target Plot" file lost, in the user's order: the host started, another value
// edited (each edit saves the file), then the lost one set, exactly the value kept in its place
// or another, and the host started again.
TEST_F(TargetPlotPaneFixture, AValueTheFileLostIsTheUsersOnceSetAfterAnUnrelatedEdit)
{
    const struct
    {
        const char* name;
        DWORD_PTR id;
        const char* key;
        std::function<COleVariant(const CTargetPlot&)> typed; // from the plot as loaded
        std::function<bool(const CTargetPlot&)> stored;
    } cases[] = {
        {"ring size, exactly the value kept", CTargetPlotPane::ITEM_RING_SIZE_METRES, "Radius Metres",
         [](const CTargetPlot& p) { return COleVariant(p.RadiusMetres); },
         [](const CTargetPlot& p) { return p.RadiusMetres == 40.0; }},
        {"rings labelled, another value", CTargetPlotPane::ITEM_LABEL_RINGS, "Label Rings",
         [](const CTargetPlot& p) { return COleVariant(!p.LabelRings); },
         [](const CTargetPlot& p) { return p.LabelRings; }},
        {"north up: the orientation back to 0 with it", CTargetPlotPane::ITEM_HEADING_MODE, "Orientation",
         [](const CTargetPlot&) { return COleVariant(CTargetPlotPane::m_OrientationTxt[0]); },
         [](const CTargetPlot& p) { return p.NorthUp && p.m_Orientation == 0; }},
    };
    const CString path = SettingsFile("Target Plot");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CConfigFile::ForgetLostValues();
        // Reset on each pass so that the whole file written next holds known values, which the
        // "exactly the value kept" case types back.
        plot.RadiusMetres = 40.0;
        plot.LabelRings = false;
        plot.m_Orientation = 0;
        // Any edit writes the whole file, so this puts every key back before one key is dropped.
        Change(CTargetPlotPane::ITEM_DRAW_ZONE, COleVariant(false)); // the whole file written
        DropLine(path, c.key);
        LoadAsTheHost(plot);
        // The list is rebuilt so its items show the values just loaded and typed values compare
        // against them.
        pane.InitPropList();
        ASSERT_TRUE(CConfigFile::IsLost(path, c.key));

        // An unrelated edit saves the file but must not write the lost key.
        Change(CTargetPlotPane::ITEM_DRAW_ZONE, COleVariant(true)); // an unrelated edit
        ExpectNotSet(path, c.key);
        // Setting the lost value, even to the value already held, writes the key.
        Change(c.id, c.typed(plot));
        ExpectSetAsValue(path, c.key);

        CConfigFile::ForgetLostValues();
        // A fresh plot loads the file as the host does at its start and must see both the key's
        // value and the unrelated zone-lines edit.
        CTargetPlot again;
        LoadAsTheHost(again);
        EXPECT_TRUE(c.stored(again));
        EXPECT_TRUE(again.DrawZoneLines);
        EXPECT_FALSE(CConfigFile::IsLost(path, c.key));
    }
}
