/*
 * Drives the RPL pane: a combo of the loaded RPL files, a property grid of the current file's
 * display, line, corridor and anchor cable alarm settings, and a table of its points. m_nCurrent
 * is the index the grid, table and property handler share; GetCurrentFile turns it into -1 when
 * out of range, and InitPropList(path, ...) moves it to the file the grid shows. m_strGridFile
 * records the path the grid was built for, so an unforced rebuild for that same file is skipped.
 * Edits are stored in the CRPL, noted as typed and saved to its settings file; changes that feed
 * the cable computation post a recompute to the owner, the rest redraw the chart.
 */
#include "featureui/panes/RplPane.h"

#include "featureui/dialogs/SelectFeatureFiles.h"
#include "featureui/panes/FeaturePaneResources.h"
#include "featureui/panes/PaneGrid.h"
#include "foundation/ConfigFile.h"
#include "foundation/WindowMessages.h"
#include "outside/notifex/Notifex.h"
#include "outside/panes/PropertyGridItems.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>

namespace
{
// Control IDs the shared pane base uses for this pane's combo box, add and remove buttons and
// table.
const FEATURE_PANE_LAYOUT kLayout = {IDC_RPL_COMBO, IDC_ADD_RPL_FILE, IDC_REMOVE_RPL_FILE, IDC_RPL_LIST, 20};
// Filter for the open dialog in OnAdd: label and pattern pairs split by '|' and ended by '||', as
// CFileDialog expects; csv comes first and is also the default extension.
const char* const kFilter =
    "RPL Files (*.csv)|*.csv|Evia RLX Files (*.rlx)|*.rlx|Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";
// Scheme index applied to the table both when it is made and when night mode changes.
constexpr int kGreyScheme = 1;
} // namespace

IMPLEMENT_DYNAMIC(CRPLPane, CFeaturePane)

CRPLPane::CRPLPane() : CFeaturePaneOf(kLayout) {}

CRPLPane::~CRPLPane()
{
    m_Table.DestroyWindow();
}

// Owner and list are set before the base window is created. Without a combo box creation still
// succeeds, just without filling the combo or laying out.
BOOL CRPLPane::Create(CWnd* pOwner, int nID, CRPLList* pRplList)
{
    m_pOwner = pOwner;
    m_pList = pRplList;
    if (!CMyDockablePane::Create(pOwner, nID, "RPL"))
        return FALSE;
    if (m_pCombo == nullptr)
        return TRUE;
    SetupComboBox();
    AdjustLayout();
    return TRUE;
}

// Report-style list with editable labels, gridlines, subitem images and whole-row selection; FALSE
// when the window could not be made.
BOOL CRPLPane::CreateTableCtrl()
{
    if (!m_Table.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_EDITLABELS, CRect(0, 0, 100, 100), this,
                        IDC_RPL_LIST))
        return FALSE;
    m_Table.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_SUBITEMIMAGES | LVS_EX_FULLROWSELECT);
    m_Table.SetColourScheme(kGreyScheme);
    return TRUE;
}

// The scheme is applied again after the flag is set, with the same index as at creation.
void CRPLPane::SetTableNightMode(bool bNight)
{
    m_Table.m_bNight = bNight;
    m_Table.SetColourScheme(kGreyScheme);
}

// -1 for any index outside 0 to count-1, which includes every index when no files are loaded.
int CRPLPane::GetCurrentFile() const
{
    return m_nCurrent >= 0 && m_nCurrent < GetFileCount() ? m_nCurrent : -1;
}

// Needs the combo's window; without it nothing happens. The grid is built unforced for the first
// file, so it is rebuilt only when that path differs from m_strGridFile; the table and layout are
// always rebuilt.
void CRPLPane::SetupComboBox()
{
    if (m_pCombo == nullptr || m_pCombo->GetSafeHwnd() == nullptr)
        return;
    FillComboBox();
    // The first file, whatever was chosen before.
    if (GetFileCount() > 0)
        InitPropList(GetFilePath(0), false);
    else
        InitPropList("", false);
    CreateTable();
    AdjustLayout();
}

// Forced rebuild for the current file, or the no-files view when there is none.
void CRPLPane::InitPropList()
{
    const int file = GetCurrentFile();
    InitPropList(file >= 0 ? GetFilePath(file).GetString() : "", true);
}

