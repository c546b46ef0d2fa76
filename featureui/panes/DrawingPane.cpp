/*
 * A dockable pane for one kind of drawing file, set up by a layout and a set of texts: a combo
 * picks a file, and a property grid shows whether it is displayed, its size, date and extents. It
 * reaches the files only through GetFileCount, GetFilePath, GetDetails, AddToList,
 * LoadLastDrawing, DeleteDrawing and StoreSwitch, and m_nSelection is the index of the file shown.
 * The mutex given at creation is held while the list changes or a switch is stored.
 */
#include "featureui/panes/DrawingPane.h"

#include "featureui/dialogs/SelectFeatureFiles.h"
#include "foundation/FilePath.h"
#include "foundation/WindowMessages.h"
#include "outside/notifex/Notifex.h"
#include "outside/panes/PropertyGridItems.h"
#include "platform/core/Sync.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Resources.h"

namespace
{
// Returns the item it was given, so the read-only step can wrap each construction inline.
CMFCPropertyGridProperty* ReadOnly(CMFCPropertyGridProperty* item)
{
    item->AllowEdit(FALSE);
    return item;
}
} // namespace

IMPLEMENT_DYNAMIC(CDrawingPane, CFeaturePane)

CDrawingPane::CDrawingPane(const FEATURE_PANE_LAYOUT& layout, const DRAWING_PANE_TEXTS& texts)
    : CFeaturePane(layout), m_Texts(texts)
{
}

CDrawingPane::~CDrawingPane() = default;

BOOL CDrawingPane::CreateDrawingPane(CWnd* pOwner, int nID, CMutex* pMutex)
{
    CString title;
    AfxLoadString(m_Texts.nTitleID, title);
    if (!CMyDockablePane::Create(pOwner, nID, title))
        return FALSE;
    // Stored after the pane is made; a null mutex makes every lock below one that is never taken.
    m_pMutex = pMutex;
    if (m_pCombo != nullptr)
    {
        SetupComboBox();
        AdjustLayout();
    }
    return TRUE;
}

void CDrawingPane::SetupComboBox()
{
    if (m_pCombo == nullptr || m_pCombo->GetSafeHwnd() == nullptr)
    {
        InitPropList(false);
        return;
    }
    m_pCombo->ResetContent();
    const int count = static_cast<int>(GetFileCount());
    for (int i = 0; i < count; ++i)
        m_pCombo->AddString(GetFileTitleFromPath(GetFilePath(i)));
    // The selection is clamped to the files there are. A selection of 3 with two files becomes 1,
    // and -1 with files becomes 0. With no files it ends at -1, so SetCurSel clears the combo.
    if (m_nSelection >= count)
        m_nSelection = count - 1;
    if (m_nSelection < 0 && count > 0)
        m_nSelection = 0;
    m_pCombo->SetCurSel(m_nSelection);
    InitPropList(false);
}

void CDrawingPane::InitPropList(bool)
{
    BeginPropList();
    m_wndPropList.RemoveAll();
    // An index out of range clears the current title and shows only a no-files heading.
    if (m_nSelection < 0 || m_nSelection >= GetFileCount())
    {
        m_strCurrentTitle.Empty();
        m_wndPropList.AddProperty(new CMFCPropertyGridTitleProperty("No Files Selected"));
        return;
    }
    m_strCurrentTitle = GetFileTitleFromPath(GetFilePath(m_nSelection));
    const DRAWING_DETAILS details = GetDetails(m_nSelection);

    auto* properties = new CMFCPropertyGridProperty("Properties");
    properties->AddSubItem(
        new CMFCPropertyGridBool("Display", details.bShown, m_Texts.lpszDisplayDescription, ITEM_DISPLAY));
    properties->AddSubItem(
        ReadOnly(new CMFCPropertyGridProperty("File Size", COleVariant(details.strSize), nullptr, 0)));
    properties->AddSubItem(
        ReadOnly(new CMFCPropertyGridProperty("File Date", COleVariant(details.strDate), nullptr, 0)));
    // Extra items for the file go into Properties before the group is added to the grid.
    AddOwnProperties(properties, m_nSelection);
    m_wndPropList.AddProperty(properties, TRUE, TRUE);
    properties->Expand(TRUE);

    auto* extents = new CMFCPropertyGridProperty("Extents");
    extents->AddSubItem(
        ReadOnly(new CMFCPropertyGridDouble("Minimum Easting", details.dMinEasting, "%10.2lfE")));
    extents->AddSubItem(
        ReadOnly(new CMFCPropertyGridDouble("Minimum Northing", details.dMinNorthing, "%10.2lfN")));
    extents->AddSubItem(
        ReadOnly(new CMFCPropertyGridDouble("Maximum Easting", details.dMaxEasting, "%10.2lfE")));
    extents->AddSubItem(ReadOnly(
        new CMFCPropertyGridDouble("Maximum Northing", details.dMaxNorthing, m_Texts.lpszMaxNorthingFormat)));
    m_wndPropList.AddProperty(extents, TRUE, TRUE);
    extents->Expand(TRUE);
}

