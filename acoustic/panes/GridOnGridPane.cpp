/*
 * A docking pane whose only child is a CGridOnGridListCtrl filling its client area. Create stores
 * the grid and frame before the window exists, so that OnCreate can bind them to the list.
 */
#include "acoustic/panes/GridOnGridPane.h"

#include "acoustic/AcousticResources.h"
#include "acoustic/panes/FramePane.h"

IMPLEMENT_DYNAMIC(CGridOnGridPane, CDockablePane)

BEGIN_MESSAGE_MAP(CGridOnGridPane, CDockablePane)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

BOOL CGridOnGridPane::Create(CWnd* pFrame, CGridOnGrid* pGridOnGrid)
{
    // These are stored before CreateFramePane because OnCreate runs inside that call and reads
    // them.
    m_pGridOnGrid = pGridOnGrid;
    m_pFrame = pFrame;
    return CreateFramePane(*this, pFrame, "Grid On Grid Pane", IDS_ACOUSTIC_GRID_ON_GRID);
}

int CGridOnGridPane::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CDockablePane::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_List.SetData(m_pFrame, m_pGridOnGrid);
    // The list starts with an empty rect and takes its real size from OnSize.
    m_List.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 0, 0), this, 1);
    return 0;
}

void CGridOnGridPane::OnSize(UINT nType, int cx, int cy)
{
    CDockablePane::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before the list window has been made.
    if (m_List.GetSafeHwnd())
        m_List.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOACTIVATE | SWP_NOZORDER);
}

void CGridOnGridPane::OnSetFocus(CWnd* pOldWnd)
{
    CDockablePane::OnSetFocus(pOldWnd);
    // Focus given to the pane is passed on to the list.
    if (m_List.GetSafeHwnd())
        m_List.SetFocus();
}
