/*
 * Shows the points of the feature file being edited as rows of a list view, one layout each for
 * waypoints, routes, design routes, boundaries and structures, and turns clicks on those rows back
 * into point selections. SetFeatureType clears the columns and builds them from the matching
 * column table, then calls Update. Update clears the rows, lets FillRows add them through the
 * helper for the type, sizes the columns and puts the type and file title in the frame caption.
 * OnNMClick maps the clicked row to a point index and records it both in m_EditState and on the
 * current feature list. OnNMRClick offers export commands and runs the one chosen.
 */
#include "featureui/views/FeatureView.h"

#include "features/BoundaryList.h"
#include "features/DesignRouteList.h"
#include "features/GridWaypointList.h"
#include "features/PipelineList.h"
#include "features/RouteList.h"
#include "features/StructureList.h"
#include "foundation/FilePath.h"
#include "foundation/MyListCtrl.h"
#include "foundation/PopupMenu.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/HeaderCtrl.h"
#include "platform/ui/MessageBox.h"

#include <cstdlib>
#include <initializer_list>
#include <type_traits>

// The message map after this reflects the list control's left and right click notifications to
// OnNMClick and OnNMRClick.
IMPLEMENT_DYNCREATE(CFeatureView, CMyListView)

BEGIN_MESSAGE_MAP(CFeatureView, CMyListView)
ON_NOTIFY_REFLECT(NM_CLICK, &CFeatureView::OnNMClick)
ON_NOTIFY_REFLECT(NM_RCLICK, &CFeatureView::OnNMRClick)
END_MESSAGE_MAP()

const char* const CFeatureView::m_SymbolSizeTxt[] = {"No Symbol", "Very Small", "Small", "Medium",
                                                     "Large",     "Very Large", nullptr};
// Like the symbol-size table, each text table ends in nullptr so code that walks it can find its
// end without a count.
const char* const CFeatureView::m_LabelPositionTxt[] = {"None",  "Top",    "Bottom", "Left",
                                                        "Right", "Centre", nullptr};
const char* const CFeatureView::m_LabelModeTxt[] = {"None",        "Name", "Position", "Name + Position",
                                                    "Description", nullptr};

