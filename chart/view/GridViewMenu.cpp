// The chart's right-button menus: a bearing line's look, the point editor for waypoints, sail
// lines, route points, boundary vertices and structures, inserts on route legs and boundary
// edges, deleting a design-route point, the vessel's declutter and the empty chart's display
// settings; and the owner-drawn items those menus hold.
#include "chart/view/GridView.h"

#include "chart/objects/EblList.h"
#include "featureui/dialogs/EditPointDlg.h"
#include "features/Barge.h"
#include "features/BoundaryList.h"
#include "features/DesignRouteList.h"
#include "features/FeatureWriters.h"
#include "features/GridWaypointList.h"
#include "features/LegGeometry.h"
#include "features/RouteList.h"
#include "features/SailLineList.h"
#include "features/StructureList.h"
#include "features/Template.h"
#include "foundation/FilePath.h"
#include "foundation/PopupMenu.h"
#include "foundation/WindowMessages.h"
#include "platform/core/WinApp.h"
#include "platform/ui/ColorDialog.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace
{
// Colours for the plain and the highlighted item background and for highlighted text.
constexpr COLORREF kMenuBackground = 0xD6D6D6;
constexpr COLORREF kSelectedBackground = 0xFF9933;
constexpr COLORREF kWhite = 0xFFFFFF;
// Fixed ids of the owner-drawn items, kept apart from each other and from the small command
// numbers the menus use; the line styles take kLineStyleId to kLineStyleId + 4.
constexpr UINT kTitleId = 10000;
constexpr UINT kColourId = 20000;
constexpr UINT kLineStyleId = 30000;
constexpr int kLineStyles = 5;
// Waypoints of the tracking menu are numbered from here through a table, so that no file's
// points reach another file's ids or the fixed commands.
constexpr UINT kFirstWaypointId = 100000;
// Indexed by style number, the same number given to CreatePen, so the order must follow pen styles
// 0 to 4.
const char* const kLineStyleNames[kLineStyles] = {"Solid", "Dash", "Dot", "Dash Dot", "Dash Dot Dot"};

// Posts to the main window if there is one, so the message is handled after the current handler
// has returned.
void Post(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (CCmdTarget* main = AfxGetMainWnd())
        ::PostMessage(main->GetSafeHwnd(), message, wParam, lParam);
}

// An owner-drawn title; the item data is the text, which must outlive the menu.
void AppendTitle(CMenu& menu, const char* text)
{
    // Every title shares kTitleId, and OnDrawItem draws them all through the heading drawer.
    menu.AppendMenu(MF_OWNERDRAW, kTitleId, text);
}

template <class List> auto* FileAt(List* list, int file)
{
    // Gives null for a null list or an index outside it.
    return list != nullptr && file >= 0 && file < list->GetSize() ? list->GetAt(file) : nullptr;
}

template <class Array> bool InRange(const Array* array, INT_PTR index)
{
    // Also false for a null array, so callers need no separate null check.
    return array != nullptr && index >= 0 && index < array->GetSize();
}

// Waypoint files whose data order has a height column, and those with a radius.
bool OffersHeight(int order)
{
    // Height and radius are offered for different sets of orders; orders 7 and 9 offer both.
    return order == 0 || order == 1 || order == 4 || order == 7 || order == 9;
}

bool OffersRadius(int order)
{
    return order >= 6 && order <= 9;
}
} // namespace

// Shows the menu at a client point and returns the chosen id, or 0 when dismissed. TPM_RETURNCMD
// makes the call return the id instead of sending a command message.
UINT CGridView::TrackMenu(CMenu& menu, CPoint point)
{
    CPoint screen = point;
    if (GetSafeHwnd() != nullptr)
        ClientToScreen(&screen);
    return static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, this));
}

