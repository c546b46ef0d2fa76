// The USBL calibration's parameter and result panes: the parameter grid as the user reads it,
// edits made through it as a user makes them (the calibration changed, its settings file
// rewritten, the frame told, the items that depend on the edit shown again), the trial position
// kept in step through the projection, and the results of a calibration shown as computed.
#include "acoustic/AcousticApp.h"
#include "acoustic/AcousticResources.h"
#include "acoustic/MainFrame.h"
#include "acoustic/selectors/ColumnSelector.h"
#include "acoustic/panes/UsblCalibrationListCtrl.h"
#include "acoustic/panes/UsblCalibrationParameterPane.h"
#include "acoustic/panes/UsblCalibrationResultPane.h"
#include "acoustic/tests/FrameFixtures.h"
#include "calibration/UsblCalibration.h"
#include "foundation/ConfigFile.h"
#include "foundation/ListCtrlImport.h"
#include "geodesy/Projection.h"
#include "outside/panes/units/AngleProperty.h"
#include "geodesy/Spheroid.h"
#include "platform/core/Path.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalHook.h"
#include "testsupport/EventPump.h"
#include "testsupport/FrameProbe.h"
#include "testsupport/ModalRecords.h"
#include "testsupport/PaneProbes.h"
#include "testsupport/RecordingOwner.h"
#include "testsupport/TempDrives.h"
#include "testsupport/UserInput.h"

#include <QByteArray>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace
{
const double kUsblPaneDegree = 3.14159265358979323846 / 180.0;

// What the user reads in the value cell of the item with that data word.
std::string UsblShown(CMFCPropertyGridCtrl& grid, DWORD_PTR data)
{
    return SeeGridItem(grid, FindGridItem(grid, data)).value.toStdString();
}

// An edit made in the parameter grid, what the calibration holds after it, and the items that
// show their new figures.
using UsblEditCheck = std::function<void(const CUsblCalibration&)>;
struct USBL_PANE_EDIT
{
    const char* row;
    const char* text;
    bool withPosition;
    UsblEditCheck check;
    std::vector<std::pair<DWORD_PTR, const char*>> shown; // items shown again
};

#ifndef SUITE_VISUAL_DIR
#define SUITE_VISUAL_DIR "visual/acoustic"
#endif

// The parameter pane of a frame stand-in, showing `usbl`.
class UsblParameterPaneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        usbl.m_OffsetX = 1.5;
        usbl.m_OffsetY = -2.25;
        usbl.m_TransponderEasting = 500000.0;
        usbl.m_TransponderNorthing = 5800000.0;
        usbl.m_TransponderDepth = 100.0;
        usbl.m_MinDistance = 0.5;
        usbl.m_MaxDistance = 3.0;
        usbl.m_UsedSpeed = 1500.0;
        usbl.m_ActualSpeed = 1480.0;
        usbl.m_EnteredCorrections = {1.5, -0.25, 0.75, 1.002, 0.25};
        ASSERT_TRUE(owner.CreateOwner(500, 900));
        ASSERT_TRUE(pane.Create(&owner));
        pane.ShowPane(TRUE, FALSE, TRUE);
        pane.SetWindowPos(nullptr, 0, 0, 480, 880, SWP_NOZORDER);
        pane.SetData(&usbl);
        PumpFor(20);
        owner.Clear();
    }
    void TearDown() override { pane.DestroyWindow(); }

    CMFCPropertyGridCtrl& Grid() { return pane.GetPropertyGrid(); }
    void ExpectEdits(const std::vector<USBL_PANE_EDIT>& edits);

    CRecordingOwner owner;
    CUsblCalibration usbl;
    CUsblCalibrationParameterPane pane;
};
} // namespace

TEST_F(UsblParameterPaneTest, TheGridShowsEveryParameterWithItsFormatAndDescription)
{
    EXPECT_EQ(GridGroupNames(Grid()),
              (std::vector<std::string>{"Vessel", "Trial Position", "Range Rings", "Entered Corrections",
                                        "Speed of Sound in Water", "Computation Options", "Gating"}));
    struct Row
    {
        DWORD_PTR data;
        const char* name;
        const char* parent;
        const char* shown;
        const char* description;
    } rows[] = {
        {1, "Offset X", "Vessel", "   +1.50", "Offset from GPS Position to Transducer"},
        {2, "Offset Y", "Vessel", "   -2.25", "Offset from GPS Position to Transducer"},
        {3, "Easting", "Trial Position", "   500000.00E", "Easting of trial point"},
        {4, "Northing", "Trial Position", "  5800000.00N", "Northing of trial point"},
        {5, "Latitude", "Trial Position", nullptr, "Latitude of trial point"},
        {6, "Longitude", "Trial Position", nullptr, "Longitude of trial point"},
        {7, "Depth", "Trial Position", "   100.00", "Depth of Transponder"},
        {8, "Display", "Range Rings", "True", "Determine whether to display Range Rings"},
        {9, "Ring Size", "Range Rings", " 100", "The size of each ring (Radius of the smallest ring)"},
        {10, "Heading", "Gyro", " +0.00\u00B0", "Correction to Gyro"},
        {11, "Alignment", "Transducer Head", " +1.50\u00B0", "Alignment Correction"},
        {12, "Pitch", "Motion Reference Unit", " -0.25\u00B0", "Pitch Correction"},
        {13, "Roll", "Motion Reference Unit", " +0.75\u00B0", "Roll Correction"},
        {14, "Range", "Acoustic Measurement", " +0.25", "Range Correction"},
        {15, "Scale", "Acoustic Measurement", "  1.00200000", "Scale Correction"},
        {16, "Used", "Speed of Sound in Water", "1500.00",
         "Enter the speed of sound in water used to calculate the ranges"},
        {17, "Actual", "Speed of Sound in Water", "1480.00", "Enter the actual speed of sound in water"},
        {18, "(Tp-Td)", "Depth", "False", "Determine whether to Compute Depth of Transponder"},
        {19, "Pitch", "Motion Reference Unit", "True", "Determine whether to Compute Pitch and Roll"},
        {20, "Roll", "Motion Reference Unit", "True", "Determine whether to Compute Pitch and Roll"},
        {21, "Range Error", "Acoustic Measurements", "False", "Determine whether to Compute Pitch and Roll"},
        {22, "Scale Factor", "Acoustic Measurements", "True", "Determine whether to Compute Pitch and Roll"},
        {24, "Distance", "Minimum", "  50.00", "Minimum Distance from Transponder"},
        {25, "Multiplier", "Minimum", "   0.50", "Distance from Transponder = Depth x Minimum Multiplier"},
        {26, "Distance", "Maximum", " 300.00", "Maximum Distance from Transponder"},
        {27, "Multiplier", "Maximum", "   3.00", "Distance from Transponder = Depth x Maximum Multiplier"},
        {28, "Position", "Maximum Observation Variation", "   0.00", "Maximum Range Error"},
        {29, "Depth", "Maximum Observation Variation", "   0.00", "Maximum Variation in Depth"},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.data);
        CMFCPropertyGridProperty* item = FindGridItem(Grid(), r.data);
        ASSERT_NE(item, nullptr);
        const GRID_ITEM_SEEN seen = SeeGridItem(Grid(), item);
        EXPECT_EQ(seen.name.toStdString(), r.name);
        ASSERT_NE(item->GetParent(), nullptr);
        EXPECT_STREQ(item->GetParent()->GetName(), r.parent);
        if (r.shown)
        {
            EXPECT_EQ(seen.value, QString::fromUtf8(r.shown));
        }
        EXPECT_STREQ(item->GetDescription().GetString(), r.description);
        EXPECT_TRUE(seen.visible);
        EXPECT_TRUE(seen.editable);
    }
    // The speed ratio of the speeds shown, read-only.
    CMFCPropertyGridProperty* speeds = Grid().GetProperty(4);
    ASSERT_EQ(speeds->GetSubItemsCount(), 3);
    const GRID_ITEM_SEEN scale = SeeGridItem(Grid(), speeds->GetSubItem(2));
    EXPECT_EQ(scale.name.toStdString(), "Sacle Factor");
    EXPECT_EQ(scale.value.toStdString(), "    0.986667");
    EXPECT_FALSE(scale.editable);
}

