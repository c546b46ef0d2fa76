/*
 * A checkbox list of Boxin observations bound to m_pBoxin. SetupColumns rebuilds the headings from
 * the import definition. ConvertRows hands the list's texts to ConvertBoxinRows and checks each
 * row from the used flags it returns, and RefreshChecks copies the records' Used flags back into
 * the checks. A click on a row posts that record's vessel position to the owner, or else to the
 * main window, for the vector display. ConvertRows, RefreshChecks and the click do nothing while
 * m_pBoxin is null; SetupColumns then uses the plain field names.
 */
#include "acoustic/app/panes/BoxinListCtrl.h"

#include "acoustic/app/panes/BoxinRows.h"
#include "acoustic/app/panes/FramePane.h"
#include "acoustic/engine/Boxin.h"
#include "foundation/ListCtrlImport.h"
#include "foundation/WindowMessages.h"
#include "platform/core/WinApp.h"
#include "platform/ui/HeaderCtrl.h"

#include <vector>

IMPLEMENT_DYNAMIC(CBoxinListCtrl, CMyListCtrl)

BEGIN_MESSAGE_MAP(CBoxinListCtrl, CMyListCtrl)
ON_WM_CREATE()
ON_NOTIFY_REFLECT(NM_CLICK, &CBoxinListCtrl::OnClick)
END_MESSAGE_MAP()

int CBoxinListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMyListCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetDataListLook(*this, LVS_EX_CHECKBOXES);
    return 0;
}

// The observation heading follows the Boxin's range mode: travel time in seconds or milliseconds,
// one-way or two-way. Any other mode is a range in metres.
CString CBoxinListCtrl::ObservationHeading(int rangeMode, bool twoWay)
{
    if (rangeMode == BOXIN_TRAVEL_TIME_SECONDS)
        return twoWay ? "Two-Way\nSeconds" : "One-Way\nSeconds";
    if (rangeMode == BOXIN_TRAVEL_TIME_MILLISECONDS)
        return twoWay ? "Two-Way\nMilliseconds" : "One-Way\nMilliseconds";
    return "Range\nMetres";
}

void CBoxinListCtrl::SetupColumns(CListCtrlImport& import)
{
    DeleteAllItems();
    // Columns are removed until the header reports none; without a header the loop ends at once.
    while (GetHeaderCtrl() != nullptr && GetHeaderCtrl()->GetItemCount() > 0)
        DeleteColumn(0);
    CStringArray headings;
    // Only the first five import fields are looked at, and a field with a negative Column gets no
    // heading. Field 4 is the observation column, whose heading follows the range mode when a
    // Boxin is bound.
    for (int field = 0; field < 5; ++field)
    {
        const ListCtrlImportDef& def = import.GetAt(field);
        if (def.Column < 0)
            continue;
        headings.Add(field == 4 && m_pBoxin ? ObservationHeading(m_pBoxin->m_RangeMode, m_pBoxin->m_TwoWayTravelTime)
                                            : def.FieldName);
    }
    AddColumns(headings, LVCFMT_CENTER);
}

int CBoxinListCtrl::ConvertRows(CListCtrlImport& import)
{
    if (!m_pBoxin)
        return 0;
    std::vector<bool> used;
    // ConvertBoxinRows reads each cell through the lambda and fills used with one flag per row;
    // its count is passed back unchanged.
    const int unused = ConvertBoxinRows(
        *m_pBoxin, import, GetItemCount(), [this](int row, int column) { return GetItemText(row, column); }, used);
    for (size_t row = 0; row < used.size(); ++row)
        SetCheck(static_cast<int>(row), used[row] ? TRUE : FALSE);
    return unused;
}

void CBoxinListCtrl::RefreshChecks()
{
    if (!m_pBoxin)
        return;
    const int rows = GetItemCount();
    // Stops at the shorter of the list and the Boxin, so rows past the last record keep their
    // checks.
    for (int row = 0; row < rows && row < m_pBoxin->GetSize(); ++row)
        SetCheck(row, (*m_pBoxin)[row].Used ? TRUE : FALSE);
}

void CBoxinListCtrl::OnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // iItem is -1 for a click off the rows, which the range test rejects.
    const int row = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem;
    if (!m_pBoxin || row < 0 || row >= m_pBoxin->GetSize())
        return;
    // The position goes into the member m_Point because its address travels in a posted message
    // that is handled after this handler returns; a local would be gone by then.
    m_Point.x = (*m_pBoxin)[row].VesselEasting;
    m_Point.y = (*m_pBoxin)[row].VesselNorthing;
    // The owner takes the message when set; otherwise the application's main window does.
    CCmdTarget* target = m_pOwner != nullptr ? static_cast<CCmdTarget*>(m_pOwner) : AfxGetMainWnd();
    if (target != nullptr)
        ::PostMessage(target->GetSafeHwnd(), UM_REDRAW_VECTOR_DISPLAY, reinterpret_cast<WPARAM>(&m_Point), 0);
}