void CGridView::OnRButtonDown(UINT nFlags, CPoint point)
{
    // The click position is stored on the plot before any hit test or menu runs.
    m_Plot.lastMouseX = point.x;
    m_Plot.lastMouseY = point.y;
    // Picks from an earlier click are dropped so that the hit tests start fresh.
    m_PickedFeatures.RemoveAll();
    // The kinds under the cursor in the order they are looked for: the first kind hit gets
    // the click, whether or not a feature is then chosen from the menu of several.
    using Hit = bool (CGridView::*)(CPoint);
    using Act = void (CGridView::*)(const CFeature&, CPoint);
    // Pairs each hit test with the action for the chosen feature; the pairs are tried in this
    // order.
    static const std::pair<Hit, Act> kSteps[] = {
        {&CGridView::PointOnWaypoint, &CGridView::EditWaypoint},
        {&CGridView::PointOnSailLine, &CGridView::EditSailLine},
        {&CGridView::PointOnRoute, &CGridView::EditRoutePoint},
        {&CGridView::PointOnRouteLeg, &CGridView::InsertRoutePoint},
        {&CGridView::PointOnRPL, &CGridView::DeleteDesignRoutePoint},
        {&CGridView::PointOnBoundary, &CGridView::EditBoundaryVertex},
        {&CGridView::PointOnBoundaryLeg, &CGridView::InsertBoundaryVertex},
        {&CGridView::PointOnStructure, &CGridView::EditStructure},
    };
    const int ebl = PointOnEbl(point);
    // A bearing line under the cursor takes the click before any feature kind.
    bool handled = ebl >= 0;
    if (handled)
        EblMenu(ebl, point);
    for (const auto& step : kSteps)
    {
        // Once the click is handled, the remaining steps are skipped without running their hit
        // tests.
        if (handled || !(this->*step.first)(point))
            continue;
        handled = true;
        CFeature chosen;
        // When no feature is chosen, the click still counts as handled and no other menu opens.
        if (SelectFeature(&chosen))
            (this->*step.second)(chosen, point);
    }
    // Only an unhandled click reaches the vessel test; if that also misses, the chart menu opens.
    if (!handled && PointOnVessel(point))
        DeclutterMenu(point);
    else if (!handled)
        ChartMenu(point);
    CView::OnRButtonDown(nFlags, point);
}

void CGridView::OnRButtonUp(UINT nFlags, CPoint point)
{
    CView::OnRButtonUp(nFlags, point);
}

// Shows a bearing line's menu: the label and reverse-bearing toggles, colour, line style and, in
// bearing-line edit mode, Delete.
void CGridView::EblMenu(int index, CPoint point)
{
    CEBLList* list = m_pEBLList;
    // The caller passes only non-negative indices, so only the upper bound is checked here.
    CEBL* line = list != nullptr && index < list->GetSize() ? list->GetAt(index) : nullptr;
    if (line == nullptr)
        return;
    CPopupMenu menu(kMenuBackground);
    if (menu.CreatePopupMenu())
    {
        AppendTitle(menu, "EBL");
        menu.AppendMenu(MF_STRING | (line->showLabel ? MF_CHECKED : MF_UNCHECKED), 1, "Label");
        menu.AppendMenu(MF_STRING | (line->labelShowsBearing ? MF_CHECKED : MF_UNCHECKED), 2, "Reverse Bearing");
        // The item data carries the colour itself for OnDrawItem to paint as a swatch; the style
        // items carry their style number the same way.
        menu.AppendMenu(MF_OWNERDRAW, kColourId, reinterpret_cast<LPCTSTR>(static_cast<ULONG_PTR>(line->colour)));
        AppendTitle(menu, "  Line Style");
        for (int style = 0; style < kLineStyles; ++style)
            menu.AppendMenu(MF_OWNERDRAW, kLineStyleId + style, reinterpret_cast<LPCTSTR>(static_cast<ULONG_PTR>(style)));
        if (m_EditMode == EDIT_EBL)
        {
            menu.AppendMenu(MF_SEPARATOR);
            menu.AppendMenu(MF_STRING, 5, "Delete");
        }
        const UINT id = TrackMenu(menu, point);
        bool command = true;
        // Each toggle flips between 0 and 1. Delete is acted on only in edit mode, the only mode
        // in which it is offered.
        if (id == 1)
            line->showLabel = line->showLabel ? 0 : 1;
        else if (id == 2)
            line->labelShowsBearing = line->labelShowsBearing ? 0 : 1;
        else if (id == kColourId)
        {
            CMFCColorDialog dialog(line->colour, 0, this);
            if (dialog.DoModal() == IDOK)
                line->colour = dialog.GetColor();
        }
        else if (id >= kLineStyleId && id < kLineStyleId + kLineStyles)
            line->penStyle = static_cast<int16_t>(id - kLineStyleId);
        else if (id == 5 && m_EditMode == EDIT_EBL)
            list->DeleteLine(index);
        else
            command = false;
        // A redraw is posted only when a command took effect; dismissing the menu posts nothing.
        if (command)
            Post(UM_REDRAW_VECTOR_DISPLAY, 0, 0);
    }
    // The list is saved after the menu whether or not anything changed, and even when the menu
    // could not be created.
    CheckSaved(list->Save(), list->GetSettingsPath());
}

