// The Boxin parameter pane in the program's frame as the user meets it: the grid built from the
// Boxin settings, every edit typed into the grid going into the Boxin object, its settings
// file and a redraw of the plan, the groups following the observations, and "GO" showing its
// solution at once with the list's check marks and the histogram beside it.
#include "acoustic/panes/BoxinParameterPane.h"

#include "acoustic/tests/FrameFixtures.h"
#include "calibration/Boxin.h"
#include "foundation/AngleFormat.h"
#include "foundation/ConfigFile.h"
#include "foundation/ListCtrlImport.h"
#include "outside/panes/PropertyGridButton.h"
#include "outside/panes/PropertyGridInteger.h"
#include "outside/panes/PropertyGridItems.h"
#include "outside/panes/units/AngleProperty.h"
#include "platform/core/Path.h"
#include "platform/ui/ModalHook.h"
#include "testsupport/FrameProbe.h"
#include "testsupport/ModalRecords.h"
#include "testsupport/PaneProbes.h"
#include "testsupport/UserInput.h"

#include <QDir>
#include <QFile>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#ifndef SUITE_VISUAL_DIR
#define SUITE_VISUAL_DIR "visual/acoustic"
#endif

namespace
{
// The synthetic box-in: a transponder 100 m down at (kBoxinE, kBoxinN), sixteen vessel
// positions on a circle of 150 m round it.
constexpr double kBoxinE = 500000.0;
constexpr double kBoxinN = 6000000.0;
constexpr double kBoxinDepth = 100.0;
constexpr int kBoxinCount = 16;

// The exact slant range from each position, observed as the engine reads a range: its
// horizontal part on the ground is the grid distance over the grid scale factor.
std::vector<BoxinDef> BoxinRing(double gridScaleFactor)
{
    std::vector<BoxinDef> records;
    for (int i = 0; i < kBoxinCount; ++i)
    {
        const double bearing = i * 2.0 * M_PI / kBoxinCount;
        const double horizontal = 150.0 + 10.0 * (i % 3);
        BoxinDef r{};
        r.VesselEasting = kBoxinE + horizontal * std::sin(bearing);
        r.VesselNorthing = kBoxinN + horizontal * std::cos(bearing);
        r.Heading = std::fmod(i * 360.0 / kBoxinCount + 90.0, 360.0);
        const double ground = horizontal / gridScaleFactor;
        r.ObservedValue = std::sqrt(ground * ground + kBoxinDepth * kBoxinDepth);
        r.Used = 1;
        records.push_back(r);
    }
    return records;
}

// The Boxin settings the program starts on: a trial position 20 m off the transponder.
void WriteBoxinStartSettings()
{
    CBoxin seed;
    seed.m_TransponderEasting = kBoxinE - 12.0;
    seed.m_TransponderNorthing = kBoxinN + 16.0;
    seed.m_TransponderDepth = kBoxinDepth;
    seed.m_RangeRingRadius = 25.0;
    seed.m_OffsetX = 1.5;
    seed.m_OffsetY = -2.25;
    seed.m_GyroCorrection = 0.5;
    seed.m_MaxRangeError = 5.0;
    seed.m_UsedSpeed = 1500.0;
    seed.m_ActualSpeed = 1485.0;
    ASSERT_TRUE(seed.SaveSettings());
}

QByteArray BoxinSettingsBytes()
{
    CConfigFile names;
    QFile file(LinuxPathFromWindows(names.GetSettingsFileName("Boxin")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The box-in typed into the list as an import leaves it (easting, northing, gyro, range mapped;
// no depth) and converted into the frame's Boxin object, as the import road does.
void ImportBoxinRing(CMainFrame& frame)
{
    CListCtrlImport import;
    const char* labels[] = {"Vessel\nEasting", "Vessel\nNorthing", "Gyro\nHeading", "Water\nDepth", "Observed\nRange"};
    const int columns[] = {0, 1, 2, -1, 3};
    for (int i = 0; i < 5; ++i)
    {
        import.AddField(labels[i]);
        import.SetColumn(i, columns[i]);
    }
    CBoxinListCtrl& list = frame.m_wndBoxinPane.GetList();
    list.SetupColumns(import);
    const std::vector<BoxinDef> ring = BoxinRing(frame.m_Boxin.m_GridScaleFactor);
    for (int row = 0; row < kBoxinCount; ++row)
    {
        const BoxinDef& r = ring[static_cast<size_t>(row)];
        CString cell;
        cell.Format("%.3f", r.VesselEasting);
        list.InsertItem(row, cell);
        cell.Format("%.3f", r.VesselNorthing);
        list.SetItemText(row, 1, cell);
        cell.Format("%.1f", r.Heading);
        list.SetItemText(row, 2, cell);
        cell.Format("%.4f", r.ObservedValue);
        list.SetItemText(row, 3, cell);
    }
    ASSERT_EQ(list.ConvertRows(import), 0);
    list.AutoSizeColumns();
}

// The wheel turned over the grid until the button's row shows whole, as a user scrolls to it,
// then a click on the button.
bool PressBoxinGo(CMFCPropertyGridCtrl& grid, const CMFCPropertyGridProperty* go)
{
    const QTreeWidget* tree = grid.GetWidget()->findChild<QTreeWidget*>();
    for (int i = 0; tree != nullptr && i < 60; ++i)
    {
        const CRect cell = grid.GetShownValueRect(go);
        if (cell.IsRectEmpty())
            return false;
        if (cell.top >= 0 && cell.bottom <= tree->viewport()->height())
            return ClickGridValue(grid, go, 10);
        UserInput::Wheel(&grid, cell.top < 0 ? 1 : -1);
    }
    return false;
}

class BoxinParameterPaneTest : public NetworkFrameTest
{
protected:
    void MakeBoxinFrame(std::initializer_list<UINT> shownIds = {ID_ACOUSTIC_BOXIN_PROPERTIES})
    {
        WriteBoxinStartSettings();
        MakeFrame(shownIds);
    }

    CBoxinParameterPane& Pane() { return m_pFrame->m_wndBoxinParameterPane; }
    CMFCPropertyGridCtrl& Grid() { return Pane().GetPropertyGrid(); }
    CBoxin& Boxin() { return m_pFrame->m_Boxin; }

    // "Group/Item" of every row that shows (its group shown too), in grid order.
    std::vector<std::string> ShownRows()
    {
        std::vector<std::string> rows;
        for (int g = 0; g < CBoxinParameterPane::GROUP_COUNT; ++g)
        {
            const CMFCPropertyGridProperty* group = Pane().GetGroup(g);
            if (!Grid().IsShownVisible(group))
                continue;
            for (int k = 0; k < group->GetSubItemsCount(); ++k)
                if (Grid().IsShownVisible(group->GetSubItem(k)))
                    rows.push_back(std::string(group->GetName()) + "/" + group->GetSubItem(k)->GetName());
        }
        return rows;
    }
    std::vector<std::string> ShownGroups()
    {
        std::vector<std::string> groups;
        for (int g = 0; g < CBoxinParameterPane::GROUP_COUNT; ++g)
            if (Grid().IsShownVisible(Pane().GetGroup(g)))
                groups.push_back(Pane().GetGroup(g)->GetName());
        return groups;
    }
    std::string Shown(int group, int index)
    {
        return Grid().GetShownValue(Pane().GetGroup(group)->GetSubItem(index)).GetString();
    }
};

const std::vector<std::string> kBoxinInputGroups = {"Trial Position", "Depth", "Rings", "Vessel"};
} // namespace

// Every item as the settings leave it: group, name, kind, shown text, description, id and
// whether the user can edit it; the solve button and the solution start hidden, and without
// observations nothing past the vessel shows.
TEST_F(BoxinParameterPaneTest, GridIsBuiltFromTheSettings)
{
    MakeBoxinFrame();
    enum Kind
    {
        DOUBLE,
        CHECK,
        ANGLE,
        INTEGER,
        BUTTON
    };
    struct Row
    {
        int group, index;
        const char* name;
        Kind kind;
        const char* shown;
        const char* description;
        int id;
        bool editable;
    } rows[] = {
        {0, 0, "Easting", DOUBLE, "   499988.00E", "Easting of trial point", 1, true},
        {0, 1, "Northing", DOUBLE, "  6000016.00N", "Northing of trial point", 2, true},
        {0, 2, "Latitude", ANGLE, nullptr, "Latitude of trial point", 3, true},
        {0, 3, "Longitude", ANGLE, nullptr, "Longitude of trial point", 4, true},
        {1, 0, "Compute", CHECK, "False", "Determine whether to Compute Depth of Transponder", 5, true},
        {1, 1, "Depth", DOUBLE, "   100.00", "Depth of Transponder", 6, true},
        {2, 0, "Display", CHECK, "False", "Determine whether to display Range Rings", 7, true},
        {2, 1, "Ring Size", DOUBLE, "  25", "The size of each ring (Radius of the smallest ring)", 8, true},
        {3, 0, "Offset X", DOUBLE, "   +1.50", "Offset from GPS Position to Transducer", 9, true},
        {3, 1, "Offset Y", DOUBLE, "   -2.25", "Offset from GPS Position to Transducer", 10, true},
        {4, 0, "Gyro Correction", DOUBLE, " +0.50\xC2\xB0", "Correction to Gyro", 11, true},
        {4, 1, "Range Correction", DOUBLE, "  0.00", "Set a range correction with will be applied to each range", 14,
         true},
        {4, 2, "Turn around time", DOUBLE, "0 s",
         "The transponder's turn-around time in seconds, as the travel times are: taken off each travel time before "
         "its range is worked out",
         15, true},
        {5, 0, "Used", DOUBLE, "1500.00", "Enter the speed of sound in water used to calculate the ranges", 16, true},
        {5, 1, "Actual", DOUBLE, "1485.00", "Enter the actual speed of sound in water", 17, true},
        // The range scaling the two speeds make (1485 / 1500).
        {5, 2, "Sacle Factor", DOUBLE, "    0.990000", "", 0, false},
        {6, 0, "Apply Gating", CHECK, "False", "Apply Gating to Data", 12, true},
        {6, 1, "Maximum Range Error", DOUBLE, "    5.00", "Set maximum range error in metres", 13, true},
        {7, 0, "Compute", BUTTON, "GO", "Solve the position of the transponder", 18, true},
        {8, 0, "Easting", DOUBLE, "        0.00E", "", 0, false},
        {8, 1, "Northing", DOUBLE, "        0.00N", "", 0, false},
        {8, 2, "Depth", DOUBLE, "     0.00", "", 0, false},
        {9, 0, "Used", INTEGER, "0", "", 0, false},
        {9, 1, "Total", INTEGER, "0", "", 0, false},
        {10, 0, "Radial Error", DOUBLE, "     0.00", "", 0, false},
        {10, 1, "Range CMO", DOUBLE, "     0.00", "", 0, false},
        {10, 2, "Range Scale Factor", DOUBLE, "     0.00", "", 0, false},
    };
    EXPECT_EQ(GridGroupNames(Grid()),
              (std::vector<std::string>{"Trial Position", "Depth", "Rings", "Vessel", "Corrections",
                                        "Speed of Sound in Water", "Gating", "Compute Result",
                                        "Computed Transponder Position", "Observations", "Quality Control"}));
    int counted[CBoxinParameterPane::GROUP_COUNT] = {};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << r.group << "/" << r.name);
        ++counted[r.group];
        CMFCPropertyGridProperty* item = Pane().GetGroup(r.group)->GetSubItem(r.index);
        ASSERT_NE(item, nullptr);
        const GRID_ITEM_SEEN seen = SeeGridItem(Grid(), item);
        EXPECT_EQ(seen.name.toStdString(), r.name);
        if (r.shown != nullptr)
        {
            EXPECT_EQ(seen.value.toStdString(), r.shown);
        }
        EXPECT_EQ(item->GetDescription(), r.description);
        EXPECT_EQ(seen.data, static_cast<DWORD_PTR>(r.id));
        if (r.kind != BUTTON)
        {
            EXPECT_EQ(seen.editable, r.editable);
        }
        switch (r.kind)
        {
        case DOUBLE: EXPECT_NE(dynamic_cast<CMFCPropertyGridDouble*>(item), nullptr); break;
        case CHECK: EXPECT_NE(dynamic_cast<CMFCPropertyGridBool*>(item), nullptr); break;
        case INTEGER: EXPECT_NE(dynamic_cast<CMFCPropertyGridInteger*>(item), nullptr); break;
        case BUTTON: EXPECT_NE(dynamic_cast<CMFCPropertyGridButton*>(item), nullptr); break;
        case ANGLE:
        {
            auto* angle = dynamic_cast<CMFCPropertyGridAngleProperty*>(item);
            ASSERT_NE(angle, nullptr);
            EXPECT_EQ(angle->GetAngleType(), r.index == 2 ? 5 : 6);
            const double radians = r.index == 2 ? Boxin().m_TransponderLatitude : Boxin().m_TransponderLongitude;
            EXPECT_NE(radians, 0.0) << "the position through the projection";
            EXPECT_EQ(Grid().GetShownValue(item), FormatAngle(radians, angle->GetAngleType(), ANGLE_FORMAT_PREFERENCE));
            break;
        }
        }
    }
    for (int g = 0; g < CBoxinParameterPane::GROUP_COUNT; ++g)
        EXPECT_EQ(Pane().GetGroup(g)->GetSubItemsCount(), counted[g]) << "group " << g;
    EXPECT_EQ(ShownGroups(), kBoxinInputGroups);

    // Built again, the solve button and the solution are hidden whatever the data.
    Boxin().Add(BoxinDef{});
    Pane().ShowResults(true, true);
    Pane().InitPropList();
    for (int g = CBoxinParameterPane::GROUP_COMPUTE; g < CBoxinParameterPane::GROUP_COUNT; ++g)
        EXPECT_FALSE(Grid().IsShownVisible(Pane().GetGroup(g))) << g;
}

// The groups follow the observations: none past the vessel without any; the vessel and the gyro
// correction with headings only; the range correction or the turn-around time, and the used
// speed with its scale factor, by the range mode. The solution shows only when solved with
// observations; otherwise the solve button as asked.
TEST_F(BoxinParameterPaneTest, GroupsAndResultsFollowTheData)
{
    MakeBoxinFrame();
    struct Case
    {
        int records;
        bool heading;
        int rangeMode;
        std::vector<std::string> rows; // of groups 3 to 6
    } cases[] = {
        {0, true, 0, {"Vessel/Offset X", "Vessel/Offset Y"}},
        {3, true, 0,
         {"Vessel/Offset X", "Vessel/Offset Y", "Corrections/Gyro Correction", "Corrections/Range Correction",
          "Speed of Sound in Water/Used", "Speed of Sound in Water/Actual", "Speed of Sound in Water/Sacle Factor",
          "Gating/Apply Gating", "Gating/Maximum Range Error"}},
        {3, false, 0,
         {"Corrections/Range Correction", "Speed of Sound in Water/Used", "Speed of Sound in Water/Actual",
          "Speed of Sound in Water/Sacle Factor", "Gating/Apply Gating", "Gating/Maximum Range Error"}},
        {3, true, 1,
         {"Vessel/Offset X", "Vessel/Offset Y", "Corrections/Gyro Correction", "Corrections/Turn around time",
          "Speed of Sound in Water/Actual", "Gating/Apply Gating", "Gating/Maximum Range Error"}},
        {3, false, 2,
         {"Corrections/Turn around time", "Speed of Sound in Water/Actual", "Gating/Apply Gating",
          "Gating/Maximum Range Error"}},
        // No observations again: the groups past the vessel go, the vessel keeps its state.
        {0, true, 0, {"Corrections/Turn around time"}},
    };
    bool vesselShown = true;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.records << " records, heading " << c.heading << ", mode " << c.rangeMode);
        Boxin().SetSize(c.records);
        Boxin().m_UseOffsets = c.heading;
        Boxin().m_RangeMode = c.rangeMode;
        Pane().UpdateGroups();
        std::vector<std::string> rows;
        for (const std::string& row : ShownRows())
            if (row.rfind("Trial Position/", 0) != 0 && row.rfind("Depth/", 0) != 0 && row.rfind("Rings/", 0) != 0)
                rows.push_back(row);
        if (c.records == 0 && &c != &cases[0])
        {
            // Groups 0 to 3 as the last data left them.
            EXPECT_EQ(Grid().IsShownVisible(Pane().GetGroup(CBoxinParameterPane::GROUP_VESSEL)) != FALSE,
                      vesselShown);
            EXPECT_FALSE(Grid().IsShownVisible(Pane().GetGroup(CBoxinParameterPane::GROUP_CORRECTIONS)));
        }
        else
            EXPECT_EQ(rows, c.rows);
        vesselShown = Grid().IsShownVisible(Pane().GetGroup(CBoxinParameterPane::GROUP_VESSEL)) != FALSE;
    }

