// The settings pane as a user drives it: each change saved to its settings file and the owner
// told what changed (1 angles, 8 geographicals, 128 grid and units), with the groups that the
// creation options choose.
#include "foundation/AngleFormat.h"
#include "foundation/ConfigFile.h"
#include "foundation/WindowMessages.h"
#include "outside/panes/settings/GridSettings.h"
#include "outside/panes/settings/SettingsPane.h"

#include "platform/core/Path.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

#include <vector>

namespace
{
class COwner : public CWnd
{
public:
    std::vector<WPARAM> updates;
    LRESULT OnSettingsUpdate(WPARAM wParam, LPARAM)
    {
        updates.push_back(wParam);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwner, CWnd)
ON_REGISTERED_MESSAGE(UM_SETTINGS_UPDATE, &COwner::OnSettingsUpdate)
END_MESSAGE_MAP()

// The pane in its owner, as a user meets it.
struct SettingsPaneRun
{
    COwner owner;
    CSettingsPane pane;

    void Start(unsigned long options)
    {
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                   CRect(0, 0, 500, 400), nullptr, 0));
        ASSERT_TRUE(pane.Create(&owner, 32798, options));
    }
    // Edits the item as a user would and lets the posted message arrive.
    bool Edit(DWORD_PTR item, const char* text)
    {
        CMFCPropertyGridProperty* prop = pane.FindItem(item);
        if (prop == nullptr)
            return false;
        const BOOL ok = pane.GetPropertyGrid().EditProperty(prop, text);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        return ok != FALSE;
    }
};

struct SettingsPaneFixture : ::testing::Test, SettingsPaneRun
{
};
} // namespace

TEST_F(SettingsPaneFixture, EachGroupSavesItsFileAndPostsItsValue)
{
    Start(0x8D);
    ASSERT_TRUE(Edit(CSettingsPane::ITEM_ANGLE_FORMAT, "Decimal Degrees"));
    ASSERT_TRUE(Edit(CSettingsPane::ITEM_ANGLE_DECIMALS, "4"));
    int format = 0, decimals = 0;
    LoadAngleSettings(format, decimals);
    EXPECT_EQ(format, ANGLE_FORMAT_DEGREES);
    EXPECT_EQ(decimals, 4);

    ASSERT_TRUE(Edit(CSettingsPane::ITEM_GEOG_FORMAT, "Degrees, Minutes and Seconds"));
    ASSERT_TRUE(Edit(CSettingsPane::ITEM_GEOG_LONGITUDE, "W"));
    char latitude = 0, longitude = 0;
    LoadGeographicalsSettings(format, decimals, latitude, longitude);
    EXPECT_EQ(format, ANGLE_FORMAT_DMS);
    EXPECT_EQ(decimals, 7); // untouched
    EXPECT_EQ(latitude, 'N');
    EXPECT_EQ(longitude, 'W');

    ASSERT_TRUE(Edit(CSettingsPane::ITEM_UNITS, "US Survey Feet"));
    ASSERT_TRUE(Edit(CSettingsPane::ITEM_GRID_DECIMALS, "3"));
    const GridSettingsDef grid = LoadGridSettings();
    EXPECT_EQ(grid.Units, GRID_UNITS_US_SURVEY_FEET);
    EXPECT_EQ(grid.GridDecimals, 3);
    EXPECT_EQ(grid.DistanceDecimals, 3);

    EXPECT_EQ(owner.updates, (std::vector<WPARAM>{1, 1, 8, 8, 128, 128}));
}

