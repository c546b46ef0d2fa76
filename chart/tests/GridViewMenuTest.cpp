// The chart's right-button menus through a user's right clicks on a view in its frame, the
// menus and the point editor answered through the modal hook: points edited, deleted and
// inserted and their files read back, the bearing line's menu and its owner-drawn items, the
// tracking menu of a large waypoint file, and the empty chart's menu.
#include "ChartWindowFixture.h"

#include "chart/objects/EblList.h"
#include "featureui/dialogs/EditPointDlg.h"
#include "features/Barge.h"
#include "features/BoundaryList.h"
#include "features/GridWaypointList.h"
#include "features/RouteList.h"
#include "features/Template.h"
#include "foundation/ConfigFile.h"
#include "foundation/Folders.h"
#include "platform/core/Path.h"
#include "platform/ui/ModalHook.h"
#include "testsupport/ModalRecords.h"
#include "testsupport/UserInput.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Each test queues its answers through ModalHook before the right click that brings up the menu or
// dialog they answer, and checks what the view posted to its owner through Posted().
class GridViewMenu : public ChartWindow::ChartEditFixture
{
protected:
    // p is in the view's client coordinates, as RightClickClient takes them.
    void RightClick(POINT p) { UserInput::RightClickClient(view, p.x, p.y); }
    // "Workboat", heading north, with one leg at (50, 40) m from the origin, handed to the view:
    // a right-click on the leg offers the declutter choice.
    void GiveVessel(CBarge& vessel)
    {
        // The name ties the vessel to its settings file: a CBarge given only "Workboat" loads the
        // same file back in the declutter tests.
        vessel.m_Name = "Workboat";
        vessel.m_Heading = 0.0;
        TrackingPointDef leg;
        leg.Name = "Leg 1";
        leg.SetEnabled(true);
        // The leg sits 50 m east and 40 m north of the origin, which is why the declutter tests
        // click At(50, 40).
        leg.Position = tagXY{ChartWindow::kOriginE + 50.0, ChartWindow::kOriginN + 40.0};
        vessel.m_Legs.AddPoint(leg);
        view->SetVessel(&vessel, nullptr);
    }
    // A bearing line across the origin, 400 m long, in the list.
    static CEBL* AddLine(CEBLList& lines)
    {
        auto* line = new CEBL;
        // The line is given the addresses of the list's gridMode and greatCircle flags rather than
        // copies of their values.
        line->Reset(nullptr, &lines.gridMode, &lines.greatCircle);
        line->startX = ChartWindow::kOriginE - 200.0;
        line->startY = ChartWindow::kOriginN;
        line->endX = ChartWindow::kOriginE + 200.0;
        line->endY = ChartWindow::kOriginN;
        // Update runs after both ends are set, so whatever the line works out from its ends is
        // ready before it joins the list.
        line->Update();
        lines.Add(line);
        return line;
    }
    // The point editor answered: texts typed into fields, then a button.
    static void AnswerEditor(std::vector<std::pair<int, const char*>> texts, UINT button)
    {
        // The button is clicked through WM_COMMAND so the editor's own handler acts on it; the
        // value handed back to the hook is IDCANCEL whichever button was clicked.
        ModalHook::AnswerDialog(IDD_EDIT_POINT, [texts, button](CDialog* d) {
            // Fields are filled in the order given; an empty text clears a field, and a cleared
            // radius reads back as 0.0.
            for (const auto& t : texts)
                d->SetDlgItemText(t.first, t.second);
            d->SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
            return static_cast<INT_PTR>(IDCANCEL);
        });
    }
    static QByteArray FileBytes(const CString& path)
    {
        QFile f(LinuxPathFromWindows(path));
        // A file that cannot be opened gives an empty array, so a missing file and an empty one
        // compare equal.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static CString LastMenu()
    {
        // Walks the records from newest to oldest and returns the text of the most recent menu, or
        // an empty string if no menu was shown.
        for (auto it = ModalHook::Shown().rbegin(); it != ModalHook::Shown().rend(); ++it)
            if (it->kind == MODAL_RECORD::Menu)
                return it->text;
        return CString();
    }
};

const POSTED_MESSAGE kRedraw{"UM_REDRAW_VECTOR_DISPLAY", 0, 0};
POSTED_MESSAGE Updated(int type)
{
    // The feature type travels in WPARAM; LPARAM is always 0.
    return {"UM_FEATURE_UPDATE", static_cast<WPARAM>(type), 0};
}
} // namespace

