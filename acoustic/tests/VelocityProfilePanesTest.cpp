// The velocity-profile panes as a surveyor meets them: the data pane's grid with the formula
// picked from its drop-down and numbers typed as a user types them, every edit refreshing the
// speeds and telling the owner; the graph pane titled with the formula; the data pane's layout.
#include "acoustic/panes/ThermoclinePane.h"
#include "acoustic/panes/VelocityProfileDataPane.h"
#include "acoustic/tests/LostSettingOrders.h"
#include "calibration/SpeedOfSoundInWater.h"
#include "foundation/ConfigFile.h"
#include "foundation/ListCtrlImport.h"
#include "outside/panes/units/AngleProperty.h"
#include "platform/core/Path.h"
#include "platform/ui/ModalHook.h"
#include "testsupport/EventPump.h"
#include "testsupport/FileLines.h"
#include "testsupport/ModalRecords.h"
#include "testsupport/RecordingOwner.h"
#include "testsupport/UserInput.h"

#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
const double kVelocityDegree = 3.14159265358979323846 / 180.0;

struct VelocityPanesFixture : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateOwner(900, 700));
        ASSERT_TRUE(dataPane.Create(&owner, &profile));
        ASSERT_TRUE(graphPane.Create(&owner, &profile));
        PumpFor(20);
    }
    void TearDown() override
    {
        graphPane.DestroyWindow();
        dataPane.DestroyWindow();
    }

    CMyMFCPropertyGridCtrl& Grid() { return dataPane.GetPropertyGrid(); }
    CVelocityProfileListCtrl& List() { return dataPane.GetList(); }

    // A three-row cast in the list, as an import leaves it.
    void ImportCast()
    {
        CListCtrlImport import;
        int column = 0;
        for (const char* name : {"Temperature", "Salinity", "Depth"})
        {
            const int field = static_cast<int>(import.AddField(name));
            import.SetColumn(field, column++);
        }
        List().SetupColumns(import);
        const char* rows[][3] = {{"15.0", "35.0", "0"}, {"12.0", "35.1", "100"}, {"6.0", "34.8", "800"}};
        for (int r = 0; r < 3; ++r)
        {
            List().InsertItem(r, rows[r][0]);
            List().SetItemText(r, 1, rows[r][1]);
            List().SetItemText(r, 2, rows[r][2]);
        }
        ASSERT_EQ(List().ConvertRows(import), 0);
    }
    // Column 3 and 4 of every row hold the records' speeds.
    void ExpectSpeedsShown()
    {
        ASSERT_EQ(profile.GetSize(), List().GetItemCount());
        for (int r = 0; r < List().GetItemCount(); ++r)
        {
            CString speed, mean;
            speed.Format("%.2lf", profile[r].SpeedOfSound);
            mean.Format("%.2lf", profile[r].MeanSpeed);
            EXPECT_EQ(List().GetItemText(r, 3), speed) << r;
            EXPECT_EQ(List().GetItemText(r, 4), mean) << r;
        }
    }
    // The owner heard of the edit, once.
    void ExpectVelocityPosted()
    {
        const std::vector<POSTED_MESSAGE>& posted = owner.Messages();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0], (POSTED_MESSAGE{"UM_VELOCITY", 0, 0}));
        owner.Clear();
    }
    std::string DockTitle() { return graphPane.GetDockWidget()->windowTitle().toStdString(); }

    CRecordingOwner owner;
    CSpeedOfSoundInWater profile;
    CVelocityProfileDataPane dataPane;
    CThermoclinePane graphPane;
};
} // namespace

