/*
 * A dockable pane holding one report list of the USBL observations. Create stores the calibration
 * and the frame, and OnCreate hands both to the list and makes its window. Size, focus and
 * system-setting changes are passed on to the list.
 */
#include "acoustic/panes/UsblCalibrationPane.h"

#include "acoustic/AcousticResources.h"
#include "acoustic/panes/FramePane.h"
#include "foundation/GridLook.h"

#ifndef WM_SETTINGCHANGE
// Defined here only when the headers in use do not define it.
#define WM_SETTINGCHANGE 0x001A
#endif

IMPLEMENT_DYNAMIC(CUsblCalibrationPane, CDockablePane)

BEGIN_MESSAGE_MAP(CUsblCalibrationPane, CDockablePane)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_MESSAGE(WM_SETTINGCHANGE, &CUsblCalibrationPane::OnSettingChange)
END_MESSAGE_MAP()

BOOL CUsblCalibrationPane::Create(CWnd* pFrame, CUsblCalibration* pUsbl)
{
    m_pUsbl = pUsbl;
    m_pFrame = pFrame;
    return CreateFramePane(*this, pFrame, "Usbl Calibration Data Pane", ID_ACOUSTIC_USBL_DRAW);
}

int CUsblCalibrationPane::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CDockablePane::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The list gets the frame and the calibration before its window exists, so they are in place
    // from its first message.
    m_List.SetData(m_pFrame, m_pUsbl);
    // A list that fails to be created still leaves the pane created; the other handlers check
    // GetSafeHwnd for that case.
    if (m_List.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 0, 0), this, 1))
        SetListFont();
    return 0;
}

void CUsblCalibrationPane::SetListFont()
{
    CreatePropListFont(m_Font);
    if (m_List.GetSafeHwnd())
        m_List.SetFont(&m_Font);
}

void CUsblCalibrationPane::OnSize(UINT nType, int cx, int cy)
{
    CDockablePane::OnSize(nType, cx, cy);
    if (m_List.GetSafeHwnd())
        m_List.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOACTIVATE | SWP_NOZORDER);
}

void CUsblCalibrationPane::OnSetFocus(CWnd* pOldWnd)
{
    CDockablePane::OnSetFocus(pOldWnd);
    // Focus given to the pane goes on to the list, so keys reach its rows.
    if (m_List.GetSafeHwnd())
        m_List.SetFocus();
}

LRESULT CUsblCalibrationPane::OnSettingChange(WPARAM, LPARAM)
{
    // The pane handles the change first; then the font is made again from the new system fonts.
    Default();
    SetListFont();
    return 0;
}
