// The road a user takes through a pane and the chart, driven through Qt's own events: a
// waypoint file added in the waypoint pane shows on the chart; dragged on the chart in live-edit
// mode the waypoint moves, its file and companion are written and the pane shows where it went;
// a double click on a feature brings its pane forward at its row; a bearing line is drawn out
// and its end moved, and lines measured on the ellipsoid keep their place; the navigation
// window comes up where the user sees it; the messages the host has no use for are logged, not
// dropped; and the demo's large drawing, added in the DXF pane, is read whole behind its loading
// dialog.
#include "NavHostFixture.h"

#include "chart/frame/GridFrame.h"
#include "chart/objects/Ebl.h"
#include "chart/objects/EblList.h"
#include "features/Dxf.h"
#include "features/DxfEntity.h"
#include "features/DxfList.h"
#include "foundation/ConfigFile.h"
#include "foundation/Geometry.h"
#include "foundation/WindowMessages.h"
#include "navhost/NavHostResources.h"
#include "platform/core/RegisteredMessage.h"
#include "platform/ui/CmdUI.h"
#include "testsupport/PaneProbes.h"
#include "testsupport/UserInput.h"

#include <QFileInfo>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <string>

using namespace NavHostTest;

namespace
{
const double kMarkE = 500300.0, kMarkN = 5999950.0;
const char* const kMarkFile = "MyData/Waypoints/Road Marks.txt";

bool LogHolds(const CMessageLogPane& log, const char* text)
{
    for (int i = 0; i < log.GetLineCount(); ++i)
        if (log.GetLine(i).Find(text) >= 0)
            return true;
    return false;
}
} // namespace

class TypicalRoadTest : public NavHostFixture
{
protected:
    // 1:5000 (about 0.8 pixels a metre) about the mark, held still.
    void HoldChartOverMark()
    {
        m_pView->SetTrackMode(TRACK_NONE);
        m_pView->GetPlot()->scaleIndex = 14;
        m_pView->SetCentre(tagXY{kMarkE, kMarkN});
        Repaint();
    }
    int DrawnNear(double e, double n)
    {
        return PixelsNear(Picture(), e, n, 4, [](QColor c) { return c.red() + c.green() + c.blue() > 150; });
    }
    // A press on the chart, a drag in four steps and a release, as the user draws a bearing line.
    void DragOnChart(CPoint from, CPoint to)
    {
        UserInput::PressClient(m_pView, from.x, from.y);
        for (int step = 1; step <= 4; ++step)
            UserInput::DragClient(m_pView, from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4);
        UserInput::ReleaseClient(m_pView, to.x, to.y);
        PumpFor(30);
    }
    // The grid position under a client point of the chart.
    tagXY GridAt(CPoint p) const
    {
        tagXY g{0.0, 0.0};
        m_pView->GetPlot()->ScreenToGrid(p.x, p.y, &g.x, &g.y);
        return g;
    }
    // White pixels of a bearing line within two pixels of a client point of the chart.
    int LineDrawnAt(const QImage& picture, CPoint p) const
    {
        int count = 0;
        const QRect chart = ChartRect();
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
            {
                const QColor colour = picture.pixelColor(chart.left() + p.x + dx, chart.top() + p.y + dy);
                count += colour.red() + colour.green() + colour.blue() > 600 ? 1 : 0;
            }
        return count;
    }
};

