/*
 * Shows the imported velocity-profile rows in a grid-lined list with checkboxes, followed by two
 * columns of computed speed. SetupColumns lays out one column per mapped field and fixes where the
 * speed columns start. ConvertRows reads each row into the sound-speed object's records, one per
 * list row, and ShowSpeeds recomputes the profile and writes the speeds back at the same row
 * indexes.
 */
#include "acoustic/panes/VelocityProfileListCtrl.h"

#include "acoustic/panes/VelocityProfileRows.h"
#include "calibration/SpeedOfSoundInWater.h"
#include "foundation/ListCtrlImport.h"
#include "platform/ui/HeaderCtrl.h"

#include <vector>

IMPLEMENT_DYNAMIC(CVelocityProfileListCtrl, CMyListCtrl)

BEGIN_MESSAGE_MAP(CVelocityProfileListCtrl, CMyListCtrl)
ON_WM_CREATE()
ON_NOTIFY_REFLECT(NM_CLICK, &CVelocityProfileListCtrl::OnClick)
END_MESSAGE_MAP()

namespace
{
// A speed of 0 marks one the engine did not compute: no speed at all, so nothing is shown.
CString VelocitySpeedText(double speed)
{
    CString text;
    if (speed != 0.0)
        text = FormatFigure("%.2lf", speed);
    return text;
}
} // namespace

int CVelocityProfileListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMyListCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetExtendedStyle(GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    // By day: black on 0xD6D6D6, in the grey scheme, as the other observation lists.
    m_bNight = false;
    SetColourScheme(1);
    SetBkColor(0xD6D6D6);
    SetTextBkColor(0xD6D6D6);
    SetTextColor(0x000000);
    m_HighlightBackColour = 0x555555;
    m_HighlightTextColour = 0xEBEBEB;
    return 0;
}

CString CVelocityProfileListCtrl::SalinityHeading(int salinityMode)
{
    return salinityMode != 0 ? "Conductivity" : "Salinity";
}

CString CVelocityProfileListCtrl::DepthHeading(int pressureMode, int pressureUnits)
{
    if (pressureMode == 0)
        return "Depth";
    return pressureUnits == PRESSURE_BAR ? "Pressure (Bar)" : "Pressure (KgCm)";
}

void CVelocityProfileListCtrl::SetupColumns(CListCtrlImport& import)
{
    DeleteAllItems();
    // Columns are deleted from the front until the header reports none, so any earlier layout is
    // cleared.
    while (GetHeaderCtrl() != nullptr && GetHeaderCtrl()->GetItemCount() > 0)
        DeleteColumn(0);
    const int salinityMode = m_pSoundSpeed ? m_pSoundSpeed->m_SalinityMode : 0;
    const int pressureMode = m_pSoundSpeed ? m_pSoundSpeed->m_PressureMode : 0;
    CStringArray headings;
    for (int field = 0; field < VELOCITY_FIELD_COUNT && field < import.GetSize(); ++field)
    {
        const ListCtrlImportDef& def = import.GetAt(field);
        if (def.Column < 0)
            continue;
        if (field == VELOCITY_SALINITY)
            headings.Add(SalinityHeading(salinityMode));
        else if (field == VELOCITY_DEPTH)
            headings.Add(DepthHeading(pressureMode, CSpeedOfSoundInWater::LoadPressureMode()));
        else
            headings.Add(def.FieldName);
    }
    // The speed columns follow the mapped ones: with temperature and depth mapped but not
    // salinity, headings holds two entries, so Velocity lands in column 2 and Average in column 3.
    m_SpeedColumn = static_cast<int>(headings.GetSize());
    // With no field mapped the list gets no columns at all.
    if (m_SpeedColumn > 0)
    {
        headings.Add("Velocity");
        headings.Add("Average");
    }
    AddColumns(headings, LVCFMT_CENTER);
}

int CVelocityProfileListCtrl::ConvertRows(CListCtrlImport& import)
{
    if (!m_pSoundSpeed)
        return 0;
    std::vector<bool> computable;
    // Each cell is read from the list itself, so the rows must already be in the list when this
    // runs.
    const int junk = ConvertVelocityRows(
        *m_pSoundSpeed, import, GetItemCount(), [this](int row, int column) { return GetItemText(row, column); },
        CSpeedOfSoundInWater::LoadPressureMode(), computable);
    int column[VELOCITY_FIELD_COUNT];
    int mapped = 0;
    VelocityFieldColumns(import, column, mapped);
    m_SpeedColumn = mapped;
    // Speeds are written only for a full import of three fields; with fewer, the speed column is
    // still set but left empty.
    if (mapped == VELOCITY_FIELD_COUNT)
        ShowSpeeds();
    return junk;
}

void CVelocityProfileListCtrl::ShowSpeeds()
{
    if (!m_pSoundSpeed)
        return;
    m_pSoundSpeed->ComputeProfile(CSpeedOfSoundInWater::LoadPressureMode());
    // A speed worked out from a setting the file lost would read as the user's.
    const bool lost = m_pSoundSpeed->GetLostSettings().GetSize() > 0;
    const int rows = GetItemCount();
    // Bounded by both counts; list row and record index match because ConvertVelocityRows adds one
    // record for every list row, readable or not.
    for (int row = 0; row < rows && row < m_pSoundSpeed->GetSize(); ++row)
    {
        const ThermoclineDef& record = m_pSoundSpeed->GetAt(row);
        // While any setting is lost, every row shows Not set in both speed columns.
        SetItemText(row, m_SpeedColumn, lost ? CString("Not set") : VelocitySpeedText(record.SpeedOfSound));
        SetItemText(row, m_SpeedColumn + 1, lost ? CString("Not set") : VelocitySpeedText(record.MeanSpeed));
    }
}

void CVelocityProfileListCtrl::OnClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
}
