// CPropertyGridPaneBase: a docking pane whose one child is a property grid filling it, for a
// grid of any kind (the pane that derives owns the grid and names it). It makes the grid with
// the pane, keeps it filling the pane, hands it the focus the pane gets, and remakes its font
// when the user's system fonts change.
//
// CPropertyGridPane: the suite's pane of that kind around its own property grid, with the
// grid's night flag and colour schemes. The panes differ in the font they take
// (SetPropListFont) and in what they put in the grid.
#pragma once

#include "foundation/MyDockablePane.h"
#include "outside/panes/MyMFCPropertyGridCtrl.h"
#include "platform/ui/Font.h"

class CPropertyGridPaneBase : public CMyDockablePane
{
public:
    // The grid fills the client area.
    virtual void AdjustLayout();
    // (Re)makes the grid's font and gives it to the grid: here the GUI font with the height,
    // weight and slant of the system's menu font.
    virtual void SetPropListFont();

protected:
    // `grid` is a member of the deriving pane: only its address is taken here.
    CPropertyGridPaneBase(UINT gridId, CMFCPropertyGridCtrl& grid) : m_rGrid(grid), m_nGridId(gridId) {}
    ~CPropertyGridPaneBase() override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    LRESULT OnSettingChange(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CFont m_fntPropList;

private:
    CMFCPropertyGridCtrl& m_rGrid;
    UINT m_nGridId;
};

class CPropertyGridPane : public CPropertyGridPaneBase
{
public:
    explicit CPropertyGridPane(UINT gridId) : CPropertyGridPaneBase(gridId, m_wndPropList) {}
    ~CPropertyGridPane() override;

    // Night off, the grid's current scheme applied again.
    void SetDaylightMode() { SetNightMode(false); }
    // The grid's night flag as given, the grid's current scheme applied again.
    void SetNightMode(bool bNight);
    bool GetNightMode() const { return m_wndPropList.GetNightMode(); }

    CMyMFCPropertyGridCtrl& GetPropertyGrid() { return m_wndPropList; }

protected:
    CMyMFCPropertyGridCtrl m_wndPropList;
};
