/*
 * A report list of grid-on-grid point pairs. SetupColumns lays out one column per mapped field.
 * ConvertRows parses the listed cells into the bound CGridOnGrid and records in m_RowPair which
 * row made which pair. OnClick uses that map to post the clicked pair's point, in system A or B,
 * to the owner or to the main window. SetData must bind the grid before ConvertRows or a click
 * does anything.
 */
#include "acoustic/panes/GridOnGridListCtrl.h"

#include "acoustic/panes/FramePane.h"
#include "acoustic/panes/GridOnGridRows.h"
#include "calibration/GridOnGrid.h"
#include "foundation/ListCtrlImport.h"
#include "foundation/WindowMessages.h"
#include "platform/core/WinApp.h"
#include "platform/ui/HeaderCtrl.h"

IMPLEMENT_DYNAMIC(CGridOnGridListCtrl, CMyListCtrl)

BEGIN_MESSAGE_MAP(CGridOnGridListCtrl, CMyListCtrl)
ON_WM_CREATE()
ON_NOTIFY_REFLECT(NM_CLICK, &CGridOnGridListCtrl::OnClick)
END_MESSAGE_MAP()

int CGridOnGridListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMyListCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Gets the shared data-list look with no extra extended style.
    SetDataListLook(*this, 0);
    return 0;
}

void CGridOnGridListCtrl::SetupColumns(CListCtrlImport& import)
{
    DeleteAllItems();
    // The row map is cleared with the rows, so rows of a new layout cannot point at pairs of the
    // old one.
    m_RowPair.clear();
    // Column 0 is deleted repeatedly until the header reports no columns.
    while (GetHeaderCtrl() != nullptr && GetHeaderCtrl()->GetItemCount() > 0)
        DeleteColumn(0);
    CStringArray headings;
    for (int field = 0; field < 4; ++field)
    {
        const ListCtrlImportDef& def = import.GetAt(field);
        if (def.Column >= 0)
            headings.Add(def.FieldName);
    }
    AddColumns(headings, LVCFMT_CENTER);
}

int CGridOnGridListCtrl::ConvertRows(CListCtrlImport& import)
{
    if (!m_pGridOnGrid)
        return 0;
    // Columns follow field order and only mapped fields get one, so system A holds the first 0, 1
    // or 2 columns. For example, with northing A and both B fields mapped, m_ColumnsA is 1: column
    // 0 is A, and columns 1 and 2 are B.
    m_ColumnsA = (import.GetAt(0).Column >= 0 ? 1 : 0) + (import.GetAt(1).Column >= 0 ? 1 : 0);
    return ConvertGridOnGridRows(
        *m_pGridOnGrid, import, GetItemCount(), [this](int row, int column) { return GetItemText(row, column); },
        m_RowPair);
}

int CGridOnGridListCtrl::GetRowPair(int row) const
{
    // Any row outside the map gives -1. This includes the item -1 reported for a click below the
    // last row.
    return row >= 0 && row < static_cast<int>(m_RowPair.size()) ? m_RowPair[static_cast<size_t>(row)] : -1;
}

void CGridOnGridListCtrl::OnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const NMITEMACTIVATE* hit = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    const int pair = GetRowPair(hit->iItem);
    // The index is checked against the grid's current size in case the grid changed after
    // conversion.
    if (!m_pGridOnGrid || pair < 0 || pair >= m_pGridOnGrid->GetSize())
        return;
    const GridOnGridDef& def = (*m_pGridOnGrid)[pair];
    const bool systemA = hit->iSubItem < m_ColumnsA;
    m_Point.x = systemA ? def.EastingA : def.EastingB;
    m_Point.y = systemA ? def.NorthingA : def.NorthingB;
    // Without an owner, the application's main window receives the point.
    CCmdTarget* target = m_pOwner != nullptr ? static_cast<CCmdTarget*>(m_pOwner) : AfxGetMainWnd();
    if (target != nullptr)
        ::PostMessage(target->GetSafeHwnd(), UM_REDRAW_VECTOR_DISPLAY, reinterpret_cast<WPARAM>(&m_Point), 0);
}