namespace
{
// Background colour handed to CPopupMenu for the right-click menu.
constexpr COLORREF kMenuBackground = 0xD6D6D6;
// Turns a leg bearing from radians into degrees for display.
constexpr double kDegPerRadian = 57.2957795131;

// One list column: its heading text and its width in pixels, as passed to InsertColumn.
struct COLUMN
{
    const char* heading;
    int width;
};

// In each table the column order is the order of the cells the matching Fill function passes to
// AddRow; columns beyond the cells passed stay blank.
const COLUMN kWaypointColumns[] = {
    {"Wpt", 50},       {"Name", 200},      {"Easting", 200},     {"Northing", 200},    {"Symbol Type", 200},
    {"Colour", 200},   {"Style", 200},     {"Size", 200},        {"Label Mode", 200},  {"Position", 200},
    {"No Rings", 200}, {"Ring Size", 200}, {"Ring Colour", 200}, {"Description", 200}, {"Attachment", 200}};
const COLUMN kRouteColumns[] = {
    {"Wpt", 50}, {"Easting", 200}, {"Northing", 200}, {"Range", 200}, {"Bearing", 200}};
const COLUMN kDesignRouteColumns[] = {
    {"ID", 50}, {"K.P.", 100}, {"Easting", 200}, {"Northing", 200}, {"Radius", 100}};
const COLUMN kBoundaryColumns[] = {{"Pt", 50}, {"Easting", 200}, {"Northing", 200}};
const COLUMN kStructureColumns[] = {
    {"No.", 50}, {"Name", 200}, {"Easting", 200}, {"Northing", 200}, {"Heading", 200}};

CString Number(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

CString Coordinate(double value)
{
    return FormatFigure("%.3lf", value);
}

// Appends a row: the first text as the item, the others as its sub-items.
void AddRow(CListCtrl& list, std::initializer_list<CString> cells)
{
    // `cells` must hold at least one text. The item goes after the last row, and the index
    // InsertItem returns is the row the sub-items are set on.
    const int row = list.InsertItem(list.GetItemCount(), *cells.begin());
    int column = 1;
    // Empty texts are skipped but still use up a column. A leg row {"", "", "", range, bearing}
    // puts range in column 3 (Range) and bearing in column 4 (Bearing).
    for (auto cell = cells.begin() + 1; cell != cells.end(); ++cell, ++column)
        if (!cell->IsEmpty())
            list.SetItemText(row, column, *cell);
}

void FillWaypointRows(CListCtrl& list, const CGridWaypoint& file)
{
    for (INT_PTR i = 0; i < file.GetSize(); ++i)
    {
        const GridWaypointDef& point = file.GetAt(i);
        AddRow(list, {Number(static_cast<int>(i) + 1), point.Name, Coordinate(point.Easting),
                      Coordinate(point.Northing)});
    }
}

// A row for every point and, between two points, one for the leg that joins them.
void FillRouteRows(CListCtrl& list, const CRoute& route)
{
    // With n points this gives 2n-1 rows, points on even rows and legs on odd ones. For 3 points:
    // row 0 point 1, row 1 leg, row 2 point 2, row 3 leg, row 4 point 3. OnNMClick relies on this
    // layout.
    for (INT_PTR i = 0; i < route.GetSize(); ++i)
    {
        const RouteDef& point = route.GetAt(i);
        AddRow(list,
               {Number(static_cast<int>(i) + 1), Coordinate(point.Position.x), Coordinate(point.Position.y)});
        // The last point has no following point, so no leg row follows it.
        if (i + 1 == route.GetSize())
            break;
        CString range, bearing;
        range = FormatFigure("%.2lfm", point.Leg.Length);
        // A bearing of 0.5 rad is 28.648 degrees and prints zero-padded to six characters as
        // 028.65, followed by the unit suffix.
        bearing = FormatFigure("%06.2lf\xB0G", point.Leg.Bearing * kDegPerRadian);
        AddRow(list, {CString(), CString(), CString(), range, bearing});
    }
}

// "Start", then per later point either its own row ("IP <i>", "End" for the last) or, where
// it has a radius, the turn's first tangent point, the intersection point with the radius and
// the second tangent point.
void FillDesignRouteRows(CListCtrl& list, const CDesignRoute& route)
{
    const INT_PTR count = route.GetSize();
    for (INT_PTR i = 0; i < count; ++i)
    {
        const RouteDef& point = route.GetAt(i);
        const int n = static_cast<int>(i);
        CString label;
        // Only a later point with a non-zero radius is split into three rows. The start point
        // always keeps a single row, even with a radius.
        if (i == 0 || point.TurnRadius == 0.0)
        {
            if (i == 0)
                label = "Start";
            else if (i + 1 == count)
                label = "End";
            else
                label.Format("IP %d", n);
            AddRow(list,
                   {label, Coordinate(point.Kp), Coordinate(point.Position.x), Coordinate(point.Position.y)});
            continue;
        }
        // Tangent points are numbered two per intersection point: for n = 2 the rows read "TP 3",
        // "IP 2", "TP 4". The IP row leaves K.P. blank and puts the radius in column 4.
        label.Format("TP %d", 2 * n - 1);
        AddRow(list, {label, Coordinate(point.TurnStartKp), Coordinate(point.TurnStart.x),
                      Coordinate(point.TurnStart.y)});
        CString radius = FormatFigure("%.0lf", point.TurnRadius);
        label.Format("IP %d", n);
        AddRow(list, {label, CString(), Coordinate(point.Position.x), Coordinate(point.Position.y), radius});
        label.Format("TP %d", 2 * n);
        AddRow(list, {label, Coordinate(point.TurnEndKp), Coordinate(point.TurnEnd.x),
                      Coordinate(point.TurnEnd.y)});
    }
}

void FillBoundaryRows(CListCtrl& list, const CBoundary& boundary)
{
    for (INT_PTR i = 0; i < boundary.GetSize(); ++i)
        AddRow(list, {Number(static_cast<int>(i) + 1), Coordinate(boundary.GetAt(i).x),
                      Coordinate(boundary.GetAt(i).y)});
}

void FillStructureRows(CListCtrl& list, const CStructure& structures)
{
    for (INT_PTR i = 0; i < structures.GetSize(); ++i)
    {
        const StructureDef& structure = structures.GetAt(i);
        AddRow(list, {Number(static_cast<int>(i) + 1), structure.Name, Coordinate(structure.Position.x),
                      Coordinate(structure.Position.y)});
    }
}

// The file of `list` at its edit file index; null when the index is out of range.
template <class TList> auto EditFile(const TList* list)
{
    using TFile = std::decay_t<decltype(list->GetAt(0))>;
    // An edit file index of -1, or one at or past the size, yields a null file of the list's
    // element pointer type, so callers test one pointer.
    if (list == nullptr || list->m_EditFileIndex < 0 || list->m_EditFileIndex >= list->GetSize())
        return TFile(nullptr);
    return TFile(list->GetAt(list->m_EditFileIndex));
}
} // namespace

CFeatureView::CFeatureView() = default;

CFeatureView::~CFeatureView() = default;

// Returns the feature list for the current type, or null. When pFileCount is given it receives
// that list's file count, or 0 when there is no list.
CFeatureList* CFeatureView::CurrentList(INT_PTR* pFileCount) const
{
    auto pick = [pFileCount](auto* list) -> CFeatureList* {
        if (pFileCount != nullptr)
            *pFileCount = list != nullptr ? list->GetSize() : 0;
        return list;
    };
    switch (GetFeatureType())
    {
    case FEATURE_WAYPOINT:
        return pick(m_pWaypointList);
    case FEATURE_ROUTE:
        return pick(m_pRouteList);
    case FEATURE_DESIGN_ROUTE:
        return pick(m_pDesignRouteList);
    case FEATURE_BOUNDARY:
        return pick(m_pBoundaryList);
    case FEATURE_STRUCTURE:
        return pick(m_pStructureList);
    default:
        // A typed null still goes through pick, so the count is set to 0 for an unknown type too.
        return pick(static_cast<CBoundaryList*>(nullptr));
    }
}

void CFeatureView::SetFeatureType(FEATURE_TYPES type)
{
    m_EditState.m_Editing = type;
    CListCtrl& list = GetListCtrl();
    list.DeleteAllItems();
    // Columns are removed from index 0 until the header is empty. The loop stops if a deletion
    // fails, so it cannot spin on a column that will not go.
    for (CHeaderCtrl* header = list.GetHeaderCtrl(); header != nullptr && header->GetItemCount() > 0;)
        if (!list.DeleteColumn(0))
            break;

    const COLUMN* first = nullptr;
    size_t count = 0;
    // The array is taken by reference, so sizeof gives its element count. For kBoundaryColumns
    // that is 3.
    auto use = [&](const auto& columns) {
        first = columns;
        count = sizeof columns / sizeof columns[0];
    };
    // With no list for the type, count stays 0 and the view is left with no columns.
    if (CurrentList() != nullptr)
        switch (type)
        {
        case FEATURE_WAYPOINT:
            use(kWaypointColumns);
            break;
        case FEATURE_ROUTE:
            use(kRouteColumns);
            break;
        case FEATURE_DESIGN_ROUTE:
            use(kDesignRouteColumns);
            break;
        case FEATURE_BOUNDARY:
            use(kBoundaryColumns);
            break;
        case FEATURE_STRUCTURE:
            use(kStructureColumns);
            break;
        default:
            break;
        }
    for (size_t i = 0; i < count; ++i)
        list.InsertColumn(static_cast<int>(i), first[i].heading, LVCFMT_CENTER, first[i].width);
    Update();
}

// Adds the rows for the file being edited and returns its caption name: the file title of its path
// for waypoints, m_Title for the others. Returns an empty string when there is no such file.
CString CFeatureView::FillRows()
{
    CListCtrl& list = GetListCtrl();
    switch (GetFeatureType())
    {
    case FEATURE_WAYPOINT:
        if (const CGridWaypoint* file = EditFile(m_pWaypointList))
        {
            FillWaypointRows(list, *file);
            return GetFileTitleFromPath(file->m_FilePath);
        }
        break;
    case FEATURE_ROUTE:
        if (const CRoute* route = EditFile(m_pRouteList))
        {
            FillRouteRows(list, *route);
            return route->m_Title;
        }
        break;
    case FEATURE_DESIGN_ROUTE:
        if (const CDesignRoute* route = EditFile(m_pDesignRouteList))
        {
            FillDesignRouteRows(list, *route);
            return route->m_Title;
        }
        break;
    case FEATURE_BOUNDARY:
        if (const CBoundary* boundary = EditFile(m_pBoundaryList))
        {
            FillBoundaryRows(list, *boundary);
            return boundary->m_Title;
        }
        break;
    case FEATURE_STRUCTURE:
        if (const CStructure* structures = EditFile(m_pStructureList))
        {
            FillStructureRows(list, *structures);
            return structures->m_Title;
        }
        break;
    default:
        break;
    }
    return CString();
}

void CFeatureView::Update()
{
    CListCtrl& list = GetListCtrl();
    // FillRows only appends, so the old rows must go first.
    list.DeleteAllItems();
    const CString name = FillRows();
    AutoSizeColumns(&list, false);
    m_bFillWidth = false;

    const int type = GetFeatureType();
    CString title;
    // A type outside the FeatureTypeTxt range gives an empty type text instead of an out-of-range
    // read, so the caption reads " - <name>".
    title.Format("%s - %s", type >= 0 && type < FEATURE_TYPE_COUNT ? FeatureTypeTxt[type] : "",
                 name.GetString());
    if (CFrameWnd* frame = GetParentFrame())
        frame->SetWindowText(title);
}

// Maps a design-route row back to its point index. Row 0 is point 0, the last row is the last
// point, and an "IP n" row is point n ("IP 3" → atoi(" 3") = 3). Tangent-point rows give -1. The
// last row also gives -1 when there is no edit file.
int CFeatureView::DesignRoutePointOfRow(int row) const
{
    const CListCtrl& list = GetListCtrl();
    if (row == 0)
        return 0;
    if (row == list.GetItemCount() - 1)
    {
        const CDesignRoute* route = EditFile(m_pDesignRouteList);
        return route != nullptr ? static_cast<int>(route->GetSize()) - 1 : -1;
    }
    const CString label = list.GetItemText(row, 0);
    if (label.Left(2) != "IP")
        return -1;
    return std::atoi(label.Mid(2));
}

void CFeatureView::OnNMClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const int row = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem;
    // iItem is -1 when the click hit no row.
    if (row == -1)
        return;
    // Cleared first, so every early return below leaves no point chosen.
    m_EditState.m_EditPointIndex = -1;
    INT_PTR files = 0;
    CFeatureList* list = CurrentList(&files);
    if (list == nullptr)
        return;
    // A stale file index past the list's file count is dropped to -1 before it is copied into
    // m_EditState.
    if (list->m_EditFileIndex >= files)
        list->m_EditFileIndex = -1;
    const int file = list->m_EditFileIndex;
    m_EditState.m_EditFileIndex = static_cast<int16_t>(file);