TEST_F(VelocityPanesFixture, TheGridShowsWhatTheProfileIsComputedWith)
{
    EXPECT_FALSE(Grid().IsHeaderCtrl());
    EXPECT_TRUE(Grid().IsDescriptionArea());
    EXPECT_TRUE(Grid().IsVSDotNetLook());
    EXPECT_TRUE(Grid().IsMarkModifiedProperties());
    EXPECT_EQ(Grid().GetColourScheme(), 0);
    ASSERT_EQ(Grid().GetPropertyCount(), 1);
    CMFCPropertyGridProperty* group = Grid().GetProperty(0);
    EXPECT_STREQ(group->GetName(), "Velocity Profile");
    EXPECT_TRUE(group->IsExpanded());
    ASSERT_EQ(group->GetSubItemsCount(), 3);
    struct Row
    {
        const char* name;
        const char* description;
        DWORD_PTR data;
    } rows[] = {{"Latitude", "Latitude of Observations", 1},
                {"Geopotential", "Geo Potential Anomaly", 2},
                {"Formula", "Formula used to compute speed of sound in water", 3}};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_STREQ(group->GetSubItem(i)->GetName(), rows[i].name);
        EXPECT_STREQ(group->GetSubItem(i)->GetDescription(), rows[i].description);
        EXPECT_EQ(group->GetSubItem(i)->GetData(), rows[i].data);
    }
    CMFCPropertyGridProperty* formula = group->GetSubItem(2);
    ASSERT_EQ(formula->GetOptionCount(), SOUND_SPEED_FORMULA_COUNT);
    for (int i = 0; i < SOUND_SPEED_FORMULA_COUNT; ++i)
        EXPECT_STREQ(formula->GetOption(i), CSpeedOfSoundInWater::FormulaNames[i]);
    EXPECT_FALSE(formula->IsAllowEdit());
    EXPECT_EQ(std::string(Grid().GetShownValue(formula)), CSpeedOfSoundInWater::FormulaNames[profile.m_Formula]);
    CString anomaly;
    anomaly.Format("%8.2lf", profile.m_GeopotentialAnomaly);
    EXPECT_EQ(Grid().GetShownValue(group->GetSubItem(1)), anomaly);
}

// A formula picked from the drop-down: its index, the speeds refreshed, the owner told, and the
// graph pane's title (the frame's answer to the message) carrying the name as it stands.
TEST_F(VelocityPanesFixture, AFormulaPickedRefreshesTheSpeedsAndTheTitle)
{
    ImportCast();
    ExpectSpeedsShown();
    const CString chenMillero = List().GetItemText(1, 3);
    owner.Clear();

    struct Case
    {
        int index;
        const char* title;
    } cases[] = {{SOUND_SPEED_LEROY, "Velocity Sound Profile using Leroy Formula"},
                 {SOUND_SPEED_WILSON, "Velocity Sound Profile using Wilson (October 1960)  Formula"},
                 {SOUND_SPEED_CHEN_MILLERO, "Velocity Sound Profile using Chen & Millero (1977) Formula"}};
    for (const Case& c : cases)
    {
        ASSERT_TRUE(UserInput::PickInGrid(Grid(), "Formula", CSpeedOfSoundInWater::FormulaNames[c.index])) << c.index;
        PumpFor(10);
        EXPECT_EQ(profile.m_Formula, c.index);
        ExpectSpeedsShown();
        if (c.index == SOUND_SPEED_LEROY)
        {
            EXPECT_NE(List().GetItemText(1, 3), chenMillero) << "the speeds follow the formula";
        }
        ExpectVelocityPosted();
        graphPane.UpdateTitle();
        EXPECT_EQ(DockTitle(), c.title);
        EXPECT_EQ(graphPane.GetTitle(), c.title);
    }
}

// Numbers typed into the grid as a user types them land in the profile and recompute it.
TEST_F(VelocityPanesFixture, TypedLatitudeAndAnomalyRecomputeTheSpeeds)
{
    ImportCast();
    owner.Clear();
    const double deepBefore = profile[2].PressureBar;

    ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Latitude", "60 N"));
    PumpFor(10);
    EXPECT_NEAR(profile.m_Latitude, 60.0 * kVelocityDegree, 1e-9);
    EXPECT_NE(profile[2].PressureBar, deepBefore) << "gravity follows the latitude";
    ExpectSpeedsShown();
    ExpectVelocityPosted();

    ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Geopotential", "12.5"));
    PumpFor(10);
    EXPECT_EQ(profile.m_GeopotentialAnomaly, 12.5);
    ExpectSpeedsShown();
    ExpectVelocityPosted();
}