// Each edit as the user makes it: the calibration takes it, the settings file holds it, the
// frame is told (with the trial position for the trial position's items), and the items that
// follow from it show their new figures.
void UsblParameterPaneTest::ExpectEdits(const std::vector<USBL_PANE_EDIT>& edits)
{
    for (const USBL_PANE_EDIT& e : edits)
    {
        SCOPED_TRACE(e.row);
        owner.Clear();
        ASSERT_TRUE(UserInput::EditGridRow(Grid(), e.row, e.text));
        PumpFor(10);
        e.check(usbl);
        const CUsblCalibration saved; // read back from the settings file
        e.check(saved);
        for (const auto& [data, text] : e.shown)
            EXPECT_EQ(UsblShown(Grid(), data), text) << "item " << data;
        const std::vector<POSTED_MESSAGE> posted = owner.Messages();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].name, "UM_REDRAW_VECTOR_DISPLAY");
        EXPECT_EQ(posted[0].wParam, e.withPosition ? reinterpret_cast<WPARAM>(&pane.GetPosition()) : 0u);
        if (e.withPosition)
        {
            EXPECT_EQ(pane.GetPosition().x, usbl.m_TransponderEasting);
            EXPECT_EQ(pane.GetPosition().y, usbl.m_TransponderNorthing);
        }
    }
}

TEST_F(UsblParameterPaneTest, ValueEditsReachTheCalibrationTheSettingsAndTheFrame)
{
    ExpectEdits({
        {"Offset X", "2.5", false, [](const CUsblCalibration& u) { EXPECT_EQ(u.m_OffsetX, 2.5); }, {}},
        {"Offset Y", "-1", false, [](const CUsblCalibration& u) { EXPECT_EQ(u.m_OffsetY, -1.0); }, {}},
        {"Trial Position/Easting", "500250.5", true,
         [](const CUsblCalibration& u) { EXPECT_EQ(u.m_TransponderEasting, 500250.5); }, {}},
        {"Trial Position/Northing", "5800100", true,
         [](const CUsblCalibration& u) { EXPECT_EQ(u.m_TransponderNorthing, 5800100.0); }, {}},
        {"Trial Position/Depth", "120", false,
         [](const CUsblCalibration& u) { EXPECT_EQ(u.m_TransponderDepth, 120.0); },
         {{24, "  60.00"}, {26, " 360.00"}}},
        {"Display", "False", false, [](const CUsblCalibration& u) { EXPECT_FALSE(u.m_UseRangeRings); }, {}},
        {"Ring Size", "50", false, [](const CUsblCalibration& u) { EXPECT_EQ(u.m_RangeRingRadius, 50.0); }, {}},
        {"Heading", "-0.75", false, [](const CUsblCalibration& u) { EXPECT_EQ(u.m_GyroCorrection, -0.75); }, {}},
        {"Alignment", "2", false, [](const CUsblCalibration& u) { EXPECT_EQ(u.m_EnteredCorrections.Heading, 2.0); },
         {}},
        {"Entered Corrections/Motion Reference Unit/Pitch", "0.5", false,
         [](const CUsblCalibration& u) { EXPECT_EQ(u.m_EnteredCorrections.Pitch, 0.5); }, {}},
        {"Entered Corrections/Motion Reference Unit/Roll", "-0.5", false,
         [](const CUsblCalibration& u) { EXPECT_EQ(u.m_EnteredCorrections.Roll, -0.5); }, {}},
        {"Range", "-0.5", false,
         [](const CUsblCalibration& u) { EXPECT_EQ(u.m_EnteredCorrections.RangeError, -0.5); }, {}},
        {"Scale", "0.999", false, [](const CUsblCalibration& u) { EXPECT_EQ(u.m_EnteredCorrections.Scale, 0.999); },
         {}},
        {"Actual", "1485", false, [](const CUsblCalibration& u) { EXPECT_EQ(u.m_ActualSpeed, 1485.0); }, {}},
    });
}

TEST_F(UsblParameterPaneTest, OptionAndGatingEditsReachTheCalibrationTheSettingsAndTheFrame)
{
    ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Trial Position/Depth", "120"));
    ExpectEdits({
        {"(Tp-Td)", "True", false, [](const CUsblCalibration& u) { EXPECT_TRUE(u.m_ComputeDepth); }, {}},
        // One flag behind "Pitch" and "Roll": both show it at once, either way round.
        {"Computation Options/Motion Reference Unit/Pitch", "False", false,
         [](const CUsblCalibration& u) { EXPECT_FALSE(u.m_ComputePitchRoll); }, {{19, "False"}, {20, "False"}}},
        {"Computation Options/Motion Reference Unit/Roll", "True", false,
         [](const CUsblCalibration& u) { EXPECT_TRUE(u.m_ComputePitchRoll); }, {{19, "True"}, {20, "True"}}},
        {"Range Error", "True", false, [](const CUsblCalibration& u) { EXPECT_TRUE(u.m_ComputeRangeError); }, {}},
        {"Scale Factor", "False", false, [](const CUsblCalibration& u) { EXPECT_FALSE(u.m_ComputeScaleFactor); },
         {}},
        // Gating (depth 120 by now): a multiplier sets itself and shows its distance; a distance
        // sets its multiplier from the depth.
        {"Minimum/Multiplier", "2", false, [](const CUsblCalibration& u) { EXPECT_EQ(u.m_MinDistance, 2.0); },
         {{24, " 240.00"}}},
        {"Maximum/Distance", "600", false, [](const CUsblCalibration& u) { EXPECT_EQ(u.m_MaxDistance, 5.0); },
         {{27, "   5.00"}, {26, " 600.00"}}},
        {"Minimum/Distance", "30", false, [](const CUsblCalibration& u) { EXPECT_EQ(u.m_MinDistance, 0.25); },
         {{25, "   0.25"}}},
        {"Maximum/Multiplier", "4", false, [](const CUsblCalibration& u) { EXPECT_EQ(u.m_MaxDistance, 4.0); },
         {{26, " 480.00"}}},
        {"Position", "3.5", false, [](const CUsblCalibration& u) { EXPECT_EQ(u.m_MaxRangeError, 3.5); }, {}},
        {"Maximum Observation Variation/Depth", "1.5", false,
         [](const CUsblCalibration& u) { EXPECT_EQ(u.m_MaxDepthVariation, 1.5); }, {}},
    });
}

