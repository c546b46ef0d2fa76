// The calibration settings files read by their keys. A line out of place (a blank first line,
// one lost or added by hand) once shifted every later value into the wrong setting, and the
// next save wrote them there for good; each value is now read from the line of its key, a lost
// one told, and a file that is no text is refused whole and left as it stands until it is
// mended or removed.
#pragma once

#include "foundation/ConfigFile.h"
#include "foundation/KeyedSettings.h"

#include <cfloat>
#include <cstring>
#include <functional>
#include <map>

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

// The settings a load could not take, by their place in the writer's order (a key may stand
// there twice), each with the default it was given. Written back with a value, a lost setting
// once became the user's at the next load and results were computed from its default; it is
// written as its key with nothing after '=' instead, so that every load finds it not set again
// and tells it, until the user gives it a value of its own.
class CLostSettings
{
public:
    // Forgets every lost setting; the next ReadNext reads the first place again.
    void Clear()
    {
        m_Held.clear();
        m_NextPlace = 0;
    }
    // Reads the setting at the next place with `read()` from `in`, noting it lost, with the
    // default `value` was left holding, when the reader lost its key.
    template <class Value, class Read>
    void ReadNext(const CKeyedSettings& in, const Value& value, Read&& read)
    {
        const INT_PTR lostBefore = in.GetLostKeys().GetSize();
        read();
        if (in.GetLostKeys().GetSize() > lostBefore)
            m_Held[m_NextPlace] = static_cast<double>(value);
        ++m_NextPlace;
    }
    // Adds `key` to `unset` (once, as a key may stand at two places) when the setting at
    // `place` is still lost, holding `value`.
    template <class Value>
    void ListIfStillLost(int place, const char* key, const Value& value, CStringArray& unset)
    {
        if (!StillLost(place, static_cast<double>(value)))
            return;
        for (INT_PTR i = 0; i < unset.GetSize(); ++i)
            if (unset[i] == key)
                return;
        unset.Add(key);
    }
    bool IsLost(int place) const { return m_Held.count(place) != 0; }

private:
    // Lost and still holding the default it was given: a setting that holds another value now
    // was typed by the user and is set from here on. The comparison is by the bit, so that a
    // value typed over -0 or a NaN default counts too.
    bool StillLost(int place, double now)
    {
        const auto lost = m_Held.find(place);
        if (lost == m_Held.end())
            return false;
        if (std::memcmp(&lost->second, &now, sizeof now) == 0)
            return true;
        m_Held.erase(lost);
        return false;
    }
    std::map<int, double> m_Held;
    int m_NextPlace = 0;
};