// A null or empty path clears m_strGridFile and shows no files. Otherwise the path is matched
// case-insensitively and a path not found falls back to index 0: with A.csv and B.csv loaded,
// b.csv gives file 1 and the combo selects 1.
void CRPLPane::InitPropList(const char* lpszPath, bool bForce)
{
    BeginPropList();
    const CString path(lpszPath != nullptr ? lpszPath : "");
    if (path.IsEmpty())
    {
        m_strGridFile.Empty();
        ShowNoFiles();
        return;
    }
    // The file the grid is for becomes the current one, so that the table and every change
    // follow the file the user sees.
    int file = 0;
    for (INT_PTR i = 0; i < GetFileCount(); ++i)
        if (GetFilePath(static_cast<int>(i)).CompareNoCase(path) == 0)
        {
            file = static_cast<int>(i);
            break;
        }
    // Current index and combo move even when the rebuild below is skipped.
    if (GetFileCount() > 0)
    {
        m_nCurrent = file;
        m_pCombo->SetCurSel(file);
    }
    // An unforced call for the file the grid already shows stops here.
    if (!bForce && path.CompareNoCase(m_strGridFile) == 0)
        return;
    m_strGridFile = path;
    m_wndPropList.RemoveAll();
    // With no files loaded the path is recorded but the grid stays empty.
    if (GetFileCount() == 0)
        return;
    const CRPL* rpl = m_pList->GetAt(file);

    auto* properties = new CMFCPropertyGridProperty("Properties");
    properties->AddSubItem(new CMFCPropertyGridProperty("Display", COleVariant(rpl->m_Use),
                                                        "Determine whether to display RPL File", ITEM_DISPLAY));
    properties->AddSubItem(new CMFCPropertyGridProperty("Diameter (Inches)", COleVariant(rpl->m_Diameter),
                                                        "Enter the RPL diameter in Inches", ITEM_DIAMETER));
    m_wndPropList.AddProperty(properties, TRUE, TRUE);

    const COLORREF lineColour = rpl->m_PipelinePen.Colour;
    auto* line = new CMFCPropertyGridProperty("Line");
    line->AddSubItem(new CMFCPropertyGridPrimaryColourProperty("Colour", lineColour, 28,
                                                               "Specifies the pen colour of the Line", ITEM_LINE_COLOUR));
    line->AddSubItem(
        new CMFCPropertyGridLineThicknessProperty(rpl->m_PipelinePen.nThickness, lineColour, ITEM_LINE_THICKNESS));
    m_wndPropList.AddProperty(line, TRUE, TRUE);

    // The corridor colour also tints the fill style sample.
    const COLORREF corridorColour = rpl->m_CorridorPen.Colour;
    auto* corridor = new CMFCPropertyGridProperty("Corridor");
    corridor->AddSubItem(new CMFCPropertyGridProperty("Display", COleVariant(rpl->m_DisplayCorridor),
                                                      "Determine whether to display Corridor either side of route",
                                                      ITEM_CORRIDOR_DISPLAY));
    corridor->AddSubItem(new CMFCPropertyGridDouble("Port Width", rpl->m_PortCorridor, "%7.1lfm",
                                                    "Width of Corridor either side of RPL ", ITEM_PORT_WIDTH));
    corridor->AddSubItem(new CMFCPropertyGridDouble("Starboard Width", rpl->m_StarboardCorridor, "%7.1lfm",
                                                    "Width of Corridor either side of RPL ", ITEM_STARBOARD_WIDTH));
    corridor->AddSubItem(
        new CMFCPropertyGridFillStyleProperty(rpl->m_CorridorPen.nFill, corridorColour, ITEM_CORRIDOR_FILL_STYLE));
    corridor->AddSubItem(new CMFCPropertyGridPrimaryColourProperty(
        "Colour", corridorColour, 28, "Specifies the pen colour of the Corridor", ITEM_CORRIDOR_COLOUR));
    m_wndPropList.AddProperty(corridor, TRUE, TRUE);

    // Never locked in this pane.
    auto* alarm = new CMFCPropertyGridProperty("Anchor Cable Alarm");
    alarm->AddSubItem(new CMFCPropertyGridDouble("Clearance", rpl->m_Clearance, "%7.1lfm",
                                                 "WARNING if cable gets close than this distance", ITEM_CLEARANCE));
    alarm->AddSubItem(new CMFCPropertyGridDouble("Tolerance", rpl->m_Tolerance, "%7.1lfm",
                                                 "ERROR if cable gets close than clearance + Tolerance distance",
                                                 ITEM_TOLERANCE));
    m_wndPropList.AddProperty(alarm, TRUE, TRUE);
}

// Ignores the same selection, no selection (-1), an index past the end, and a current index
// already past the end. Otherwise the grid is rebuilt unforced, then the table and layout.
void CRPLPane::OnRPLCombo()
{
    const int selected = m_pCombo->GetCurSel();
    if (selected == m_nCurrent || m_nCurrent >= GetFileCount() || selected < 0 || selected >= GetFileCount())
        return;
    m_nCurrent = selected;
    InitPropList(GetFilePath(selected), false);
    CreateTable();
    AdjustLayout();
}