    struct Result
    {
        int records;
        bool solved, showCompute;
        bool compute, solution;
    } results[] = {
        {16, true, true, false, true},  {16, true, false, false, true}, {16, false, true, true, false},
        {16, false, false, false, false}, {0, true, true, true, false},   {0, true, false, false, false},
    };
    for (const Result& r : results)
    {
        SCOPED_TRACE(testing::Message() << r.records << " records, solved " << r.solved << ", compute "
                                        << r.showCompute);
        Boxin().SetSize(r.records);
        Boxin().m_DerivedEasting = 500001.25;
        Boxin().m_DerivedNorthing = 6000002.5;
        Boxin().m_DerivedDepth = 99.75;
        Boxin().m_Count = 14;
        Boxin().m_MeanPositionError = 0.4;
        Boxin().m_MeanRangeError = -0.25;
        Boxin().m_MeanScaleError = 1.0;
        Pane().ShowResults(r.solved, r.showCompute);
        EXPECT_EQ(Grid().IsShownVisible(Pane().GetGroup(CBoxinParameterPane::GROUP_COMPUTE)) != FALSE, r.compute);
        for (int g = CBoxinParameterPane::GROUP_POSITION; g <= CBoxinParameterPane::GROUP_QUALITY; ++g)
            EXPECT_EQ(Grid().IsShownVisible(Pane().GetGroup(g)) != FALSE, r.solution) << g;
        if (!r.solution)
            continue;
        EXPECT_EQ(Shown(8, 0), "   500001.25E");
        EXPECT_EQ(Shown(8, 1), "  6000002.50N");
        EXPECT_EQ(Shown(8, 2), "    99.75");
        EXPECT_EQ(Shown(9, 0), "14");
        EXPECT_EQ(Shown(9, 1), "16");
        EXPECT_EQ(Shown(10, 0), "     0.40");
        EXPECT_EQ(Shown(10, 1), "    -0.25");
        EXPECT_EQ(Shown(10, 2), "     1.00");
    }
}

