// Live editing with the left button: grabbing, adding and dragging the points of the edit
// mode's features, the divider, the bearing lines, and panning by drag. Changes are made in
// place in the host's lists, without the host's mutex: the host's threads leave the lists
// alone meanwhile.
#include "chart/view/GridView.h"

#include "chart/view/ChartexaStatusBar.h"
#include "chart/objects/Divider.h"
#include "chart/objects/EblList.h"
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
#include "foundation/WindowMessages.h"
#include "outside/alpha/DataView.h"
#include "platform/core/WinApp.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace
{
// Press, move and release work as one cycle. OnLButtonDown grabs the nearest point of the edit
// mode's feature, or adds a point, and records the choice in the m_Pick* fields, or in the EBL
// list's current and editEnd. OnMouseMove moves that point on each move. OnLButtonUp saves the
// touched file, or drops a half-drawn sail line or a bearing line whose ends lie within
// kShortEblPixels on both axes, and then clears the pick. The shared test is m_PickType above
// FEATURE_NONE, which means a feature drag is live. Other windows learn of changes only through
// messages posted to the main window.
constexpr int kShortEblPixels = 20;

// Asynchronous: the message is queued and this returns at once; with no main window nothing is
// sent.
void Post(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (CCmdTarget* main = AfxGetMainWnd())
        ::PostMessage(main->GetSafeHwnd(), message, wParam, lParam);
}

void PostRedraw()
{
    Post(UM_REDRAW_VECTOR_DISPLAY, 0, 0);
}

// Gives null when the list is null or the index lies outside 0 to size-1, so callers test one
// pointer instead of both the list and the index.
template <class List> auto* FileAt(List* list, int file)
{
    return list != nullptr && file >= 0 && file < list->GetSize() ? list->GetAt(file) : nullptr;
}

// True only for a non-null array and an index in the half-open range from 0 to the size.
template <class Array> bool InRange(const Array* array, INT_PTR index)
{
    return array != nullptr && index >= 0 && index < array->GetSize();
}

// Exact comparison, not a tolerance, so only a point stored as exactly 0, 0 counts. AddFeature
// stores 0, 0 for non-finite input, so the next click takes such a point over.
bool AtZero(double e, double n)
{
    return e == 0.0 && n == 0.0;
}

// The list's edit file, where a new point goes (null, the list's edit file reset to -1, when it
// names no file), and in `reuse` the edit point when it lies at exactly 0, 0 and is taken over
// by the new one, else -1 for an appended point. An edit point out of range is reset to -1.
template <class List, class Position>
auto* EditTarget(List* list, int* reuse, Position position)
{
    *reuse = -1;
    auto* file = FileAt(list, list != nullptr ? list->m_EditFileIndex : -1);
    if (list == nullptr)
        return file;
    if (file == nullptr)
    {
        list->m_EditFileIndex = -1;
        return file;
    }
    if (!InRange(file, list->m_EditPointIndex))
        list->m_EditPointIndex = -1;
    else
    {
        // The position lambda maps each record type to a tagXY, so one template serves every list.
        // For example, with edit point 3 stored at 0, 0, reuse becomes 3 and the click overwrites
        // point 3 instead of appending.
        const tagXY at = position(file->GetAt(list->m_EditPointIndex));
        if (AtZero(at.x, at.y))
            *reuse = list->m_EditPointIndex;
    }
    return file;
}

// Leg is derived from both ends, so it must be recomputed after any change to Start or End or it
// goes stale.
void ComputeSailLineLeg(SailLineDef& line)
{
    ComputeLegGeometry(line.Start.x, line.Start.y, line.End.x, line.End.y, &line.Leg);
}
} // namespace

