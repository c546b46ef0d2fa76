// CSettingsLines: a settings file that mixes positional "key = value" lines with named
// sections of record lines (the vessel and template files), read whole and taken apart: the
// value lines are read in file order, each asked for by its key as CConfigFile's readers do,
// and the sections are looked up by name, so an empty section (which writes nothing at all)
// does not shift the values after it.
#pragma once

#include "platform/core/Array.h"
#include "platform/core/String.h"

#include <map>
#include <string>
#include <vector>

class CSettingsLines
{
public:
    // `minSeparators`: the fewest commas a line in a section holds; a line with fewer ends the
    // section and counts as a value line (record lines escape their commas in text fields, and
    // value lines escape every comma, so the two never mix up).
    explicit CSettingsLines(int minSeparators) : m_MinSeparators(minSeparators) {}

    // Reads the whole file (text mode, shared read). False when it cannot be opened.
    bool Load(const char* fileName);

    // Keyed readers: the next value line (blank ones are passed over), when it holds `key`
    // (compared without case or surrounding blanks); the default when none is left or the
    // line has no '='. A line with another key refuses the file (CConfigFile::NoteRefused) and
    // every later read gives its default.
    int ReadInt(const char* key, int defaultValue);
    bool ReadBool(const char* key, bool defaultValue);
    unsigned ReadUnsigned(const char* key, unsigned defaultValue);
    double ReadDouble(const char* key, double defaultValue);
    // The text after '=' less one leading blank, with the settings escapes turned back.
    CString ReadText(const char* key, const char* defaultValue);

    bool Mismatched() const { return !m_Mismatch.IsEmpty(); }
    const CString& GetMismatch() const { return m_Mismatch; }

    // The lines of section `name` (exact name; the first section of that name); empty when
    // there is none.
    void GetSection(const char* name, CStringArray& lines) const;

private:
    bool NextValue(const char* key, CString& value);

    int m_MinSeparators;
    CString m_Path;
    std::vector<CString> m_Values;
    std::vector<int> m_LineNumbers; // of m_Values, 1-based
    CString m_Mismatch;
    size_t m_Next = 0;
    std::map<std::string, std::vector<CString>> m_Sections;
};
