/*
 * A dockable pane for a CGridWaypointList, in one of two modes fixed at Create: survey waypoints
 * with range rings, or anchor-cable obstructions whose clearance and tolerance stay locked behind
 * a password. The combo box chooses a file. The grid shows that file's display, data order and
 * symbol settings, and the table shows its points. OnPropertyChanged writes each edit into the
 * chosen CGridWaypoint, notes the keys the user set in its settings file, saves it, then redraws
 * the chart or posts a cable recomputation. OnAdd and OnRemove change the list, write the file
 * list and tell the host.
 */
#include "featureui/panes/GridWaypointPane.h"

#include "featureui/panes/FeaturePaneResources.h"
#include "featureui/dialogs/SelectFeatureFiles.h"
#include "features/FeatureTypes.h"
#include "features/GridWaypointList.h"
#include "foundation/ConfigFile.h"
#include "foundation/MyListCtrl.h"
#include "foundation/WindowMessages.h"
#include "outside/panes/PropertyGridChoiceItems.h"
#include "outside/panes/PropertyGridInteger.h"
#include "outside/panes/PropertyGridItems.h"
#include "outside/panes/symbols/VectorSymbolProperty.h"
#include "platform/ui/MessageBox.h"

#include <vector>

namespace
{
// Combo, add, remove and table ids; 20 grid rows, so the grid is 20 row heights tall and the table
// gets what is left below it.
const FEATURE_PANE_LAYOUT kWaypointLayout = {IDC_MARKER_COMBO, IDC_ADD_MARKER_FILE, IDC_REMOVE_MARKER_FILE, IDC_MARKER_LIST,
                                     20};
// Converts the ring size the user types in metres: a 926 m ring is stored as 0.5 NM.
constexpr double kMetresPerNauticalMile = 1852.0;

// Every number cell of the table uses this three-decimal format.
CString Format3(double value)
{
    return FormatFigure("%.3lf", value);
}
} // namespace

IMPLEMENT_DYNAMIC(CGridWaypointPane, CFeaturePane)

BEGIN_MESSAGE_MAP(CGridWaypointPane, CFeaturePane)
ON_WM_TIMER()
END_MESSAGE_MAP()

CGridWaypointPane::CGridWaypointPane() : CFeaturePaneOf(kWaypointLayout) {}

CGridWaypointPane::~CGridWaypointPane() = default;

BOOL CGridWaypointPane::Create(CWnd* pOwner, int nID, const char* lpszTitle, CGridWaypointList* pWaypointList,
                               bool bAlarm)
{
    // Both members are set before CreatePane, because CreatePane fills the combo, grid and table,
    // which read the list and the mode; a null title becomes an empty one.
    m_pList = pWaypointList;
    m_bAlarm = bAlarm;
    return CreatePane(pOwner, nID, lpszTitle != nullptr ? lpszTitle : "");
}

// The edit point is kept only when the new file has that index: point 5 of a file with 3 points
// becomes -1. nFile must be a valid index into the list.
void CGridWaypointPane::MakeCurrentFile(int nFile)
{
    const int point = m_pList->m_EditPointIndex;
    m_pList->m_EditFileIndex = static_cast<int16_t>(nFile);
    if (point < 0 || point >= m_pList->GetAt(nFile)->GetSize())
        m_pList->m_EditPointIndex = -1;
}

void CGridWaypointPane::SetupComboBox()
{
    FillComboBox();
    if (m_pList == nullptr)
        return;
    // An empty list has no current file: an index 0 there would point the chart past the end.
    if (GetFileCount() == 0)
    {
        m_pList->ResetEditState();
        return;
    }
    // The combo's choice becomes the edit file, and editing starts at its first point.
    m_pList->m_EditFileIndex = static_cast<int16_t>(m_pCombo->GetCurSel());
    m_pList->m_EditPointIndex = 0;
}

