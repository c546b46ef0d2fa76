/*
 * Drives the route pane: a file combo, a property grid of one route's display, line, symbol,
 * corridor and label settings, and a table listing each waypoint with the leg that leaves it.
 * Choosing a file rebuilds the grid, then the table, then the layout. Grid edits arrive in
 * OnPropertyChanged, which writes the value into the selected CRoute, saves the file that holds it
 * and redraws the owner's chart only when something changed. Corridor settings go through
 * StoreCorridorSetting to the corridor's own file, and label settings to both the route file and
 * its drawing options. Adding and removing files update the host's CRouteList, save the file list
 * and post update messages to the owner.
 */
#include "featureui/panes/RoutePane.h"

#include "featureui/panes/FeaturePaneResources.h"
#include "featureui/panes/PaneGrid.h"
#include "featureui/dialogs/SelectFeatureFiles.h"
#include "features/FeatureTypes.h"
#include "foundation/ConfigFile.h"
#include "foundation/MyListCtrl.h"
#include "foundation/WindowMessages.h"
#include "outside/panes/PropertyGridChoiceItems.h"
#include "outside/panes/PropertyGridItems.h"
#include "outside/panes/symbols/VectorSymbolProperty.h"
#include "platform/ui/Resources.h"

namespace
{
// Control IDs the shared pane base uses for this pane's combo box, add and remove buttons and
// table, handed to CFeaturePaneOf by the constructor.
const FEATURE_PANE_LAYOUT kLayout = {IDC_ROUTE_COMBO, IDC_ADD_ROUTE_FILE, IDC_REMOVE_ROUTE_FILE, IDC_PIPELINE_LIST,
                                     24};
// Turns leg bearings, held in radians, into the degrees shown in the Bearing column; a bearing of
// 1.5708 shows as 90.0.
constexpr double kDegreesPerRadian = 57.2957795131;

} // namespace

IMPLEMENT_DYNAMIC(CRoutePane, CFeaturePane)

CRoutePane::CRoutePane() : CFeaturePaneOf(kLayout) {}

CRoutePane::~CRoutePane() = default;

BOOL CRoutePane::Create(CWnd* pOwner, int nID, CRouteList* pRouteList)
{
    CString title;
    AfxLoadString(IDS_ROUTE_PROPERTIES, title);
    // m_pList is set inside the callback given to CreatePane rather than before the call, so it is
    // assigned when CreatePane invokes that callback; the result is CreatePane's.
    return CreatePane(pOwner, nID, title, [this, pRouteList] { m_pList = pRouteList; });
}

void CRoutePane::MakeCurrentFile(int nFile)
{
    MakeEditFileCurrent(nFile);
}

void CRoutePane::SetupComboBox()
{
    SetupComboWithEditSelection();
}

