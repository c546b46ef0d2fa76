// Live editing with the left button, through the mouse events a user makes on a chart view in
// its frame: points added and dragged in each edit mode and their files read back, the
// messages posted to the main window in order, the choice menu, sail lines drawn out or
// dropped, bearing lines, the divider, panning and the cursor read-out.
#include "ChartWindowFixture.h"
#include "Utm31Grid.h"

#include "chart/view/ChartexaStatusBar.h"
#include "chart/objects/Divider.h"
#include "chart/objects/EblList.h"
#include "chart/view/GridView.h"
#include "features/Barge.h"
#include "foundation/Geometry.h"
#include "outside/alpha/DataView.h"
#include "features/BoundaryList.h"
#include "features/DesignRouteList.h"
#include "features/GridWaypointList.h"
#include "features/RouteList.h"
#include "features/SailLineList.h"
#include "features/StructureList.h"
#include "foundation/ConfigFile.h"
#include "foundation/Folders.h"
#include "platform/core/Path.h"
#include "platform/core/WinApp.h"
#include "platform/ui/Colour.h"
#include "platform/ui/ModalHook.h"
#include "testsupport/RecordingOwner.h"
#include "testsupport/UserInput.h"

#include <QDir>
#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{

class GridViewEdit : public ChartWindow::ChartEditFixture
{
protected:
    // Where a press at `p` puts a point.
    tagXY Grid(POINT p) const
    {
        tagXY g{};
        EXPECT_TRUE(view->GetPlot()->ScreenToGrid(p.x, p.y, &g.x, &g.y));
        return g;
    }
    // A press at `from`, moves to the points between and at `to`, a release at `to`.
    void Drag(POINT from, POINT to, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        UserInput::PressClient(view, from.x, from.y, keys);
        if (from.x != to.x || from.y != to.y)
        {
            UserInput::DragClient(view, (from.x + to.x) / 2, (from.y + to.y) / 2, keys);
            UserInput::DragClient(view, to.x, to.y, keys);
        }
        UserInput::ReleaseClient(view, to.x, to.y, keys);
    }
    void Click(POINT p) { Drag(p, p); }
    static POINT Off(POINT p, int dx, int dy) { return POINT{p.x + dx, p.y + dy}; }
    static bool Near(const QImage& image, POINT p, COLORREF colour, int reach = 2)
    {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (image.valid(p.x + dx, p.y + dy) && ColorRefFromQRgb(image.pixel(p.x + dx, p.y + dy)) == colour)
                    return true;
        return false;
    }
};

const POSTED_MESSAGE kRedraw{"UM_REDRAW_VECTOR_DISPLAY", 0, 0};
POSTED_MESSAGE Added(int type)
{
    return {"UM_ADD_FEATURE", static_cast<WPARAM>(type), 0};
}
POSTED_MESSAGE Moved(int type)
{
    return {"UM_UPDATE_FEATURE_POSITION", static_cast<WPARAM>(type), 0};
}
} // namespace

TEST_F(GridViewEdit, WaypointsAreAddedDraggedAndSavedWithTheVesselTargetFollowing)
{
    auto* file = new CGridWaypoint;
    file->m_FilePath = PathOf("Targets.txt");
    file->m_Use = true;
    file->Add(GridWaypointDef{ChartWindow::kOriginE + 100.0, ChartWindow::kOriginN, 0.0, "Buoy", 0.0});
    CGridWaypointList list;
    list.Add(file);
    list.m_EditFileIndex = 0;
    view->SetWaypointList(&list);
    CBarge vessel;
    vessel.m_pWaypointList = &list;
    vessel.SetTargetWaypoint(0, 0);
    view->SetVessel(&vessel, nullptr);
    CGridView::SetEditMode(EDIT_WAYPOINTS);
    Posted();

    // A press on empty chart adds "Wpt2" at the cursor and writes the file at once.
    const POINT empty = At(-100, 50);
    Click(empty);
    EXPECT_EQ(Posted(), (ChartWindow::Messages{Added(FEATURE_WAYPOINT), kRedraw}));
    {
        CGridWaypoint read;
        ASSERT_TRUE(read.Load(file->m_FilePath));
        ASSERT_EQ(read.GetSize(), 2);
        EXPECT_EQ(read[1].Easting, Grid(empty).x);
        EXPECT_EQ(read[1].Northing, Grid(empty).y);
        EXPECT_EQ(list.m_EditPointIndex, 1);
    }

    // A drag of the first waypoint moves it, keeps its name, moves the vessel's target and
    // writes the file at the release.
    const POINT to = At(150, -60);
    Drag(At(100, 0), to);
    const ChartWindow::Messages expected{kRedraw, kRedraw, Moved(FEATURE_WAYPOINT), kRedraw, Moved(FEATURE_WAYPOINT)};
    EXPECT_EQ(Posted(), expected);
    EXPECT_EQ(list.m_EditPointIndex, 0);
    EXPECT_EQ(view->m_PickType, FEATURE_NONE);
    EXPECT_EQ(vessel.m_TargetWaypoint.Easting, Grid(to).x);
    EXPECT_EQ(vessel.m_TargetPosition.y, Grid(to).y);
    CGridWaypoint read;
    ASSERT_TRUE(read.Load(file->m_FilePath));
    ASSERT_EQ(read.GetSize(), 2);
    EXPECT_EQ(read[0].Easting, Grid(to).x);
    EXPECT_EQ(read[0].Northing, Grid(to).y);
    EXPECT_EQ(std::string(read[0].Name), "Buoy");
    // The chart the user sees shows the edit mark at the new place and nothing at the old.
    const QImage image = Painted();
    EXPECT_TRUE(Near(image, to, 0xFFFFFF));
    EXPECT_FALSE(Near(image, At(100, 0), 0xFFFFFF, 3));
    // The chart did not pan while the waypoint was dragged.
    EXPECT_EQ(view->GetPlot()->originE, ChartWindow::kOriginE);
    EXPECT_EQ(view->GetPlot()->originN, ChartWindow::kOriginN);
}

