// The chart view's picking: which features lie under the cursor, and the choice among them.
#include "chart/view/GridView.h"

#include "chart/objects/Ais.h"
#include "chart/objects/EblList.h"
#include "chart/geometry/PointInPolygon.h"
#include "chart/objects/VesselPoints.h"
#include "features/Barge.h"
#include "features/BoundaryList.h"
#include "features/DesignRouteList.h"
#include "features/GridWaypointList.h"
#include "features/RouteList.h"
#include "features/SailLineList.h"
#include "features/StructureList.h"
#include "foundation/PopupMenu.h"
#include "foundation/WindowMessages.h"
#include "platform/ui/Menu.h"
#include "platform/core/WinApp.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
// Half-width in pixels of a square hit area.
constexpr int kPointReach = 32;
// Hit half-width for AIS targets: a target whose pixel position differs from the cursor by at most
// 63 pixels on each axis is picked.
constexpr int kAisReach = 64;
// Pixel tolerance for bearing lines. It is passed explicitly to IsLegUnderCursor by PointOnEbl.
constexpr int kEblTolerance = 3;
} // namespace

// Projects the grid point to pixels through the plot and tests a square, not a circle, around the
// cursor. The test is strict: with reach 64, an offset of 63 hits and 64 misses. A point the plot
// reports as outside its area is never under the cursor.
bool CGridView::IsUnderCursor(double e, double n, CPoint point, int reach) const
{
    int x = 0, y = 0;
    if (m_Plot.IsOutside(e, n, &x, &y))
        return false;
    return std::abs(x - point.x) < reach && std::abs(y - point.y) < reach;
}

// Packs both segment ends, the cursor pixel and the tolerance into one tagNearLine. The nearness
// test itself is left to the plot.
bool CGridView::IsLegUnderCursor(const tagXY& from, const tagXY& to, CPoint point, int tolerance) const
{
    return m_Plot.IsNearLine(tagNearLine{from, to, tagXY{static_cast<double>(point.x), static_cast<double>(point.y)},
                                         tolerance});
}

// Appends without checking for duplicates. The order of the calls becomes the order of the entries
// in any choice menu built later.
void CGridView::AddCandidate(int type, int file, const char* title, int index, const char* name, uint32_t item,
                             int sub)
{
    CFeature feature;
    feature.Set(type, file, title, index, name, item, sub);
    m_PickedFeatures.Add(feature);
}

// Adds every waypoint under the cursor from every file, not just the first, with item 0 and sub
// -1. Like the other PointOn methods it does not clear m_PickedFeatures first, so hits accumulate.
// It returns true only if this call added something.
bool CGridView::PointOnWaypoint(CPoint point)
{
    const INT_PTR before = m_PickedFeatures.GetSize();
    for (INT_PTR f = 0; m_pWaypointList != nullptr && f < m_pWaypointList->GetSize(); ++f)
    {
        const CGridWaypoint* file = m_pWaypointList->GetAt(f);
        for (INT_PTR i = 0; file != nullptr && i < file->GetSize(); ++i)
            if (IsUnderCursor(file->GetAt(i).Easting, file->GetAt(i).Northing, point))
                AddCandidate(FEATURE_WAYPOINT, static_cast<int>(f), file->m_FilePath, static_cast<int>(i),
                             file->GetAt(i).Name, 0, -1);
    }
    return m_PickedFeatures.GetSize() > before;
}

// Shared point scan for the route-shaped lists. The list is reached through fileAt so one loop
// serves both list types. A null file contributes nothing.
bool CGridView::AddRoutePoints(INT_PTR files, const std::function<const CRoute*(INT_PTR)>& fileAt, int type,
                               CPoint point)
{
    const INT_PTR before = m_PickedFeatures.GetSize();
    for (INT_PTR f = 0; f < files; ++f)
    {
        const CRoute* route = fileAt(f);
        for (INT_PTR i = 0; route != nullptr && i < route->GetSize(); ++i)
            if (IsUnderCursor(route->GetAt(i).Position.x, route->GetAt(i).Position.y, point))
                AddCandidate(type, static_cast<int>(f), route->m_FilePath, static_cast<int>(i), route->GetAt(i).Name, 0,
                             -1);
    }
    return m_PickedFeatures.GetSize() > before;
}

