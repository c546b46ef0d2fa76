// The pipe route pane inside a host frame: a route file selected, cancelled and cleared through
// its buttons, its properties changed through the grid, and what the pane shows, what lands in
// the settings files and what the host hears after each.
#include "featureui/panes/PipeRoutePane.h"
#include "features/Pipeline.h"
#include "foundation/ConfigFile.h"
#include "outside/panes/PropertyGridItems.h"
#include "platform/core/Path.h"
#include "platform/core/WinApp.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ModalHook.h"
#include "testsupport/EventPump.h"
#include "testsupport/FrameProbe.h"
#include "testsupport/PaneProbes.h"
#include "testsupport/RecordingOwner.h"
#include "testsupport/UserInput.h"
#include "featureui/tests/PaneTestFiles.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using Messages = std::vector<POSTED_MESSAGE>;
using Strings = std::vector<std::string>;
using Rows = std::vector<Strings>;
// Messages are compared whole, as name and both parameters; these are the two redraws every
// property change, Select and Clear in these tests expect.
const POSTED_MESSAGE kRedraw{"UM_REDRAW_CHART", 0, 0};
const POSTED_MESSAGE kRedrawVector{"UM_REDRAW_VECTOR_DISPLAY", 0, 0};
// Chart first, then vector display: a test comparing owner.Messages() with this pair fails on a
// missing message, an extra one or the other order.
const Messages kRedrawPair{kRedraw, kRedrawVector};

// Makes the C:\Data folder first, as it need not exist yet, and returns the Windows path the
// pipeline loads; the QFile closes when it leaves scope, so the bytes are on disk before any load,
// and a failed open is reported but the path is still returned.
CString WriteFile(const char* name, const QByteArray& text)
{
    QDir().mkpath(LinuxPathFromWindows("C:\\Data"));
    const CString path = CString("C:\\Data\\") + name;
    QFile file(LinuxPathFromWindows(path));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

// The KP column of the table.
Strings KpColumn(const CListCtrl& table)
{
    // Built from TableCells, one entry per table row in row order; row.at(0) throws on a row
    // without cells rather than reading past it.
    Strings kps;
    for (const Strings& row : TableCells(table))
        kps.push_back(row.at(0));
    return kps;
}

// Members are built in declaration order, so the application object exists before the owner
// window, the pipeline and the pane, and they are destroyed in reverse, the pane before the
// pipeline it shows.
struct PipeRoutePaneFixture : ::testing::Test
{
    CWinApp app{"PipeRoutePaneTest"};
    CRecordingOwner owner;
    CPipeline pipeline;
    CPipeRoutePane pane;
    CString route; // easting, northing and a KP column that data order 0 leaves unread

    void SetUp() override
    {
        // Three points, 100 m east and then 100 m north: numbered KPs come out as 0.000, 0.100 and
        // 0.200, while the third column's 5.5, 5.4 and 5.3 are used only under an order with a KP
        // column.
        route = WriteFile("route.csv", "1000.0,2000.0,5.5\r\n1100.0,2000.0,5.4\r\n1100.0,2100.0,5.3\r\n");
        // The owner window must exist before Start creates the pane as its child.
        ASSERT_TRUE(owner.CreateOwner());
    }

    // Kept out of SetUp so that each test can load or change the pipeline first; the pane builds
    // its grid and table from the pipeline as it is when created.
    void Start()
    {
        ASSERT_TRUE(pane.Create(&owner, 33120, &pipeline));
        // Later tests click this button, so a pane created without it stops the test here rather
        // than crashing in Click.
        ASSERT_NE(pane.GetClearButton(), nullptr);
        pane.ShowPane(TRUE, FALSE, FALSE);
        // Events from creating and showing the pane are delivered and then the owner's record
        // cleared, so a test's first comparison sees only what its own action sent.
        Pump();
        owner.Clear();
    }

    // Goes through NotifyGridChange, the path a grid edit takes; the owner is cleared first so the
    // result holds only what this one change made the host hear, and an item not found is reported
    // with its id.
    Messages Change(DWORD_PTR id, const COleVariant& value)
    {
        owner.Clear();
        EXPECT_TRUE(NotifyGridChange(pane.GetPropertyGrid(), id, value)) << "item " << id;
        return owner.Messages();
    }

    // Both press and release are sent at (5, 5), inside the button, so it sees a whole click; the
    // messages returned are only those heard since the clear.
    Messages Click(CColourButton* button)
    {
        owner.Clear();
        button->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        button->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        return owner.Messages();
    }

    // The item with the data word; the file name by its place, as the groups share its word 0.
    CMFCPropertyGridProperty* Item(DWORD_PTR id)
    {
        CMyMFCPropertyGridCtrl& grid = pane.GetPropertyGrid();
        // Every other item is found by its data word.
        if (id != CPipeRoutePane::ITEM_FILE_NAME)
            return FindGridItem(grid, id);
        // The first sub-item of the first group; null while the grid holds no groups yet.
        return grid.GetPropertyCount() > 0 ? grid.GetProperty(0)->GetSubItem(0) : nullptr;
    }

    CString Shown(DWORD_PTR id)
    {
        const CMFCPropertyGridProperty* item = Item(id);
        // The text "(no item)" keeps a missing item apart from an empty shown value, which an
        // empty pipeline's file name is expected to be.
        return item != nullptr ? pane.GetPropertyGrid().GetShownValue(item) : CString("(no item)");
    }

    bool ShownVisible(DWORD_PTR id)
    {
        // Uses FindGridItem directly, so the file name cannot be asked this way; an item that is
        // not found reads as hidden.
        const CMFCPropertyGridProperty* item = FindGridItem(pane.GetPropertyGrid(), id);
        return item != nullptr && pane.GetPropertyGrid().IsShownVisible(item);
    }
};
} // namespace

