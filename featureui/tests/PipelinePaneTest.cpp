// The pipeline pane inside a host frame, as the anchor-cable program makes it (alarm flag set)
// and as other hosts do: every property change with the settings companion it writes and what
// the host hears, the password lock of the alarm values, the table by data order, and files
// added and removed.
#include "featureui/panes/FeaturePaneResources.h"
#include "featureui/panes/PipelinePane.h"
#include "features/PipelineList.h"
#include "features/RedrawChart.h"
#include "foundation/ConfigFile.h"
#include "outside/panes/PropertyGridItems.h"
#include "platform/core/Path.h"
#include "platform/core/WinApp.h"
#include "platform/ui/ModalHook.h"
#include "featureui/tests/PaneTestFiles.h"
#include "testsupport/EventPump.h"
#include "testsupport/FrameProbe.h"
#include "testsupport/PaneProbes.h"
#include "testsupport/RecordingOwner.h"
#include "testsupport/UserInput.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{

// The settings companion is named after the pipeline's GetSettingsName.
CString Companion(const CPipeline& pipeline)
{
    return SettingsFile(pipeline.GetSettingsName());
}

// Each test gets its own app, a host window that records the messages posted to it, an empty
// pipeline list, a pane, and two freshly written data files.
struct PipelinePaneFixture : ::testing::Test
{
    CWinApp app{"PipelinePaneTest"};
    CRecordingOwner owner;
    CPipelineList list;
    CPipelinePane pane;
    // East 1000 m, then north 500 m: bearings of π/2 and 0.
    CString export1 = WriteDataFile("export1.csv", "1000,2000\r\n2000,2000\r\n2000,2500\r\n");
    // KP first.
    CString kpFirst = WriteDataFile("kpfirst.csv", "0.5,500,600\r\n0.6,500,700\r\n");

    // The host window has to exist before Start creates the pane inside it.
    void SetUp() override { ASSERT_TRUE(owner.CreateOwner()); }

    // As the anchor-cable program does: its frame, 32939, its list, the alarm flag.
    void Start(bool bAlarm, std::vector<CString> files = {})
    {
        // Each file is loaded into a new CPipeline before the pane is created, so the pane finds
        // them in the list. A file that fails to load stops the test.
        for (const CString& path : files)
        {
            auto* pipeline = new CPipeline;
            ASSERT_TRUE(pipeline->Load(path));
            list.Add(pipeline);
        }
        ASSERT_TRUE(pane.Create(&owner, 32939, &list, bAlarm));
        ASSERT_NE(pane.GetAddButton(), nullptr);
        pane.SetupComboBox();
        pane.ShowPane(TRUE, FALSE, FALSE);
        // Pumping lets creation settle. Clearing afterwards means each test sees only the messages
        // its own actions cause.
        Pump();
        owner.Clear();
    }

    bool Locked(DWORD_PTR id)
    {
        // False when the item is missing or is not a double item, as well as when it is unlocked.
        auto* item = dynamic_cast<CMFCPropertyGridDouble*>(FindGridItem(pane.GetPropertyGrid(), id));
        return item != nullptr && item->IsLocked();
    }
    Messages Click(UINT nID, CWnd* button) { return PressButton(pane, owner, nID, button); }
    // Selects the entry and sends the notification the combo would send for a user's choice.
    void ChooseFile(int index) { ChooseComboEntry(pane, pane.GetFileCombo(), IDC_PIPELINE_COMBO, index); }
};
} // namespace

