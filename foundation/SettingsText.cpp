#include "foundation/SettingsText.h"

#include <QString>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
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

namespace
{
// Whether CString's bytes are the text's Windows-1252 bytes as they stand: they are, but for
// a letter kept after the mark byte 0x81 (and U+0081 itself, kept so).
bool HoldsNoKeptLetter(const std::string& text)
{
    return std::memchr(text.data(), 0x81, text.size()) == nullptr;
}
} // namespace

bool CSettingsText::Fits(const CString& text, ENCODING encoding)
{
    return Fits(text.str(), encoding);
}

bool CSettingsText::Fits(const std::string& text, ENCODING encoding)
{
    return encoding != ENCODING_CP1252 || HoldsNoKeptLetter(text) || FitsCp1252(CString(text).ToQString());
}

std::string CSettingsText::Encode(const CString& text, ENCODING encoding)
{
    return Encode(text.str(), encoding);
}

std::string CSettingsText::Encode(std::string text, ENCODING encoding)
{
    switch (encoding)
    {
    case ENCODING_CP1252:
        if (HoldsNoKeptLetter(text))
            return text;
        // The text is held in Windows-1252 already; the platform's table says which letters
        // fit. Not through Qt's "windows-1252" codec: it is ICU's, and writes a letter the code
        // page lacks as 0x1A, a Ctrl-Z, which ends a text file for every reader of it.
        return Bytes(QStringToCp1252(CString(text).ToQString()));
    case ENCODING_UTF8:
    case ENCODING_UTF8_MARKED:
        if (!CTextFileReader::AnyAboveAscii(text.data(), text.size()))
            return text;
        return Bytes(QStringEncoder(QStringEncoder::Utf8)(CString(text).ToQString()));
    case ENCODING_UTF16_LE:
        return Bytes(QStringEncoder(QStringEncoder::Utf16LE)(CString(text).ToQString()));
    case ENCODING_UTF16_BE:
        return Bytes(QStringEncoder(QStringEncoder::Utf16BE)(CString(text).ToQString()));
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

bool CSettingsText::IsBlank() const
{
    for (INT_PTR i = 0; i < m_Lines.GetSize(); ++i)
        if (!CString(m_Lines[i]).Trim(" \t").IsEmpty())
            return false;
    return true;
}