TEST_F(PipeRoutePaneFixture, ALoadedRouteShowsItsGridAndEveryPointInTheFrame)
{
    ASSERT_TRUE(pipeline.Load(route));
    Start();
    EXPECT_EQ(pane.GetTitle(), "Pipe Route");
    EXPECT_EQ(GridGroupNames(pane.GetPropertyGrid()),
              (Strings{"Pipe Route File", "Properties", "Line", "K.P."}));
    EXPECT_EQ(Shown(CPipeRoutePane::ITEM_FILE_NAME), "route");
    EXPECT_EQ(Shown(CPipeRoutePane::ITEM_DATA_ORDER), "Easting, Northing");
    EXPECT_TRUE(ShownVisible(CPipeRoutePane::ITEM_START_KP));
    EXPECT_TRUE(ShownVisible(CPipeRoutePane::ITEM_INCREASING_KP));

    EXPECT_EQ(TableHeadings(pane.GetTable()), (Strings{"K.P.", "Easting", "Northing", "Range", "Bearing"}));
    // Range and bearing run from each point to the next: 100 m east gives 90.0 degrees, 100 m
    // north gives 0.0 degrees, and the last point, with no next one, shows 0.00m.
    EXPECT_EQ(TableCells(pane.GetTable()), (Rows{{"0.000000", "1000.000", "2000.000", "100.00m", "90.0\xB0"},
                                                 {"0.100000", "1100.000", "2000.000", "100.00m", "0.0\xB0"},
                                                 {"0.200000", "1100.000", "2100.000", "0.00m", "0.0\xB0"}}));

    // What a user sees: one window; Select on the left and Clear on the right above the grid,
    // the grid 20 rows tall and the table with its rows below it.
    Pump();
    // The pane, its buttons, grid and table all sit inside the owner window: no window of their
    // own.
    EXPECT_EQ(FrameProbe::StrayTopLevels(&owner), Strings());
    const QImage frame = FrameProbe::GrabWindow(&owner);
    const QRect select = FrameProbe::PaneRect(pane.GetSelectButton());
    const QRect clear = FrameProbe::PaneRect(pane.GetClearButton());
    const QRect grid = FrameProbe::PaneRect(&pane.GetPropertyGrid());
    const QRect table = FrameProbe::PaneRect(&pane.GetTable());
    ASSERT_FALSE(select.isEmpty());
    ASSERT_FALSE(table.isEmpty()) << "the table is hidden";
    EXPECT_EQ(select.height(), 30);
    EXPECT_EQ(select.top(), clear.top());
    EXPECT_LT(select.right(), clear.left());
    // Bottom plus one: the grid starts on the first pixel row below the buttons, with no gap.
    EXPECT_EQ(grid.top(), select.bottom() + 1);
    EXPECT_EQ(grid.height(), CPipeRoutePane::GRID_ROWS * pane.GetPropertyGrid().GetRowHeight());
    EXPECT_EQ(table.top(), grid.bottom() + 1);
    EXPECT_GT(FrameProbe::ContentPixels(frame, select), 20) << "the button's caption";
    EXPECT_GT(FrameProbe::ContentPixels(frame, table), 50) << "the table's rows";
    EXPECT_EQ(frame.pixelColor(table.bottomRight() - QPoint(4, 4)), QColor(0xD6, 0xD6, 0xD6));
}