// Six columns, indexed 0 to 5 in the order UpdateAllPositions writes them; none are added when no
// file is current.
void CRPLPane::CreateTable()
{
    ClearTable();
    if (GetCurrentFile() < 0)
        return;
    for (const char* heading : {"Point", "KP (km)", "Easting (m)", "Northing (m)", "Radius (m)", "Direction"})
        m_Table.AddColumn(heading, LVCFMT_LEFT);
    UpdateAllPositions();
}

// Clears and refills the table. The first and last records get one row each with KP; each inner
// record gets four: the arc start tangent, the intersection point without KP, the arc centre with
// radius and turn side, and the arc end tangent. Three records give Start, TP 1, IP 1, CP 1, TP 2,
// End: six rows.
void CRPLPane::UpdateAllPositions()
{
    m_Table.DeleteAllItems();
    const int file = GetCurrentFile();
    if (file < 0)
        return;
    const CRPL& rpl = *m_pList->GetAt(file);
    const int n = static_cast<int>(rpl.GetSize());
    // Appends a row with label, KP and coordinates and returns its index, so the centre row can
    // add radius and direction.
    auto addRow = [this](const CString& label, const CString& kp, double easting, double northing) {
        const int row = m_Table.InsertItem(m_Table.GetItemCount(), label);
        m_Table.SetItemText(row, 1, kp);
        m_Table.SetItemText(row, 2, FormatFigure("%.2lf", easting));
        m_Table.SetItemText(row, 3, FormatFigure("%.2lf", northing));
        return row;
    };
    // Counts across all records, so TP numbers keep rising, two per inner record.
    int tangent = 0;
    for (int i = 0; i < n; ++i)
    {
        const RPLDef& record = rpl.GetAt(i);
        // With a single record, index 0 is both first and last and is labelled Start; with two
        // records there are no inner rows.
        const bool inner = i > 0 && i < n - 1;
        CString label;
        if (inner)
        {
            label.Format("TP %d", ++tangent);
            addRow(label, FormatFigure("%.3lf", record.KPArcStart), record.ArcStartE, record.ArcStartN);
        }
        if (i == 0)
            label = "Start";
        else if (i == n - 1)
            label = "End";
        else
            label.Format("IP %d", i);
        addRow(label, inner ? CString() : FormatFigure("%.3lf", record.KP), record.Easting, record.Northing);
        if (inner)
        {
            label.Format("CP %d", i);
            const int row = addRow(label, CString(), record.CentreE, record.CentreN);
            m_Table.SetItemText(row, 4, FormatFigure("%.0lf", record.Radius));
            // A TurnSide of 1 shows Clockwise; any other value shows Anti-Clockwise.
            m_Table.SetItemText(row, 5, record.TurnSide == 1 ? "Clockwise" : "Anti-Clockwise");
            label.Format("TP %d", ++tangent);
            addRow(label, FormatFigure("%.3lf", record.KPArcEnd), record.ArcEndE, record.ArcEndN);
        }
    }
    AutoSizeColumns(&m_Table, false);
}

