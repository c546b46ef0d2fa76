/*
 * Hosts the Boxin observation list in a dockable pane. Create stores the Boxin object and the
 * frame before the window exists, because OnCreate hands both to the list as it creates it. The
 * list then fills the whole pane on every resize and takes any focus the pane gets.
 */
#include "acoustic/panes/BoxinPane.h"

#include "acoustic/AcousticResources.h"
#include "acoustic/panes/FramePane.h"
#include "acoustic/panes/PaneRoom.h"

IMPLEMENT_DYNAMIC(CBoxinPane, CDockablePane)

BEGIN_MESSAGE_MAP(CBoxinPane, CDockablePane)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

BOOL CBoxinPane::Create(CWnd* pFrame, CBoxin* pBoxin)
{
    m_pBoxin = pBoxin;
    m_pFrame = pFrame;
    if (!CreateFramePane(*this, pFrame, "Boxin Data Pane", ID_ACOUSTIC_BOXIN_DRAW))
        return FALSE;
    // Brought up for work, the list asks room for its headings and a few rows.
    SetRoomForWork(*this, 140);
    return TRUE;
}

int CBoxinPane::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CDockablePane::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_List.SetData(m_pFrame, m_pBoxin);
    m_List.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 0, 0), this, 1);
    return 0;
}

void CBoxinPane::OnSize(UINT nType, int cx, int cy)
{
    CDockablePane::OnSize(nType, cx, cy);
    // Size and focus messages can arrive before the list window exists, so both handlers test for
    // it first.
    if (m_List.GetSafeHwnd())
        m_List.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOACTIVATE | SWP_NOZORDER);
}

void CBoxinPane::OnSetFocus(CWnd* pOldWnd)
{
    CDockablePane::OnSetFocus(pOldWnd);
    if (m_List.GetSafeHwnd())
        m_List.SetFocus();
}