// Each edit typed into the grid as a user types it: the value into the Boxin object and its
// settings file, a redraw (with the trial position for a position edit, widening the plan), the
// transducers placed again for an offset, and the solution hidden only by a position edit.
TEST_F(BoxinParameterPaneTest, EditsGoIntoTheBoxinAndItsSettings)
{
    MakeBoxinFrame();
    const std::vector<BoxinDef> ring = BoxinRing(Boxin().m_GridScaleFactor);
    for (const BoxinDef& r : ring)
        Boxin().Add(r);
    Boxin().m_UseOffsets = true;

    struct Edit
    {
        int rangeMode;
        const char* row;
        QString text;
        std::function<double(const CBoxin&)> field;
        double expected;
        bool position; // a trial-position edit: the solution goes, the point is sent
    } edits[] = {
        {0, "Trial Position/Easting", "500010.5", [](const CBoxin& b) { return b.m_TransponderEasting; }, 500010.5, true},
        {0, "Trial Position/Northing", "6000020.25", [](const CBoxin& b) { return b.m_TransponderNorthing; }, 6000020.25,
         true},
        {0, "Trial Position/Latitude", "54 15 00 N",
         [](const CBoxin& b) { return b.m_TransponderLatitude * 180.0 / M_PI; }, 54.25, true},
        {0, "Trial Position/Longitude", "2 45 E",
         [](const CBoxin& b) { return b.m_TransponderLongitude * 180.0 / M_PI; }, 2.75, true},
        {0, "Depth/Compute", "True", [](const CBoxin& b) { return b.m_ComputedDepth ? 1.0 : 0.0; }, 1.0, false},
        {0, "Depth/Depth", "120.5", [](const CBoxin& b) { return b.m_TransponderDepth; }, 120.5, false},
        {0, "Rings/Display", "True", [](const CBoxin& b) { return b.m_UseRangeRings ? 1.0 : 0.0; }, 1.0, false},
        {0, "Rings/Ring Size", "40", [](const CBoxin& b) { return b.m_RangeRingRadius; }, 40.0, false},
        {0, "Vessel/Offset X", "3.5", [](const CBoxin& b) { return b.m_OffsetX; }, 3.5, false},
        {0, "Vessel/Offset Y", "-4", [](const CBoxin& b) { return b.m_OffsetY; }, -4.0, false},
        {0, "Corrections/Gyro Correction", "2.25", [](const CBoxin& b) { return b.m_GyroCorrection; }, 2.25, false},
        {0, "Corrections/Range Correction", "0.75", [](const CBoxin& b) { return b.m_RangeCorrection; }, 0.75, false},
        {0, "Speed of Sound in Water/Used", "1480", [](const CBoxin& b) { return b.m_UsedSpeed; }, 1480.0, false},
        {0, "Speed of Sound in Water/Actual", "1520", [](const CBoxin& b) { return b.m_ActualSpeed; }, 1520.0, false},
        {0, "Gating/Apply Gating", "True", [](const CBoxin& b) { return b.m_ApplyGating ? 1.0 : 0.0; }, 1.0, false},
        {0, "Gating/Maximum Range Error", "2.5", [](const CBoxin& b) { return b.m_MaxRangeError; }, 2.5, false},
        {1, "Corrections/Turn around time", "0.125", [](const CBoxin& b) { return b.m_TurnAroundTime; }, 0.125, false},
        {0, "Depth/Compute", "False", [](const CBoxin& b) { return b.m_ComputedDepth ? 1.0 : 0.0; }, 0.0, false},
    };
    for (const Edit& e : edits)
    {
        SCOPED_TRACE(e.row);
        Boxin().m_RangeMode = e.rangeMode;
        Pane().UpdateGroups();
        // A solution on show, and transducers placed, before the edit.
        Boxin().ComputeTransducerPositions();
        Pane().ShowResults(true, true);
        const double transducerE = Boxin()[3].TransducerEasting;
        const double latitude = Boxin().m_TransponderLatitude;
        const double easting = Boxin().m_TransponderEasting;
        const QByteArray before = BoxinSettingsBytes();
        PumpFor(20);
        m_pFrame->m_Posted.clear();

        ASSERT_TRUE(UserInput::EditGridRow(Grid(), e.row, e.text));
        PumpFor(20);
        EXPECT_NEAR(e.field(Boxin()), e.expected, 1e-9);

        // Saved at once, as the engine writes it, and read back by the next start.
        const QByteArray after = BoxinSettingsBytes();
        EXPECT_NE(after, before);
        ASSERT_TRUE(Boxin().SaveSettings());
        EXPECT_EQ(BoxinSettingsBytes(), after);
        const CBoxin reread;
        EXPECT_NEAR(e.field(reread), e.expected, 1e-6);

        ASSERT_EQ(m_pFrame->m_Posted.size(), 1u);
        const CRecordingMainFrame::Posted& posted = m_pFrame->m_Posted[0];
        EXPECT_EQ(posted.message, UM_REDRAW_VECTOR_DISPLAY);
        EXPECT_EQ(posted.withPosition, e.position);
        const bool solutionShown =
            Grid().IsShownVisible(Pane().GetGroup(CBoxinParameterPane::GROUP_POSITION)) != FALSE;
        EXPECT_EQ(solutionShown, !e.position);
        EXPECT_EQ(Grid().IsShownVisible(Pane().GetGroup(CBoxinParameterPane::GROUP_COMPUTE)) != FALSE, e.position);
        if (e.position)
        {
            EXPECT_EQ(posted.e, Boxin().m_TransponderEasting);
            EXPECT_EQ(posted.n, Boxin().m_TransponderNorthing);
            // The other form of the position follows and shows.
            if (std::string(e.row).find("ing") != std::string::npos)
            {
                EXPECT_NE(Boxin().m_TransponderLatitude, latitude);
            }
            else
            {
                EXPECT_NE(Boxin().m_TransponderEasting, easting);
            }
            const CMFCPropertyGridProperty* eastingItem = FindGridItem(Grid(), CBoxinParameterPane::ITEM_EASTING);
            CString text;
            text.Format("%12.2lfE", Boxin().m_TransponderEasting);
            EXPECT_EQ(Grid().GetShownValue(eastingItem), text);
            EXPECT_EQ(Grid().GetShownValue(FindGridItem(Grid(), CBoxinParameterPane::ITEM_LATITUDE)),
                      FormatAngle(Boxin().m_TransponderLatitude, 5, ANGLE_FORMAT_PREFERENCE));
        }
        const bool placesTransducers = std::string(e.row).find("Offset") != std::string::npos ||
                                       std::string(e.row).find("Gyro") != std::string::npos;
        if (placesTransducers)
        {
            EXPECT_NE(Boxin()[3].TransducerEasting, transducerE);
        }
    }
    EXPECT_EQ(Shown(5, 2), "    1.027027") << "the speeds' scaling, 1520 / 1480";

    // A speed of 0 or below is refused by the item: nothing changes, nothing is saved or sent.
    for (const char* speed : {"0", "-1485"})
    {
        SCOPED_TRACE(speed);
        Boxin().m_RangeMode = 0;
        Pane().UpdateGroups();
        const QByteArray before = BoxinSettingsBytes();
        m_pFrame->m_Posted.clear();
        UserInput::EditGridRow(Grid(), "Speed of Sound in Water/Used", speed);
        PumpFor(20);
        EXPECT_EQ(Boxin().m_UsedSpeed, 1480.0);
        EXPECT_EQ(BoxinSettingsBytes(), before);
        EXPECT_TRUE(m_pFrame->m_Posted.empty());
        UserInput::Key(Qt::Key_Escape);
        PumpFor(20);
    }
}