    switch (GetFeatureType())
    {
    case FEATURE_WAYPOINT: {
        m_EditState.m_EditPointIndex = row;
        // A file that is no longer there leaves nothing selected: pointing the list at a file
        // it does not hold would send the chart's editing to a missing file.
        list->m_EditPointIndex = -1;
        const CGridWaypoint* waypoints = EditFile(m_pWaypointList);
        if (waypoints == nullptr)
            break;
        // A row past the file's waypoint count falls back to point 0.
        list->m_EditPointIndex = row < waypoints->GetSize() ? row : 0;
        break;
    }
    case FEATURE_ROUTE:
        // Odd rows are legs, which select nothing.
        if (row % 2 != 0)
            break;
        // Point rows are even, so row 4 is point 2.
        m_EditState.m_EditPointIndex = row / 2;
        m_pRouteList->SetEditPoint(file, row / 2);
        break;
    case FEATURE_DESIGN_ROUTE: {
        // A negative result, such as for a tangent-point row, selects nothing.
        const int point = DesignRoutePointOfRow(row);
        if (point < 0)
            break;
        m_EditState.m_EditPointIndex = point;
        m_pDesignRouteList->SetEditPoint(file, point);
        break;
    }
    case FEATURE_BOUNDARY:
        m_EditState.m_EditPointIndex = row;
        m_pBoundaryList->SetEditPoint(file, row);
        break;
    case FEATURE_STRUCTURE:
        m_EditState.m_EditPointIndex = row;
        m_pStructureList->SetEditPoint(file, row);
        break;
    default:
        break;
    }
}

