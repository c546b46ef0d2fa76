/*
 * Drives a dockable pane bound to one host-owned CPipeline: two buttons along the top, a property
 * grid below them and a point table filling the rest. Grid items carry ITEM data words, so
 * OnPropertyChanged maps each edit back to a pipeline field, saves the pipeline's settings with
 * the edited keys noted and redraws the owner's chart. Select and Clear first write the
 * active-path file, then load or empty the pipeline and rebuild grid, table and layout through
 * ShowNewPipeline. Create sets the pipeline before InitPropList and CreateTable run, and those
 * fill the child windows that OnCreate makes.
 */
#include "featureui/panes/PipeRoutePane.h"

#include "featureui/dialogs/SelectFeatureFiles.h"
#include "featureui/panes/PaneGrid.h"

#include "features/Pipeline.h"
#include "features/RedrawChart.h"
#include "foundation/ConfigFile.h"
#include "foundation/FilePath.h"
#include "foundation/MyListCtrl.h"
#include "outside/panes/PropertyGridItems.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"

#ifndef WM_SETTINGCHANGE
// Defined here only where the platform headers lack it, so the message map can route setting
// changes to OnSettingChange.
#define WM_SETTINGCHANGE 0x001A
#endif

namespace
{
// Height in pixels of the button strip; AdjustLayout places the grid directly under it.
constexpr int kButtonHeight = 30;
constexpr UINT kGridID = 1;
// Radians to degrees (180/π), for the Bearing column.
constexpr double kDegreesPerRadian = 57.2957795131;
// Open-dialog filter of label|pattern pairs ended by a double bar, offering CSV, text, data and
// all files.
const char* const kFilter =
    "CSV Files (*.csv)|*.csv|Text Files (*.txt)|*.txt|Data Files (*.dat)|*.dat|All Files (*.*)|*.*||";

// Strings for this pane's controls keyed by control id, registered a single time by
// RegisterPipeRouteStrings.
const STRINGTABLE_ENTRY kStrings[] = {
    {CPipeRoutePane::IDC_TABLE, "Pipeline List Control"},
};

// The pane's string joins the resource chain once; constructing a pane asks for it, which also
// keeps the table in a program that links the subsystem statically.
void RegisterPipeRouteStrings()
{
    // A function-local static is initialised once even with several panes, so the table is
    // registered a single time.
    static const bool registered = [] {
        AfxRegisterStringTable("Tolvar Pipe Route Pane", kStrings, sizeof kStrings / sizeof kStrings[0]);
        return true;
    }();
    (void)registered;
}

// VARIANT booleans are VARIANT_TRUE (-1) or VARIANT_FALSE (0), so the test is against zero rather
// than one.
bool IsOn(const CMFCPropertyGridProperty* item)
{
    return item->GetValue().boolVal != 0;
}

// Builds a boolean grid item carrying `id` as its data word, which OnPropertyChanged switches on
// and IsOn reads back.
CMFCPropertyGridProperty* MakeSwitch(const char* name, bool value, const char* description, DWORD_PTR id)
{
    return new CMFCPropertyGridProperty(name, COleVariant(value), description, id);
}
} // namespace

IMPLEMENT_DYNAMIC(CPipeRoutePane, CDockablePane)

BEGIN_MESSAGE_MAP(CPipeRoutePane, CMyDockablePane)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_MESSAGE(WM_SETTINGCHANGE, &CPipeRoutePane::OnSettingChange)
ON_REGISTERED_MESSAGE(AFX_WM_PROPERTY_CHANGED, &CPipeRoutePane::OnPropertyChanged)
ON_BN_CLICKED(CPipeRoutePane::IDC_SELECT, &CPipeRoutePane::OnSelect)
ON_BN_CLICKED(CPipeRoutePane::IDC_CLEAR, &CPipeRoutePane::OnClear)
END_MESSAGE_MAP()

CPipeRoutePane::CPipeRoutePane()
{
    RegisterPipeRouteStrings();
}

// The buttons are heap objects made in OnCreate; the grid, list and font are members whose windows
// and GDI object are released here explicitly.
CPipeRoutePane::~CPipeRoutePane()
{
    delete m_pSelectButton;
    delete m_pClearButton;
    m_pSelectButton = nullptr;
    m_pClearButton = nullptr;
    m_wndList.DestroyWindow();
    m_wndPropList.DestroyWindow();
    m_fntPropList.DeleteObject();
}