// On a point off the grid the coordinates are cleared and false is returned, and both press and
// move then skip all editing. The status bar and data view are each optional.
bool CGridView::ShowCursorPosition(CPoint point, double* e, double* n)
{
    if (!m_Plot.ScreenToGrid(point.x, point.y, e, n))
    {
        ClearCursorCoords();
        return false;
    }
    if (m_pStatusBar != nullptr)
        m_pStatusBar->DisplayGrid(*e, *n);
    if (m_pDataView != nullptr)
        m_pDataView->UpdateGridPosition(*e, *n);
    return true;
}

// m_bPickMoved starts false for every fresh grab, and the release relies on that to choose between
// saving the file and dropping an undrawn sail line.
void CGridView::SetPickState(const CFeature& feature)
{
    m_PickType = static_cast<int16_t>(feature.Type);
    m_PickFileIndex = feature.FileIndex;
    m_PickPointIndex = feature.PointIndex;
    m_PickSubIndex = feature.SubIndex;
    m_PickTitle = feature.Title;
    m_PickName = feature.Name;
    m_PickMenuText = feature.MenuText;
    m_PickItem = feature.Item;
    m_bPickMoved = false;
}

// m_PickType is set explicitly after the reset rather than taken from a default CFeature, because
// the move and release handlers test it against FEATURE_NONE.
void CGridView::ResetPickState()
{
    SetPickState(CFeature());
    m_PickType = FEATURE_NONE;
}

void CGridView::OnLButtonDown(UINT nFlags, CPoint point)
{
    double e = 0.0, n = 0.0;
    // A press off the grid does nothing here beyond the base handler.
    if (ShowCursorPosition(point, &e, &n))
    {
        SetFocus();
        m_Plot.lastMouseX = point.x;
        m_Plot.lastMouseY = point.y;
        // The modifiers count only together with the button flag.
        const bool shift = (nFlags & MK_LBUTTON) && (nFlags & MK_SHIFT);
        const bool control = (nFlags & MK_LBUTTON) && (nFlags & MK_CONTROL);
        if (m_pDivider != nullptr && (shift || control))
        {
            // Control alone restarts the divider from the vessel's stored divider start as a
            // single arrow. Shift keeps the divider's current start.
            if (control && !shift && m_pVessel != nullptr)
            {
                m_pDivider->startE = m_pVessel->m_DividerStart.x;
                m_pDivider->startN = m_pVessel->m_DividerStart.y;
                m_pDivider->visible = 1;
                m_pDivider->singleArrow = 1;
            }
            m_pDivider->SetPoint(e, n);
            PostRedraw();
        }
        else
        {
            // Something grabbed takes the drag's moves; the release must not pan the chart by
            // the distance it was dragged.
            bool grabbed = false;
            // Either an existing end is grabbed or a new line is started, so an EBL press never
            // pans.
            if (m_EditMode == EDIT_EBL && m_pEBLList != nullptr)
            {
                grabbed = GrabEbl(point, e, n);
                if (!grabbed)
                {
                    NewEbl(point, e, n);
                    grabbed = true;
                }
            }
            else if (m_EditMode >= EDIT_WAYPOINTS && m_EditMode <= EDIT_STRUCTURES)
            {
                // Cleared before the hit test below.
                m_PickedFeatures.RemoveAll();
                grabbed = GrabFeature(point);
                if (!grabbed)
                {
                    AddFeature(e, n);
                    // Of AddFeature's cases, only the sail line sets a pick state. A new waypoint,
                    // route point, vertex or structure therefore leaves grabbed false, and the
                    // drag that follows pans.
                    grabbed = m_PickType > FEATURE_NONE;
                }
            }
            // Without a live edit mode a press asks nothing: a choice menu opened here would
            // serve no purpose and would take the second click of a double click, which is
            // where the user says which feature is meant.
            else if (m_EditMode == EDIT_NONE)
                m_PickedFeatures.RemoveAll();
            // Sail-line mode starts no drag, so its moves drive only the picked line's end.
            if (m_EditMode != EDIT_SAIL_LINES)
            {
                m_Plot.StartDrag(this, nFlags, point.x, point.y);
                // The order matters: StartDrag runs first, and panning is switched off after it
                // for a grabbed point.
                if (grabbed)
                    m_Plot.panning = false;
            }
        }
    }
    CView::OnLButtonDown(nFlags, point);
}

