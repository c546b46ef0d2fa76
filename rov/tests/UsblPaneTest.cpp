// The transponder pane docked in the test host: a group per transponder with its rows shown by
// what each fix holds, the grid rebuilt when the transponder set changes, the highlight ended
// by the pane's timer, and the user's pick of the active transponder with a click: into the
// record, into the settings file, onto every button. A transponder index beyond the record
// reads nothing; a record name unfit for a file name never writes outside the settings folder.
#include "foundation/ConfigFile.h"
#include "outside/panes/GroupProperty.h"
#include "outside/panes/PropertyGridButton.h"
#include "outside/panes/PropertyGridItems.h"
#include "platform/core/Path.h"
#include "platform/core/WinApp.h"
#include "rov/RovLibrary.h"
#include "rov/TssPane.h"
#include "rov/UsblPane.h"
#include "testsupport/EventPump.h"
#include "testsupport/FrameProbe.h"
#include "testsupport/PaneProbes.h"
#include "testsupport/host/TestHost.h"

#include <QDir>
#include <QDockWidget>
#include <QMainWindow>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// The fixture's record and the settings file read back in the click test both use this device
// name, so they refer to the same file.
const char kDeviceName[] = "Usbl System";

// Finds the settings path for a device name through the config layer and converts it from Windows
// form, so QFile can open it on this platform.
QString SettingsFile(const char* name)
{
    CConfigFile names;
    return LinuxPathFromWindows(names.GetSettingsFileName(name));
}

// Returns the marker "(none)" when the file cannot be opened, so a missing file fails the
// comparison with a readable value.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

// The transponders and the reference line are fixture members that the record points at, so they
// outlive every update, and test lambdas can change them by reference between updates.
struct UsblPaneFixture : ::testing::Test
{
    CWinApp app{"UsblPaneTest"};
    CTestHost host;
    CUsblPane pane;
    CUsbl usbl;
    CUsblTransponder transponders[3];
    CUsblReferenceLine line;

    // At the start every transponder has a grid position, valid heading and attitude and a nonzero
    // heave, and the line is in use, named and has two points. So each group first shows every row
    // except X, Y, Z and Quality, and Bravo is the active transponder.
    void SetUp() override
    {
        // The library is attached before the host is created, and TearDown detaches it.
        ASSERT_TRUE(RovLibraryEntry(DLL_PROCESS_ATTACH));
        const char* names[] = {"Alpha", "Bravo", "Charlie"};
        for (int i = 0; i < 3; ++i)
        {
            transponders[i].m_Name = names[i];
            transponders[i].m_PositionMode = USBL_POSITION_GRID;
            // Each transponder's values are offset by its index: Bravo, index 1, later formats as
            // 500001.00E and 6000001.00N.
            transponders[i].m_Easting = 500000.0 + i;
            transponders[i].m_Northing = 6000000.0 + i;
            transponders[i].m_HeadingValid = transponders[i].m_AttitudeValid = true;
            transponders[i].m_Heading = 90.0;
            transponders[i].m_Heave = 0.5;
            usbl.m_Transponders.Add(&transponders[i]);
        }
        line.m_InUse = 1;
        line.m_Name = "Route 1";
        line.m_PointCount = 2;
        usbl.m_pReferenceLine = &line;
        usbl.m_DeviceName = kDeviceName;
        usbl.m_ActiveTransponder = "Bravo";
        ASSERT_TRUE(host.CreateHost());
    }
    void TearDown() override { RovLibraryEntry(DLL_PROCESS_DETACH); }

    // Passing false docks the pane with activation turned off, which hides the activate buttons.
    void Dock(bool allowActivation = true) { ASSERT_TRUE(host.Dock(pane, 4501, &usbl, allowActivation)); }

