/*
 * Drives a dockable pane over a list of pipelines, showing the one picked in the combo box through
 * a property grid and a point table. CFeaturePaneOf, given kLayout, supplies the combo, add and
 * remove buttons and the list; the pipeline comes from GetSelectedFeature on every call, so
 * rebuilds follow the selection. Grid edits are written to the pipeline, their settings key noted
 * and the settings saved, then the owner either redraws the chart or, for values feeding the cable
 * computation, gets UM_RECOMPUTE_ZUDUZURO_DATA. With m_bAlarm set, clearance and tolerance items
 * are added, locked behind a password until unlocked for a timed period.
 */
#include "featureui/panes/PipelinePane.h"

#include "featureui/panes/FeaturePaneResources.h"
#include "featureui/panes/PaneGrid.h"
#include "featureui/dialogs/SelectFeatureFiles.h"
#include "foundation/ConfigFile.h"
#include "foundation/MyListCtrl.h"
#include "foundation/WindowMessages.h"
#include "outside/panes/PropertyGridItems.h"
#include "platform/ui/Resources.h"

namespace
{
// Control ids of the combo, the add and remove buttons and the list, handed to the shared feature
// pane base.
const FEATURE_PANE_LAYOUT kLayout = {IDC_PIPELINE_COMBO, IDC_ADD_PIPELINE_FILE, IDC_REMOVE_PIPELINE_FILE,
                                     IDC_PIPELINE_LIST, 20};
// Radians to degrees (180/π) for the Bearing column.
constexpr double kDegPerRadian = 57.2957795131;

} // namespace

IMPLEMENT_DYNAMIC(CPipelinePane, CFeaturePane)

BEGIN_MESSAGE_MAP(CPipelinePane, CFeaturePane)
ON_WM_TIMER()
END_MESSAGE_MAP()

CPipelinePane::CPipelinePane() : CFeaturePaneOf(kLayout) {}

CPipelinePane::~CPipelinePane() = default;

BOOL CPipelinePane::Create(CWnd* pOwner, int nID, CPipelineList* pPipelineList, bool bAlarm)
{
    // List and alarm flag are stored before the window is made; the title is loaded from the
    // string resource.
    m_pList = pPipelineList;
    m_bAlarm = bAlarm;
    CString title;
    AfxLoadString(IDS_PIPELINE_PROPERTIES, title);
    return CreatePane(pOwner, nID, title);
}

void CPipelinePane::SetupComboBox()
{
    FillComboBox();
}

