/*
 * Implements the application object, process start-up and shutdown, and a profile store kept in an
 * INI file. The constructor publishes the newest application in an atomic global that AfxGetApp
 * reads. AfxWinMain runs AfxInitProcess (Qt application, command line, C numeric locale, vector
 * state), then InitInstance followed by Run or ExitInstance, then AfxTermProcess. Each profile
 * call holds one mutex while it loads the whole file into an IniDocument, finds entries by
 * case-folded names, and saves the whole document back; lines it did not change keep their text as
 * read. Integers and binary data go through the same string calls, as decimal and hex text.
 */
#include "platform/core/WinApp.h"

#include "platform/core/FileApi.h"
#include "platform/core/VectorState.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unistd.h>
#include <vector>

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace
{
// Set by each constructor, so it names the most recently constructed application; cleared by the
// destructor only if it still points at that object.
std::atomic<CWinApp*> g_app{nullptr};
// Non-null only when AfxInitProcess created the Qt application itself, so AfxTermProcess deletes
// only what it made.
QCoreApplication* g_ownedQtApp = nullptr;
// Made on first use: the widgets layer sets it from a static initializer of its own, which may
// run before this file's.
AFX_APPLICATION_FACTORY& Factory()
{
    static AFX_APPLICATION_FACTORY factory;
    return factory;
}

// One profile change at a time: each one reads, changes and rewrites the whole file.
std::mutex& ProfileLock()
{
    static std::mutex lock;
    return lock;
}

char* Duplicate(const char* s)
{
    return s ? strdup(s) : nullptr;
}

// Frees the old text and stores a strdup copy of the new one; a null value leaves the member null.
void Replace(LPCTSTR& member, const char* value)
{
    free(const_cast<char*>(member));
    member = Duplicate(value);
}

// The running executable's name without folder (and without a ".exe" some builds carry).
std::string ExecutableName()
{
    char buffer[PATH_MAX];
    // readlink does not add a terminator, so the text is built from the returned length n; on
    // failure the name falls back to "Application".
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    std::string path = n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string("Application");
    std::string name = path.substr(path.find_last_of('/') + 1);
    // Compared without case, so "tool.EXE" becomes "tool"; a bare ".exe" (size 4) is left alone.
    if (name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".exe") == 0)
        name.resize(name.size() - 4);
    return name.empty() ? std::string("Application") : name;
}

// ---------------------------------------------------------------------------------------
// The INI file
// ---------------------------------------------------------------------------------------

// One line of the file. Lines that are not entries (comments, blanks, whatever a hand put
// there) and entries nobody changed are written back as they were read.
struct IniEntry
{
    std::string key;
    std::string value;
    // The line as read; empty once the entry is changed or when it is new.
    std::string raw;
    // False for comments, blanks, unparsable lines and every line before the first header; such
    // lines are never found by FindEntry.
    bool isEntry = true;
};

struct IniSection
{
    std::string name;
    // False only for the lines before the first section header.
    bool hasHeader = true;
    std::string rawHeader;
    std::vector<IniEntry> entries;
};

struct IniDocument : std::vector<IniSection>
{
    // Whether the file began with a byte-order mark, so that Serialise writes it back.
    bool bom = false;
};

// Windows-1252 letters compared as the registry compares names: without regard to case.
unsigned char Fold(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + 32);
    // Skips 0xD7, which has no lower-case partner, while folding the other letters of that block.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<unsigned char>(c + 32);
    switch (c)
    {
    case 0x8A:
        return 0x9A; // S caron
    case 0x8C:
        return 0x9C; // OE
    case 0x8E:
        return 0x9E; // Z caron
    case 0x9F:
        return 0xFF; // Y diaeresis
    default:
        return c;
    }
}

