#include "foundation/SettingsText.h"

#include "platform/core/Exception.h"
#include "platform/core/File.h"

#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{
const char kCtrlZ = '\x1A';

bool StartsWith(const std::string& bytes, const char* mark, size_t length)
{
    return bytes.size() >= length && bytes.compare(0, length, mark, length) == 0;
}

// UTF-16 code units from pairs of bytes, the first byte the low one when littleEndian. An odd
// last byte is no code unit and is dropped.
QString FromUtf16(const std::string& bytes, size_t from, bool littleEndian)
{
    std::u16string units;
    units.reserve((bytes.size() - from) / 2);
    for (size_t i = from; i + 1 < bytes.size(); i += 2)
    {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(static_cast<char16_t>(littleEndian ? first | (second << 8) : (first << 8) | second));
    }
    // Not through QString::fromUtf16, which takes a first U+FEFF for a second mark and drops it.
    return QString(reinterpret_cast<const QChar*>(units.data()), static_cast<qsizetype>(units.size()));
}

// UTF-8 bytes (already checked) as CString holds text, a U+FEFF at their start kept as the
// letter it is. Decoded a piece at a time, each cut where a letter starts, so that a large file
// is never held a second time whole in UTF-16 on its way.
std::string FromUtf8(const char* bytes, size_t count)
{
    constexpr size_t kPiece = 64 * 1024;
    std::string out;
    out.reserve(count);
    for (size_t from = 0; from < count;)
    {
        size_t to = std::min(count, from + kPiece);
        while (to < count && to > from && (static_cast<unsigned char>(bytes[to]) & 0xC0) == 0x80)
            --to;
        QStringDecoder decode(QStringDecoder::Utf8,
                              QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        out += CString::FromQString(decode(QByteArrayView(bytes + from, static_cast<qsizetype>(to - from))))
                   .str();
        from = to;
    }
    return out;
}

// The line (from 1) of the unit at `at` of a text whose units are `unit(i)`, lines ending at
// CR LF, LF or a lone CR.
template <class Unit> int LineAt(size_t from, size_t at, Unit unit)
{
    int line = 1;
    for (size_t i = from; i < at; ++i)
    {
        const unsigned c = unit(i);
        if (c == '\n' || (c == '\r' && !(i + 1 < at && unit(i + 1) == '\n')))
            ++line;
    }
    return line;
}

// Where well-formed UTF-8 without NUL stops in `bytes` from `from`: npos when it never does.
size_t FirstBadUtf8(const std::string& bytes, size_t from)
{
    CSettingsText::Utf8Scan scan;
    scan.Feed(bytes.data() + from, bytes.size() - from);
    const size_t nul = bytes.find('\0', from);
    const size_t bad = scan.GetBadAt() < 0 ? std::string::npos : from + static_cast<size_t>(scan.GetBadAt());
    return std::min(nul, bad);
}

// Where UTF-16 text without NUL and with every surrogate paired stops: npos when it never does.
size_t FirstBadUtf16(const std::u16string& units)
{
    for (size_t i = 0; i < units.size(); ++i)
    {
        const char16_t u = units[i];
        if (u == 0)
            return i;
        if (u >= 0xD800 && u <= 0xDBFF)
        {
            if (i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
            {
                ++i;
                continue;
            }
            return i;
        }
        if (u >= 0xDC00 && u <= 0xDFFF)
            return i;
    }
    return std::u16string::npos;
}
} // namespace

CSettingsText::READ_RESULT CSettingsText::Refuse(const char* path, const char* why)
{
    m_Lines.RemoveAll();
    m_Encoding = ENCODING_CP1252;
    m_Refusal.Format("%s %s.", path, why);
    return TEXT_REFUSED;
}

CSettingsText::READ_RESULT CSettingsText::Read(const char* path)
{
    m_Lines.RemoveAll();
    m_CutLine = 0;
    m_Refusal.Empty();
    m_Encoding = ENCODING_CP1252;

    std::string bytes;
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error))
    {
        if (error.m_cause == CFileException::fileNotFound || error.m_cause == CFileException::badPath)
            return TEXT_MISSING;
        return Refuse(path, "could not be opened");
    }
    try
    {
        const ULONGLONG length = file.GetLength();
        if (length > kMaxBytes)
        {
            file.Close();
            return Refuse(path, "is too large to be a settings file of this program");
        }
        bytes.resize(static_cast<size_t>(length));
        size_t got = 0;
        while (got < bytes.size())
        {
            const UINT n = file.Read(&bytes[got], static_cast<UINT>(bytes.size() - got));
            if (n == 0)
                break;
            got += n;
        }
        bytes.resize(got);
        file.Close();
    }
    catch (CException* e)
    {
        e->Delete();
        file.Abort();
        return Refuse(path, "could not be read");
    }

    // What follows a mark must be text in its encoding: a NUL or a broken sequence is a file
    // damaged or of another kind, refused with its line rather than read short or as blank.
    // The bytes are let go as soon as they are decoded: a large file is held once, not twice.
    std::string text;
    CString why;
    if (StartsWith(bytes, "\xEF\xBB\xBF", 3))
    {
        const size_t bad = FirstBadUtf8(bytes, 3);
        if (bad != std::string::npos)
        {
            why.Format("line %d holds %s after its UTF-8 mark: it is no text file of this program",
                       LineAt(3, bad, [&bytes](size_t i) { return static_cast<unsigned char>(bytes[i]); }),
                       bytes[bad] == '\0' ? "a NUL" : "a byte that is no UTF-8");
            return Refuse(path, CString("holds no text: ") + why);
        }
        text = FromUtf8(bytes.data() + 3, bytes.size() - 3);
        m_Encoding = ENCODING_UTF8_MARKED;
    }
    else if (StartsWith(bytes, "\xFF\xFE", 2) || StartsWith(bytes, "\xFE\xFF", 2))
    {
        const bool littleEndian = bytes[0] == '\xFF';
        const QString decoded = FromUtf16(bytes, 2, littleEndian);
        std::string().swap(bytes);
        const std::u16string units = decoded.toStdU16String();
        const size_t bad = FirstBadUtf16(units);
        if (bad != std::u16string::npos)
        {
            why.Format("line %d holds %s after its UTF-16 mark: it is no text file of this program",
                       LineAt(0, bad, [&units](size_t i) { return static_cast<unsigned>(units[i]); }),
                       units[bad] == 0 ? "a NUL" : "a character that is no UTF-16");
            return Refuse(path, CString("holds no text: ") + why);
        }
        text = CString::FromQString(decoded).str();
        m_Encoding = littleEndian ? ENCODING_UTF16_LE : ENCODING_UTF16_BE;
    }
    else
    {
        // An editor that saves UTF-8 without a mark ("Łódź" typed on Linux): bytes of Windows-1252
        // text are almost never well-formed UTF-8 beyond ASCII, so such bytes are taken for UTF-8.
        Utf8Scan utf8;
        utf8.Feed(bytes.data(), bytes.size());
        if (utf8.IsUtf8Text())
        {
            text = FromUtf8(bytes.data(), bytes.size());
            m_Encoding = ENCODING_UTF8;
        }
        else
            text = std::move(bytes);
    }
    std::string().swap(bytes);
    // Line ends and Ctrl-Z are single bytes in every encoding read here but UTF-16, whose
    // decoded text is scanned as Windows-1252 text is; a letter CString holds in more than one
    // byte holds none of them.
    FirstNonText scan;
    if (scan.Feed(text.data(), text.size()))
    {
        m_Lines.RemoveAll();
        m_Encoding = ENCODING_CP1252;
        m_Refusal = scan.Refusal(path) + ".";
        return TEXT_REFUSED;
    }
    m_CutLine = scan.GetCutLine();

    const size_t end = text.find(kCtrlZ);
    if (end != std::string::npos)
        text.resize(end);
    SplitText(text, m_Lines);
    return TEXT_READ;
}