// Opens the point editor on a copy of the waypoint. On a true return the copy is written back; on
// a false return the point is removed. Either way the file is saved and a feature update is
// posted.
void CGridView::EditWaypoint(const CFeature& chosen, CPoint)
{
    CGridWaypoint* file = FileAt(m_pWaypointList, chosen.FileIndex);
    if (!InRange(file, chosen.PointIndex))
        return;
    GridWaypointDef waypoint = file->GetAt(chosen.PointIndex);
    tagXY position{waypoint.Easting, waypoint.Northing};
    const int order = file->m_DataOrder;
    // Height and radius are offered only for data orders that hold them; null is passed for the
    // rest.
    if (EditPoint("Edit Waypoint", waypoint.Name, true, &position, OffersHeight(order) ? &waypoint.Height : nullptr,
                  OffersRadius(order) ? &waypoint.Radius : nullptr))
    {
        waypoint.Easting = position.x;
        waypoint.Northing = position.y;
        file->SetAt(chosen.PointIndex, waypoint);
    }
    else
        file->RemoveAt(chosen.PointIndex);
    CheckSaved(SaveWaypointFile(file), file->m_FilePath);
    Post(UM_FEATURE_UPDATE, FEATURE_WAYPOINT, 0);
}

void CGridView::EditSailLine(const CFeature& chosen, CPoint)
{
    CSailLine* file = FileAt(m_pSailLineList, chosen.FileIndex);
    if (!InRange(file, chosen.PointIndex) || (chosen.SubIndex != 0 && chosen.SubIndex != 1))
        return;
    // A reference into the file, so an edit changes the stored line directly.
    SailLineDef& line = file->ElementAt(chosen.PointIndex);
    // Sub-index 0 is the start of line and 1 its end, as DrawSailLine marks them.
    const bool start = chosen.SubIndex == 0;
    CString name;
    name.Format(start ? "SOL %d" : "EOL %d", chosen.PointIndex + 1);
    tagXY position = start ? line.Start : line.End;
    // A false return removes the whole line, both of its ends.
    if (EditPoint("Edit Sail Line", name, false, &position, nullptr, nullptr))
    {
        (start ? line.Start : line.End) = position;
        // Leg length and bearing depend on both ends, so they are recomputed after either end
        // moves.
        ComputeLegGeometry(line.Start.x, line.Start.y, line.End.x, line.End.y, &line.Leg);
    }
    else
        file->RemoveAt(chosen.PointIndex);
    CheckSaved(SaveSailLineFile(file), file->m_FilePath);
    Post(UM_FEATURE_UPDATE, FEATURE_SAIL_LINE, 0);
}

void CGridView::EditRoutePoint(const CFeature& chosen, CPoint)
{
    CRoute* route = FileAt(m_pRouteList, chosen.FileIndex);
    if (!InRange(route, chosen.PointIndex))
        return;
    // Edited as a copy, which reaches the route only through SetPoint.
    RouteDef record = route->GetAt(chosen.PointIndex);
    tagXY position = record.Position;
    if (EditPoint("Edit Route Waypoint", record.Name, true, &position, nullptr, nullptr))
    {
        record.Position = position;
        route->SetPoint(chosen.PointIndex, record);
    }
    else
    {
        // After a removal the legs are recomputed here. The corridor is recomputed on both paths,
        // since it follows the points.
        route->RemoveAt(chosen.PointIndex);
        route->ComputeLegs();
    }
    route->ComputeCorridor();
    CheckSaved(SaveRouteFile(route), route->m_FilePath);
    Post(UM_FEATURE_UPDATE, FEATURE_ROUTE, 0);
}

