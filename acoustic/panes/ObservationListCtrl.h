// CObservationListCtrl: the look and behaviour that the calibration program's imported
// observation lists share: grid lines, a check box per row for whether its observation is used,
// full-row selection in the grey scheme, columns headed by the import's mapped fields, and a
// click on an observation's row showing its vessel position on the plan (the owner is posted
// the position's address). A list says where its rows' vessel positions are.
#pragma once

#include "foundation/MyListCtrl.h"
#include "foundation/XYArray.h"

#include <vector>

class CObservationListCtrl : public CMyListCtrl
{
    DECLARE_DYNAMIC(CObservationListCtrl)
public:
    const tagXY& GetPoint() const { return m_Point; }

protected:
    // Empties the list and gives it one centred column per heading.
    void ResetColumns(const CStringArray& headings);
    // Each row's check box as `used` says.
    void ShowUsed(const std::vector<bool>& used);
    // The vessel position of the observation on `row`; false for a row beyond the observations.
    virtual bool GetVesselPosition(int row, tagXY& position) const = 0;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    CWnd* m_pOwner = nullptr;
    tagXY m_Point{0.0, 0.0}; // the vessel position last posted
};
