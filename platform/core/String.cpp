#include "platform/core/String.h"

#include "platform/core/Exception.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringView>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
// The 0x80..0x9F row of Windows-1252; 0 marks the five bytes the code page leaves undefined,
// which pass through as the C1 control of the same value.
const char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte that marks a letter Windows-1252 lacks ("Ł"), kept as its UTF-8 bytes after it.
// The code page leaves 0x81 undefined, so no text of the stored files holds it, and UTF-8's
// bytes are all above 0x7F: a blank, separator, digit or ASCII case change never touches them.
constexpr unsigned char kKeptLetter = 0x81;

// The byte Windows-1252 gives `c`, or -1 when it has none.
int Cp1252ByteOf(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == c || (kCp1252High[i] == 0 && c == static_cast<char32_t>(0x80 + i)))
            return 0x80 + i;
    return -1;
}

// Whether `c` travels as a kept letter: every letter the code page lacks, and U+0081 itself,
// so that a bare mark byte is never the start of one.
bool KeptAsLetter(char32_t c)
{
    return c == kKeptLetter || Cp1252ByteOf(c) < 0;
}

// The letter whose UTF-8 bytes start `bytes` (after a mark), appended to `out`; the count of
// bytes it took, 0 when they are no whole UTF-8 sequence of a kept letter.
size_t AppendKeptLetter(const char* bytes, size_t available, QString& out)
{
    if (available < 2)
        return 0;
    // The length its lead byte gives; Qt's decoder then says whether those bytes are one
    // well-formed letter (no overlong form, no surrogate, nothing past U+10FFFF), a U+FEFF kept
    // as the letter it is, not dropped as a byte-order mark.
    const auto lead = static_cast<unsigned char>(bytes[0]);
    const size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                          : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                         : 0;
    if (length == 0 || available < length)
        return 0;
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString letter = decoder(QByteArrayView(bytes, static_cast<qsizetype>(length)));
    if (decoder.hasError() || letter.isEmpty())
        return 0;
    const char32_t c = letter.size() == 2 && letter[0].isHighSurrogate() && letter[1].isLowSurrogate()
                           ? QChar::surrogateToUcs4(letter[0], letter[1])
                           : (letter.size() == 1 ? letter[0].unicode() : 0);
    if (c == 0 || !KeptAsLetter(c))
        return 0;
    out += letter;
    return length;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
} // namespace

QString Cp1252ToQString(const char* bytes, int length)
{
    if (!bytes)
        return QString();
    const size_t n = length < 0 ? std::strlen(bytes) : static_cast<size_t>(length);
    QString out;
    out.reserve(static_cast<qsizetype>(n));
    for (size_t i = 0; i < n; ++i)
    {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b == kKeptLetter)
        {
            const size_t taken = AppendKeptLetter(bytes + i + 1, n - i - 1, out);
            if (taken > 0)
            {
                i += taken;
                continue;
            }
        }
        if (b >= 0x80 && b <= 0x9F && kCp1252High[b - 0x80] != 0)
            out.append(QChar(kCp1252High[b - 0x80]));
        else
            out.append(QChar(static_cast<char16_t>(b)));
    }
    return out;
}

bool FitsCp1252(const QString& s)
{
    for (QChar qc : s)
        if (Cp1252ByteOf(qc.unicode()) < 0)
            return false;
    return true;
}

QByteArray QStringToCp1252(const QString& s)
{
    QByteArray out;
    out.reserve(s.size());
    for (QChar qc : s)
    {
        const int byte = Cp1252ByteOf(qc.unicode());
        out.append(byte < 0 ? '?' : static_cast<char>(byte));
    }
    return out;
}

CString CString::FromQString(const QString& s)
{
    std::string out;
    out.reserve(static_cast<size_t>(s.size()));
    for (qsizetype i = 0; i < s.size(); ++i)
    {
        const qsizetype first = i;
        char32_t c = s.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(static_cast<char16_t>(c), s.at(++i).unicode());
        if (!KeptAsLetter(c))
        {
            out += static_cast<char>(Cp1252ByteOf(c));
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF)
        {
            // Half of a pair: no letter at all.
            out += '?';
            continue;
        }
        // From the UTF-16 units, not through Qt's UTF-32 decoder: that takes a lone U+FEFF for a
        // byte-order mark and gives nothing, leaving a bare mark byte that swallows what follows.
        out += static_cast<char>(kKeptLetter);
        const QByteArray utf8 = QStringView(s).mid(first, i - first + 1).toUtf8();
        out.append(utf8.constData(), static_cast<size_t>(utf8.size()));
    }
    return CString(out);
}