TEST_F(PipeRoutePaneFixture, AnEmptyPipelineShowsTheColumnsWithoutRows)
{
    Start();
    EXPECT_EQ(Shown(CPipeRoutePane::ITEM_FILE_NAME), "");
    EXPECT_EQ(TableHeadings(pane.GetTable()), (Strings{"K.P.", "Easting", "Northing", "Range", "Bearing"}));
    EXPECT_EQ(pane.GetTable().GetItemCount(), 0);
}

TEST_F(PipeRoutePaneFixture, DataOrdersWithAKpColumnHideTheKpNumberingWithoutRebuildingTheGrid)
{
    ASSERT_TRUE(pipeline.Load(route));
    Start();
    CMyMFCPropertyGridCtrl& grid = pane.GetPropertyGrid();
    const CMFCPropertyGridProperty* startKp = FindGridItem(grid, CPipeRoutePane::ITEM_START_KP);
    const CMFCPropertyGridProperty* increasing = FindGridItem(grid, CPipeRoutePane::ITEM_INCREASING_KP);

    // The user drops the list down in the grid and picks the order.
    auto* tree = grid.GetWidget()->findChild<QTreeWidget*>();
    ASSERT_NE(tree, nullptr);
    const QList<QTreeWidgetItem*> rows =
        tree->findItems("Data Order", Qt::MatchExactly | Qt::MatchRecursive, 0);
    ASSERT_EQ(rows.size(), 1);
    tree->scrollToItem(rows.front());
    Pump();
    const QRect row = tree->visualItemRect(rows.front());
    // Twenty pixels into the value column at the row's middle, mapped from the viewport to the
    // grid widget, as DoubleClickClient takes the grid's client coordinates.
    const QPoint value(tree->header()->sectionPosition(1) + 20, row.center().y());
    const QPoint inGrid = tree->viewport()->mapTo(grid.GetWidget(), value);
    UserInput::DoubleClickClient(&grid, inGrid.x(), inGrid.y());
    Pump();
    // The drop-down editor opens as a child of the tree's viewport.
    QComboBox* combo = tree->viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr) << "no drop-down opened on the data order";
    owner.Clear();
    // The pick applies as it is made: no Enter, no click on another row.
    ASSERT_TRUE(UserInput::PickFromDropDown(combo, "Easting, Northing, KP"));
    Pump();
    // One pick gives exactly one redraw pair.
    EXPECT_EQ(owner.Messages(), kRedrawPair);

    EXPECT_EQ(pipeline.m_DataOrder, PIPELINE_EASTING_NORTHING_KP);
    // The data order is the first line of the route's settings file after the save.
    EXPECT_TRUE(ReadBytes(SettingsFile("route_PIPELINE")).startsWith("Data Order = 2\r\n"));
    EXPECT_EQ(KpColumn(pane.GetTable()), (Strings{"5.500000", "5.400000", "5.300000"}))
        << "the file's own KPs";
    EXPECT_FALSE(ShownVisible(CPipeRoutePane::ITEM_START_KP));
    EXPECT_FALSE(ShownVisible(CPipeRoutePane::ITEM_INCREASING_KP));
    EXPECT_TRUE(ShownVisible(CPipeRoutePane::ITEM_LABEL_KPS));

    // "KP, Easting, Northing" reads the first column as the KP.
    ASSERT_TRUE(EditGridItem(grid, CPipeRoutePane::ITEM_DATA_ORDER, "KP, Easting, Northing"));
    // The first column 1000.0 is now the KP, 2000.0 the easting and 5.5 the northing; the next
    // point is at 2000.0, 5.4, so its range is 0.10m and its bearing 180.0 degrees, due south.
    EXPECT_EQ(TableCells(pane.GetTable()).at(0),
              (Strings{"1000.000000", "2000.000", "5.500", "0.10m", "180.0\xB0"}));
    EXPECT_FALSE(ShownVisible(CPipeRoutePane::ITEM_START_KP));

    // Back to numbered KPs: the same items show again.
    ASSERT_TRUE(EditGridItem(grid, CPipeRoutePane::ITEM_DATA_ORDER, "Easting, Northing"));
    // The same pointers: the KP numbering items were hidden and shown again, not deleted and
    // rebuilt.
    EXPECT_EQ(FindGridItem(grid, CPipeRoutePane::ITEM_START_KP), startKp);
    EXPECT_EQ(FindGridItem(grid, CPipeRoutePane::ITEM_INCREASING_KP), increasing);
    EXPECT_TRUE(ShownVisible(CPipeRoutePane::ITEM_START_KP));
    EXPECT_TRUE(ShownVisible(CPipeRoutePane::ITEM_INCREASING_KP));
    EXPECT_EQ(KpColumn(pane.GetTable()), (Strings{"0.000000", "0.100000", "0.200000"}));
}