    // The rows 1..12 of group `index`, '1' where shown.
    std::string Shown(int index)
    {
        std::string shown;
        // Starts at ROW_EASTING to skip row 0, which carries the group's own title. The result has
        // twelve characters in the order E N X Y Z Q H P R Hv KP DCC.
        for (int row = CUsblPane::ROW_EASTING; row < CUsblPane::ROW_COUNT; ++row)
            shown += pane.GetRow(index, row)->IsVisible() ? '1' : '0';
        return shown;
    }
    // Returns the text as the grid formats it, padding included, so the expected strings also
    // check field widths.
    std::string Text(int index, int row) { return std::string(pane.GetRow(index, row)->FormatProperty()); }
    // Each button as "text colour".
    std::vector<std::string> Buttons()
    {
        std::vector<std::string> buttons;
        for (int i = 0; i < pane.GetGroupCount(); ++i)
        {
            char colour[16];
            // Prints the colour as six hex digits, so buttons are compared by their raw colour
            // value.
            std::snprintf(colour, sizeof colour, "%06X", static_cast<unsigned>(pane.GetButton(i)->GetColour()));
            buttons.push_back(std::string(pane.GetButton(i)->GetText()) + " " + colour);
        }
        return buttons;
    }
};

// Checks the title, scheme, group names and order, the thirteen row names, the index each button
// carries, which rows show at the start, that only Bravo's button reads ACTIVE, and that no value
// row can be edited.
TEST_F(UsblPaneFixture, BuildsAGroupPerTransponderWithItsRows)
{
    Dock();
    EXPECT_EQ(std::string(pane.m_strTitle), "Ultra Short Baseline ");
    EXPECT_EQ(pane.GetPropertyGrid().GetColourScheme(), CRovGridPane::NORMAL_SCHEME);
    EXPECT_EQ(GridGroupNames(pane.GetPropertyGrid()),
              (std::vector<std::string>{"Transponder : Alpha", "Transponder : Bravo", "Transponder : Charlie"}));
    const std::vector<std::string> rowNames = {"Transponder : Alpha", "Easting", "Northing", "X", "Y", "Z", "Quality",
                                               "Heading", "Pitch", "Roll", "Heave", "K.P.", "DCC"};
    // Checking the row count first keeps the loop below within rowNames.
    ASSERT_EQ(pane.GetGroup(0)->GetSubItemsCount(), CUsblPane::ROW_COUNT);
    for (int row = 0; row < CUsblPane::ROW_COUNT; ++row)
        EXPECT_EQ(std::string(pane.GetRow(0, row)->GetName()), rowNames[row]);
    // A group's position and its button's data both equal the transponder's index, and a click
    // uses that index to pick the transponder.
    EXPECT_EQ(pane.GetGroup(2)->GetPosition(), 2);
    EXPECT_EQ(pane.GetButton(2)->GetData(), 2u);
    EXPECT_EQ(std::string(pane.GetButton(0)->GetDescription()), "Activate Transponder ");
    EXPECT_TRUE(pane.GetButton(0)->IsVisible());
    EXPECT_EQ(Shown(0), "110000111111");
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"Monitor EBEBEB", "ACTIVE CCFFCC", "Monitor EBEBEB"}));
    for (int row = CUsblPane::ROW_EASTING; row < CUsblPane::ROW_COUNT; ++row)
        EXPECT_FALSE(pane.GetRow(0, row)->IsAllowEdit()) << row;

    // Index 1 refreshes Bravo's group, so Bravo's offset values appear.
    host.Update(pane, 1);
    EXPECT_EQ(Text(1, CUsblPane::ROW_EASTING), "   500001.00E");
    EXPECT_EQ(Text(1, CUsblPane::ROW_NORTHING), "  6000001.00N");
    EXPECT_EQ(Text(1, CUsblPane::ROW_HEADING), " 90.00\xB0T");
    EXPECT_EQ(Text(1, CUsblPane::ROW_HEAVE), "  0.50m");
}

