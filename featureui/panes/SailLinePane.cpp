/*
 * Shows the sail line files of the host's list in a feature pane. A combo picks the file, a grid
 * edits its display flag, data order and pen, and a table lists each line's start and end
 * coordinates, range and bearing. OnPropertyChanged stores each grid edit on the selected file and
 * redraws the owner's chart. Adding and removing files updates the list, saves the file list and
 * posts update messages to the owner. The list pointer reaches the pane only through the callback
 * passed to CreatePane in Create, so Create comes first.
 */
#include "featureui/panes/SailLinePane.h"

#include "featureui/panes/FeaturePaneResources.h"
#include "featureui/panes/PaneGrid.h"
#include "featureui/dialogs/SelectFeatureFiles.h"
#include "features/FeatureTypes.h"
#include "foundation/MyListCtrl.h"
#include "foundation/WindowMessages.h"
#include "outside/panes/PropertyGridItems.h"
#include "platform/core/FileApi.h"
#include "platform/ui/Resources.h"

namespace
{
// The controls the shared feature-pane code lays out for this pane: the file combo, the add and
// remove buttons, and the list control that holds the table of lines.
const FEATURE_PANE_LAYOUT kSailLineLayout = {IDC_SAIL_LINE_COMBO, IDC_ADD_SAIL_LINE_FILE, IDC_REMOVE_SAIL_LINE_FILE,
                                     IDC_PIPELINE_LIST, 24};
// Degrees in one radian (180 / pi); bearings are held in radians and shown in degrees.
constexpr double kDegPerRadian = 57.2957795131;
} // namespace

IMPLEMENT_DYNAMIC(CSailLinePane, CFeaturePane)

CSailLinePane::CSailLinePane() : CFeaturePaneOf(kSailLineLayout) {}

CSailLinePane::~CSailLinePane() = default;

// The title comes from the string table. The list pointer is handed over inside the callback given
// to CreatePane, not before the call, so OnAdd guards against a null list.
BOOL CSailLinePane::Create(CWnd* pOwner, int nID, CSailLineList* pSailLineList)
{
    CString title;
    AfxLoadString(IDS_SAIL_LINE_PROPERTIES, title);
    return CreatePane(pOwner, nID, title, [this, pSailLineList] { m_pList = pSailLineList; });
}

void CSailLinePane::MakeCurrentFile(int nFile)
{
    MakeEditFileCurrent(nFile);
}

void CSailLinePane::SetupComboBox()
{
    SetupComboWithEditSelection();
}

// Rebuilds the grid for the selected file. With no file selected the grid shows only the no-files
// state. Otherwise it builds two groups, Properties (display, and the data order choice filled
// from the SAIL_LINE_DATA_ORDER_COUNT entries of CSailLine::m_DataOrderTxt) and Line (pen colour
// and thickness). Each item carries the ITEM_ id that OnPropertyChanged switches on.
void CSailLinePane::InitPropList()
{
    BeginPropList();
    const CSailLine* file = GetSelectedFeature();
    if (file == nullptr)
    {
        ShowNoFiles();
        return;
    }
    // Items from the file shown before are dropped here, so the groups are not added a second
    // time.
    m_wndPropList.RemoveAll();

    auto* properties = new CMFCPropertyGridProperty("Properties");
    properties->AddSubItem(new CMFCPropertyGridProperty("Display", COleVariant(file->m_Status),
                                                        "Determine whether to display SailLine File", ITEM_DISPLAY));
    properties->AddSubItem(MakeDataOrderItem(file->m_DataOrder, CSailLine::m_DataOrderTxt, SAIL_LINE_DATA_ORDER_COUNT,
                                             "Order of data within Pipeline File", ITEM_DATA_ORDER));
    m_wndPropList.AddProperty(properties, TRUE, TRUE);

    // The thickness item takes the pen colour as well, which is why a colour change in
    // OnPropertyChanged recolours the samples of the Line group.
    const COLORREF colour = file->m_Pen.Colour;
    auto* line = new CMFCPropertyGridProperty("Line");
    line->AddSubItem(
        new CMFCPropertyGridPrimaryColourProperty("Colour", colour, 28, "Specifies the pen colour of the Line", ITEM_COLOUR));
    line->AddSubItem(new CMFCPropertyGridLineThicknessProperty(file->m_Pen.nThickness, colour, ITEM_LINE_THICKNESS));
    m_wndPropList.AddProperty(line, TRUE, TRUE);
}