namespace
{
QByteArray GridSettingsBytes()
{
    QFile file(LinuxPathFromWindows(CConfigFile().GetSettingsFileName("Grid Settings")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// A grid setting the file lost, in the user's order: the pane started, an unrelated edit saved,
// then the lost value set (its default, or another), then the program started again.
TEST(SettingsPaneLostValue, ALostGridSettingSetAfterAnUnrelatedEditIsKept)
{
    const struct
    {
        const char* name;
        const char* line;      // the value's line in the file, and what the file holds instead
        const char* damaged;
        const char* key;
        DWORD_PTR unrelated;   // an item of another value of the group, and its new text
        const char* unrelatedText;
        DWORD_PTR item;        // the lost value's item, the text typed and its line
        const char* typed;
        const char* typedLine;
        int (*read)(const GridSettingsDef&);
        int expected;
    } cases[] = {
        {"grid decimals typed as exactly the default", "Grid Decimals = 5\r\n", "", "Grid Decimals",
         CSettingsPane::ITEM_UNITS, "US Survey Feet", CSettingsPane::ITEM_GRID_DECIMALS, "2", "Grid Decimals = 2",
         [](const GridSettingsDef& g) { return g.GridDecimals; }, 2},
        {"units chosen as exactly the default", "Units = 1\r\n", "Units =\r\n", "Units", CSettingsPane::ITEM_DISTANCE_DECIMALS,
         "4", CSettingsPane::ITEM_UNITS, "Metres", "Units = 0", [](const GridSettingsDef& g) { return g.Units; },
         GRID_UNITS_METRES},
        {"distance decimals typed", "Distance Decimals = 1\r\n", "Distance Decimals = many\r\n",
         "Distance Decimals",
         CSettingsPane::ITEM_GRID_DECIMALS, "6", CSettingsPane::ITEM_DISTANCE_DECIMALS, "5",
         "Distance Decimals = 5", [](const GridSettingsDef& g) { return g.DistanceDecimals; }, 5},
    };
    const CString path = CConfigFile().GetSettingsFileName("Grid Settings");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CConfigFile::ForgetLostValues();
        QByteArray text("Units = 1\r\nGrid Decimals = 5\r\nDistance Decimals = 1\r\n");
        text.replace(c.line, c.damaged);
        {
            QFile file(LinuxPathFromWindows(path));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(file.write(text), text.size());
        }
        SettingsPaneRun run;
        run.Start(SETTINGS_GRID);
        ASSERT_TRUE(CConfigFile::IsLost(path, c.key));

        ASSERT_TRUE(run.Edit(c.unrelated, c.unrelatedText));
        EXPECT_TRUE(GridSettingsBytes().contains(QByteArray(c.key) + " =\r\n")) << "an unrelated edit keeps it not set";
        ASSERT_TRUE(run.Edit(c.item, c.typed));
        EXPECT_TRUE(GridSettingsBytes().contains(QByteArray(c.typedLine) + "\r\n")) << GridSettingsBytes().toStdString();

        // Started again: the value typed holds, and nothing of the file is lost.
        CConfigFile::ForgetLostValues();
        const GridSettingsDef read = LoadGridSettings();
        EXPECT_EQ(c.read(read), c.expected);
        EXPECT_FALSE(CConfigFile::IsLost(path, c.key));
    }
}

TEST_F(SettingsPaneFixture, ExamplesFollowTheChosenNotationAndBadChoicesAreRefused)
{
    Start(0x8D);
    ASSERT_TRUE(Edit(CSettingsPane::ITEM_GEOG_FORMAT, "Decimal Degrees"));
    ASSERT_TRUE(Edit(CSettingsPane::ITEM_GEOG_DECIMALS, "3"));
    EXPECT_STREQ(pane.GetPropertyGrid().GetShownValue(pane.FindItem(CSettingsPane::ITEM_GEOG_EXAMPLE)),
                 "51\xB0.504N");

    // Not one of the choices: refused, nothing saved, nothing posted.
    owner.updates.clear();
    EXPECT_FALSE(Edit(CSettingsPane::ITEM_GEOG_DECIMALS, "12"));
    EXPECT_FALSE(Edit(CSettingsPane::ITEM_UNITS, "Furlongs"));
    EXPECT_TRUE(owner.updates.empty());
    EXPECT_EQ(LoadGridSettings().Units, GRID_UNITS_METRES);
}

TEST_F(SettingsPaneFixture, OptionsChooseTheGroups)
{
    Start(SETTINGS_GRID);
    EXPECT_EQ(pane.FindItem(CSettingsPane::ITEM_ANGLE_FORMAT), nullptr);
    EXPECT_EQ(pane.FindItem(CSettingsPane::ITEM_GEOG_FORMAT), nullptr);
    EXPECT_NE(pane.FindItem(CSettingsPane::ITEM_UNITS), nullptr);
}

TEST_F(SettingsPaneFixture, NightModeIsKeptByTheGrid)
{
    Start(0x8D);
    EXPECT_FALSE(pane.GetNightMode());
    pane.SetNightMode(true);
    EXPECT_TRUE(pane.GetNightMode());
    pane.SetDaylightMode();
    EXPECT_FALSE(pane.GetNightMode());
}

TEST(GridSettingsTest, UnitLengthsAndOutOfRangeValues)
{
    EXPECT_DOUBLE_EQ(GetUnitLength(GRID_UNITS_METRES), 1.0);
    EXPECT_DOUBLE_EQ(GetUnitLength(GRID_UNITS_INTERNATIONAL_FEET), 0.3048);
    EXPECT_NEAR(GetUnitLength(GRID_UNITS_US_SURVEY_FEET), 0.30480061, 1e-8);
    GridSettingsDef bad;
    bad.Units = 7;
    bad.GridDecimals = -2;
    bad.DistanceDecimals = 5;
    ASSERT_TRUE(SaveGridSettings(bad));
    const GridSettingsDef read = LoadGridSettings();
    EXPECT_EQ(read.Units, GRID_UNITS_METRES);
    EXPECT_EQ(read.GridDecimals, 2);
    EXPECT_EQ(read.DistanceDecimals, 5);
}