TEST_F(UsblPaneFixture, RowsFollowWhatTheFixHolds)
{
    Dock();
    CUsblTransponder& t = transponders[0];
    // These values are set before the steps but checked only at the end, once their rows are
    // visible.
    t.m_X = 1.5;
    t.m_Y = -2.0;
    t.m_Z = 30.0;
    t.m_Kp = 1.23456;
    t.m_Dcc = 4.0;
    // Applied in turn to one transponder: each step leaves what it changes for the next.
    const struct
    {
        const char* step;
        std::function<void()> change;
        const char* shown; // E N X Y Z Q H P R Hv KP DCC
    } steps[] = {
        {"grid position", [&] {}, "110000111111"},
        {"relative position", [&] { t.m_PositionMode = USBL_POSITION_RELATIVE; }, "001110111111"},
        {"no position leaves the rows", [&] { t.m_PositionMode = 1; }, "001110111111"},
        {"grid again", [&] { t.m_PositionMode = USBL_POSITION_GRID; }, "110000111111"},
        {"a quality", [&] { t.m_Quality = 2.5; }, "110001111111"},
        {"quality 0", [&] { t.m_Quality = 0.0; }, "110000111111"},
        {"no heading", [&] { t.m_HeadingValid = false; }, "110000011111"},
        {"no attitude", [&] { t.m_AttitudeValid = false; }, "110000000111"},
        {"no heave", [&] { t.m_Heave = 0.0; }, "110000000011"},
        {"attitude and heave back", [&] { t.m_AttitudeValid = true; t.m_Heave = -0.1; }, "110000011111"},
        {"line not in use", [&] { line.m_InUse = 0; }, "110000011100"},
        {"line in use", [&] { line.m_InUse = 1; }, "110000011111"},
        {"line without a name", [&] { line.m_Name = ""; }, "110000011100"},
        {"line named", [&] { line.m_Name = "Route 1"; }, "110000011111"},
        {"line of one point", [&] { line.m_PointCount = 1; }, "110000011100"},
        {"line of two points", [&] { line.m_PointCount = 2; }, "110000011111"},
        {"no line", [&] { usbl.m_pReferenceLine = nullptr; }, "110000011100"},
    };
    // The steps build on each other. Grid mode shows Easting and Northing, relative mode shows X,
    // Y and Z, and mode 1 keeps the previous rows. Quality shows only when nonzero. Heading
    // follows heading validity, while Pitch, Roll and Heading follow attitude. Heave shows
    // whenever it is nonzero, negative included. K.P. and DCC hide when the line is unused,
    // unnamed, has fewer than two points, or is missing.
    for (const auto& s : steps)
    {
        // Visibility is recomputed only on Update, so each change is applied before the update it
        // is checked against.
        s.change();
        host.Update(pane, 0);
        EXPECT_EQ(Shown(0), s.shown) << s.step;
    }
    // Relative mode, a nonzero quality and the line restored make every value set earlier visible.
    // X and Y carry an explicit sign and Z does not, and K.P. rounds to four places: 1.23456 gives
    // 1.2346.
    t.m_PositionMode = USBL_POSITION_RELATIVE;
    t.m_Quality = 2.5;
    usbl.m_pReferenceLine = &line;
    host.Update(pane, 0);
    EXPECT_EQ(Text(0, CUsblPane::ROW_X), "   +1.50m");
    EXPECT_EQ(Text(0, CUsblPane::ROW_Y), "   -2.00m");
    EXPECT_EQ(Text(0, CUsblPane::ROW_Z), "    30.00m");
    EXPECT_EQ(Text(0, CUsblPane::ROW_QUALITY), "     2.50");
    EXPECT_EQ(Text(0, CUsblPane::ROW_KP), "      1.2346");
    EXPECT_EQ(Text(0, CUsblPane::ROW_DCC), "        4.00m");
    // Only index 0 was updated, so group 1 keeps its starting pattern.
    EXPECT_EQ(Shown(1), "110000111111") << "the other groups untouched";

    // An inactive record changes nothing.
    usbl.m_Active = 0;
    t.m_PositionMode = USBL_POSITION_GRID;
    host.Update(pane, 0);
    EXPECT_EQ(Shown(0), "001111011111");
}