BOOL CPipeRoutePane::Create(CWnd* pOwner, int nID, CPipeline* pPipeline)
{
    m_pPipeline = pPipeline;
    // The clear button is the last control OnCreate makes, so a null one means creation stopped
    // early and FALSE is returned before half-made controls are filled.
    if (!CMyDockablePane::Create(pOwner, nID, "Pipe Route") || m_pClearButton == nullptr)
        return FALSE;
    // Grid first, then the table's columns and rows, then positions, now that every child window
    // exists.
    InitPropList();
    CreateTable();
    AdjustLayout();
    return TRUE;
}

int CPipeRoutePane::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMyDockablePane::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Controls start zero-sized; AdjustLayout gives them their real rectangles once the pane has a
    // client size.
    const CRect empty(0, 0, 0, 0);
    if (!m_wndPropList.Create(WS_CHILD | WS_VISIBLE, empty, this, kGridID))
        return -1;
    m_wndList.CreateList(this, IDC_TABLE);

    const CRect buttonRect(0, 0, 100, 30);
    // Owned through raw pointers and freed in the destructor, including when Create fails here.
    m_pSelectButton = new CColourButton;
    if (!m_pSelectButton->Create("Select", WS_CHILD | WS_VISIBLE, buttonRect, this, IDC_SELECT))
        return -1;
    m_pClearButton = new CColourButton;
    if (!m_pClearButton->Create("Clear", WS_CHILD | WS_VISIBLE, buttonRect, this, IDC_CLEAR))
        return -1;
    return 0;
}

// The columns keep the widths they were given when the pane is resized.
void CPipeRoutePane::OnSize(UINT nType, int cx, int cy)
{
    CMyDockablePane::OnSize(nType, cx, cy);
    AdjustLayout();
}

void CPipeRoutePane::OnSetFocus(CWnd* pOldWnd)
{
    CMyDockablePane::OnSetFocus(pOldWnd);
    // Focus is passed to the grid so keys reach it; before OnCreate has made the grid, focus stays
    // on the pane.
    if (m_wndPropList.GetSafeHwnd() != nullptr)
        m_wndPropList.SetFocus();
}

LRESULT CPipeRoutePane::OnSettingChange(WPARAM, LPARAM)
{
    // The default handling runs first, then the grid font is recreated from the changed system
    // settings.
    Default();
    SetPropListFont();
    return 0;
}

