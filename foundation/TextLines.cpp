/*
 * Wraps CTextFileReader to hand out a file's lines as CString while counting line numbers and the
 * decoded bytes given, which GetProgress turns into a fraction of the file's size. Open resets
 * both counts, and Rewind reopens the same path, so each pass checks the file anew.
 */
#include "foundation/TextLines.h"

#include <algorithm>

bool CTextLines::Open(const char* path)
{
    Close();
    m_Line = 0;
    m_Given = 0;
    m_bAllGiven = false;
    m_Path = path ? path : "";
    if (m_Reader.Open(m_Path) != CTextFileReader::READ_RESULT::TEXT_READ)
        return false;
    m_bEnded = false;
    m_bOpen = true;
    return true;
}

bool CTextLines::Rewind()
{
    // The path is copied first, so that Open, which reassigns m_Path from its argument, never
    // reads from the string it is overwriting.
    const CString path = m_Path;
    return Open(path);
}

void CTextLines::Close()
{
    m_Reader.Close();
    m_bEnded = true;
    m_bOpen = false;
}

bool CTextLines::ReadLine(CString& line)
{
    bool tooLong = false;
    return ReadLine(line, std::string::npos, tooLong);
}

bool CTextLines::ReadLine(CString& line, size_t maxChars, bool& tooLong)
{
    std::string text;
    if (m_bEnded || !m_Reader.ReadLine(text, maxChars, &tooLong))
    {
        m_bEnded = true;
        m_bAllGiven = m_bOpen;
        return false;
    }
    ++m_Line;
    // A line end is one or two bytes: as one, the progress stays short of the end until it is met.
    m_Given += text.size() + 1;
    line = CString(text.data(), static_cast<int>(text.size()));
    return true;
}

double CTextLines::GetProgress() const
{
    const uint64_t size = m_Reader.GetSize();
    // This is checked before the size, so that an empty file read to its end shows as 1 rather
    // than 0.
    if (m_bAllGiven)
        return 1.0;
    if (size == 0)
        return 0.0;
    return std::min(1.0, static_cast<double>(m_Given) / static_cast<double>(size));
}