TEST_F(GridViewMenu, WaypointsAreEditedOrDeletedAndTheirFileWritten)
{
    auto* file = new CGridWaypoint;
    file->m_FilePath = PathOf("Targets.txt");
    file->m_DataOrder = 9; // name, height and radius
    file->Add(GridWaypointDef{ChartWindow::kOriginE, ChartWindow::kOriginN, 1.0, "Buoy", 5.0});
    file->Add(GridWaypointDef{ChartWindow::kOriginE + 200.0, ChartWindow::kOriginN, 0.0, "Wreck", 0.0});
    CGridWaypointList list;
    list.Add(file);
    view->SetWaypointList(&list);

    // Northing is left alone, so it must read back unchanged while label, easting and height take
    // the typed values and the cleared radius becomes 0.
    AnswerEditor({{IDC_EDIT_POINT_LABEL, "Buoy 2"},
                  {IDC_EDIT_POINT_EASTING, "1010.5"},
                  {IDC_EDIT_POINT_HEIGHT, "-3.5"},
                  {IDC_EDIT_POINT_RADIUS, ""}},
                 IDOK);
    // The click lands on "Buoy", the point at the origin.
    RightClick(At(0, 0));
    EXPECT_EQ(Posted(), ChartWindow::Messages{Updated(FEATURE_WAYPOINT)});
    {
        CGridWaypoint read;
        // The file is read into a fresh object, so the checks cover what reached the disk and not
        // the list in memory.
        ASSERT_TRUE(read.Load(file->m_FilePath));
        ASSERT_EQ(read.GetSize(), 2);
        EXPECT_EQ(std::string(read[0].Name), "Buoy 2");
        EXPECT_EQ(read[0].Easting, 1010.5);
        EXPECT_EQ(read[0].Northing, ChartWindow::kOriginN);
        EXPECT_EQ(read[0].Height, -3.5);
        EXPECT_EQ(read[0].Radius, 0.0);
    }

    AnswerEditor({}, IDC_EDIT_POINT_DELETE);
    // The click lands on "Wreck", 200 m east; Delete removes it and the file is rewritten with one
    // point.
    RightClick(At(200, 0));
    EXPECT_EQ(Posted(), ChartWindow::Messages{Updated(FEATURE_WAYPOINT)});
    CGridWaypoint read;
    ASSERT_TRUE(read.Load(file->m_FilePath));
    ASSERT_EQ(read.GetSize(), 1);
    EXPECT_EQ(std::string(read[0].Name), "Buoy 2");

    // Cancel keeps the point, and the file is written as it stands.
    AnswerEditor({{IDC_EDIT_POINT_EASTING, "1.0"}}, IDCANCEL);
    // The click aims at where the edited point now lies; the editor is cancelled after typing a
    // new easting.
    RightClick(At(10.5, 0));
    EXPECT_EQ(file->GetAt(0).Easting, 1010.5);
    // No answer is left queued, which shows the editor did open for the cancelled edit.
    EXPECT_EQ(ModalHook::PendingAnswers(), 0u);
}