TEST_F(PipelinePaneFixture, EachChangeIsStoredSavedAndAnnounced)
{
    struct Case
    {
        const char* what;
        DWORD_PTR id;
        COleVariant value;
        const char* line; // in the "_PIPELINE" companion afterwards
        Messages posted;
    };
    // Display-only changes post these two messages. Diameter, clearance and tolerance post a
    // recompute instead.
    const Messages redraw{kRedraw, kRedrawVector};
    const std::vector<Case> cases = {
        {"display", CPipelinePane::ITEM_DISPLAY, COleVariant(false), "Use = 0\r\n", redraw},
        {"display, the same again", CPipelinePane::ITEM_DISPLAY, COleVariant(false), "Use = 0\r\n", redraw},
        {"diameter", CPipelinePane::ITEM_DIAMETER, COleVariant(static_cast<short>(36)), "Diameter = 36\r\n",
         {kRecompute}},
        {"line colour", CPipelinePane::ITEM_LINE_COLOUR, COleVariant(static_cast<long>(0x00FF00)),
         "Pipeline Pen = 65280, ", redraw},
        {"line thickness", CPipelinePane::ITEM_LINE_THICKNESS, COleVariant(static_cast<short>(4)),
         "Pipeline Pen = 65280, 0, 4, ", redraw},
        {"corridor display", CPipelinePane::ITEM_CORRIDOR_DISPLAY, COleVariant(true), "Display Corridor = 1\r\n",
         redraw},
        {"port width", CPipelinePane::ITEM_PORT_WIDTH, COleVariant(25.0), "Port Corridor = 25.000\r\n", redraw},
        {"starboard width", CPipelinePane::ITEM_STARBOARD_WIDTH, COleVariant(40.0), "Stdb Corridor = 40.000\r\n",
         redraw},
        {"corridor fill", CPipelinePane::ITEM_CORRIDOR_FILL_STYLE, COleVariant(static_cast<short>(-1)),
         ", -1\r\nClearance", redraw},
        {"corridor colour", CPipelinePane::ITEM_CORRIDOR_COLOUR, COleVariant(static_cast<long>(0x0000FF)),
         "Corridor Pen = 255, ", redraw},
        {"clearance", CPipelinePane::ITEM_CLEARANCE, COleVariant(30.0), "Clearance = 30.000\r\n", {kRecompute}},
        {"tolerance", CPipelinePane::ITEM_TOLERANCE, COleVariant(7.5), "Tolerance = 7.500\r\n", {kRecompute}},
    };
    Start(true, {export1});
    const CString companion = Companion(*list.GetAt(0));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        owner.Clear();
        ASSERT_TRUE(NotifyGridChange(pane.GetPropertyGrid(), c.id, c.value));
        EXPECT_EQ(owner.Messages(), c.posted);
        // The companion is rewritten on every change, including a repeated value. The pen line
        // holds the colour in decimal (0x00FF00 is 65280), then 0, then the thickness.
        EXPECT_TRUE(ReadBytes(companion).contains(c.line)) << ReadBytes(companion).constData();
    }
    const CPipeline& pipeline = *list.GetAt(0);
    EXPECT_FALSE(pipeline.m_Use);
    EXPECT_EQ(pipeline.m_Diameter, 36);
    EXPECT_EQ(pipeline.m_PipelinePen.Colour, 0x00FF00u);
    EXPECT_EQ(pipeline.m_PipelinePen.nThickness, 4);
    EXPECT_EQ(pipeline.m_CorridorPen.nFill, -1);
    EXPECT_DOUBLE_EQ(pipeline.m_Clearance, 30.0);
    EXPECT_DOUBLE_EQ(pipeline.m_Tolerance, 7.5);
    // The corridor followed the widths before the chart heard of them: 25 m to port, 40 m to
    // starboard of the first leg, which runs east.
    EXPECT_DOUBLE_EQ(pipeline.GetAt(0).PortCorridor.y, 2025.0);
    EXPECT_DOUBLE_EQ(pipeline.GetAt(0).StarboardCorridor.y, 1960.0);
}