TEST_F(GridViewEdit, TwoWaypointsUnderTheCursorAskWhichAndADismissedMenuAddsOne)
{
    auto* file = new CGridWaypoint;
    file->m_FilePath = PathOf("Pair.txt");
    file->Add(GridWaypointDef{ChartWindow::kOriginE, ChartWindow::kOriginN, 0.0, "A", 0.0});
    file->Add(GridWaypointDef{ChartWindow::kOriginE + 20.0, ChartWindow::kOriginN, 0.0, "B", 0.0});
    CGridWaypointList list;
    list.Add(file);
    list.m_EditFileIndex = 0;
    view->SetWaypointList(&list);
    CGridView::SetEditMode(EDIT_WAYPOINTS);

    const POINT between = At(10, 0);
    ModalHook::AnswerMenu(2); // "B"
    Drag(between, At(10, 40));
    EXPECT_EQ(file->GetAt(1).Northing, Grid(At(10, 40)).y);
    EXPECT_EQ(file->GetAt(0).Northing, ChartWindow::kOriginN);
    EXPECT_EQ(file->GetSize(), 2);

    file->ElementAt(1).Northing = ChartWindow::kOriginN; // both under the cursor again
    Posted();
    ModalHook::AnswerMenu(0);
    Click(Off(At(0, 0), 4, 0));
    ASSERT_EQ(file->GetSize(), 3);
    EXPECT_STREQ(file->GetAt(2).Name, "Wpt3");
    EXPECT_EQ(file->GetAt(2).Easting, Grid(Off(At(0, 0), 4, 0)).x);
    EXPECT_EQ(Posted(), (ChartWindow::Messages{Added(FEATURE_WAYPOINT), kRedraw}));
}

TEST_F(GridViewEdit, WithoutAnEditFileNothingIsAddedAndAPointAtZeroIsReplaced)
{
    auto* file = new CGridWaypoint;
    file->m_FilePath = PathOf("Zero.txt");
    CGridWaypointList list;
    list.Add(file);
    view->SetWaypointList(&list);
    CGridView::SetEditMode(EDIT_WAYPOINTS);
    Posted();
    for (int bad : {-1, 1, 7})
    {
        list.m_EditFileIndex = static_cast<int16_t>(bad);
        Click(At(0, 0));
        EXPECT_EQ(file->GetSize(), 0) << bad;
        EXPECT_EQ(list.m_EditFileIndex, -1);
    }
    EXPECT_TRUE(Posted().empty());
    EXPECT_FALSE(QFile::exists(LinuxPathFromWindows(file->m_FilePath)));

    // The grid origin under the cursor: the point lies at exactly 0, 0, and the next press
    // puts it where the user meant.
    view->GetPlot()->originE = view->GetPlot()->originN = 0.0;
    Painted();
    list.m_EditFileIndex = 0;
    const POINT zero = view->GetPlot()->GridToScreenPoint(0.0, 0.0);
    ASSERT_EQ(Grid(zero).x, 0.0);
    ASSERT_EQ(Grid(zero).y, 0.0);
    Click(zero);
    ASSERT_EQ(file->GetSize(), 1);
    EXPECT_EQ(file->GetAt(0).Easting, 0.0);
    const POINT next = Off(zero, 120, -80);
    Click(next);
    ASSERT_EQ(file->GetSize(), 1);
    EXPECT_EQ(file->GetAt(0).Easting, Grid(next).x);
    EXPECT_EQ(file->GetAt(0).Northing, Grid(next).y);
    EXPECT_STREQ(file->GetAt(0).Name, "Wpt1");
}