TEST_F(PipeRoutePaneFixture, EachPropertyIsStoredSavedAndRedrawn)
{
    ASSERT_TRUE(pipeline.Load(route));
    Start();
    const CString settings = SettingsFile("route_PIPELINE");
    struct Case
    {
        const char* what;
        DWORD_PTR id;
        COleVariant value;
        const char* line; // a line the settings file holds afterwards
        Strings kps;      // the KP column afterwards
    };
    const Strings numbered{"0.000000", "0.100000", "0.200000"};
    // Cases run in order, each on top of the one before: the thickness line still carries the
    // colour 65280, which is 0x00FF00, and the KP column keeps start 10 and decreasing KPs once
    // they are set.
    const std::vector<Case> cases = {
        {"display off", CPipeRoutePane::ITEM_DISPLAY, COleVariant(false), "Use = 0\r\n", numbered},
        {"colour", CPipeRoutePane::ITEM_COLOUR, COleVariant(static_cast<long>(0x00FF00)),
         "Pipeline Pen = 65280, ", numbered},
        {"thickness", CPipeRoutePane::ITEM_LINE_THICKNESS, COleVariant(static_cast<short>(4)),
         "Pipeline Pen = 65280, 0, 4, ", numbered},
        {"start KP",
         CPipeRoutePane::ITEM_START_KP,
         COleVariant(10.0),
         "Start KP = 10.000\r\n",
         {"10.000000", "10.100000", "10.200000"}},
        {"decreasing KPs",
         CPipeRoutePane::ITEM_INCREASING_KP,
         COleVariant(false),
         "Increasing KPs = 0\r\n",
         {"10.000000", "9.900000", "9.800000"}},
        {"KP interval",
         CPipeRoutePane::ITEM_KP_INTERVAL,
         COleVariant(0.05),
         "KP Interval = 0.050\r\n",
         {"10.000000", "9.900000", "9.800000"}},
        {"label KPs off",
         CPipeRoutePane::ITEM_LABEL_KPS,
         COleVariant(false),
         "Label KPs = 0\r\n",
         {"10.000000", "9.900000", "9.800000"}},
    };
    // Each change must redraw, save the file and rebuild the table before the next case runs.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Change(c.id, c.value), kRedrawPair);
        const QByteArray written = ReadBytes(settings);
        EXPECT_TRUE(written.contains(c.line)) << written.constData();
        EXPECT_EQ(KpColumn(pane.GetTable()), c.kps);
    }
    EXPECT_FALSE(pipeline.m_Use);
    EXPECT_EQ(pipeline.m_PipelinePen.Colour, 0x00FF00u);
    EXPECT_EQ(pipeline.m_PipelinePen.nThickness, 4);
    EXPECT_EQ(static_cast<CMFCPropertyGridSampleProperty*>(
                  FindGridItem(pane.GetPropertyGrid(), CPipeRoutePane::ITEM_LINE_THICKNESS))
                  ->GetColour(),
              0x00FF00u)
        << "the thickness sample follows the colour";
    // Labels were turned off in the last case, which leaves no listing.
    EXPECT_EQ(pipeline.m_KPListing.GetSize(), 0);

    // Labels on again: the listing is built every 50 m along the 200 m line.
    EXPECT_EQ(Change(CPipeRoutePane::ITEM_LABEL_KPS, COleVariant(true)), kRedrawPair);
    EXPECT_GE(pipeline.m_KPListing.GetSize(), 3);

    // The file name is shown only: its change does nothing.
    CMFCPropertyGridProperty* name = Item(CPipeRoutePane::ITEM_FILE_NAME);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name->GetName(), "File Name");
    EXPECT_FALSE(name->IsAllowEdit());
    owner.Clear();
    // The value is set and the change notified as an edit would, yet the host hears nothing and
    // the pipeline keeps its path.
    name->SetValue(COleVariant("other"));
    pane.GetPropertyGrid().OnPropertyChanged(name);
    EXPECT_EQ(owner.Messages(), Messages());
    EXPECT_EQ(pipeline.m_FilePath, route);
}