// The turn-around time in the unit of the travel times: typed and shown in milliseconds in that
// mode, in seconds in the other, and kept in seconds as the settings file holds it. 5 typed for
// 5 ms once went in as 5 seconds and left no range to solve with, and 0.005 showed as "0.01".
TEST_F(BoxinParameterPaneTest, TheTurnAroundTimeIsTypedAndShownInTheModesUnit)
{
    MakeBoxinFrame();
    ImportBoxinRing(*m_pFrame);
    CBoxin& b = Boxin();
    b.m_OffsetX = b.m_OffsetY = 0.0;
    b.m_ActualSpeed = b.m_UsedSpeed;
    b.m_TwoWayTravelTime = true;
    ASSERT_TRUE(b.m_ApplyCorrections);
    // Two-way travel times in milliseconds, each 5 ms longer for the transponder's turn-around.
    for (INT_PTR i = 0; i < b.GetSize(); ++i)
        b[i].ObservedValue = 2000.0 * b[i].ObservedValue / b.m_ActualSpeed + 5.0;
    b.m_RangeMode = BOXIN_TRAVEL_TIME_MILLISECONDS;
    Pane().ShowSolution(false);
    CMFCPropertyGridProperty* item = FindGridItem(Grid(), CBoxinParameterPane::ITEM_TURN_AROUND_TIME);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Grid().GetShownValue(item), "0 ms");
    EXPECT_NE(item->GetDescription().Find("in milliseconds"), -1) << item->GetDescription().GetString();

    struct Typed
    {
        int mode;
        const char* text;
        double seconds; // in force
        const char* shown;
    } typed[] = {
        {BOXIN_TRAVEL_TIME_MILLISECONDS, "5", 0.005, "5 ms"},
        // The settings file keeps the millisecond: a finer time is taken and shown as a restart
        // gives it back, not changed under the user then.
        {BOXIN_TRAVEL_TIME_MILLISECONDS, "1.2345", 0.001, "1 ms"},
        {BOXIN_TRAVEL_TIME_SECONDS, "0.004", 0.004, "0.004 s"},
        {BOXIN_TRAVEL_TIME_SECONDS, "0.0125", 0.013, "0.013 s"},
    };
    for (const Typed& t : typed)
    {
        SCOPED_TRACE(t.text);
        b.m_RangeMode = t.mode;
        Pane().UpdateGroups();
        ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Corrections/Turn around time", t.text));
        PumpFor(20);
        EXPECT_NEAR(b.m_TurnAroundTime, t.seconds, 1e-15);
        EXPECT_EQ(Grid().GetShownValue(item), t.shown);
        // Kept in seconds in the settings file, as it is in force.
        const CBoxin reread;
        EXPECT_NEAR(reread.m_TurnAroundTime, t.seconds, 1e-12);
    }

    // The time in force is shown in the unit of the mode the observations come in.
    b.m_RangeMode = BOXIN_TRAVEL_TIME_MILLISECONDS;
    Pane().UpdateGroups();
    EXPECT_EQ(Grid().GetShownValue(item), "13 ms");
    EXPECT_NE(item->GetDescription().Find("in milliseconds"), -1);
    b.m_RangeMode = BOXIN_TRAVEL_TIME_SECONDS;
    Pane().UpdateGroups();
    EXPECT_EQ(Grid().GetShownValue(item), "0.013 s");
    EXPECT_NE(item->GetDescription().Find("in seconds"), -1);

    // 5 typed in milliseconds takes the 5 ms off every travel time: "GO" solves where the ring
    // was made, with every range in use.
    b.m_RangeMode = BOXIN_TRAVEL_TIME_MILLISECONDS;
    Pane().UpdateGroups();
    ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Corrections/Turn around time", "5"));
    PumpFor(20);
    Pane().ShowSolution(false);
    ModalHook::Reset();
    ASSERT_TRUE(PressBoxinGo(Grid(), FindGridItem(Grid(), CBoxinParameterPane::ITEM_COMPUTE)));
    PumpFor(30);
    EXPECT_TRUE(MessageBoxTexts().empty());
    ASSERT_EQ(b.m_Converged, 1);
    EXPECT_EQ(b.m_Count, kBoxinCount);
    EXPECT_NEAR(b.m_DerivedEasting, kBoxinE, 0.01);
    EXPECT_NEAR(b.m_DerivedNorthing, kBoxinN, 0.01);
}

