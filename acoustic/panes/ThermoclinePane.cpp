/*
 * A dockable pane holding the thermocline view. Create stores the sound-speed object and makes the
 * pane, whose WM_CREATE handler makes the view and hands it the profile; it then asks for its
 * working height and sizes the view to the client area. Every later WM_SIZE sizes the view again,
 * and UpdateTitle retitles the pane after the formula in use.
 */
#include "acoustic/panes/ThermoclinePane.h"

#include "acoustic/AcousticResources.h"
#include "acoustic/panes/FramePane.h"
#include "acoustic/panes/PaneRoom.h"
#include "calibration/SpeedOfSoundInWater.h"

namespace
{
const int kShownGraphHeight = 220;
} // namespace

IMPLEMENT_DYNAMIC(CThermoclinePane, CDockablePane)

BEGIN_MESSAGE_MAP(CThermoclinePane, CDockablePane)
ON_WM_CREATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CThermoclinePane::Create(CWnd* pFrame, CSpeedOfSoundInWater* pSoundSpeed)
{
    // Stored before the pane is made, because OnCreate, which runs while the window is being made,
    // passes this pointer to the view.
    m_pSoundSpeed = pSoundSpeed;
    if (!CreateFramePane(*this, pFrame, "Velocity Profile Pane", ID_ACOUSTIC_VELOCITY_PROFILE))
        return FALSE;
    // Brought up for work, the graph asks room for a plot above its legend.
    SetRoomForWork(*this, kShownGraphHeight);
    AdjustLayout();
    return TRUE;
}

int CThermoclinePane::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CDockablePane::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The view lives and dies with its pane; a view that cannot be made leaves the pane empty.
    if (m_View.Create(this))
        m_View.SetProfile(m_pSoundSpeed);
    return 0;
}

void CThermoclinePane::OnSize(UINT nType, int cx, int cy)
{
    CDockablePane::OnSize(nType, cx, cy);
    AdjustLayout();
}

void CThermoclinePane::AdjustLayout()
{
    // WM_SIZE can arrive before the view exists, while the pane itself is still being made.
    if (GetSafeHwnd() == nullptr || m_View.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    m_View.SetWindowPos(nullptr, client.left, client.top, client.Width(), client.Height(),
                        SWP_NOACTIVATE | SWP_NOZORDER);
    m_View.Invalidate(TRUE);
    m_View.UpdateWindow();
}

CString CThermoclinePane::TitleOf(int formula)
{
    CString title;
    title.Format("Velocity Sound Profile using %s Formula",
                 formula >= 0 && formula < SOUND_SPEED_FORMULA_COUNT ? CSpeedOfSoundInWater::FormulaNames[formula]
                                                                     : "");
    return title;
}

void CThermoclinePane::UpdateTitle()
{
    if (GetSafeHwnd() == nullptr)
        return;
    SetWindowText(TitleOf(m_pSoundSpeed != nullptr ? m_pSoundSpeed->m_Formula : -1));
    if (m_View.GetSafeHwnd() != nullptr)
        m_View.Invalidate(TRUE);
}
