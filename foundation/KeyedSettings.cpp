#include "foundation/KeyedSettings.h"

#include "foundation/ConfigFile.h"
#include "foundation/SettingsText.h"
#include "foundation/TextFunctions.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace
{
// Longest piece of a line quoted back in a sentence.
constexpr int kShownChars = 40;

const char kBlanks[] = " \t";
const char kHeaderMarks[] = "-.";

CString Shown(const CString& text)
{
    return text.GetLength() > kShownChars ? text.Left(kShownChars) + "..." : text;
}

// The leading-number rule of the stored files, less its silent 0: the text must begin (after
// blanks) with a digit, or a sign or point before one. "nan" and "inf" are no numbers.
bool BeginsWithNumber(const char* s)
{
    while (*s == ' ' || *s == '\t')
        ++s;
    if (*s == '+' || *s == '-')
        ++s;
    if (*s == '.')
        ++s;
    return *s >= '0' && *s <= '9';
}

CString FormatNumber(double value)
{
    CString text;
    text.Format("%g", value);
    return text;
}

CString FormatInteger(long long value)
{
    CString text;
    text.Format("%lld", value);
    return text;
}
} // namespace

CKeyedSettings::CKeyedSettings(const char* path, const CStringArray& lines, KEY_RULE rule,
                               const std::vector<int>* lineNumbers)
    : m_Path(path), m_Lines(lines), m_Rule(rule)
{
    if (lineNumbers != nullptr && static_cast<INT_PTR>(lineNumbers->size()) == lines.GetSize())
        m_Numbers = *lineNumbers;
    if (m_Rule != KEYS_CHECKED)
        return;
    const int count = static_cast<int>(lines.GetSize());
    m_Parsed.resize(static_cast<size_t>(count));
    m_SectionEnd = count;
    for (int i = 0; i < count; ++i)
    {
        Line& parsed = m_Parsed[static_cast<size_t>(i)];
        CString trimmed(lines[i]);
        trimmed.Trim(kBlanks);
        parsed.blank = trimmed.IsEmpty();
        if (parsed.blank)
            continue;
        // A header's name may hold any character, '=' among them.
        parsed.header = CString(kHeaderMarks).Find(trimmed[0]) >= 0;
        if (parsed.header && m_SectionEnd == count)
            m_SectionEnd = i;
        const int eq = trimmed.Find('=');
        parsed.equals = eq >= 0;
        parsed.key = parsed.equals ? trimmed.Left(eq) : trimmed;
        parsed.key.Trim(kBlanks);
    }
}

int CKeyedSettings::LineNumber(int index) const
{
    return index < static_cast<int>(m_Numbers.size()) ? m_Numbers[static_cast<size_t>(index)] : index + 1;
}

bool CKeyedSettings::NextLine(CString& line)
{
    if (m_Next >= m_Lines.GetSize())
        return false;
    line = m_Lines[m_Next++];
    return true;
}

int CKeyedSettings::FindKey(const char* key) const
{
    for (int i = m_SectionBegin; i < m_SectionEnd; ++i)
    {
        const Line& line = m_Parsed[static_cast<size_t>(i)];
        if (!line.taken && !line.blank && !line.header && line.key.CompareNoCase(key) == 0)
            return i;
    }
    return -1;
}

bool CKeyedSettings::HasKey(const char* key) const
{
    return m_Rule == KEYS_CHECKED && FindKey(key) >= 0;
}

