// CUsblCalibrationGridPane: what the USBL calibration's parameter and result panes share: one
// coloured property grid filling the pane, in the white scheme with its description area, its
// font made from the user's system fonts (again when they change), the focus handed to it, and
// the frame's calibration object that the grid shows.
#pragma once

#include "calibration/ui/ColourPropertyGridCtrl.h"
#include "platform/ui/DockablePane.h"
#include "platform/ui/Font.h"

class CUsblCalibration;

class CUsblCalibrationGridPane : public CDockablePane
{
    DECLARE_DYNAMIC(CUsblCalibrationGridPane)
public:
    // The calibration object the grid shows (the frame owns it and outlives the pane); the grid
    // is built anew from it.
    void SetData(CUsblCalibration* pUsbl)
    {
        m_pUsbl = pUsbl;
        InitPropList();
    }

    // Rebuilds the grid from the calibration object as it is now.
    virtual void InitPropList() = 0;
    // The grid fills the client area.
    void AdjustLayout();
    // (Re)makes the grid's font from the system's menu font and gives it to the grid.
    void SetPropListFont();

    CMFCColourPropertyGridCtrl& GetPropertyGrid() { return m_wndPropList; }

    CUsblCalibration* m_pUsbl = nullptr;
    CWnd* m_pOwner = nullptr; // the frame, told of every change

protected:
    // A pane of the frame with that title and control id.
    BOOL CreatePane(CWnd* pFrame, const char* title, UINT nID);
    // Empties the grid and sets it up as both panes show it; false while there is no grid.
    bool BeginGrid();

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    LRESULT OnSettingChange(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CMFCColourPropertyGridCtrl m_wndPropList;
    CFont m_fntPropList;
};