QString CString::ToQString() const
{
    return Cp1252ToQString(m_s.data(), GetLength());
}

char CString::GetAt(int i) const
{
    if (i < 0 || i >= GetLength())
        AfxThrowInvalidArgException();
    return m_s[static_cast<size_t>(i)];
}

void CString::SetAt(int i, char ch)
{
    if (i < 0 || i >= GetLength())
        AfxThrowInvalidArgException();
    m_s[static_cast<size_t>(i)] = ch;
}

void CString::Format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    FormatV(fmt, args);
    va_end(args);
}

void CString::AppendFormat(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    AppendFormatV(fmt, args);
    va_end(args);
}

void CString::FormatV(const char* fmt, va_list args)
{
    m_s.clear();
    AppendFormatV(fmt, args);
}

void CString::AppendFormatV(const char* fmt, va_list args)
{
    if (!fmt)
        AfxThrowInvalidArgException();
    char local[256];
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(local, sizeof local, fmt, copy);
    va_end(copy);
    if (n < 0)
        return;
    if (static_cast<size_t>(n) < sizeof local)
    {
        m_s.append(local, static_cast<size_t>(n));
        return;
    }
    std::vector<char> big(static_cast<size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), fmt, args);
    m_s.append(big.data(), static_cast<size_t>(n));
}

CString FormatFigure(const char* format, double value)
{
    CString text;
    text.Format(format, value);
    // Whatever the precision, a negative value prints as zero exactly when it prints as -0
    // does; a value in exponent form never does.
    if (std::signbit(value))
    {
        CString negativeZero;
        negativeZero.Format(format, -0.0);
        if (text == negativeZero)
            text.Format(format, 0.0);
    }
    return text;
}