// A null route list gives false before any scan.
bool CGridView::PointOnRoute(CPoint point)
{
    CRouteList* list = m_pRouteList;
    return list != nullptr &&
           AddRoutePoints(list->GetSize(), [list](INT_PTR f) { return list->GetAt(f); }, FEATURE_ROUTE, point);
}

// Scans the design route list, tagging hits FEATURE_DESIGN_ROUTE.
bool CGridView::PointOnRPL(CPoint point)
{
    CDesignRouteList* list = m_pDesignRouteList;
    return list != nullptr &&
           AddRoutePoints(list->GetSize(), [list](INT_PTR f) { return list->GetAt(f); }, FEATURE_DESIGN_ROUTE, point);
}

// Leg i joins point i-1 to point i, and the candidate carries the index and name of point i. A
// route of 3 points therefore offers legs 1 and 2; one with fewer than 2 points offers none.
bool CGridView::PointOnRouteLeg(CPoint point)
{
    const INT_PTR before = m_PickedFeatures.GetSize();
    for (INT_PTR f = 0; m_pRouteList != nullptr && f < m_pRouteList->GetSize(); ++f)
    {
        const CRoute* route = m_pRouteList->GetAt(f);
        for (INT_PTR i = 1; route != nullptr && i < route->GetSize(); ++i)
            if (IsLegUnderCursor(route->GetAt(i - 1).Position, route->GetAt(i).Position, point))
                AddCandidate(FEATURE_ROUTE, static_cast<int>(f), route->m_FilePath, static_cast<int>(i),
                             route->GetAt(i).Name, 0, -1);
    }
    return m_PickedFeatures.GetSize() > before;
}

// Both ends of a line are tested on their own, so a short line can add two candidates. Sub 0 marks
// the start and sub 1 the end. The label is 1-based: line index 0 is shown as "SOL 1" or "EOL 1".
bool CGridView::PointOnSailLine(CPoint point)
{
    const INT_PTR before = m_PickedFeatures.GetSize();
    for (INT_PTR f = 0; m_pSailLineList != nullptr && f < m_pSailLineList->GetSize(); ++f)
    {
        const CSailLine* file = m_pSailLineList->GetAt(f);
        for (INT_PTR i = 0; file != nullptr && i < file->GetSize(); ++i)
        {
            const SailLineDef& line = file->GetAt(i);
            CString name;
            if (IsUnderCursor(line.Start.x, line.Start.y, point))
            {
                name.Format("SOL %d", static_cast<int>(i) + 1);
                AddCandidate(FEATURE_SAIL_LINE, static_cast<int>(f), file->m_FilePath, static_cast<int>(i), name, 0, 0);
            }
            if (IsUnderCursor(line.End.x, line.End.y, point))
            {
                name.Format("EOL %d", static_cast<int>(i) + 1);
                AddCandidate(FEATURE_SAIL_LINE, static_cast<int>(f), file->m_FilePath, static_cast<int>(i), name, 0, 1);
            }
        }
    }
    return m_PickedFeatures.GetSize() > before;
}

// Vertex hits carry an empty name.
bool CGridView::PointOnBoundary(CPoint point)
{
    const INT_PTR before = m_PickedFeatures.GetSize();
    for (INT_PTR f = 0; m_pBoundaryList != nullptr && f < m_pBoundaryList->GetSize(); ++f)
    {
        const CBoundary* boundary = m_pBoundaryList->GetAt(f);
        for (INT_PTR j = 0; boundary != nullptr && j < boundary->GetSize(); ++j)
            if (IsUnderCursor(boundary->GetAt(j).x, boundary->GetAt(j).y, point))
                AddCandidate(FEATURE_BOUNDARY, static_cast<int>(f), boundary->m_FilePath, static_cast<int>(j), "", 0, -1);
    }
    return m_PickedFeatures.GetSize() > before;
}