TEST_F(GridViewEdit, RoutePointsKeepTheirLegsAndDesignRoutesTheirArcs)
{
    auto* route = new CRoute;
    route->LoadStatus(PathOf("Lay.rte"));
    RouteDef a, b;
    a.Position = tagXY{ChartWindow::kOriginE - 100.0, ChartWindow::kOriginN};
    a.Name = "Start";
    b.Position = tagXY{ChartWindow::kOriginE + 100.0, ChartWindow::kOriginN};
    b.Name = "End";
    route->AppendPoint(a);
    route->AppendPoint(b);
    CRouteList routes;
    routes.Add(route);
    routes.m_EditFileIndex = 0;
    view->SetRouteList(&routes);
    CGridView::SetEditMode(EDIT_ROUTES);
    Posted();

    const POINT added = At(100, 100);
    Click(added);
    ASSERT_EQ(route->GetSize(), 3);
    EXPECT_STREQ(route->GetAt(2).Name, "Wpt3");
    EXPECT_NEAR(route->GetAt(1).Leg.Length, 100.0, 1.5); // the former last point's leg to it
    const POINT to = At(100, -100);
    Drag(At(100, 0), to);
    EXPECT_EQ(Posted(), (ChartWindow::Messages{Added(FEATURE_ROUTE), kRedraw, kRedraw, kRedraw, Moved(FEATURE_ROUTE), kRedraw,
                                  Moved(FEATURE_ROUTE)}));
    {
        CRoute read;
        ASSERT_TRUE(read.Load(route->m_FilePath));
        ASSERT_EQ(read.GetSize(), 3);
        EXPECT_EQ(read[1].Position.y, Grid(to).y);
        EXPECT_NEAR(read[0].Leg.Length, std::hypot(Grid(to).x - a.Position.x, Grid(to).y - a.Position.y), 1e-3);
        EXPECT_EQ(read[2].Position.x, Grid(added).x);
    }
    // In memory the legs into and out of the dragged point followed it.
    EXPECT_NEAR(route->GetAt(0).Leg.Length, std::hypot(Grid(to).x - a.Position.x, Grid(to).y - a.Position.y), 1e-6);
    EXPECT_NEAR(route->GetAt(1).Leg.Length, std::hypot(Grid(added).x - Grid(to).x, Grid(added).y - Grid(to).y), 1e-6);

    auto* design = new CDesignRoute;
    design->LoadStatus(PathOf("Design.rpl"));
    RouteDef ip;
    ip.Position = tagXY{ChartWindow::kOriginE - 200.0, ChartWindow::kOriginN - 100.0};
    design->AppendIntersectionPoint(ip);
    ip.Position = tagXY{ChartWindow::kOriginE, ChartWindow::kOriginN};
    ip.TurnRadius = 50.0;
    design->AppendIntersectionPoint(ip);
    CDesignRouteList designs;
    designs.Add(design);
    designs.m_EditFileIndex = 0;
    view->SetDesignRouteList(&designs);
    CGridView::SetEditMode(EDIT_DESIGN_ROUTES);
    Click(At(200, -100));
    ASSERT_EQ(design->GetSize(), 3);
    EXPECT_STREQ(design->GetAt(2).Name, "IP3");
    EXPECT_NE(design->GetAt(1).TurnDirection, 0); // recomputed: the turn now has an arc
    const double kpBefore = design->GetAt(2).Kp;
    Drag(At(-200, -100), At(-300, -100));
    EXPECT_GT(design->GetAt(2).Kp, kpBefore); // arcs and KPs follow at the release
    CDesignRoute read;
    ASSERT_TRUE(read.Load(design->m_FilePath));
    ASSERT_EQ(read.GetSize(), 3);
    EXPECT_EQ(read[0].Position.x, Grid(At(-300, -100)).x);
    EXPECT_EQ(read[1].TurnRadius, 50.0);
    EXPECT_EQ(read[2].Position.y, Grid(At(200, -100)).y);
    designs.RemoveAll();
    delete design;
}

