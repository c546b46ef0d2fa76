// The grid waypoint pane inside a host frame, as the anchor-cable program makes it (its
// obstruction pane, alarm flag set) and as other hosts do: the password lock of the alarm
// values, every property change with the companion file it writes and what the host hears,
// data orders, and files added and removed.
#include "featureui/dialogs/SelectFeatureFiles.h"
#include "featureui/panes/FeaturePaneResources.h"
#include "featureui/panes/GridWaypointPane.h"
#include "features/GridWaypointList.h"
#include "foundation/ConfigFile.h"
#include "outside/panes/PropertyGridItems.h"
#include "outside/panes/symbols/VectorSymbolProperty.h"
#include "platform/core/Path.h"
#include "platform/core/WinApp.h"
#include "platform/ui/ModalHook.h"
#include "featureui/tests/PaneTestFiles.h"
#include "testsupport/EventPump.h"
#include "testsupport/FrameProbe.h"
#include "testsupport/PaneProbes.h"
#include "testsupport/UserInput.h"
#include "testsupport/RecordingOwner.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
const POSTED_MESSAGE kWaypointsChanged{"UM_FEATURE_UPDATE", 1, 0};

CString Companion(const CGridWaypoint& waypoints)
{
    return SettingsFile(waypoints.GetSettingsName());
}

struct GridWaypointPaneFixture : ::testing::Test
{
    CWinApp app{"GridWaypointPaneTest"};
    CRecordingOwner owner;
    CGridWaypointList list;
    CGridWaypointPane pane;
    // Easting, northing, height, name: the default column order.
    CString wrecks = WriteDataFile("wrecks.csv", "1000.5,2000.25,-12,Wreck A\r\n1100,2100,-15,Wreck B\r\n");
    // The buoys file holds a single waypoint, so its table shows exactly one row once it is
    // chosen.
    CString buoys = WriteDataFile("buoys.csv", "500,600,0,B1\r\n");

    void SetUp() override
    {
        // Each case is a run of its own: no folder of an earlier case's dialog is remembered.
        ForgetFeatureFileFolders();
        // The owner frame must exist before Start creates the pane inside it; an assert here ends
        // the case before any pane is made.
        ASSERT_TRUE(owner.CreateOwner());
    }

    // As the anchor-cable program does: its frame, 33050, "Obstructions", the alarm flag.
    void Start(bool bAlarm, std::vector<CString> files = {})
    {
        // Each file is loaded into its own CGridWaypoint and added to the list before the pane is
        // created, so the pane's first grid and file combo already see every file; a file that
        // fails to load stops the case at once.
        for (const CString& path : files)
        {
            auto* waypoints = new CGridWaypoint;
            ASSERT_TRUE(waypoints->Load(path));
            list.Add(waypoints);
        }
        ASSERT_TRUE(pane.Create(&owner, 33050, "Obstructions", &list, bAlarm));
        ASSERT_NE(pane.GetAddButton(), nullptr);
        pane.SetupComboBox();
        pane.ShowPane(TRUE, FALSE, FALSE);
        // Messages posted while the pane was created and shown are dropped, so each case counts
        // only what its own actions post.
        owner.Clear();
    }

    CMFCPropertyGridProperty* Item(DWORD_PTR id) { return FindGridItem(pane.GetPropertyGrid(), id); }
    bool Locked(DWORD_PTR id)
    {
        // Only double items carry a lock here: a missing item, or an item of any other type,
        // counts as unlocked.
        auto* item = dynamic_cast<CMFCPropertyGridDouble*>(Item(id));
        return item != nullptr && item->IsLocked();
    }
    // Sets the item's value and lets the grid tell the pane, as an edit ending does.
    Messages Change(DWORD_PTR id, const COleVariant& value)
    {
        // Clearing first means the returned messages are only those posted by this one change.
        owner.Clear();
        EXPECT_TRUE(NotifyGridChange(pane.GetPropertyGrid(), id, value)) << "item " << id;
        return owner.Messages();
    }
    Messages AddFiles(std::vector<CString> paths)
    {
        owner.Clear();
        // The hook answers the next file dialog with these paths. The click is then sent to the
        // pane from the Add button's own window, as a real press would arrive, and the returned
        // messages are those the add posted.
        ModalHook::AnswerFileDialog(std::move(paths));
        pane.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ADD_MARKER_FILE, BN_CLICKED),
                         reinterpret_cast<LPARAM>(pane.GetAddButton()->GetSafeHwnd()));
        return owner.Messages();
    }
    // Picks entry index in the file combo and tells the pane, as a user's choice would.
    void ChooseFile(int index) { ChooseComboEntry(pane, pane.GetFileCombo(), IDC_MARKER_COMBO, index); }
};
} // namespace

