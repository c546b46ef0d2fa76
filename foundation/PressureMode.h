// The "Pressure Mode" settings file: the unit the user reads water pressure in, shared by the
// sound-speed engine and the pressure-mode item of the grids.
#pragma once

#include "platform/core/String.h"

enum PRESSURE_UNITS
{
    PRESSURE_BAR = 0,
    PRESSURE_KG_PER_CM2 = 1
};

// Writes "Pressure Mode = <units>" whole (PRESSURE_UNITS). A value other than 0 and 1 is not
// written (false); false also when the file could not be written (the old one is kept), and
// when the file there is refused (see LoadPressureMode): `refusal` then says why, and the file
// is left as it stands.
bool SavePressureMode(int units, CString* refusal = nullptr);
// The settings file SavePressureMode writes.
CString PressureModeFileName();
// The saved unit; a missing file or a value that is no number reads as PRESSURE_BAR, any whole
// number but 0 as PRESSURE_KG_PER_CM2. A file that is not the writer's one "Pressure Mode"
// line (a line before it, another key, a line after it, UTF-16 without its mark) is refused:
// it reads as PRESSURE_BAR, and `refusal` (when given) names the file and the line; it is
// emptied otherwise.
int LoadPressureMode(CString* refusal = nullptr);