// The speed scale factor follows both speeds, and is 1 for a used speed of 0 or less.
TEST_F(UsblParameterPaneTest, TheScaleFactorFollowsTheSpeeds)
{
    struct Case
    {
        const char* row;
        const char* text;
        const char* shown;
    } cases[] = {{"Used", "1500", "    0.986667"}, {"Actual", "1515", "    1.010000"}, {"Used", "0", "    1.000000"},
                 {"Actual", "1400", "    1.000000"}, {"Used", "-5", "    1.000000"}, {"Used", "1400", "    1.000000"},
                 {"Actual", "1470", "    1.050000"}};
    CMFCPropertyGridProperty* scale = Grid().GetProperty(4)->GetSubItem(2);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.row) + " " + c.text);
        ASSERT_TRUE(UserInput::EditGridRow(Grid(), c.row, c.text));
        EXPECT_EQ(SeeGridItem(Grid(), scale).value.toStdString(), c.shown);
    }
}

// Refused edits change nothing, save nothing and tell the frame nothing: a number that is not
// finite, and a gating distance while the transponder has no depth to divide it by.
TEST_F(UsblParameterPaneTest, RefusedEditsChangeNothing)
{
    ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Trial Position/Depth", "0"));
    owner.Clear();
    const CUsblCalibration before;
    ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Offset X", "nan"));
    ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Ring Size", "inf"));
    ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Minimum/Distance", "40"));
    PumpFor(10);
    EXPECT_EQ(usbl.m_OffsetX, 1.5);
    EXPECT_EQ(usbl.m_RangeRingRadius, 100.0);
    EXPECT_EQ(usbl.m_MinDistance, 0.5);
    EXPECT_EQ(UsblShown(Grid(), 1), "   +1.50");
    EXPECT_EQ(UsblShown(Grid(), 24), "   0.00");
    EXPECT_TRUE(owner.Messages().empty());
    const CUsblCalibration after;
    EXPECT_EQ(after.m_OffsetX, before.m_OffsetX);
    EXPECT_EQ(after.m_MinDistance, before.m_MinDistance);
}

// An edit whose settings file cannot be saved tells which file and why, once for a run of
// failing edits; the edits are kept, and the first save that succeeds again writes them all.
// A folder in the file's place is a file the program cannot read, left as it stands; a settings
// folder that leads nowhere (a link to a folder that is gone) is a failed write with the
// system's reason.
TEST_F(UsblParameterPaneTest, ASaveThatFailsTellsTheFileAndWhyOnce)
{
    const CString settings = CUsblCalibration::GetSettingsPathName();
    const QString onDisk = LinuxPathFromWindows(settings);
    const QString folder = QFileInfo(onDisk).path();
    const QString aside = folder + ".aside";
    struct Case
    {
        const char* name;
        std::function<bool()> spoil;
        std::function<bool()> mend;
        UINT icon;
        QString told;
    };
    const Case cases[] = {
        {"a folder in the file's place", [&] { return QDir().mkpath(onDisk); },
         [&] { return QDir(onDisk).removeRecursively(); }, MB_ICONWARNING,
         QString(settings) + " could not be opened. The file is left as it stands"},
        {"a settings folder that leads nowhere",
         [&] {
             return QDir().rename(folder, aside) && QFile::link(TempDrives::Current()->OnC("Gone"), folder);
         },
         [&] { return QFile::remove(folder) && QDir().rename(aside, folder); }, MB_ICONERROR,
         "USBL calibration settings file " + QString(settings) +
             " could not be written: All or part of the path is invalid."},
    };
    double offset = 2.5;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QFile::remove(onDisk);
        ASSERT_TRUE(c.spoil());
        ModalHook::AnswerMessageBox(IDOK);
        const size_t before = ModalHook::Shown().size();
        offset += 1.0;
        ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Offset X", QString::number(offset)));
        ASSERT_EQ(ModalHook::Shown().size(), before + 1);
        const MODAL_RECORD& told = ModalHook::Shown().back();
        EXPECT_EQ(told.kind, MODAL_RECORD::MessageBox);
        EXPECT_EQ(told.flags & MB_ICONMASK, c.icon);
        EXPECT_TRUE(told.text.ToQString().startsWith(c.told)) << told.text.GetString();
        EXPECT_NE(told.text.Find("The change is kept here"), -1) << told.text.GetString();
        ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Offset Y", "-1"));
        EXPECT_EQ(ModalHook::Shown().size(), before + 1) << "told once";
        EXPECT_EQ(usbl.m_OffsetX, offset);
        EXPECT_EQ(usbl.m_OffsetY, -1.0);

        // Mended: the next edit saves them all and tells nothing.
        ASSERT_TRUE(c.mend());
        ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Ring Size", "50"));
        EXPECT_EQ(ModalHook::Shown().size(), before + 1);
        const CUsblCalibration saved;
        EXPECT_EQ(saved.m_OffsetX, offset);
        EXPECT_EQ(saved.m_OffsetY, -1.0);
        EXPECT_EQ(saved.m_RangeRingRadius, 50.0);
        ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Ring Size", "60"));
    }
}

// With a projection, a typed latitude or longitude moves the trial easting and northing to the
// projection's grid position (which leads back to the latitude and longitude within a
// millimetre), and a typed easting moves the latitude and longitude.
TEST_F(UsblParameterPaneTest, TheTrialPositionKeepsGridAndGeographicInStep)
{
    CSpheroid spheroid;
    ASSERT_TRUE(spheroid.SetFromTable(26));
    CProjection projection;
    projection.SetSpheroid(&spheroid);
    projection.ComputeConstants();
    projection.LoadSettings();
    usbl.SetProjection(&projection);
    pane.InitPropList();

    ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Latitude", "52 30 N"));
    ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Longitude", "3 15 E"));
    owner.Clear();
    ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Longitude", "3 20 E"));
    PumpFor(10);
    const double latitude = 52.5 * kUsblPaneDegree, longitude = (3.0 + 20.0 / 60.0) * kUsblPaneDegree;
    EXPECT_NEAR(usbl.m_TransponderLatitude, latitude, 1e-12);
    EXPECT_NEAR(usbl.m_TransponderLongitude, longitude, 1e-12);
    double e = 0.0, n = 0.0, convergence = 0.0, scale = 0.0;
    ASSERT_TRUE(projection.GeographicToGrid(usbl.m_TransponderLatitude, usbl.m_TransponderLongitude, &e, &n,
                                            &convergence, &scale));
    EXPECT_EQ(usbl.m_TransponderEasting, e);
    EXPECT_EQ(usbl.m_TransponderNorthing, n);
    EXPECT_EQ(usbl.m_Convergence, convergence);
    CString text;
    text.Format("%12.2lfE", e);
    EXPECT_EQ(UsblShown(Grid(), 3), text.GetString());
    text.Format("%12.2lfN", n);
    EXPECT_EQ(UsblShown(Grid(), 4), text.GetString());
    double backLatitude = 0.0, backLongitude = 0.0;
    ASSERT_TRUE(projection.GridToGeographic(e, n, &backLatitude, &backLongitude, &convergence, &scale));
    double e2 = 0.0, n2 = 0.0;
    ASSERT_TRUE(projection.GeographicToGrid(backLatitude, backLongitude, &e2, &n2, &convergence, &scale));
    EXPECT_LT(std::hypot(e2 - e, n2 - n), 0.001);
    const std::vector<POSTED_MESSAGE> posted = owner.Messages();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].wParam, reinterpret_cast<WPARAM>(&pane.GetPosition()));
    EXPECT_EQ(pane.GetPosition().x, e);
    EXPECT_EQ(pane.GetPosition().y, n);

    // Grid to geographic: the latitude item follows a typed easting.
    ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Trial Position/Easting", "450000"));
    EXPECT_EQ(usbl.m_TransponderEasting, 450000.0);
    ASSERT_TRUE(projection.GridToGeographic(450000.0, n, &backLatitude, &backLongitude, &convergence, &scale));
    EXPECT_EQ(usbl.m_TransponderLongitude, backLongitude);
    auto* latitudeItem = dynamic_cast<CMFCPropertyGridAngleProperty*>(FindGridItem(Grid(), 5));
    auto* longitudeItem = dynamic_cast<CMFCPropertyGridAngleProperty*>(FindGridItem(Grid(), 6));
    ASSERT_NE(latitudeItem, nullptr);
    ASSERT_NE(longitudeItem, nullptr);
    EXPECT_EQ(latitudeItem->GetAngle(), usbl.m_TransponderLatitude);
    EXPECT_EQ(longitudeItem->GetAngle(), backLongitude);
}