// The grid keeps the top 150 pixels at full width however the pane is sized; the list takes
// what is left, nothing in a pane lower than the grid.
TEST_F(VelocityPanesFixture, TheGridKeepsItsHeightAndTheListTakesTheRest)
{
    struct Case
    {
        int width, height, listHeight;
    } cases[] = {{400, 500, 350}, {120, 300, 150}, {300, 100, 0}, {300, 150, 0}};
    for (const Case& c : cases)
    {
        dataPane.SetWindowPos(nullptr, 0, 0, c.width, c.height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        CRect client, grid, list;
        dataPane.GetClientRect(&client);
        dataPane.AdjustLayout();
        Grid().GetWindowRect(&grid);
        List().GetWindowRect(&list);
        dataPane.ScreenToClient(&grid);
        dataPane.ScreenToClient(&list);
        EXPECT_EQ(grid.top, 0) << c.height;
        EXPECT_EQ(grid.Height(), CVelocityProfileDataPane::kGridHeight) << c.height;
        EXPECT_EQ(grid.Width(), client.Width()) << c.height;
        EXPECT_EQ(list.top, CVelocityProfileDataPane::kGridHeight) << c.height;
        EXPECT_EQ(list.Height(), client.Height() > 150 ? client.Height() - 150 : 0) << c.height;
        EXPECT_EQ(list.Width(), client.Width()) << c.height;
    }
}

// The graph pane's view fills it and draws the profile it shares with the data pane.
TEST_F(VelocityPanesFixture, TheGraphPaneHostsTheViewOnTheProfile)
{
    EXPECT_EQ(graphPane.GetView().GetProfile(), &profile);
    graphPane.SetWindowPos(nullptr, 0, 0, 500, 420, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    CRect client, view;
    graphPane.GetClientRect(&client);
    graphPane.AdjustLayout();
    graphPane.GetView().GetWindowRect(&view);
    EXPECT_EQ(view.Size(), client.Size());
    EXPECT_EQ(CThermoclinePane::TitleOf(99), "Velocity Sound Profile using  Formula");
}

// Values the settings file lost stay lost through its saves until the user sets them in the
// grid; then they are the user's, a formula picked that is the very default included.
TEST_F(VelocityPanesFixture, SettingsTheFileLostAreTheUsersOnceSetInTheGrid)
{
    const QString path = LinuxPathFromWindows(CConfigFile().GetSettingsFileName("SpeedOfSoundInWater"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("Pressure Mode = 0\r\nGeopotential Anomaly = 2.500000\r\nProfile Name = Cast\r\n");
    }
    profile.LoadSettings();
    ASSERT_EQ(profile.m_Formula, SOUND_SPEED_CHEN_MILLERO);
    ASSERT_TRUE(UserInput::PickInGrid(Grid(), "Formula", CSpeedOfSoundInWater::FormulaNames[SOUND_SPEED_CHEN_MILLERO]));
    ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Latitude", "60 N"));
    PumpFor(10);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_TRUE(saved.startsWith("Formula = 0\r\nPressure Mode = 0\r\nSalinity Mode =\r\n")) << saved.toStdString();
    EXPECT_NE(saved.indexOf("\r\nLatitude = 1.0471975512\r\n"), -1) << saved.toStdString();
    CConfigFile::ForgetLostValues();
    CSpeedOfSoundInWater restarted;
    EXPECT_NEAR(restarted.m_Latitude, 60.0 * kVelocityDegree, 1e-10);
    EXPECT_FALSE(CConfigFile::IsLost(CConfigFile().GetSettingsFileName("SpeedOfSoundInWater"), "Formula"));
    EXPECT_TRUE(CConfigFile::IsLost(CConfigFile().GetSettingsFileName("SpeedOfSoundInWater"), "Salinity Mode"))
        << "a value the user never set stays lost";
}

namespace
{
// The sound-speed settings file as the program writes it.
const char kWholeSoundSpeedFile[] = "Formula = 3\r\nPressure Mode = 0\r\nSalinity Mode = 0\r\n"
                                    "Geopotential Anomaly = 1.250000\r\nLatitude = 0.5000000000\r\n"
                                    "Profile Name = Cast\r\n";
} // namespace

// Every order of the user's edits over a setting the file lost, each edit saved as it is made in
// the grid, and the file read by an object made afresh as the next start makes it: an unrelated
// edit (the latitude) keeps the lost one lost; a value set, before or after an unrelated edit,
// is the user's; and so is exactly the default it held (the first formula, an anomaly of 0).
TEST_F(VelocityPanesFixture, EditsOverALostSettingAreSavedInEveryOrder)
{
    const CString windows = CConfigFile().GetSettingsFileName(CSpeedOfSoundInWater::kSettingsName);
    const QString path = LinuxPathFromWindows(windows);
    const struct
    {
        const char* key;
        const char* row;
        bool pick; // a choice of the row's list, else typed
        const char* value;
        const char* valueLine;
        const char* byDefault;
        const char* defaultLine;
        std::function<bool(const CSpeedOfSoundInWater&, int typed)> reads;
    } settings[] = {
        {"Formula", "Formula", true, CSpeedOfSoundInWater::FormulaNames[SOUND_SPEED_LEROY], "Formula = 2",
         CSpeedOfSoundInWater::FormulaNames[SOUND_SPEED_CHEN_MILLERO], "Formula = 0",
         [](const CSpeedOfSoundInWater& p, int typed) {
             return p.m_Formula == (typed == 1 ? SOUND_SPEED_LEROY : SOUND_SPEED_CHEN_MILLERO);
         }},
        {"Geopotential Anomaly", "Geopotential", false, "2.5", "Geopotential Anomaly = 2.500000", "0",
         "Geopotential Anomaly = 0.000000",
         [](const CSpeedOfSoundInWater& p, int typed) {
             return p.m_GeopotentialAnomaly == (typed == 1 ? 2.5 : 0.0);
         }},
    };
    for (const auto& s : settings)
        for (const LOST_SETTING_ORDER& order : kLostSettingOrders)
        {
            SCOPED_TRACE(std::string(s.key) + ": " + order.name);
            ASSERT_TRUE(FileLines::Write(path, WithoutSetting(kWholeSoundSpeedFile, s.key)));
            CConfigFile::ForgetLostValues();
            profile.LoadSettings();
            dataPane.InitPropList();
            ASSERT_TRUE(CConfigFile::IsLost(windows, s.key));
            if (order.unrelatedFirst)
            {
                ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Latitude", "60 N"));
            }
            if (order.typed != 0)
            {
                const char* text = order.typed == 1 ? s.value : s.byDefault;
                ASSERT_TRUE(s.pick ? UserInput::PickInGrid(Grid(), s.row, text)
                                   : UserInput::EditGridRow(Grid(), s.row, text));
            }
            PumpFor(10);

            ExpectSavedAfter(order, FileLines::Read(path), s.key, s.valueLine, s.defaultLine,
                             "Latitude = 1.0471975512");
            EXPECT_TRUE(FileLines::Split(FileLines::Read(path)).contains("Profile Name = Cast"));

            // Started again.
            CConfigFile::ForgetLostValues();
            CSpeedOfSoundInWater restarted;
            EXPECT_EQ(CConfigFile::IsLost(windows, s.key), order.typed == 0);
            EXPECT_TRUE(s.reads(restarted, order.typed));
            EXPECT_NEAR(restarted.m_Latitude, order.unrelatedFirst ? 60.0 * kVelocityDegree : 0.5, 1e-10);
        }
}

// A sound-speed file that cannot be written (a folder in its place) is told once, however many
// edits fail; the pane keeps what was typed.
TEST_F(VelocityPanesFixture, ASoundSpeedFileThatCannotBeWrittenIsToldOnce)
{
    const CString windows = CConfigFile().GetSettingsFileName(CSpeedOfSoundInWater::kSettingsName);
    const QString path = LinuxPathFromWindows(windows);
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));
    ModalHook::Reset();
    ModalHook::AnswerMessageBox(IDOK);
    ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Geopotential", "3"));
    PumpFor(10);
    ASSERT_TRUE(
        UserInput::PickInGrid(Grid(), "Formula", CSpeedOfSoundInWater::FormulaNames[SOUND_SPEED_MEDWIN]));
    PumpFor(10);
    EXPECT_EQ(profile.m_GeopotentialAnomaly, 3.0);
    EXPECT_EQ(profile.m_Formula, SOUND_SPEED_MEDWIN);
    const std::vector<CString> told = MessageBoxTexts();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].Find(windows + " could not be written") != -1 ||
                told[0].Find(windows + " could not be opened") != -1)
        << told[0].GetString();
    ASSERT_TRUE(QDir(path).removeRecursively());
}