// No equality test: each known item stores its value, notes its settings key as typed and saves
// the settings file. An unknown data word returns before any save.
LRESULT CRPLPane::OnPropertyChanged(WPARAM, LPARAM lParam)
{
    auto* item = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
    const int file = GetCurrentFile();
    if (item == nullptr || file < 0)
        return 0;
    CRPL* rpl = m_pList->GetAt(file);
    const COleVariant& value = item->GetValue();
    // Every change is stored and saved; what is drawn is redrawn, what feeds the cable
    // computation is recomputed.
    bool recompute = false;
    // The key of the value the user set: the user's from here on, whatever it is, even where
    // the file had lost it.
    const char* typedKey = nullptr;
    switch (item->GetData())
    {
    case ITEM_DISPLAY:
        rpl->m_Use = IsOn(item);
        typedKey = "Use";
        break;
    case ITEM_DIAMETER:
        // The grid value is narrowed to the int16_t the CRPL holds.
        rpl->m_Diameter = static_cast<int16_t>(value.ToLong());
        recompute = true;
        typedKey = "Diameter";
        break;
    case ITEM_LINE_COLOUR:
        rpl->m_PipelinePen.Colour = static_cast<CMFCPropertyGridPrimaryColourProperty*>(item)->GetColour();
        RecolourSamples(item->GetParent(), rpl->m_PipelinePen.Colour);
        // Colour and thickness share the one key of the pipeline pen.
        typedKey = "Pipeline Pen";
        break;
    case ITEM_LINE_THICKNESS:
        rpl->m_PipelinePen.nThickness = static_cast<CMFCPropertyGridLineThicknessProperty*>(item)->GetThickness();
        typedKey = "Pipeline Pen";
        break;
    case ITEM_CORRIDOR_DISPLAY:
        rpl->m_DisplayCorridor = IsOn(item);
        typedKey = "Display Corridor";
        break;
    case ITEM_PORT_WIDTH:
        rpl->m_PortCorridor = value.dblVal;
        typedKey = "Port Corridor";
        break;
    case ITEM_STARBOARD_WIDTH:
        rpl->m_StarboardCorridor = value.dblVal;
        typedKey = "Stdb Corridor";
        break;
    case ITEM_CORRIDOR_FILL_STYLE:
        rpl->m_CorridorPen.nFill = static_cast<CMFCPropertyGridFillStyleProperty*>(item)->GetFillStyle();
        typedKey = "Corridor Pen";
        break;
    case ITEM_CORRIDOR_COLOUR:
        rpl->m_CorridorPen.Colour = static_cast<CMFCPropertyGridPrimaryColourProperty*>(item)->GetColour();
        RecolourSamples(item->GetParent(), rpl->m_CorridorPen.Colour);
        typedKey = "Corridor Pen";
        break;
    case ITEM_CLEARANCE:
        rpl->m_Clearance = value.dblVal;
        recompute = true;
        typedKey = "Clearance";
        break;
    case ITEM_TOLERANCE:
        rpl->m_Tolerance = value.dblVal;
        recompute = true;
        typedKey = "Tolerance";
        break;
    default: return 0;
    }
    // The settings file is named from the CRPL's settings name, the same name the save result is
    // reported under.
    CConfigFile::NoteValueTyped(CConfigFile().GetSettingsFileName(rpl->GetSettingsName()), typedKey);
    CheckSettingsSaved(rpl->SaveSettings(), rpl->GetSettingsName());
    // A recompute is posted instead of a direct redraw.
    if (recompute)
        PostToOwner(UM_RECOMPUTE_ZUDUZURO_DATA);
    else
        RedrawOwnerChart();
    return 0;
}

// Opens a multi-select dialog in the remembered RPL folder; the first non-empty path chosen
// becomes the remembered folder. Empty and already-loaded paths are skipped. Each other path is
// loaded into a new CRPL: success adds it to the list and saves the file list, failure shows the
// reader's refusal if any and deletes the object.
void CRPLPane::OnAdd()
{
    if (m_pList == nullptr)
        return;
    CFileDialog dialog(TRUE, "csv", nullptr, OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY, kFilter, this, 0,
                       TRUE);
    dialog.m_ofn.lpstrTitle = "RPL Files....";
    const CString folder = GetFeatureFileFolder("RPL");
    // An empty folder leaves the dialog's own starting folder.
    if (!folder.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return;
    CStringArray names;
    bool named = false;
    for (POSITION pos = dialog.GetStartPosition(); pos != nullptr;)
    {
        CString path = dialog.GetNextPathName(pos);
        path.Trim();
        if (!named && !path.IsEmpty())
            RememberFeatureFileFolder("RPL", path);
        named = named || !path.IsEmpty();
        names.Add(path);
    }
    // Only when every returned path is empty; one named file is enough to go on.
    if (!named)
    {
        WarningMessage("Requires a file name", nullptr, 0x300030);
        return;
    }
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
    {
        if (names[i].IsEmpty() || IsLoaded(names[i]))
            continue;
        auto* rpl = new CRPL;
        if (rpl->Load(names[i]))
        {
            m_pList->Add(rpl);
            SaveFileListTold();
        }
        else
        {
            // A file the reader refused says why; it is neither listed nor written.
            if (!rpl->m_strRefusal.IsEmpty())
                AfxMessageBox(rpl->m_strRefusal, MB_OK | MB_ICONEXCLAMATION);
            delete rpl;
        }
    }

    SetupComboBox();
    // names holds at least one non-empty path here. A last name that is not in the list makes
    // InitPropList fall back to file 0, or show no files when the list is empty.
    InitPropList(names[names.GetSize() - 1], true);
    CreateTable();
    SaveFileListTold();
    RedrawOwnerChart();
    PostToOwner(UM_RECOMPUTE_ZUDUZURO_DATA);
}

// A negative index means nothing was removed. After a deletion the file list is saved, the combo
// is refilled showing the first remaining file or the no-files view, and the owner is asked to
// recompute.
void CRPLPane::OnRemove()
{
    if (DeleteSelectedFile() < 0)
        return;
    SaveFileListTold();
    m_nCurrent = std::max(0, std::min(m_nCurrent, static_cast<int>(GetFileCount()) - 1));
    SetupComboBox();
    SaveFileListTold();
    RedrawOwnerChart();
    PostToOwner(UM_RECOMPUTE_ZUDUZURO_DATA);
}
