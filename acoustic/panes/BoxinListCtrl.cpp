/*
 * Fills and reads the Boxin observation list once SetData has given it a Boxin object; until then
 * each method does nothing or returns 0 or false. SetupColumns heads the mapped import fields.
 * ConvertRows hands the rows to ConvertBoxinRows and marks each check box from the resulting used
 * flags. RefreshChecks later copies the records' used flags back, and GetVesselPosition gives a
 * row's vessel easting and northing.
 */
#include "acoustic/panes/BoxinListCtrl.h"

#include "acoustic/panes/BoxinRows.h"
#include "calibration/Boxin.h"
#include "foundation/ListCtrlImport.h"

#include <vector>

IMPLEMENT_DYNAMIC(CBoxinListCtrl, CObservationListCtrl)

CString CBoxinListCtrl::ObservationHeading(int rangeMode, bool twoWay)
{
    // Any range mode other than the two travel-time modes is headed as metres.
    if (rangeMode == BOXIN_TRAVEL_TIME_SECONDS)
        return twoWay ? "Two-Way\nSeconds" : "One-Way\nSeconds";
    if (rangeMode == BOXIN_TRAVEL_TIME_MILLISECONDS)
        return twoWay ? "Two-Way\nMilliseconds" : "One-Way\nMilliseconds";
    return "Range\nMetres";
}

void CBoxinListCtrl::SetupColumns(CListCtrlImport& import)
{
    CStringArray headings;
    // Only the first five import fields are looked at, and unmapped ones (Column < 0) get no
    // column. Field 4, the observation, takes its heading from the range mode while a Boxin object
    // is set.
    for (int field = 0; field < 5; ++field)
    {
        const ListCtrlImportDef& def = import.GetAt(field);
        if (def.Column < 0)
            continue;
        headings.Add(field == 4 && m_pBoxin ? ObservationHeading(m_pBoxin->m_RangeMode, m_pBoxin->m_TwoWayTravelTime)
                                            : def.FieldName);
    }
    ResetColumns(headings);
}

int CBoxinListCtrl::ConvertRows(CListCtrlImport& import)
{
    if (!m_pBoxin)
        return 0;
    std::vector<bool> used;
    const int unused = ConvertBoxinRows(
        *m_pBoxin, import, GetItemCount(), [this](int row, int column) { return GetItemText(row, column); }, used);
    ShowUsed(used);
    return unused;
}

void CBoxinListCtrl::RefreshChecks()
{
    if (!m_pBoxin)
        return;
    const int rows = GetItemCount();
    // Stops at the shorter of the list and the record array, so a row without a record keeps its
    // check.
    for (int row = 0; row < rows && row < m_pBoxin->GetSize(); ++row)
        SetCheck(row, (*m_pBoxin)[row].Used ? TRUE : FALSE);
}

bool CBoxinListCtrl::GetVesselPosition(int row, tagXY& position) const
{
    if (!m_pBoxin || row >= m_pBoxin->GetSize())
        return false;
    position = {(*m_pBoxin)[row].VesselEasting, (*m_pBoxin)[row].VesselNorthing};
    return true;
}
