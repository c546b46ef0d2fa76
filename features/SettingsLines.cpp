/*
 * Reads a settings file whole, sorting each line into a named section of record lines or into the
 * value lines, and keeps the 1-based file line number of each value. The first keyed read builds a
 * CKeyedSettings over those values. Each Read method parses the raw text it returns; a value of
 * the wrong kind is refused through Damaged and the caller's default is returned. The destructor
 * gathers what was lost, reports it once and records the lost values. GetSection copies out a
 * section's lines.
 */
#include "features/SettingsLines.h"

#include "foundation/ConfigFile.h"
#include "foundation/KeyedSettings.h"
#include "foundation/TextFunctions.h"
#include "platform/core/Exception.h"
#include "platform/core/StdioFile.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cmath>

bool CSettingsLines::Load(const char* fileName)
{
    // Everything is cleared, including the keyed reader, so a second Load never mixes in values or
    // problems from the earlier file.
    m_Values.RemoveAll();
    m_LineNumbers.clear();
    m_Sections.clear();
    m_pKeyed.reset();
    m_Path = fileName ? fileName : "";
    // Read as every settings file is: a byte-order mark decoded, a file that is no text refused
    // (told once and never written over) and read as holding no lines.
    CConfigFile file;
    if (!fileName || !*fileName ||
        !file.Open(fileName, CFile::modeRead | CFile::shareDenyWrite | CFile::typeText))
        return false;
    try
    {
        std::vector<CString>* section = nullptr;
        CString line;
        int number = 0;
        while (file.ReadString(line))
        {
            ++number;
            StripCrLf(line);
            CString trimmed(line);
            trimmed.Trim();
            // A trimmed line in brackets opens a section; "[]" opens the section with the empty
            // name.
            if (trimmed.GetLength() >= 2 && trimmed[0] == '[' && trimmed[trimmed.GetLength() - 1] == ']')
            {
                const std::string name(trimmed.Mid(1, trimmed.GetLength() - 2));
                // The first section of a name takes the plain key. A repeat goes under the name
                // with a leading \x01, so GetSection finds only the first: a second "[Legs]" fills
                // "\x01Legs", and a third adds its lines to that same vector.
                section = m_Sections.count(name) ? nullptr : &m_Sections[name];
                if (!section)
                    section = &m_Sections["\x01" + name]; // a repeated section is kept apart
                continue;
            }
            if (section)
            {
                CString counted(trimmed);
                // Remove returns the number of commas it took out of the copy. With
                // m_MinSeparators 3, "a,b,c,d" (3 commas) stays in the section, while "Key = 5"
                // (none) ends it and becomes a value line.
                if (counted.Remove(',') >= m_MinSeparators)
                {
                    section->push_back(trimmed);
                    continue;
                }
            }
            // Any line that is not a record closes the section, so record lines after it count as
            // value lines until another header appears.
            section = nullptr;
            if (trimmed.IsEmpty())
                continue; // a blank line holds no value: passed over, never shifting the next
            // The untrimmed line is stored, with its number in the parallel vector, so
            // m_LineNumbers[i] always belongs to m_Values[i].
            m_Values.Add(line);
            m_LineNumbers.push_back(number);
        }
        file.Close();
    }
    catch (CException* e)
    {
        // The values read before the failure stay in m_Values; only the result reports the
        // failure.
        e->Delete();
        file.Abort();
        return false;
    }
    return true;
}

CSettingsLines::~CSettingsLines()
{
    if (!m_pKeyed)
        return;
    // ABSENT_KEYS_TOLD reports every problem, including keys no line holds; the quiet mode reports
    // only problems of lines that are present.
    const CStringArray lost =
        m_Absent == ABSENT_KEYS_TOLD ? m_pKeyed->GetProblems() : m_pKeyed->GetProblemsOfLinesPresent();
    CString told;
    for (INT_PTR i = 0; i < lost.GetSize(); ++i)
        told += (told.IsEmpty() ? "" : "\n") + lost[i];
    CConfigFile::NoteDamaged(m_Path, told);
    m_pKeyed->RecordLostValues();
}