// "GO" on a box-in whose ranges are exact: the solution shows at once with the engine's values,
// the list's check marks follow the records and the histogram holds every residual.
TEST_F(BoxinParameterPaneTest, GoShowsTheSolutionAtOnce)
{
    MakeBoxinFrame({ID_ACOUSTIC_BOXIN_PROPERTIES, ID_ACOUSTIC_BOXIN_DRAW, ID_ACOUSTIC_BOXIN_HISTOGRAM});
    ImportBoxinRing(*m_pFrame);
    // The ranges are the vessel's own, measured at the speed they were taken with.
    Boxin().m_OffsetX = Boxin().m_OffsetY = 0.0;
    Boxin().m_RangeCorrection = 0.0;
    Boxin().m_ActualSpeed = Boxin().m_UsedSpeed;
    Pane().ShowSolution(false);
    ASSERT_TRUE(Grid().IsShownVisible(Pane().GetGroup(CBoxinParameterPane::GROUP_COMPUTE)));
    CMFCPropertyGridProperty* go = FindGridItem(Grid(), CBoxinParameterPane::ITEM_COMPUTE);
    ASSERT_NE(go, nullptr);

    // One observation cannot place the transponder: no solution shows, the button stays.
    for (int i = 1; i < kBoxinCount; ++i)
        Boxin()[i].Used = 0;
    m_pFrame->m_Posted.clear();
    ModalHook::Reset();
    ModalHook::AnswerMessageBox(IDOK);
    ASSERT_TRUE(PressBoxinGo(Grid(), go));
    PumpFor(30);
    EXPECT_FALSE(Boxin().m_Converged);
    // Told why, rather than a GO that seems to do nothing.
    const std::vector<CString> told = MessageBoxTexts();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].Find("1 range is in use"), -1) << told[0].GetString();
    EXPECT_TRUE(Grid().IsShownVisible(Pane().GetGroup(CBoxinParameterPane::GROUP_COMPUTE)));
    EXPECT_FALSE(Grid().IsShownVisible(Pane().GetGroup(CBoxinParameterPane::GROUP_POSITION)));
    EXPECT_FALSE(m_pFrame->m_wndBoxinPane.GetList().GetCheck(1));
    ASSERT_EQ(m_pFrame->m_Posted.size(), 1u);

    // All but one record used again (the gate has left one out), the rows still as before.
    for (int i = 0; i < kBoxinCount; ++i)
        Boxin()[i].Used = i == 5 ? 0 : 1;
    m_pFrame->m_Posted.clear();
    ASSERT_TRUE(PressBoxinGo(Grid(), go));
    PumpFor(30);

    EXPECT_NEAR(Boxin().m_DerivedEasting, kBoxinE, 0.01);
    EXPECT_NEAR(Boxin().m_DerivedNorthing, kBoxinN, 0.01);
    EXPECT_EQ(Boxin().m_Count, kBoxinCount - 1);
    EXPECT_FALSE(Grid().IsShownVisible(Pane().GetGroup(CBoxinParameterPane::GROUP_COMPUTE)));
    for (int g = CBoxinParameterPane::GROUP_POSITION; g <= CBoxinParameterPane::GROUP_QUALITY; ++g)
        EXPECT_TRUE(Grid().IsShownVisible(Pane().GetGroup(g))) << g;
    CString text;
    text.Format("%12.2lfE", Boxin().m_DerivedEasting);
    EXPECT_EQ(Shown(8, 0), text.GetString());
    text.Format("%12.2lfN", Boxin().m_DerivedNorthing);
    EXPECT_EQ(Shown(8, 1), text.GetString());
    EXPECT_EQ(Shown(9, 0), "15");
    EXPECT_EQ(Shown(9, 1), "16");
    EXPECT_EQ(Shown(10, 0), "     0.00");

    EXPECT_FALSE(m_pFrame->m_wndBoxinPane.GetList().GetCheck(5));
    EXPECT_TRUE(m_pFrame->m_wndBoxinPane.GetList().GetCheck(4));
    const CHistogramView& view = m_pFrame->m_wndBoxinHistogramPane.GetView();
    double counted = 0.0;
    for (INT_PTR i = 0; i < view.m_Points.GetSize(); ++i)
        counted += view.m_Points[i].y;
    EXPECT_EQ(counted, kBoxinCount) << "every record's residual, used or not";

    ASSERT_EQ(m_pFrame->m_Posted.size(), 1u);
    EXPECT_FALSE(m_pFrame->m_Posted[0].withPosition);

    // A solution that then fails takes its residuals with it: the histogram holds no count.
    // (A new trial position brings the button back.)
    for (int i = 1; i < kBoxinCount; ++i)
        Boxin()[i].Used = 0;
    ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Trial Position/Easting", "499990"));
    PumpFor(30);
    ModalHook::AnswerMessageBox(IDOK);
    ASSERT_TRUE(PressBoxinGo(Grid(), go));
    PumpFor(30);
    ASSERT_FALSE(Boxin().m_Converged);
    for (INT_PTR i = 0; i < view.m_Points.GetSize(); ++i)
        EXPECT_EQ(view.m_Points[i].y, 0.0) << i;
    EXPECT_EQ(view.m_YMaximum, 1.0);
}