// Properties and Waypoint groups are always shown, then Rings in survey mode or Anchor Cable Alarm
// in alarm mode. Each item's data id is what OnPropertyChanged switches on.
void CGridWaypointPane::InitPropList()
{
    BeginPropList();
    const int file = GetSelectedFile();
    if (file < 0)
    {
        ShowNoFiles();
        return;
    }
    m_wndPropList.RemoveAll();
    const CGridWaypoint* waypoints = m_pList->GetAt(file);

    auto* properties = new CMFCPropertyGridProperty("Properties");
    properties->AddSubItem(new CMFCPropertyGridProperty("Display", COleVariant(waypoints->m_Use),
                                                        "Determine whether to display Waypoint File", ITEM_DISPLAY));
    properties->AddSubItem(MakeDataOrderItem(waypoints->m_DataOrder, CGridWaypoint::m_DataOrderTxt, GWP_DATA_ORDER_COUNT,
                                             "Order of data within Waypoint File", ITEM_DATA_ORDER));
    m_wndPropList.AddProperty(properties, TRUE, TRUE);

    auto* waypoint = new CMFCPropertyGridProperty("Waypoint");
    // The symbol is drawn in the waypoint colour; ITEM_COLOUR keeps it in step when the colour
    // changes.
    waypoint->AddSubItem(new CMFCPropertyGridVectorSymbolProperty(
        "Symbol", waypoints->m_Symbol, 13, "Select Symbol for Obstruction", ITEM_SYMBOL, waypoints->m_Colour));
    waypoint->AddSubItem(new CMFCPropertyGridPrimaryColourProperty(
        "Colour", waypoints->m_Colour, 28, "Specifies the pen colour of the Waypoint", ITEM_COLOUR));
    waypoint->AddSubItem(new CMFCPropertyGridSymbolSizeProperty(waypoints->m_Size, ITEM_SYMBOL_SIZE));
    waypoint->AddSubItem(new CMFCPropertyGridLabelModeProperty(waypoints->m_LabelMode, ITEM_LABEL_MODE));
    waypoint->AddSubItem(new CMFCPropertyGridLabelPositionProperty(waypoints->m_LabelPosition, ITEM_LABEL_POSITION));
    m_wndPropList.AddProperty(waypoint, TRUE, TRUE);

    if (!m_bAlarm)
    {
        auto* rings = new CMFCPropertyGridProperty("Rings");
        rings->AddSubItem(new CMFCPropertyGridProperty("Display", COleVariant(waypoints->m_DrawRings),
                                                       "Determine whether to display ring(s) around the waypoint",
                                                       ITEM_RINGS_DISPLAY));
        auto* number = new CMFCPropertyGridInteger("Number of Rings", waypoints->m_NoRings,
                                                   "Number of Range rings to display", ITEM_NUMBER_OF_RINGS);
        // The spin limits the ring count to 0 to 25.
        number->EnableSpinControl(TRUE, 0, 25);
        rings->AddSubItem(number);
        rings->AddSubItem(new CMFCPropertyGridDouble("Ring Size", waypoints->m_RingSizeMetres, "%4.0lfm",
                                                     "Ring size in metres", ITEM_RING_SIZE));
        rings->AddSubItem(new CMFCPropertyGridPrimaryColourProperty(
            "Ring Colour", waypoints->m_RingColour, 28, "Specifies the pen color of the range rings", ITEM_RING_COLOUR));
        m_wndPropList.AddProperty(rings, TRUE, TRUE);
        // Returning here keeps the alarm group out of the survey-mode grid.
        return;
    }

    // Asked at every rebuild, so each rebuild starts locked while a password exists.
    const bool locked = CMFCPropertyGridPasswordProperty::IsPasswordPresent();
    auto* alarm = new CMFCPropertyGridProperty("Anchor Cable Alarm");
    auto* clearance = new CMFCPropertyGridDouble("Clearance", waypoints->m_Clearance, "%7.1lfm",
                                                 "WARNING if cable gets close than this distance", ITEM_CLEARANCE);
    clearance->SetLock(locked);
    alarm->AddSubItem(clearance);
    auto* tolerance = new CMFCPropertyGridDouble(
        "Tolerance", waypoints->m_Tolerance, "%7.1lfm",
        "Default Tolerance by default it uses the Radius attached to the obstruction ERROR if cable gets close than "
        "clearance + tolerance distance",
        ITEM_TOLERANCE);
    tolerance->SetLock(locked);
    alarm->AddSubItem(tolerance);
    // This switch and the rings Display both write m_DrawRings, so both save the key "Draw Rings".
    alarm->AddSubItem(new CMFCPropertyGridBool("Draw Tolerance Circle", waypoints->m_DrawRings, "Add Label to Display",
                                               ITEM_DRAW_TOLERANCE_CIRCLE));
    // The password item appears only while locked; a right entry unlocks clearance and tolerance
    // for UNLOCK_PERIOD.
    if (locked)
        alarm->AddSubItem(new CMFCPropertyGridPasswordProperty(ITEM_PASSWORD));
    m_wndPropList.AddProperty(alarm, TRUE, TRUE);
}

// Columns follow the data order: Name, Easting, Northing, then Ht and Radius only when the order
// holds them. UpdateAllPositions fills them in this same order.
void CGridWaypointPane::CreateTable()
{
    ClearTable();
    const int file = GetSelectedFile();
    if (file < 0)
        return;
    const int order = m_pList->GetAt(file)->m_DataOrder;
    m_wndList.AddColumn("Name");
    m_wndList.AddColumn("Easting");
    m_wndList.AddColumn("Northing");
    if (CGridWaypoint::HasHeight(order))
        m_wndList.AddColumn("Ht");
    if (CGridWaypoint::HasRadius(order))
        m_wndList.AddColumn("Radius");
    UpdateAllPositions();
    AutoSizeColumns(&m_wndList, false);
}

