/*
 * Base of the observation lists. OnCreate gives each derived list the data-list look with check
 * boxes. ResetColumns and ShowUsed let it rebuild its headings and show each row's use. OnClick
 * turns a click into the row's vessel position, asked of the derived class through
 * GetVesselPosition, and posts m_Point's address to the owner or the main window.
 */
#include "acoustic/panes/ObservationListCtrl.h"

#include "acoustic/panes/FramePane.h"
#include "foundation/WindowMessages.h"
#include "platform/core/WinApp.h"
#include "platform/ui/HeaderCtrl.h"

IMPLEMENT_DYNAMIC(CObservationListCtrl, CMyListCtrl)

BEGIN_MESSAGE_MAP(CObservationListCtrl, CMyListCtrl)
ON_WM_CREATE()
ON_NOTIFY_REFLECT(NM_CLICK, &CObservationListCtrl::OnClick)
END_MESSAGE_MAP()

int CObservationListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMyListCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetDataListLook(*this, LVS_EX_CHECKBOXES);
    return 0;
}

void CObservationListCtrl::ResetColumns(const CStringArray& headings)
{
    DeleteAllItems();
    while (GetHeaderCtrl() != nullptr && GetHeaderCtrl()->GetItemCount() > 0)
        DeleteColumn(0);
    AddColumns(headings, LVCFMT_CENTER);
}

void CObservationListCtrl::ShowUsed(const std::vector<bool>& used)
{
    for (size_t row = 0; row < used.size(); ++row)
        SetCheck(static_cast<int>(row), used[row] ? TRUE : FALSE);
}

void CObservationListCtrl::OnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const int row = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem;
    tagXY position{0.0, 0.0};
    // A click off the rows (-1) or on a row without a position posts nothing and leaves m_Point as
    // it was.
    if (row < 0 || !GetVesselPosition(row, position))
        return;
    m_Point = position;
    CCmdTarget* target = m_pOwner != nullptr ? static_cast<CCmdTarget*>(m_pOwner) : AfxGetMainWnd();
    if (target != nullptr)
        ::PostMessage(target->GetSafeHwnd(), UM_REDRAW_VECTOR_DISPLAY, reinterpret_cast<WPARAM>(&m_Point), 0);
}