// The three Boxin panes in the program's frame, started in the Boxin mode, with the box-in
// converted and solved: the frame alone at the top level, each pane showing its content, the
// grid's rows whole and the histogram's bars drawn.
TEST(BoxinProgramTest, ThreePanesShowTheSolvedBoxIn)
{
    WriteBoxinStartSettings();
    ASSERT_TRUE(CConfigFile::WriteSettingsFile("Acoustic", [](CConfigFile& file) { file.WriteInt("Mode", 3); }));
    AcousticProgram program;
    CMainFrame* frame = program.Start(1000);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetMode(), 3);
    CBoxinParameterPane& parameters = frame->m_wndBoxinParameterPane;
    ImportBoxinRing(*frame);
    frame->m_Boxin.m_OffsetX = frame->m_Boxin.m_OffsetY = 0.0;
    parameters.ShowSolution(false);
    // The panes come up as the import and the histogram's command bring them.
    CMainFrame::ShowPanesForWork({&frame->m_wndBoxinPane, &parameters});
    CMainFrame::ShowPanesForWork({&frame->m_wndBoxinHistogramPane});
    frame->GetMainWindow()->resize(1400, 1000);
    PumpFor(100);
    CMFCPropertyGridProperty* go = FindGridItem(parameters.GetPropertyGrid(), CBoxinParameterPane::ITEM_COMPUTE);
    ASSERT_NE(go, nullptr);
    ASSERT_TRUE(PressBoxinGo(parameters.GetPropertyGrid(), go));
    PumpFor(100);
    ASSERT_TRUE(frame->m_Boxin.m_Converged);
    EXPECT_TRUE(parameters.GetPropertyGrid().IsShownVisible(parameters.GetGroup(CBoxinParameterPane::GROUP_POSITION)));

    FrameProbe::ExpectFrameAsUserSeesIt(frame,
                                        {{"Boxin Data", &parameters},
                                         {"Boxin Data Pane", &frame->m_wndBoxinPane},
                                         {"Boxin Histogram Pane", &frame->m_wndBoxinHistogramPane}},
                                        {}, QString(SUITE_VISUAL_DIR) + "/acoustic-boxin.png");
    const QImage picture = FrameProbe::GrabWindow(frame);
    const FrameProbe::GridRowsSeen rows = FrameProbe::ReadGridRows(picture, &parameters);
    EXPECT_GE(rows.wholeRows, 8);
    EXPECT_TRUE(rows.cutNames.empty()) << rows.cutNames.front();
    // The bars in the series colour inside the histogram pane.
    const QRect histogram = FrameProbe::PaneRect(&frame->m_wndBoxinHistogramPane);
    ASSERT_FALSE(histogram.isEmpty());
    int bars = 0;
    for (int y = histogram.top(); y <= histogram.bottom(); ++y)
        for (int x = histogram.left(); x <= histogram.right(); ++x)
            bars += (picture.pixel(x, y) & 0xFFFFFF) == (qRgb(0, 255, 255) & 0xFFFFFF);
    EXPECT_GT(bars, 100);
}