void CGridWaypointPane::UpdateAllPositions()
{
    const int file = GetSelectedFile();
    if (file < 0)
    {
        m_wndList.DeleteAllItems();
        return;
    }
    CGridWaypoint* waypoints = m_pList->GetAt(file);
    // Called before the names are read into column 0.
    waypoints->AssignDefaultNames();
    const int count = static_cast<int>(waypoints->GetSize());
    // Surplus rows are trimmed from the end: with 8 rows and 5 points, rows 7, 6 and 5 are
    // deleted.
    while (m_wndList.GetItemCount() > count)
        m_wndList.DeleteItem(m_wndList.GetItemCount() - 1);
    const bool height = CGridWaypoint::HasHeight(waypoints->m_DataOrder);
    const bool radius = CGridWaypoint::HasRadius(waypoints->m_DataOrder);
    // Rows are overwritten where they exist, so the table does not flicker empty.
    for (int row = 0; row < count; ++row)
    {
        const GridWaypointDef& point = waypoints->GetAt(row);
        if (row < m_wndList.GetItemCount())
            m_wndList.SetItemText(row, 0, point.Name);
        else
            m_wndList.InsertItem(row, point.Name);
        m_wndList.SetItemText(row, 1, Format3(point.Easting));
        m_wndList.SetItemText(row, 2, Format3(point.Northing));
        // Optional columns shift left when absent: with both, Ht is column 3 and Radius 4; with
        // radius only, Radius is column 3.
        int column = 3;
        if (height)
            m_wndList.SetItemText(row, column++, Format3(point.Height));
        if (radius)
            m_wndList.SetItemText(row, column, Format3(point.Radius));
    }
}

// A new file choice rebuilds the grid, then the table, then the layout.
void CGridWaypointPane::OnWaypointCombo()
{
    InitPropList();
    CreateTable();
    AdjustLayout();
}

LRESULT CGridWaypointPane::OnPropertyChanged(WPARAM, LPARAM lParam)
{
    auto* item = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
    const int file = GetSelectedFile();
    // Nothing happens for a null item or when no file is chosen.
    if (item == nullptr || file < 0)
        return 0;
    CGridWaypoint* waypoints = m_pList->GetAt(file);
    const COleVariant& value = item->GetValue();
    // Most changes are saved and drawn; the alarm values feed the cable computation instead.
    bool redraw = true;
    bool recompute = false;
    // The keys of the values the user set: the user's from here on, whatever they are, even
    // where the file had lost them.
    std::vector<const char*> typedKeys;
    switch (item->GetData())
    {
    case ITEM_DISPLAY:
        waypoints->m_Use = IsOn(item);
        typedKeys = {"Use"};
        break;
    // ChangeDataOrder saves through the lambda, reloads the file, rebuilds the table, redraws and
    // posts the recomputation itself, hence the early return.
    case ITEM_DATA_ORDER:
        ChangeDataOrder(waypoints, value.ToText(), CGridWaypoint::m_DataOrderTxt, GWP_DATA_ORDER_COUNT,
                        [this, waypoints] {
                            CConfigFile::NoteValueTyped(
                                CConfigFile().GetSettingsFileName(waypoints->GetSettingsName()), "Data Order");
                            CheckSettingsSaved(waypoints->SaveSettings(), waypoints->GetSettingsName());
                        });
        return 0;
    case ITEM_SYMBOL:
        waypoints->m_Symbol = static_cast<CMFCPropertyGridVectorSymbolProperty*>(item)->GetSymbol();
        typedKeys = {"Symbol"};
        break;
    case ITEM_COLOUR:
        waypoints->m_Colour = static_cast<CMFCPropertyGridPrimaryColourProperty*>(item)->GetColour();
        // The symbol item is looked up by its data id, so nothing is recoloured when it is not in
        // the grid.
        if (auto* symbol = dynamic_cast<CMFCPropertyGridVectorSymbolProperty*>(m_wndPropList.FindItemByData(ITEM_SYMBOL)))
            symbol->SetColour(waypoints->m_Colour);
        typedKeys = {"Colour"};
        break;
    case ITEM_SYMBOL_SIZE:
        waypoints->m_Size = static_cast<SYMBOL_SIZE>(value.lVal);
        typedKeys = {"Size"};
        break;
    case ITEM_LABEL_MODE:
        waypoints->m_LabelMode = static_cast<SYMBOL_LABEL_MODE>(value.lVal);
        typedKeys = {"Label Mode"};
        break;
    case ITEM_LABEL_POSITION:
        waypoints->m_LabelPosition = static_cast<LABEL_POSITION>(value.lVal);
        typedKeys = {"Label Position"};
        break;
    case ITEM_RINGS_DISPLAY:
    case ITEM_DRAW_TOLERANCE_CIRCLE:
        waypoints->m_DrawRings = IsOn(item);
        typedKeys = {"Draw Rings"};
        break;
    case ITEM_NUMBER_OF_RINGS:
        waypoints->m_NoRings = static_cast<int16_t>(static_cast<CMFCPropertyGridInteger*>(item)->GetInteger());
        typedKeys = {"No Rings"};
        break;
    // Metres and nautical miles are stored together and the tolerance is reset to 0, so all three
    // keys count as the user's.
    case ITEM_RING_SIZE:
        waypoints->m_RingSizeMetres = value.dblVal;
        waypoints->m_RingSizeNM = value.dblVal / kMetresPerNauticalMile;
        waypoints->m_Tolerance = 0.0;
        typedKeys = {"Ring Size Metres", "Ring Size NM", "Tolerance"};
        break;
    case ITEM_RING_COLOUR:
        waypoints->m_RingColour = static_cast<CMFCPropertyGridPrimaryColourProperty*>(item)->GetColour();
        typedKeys = {"Ring Colour"};
        break;
    // Clearance only feeds the cable computation; the chart is not redrawn.
    case ITEM_CLEARANCE:
        waypoints->m_Clearance = value.dblVal;
        redraw = false;
        recompute = true;
        typedKeys = {"Clearance"};
        break;
    // Tolerance both redraws and recomputes.
    case ITEM_TOLERANCE:
        waypoints->m_Tolerance = value.dblVal;
        recompute = true;
        typedKeys = {"Tolerance"};
        break;
    // A password entry only unlocks; no setting is stored or saved.
    case ITEM_PASSWORD: UnlockWithPassword(item, {ITEM_CLEARANCE, ITEM_TOLERANCE}, UNLOCK_PERIOD); return 0;
    // Items without a case are ignored and nothing is saved.
    default: return 0;
    }
    // Each key is noted as typed before the save, so the save writes the user's values even for
    // keys the file had lost.
    for (const char* key : typedKeys)
        CConfigFile::NoteValueTyped(CConfigFile().GetSettingsFileName(waypoints->GetSettingsName()), key);
    CheckSettingsSaved(waypoints->SaveSettings(), waypoints->GetSettingsName());
    if (recompute)
        PostToOwner(UM_RECOMPUTE_ZUDUZURO_DATA);
    if (redraw)
        RedrawOwnerChart();
    return 0;
}

