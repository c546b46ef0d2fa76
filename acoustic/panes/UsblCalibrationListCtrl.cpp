/*
 * Fills the observation list from an import and gives the plan a row's vessel position. Headings
 * come from the mapped fields, rows are converted into the calibration's records with their check
 * boxes set, and a position is read back from the record at that row.
 */
#include "acoustic/panes/UsblCalibrationListCtrl.h"

#include "acoustic/panes/UsblCalibrationRows.h"
#include "calibration/UsblCalibration.h"
#include "foundation/ListCtrlImport.h"

IMPLEMENT_DYNAMIC(CUsblCalibrationListCtrl, CObservationListCtrl)

void CUsblCalibrationListCtrl::SetupColumns(CListCtrlImport& import)
{
    CStringArray headings;
    // A field with a negative Column is not mapped and gets no heading.
    for (INT_PTR field = 0; field < import.GetSize(); ++field)
        if (import.GetAt(field).Column >= 0)
            headings.Add(import.GetAt(field).FieldName);
    ResetColumns(headings);
}

int CUsblCalibrationListCtrl::ConvertRows(CListCtrlImport& import)
{
    if (!m_pUsbl)
        return 0;
    std::vector<bool> used;
    // The converter reads the list's own cells through the lambda and fills `used`, one entry per
    // row, which ShowUsed turns into ticks.
    const int unused = ConvertUsblCalibrationRows(
        *m_pUsbl, import, GetItemCount(), [this](int row, int column) { return GetItemText(row, column); }, used);
    ShowUsed(used);
    return unused;
}

bool CUsblCalibrationListCtrl::GetVesselPosition(int row, tagXY& position) const
{
    // With no calibration, or a row past its records, there is no position to give.
    if (!m_pUsbl || row >= m_pUsbl->GetSize())
        return false;
    position = {(*m_pUsbl)[row].VesselEasting, (*m_pUsbl)[row].VesselNorthing};
    return true;
}