// Button activation compares names without case, so both Alpha and ALPHA match "alpha". A change
// of case in a name still counts as a change, so renaming Charlie to CHARLIE rebuilds the group
// titles.
TEST_F(UsblPaneFixture, NamesAreMatchedWithoutCaseButRebuiltOnAnyChange)
{
    transponders[0].m_Name = "Alpha";
    transponders[1].m_Name = "ALPHA";
    usbl.m_ActiveTransponder = "alpha";
    Dock();
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"ACTIVE CCFFCC", "ACTIVE CCFFCC", "Monitor EBEBEB"}));

    transponders[2].m_Name = "CHARLIE";
    host.Update(pane, 0);
    EXPECT_EQ(GridGroupNames(pane.GetPropertyGrid()),
              (std::vector<std::string>{"Transponder : Alpha", "Transponder : ALPHA", "Transponder : CHARLIE"}));

    // A transponder that leaves the set, and one that joins it.
    usbl.m_Transponders.RemoveAt(1);
    host.Update(pane, 0);
    // After the removal Charlie sits at index 1, and its button carries 1: a button's data follows
    // the current index.
    EXPECT_EQ(pane.GetGroupCount(), 2);
    EXPECT_EQ(pane.GetButton(1)->GetData(), 1u);
    usbl.m_Transponders.Add(&transponders[1]);
    // Rebuilds the grid to three groups with ALPHA last, which is its order in the set.
    host.Update(pane, 2);
    EXPECT_EQ(pane.GetGroupCount(), 3);
    EXPECT_EQ(std::string(pane.GetGroup(2)->GetName()), "Transponder : ALPHA");
}

// Only the updated group is highlighted. The pane's own timer clears it, so the test pumps events
// until the flag drops instead of sleeping.
TEST_F(UsblPaneFixture, TheHighlightIsEndedByThePanesTimer)
{
    Dock();
    host.Update(pane, 1);
    // This pointer is reused after the next Update, which is fine only because the set is
    // unchanged, so the grid is not rebuilt.
    CMFCGroupPropertyGridProperty* group = pane.GetGroup(1);
    EXPECT_TRUE(group->IsHighlighted());
    EXPECT_FALSE(pane.GetGroup(0)->IsHighlighted());
    EXPECT_TRUE(PumpUntil([&] { return !group->IsHighlighted(); })) << "timer 101 clears it";
    // Once cleared, the next fix starts a new highlight and a new timer.
    host.Update(pane, 1);
    EXPECT_TRUE(group->IsHighlighted());
    EXPECT_TRUE(PumpUntil([&] { return !group->IsHighlighted(); }));

    // A silent transponder shows it until it speaks again; an index beyond the set is ignored.
    host.Timeout(pane, 2);
    // A timeout marks that group. Indexes 3 and -1, outside the set, must be ignored, and the next
    // fix from transponder 2 clears the mark.
    EXPECT_TRUE(pane.GetGroup(2)->IsTimedOut());
    host.Timeout(pane, 3);
    host.Timeout(pane, -1);
    host.Update(pane, 2);
    EXPECT_FALSE(pane.GetGroup(2)->IsTimedOut());
}

// A click on Charlie's button changes the record's active name, rewrites the settings file with
// every record field in a fixed order and format, and moves the ACTIVE text and colour to that
// button.
TEST_F(UsblPaneFixture, AClickOnAButtonPicksTheTransponderAndWritesTheSettings)
{
    // The name contains a comma, and the expected file holds a replacement sequence where the
    // comma would be.
    transponders[2].m_Name = "TP,3";
    usbl.m_PortNo = 7;
    usbl.m_AlignmentError = 0.125;
    usbl.m_ScaleFactor = 1.0001;
    usbl.m_RangeError = 0.25;
    usbl.m_BinaryMode = true;
    usbl.m_MinimumZ = -5.0;
    usbl.m_MaximumZ = 3000.0;
    // These fields are set before docking so each appears in the written file. Timeout Interval
    // and Hi Res Mode are not set here and show the record's own values.
    Dock();
    CMyMFCPropertyGridCtrl& grid = pane.GetPropertyGrid();
    // Clicks through the grid as a user would, so the grid's hit testing and button handling are
    // tested along with the pane.
    ASSERT_TRUE(ClickGridValue(grid, pane.GetButton(2), 10));

    EXPECT_EQ(std::string(usbl.m_ActiveTransponder), "TP,3");
    // Lines end in CR LF, and each field keeps a fixed number of decimals: three for the errors
    // and Z limits, twelve for the scale factor.
    EXPECT_EQ(ReadAll(SettingsFile(kDeviceName)), QByteArray("Active = 1\r\n"
                                                             "Compute Checksum = 1\r\n"
                                                             "Port No = 7\r\n"
                                                             "Timeout Interval = 15\r\n"
                                                             "Active Transponder = TP\xAB"
                                                             "COMMA\xBB"
                                                             "3\r\n"
                                                             "Alignment Error = 0.125\r\n"
                                                             "Scale Factor = 1.000100000000\r\n"
                                                             "Range Error = 0.250\r\n"
                                                             "Binary Mode = 1\r\n"
                                                             "Hi Res Mode = 0\r\n"
                                                             "Minimum Z Reading = -5.000\r\n"
                                                             "Maximum Z Reading = 3000.000\r\n"));
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"Monitor EBEBEB", "Monitor EBEBEB", "ACTIVE CCFFCC"}));
    // What the user sees on the grab.
    EXPECT_EQ(SeeGridItem(grid, pane.GetButton(2)).value.toStdString(), "ACTIVE");
    EXPECT_EQ(SeeGridItem(grid, pane.GetButton(1)).value.toStdString(), "Monitor");
    // Counts pixels on the drawn grid to check the colours reach the screen: the active colour
    // appears on button 2 and not on button 1, which shows the monitor colour.
    EXPECT_GT(GridItemValuePixels(grid, pane.GetButton(2), ColourOfRef(CUsblPane::ACTIVE_COLOUR)), 200);
    EXPECT_EQ(GridItemValuePixels(grid, pane.GetButton(1), ColourOfRef(CUsblPane::ACTIVE_COLOUR)), 0);
    EXPECT_GT(GridItemValuePixels(grid, pane.GetButton(1), ColourOfRef(CUsblPane::MONITOR_COLOUR)), 200);
}

