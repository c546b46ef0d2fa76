// The velocity-profile list: its columns by the salinity and pressure modes, imported rows into
// sound-speed records (the third column into depth, bar or kg/cm2), a published check value
// through the list, and rows with a cell that is not a number kept uncomputed and counted.
#include "acoustic/panes/VelocityProfileListCtrl.h"
#include "acoustic/panes/VelocityProfileRows.h"
#include "calibration/SpeedOfSoundInWater.h"
#include "foundation/ListCtrlImport.h"
#include "platform/core/Exception.h"
#include "platform/ui/HeaderCtrl.h"
#include "testsupport/RecordingOwner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// A velocity definition of the three fields with these source columns (negative: skipped).
void DefineVelocityFields(CListCtrlImport& import, const std::vector<int>& columns)
{
    static const char* const labels[] = {"Temperature", "Salinity", "Depth", "Extra"};
    import.RemoveAll();
    for (size_t i = 0; i < columns.size(); ++i)
    {
        import.AddField(labels[i < 4 ? i : 3]);
        import.SetColumn(static_cast<int>(i), columns[i]);
    }
}

std::vector<std::string> VelocityHeadings(CListCtrl& list)
{
    std::vector<std::string> headings;
    for (int i = 0; list.GetHeaderCtrl() != nullptr && i < list.GetHeaderCtrl()->GetItemCount(); ++i)
    {
        char text[64] = {};
        HDITEM item{};
        item.mask = HDI_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        list.GetHeaderCtrl()->GetItem(i, &item);
        headings.emplace_back(text);
    }
    return headings;
}

void FillVelocityRows(CListCtrl& list, const std::vector<std::vector<const char*>>& rows)
{
    list.DeleteAllItems();
    for (size_t r = 0; r < rows.size(); ++r)
    {
        list.InsertItem(static_cast<int>(r), rows[r][0]);
        for (size_t c = 1; c < rows[r].size(); ++c)
            list.SetItemText(static_cast<int>(r), static_cast<int>(c), rows[r][c]);
    }
}

// A list in an owner window, on a profile of its own.
struct VelocityListFixture : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateOwner(700, 400));
        list.SetData(&owner, &profile);
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 680, 380), &owner, 1));
    }
    void TearDown() override { list.DestroyWindow(); }

    CRecordingOwner owner;
    CSpeedOfSoundInWater profile;
    CVelocityProfileListCtrl list;
    CListCtrlImport import;
};
} // namespace

// The columns follow the mapped fields, the salinity mode, the pressure mode and the saved unit;
// the speed columns come after the imported ones, and a definition mapping nothing has none.
TEST_F(VelocityListFixture, ColumnsFollowTheFieldsAndTheModes)
{
    struct Case
    {
        std::vector<int> columns;
        int salinityMode, pressureMode, units;
        std::vector<std::string> headings;
    } cases[] = {
        {{0, 1, 2}, 0, 0, PRESSURE_BAR, {"Temperature", "Salinity", "Depth", "Velocity", "Average"}},
        {{0, 1, 2}, 1, 0, PRESSURE_KG_PER_CM2, {"Temperature", "Conductivity", "Depth", "Velocity", "Average"}},
        {{2, 0, 1}, 0, 1, PRESSURE_BAR, {"Temperature", "Salinity", "Pressure (Bar)", "Velocity", "Average"}},
        {{0, 1, 2}, 1, 1, PRESSURE_KG_PER_CM2, {"Temperature", "Conductivity", "Pressure (KgCm)", "Velocity", "Average"}},
        {{0, -1, 3}, 0, 0, PRESSURE_BAR, {"Temperature", "Depth", "Velocity", "Average"}},
        {{-1, -1, -1}, 0, 0, PRESSURE_BAR, {}},
    };
    for (const Case& c : cases)
    {
        DefineVelocityFields(import, c.columns);
        profile.m_SalinityMode = c.salinityMode;
        profile.m_PressureMode = c.pressureMode;
        ASSERT_TRUE(CSpeedOfSoundInWater::SavePressureMode(c.units));
        list.InsertItem(0, "left over");
        list.SetupColumns(import);
        EXPECT_EQ(VelocityHeadings(list), c.headings);
        EXPECT_EQ(list.GetItemCount(), 0) << "the list is emptied";
        EXPECT_EQ(list.GetSpeedColumn(), static_cast<int>(c.headings.size()) - (c.headings.empty() ? 0 : 2));
    }
}