TEST_F(GridViewMenu, InsertsOnARouteLegAndABoundaryEdgeAreSaved)
{
    auto* route = new CRoute;
    route->LoadStatus(PathOf("Lay.rte"));
    RouteDef a, b;
    a.Position = tagXY{ChartWindow::kOriginE - 200.0, ChartWindow::kOriginN};
    a.Name = "A";
    b.Position = tagXY{ChartWindow::kOriginE + 200.0, ChartWindow::kOriginN};
    b.Name = "B";
    route->AppendPoint(a);
    route->AppendPoint(b);
    CRouteList routes;
    routes.Add(route);
    view->SetRouteList(&routes);

    // Item 0 is the answer that closes the menu without a choice.
    ModalHook::AnswerMenu(0); // dismissed: nothing changes
    RightClick(At(0, 0));
    EXPECT_EQ(route->GetSize(), 2);
    EXPECT_TRUE(Posted().empty());

    // Item 1 inserts a point at the click on the leg from A to B.
    ModalHook::AnswerMenu(1);
    RightClick(At(0, 0));
    EXPECT_EQ(Posted(), ChartWindow::Messages{Updated(FEATURE_ROUTE)});
    {
        CRoute read;
        ASSERT_TRUE(read.Load(route->m_FilePath));
        ASSERT_EQ(read.GetSize(), 3);
        EXPECT_NEAR(read[1].Position.x, ChartWindow::kOriginE, 1.0);
        // A is 200 m west of the origin and the new point sits at the origin, so the first leg
        // reads 200 m, within 1 m.
        EXPECT_NEAR(read[0].Leg.Length, 200.0, 1.0);
    }

    auto* boundary = new CBoundary;
    boundary->LoadStatus(PathOf("Site.bnd"));
    boundary->Add(tagXY{ChartWindow::kOriginE - 100.0, ChartWindow::kOriginN + 150.0});
    boundary->Add(tagXY{ChartWindow::kOriginE + 100.0, ChartWindow::kOriginN + 150.0});
    CBoundaryList boundaries;
    boundaries.Add(boundary);
    view->SetBoundaryList(&boundaries);
    ModalHook::AnswerMenu(1);
    // The click falls on the edge joining the two corners, 150 m north, halfway between them; the
    // new point goes between them.
    RightClick(At(0, 150));
    EXPECT_EQ(Posted(), ChartWindow::Messages{Updated(FEATURE_BOUNDARY)});
    CBoundary read;
    ASSERT_TRUE(read.Load(boundary->m_FilePath));
    ASSERT_EQ(read.GetSize(), 3);
    EXPECT_NEAR(read[1].x, ChartWindow::kOriginE, 1.0);
    EXPECT_NEAR(read[1].y, ChartWindow::kOriginN + 150.0, 1.0);
}

TEST_F(GridViewMenu, BearingLineMenuSetsColourAndStyleAndAlwaysSavesTheList)
{
    CEBLList lines;
    CEBL* line = AddLine(lines);
    view->SetEBL(&lines);
    const CString saved = CConfigFile().GetSettingsFileName("EBL_GRID");

    // Even a dismissed menu writes the list's settings file, which is checked next.
    ModalHook::AnswerMenu(0);
    RightClick(At(0, 0));
    EXPECT_TRUE(QFile::exists(LinuxPathFromWindows(saved))); // saved even when dismissed
    EXPECT_TRUE(Posted().empty());
    EXPECT_EQ(LastMenu().Find("Delete"), -1); // not outside mode 7
    EXPECT_NE(LastMenu().Find("Reverse Bearing"), -1);

    // The item answered here is followed by the colour dialog, whose answer becomes the line's
    // colour.
    ModalHook::AnswerMenu(20000);
    ModalHook::AnswerColourDialog(0x123456);
    RightClick(At(0, 0));
    EXPECT_EQ(line->colour, 0x123456u);
    EXPECT_EQ(Posted(), ChartWindow::Messages{kRedraw});
    // QByteArray::number writes the colour in decimal, so the file is searched for that decimal
    // text.
    EXPECT_NE(FileBytes(saved).indexOf(QByteArray::number(0x123456)), -1);

    ModalHook::AnswerMenu(20000);
    // A cancelled colour dialog leaves the colour set in the step before.
    ModalHook::CancelColourDialog();
    RightClick(At(0, 0));
    EXPECT_EQ(line->colour, 0x123456u);

    ModalHook::AnswerMenu(30002);
    RightClick(At(0, 0));
    EXPECT_EQ(line->penStyle, 2);
    // Item 1 of this menu clears showLabel.
    ModalHook::AnswerMenu(1);
    RightClick(At(0, 0));
    EXPECT_EQ(line->showLabel, 0);

    // SetEditMode is called on the class, not on this view; in this mode the menu gains Delete,
    // and item 5 removes the line from the list.
    CGridView::SetEditMode(EDIT_EBL);
    ModalHook::AnswerMenu(5);
    RightClick(At(0, 0));
    EXPECT_NE(LastMenu().Find("Delete"), -1);
    EXPECT_EQ(lines.GetSize(), 0);
}

