/*
 * A checkbox list of USBL calibration observations bound to m_pUsbl, drawn in a fixed grey day
 * scheme. SetupColumns makes one heading for each imported field. ConvertRows hands the list's
 * texts to ConvertUsblCalibrationRows and checks each row from the used flags it returns. A click
 * on a row posts that record's vessel position for the vector display. ConvertRows and the click
 * do nothing while m_pUsbl is null.
 */
#include "acoustic/app/panes/UsblCalibrationListCtrl.h"

#include "acoustic/app/panes/UsblCalibrationRows.h"
#include "acoustic/engine/UsblCalibration.h"
#include "foundation/ListCtrlImport.h"
#include "foundation/WindowMessages.h"
#include "platform/core/WinApp.h"
#include "platform/ui/HeaderCtrl.h"

#include <vector>

IMPLEMENT_DYNAMIC(CUsblCalibrationListCtrl, CMyListCtrl)

BEGIN_MESSAGE_MAP(CUsblCalibrationListCtrl, CMyListCtrl)
ON_WM_CREATE()
ON_NOTIFY_REFLECT(NM_CLICK, &CUsblCalibrationListCtrl::OnClick)
END_MESSAGE_MAP()

int CUsblCalibrationListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMyListCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Gridlines and full-row selection join the checkboxes, and the extended styles already set
    // are kept.
    SetExtendedStyle(GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    // As the Boxin observations: black on 0xD6D6D6 by day, in the grey scheme.
    m_bNight = false;
    SetColourScheme(1);
    SetBkColor(0xD6D6D6);
    SetTextBkColor(0xD6D6D6);
    SetTextColor(0x000000);
    // Selected rows show light grey text on dark grey.
    m_HighlightBackColour = 0x555555;
    m_HighlightTextColour = 0xEBEBEB;
    return 0;
}

void CUsblCalibrationListCtrl::SetupColumns(CListCtrlImport& import)
{
    DeleteAllItems();
    while (GetHeaderCtrl() != nullptr && GetHeaderCtrl()->GetItemCount() > 0)
        DeleteColumn(0);
    CStringArray headings;
    // Every field of the import is scanned, and each field name is used as it stands.
    for (INT_PTR field = 0; field < import.GetSize(); ++field)
        if (import.GetAt(field).Column >= 0)
            headings.Add(import.GetAt(field).FieldName);
    AddColumns(headings, LVCFMT_CENTER);
}

int CUsblCalibrationListCtrl::ConvertRows(CListCtrlImport& import)
{
    if (!m_pUsbl)
        return 0;
    std::vector<bool> used;
    // used receives one flag per converted row, and the converter's count is passed back
    // unchanged.
    const int unused = ConvertUsblCalibrationRows(
        *m_pUsbl, import, GetItemCount(), [this](int row, int column) { return GetItemText(row, column); }, used);
    for (size_t row = 0; row < used.size(); ++row)
        SetCheck(static_cast<int>(row), used[row] ? TRUE : FALSE);
    return unused;
}

void CUsblCalibrationListCtrl::OnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // iItem is -1 for a click off the rows, which the range test rejects.
    const int row = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem;
    if (!m_pUsbl || row < 0 || row >= m_pUsbl->GetSize())
        return;
    // Kept in the member because its address is posted and read after this handler has returned.
    m_Point.x = (*m_pUsbl)[row].VesselEasting;
    m_Point.y = (*m_pUsbl)[row].VesselNorthing;
    CCmdTarget* target = m_pOwner != nullptr ? static_cast<CCmdTarget*>(m_pOwner) : AfxGetMainWnd();
    if (target != nullptr)
        ::PostMessage(target->GetSafeHwnd(), UM_REDRAW_VECTOR_DISPLAY, reinterpret_cast<WPARAM>(&m_Point), 0);
}
