// CBoxinListCtrl: the imported Boxin observations, one row each with a check box for whether
// it is used; a click on a row shows its vessel position on the plan.
#pragma once

#include "acoustic/panes/ObservationListCtrl.h"

class CBoxin;
class CListCtrlImport;

class CBoxinListCtrl : public CObservationListCtrl
{
    DECLARE_DYNAMIC(CBoxinListCtrl)
public:
    void SetData(CWnd* pOwner, CBoxin* pBoxin)
    {
        m_pOwner = pOwner;
        m_pBoxin = pBoxin;
    }

    // Empties the list and gives it one centred column per mapped field of `import`, in field
    // order, headed by the field's label; the observation's heading tells the range unit.
    void SetupColumns(CListCtrlImport& import);
    // The rows into the Boxin records (ConvertBoxinRows), each row's check box as its record's
    // used flag. Returns how many rows were kept unused because a cell did not read.
    int ConvertRows(CListCtrlImport& import);
    // Each row's check box from its record's used flag (after gating or a solution).
    void RefreshChecks();
    // The heading of the observation column for the range mode and the two-way flag.
    static CString ObservationHeading(int rangeMode, bool twoWay);

protected:
    bool GetVesselPosition(int row, tagXY& position) const override;

    CBoxin* m_pBoxin = nullptr;
};
