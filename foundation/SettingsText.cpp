#include "foundation/SettingsText.h"

#include "platform/core/Exception.h"
#include "platform/core/File.h"

#include "platform/core/Path.h"

#include <QFileInfo>
#include <QString>

#include <mutex>
#include <string>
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
    return QString::fromStdU16String(units);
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
    const size_t n = bytes.size();
    auto at = [&bytes](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    for (size_t i = from; i < n;)
    {
        const unsigned char c = at(i);
        if (c == 0)
            return i;
        if (c < 0x80)
        {
            ++i;
            continue;
        }
        int more = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF)
            more = 1;
        else if (c >= 0xE0 && c <= 0xEF)
        {
            more = 2;
            low = c == 0xE0 ? 0xA0 : 0x80;
            high = c == 0xED ? 0x9F : 0xBF;
        }
        else if (c >= 0xF0 && c <= 0xF4)
        {
            more = 3;
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF;
        }
        else
            return i;
        for (int k = 1; k <= more; ++k)
        {
            if (i + static_cast<size_t>(k) >= n)
                return i;
            const unsigned char next = at(i + static_cast<size_t>(k));
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
                return i;
        }
        i += static_cast<size_t>(more) + 1;
    }
    return std::string::npos;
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
struct Encodings
{
    std::mutex mutex;
    std::map<std::string, CSettingsText::OriginalLines> markedUtf8; // by the file's place on disk
};
Encodings& RememberedEncodings()
{
    static Encodings encodings;
    return encodings;
}
std::string PlaceOnDisk(const char* path)
{
    return QFileInfo(LinuxPathFromWindows(path)).absoluteFilePath().toStdString();
}
} // namespace

bool CSettingsText::CameAsMarkedUtf8(const char* path, OriginalLines* lines)
{
    if (!path || !*path)
        return false;
    Encodings& encodings = RememberedEncodings();
    std::lock_guard<std::mutex> lock(encodings.mutex);
    const auto found = encodings.markedUtf8.find(PlaceOnDisk(path));
    if (found == encodings.markedUtf8.end())
        return false;
    if (lines)
        *lines = found->second;
    return true;
}

void CSettingsText::Remember(const char* path, const OriginalLines* markedUtf8Lines)
{
    if (!path || !*path)
        return;
    Encodings& encodings = RememberedEncodings();
    std::lock_guard<std::mutex> lock(encodings.mutex);
    if (markedUtf8Lines)
        encodings.markedUtf8.insert_or_assign(PlaceOnDisk(path), *markedUtf8Lines);
    else
        encodings.markedUtf8.erase(PlaceOnDisk(path));
}

CSettingsText::READ_RESULT CSettingsText::Refuse(const char* path, const char* why)
{
    m_Lines.RemoveAll();
    m_Refusal.Format("%s %s.", path, why);
    return TEXT_REFUSED;
}

CSettingsText::READ_RESULT CSettingsText::Read(const char* path)
{
    m_Lines.RemoveAll();
    m_CutLine = 0;
    m_Refusal.Empty();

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
            return Refuse(path, "is too large to be a settings file of this program");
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
    CString text;
    CString why;
    CString utf8; // the bytes after a UTF-8 mark, undecoded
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
        text = CString::FromQString(
            QString::fromUtf8(bytes.data() + 3, static_cast<qsizetype>(bytes.size() - 3)));
        utf8 = CString(bytes.substr(3));
    }
    else if (StartsWith(bytes, "\xFF\xFE", 2) || StartsWith(bytes, "\xFE\xFF", 2))
    {
        const QString decoded = FromUtf16(bytes, 2, bytes[0] == '\xFF');
        const std::u16string units = decoded.toStdU16String();
        const size_t bad = FirstBadUtf16(units);
        if (bad != std::u16string::npos)
        {
            why.Format("line %d holds %s after its UTF-16 mark: it is no text file of this program",
                       LineAt(0, bad, [&units](size_t i) { return static_cast<unsigned>(units[i]); }),
                       units[bad] == 0 ? "a NUL" : "a character that is no UTF-16");
            return Refuse(path, CString("holds no text: ") + why);
        }
        text = CString::FromQString(decoded);
    }
    else
        text = CString(bytes);
    // Line ends and Ctrl-Z are single bytes in every encoding read here but UTF-16, whose
    // decoded text is scanned as Windows-1252 text is.
    FirstNonText scan;
    if (scan.Feed(text.GetString(), static_cast<size_t>(text.GetLength())))
    {
        m_Lines.RemoveAll();
        m_Refusal = scan.Refusal(path) + ".";
        return TEXT_REFUSED;
    }
    m_CutLine = scan.GetCutLine();

    const int end = text.Find(kCtrlZ);
    if (end >= 0)
        text.Truncate(end);
    SplitLines(text, m_Lines);
    if (!StartsWith(bytes, "\xEF\xBB\xBF", 3))
    {
        Remember(path, nullptr);
        return TEXT_READ;
    }
    // Line ends and Ctrl-Z are single bytes in UTF-8, so its lines pair one for one with the
    // decoded ones.
    const int utf8End = utf8.Find(kCtrlZ);
    if (utf8End >= 0)
        utf8.Truncate(utf8End);
    CStringArray utf8Lines;
    SplitLines(utf8, utf8Lines);
    OriginalLines originals;
    for (INT_PTR i = 0; i < m_Lines.GetSize() && i < utf8Lines.GetSize(); ++i)
        originals.emplace(m_Lines[i].str(), utf8Lines[i].str());
    Remember(path, &originals);
    return TEXT_READ;
}

void CSettingsText::SplitLines(const CString& text, CStringArray& lines)
{
    const std::string& s = text.str();
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        if (s[i] != '\r' && s[i] != '\n')
            continue;
        lines.Add(CString(s.substr(start, i - start)));
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < s.size())
        lines.Add(CString(s.substr(start)));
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