// Without a projection the trial easting and northing are kept as typed; the latitude and
// longitude stay as they were.
TEST_F(UsblParameterPaneTest, WithoutAProjectionTheGridPositionIsKeptAlone)
{
    usbl.m_TransponderLatitude = 0.9;
    usbl.m_TransponderLongitude = 0.05;
    ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Trial Position/Easting", "123456.78"));
    ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Trial Position/Northing", "6543210.98"));
    EXPECT_EQ(usbl.m_TransponderEasting, 123456.78);
    EXPECT_EQ(usbl.m_TransponderNorthing, 6543210.98);
    EXPECT_EQ(usbl.m_TransponderLatitude, 0.9);
    EXPECT_EQ(usbl.m_TransponderLongitude, 0.05);
}

namespace
{
// Exact readings of a transponder at (E0, N0), `depth` down, from a vessel circling it, with
// the USBL head turned `alignment` degrees: the corrections the calibration should find. The
// vessel wanders up to 14 m off a circle of 150 m, times `wander` (0: on the circle itself).
void FillUsblCircle(CUsblCalibration& usbl, double e0, double n0, double depth, double alignment,
                    double wander = 1.0, bool abeam = false)
{
    usbl.RemoveAll();
    for (int k = 0; k < 24; ++k)
    {
        const double bearing = k * 15.0 * kUsblPaneDegree;
        UsblCalibrationDef r{};
        r.VesselEasting = e0 + 150.0 * std::sin(bearing) + (k % 3) * 7.0 * wander;
        r.VesselNorthing = n0 + 150.0 * std::cos(bearing) - (k % 4) * 5.0 * wander;
        r.Heading = std::fmod(abeam ? k * 15.0 + 90.0 : k * 37.0, 360.0);
        const double h = (r.Heading + alignment) * kUsblPaneDegree;
        const double dE = e0 - r.VesselEasting, dN = n0 - r.VesselNorthing;
        r.X = dE * std::cos(h) - dN * std::sin(h);
        r.Y = dE * std::sin(h) + dN * std::cos(h);
        r.Z = depth;
        r.Used = k == 5 ? 0 : 1;
        usbl.Add(r);
    }
}

// A result pane shown on its own owner for `usbl`, which starts from a trial position near the
// transponder of FillUsblCircle, `trialDepth` down, asked for the range error and scale.
void OpenUsblResults(CRecordingOwner& owner, CUsblCalibration& usbl, CUsblCalibrationResultPane& pane,
                     double trialDepth, bool computeDepth)
{
    ASSERT_TRUE(owner.CreateOwner(500, 600));
    usbl.m_TransponderEasting = 500010.0;
    usbl.m_TransponderNorthing = 5799990.0;
    usbl.m_TransponderDepth = trialDepth;
    usbl.m_ComputeDepth = computeDepth;
    usbl.m_ComputeScaleFactor = true;
    usbl.m_ComputeRangeError = true;
    ASSERT_TRUE(pane.Create(&owner));
    pane.ShowPane(TRUE, FALSE, TRUE);
    pane.SetWindowPos(nullptr, 0, 0, 480, 580, SWP_NOZORDER);
}
} // namespace

// After a calibration the result pane shows what the calibration computed, each as formatted,
// with the count of observations used beside their total.
TEST(UsblResultPane, ShowsTheComputedResultsAfterACalibration)
{
    CRecordingOwner owner;
    CUsblCalibration usbl;
    CUsblCalibrationResultPane pane;
    OpenUsblResults(owner, usbl, pane, 90.0, true);
    FillUsblCircle(usbl, 500000.0, 5800000.0, 95.0, 1.25);
    pane.SetData(&usbl);
    PumpFor(20);
    CMFCPropertyGridCtrl& grid = pane.GetPropertyGrid();
    EXPECT_EQ(GridGroupNames(grid),
              (std::vector<std::string>{"Computed Transponder Position", "Observations", "Computed Corrections"}));

    // Built on the observations as they are; the results stay those of the last calibration
    // until the frame asks for them again.
    EXPECT_EQ(SeeGridItem(grid, grid.GetProperty(1)->GetSubItem(1)).value.toStdString(), "24");
    EXPECT_EQ(SeeGridItem(grid, grid.GetProperty(0)->GetSubItem(0)).value.toStdString(), "        0.00E");
    usbl.ComputeTransducerPositions();
    ASSERT_TRUE(usbl.ComputeTransponderPosition());
    usbl.ComputeScaleFactor();
    usbl.ComputePitchRollCorrection();
    EXPECT_NEAR(usbl.m_SolvedEasting, 500000.0, 0.01);
    EXPECT_NEAR(usbl.m_SolvedNorthing, 5800000.0, 0.01);
    EXPECT_NEAR(usbl.m_ComputedCorrections.Heading, 1.25, 0.01);
    pane.UpdateResults();
    PumpFor(10);

    const UsblCorrectionsDef& c = usbl.m_ComputedCorrections;
    struct Shown
    {
        int group, item;
        const char* name;
        const char* format; // null: a count
        double value;
        const char* description;
    } shown[] = {
        {0, 0, "Easting", "%12.2lfE", usbl.m_SolvedEasting, ""},
        {0, 1, "Northing", "%12.2lfN", usbl.m_SolvedNorthing, ""},
        {0, 2, "Depth", "%9.2lf", usbl.m_SolvedDepth, ""},
        {1, 0, "Used", nullptr, 23, ""},
        {1, 1, "Total", nullptr, 24, ""},
        {2, 0, "Alignment", "%+6.2lf\xB0", c.Heading, "Alignment Correction"},
        {2, 1, "Pitch", "%+6.2lf\xB0", c.Pitch, "Pitch Correction"},
        {2, 2, "Roll", "%+6.2lf\xB0", c.Roll, "Roll Correction"},
        {2, 3, "Range", "%+6.2lf", c.RangeError, "Range Correction"},
        {2, 4, "Scale", "%12.8lf", c.Scale, "Scale Correction"},
    };
    for (const Shown& s : shown)
    {
        SCOPED_TRACE(s.name);
        CMFCPropertyGridProperty* item = grid.GetProperty(s.group)->GetSubItem(s.item);
        ASSERT_NE(item, nullptr);
        const GRID_ITEM_SEEN seen = SeeGridItem(grid, item);
        EXPECT_EQ(seen.name.toStdString(), s.name);
        // A figure of almost nothing shows without a sign ("+0.00", never "-0.00").
        CString text;
        if (s.format)
            text = FormatFigure(s.format, s.value);
        else
            text.Format("%d", static_cast<int>(s.value));
        EXPECT_EQ(seen.value, QString::fromLatin1(text.GetString()));
        EXPECT_STREQ(item->GetDescription().GetString(), s.description);
        EXPECT_FALSE(seen.editable) << "a result is not typed over";
    }
    pane.DestroyWindow();
}