void CPipelinePane::InitPropList()
{
    BeginPropList();
    const CPipeline* pipeline = GetSelectedFeature();
    // With no pipeline selected, ShowNoFiles fills the grid instead and nothing else is added.
    if (pipeline == nullptr)
    {
        ShowNoFiles();
        return;
    }
    m_wndPropList.RemoveAll();

    auto* properties = new CMFCPropertyGridProperty("Properties");
    properties->AddSubItem(new CMFCPropertyGridProperty("Display", COleVariant(pipeline->m_Use),
                                                        "Determine whether to display Pipeline File", ITEM_DISPLAY));
    // Built from the same text table that ChangeDataOrder later matches the user's choice against.
    properties->AddSubItem(MakeDataOrderItem(pipeline->m_DataOrder, CPipeline::m_DataOrderTxt, PIPELINE_DATA_ORDER_COUNT,
                                             "Order of data within Pipeline File", ITEM_DATA_ORDER));
    // The diameter is a whole number of inches; OnPropertyChanged reads the edit back as an
    // integer.
    properties->AddSubItem(new CMFCPropertyGridProperty("Diameter (Inches)", COleVariant(pipeline->m_Diameter),
                                                        "Enter the pipeline diameter in Inches", ITEM_DIAMETER));
    m_wndPropList.AddProperty(properties, TRUE, TRUE);

    const COLORREF lineColour = pipeline->m_PipelinePen.Colour;
    auto* line = new CMFCPropertyGridProperty("Line");
    line->AddSubItem(new CMFCPropertyGridPrimaryColourProperty("Colour", lineColour, 28,
                                                               "Specifies the pen colour of the Line", ITEM_LINE_COLOUR));
    line->AddSubItem(
        new CMFCPropertyGridLineThicknessProperty(pipeline->m_PipelinePen.nThickness, lineColour, ITEM_LINE_THICKNESS));
    m_wndPropList.AddProperty(line, TRUE, TRUE);

    // Fill style and corridor colour share one colour so their samples agree; RecolourSamples
    // keeps them in step after a colour edit.
    const COLORREF corridorColour = pipeline->m_CorridorPen.Colour;
    auto* corridor = new CMFCPropertyGridProperty("Corridor");
    corridor->AddSubItem(new CMFCPropertyGridProperty("Display", COleVariant(pipeline->m_DisplayCorridor),
                                                      "Determine whether to display Corridor either side of route",
                                                      ITEM_CORRIDOR_DISPLAY));
    corridor->AddSubItem(new CMFCPropertyGridDouble("Port Width", pipeline->m_PortCorridor, "%7.1lfm",
                                                    "Width of Corridor either side of Pipeline ", ITEM_PORT_WIDTH));
    corridor->AddSubItem(new CMFCPropertyGridDouble("Starboard Width", pipeline->m_StarboardCorridor, "%7.1lfm",
                                                    "Width of Corridor either side of Pipeline ",
                                                    ITEM_STARBOARD_WIDTH));
    corridor->AddSubItem(
        new CMFCPropertyGridFillStyleProperty(pipeline->m_CorridorPen.nFill, corridorColour, ITEM_CORRIDOR_FILL_STYLE));
    corridor->AddSubItem(new CMFCPropertyGridPrimaryColourProperty(
        "Colour", corridorColour, 28, "Specifies the pen colour of the Corridor", ITEM_CORRIDOR_COLOUR));
    m_wndPropList.AddProperty(corridor, TRUE, TRUE);

    // Without the alarm flag the grid ends at the corridor group.
    if (!m_bAlarm)
        return;
    // Asked at every rebuild, so each rebuild starts locked while a password exists.
    const bool locked = CMFCPropertyGridPasswordProperty::IsPasswordPresent();
    auto* alarm = new CMFCPropertyGridProperty("Anchor Cable Alarm");
    auto* clearance = new CMFCPropertyGridDouble("Clearance", pipeline->m_Clearance, "%7.1lfm",
                                                 "WARNING if cable gets close than this distance", ITEM_CLEARANCE);
    clearance->SetLock(locked);
    alarm->AddSubItem(clearance);
    auto* tolerance =
        new CMFCPropertyGridDouble("Tolerance", pipeline->m_Tolerance, "%7.1lfm",
                                   "ERROR if cable gets close than clearance + Tolerance distance", ITEM_TOLERANCE);
    tolerance->SetLock(locked);
    alarm->AddSubItem(tolerance);
    m_wndPropList.AddProperty(alarm, TRUE, TRUE);
    // The password item appears only while locked; what the user enters goes to
    // UnlockWithPassword.
    if (locked)
        m_wndPropList.AddProperty(new CMFCPropertyGridPasswordProperty(ITEM_PASSWORD), TRUE, TRUE);
}

void CPipelinePane::CreateTable()
{
    ClearTable();
    const CPipeline* pipeline = GetSelectedFeature();
    if (pipeline == nullptr)
        return;
    // The KP column exists only when the data order carries one, so the table has five columns or
    // four.
    if (pipeline->m_DataOrder != PIPELINE_EASTING_NORTHING)
        m_wndList.AddColumn("K.P.");
    m_wndList.AddColumn("Easting");
    m_wndList.AddColumn("Northing");
    m_wndList.AddColumn("Range");
    m_wndList.AddColumn("Bearing");
    UpdateAllPositions();
}