TEST_F(GridWaypointPaneFixture, ClearanceAndToleranceStayLockedUntilThePasswordIsGiven)
{
    // The password is set before Start, so the pane built with the alarm flag gets a password item
    // and starts with clearance and tolerance locked.
    ASSERT_TRUE(CMFCPropertyGridPasswordProperty::SetPassword("anchor"));
    Start(true, {wrecks, buoys});
    EXPECT_EQ(pane.GetTitle(), "Obstructions");
    // With the alarm flag, the third group is the alarm group, and the rings display item is not
    // made at all.
    EXPECT_EQ(GridGroupNames(pane.GetPropertyGrid()), (Strings{"Properties", "Waypoint", "Anchor Cable Alarm"}));
    EXPECT_EQ(Item(CGridWaypointPane::ITEM_RINGS_DISPLAY), nullptr);
    ASSERT_NE(Item(CGridWaypointPane::ITEM_PASSWORD), nullptr);

    // One window on the screen; the pane's grid is grey inside it, the waypoints listed below.
    Pump();
    // An empty list means the pane opened no separate top-level window of its own.
    EXPECT_EQ(FrameProbe::StrayTopLevels(&owner), std::vector<std::string>());
    const QImage frame = FrameProbe::GrabWindow(&owner);
    const QRect gridRect = FrameProbe::PaneRect(&pane.GetPropertyGrid());
    ASSERT_TRUE(frame.rect().contains(gridRect.center()));
    // Samples every third row down a column six pixels inside the grid's right edge and counts
    // pixels of exactly that grey. More than five hits means the grid really painted there.
    int grey = 0;
    for (int y = gridRect.top(); y < gridRect.bottom(); y += 3)
        grey += frame.pixelColor(gridRect.right() - 6, y) == QColor(0xD6, 0xD6, 0xD6) ? 1 : 0;
    EXPECT_GT(grey, 5);
    // The first file, wrecks, is the one shown, so the table has its two waypoints.
    EXPECT_EQ(TableCells(pane.GetTable()).size(), 2u);

    CMyMFCPropertyGridCtrl& grid = pane.GetPropertyGrid();
    EXPECT_TRUE(Locked(CGridWaypointPane::ITEM_CLEARANCE));
    EXPECT_TRUE(Locked(CGridWaypointPane::ITEM_TOLERANCE));
    // An edit of a locked item fails: EditGridItem reports false and the value stays as it was.
    EXPECT_FALSE(EditGridItem(grid, CGridWaypointPane::ITEM_CLEARANCE, "30"));

    // This differs from the password only in case, and the lock holds, so the comparison is
    // case-sensitive.
    EditGridItem(grid, CGridWaypointPane::ITEM_PASSWORD, "Anchor"); // wrong
    EXPECT_TRUE(Locked(CGridWaypointPane::ITEM_CLEARANCE));
    EXPECT_TRUE(Locked(CGridWaypointPane::ITEM_TOLERANCE));

    EditGridItem(grid, CGridWaypointPane::ITEM_PASSWORD, "anchor");
    EXPECT_FALSE(Locked(CGridWaypointPane::ITEM_CLEARANCE));
    EXPECT_FALSE(Locked(CGridWaypointPane::ITEM_TOLERANCE));
    EXPECT_TRUE(EditGridItem(grid, CGridWaypointPane::ITEM_CLEARANCE, "30"));
    // The unlocked edit lands on the waypoints of the file being edited, the first in the list.
    EXPECT_DOUBLE_EQ(list.GetAt(0)->m_Clearance, 30.0);

    // The end of the ten minutes locks them again.
    pane.SendMessage(WM_TIMER, CGridWaypointPane::UNLOCK_TIMER, 0);
    EXPECT_TRUE(Locked(CGridWaypointPane::ITEM_CLEARANCE));
    EXPECT_TRUE(Locked(CGridWaypointPane::ITEM_TOLERANCE));

    // So does choosing another file before then.
    EditGridItem(grid, CGridWaypointPane::ITEM_PASSWORD, "anchor");
    ASSERT_FALSE(Locked(CGridWaypointPane::ITEM_TOLERANCE));
    // Switches to the buoys file while the items are unlocked.
    ChooseFile(1);
    EXPECT_TRUE(Locked(CGridWaypointPane::ITEM_CLEARANCE));
    EXPECT_TRUE(Locked(CGridWaypointPane::ITEM_TOLERANCE));
    pane.SendMessage(WM_TIMER, CGridWaypointPane::UNLOCK_TIMER, 0);
}