// A hit test alone is not enough: SelectFeature must also yield one feature. A false result makes
// the caller add a point instead.
bool CGridView::GrabFeature(CPoint point)
{
    bool hit = false;
    switch (m_EditMode)
    {
    case EDIT_WAYPOINTS: hit = PointOnWaypoint(point); break;
    case EDIT_ROUTES: hit = PointOnRoute(point); break;
    case EDIT_DESIGN_ROUTES: hit = PointOnRPL(point); break;
    case EDIT_SAIL_LINES: hit = PointOnSailLine(point); break;
    case EDIT_BOUNDARIES: hit = PointOnBoundary(point); break;
    case EDIT_STRUCTURES: hit = PointOnStructure(point); break;
    default: break;
    }
    CFeature chosen;
    if (!hit || !SelectFeature(&chosen))
        return false;
    const int file = chosen.FileIndex, index = chosen.PointIndex;
    switch (chosen.Type)
    {
    case FEATURE_WAYPOINT:
        // The waypoint list gets the file count and a counter of points per file, and that counter
        // gives 0 for a file out of range.
        if (CGridWaypointList* list = m_pWaypointList)
            list->SetEditPoint(file, index, list->GetSize(), [list](int f) {
                const CGridWaypoint* w = FileAt(list, f);
                return w != nullptr ? w->GetSize() : INT_PTR(0);
            });
        break;
    case FEATURE_ROUTE:
        if (m_pRouteList != nullptr)
            m_pRouteList->SetEditPoint(file, index);
        break;
    case FEATURE_DESIGN_ROUTE:
        if (m_pDesignRouteList != nullptr)
            m_pDesignRouteList->SetEditPoint(file, index);
        break;
    case FEATURE_SAIL_LINE:
        if (m_pSailLineList != nullptr)
        {
            m_pSailLineList->SetEditPoint(file, index);
            // The sub index picks the end: 0 is Start and 1 is End, as MovePickedFeature reads it.
            m_pSailLineList->m_EditSubIndex = chosen.SubIndex;
        }
        break;
    case FEATURE_BOUNDARY:
        if (m_pBoundaryList != nullptr)
            m_pBoundaryList->SetEditPoint(file, index);
        break;
    case FEATURE_STRUCTURE:
        if (m_pStructureList != nullptr)
            m_pStructureList->SetEditPoint(file, index);
        break;
    default: break;
    }
    SetPickState(chosen);
    // Structures alone get a feature-update message in addition to the redraw.
    if (chosen.Type == FEATURE_STRUCTURE)
        Post(UM_FEATURE_UPDATE, FEATURE_STRUCTURE, 0);
    PostRedraw();
    return true;
}