// A setting the speeds are worked out from that the file lost shows "Not set" in the grid, and
// the cast's speeds show "Not set" with no curve to draw, until the user sets it there, the
// default included; then the speeds are the ones a whole file gives.
TEST_F(VelocityPanesFixture, NoSpeedIsWorkedOutFromALostSettingUntilItIsSet)
{
    const QString path = LinuxPathFromWindows(CConfigFile().GetSettingsFileName(CSpeedOfSoundInWater::kSettingsName));
    // The speeds of the whole file, for comparison.
    ASSERT_TRUE(FileLines::Write(path, kWholeSoundSpeedFile));
    CConfigFile::ForgetLostValues();
    profile.LoadSettings();
    dataPane.InitPropList();
    ImportCast();
    std::vector<double> whole;
    for (INT_PTR r = 0; r < profile.GetSize(); ++r)
        whole.push_back(profile[r].SpeedOfSound);
    ASSERT_GT(whole[0], 1400.0);

    const struct
    {
        const char* key;
        const char* row;
        DWORD_PTR data;
        bool pick;
        const char* typed; // what the file held
    } settings[] = {
        {"Formula", "Formula", CVelocityProfileDataPane::DATA_FORMULA, true,
         CSpeedOfSoundInWater::FormulaNames[SOUND_SPEED_MACKENZIE]},
        {"Latitude", "Latitude", CVelocityProfileDataPane::DATA_LATITUDE, false, "28.6478897566 N"},
        {"Geopotential Anomaly", "Geopotential", CVelocityProfileDataPane::DATA_GEOPOTENTIAL, false, "1.25"},
    };
    for (const auto& s : settings)
    {
        SCOPED_TRACE(s.key);
        ASSERT_TRUE(FileLines::Write(path, WithoutSetting(kWholeSoundSpeedFile, s.key)));
        CConfigFile::ForgetLostValues();
        profile.LoadSettings();
        dataPane.InitPropList();
        ImportCast();
        EXPECT_EQ(Grid().GetShownValue(Grid().FindItemByData(s.data)), "Not set");
        for (int r = 0; r < List().GetItemCount(); ++r)
        {
            EXPECT_EQ(List().GetItemText(r, 3), "Not set") << r;
            EXPECT_EQ(List().GetItemText(r, 4), "Not set") << r;
            EXPECT_EQ(profile[r].SpeedOfSound, 0.0) << r << ": the graph has nothing to draw";
        }

        ASSERT_TRUE(s.pick ? UserInput::PickInGrid(Grid(), s.row, s.typed)
                           : UserInput::EditGridRow(Grid(), s.row, s.typed));
        PumpFor(10);
        EXPECT_NE(Grid().GetShownValue(Grid().FindItemByData(s.data)), "Not set");
        ExpectSpeedsShown();
        for (INT_PTR r = 0; r < profile.GetSize(); ++r)
            EXPECT_NEAR(profile[r].SpeedOfSound, whole[static_cast<size_t>(r)], 1e-6) << r;
    }
}