// Rebuilds the grid for the route GetSelectedFeature returns, or shows the no-files state when
// there is none. Each item carries an ITEM_ data word that OnPropertyChanged switches on, so a new
// item needs a matching case there.
void CRoutePane::InitPropList()
{
    BeginPropList();
    const CRoute* route = GetSelectedFeature();
    if (route == nullptr)
    {
        ShowNoFiles();
        return;
    }
    // Cleared first so that calling this again replaces the groups instead of adding a second set.
    m_wndPropList.RemoveAll();

    auto* properties = new CMFCPropertyGridProperty("Properties");
    properties->AddSubItem(new CMFCPropertyGridProperty("Display", COleVariant(route->m_Status),
                                                        "Determine whether to display Route File", ITEM_DISPLAY));
    // The choice list is built from CRoute's order texts and count, and OnPropertyChanged maps the
    // chosen text back through the same table, so both must stay in step.
    properties->AddSubItem(MakeDataOrderItem(route->m_DataOrder, CRoute::m_DataOrderTxt, ROUTE_DATA_ORDER_COUNT,
                                             "Order of data within Pipeline File", ITEM_DATA_ORDER));
    m_wndPropList.AddProperty(properties, TRUE, TRUE);

    // The line colour also tints the thickness and symbol samples; OnPropertyChanged recolours
    // them when this colour changes.
    const COLORREF lineColour = route->m_Pen.Colour;
    auto* line = new CMFCPropertyGridProperty("Line");
    line->AddSubItem(new CMFCPropertyGridPrimaryColourProperty("Colour", lineColour, 28,
                                                               "Specifies the pen colour of the Line", ITEM_LINE_COLOUR));
    line->AddSubItem(new CMFCPropertyGridLineThicknessProperty(route->m_Pen.nThickness, lineColour, ITEM_LINE_THICKNESS));
    m_wndPropList.AddProperty(line, TRUE, TRUE);

    auto* symbol = new CMFCPropertyGridProperty("Symbol");
    symbol->AddSubItem(new CMFCPropertyGridVectorSymbolProperty("Type", static_cast<short>(route->m_VectorSymbol), 26,
                                                                "Specifies the symbol at each point along the line",
                                                                ITEM_SYMBOL, lineColour));
    symbol->AddSubItem(new CMFCPropertyGridSymbolSizeProperty(route->m_SymbolSize, ITEM_SYMBOL_SIZE));
    m_wndPropList.AddProperty(symbol, TRUE, TRUE);

    auto* corridor = new CMFCPropertyGridProperty("Corridor");
    corridor->AddSubItem(new CMFCPropertyGridProperty("Display", COleVariant(route->m_DisplayCorridor),
                                                      "Determine whether to display Corridor either side of route",
                                                      ITEM_CORRIDOR_DISPLAY));
    corridor->AddSubItem(new CMFCPropertyGridDouble("Port Width", route->m_PortWidth, "%7.1lfm",
                                                    "Width of Corridor either side of route ", ITEM_PORT_WIDTH));
    corridor->AddSubItem(new CMFCPropertyGridDouble("Starboard Width", route->m_StarboardWidth, "%7.1lfm",
                                                    "Width of Corridor either side of route ", ITEM_STARBOARD_WIDTH));
    corridor->AddSubItem(
        new CMFCPropertyGridFillStyleProperty(route->m_CorridorFill, route->m_CorridorColour, ITEM_CORRIDOR_FILL_STYLE));
    corridor->AddSubItem(new CMFCPropertyGridPrimaryColourProperty(
        "Colour", route->m_CorridorColour, 28, "Specifies the pen colour of the Corridor", ITEM_CORRIDOR_COLOUR));
    m_wndPropList.AddProperty(corridor, TRUE, TRUE);

    auto* label = new CMFCPropertyGridProperty("Label");
    label->AddSubItem(new CMFCPropertyGridLabelModeProperty(route->m_LabelMode, ITEM_LABEL_MODE));
    label->AddSubItem(new CMFCPropertyGridLabelPositionProperty(route->m_LabelPosition, ITEM_LABEL_POSITION));
    label->AddSubItem(new CMFCPropertyGridBool("Show Range & Bearing", route->m_ShowLegLabel,
                                               "Show Range and Bearing between two points on line",
                                               ITEM_RANGE_BEARING));
    m_wndPropList.AddProperty(label, TRUE, TRUE);
}

// Columns are added only when a route is selected; their order matches the column indexes 0 (name)
// to 4 (bearing) that UpdateAllPositions writes.
void CRoutePane::CreateTable()
{
    ClearTable();
    if (GetSelectedFeature() == nullptr)
        return;
    m_wndList.AddColumn("Name");
    m_wndList.AddColumn("Easting");
    m_wndList.AddColumn("Northing");
    m_wndList.AddColumn("Range");
    m_wndList.AddColumn("Bearing");
    UpdateAllPositions();
    AutoSizeColumns(&m_wndList, false);
}

// Brings the table in line with the selected route without clearing it: surplus rows are trimmed
// from the end, existing rows rewritten and missing ones appended. With 5 rows shown and 3
// waypoints, rows 4 and 3 are deleted and rows 0 to 2 overwritten.
void CRoutePane::UpdateAllPositions()
{
    CRoute* route = GetSelectedFeature();
    if (route == nullptr)
    {
        m_wndList.DeleteAllItems();
        return;
    }
    const int count = static_cast<int>(route->GetSize());
    // A file of positions only: its waypoints are named by number, in the route itself.
    if (route->m_DataOrder == ROUTE_ENG_NNG)
        for (int i = 0; i < count; ++i)
            route->ElementAt(i).Name.Format("WPT %d", i + 1);
    // Deleting from the end keeps the indexes of the rows still to be rewritten from shifting.
    while (m_wndList.GetItemCount() > count)
        m_wndList.DeleteItem(m_wndList.GetItemCount() - 1);
    // Rows are overwritten where they exist, so the table does not flicker empty.
    for (int row = 0; row < count; ++row)
    {
        // Each row holds the waypoint and the leg that leaves it: range in metres, bearing in
        // degrees.
        const RouteDef& point = route->GetAt(row);
        if (row < m_wndList.GetItemCount())
            m_wndList.SetItemText(row, 0, point.Name);
        else
            m_wndList.InsertItem(row, point.Name);
        CString text = FormatFigure("%.3lf", point.Position.x);
        m_wndList.SetItemText(row, 1, text);
        text = FormatFigure("%.3lf", point.Position.y);
        m_wndList.SetItemText(row, 2, text);
        text = FormatFigure("%.2lfm", point.Leg.Length);
        m_wndList.SetItemText(row, 3, text);
        text = FormatFigure("%.1lf\xB0", point.Leg.Bearing * kDegreesPerRadian);
        m_wndList.SetItemText(row, 4, text);
    }
}