void CFeatureView::OnNMRClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CPopupMenu menu(kMenuBackground);
    if (!menu.CreatePopupMenu())
        return;
    // The heading is drawn by CMyListView::OnDrawItem from its item data.
    menu.AppendMenu(MF_OWNERDRAW, ID_FEATUREVIEW_TITLE, "Export Data");
    menu.AppendMenu(MF_STRING, ID_FEATUREVIEW_SAVE_CSV, "Save to CSV");
    menu.AppendMenu(MF_STRING, ID_FEATUREVIEW_SAVE_EXCEL, "Save to Excel");
    menu.AppendMenu(MF_STRING, ID_FEATUREVIEW_PRINT, "Print");
    // The coordinate listing is offered only for a design route whose list exists.
    if (GetFeatureType() == FEATURE_DESIGN_ROUTE && m_pDesignRouteList != nullptr)
    {
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_STRING, ID_FEATUREVIEW_COORDINATE_LISTING, "Co-ordinate Listing");
    }
    CPoint point;
    GetCursorPos(&point);
    // TPM_RETURNCMD makes TrackPopupMenu return the chosen ID instead of posting a command. A
    // dismissed menu returns 0, which falls to the default case.
    const UINT command =
        static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, this));
    switch (command)
    {
    case ID_FEATUREVIEW_SAVE_CSV:
        SaveToCsv();
        break;
    case ID_FEATUREVIEW_SAVE_EXCEL:
        SaveToExcel();
        break;
    case ID_FEATUREVIEW_PRINT:
        Print();
        break;
    case ID_FEATUREVIEW_COORDINATE_LISTING:
        ExportCoordinateList();
        break;
    default:
        break;
    }
}

void CFeatureView::ExportCoordinateList()
{
    // Does nothing outside a design route or when no design-route file is being edited.
    if (GetFeatureType() != FEATURE_DESIGN_ROUTE)
        return;
    const CDesignRoute* route = EditFile(m_pDesignRouteList);
    if (route == nullptr)
        return;
    // A listing that could not be written is said so, not announced as made.
    if (CRouteList::ExportCoordinateList(route))
        AfxMessageBox("Coordinate List Created");
    else
        AfxMessageBox("Error Creating Coordinate List");
}