bool CKeyedSettings::Header(const char* words, bool wordsBegin)
{
    CString line;
    if (m_Rule == KEYS_IGNORED)
        return NextLine(line);
    const CString want(words);
    const int count = static_cast<int>(m_Parsed.size());
    for (int i = 0; i < count; ++i)
    {
        Line& parsed = m_Parsed[static_cast<size_t>(i)];
        if (parsed.taken || !parsed.header)
            continue;
        CString found(m_Lines[i]);
        found.Trim(kBlanks);
        found.Trim(kHeaderMarks);
        found.Trim(kBlanks);
        const bool match = wordsBegin
                               ? found.Left(want.GetLength()).CompareNoCase(want) == 0 &&
                                     (found.GetLength() == want.GetLength() || found[want.GetLength()] == ' ')
                               : found.CompareNoCase(want) == 0;
        if (!match)
            continue;
        parsed.taken = true;
        m_SectionBegin = i + 1;
        m_SectionEnd = m_SectionBegin;
        while (m_SectionEnd < count && !m_Parsed[static_cast<size_t>(m_SectionEnd)].header)
            ++m_SectionEnd;
        m_SectionMissing = false;
        m_Next = std::max(m_Next, i + 1);
        return true;
    }
    // The section's values take their defaults, told once for the section rather than once each.
    CString sentence;
    sentence.Format("%s: no line holds the \"%s\" header; the settings under it are the defaults.",
                    m_Path.GetString(), words);
    m_Problems.Add(sentence);
    if (m_FirstLineLost.IsEmpty())
        m_FirstLineLost = sentence;
    m_SectionBegin = m_SectionEnd = 0;
    m_SectionMissing = true;
    return false;
}

bool CKeyedSettings::NextValue(const char* key, CString& value, const CString& kept)
{
    if (m_Rule == KEYS_IGNORED)
    {
        CString line;
        const bool any = NextLine(line);
        m_LastLine = m_Next;
        return any && CConfigFile::ValueAfterEquals(line, value);
    }
    const int index = FindKey(key);
    if (index < 0)
    {
        m_LostKeys.Add(key);
        m_LastLine = 0;
        if (!m_SectionMissing)
        {
            CString sentence;
            sentence.Format("%s, \"%s\": no line holds it; %s is used instead.", m_Path.GetString(), key,
                            kept.GetString());
            m_Problems.Add(sentence);
            m_KeyAbsent.resize(size_t(m_Problems.GetSize()));
            m_KeyAbsent.back() = 1;
            if (m_FirstLineLost.IsEmpty())
                m_FirstLineLost = sentence;
        }
        return false;
    }
    m_Parsed[static_cast<size_t>(index)].taken = true;
    m_LastLine = LineNumber(index);
    m_Next = std::max(m_Next, index + 1);
    if (!CConfigFile::ValueAfterEquals(m_Lines[index], value))
    {
        CString why;
        why.Format("the line holds the key without '=' and a value; %s is used instead.", kept.GetString());
        Refuse(key, why);
        if (m_FirstLineLost.IsEmpty())
            m_FirstLineLost = m_Problems[m_Problems.GetSize() - 1];
        return false;
    }
    return true;
}

CStringArray CKeyedSettings::GetProblemsOfLinesPresent() const
{
    CStringArray present;
    for (INT_PTR i = 0; i < m_Problems.GetSize(); ++i)
        if (size_t(i) >= m_KeyAbsent.size() || !m_KeyAbsent[size_t(i)])
            present.Add(m_Problems[i]);
    return present;
}

void CKeyedSettings::NotTaken(const char* key, const CString& text, const char* rule, const CString& kept)
{
    CString why;
    why.Format("%s %s; %s is used instead.", Shown(CString(text).Trim(kBlanks)).GetString(), rule,
               kept.GetString());
    Refuse(key, why);
}

void CKeyedSettings::Refuse(const char* key, const char* why)
{
    m_LostKeys.Add(key);
    CString sentence;
    if (m_LastLine > 0)
        sentence.Format("%s, line %d, \"%s\": %s", m_Path.GetString(), m_LastLine, key, why);
    else
        sentence.Format("%s, \"%s\": %s", m_Path.GetString(), key, why);
    m_Problems.Add(sentence);
}

bool CKeyedSettings::Number(const char* key, double low, double high, double& value, RANGE_ENDS ends)
{
    CString text;
    if (!NextValue(key, text, FormatNumber(value)))
        return false;
    const double number = BeginsWithNumber(text) ? AtofC(text) : NAN;
    if (std::isnan(number))
    {
        NotTaken(key, text, "is no number", FormatNumber(value));
        return false;
    }
    const bool within = ends == BOTH_ENDS    ? number >= low && number <= high
                        : ends == BELOW_HIGH ? number >= low && number < high
                                             : number > low && number < high;
    if (!within)
    {
        CString rule;
        rule.Format(ends == BOTH_ENDS    ? "is not from %g to %g"
                    : ends == BELOW_HIGH ? "is not from %g to below %g"
                                         : "is not between %g and %g",
                    low, high);
        NotTaken(key, text, rule, FormatNumber(value));
        return false;
    }
    value = number;
    return true;
}

