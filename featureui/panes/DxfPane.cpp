/*
 * Fills the shared drawing pane with the host's list of DXF drawings: Create stores the list
 * before the shared setup reads it, GetDetails and AddOwnProperties read one drawing for the grid,
 * LoadLastDrawing loads the newest one, and StoreSwitch writes the "Display" and "Show Labels"
 * switches to the drawing's display settings.
 */
#include "featureui/panes/DxfPane.h"

#include "featureui/panes/FeaturePaneResources.h"
#include "featureui/loaders/LoadDxf.h"
#include "foundation/ConfigFile.h"
#include "outside/panes/PropertyGridItems.h"

namespace
{
const FEATURE_PANE_LAYOUT kLayout = {IDC_DXF_COMBO, IDC_ADD_DXF_FILE, IDC_REMOVE_DXF_FILE, 0, 0};
const DRAWING_PANE_TEXTS kTexts = {IDS_DXF_PROPERTIES, "DXF Files (*.dxf)|*.dxf||",
                                   "Determine whether to display DXF File", "%10.2lfN "};
} // namespace

IMPLEMENT_DYNAMIC(CDxfPane, CDrawingPane)

CDxfPane::CDxfPane() : CDrawingPaneOf(kLayout, kTexts) {}

CDxfPane::~CDxfPane() = default;

BOOL CDxfPane::Create(CWnd* pOwner, int nID, CDxfList* pDxfList, CMutex* pMutex)
{
    // The list must be stored first, since CreateDrawingPane fills the combo box and grid from it.
    m_pList = pDxfList;
    return CreateDrawingPane(pOwner, nID, pMutex);
}

DRAWING_DETAILS CDxfPane::GetDetails(int nDrawing) const
{
    // The drawing is dereferenced without a check, so nDrawing must be a valid index in the list.
    const CDxf& dxf = *m_pList->GetAtIndex(nDrawing);
    return {dxf.m_bUse,        dxf.m_SizeText,    dxf.m_DateText,   dxf.m_HeaderMin.x,
            dxf.m_HeaderMin.y, dxf.m_HeaderMax.x, dxf.m_HeaderMax.y};
}

void CDxfPane::LoadLastDrawing()
{
    CLoadDxf dialog(nullptr);
    // The newest drawing is the list's tail, the one AddToList has just appended.
    dialog.SetDxf(m_pList->GetTail());
    dialog.DoModal();
}

void CDxfPane::AddOwnProperties(CMFCPropertyGridProperty* pGroup, int nDrawing)
{
    pGroup->AddSubItem(new CMFCPropertyGridBool("Show Labels", m_pList->GetAtIndex(nDrawing)->m_bShowText,
                                                "Determine whether to display Text", ITEM_SHOW_LABELS));
}

bool CDxfPane::StoreSwitch(int nDrawing, DWORD_PTR id, bool bOn)
{
    CDxf* dxf = m_pList->GetAtIndex(nDrawing);
    // Any other data word, or an index outside the list, stores nothing and the owner is not told.
    if (dxf == nullptr || (id != ITEM_DISPLAY && id != ITEM_SHOW_LABELS))
        return false;
    bool& flag = id == ITEM_DISPLAY ? dxf->m_bUse : dxf->m_bShowText;
    // A switch set over one the file lost is the user's whatever it is, the one shown included.
    const char* key = id == ITEM_DISPLAY ? "Use" : "Show Text";
    const CString path = dxf->GetDisplaySettingsFileName();
    // An unchanged switch is not saved unless its key was lost from the settings file.
    if (flag == bOn && !CConfigFile::IsLost(path, key))
        return false;
    flag = bOn;
    CConfigFile::NoteValueTyped(path, key);
    dxf->SaveDisplaySettings();
    return true;
}
