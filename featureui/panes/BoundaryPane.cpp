/*
 * A dockable pane for the boundary files of a CBoundaryList: a combo picks the file, a property
 * grid shows its display, highlight and pen settings, and a table lists its points. Choosing a
 * file rebuilds the grid and the table. A changed property is stored and saved, then the owner's
 * chart is redrawn; where the highlight is involved, UM_RECOMPUTE_ZUDUZURO_DATA is posted to the
 * owner. Adding asks for files through SelectFeatureFiles, removing drops the selected file, and
 * both save the list and refresh the owner.
 */
#include "featureui/panes/BoundaryPane.h"

#include "featureui/panes/FeaturePaneResources.h"
#include "featureui/panes/PaneGrid.h"
#include "featureui/dialogs/SelectFeatureFiles.h"
#include "features/BoundaryList.h"
#include "foundation/MyListCtrl.h"
#include "foundation/WindowMessages.h"
#include "outside/panes/PropertyGridItems.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"

namespace
{
const FEATURE_PANE_LAYOUT kLayout = {IDC_BOUNDARY_COMBO, IDC_ADD_BOUNDARY_FILE, IDC_REMOVE_BOUNDARY_FILE,
                                     IDC_BOUNDARY_LIST, 16};
} // namespace

IMPLEMENT_DYNAMIC(CBoundaryPane, CFeaturePane)

CBoundaryPane::CBoundaryPane() : CFeaturePaneOf(kLayout) {}

CBoundaryPane::~CBoundaryPane() = default;

// m_pList is stored before CreatePane, since the pane's other methods read it.
BOOL CBoundaryPane::Create(CWnd* pOwner, int nID, CBoundaryList* pBoundaryList)
{
    m_pList = pBoundaryList;
    CString title;
    AfxLoadString(IDS_BOUNDARY_PROPERTIES, title);
    return CreatePane(pOwner, nID, title);
}

void CBoundaryPane::MakeCurrentFile(int nFile)
{
    MakeEditFileCurrent(nFile);
}

void CBoundaryPane::SetupComboBox()
{
    SetupComboWithEditSelection();
}

void CBoundaryPane::InitPropList()
{
    BeginPropList();
    const int file = GetSelectedFile();
    // A negative file means none is selected, and the grid shows only the no-files state.
    if (file < 0)
    {
        ShowNoFiles();
        return;
    }
    m_wndPropList.RemoveAll();
    const CBoundary* boundary = m_pList->GetAt(file);

    auto* properties = new CMFCPropertyGridProperty("Properties");
    properties->AddSubItem(new CMFCPropertyGridProperty("Display", COleVariant(boundary->m_Status),
                                                        "Determine whether to display Boundary File", ITEM_DISPLAY));
    // Read-only, and its data 0 falls to the default case of OnPropertyChanged, so it never
    // changes anything.
    auto* order = new CMFCPropertyGridProperty("Data Order", COleVariant("Eng, Nng"),
                                               "Order of data within Boundary File", 0);
    order->AllowEdit(FALSE);
    properties->AddSubItem(order);
    properties->AddSubItem(new CMFCPropertyGridProperty("Highlight", COleVariant(boundary->m_Highlight),
                                                        "Show on Cross Profile", ITEM_HIGHLIGHT));
    m_wndPropList.AddProperty(properties, TRUE, TRUE);

    // The pen colour also goes to the fill and thickness items, so their samples draw in it.
    const COLORREF colour = boundary->m_Pen.Colour;
    auto* area = new CMFCPropertyGridProperty("Area");
    area->AddSubItem(new CMFCPropertyGridPrimaryColourProperty("Colour", colour, 28,
                                                               "Specifies the pen color of the symbols", ITEM_COLOUR));
    area->AddSubItem(new CMFCPropertyGridFillStyleProperty(boundary->m_Pen.nFill, colour, ITEM_FILL_STYLE));
    area->AddSubItem(
        new CMFCPropertyGridLineThicknessProperty(boundary->m_Pen.nThickness, colour, ITEM_LINE_THICKNESS));
    m_wndPropList.AddProperty(area, TRUE, TRUE);
}

void CBoundaryPane::CreateTable()
{
    ClearTable();
    m_wndList.AddColumn("No");
    m_wndList.AddColumn("Easting");
    m_wndList.AddColumn("Northing");
    UpdateAllPositions();
}