// Sailed round the transponder with it always abeam, the head reads the same turned about its
// line of sight: the readings fix the position but trade the alignment for the pitch and roll.
// Those three say "Not fixed", with why in the description, where figures of no meaning stood;
// the position shows as computed.
TEST(UsblResultPane, FiguresTheReadingsDoNotFixSaySo)
{
    CRecordingOwner owner;
    CUsblCalibration usbl;
    CUsblCalibrationResultPane pane;
    OpenUsblResults(owner, usbl, pane, 95.0, false);
    FillUsblCircle(usbl, 500000.0, 5800000.0, 95.0, 1.25, 0.0, true);
    usbl.ComputeTransducerPositions();
    ASSERT_TRUE(usbl.ComputeTransponderPosition());
    usbl.m_SolutionState = 2;
    ASSERT_EQ(usbl.m_NotFixed, static_cast<unsigned>(CUsblCalibration::USBL_FIGURE_ALIGNMENT |
                                                     CUsblCalibration::USBL_FIGURE_PITCH |
                                                     CUsblCalibration::USBL_FIGURE_ROLL));
    EXPECT_NEAR(usbl.m_SolvedEasting, 500000.0, 1e-3);
    EXPECT_NEAR(usbl.m_SolvedNorthing, 5800000.0, 1e-3);
    pane.SetData(&usbl);
    pane.UpdateResults();
    PumpFor(20);
    CMFCPropertyGridCtrl& grid = pane.GetPropertyGrid();
    const CString why = usbl.NotFixedReason();
    EXPECT_NE(why.Find("do not fix the alignment, pitch and roll"), -1) << why.GetString();
    const struct
    {
        int group, item;
        const char* shown; // null: the figure
        double value;
        const char* format;
    } rows[] = {
        {0, 0, nullptr, usbl.m_SolvedEasting, "%12.2lfE"},
        {0, 1, nullptr, usbl.m_SolvedNorthing, "%12.2lfN"},
        {2, 0, "Not fixed", 0.0, nullptr},
        {2, 1, "Not fixed", 0.0, nullptr},
        {2, 2, "Not fixed", 0.0, nullptr},
        {2, 3, "None: ranges alike", 0.0, nullptr},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.group << "/" << row.item);
        CMFCPropertyGridProperty* item = grid.GetProperty(row.group)->GetSubItem(row.item);
        const QString shown = SeeGridItem(grid, item).value;
        if (row.shown == nullptr)
        {
            EXPECT_EQ(shown, QString::fromLatin1(FormatFigure(row.format, row.value).GetString()));
            continue;
        }
        EXPECT_EQ(shown.toStdString(), row.shown);
        if (std::string(row.shown) == "Not fixed")
        {
            EXPECT_EQ(item->GetDescription(), why);
        }
    }
    pane.DestroyWindow();
}

// Fixes all on one circle give ranges that differ by nothing but their noise: the range and
// scale items say so, with the reason in the description, where a range correction and a scale
// of 1 once stood as if computed. A calibration that can part them shows its figures again.
TEST(UsblResultPane, SaysWhyThereIsNoRangeErrorOrScale)
{
    CRecordingOwner owner;
    CUsblCalibration usbl;
    CUsblCalibrationResultPane pane;
    OpenUsblResults(owner, usbl, pane, 95.0, false);
    pane.SetData(&usbl);
    CMFCPropertyGridCtrl& grid = pane.GetPropertyGrid();
    CMFCPropertyGridProperty* corrections = grid.GetProperty(2);
    ASSERT_NE(corrections, nullptr);

    const struct
    {
        double wander;
        const char* range;       // shown, null: the figure
        const char* description; // of the range item, or its start
    } rows[] = {
        {0.0, "None: ranges alike", "The ranges spread by less than 1 % of their mean"},
        {1.0, nullptr, "Range Correction"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.wander);
        FillUsblCircle(usbl, 500000.0, 5800000.0, 95.0, 1.25, row.wander);
        usbl.m_ComputedCorrections = {0.0, 0.0, 0.0, 1.0, 0.0};
        usbl.ComputeTransducerPositions();
        ASSERT_TRUE(usbl.ComputeTransponderPosition());
        usbl.ComputeScaleFactor();
        usbl.ComputePitchRollCorrection();
        EXPECT_NEAR(usbl.m_ComputedCorrections.Heading, 1.25, 0.01) << "the heading stands either way";
        pane.UpdateResults();
        PumpFor(10);
        CMFCPropertyGridProperty* range = corrections->GetSubItem(3);
        CMFCPropertyGridProperty* scale = corrections->GetSubItem(4);
        ASSERT_NE(range, nullptr);
        ASSERT_NE(scale, nullptr);
        const std::string rangeShown = SeeGridItem(grid, range).value.toStdString();
        const std::string scaleShown = SeeGridItem(grid, scale).value.toStdString();
        if (row.range != nullptr)
        {
            EXPECT_EQ(rangeShown, row.range);
            EXPECT_EQ(scaleShown, row.range);
            EXPECT_EQ(usbl.m_ComputedCorrections.RangeError, 0.0);
            EXPECT_EQ(usbl.m_ComputedCorrections.Scale, 1.0);
        }
        else
        {
            EXPECT_EQ(rangeShown, FormatFigure("%+6.2lf", usbl.m_ComputedCorrections.RangeError).GetString());
            EXPECT_EQ(scaleShown, FormatFigure("%12.8lf", usbl.m_ComputedCorrections.Scale).GetString());
        }
        EXPECT_EQ(std::string(range->GetDescription().GetString()).rfind(row.description, 0), 0u)
            << range->GetDescription().GetString();
        // The scale item carries the same reason, or its own description beside its figure.
        EXPECT_STREQ(scale->GetDescription().GetString(),
                     row.range != nullptr ? range->GetDescription().GetString() : "Scale Correction");
        EXPECT_NE(SeeGridItem(grid, corrections->GetSubItem(0)).value.toStdString().find("1.25"), std::string::npos);
    }
    pane.DestroyWindow();
}

namespace
{
// usbl_demo.txt's rows: truth, joint (scipy's joint solution of the demo file) and sigma, each
// easting, northing, depth, heading, pitch, roll, scale, range error.
std::map<std::string, std::vector<double>> ReadUsblDemoSolution()
{
    std::map<std::string, std::vector<double>> expected;
    QFile fixture(QString(SUITE_SOURCE_DIR) + "/calibration/tests/data/usbl_demo.txt");
    EXPECT_TRUE(fixture.open(QIODevice::ReadOnly));
    for (const QByteArray& line : fixture.readAll().split('\n'))
    {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() != 9 || line.startsWith('#'))
            continue;
        for (int i = 1; i < 9; ++i)
            expected[words[0].toStdString()].push_back(words[i].toDouble());
    }
    return expected;
}