// Rebuilds both views for the file now chosen, then lays the pane out again for their new
// contents.
void CRoutePane::OnRouteCombo()
{
    InitPropList();
    CreateTable();
    AdjustLayout();
}

// Returns false and touches nothing when the value equals the field and the field has no key or
// its key is not lost in the corridor file. Otherwise it writes the value, notes the key as typed,
// recomputes when asked, saves the corridor under the route's title and flags the list changed.
// Setting a port width of 50 over a stored 50 whose key the file lost still saves.
template <class T> bool CRoutePane::StoreCorridorSetting(CRoute* pRoute, T& field, T value, bool bRecompute)
{
    // A value set over one the file lost is the user's whatever it is, the one shown included.
    const char* key = pRoute->CCorridor::KeyOf(&field);
    const CString path = CCorridor::GetFileName(pRoute->m_Title);
    if (field == value && (key == nullptr || !CConfigFile::IsLost(path, key)))
        return false;
    field = value;
    if (key != nullptr)
        CConfigFile::NoteValueTyped(path, key);
    // Only the two widths ask for a recompute; fill style and colour only change how the corridor
    // is drawn.
    if (bRecompute)
        pRoute->ComputeCorridor();
    pRoute->CCorridor::Save(pRoute->m_Title);
    m_pList->m_Changed = 1;
    return true;
}

// Switches on the item's data word; each case stores into the selected route and says whether
// anything changed, and the chart is redrawn once at the end only then. A null item or no selected
// route does nothing, and 0 is always returned.
LRESULT CRoutePane::OnPropertyChanged(WPARAM, LPARAM lParam)
{
    auto* item = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
    CRoute* route = GetSelectedFeature();
    if (item == nullptr || route == nullptr)
        return 0;
    const COleVariant& value = item->GetValue();
    bool redraw = false;
    switch (item->GetData())
    {
    case ITEM_DISPLAY: redraw = StoreDisplay(route, IsOn(item)); break;
    case ITEM_DATA_ORDER:
        // Leaves redraw false; the callback reports whether the data-order file was saved, under
        // its own file name.
        ChangeDataOrder(route, value.ToText(), CRoute::m_DataOrderTxt, ROUTE_DATA_ORDER_COUNT,
                        [this, route] {
                            CheckFilesSaved(
                                {{route->SaveDataOrder(), CFeatureCommon::GetDataOrderFileName(route->m_FilePath)}});
                        });
        break;
    case ITEM_LINE_COLOUR:
    {
        const COLORREF colour = static_cast<CMFCPropertyGridPrimaryColourProperty*>(item)->GetColour();
        redraw = StoreDrawingOption(route, route->m_Pen.Colour, static_cast<uint32_t>(colour));
        // Only a real change recolours the Line group's samples and the symbol item, whose sample
        // is drawn in the line colour.
        if (redraw)
        {
            RecolourSamples(item->GetParent(), colour);
            // The symbol item is looked up anywhere in the grid; the dynamic_cast skips the
            // recolour if it is absent or of another type.
            if (auto* symbol = dynamic_cast<CMFCPropertyGridVectorSymbolProperty*>(m_wndPropList.FindItemByData(ITEM_SYMBOL)))
                symbol->SetColour(colour);
        }
        break;
    }
    case ITEM_LINE_THICKNESS:
        redraw = StoreDrawingOption(route, route->m_Pen.nThickness,
                                    static_cast<CMFCPropertyGridLineThicknessProperty*>(item)->GetThickness());
        break;
    case ITEM_SYMBOL:
        redraw = StoreDrawingOption(
            route, route->m_VectorSymbol,
            static_cast<VECTOR_SYMBOL>(static_cast<CMFCPropertyGridVectorSymbolProperty*>(item)->GetSymbol()));
        break;
    case ITEM_SYMBOL_SIZE:
        redraw = StoreDrawingOption(route, route->m_SymbolSize, static_cast<SYMBOL_SIZE>(value.lVal));
        break;
    case ITEM_CORRIDOR_DISPLAY:
        // Saved and drawn even when it is the same: the corridor file may be missing.
        route->m_DisplayCorridor = IsOn(item);
        // No equality test and no recompute here, unlike the other corridor settings.
        CConfigFile::NoteValueTyped(CCorridor::GetFileName(route->m_Title), "Display Corridor");
        route->CCorridor::Save(route->m_Title);
        redraw = true;
        break;
    // Widths change the corridor's outline, so both ask StoreCorridorSetting to recompute it.
    case ITEM_PORT_WIDTH: redraw = StoreCorridorSetting(route, route->m_PortWidth, value.dblVal, true); break;
    case ITEM_STARBOARD_WIDTH: redraw = StoreCorridorSetting(route, route->m_StarboardWidth, value.dblVal, true); break;
    case ITEM_CORRIDOR_FILL_STYLE:
        redraw = StoreCorridorSetting(route, route->m_CorridorFill,
                                      static_cast<CMFCPropertyGridFillStyleProperty*>(item)->GetFillStyle(), false);
        break;
    case ITEM_CORRIDOR_COLOUR:
    {
        const COLORREF colour = static_cast<CMFCPropertyGridPrimaryColourProperty*>(item)->GetColour();
        redraw = StoreCorridorSetting(route, route->m_CorridorColour, colour, false);
        if (redraw)
            RecolourSamples(item->GetParent(), colour);
        break;
    }
    // The three label items share one case so they share one save, then tell themselves apart by
    // data word.
    case ITEM_LABEL_MODE:
    case ITEM_LABEL_POSITION:
    case ITEM_RANGE_BEARING:
        if (item->GetData() == ITEM_LABEL_MODE)
            route->m_LabelMode = static_cast<SYMBOL_LABEL_MODE>(value.lVal);
        else if (item->GetData() == ITEM_LABEL_POSITION)
            route->m_LabelPosition = static_cast<LABEL_POSITION>(value.lVal);
        else
            route->m_ShowLegLabel = value.boolVal == VARIANT_TRUE;
        // The labels are drawing options: without these they would be lost at the next load.
        SaveLabels(route);
        // Label edits have no equality test: each one saves, flags the list and redraws.
        m_pList->m_Changed = 1;
        redraw = true;
        break;
    default: break;
    }
    if (redraw)
        RedrawOwnerChart();
    return 0;
}

