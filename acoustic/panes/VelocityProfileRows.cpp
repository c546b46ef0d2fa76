/*
 * Reads the list's cells into sound-speed records. VelocityFieldColumns gives each field's list
 * column, and ConvertVelocityRows rebuilds the whole profile one record per row, routing the
 * second and third fields by the object's salinity and pressure modes.
 */
#include "acoustic/panes/VelocityProfileRows.h"

#include "acoustic/panes/BoxinRows.h"
#include "calibration/SpeedOfSoundInWater.h"
#include "foundation/ListCtrlImport.h"

#include <limits>

namespace
{
// A cell with its blanks taken out ("1 500.25" is 1500.25), read whole.
bool ReadVelocityCell(const CString& text, double& value)
{
    CString packed = text;
    packed.Remove(' ');
    packed.Remove('\t');
    return ReadBoxinCell(packed, value);
}

// Where the third field lands.
double& VelocityDepthTarget(ThermoclineDef& record, int pressureMode, int pressureUnits)
{
    if (pressureMode == 0)
        return record.Depth;
    return pressureUnits == PRESSURE_BAR ? record.PressureBar : record.PressureKg;
}
} // namespace

void VelocityFieldColumns(const CListCtrlImport& import, int column[VELOCITY_FIELD_COUNT], int& mapped)
{
    mapped = 0;
    for (int field = 0; field < VELOCITY_FIELD_COUNT; ++field)
    {
        column[field] = import.GetListColumn(field);
        mapped += column[field] >= 0 ? 1 : 0;
    }
}

int ConvertVelocityRows(CSpeedOfSoundInWater& profile, const CListCtrlImport& import, int rowCount,
                        const std::function<CString(int row, int column)>& cell, int pressureUnits,
                        std::vector<bool>& computable)
{
    int column[VELOCITY_FIELD_COUNT];
    int mapped = 0;
    VelocityFieldColumns(import, column, mapped);

    // A negative row count is treated as zero, giving an empty profile and an empty computable
    // vector.
    const int rows = rowCount > 0 ? rowCount : 0;
    profile.RemoveAll();
    // Reserves growth room of the row count, so adding each record does not keep regrowing the
    // array.
    profile.SetSize(0, rows);
    computable.assign(static_cast<size_t>(rows), true);
    int junk = 0;
    for (int row = 0; row < rows; ++row)
    {
        // Zeroed so that an unmapped field stays 0.
        ThermoclineDef record{};
        // Rebuilt for each row because these pointers aim into this row's record.
        double* target[VELOCITY_FIELD_COUNT] = {
            &record.Temperature,
            profile.m_SalinityMode == 0 ? &record.Salinity : &record.ConductivityRatio,
            &VelocityDepthTarget(record, profile.m_PressureMode, pressureUnits)};
        bool whole = true;
        for (int field = 0; field < VELOCITY_FIELD_COUNT; ++field)
        {
            if (column[field] < 0)
                continue;
            if (!ReadVelocityCell(cell(row, column[field]), *target[field]))
            {
                // Not 0: a depth of 0 would put a typo at the surface as a computed record.
                *target[field] = std::numeric_limits<double>::quiet_NaN();
                whole = false;
            }
        }
        if (!whole)
        {
            computable[static_cast<size_t>(row)] = false;
            ++junk;
        }
        // An unreadable row is still computed and added, so record indexes keep matching list
        // rows.
        profile.ComputeRecord(record, pressureUnits);
        profile.Add(record);
    }
    return junk;
}