// Edits whose settings companion cannot be written (a folder in its place, as a full disk would
// refuse it): each edit holds in the pipeline and reaches the host, and the user is told once,
// with the file and why, not at every edit.
TEST_F(PipelinePaneFixture, EditsWhoseSettingsCannotBeWrittenAreKeptAndToldOnce)
{
    Start(true, {export1});
    const CString companion = Companion(*list.GetAt(0));
    QFile::remove(LinuxPathFromWindows(companion));
    // Removing the companion and putting a folder in its place makes every later save fail.
    ASSERT_TRUE(QDir().mkpath(LinuxPathFromWindows(companion)));
    // One answer only, for the single box expected.
    ModalHook::AnswerMessageBox(IDOK);
    ASSERT_TRUE(NotifyGridChange(pane.GetPropertyGrid(), CPipelinePane::ITEM_DIAMETER,
                                 COleVariant(static_cast<short>(36))));
    // The failed save does not stop the host from hearing about the change.
    EXPECT_EQ(owner.Messages(), Messages{kRecompute});
    ASSERT_TRUE(NotifyGridChange(pane.GetPropertyGrid(), CPipelinePane::ITEM_PORT_WIDTH, COleVariant(25.0)));
    // The second failing edit adds no second box.
    ASSERT_EQ(ModalHook::Shown().size(), 1u);
    EXPECT_EQ(ModalHook::Shown()[0].kind, MODAL_RECORD::MessageBox);
    EXPECT_NE(
        ModalHook::Shown()[0].text.Find(companion + " could not be written: Access to the file was denied."),
        -1)
        << ModalHook::Shown()[0].text.GetString();
    // Both edits are held in memory despite the failed saves.
    EXPECT_EQ(list.GetAt(0)->m_Diameter, 36);
    EXPECT_DOUBLE_EQ(list.GetAt(0)->m_PortCorridor, 25.0);
}

TEST_F(PipelinePaneFixture, ColoursReachTheSamplesOfTheirGroup)
{
    Start(false, {export1});
    CMyMFCPropertyGridCtrl& grid = pane.GetPropertyGrid();
    // A solid fill makes the corridor sample paint in its colour.
    ASSERT_TRUE(EditGridItem(grid, CPipelinePane::ITEM_CORRIDOR_FILL_STYLE, "Solid"));
    ASSERT_TRUE(EditGridItem(grid, CPipelinePane::ITEM_LINE_THICKNESS, "3"));
    ASSERT_TRUE(EditGridItem(grid, CPipelinePane::ITEM_LINE_COLOUR, "Green"));
    // The line colour shows only in the line group's sample, and the corridor colour only in the
    // corridor's.
    EXPECT_GT(GridValuePixels(grid, "Line Thickness", QColor(0, 255, 0)), 5);
    EXPECT_EQ(GridValuePixels(grid, "Fill Style", QColor(0, 255, 0)), 0);
    ASSERT_TRUE(EditGridItem(grid, CPipelinePane::ITEM_CORRIDOR_COLOUR, "Red"));
    EXPECT_GT(GridValuePixels(grid, "Fill Style", QColor(255, 0, 0)), 5);
    EXPECT_EQ(GridValuePixels(grid, "Line Thickness", QColor(255, 0, 0)), 0);
}