TEST_F(GridViewEdit, SailLinesAreDrawnOutOrDroppedAndModeFourNeverPans)
{
    auto* file = new CSailLine;
    file->LoadStatus(PathOf("Lines.sln"));
    SailLineDef first{};
    first.Start = tagXY{ChartWindow::kOriginE - 150.0, ChartWindow::kOriginN + 100.0};
    first.End = tagXY{ChartWindow::kOriginE + 150.0, ChartWindow::kOriginN + 100.0};
    file->Add(first);
    CSailLineList list;
    list.Add(file);
    list.m_EditFileIndex = 0;
    view->SetSailLineList(&list);
    CGridView::SetEditMode(EDIT_SAIL_LINES);
    Posted();

    const POINT start = At(-100, -50), end = At(100, -120);
    Drag(start, end);
    EXPECT_EQ(Posted(), (ChartWindow::Messages{Added(FEATURE_SAIL_LINE), kRedraw, kRedraw, Moved(FEATURE_SAIL_LINE), kRedraw,
                                  Moved(FEATURE_SAIL_LINE)}));
    EXPECT_EQ(view->GetPlot()->originE, ChartWindow::kOriginE); // mode 4 never pans
    EXPECT_EQ(view->GetPlot()->originN, ChartWindow::kOriginN);
    {
        CSailLine read;
        ASSERT_TRUE(read.Load(file->m_FilePath));
        ASSERT_EQ(read.GetSize(), 2);
        EXPECT_EQ(read[1].Start.x, Grid(start).x);
        EXPECT_EQ(read[1].Start.y, Grid(start).y);
        EXPECT_EQ(read[1].End.x, Grid(end).x);
        EXPECT_EQ(read[1].End.y, Grid(end).y);
    }

    // A press and a release without a move: the half line goes from memory and from the file.
    Click(At(-50, -150));
    EXPECT_EQ(Posted(), (ChartWindow::Messages{Added(FEATURE_SAIL_LINE), kRedraw, Added(FEATURE_SAIL_LINE), kRedraw}));
    EXPECT_EQ(file->GetSize(), 2);
    {
        CSailLine read;
        ASSERT_TRUE(read.Load(file->m_FilePath));
        EXPECT_EQ(read.GetSize(), 2);
    }

    // The end of the first line is grabbed and dragged.
    const POINT moved = At(150, 150);
    Drag(At(150, 100), moved);
    EXPECT_EQ(file->GetAt(0).End.y, Grid(moved).y);
    EXPECT_EQ(file->GetAt(0).Start.y, ChartWindow::kOriginN + 100.0);
    EXPECT_EQ(list.m_EditSubIndex, 1);
    EXPECT_EQ(view->GetPlot()->originE, ChartWindow::kOriginE);
}