TEST_F(PipeRoutePaneFixture, IncreasingKpReversesTheKpColumnOfAFileWithoutKps)
{
    pipeline.Load(route);
    // Set and computed before Start so the pane opens on KPs starting at 0.2; with KPs decreasing
    // the first point keeps 0.2 and each 100 m takes 0.1 off, ending at 0.000.
    pipeline.m_StartKP = 0.2;
    pipeline.ComputeKps();
    Start();
    EXPECT_EQ(KpColumn(pane.GetTable()), (Strings{"0.200000", "0.300000", "0.400000"}));
    EXPECT_EQ(Change(CPipeRoutePane::ITEM_INCREASING_KP, COleVariant(false)), kRedrawPair);
    EXPECT_EQ(KpColumn(pane.GetTable()), (Strings{"0.200000", "0.100000", "0.000000"}));
}

TEST_F(PipeRoutePaneFixture, SelectLoadsTheChosenFileAndACancelStillSavesAndRefreshes)
{
    ASSERT_TRUE(pipeline.Load(route));
    Start();
    const CString active = SettingsFile("Active Pipeline");
    // Removed so that what the file holds afterwards can only have been written by this Select.
    QFile::remove(LinuxPathFromWindows(active));

    ModalHook::CancelFileDialog();
    // Even a cancelled file dialog still writes the active path of the route shown and redraws.
    EXPECT_EQ(Click(pane.GetSelectButton()), kRedrawPair);
    const MODAL_RECORD& dialog = ModalHook::Shown().back();
    EXPECT_EQ(dialog.kind, MODAL_RECORD::FileDialog);
    EXPECT_EQ(dialog.caption, "Pipe Route");
    EXPECT_EQ(
        dialog.text,
        "CSV Files (*.csv)|*.csv|Text Files (*.txt)|*.txt|Data Files (*.dat)|*.dat|All Files (*.*)|*.*||");
    EXPECT_TRUE(dialog.open);
    // The mask checks both that these two flags are set and that several files cannot be chosen at
    // once.
    EXPECT_EQ(dialog.flags & (OFN_HIDEREADONLY | OFN_EXPLORER | OFN_ALLOWMULTISELECT),
              OFN_HIDEREADONLY | OFN_EXPLORER);
    EXPECT_EQ(ReadBytes(active), QByteArray("Path = C:\\Data\\route.csv\r\n"));
    EXPECT_EQ(pane.GetTable().GetItemCount(), 3);

    // A chosen name is trimmed before it is loaded.
    const CString other = WriteFile("other.txt", "0,0\r\n500000.0,6000000.0\r\n500000.0,6000050.0\r\n");
    // Spaces on both sides of the path; the loaded path must equal it without them.
    ModalHook::AnswerFileDialog({" " + other + " "});
    EXPECT_EQ(Click(pane.GetSelectButton()), kRedrawPair);
    EXPECT_EQ(pipeline.m_FilePath, other);
    EXPECT_EQ(Shown(CPipeRoutePane::ITEM_FILE_NAME), "other");
    // Two rows 50 m apart going north, so the first has a range of 50.00m and a bearing of 0.0
    // degrees.
    EXPECT_EQ(TableCells(pane.GetTable()),
              (Rows{{"0.000000", "500000.000", "6000000.000", "50.00m", "0.0\xB0"},
                    {"0.050000", "500000.000", "6000050.000", "0.00m", "0.0\xB0"}}));
    EXPECT_EQ(ReadBytes(active), QByteArray("Path = C:\\Data\\other.txt\r\n"));

    // A file that cannot be read: the pane shows what the load left, a name and no points.
    ModalHook::AnswerFileDialog({"C:\\Data\\missing.csv"});
    // The load of a missing file still redraws; the name shown is the file's name without folder
    // or extension.
    EXPECT_EQ(Click(pane.GetSelectButton()), kRedrawPair);
    EXPECT_EQ(Shown(CPipeRoutePane::ITEM_FILE_NAME), "missing");
    EXPECT_EQ(pane.GetTable().GetItemCount(), 0);
    EXPECT_EQ(FrameProbe::StrayTopLevels(&owner), Strings());
}