// The demo's USBL observations opened and calibrated as a user of the demo does: its settings,
// its import definition, the column selector's OK, then "USBL Calibration". Null when the
// program did not start.
CMainFrame* CalibrateTheUsblDemo(AcousticProgram& program)
{
    const QString demo = QString(SUITE_SOURCE_DIR) + "/data/demo/";
    CConfigFile names;
    for (const char* name : {"USBL Calibration", "Usbl Calibration CSV"})
    {
        CString title(name);
        title.Replace(' ', '_');
        EXPECT_TRUE(QFile::copy(demo + "MySettings/Acoustic/" + title.GetString() + ".INI",
                                LinuxPathFromWindows(names.GetSettingsFileName(name))))
            << name;
    }
    const QString folder = TempDrives::Current()->OnC("MyData/Calibration/USBL Calibration");
    EXPECT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(QFile::copy(demo + "MyData/Calibration/USBL Calibration/Demo USBL.csv", folder + "/Demo USBL.csv"));
    EXPECT_TRUE(CConfigFile::WriteSettingsFile("Acoustic", [](CConfigFile& file) { file.WriteInt("Mode", 4); }));

    CMainFrame* frame = program.Start();
    if (frame == nullptr)
        return nullptr;
    AnswerColumnSelectorOk();
    EXPECT_TRUE(ChooseFromFrameMenu(frame, ID_ACOUSTIC_USBL_IMPORT_CSV));
    PumpFor(50);
    EXPECT_EQ(frame->m_UsblCalibration.GetSize(), 96);
    EXPECT_TRUE(ChooseFromFrameMenu(frame, ID_ACOUSTIC_USBL_CALIBRATE));
    PumpFor(50);
    return frame;
}
} // namespace

// The demo's USBL observations, calibrated as a user of the demo does, give the range error and
// scale the demo was made with, within the noise the demo carries (three standard errors of
// scipy's joint solution of the file, calibration/tests/data/usbl_demo.txt), and the depth and
// heading with them.
TEST(UsblCalibrationProgramTest, TheDemoCalibratesToWhatItWasMadeWith)
{
    std::map<std::string, std::vector<double>> expected = ReadUsblDemoSolution();
    ASSERT_EQ(expected["truth"].size(), 8u);
    ASSERT_EQ(expected["sigma"].size(), 8u);

    AcousticProgram program;
    CMainFrame* frame = CalibrateTheUsblDemo(program);
    ASSERT_NE(frame, nullptr);
    CUsblCalibration& usbl = frame->m_UsblCalibration;
    ASSERT_EQ(usbl.m_SolutionState, 2);

    const std::vector<double>& truth = expected["truth"];
    const std::vector<double>& sigma = expected["sigma"];
    const UsblCorrectionsDef& c = usbl.m_ComputedCorrections;
    const double found[8] = {usbl.m_SolvedEasting, usbl.m_SolvedNorthing, usbl.m_SolvedDepth, c.Heading,
                             c.Pitch,              c.Roll,               c.Scale,            c.RangeError};
    const char* const names8[8] = {"easting", "northing", "depth", "heading", "pitch", "roll", "scale", "range error"};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(found[i], truth[i], 3.0 * sigma[i]) << names8[i];
    EXPECT_EQ(usbl.m_RangeFit, USBL_RANGE_FIT_SHOWN);

    // The results pane shows those figures.
    CMFCPropertyGridCtrl& grid = frame->m_wndUsblCalibrationResultPane.GetPropertyGrid();
    EXPECT_EQ(grid.GetProperty(2)->GetSubItem(3)->FormatProperty(), FormatFigure("%+6.2lf", c.RangeError));
    EXPECT_EQ(grid.GetProperty(2)->GetSubItem(4)->FormatProperty(), FormatFigure("%12.8lf", c.Scale));
}

namespace
{
// The case `name` of calibration/tests/data/usbl_calibration.txt into `usbl`, with every
// unknown asked for: its settings and readings; the figures it was made with into `want`.
void ReadUsblFixtureCase(CUsblCalibration& usbl, const char* name, std::vector<double>& want)
{
    // case <name> <gyro> <offset x> <offset y> <used speed> <actual speed> <trial E N D>, then
    // obs <vessel E> <vessel N> <tz> <heading> <pitch> <roll> <X> <Y> <Z> and want <E> <N>
    // <heading> <pitch> <roll> <scale> <range error>.
    QFile fixture(QString(SUITE_SOURCE_DIR) + "/calibration/tests/data/usbl_calibration.txt");
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    bool inCase = false;
    for (const QByteArray& line : fixture.readAll().split('\n'))
    {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words[0] == "case")
        {
            inCase = words.size() == 10 && words[1] == name;
            if (!inCase)
                continue;
            usbl.m_GyroCorrection = words[2].toDouble();
            usbl.m_OffsetX = words[3].toDouble();
            usbl.m_OffsetY = words[4].toDouble();
            usbl.m_UsedSpeed = words[5].toDouble();
            usbl.m_ActualSpeed = words[6].toDouble();
            usbl.m_TransponderEasting = words[7].toDouble();
            usbl.m_TransponderNorthing = words[8].toDouble();
            usbl.m_TransponderDepth = words[9].toDouble();
        }
        else if (inCase && words[0] == "obs" && words.size() == 10)
        {
            UsblCalibrationDef r{};
            double* fields[9] = {&r.VesselEasting, &r.VesselNorthing, &r.TransducerDepth, &r.Heading, &r.Pitch,
                                 &r.Roll,          &r.X,              &r.Y,              &r.Z};
            for (int k = 0; k < 9; ++k)
                *fields[k] = words[k + 1].toDouble();
            r.Used = 1;
            usbl.Add(r);
        }
        else if (inCase && words[0] == "want" && words.size() == 8)
        {
            for (int k = 1; k < 8; ++k)
                want.push_back(words[k].toDouble());
        }
    }
    // The readings were made on a true grid; the depth is the trial's.
    usbl.m_Convergence = 0.0;
    usbl.m_GridScaleFactor = 1.0;
    usbl.m_RawDataMode = true;
    usbl.m_ComputeDepth = false;
    usbl.m_ComputeRangeError = true;
    usbl.m_ComputeScaleFactor = true;
    usbl.m_ComputePitchRoll = true;
    usbl.ComputeTransducerPositions();
}

// The program started in the USBL mode with the case `name` of the fixture in place of its
// records; null when either failed.
CMainFrame* StartOnUsblFixtureCase(AcousticProgram& program, const char* name, std::vector<double>& want)
{
    if (!CConfigFile::WriteSettingsFile("Acoustic", [](CConfigFile& file) { file.WriteInt("Mode", 4); }))
        return nullptr;
    CMainFrame* frame = program.Start();
    if (frame == nullptr)
        return nullptr;
    frame->m_UsblCalibration.RemoveAll();
    ReadUsblFixtureCase(frame->m_UsblCalibration, name, want);
    return frame->m_UsblCalibration.GetSize() == 200 && want.size() == 7u ? frame : nullptr;
}

// The calibration's records as they stand calibrated through the menu, with the message box it
// may show answered; true when the menu took the command.
bool CalibrateThroughTheMenu(CMainFrame* frame, bool answerBox)
{
    frame->m_UsblCalibration.ComputeTransducerPositions();
    ModalHook::Reset();
    if (answerBox)
        ModalHook::AnswerMessageBox(IDOK);
    const bool chosen = ChooseFromFrameMenu(frame, ID_ACOUSTIC_USBL_CALIBRATE);
    PumpFor(50);
    return chosen;
}
} // namespace

