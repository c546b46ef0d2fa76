/*
 * Shared base of the USBL calibration grids. Creating the pane records the frame as owner, then
 * the derived pane's InitPropList fills the grid and it is laid out. BeginGrid is the common first
 * step of each rebuild.
 */
#include "acoustic/panes/UsblCalibrationGridPane.h"

#include "acoustic/panes/FramePane.h"

IMPLEMENT_DYNAMIC(CUsblCalibrationGridPane, CDockablePane)

BOOL CUsblCalibrationGridPane::CreatePane(CWnd* pFrame, const char* title, UINT nID)
{
    m_pOwner = pFrame;
    if (!CreateFramePane(*this, pFrame, title, nID))
        return FALSE;
    // InitPropList is pure virtual in the base, so the contents come from the derived pane.
    InitPropList();
    AdjustLayout();
    return TRUE;
}

bool CUsblCalibrationGridPane::BeginGrid()
{
    if (m_wndPropList.GetSafeHwnd() == nullptr)
        return false;
    SetPropListFont();
    // Emptying first lets the grid be rebuilt again and again without duplicating groups.
    m_wndPropList.RemoveAll();
    m_wndPropList.EnableHeaderCtrl(FALSE, "Property", "Value");
    m_wndPropList.EnableDescriptionArea(TRUE);
    m_wndPropList.SetVSDotNetLook(TRUE);
    // The white scheme.
    m_wndPropList.SetCustomColors(0xFFFFFF, 0x000000, 0xEBEBEB, 0x555555, 0xEBEBEB, 0x000000, 0xEBEBEB);
    m_wndPropList.MarkModifiedProperties(TRUE);
    return true;
}