void CPipelinePane::UpdateAllPositions()
{
    m_wndList.DeleteAllItems();
    const CPipeline* pipeline = GetSelectedFeature();
    if (pipeline == nullptr)
        return;
    // Must make the same choice as CreateTable, or the figures land under the wrong headings.
    const bool kp = pipeline->m_DataOrder != PIPELINE_EASTING_NORTHING;
    for (INT_PTR i = 0; i < pipeline->GetSize(); ++i)
    {
        const PipelineDef& point = pipeline->GetAt(i);
        const int row = static_cast<int>(i);
        CString text;
        int column = 0;
        // With KPs the KP is the row's item and column becomes 1, putting Northing, Range and
        // Bearing in columns 2 to 4; without, Easting is the item and they go to 1 to 3.
        if (kp)
        {
            text = FormatFigure("%.6lf", point.KP);
            m_wndList.InsertItem(row, text);
            ++column;
        }
        text = FormatFigure("%.3lf", point.Easting);
        if (kp)
            m_wndList.SetItemText(row, column, text);
        else
            m_wndList.InsertItem(row, text);
        text = FormatFigure("%.3lf", point.Northing);
        m_wndList.SetItemText(row, column + 1, text);
        text = FormatFigure("%.2lfm", point.Length);
        m_wndList.SetItemText(row, column + 2, text);
        text = FormatFigure("%.1lf\xB0", point.Bearing * kDegPerRadian);
        m_wndList.SetItemText(row, column + 3, text);
    }
    AutoSizeColumns(&m_wndList, false);
}

// A new selection may have another data order, so the table's columns are rebuilt, not just its
// rows.
void CPipelinePane::OnPipelineCombo()
{
    InitPropList();
    CreateTable();
    AdjustLayout();
}