bool SameName(const std::string& a, const char* b)
{
    const size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (Fold(static_cast<unsigned char>(a[i])) != Fold(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

IniSection* FindSection(IniDocument& doc, const char* name)
{
    for (IniSection& s : doc)
        if (s.hasHeader && SameName(s.name, name))
            return &s;
    return nullptr;
}

IniEntry* FindEntry(IniSection& section, const char* key)
{
    for (IniEntry& e : section.entries)
        if (e.isEntry && SameName(e.key, key))
            return &e;
    return nullptr;
}

// A section named twice reads as one: the first entry of a name counts, wherever it stands.
IniEntry* FindEntry(IniDocument& doc, const char* section, const char* key, IniSection** holder = nullptr)
{
    for (IniSection& s : doc)
    {
        // A section header that appears several times is searched in file order, so a key in a
        // later copy is found only if no earlier copy holds it.
        if (!s.hasHeader || !SameName(s.name, section))
            continue;
        if (IniEntry* e = FindEntry(s, key))
        {
            if (holder)
                *holder = &s;
            return e;
        }
    }
    return nullptr;
}

bool IsBlankLine(const IniEntry& line)
{
    return !line.isEntry && line.raw.find_first_not_of(" \t") == std::string::npos;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string TrimBlanks(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// Text that would not survive a plain "key=value" line (line ends, blanks at either end, a
// leading quote) is written in double quotes with backslash escapes.
std::string Quote(const std::string& s)
{
    std::string out = "\"";
    for (char c : s)
    {
        switch (c)
        {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out + "\"";
}

bool NeedsQuotes(const std::string& s, bool isKey)
{
    if (s.empty())
        return isKey;
    // A leading quote would otherwise be read back by Unquote, and blanks at either end would be
    // trimmed by TrimBlanks.
    if (IsBlank(s.front()) || IsBlank(s.back()) || s.front() == '"')
        return true;
    if (s.find_first_of("\r\n") != std::string::npos)
        return true;
    // Only keys need these: a key starting with '[', ';' or '#' would read as a header or comment,
    // and an '=' inside a key would split it early. An empty key is quoted as "" so the line still
    // holds a key.
    return isKey &&
           (s.front() == '[' || s.front() == ';' || s.front() == '#' || s.find('=') != std::string::npos);
}

std::string Encode(const std::string& s, bool isKey)
{
    return NeedsQuotes(s, isKey) ? Quote(s) : s;
}

// Reads a quoted text starting at line[pos] == '"'; `pos` ends after the closing quote. An
// unclosed quote takes the rest of the line.
std::string Unquote(const std::string& line, size_t& pos)
{
    std::string out;
    for (++pos; pos < line.size(); ++pos)
    {
        const char c = line[pos];
        if (c == '"')
        {
            ++pos;
            return out;
        }
        if (c == '\\' && pos + 1 < line.size())
        {
            const char n = line[++pos];
            out += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
        }
        else
            out += c;
    }
    return out;
}

IniDocument Parse(const QByteArray& bytes)
{
    IniDocument doc;
    std::string text = bytes.toStdString();
    // A byte-order mark is no part of the first line.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
    {
        doc.bom = true;
        text.erase(0, 3);
    }
    // Every document starts with a headerless section that collects lines before the first header;
    // AddSection relies on doc never being empty.
    doc.push_back({std::string(), false, std::string(), {}});
    IniSection* current = &doc.back();
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Lines ending in CRLF lose the CR here, and Serialise writes only '\n', so a rewritten
        // file has LF line ends throughout.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        IniEntry kept{std::string(), std::string(), line, false};
        size_t pos = 0;
        while (pos < line.size() && IsBlank(line[pos]))
            ++pos;
        if (pos == line.size() || line[pos] == ';' || line[pos] == '#')
        {
            current->entries.push_back(kept);
            continue;
        }
        if (line[pos] == '[')
        {
            const size_t close = line.find_last_of(']');
            // The name runs up to the last ']' on the line; with none after the '[', the rest of
            // the line is the name.
            const std::string name = close == std::string::npos || close < pos
                                         ? line.substr(pos + 1)
                                         : line.substr(pos + 1, close - pos - 1);
            doc.push_back({name, true, line, {}});
            current = &doc.back();
            continue;
        }
        std::string key;
        // Example: the line  "a b" = "x\ny"  gives key "a b" and a value of x, a line end and y. A
        // quoted key not followed by '=' is kept as a plain line.
        if (line[pos] == '"')
        {
            key = Unquote(line, pos);
            while (pos < line.size() && IsBlank(line[pos]))
                ++pos;
            if (pos == line.size() || line[pos] != '=')
            {
                current->entries.push_back(kept);
                continue;
            }
        }
        else
        {
            const size_t eq = line.find('=', pos);
            if (eq == std::string::npos)
            {
                current->entries.push_back(kept);
                continue;
            }
            // For an unquoted key, the first '=' ends the key and the blanks around it are
            // dropped: " k = v " gives key "k" and value "v".
            key = TrimBlanks(line.substr(pos, eq - pos));
            pos = eq;
        }
        ++pos; // past '='
        while (pos < line.size() && IsBlank(line[pos]))
            ++pos;
        std::string value =
            pos < line.size() && line[pos] == '"' ? Unquote(line, pos) : TrimBlanks(line.substr(pos));
        // Entries before any section belong to none and are only kept.
        current->entries.push_back({key, value, line, current->hasHeader});
    }
    return doc;
}

QByteArray Serialise(const IniDocument& doc)
{
    std::string out = doc.bom ? "\xEF\xBB\xBF" : "";
    for (const IniSection& section : doc)
    {
        if (section.hasHeader)
            out += (section.rawHeader.empty() ? '[' + section.name + ']' : section.rawHeader) + '\n';
        for (const IniEntry& e : section.entries)
        {
            if (!e.isEntry || !e.raw.empty())
                out += e.raw + '\n';
            else
                out += Encode(e.key, true) + '=' + Encode(e.value, false) + '\n';
        }
    }
    return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
}

// A new section goes at the end, a blank line apart from what is there.
IniSection& AddSection(IniDocument& doc, const char* name)
{
    IniSection& last = doc.back();
    // Adds a blank separator unless the last section already ends in a blank line, or it is the
    // empty leading section of an empty file. For an empty file, adding section S with k=v writes
    // "[S]" then "k=v" with no blank line before.
    if (!(last.entries.empty() ? !last.hasHeader : IsBlankLine(last.entries.back())))
        last.entries.push_back({std::string(), std::string(), std::string(), false});
    doc.push_back({name, true, std::string(), {}});
    return doc.back();
}

// A new entry goes after the section's last line that is not blank, so that the blank line
// before the next section stays where it was.
void AddEntry(IniSection& section, const char* key, const char* value)
{
    size_t at = section.entries.size();
    while (at > 0 && IsBlankLine(section.entries[at - 1]))
        --at;
    section.entries.insert(section.entries.begin() + static_cast<std::ptrdiff_t>(at), {key, value, std::string(), true});
}

// False when the file exists but cannot be read: writing over it would lose its contents.
bool Load(const QString& path, IniDocument& doc)
{
    // The document always ends up with the leading headerless section, so a missing file behaves
    // like an empty one.
    doc = IniDocument();
    doc.push_back({std::string(), false, std::string(), {}});
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    doc = Parse(file.readAll());
    return true;
}

bool Save(const QString& path, const IniDocument& doc)
{
    const int slash = path.lastIndexOf('/');
    // Creates the profile's folder (such as the registry-key folder) before writing; a path with
    // no slash needs none.
    if (slash > 0 && !QDir().mkpath(path.left(slash)))
        return false;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves the old profile intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = Serialise(doc);
    if (file.write(bytes) != bytes.size())
    {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// A name usable as one file or folder name.
QString FileNamePart(const char* name)
{
    QString s = CString(name).ToQString();
    // Example: "a/b" becomes "a_b"; an empty name, "." or ".." becomes "_", so a name never climbs
    // out of the config folder or names it.
    s.replace('/', '_').replace('\\', '_');
    if (s.isEmpty() || s == "." || s == "..")
        s = "_";
    return s;
}

bool ValidName(const char* s)
{
    // Section names with line ends would break the header line, so writes reject them.
    return s && !std::strpbrk(s, "\r\n");
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
} // namespace

// ---------------------------------------------------------------------------------------
// CWinApp
// ---------------------------------------------------------------------------------------

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    const std::string exe = ExecutableName();
    m_pszExeName = Duplicate(exe.c_str());
    m_pszAppName = Duplicate(lpszAppName ? lpszAppName : exe.c_str());
    // The default profile is "<app name>.ini"; GetProfilePath uses this name directly when no
    // registry key is set.
    m_pszProfileName = Duplicate((std::string(m_pszAppName) + ".ini").c_str());
    m_nThreadID = GetCurrentThreadId();
    g_app = this;
}

CWinApp::~CWinApp()
{
    for (POSITION pos = m_templateList.GetHeadPosition(); pos;)
        delete m_templateList.GetNext(pos);
    m_templateList.RemoveAll();
    CWinApp* self = this;
    // Cleared only if this object is still the published application, so destroying an older one
    // does not hide a newer one.
    g_app.compare_exchange_strong(self, nullptr);
    for (LPCTSTR* p :
         {&m_pszAppName, &m_pszExeName, &m_pszRegistryKey, &m_pszProfileName, &m_pszHelpFilePath})
    {
        // All five strings came from strdup through Duplicate or Replace, hence free.
        free(const_cast<char*>(*p));
        *p = nullptr;
    }
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    m_msgCur = MSG{};
    // The Qt event loop runs only when there is a main window and a Qt application; otherwise
    // wParam stays 0 and ExitInstance returns 0.
    if (m_pMainWnd && QCoreApplication::instance())
        m_msgCur.wParam = static_cast<WPARAM>(QCoreApplication::exec());
    return ExitInstance();
}

int CWinApp::ExitInstance()
{
    return static_cast<int>(m_msgCur.wParam);
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    std::lock_guard<std::mutex> guard(ProfileLock());
    Replace(m_pszRegistryKey, lpszRegistryKey);
    // After a registry key is set, the profile name becomes the plain app name, and GetProfilePath
    // adds ".ini" inside the key's folder.
    Replace(m_pszProfileName, m_pszAppName);
}

QString CWinApp::GetProfilePath() const
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Example: key "Key" and app "App" give <config>/Key/App.ini; with no key the constructor's
    // profile name gives <config>/App.ini.
    if (m_pszRegistryKey && *m_pszRegistryKey)
    {
        const char* profile = m_pszProfileName ? m_pszProfileName : m_pszAppName;
        return config + '/' + FileNamePart(m_pszRegistryKey) + '/' + FileNamePart(profile) + ".ini";
    }
    if (m_pszProfileName && *m_pszProfileName)
        return config + '/' + FileNamePart(m_pszProfileName);
    return config + '/' + FileNamePart(m_pszAppName) + ".ini";
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    const CString text = GetProfileString(lpszSection, lpszEntry, nullptr);
    const char* s = text.GetString();
    while (IsBlank(*s))
        ++s;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(s, &end, 10);
    // Accepts -2147483648 through 4294967295. Negative values wrap through uint32_t, so "-1" reads
    // as 0xFFFFFFFF. Text with no digits, "4294967296" or a missing entry gives nDefault. Trailing
    // text after the digits is ignored, so "12px" reads as 12.
    if (end == s || errno == ERANGE || value < INT_MIN || value > UINT_MAX)
        return static_cast<UINT>(nDefault);
    return static_cast<UINT>(static_cast<uint32_t>(value));
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    CString text;
    text.Format("%d", nValue);
    return WriteProfileString(lpszSection, lpszEntry, text);
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    if (!lpszSection || !lpszEntry)
        return CString(lpszDefault);
    // The lock covers path lookup and loading together, since SetRegistryKey changes the path
    // under the same lock.
    std::lock_guard<std::mutex> guard(ProfileLock());
    IniDocument doc;
    // An unreadable file reads as if the entry were missing.
    if (!Load(GetProfilePath(), doc))
        return CString(lpszDefault);
    IniEntry* entry = FindEntry(doc, lpszSection, lpszEntry);
    return entry ? CString(entry->value) : CString(lpszDefault);
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    // A null entry removes the whole section and a null value removes one entry, but an empty
    // entry name is refused.
    if (!ValidName(lpszSection) || (lpszEntry && !*lpszEntry))
        return FALSE;
    std::lock_guard<std::mutex> guard(ProfileLock());
    const QString path = GetProfilePath();
    IniDocument doc;
    if (!Load(path, doc))
        return FALSE;
    if (!lpszEntry)
    {
        const size_t before = doc.size();
        // Removes every section of that name, not just the first, so the section stays gone when
        // the file is read again.
        doc.erase(std::remove_if(doc.begin(), doc.end(),
                                 [&](const IniSection& s) { return s.hasHeader && SameName(s.name, lpszSection); }),
                  doc.end());
        // Nothing matched, so nothing is written and the file stays untouched.
        if (doc.size() == before)
            return TRUE;
        return Save(path, doc) ? TRUE : FALSE;
    }
    IniSection* holder = nullptr;
    IniEntry* entry = FindEntry(doc, lpszSection, lpszEntry, &holder);
    if (!lpszValue)
    {
        if (!entry)
            return TRUE;
        // Only the first matching entry goes; a later duplicate of the same key then becomes the
        // one that is read.
        holder->entries.erase(holder->entries.begin() + (entry - holder->entries.data()));
        return Save(path, doc) ? TRUE : FALSE;
    }
    // An unchanged value skips the write, so the file and its timestamp stay as they are.
    if (entry && entry->value == lpszValue)
        return TRUE;
    if (entry)
    {
        entry->value = lpszValue;
        // Clearing raw makes Serialise re-encode this line, while every other line keeps its
        // original text.
        entry->raw.clear();
    }
    else
    {
        IniSection* section = FindSection(doc, lpszSection);
        // The entry goes into the first section of that name, or into a new section appended at
        // the end.
        AddEntry(section ? *section : AddSection(doc, lpszSection), lpszEntry, lpszValue);
    }
    return Save(path, doc) ? TRUE : FALSE;
}

BOOL CWinApp::DeleteProfileTree(LPCTSTR lpszSection)
{
    if (!ValidName(lpszSection))
        return FALSE;
    std::lock_guard<std::mutex> guard(ProfileLock());
    const QString path = GetProfilePath();
    IniDocument doc;
    if (!Load(path, doc))
        return FALSE;
    // Subsections are written as "name\child": deleting "Recent" also removes "recent\Files"
    // (names are compared without case), but not "RecentX".
    const std::string prefix = std::string(lpszSection) + "\\";
    const size_t before = doc.size();
    doc.erase(std::remove_if(doc.begin(), doc.end(),
                             [&](const IniSection& s) {
                                 return !s.hasHeader ? false : SameName(s.name, lpszSection) ||
                                        (s.name.size() > prefix.size() &&
                                         SameName(s.name.substr(0, prefix.size()), prefix.c_str()));
                             }),
              doc.end());
    if (doc.size() == before)
        return TRUE;
    return Save(path, doc) ? TRUE : FALSE;
}

BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    if (!ppData || !pBytes)
        return FALSE;
    *ppData = nullptr;
    *pBytes = 0;
    // A one-character default is odd-length and so can never be valid hex; it marks a missing
    // entry apart from an empty value, which gives TRUE with zero bytes.
    const CString sentinel("\x01");
    const CString text = GetProfileString(lpszSection, lpszEntry, sentinel);
    if (text == sentinel || text.GetLength() % 2 != 0)
        return FALSE;
    const UINT n = static_cast<UINT>(text.GetLength() / 2);
    std::vector<BYTE> bytes(n);
    for (UINT i = 0; i < n; ++i)
    {
        // Accepts either letter case; "0A1f" gives the two bytes 0x0A and 0x1F.
        const int hi = HexDigit(text[static_cast<int>(2 * i)]);
        const int lo = HexDigit(text[static_cast<int>(2 * i + 1)]);
        if (hi < 0 || lo < 0)
            return FALSE;
        bytes[i] = static_cast<BYTE>(hi * 16 + lo);
    }
    if (n > 0)
    {
        *ppData = new BYTE[n];
        std::memcpy(*ppData, bytes.data(), n);
    }
    *pBytes = n;
    return TRUE;
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    if (!pData && nBytes > 0)
        return FALSE;
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(2 * static_cast<size_t>(nBytes));
    for (UINT i = 0; i < nBytes; ++i)
    {
        // Written in upper case, two digits per byte, high nibble first; 0xAB becomes "AB".
        text += digits[pData[i] >> 4];
        text += digits[pData[i] & 0x0F];
    }
    return WriteProfileString(lpszSection, lpszEntry, text.c_str());
}

void CWinApp::RecordCommandLine(int argc, char** argv)
{
    m_strCmdLine.clear();
    for (int i = 1; i < argc && argv && argv[i]; ++i)
    {
        if (i > 1)
            m_strCmdLine += ' ';
        const std::string arg = argv[i];
        // Empty arguments and arguments with blanks are wrapped in double quotes so the joined
        // line can be split again; argv[0] is left out.
        if (arg.empty() || arg.find_first_of(" \t") != std::string::npos)
            m_strCmdLine += '"' + arg + '"';
        else
            m_strCmdLine += arg;
    }
    // Points into m_strCmdLine, so it stays valid only until the next call rewrites that string.
    m_lpCmdLine = m_strCmdLine.data();
}

// ---------------------------------------------------------------------------------------
// Free functions
// ---------------------------------------------------------------------------------------

CWinApp* AfxGetApp()
{
    return g_app.load();
}

CCmdTarget* AfxGetMainWnd()
{
    // The current thread's main window comes first; only a thread not known to the platform falls
    // back to the application's.
    if (CWinThread* thread = AfxGetThread())
        return thread->GetMainWnd();
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

LPCTSTR AfxGetAppName()
{
    CWinApp* app = AfxGetApp();
    return app && app->m_pszAppName ? app->m_pszAppName : "";
}

void AfxKeepCNumericLocale()
{
    std::setlocale(LC_NUMERIC, "C");
}

void AfxSetApplicationFactory(AFX_APPLICATION_FACTORY factory)
{
    Factory() = std::move(factory);
}

QCoreApplication* AfxInitProcess(int& argc, char** argv)
{
    if (!QCoreApplication::instance())
        g_ownedQtApp = Factory() ? Factory()(argc, argv) : new QCoreApplication(argc, argv);
    AfxSetCommandLine(argc, argv);
    if (CWinApp* app = AfxGetApp())
    {
        // AfxGetThread treats the application as current only on this thread, so the ID is taken
        // from the thread that goes on to run the loop.
        app->m_nThreadID = GetCurrentThreadId();
        app->RecordCommandLine(argc, argv);
    }
    // Comes after the Qt application exists, since creating it on Unix sets the C library locale
    // from the environment, which may change the decimal separator.
    AfxKeepCNumericLocale();
    // Qt's start leaves the upper vector state in use on processors with VAES (its plugin
    // look-up hashes its keys with 256-bit instructions), and painting does again later: the
    // program's numeric code would run several times slower behind it.
    AfxKeepUpperVectorStateClear();
    return QCoreApplication::instance();
}

void AfxTermProcess()
{
    // Deletes only a Qt application made by AfxInitProcess; one created by the caller is left to
    // the caller.
    delete g_ownedQtApp;
    g_ownedQtApp = nullptr;
}

int AfxWinMain(int& argc, char** argv)
{
    AfxInitProcess(argc, argv);
    CWinApp* app = AfxGetApp();
    int code = 1;
    // With no application the process exits with 1; when InitInstance fails, ExitInstance supplies
    // the code without running the loop.
    if (app)
        code = app->InitInstance() ? app->Run() : app->ExitInstance();
    AfxTermProcess();
    return code;
}
