#include "foundation/PressureMode.h"

#include "foundation/ConfigFile.h"
#include "foundation/KeyedSettings.h"

#include <climits>

namespace
{
const char* const kPressureModeName = "Pressure Mode";

// The unit the file holds, its one line checked for its key; PRESSURE_BAR when refused.
CKeyedSettings::FILE_READ ReadPressureModeFile(int& units, CString& refusal)
{
    refusal.Empty();
    int value = PRESSURE_BAR;
    const CKeyedSettings::FILE_READ result = CKeyedSettings::ReadFile(
        CConfigFile().GetSettingsFileName(kPressureModeName),
        [&value](CKeyedSettings& in) { in.Integer(kPressureModeName, INT_MIN, INT_MAX, value); }, refusal);
    if (result == CKeyedSettings::FILE_REFUSED)
    {
        refusal += " The pressure unit was not loaded and the file is left as it stands: a new choice is not "
                   "saved into it until it is mended or removed.";
        value = PRESSURE_BAR;
    }
    // Any whole number but 0 is the other unit, so that every reader of the file shows and
    // takes the same.
    units = value == PRESSURE_BAR ? PRESSURE_BAR : PRESSURE_KG_PER_CM2;
    return result;
}
} // namespace

bool SavePressureMode(int units, CString* refusal)
{
    if (units != PRESSURE_BAR && units != PRESSURE_KG_PER_CM2)
        return false;
    // The file on the disk is checked: a refused one is never written over.
    int onDisk = PRESSURE_BAR;
    CString why;
    if (ReadPressureModeFile(onDisk, why) == CKeyedSettings::FILE_REFUSED)
    {
        if (refusal != nullptr)
            *refusal = why;
        return false;
    }
    // Every unit saved is one the user chose: it is written even where the file lost its line.
    return CConfigFile::WriteSettingsFile(kPressureModeName, [units](CConfigFile& file) {
        file.TakeAsTyped();
        file.WriteInt(kPressureModeName, units);
    });
}

CString PressureModeFileName()
{
    CConfigFile names;
    return names.GetSettingsFileName(kPressureModeName);
}

int LoadPressureMode(CString* refusal)
{
    int units = PRESSURE_BAR;
    CString why;
    ReadPressureModeFile(units, why);
    if (refusal != nullptr)
        *refusal = why;
    return units;
}