void CDrawingPane::OnDrawingCombo()
{
    const int selected = m_pCombo->GetCurSel();
    // Picking the same file again rebuilds nothing. With no selection GetCurSel gives -1, which
    // InitPropList shows as no files.
    if (selected == m_nSelection)
        return;
    m_nSelection = selected;
    InitPropList(false);
}

void CDrawingPane::SetUseFile(const char* lpszTitle)
{
    const CString title(lpszTitle != nullptr ? lpszTitle : "");
    // Titles are compared without regard to case, and a null title is taken as empty. With no
    // match the first file is chosen and m_strCurrentTitle keeps its old text.
    m_nSelection = 0;
    for (INT_PTR i = 0; i < GetFileCount(); ++i)
        if (GetFileTitleFromPath(GetFilePath(static_cast<int>(i))).CompareNoCase(title) == 0)
        {
            m_nSelection = static_cast<int>(i);
            m_strCurrentTitle = title;
            break;
        }
    if (m_pCombo != nullptr && m_pCombo->GetSafeHwnd() != nullptr)
        m_pCombo->SetCurSel(m_nSelection);
}

void CDrawingPane::OnAdd()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       m_Texts.lpszFilter, nullptr, 0, TRUE);
    // A single-file open dialog that starts in the folder last remembered for drawings.
    const CString folder = GetFeatureFileFolder("Drawing");
    if (!folder.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return;
    CString path = dialog.GetPathName();
    path.Trim();
    if (path.IsEmpty())
    {
        WarningMessage("Requires a file name", nullptr, 0x300030);
        return;
    }
    // Remembered before the list is asked, so the next dialog opens here even when the file is
    // refused.
    RememberFeatureFileFolder("Drawing", path);
    // Held until every path out of here, whatever the list or the load made of the file.
    CSingleLock lock(m_pMutex, m_pMutex != nullptr);
    // A refused file ends here, releasing the lock with nothing loaded or saved.
    if (!AddToList(path))
        return;
    LoadLastDrawing();
    SetupComboBox();
    // The pane shows the drawings chosen whatever the file takes; a failure is told once.
    CheckFilesSaved({{SaveFileList(), GetFileListPath()}});
    PostToOwner(UM_REDRAW_VECTOR_DISPLAY);
}

void CDrawingPane::OnRemove()
{
    const int count = static_cast<int>(GetFileCount());
    // The index comes from the combo; nothing happens unless it selects a file in the list.
    const int selected = m_pCombo != nullptr ? m_pCombo->GetCurSel() : -1;
    if (count == 0 || selected < 0 || selected >= count)
        return;
    {
        // Another holder may be walking the list: the drawing goes only while it cannot.
        CSingleLock lock(m_pMutex, m_pMutex != nullptr);
        DeleteDrawing(selected);
    }
    // The lock is already released when the combo is rebuilt and the list saved.
    SetupComboBox();
    // The pane shows the drawings chosen whatever the file takes; a failure is told once.
    CheckFilesSaved({{SaveFileList(), GetFileListPath()}});
    PostToOwner(UM_REDRAW_VECTOR_DISPLAY);
}

LRESULT CDrawingPane::OnPropertyChanged(WPARAM, LPARAM lParam)
{
    auto* item = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
    if (item == nullptr || m_nSelection < 0 || m_nSelection >= GetFileCount())
        return 0;
    bool stored = false;
    {
        // The chart reads the switches while it paints, under the same mutex.
        CSingleLock lock(m_pMutex, m_pMutex != nullptr);
        // Every item's value is read as a bool, and StoreSwitch decides from the item's data what
        // it means. The redraw is posted only after the lock is released, and only when something
        // was stored.
        stored = StoreSwitch(m_nSelection, item->GetData(), item->GetValue().boolVal != 0);
    }
    if (stored)
        PostToOwner(UM_REDRAW_VECTOR_DISPLAY);
    return 0;
}