bool CSettingsLines::NextValue(const char* key, CString& value)
{
    // Built at the first keyed read, after Load has gathered every value line, and given the line
    // numbers with them.
    if (!m_pKeyed)
        m_pKeyed = std::make_unique<CKeyedSettings>(m_Path, m_Values, CKeyedSettings::KEYS_CHECKED, &m_LineNumbers);
    return m_pKeyed->RawValue(key, value);
}

void CSettingsLines::Damaged(const char* key, const CString& text, const char* rule, const CString& kept)
{
    // The text is trimmed and cut to 40 characters for the message. An empty value gets its own
    // sentence, for example "... it is not set; 0 is used instead."
    CString shown(text);
    shown.Trim();
    CString why;
    if (shown.IsEmpty())
        why.Format("the line holds no value after '=': it is not set; %s is used instead.", kept.GetString());
    else
        why.Format("\"%s\" %s; %s is used instead.", shown.Left(40).GetString(), rule, kept.GetString());
    m_pKeyed->Refuse(key, why);
}

const CStringArray& CSettingsLines::GetDamage() const
{
    static const CStringArray none;
    return m_pKeyed ? m_pKeyed->GetProblems() : none;
}

int CSettingsLines::ReadInt(const char* key, int defaultValue)
{
    CString value;
    if (!NextValue(key, value))
        return defaultValue;
    // Up to 2^32 - 1: a value written unsigned reads back as the int of its bits.
    long long number = 0;
    // Accepts INT_MIN to 2^32 − 1. Above INT_MAX the bits are kept: 4294967295 reads back as −1.
    if (ParseWholeInteger(value, number) && number >= INT_MIN && number <= static_cast<long long>(UINT32_MAX))
        return static_cast<int>(static_cast<uint32_t>(number));
    Damaged(key, value, "is no whole number of 32 bits", CConfigFile::HeldText(static_cast<long long>(defaultValue)));
    return defaultValue;
}

bool CSettingsLines::ReadBool(const char* key, bool defaultValue)
{
    CString value;
    if (!NextValue(key, value))
        return defaultValue;
    long long number = 0;
    // Any whole number is accepted, and only 0 is false: "2" reads as true.
    if (ParseWholeInteger(value, number))
        return number != 0;
    Damaged(key, value, "is no whole number", defaultValue ? "1" : "0");
    return defaultValue;
}

unsigned CSettingsLines::ReadUnsigned(const char* key, unsigned defaultValue)
{
    CString value;
    if (!NextValue(key, value))
        return defaultValue;
    double number = 0.0;
    // Colours and counts are 32-bit; a damaged value keeps the default rather than wrapping.
    if (ParseWholeNumber(value, number) && number >= 0.0 && number <= 4294967295.0)
        return static_cast<unsigned>(number);
    Damaged(key, value, "is no number from 0 to 4294967295", CConfigFile::HeldText(static_cast<long long>(defaultValue)));
    return defaultValue;
}

double CSettingsLines::ReadDouble(const char* key, double defaultValue)
{
    CString value;
    if (!NextValue(key, value))
        return defaultValue;
    double number = 0.0;
    if (ParseWholeNumber(value, number))
        return number;
    CString kept;
    // The default is shown in the message in %g form, for example 0.5 as "0.5".
    kept.Format("%g", defaultValue);
    Damaged(key, value, "is no number", kept);
    return defaultValue;
}

CString CSettingsLines::ReadText(const char* key, const char* defaultValue)
{
    CString value;
    if (!NextValue(key, value))
        return CString(defaultValue ? defaultValue : "");
    // Only one leading blank is dropped; any further blanks stay part of the text.
    if (!value.IsEmpty() && value[0] == ' ')
        value = value.Mid(1);
    return CConfigFile::UnescapeText(value);
}

void CSettingsLines::GetSection(const char* name, CStringArray& lines) const
{
    lines.RemoveAll();
    // A null name looks up the section with the empty name.
    const auto it = m_Sections.find(name ? name : "");
    if (it == m_Sections.end())
        return;
    for (const CString& line : it->second)
        lines.Add(line);
}