// Settings that cannot be written: the edit is kept and the user told once, not at every edit,
// until a save succeeds again.
TEST_F(BoxinParameterPaneTest, ASettingsFileThatCannotBeWrittenIsToldOnce)
{
    MakeBoxinFrame();
    CConfigFile names;
    const QString path = LinuxPathFromWindows(names.GetSettingsFileName("Boxin"));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path)) << "a folder in the file's place";
    ModalHook::Reset();
    ModalHook::AnswerMessageBox(IDOK);
    ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Depth/Depth", "80"));
    PumpFor(20);
    EXPECT_EQ(Boxin().m_TransponderDepth, 80.0);
    ASSERT_EQ(ModalHook::Shown().size(), 1u);
    // The folder cannot be read either: the file there is not written over, and that is told.
    EXPECT_NE(ModalHook::Shown()[0].text.Find("Boxin.INI could not be opened"), -1)
        << ModalHook::Shown()[0].text.GetString();
    EXPECT_NE(ModalHook::Shown()[0].text.Find("left as it stands"), -1);
    ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Rings/Ring Size", "30"));
    PumpFor(20);
    EXPECT_EQ(ModalHook::Shown().size(), 1u) << "told once";

    // Writable again: the next edit saves both changes.
    ASSERT_TRUE(QDir().rmdir(path));
    ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Rings/Ring Size", "35"));
    PumpFor(20);
    EXPECT_EQ(ModalHook::Shown().size(), 1u);
    const CBoxin reread;
    EXPECT_EQ(reread.m_TransponderDepth, 80.0);
    EXPECT_EQ(reread.m_RangeRingRadius, 35.0);
    ModalHook::Reset();
}

