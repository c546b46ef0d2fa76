/*
 * Builds a docked pane with the station list below a strip of adjustment figures. Create stores
 * the frame, network and save guard before the window exists, because OnCreate hands them to the
 * list through SetData. OnCreate then makes the list and the property grid, fills both and lays
 * them out. InitPropList rebuilds the grid's read-only figures from the network. AdjustLayout
 * gives the grid five rows at the top only while the network has a result, and the list the rest.
 */
#include "acoustic/panes/NetworkStationPane.h"

#include "acoustic/AcousticResources.h"
#include "acoustic/panes/FramePane.h"
#include "acoustic/panes/PaneRoom.h"
#include "calibration/Network.h"
#include "foundation/GridLook.h"
#include "outside/panes/PropertyGridInteger.h"
#include "outside/panes/PropertyGridItems.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CNetworkStationPane, CDockablePane)

BEGIN_MESSAGE_MAP(CNetworkStationPane, CDockablePane)
ON_WM_CREATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace
{
constexpr UINT kChildId = 1;
constexpr int kGridRows = 5;
// The dock's title, the list's headings, four stations and the list's scroll bar, in pixels.
constexpr int kTitleAndListRoom = 20 + 40 + 4 * 20 + 16;
} // namespace

CNetworkStationPane::CNetworkStationPane()
{
    // Icons are loaded in the constructor so they hold images before OnCreate passes them to the
    // list, which then does not load its own.
    LoadStationIcons(m_StationIcons);
}

BOOL CNetworkStationPane::Create(CWnd* pFrame, CNetwork* pNetwork, CNetworkSaveGuard* pSaveGuard)
{
    m_pOwner = pFrame;
    m_pNetwork = pNetwork;
    m_pSaveGuard = pSaveGuard;
    // When the frame pane cannot be made, FALSE is returned and no room is recorded.
    if (!CreateFramePane(*this, pFrame, "Network Station", ID_ACOUSTIC_NETWORK_STATIONS))
        return FALSE;
    // Brought up for work, the pane asks room for its title, the figures, and the list's
    // two-line headings with a few stations and the scroll bar below them.
    SetRoomForWork(*this, kTitleAndListRoom + kGridRows * m_wndPropList.GetRowHeight());
    return TRUE;
}

int CNetworkStationPane::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CDockablePane::OnCreate(lpCreateStruct) == -1)
        return -1;
    const CRect empty(0, 0, 0, 0);
    m_List.SetData(m_pOwner, m_pNetwork, m_pSaveGuard);
    m_List.UseIcons(&m_StationIcons);
    // A list that fails to be made does not stop the pane; only a failed grid makes OnCreate fail.
    if (m_List.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, empty, this, kChildId))
    {
        CreatePropListFont(m_ListFont);
        m_List.SetFont(&m_ListFont);
        // Fill relies on the network given through SetData just above.
        m_List.Fill();
    }
    if (!m_wndPropList.Create(WS_CHILD | WS_VISIBLE, empty, this, kChildId))
        return -1;
    InitPropList();
    AdjustLayout();
    return 0;
}

void CNetworkStationPane::SetPropListFont()
{
    CreatePropListFont(m_fntPropList);
    m_wndPropList.SetFont(&m_fntPropList);
}

void CNetworkStationPane::InitPropList()
{
    // Called before the grid window exists, it does nothing.
    if (m_wndPropList.GetSafeHwnd() == nullptr)
        return;
    SetPropListFont();
    // RemoveAll first means each call replaces the group rather than adding a second one.
    m_wndPropList.RemoveAll();
    m_wndPropList.EnableHeaderCtrl(FALSE, "Property", "Value");
    m_wndPropList.EnableDescriptionArea(FALSE);
    m_wndPropList.SetVSDotNetLook(TRUE);
    // The white scheme.
    m_wndPropList.SetCustomColors(0xFFFFFF, 0x000000, 0xEBEBEB, 0x555555, 0xEBEBEB, 0x000000, 0xEBEBEB);

    // Without a network, the figures come from a default-made CNetwork, so the grid still gets its
    // four rows.
    const CNetwork empty;
    const CNetwork& network = m_pNetwork ? *m_pNetwork : empty;
    auto* group = new CMFCPropertyGridProperty("Trial Position");
    // Unknowns counts two per adjusted station: for example, 6 adjusted stations give 12.
    CMFCPropertyGridProperty* items[] = {
        new CMFCPropertyGridInteger("Iterations", network.m_PassCount),
        new CMFCPropertyGridDouble("Sigma Zero", network.m_StandardErrorUnitWeight, "%8.2lf"),
        new CMFCPropertyGridInteger("Observations", network.m_ObservationCount),
        new CMFCPropertyGridInteger("Unknowns", 2 * network.m_AdjustedStationCount)};
    for (CMFCPropertyGridProperty* item : items)
    {
        item->AllowEdit(FALSE);
        group->AddSubItem(item);
    }
    group->Expand(TRUE);
    m_wndPropList.AddProperty(group);
}

void CNetworkStationPane::AdjustLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    // The strip shows only when there is a network with a non-zero m_Result and the grid window
    // exists.
    const bool adjusted = m_pNetwork != nullptr && m_pNetwork->m_Result != 0 && m_wndPropList.GetSafeHwnd();
    int top = client.top;
    if (m_wndPropList.GetSafeHwnd() != nullptr)
    {
        // For example, a row height of 20 gives a 100-pixel strip. When hidden, the grid is sized
        // to 0, so the list starts at the top.
        const int gridHeight = adjusted ? kGridRows * m_wndPropList.GetRowHeight() : 0;
        m_wndPropList.SetWindowPos(nullptr, client.left, client.top, client.Width(), gridHeight, flags);
        m_wndPropList.ShowWindow(adjusted ? SW_SHOW : SW_HIDE);
        top += gridHeight;
    }
    if (m_List.GetSafeHwnd() != nullptr)
        m_List.SetWindowPos(nullptr, client.left, top, client.Width(), std::max(0, client.bottom - top), flags);
}

void CNetworkStationPane::OnSize(UINT nType, int cx, int cy)
{
    CDockablePane::OnSize(nType, cx, cy);
    AdjustLayout();
}
