#include "foundation/SettingsText.h"

#include "foundation/TextFileReader.h"

#include <QString>
#include <QStringEncoder>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{
const char kCtrlZ = '\x1A';

std::string Bytes(const QByteArray& bytes)
{
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}
} // namespace

void CSettingsText::Clear()
{
    m_Lines.RemoveAll();
    m_CutLine = 0;
    m_Refusal.Empty();
    m_Encoding = ENCODING_CP1252;
    m_LineEnd = "\r\n";
}

CSettingsText::READ_RESULT CSettingsText::Read(const char* path)
{
    Clear();
    CTextFileReader reader;
    const READ_RESULT result = reader.Open(path, kMaxBytes);
    if (result != TEXT_READ)
    {
        m_Refusal = reader.GetRefusal();
        return result;
    }
    return Read(reader);
}

CSettingsText::READ_RESULT CSettingsText::Read(CTextFileReader& reader)
{
    Clear();
    std::string text;
    // Decoded text is never much longer than its bytes.
    text.reserve(static_cast<size_t>(reader.GetSize()));
    char piece[64 * 1024];
    for (size_t n = reader.Read(piece, sizeof piece); n > 0; n = reader.Read(piece, sizeof piece))
        text.append(piece, n);
    if (reader.Failed())
    {
        m_Refusal.Format("%s could not be read.", reader.GetPath().GetString());
        return TEXT_REFUSED;
    }
    m_Encoding = reader.GetEncoding();
    m_LineEnd = reader.GetLineEnd();
    m_CutLine = reader.GetCutLine();
    SplitText(text, m_Lines);
    return TEXT_READ;
}

std::string CSettingsText::Mark(ENCODING encoding)
{
    switch (encoding)
    {
    case ENCODING_UTF8_MARKED:
        return "\xEF\xBB\xBF";
    case ENCODING_UTF16_LE:
        return "\xFF\xFE";
    case ENCODING_UTF16_BE:
        return "\xFE\xFF";
    default:
        return std::string();
    }
}

bool CSettingsText::Fits(const CString& text, ENCODING encoding)
{
    return encoding != ENCODING_CP1252 || FitsCp1252(text.ToQString());
}

std::string CSettingsText::Encode(const CString& text, ENCODING encoding)
{
    switch (encoding)
    {
    case ENCODING_CP1252:
        // The text is held in Windows-1252 already; the platform's table says which letters
        // fit. Not through Qt's "windows-1252" codec: it is ICU's, and writes a letter the code
        // page lacks as 0x1A, a Ctrl-Z, which ends a text file for every reader of it.
        return Bytes(QStringToCp1252(text.ToQString()));
    case ENCODING_UTF8:
    case ENCODING_UTF8_MARKED:
        return Bytes(QStringEncoder(QStringEncoder::Utf8)(text.ToQString()));
    case ENCODING_UTF16_LE:
        return Bytes(QStringEncoder(QStringEncoder::Utf16LE)(text.ToQString()));
    case ENCODING_UTF16_BE:
        return Bytes(QStringEncoder(QStringEncoder::Utf16BE)(text.ToQString()));
    }
    return std::string();
}

void CSettingsText::SplitLines(const CString& text, CStringArray& lines)
{
    SplitText(text.str(), lines);
}

void CSettingsText::SplitText(const std::string& s, CStringArray& lines)
{
    // Where each line starts and ends, then the lines placed once: added one at a time, a large
    // file's lines would be moved again at every growth of the array.
    std::vector<std::pair<size_t, size_t>> spans;
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        if (s[i] != '\r' && s[i] != '\n')
            continue;
        spans.emplace_back(start, i);
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < s.size())
        spans.emplace_back(start, s.size());
    const INT_PTR first = lines.GetSize();
    lines.SetSize(first + static_cast<INT_PTR>(spans.size()));
    for (size_t n = 0; n < spans.size(); ++n)
        lines[first + static_cast<INT_PTR>(n)] =
            CString(s.data() + spans[n].first, static_cast<int>(spans[n].second - spans[n].first));
}

bool CSettingsText::FirstNonText::Feed(const char* bytes, size_t count)
{
    for (size_t i = 0; i < count && m_Found == 0; ++i)
    {
        const char c = bytes[i];
        if (c == '\0')
            m_Found = m_Line;
        else if (c == kCtrlZ)
        {
            if (m_CtrlZLine == 0)
                m_CtrlZLine = m_Line;
        }
        else if (c == '\r' || (c == '\n' && !m_AfterCR))
        {
            ++m_Line;
            m_AnyLineEnd = true;
            m_InLine = false;
        }
        else if (c != '\n')
        {
            m_InLine = true;
            if (m_CtrlZLine != 0 && c != ' ' && c != '\t')
            {
                m_Found = m_CtrlZLine;
                m_FoundCtrlZ = true;
            }
        }
        m_AfterCR = c == '\r';
    }
    return m_Found != 0;
}

CString CSettingsText::FirstNonText::Refusal(const char* path) const
{
    if (!m_FoundCtrlZ)
        return NulRefusal(path, m_Found);
    CString why;
    why.Format("%s holds a Ctrl-Z on line %d with text after it, which a reader would lose: it is no text file "
               "of this program",
               path ? path : "", m_Found);
    return why;
}

CString CSettingsText::NulRefusal(const char* path, int line)
{
    CString why;
    why.Format("%s holds NUL bytes, the first on line %d: it is no text file of this program", path ? path : "",
               line);
    return why;
}

bool CSettingsText::IsBlank() const
{
    for (INT_PTR i = 0; i < m_Lines.GetSize(); ++i)
        if (!CString(m_Lines[i]).Trim(" \t").IsEmpty())
            return false;
    return true;
}
