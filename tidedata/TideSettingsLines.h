// CTideSettingsLines: the values of a tide program settings file, each line under the key its
// place holds (CKeyedSettings), with every value that cannot be used added to the load problems
// under the file's name. A file whose lines are not in their places (one missing, moved or
// added by hand) was once read into the wrong settings; it is now refused whole: its settings
// are those of a missing file and a problem names its line and the key expected there.
#pragma once

#include "foundation/KeyedSettings.h"
#include "tidedata/TideLoadProblem.h"
#include "platform/core/String.h"

#include <functional>
#include <vector>

// A sentence of the settings reader (CKeyedSettings), "<path>, line <n>...: <why>",
// "<path>, <why>" or "<path> <why>", told as the other problems of the file, `after` added.
void AddSettingsSentence(std::vector<TideLoadProblem>& problems, const CString& path, const CString& sentence,
                         const char* after = "");

class CTideSettingsLines
{
public:
    // `path` is the settings file's Windows path, for the problems' file name.
    CTideSettingsLines(CKeyedSettings& in, const CString& path, std::vector<TideLoadProblem>& problems);

    // The settings file `name` read whole by `read`. FILE_REFUSED adds the refusal to
    // `problems` (the file's name, its line, what was expected there); the caller then drops
    // what `read` took and uses its settings of a missing file. Nothing here writes the file.
    static CKeyedSettings::FILE_READ ReadFile(const char* name, std::vector<TideLoadProblem>& problems,
                                              const std::function<void(CTideSettingsLines&)>& read);

    // The next line's whole number; false, with a problem, for a value that is not a whole
    // number of 32 bits. False without one when the line does not hold `key` (the file is refused).
    bool NextInt(const char* key, int* number);
    // The next line's number (the leading number of its value, as the settings files have
    // always been read); false, with a problem, where there is none or it is not finite.
    bool NextDouble(const char* key, double* number);
    // The next line's text, unescaped; false, with a problem, for an empty one.
    bool NextText(const char* key, CString* text);

    // The 1-based line of the value read last.
    int GetLine() const { return m_In.GetLinesRead(); }
    // A value read but not used, told against its line; dropped with the file when it is refused.
    void Report(const char* reason);

private:
    // The text after '=' of the next line, trimmed.
    bool NextValue(const char* key, CString& value);

    CKeyedSettings& m_In;
    CString m_strPath;
    std::vector<TideLoadProblem>& m_Problems;
};