TEST_F(GridViewMenu, OwnerDrawnItemsShowTheColourAndTheLineSample)
{
    CEBLList lines;
    AddLine(lines)->colour = 0x00FF00;
    view->SetEBL(&lines);
    QImage shown;
    // The hook grabs the menu as drawn and returns 0, so the menu closes without a choice.
    ModalHook::AnswerMenuShown([&shown](QWidget* menu) {
        shown = menu->grab().toImage();
        return 0u;
    });
    RightClick(At(0, 0));
    ASSERT_FALSE(shown.isNull()) << "the menu did not show";
    int swatch = 0, title = 0, black = 0;
    // Pixels are counted only where they match the colours exactly.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
        {
            const QColor c = shown.pixelColor(x, y);
            swatch += c == QColor(0, 255, 0);
            title += c == QColor(0x40, 0x40, 0x40);
            // Only black pixels in the right half are counted.
            black += c == QColor(0, 0, 0) && x > shown.width() / 2;
        }
    // The thresholds are lower bounds: more than 40 pixels of the swatch, more than two full
    // widths of title grey, and more than 50 black pixels, ten for each of five samples.
    EXPECT_GT(swatch, 40);                   // the colour's square
    EXPECT_GT(title, 2 * shown.width());     // the two title bands
    EXPECT_GT(black, 5 * 10);                // five line samples at the right end
}

TEST_F(GridViewMenu, TrackingAWaypointOfALargeFileNamesThatFileAndPoint)
{
    CGridWaypointList list;
    for (int f = 0; f < 2; ++f)
    {
        auto* file = new CGridWaypoint;
        file->m_FilePath = PathOf(f == 0 ? "Small.txt" : "Large.txt");
        for (int i = 0; i < (f == 0 ? 3 : 1200); ++i)
        {
            CString name;
            name.Format("F%d P%d", f, i);
            file->Add(GridWaypointDef{ChartWindow::kOriginE + 5000.0, ChartWindow::kOriginN, 0.0, name, 0.0});
        }
        list.Add(file);
    }
    view->SetWaypointList(&list);
    CBarge vessel;
    // The vessel is set 9000 m east of the origin.
    vessel.m_Position = tagXY{ChartWindow::kOriginE + 9000.0, ChartWindow::kOriginN};
    view->SetVessel(&vessel, nullptr);
    // The hook searches every submenu for the action named "F1 P1100" and returns that action's
    // own data as the chosen item, so the test need not know how the view numbers its items; 0
    // closes the menu when it is not found.
    ModalHook::AnswerMenuShown([](QWidget* menu) {
        for (QMenu* sub : menu->findChildren<QMenu*>())
            for (QAction* action : sub->actions())
                if (action->text() == "F1 P1100")
                    return action->data().toUInt();
        return 0u;
    });
    RightClick(At(0, 0));
    EXPECT_EQ(view->GetPlot()->trackObject, TRACK_WAYPOINT);
    EXPECT_EQ(view->GetPlot()->trackWaypointFile, 1);
    EXPECT_EQ(view->GetPlot()->trackWaypointIndex, 1100);
    EXPECT_EQ(Posted(), ChartWindow::Messages{kRedraw});
}

TEST_F(GridViewMenu, EmptyChartMenuByWhatIsSet)
{
    // A remote view shows nothing and asks for a redraw.
    view->m_bRemote = true;
    // Counting the records first lets the test prove the remote click showed no menu.
    const size_t before = ModalHook::Shown().size();
    RightClick(At(0, 0));
    EXPECT_EQ(ModalHook::Shown().size(), before);
    EXPECT_EQ(Posted(), ChartWindow::Messages{kRedraw});
    view->m_bRemote = false;

    // A template without a vessel: tracking off and the tracking object, no orientation.
    CTemplate object;
    view->SetTemplate(&object, nullptr);
    // The test expects item 3 of this menu to set tickMode to TICK_CROSSES.
    ModalHook::AnswerMenu(3);
    RightClick(At(0, 0));
    const CString items = LastMenu();
    EXPECT_NE(items.Find("Tracking Off"), -1);
    EXPECT_NE(items.Find("Tracking Object"), -1);
    EXPECT_NE(items.Find("Template - "), -1);
    EXPECT_EQ(items.Find("Centre on Vessel"), -1);
    EXPECT_EQ(items.Find("North Up"), -1);
    EXPECT_EQ(view->GetPlot()->tickMode, TICK_CROSSES);
    EXPECT_EQ(Posted(), ChartWindow::Messages{kRedraw});

    // Zoom in at the cursor centres there one step closer.
    const POINT p = At(100, -50);
    // Item 32 zooms in at the cursor: the scale index drops by one and the origin moves to within
    // 1.5 m of the click, 100 m east.
    ModalHook::AnswerMenu(32);
    const int scale = view->GetPlot()->scaleIndex;
    RightClick(p);
    EXPECT_EQ(view->GetPlot()->scaleIndex, scale - 1);
    EXPECT_NEAR(view->GetPlot()->originE, ChartWindow::kOriginE + 100.0, 1.5);
    EXPECT_EQ(Posted(), ChartWindow::Messages{kRedraw});

    // The final dismissed menu posts nothing.
    ModalHook::AnswerMenu(0);
    RightClick(At(0, 0));
    EXPECT_TRUE(Posted().empty());
}