// A settings file with a line added by hand is read by its keys: every setting the user saved
// stands, and the next edit writes the file whole, the stray line left out.
TEST_F(BoxinParameterPaneTest, AShiftedSettingsFileIsReadByKeyAndSavedWhole)
{
    WriteBoxinStartSettings();
    const CBoxin saved;
    const QByteArray shifted = "Spare = 0\r\n" + BoxinSettingsBytes();
    {
        CConfigFile names;
        QFile file(LinuxPathFromWindows(names.GetSettingsFileName("Boxin")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(shifted);
    }
    MakeFrame({ID_ACOUSTIC_BOXIN_PROPERTIES});
    EXPECT_EQ(Boxin().m_OffsetX, saved.m_OffsetX);
    EXPECT_EQ(Boxin().m_TransponderEasting, saved.m_TransponderEasting);
    EXPECT_EQ(Boxin().m_RangeRingRadius, saved.m_RangeRingRadius);
    ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Depth/Depth", "80"));
    ASSERT_TRUE(PumpUntil([] { return BoxinSettingsBytes().indexOf("Spare") < 0; }));
    EXPECT_EQ(Boxin().m_TransponderDepth, 80.0);
    const QByteArray written = BoxinSettingsBytes();
    EXPECT_TRUE(written.startsWith("Offset X = ")) << written.toStdString();
    EXPECT_NE(written.indexOf("\r\nTransponder Depth = 80.000\r\n"), -1) << written.toStdString();
}
