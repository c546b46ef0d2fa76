// CUsblCalibrationGridPane: what the USBL calibration's parameter and result panes share: one
// coloured property grid filling the pane, in the white scheme with its description area, its
// font made from the user's system fonts (again when they change), the focus handed to it, and
// the frame's calibration object that the grid shows.
#pragma once

#include "calibration/ui/ColourPropertyGridCtrl.h"
#include "foundation/PropertyGridPane.h"

class CUsblCalibration;

class CUsblCalibrationGridPane : public CPropertyGridPaneBase
{
    DECLARE_DYNAMIC(CUsblCalibrationGridPane)
public:
    CUsblCalibrationGridPane() : CPropertyGridPaneBase(kGridId, m_wndPropList) {}

    // The calibration object the grid shows (the frame owns it and outlives the pane); the grid
    // is built anew from it.
    void SetData(CUsblCalibration* pUsbl)
    {
        m_pUsbl = pUsbl;
        InitPropList();
    }

    // Rebuilds the grid from the calibration object as it is now.
    virtual void InitPropList() = 0;

    CMFCColourPropertyGridCtrl& GetPropertyGrid() { return m_wndPropList; }

    // The pane's owner (m_pOwner) is the frame, told of every change.
    CUsblCalibration* m_pUsbl = nullptr;

protected:
    // A pane of the frame with that title and control id.
    BOOL CreatePane(CWnd* pFrame, const char* title, UINT nID);
    // Empties the grid and sets it up as both panes show it; false while there is no grid.
    bool BeginGrid();

    CMFCColourPropertyGridCtrl m_wndPropList;

private:
    static constexpr UINT kGridId = 1;
};