// Both saves run before either result is looked at, so the drawing options are written even when
// the route save fails. A failed route save with refusal text goes to the settings failure check;
// otherwise both outcomes go to CheckFilesSaved with their file names.
void CRoutePane::SaveLabels(CRoute* pRoute)
{
    const bool routeSaved = pRoute->Save();
    const bool optionsSaved = pRoute->SaveDrawingOptions();
    if (!routeSaved && !pRoute->m_strRefusal.IsEmpty())
        m_SettingsSaveFailure.CheckSettings(false, pRoute->m_strRefusal, "File", pRoute->m_FilePath, this);
    else
        CheckFilesSaved(
            {{routeSaved, pRoute->m_FilePath}, {optionsSaved, pRoute->GetDrawingOptionsFileName()}});
}

// Adds each chosen file to the list. A file the list refused warns only when it is not already
// loaded, so picking a loaded file again passes silently. Afterwards the added files are shown,
// the file list saved, the chart redrawn and the owner told to recompute and to update routes.
void CRoutePane::OnAdd()
{
    if (m_pList == nullptr)
        return;
    CStringArray names;
    // A cancelled selection returns before anything is touched.
    if (!SelectFeatureFiles(this, "Route", &names, nullptr))
        return;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        if (!m_pList->AddFile(names[i]) && !IsLoaded(names[i]))
        {
            // Refused though not loaded: the file is there but gave no waypoint, or its reader
            // refused it, which says why.
            WarnUnreadable(names[i], m_pList->m_strRefusal);
        }

    ShowAddedFiles();
    SaveFileListTold();
    RedrawOwnerChart();
    PostToOwner(UM_RECOMPUTE_ZUDUZURO_DATA);
    PostToOwner(UM_FEATURE_UPDATE, FEATURE_ROUTE, 0);
}

// A negative index from DeleteSelectedFile means nothing was removed. Otherwise the pane follows
// the removed index and then shows the files left, saving the file list after each step, and tells
// the owner routes changed before redrawing.
void CRoutePane::OnRemove()
{
    const int file = DeleteSelectedFile();
    if (file < 0)
        return;
    FollowRemovedFile(file);
    SaveFileListTold();

    ShowRemainingFiles(file);
    SaveFileListTold();
    PostToOwner(UM_FEATURE_UPDATE, FEATURE_ROUTE, 0);
    RedrawOwnerChart();
}
