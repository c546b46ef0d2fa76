#include "foundation/TextLines.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace
{
const size_t kPiece = 64 * 1024;
} // namespace

bool CTextLines::Open(const char* path)
{
    Close();
    m_Line = 0;
    m_Given = 0;
    m_Path = path ? path : "";
    if (m_Reader.Open(m_Path) != CTextFileReader::READ_RESULT::TEXT_READ)
        return false;
    m_bEnded = false;
    m_bOpen = true;
    return true;
}

bool CTextLines::Rewind()
{
    const CString path = m_Path;
    return Open(path);
}

void CTextLines::Close()
{
    m_Reader.Close();
    m_Text.clear();
    m_At = 0;
    m_bEnded = true;
    m_bOpen = false;
    m_bAfterCR = false;
}

bool CTextLines::Fill()
{
    if (m_bEnded)
        return false;
    m_Text.resize(kPiece);
    m_At = 0;
    const size_t n = m_Reader.Read(m_Text.data(), kPiece);
    m_Text.resize(n);
    if (n == 0)
        m_bEnded = true;
    return n > 0;
}

bool CTextLines::ReadLine(CString& line)
{
    bool tooLong = false;
    return ReadLine(line, std::string::npos, tooLong);
}

bool CTextLines::ReadLine(CString& line, size_t maxChars, bool& tooLong)
{
    tooLong = false;
    std::string held;
    bool started = false;
    for (;;)
    {
        if (m_At == m_Text.size() && !Fill())
        {
            if (!started)
                return false;
            break; // the last line, without a line end
        }
        if (m_bAfterCR)
        {
            // The LF of a CR LF whose CR ended the line before.
            m_bAfterCR = false;
            if (m_Text[m_At] == '\n')
            {
                ++m_At;
                ++m_Given;
                continue;
            }
        }
        started = true;
        const char* start = m_Text.data() + m_At;
        const size_t left = m_Text.size() - m_At;
        size_t n = 0;
        while (n < left && start[n] != '\r' && start[n] != '\n')
            ++n;
        const size_t room = maxChars - std::min(maxChars, held.size());
        held.append(start, std::min(n, room));
        tooLong = tooLong || n > room;
        m_At += n;
        m_Given += n;
        if (n < left)
        {
            m_bAfterCR = start[n] == '\r';
            ++m_At;
            ++m_Given;
            break;
        }
    }
    ++m_Line;
    line = CString(held.data(), static_cast<int>(held.size()));
    return true;
}

double CTextLines::GetProgress() const
{
    const uint64_t size = m_Reader.GetSize();
    if (size == 0)
        return m_bEnded ? 1.0 : 0.0;
    return std::min(1.0, static_cast<double>(m_Given) / static_cast<double>(size));
}

int CTextLines::GetRefusedLine() const
{
    // Every refusal of the reader names its line as "line <n>", after the path.
    const CString& refusal = GetRefusal();
    for (int at = refusal.Find("line ", m_Path.GetLength()); at >= 0; at = refusal.Find("line ", at + 1))
    {
        const char* number = refusal.GetString() + at + 5;
        if (std::isdigit(static_cast<unsigned char>(*number)))
            return std::atoi(number);
    }
    return 0;
}