TEST_F(TypicalRoadTest, WaypointAddedInItsPaneIsDraggedOnTheChartAndThePaneFollows)
{
    Start();
    HoldChartOverMark();
    EXPECT_EQ(DrawnNear(kMarkE, kMarkN), 0) << "open water before the file is added";

    // The user adds the file with the pane's own button.
    QFile marks(TempDrives::Current()->OnC(kMarkFile));
    ASSERT_TRUE(marks.open(QIODevice::WriteOnly));
    marks.write("500300.000,5999950.000,0.0,Road Mark\r\n");
    marks.close();
    CGridWaypointPane& pane = m_pFrame->m_wndWaypointPane;
    pane.ShowPane(TRUE, FALSE, TRUE);
    PumpFor(30);
    ModalHook::AnswerFileDialog({"C:\\MyData\\Waypoints\\Road Marks.txt"});
    CColourButton* add = pane.GetAddButton();
    ASSERT_NE(add, nullptr);
    CRect button;
    add->GetClientRect(&button);
    UserInput::ClickClient(add, button.CenterPoint().x, button.CenterPoint().y);
    PumpFor(100);
    CGridWaypointList& list = m_pFrame->m_Data.m_Waypoints;
    ASSERT_EQ(list.GetSize(), 3);
    EXPECT_EQ(list.m_EditFileIndex, 2) << "the new file is the one edited";
    // The host answered: the chart shows the mark; the pane's request to recompute the anchors'
    // crossings is taken without a word in the log, as every message the host answers.
    Repaint();
    EXPECT_GT(DrawnNear(kMarkE, kMarkN), 10) << "the new waypoint on the chart";
    EXPECT_FALSE(LogHolds(m_pFrame->m_wndLogPane, "UM_RECOMPUTE_ZUDUZURO_DATA"));

    // Live edit of waypoints from the chart menu on screen, then a press on the mark, a drag and
    // a release.
    auto* bar = qobject_cast<QMenuBar*>(m_pFrame->m_wndMenuBar.GetWidget());
    ASSERT_TRUE(UserInput::ChooseFromMenuBar(bar, "&Chart", QStringList{"Live Edit", "Waypoints"}));
    PumpUntil([] { return CGridView::GetEditMode() == EDIT_WAYPOINTS; });
    EXPECT_EQ(CGridView::GetEditMode(), EDIT_WAYPOINTS);
    EXPECT_TRUE(AfxGetMenuItemState(m_pFrame, ID_NAVHOST_EDIT_NONE + EDIT_WAYPOINTS) & MF_CHECKED);
    const QByteArray before = FileBytes(kMarkFile);
    const CPoint from = ClientPoint(kMarkE, kMarkN);
    const CPoint to(from.x + 80, from.y - 48);
    UserInput::PressClient(m_pView, from.x, from.y);
    for (int step = 1; step <= 4; ++step)
    {
        UserInput::DragClient(m_pView, from.x + 20 * step, from.y - 12 * step);
        PumpFor(10);
    }
    UserInput::ReleaseClient(m_pView, to.x, to.y);
    PumpFor(100);

    // The waypoint went where the mouse let go of it, within a pixel.
    double e = 0.0, n = 0.0;
    ASSERT_TRUE(m_pView->GetPlot()->ScreenToGrid(to.x, to.y, &e, &n));
    const GridWaypointDef& moved = list.GetAt(2)->GetAt(0);
    const double pixel = 1.0 / m_pView->GetPlot()->pixelsPerMetre;
    EXPECT_NEAR(moved.Easting, e, 1.5 * pixel);
    EXPECT_NEAR(moved.Northing, n, 1.5 * pixel);
    EXPECT_EQ(moved.Name, "Road Mark");
    // Its file was written with the new position, and its companion beside the settings.
    const QByteArray after = FileBytes(kMarkFile);
    EXPECT_NE(after, before);
    char easting[32];
    std::snprintf(easting, sizeof easting, "%.3f", moved.Easting);
    EXPECT_TRUE(after.contains(easting)) << after.toStdString();
    EXPECT_TRUE(QFileInfo::exists(
        TempDrives::Current()->OnC(QString("MySettings/") + kSettingsName + "/Road_Marks_GRID_WAYPOINT.INI")));
    // The pane shows the edited file and the new position in its table.
    EXPECT_EQ(pane.GetFileCombo()->GetCurSel(), 2);
    const auto cells = TableCells(pane.GetTable());
    ASSERT_EQ(cells.size(), 1u);
    std::snprintf(easting, sizeof easting, "%.3f", moved.Easting);
    char northing[32];
    std::snprintf(northing, sizeof northing, "%.3f", moved.Northing);
    EXPECT_EQ(cells[0][1], easting);
    EXPECT_EQ(cells[0][2], northing);
    // The chart shows it there, and no longer where it was.
    Repaint();
    EXPECT_GT(DrawnNear(moved.Easting, moved.Northing), 10);
    EXPECT_EQ(DrawnNear(kMarkE, kMarkN), 0);
}