// Offers one command under a title. Returns true only when that command is chosen, and false when
// the menu cannot be made or is dismissed.
bool CGridView::ConfirmMenu(const char* title, const char* command, CPoint point)
{
    CPopupMenu menu(kMenuBackground);
    if (!menu.CreatePopupMenu())
        return false;
    AppendTitle(menu, title);
    menu.AppendMenu(MF_STRING, 1, command);
    return TrackMenu(menu, point) == 1;
}

// After confirmation, inserts a copy of the picked point at the cursor's grid position.
void CGridView::InsertRoutePoint(const CFeature& chosen, CPoint point)
{
    CRoute* route = FileAt(m_pRouteList, chosen.FileIndex);
    double e = 0.0, n = 0.0;
    // The grid position is worked out before asking, so the menu appears only when the click
    // converts to grid.
    if (!InRange(route, chosen.PointIndex) || !m_Plot.ScreenToGrid(point.x, point.y, &e, &n) ||
        !ConfirmMenu("ROUTE", "Insert", point))
        return;
    // The new point copies the picked record, name included, and changes only its position.
    // Inserting at the picked index moves the picked point one place on.
    RouteDef record = route->GetAt(chosen.PointIndex);
    record.Position = tagXY{e, n};
    route->InsertAt(chosen.PointIndex, record);
    // Legs and corridor are recomputed for the new point before the save.
    route->ComputeLegs();
    route->ComputeCorridor();
    // Saved as every other edit is: an insert only in memory is lost at the next load.
    CheckSaved(SaveRouteFile(route), route->m_FilePath);
    Post(UM_FEATURE_UPDATE, FEATURE_ROUTE, 0);
}

// Reached through the PointOnRPL hit test. Once Delete is chosen, it removes the intersection
// point, saves the file and posts an update.
void CGridView::DeleteDesignRoutePoint(const CFeature& chosen, CPoint point)
{
    CDesignRoute* route = FileAt(m_pDesignRouteList, chosen.FileIndex);
    if (!InRange(route, chosen.PointIndex) || !ConfirmMenu("RPL", "Delete", point))
        return;
    route->RemoveIntersectionPoint(chosen.PointIndex);
    CheckSaved(SaveDesignRouteFile(route), route->m_FilePath);
    Post(UM_FEATURE_UPDATE, FEATURE_DESIGN_ROUTE, 0);
}

// Edits or, on a false return, removes a boundary vertex; either way the boundary is saved and an
// update is posted.
void CGridView::EditBoundaryVertex(const CFeature& chosen, CPoint)
{
    CBoundary* boundary = FileAt(m_pBoundaryList, chosen.FileIndex);
    if (!InRange(boundary, chosen.PointIndex))
        return;
    CString name;
    name.Format("%d", chosen.PointIndex + 1);
    tagXY position = boundary->GetAt(chosen.PointIndex);
    if (EditPoint("Edit Boundary Point", name, false, &position, nullptr, nullptr))
        boundary->SetAt(chosen.PointIndex, position);
    else
        boundary->RemoveAt(chosen.PointIndex);
    // Rebuilt on both paths so that DrawBoundary's polygon shows the change.
    boundary->BuildVertexBuffer();
    CheckSaved(SaveBoundaryFile(boundary), boundary->m_FilePath);
    Post(UM_FEATURE_UPDATE, FEATURE_BOUNDARY, 0);
}

void CGridView::InsertBoundaryVertex(const CFeature& chosen, CPoint point)
{
    CBoundary* boundary = FileAt(m_pBoundaryList, chosen.FileIndex);
    double e = 0.0, n = 0.0;
    if (!InRange(boundary, chosen.PointIndex) || !m_Plot.ScreenToGrid(point.x, point.y, &e, &n) ||
        !ConfirmMenu("BOUNDARY", "Insert", point))
        return;
    // Inserted at the picked index, ahead of the vertex that was there.
    boundary->InsertAt(chosen.PointIndex, tagXY{e, n});
    boundary->BuildVertexBuffer();
    CheckSaved(SaveBoundaryFile(boundary), boundary->m_FilePath);
    Post(UM_FEATURE_UPDATE, FEATURE_BOUNDARY, 0);
}