void CPipeRoutePane::AdjustLayout()
{
    // WM_SIZE can arrive while OnCreate is still running; the clear button is created last, so its
    // window existing means every child can be moved.
    if (GetSafeHwnd() == nullptr || m_pClearButton == nullptr || m_pClearButton->GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;

    // Each button gets half the width, rounded down: at 301 pixels both are 150 wide.
    m_pSelectButton->SetWindowPos(nullptr, client.left, client.top, width / 2, kButtonHeight, flags);
    m_pClearButton->SetWindowPos(nullptr, client.left + width / 2, client.top, width / 2, kButtonHeight,
                                 flags);
    const int gridTop = client.top + kButtonHeight;
    // The grid is a fixed GRID_ROWS rows tall rather than filling the pane: with 20-pixel rows it
    // is 400 pixels high, starting at y 30.
    const int gridHeight = GRID_ROWS * m_wndPropList.GetRowHeight();
    m_wndPropList.SetWindowPos(nullptr, client.left, gridTop, width, gridHeight, flags);

    const int tableTop = gridTop + gridHeight;
    // Continuing that example, a client 800 high gives the table 370 pixels from y 430; at 400
    // high the table would start past the bottom and is hidden instead.
    if (tableTop < client.Height())
    {
        m_wndList.SetWindowPos(nullptr, client.left, tableTop, width, client.Height() - tableTop, flags);
        m_wndList.ShowWindow(SW_SHOW);
    }
    else
        m_wndList.ShowWindow(SW_HIDE);
}

void CPipeRoutePane::SetPropListFont()
{
    // The font is always recreated but only handed to the grid once its window exists.
    CreatePropListFont(m_fntPropList);
    if (m_wndPropList.GetSafeHwnd() != nullptr)
        m_wndPropList.SetFont(&m_fntPropList);
}

void CPipeRoutePane::SetDaylightMode()
{
    SetNightMode(false);
}

void CPipeRoutePane::SetNightMode(bool bNight)
{
    m_wndPropList.SetNightMode(bNight);
    // The current scheme is set again after the mode switch so it is applied under the new mode.
    m_wndPropList.SetColourScheme(m_wndPropList.GetColourScheme());
    if (m_wndList.GetSafeHwnd() != nullptr)
        m_wndList.SetNightMode(bNight);
}

void CPipeRoutePane::SetVSDotNetLook(BOOL bSet)
{
    m_wndPropList.SetVSDotNetLook(bSet);
}

void CPipeRoutePane::InitPropList()
{
    SetPropListFont();
    ApplyGreyGridScheme(m_wndPropList);
    m_wndPropList.MarkModifiedProperties(TRUE, TRUE);
    // Everything is removed first, so a call after Select or Clear rebuilds from scratch; without
    // a pipeline the grid stays empty.
    m_wndPropList.RemoveAll();
    if (m_pPipeline == nullptr)
        return;
    const CPipeline& pipeline = *m_pPipeline;

    auto* file = new CMFCPropertyGridProperty("Pipe Route File");
    auto* name =
        new CMFCPropertyGridProperty("File Name", COleVariant(GetFileTitleFromPath(pipeline.m_FilePath)),
                                     "Name of Pipe Route File", ITEM_FILE_NAME);
    // Display only; a different file is chosen with Select.
    name->AllowEdit(FALSE);
    file->AddSubItem(name);
    m_wndPropList.AddProperty(file, TRUE, TRUE);

    auto* properties = new CMFCPropertyGridProperty("Properties");
    properties->AddSubItem(
        MakeSwitch("Display", pipeline.m_Use, "Determine whether to display Pipeline File", ITEM_DISPLAY));
    // An order outside the text table shows as an empty value instead of being read past the
    // table; all orders are still offered.
    const int order = pipeline.m_DataOrder;
    auto* dataOrder = new CMFCPropertyGridProperty(
        "Data Order",
        COleVariant(order >= 0 && order < PIPELINE_DATA_ORDER_COUNT ? CPipeline::m_DataOrderTxt[order] : ""),
        "Order of data within Pipeline File", ITEM_DATA_ORDER);
    for (const char* text : CPipeline::m_DataOrderTxt)
        dataOrder->AddOption(text);
    // With editing off the user can only pick a listed order, which OnPropertyChanged matches back
    // to an index.
    dataOrder->AllowEdit(FALSE);
    properties->AddSubItem(dataOrder);
    m_wndPropList.AddProperty(properties, TRUE, TRUE);

    // The thickness sample is drawn in the line colour; OnPropertyChanged keeps the two in step
    // after a colour edit.
    const COLORREF colour = pipeline.m_PipelinePen.Colour;
    auto* line = new CMFCPropertyGridProperty("Line");
    line->AddSubItem(new CMFCPropertyGridPrimaryColourProperty(
        "Colour", colour, 28, "Specifies the pen colour of the Line", ITEM_COLOUR));
    line->AddSubItem(new CMFCPropertyGridLineThicknessProperty(pipeline.m_PipelinePen.nThickness, colour,
                                                               ITEM_LINE_THICKNESS));
    m_wndPropList.AddProperty(line, TRUE, TRUE);

    auto* kp = new CMFCPropertyGridProperty("K.P.");
    kp->AddSubItem(new CMFCPropertyGridDouble("Start KP", pipeline.m_StartKP, "%7.3lf",
                                              "KP at the first co-ordinates ", ITEM_START_KP));
    kp->AddSubItem(MakeSwitch("Increasing KP", pipeline.m_IncreasingKPs, "Increasing or decreasing KPs",
                              ITEM_INCREASING_KP));
    kp->AddSubItem(MakeSwitch("Label KPs", pipeline.m_LabelKPs, "Label KPs along route on graphic display",
                              ITEM_LABEL_KPS));
    kp->AddSubItem(new CMFCPropertyGridDouble("KP Interval", pipeline.m_KPInterval, "%7.3lf",
                                              "Interval to label KPs ", ITEM_KP_INTERVAL));
    m_wndPropList.AddProperty(kp, TRUE, TRUE);
    // Items are added shown, so their visibility must be set for the current order after they
    // exist.
    AdjustStartKp();
}

void CPipeRoutePane::AdjustStartKp()
{
    // Start KP and direction only apply when the KPs are numbered from the first point, in the
    // easting-northing order; with no pipeline both are hidden.
    const bool numbered = m_pPipeline != nullptr && m_pPipeline->m_DataOrder == PIPELINE_EASTING_NORTHING;
    // An item not found, as in an empty grid, is skipped.
    for (DWORD_PTR id : {ITEM_START_KP, ITEM_INCREASING_KP})
        if (CMFCPropertyGridProperty* item = m_wndPropList.FindItemByData(id))
            item->Show(numbered ? TRUE : FALSE);
}

void CPipeRoutePane::CreateTable()
{
    m_wndList.DeleteAllItems();
    // Columns are deleted from the front while the header still has any; the break ends the loop
    // if a delete fails, which would otherwise never finish.
    for (CHeaderCtrl* header = m_wndList.GetHeaderCtrl(); header != nullptr && header->GetItemCount() > 0;)
        if (!m_wndList.DeleteColumn(0))
            break;
    // All five columns are always made here, whatever the data order, unlike CPipelinePane.
    for (const char* heading : {"K.P.", "Easting", "Northing", "Range", "Bearing"})
        m_wndList.AddColumn(heading);
    UpdateAllPositions();
}

void CPipeRoutePane::UpdateAllPositions()
{
    // Rows are cleared even without a pipeline, leaving only the headings.
    m_wndList.DeleteAllItems();
    if (m_pPipeline != nullptr)
        for (INT_PTR i = 0; i < m_pPipeline->GetSize(); ++i)
        {
            const PipelineDef& point = m_pPipeline->GetAt(i);
            const int row = static_cast<int>(i);
            // The KP is inserted as the row's item; the other figures are set as subitems 1 to 4
            // in heading order.
            CString text = FormatFigure("%.6lf", point.KP);
            m_wndList.InsertItem(row, text);
            text = FormatFigure("%.3lf", point.Easting);
            m_wndList.SetItemText(row, 1, text);
            text = FormatFigure("%.3lf", point.Northing);
            m_wndList.SetItemText(row, 2, text);
            text = FormatFigure("%.2lfm", point.Length);
            m_wndList.SetItemText(row, 3, text);
            // Bearing is held in radians and shown in degrees to one place: 0.7854 gives 45.0.
            text = FormatFigure("%.1lf\xB0", point.Bearing * kDegreesPerRadian);
            m_wndList.SetItemText(row, 4, text);
        }
    AutoSizeColumns(&m_wndList, false);
}

LRESULT CPipeRoutePane::OnPropertyChanged(WPARAM, LPARAM lParam)
{
    // lParam is the changed grid item; its data word picks the pipeline field to update.
    auto* item = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
    if (item == nullptr || m_pPipeline == nullptr)
        return 0;
    CPipeline& pipeline = *m_pPipeline;
    switch (item->GetData())
    {
    case ITEM_DISPLAY:
        pipeline.m_Use = IsOn(item);
        SavePipelineSettings({"Use"});
        break;
    case ITEM_DATA_ORDER: {
        const CString text = item->GetValue().ToText();
        // The chosen text is matched against the order table for its index; text matching none
        // changes nothing, though the chart is still redrawn.
        for (int i = 0; i < PIPELINE_DATA_ORDER_COUNT; ++i)
            if (text == CPipeline::m_DataOrderTxt[i])
            {
                pipeline.m_DataOrder = i;
                SavePipelineSettings({"Data Order"});
                // The points are read again under the new order, then the table is refilled and
                // the KP items shown or hidden to suit it.
                ReloadPipeline();
                UpdateAllPositions();
                AdjustStartKp();
                // This break leaves only the search loop; the next one leaves the switch.
                break;
            }
        break;
    }
    case ITEM_COLOUR:
        pipeline.m_PipelinePen.Colour =
            static_cast<CMFCPropertyGridPrimaryColourProperty*>(item)->GetColour();
        SavePipelineSettings({"Pipeline Pen"});
        // The thickness sample is drawn in the line's colour.
        if (auto* thickness = dynamic_cast<CMFCPropertyGridSampleProperty*>(
                m_wndPropList.FindItemByData(ITEM_LINE_THICKNESS)))
            thickness->SetColour(pipeline.m_PipelinePen.Colour);
        break;
    case ITEM_LINE_THICKNESS:
        pipeline.m_PipelinePen.nThickness =
            static_cast<CMFCPropertyGridLineThicknessProperty*>(item)->GetThickness();
        SavePipelineSettings({"Pipeline Pen"});
        break;
    case ITEM_START_KP:
    case ITEM_INCREASING_KP:
    case ITEM_KP_INTERVAL:
        // The three KP settings share one tail: the field picked by the data word is set, every KP
        // recomputed, the matching key saved and the table refilled.
        if (item->GetData() == ITEM_START_KP)
            pipeline.m_StartKP = static_cast<CMFCPropertyGridDouble*>(item)->GetDouble();
        else if (item->GetData() == ITEM_INCREASING_KP)
            pipeline.m_IncreasingKPs = IsOn(item);
        else
            pipeline.m_KPInterval = static_cast<CMFCPropertyGridDouble*>(item)->GetDouble();
        pipeline.ComputeKps();
        SavePipelineSettings({item->GetData() == ITEM_START_KP        ? "Start KP"
                              : item->GetData() == ITEM_INCREASING_KP ? "Increasing KPs"
                                                                      : "KP Interval"});
        UpdateAllPositions();
        break;
    case ITEM_LABEL_KPS:
        pipeline.m_LabelKPs = IsOn(item);
        // Only the label listing is rebuilt; no KP is recalculated.
        pipeline.BuildKpListing();
        SavePipelineSettings({"Label KPs"});
        break;
    default:
        // Items without a case, such as the read-only file name, return without saving or
        // redrawing.
        return 0;
    }
    RedrawChart(m_pOwner);
    return 0;
}

// Callers have already checked m_pPipeline, which is dereferenced here without a test.
void CPipeRoutePane::SavePipelineSettings(std::initializer_list<const char*> typedKeys)
{
    CConfigFile names;
    // Each key is noted against the pipeline's settings file before the save so the save writes
    // those values as the user's.
    for (const char* key : typedKeys)
        CConfigFile::NoteValueTyped(names.GetSettingsFileName(m_pPipeline->GetSettingsName()), key);
    // The result goes to m_SettingsSaveFailure, which tells the user of a failed save while the
    // edit stays in memory.
    m_SettingsSaveFailure.Check(m_pPipeline->SaveSettings(), "Settings file",
                                names.GetSettingsFileName(m_pPipeline->GetSettingsName()),
                                kSaveFailureKeptChange, this);
}

void CPipeRoutePane::ReloadPipeline()
{
    // Load takes the path it is given as the pipeline's own, so it gets a copy.
    const CString path = m_pPipeline->m_FilePath;
    LoadPipelineTold(path);
}

void CPipeRoutePane::LoadPipelineTold(const CString& path)
{
    m_pPipeline->Load(path);
    // A file the reader refused shows no point: the user learns why.
    if (!m_pPipeline->m_strRefusal.IsEmpty())
        AfxMessageBox(m_pPipeline->m_strRefusal, MB_OK | MB_ICONEXCLAMATION);
}

void CPipeRoutePane::OnSelect()
{
    if (m_pPipeline == nullptr)
        return;
    CFileDialog dialog(TRUE, nullptr, "", OFN_HIDEREADONLY | OFN_EXPLORER, kFilter, this);
    dialog.m_ofn.lpstrTitle = "Pipe Route";
    const CString folder = GetFeatureFileFolder("Pipe Route");
    // An empty remembered folder leaves the dialog at its default start folder.
    if (!folder.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() == IDOK)
    {
        CString path = dialog.GetPathName();
        // Surrounding blanks are trimmed; a path that trims to nothing is handled like a cancel.
        path.Trim();
        if (!path.IsEmpty())
        {
            RememberFeatureFileFolder("Pipe Route", path);
            // The file that names the pipeline for the host's next start is written first: one
            // that cannot be written keeps the pipeline shown now, so the next start opens the
            // pipeline the user last saw.
            if (!CPipeline::WriteActivePath(path))
            {
                // Returning here skips both the load and ShowNewPipeline, so pipeline, grid and
                // chart keep the route shown now.
                TellSaveFailure("Settings file", CPipeline::GetActivePathFileName(), kSaveFailureNothingChanged,
                                this);
                return;
            }
            LoadPipelineTold(path);
        }
    }
    // Reached after a cancel too, so the active path is saved and the views refreshed either way.
    ShowNewPipeline();
}

void CPipeRoutePane::OnClear()
{
    if (m_pPipeline == nullptr)
        return;
    // As for a new pipeline: the next start must not bring back the one cleared here.
    if (!CPipeline::WriteActivePath(""))
    {
        TellSaveFailure("Settings file", CPipeline::GetActivePathFileName(), kSaveFailureNothingChanged, this);
        return;
    }
    // Points are dropped only after the empty active path has been written.
    m_pPipeline->RemoveAll();
    ShowNewPipeline();
}

void CPipeRoutePane::ShowNewPipeline()
{
    // A failed save is told but does not stop the refresh, since the pipeline has already changed.
    m_SettingsSaveFailure.Check(m_pPipeline->SaveActivePath(), "Settings file", CPipeline::GetActivePathFileName(),
                                kSaveFailureKeptChange, this);
    // The grid is rebuilt to show the new file name and settings, then rows, layout and chart
    // follow.
    InitPropList();
    UpdateAllPositions();
    AdjustLayout();
    RedrawChart(m_pOwner);
}