// Clears the table and, only when a file is selected, adds seven columns in the order
// UpdateAllPositions writes them (number, four coordinates, range, bearing), then fills the rows
// and sizes the columns.
void CSailLinePane::CreateTable()
{
    ClearTable();
    if (GetSelectedFeature() == nullptr)
        return;
    for (const char* heading : {"Line No", "SOL Eng", "SOL Nng", "EOL Eng", "EOL Nng", "Range", "Bearing"})
        m_wndList.AddColumn(heading);
    UpdateAllPositions();
    AutoSizeColumns(&m_wndList, false);
}

// Brings the table to the selected file's line count. Surplus rows are deleted from the end,
// existing rows are rewritten and missing rows inserted. Example: with 5 rows shown and a file of
// 3 lines, rows 5 and 4 are deleted and rows 1 to 3 overwritten. With no file selected the table
// is emptied.
void CSailLinePane::UpdateAllPositions()
{
    const CSailLine* file = GetSelectedFeature();
    if (file == nullptr)
    {
        m_wndList.DeleteAllItems();
        return;
    }
    const int count = static_cast<int>(file->GetSize());
    // Deleting from the last row keeps the indices of the rows that stay unchanged.
    while (m_wndList.GetItemCount() > count)
        m_wndList.DeleteItem(m_wndList.GetItemCount() - 1);
    // Rows are overwritten where they exist, so the table does not flicker empty.
    for (int row = 0; row < count; ++row)
    {
        const SailLineDef& line = file->GetAt(row);
        CString text;
        // Shown line numbers start at 1, so row 0 reads "1".
        text.Format("%d", row + 1);
        if (row < m_wndList.GetItemCount())
            m_wndList.SetItemText(row, 0, text);
        else
            m_wndList.InsertItem(row, text);
        // Columns 1 to 4 take start x, start y, end x and end y in this order, matching the
        // headings.
        const double coordinates[4] = {line.Start.x, line.Start.y, line.End.x, line.End.y};
        for (int c = 0; c < 4; ++c)
        {
            text = FormatFigure("%.3lf", coordinates[c]);
            m_wndList.SetItemText(row, c + 1, text);
        }
        // The leg length goes in column 5 with two decimals and a metre suffix.
        text = FormatFigure("%.2lfm", line.Leg.Length);
        m_wndList.SetItemText(row, 5, text);
        // The bearing is converted from radians for display, with one decimal: 1.5708 radians
        // shows as 90.0.
        text = FormatFigure("%.1lf\xB0", line.Leg.Bearing * kDegPerRadian);
        m_wndList.SetItemText(row, 6, text);
    }
}

// A new file choice rebuilds the grid, then the table, then lays out the controls again.
void CSailLinePane::OnSailLineCombo()
{
    InitPropList();
    CreateTable();
    AdjustLayout();
}