bool CKeyedSettings::Integer(const char* key, int low, int high, int& value)
{
    CString text;
    if (!NextValue(key, text, FormatInteger(value)))
        return false;
    if (!BeginsWithNumber(text))
    {
        NotTaken(key, text, "is no number", FormatInteger(value));
        return false;
    }
    errno = 0;
    const long long number = std::strtoll(text, nullptr, 10);
    if (errno == ERANGE || number < low || number > high)
    {
        CString rule;
        rule.Format("is not from %d to %d", low, high);
        NotTaken(key, text, rule, FormatInteger(value));
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

bool CKeyedSettings::Flag(const char* key, bool& value)
{
    CString text;
    if (!NextValue(key, text, value ? "1" : "0"))
        return false;
    if (!BeginsWithNumber(text))
    {
        NotTaken(key, text, "is no number", value ? "1" : "0");
        return false;
    }
    errno = 0;
    value = std::strtoll(text, nullptr, 10) != 0 || errno == ERANGE;
    return true;
}

bool CKeyedSettings::Text(const char* key, CString& value)
{
    CString text;
    if (!NextValue(key, text, value.IsEmpty() ? CString("its default") : "\"" + Shown(value) + "\""))
        return false;
    if (!text.IsEmpty() && text[0] == ' ')
        text = text.Mid(1);
    value = CConfigFile::UnescapeText(text);
    return true;
}

bool CKeyedSettings::RawValue(const char* key, CString& value)
{
    return NextValue(key, value, "its default");
}

bool CKeyedSettings::NextUntakenLine(CString& line)
{
    for (size_t i = 0; i < m_Parsed.size(); ++i)
    {
        Line& parsed = m_Parsed[i];
        if (parsed.taken || parsed.blank)
            continue;
        parsed.taken = true;
        m_LastLine = LineNumber(static_cast<int>(i));
        line = m_Lines[static_cast<INT_PTR>(i)];
        return true;
    }
    return false;
}

bool CKeyedSettings::AtEnd()
{
    if (m_Rule == KEYS_IGNORED)
        return true;
    bool whole = true;
    for (size_t i = 0; i < m_Parsed.size(); ++i)
    {
        Line& line = m_Parsed[i];
        if (line.taken || line.blank)
            continue;
        line.taken = true;
        whole = false;
        CString sentence;
        sentence.Format("%s, line %d: \"%s\" is no setting read here; it is left out of the next save.",
                        m_Path.GetString(), LineNumber(static_cast<int>(i)),
                        Shown(CString(m_Lines[static_cast<INT_PTR>(i)]).Trim(kBlanks)).GetString());
        m_Problems.Add(sentence);
        if (m_FirstLineLost.IsEmpty())
            m_FirstLineLost = sentence;
    }
    return whole;
}

CKeyedSettings::FILE_READ CKeyedSettings::ReadFile(const char* path,
                                                   const std::function<void(CKeyedSettings&)>& read,
                                                   CString& refusal, CStringArray* problems)
{
    CSettingsText text;
    switch (text.Read(path))
    {
    case CSettingsText::TEXT_MISSING:
        return FILE_ABSENT;
    case CSettingsText::TEXT_REFUSED:
        refusal = text.GetRefusal();
        return FILE_REFUSED;
    case CSettingsText::TEXT_READ:
        break;
    }
    if (text.IsBlank())
        return FILE_ABSENT;
    CKeyedSettings in(path, text.GetLines(), KEYS_CHECKED);
    read(in);
    in.AtEnd();
    if (problems != nullptr)
        problems->Append(in.GetProblems());
    else if (in.GetProblems().GetSize() > 0)
    {
        CString told;
        for (INT_PTR i = 0; i < in.GetProblems().GetSize(); ++i)
            told += (i > 0 ? "\n" : "") + in.GetProblems()[i];
        CConfigFile::NoteDamaged(path, told);
    }
    return FILE_READ_WHOLE;
}
