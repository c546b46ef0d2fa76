// CSettingsLines: a settings file that mixes "key = value" lines with named sections of record
// lines (the vessel and template files), read whole and taken apart: each value is read from
// the line that holds its key (CKeyedSettings), wherever it stands, and the sections are looked
// up by name, so an empty section (which writes nothing at all) or a line lost or moved by hand
// costs no other value.
#pragma once

#include "foundation/KeyedSettings.h"
#include "platform/core/Array.h"
#include "platform/core/String.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CSettingsLines
{
public:
    // `minSeparators`: the fewest commas a line in a section holds; a line with fewer ends the
    // section and counts as a value line (record lines escape their commas in text fields, and
    // value lines escape every comma, so the two never mix up).
    // ABSENT_KEYS_QUIET: a key no line holds keeps its default quietly, as the vessel and template
    // files of older versions, which lack the keys added since, always read. ABSENT_KEYS_TOLD: the
    // writer has always written every key, so a key no line holds was lost by damage.
    enum ABSENT_KEYS
    {
        ABSENT_KEYS_QUIET,
        ABSENT_KEYS_TOLD
    };
    explicit CSettingsLines(int minSeparators, ABSENT_KEYS absent = ABSENT_KEYS_QUIET)
        : m_MinSeparators(minSeparators), m_Absent(absent)
    {
    }

    // Reads the whole file (text mode, shared read) as CConfigFile reads it: a file that is no
    // text is refused there, told once, and holds no lines here. False when it cannot be opened.
    bool Load(const char* fileName);

    // What the reads lost is told once (CConfigFile::NoteDamaged) when the reader goes.
    ~CSettingsLines();
    CSettingsLines(const CSettingsLines&) = delete;
    CSettingsLines& operator=(const CSettingsLines&) = delete;

    // Keyed readers: the value of the first line not yet read that holds `key` (compared
    // without case or surrounding blanks); the default when none does or the line has no '='.
    int ReadInt(const char* key, int defaultValue);
    bool ReadBool(const char* key, bool defaultValue);
    unsigned ReadUnsigned(const char* key, unsigned defaultValue);
    double ReadDouble(const char* key, double defaultValue);
    // The text after '=' less one leading blank, with the settings escapes turned back.
    CString ReadText(const char* key, const char* defaultValue);

    // A sentence for each value lost so far: its key held by no line, or by one without '='.
    const CStringArray& GetDamage() const;

    // The lines of section `name` (exact name; the first section of that name); empty when
    // there is none.
    void GetSection(const char* name, CStringArray& lines) const;

private:
    bool NextValue(const char* key, CString& value);
    // The value of the line just read is no value of its kind: told, and kept lost.
    void Damaged(const char* key, const CString& text, const char* rule, const CString& kept);

    int m_MinSeparators;
    ABSENT_KEYS m_Absent;
    CString m_Path;
    CStringArray m_Values;
    std::vector<int> m_LineNumbers; // of m_Values, 1-based
    std::unique_ptr<CKeyedSettings> m_pKeyed; // made at the first read
    std::map<std::string, std::vector<CString>> m_Sections;
};