TEST_F(GridWaypointPaneFixture, WithoutAPasswordOrAnAlarmThereIsNoLock)
{
    // No password is set, so even with the alarm flag there is no lock and no password item, and
    // tolerance takes an edit at once.
    Start(true, {wrecks});
    EXPECT_FALSE(Locked(CGridWaypointPane::ITEM_CLEARANCE));
    EXPECT_FALSE(Locked(CGridWaypointPane::ITEM_TOLERANCE));
    EXPECT_EQ(Item(CGridWaypointPane::ITEM_PASSWORD), nullptr);
    EXPECT_TRUE(EditGridItem(pane.GetPropertyGrid(), CGridWaypointPane::ITEM_TOLERANCE, "12.5"));

    // A second pane without the alarm flag, made after the password is set, still has no password
    // item. Its third group is Rings, and it has no clearance item at all.
    CGridWaypointPane plain;
    ASSERT_TRUE(CMFCPropertyGridPasswordProperty::SetPassword("anchor"));
    ASSERT_TRUE(plain.Create(&owner, 33051, "Waypoints", &list, false));
    EXPECT_EQ(GridGroupNames(plain.GetPropertyGrid()), (Strings{"Properties", "Waypoint", "Rings"}));
    EXPECT_EQ(FindGridItem(plain.GetPropertyGrid(), CGridWaypointPane::ITEM_CLEARANCE), nullptr);
    EXPECT_EQ(FindGridItem(plain.GetPropertyGrid(), CGridWaypointPane::ITEM_PASSWORD), nullptr);
}