TEST_F(TypicalRoadTest, DoubleClickOnAFeatureBringsItsPaneOrTheFeatureTableForward)
{
    Start();
    // "Buoy North", the second mark of the survey marks (the second waypoint file).
    m_pView->SetTrackMode(TRACK_NONE);
    m_pView->GetPlot()->scaleIndex = 14;
    m_pView->SetCentre(tagXY{500150.0, 6000380.0});
    Repaint();
    CGridWaypointPane& pane = m_pFrame->m_wndWaypointPane;
    m_pFrame->m_wndBoundaryPane.ShowPane(TRUE, FALSE, TRUE);
    PumpFor(30);
    ASSERT_FALSE(pane.IsVisible()) << "behind the boundary pane's tab";
    const CPoint at = ClientPoint(500150.0, 6000380.0);
    // The buoy lies inside the survey area's boundary: at the double click, and only there,
    // the chart asks which of the two is meant, with its menu at the mouse, and the user
    // picks the buoy from it.
    const size_t shownBefore = ModalHook::Shown().size();
    QRect menuAt;
    ModalHook::AnswerMenuShown([&menuAt](QWidget* menu) {
        menuAt = menu->geometry();
        return 1u;
    });
    UserInput::DoubleClickClient(m_pView, at.x, at.y);
    ASSERT_TRUE(PumpUntil([&pane] { return pane.IsVisible(); }));
    ASSERT_EQ(ModalHook::Shown().size(), shownBefore + 1) << "one question, at the double click";
    EXPECT_EQ(ModalHook::Shown().back().text, "Waypoint : Demo Survey Marks - Buoy North\nBoundary : Demo Survey Area");
    const QPoint mouse = m_pView->GetWidget()->mapToGlobal(QPoint(at.x, at.y));
    // At the mouse: its corner there, or moved only as far as the screen's edge asks.
    EXPECT_TRUE(menuAt.adjusted(-1, -1, 1, 1).contains(mouse)) << "the menu opens at the mouse";
    EXPECT_TRUE(pane.IsVisible());
    EXPECT_EQ(pane.GetFileCombo()->GetCurSel(), 1);
    EXPECT_EQ(pane.GetTable().GetItemState(1, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
    // The table stands below the pane's grid, in sight, with the focus: the chosen row shows in
    // the colours of a choice.
    EXPECT_TRUE(pane.GetTable().IsWindowVisible());
    EXPECT_EQ(::GetFocus(), pane.GetTable().GetSafeHwnd());
    EXPECT_EQ(pane.GetTable().GetItemState(0, LVIS_SELECTED), 0u);

    // No pane lists the design routes: a double click on an intersection point (picked from
    // the chart's menu of what lies there) brings the feature table forward on its route.
    m_pView->SetCentre(tagXY{500350.0, 5999700.0});
    Repaint();
    const CPoint ip = ClientPoint(500350.0, 5999700.0);
    ModalHook::AnswerMenu(2);
    UserInput::DoubleClickClient(m_pView, ip.x, ip.y);
    PumpUntil([this] { return m_pFrame->MDIGetActive() == m_pFrame->GetFeatureTableFrame(); });
    EXPECT_EQ(ModalHook::Shown().back().text,
              "Sail Line : Demo Sail Lines\nDesign Route : Demo Design Route - Point 2\nBoundary : Demo Survey Area");
    EXPECT_EQ(m_pFrame->MDIGetActive(), m_pFrame->GetFeatureTableFrame());
    CString caption;
    m_pFrame->GetFeatureTableFrame()->GetWindowText(caption);
    EXPECT_EQ(caption, "Design Route - Demo Design Route");
    EXPECT_GE(m_pFrame->GetFeatureView()->GetListCtrl().GetItemCount(), 4);
}

TEST_F(TypicalRoadTest, BearingLineIsPlacedAndItsEndMovedWithTheMouse)
{
    Start();
    HoldChartOverMark();
    CEBLList& lines = m_pFrame->m_Data.m_Ebls;
    const INT_PTR before = lines.GetSize();
    ASSERT_TRUE(UserInput::ChooseFromMenuBar(MenuBar(), "&Chart", QStringList{"Live Edit", "Bearing Lines"}));
    ASSERT_TRUE(PumpUntil([] { return CGridView::GetEditMode() == EDIT_EBL; }));
    EXPECT_TRUE(AfxGetMenuItemState(m_pFrame, ID_NAVHOST_EDIT_NONE + EDIT_EBL) & MF_CHECKED);

    const CPoint a = ClientPoint(kMarkE, kMarkN);
    const auto drag = [this](CPoint from, CPoint to) { DragOnChart(from, to); };
    const auto grid = [this](CPoint p) { return GridAt(p); };
    // Placed: pressed on open chart and drawn out to where the button is let go.
    const CPoint b(a.x + 160, a.y - 90);
    drag(a, b);
    ASSERT_EQ(lines.GetSize(), before + 1);
    const CEBL& line = *lines[lines.GetSize() - 1];
    const double pixel = 1.0 / m_pView->GetPlot()->pixelsPerMetre;
    EXPECT_NEAR(line.startX, grid(a).x, pixel);
    EXPECT_NEAR(line.startY, grid(a).y, pixel);
    EXPECT_NEAR(line.endX, grid(b).x, pixel);
    EXPECT_NEAR(line.endY, grid(b).y, pixel);
    const double east = line.endX - line.startX, north = line.endY - line.startY;
    EXPECT_NEAR(line.distance, std::hypot(east, north), 1e-6);
    // The chart did not pan under the line being drawn.
    EXPECT_EQ(ClientPoint(kMarkE, kMarkN), a);

    // Moved: its end grabbed a few pixels off and taken elsewhere; the start stays put.
    const CPoint c(a.x - 120, a.y + 100);
    drag(CPoint(b.x + 4, b.y - 3), c);
    ASSERT_EQ(lines.GetSize(), before + 1);
    EXPECT_NEAR(line.startX, grid(a).x, pixel);
    EXPECT_NEAR(line.endX, grid(c).x, pixel);
    EXPECT_NEAR(line.endY, grid(c).y, pixel);
    // The screen shows it where it went: half way along the moved line, not the old one.
    Repaint();
    const QImage picture = Picture();
    EXPECT_GT(LineDrawnAt(picture, CPoint((a.x + c.x) / 2, (a.y + c.y) / 2)), 0);
    EXPECT_EQ(LineDrawnAt(picture, CPoint((a.x + b.x) / 2 + 20, (a.y + b.y) / 2 - 11)), 0);
}

// Bearing lines measured on the ellipsoid, chosen from the chart's menu: a line drawn out as a
// great circle ends at the longitude and latitude of where the button went down and up, its
// label gives the geodesic's length in nautical miles and its true bearing, and it shows where
// it was drawn; every line keeps its place on the chart when the form is changed, and the
// labels change with it.
TEST_F(TypicalRoadTest, BearingLinesMeasuredOnTheEllipsoidStayWhereTheyWereDrawn)
{
    Start();
    // 40 km west of the zone's central meridian, where grid north lies half a degree off true
    // north, at 1:5000.
    m_pView->SetTrackMode(TRACK_NONE);
    m_pView->GetPlot()->scaleIndex = 14;
    m_pView->SetCentre(tagXY{460000.0, 6000000.0});
    Repaint();
    CHostData& data = m_pFrame->m_Data;
    CEBLList& lines = data.m_Ebls;
    const INT_PTR before = lines.GetSize();
    ASSERT_TRUE(UserInput::ChooseFromMenuBar(MenuBar(), "&Chart", QStringList{"Live Edit", "Bearing Lines"}));
    ASSERT_TRUE(PumpUntil([] { return CGridView::GetEditMode() == EDIT_EBL; }));
    EXPECT_TRUE(AfxGetMenuItemState(m_pFrame, ID_NAVHOST_EBL_ON_GRID) & MF_CHECKED) << "the grid by default";

    // A line drawn on the grid first.
    const CPoint centre = ClientPoint(460000.0, 6000000.0);
    const CPoint a(centre.x - 200, centre.y + 60), b(centre.x - 40, centre.y - 100);
    DragOnChart(a, b);
    ASSERT_EQ(lines.GetSize(), before + 1);
    CEBL& first = *lines[before];
    const tagXY firstEnds[2] = {{first.startX, first.startY}, {first.endX, first.endY}};
    EXPECT_EQ(std::string(first.bearingLabel.GetString()).substr(first.bearingLabel.GetLength() - 2), "\xB0G");

    ASSERT_TRUE(
        UserInput::ChooseFromMenuBar(MenuBar(), "&Chart", QStringList{"Live Edit", "Bearing Lines as Great Circles"}));
    ASSERT_TRUE(PumpUntil([&] { return lines.gridMode != 1; }));
    EXPECT_TRUE(AfxGetMenuItemState(m_pFrame, ID_NAVHOST_EBL_GREAT_CIRCLE) & MF_CHECKED);
    EXPECT_FALSE(AfxGetMenuItemState(m_pFrame, ID_NAVHOST_EBL_ON_GRID) & MF_CHECKED);
    EXPECT_EQ(lines.greatCircle, 1);
    // The grid line lies where it did, now measured on the ellipsoid.
    tagXY start{}, end{};
    ASSERT_TRUE(lines.EndsToGrid(&data.m_Projection, first, &start, &end));
    EXPECT_NEAR(start.x, firstEnds[0].x, 1e-3);
    EXPECT_NEAR(start.y, firstEnds[0].y, 1e-3);
    EXPECT_NEAR(end.x, firstEnds[1].x, 1e-3);
    EXPECT_NEAR(end.y, firstEnds[1].y, 1e-3);
    EXPECT_EQ(std::string(first.distanceLabel.GetString()).substr(0, 3), "GC ");

    // A great circle drawn out: its ends are the longitude and latitude of the grid points
    // pressed and released.
    const CPoint c(centre.x + 40, centre.y + 80), d(centre.x + 260, centre.y - 30);
    DragOnChart(c, d);
    ASSERT_EQ(lines.GetSize(), before + 2);
    const CEBL& line = *lines[before + 1];
    double lat1 = 0, lon1 = 0, lat2 = 0, lon2 = 0, convergence = 0;
    ASSERT_TRUE(data.m_Projection.GridToGeographic(GridAt(c).x, GridAt(c).y, &lat1, &lon1, &convergence));
    ASSERT_TRUE(data.m_Projection.GridToGeographic(GridAt(d).x, GridAt(d).y, &lat2, &lon2));
    EXPECT_DOUBLE_EQ(line.startX, lon1);
    EXPECT_DOUBLE_EQ(line.startY, lat1);
    EXPECT_DOUBLE_EQ(line.endX, lon2);
    EXPECT_DOUBLE_EQ(line.endY, lat2);
    // The geodesic's length as the ellipsoid measures it apart from the chart (held to
    // GeographicLib within a millimetre in the feature library's tests), in nautical miles.
    double geodesic = 0;
    ASSERT_TRUE(data.m_Spheroid.GeodesicDistance(lat1, lon1, lat2, lon2, &geodesic));
    EXPECT_NEAR(line.distance, geodesic, 1e-3);
    CString label;
    label.Format("GC %.2lfNm", geodesic / 1852.0);
    EXPECT_EQ(line.distanceLabel, label);
    // Its bearing is true: the grid bearing turned by the convergence.
    const double degree = M_PI / 180.0;
    double gridBearing = 0;
    ComputeRangeBearing(GridAt(c).x, GridAt(c).y, GridAt(d).x, GridAt(d).y, &gridBearing, nullptr);
    EXPECT_GT(std::fabs(convergence), 0.4 * degree);
    EXPECT_NEAR(line.bearing, gridBearing + convergence, 1e-6);
    label.Format("  %6.2lf\xB0T", (gridBearing + convergence) / degree);
    EXPECT_EQ(line.bearingLabel, label);
    // On the chart where it was drawn, and picked there.
    Repaint();
    const CPoint middle((c.x + d.x) / 2, (c.y + d.y) / 2);
    EXPECT_GT(LineDrawnAt(Picture(), middle), 0);
    EXPECT_EQ(m_pView->PointOnEbl(middle), static_cast<int>(before + 1));

    // As rhumb lines, then back on the grid: every line stays where it was drawn.
    ASSERT_TRUE(
        UserInput::ChooseFromMenuBar(MenuBar(), "&Chart", QStringList{"Live Edit", "Bearing Lines as Rhumb Lines"}));
    ASSERT_TRUE(PumpUntil([&] { return lines.greatCircle == 0; }));
    EXPECT_EQ(std::string(line.distanceLabel.GetString()).substr(0, 3), "RL ");
    EXPECT_NEAR(line.distance, geodesic, 0.01) << "a short line: rhumb line and geodesic agree";
    ASSERT_TRUE(
        UserInput::ChooseFromMenuBar(MenuBar(), "&Chart", QStringList{"Live Edit", "Bearing Lines on the Grid"}));
    ASSERT_TRUE(PumpUntil([&] { return lines.gridMode == 1; }));
    EXPECT_NEAR(first.startX, firstEnds[0].x, 1e-3);
    EXPECT_NEAR(first.startY, firstEnds[0].y, 1e-3);
    EXPECT_NEAR(first.endX, firstEnds[1].x, 1e-3);
    EXPECT_NEAR(first.endY, firstEnds[1].y, 1e-3);
    EXPECT_NEAR(line.startX, GridAt(c).x, 1e-3);
    EXPECT_NEAR(line.startY, GridAt(c).y, 1e-3);
    EXPECT_NEAR(line.endX, GridAt(d).x, 1e-3);
    EXPECT_NEAR(line.endY, GridAt(d).y, 1e-3);
    EXPECT_EQ(std::string(line.bearingLabel.GetString()).substr(line.bearingLabel.GetLength() - 2), "\xB0G");
    EXPECT_EQ(std::string(line.distanceLabel.GetString()).back(), 'm');
    // Each form was written to its own file: the rhumb lines' holds both lines' longitudes and
    // latitudes.
    QFile geographic(LinuxPathFromWindows(CConfigFile().GetSettingsFileName("EBL_GEOG")));
    ASSERT_TRUE(geographic.open(QIODevice::ReadOnly));
    const QList<QByteArray> rows = geographic.readAll().split('\n');
    ASSERT_EQ(rows.size(), static_cast<int>(4 + before + 2 + 1));
    EXPECT_EQ(rows[2], "Great Circle = 0\r");
    const QByteArray ends = QByteArray::number(lon1, 'f', 16) + ", " + QByteArray::number(lat1, 'f', 16);
    EXPECT_TRUE(rows[static_cast<int>(4 + before + 1)].startsWith(ends));
}

// A route point dragged in live edit keeps its legs; a design route's intersection point, once
// let go, has its turn fitted anew between the moved legs. Both files are written.
TEST_F(TypicalRoadTest, RouteAndDesignRoutePointsDraggedKeepTheirGeometry)
{
    Start();
    CRouteList& routes = m_pFrame->m_Data.m_Routes;
    CDesignRouteList& designRoutes = m_pFrame->m_Data.m_DesignRoutes;
    ASSERT_GT(routes.GetSize(), 0);
    ASSERT_GT(designRoutes.GetSize(), 0);
    const struct
    {
        const char* mode;
        CRoute* route;
        const char* file;
    } cases[] = {
        {"Routes", routes.GetAt(0), "MyData/Routes/Demo Cable Route.csv"},
        {"Design Routes", designRoutes.GetAt(0), "MyData/Routes/Demo Design Route.csv"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(UserInput::ChooseFromMenuBar(MenuBar(), "&Chart", QStringList{"Live Edit", c.mode}));
        CRoute& route = *c.route;
        ASSERT_GE(route.GetSize(), 3);
        const tagXY was = route.GetAt(1).Position;
        m_pView->SetTrackMode(TRACK_NONE);
        m_pView->GetPlot()->scaleIndex = 14;
        m_pView->SetCentre(was);
        Repaint();
        const QByteArray before = FileBytes(c.file);
        const CPoint from = ClientPoint(was.x, was.y);
        const CPoint to(from.x + 50, from.y + 70);
        UserInput::PressClient(m_pView, from.x, from.y);
        for (int step = 1; step <= 4; ++step)
            UserInput::DragClient(m_pView, from.x + 50 * step / 4, from.y + 70 * step / 4);
        UserInput::ReleaseClient(m_pView, to.x, to.y);
        PumpFor(50);

        const RouteDef& prior = route.GetAt(0);
        const RouteDef& moved = route.GetAt(1);
        const RouteDef& next = route.GetAt(2);
        double e = 0.0, n = 0.0;
        ASSERT_TRUE(m_pView->GetPlot()->ScreenToGrid(to.x, to.y, &e, &n));
        const double pixel = 1.0 / m_pView->GetPlot()->pixelsPerMetre;
        EXPECT_NEAR(moved.Position.x, e, 1.5 * pixel);
        EXPECT_NEAR(moved.Position.y, n, 1.5 * pixel);
        // The legs into and out of the point follow it (a design route's outgoing leg runs
        // between its turns, not its intersection points).
        EXPECT_NEAR(prior.Leg.Length, std::hypot(moved.Position.x - prior.Position.x, moved.Position.y - prior.Position.y),
                    1e-6);
        if (std::string(c.mode) == "Routes")
        {
            EXPECT_NEAR(moved.Leg.Length,
                        std::hypot(next.Position.x - moved.Position.x, next.Position.y - moved.Position.y), 1e-6);
            EXPECT_NEAR(moved.DistanceToHere, prior.Leg.Length, 1e-6);
            // Its corridor went with it: the corners about the point lie the corridor's half
            // widths off the point, not off where the point was.
            const double port = std::hypot(moved.PortCorridor.x - moved.Position.x, moved.PortCorridor.y - moved.Position.y);
            const double starboard =
                std::hypot(moved.StarboardCorridor.x - moved.Position.x, moved.StarboardCorridor.y - moved.Position.y);
            EXPECT_GE(port, route.m_PortWidth - 1e-6);
            EXPECT_LT(port, 2.0 * route.m_PortWidth);
            EXPECT_GE(starboard, route.m_StarboardWidth - 1e-6);
            EXPECT_LT(starboard, 2.0 * route.m_StarboardWidth);
        }
        if (moved.HasTurnArc())
        {
            // The arc starts on the incoming leg and lies on its circle.
            const double ax = moved.Position.x - prior.Position.x, ay = moved.Position.y - prior.Position.y;
            const double sx = moved.TurnStart.x - prior.Position.x, sy = moved.TurnStart.y - prior.Position.y;
            EXPECT_NEAR((ax * sy - ay * sx) / std::hypot(ax, ay), 0.0, 1e-6);
            EXPECT_NEAR(std::hypot(moved.TurnStart.x - moved.TurnCentre.x, moved.TurnStart.y - moved.TurnCentre.y),
                        moved.TurnRadius, 1e-6);
            EXPECT_NEAR(std::hypot(moved.TurnEnd.x - moved.TurnCentre.x, moved.TurnEnd.y - moved.TurnCentre.y),
                        moved.TurnRadius, 1e-6);
            // Its kilometre point is measured anew from the first point, along the moved leg.
            EXPECT_NEAR(moved.TurnStartKp, std::hypot(sx, sy) / 1000.0, 1e-9);
        }
        else
        {
            EXPECT_NE(std::string(c.mode), "Design Routes") << "the demo's second point has a turn radius";
        }
        EXPECT_NE(FileBytes(c.file), before);
    }
}

TEST_F(TypicalRoadTest, NavigationWindowComesUpInFrontOnASingleScreen)
{
    Start();
    ASSERT_TRUE(Choose(ID_NAVHOST_NAVIGATION_WINDOW));
    CGridFrame* window = m_pFrame->GetNavigationWindow();
    ASSERT_NE(window, nullptr);
    QWidget* shown = window->GetWidget();
    ASSERT_TRUE(PumpUntil([shown] { return shown->isVisible() && shown->isActiveWindow(); }))
        << "in front of the host's window, where the user sees it";
    EXPECT_TRUE(FrameProbe::StrayTopLevels(m_pFrame, {shown}).empty());
    EXPECT_TRUE(AfxGetMenuItemState(m_pFrame, ID_NAVHOST_NAVIGATION_WINDOW) & MF_CHECKED);
    // Without settings of its own its chart opens on the site the host's chart shows.
    const CGridPlot& own = *window->GetView()->GetPlot();
    const CGridPlot& host = *m_pView->GetPlot();
    EXPECT_NEAR(own.originE, host.originE, 1.0);
    EXPECT_NEAR(own.originN, host.originN, 1.0);
    EXPECT_EQ(own.scaleIndex, host.scaleIndex);
    EXPECT_GT(FrameProbe::ContentPixels(FrameProbe::GrabWindow(window), FrameProbe::PaneRect(window->GetView())), 500);

    // Chosen again it goes away; a third time it comes back in front of the host, which the
    // user had brought forward meanwhile.
    ASSERT_TRUE(Choose(ID_NAVHOST_NAVIGATION_WINDOW));
    ASSERT_TRUE(PumpUntil([shown] { return !shown->isVisible(); }));
    m_pFrame->GetMainWindow()->activateWindow();
    ASSERT_TRUE(PumpUntil([this] { return m_pFrame->GetMainWindow()->isActiveWindow(); }));
    ASSERT_TRUE(Choose(ID_NAVHOST_NAVIGATION_WINDOW));
    ASSERT_TRUE(PumpUntil([shown] { return shown->isVisible() && shown->isActiveWindow(); }));
    EXPECT_TRUE(FrameProbe::StrayTopLevels(m_pFrame, {shown}).empty());
}

TEST_F(TypicalRoadTest, MessagesWithoutAUseAreLoggedByName)
{
    Start();
    CMessageLogPane& log = m_pFrame->m_wndLogPane;
    const struct
    {
        UINT message;
        const char* logged;
    } cases[] = {
        {UM_SET_FOCUS_FEATURE, "UM_SET_FOCUS_FEATURE (0, 0): not used by this host"},
        {UM_CLICK_ON_VESSEL_OUTLINE, "UM_CLICK_ON_VESSEL_OUTLINE (0, 0): not used by this host"},
        {RegisterWindowMessage("UM_SOMETHING_NEW-{00000000-0000-0000-0000-000000000000}"), "not used by this host"},
    };
    for (const auto& c : cases)
    {
        const int lines = log.GetLineCount();
        m_pFrame->PostMessage(c.message, 0, 0);
        PumpFor(20);
        ASSERT_EQ(log.GetLineCount(), lines + 1) << c.logged;
        EXPECT_GE(log.GetLine(lines).Find(c.logged), 0) << (LPCSTR)log.GetLine(lines);
    }
    // The messages the host answers leave the log alone.
    const int lines = log.GetLineCount();
    for (UINT answered : {UM_REDRAW_CHART, UM_REDRAW_VECTOR_DISPLAY, UM_UPDATE_DTM, UM_RECOMPUTE_ZUDUZURO_DATA})
        m_pFrame->PostMessage(answered, 0, 0);
    m_pFrame->PostMessage(UM_FEATURE_UPDATE, 3, 0);
    PumpFor(30);
    EXPECT_EQ(log.GetLineCount(), lines);
}

// The demo's large drawing, written as scripts/run.sh writes it into its copy of the demo drive,
// is read whole behind the loading dialog when the user adds it in the DXF pane.
TEST_F(TypicalRoadTest, DemoSandWaveDrawingLoadsWholeBehindItsDialogFromTheDxfPane)
{
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty())
        GTEST_SKIP() << "the demo's drawing is written by a Python script";
    QProcess writer;
    writer.start(python, {QString(SUITE_SOURCE_DIR) + "/data/demo/make_demo_sand_waves.py", TempDrives::Current()->DriveC()});
    ASSERT_TRUE(writer.waitForFinished(120000));
    ASSERT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
    Start();

    CDxfPane& pane = m_pFrame->m_wndDxfPane;
    pane.ShowPane(TRUE, FALSE, TRUE);
    ASSERT_TRUE(PumpUntil([&pane] { return pane.GetAddButton() != nullptr && pane.GetAddButton()->IsWindowVisible(); }));
    ModalHook::Reset();
    ModalHook::AnswerFileDialog({"C:\\MyData\\Drawings\\Demo Sand Waves.dxf"});
    ModalHook::AnswerDialog(IDD_LOAD_FILE, [](CDialog*) { return MODALHOOK_RUN_LOOP; });
    CRect button;
    pane.GetAddButton()->GetClientRect(&button);
    UserInput::ClickClient(pane.GetAddButton(), button.CenterPoint().x, button.CenterPoint().y);
    CDxfList& drawings = m_pFrame->m_Data.m_Dxfs;
    ASSERT_TRUE(PumpUntil([&drawings] { return drawings.GetCount() == 2; }));

    // The file dialog, then the loading dialog run to its end; nothing else asked the user.
    const std::vector<MODAL_RECORD>& shown = ModalHook::Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, MODAL_RECORD::FileDialog);
    EXPECT_EQ(shown[1].id, static_cast<UINT>(IDD_LOAD_FILE));
    EXPECT_EQ(shown[1].result, IDOK);
    const CDxf& waves = *drawings.GetTail();
    EXPECT_TRUE(waves.IsWhole()) << "read to its end";
    EXPECT_TRUE(waves.m_strProblem.IsEmpty()) << (LPCSTR)waves.m_strProblem;
    // 175 waves, a crest and a trough each, 3 km long with a vertex every half metre, lying
    // across the demo seabed.
    INT_PTR lines = 0, vertices = 0;
    double west = 1e9, east = -1e9, south = 1e9, north = -1e9;
    for (POSITION pos = waves.m_Entities.GetHeadPosition(); pos;)
    {
        const auto* line = dynamic_cast<const CDxfPolyline*>(waves.m_Entities.GetNext(pos));
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->m_Kind, DXF_LWPOLYLINE);
        ++lines;
        vertices += line->m_Vertices.GetSize();
        for (INT_PTR i = 0; i < line->m_Vertices.GetSize(); ++i)
        {
            const DxfVertexDef& v = line->m_Vertices[i];
            west = std::min(west, v.x), east = std::max(east, v.x);
            south = std::min(south, v.y), north = std::max(north, v.y);
        }
    }
    EXPECT_EQ(lines, 350);
    EXPECT_EQ(vertices, 350 * 6001);
    EXPECT_GT(west, 498990.0);
    EXPECT_LT(east, 501820.0);
    EXPECT_EQ(south, 5998500.0);
    EXPECT_EQ(north, 6001500.0);
    EXPECT_NE(FileBytes(QString("MySettings/") + kSettingsName + "/DXF_List.INI").indexOf("Demo Sand Waves.dxf"), -1);
}