TEST_F(GridViewMenu, DeclutterChoiceIsKeptWithTheVesselsDisplaySettings)
{
    CBarge vessel;
    GiveVessel(vessel);
    ASSERT_FALSE(view->m_bDeclutter);

    struct Step
    {
        UINT item;
        bool declutter;
    };
    // The steps switch between ON and OFF and back, so each choice changes the setting and must be
    // written.
    for (const Step step : {Step{1, true}, Step{2, false}, Step{1, true}})
    {
        ModalHook::AnswerMenu(step.item);
        RightClick(At(50, 40));
        // Both choices are offered on every showing, whatever the current setting.
        EXPECT_NE(LastMenu().Find("    ON"), -1);
        EXPECT_NE(LastMenu().Find("    OFF"), -1);
        EXPECT_EQ(view->m_bDeclutter, step.declutter) << step.item;
        // The vessel's file holds the choice; a view handed the vessel read from it takes it up.
        CBarge read;
        read.m_Name = "Workboat";
        ASSERT_TRUE(read.Load()) << step.item;
        EXPECT_EQ(read.m_bDeclutter, step.declutter) << step.item;
        // Setting the opposite first means the vessel read from the file has to be the source of
        // the choice.
        view->SetDeclutter(!step.declutter);
        view->SetVessel(&read, nullptr);
        EXPECT_EQ(view->m_bDeclutter, step.declutter) << step.item;
        // The test's own vessel is handed back before the next step's click.
        view->SetVessel(&vessel, nullptr);
    }
    // A dismissed menu keeps the choice and writes nothing.
    const CString file = "C:\\MyData\\Vessel\\Workboat.VSL";
    // The file's bytes are kept before the dismissed menu, so the check after it proves nothing
    // was written.
    const QByteArray before = FileBytes(file);
    ModalHook::AnswerMenu(0);
    RightClick(At(50, 40));
    EXPECT_TRUE(view->m_bDeclutter);
    EXPECT_EQ(FileBytes(file), before);
}

// The vessel's file cannot be written (a folder stands where its new copy is made): the view
// takes each declutter choice, the old file keeps its bytes, and the user is told once, with
// the file and why, until a choice is written again.
TEST_F(GridViewMenu, DeclutterChoicesWhoseFileCannotBeWrittenAreKeptAndToldOnce)
{
    CBarge vessel;
    GiveVessel(vessel);
    // Saving first makes the file exist with known bytes before it is blocked.
    ASSERT_TRUE(vessel.Save());
    const CString file = vessel.GetFilePath();
    const QByteArray before = FileBytes(file);
    const QString blocker = LinuxPathFromWindows(file) + ".new~";
    ASSERT_TRUE(QDir().mkpath(blocker));

    ModalHook::Reset();
    // Only one message box is answered; the loop's three failing choices must raise just one.
    ModalHook::AnswerMessageBox(IDOK);
    for (UINT item : {1u, 2u, 1u})
    {
        ModalHook::AnswerMenu(item);
        RightClick(At(50, 40));
        // Item 1 turns declutter on and item 2 off, and the view takes the choice even though its
        // file cannot be written.
        EXPECT_EQ(view->m_bDeclutter, item == 1u);
    }
    EXPECT_EQ(FileBytes(file), before);
    std::vector<CString> told = MessageBoxTexts();
    ASSERT_EQ(told.size(), 1u) << "once for the choices that failed";
    EXPECT_NE(told[0].Find(file + " could not be written: Access to the file was denied."), -1) << told[0].GetString();

    // With the folder gone the next choice is written, so the file's bytes change and the saved
    // choice reads back as on.
    ASSERT_TRUE(QDir(blocker).removeRecursively());
    ModalHook::AnswerMenu(1);
    RightClick(At(50, 40));
    EXPECT_NE(FileBytes(file), before);
    CBarge read;
    read.m_Name = "Workboat";
    ASSERT_TRUE(read.Load());
    EXPECT_TRUE(read.m_bDeclutter);
    // The loop's three menus and the final one make four menu records, plus the single message.
    EXPECT_EQ(ModalHook::Shown().size(), 5u) << "four menus and one message";
}