// Follows EditWaypoint's pattern without height or radius: an edit writes back, a false return
// removes the structure.
void CGridView::EditStructure(const CFeature& chosen, CPoint)
{
    CStructure* file = FileAt(m_pStructureList, chosen.FileIndex);
    if (!InRange(file, chosen.PointIndex))
        return;
    StructureDef structure = file->GetAt(chosen.PointIndex);
    tagXY position = structure.Position;
    if (EditPoint("Edit Structure", structure.Name, false, &position, nullptr, nullptr))
    {
        structure.Position = position;
        file->SetAt(chosen.PointIndex, structure);
    }
    else
        file->RemoveAt(chosen.PointIndex);
    CheckSaved(SaveStructureFile(file), file->m_FilePath);
    Post(UM_FEATURE_UPDATE, FEATURE_STRUCTURE, 0);
}

// ON and OFF are checked as opposite states of the same flag.
void CGridView::DeclutterMenu(CPoint point)
{
    CPopupMenu menu(kMenuBackground);
    if (!menu.CreatePopupMenu())
        return;
    AppendTitle(menu, "  Declutter");
    menu.AppendMenu(MF_STRING | (m_bDeclutter ? MF_CHECKED : MF_UNCHECKED), 1, "    ON");
    menu.AppendMenu(MF_STRING | (m_bDeclutter ? MF_UNCHECKED : MF_CHECKED), 2, "    OFF");
    const UINT id = TrackMenu(menu, point);
    // Any other id, including 0 from a dismissed menu, changes and saves nothing.
    if (id != 1 && id != 2)
        return;
    m_bDeclutter = id == 1;
    // Kept with the vessel's display settings, so that the next start shows it the same.
    if (m_pVessel != nullptr)
    {
        m_pVessel->m_bDeclutter = m_bDeclutter;
        CheckSaved(m_pVessel->Save(), m_pVessel->GetFilePath());
    }
    // A redraw is made here only when a mutex is set.
    if (m_pMutex != nullptr)
        Redraw();
}

