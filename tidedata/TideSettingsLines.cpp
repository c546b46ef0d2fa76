/*
 * Turns the lines of a keyed settings file into typed values, reporting each unusable value as a
 * load problem against its line, and rewrites the settings reader's own sentences into the same
 * problem form. ReadFile collects value problems in a private list and merges them only when the
 * file is not refused. A refused file gets one problem carrying the refusal and a note that
 * nothing is used. Each NextInt, NextDouble and NextText reads one line through NextValue, which
 * unescapes and trims before parsing.
 */
#include "tidedata/TideSettingsLines.h"

#include "foundation/ConfigFile.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>

CTideSettingsLines::CTideSettingsLines(CKeyedSettings& in, const CString& path,
                                       std::vector<TideLoadProblem>& problems)
    : m_In(in), m_strPath(path), m_Problems(problems)
{
}

void AddSettingsSentence(std::vector<TideLoadProblem>& problems, const CString& path, const CString& sentence,
                       const char* after)
{
    CString rest = sentence.Left(path.GetLength()) == path ? sentence.Mid(path.GetLength()) : sentence;
    int line = 0;
    if (rest.Left(7) == ", line ")
    {
        line = std::atoi(rest.Mid(7));
        const int colon = rest.Find(": ");
        const int comma = rest.Find(", ", 7);
        // "line <n>, "<key>": <why>" keeps its key; "line <n>: <why>" has none.
        rest = comma >= 0 && (colon < 0 || comma < colon) ? rest.Mid(comma + 2)
               : colon >= 0                              ? rest.Mid(colon + 2)
                                                         : CString();
    }
    else if (rest.Left(2) == ", ")
        rest = rest.Mid(2);
    rest.TrimLeft();
    // A sentence with no line number that does not begin with a quoted key is about the whole
    // file, so it is prefixed "the file ".
    if (line == 0 && rest.Left(1) != "\"")
        rest = "the file " + rest;
    AddTideLoadProblem(problems, path, line, rest + after, line > 0);
}

CKeyedSettings::FILE_READ CTideSettingsLines::ReadFile(const char* name,
                                                       std::vector<TideLoadProblem>& problems,
                                                       const std::function<void(CTideSettingsLines&)>& read)
{
    const CString path = CConfigFile().GetSettingsFileName(name);
    // Problems of values are kept only when the file stands: a refused file's values are dropped.
    std::vector<TideLoadProblem> found;
    CString refusal;
    CStringArray lost;
    const CKeyedSettings::FILE_READ result = CKeyedSettings::ReadFile(
        path,
        [&](CKeyedSettings& in) {
            CTideSettingsLines lines(in, path, found);
            read(lines);
        },
        refusal, &lost);
    // Lines the reader lost (keys no line held) are added before the value problems, and only when
    // the file stands.
    if (result != CKeyedSettings::FILE_REFUSED)
    {
        for (INT_PTR i = 0; i < lost.GetSize(); ++i)
            AddSettingsSentence(problems, path, lost[i], "");
        problems.insert(problems.end(), found.begin(), found.end());
        return result;
    }
    AddSettingsSentence(problems, path, refusal, " None of the file's settings are used.");
    return result;
}

void CTideSettingsLines::Report(const char* reason)
{
    AddTideLoadProblem(m_Problems, m_strPath, GetLine(), reason, true);
}

bool CTideSettingsLines::NextValue(const char* key, CString& value)
{
    // Raw: a line with nothing after '=' is this reader's to judge ("not a number"), as any other.
    if (!m_In.RawValue(key, value))
        return false;
    value = CConfigFile::UnescapeText(value);
    value.Trim();
    return true;
}

bool CTideSettingsLines::NextInt(const char* key, int* number)
{
    CString value;
    if (!NextValue(key, value))
        return false;
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(value, &end, 10);
    // strtol leaves end at the first character it did not use, so "4.5" or "12x" fail on *end, and
    // an empty value fails explicitly; long is range-checked because it may be wider than 32 bits.
    if (value.IsEmpty() || *end != '\0' || errno == ERANGE || parsed < INT32_MIN || parsed > INT32_MAX)
    {
        Report("the value is not a whole number");
        return false;
    }
    *number = static_cast<int>(parsed);
    return true;
}

bool CTideSettingsLines::NextDouble(const char* key, double* number)
{
    CString value;
    if (!NextValue(key, value))
        return false;
    const char* begin = value.GetString();
    char* end = nullptr;
    const double parsed = std::strtod(begin, &end);
    // Unlike NextInt, text after the number is allowed ("4.25m" gives 4.25); only a value with no
    // leading number, or "inf" and "nan", which strtod accepts, are refused.
    if (end == begin || !std::isfinite(parsed))
    {
        Report("the value is not a number");
        return false;
    }
    *number = parsed;
    return true;
}

bool CTideSettingsLines::NextText(const char* key, CString* text)
{
    CString value;
    if (!NextValue(key, value))
        return false;
    if (value.IsEmpty())
    {
        Report("the line gives no text");
        return false;
    }
    *text = value;
    return true;
}