bool CGridView::PointOnBoundaryLeg(CPoint point)
{
    const INT_PTR before = m_PickedFeatures.GetSize();
    for (INT_PTR f = 0; m_pBoundaryList != nullptr && f < m_pBoundaryList->GetSize(); ++f)
    {
        const CBoundary* boundary = m_pBoundaryList->GetAt(f);
        // Only edges j-1 to j are tested. No edge closes the last vertex back to the first.
        for (INT_PTR j = 1; boundary != nullptr && j < boundary->GetSize(); ++j)
            if (IsLegUnderCursor(boundary->GetAt(j - 1), boundary->GetAt(j), point))
            {
                // An edge names its end vertex and no point name of its own.
                CFeature feature;
                feature.Set(FEATURE_BOUNDARY, static_cast<int>(f), boundary->m_FilePath, -1, "", 0, -1);
                feature.PointIndex = static_cast<int32_t>(j);
                m_PickedFeatures.Add(feature);
            }
    }
    return m_PickedFeatures.GetSize() > before;
}

bool CGridView::PointOnStructure(CPoint point)
{
    const INT_PTR before = m_PickedFeatures.GetSize();
    for (INT_PTR f = 0; m_pStructureList != nullptr && f < m_pStructureList->GetSize(); ++f)
    {
        const CStructure* file = m_pStructureList->GetAt(f);
        for (INT_PTR i = 0; file != nullptr && i < file->GetSize(); ++i)
            if (IsUnderCursor(file->GetAt(i).Position.x, file->GetAt(i).Position.y, point))
                AddCandidate(FEATURE_STRUCTURE, static_cast<int>(f), file->m_FilePath, static_cast<int>(i),
                             file->GetAt(i).Name, 0, -1);
    }
    return m_PickedFeatures.GetSize() > before;
}

// Returns the index of the first bearing line whose ends EndsToGrid can place and that passes near
// the cursor, or -1 if none does. It leaves m_PickedFeatures untouched.
int CGridView::PointOnEbl(CPoint point)
{
    for (INT_PTR i = 0; m_pEBLList != nullptr && i < m_pEBLList->GetSize(); ++i)
    {
        const CEBL* line = m_pEBLList->GetAt(i);
        tagXY start{}, end{};
        if (line != nullptr && m_pEBLList->EndsToGrid(m_pProjection, *line, &start, &end) &&
            IsLegUnderCursor(start, end, point, kEblTolerance))
            return static_cast<int>(i);
    }
    return -1;
}

// Receiver c is paired with antenna c. Each candidate stores its OFFSET_TYPE in the file slot,
// which PointOnVessel casts back. A receiver is skipped if its antenna is missing or disabled, or
// if IsReceiverValid rejects it.
bool CGridView::AddVesselCandidates(CPoint point)
{
    CBarge* vessel = m_pVessel;
    if (vessel == nullptr)
        return false;
    const INT_PTR before = m_PickedFeatures.GetSize();
    for (INT_PTR c = 0; m_pVesselGps != nullptr && c < m_pVesselGps->GetSize(); ++c)
    {
        const TrackingPointDef* antenna = vessel->m_Antennas.GetPoint(c);
        const CGps* gps = m_pVesselGps->GetAt(c);
        if (antenna == nullptr || !antenna->IsEnabled() || !IsReceiverValid(gps))
            continue;
        if (vessel->HasHeading())
        {
            // The reference point is derived from the receiver fix, the antenna's offset and the
            // vessel heading. That is why it is offered only when the vessel has a heading.
            const tagXY crp = ReferenceFrom(ReceiverPosition(*gps), *antenna, vessel->m_Heading);
            if (IsUnderCursor(crp.x, crp.y, point))
            {
                CString name;
                name.Format("GPS %d", static_cast<int>(c) + 1);
                AddCandidate(FEATURE_VESSEL, OFFSET_CRP, "Common Reference Point", static_cast<int>(c), name, 0, -1);
            }
        }
        const tagXY at = ReceiverPosition(*gps);
        if (IsUnderCursor(at.x, at.y, point))
            AddCandidate(FEATURE_VESSEL, OFFSET_ANTENNA, "Antenna", static_cast<int>(c), antenna->Name, 0, -1);
    }
    // The order of this table is the order these points appear in the menu after the antennas.
    // Reference systems are titled "Laser".
    const struct
    {
        const CTrackingPointArray* points;
        OFFSET_TYPE type;
        const char* title;
    } kinds[] = {{&vessel->m_Cranes, OFFSET_CRANE, "Crane"},
                 {&vessel->m_ClumpWeights, OFFSET_CLUMP_WEIGHT, "Clump Weight"},
                 {&vessel->m_Legs, OFFSET_LEG, "Leg"},
                 {&vessel->m_RefSystems, OFFSET_LASER, "Laser"},
                 {&vessel->m_Offsets, OFFSET_OFFSET, "Offset"}};
    for (const auto& kind : kinds)
        for (INT_PTR i = 0; i < kind.points->GetSize(); ++i)
        {
            const TrackingPointDef* p = kind.points->GetPoint(i);
            if (p != nullptr && p->IsEnabled() && IsUnderCursor(p->Position.x, p->Position.y, point))
                AddCandidate(FEATURE_VESSEL, kind.type, kind.title, static_cast<int>(i), p->Name, 0, -1);
        }
    return m_PickedFeatures.GetSize() > before;
}