TEST_F(PipelinePaneFixture, TheAlarmValuesLockAgainAfterTheMinute)
{
    ASSERT_TRUE(CMFCPropertyGridPasswordProperty::SetPassword("pipe"));
    Start(true, {export1, kpFirst});
    EXPECT_EQ(pane.GetTitle(), "Pipeline Properties");
    EXPECT_EQ(GridGroupNames(pane.GetPropertyGrid()),
              (Strings{"Properties", "Line", "Corridor", "Anchor Cable Alarm", "Password"}));
    CMyMFCPropertyGridCtrl& grid = pane.GetPropertyGrid();
    // With the alarm flag set, the alarm values start locked, and an edit to them is refused.
    EXPECT_TRUE(Locked(CPipelinePane::ITEM_CLEARANCE));
    EXPECT_FALSE(EditGridItem(grid, CPipelinePane::ITEM_CLEARANCE, "30"));

    // The password comparison is case-sensitive, so "Pipe" leaves both values locked.
    EditGridItem(grid, CPipelinePane::ITEM_PASSWORD, "Pipe"); // wrong
    EXPECT_TRUE(Locked(CPipelinePane::ITEM_CLEARANCE));
    EXPECT_TRUE(Locked(CPipelinePane::ITEM_TOLERANCE));
    EditGridItem(grid, CPipelinePane::ITEM_PASSWORD, "pipe");
    EXPECT_FALSE(Locked(CPipelinePane::ITEM_CLEARANCE));
    EXPECT_FALSE(Locked(CPipelinePane::ITEM_TOLERANCE));
    owner.Clear();
    EXPECT_TRUE(EditGridItem(grid, CPipelinePane::ITEM_TOLERANCE, "12.5"));
    EXPECT_EQ(owner.Messages(), (Messages{kRecompute}));
    EXPECT_DOUBLE_EQ(list.GetAt(0)->m_Tolerance, 12.5);

    // The timer message is sent by hand instead of waiting out the minute.
    pane.SendMessage(WM_TIMER, CPipelinePane::UNLOCK_TIMER, 0);
    EXPECT_TRUE(Locked(CPipelinePane::ITEM_CLEARANCE));
    EXPECT_TRUE(Locked(CPipelinePane::ITEM_TOLERANCE));

    // Another file chosen before the minute is out: locked at once.
    EditGridItem(grid, CPipelinePane::ITEM_PASSWORD, "pipe");
    ChooseFile(1);
    EXPECT_TRUE(Locked(CPipelinePane::ITEM_TOLERANCE));
    pane.SendMessage(WM_TIMER, CPipelinePane::UNLOCK_TIMER, 0);

    // Without the alarm flag: three groups, no lock.
    CPipelinePane plain;
    // A second pane, with its own id and without the alarm flag, over the same list.
    ASSERT_TRUE(plain.Create(&owner, 32940, &list, false));
    EXPECT_EQ(GridGroupNames(plain.GetPropertyGrid()), (Strings{"Properties", "Line", "Corridor"}));
    EXPECT_EQ(FindGridItem(plain.GetPropertyGrid(), CPipelinePane::ITEM_PASSWORD), nullptr);
}

TEST_F(PipelinePaneFixture, TheTableFollowsTheDataOrder)
{
    Start(true, {export1, kpFirst});
    // export1 has no KP column, so the table has four headings.
    EXPECT_EQ(TableHeadings(pane.GetTable()), (Strings{"Easting", "Northing", "Range", "Bearing"}));
    const auto cells = TableCells(pane.GetTable());
    ASSERT_EQ(cells.size(), 3u);
    // Each row gives the range and bearing to the next point. From (1000, 2000) to (2000, 2000) is
    // 1000 m at 90°, and from there to (2000, 2500) is 500 m at 0°.
    EXPECT_EQ(cells[0], (Strings{"1000.000", "2000.000", "1000.00m", "90.0\xB0"}));
    EXPECT_EQ(cells[1], (Strings{"2000.000", "2000.000", "500.00m", "0.0\xB0"}));

    // The second file, read again KP first.
    ChooseFile(1);
    owner.Clear();
    EXPECT_TRUE(EditGridItem(pane.GetPropertyGrid(), CPipelinePane::ITEM_DATA_ORDER, "KP, Easting, Northing"));
    // A new data order reads the file again, so it posts both redraw messages and a recompute.
    EXPECT_EQ(owner.Messages(), (Messages{kRedraw, kRedrawVector, kRecompute}));
    EXPECT_TRUE(ReadBytes(Companion(*list.GetAt(1))).startsWith("Data Order = 1\r\n"));
    EXPECT_EQ(TableHeadings(pane.GetTable()), (Strings{"K.P.", "Easting", "Northing", "Range", "Bearing"}));
    // Read KP first, the first point is (500, 600) and the next is (500, 700): 100 m due north.
    EXPECT_EQ(TableCells(pane.GetTable())[0], (Strings{"0.500000", "500.000", "600.000", "100.00m", "0.0\xB0"}));

    // A text that is no data order: only the redraw and the recompute message.
    owner.Clear();
    EXPECT_TRUE(NotifyGridChange(pane.GetPropertyGrid(), CPipelinePane::ITEM_DATA_ORDER, COleVariant("KP only")));
    EXPECT_EQ(owner.Messages(), (Messages{kRedraw, kRedrawVector, kRecompute}));
    // Text that is no data order keeps the previous value of 1, yet still posts all three
    // messages.
    EXPECT_EQ(list.GetAt(1)->m_DataOrder, 1);

    // A row click centres the chart on the point.
    CRect row;
    // Row 1 is the second point, at northing 700.
    ASSERT_TRUE(pane.GetTable().GetItemRect(1, &row, LVIR_BOUNDS));
    owner.Clear();
    UserInput::ClickClient(&pane.GetTable(), row.left + 5, row.CenterPoint().y);
    ASSERT_EQ(owner.Messages().size(), 2u);
    EXPECT_DOUBLE_EQ(GetChartPoint()->y, 700.0);
}