TEST_F(UsblPaneFixture, WithoutActivationTheButtonsAreHidden)
{
    // With activation off, the buttons exist but are hidden in the model and on screen, a click
    // cannot land, and Bravo stays active.
    Dock(false);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(pane.GetButton(i)->IsVisible()) << i;
        EXPECT_FALSE(SeeGridItem(pane.GetPropertyGrid(), pane.GetButton(i)).visible) << i;
    }
    EXPECT_FALSE(ClickGridValue(pane.GetPropertyGrid(), pane.GetButton(0), 10));
    EXPECT_EQ(std::string(usbl.m_ActiveTransponder), "Bravo");
}

// Uses its own app and a host sized 800 by 1000, docks both panes on records the host owns, splits
// them vertically 300 to 600, and compares the captured frame with what a user sees.
TEST(UsblAndTssPanes, BothShowInTheFrame)
{
    CWinApp app{"UsblAndTssPanes"};
    ASSERT_TRUE(RovLibraryEntry(DLL_PROCESS_ATTACH));
    {
        // The inner scope destroys the host and panes before the library detaches.
        CTestHost host;
        ASSERT_TRUE(host.CreateHost(800, 1000));
        CTssPane tss;
        CUsblPane usbl;
        CHostRecords& records = host.m_Records;
        records.m_TssPipeTracker.m_CoilCount = 3;
        records.m_TssPipeTracker.m_SignalMaximum = 100;
        records.m_Transponders[0].m_Name = "Alpha";
        records.m_Transponders[1].m_Name = "Bravo";
        records.m_Usbl.m_ActiveTransponder = "Alpha";
        ASSERT_TRUE(host.Dock(tss, 4502, &records.m_TssPipeTracker));
        ASSERT_TRUE(host.Dock(usbl, 4503, &records.m_Usbl, true));
        // The user shares the dock area between the two, as a host's saved layout does.
        QDockWidget* tssDock = qobject_cast<QDockWidget*>(tss.GetWidget()->parentWidget());
        QDockWidget* usblDock = qobject_cast<QDockWidget*>(usbl.GetWidget()->parentWidget());
        ASSERT_NE(tssDock, nullptr);
        ASSERT_NE(usblDock, nullptr);
        // resizeDocks works on docks within one main window, so the frame is taken from the TSS
        // dock's parent.
        auto* frame = qobject_cast<QMainWindow*>(tssDock->parentWidget());
        ASSERT_NE(frame, nullptr);
        frame->resizeDocks({tssDock, usblDock}, {300, 600}, Qt::Vertical);
        Pump();
        host.Update(tss);
        // Both transponders are updated so the capture shows values in both groups.
        host.Update(usbl, 0);
        host.Update(usbl, 1);
        // Creates the output folder before the image is written.
        QDir().mkpath(SUITE_VISUAL_DIR);
        FrameProbe::ExpectFrameAsUserSeesIt(&host, {{"TSS", &tss}, {"USBL", &usbl}}, {},
                                            QString(SUITE_VISUAL_DIR) + "/tss_usbl.png");
    }
    RovLibraryEntry(DLL_PROCESS_DETACH);
}