// Salinity 40, 40 degrees C and 1000 bar (10 000 dbar) by Chen and Millero: 1731.995 m/s
// (UNESCO Technical Papers in Marine Science 44, check value). The pressure typed with a
// thousands blank reads whole; the speed column holds exactly the speed's two-decimal text.
TEST_F(VelocityListFixture, APublishedCheckValueThroughTheList)
{
    DefineVelocityFields(import, {0, 1, 2});
    profile.m_Formula = SOUND_SPEED_CHEN_MILLERO;
    profile.m_SalinityMode = 0;
    profile.m_PressureMode = 1;
    ASSERT_TRUE(CSpeedOfSoundInWater::SavePressureMode(PRESSURE_BAR));
    list.SetupColumns(import);
    FillVelocityRows(list, {{"40", "40", "1 000"}});
    EXPECT_EQ(list.ConvertRows(import), 0);
    ASSERT_EQ(profile.GetSize(), 1);
    EXPECT_EQ(profile[0].PressureBar, 1000.0);
    EXPECT_NEAR(profile[0].SpeedOfSound, 1731.995, 0.001);
    CString expected;
    expected.Format("%.2lf", profile[0].SpeedOfSound);
    EXPECT_EQ(list.GetItemText(0, 3), expected);
    EXPECT_EQ(list.GetItemText(0, 4), expected) << "the first record's mean is its own speed";
}

// The second and third cells land by the modes and the saved unit; the pressure given in one
// unit is carried into the other, and the depth derived from it.
TEST_F(VelocityListFixture, CellsLandByTheModesAndTheUnit)
{
    DefineVelocityFields(import, {0, 1, 2});
    struct Case
    {
        int salinityMode, pressureMode, units;
        double ThermoclineDef::*second;
        double ThermoclineDef::*third;
    } cases[] = {
        {0, 0, PRESSURE_BAR, &ThermoclineDef::Salinity, &ThermoclineDef::Depth},
        {0, 0, PRESSURE_KG_PER_CM2, &ThermoclineDef::Salinity, &ThermoclineDef::Depth},
        {1, 1, PRESSURE_BAR, &ThermoclineDef::ConductivityRatio, &ThermoclineDef::PressureBar},
        {0, 1, PRESSURE_KG_PER_CM2, &ThermoclineDef::Salinity, &ThermoclineDef::PressureKg},
    };
    for (const Case& c : cases)
    {
        profile.m_SalinityMode = c.salinityMode;
        profile.m_PressureMode = c.pressureMode;
        ASSERT_TRUE(CSpeedOfSoundInWater::SavePressureMode(c.units));
        list.SetupColumns(import);
        FillVelocityRows(list, {{"12.5", c.salinityMode == 0 ? "35" : "0.95", "20.5"}});
        EXPECT_EQ(list.ConvertRows(import), 0);
        ASSERT_EQ(profile.GetSize(), 1);
        const ThermoclineDef& r = profile[0];
        EXPECT_EQ(r.Temperature, 12.5);
        EXPECT_EQ(r.*(c.second), c.salinityMode == 0 ? 35.0 : 0.95);
        EXPECT_EQ(r.*(c.third), 20.5);
        if (c.pressureMode == 1)
        {
            EXPECT_NEAR(r.PressureBar, c.units == PRESSURE_BAR ? 20.5 : CSpeedOfSoundInWater::BarFromKgPerCm2(20.5),
                        1e-9);
            EXPECT_GT(r.Depth, 150.0) << "about ten metres a bar";
        }
        EXPECT_GT(r.SpeedOfSound, 1400.0);
        EXPECT_FALSE(list.GetItemText(0, 3).IsEmpty());
    }
}

