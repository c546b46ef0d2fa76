/*
 * Docked pane holding only the network observations list, stretched over its whole client area.
 * Create stores the frame and network before the window exists, because OnCreate passes them with
 * the pane's icons to the list through SetData. Focus given to the pane moves on to the list, and
 * a system setting change remakes the list's font.
 */
#include "acoustic/panes/ObservationsPane.h"

#include "acoustic/AcousticResources.h"
#include "acoustic/panes/FramePane.h"
#include "acoustic/panes/PaneRoom.h"
#include "foundation/GridLook.h"

IMPLEMENT_DYNAMIC(CObservationsPane, CDockablePane)

BEGIN_MESSAGE_MAP(CObservationsPane, CDockablePane)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_MESSAGE(WM_SETTINGCHANGE, &CObservationsPane::OnSettingChange)
END_MESSAGE_MAP()

namespace
{
// The height in pixels recorded with SetRoomForWork for when the pane is brought up for work.
constexpr int kShownHeight = 220;
} // namespace

CObservationsPane::CObservationsPane()
{
    // Loaded in the constructor so the icons hold images before OnCreate hands their address to
    // the list; both belong to the pane.
    LoadStationIcons(m_StationIcons);
}

BOOL CObservationsPane::Create(CWnd* pFrame, CNetwork* pNetwork)
{
    m_pOwner = pFrame;
    m_pNetwork = pNetwork;
    if (!CreateFramePane(*this, pFrame, "Network Observations", ID_ACOUSTIC_NETWORK_LAYOUT))
        return FALSE;
    // Brought up for work, the pane asks room for the headings and the rows of a few stations.
    SetRoomForWork(*this, kShownHeight);
    return TRUE;
}

int CObservationsPane::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CDockablePane::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_List.SetData(m_pOwner, m_pNetwork, &m_StationIcons);
    // Unlike the station pane, a list that cannot be made fails the whole pane.
    if (!m_List.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 0, 0), this, 1))
        return -1;
    CreatePropListFont(m_Font);
    m_List.SetFont(&m_Font);
    m_List.Fill();
    AdjustLayout();
    return 0;
}

void CObservationsPane::AdjustLayout()
{
    // Called from OnSize before OnCreate has made the list, it returns without moving anything.
    if (GetSafeHwnd() == nullptr || m_List.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    m_List.SetWindowPos(nullptr, client.left, client.top, client.Width(), client.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE);
}

void CObservationsPane::OnSize(UINT nType, int cx, int cy)
{
    CDockablePane::OnSize(nType, cx, cy);
    AdjustLayout();
}

void CObservationsPane::OnSetFocus(CWnd* pOldWnd)
{
    CDockablePane::OnSetFocus(pOldWnd);
    // Focus is passed on so that keys reach the list.
    if (m_List.GetSafeHwnd() != nullptr)
        m_List.SetFocus();
}

LRESULT CObservationsPane::OnSettingChange(WPARAM, LPARAM)
{
    // Default lets the base window handle the change first; the font is then made again and
    // reapplied to the list.
    Default();
    CreatePropListFont(m_Font);
    if (m_List.GetSafeHwnd() != nullptr)
        m_List.SetFont(&m_Font);
    return 0;
}