TEST_F(UsblPaneFixture, SettingsNamesStayInTheSettingsFolder)
{
    const struct
    {
        const char* name;
        const char* file;
    } cases[] = {{"Usbl System", "Usbl System"}, {"..\\..\\Windows\\win", "______Windows_win"},
                 {"a/b:c", "a_b_c"},             {"x...y", "x__.y"},
                 {"q*?\"<>|", "q______"},        {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(std::string(CUsblPane::SettingsName(c.name)), c.file) << c.name;

    // Written under the made name, in the settings folder.
    usbl.m_DeviceName = "..\\up/one";
    ASSERT_TRUE(CUsblPane::WriteSettings(usbl));
    EXPECT_TRUE(QFile::exists(SettingsFile("___up_one")));
}
// Host input that does not fit the pane: indexes beyond the record, no record, no name.
using UsblPaneBadInput = UsblPaneFixture;

TEST_F(UsblPaneBadInput, AnIndexBeyondTheTransponderSetReadsNothing)
{
    Dock();
    for (int index : {3, 4, 1000, -1})
    {
        // An index outside 0..2 neither rebuilds the grid nor triggers any group, so GetTriggered
        // stays -1.
        host.Update(pane, index);
        EXPECT_EQ(pane.GetGroupCount(), 3) << index;
        EXPECT_EQ(pane.GetPropertyGrid().GetTriggered(), -1) << index;
    }
    // The set changed under the pane as the index grew past it: rebuilt, then nothing read.
    usbl.m_Transponders.RemoveAt(2);
    // Index 2 now equals the count. The pane rebuilds to two groups first, then finds the index
    // out of range and triggers nothing.
    host.Update(pane, 2);
    EXPECT_EQ(GridGroupNames(pane.GetPropertyGrid()),
              (std::vector<std::string>{"Transponder : Alpha", "Transponder : Bravo"}));
    EXPECT_EQ(pane.GetPropertyGrid().GetTriggered(), -1);
    // A timeout for the same out-of-range index is ignored, and an in-range update afterwards
    // still triggers group 1.
    host.Timeout(pane, 2);
    host.Update(pane, 1);
    EXPECT_EQ(pane.GetPropertyGrid().GetTriggered(), 1);
}

TEST_F(UsblPaneBadInput, ARecordWithoutANameTakesThePickAndWritesNoFile)
{
    usbl.m_DeviceName = "";
    Dock();
    // With an empty device name, a click still sets the active transponder and the buttons, but no
    // settings file appears and WriteSettings returns false.
    ASSERT_TRUE(ClickGridValue(pane.GetPropertyGrid(), pane.GetButton(0), 10));
    EXPECT_EQ(std::string(usbl.m_ActiveTransponder), "Alpha");
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"ACTIVE CCFFCC", "Monitor EBEBEB", "Monitor EBEBEB"}));
    EXPECT_FALSE(QFile::exists(SettingsFile("")));
    EXPECT_FALSE(CUsblPane::WriteSettings(usbl));
}

TEST_F(UsblPaneBadInput, WithoutARecordNothingIsShownOrRead)
{
    // A null record docks, but update and timeout do nothing and no group is built. A pane that
    // was never docked also takes Update and SetTimeout with no groups.
    ASSERT_TRUE(host.Dock(pane, 4512, static_cast<CUsbl*>(nullptr), true));
    host.Update(pane, 0);
    host.Timeout(pane, 0);
    EXPECT_EQ(pane.GetGroupCount(), 0);
    CUsblPane never;
    never.Update(0);
    never.SetTimeout(0);
    EXPECT_EQ(never.GetGroupCount(), 0);
}
} // namespace