TEST_F(PipelinePaneFixture, FilesAreAddedOnceAndRemovedWithTheHostTold)
{
    Start(true);
    EXPECT_EQ(GridGroupNames(pane.GetPropertyGrid()), (Strings{"No Files Selected"}));
    CString twin = export1;
    twin.MakeUpper();
    const CString unreadable = "C:\\Data\\nothing.csv";
    // Four names: export1, a file that does not exist, export1 in upper case, and kpFirst. Only
    // two are added, because the missing file is left out and the names are compared without
    // regard to case.
    ModalHook::AnswerFileDialog({export1, unreadable, twin, kpFirst});
    EXPECT_EQ(Click(IDC_ADD_PIPELINE_FILE, pane.GetAddButton()), (Messages{kRedraw, kRedrawVector, kRecompute}));
    // The newest modal is the file dialog itself, so neither the missing file nor the duplicate
    // raised a message box.
    EXPECT_EQ(ModalHook::Shown().back().caption, "Pipeline Files ....");
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list.GetAt(1)->m_FilePath, kpFirst);
    // The file list is rewritten with each file kept.
    EXPECT_EQ(ReadBytes(SettingsFile("Pipelines", "FLS")),
              QByteArray("[Pipelines]\r\nC:\\Data\\export1.csv\r\nC:\\Data\\kpfirst.csv\r\n"));
    // The file added last is selected.
    EXPECT_EQ(pane.GetFileCombo()->GetCurSel(), 1);

    // What the user sees: one window, the grid grey inside it, the newest file listed.
    EXPECT_EQ(FrameProbe::StrayTopLevels(&owner), std::vector<std::string>());
    const QImage frame = FrameProbe::GrabWindow(&owner);
    const QRect gridRect = FrameProbe::PaneRect(&pane.GetPropertyGrid());
    ASSERT_TRUE(frame.rect().contains(gridRect.center()));
    EXPECT_GT(FrameProbe::ContentPixels(frame, gridRect), 50);
    // Two rows, from kpFirst's two points.
    EXPECT_EQ(TableCells(pane.GetTable()).size(), 2u);

    EXPECT_EQ(Click(IDC_REMOVE_PIPELINE_FILE, pane.GetRemoveButton()),
              (Messages{kRedraw, kRedrawVector, kRecompute}));
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(pane.GetFileCombo()->GetCurSel(), 0);
    EXPECT_EQ(ReadBytes(SettingsFile("Pipelines", "FLS")),
              QByteArray("[Pipelines]\r\nC:\\Data\\export1.csv\r\n"));
    Click(IDC_REMOVE_PIPELINE_FILE, pane.GetRemoveButton());
    // Removing the last file returns the pane to its empty state.
    EXPECT_EQ(GridGroupNames(pane.GetPropertyGrid()), (Strings{"No Files Selected"}));
    EXPECT_TRUE(TableHeadings(pane.GetTable()).empty());
    // Remove with no files posts nothing.
    EXPECT_TRUE(Click(IDC_REMOVE_PIPELINE_FILE, pane.GetRemoveButton()).empty());

    // A cancelled dialog or no name: nothing changes.
    ModalHook::CancelFileDialog();
    EXPECT_TRUE(Click(IDC_ADD_PIPELINE_FILE, pane.GetAddButton()).empty());
    // A blank name raises a box, adds nothing and posts nothing.
    ModalHook::AnswerFileDialog({" "});
    ModalHook::AnswerMessageBox(IDOK);
    EXPECT_TRUE(Click(IDC_ADD_PIPELINE_FILE, pane.GetAddButton()).empty());
    EXPECT_EQ(ModalHook::Shown().back().text, "Requires a file name");
    EXPECT_EQ(list.GetSize(), 0);
}

