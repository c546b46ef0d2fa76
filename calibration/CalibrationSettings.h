// The calibration settings files read by their keys. A line out of place (a blank first line,
// one lost or added by hand) once shifted every later value into the wrong setting, and the
// next save wrote them there for good; each value is now read from the line of its key, a lost
// one told, and a file that is no text is refused whole and left as it stands until it is
// mended or removed.
#pragma once

#include "foundation/ConfigFile.h"
#include "foundation/KeyedSettings.h"
#include "foundation/SettingsRecord.h"
#include "foundation/SettingsText.h"

#include <cfloat>
#include <functional>

// The widest range a stored number may take: any finite one (no NaN, no infinity).
constexpr double kAnyFiniteSetting = DBL_MAX;

// What becomes of a refused settings file, told after the file and its line.
constexpr const char* kRefusedSettingsLeft = " The file is left as it stands and none of its settings are used: "
                                             "changes are not saved into it until it is mended or removed.";

// The settings file `name` read whole by `read`, keys checked (CKeyedSettings::ReadFile). A
// refused file gets `refusal`: the file and its line, then what becomes of the file. `problems`,
// when given, gets the values not taken for the caller to tell; without it they are told once
// by the settings service. Kept in the header: the sound-speed library reads its
// file this way without the rest of the engine.
inline CKeyedSettings::FILE_READ ReadCalibrationSettings(const char* name,
                                                         const std::function<void(CKeyedSettings&)>& read,
                                                         CString& refusal, CStringArray* problems = nullptr)
{
    refusal.Empty();
    const CKeyedSettings::FILE_READ result =
        CKeyedSettings::ReadFile(CConfigFile().GetSettingsFileName(name), read, refusal, problems);
    if (result == CKeyedSettings::FILE_REFUSED)
        refusal += kRefusedSettingsLeft;
    return result;
}

// Whether a save may write over the file just read to check it: missing, or read (a damaged
// file is written whole, its losses told when it was read). The refusal of a refused one goes
// to `refusal` when given.
inline bool MayWriteOverSettings(CKeyedSettings::FILE_READ read, const CString& why, CString* refusal)
{
    if (read != CKeyedSettings::FILE_REFUSED)
        return true;
    if (refusal != nullptr)
        *refusal = why;
    return false;
}

// Whether a save may write over the settings file `name` as it stands on the disk now: missing
// or text (a damaged file is written whole, its losses told when it was read). One refused
// at the start, or damaged since into no text, is never written over: `refusal`, when given,
// gets why. Only the text is checked: reading the values again would take what the file lost
// once more for lost, over the values the user typed since.
inline bool MayWriteOverSettingsFile(const char* name, CString* refusal)
{
    CSettingsText text;
    if (text.Read(CConfigFile().GetSettingsFileName(name)) != CSettingsText::TEXT_REFUSED)
        return true;
    if (refusal != nullptr)
        *refusal = text.GetRefusal() + kRefusedSettingsLeft;
    return false;
}

// The settings file `name` refused as it stands is recorded so (CSettingsRecord): every value
// it should have given is lost, and it is never written over until it changes on disk.
inline void RecordRefusedSettings(const char* name, const CString& refusal)
{
    CSettingsRecord::NoteRefused(CConfigFile().GetSettingsFileName(name), refusal);
}
