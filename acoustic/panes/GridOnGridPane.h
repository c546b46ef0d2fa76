// CGridOnGridPane: the list of the imported grid-on-grid point pairs.
#pragma once

#include "acoustic/panes/GridOnGridListCtrl.h"
#include "platform/ui/DockablePane.h"

class CGridOnGrid;

class CGridOnGridPane : public CDockablePane
{
    DECLARE_DYNAMIC(CGridOnGridPane)
public:
    // A pane of the frame showing the grid-on-grid object
    // (the frame owns it and outlives the pane).
    BOOL Create(CWnd* pFrame, CGridOnGrid* pGridOnGrid);
    using CDockablePane::Create;

    CGridOnGridListCtrl& GetList() { return m_List; }

    CGridOnGrid* m_pGridOnGrid = nullptr;
    CWnd* m_pFrame = nullptr; // told of a clicked row

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    DECLARE_MESSAGE_MAP()

    CGridOnGridListCtrl m_List;
};