// A cell that is not a number: with atof a junk depth would read 0 and compute a record at the
// surface. Every such row stays uncomputed, also when the profile is computed again after an
// edit, its speed cells are empty, and it is counted. Good rows around it keep their speeds,
// and the mean runs over them alone.
TEST_F(VelocityListFixture, RowsWithAJunkCellAreKeptUncomputedAndCounted)
{
    DefineVelocityFields(import, {0, 1, 2});
    profile.m_SalinityMode = 0;
    profile.m_PressureMode = 0;
    ASSERT_TRUE(CSpeedOfSoundInWater::SavePressureMode(PRESSURE_BAR));
    list.SetupColumns(import);
    FillVelocityRows(list, {{"15", "35", "0"},
                            {"1O", "35", "10"},   // a typed letter O
                            {"14", "35", "2O"},   // in the depth: not the surface
                            {"14", "35", "abc"},  // a heading copied down
                            {"13", "3 5", "30"}}); // a blank inside a number is dropped
    EXPECT_EQ(list.ConvertRows(import), 3);
    ASSERT_EQ(profile.GetSize(), 5);
    for (int pass = 0; pass < 2; ++pass)
    {
        for (int row : {1, 2, 3})
        {
            EXPECT_EQ(profile[row].SpeedOfSound, 0.0) << row;
            EXPECT_EQ(profile[row].MeanSpeed, 0.0) << row;
            EXPECT_TRUE(list.GetItemText(row, 3).IsEmpty()) << row;
            EXPECT_TRUE(list.GetItemText(row, 4).IsEmpty()) << row;
        }
        for (int row : {0, 4})
            EXPECT_GT(profile[row].SpeedOfSound, 1400.0) << row;
        EXPECT_EQ(profile[4].Salinity, 35.0);
        EXPECT_NEAR(profile[4].MeanSpeed, (profile[0].SpeedOfSound + profile[4].SpeedOfSound) / 2.0, 1e-9);
        // An edit computes the profile again: the rows that did not read must not come back.
        profile.m_Formula = SOUND_SPEED_MACKENZIE;
        list.ShowSpeeds();
    }
}

// Fewer than three fields mapped: records are still made but the speeds are not shown; fewer
// than three fields defined raises the invalid-argument exception.
TEST_F(VelocityListFixture, PartialAndShortDefinitions)
{
    DefineVelocityFields(import, {0, 1, -1});
    list.SetupColumns(import);
    FillVelocityRows(list, {{"10", "35"}});
    EXPECT_EQ(list.ConvertRows(import), 0);
    ASSERT_EQ(profile.GetSize(), 1);
    EXPECT_EQ(profile[0].Depth, 0.0);
    EXPECT_TRUE(list.GetItemText(0, 2).IsEmpty()) << "the speed column is not written";

    DefineVelocityFields(import, {0, 1});
    bool raised = false;
    try
    {
        list.ConvertRows(import);
    }
    catch (CException* e)
    {
        raised = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
        e->Delete();
    }
    EXPECT_TRUE(raised);
}

// The demo cast, imported from its CSV file as the import road reads it: every record
// computed, down to 200 m, the speeds falling through the thermocline.
TEST_F(VelocityListFixture, TheDemoCastImportsWhole)
{
    DefineVelocityFields(import, {0, 1, 2});
    import.m_FullPath = "Z:" SUITE_SOURCE_DIR "/data/demo/MyData/Calibration/Velocity Profile/Demo Velocity Profile.csv";
    import.m_SkipNoLines = 0;
    profile.m_Formula = SOUND_SPEED_CHEN_MILLERO;
    profile.m_SalinityMode = 0;
    profile.m_PressureMode = 0;
    list.SetupColumns(import);
    ASSERT_TRUE(import.ImportCsv(list)) << (LPCSTR)import.m_ImportError;
    ASSERT_EQ(list.GetItemCount(), 41);
    EXPECT_EQ(list.ConvertRows(import), 0);
    ASSERT_EQ(profile.GetSize(), 41);
    EXPECT_EQ(profile[40].Depth, 200.0);
    for (int r = 0; r < 41; ++r)
    {
        EXPECT_GT(profile[r].SpeedOfSound, 1480.0) << r;
        EXPECT_LT(profile[r].SpeedOfSound, 1515.0) << r;
        EXPECT_FALSE(list.GetItemText(r, 4).IsEmpty()) << r;
    }
    EXPECT_GT(profile[5].SpeedOfSound - profile[18].SpeedOfSound, 15.0) << "25 m against 90 m";
}