void CBoundaryPane::UpdateAllPositions()
{
    m_wndList.DeleteAllItems();
    const int file = GetSelectedFile();
    if (file < 0)
        return;
    const CBoundary* boundary = m_pList->GetAt(file);
    // Rows are numbered from 1 and coordinates shown to three decimals, so point index 0 becomes
    // row "1".
    for (INT_PTR i = 0; i < boundary->GetSize(); ++i)
    {
        const int row = static_cast<int>(i);
        CString text;
        text.Format("%d", row + 1);
        m_wndList.InsertItem(row, text);
        text = FormatFigure("%.3lf", boundary->GetAt(i).x);
        m_wndList.SetItemText(row, 1, text);
        text = FormatFigure("%.3lf", boundary->GetAt(i).y);
        m_wndList.SetItemText(row, 2, text);
    }
    AutoSizeColumns(&m_wndList, false);
}

void CBoundaryPane::OnBoundaryCombo()
{
    // Both the grid and the table follow the new file before the layout is redone.
    InitPropList();
    CreateTable();
    AdjustLayout();
}

LRESULT CBoundaryPane::OnPropertyChanged(WPARAM, LPARAM lParam)
{
    auto* item = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
    const int file = GetSelectedFile();
    if (item == nullptr || file < 0)
        return 0;
    CBoundary* boundary = m_pList->GetAt(file);
    switch (item->GetData())
    {
    case ITEM_DISPLAY:
        // Nothing is redrawn when StoreDisplay stores nothing, and the recompute is posted only
        // when the boundary is highlighted.
        if (!StoreDisplay(boundary, IsOn(item)))
            break;
        RedrawOwnerChart();
        if (boundary->m_Highlight)
            PostToOwner(UM_RECOMPUTE_ZUDUZURO_DATA);
        break;
    case ITEM_HIGHLIGHT:
        // An unchanged value saves nothing. A change writes both the drawing-options and the
        // status files, reports failures through CheckFilesSaved, and posts the recompute whether
        // the highlight went on or off.
        if (IsOn(item) == boundary->m_Highlight)
            break;
        boundary->m_Highlight = IsOn(item);
        CheckFilesSaved({{boundary->SaveDrawingOptions(), boundary->GetDrawingOptionsFileName()},
                         {boundary->SaveStatus(), boundary->GetStatusFileName()}});
        PostToOwner(UM_RECOMPUTE_ZUDUZURO_DATA);
        break;
    case ITEM_COLOUR:
    {
        const COLORREF colour = static_cast<CMFCPropertyGridPrimaryColourProperty*>(item)->GetColour();
        // A false result from StoreDrawingOption leaves the samples and the chart as they are.
        if (!StoreDrawingOption(boundary, boundary->m_Pen.Colour, colour))
            break;
        // The samples beside the colour show it at once, without rebuilding the grid.
        RecolourSamples(item->GetParent(), colour);
        RedrawOwnerChart();
        break;
    }
    case ITEM_FILL_STYLE:
        if (StoreDrawingOption(boundary, boundary->m_Pen.nFill,
                               static_cast<CMFCPropertyGridFillStyleProperty*>(item)->GetFillStyle()))
            RedrawOwnerChart();
        break;
    case ITEM_LINE_THICKNESS:
        if (StoreDrawingOption(boundary, boundary->m_Pen.nThickness,
                               static_cast<CMFCPropertyGridLineThicknessProperty*>(item)->GetThickness()))
            RedrawOwnerChart();
        break;
    default: break;
    }
    return 0;
}

void CBoundaryPane::OnAdd()
{
    if (m_pList == nullptr)
        return;
    CStringArray names;
    // A null filter gives the dialog its default filters for Boundary files; a cancel or no names
    // changes nothing.
    if (!SelectFeatureFiles(this, "Boundary", &names, nullptr))
        return;
    // The list refuses a path it holds already, whatever its letter case.
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        if (!m_pList->AddFile(names[i]) && !m_pList->m_strRefusal.IsEmpty())
            AfxMessageBox(m_pList->m_strRefusal, MB_OK | MB_ICONEXCLAMATION);

    // The pane, the saved list and the owner are refreshed once, after all names are tried, even
    // when every one was refused.
    ShowAddedFiles();
    SaveFileListTold();
    RedrawOwnerChart();
    PostToOwner(UM_RECOMPUTE_ZUDUZURO_DATA);
}

void CBoundaryPane::OnRemove()
{
    // A negative result means nothing was removed, and the pane is left as it is.
    const int file = DeleteSelectedFile();
    if (file < 0)
        return;
    FollowRemovedFile(file);
    SaveFileListTold();

    ShowRemainingFiles(file);
    SaveFileListTold();
    RedrawOwnerChart();
    PostToOwner(UM_RECOMPUTE_ZUDUZURO_DATA);
}