TEST_F(PipeRoutePaneFixture, ClearEmptiesThePipelineAndTheActivePath)
{
    ASSERT_TRUE(pipeline.Load(route));
    pipeline.m_LabelKPs = true;
    pipeline.m_KPInterval = 0.1;
    // The listing is built before the pane starts so the test can see Clear empty it.
    pipeline.BuildKpListing();
    ASSERT_GT(pipeline.m_KPListing.GetSize(), 0);
    Start();
    EXPECT_EQ(Click(pane.GetClearButton()), kRedrawPair);
    EXPECT_TRUE(pipeline.m_FilePath.IsEmpty());
    EXPECT_EQ(pipeline.GetSize(), 0);
    EXPECT_EQ(pipeline.m_KPListing.GetSize(), 0);
    // The active file keeps its key, with an empty path.
    EXPECT_EQ(ReadBytes(SettingsFile("Active Pipeline")), QByteArray("Path = \r\n"));
    EXPECT_EQ(Shown(CPipeRoutePane::ITEM_FILE_NAME), "");
    EXPECT_EQ(pane.GetTable().GetItemCount(), 0);
    EXPECT_EQ(TableHeadings(pane.GetTable()).size(), 5u);
}

// The file that names the pipeline for the next start cannot be written (a folder stands where
// its new copy is made): a pipeline chosen or cleared is not taken, so the pane, the chart and
// the next start all keep the pipeline shown; each choice tells the user the file and why, and
// the old file keeps its bytes.
TEST_F(PipeRoutePaneFixture, ChoicesWhoseActivePathCannotBeWrittenKeepThePipelineShown)
{
    ASSERT_TRUE(pipeline.Load(route));
    Start();
    // A first Select writes the active file, so its bytes before the blocked choices are known.
    ModalHook::AnswerFileDialog({route});
    Click(pane.GetSelectButton());
    const CString active = SettingsFile("Active Pipeline");
    const QByteArray old = ReadBytes(active);
    ASSERT_EQ(old, QByteArray("Path = C:\\Data\\route.csv\r\n"));
    const QString blocker = LinuxPathFromWindows(active) + ".new~";
    // A folder under the name the writer gives its new copy makes the rewrite fail for any user.
    ASSERT_TRUE(QDir().mkpath(blocker));
    const CString other = WriteFile("other.txt", "0,0\r\n500000.0,6000000.0\r\n500000.0,6000050.0\r\n");
    const INT_PTR points = pipeline.GetSize();

    // Earlier records are cleared so Shown holds only what the two blocked choices open.
    ModalHook::Reset();
    ModalHook::AnswerFileDialog({other});
    // One message box answer for each choice, given before the click that shows it.
    ModalHook::AnswerMessageBox(IDOK);
    EXPECT_TRUE(Click(pane.GetSelectButton()).empty()) << "nothing to redraw";
    ModalHook::AnswerMessageBox(IDOK);
    EXPECT_TRUE(Click(pane.GetClearButton()).empty());
    EXPECT_EQ(pipeline.m_FilePath, route);
    EXPECT_EQ(pipeline.GetSize(), points);
    EXPECT_EQ(Shown(CPipeRoutePane::ITEM_FILE_NAME), "route");
    EXPECT_EQ(ReadBytes(active), old);
    int told = 0;
    for (const MODAL_RECORD& r : ModalHook::Shown())
    {
        if (r.kind != MODAL_RECORD::MessageBox)
            continue;
        ++told;
        EXPECT_NE(r.text.Find(active + " could not be written: Access to the file was denied."), -1)
            << r.text.GetString();
        // Each message also tells the user that nothing changed.
        EXPECT_NE(r.text.Find(kSaveFailureNothingChanged), -1) << r.text.GetString();
    }
    EXPECT_EQ(told, 2) << "each choice is told";

    // With the folder gone the same choice goes through: redraw, new path and new file.
    ASSERT_TRUE(QDir(blocker).removeRecursively());
    ModalHook::AnswerFileDialog({other});
    EXPECT_EQ(Click(pane.GetSelectButton()), kRedrawPair);
    EXPECT_EQ(pipeline.m_FilePath, other);
    EXPECT_EQ(ReadBytes(active), QByteArray("Path = C:\\Data\\other.txt\r\n"));
}