TEST_F(GridWaypointPaneFixture, EachChangeIsSavedToTheCompanionAndAnnounced)
{
    // Each row edits one item in the pane that shows it. It then checks the exact messages posted,
    // in order, and that the expected line is now in the companion.
    struct Case
    {
        const char* what;
        bool alarm; // which pane shows the item
        DWORD_PTR id;
        COleVariant value;
        const char* line; // in the companion afterwards
        Messages posted;
    };
    // Most items only need the chart redrawn.
    const Messages redraw{kRedraw, kRedrawVector};
    // The rows run in order on the same file, so each sees the state the earlier ones left.
    // Repeating the display value is still saved and announced. Clearance asks only for a
    // recompute. Ring size expects "Tolerance = 0.000" because setting it resets the 12.5 that the
    // tolerance row set.
    const std::vector<Case> cases = {
        {"display", true, CGridWaypointPane::ITEM_DISPLAY, COleVariant(false), "Use = 0\r\n", redraw},
        {"display, the same again", true, CGridWaypointPane::ITEM_DISPLAY, COleVariant(false), "Use = 0\r\n", redraw},
        {"symbol", true, CGridWaypointPane::ITEM_SYMBOL, COleVariant(static_cast<short>(7)), "Symbol = 7\r\n",
         redraw},
        {"colour", true, CGridWaypointPane::ITEM_COLOUR, COleVariant(static_cast<long>(0x0000FF)),
         "Colour = 255\r\n", redraw},
        {"symbol size", true, CGridWaypointPane::ITEM_SYMBOL_SIZE, COleVariant(static_cast<long>(4)), "Size = 4\r\n",
         redraw},
        {"label mode", true, CGridWaypointPane::ITEM_LABEL_MODE, COleVariant(static_cast<long>(2)),
         "Label Mode = 2\r\n", redraw},
        {"label position", true, CGridWaypointPane::ITEM_LABEL_POSITION, COleVariant(static_cast<long>(3)),
         "Label Position = 3\r\n", redraw},
        {"clearance", true, CGridWaypointPane::ITEM_CLEARANCE, COleVariant(30.0), "Clearance = 30.000\r\n",
         {kRecompute}},
        {"tolerance", true, CGridWaypointPane::ITEM_TOLERANCE, COleVariant(12.5), "Tolerance = 12.500\r\n",
         {kRecompute, kRedraw, kRedrawVector}},
        {"tolerance circle", true, CGridWaypointPane::ITEM_DRAW_TOLERANCE_CIRCLE, COleVariant(true),
         "Draw Rings = 1\r\n", redraw},
        {"rings display", false, CGridWaypointPane::ITEM_RINGS_DISPLAY, COleVariant(false), "Draw Rings = 0\r\n",
         redraw},
        {"number of rings", false, CGridWaypointPane::ITEM_NUMBER_OF_RINGS, COleVariant(static_cast<long>(5)),
         "No Rings = 5\r\n", redraw},
        {"ring size", false, CGridWaypointPane::ITEM_RING_SIZE, COleVariant(250.0),
         "Tolerance = 0.000\r\n", redraw},
        {"ring colour", false, CGridWaypointPane::ITEM_RING_COLOUR, COleVariant(static_cast<long>(0x00FF00)),
         "Ring Colour = 65280\r\n", redraw},
    };
    Start(true, {wrecks});
    CGridWaypointPane plain;
    // Both panes share one list, so an edit in either lands on list.GetAt(0) and its single
    // companion.
    ASSERT_TRUE(plain.Create(&owner, 33051, "Waypoints", &list, false));
    const CString companion = Companion(*list.GetAt(0));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CMyMFCPropertyGridCtrl& grid = c.alarm ? pane.GetPropertyGrid() : plain.GetPropertyGrid();
        owner.Clear();
        ASSERT_TRUE(NotifyGridChange(grid, c.id, c.value));
        EXPECT_EQ(owner.Messages(), c.posted);
        // On failure the whole companion is printed beside the message.
        EXPECT_TRUE(ReadBytes(companion).contains(c.line)) << ReadBytes(companion).constData();
    }
    const CGridWaypoint& waypoints = *list.GetAt(0);
    EXPECT_FALSE(waypoints.m_Use);
    EXPECT_EQ(waypoints.m_Symbol, 7);
    EXPECT_EQ(waypoints.m_Colour, 0x0000FFu);
    // The size of 4 given above reads back equal to SYMBOL_LARGE.
    EXPECT_EQ(waypoints.m_Size, SYMBOL_LARGE);
    EXPECT_DOUBLE_EQ(waypoints.m_Clearance, 30.0);
    EXPECT_DOUBLE_EQ(waypoints.m_RingSizeMetres, 250.0);
    EXPECT_DOUBLE_EQ(waypoints.m_Tolerance, 0.0); // the ring size reset it
    EXPECT_EQ(waypoints.m_NoRings, 5);
    // The symbol's sample took the new colour.
    auto* symbol = dynamic_cast<CMFCPropertyGridVectorSymbolProperty*>(Item(CGridWaypointPane::ITEM_SYMBOL));
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->GetColour(), 0x0000FFu);
}

TEST_F(GridWaypointPaneFixture, ADataOrderReloadsTheFileInItsColumns)
{
    const CString named = WriteDataFile("named.csv", "W1,1000,2000,5\r\nW2,1010,2020,7.5\r\n");
    // Without the alarm flag; named.csv puts the name first, then easting, northing and a fourth
    // number.
    Start(false, {wrecks, named});
    ChooseFile(1);
    CMyMFCPropertyGridCtrl& grid = pane.GetPropertyGrid();
    // The table always leads with a Name column, then one heading for each column of the order, so
    // this order gives five headings.
    EXPECT_TRUE(EditGridItem(grid, CGridWaypointPane::ITEM_DATA_ORDER, "Eng, Nng, Ht, Radius"));
    EXPECT_EQ(TableHeadings(pane.GetTable()), (Strings{"Name", "Easting", "Northing", "Ht", "Radius"}));

    owner.Clear();
    // The order is kept as a number, 8 for this text, and written as the companion's first line.
    // The host hears redraw and then recompute.
    EXPECT_TRUE(EditGridItem(grid, CGridWaypointPane::ITEM_DATA_ORDER, "Name, Eng, Nng, Radius"));
    EXPECT_EQ(owner.Messages(), (Messages{kRedraw, kRedrawVector, kRecompute}));
    EXPECT_EQ(list.GetAt(1)->m_DataOrder, 8);
    EXPECT_TRUE(ReadBytes(Companion(*list.GetAt(1))).startsWith("Data Order = 8\r\n"));
    EXPECT_EQ(TableHeadings(pane.GetTable()), (Strings{"Name", "Easting", "Northing", "Radius"}));
    // Numbers in the table are shown with three decimals.
    EXPECT_EQ(TableCells(pane.GetTable()),
              (std::vector<Strings>{{"W1", "1000.000", "2000.000", "5.000"}, {"W2", "1010.000", "2020.000", "7.500"}}));

    // A text that is no data order changes nothing, and the host still hears of it.
    EXPECT_EQ(Change(CGridWaypointPane::ITEM_DATA_ORDER, COleVariant("Eng, Nng, Depth")),
              (Messages{kRedraw, kRedrawVector, kRecompute}));
    // Neither the order nor the two waypoints read under it change.
    EXPECT_EQ(list.GetAt(1)->m_DataOrder, 8);
    EXPECT_EQ(list.GetAt(1)->GetSize(), 2);

    // The other file keeps its order and its height column.
    ChooseFile(0);
    EXPECT_EQ(TableHeadings(pane.GetTable()), (Strings{"Name", "Easting", "Northing", "Ht"}));
    // The wrecks file still reads in the default order, with its negative height.
    EXPECT_EQ(TableCells(pane.GetTable())[0], (Strings{"Wreck A", "1000.500", "2000.250", "-12.000"}));
}