int CString::Compare(const char* s) const
{
    const int r = std::strcmp(m_s.c_str(), s ? s : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* s) const
{
    const int r = strcasecmp(m_s.c_str(), s ? s : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::Find(char ch, int start) const
{
    if (start < 0 || start > GetLength())
        return -1;
    const size_t p = m_s.find(ch, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const char* sub, int start) const
{
    if (!sub || start < 0 || start > GetLength())
        return -1;
    const size_t p = m_s.find(sub, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(char ch) const
{
    const size_t p = m_s.rfind(ch);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::FindOneOf(const char* chars) const
{
    if (!chars)
        return -1;
    const size_t p = m_s.find_first_of(chars);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

CString CString::Left(int n) const
{
    n = std::clamp(n, 0, GetLength());
    return CString(m_s.substr(0, static_cast<size_t>(n)));
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int n) const
{
    first = std::max(first, 0);
    n = std::max(n, 0);
    if (first >= GetLength())
        return CString();
    n = std::min(n, GetLength() - first);
    return CString(m_s.substr(static_cast<size_t>(first), static_cast<size_t>(n)));
}

CString CString::Right(int n) const
{
    n = std::clamp(n, 0, GetLength());
    return CString(m_s.substr(m_s.size() - static_cast<size_t>(n)));
}

CString CString::SpanIncluding(const char* chars) const
{
    const size_t p = m_s.find_first_not_of(chars ? chars : "");
    return p == std::string::npos ? *this : Left(static_cast<int>(p));
}

CString CString::SpanExcluding(const char* chars) const
{
    const size_t p = m_s.find_first_of(chars ? chars : "");
    return p == std::string::npos ? *this : Left(static_cast<int>(p));
}

// Letter case in the Windows-1252 sense would need the code page's tables; the
// system only ever folds ASCII letters (names, keys, extensions), so that is all we fold.
CString& CString::MakeUpper()
{
    for (char& c : m_s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return *this;
}

CString& CString::MakeLower()
{
    for (char& c : m_s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_s.begin(), m_s.end());
    return *this;
}

CString& CString::Trim()
{
    return TrimRight().TrimLeft();
}

CString& CString::Trim(char ch)
{
    return TrimRight(ch).TrimLeft(ch);
}

CString& CString::Trim(const char* chars)
{
    return TrimRight(chars).TrimLeft(chars);
}

CString& CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_s.size() && IsBlank(m_s[i]))
        ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(char ch)
{
    size_t i = 0;
    while (i < m_s.size() && m_s[i] == ch)
        ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(const char* chars)
{
    const size_t p = m_s.find_first_not_of(chars ? chars : "");
    m_s.erase(0, p == std::string::npos ? m_s.size() : p);
    return *this;
}

CString& CString::TrimRight()
{
    size_t n = m_s.size();
    while (n > 0 && IsBlank(m_s[n - 1]))
        --n;
    m_s.resize(n);
    return *this;
}

CString& CString::TrimRight(char ch)
{
    size_t n = m_s.size();
    while (n > 0 && m_s[n - 1] == ch)
        --n;
    m_s.resize(n);
    return *this;
}

CString& CString::TrimRight(const char* chars)
{
    const size_t p = m_s.find_last_not_of(chars ? chars : "");
    m_s.resize(p == std::string::npos ? 0 : p + 1);
    return *this;
}

int CString::Replace(char oldCh, char newCh)
{
    int n = 0;
    for (char& c : m_s)
        if (c == oldCh)
        {
            c = newCh;
            ++n;
        }
    return n;
}

int CString::Replace(const char* oldText, const char* newText)
{
    if (!oldText || !*oldText)
        return 0;
    const std::string from(oldText);
    const std::string to(newText ? newText : "");
    int n = 0;
    std::string out;
    size_t pos = 0;
    for (;;)
    {
        const size_t hit = m_s.find(from, pos);
        if (hit == std::string::npos)
            break;
        out.append(m_s, pos, hit - pos);
        out += to;
        pos = hit + from.size();
        ++n;
    }
    if (n)
    {
        out.append(m_s, pos, std::string::npos);
        m_s.swap(out);
    }
    return n;
}

int CString::Remove(char ch)
{
    const size_t before = m_s.size();
    m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
    return static_cast<int>(before - m_s.size());
}

int CString::Insert(int index, char ch)
{
    index = std::clamp(index, 0, GetLength());
    m_s.insert(static_cast<size_t>(index), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const char* s)
{
    index = std::clamp(index, 0, GetLength());
    if (s)
        m_s.insert(static_cast<size_t>(index), s);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    index = std::max(index, 0);
    if (count > 0 && index < GetLength())
        m_s.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

CString CString::Tokenize(const char* delims, int& start) const
{
    if (start < 0)
        return CString();
    if (!delims || !*delims)
    {
        if (start < GetLength())
        {
            CString all = Mid(start);
            start = GetLength() + 1;
            return all;
        }
        start = -1;
        return CString();
    }
    const size_t from = m_s.find_first_not_of(delims, static_cast<size_t>(start));
    if (from == std::string::npos || static_cast<int>(from) >= GetLength())
    {
        start = -1;
        return CString();
    }
    size_t to = m_s.find_first_of(delims, from);
    if (to == std::string::npos)
        to = m_s.size();
    start = static_cast<int>(to) + 1;
    return CString(m_s.substr(from, to - from));
}

char* CString::GetBuffer(int minLength)
{
    if (minLength > GetLength())
        m_s.resize(static_cast<size_t>(minLength), '\0');
    return m_s.data();
}

char* CString::GetBufferSetLength(int length)
{
    m_s.resize(static_cast<size_t>(std::max(length, 0)), '\0');
    return m_s.data();
}

void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0)
        newLength = static_cast<int>(std::strlen(m_s.c_str()));
    m_s.resize(static_cast<size_t>(std::min(newLength, GetLength())));
}

void CString::Truncate(int newLength)
{
    if (newLength < 0)
        AfxThrowInvalidArgException();
    if (newLength < GetLength())
        m_s.resize(static_cast<size_t>(newLength));
}