// A value the pipe route's settings file lost, in the user's order: the route loaded, another
// value edited (each edit saves the file), then the lost one set, exactly the value kept in its
// place or another, and the file read again.
TEST_F(PipeRoutePaneFixture, AValueTheFileLostIsTheUsersOnceSetAfterAnUnrelatedEdit)
{
    ASSERT_TRUE(pipeline.Load(route));
    Start();
    const CString settings = SettingsFile("route_PIPELINE");
    const struct
    {
        const char* what;
        const char* key;
        DWORD_PTR id;
        std::function<COleVariant(const CPipeline&)> typed; // from the file's values as read
        std::function<bool(const CPipeline&, const COleVariant&)> stored; // what was typed, read back
    } cases[] = {
        {"KP labels, exactly the value kept", "Label KPs", CPipeRoutePane::ITEM_LABEL_KPS,
         [](const CPipeline& p) { return COleVariant(p.m_LabelKPs); },
         [](const CPipeline& p, const COleVariant& typed) { return p.m_LabelKPs == (typed.boolVal != 0); }},
        {"start KP, another value", "Start KP", CPipeRoutePane::ITEM_START_KP,
         [](const CPipeline& p) { return COleVariant(p.m_StartKP + 2.0); },
         [](const CPipeline& p, const COleVariant& typed) { return p.m_StartKP == typed.dblVal; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Lost marks from the case before are forgotten so each case starts from a whole file.
        CConfigFile::ForgetLostValues();
        // The whole file is saved, the key's line dropped and the file read back, so the key is
        // marked as lost.
        ASSERT_TRUE(pipeline.SaveSettings());
        DropLine(settings, c.key);
        pipeline.LoadSettings();
        ASSERT_TRUE(CConfigFile::IsLost(settings, c.key));

        // Turning the display off saves the file while the lost key must stay written as not set.
        Change(CPipeRoutePane::ITEM_DISPLAY, COleVariant(false)); // an unrelated edit
        ExpectNotSet(settings, c.key);
        // Taken from the values as loaded: the label setting as it is, the start KP 2.0 above it.
        const COleVariant typed = c.typed(pipeline);
        Change(c.id, typed);
        ExpectSetAsValue(settings, c.key);

        // The lost marks are forgotten and the fields changed, so only the file can bring back the
        // typed value; the display left off by the unrelated edit must come back too.
        CConfigFile::ForgetLostValues();
        pipeline.m_LabelKPs = !pipeline.m_LabelKPs;
        pipeline.m_StartKP = -1.0;
        pipeline.m_Use = true;
        pipeline.LoadSettings();
        EXPECT_TRUE(c.stored(pipeline, typed));
        EXPECT_FALSE(pipeline.m_Use);
        EXPECT_FALSE(CConfigFile::IsLost(settings, c.key));
    }
}
