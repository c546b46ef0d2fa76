// CUsblCalibrationPane: the list of the imported USBL observations.
#pragma once

#include "acoustic/panes/UsblCalibrationListCtrl.h"
#include "platform/ui/DockablePane.h"
#include "platform/ui/Font.h"

class CUsblCalibration;

class CUsblCalibrationPane : public CDockablePane
{
    DECLARE_DYNAMIC(CUsblCalibrationPane)
public:
    // A pane of the frame showing the USBL calibration
    // (the frame owns it and outlives the pane).
    BOOL Create(CWnd* pFrame, CUsblCalibration* pUsbl);
    using CDockablePane::Create;

    CUsblCalibrationListCtrl& GetList() { return m_List; }

    CUsblCalibration* m_pUsbl = nullptr;
    CWnd* m_pFrame = nullptr; // told of a clicked row

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    LRESULT OnSettingChange(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The list's font, made again from the user's system fonts when they change.
    void SetListFont();

    CUsblCalibrationListCtrl m_List;
    CFont m_Font;
};