// Unlike the other scans, this starts from an empty list. One hit is taken without a menu. Several
// hits open the plain menu, and dismissing it returns false, leaving the outputs unset.
bool CGridView::PointOnVessel(CPoint point, OFFSET_TYPE* type, int* index)
{
    m_PickedFeatures.RemoveAll();
    if (!AddVesselCandidates(point))
        return false;
    const int chosen = m_PickedFeatures.GetSize() == 1 ? 0 : ChooseCandidate(point, 0, false);
    if (chosen < 0)
        return false;
    if (type != nullptr)
        *type = static_cast<OFFSET_TYPE>(m_PickedFeatures[chosen].FileIndex);
    if (index != nullptr)
        *index = m_PickedFeatures[chosen].PointIndex;
    return true;
}

// Only asks whether any vessel point is hit. The list is cut back to its earlier size, so features
// picked before the call survive and the vessel candidates are dropped.
bool CGridView::PointOnVessel(CPoint point)
{
    const INT_PTR before = m_PickedFeatures.GetSize();
    const bool hit = AddVesselCandidates(point);
    m_PickedFeatures.SetSize(before);
    return hit;
}

// Builds a popup whose item ids are the candidate indices plus 1. TrackPopupMenu with
// TPM_RETURNCMD returns 0 when dismissed, so 0 maps to -1. For example, choosing the third entry
// returns id 3 and then index 2.
int CGridView::ChooseCandidate(CPoint point, COLORREF background, bool coloured)
{
    CPopupMenu colouredMenu(background);
    CMenu plainMenu;
    // The coloured variant is a CPopupMenu drawn with the given background; otherwise a plain
    // CMenu is used.
    CMenu& menu = coloured ? static_cast<CMenu&>(colouredMenu) : plainMenu;
    const BOOL made = coloured ? colouredMenu.CreatePopupMenu() : plainMenu.CreatePopupMenu();
    if (!made)
        return -1;
    for (INT_PTR i = 0; i < m_PickedFeatures.GetSize(); ++i)
        menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(i + 1), m_PickedFeatures[i].MenuText);
    CPoint screen = point;
    // Without a window handle, the client point is passed on unconverted.
    if (GetSafeHwnd() != nullptr)
        ClientToScreen(&screen);
    const int id = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, this);
    return id >= 1 && id <= m_PickedFeatures.GetSize() ? id - 1 : -1;
}

// The caller's feature is reset before any test, so every false return leaves it in its reset
// state. The menu opens at the last mouse position the plot recorded, not at a passed point.
bool CGridView::SelectFeature(CFeature* feature)
{
    if (feature == nullptr)
        return false;
    feature->Reset();
    if (m_PickedFeatures.IsEmpty())
        return false;
    const int chosen = m_PickedFeatures.GetSize() == 1 ? 0 : ChooseCandidate(CPoint(m_Plot.lastMouseX, m_Plot.lastMouseY), 0xD6D6D6, true);
    if (chosen < 0)
        return false;
    *feature = m_PickedFeatures[chosen];
    return true;
}

