// Imported velocity-profile rows turned into sound-speed records: the list's columns hold the
// definition's mapped fields in field order (temperature, salinity or conductivity ratio, depth
// or pressure); each row becomes one record.
#pragma once

#include "platform/core/String.h"

#include <functional>
#include <vector>

class CSpeedOfSoundInWater;
class CListCtrlImport;

// The fields of a velocity-profile import, in order.
enum VELOCITY_FIELD
{
    VELOCITY_TEMPERATURE = 0,
    VELOCITY_SALINITY = 1, // or the conductivity ratio, by the salinity mode
    VELOCITY_DEPTH = 2,    // or the pressure, by the pressure mode and the pressure unit
    VELOCITY_FIELD_COUNT = 3
};

// Replaces `profile`'s records with one per row of `rowCount` rows whose cells `cell(row,
// column)` gives, and computes each (CSpeedOfSoundInWater::ComputeRecord with `pressureUnits`).
// The second field goes into the salinity (salinity mode 0) or the conductivity ratio; the
// third into the depth (pressure mode 0), else into the pressure in bar or in kg/cm2 by
// `pressureUnits`. A cell is read with its blanks removed and must read whole as a finite
// number: a row with a mapped cell that does not ("", "Depth", "12O") keeps NaN in that field,
// so that the engine never computes it, now or when the profile is computed again, and
// `computable[row]` is false. Returns how many such rows there were. A definition of fewer
// than three fields raises the invalid-argument exception.
int ConvertVelocityRows(CSpeedOfSoundInWater& profile, const CListCtrlImport& import, int rowCount,
                        const std::function<CString(int row, int column)>& cell, int pressureUnits,
                        std::vector<bool>& computable);

// The list column of each field (-1 for a field not mapped): the number of mapped fields
// before it. `mapped` receives how many fields are mapped.
void VelocityFieldColumns(const CListCtrlImport& import, int column[VELOCITY_FIELD_COUNT], int& mapped);
