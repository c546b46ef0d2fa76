#include "acoustic/panes/UsblCalibrationGridPane.h"

#include "acoustic/panes/FramePane.h"
#include "foundation/GridLook.h"

#ifndef WM_SETTINGCHANGE
#define WM_SETTINGCHANGE 0x001A
#endif

IMPLEMENT_DYNAMIC(CUsblCalibrationGridPane, CDockablePane)

BEGIN_MESSAGE_MAP(CUsblCalibrationGridPane, CDockablePane)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_MESSAGE(WM_SETTINGCHANGE, &CUsblCalibrationGridPane::OnSettingChange)
END_MESSAGE_MAP()

namespace
{
constexpr UINT kUsblGridId = 1;
} // namespace

BOOL CUsblCalibrationGridPane::CreatePane(CWnd* pFrame, const char* title, UINT nID)
{
    m_pOwner = pFrame;
    if (!CreateFramePane(*this, pFrame, title, nID))
        return FALSE;
    InitPropList();
    AdjustLayout();
    return TRUE;
}

int CUsblCalibrationGridPane::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CDockablePane::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndPropList.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kUsblGridId))
        return -1;
    return 0;
}

bool CUsblCalibrationGridPane::BeginGrid()
{
    if (m_wndPropList.GetSafeHwnd() == nullptr)
        return false;
    SetPropListFont();
    m_wndPropList.RemoveAll();
    m_wndPropList.EnableHeaderCtrl(FALSE, "Property", "Value");
    m_wndPropList.EnableDescriptionArea(TRUE);
    m_wndPropList.SetVSDotNetLook(TRUE);
    // The white scheme.
    m_wndPropList.SetCustomColors(0xFFFFFF, 0x000000, 0xEBEBEB, 0x555555, 0xEBEBEB, 0x000000, 0xEBEBEB);
    m_wndPropList.MarkModifiedProperties(TRUE);
    return true;
}

void CUsblCalibrationGridPane::SetPropListFont()
{
    CreatePropListFont(m_fntPropList);
    if (m_wndPropList.GetSafeHwnd() != nullptr)
        m_wndPropList.SetFont(&m_fntPropList);
}

void CUsblCalibrationGridPane::AdjustLayout()
{
    if (GetSafeHwnd() == nullptr || m_wndPropList.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    m_wndPropList.SetWindowPos(nullptr, client.left, client.top, client.Width(), client.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
}

void CUsblCalibrationGridPane::OnSize(UINT nType, int cx, int cy)
{
    CDockablePane::OnSize(nType, cx, cy);
    AdjustLayout();
}

void CUsblCalibrationGridPane::OnSetFocus(CWnd* pOldWnd)
{
    CDockablePane::OnSetFocus(pOldWnd);
    if (m_wndPropList.GetSafeHwnd() != nullptr)
        m_wndPropList.SetFocus();
}

LRESULT CUsblCalibrationGridPane::OnSettingChange(WPARAM, LPARAM)
{
    Default();
    SetPropListFont();
    return 0;
}