TEST_F(GridWaypointPaneFixture, FilesAreAddedOnceAndRemovedWithTheHostTold)
{
    // With no files, the grid holds only a "No Files Selected" group, and no file is being edited
    // (index -1).
    Start(true);
    EXPECT_EQ(GridGroupNames(pane.GetPropertyGrid()), (Strings{"No Files Selected"}));
    EXPECT_EQ(list.m_EditFileIndex, -1);

    // The twin differs from wrecks only in letter case. The expected list shows it is not added a
    // second time, so paths are matched without regard to case.
    CString twin = wrecks;
    twin.MakeUpper();
    // This path does not exist, so it fails to load and is left out of the list.
    const CString unreadable = "C:\\Data\\nothing.csv";
    // One add of four paths posts a single round of messages, with the file-list change last.
    EXPECT_EQ(AddFiles({wrecks, unreadable, twin, buoys}),
              (Messages{kRedraw, kRedrawVector, kRecompute, kWaypointsChanged}));
    // The alarm pane's dialog caption speaks of obstructions rather than waypoints.
    EXPECT_EQ(ModalHook::Shown().back().caption, "Obstruction Files ....") << "the user adds obstructions";
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list.GetAt(0)->m_FilePath, wrecks);
    EXPECT_EQ(list.GetAt(1)->m_FilePath, buoys);
    // The file list is saved, in the order the files were added, to the GRID_Waypoints settings
    // with the FLS extension.
    EXPECT_EQ(ReadBytes(SettingsFile("GRID_Waypoints", "FLS")),
              QByteArray("[GRID Waypoints]\r\nC:\\Data\\wrecks.csv\r\nC:\\Data\\buoys.csv\r\n"));
    // Every file now serves the anchor-cable program, and says so in its companion.
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
    {
        EXPECT_TRUE(list.GetAt(i)->m_ZuduzuroMode);
        EXPECT_TRUE(ReadBytes(Companion(*list.GetAt(i))).contains("Zuduzuro Mode = 1\r\n"));
    }
    // The last file added becomes both the combo's choice and the file being edited.
    EXPECT_EQ(pane.GetFileCombo()->GetCurSel(), 1);
    EXPECT_EQ(list.m_EditFileIndex, 1);
    EXPECT_EQ(TableCells(pane.GetTable()), (std::vector<Strings>{{"B1", "500.000", "600.000", "0.000"}}));

    // A row clicked centres the chart on that waypoint.
    CRect row;
    ChooseFile(0);
    // Row 1 is the second waypoint of wrecks, chosen just above.
    ASSERT_TRUE(pane.GetTable().GetItemRect(1, &row, LVIR_BOUNDS));
    owner.Clear();
    UserInput::ClickClient(&pane.GetTable(), row.left + 5, row.CenterPoint().y);
    // Only the number of messages a row click posts is checked here, not what they are.
    EXPECT_EQ(owner.Messages().size(), 2u);

    owner.Clear();
    // Removes the file being edited, wrecks (index 0), which leaves buoys at index 0.
    pane.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_REMOVE_MARKER_FILE, BN_CLICKED),
                     reinterpret_cast<LPARAM>(pane.GetRemoveButton()->GetSafeHwnd()));
    EXPECT_EQ(owner.Messages(), (Messages{kRedraw, kRedrawVector, kRecompute, kWaypointsChanged}));
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list.GetAt(0)->m_FilePath, buoys);
    EXPECT_EQ(list.m_EditFileIndex, 0);
    EXPECT_EQ(ReadBytes(SettingsFile("GRID_Waypoints", "FLS")),
              QByteArray("[GRID Waypoints]\r\nC:\\Data\\buoys.csv\r\n"));
}