// Ends an unlock period: in alarm mode clearance and tolerance are locked again. Killing the timer
// makes it fire once. The timer id is not checked, so any timer of this pane ends an unlock.
void CGridWaypointPane::OnTimer(UINT_PTR)
{
    if (m_bAlarm)
        LockItems({ITEM_CLEARANCE, ITEM_TOLERANCE}, true);
    KillTimer(UNLOCK_TIMER);
}

// The host learns of a changed waypoint list three ways: a chart redraw, a cable recomputation and
// a FEATURE_WAYPOINT update.
void CGridWaypointPane::AnnounceListChange()
{
    RedrawOwnerChart();
    PostToOwner(UM_RECOMPUTE_ZUDUZURO_DATA);
    PostToOwner(UM_FEATURE_UPDATE, FEATURE_WAYPOINT, 0);
}

void CGridWaypointPane::OnAdd()
{
    if (m_pList == nullptr)
        return;
    CStringArray names;
    // The anchor-cable program keeps its obstructions apart from the survey's waypoints.
    if (!SelectFeatureFiles(this, "Waypoint", &names, nullptr, m_bAlarm ? "Obstruction" : nullptr))
        return;
    LoadNewFiles(names);
    // Every file in the list, not only the new ones, takes the pane's mode and has its settings
    // saved.
    for (INT_PTR k = 0; k < m_pList->GetSize(); ++k)
    {
        CGridWaypoint* waypoints = m_pList->GetAt(k);
        waypoints->m_ZuduzuroMode = m_bAlarm;
        CheckSettingsSaved(waypoints->SaveSettings(), waypoints->GetSettingsName());
    }

    // The newest file is chosen before the file list is written and the host is told.
    ShowAddedFiles();
    SaveFileListTold();
    AnnounceListChange();
}

void CGridWaypointPane::OnRemove()
{
    // DeleteSelectedFile frees the chosen feature and returns -1 when no file was chosen.
    const int file = DeleteSelectedFile();
    if (file < 0)
        return;
    // The list without the removed file is written before the combo and grid are rebuilt.
    SaveFileListTold();

    ShowRemainingFiles(file);
    // Written again once ShowRemainingFiles has made the file before it current; a failure is
    // reported once, until a save succeeds.
    SaveFileListTold();
    AnnounceListChange();
}