// Files added and removed while the list's file list cannot be written are kept and told once.
TEST_F(PipelinePaneFixture, FileListsThatCannotBeWrittenAreToldOnce)
{
    Start(true);
    const CString third = WriteDataFile("third.csv", "3000,4000\r\n3500,4000\r\n");
    // The helper below writes to this path, so it must be the FLS file the list uses.
    ASSERT_EQ(CPipelineList::GetFileListPath(), SettingsFile("Pipelines", "FLS"));
    // Bundles what the shared helper needs: the host, both buttons, the list path, the list's
    // header line, and a way to count the files.
    const PANE_FILE_LIST files{owner, pane.GetAddButton(), pane.GetRemoveButton(), CPipelineList::GetFileListPath(),
                               "[Pipelines]\r\n", [this] { return list.GetSize(); }};
    ExpectFileListFailuresToldOnce(files, export1, kpFirst, third, Messages{kRedraw, kRedrawVector, kRecompute});
    // After the helper's adds and removes, two files remain and kpFirst is second.
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list.GetAt(1)->m_FilePath, kpFirst);
    EXPECT_EQ(pane.GetFileCombo()->GetCount(), 2);
}

// A value the "_PIPELINE" companion lost, in the user's order: the file listed, another value
// edited (each edit saves the companion), then the lost one set, exactly the value kept in its
// place or another, and the companion read again.
TEST_F(PipelinePaneFixture, AValueTheCompanionLostIsTheUsersOnceSetAfterAnUnrelatedEdit)
{
    Start(false, {export1});
    CPipeline& pipeline = *list.GetAt(0);
    const CString companion = Companion(pipeline);
    const struct
    {
        const char* what;
        const char* key;
        DWORD_PTR id;
        std::function<COleVariant(const CPipeline&)> typed; // from the file's values as read
        std::function<bool(const CPipeline&, const COleVariant&)> stored; // what was typed, read back
    } cases[] = {
        {"port width, exactly the value kept", "Port Corridor", CPipelinePane::ITEM_PORT_WIDTH,
         [](const CPipeline& p) { return COleVariant(p.m_PortCorridor); },
         [](const CPipeline& p, const COleVariant& typed) { return p.m_PortCorridor == typed.dblVal; }},
        {"shown, another value", "Use", CPipelinePane::ITEM_DISPLAY,
         [](const CPipeline& p) { return COleVariant(!p.m_Use); },
         [](const CPipeline& p, const COleVariant& typed) { return p.m_Use == (typed.boolVal != 0); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CConfigFile::ForgetLostValues();
        // A full save, then one key dropped and the settings reloaded, leaves only that key lost.
        // The grid is rebuilt from the reloaded values.
        ASSERT_TRUE(pipeline.SaveSettings());
        DropLine(companion, c.key);
        pipeline.LoadSettings();
        pane.InitPropList();
        ASSERT_TRUE(CConfigFile::IsLost(companion, c.key));

        // The unrelated edit saves the companion, but the lost key must stay absent.
        ASSERT_TRUE(NotifyGridChange(pane.GetPropertyGrid(), CPipelinePane::ITEM_DIAMETER,
                                     COleVariant(static_cast<short>(36)))); // an unrelated edit
        ExpectNotSet(companion, c.key);
        // The first case types back the value already kept; the second types the opposite display
        // flag.
        const COleVariant typed = c.typed(pipeline);
        ASSERT_TRUE(NotifyGridChange(pane.GetPropertyGrid(), c.id, typed));
        ExpectSetAsValue(companion, c.key);

        CConfigFile::ForgetLostValues();
        // Spoiling both values in memory means the reload has to bring them back from the file.
        pipeline.m_PortCorridor = -1.0;
        pipeline.m_Use = !pipeline.m_Use;
        pipeline.LoadSettings();
        EXPECT_TRUE(c.stored(pipeline, typed));
        // The unrelated diameter edit was saved as well.
        EXPECT_EQ(pipeline.m_Diameter, 36);
        EXPECT_FALSE(CConfigFile::IsLost(companion, c.key));
    }
}