// The "noisy" case of calibration/tests/data/usbl_calibration.txt (readings of a misaligned
// head with 5 cm of noise on every component, made by make_usbl_fixtures.py) in the program's
// frame, calibrated through the menu: every figure the calibration keeps and the results pane
// shows is the joint solution (the case's "want", scipy's joint least squares), not the range
// fit and attitude fit made apart from it, which on these readings put the scale 3.6e-7 and the
// range error 0.07 mm elsewhere (and on readings whose ranges spread less, far more).
TEST(UsblCalibrationProgramTest, TheResultsPaneShowsTheJointSolution)
{
    AcousticProgram program;
    std::vector<double> want;
    CMainFrame* frame = StartOnUsblFixtureCase(program, "noisy", want);
    ASSERT_NE(frame, nullptr);
    CUsblCalibration& usbl = frame->m_UsblCalibration;

    ASSERT_TRUE(ChooseFromFrameMenu(frame, ID_ACOUSTIC_USBL_CALIBRATE));
    PumpFor(50);
    ASSERT_EQ(usbl.m_SolutionState, 2);
    ASSERT_TRUE(usbl.m_JointSolution);

    const UsblCorrectionsDef c = usbl.m_ComputedCorrections;
    const struct
    {
        const char* name;
        double found, tolerance;
        int group, item; // in the results pane
        const char* format;
    } rows[] = {
        {"easting", usbl.m_SolvedEasting, 1e-4, 0, 0, "%12.2lfE"},
        {"northing", usbl.m_SolvedNorthing, 1e-4, 0, 1, "%12.2lfN"},
        {"heading", c.Heading, 1e-5, 2, 0, "%+6.2lf\xB0"},
        {"pitch", c.Pitch, 1e-5, 2, 1, "%+6.2lf\xB0"},
        {"roll", c.Roll, 1e-5, 2, 2, "%+6.2lf\xB0"},
        {"scale", c.Scale, 1e-8, 2, 4, "%12.8lf"},
        {"range error", c.RangeError, 1e-5, 2, 3, "%+6.2lf"},
    };
    CMFCPropertyGridCtrl& grid = frame->m_wndUsblCalibrationResultPane.GetPropertyGrid();
    for (size_t i = 0; i < std::size(rows); ++i)
    {
        SCOPED_TRACE(rows[i].name);
        EXPECT_NEAR(rows[i].found, want[i], rows[i].tolerance);
        CString shown;
        shown.Format(rows[i].format, want[i]);
        CMFCPropertyGridProperty* item = grid.GetProperty(rows[i].group)->GetSubItem(rows[i].item);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(SeeGridItem(grid, item).value, QString::fromLatin1(shown.GetString()));
    }

    // The range fit made apart from the joint solution, as the pane showed it before: off by
    // more than the tolerances above.
    usbl.ComputeScaleFactor();
    EXPECT_GT(std::fabs(usbl.m_ComputedCorrections.Scale - want[5]), 1e-7);
    EXPECT_GT(std::fabs(usbl.m_ComputedCorrections.RangeError - want[6]), 5e-5);
}

// Two readings of the misaligned head, calibrated through the menu: they fix a position and a
// heading but not those with the pitch, roll, scale and range error, and the separate fits once
// showed a heading and position far from the truth as results. Now the user is told how many
// readings it takes, and no figure of the calibration shows. With them all, the figures return.
TEST(UsblCalibrationProgramTest, TwoReadingsShowNoFigureAndSayHowManyAreNeeded)
{
    AcousticProgram program;
    std::vector<double> want;
    CMainFrame* frame = StartOnUsblFixtureCase(program, "exact", want);
    ASSERT_NE(frame, nullptr);
    CUsblCalibration& usbl = frame->m_UsblCalibration;
    const CUsblCalibration all(usbl);
    // Two readings from the first leg, at their two headings.
    usbl.SetSize(2);
    ASSERT_TRUE(CalibrateThroughTheMenu(frame, true));
    EXPECT_EQ(usbl.m_SolutionState, 0);
    const std::vector<CString> told = MessageBoxTexts();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].Find("2 readings cannot fix the alignment, pitch, roll, scale and range error with the "
                           "transponder's position; at least 3 are needed."),
              -1)
        << told[0].GetString();

    CMFCPropertyGridCtrl& grid = frame->m_wndUsblCalibrationResultPane.GetPropertyGrid();
    const auto shown = [&grid](int group, int item) {
        return SeeGridItem(grid, grid.GetProperty(group)->GetSubItem(item)).value.toStdString();
    };
    const std::pair<int, int> figures[] = {{0, 0}, {0, 1}, {0, 2}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}};
    for (const auto& [group, item] : figures)
    {
        SCOPED_TRACE(testing::Message() << group << "/" << item);
        EXPECT_EQ(shown(group, item), "Too few readings");
        EXPECT_EQ(grid.GetProperty(group)->GetSubItem(item)->GetDescription(), usbl.NoSolutionReason());
    }
    EXPECT_EQ(shown(1, 0), "2");

    // All the readings: the calibration stands, and every figure with it.
    usbl.Copy(all);
    ASSERT_TRUE(CalibrateThroughTheMenu(frame, false));
    EXPECT_TRUE(MessageBoxTexts().empty());
    ASSERT_EQ(usbl.m_SolutionState, 2);
    EXPECT_EQ(usbl.m_NotFixed, 0u);
    EXPECT_NEAR(usbl.m_ComputedCorrections.Heading, want[2], 0.01);
    CString heading;
    heading.Format("%+6.2lf\xB0", usbl.m_ComputedCorrections.Heading);
    EXPECT_EQ(SeeGridItem(grid, grid.GetProperty(2)->GetSubItem(0)).value, QString::fromLatin1(heading.GetString()));
    for (const auto& [group, item] : figures)
        EXPECT_NE(shown(group, item), "Too few readings") << group << "/" << item;
}

// The abeam circle calibrated through the menu: the user hears which figures the readings do
// not fix, and those show "Not fixed" while the position stands.
TEST(UsblCalibrationProgramTest, FiguresNotFixedAreToldAtTheCalibration)
{
    AcousticProgram program;
    std::vector<double> want;
    CMainFrame* frame = StartOnUsblFixtureCase(program, "exact", want);
    ASSERT_NE(frame, nullptr);
    CUsblCalibration& usbl = frame->m_UsblCalibration;
    FillUsblCircle(usbl, 431250.0, 6652310.0, 95.0, 1.25, 0.0, true);
    // Readings of the true ranges, at the speed they were taken with.
    usbl.m_ComputeRangeError = usbl.m_ComputeScaleFactor = false;
    usbl.m_OffsetX = usbl.m_OffsetY = usbl.m_GyroCorrection = 0.0;
    usbl.m_ActualSpeed = usbl.m_UsedSpeed;
    ASSERT_TRUE(CalibrateThroughTheMenu(frame, true));
    ASSERT_EQ(usbl.m_SolutionState, 2);
    EXPECT_TRUE(usbl.m_JointSolution);
    EXPECT_EQ(MessageBoxTexts(), std::vector<CString>{usbl.NotFixedReason()});
    EXPECT_NE(usbl.NotFixedReason().Find("do not fix the alignment, pitch and roll"), -1);
    EXPECT_NEAR(usbl.m_SolvedEasting, 431250.0, 1e-3);
    CMFCPropertyGridCtrl& grid = frame->m_wndUsblCalibrationResultPane.GetPropertyGrid();
    for (int item = 0; item < 3; ++item)
        EXPECT_EQ(SeeGridItem(grid, grid.GetProperty(2)->GetSubItem(item)).value.toStdString(), "Not fixed") << item;
    EXPECT_EQ(SeeGridItem(grid, grid.GetProperty(0)->GetSubItem(0)).value,
              QString::fromLatin1(FormatFigure("%12.2lfE", usbl.m_SolvedEasting).GetString()));
}