// "Add File" opens on the waypoint files of the user's drive; once files came from another
// folder, the next "Add File" opens there.
TEST_F(GridWaypointPaneFixture, AddFileOpensInTheWaypointsFolderThenWhereTheLastFilesCame)
{
    Start(false);
    // The first add opens on the default waypoints folder. The second opens in C:\Data\, the
    // folder the first file came from.
    const struct
    {
        CString chosen;
        const char* opened;
    } adds[] = {{wrecks, "C:\\MyData\\Waypoints\\"}, {buoys, "C:\\Data\\"}};
    for (const auto& add : adds)
    {
        SCOPED_TRACE(add.chosen.GetString());
        // Reset clears what the hook recorded, so Shown holds only this add's dialog.
        ModalHook::Reset();
        AddFiles({add.chosen});
        ASSERT_EQ(ModalHook::Shown().size(), 1u);
        // Without the alarm flag, the dialog's caption speaks of waypoint files.
        EXPECT_EQ(ModalHook::Shown()[0].caption, "Waypoint Files ....");
        EXPECT_EQ(ModalHook::Shown()[0].folder, add.opened);
    }
    EXPECT_EQ(list.GetSize(), 2);
}

// A value the "_GRID_WAYPOINT" companion lost, in the user's order: the file listed, another
// value edited (each edit saves the companion), then the lost one set, exactly the value kept in
// its place or another, and the companion read again.
TEST_F(GridWaypointPaneFixture, AValueTheCompanionLostIsTheUsersOnceSetAfterAnUnrelatedEdit)
{
    Start(false, {wrecks});
    CGridWaypoint& waypoints = *list.GetAt(0);
    const CString companion = Companion(waypoints);
    // The typed value is built from the file's values as read. The first case types exactly the
    // value kept, the second its opposite.
    const struct
    {
        const char* what;
        const char* key;
        DWORD_PTR id;
        std::function<COleVariant(const CGridWaypoint&)> typed; // from the file's values as read
        std::function<bool(const CGridWaypoint&, const COleVariant&)> stored; // what was typed, read back
    } cases[] = {
        {"number of rings, exactly the value kept", "No Rings", CGridWaypointPane::ITEM_NUMBER_OF_RINGS,
         [](const CGridWaypoint& w) { return COleVariant(static_cast<long>(w.m_NoRings)); },
         [](const CGridWaypoint& w, const COleVariant& typed) { return w.m_NoRings == typed.lVal; }},
        {"shown, another value", "Use", CGridWaypointPane::ITEM_DISPLAY,
         [](const CGridWaypoint& w) { return COleVariant(!w.m_Use); },
         [](const CGridWaypoint& w, const COleVariant& typed) { return w.m_Use == (typed.boolVal != 0); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Starting each case with no key marked lost keeps the first case's outcome out of the
        // second.
        CConfigFile::ForgetLostValues();
        // Saves a full companion, drops the key's line and reloads, which marks the key lost;
        // InitPropList then rebuilds the grid from the values just read.
        ASSERT_TRUE(waypoints.SaveSettings());
        DropLine(companion, c.key);
        waypoints.LoadSettings();
        pane.InitPropList();
        ASSERT_TRUE(CConfigFile::IsLost(companion, c.key));

        // The symbol edit saves the companion, but ExpectNotSet checks it must not write the lost
        // key.
        Change(CGridWaypointPane::ITEM_SYMBOL, COleVariant(static_cast<short>(7))); // an unrelated edit
        ExpectNotSet(companion, c.key);
        const COleVariant typed = c.typed(waypoints);
        // Once the user sets the lost value itself, even to the same value kept, it is written as
        // a value again.
        Change(c.id, typed);
        ExpectSetAsValue(companion, c.key);

        // The fields are scrambled before reloading, so passing checks prove both came from the
        // file and not from memory.
        CConfigFile::ForgetLostValues();
        waypoints.m_NoRings = -1;
        waypoints.m_Use = !waypoints.m_Use;
        waypoints.LoadSettings();
        EXPECT_TRUE(c.stored(waypoints, typed));
        // The unrelated symbol edit is still saved.
        EXPECT_EQ(waypoints.m_Symbol, 7);
        EXPECT_FALSE(CConfigFile::IsLost(companion, c.key));
    }
}