bool CSettingsText::Utf8Scan::Feed(const char* bytes, size_t count)
{
    for (size_t i = 0; i < count && m_BadAt < 0; ++i, ++m_Offset)
    {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (m_Needed > 0)
        {
            if (c < m_Low || c > m_High)
            {
                m_BadAt = m_SequenceStart;
                break;
            }
            m_Low = 0x80;
            m_High = 0xBF;
            --m_Needed;
            continue;
        }
        m_SequenceStart = m_Offset;
        if (c < 0x80)
            continue;
        m_NonAscii = true;
        // The ranges of well-formed UTF-8: no overlong form, no surrogate, nothing past U+10FFFF.
        if (c >= 0xC2 && c <= 0xDF)
            m_Needed = 1;
        else if (c >= 0xE0 && c <= 0xEF)
        {
            m_Needed = 2;
            m_Low = c == 0xE0 ? 0xA0 : 0x80;
            m_High = c == 0xED ? 0x9F : 0xBF;
        }
        else if (c >= 0xF0 && c <= 0xF4)
        {
            m_Needed = 3;
            m_Low = c == 0xF0 ? 0x90 : 0x80;
            m_High = c == 0xF4 ? 0x8F : 0xBF;
        }
        else
            m_BadAt = m_Offset;
    }
    return m_BadAt < 0;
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
    const QString letters = text.ToQString();
    std::string out;
    switch (encoding)
    {
    case ENCODING_CP1252:
    {
        const QByteArray bytes = QStringToCp1252(letters);
        return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    case ENCODING_UTF8:
    case ENCODING_UTF8_MARKED:
    {
        const QByteArray bytes = letters.toUtf8();
        return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    case ENCODING_UTF16_LE:
    case ENCODING_UTF16_BE:
        out.reserve(static_cast<size_t>(letters.size()) * 2);
        for (const QChar unit : letters)
        {
            const auto low = static_cast<char>(unit.unicode() & 0xFF);
            const auto high = static_cast<char>(unit.unicode() >> 8);
            out += encoding == ENCODING_UTF16_LE ? low : high;
            out += encoding == ENCODING_UTF16_LE ? high : low;
        }
        break;
    }
    return out;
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
