// CGridOnGridListCtrl: the imported grid-on-grid point pairs, one row each; a click on a row
// shows the pair's position on the plan: in system A from a system A column, else in system B.
#pragma once

#include "foundation/MyListCtrl.h"
#include "foundation/XYArray.h"

#include <vector>

class CGridOnGrid;
class CListCtrlImport;

class CGridOnGridListCtrl : public CMyListCtrl
{
    DECLARE_DYNAMIC(CGridOnGridListCtrl)
public:
    void SetData(CWnd* pOwner, CGridOnGrid* pGridOnGrid)
    {
        m_pOwner = pOwner;
        m_pGridOnGrid = pGridOnGrid;
    }

    // Empties the list and gives it one centred column per mapped field of `import`, in field
    // order, headed by the field's label.
    void SetupColumns(CListCtrlImport& import);
    // The rows into the pairs of the grid-on-grid object (ConvertGridOnGridRows). A row whose
    // mapped cell did not read stays in the list without a pair. Returns how many such rows
    // there were.
    int ConvertRows(CListCtrlImport& import);

    // The pair a row shows, -1 for none.
    int GetRowPair(int row) const;
    const tagXY& GetPoint() const { return m_Point; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    CWnd* m_pOwner = nullptr;
    CGridOnGrid* m_pGridOnGrid = nullptr;
    std::vector<int> m_RowPair; // per row, its pair's index or -1
    int m_ColumnsA = 2;         // the list's first columns that hold system A fields
    tagXY m_Point{0.0, 0.0};    // the position last posted
};
