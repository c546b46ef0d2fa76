/*
 * Carries out the pane's handling of its one grid. OnCreate makes the grid as a child, and OnSize
 * then lays it over the whole client area. Focus the pane gets passes on to the grid, and a system
 * setting change remakes the font and gives it to the grid again. The derived pane's destructor
 * destroys its grid window before the base destructor deletes the font the grid was given.
 */
#include "foundation/PropertyGridPane.h"

#include "foundation/GridLook.h"

#ifndef WM_SETTINGCHANGE
#define WM_SETTINGCHANGE 0x001A
#endif

BEGIN_MESSAGE_MAP(CPropertyGridPaneBase, CMyDockablePane)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_MESSAGE(WM_SETTINGCHANGE, &CPropertyGridPaneBase::OnSettingChange)
END_MESSAGE_MAP()

CPropertyGridPaneBase::~CPropertyGridPaneBase()
{
    m_fntPropList.DeleteObject();
}

int CPropertyGridPaneBase::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMyDockablePane::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Made with an empty rectangle: its size comes only from AdjustLayout when the pane gets
    // WM_SIZE.
    if (!m_rGrid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, m_nGridId))
        return -1;
    return 0;
}

void CPropertyGridPaneBase::AdjustLayout()
{
    // OnSize can arrive before the pane or the grid has a window; nothing is moved then.
    if (GetSafeHwnd() == nullptr || m_rGrid.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    m_rGrid.SetWindowPos(nullptr, client.left, client.top, client.Width(), client.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPropertyGridPaneBase::OnSize(UINT nType, int cx, int cy)
{
    CMyDockablePane::OnSize(nType, cx, cy);
    AdjustLayout();
}

void CPropertyGridPaneBase::OnSetFocus(CWnd* pOldWnd)
{
    CMyDockablePane::OnSetFocus(pOldWnd);
    if (m_rGrid.GetSafeHwnd() != nullptr)
        m_rGrid.SetFocus();
}

LRESULT CPropertyGridPaneBase::OnSettingChange(WPARAM, LPARAM)
{
    // The default handling runs first; then the font is remade from the changed system settings.
    Default();
    SetPropListFont();
    return 0;
}

void CPropertyGridPaneBase::SetPropListFont()
{
    CreatePropListFont(m_fntPropList);
    if (m_rGrid.GetSafeHwnd() != nullptr)
        m_rGrid.SetFont(&m_fntPropList);
}

CPropertyGridPane::~CPropertyGridPane()
{
    // The grid goes before the font it was given.
    m_wndPropList.DestroyWindow();
}

void CPropertyGridPane::SetNightMode(bool bNight)
{
    m_wndPropList.SetNightMode(bNight);
    m_wndPropList.SetColourScheme(m_wndPropList.GetColourScheme());
    if (m_wndPropList.GetSafeHwnd() != nullptr)
        m_wndPropList.Invalidate();
}