// Observations read from a CSV file by the import, each field from its own source column,
// become records that calibrate to the transponder they were made from.
TEST(UsblCalibrationImport, ImportedRowsCalibrateToTheirTransponder)
{
    CUsblCalibration truth;
    FillUsblCircle(truth, 500200.0, 6000100.0, 95.0, 1.5);
    // Source columns in another order than the fields: the import puts each in its place.
    const int source[10] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    QByteArray csv;
    for (INT_PTR i = 0; i < truth.GetSize(); ++i)
    {
        const UsblCalibrationDef& r = truth[i];
        const double fields[10] = {r.VesselEasting, r.VesselNorthing, r.Heading, r.X, r.Y, r.Z, 0.0, 0.0, 0.0, 0.0};
        QByteArray cells[10];
        for (int f = 0; f < 10; ++f)
            cells[source[f]] = QByteArray::number(fields[f], 'f', 9);
        for (int c = 0; c < 10; ++c)
            csv += cells[c] + (c < 9 ? "," : "\r\n");
    }
    const QString path = LinuxPathFromWindows("C:\\usbl.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(csv);
    file.close();

    CRecordingOwner owner;
    ASSERT_TRUE(owner.CreateOwner(700, 400));
    CUsblCalibration usbl;
    usbl.m_TransponderEasting = 500190.0;
    usbl.m_TransponderNorthing = 6000110.0;
    usbl.m_TransponderDepth = 90.0;
    usbl.m_ComputeDepth = true;
    CUsblCalibrationListCtrl list;
    list.SetData(&owner, &usbl);
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 680, 380), &owner, 1));
    CListCtrlImport import;
    for (int f = 0; f < 10; ++f)
    {
        import.AddField("Field");
        import.SetColumn(f, source[f]);
    }
    import.m_FullPath = "C:\\usbl.csv";
    list.SetupColumns(import);
    ASSERT_TRUE(import.ImportCsv(list));
    ASSERT_EQ(list.GetItemCount(), 24);
    EXPECT_EQ(list.ConvertRows(import), 0);
    ASSERT_EQ(usbl.GetSize(), 24);
    EXPECT_NEAR(usbl[3].X, truth[3].X, 1e-9);
    EXPECT_EQ(usbl[3].Used, 1);

    usbl.ComputeTransducerPositions();
    ASSERT_TRUE(usbl.ComputeTransponderPosition());
    EXPECT_NEAR(usbl.m_SolvedEasting, 500200.0, 0.01);
    EXPECT_NEAR(usbl.m_SolvedNorthing, 6000100.0, 0.01);
    EXPECT_NEAR(usbl.m_ComputedCorrections.Heading, 1.5, 0.01);
    list.DestroyWindow();
}

// The three panes in the program's frame, started as a user starts it in the USBL calibration
// mode, with synthetic observations imported into the list and calibrated: only the frame at
// the top level, each pane showing content, the grids' rows whole.
TEST(UsblCalibrationProgramTest, ThePanesShowTheCalibrationAsTheUserSeesIt)
{
    ASSERT_TRUE(CConfigFile::WriteSettingsFile("Acoustic", [](CConfigFile& file) { file.WriteInt("Mode", 4); }));
    {
        CUsblCalibration settings;
        settings.m_TransponderEasting = 500010.0;
        settings.m_TransponderNorthing = 5799990.0;
        settings.m_TransponderDepth = 90.0;
        settings.m_MinDistance = 0.5;
        settings.m_MaxDistance = 3.0;
        settings.m_ComputeDepth = true;
        ASSERT_TRUE(settings.SaveSettings());
    }
    AcousticProgram program;
    CMainFrame* frame = program.Start();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetMode(), 4);

    // The observations as an import leaves them in the list: text in every mapped column.
    CUsblCalibration truth;
    FillUsblCircle(truth, 500000.0, 5800000.0, 95.0, 1.25);
    CListCtrlImport import;
    const char* const labels[] = {"Vessel\nEasting", "Vessel\nNorthing", "Gyro\nHeading", "USBL\nX",
                                  "USBL\nY",         "Usbl\nZ",          "Vessel\nPitch", "Vessel\nRoll",
                                  "ROV\nEasting",    "ROV\nNorthing"};
    for (int i = 0; i < 10; ++i)
    {
        import.AddField(labels[i]);
        import.SetColumn(i, i);
    }
    CUsblCalibrationListCtrl& list = frame->m_wndUsblCalibrationPane.GetList();
    list.SetupColumns(import);
    for (int row = 0; row < truth.GetSize(); ++row)
    {
        const UsblCalibrationDef& r = truth[row];
        const double cells[] = {r.VesselEasting, r.VesselNorthing, r.Heading, r.X, r.Y, r.Z, 0.0, 0.0, 0.0, 0.0};
        for (int column = 0; column < static_cast<int>(std::size(cells)); ++column)
        {
            CString text;
            text.Format("%.9f", cells[column]);
            if (column == 0)
                list.InsertItem(row, text);
            else
                list.SetItemText(row, column, text);
        }
    }
    ASSERT_EQ(list.ConvertRows(import), 0);
    list.AutoSizeColumns();
    CUsblCalibration& usbl = frame->m_UsblCalibration;
    ASSERT_EQ(usbl.GetSize(), truth.GetSize());
    usbl.ComputeTransducerPositions();
    ASSERT_TRUE(usbl.ComputeTransponderPosition());
    usbl.ComputeScaleFactor();
    usbl.ComputePitchRollCorrection();
    EXPECT_NEAR(usbl.m_SolvedEasting, 500000.0, 0.01);
    frame->m_wndUsblCalibrationResultPane.UpdateResults();
    frame->m_wndUsblCalibrationParameterPane.InitPropList();

    const std::vector<std::pair<std::string, const CWnd*>> panes = {
        {"Usbl Calibration Data Pane", &frame->m_wndUsblCalibrationPane},
        {"Usbl Calibration Parameters", &frame->m_wndUsblCalibrationParameterPane},
        {"Usbl Calibration Results", &frame->m_wndUsblCalibrationResultPane}};
    // The panes come up as the import and the calibration bring them.
    CMainFrame::ShowPanesForWork({&frame->m_wndUsblCalibrationPane, &frame->m_wndUsblCalibrationParameterPane});
    CMainFrame::ShowPanesForWork({&frame->m_wndUsblCalibrationResultPane});
    PumpFor(100);
    FrameProbe::ExpectFrameAsUserSeesIt(frame, panes, {}, QString(SUITE_VISUAL_DIR) + "/acoustic-usbl-calibration.png");
    const QImage picture = FrameProbe::GrabWindow(frame);
    // The panes share the frame's column without pushing the frame past its size.
    EXPECT_EQ(picture.height(), 900);
    for (const CWnd* grid : {static_cast<const CWnd*>(&frame->m_wndUsblCalibrationParameterPane),
                             static_cast<const CWnd*>(&frame->m_wndUsblCalibrationResultPane)})
    {
        const FrameProbe::GridRowsSeen rows = FrameProbe::ReadGridRows(picture, grid);
        EXPECT_GE(rows.wholeRows, 3);
        EXPECT_TRUE(rows.cutNames.empty()) << rows.cutNames.front();
    }
}