namespace
{
// At most one candidate a route file: its first point under the cursor, else the first leg.
template <class List, class PointHit, class LegHit, class Add>
void RouteFiles(List* list, int type, PointHit isPoint, LegHit isLeg, Add add)
{
    // For each point i, the point itself is tested before the leg ending at it. A leg hit at i=1
    // therefore ends the file's scan before point 2 is tested. A leg candidate has index -1 and an
    // empty name; a point candidate is labelled 1-based.
    for (INT_PTR f = 0; list != nullptr && f < list->GetSize(); ++f)
    {
        const CRoute* route = list->GetAt(f);
        for (INT_PTR i = 0; route != nullptr && i < route->GetSize(); ++i)
        {
            if (isPoint(route->GetAt(i).Position))
            {
                CString name;
                name.Format("Point %d", static_cast<int>(i) + 1);
                add(type, static_cast<int>(f), route->m_FilePath, static_cast<int>(i), name);
                break;
            }
            if (i >= 1 && isLeg(route->GetAt(i - 1).Position, route->GetAt(i).Position))
            {
                add(type, static_cast<int>(f), route->m_FilePath, -1, "");
                break;
            }
        }
    }
}
} // namespace

// Gathers candidates in a fixed order, which becomes the menu order: waypoints and structures
// (every hit), routes, sail lines, design routes, boundaries, then AIS targets. One candidate is
// returned directly and several open the plain menu. No hit, or a dismissed menu, returns a
// default CFeature.
CFeature CGridView::Click(CPoint point, bool noAis)
{
    CFeature result;
    m_PickedFeatures.RemoveAll();
    PointOnWaypoint(point);
    PointOnStructure(point);
    auto isPoint = [&](const tagXY& p) { return IsUnderCursor(p.x, p.y, point); };
    auto isLeg = [&](const tagXY& a, const tagXY& b) { return IsLegUnderCursor(a, b, point); };
    auto add = [&](int type, int f, const char* path, int i, const char* name) {
        AddCandidate(type, f, path, i, name, 0, -1);
    };
    RouteFiles(m_pRouteList, FEATURE_ROUTE, isPoint, isLeg, add);

    // Per file, the scan stops at the first line with any hit. If both ends are hit, both are
    // added. A start hit alone stops after the start. Only a line with neither end hit is tested
    // along its length, giving index -1 and sub -1.
    for (INT_PTR f = 0; m_pSailLineList != nullptr && f < m_pSailLineList->GetSize(); ++f)
    {
        const CSailLine* file = m_pSailLineList->GetAt(f);
        for (INT_PTR i = 0; file != nullptr && i < file->GetSize(); ++i)
        {
            const SailLineDef& line = file->GetAt(i);
            const int n = static_cast<int>(i) + 1;
            CString name;
            const bool start = IsUnderCursor(line.Start.x, line.Start.y, point);
            if (start)
            {
                name.Format("SOL %d", n);
                AddCandidate(FEATURE_SAIL_LINE, static_cast<int>(f), file->m_FilePath, static_cast<int>(i), name, 0, 0);
            }
            if (IsUnderCursor(line.End.x, line.End.y, point))
            {
                name.Format("EOL %d", n);
                AddCandidate(FEATURE_SAIL_LINE, static_cast<int>(f), file->m_FilePath, static_cast<int>(i), name, 0, 1);
                // Reached by an end hit, whether or not the start was also hit.
                break;
            }
            if (start)
                break;
            if (IsLegUnderCursor(line.Start, line.End, point))
            {
                AddCandidate(FEATURE_SAIL_LINE, static_cast<int>(f), file->m_FilePath, -1, "", 0, -1);
                break;
            }
        }
    }

    RouteFiles(m_pDesignRouteList, FEATURE_DESIGN_ROUTE, isPoint, isLeg, add);

    // Every vertex hit in a file is added. The interior test runs only for a file with no vertex
    // hit and at least 3 vertices.
    for (INT_PTR f = 0; m_pBoundaryList != nullptr && f < m_pBoundaryList->GetSize(); ++f)
    {
        const CBoundary* boundary = m_pBoundaryList->GetAt(f);
        if (boundary == nullptr)
            continue;
        bool vertexHit = false;
        for (INT_PTR j = 0; j < boundary->GetSize(); ++j)
        {
            if (!IsUnderCursor(boundary->GetAt(j).x, boundary->GetAt(j).y, point))
                continue;
            CString name;
            name.Format("Point %d", static_cast<int>(j) + 1);
            AddCandidate(FEATURE_BOUNDARY, static_cast<int>(f), boundary->m_FilePath, static_cast<int>(j), name, 0, -1);
            vertexHit = true;
        }
        if (vertexHit || boundary->GetSize() < 3)
            continue;
        // The polygon is a copy, so it can be closed here without altering the boundary's own
        // points.
        std::vector<tagXY> polygon(boundary->GetData(), boundary->GetData() + boundary->GetSize());
        if (polygon.back().x != polygon.front().x || polygon.back().y != polygon.front().y)
            polygon.push_back(polygon.front());
        double e = 0.0, n = 0.0;
        // If the cursor cannot be mapped to grid coordinates, the interior test is skipped.
        if (m_Plot.ScreenToGrid(point.x, point.y, &e, &n) &&
            PointInPolygon(e, n, polygon.data(), static_cast<int>(polygon.size())))
        {
            AddCandidate(FEATURE_BOUNDARY, static_cast<int>(f), boundary->m_FilePath, -1, "", 0, -1);
            // The first boundary containing the cursor ends the whole boundary scan, so later
            // files are not checked at all.
            break;
        }
    }

    if (!noAis && m_pAis != nullptr)
    {
        // The host's device threads change the targets under its mutex: read them under it
        // too, and hand on identifiers, which outlive any reordering, never addresses.
        std::unique_ptr<CSingleLock> lock;
        // Without a mutex the targets are read unlocked. The lock is released when the block ends,
        // after the selection and invalidation.
        if (m_pMutex != nullptr)
            lock = std::make_unique<CSingleLock>(m_pMutex, TRUE);
        AisTargetDef* last = nullptr;
        for (INT_PTR i = 0; i < m_pAis->GetCount(); ++i)
        {
            AisTargetDef* target = m_pAis->GetTarget(i);
            if (target == nullptr || target->E == DBL_MAX || !IsUnderCursor(target->E, target->N, point, kAisReach))
                continue;
            // A target with an empty name, or one containing "n/a", is listed by its id.
            CString name = target->name;
            if (name.IsEmpty() || name.Find("n/a") >= 0)
                name = target->id;
            // The file slot is -1 and there is no path. The point index is the list position at
            // this moment, and the target's Key rides in the item field.
            AddCandidate(FEATURE_AIS_TARGET, -1, nullptr, static_cast<int>(i), name, target->Key, -1);
            if (CCmdTarget* main = AfxGetMainWnd())
                ::PostMessage(main->GetSafeHwnd(), UM_AIS_TARGET_DATA, target->Key, 0);
            // Each hit posts its own data message. The selection below goes to the last hit in
            // list order, not to the one later chosen from the menu.
            last = target;
        }
        if (last != nullptr)
        {
            // The last hit is marked selected and the other targets are cleared, so at most one
            // selection remains. The view is then repainted.
            last->selected = true;
            for (INT_PTR i = 0; i < m_pAis->GetCount(); ++i)
            {
                AisTargetDef* other = m_pAis->GetTarget(i);
                if (other != last && (other->selected || other->state == 3))
                    other->selected = false;
            }
            Invalidate(FALSE);
        }
    }

    if (m_PickedFeatures.IsEmpty())
        return result;
    // A single candidate is returned without asking; otherwise the plain menu decides.
    const int chosen = m_PickedFeatures.GetSize() == 1 ? 0 : ChooseCandidate(point, 0, false);
    if (chosen >= 0)
        result = m_PickedFeatures[chosen];
    return result;
}