// Builds the chart menu and applies the chosen id: grid ticks, tracking when a vessel or template
// exists, orientation with a vessel, centring, zoom and the north arrow. The plot settings are
// then saved and a redraw posted.
void CGridView::ChartMenu(CPoint point)
{
    // A remote view shows no menu and only asks for a redraw.
    if (m_bRemote)
    {
        Post(UM_REDRAW_VECTOR_DISPLAY, 0, 0);
        return;
    }
    auto check = [](bool on) { return MF_STRING | (on ? MF_CHECKED : MF_UNCHECKED); };
    CPopupMenu menu(kMenuBackground);
    if (!menu.CreatePopupMenu())
        return;
    static const char* const kTicks[] = {"No Grid Ticks", "Pixels", "Grid Ticks", "Grid Lines"};
    // Tick ids 1 to 4 stand for tick modes 0 to 3.
    for (int i = 0; i < 4; ++i)
        menu.AppendMenu(check(m_Plot.tickMode == i), 1 + i, kTicks[i]);

    // Sub-menus live until the menu is tracked; the waypoint ids map to (file, point).
    std::vector<std::unique_ptr<CPopupMenu>> subMenus;
    // subMenus owns every sub-menu until this function returns, which is after tracking ends.
    std::vector<CString> titles;
    // Maps each waypoint item's id to its file and point indices.
    std::map<UINT, std::pair<int, int>> waypointIds;
    auto newSubMenu = [&subMenus]() -> CPopupMenu* {
        subMenus.push_back(std::make_unique<CPopupMenu>(kMenuBackground));
        // A sub-menu that cannot be created stays in subMenus, but null is returned and the caller
        // leaves it out.
        return subMenus.back()->CreatePopupMenu() ? subMenus.back().get() : nullptr;
    };
    if (m_pVessel != nullptr || m_pTemplate != nullptr)
    {
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(check(m_Plot.trackMode == TRACK_NONE), 11, "Tracking Off");
        CPopupMenu* objects = newSubMenu();
        if (objects != nullptr)
        {
            objects->AppendMenu(check(m_Plot.trackObject == 0), 100, "None");
            CString text;
            text.Format("Vessel - %s", m_pVessel != nullptr ? static_cast<LPCSTR>(m_pVessel->GetTrackingPointName()) : "n/a");
            objects->AppendMenu(check(m_Plot.trackObject == TRACK_VESSEL), 101, text);
            if (m_pTemplate != nullptr)
            {
                text.Format("Template - %s", static_cast<LPCSTR>(m_pTemplate->GetTrackingPointName()));
                objects->AppendMenu(check(m_Plot.trackObject == TRACK_TEMPLATE), 102, text);
            }
            CPopupMenu* waypoints = newSubMenu();
            const INT_PTR files = m_pWaypointList != nullptr ? m_pWaypointList->GetSize() : 0;
            // Reserved at one title per file, so the vector never reallocates while menu items use
            // its strings.
            titles.reserve(static_cast<size_t>(files));
            for (INT_PTR f = 0; waypoints != nullptr && f < files; ++f)
            {
                const CGridWaypoint* file = m_pWaypointList->GetAt(f);
                CPopupMenu* points = file != nullptr ? newSubMenu() : nullptr;
                if (points == nullptr)
                    continue;
                titles.push_back(GetFileTitleFromPath(file->m_FilePath));
                AppendTitle(*points, titles.back());
                for (INT_PTR i = 0; i < file->GetSize(); ++i)
                {
                    // Ids run on across files: a first file of three points takes 100000 to
                    // 100002, and the next file starts at 100003.
                    const UINT id = kFirstWaypointId + static_cast<UINT>(waypointIds.size());
                    waypointIds[id] = {static_cast<int>(f), static_cast<int>(i)};
                    const bool tracked = m_Plot.trackObject == TRACK_WAYPOINT && m_Plot.trackWaypointFile == f &&
                                         m_Plot.trackWaypointIndex == i;
                    points->AppendMenu(check(tracked), id, file->GetAt(i).Name);
                }
                waypoints->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(points->GetSafeHmenu()), titles.back());
            }
            if (waypoints != nullptr)
                objects->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(waypoints->GetSafeHmenu()), "Waypoints");
            menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(objects->GetSafeHmenu()), "Tracking Object");
        }
        if (m_pVessel != nullptr)
        {
            menu.AppendMenu(check(m_Plot.trackMode == TRACK_CENTRE), 12, "Centre on Vessel");
            menu.AppendMenu(check(m_Plot.trackMode == TRACK_RECENTRE), 13, "Refresh to Centre");
            menu.AppendMenu(check(m_Plot.trackMode == TRACK_SHIFT), 14, "Keep Vessel on Screen");
        }
    }
    if (m_pVessel != nullptr)
    {
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(check(m_Plot.northUp), 21, "North Up");
        menu.AppendMenu(check(!m_Plot.northUp && m_Plot.angleOffset != 180), 22, "Bow Up");
        menu.AppendMenu(check(!m_Plot.northUp && m_Plot.angleOffset == 180), 23, "Stern Up");
        menu.AppendMenu(MF_SEPARATOR);
    }
    menu.AppendMenu(MF_STRING, 31, "Centre on Cursor");
    menu.AppendMenu(MF_STRING, 32, "Zoom In");
    menu.AppendMenu(MF_STRING, 33, "Zoom Out");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(check(m_Plot.showNorthArrow), 41, "North Arrow");

    const UINT id = TrackMenu(menu, point);
    const bool tracking = m_pVessel != nullptr || m_pTemplate != nullptr;
    // Tracking ids are acted on only when a vessel or template exists, and 12 to 14 only with a
    // vessel, as when they were added.
    if (id >= 1 && id <= 4)
    {
        m_Plot.tickMode = static_cast<int>(id) - 1;
        m_Plot.NoteSet(m_Plot.tickMode);
    }
    else if (tracking && (id == 11 || (m_pVessel != nullptr && id >= 12 && id <= 14)))
    {
        // The mode follows the id: 11 gives 0 and 14 gives 3.
        m_Plot.trackMode = static_cast<int>(id) - 11;
        m_Plot.NoteSet(m_Plot.trackMode);
        // Keep Vessel on Screen also invalidates the view at once, without erasing.
        if (id == 14)
            Invalidate(FALSE);
    }
    else if (tracking && id >= 100 && id <= 102)
    {
        // Ids 100 to 102 give tracking objects 0 to 2.
        m_Plot.trackObject = static_cast<int>(id) - 100;
        m_Plot.NoteSet(m_Plot.trackObject);
    }
    else if (waypointIds.count(id) != 0)
    {
        m_Plot.trackObject = TRACK_WAYPOINT;
        m_Plot.trackWaypointFile = waypointIds[id].first;
        m_Plot.trackWaypointIndex = waypointIds[id].second;
        for (const int* set : {&m_Plot.trackObject, &m_Plot.trackWaypointFile, &m_Plot.trackWaypointIndex})
            m_Plot.NoteSet(*set);
    }
    else if (m_pVessel != nullptr && id == 21)
        SetNorthUp(true);
    else if (m_pVessel != nullptr && (id == 22 || id == 23))
        SetBowUp(id == 22);
    else if (id == 31)
        m_Plot.CentreAt(point.x, point.y);
    else if (id == 32)
        m_Plot.ZoomInAt(point);
    else if (id == 33)
        m_Plot.ZoomOutAt(point);
    else if (id == 41)
    {
        m_Plot.showNorthArrow = !m_Plot.showNorthArrow;
        m_Plot.NoteSet(m_Plot.showNorthArrow);
    }
    else
        return;
    // Reached only when an id was acted on; a dismissed menu saves nothing.
    CheckSaved(m_Plot.SaveSettings(), m_Plot.GetSettingsPath());
    Post(UM_REDRAW_VECTOR_DISPLAY, 0, 0);
}