// lParam is the changed grid item, and its data word selects the field. A false return from a
// store helper ends the handler without a redraw. The data order case saves through its own
// callback and returns without redrawing, and ids not listed are ignored.
LRESULT CSailLinePane::OnPropertyChanged(WPARAM, LPARAM lParam)
{
    auto* item = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
    CSailLine* file = GetSelectedFeature();
    if (item == nullptr || file == nullptr)
        return 0;
    switch (item->GetData())
    {
    case ITEM_DISPLAY:
        if (!StoreDisplay(file, IsOn(item)))
            return 0;
        break;
    case ITEM_DATA_ORDER:
        // The callback saves the data order and passes the result with the data-order file's name
        // to CheckFilesSaved, which reports a failed write.
        ChangeDataOrder(file, item->GetValue().ToText(), CSailLine::m_DataOrderTxt, SAIL_LINE_DATA_ORDER_COUNT,
                        [this, file] {
                            CheckFilesSaved(
                                {{file->SaveDataOrder(), CFeatureCommon::GetDataOrderFileName(file->m_FilePath)}});
                        });
        return 0;
    case ITEM_COLOUR:
    {
        // After the colour is stored, the samples under the item's parent group are recoloured so
        // the thickness sample matches the pen.
        const COLORREF colour = static_cast<CMFCPropertyGridPrimaryColourProperty*>(item)->GetColour();
        if (!StoreDrawingOption(file, file->m_Pen.Colour, static_cast<uint32_t>(colour)))
            return 0;
        RecolourSamples(item->GetParent(), colour);
        break;
    }
    case ITEM_LINE_THICKNESS:
        if (!StoreDrawingOption(file, file->m_Pen.nThickness,
                                static_cast<CMFCPropertyGridLineThicknessProperty*>(item)->GetThickness()))
            return 0;
        break;
    default: return 0;
    }
    RedrawOwnerChart();
    return 0;
}

// For each chosen path not yet loaded, a new CSailLine is loaded. When loading fails for a file
// that exists, the user is warned with the file's refusal text and the object is deleted. When the
// path does not exist yet, the file starts with one empty line. Only these two kinds of file reach
// the list.
void CSailLinePane::OnAdd()
{
    if (m_pList == nullptr)
        return;
    CStringArray names;
    if (!SelectFeatureFiles(this, "SailLine", &names, nullptr))
        return;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
    {
        // A path already in the list is skipped, so one file is never listed twice.
        if (IsLoaded(names[i]))
            continue;
        auto* file = new CSailLine;
        if (!file->Load(names[i]))
        {
            // Only a file yet to be made starts with one empty line: one that is there but gave
            // no line would be saved over later.
            if (GetFileAttributes(names[i]) != INVALID_FILE_ATTRIBUTES)
            {
                WarnUnreadable(names[i], file->m_strRefusal);
                delete file;
                continue;
            }
            file->AddEmptyLine();
        }
        m_pList->Add(file);
        SaveFileListTold();
    }

    // After the loop the pane shows the added files, saves the file list, redraws, and posts
    // UM_RECOMPUTE_ZUDUZURO_DATA and a feature update for FEATURE_SAIL_LINE to the owner.
    ShowAddedFiles();
    SaveFileListTold();
    RedrawOwnerChart();
    PostToOwner(UM_RECOMPUTE_ZUDUZURO_DATA);
    PostToOwner(UM_FEATURE_UPDATE, FEATURE_SAIL_LINE, 0);
}

// DeleteSelectedFile gives the removed index, or a negative value when nothing was removed. If the
// removed file was the edited one, the edit point becomes 0 when FollowRemovedFile leaves some
// file edited, and -1 when it leaves none.
void CSailLinePane::OnRemove()
{
    const int file = DeleteSelectedFile();
    if (file < 0)
        return;
    // This is read before FollowRemovedFile, which can change m_EditFileIndex.
    const bool wasEdited = m_pList->m_EditFileIndex == file;
    FollowRemovedFile(file);
    if (wasEdited)
        m_pList->m_EditPointIndex = m_pList->m_EditFileIndex >= 0 ? 0 : -1;
    SaveFileListTold();

    ShowRemainingFiles(file);
    SaveFileListTold();
    PostToOwner(UM_FEATURE_UPDATE, FEATURE_SAIL_LINE, 0);
    RedrawOwnerChart();
}