void CGridView::AddFeature(double e, double n)
{
    // Non-finite or plus or minus DBL_MAX coordinates are stored as 0, 0, which EditTarget later
    // treats as a placeholder the next click overwrites.
    if (!std::isfinite(e) || !std::isfinite(n) || std::fabs(e) == DBL_MAX || std::fabs(n) == DBL_MAX)
        e = n = 0.0;
    int type = FEATURE_NONE;
    CString name;
    int reuse = -1;
    switch (m_EditMode)
    {
    case EDIT_WAYPOINTS: {
        CGridWaypoint* file = EditTarget(m_pWaypointList, &reuse, [](const GridWaypointDef& w) {
            return tagXY{w.Easting, w.Northing};
        });
        if (file == nullptr)
            return;
        if (reuse >= 0)
        {
            file->ElementAt(reuse).Easting = e;
            file->ElementAt(reuse).Northing = n;
        }
        else
        {
            // The number is the size plus one, so a file holding 4 waypoints names the new one
            // Wpt5.
            name.Format("Wpt%d", static_cast<int>(file->GetSize()) + 1);
            reuse = static_cast<int>(file->Add(GridWaypointDef{e, n, 0.0, name, 0.0}));
        }
        // The edit point becomes the new or reused point, so the next click appends after it, or
        // reuses it if it lies at 0, 0.
        m_pWaypointList->m_EditPointIndex = reuse;
        CheckSaved(SaveWaypointFile(file), file->m_FilePath);
        type = FEATURE_WAYPOINT;
        break;
    }
    case EDIT_ROUTES:
    case EDIT_DESIGN_ROUTES: {
        const bool design = m_EditMode == EDIT_DESIGN_ROUTES;
        auto position = [](const RouteDef& p) { return p.Position; };
        // A design route is also a CRoute, so route serves both modes, and a non-null designRoute
        // selects the design-route calls. In design mode with no edit file, route is null and the
        // function returns.
        CDesignRoute* designRoute = design ? EditTarget(m_pDesignRouteList, &reuse, position) : nullptr;
        CRoute* route = design ? designRoute : EditTarget(m_pRouteList, &reuse, position);
        if (route == nullptr)
            return;
        RouteDef record;
        // A reused record keeps all its other fields, and only Position changes. A new record is
        // named IP or Wpt with the next number.
        if (reuse >= 0)
            record = route->GetAt(reuse);
        else
            record.Name.Format(design ? "IP%d" : "Wpt%d", static_cast<int>(route->GetSize()) + 1);
        record.Position = tagXY{e, n};
        if (designRoute != nullptr && reuse >= 0)
            designRoute->SetIntersectionPoint(reuse, record);
        else if (designRoute != nullptr)
            designRoute->AppendIntersectionPoint(record);
        else if (reuse >= 0)
            route->SetPoint(reuse, record);
        else
            route->AppendPoint(record);
        // An appended point is the last one, so its index is the size minus one.
        if (reuse < 0)
            reuse = static_cast<int>(route->GetSize() - 1);
        if (designRoute != nullptr)
        {
            m_pDesignRouteList->m_EditPointIndex = reuse;
            CheckSaved(SaveDesignRouteFile(designRoute), designRoute->m_FilePath);
        }
        else
        {
            // A route's corridor is drawn from corners it keeps: they follow the new leg.
            route->ComputeCorridor();
            m_pRouteList->m_EditPointIndex = reuse;
            CheckSaved(SaveRouteFile(route), route->m_FilePath);
        }
        type = design ? FEATURE_DESIGN_ROUTE : FEATURE_ROUTE;
        break;
    }
    case EDIT_SAIL_LINES: {
        CSailLine* file = EditTarget(m_pSailLineList, &reuse, [](const SailLineDef& l) { return l.Start; });
        if (file == nullptr)
            return;
        // A reused record is replaced whole, so only Start carries over from the click and the old
        // record's other fields are lost.
        SailLineDef line{};
        line.Start = tagXY{e, n};
        ComputeSailLineLeg(line);
        // The end of the line just placed follows the mouse, whichever line that is.
        if (reuse >= 0)
            file->SetAt(reuse, line);
        else
            reuse = static_cast<int>(file->Add(line));
        m_pSailLineList->m_EditPointIndex = reuse;
        // Sub index 1 points the pick at End, so the moves that follow stretch the new line, and
        // OnLButtonDown counts it as grabbed.
        m_pSailLineList->m_EditSubIndex = 1;
        CFeature picked;
        picked.Set(FEATURE_SAIL_LINE, m_pSailLineList->m_EditFileIndex, file->m_FilePath, reuse, "", 0, 1);
        SetPickState(picked);
        CheckSaved(SaveSailLineFile(file), file->m_FilePath);
        type = FEATURE_SAIL_LINE;
        break;
    }
    case EDIT_BOUNDARIES: {
        CBoundary* boundary = EditTarget(m_pBoundaryList, &reuse, [](const tagXY& v) { return v; });
        if (boundary == nullptr)
            return;
        if (reuse >= 0)
            boundary->SetAt(reuse, tagXY{e, n});
        else
            reuse = static_cast<int>(boundary->Add(tagXY{e, n}));
        m_pBoundaryList->m_EditPointIndex = reuse;
        // The vertex buffer is rebuilt after each vertex change, here and in MovePickedFeature.
        boundary->BuildVertexBuffer();
        CheckSaved(SaveBoundaryFile(boundary), boundary->m_FilePath);
        type = FEATURE_BOUNDARY;
        break;
    }
    case EDIT_STRUCTURES: {
        CStructureList* list = m_pStructureList;
        CStructure* file = EditTarget(list, &reuse, [](const StructureDef& s) { return s.Position; });
        if (file == nullptr)
            return;
        if (reuse >= 0)
            file->ElementAt(reuse).Position = tagXY{e, n};
        else
        {
            StructureDef record;
            record.Name.Format("Structure %d", static_cast<int>(file->GetSize()) + 1);
            record.Position = tagXY{e, n};
            // A new structure takes the list's first shape, as ShapeIndex 1, with Length the
            // larger side, so a 30 by 50 shape gives 50. With no shapes the record keeps its
            // defaults.
            if (!list->m_Shapes.IsEmpty())
            {
                if (const CStructureShape* shape = list->m_Shapes.GetHead())
                {
                    record.ShapeIndex = 1;
                    record.Shape = shape->GetName();
                    record.Length = std::max(shape->GetWidth(), shape->GetHeight());
                }
            }
            reuse = static_cast<int>(file->Add(record));
        }
        list->m_EditPointIndex = reuse;
        CheckSaved(SaveStructureFile(file), file->m_FilePath);
        type = FEATURE_STRUCTURE;
        break;
    }
    default: return;
    }
    Post(UM_ADD_FEATURE, type, 0);
    PostRedraw();
}

