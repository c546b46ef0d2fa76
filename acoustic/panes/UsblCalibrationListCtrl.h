// CUsblCalibrationListCtrl: the imported USBL calibration observations, one row each with a
// check box for whether it is used; a click on a row shows its vessel position on the plan.
#pragma once

#include "acoustic/panes/ObservationListCtrl.h"

class CUsblCalibration;
class CListCtrlImport;

class CUsblCalibrationListCtrl : public CObservationListCtrl
{
    DECLARE_DYNAMIC(CUsblCalibrationListCtrl)
public:
    void SetData(CWnd* pOwner, CUsblCalibration* pUsbl)
    {
        m_pOwner = pOwner;
        m_pUsbl = pUsbl;
    }

    // Empties the list and gives it one centred column per mapped field of `import`, in field
    // order, headed by the field's label.
    void SetupColumns(CListCtrlImport& import);
    // The rows into the calibration's records (ConvertUsblCalibrationRows), each row's check box
    // ticked as its record is used. Returns how many rows were kept unused because a cell did
    // not read.
    int ConvertRows(CListCtrlImport& import);

protected:
    bool GetVesselPosition(int row, tagXY& position) const override;

    CUsblCalibration* m_pUsbl = nullptr;
};