// Applies to every owner-drawn menu item, titles included.
void CGridView::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    // Room for the longest label beside its swatch.
    if (lpMeasureItemStruct != nullptr && lpMeasureItemStruct->CtlType == ODT_MENU)
        lpMeasureItemStruct->itemWidth = std::max<UINT>(lpMeasureItemStruct->itemWidth, 150);
    CView::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
}

// Paints the owner-drawn items: titles through the shared heading drawer, the colour item as a
// label with a square swatch, and each line style as its name with a sample line. The base handler
// runs afterwards.
void CGridView::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct != nullptr && lpDrawItemStruct->CtlType == ODT_MENU)
    {
        CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
        const CRect item(lpDrawItemStruct->rcItem);
        const UINT id = lpDrawItemStruct->itemID;
        const ULONG_PTR data = lpDrawItemStruct->itemData;
        if (dc != nullptr && id == kTitleId)
            CPopupMenu::DrawHeading(lpDrawItemStruct);
        else if (dc != nullptr && id == kColourId)
        {
            DrawMenuItemBackground(dc, lpDrawItemStruct, "Colour");
            // The swatch is a square as tall as the item at its right edge, shrunk by a pixel on
            // each side.
            CRect swatch(item.right - item.Height(), item.top, item.right, item.bottom);
            swatch.DeflateRect(1, 1);
            dc->FillSolidRect(swatch, static_cast<COLORREF>(data));
        }
        else if (dc != nullptr && id >= kLineStyleId && id < kLineStyleId + kLineStyles && data < kLineStyles)
        {
            // data has been checked to be below kLineStyles before it indexes the names.
            DrawMenuItemBackground(dc, lpDrawItemStruct, kLineStyleNames[data]);
            // Twice as wide as the colour swatch, so the pattern shows.
            CRect swatch(item.right - 2 * item.Height(), item.top, item.right, item.bottom);
            swatch.DeflateRect(1, 1);
            CPen pen;
            pen.CreatePen(static_cast<int>(data), 1, COLORREF(0x000000));
            CPen* old = dc->SelectObject(&pen);
            dc->SetBkMode(TRANSPARENT);
            const int y = swatch.top + swatch.Height() / 2;
            dc->MoveTo(swatch.left, y);
            dc->LineTo(swatch.right, y);
            // The old pen is put back before pen is destroyed.
            dc->SelectObject(old);
        }
    }
    CView::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

// Fills the item, grown by 2 pixels above and below, in the highlight or menu colour. It then
// writes text indented by 1.25 item heights, white when highlighted.
void CGridView::DrawMenuItemBackground(CDC* dc, const DRAWITEMSTRUCT* item, const char* text)
{
    CRect area(item->rcItem);
    area.InflateRect(0, 2);
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    dc->FillSolidRect(area, selected ? kSelectedBackground : kMenuBackground);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(selected ? kWhite : 0x000000);
    CRect textArea(item->rcItem);
    textArea.left += static_cast<int>(1.25 * textArea.Height());
    // Null or empty text falls back to "Colour".
    dc->DrawText(text != nullptr && *text != '\0' ? text : "Colour", textArea, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}