// The cursor is converted into the list's own coordinates. Start is tested before end, and the
// first line hit wins. The grabbed end jumps to the cursor at once, and editEnd records which end
// was taken, 1 for the start and 2 for the end.
bool CGridView::GrabEbl(CPoint point, double e, double n)
{
    // The caller has already checked m_pEBLList for null.
    CEBLList& list = *m_pEBLList;
    tagXY cursor{};
    if (!list.FromGrid(m_pProjection, e, n, &cursor))
        return false;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
    {
        CEBL* line = list[i];
        tagXY start{}, end{};
        if (line == nullptr || !list.EndsToGrid(m_pProjection, *line, &start, &end))
            continue;
        int grabbed = 0;
        if (IsUnderCursor(start.x, start.y, point))
        {
            line->startX = cursor.x;
            line->startY = cursor.y;
            grabbed = 1;
        }
        else if (IsUnderCursor(end.x, end.y, point))
        {
            line->endX = cursor.x;
            line->endY = cursor.y;
            grabbed = 2;
        }
        if (grabbed != 0)
        {
            line->Update();
            list.editEnd = grabbed;
            list.current = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

// The start and end both begin at the cursor, so the line has zero length until the drag stretches
// it. A release without moving leaves it short enough for DropShortEbl to remove.
void CGridView::NewEbl(CPoint point, double e, double n)
{
    CEBLList& list = *m_pEBLList;
    tagXY cursor{};
    // A geographic list the chart cannot place on its grid takes no line at a guessed place.
    if (!list.FromGrid(m_pProjection, e, n, &cursor))
        return;
    auto line = std::make_unique<CEBL>();
    line->Reset(list.spheroid, &list.gridMode, &list.greatCircle);
    OFFSET_TYPE type = OFFSET_CRP;
    int index = -1;
    line->startX = cursor.x;
    line->startY = cursor.y;
    // When the press lies on a vessel point, the start stays fixed to that point, and the point's
    // type and index are kept in the tags.
    if (PointOnVessel(point, &type, &index))
    {
        // The line keeps the vessel point it starts at, for the host to follow.
        line->fixedStart = 1;
        line->tag1 = type;
        line->tag2 = index;
    }
    else
        line->Update();
    line->endX = cursor.x;
    line->endY = cursor.y;
    line->Update();
    // Ownership passes to the list on release. editEnd 2 makes the end follow the mouse.
    list.Add(line.release());
    list.editEnd = 2;
    list.current = static_cast<int>(list.GetSize() - 1);
}

void CGridView::OnMouseMove(UINT nFlags, CPoint point)
{
    double e = 0.0, n = 0.0;
    if (ShowCursorPosition(point, &e, &n))
    {
        const bool button = (nFlags & MK_LBUTTON) != 0;
        // Checks run in order of priority: the divider first, then an active bearing line, then a
        // picked feature, then a plain drag.
        if (m_pDivider != nullptr && button && (nFlags & (MK_SHIFT | MK_CONTROL)))
        {
            m_pDivider->SetPoint(e, n);
            PostRedraw();
        }
        else if (m_pEBLList != nullptr && m_pEBLList->current >= 0 && m_pEBLList->current < m_pEBLList->GetSize())
        {
            OFFSET_TYPE type = OFFSET_CRP;
            int index = -1;
            CEBL* line = m_pEBLList->GetAt(m_pEBLList->current);
            tagXY cursor{};
            const bool placed = m_pEBLList->FromGrid(m_pProjection, e, n, &cursor);
            // Over a vessel point, the line's start is refixed to that point at the cursor, and
            // the end remains the one being edited.
            if (placed && line != nullptr && PointOnVessel(point, &type, &index))
            {
                line->fixedStart = 1;
                line->tag1 = type;
                line->tag2 = index;
                line->startX = cursor.x;
                line->startY = cursor.y;
                line->Update();
                m_pEBLList->editEnd = 2;
            }
            else if (placed)
                m_pEBLList->MovePoint(cursor.x, cursor.y);
            PostRedraw();
        }
        else if (m_PickType > FEATURE_NONE)
        {
            // The redraw and the position message are sent only when a point actually moved.
            if (MovePickedFeature(e, n))
            {
                m_bPickMoved = true;
                PostRedraw();
                Post(UM_UPDATE_FEATURE_POSITION, static_cast<WPARAM>(m_PickType), 0);
            }
        }
        else if (button)
            m_Plot.DragMove(point);
    }
    CView::OnMouseMove(nFlags, point);
}

// A false result, from an index out of range or an unknown type, suppresses the redraw, the
// notification and the later save.
bool CGridView::MovePickedFeature(double e, double n)
{
    const int file = m_PickFileIndex, index = m_PickPointIndex;
    switch (m_PickType)
    {
    case FEATURE_WAYPOINT: {
        CGridWaypoint* waypoints = FileAt(m_pWaypointList, file);
        if (!InRange(waypoints, index))
            return false;
        waypoints->ElementAt(index).Easting = e;
        waypoints->ElementAt(index).Northing = n;
        // The vessel and template, if either is steering to this very waypoint, are retargeted to
        // it at its new place.
        for (CTrackObject* object : {static_cast<CTrackObject*>(m_pVessel), static_cast<CTrackObject*>(m_pTemplate)})
            if (object != nullptr && object->m_WaypointFileIndex == file && object->m_WaypointNo == index)
            {
                object->SetTargetWaypoint(file, index);
                tagXY target{};
                object->GetTargetPosition(target);
            }
        return true;
    }
    case FEATURE_SAIL_LINE: {
        CSailLine* lines = FileAt(m_pSailLineList, file);
        // Only sub indices 0 and 1 are valid; any other value moves nothing.
        if (!InRange(lines, index) || (m_PickSubIndex != 0 && m_PickSubIndex != 1))
            return false;
        SailLineDef& line = lines->ElementAt(index);
        (m_PickSubIndex == 0 ? line.Start : line.End) = tagXY{e, n};
        ComputeSailLineLeg(line);
        return true;
    }
    case FEATURE_ROUTE:
    case FEATURE_DESIGN_ROUTE: {
        // A design route's arcs and KPs wait for the release: only the legs follow the drag.
        CRoute* route = m_PickType == FEATURE_ROUTE ? static_cast<CRoute*>(FileAt(m_pRouteList, file))
                                                    : FileAt(m_pDesignRouteList, file);
        if (!InRange(route, index))
            return false;
        RouteDef record = route->GetAt(index);
        record.Position = tagXY{e, n};
        // The qualified call skips virtual dispatch, so any override a design route has is not run
        // during the drag.
        if (!route->CRoute::SetPoint(index, record))
            return false;
        // A route's corridor and distances along it are kept, not derived when drawn: left
        // alone the corridor would stay where the point was.
        if (m_PickType == FEATURE_ROUTE)
        {
            route->ComputeLegs();
            route->ComputeCorridor();
        }
        return true;
    }
    case FEATURE_BOUNDARY: {
        CBoundary* boundary = FileAt(m_pBoundaryList, file);
        if (!InRange(boundary, index))
            return false;
        boundary->SetAt(index, tagXY{e, n});
        boundary->BuildVertexBuffer();
        return true;
    }
    case FEATURE_STRUCTURE: {
        CStructure* structures = FileAt(m_pStructureList, file);
        if (!InRange(structures, index))
            return false;
        structures->ElementAt(index).Position = tagXY{e, n};
        return true;
    }
    default: return false;
    }
}

// Every save in this file reports through one m_SaveFailure, together with the file's path.
void CGridView::CheckSaved(bool saved, const CString& path)
{
    m_SaveFailure.Check(saved, "File", path, kSaveFailureKeptChange, this);
}

void CGridView::OnDestroy()
{
    // Not left to the plot's destructor: the view is deleted after its window, when there may
    // be no program left to tell, and the box goes over no window, as this one is going.
    if (!m_Plot.SaveSettings())
        TellSaveFailure("Settings file", m_Plot.GetSettingsPath(), kSaveFailureAtClose);
    CView::OnDestroy();
}

// This runs only after a drag moved the pick. A design route is recomputed before its save, since
// the drag moved only its legs. A plain route was already recomputed on each move.
void CGridView::SavePickedFile()
{
    const int file = m_PickFileIndex;
    switch (m_PickType)
    {
    case FEATURE_WAYPOINT:
        if (const CGridWaypoint* waypoints = FileAt(m_pWaypointList, file))
            CheckSaved(SaveWaypointFile(waypoints), waypoints->m_FilePath);
        break;
    case FEATURE_SAIL_LINE:
        if (CSailLine* lines = FileAt(m_pSailLineList, file))
            CheckSaved(SaveSailLineFile(lines), lines->m_FilePath);
        break;
    case FEATURE_ROUTE:
        if (CRoute* route = FileAt(m_pRouteList, file))
            CheckSaved(SaveRouteFile(route), route->m_FilePath);
        break;
    case FEATURE_DESIGN_ROUTE:
        if (CDesignRoute* route = FileAt(m_pDesignRouteList, file))
        {
            route->Recompute();
            CheckSaved(SaveDesignRouteFile(route), route->m_FilePath);
        }
        break;
    case FEATURE_BOUNDARY:
        if (const CBoundary* boundary = FileAt(m_pBoundaryList, file))
            CheckSaved(SaveBoundaryFile(boundary), boundary->m_FilePath);
        break;
    case FEATURE_STRUCTURE:
        if (const CStructure* structures = FileAt(m_pStructureList, file))
            CheckSaved(SaveStructureFile(structures), structures->m_FilePath);
        break;
    default: break;
    }
}

// This handles a press that added a sail line and was released without moving, which leaves End at
// 0, 0.
void CGridView::DropUndrawnSailLine()
{
    CSailLine* lines = FileAt(m_pSailLineList, m_PickFileIndex);
    if (m_PickType != FEATURE_SAIL_LINE || !InRange(lines, m_PickPointIndex))
        return;
    const SailLineDef& line = lines->GetAt(m_PickPointIndex);
    if (!AtZero(line.End.x, line.End.y))
        return;
    lines->RemoveAt(m_PickPointIndex);
    // For example, with 3 lines and index 2 removed, the size is 2, so an edit point of 2 would be
    // out of range and is reset to -1.
    if (m_pSailLineList->m_EditPointIndex >= lines->GetSize())
        m_pSailLineList->m_EditPointIndex = -1;
    // The press saved the half line: without this it would come back at the next load.
    CheckSaved(SaveSailLineFile(lines), lines->m_FilePath);
    Post(UM_ADD_FEATURE, FEATURE_SAIL_LINE, 0);
    PostRedraw();
}

void CGridView::DropShortEbl()
{
    if (m_pEBLList == nullptr || m_pEBLList->IsEmpty())
        return;
    // Only the last line is tested: the one NewEbl appends, or a grabbed line that happens to be
    // last.
    const INT_PTR last = m_pEBLList->GetSize() - 1;
    const CEBL* line = m_pEBLList->GetAt(last);
    if (line == nullptr)
        return;
    // A line with no place on the grid is not the user's short stroke: it stays.
    tagXY start{}, end{};
    if (!m_pEBLList->EndsToGrid(m_pProjection, *line, &start, &end))
        return;
    const POINT a = m_Plot.GridToScreenPoint(start.x, start.y);
    const POINT b = m_Plot.GridToScreenPoint(end.x, end.y);
    // Both axes must fall under the limit. Ends 12 and 5 pixels apart are deleted, while ends 25
    // and 0 apart are kept.
    if (std::abs(a.x - b.x) < kShortEblPixels && std::abs(a.y - b.y) < kShortEblPixels)
        m_pEBLList->DeleteLine(last);
}

void CGridView::OnLButtonUp(UINT nFlags, CPoint point)
{
    double e = 0.0, n = 0.0;
    // The pick branch below does not depend on this grid conversion.
    if (m_EditMode == EDIT_EBL && m_pEBLList != nullptr && m_pEBLList->current >= 0 &&
        m_pEBLList->current < m_pEBLList->GetSize() && m_Plot.ScreenToGrid(point.x, point.y, &e, &n))
    {
        tagXY cursor{};
        if (m_pEBLList->FromGrid(m_pProjection, e, n, &cursor))
            m_pEBLList->MovePoint(cursor.x, cursor.y);
        // Setting current to -1 ends the EBL drag, so later moves no longer touch the line.
        m_pEBLList->current = -1;
        // The short line goes before the save, so that it does not come back at the next load.
        DropShortEbl();
        CheckSaved(m_pEBLList->Save(), m_pEBLList->GetSettingsPath());
    }
    if (m_PickType > FEATURE_NONE)
    {
        // m_bPickMoved decides the outcome: a moved pick is saved, and an unmoved one may be a
        // half sail line to drop.
        if (m_bPickMoved)
            SavePickedFile();
        else
            DropUndrawnSailLine();
        ResetPickState();
    }
    m_Plot.DragPan(point);
    // The next drag starts its own pan: moves in mode 4 or over a grabbed point never pan.
    m_Plot.panning = false;
    if (m_pMutex != nullptr)
        Redraw();
    CView::OnLButtonUp(nFlags, point);
}