TEST_F(GridViewEdit, BoundaryVerticesAndStructures)
{
    auto* boundary = new CBoundary;
    boundary->LoadStatus(PathOf("Site.bnd"));
    boundary->Add(tagXY{ChartWindow::kOriginE, ChartWindow::kOriginN});
    CBoundaryList boundaries;
    boundaries.Add(boundary);
    boundaries.m_EditFileIndex = 0;
    view->SetBoundaryList(&boundaries);
    CGridView::SetEditMode(EDIT_BOUNDARIES);
    Posted();
    Click(At(100, 0));
    Drag(At(0, 0), At(-100, 50));
    EXPECT_EQ(Posted(), (ChartWindow::Messages{Added(FEATURE_BOUNDARY), kRedraw, kRedraw, kRedraw, Moved(FEATURE_BOUNDARY), kRedraw,
                                  Moved(FEATURE_BOUNDARY)}));
    {
        CBoundary read;
        ASSERT_TRUE(read.Load(boundary->m_FilePath));
        ASSERT_EQ(read.GetSize(), 2);
        EXPECT_EQ(read[0].x, Grid(At(-100, 50)).x);
        EXPECT_EQ(read[1].y, Grid(At(100, 0)).y);
    }

    auto* structures = new CStructure;
    structures->LoadStatus(PathOf("Structures.dat"));
    StructureDef jacket;
    jacket.Name = "Jacket";
    jacket.Position = tagXY{ChartWindow::kOriginE, ChartWindow::kOriginN + 100.0};
    structures->Add(jacket);
    CStructureList list;
    list.Add(structures);
    list.m_EditFileIndex = 0;
    auto* shape = new CStructureShape;
    shape->m_FilePath = "C:\\Shapes\\Monopile.dxf";
    shape->m_MaxX = 12.0;
    shape->m_MaxY = 30.0;
    list.m_Shapes.AddTail(shape);
    view->SetStructureList(&list);
    CGridView::SetEditMode(EDIT_STRUCTURES);
    Posted();
    Click(At(-150, -100));
    ASSERT_EQ(structures->GetSize(), 2);
    EXPECT_STREQ(structures->GetAt(1).Name, "Structure 2");
    EXPECT_STREQ(structures->GetAt(1).Shape, "Monopile");
    EXPECT_EQ(structures->GetAt(1).Length, 30.0);
    EXPECT_EQ(Posted(), (ChartWindow::Messages{Added(FEATURE_STRUCTURE), kRedraw}));
    Drag(At(0, 100), At(50, 150));
    EXPECT_EQ(Posted(), (ChartWindow::Messages{{"UM_FEATURE_UPDATE", FEATURE_STRUCTURE, 0}, kRedraw, kRedraw,
                                  Moved(FEATURE_STRUCTURE), kRedraw, Moved(FEATURE_STRUCTURE)}));
    CStructure read;
    ASSERT_TRUE(read.Load(structures->m_FilePath));
    ASSERT_EQ(read.GetSize(), 2);
    EXPECT_STREQ(read[0].Name, "Jacket");
    EXPECT_EQ(read[0].Position.x, Grid(At(50, 150)).x);
    EXPECT_STREQ(read[1].Name, "Structure 2");

    // A grab that is released where it was pressed writes nothing.
    const QByteArray before = [&] {
        QFile f(LinuxPathFromWindows(structures->m_FilePath));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QFile::remove(LinuxPathFromWindows(structures->m_FilePath));
    Click(At(50, 150));
    EXPECT_FALSE(QFile::exists(LinuxPathFromWindows(structures->m_FilePath)));
    EXPECT_FALSE(before.isEmpty());
}

// Edits whose file cannot be written: the rewrite's new copy cannot be made where a folder
// stands, as a full disk would refuse it. Memory keeps each change, the old file keeps its
// bytes, and the user is told once, with the file and why, until a save succeeds again.
TEST_F(GridViewEdit, AFailedSaveKeepsTheOldFileAndTheChangeInMemoryAndIsToldOnce)
{
    auto* file = new CGridWaypoint;
    file->m_FilePath = PathOf("Locked.txt");
    file->Add(GridWaypointDef{ChartWindow::kOriginE, ChartWindow::kOriginN, 0.0, "W", 0.0});
    CGridWaypointList list;
    list.Add(file);
    list.m_EditFileIndex = 0;
    view->SetWaypointList(&list);
    CEBLList lines;
    view->SetEBL(&lines);
    {
        QFile old(LinuxPathFromWindows(file->m_FilePath));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old\r\n");
    }
    ASSERT_TRUE(lines.Save());
    int drags = 0;
    const struct
    {
        const char* what;
        LIVE_EDIT_MODE mode;
        CString path;
        std::function<void()> act; // one user action that writes the file
        std::function<bool()> kept; // the actions' changes are in memory
    } cases[] = {
        {"a bearing line drawn", EDIT_EBL, lines.GetSettingsPath(),
         [&] { Drag(At(-100, -60 * int(lines.GetSize())), At(100, 20 - 60 * int(lines.GetSize()))); },
         [&] { return lines.GetSize() == 2; }},
        {"a waypoint dragged", EDIT_WAYPOINTS, file->m_FilePath,
         [&] {
             const POINT from = At(20 * drags, 20 * drags);
             ++drags;
             Drag(from, At(20 * drags, 20 * drags));
         },
         [&] { return file->GetAt(0).Easting == Grid(At(40, 40)).x && file->GetAt(0).Northing == Grid(At(40, 40)).y; }},
        {"a waypoint added", EDIT_WAYPOINTS, file->m_FilePath, [&] { Click(At(-150, 120 - 60 * int(file->GetSize()))); },
         [&] { return file->GetSize() == 3; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ModalHook::Reset();
        CGridView::SetEditMode(c.mode);
        const QByteArray old = [&] {
            QFile f(LinuxPathFromWindows(c.path));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
        }();
        ASSERT_NE(old, QByteArray("(no file)"));
        const QString blocker = LinuxPathFromWindows(c.path) + ".new~";
        ASSERT_TRUE(QDir().mkpath(blocker));
        ModalHook::AnswerMessageBox(IDOK);
        c.act();
        c.act();
        EXPECT_TRUE(c.kept());
        QFile now(LinuxPathFromWindows(c.path));
        ASSERT_TRUE(now.open(QIODevice::ReadOnly));
        EXPECT_EQ(now.readAll(), old);
        ASSERT_EQ(ModalHook::Shown().size(), 1u) << "told once for the actions that failed";
        EXPECT_EQ(ModalHook::Shown()[0].kind, MODAL_RECORD::MessageBox);
        EXPECT_NE(ModalHook::Shown()[0].text.Find(c.path + " could not be written: Access to the file was denied."),
                  -1)
            << ModalHook::Shown()[0].text.GetString();

        // Written without a word once the way is clear; a later failure is told again.
        ASSERT_TRUE(QDir(blocker).removeRecursively());
        c.act();
        QFile after(LinuxPathFromWindows(c.path));
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_NE(after.readAll(), old);
        EXPECT_EQ(ModalHook::Shown().size(), 1u);
    }
}

TEST_F(GridViewEdit, BearingLinesAreDrawnOutGrabbedAndShortOnesDropped)
{
    CEBLList lines;
    view->SetEBL(&lines);
    CGridView::SetEditMode(EDIT_EBL);
    Posted();

    Drag(At(0, 0), Off(At(0, 0), 19, -19));
    EXPECT_EQ(lines.GetSize(), 0);
    EXPECT_EQ(lines.current, -1);

    const POINT a = At(-100, 0), b = At(100, 20);
    Drag(a, b);
    ASSERT_EQ(lines.GetSize(), 1);
    EXPECT_EQ(lines.current, -1);
    EXPECT_EQ(lines[0]->startX, Grid(a).x);
    EXPECT_EQ(lines[0]->endX, Grid(b).x);
    EXPECT_EQ(lines[0]->endY, Grid(b).y);
    EXPECT_NEAR(lines[0]->distance, std::hypot(Grid(b).x - Grid(a).x, Grid(b).y - Grid(a).y), 1e-6);
    EXPECT_EQ(view->GetPlot()->originE, ChartWindow::kOriginE); // drawing a line does not pan
    const ChartWindow::Messages posted = Posted();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back(), kRedraw);
    // Saved in the settings folder by its grid flag.
    {
        QFile saved(LinuxPathFromWindows(CConfigFile().GetSettingsFileName("EBL_GRID")));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QList<QByteArray> rows = saved.readAll().split('\n');
        ASSERT_GE(rows.size(), 5);
        EXPECT_TRUE(rows[4].startsWith(QByteArray::number(Grid(a).x, 'f', 3)));
        EXPECT_EQ(rows.size(), 6); // one line: the short one never reached the file
    }

    // Its start is grabbed and moved; the end stays.
    const POINT c = At(-100, -80);
    Drag(Off(a, 5, 5), c);
    ASSERT_EQ(lines.GetSize(), 1);
    EXPECT_EQ(lines[0]->startY, Grid(c).y);
    EXPECT_EQ(lines[0]->endX, Grid(b).x);

    const QImage image = Painted();
    EXPECT_TRUE(Near(image, At(0, -30), 0xFFFFFF, 3)); // half way along the line as it is now
}

namespace
{
// A chart 40 km west of the zone's central meridian at 54 degrees north, where grid north lies
// half a degree off true north.
constexpr double kWestE = 460000.0, kWestN = 6000000.0;
constexpr double kDegree = M_PI / 180.0;
// The grid points a drag from (-100, -25) to (100, 75) metres off that centre presses and
// releases, and the geodesic between them by GeographicLib, independently of the chart's
// projection and geodesic:
//   echo "31n 459900 5999975" | GeoConvert -p 10    -> 54.14631441726416 2.38609052442193
//   echo "31n 460100 6000075" | GeoConvert -p 10    -> 54.14722870724847 2.38913899509875
//   echo "54.14631441726416 2.38609052442193 54.14722870724847 2.38913899509875" | GeodSolve -i -p 6
//                                                   -> 62.93735636802 62.93982721459 223.691883
const double kGridA[2] = {459900.0, 5999975.0};
const double kGridB[2] = {460100.0, 6000075.0};
const double kGeodesicMetres = 223.691883;
const double kGeodesicAzimuth = 62.93735636802; // degrees
const double kGeographicA[2] = {2.38609052442193, 54.14631441726416}; // longitude, latitude
const double kGeographicB[2] = {2.38913899509875, 54.14722870724847};
} // namespace

TEST_F(GridViewEdit, GreatCircleLinesArePlacedGrabbedAndDrawnWhereTheMouseWent)
{
    Utm31Grid utm;
    view->SetProjection(&utm.projection);
    view->GetPlot()->originE = kWestE;
    view->GetPlot()->originN = kWestN;
    Painted();
    const auto at = [this](double dE, double dN) {
        return view->GetPlot()->GridToScreenPoint(kWestE + dE, kWestN + dN);
    };
    CEBLList lines;
    lines.spheroid = &utm.wgs84;
    lines.gridMode = 0;
    lines.greatCircle = 1;
    view->SetEBL(&lines);
    CGridView::SetEditMode(EDIT_EBL);

    const POINT a = at(-100, -25), b = at(100, 75);
    Drag(a, b);
    ASSERT_EQ(lines.GetSize(), 1);
    const CEBL& line = *lines[0];
    // The ends are the longitude and latitude of the grid points pressed and released.
    double lat1 = 0, lon1 = 0, lat2 = 0, lon2 = 0, convergence = 0;
    ASSERT_TRUE(utm.projection.GridToGeographic(Grid(a).x, Grid(a).y, &lat1, &lon1, &convergence));
    ASSERT_TRUE(utm.projection.GridToGeographic(Grid(b).x, Grid(b).y, &lat2, &lon2));
    EXPECT_EQ(line.startX, lon1);
    EXPECT_EQ(line.startY, lat1);
    EXPECT_EQ(line.endX, lon2);
    EXPECT_EQ(line.endY, lat2);
    // Those grid points, and the geodesic between them as GeographicLib measures it.
    EXPECT_EQ(Grid(a).x, kGridA[0]);
    EXPECT_EQ(Grid(a).y, kGridA[1]);
    EXPECT_EQ(Grid(b).x, kGridB[0]);
    EXPECT_EQ(Grid(b).y, kGridB[1]);
    // The projection agrees with GeographicLib's to a centimetre (2e-9 radians).
    EXPECT_NEAR(line.startX, kGeographicA[0] * kDegree, 2e-9);
    EXPECT_NEAR(line.startY, kGeographicA[1] * kDegree, 2e-9);
    EXPECT_NEAR(line.endX, kGeographicB[0] * kDegree, 2e-9);
    EXPECT_NEAR(line.endY, kGeographicB[1] * kDegree, 2e-9);
    EXPECT_NEAR(line.distance, kGeodesicMetres, 1e-3);
    EXPECT_NEAR(line.bearing / kDegree, kGeodesicAzimuth, 1e-5);
    CString label;
    label.Format("GC %.2lfNm", line.distance / 1852.0);
    EXPECT_EQ(line.distanceLabel, label);
    label.Format("  %6.2lf\xB0T", line.bearing / kDegree);
    EXPECT_EQ(line.bearingLabel, label);
    // True north is grid north turned by the convergence, here half a degree.
    double gridBearing = 0;
    ComputeRangeBearing(Grid(a).x, Grid(a).y, Grid(b).x, Grid(b).y, &gridBearing, nullptr);
    EXPECT_GT(std::fabs(convergence), 0.4 * kDegree);
    EXPECT_NEAR(line.bearing, gridBearing + convergence, 1e-6);

    // Drawn where the mouse went, and picked there.
    const POINT middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
    EXPECT_TRUE(Near(Painted(), middle, 0xFFFFFF, 1));
    EXPECT_EQ(view->PointOnEbl(middle), 0);
    EXPECT_EQ(view->PointOnEbl(Off(middle, 0, 12)), -1);

    // Its end grabbed a few pixels off goes where the button is let go.
    const POINT c = at(150, -100);
    Drag(Off(b, 4, -3), c);
    ASSERT_EQ(lines.GetSize(), 1);
    ASSERT_TRUE(utm.projection.GridToGeographic(Grid(c).x, Grid(c).y, &lat2, &lon2));
    EXPECT_EQ(line.endX, lon2);
    EXPECT_EQ(line.endY, lat2);
    EXPECT_EQ(line.startX, lon1);
    // A stroke of a few pixels leaves no line.
    Drag(at(-200, 100), Off(at(-200, 100), 12, 12));
    EXPECT_EQ(lines.GetSize(), 1);
}

TEST_F(GridViewEdit, AGeographicListWithoutAProjectionPlacesAndDrawsNothing)
{
    CEllipsoid wgs84;
    CEBLList lines;
    lines.spheroid = &wgs84;
    lines.gridMode = 0;
    view->SetEBL(&lines);
    CGridView::SetEditMode(EDIT_EBL);
    // A line the host gave in longitude and latitude: the chart has no grid place for it.
    auto* given = new CEBL;
    given->Reset(&wgs84, &lines.gridMode, &lines.greatCircle);
    given->startX = 0.0523;
    given->startY = 0.9424;
    given->endX = 0.0524;
    given->endY = 0.9425;
    given->colour = 0xFF00FF;
    given->Update();
    lines.Add(given);

    Drag(At(-100, 0), At(100, 20));
    EXPECT_EQ(lines.GetSize(), 1) << "no line placed at a guessed position";
    EXPECT_EQ(given->startX, 0.0523);
    const QImage image = Painted();
    int magenta = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            magenta += ColorRefFromQRgb(image.pixel(x, y)) == 0xFF00FF;
    EXPECT_EQ(magenta, 0);
    for (const POINT& p : {At(0, 0), POINT{0, 0}, POINT{1, 1}})
        EXPECT_EQ(view->PointOnEbl(p), -1);
}

TEST_F(GridViewEdit, PlainDragPansShiftAndControlPlaceTheDivider)
{
    const POINT from = At(0, 0);
    Drag(from, Off(from, 40, -24));
    EXPECT_NEAR(view->GetPlot()->originE, ChartWindow::kOriginE - 50.0, 1e-9);
    EXPECT_NEAR(view->GetPlot()->originN, ChartWindow::kOriginN - 30.0, 1e-9);
    Painted();

    CDivider divider;
    view->SetDivider(&divider);
    const double e0 = view->GetPlot()->originE;
    const POINT a = At(-100, 0), b = At(50, 80);
    const tagXY ga = Grid(a), gb = Grid(b);
    Drag(a, b, Qt::ShiftModifier);
    EXPECT_EQ(view->GetPlot()->originE, e0); // the divider never pans
    EXPECT_TRUE(divider.visible);
    EXPECT_EQ(divider.startE, ga.x);
    EXPECT_EQ(divider.endN, gb.y);
    EXPECT_NEAR(divider.distance, std::hypot(gb.x - ga.x, gb.y - ga.y), 1e-6);

    // With control it starts at the vessel.
    CDivider fromVessel;
    view->SetDivider(&fromVessel);
    CBarge vessel;
    vessel.m_DividerStart = tagXY{ChartWindow::kOriginE + 5.0, ChartWindow::kOriginN + 6.0};
    view->SetVessel(&vessel, nullptr);
    Drag(a, b, Qt::ControlModifier);
    EXPECT_EQ(fromVessel.startE, ChartWindow::kOriginE + 5.0);
    EXPECT_EQ(fromVessel.startN, ChartWindow::kOriginN + 6.0);
    EXPECT_EQ(fromVessel.endE, gb.x);
    EXPECT_TRUE(fromVessel.singleArrow);
}

TEST_F(GridViewEdit, CursorReadOutFollowsTheMouseAndIsClearedOutside)
{
    CChartexaStatusBar bar;
    ASSERT_EQ(bar.Create(&owner), 1);
    view->SetStatusBar(&bar);
    view->MoveWindow(0, 0, 640, 400);
    Painted();
    const POINT p = At(25, -40);
    UserInput::HoverClient(view, p.x, p.y);
    CString e, n;
    e.Format("%.3lf", Grid(p).x);
    n.Format("%.3lf", Grid(p).y);
    EXPECT_STREQ(bar.GetPaneText(2), e);
    EXPECT_STREQ(bar.GetPaneText(4), n);
    UserInput::HoverClient(view, 700, 200); // beyond the plot
    EXPECT_STREQ(bar.GetPaneText(2), "");
    EXPECT_STREQ(bar.GetPaneText(4), "");
}

// The cursor over the plot shows in the view's data box, and leaving the plot clears it.
TEST_F(GridViewEdit, TheCursorShowsInTheDataBoxAndLeavingThePlotClearsIt)
{
    CDataView box;
    ASSERT_TRUE(box.Create(&owner));
    box.SetBoxType(BOX_CURSOR_POSITION);
    view->m_pDataView = &box;
    const POINT p = At(10.0, 20.0);
    UserInput::HoverClient(view, p.x, p.y);
    const tagXY g = Grid(p);
    CString expected;
    expected.Format("E %.2lf", g.x);
    bool shown = false;
    for (int line = 0; line < CDataView::kLines; ++line)
        shown = shown || box.GetValueText(line) == expected;
    EXPECT_TRUE(shown) << box.GetValueText(0).GetString() << " | " << box.GetValueText(1).GetString();
    view->ClearCursorCoords();
    for (int line = 0; line < CDataView::kLines; ++line)
        EXPECT_TRUE(box.GetValueText(line).IsEmpty()) << line;
    view->m_pDataView = nullptr;
}