LRESULT CPipelinePane::OnPropertyChanged(WPARAM, LPARAM lParam)
{
    auto* item = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
    CPipeline* pipeline = GetSelectedFeature();
    if (item == nullptr || pipeline == nullptr)
        return 0;
    // Read once for the cases that take the plain variant value; typed items use their own
    // getters.
    const COleVariant& value = item->GetValue();
    // Every change is kept; what is drawn is redrawn, what feeds the cable computation is
    // recomputed.
    bool redraw = true;
    bool recompute = false;
    // The key of the value the user set: the user's from here on, whatever it is, even where
    // the file had lost it.
    const char* typedKey = nullptr;
    switch (item->GetData())
    {
    case ITEM_DISPLAY:
        pipeline->m_Use = IsOn(item);
        typedKey = "Use";
        break;
    case ITEM_DATA_ORDER:
        // ChangeDataOrder gets a callback that notes and saves the key; returning here skips the
        // shared save and redraw below.
        ChangeDataOrder(
            pipeline, value.ToText(), CPipeline::m_DataOrderTxt, PIPELINE_DATA_ORDER_COUNT,
            [this, pipeline] {
                CConfigFile::NoteValueTyped(CConfigFile().GetSettingsFileName(pipeline->GetSettingsName()),
                                            "Data Order");
                CheckSettingsSaved(pipeline->SaveSettings(), pipeline->GetSettingsName());
            });
        return 0;
    case ITEM_DIAMETER:
        // Read as a long and narrowed to 16 bits; the diameter feeds the cable computation rather
        // than the drawing.
        pipeline->m_Diameter = static_cast<int16_t>(value.ToLong());
        redraw = false;
        recompute = true;
        typedKey = "Diameter";
        break;
    case ITEM_LINE_COLOUR:
        pipeline->m_PipelinePen.Colour = static_cast<CMFCPropertyGridPrimaryColourProperty*>(item)->GetColour();
        // Recolours the samples in the same group, so the thickness sample follows the line
        // colour.
        RecolourSamples(item->GetParent(), pipeline->m_PipelinePen.Colour);
        typedKey = "Pipeline Pen";
        break;
    case ITEM_LINE_THICKNESS:
        pipeline->m_PipelinePen.nThickness = static_cast<CMFCPropertyGridLineThicknessProperty*>(item)->GetThickness();
        typedKey = "Pipeline Pen";
        break;
    case ITEM_CORRIDOR_DISPLAY:
        pipeline->m_DisplayCorridor = IsOn(item);
        typedKey = "Display Corridor";
        break;
    case ITEM_PORT_WIDTH:
        pipeline->m_PortCorridor = value.dblVal;
        // The corridor outline is rebuilt from the new width before the save and redraw.
        pipeline->ComputeCorridor();
        typedKey = "Port Corridor";
        break;
    case ITEM_STARBOARD_WIDTH:
        pipeline->m_StarboardCorridor = value.dblVal;
        pipeline->ComputeCorridor();
        typedKey = "Stdb Corridor";
        break;
    case ITEM_CORRIDOR_FILL_STYLE:
        pipeline->m_CorridorPen.nFill = static_cast<CMFCPropertyGridFillStyleProperty*>(item)->GetFillStyle();
        typedKey = "Corridor Pen";
        break;
    case ITEM_CORRIDOR_COLOUR:
        pipeline->m_CorridorPen.Colour = static_cast<CMFCPropertyGridPrimaryColourProperty*>(item)->GetColour();
        RecolourSamples(item->GetParent(), pipeline->m_CorridorPen.Colour);
        typedKey = "Corridor Pen";
        break;
    // Clearance and tolerance only affect the cable computation, so a recompute is posted instead
    // of a redraw.
    case ITEM_CLEARANCE:
        pipeline->m_Clearance = value.dblVal;
        redraw = false;
        recompute = true;
        typedKey = "Clearance";
        break;
    case ITEM_TOLERANCE:
        pipeline->m_Tolerance = value.dblVal;
        redraw = false;
        recompute = true;
        typedKey = "Tolerance";
        break;
    // Unlocking changes no setting, so nothing is saved; the two alarm items are unlocked for
    // UNLOCK_PERIOD.
    case ITEM_PASSWORD: UnlockWithPassword(item, {ITEM_CLEARANCE, ITEM_TOLERANCE}, UNLOCK_PERIOD); return 0;
    default: return 0;
    }
    // Shared tail for every case that breaks out of the switch: note the key, save, then redraw or
    // post the recompute.
    CConfigFile::NoteValueTyped(CConfigFile().GetSettingsFileName(pipeline->GetSettingsName()), typedKey);
    CheckSettingsSaved(pipeline->SaveSettings(), pipeline->GetSettingsName());
    if (redraw)
        RedrawOwnerChart();
    if (recompute)
        PostToOwner(UM_RECOMPUTE_ZUDUZURO_DATA);
    return 0;
}

void CPipelinePane::OnTimer(UINT_PTR)
{
    // Any timer message relocks both alarm items and kills UNLOCK_TIMER, ending an unlocked
    // period.
    LockItems({ITEM_CLEARANCE, ITEM_TOLERANCE}, true);
    KillTimer(UNLOCK_TIMER);
}

void CPipelinePane::AnnounceListChange()
{
    // A list change can alter both the drawing and the cable computation, so both are set off.
    RedrawOwnerChart();
    PostToOwner(UM_RECOMPUTE_ZUDUZURO_DATA);
}

void CPipelinePane::OnAdd()
{
    if (m_pList == nullptr)
        return;
    CStringArray names;
    // Cancelling the file choice leaves the list untouched.
    if (!SelectFeatureFiles(this, "Pipeline", &names, nullptr))
        return;
    LoadNewFiles(names);

    // The added files are shown and the list saved before the owner is told.
    ShowAddedFiles();
    SaveFileListTold();
    AnnounceListChange();
}

void CPipelinePane::OnRemove()
{
    const int file = DeleteSelectedFile();
    // A negative index means nothing was removed, so nothing is saved or announced.
    if (file < 0)
        return;
    SaveFileListTold();

    // ShowRemainingFiles is given the index of the file just removed.
    ShowRemainingFiles(file);
    SaveFileListTold();
    AnnounceListChange();
}
