#include "foundation/ConfigFile.h"

#include "foundation/Folders.h"
#include "foundation/SettingsRecord.h"
#include "foundation/SettingsText.h"
#include "foundation/TextFileReader.h"
#include "foundation/TextFunctions.h"
#include "platform/core/Exception.h"
#include "platform/core/FileApi.h"
#include "platform/core/Path.h"
#include "platform/core/WinApp.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QMetaObject>
#include <QString>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace
{
const char kEscCR[] = "\xAB"
                      "CR\xBB";
const char kEscLF[] = "\xAB"
                      "LF\xBB";
const char kEscComma[] = "\xAB"
                         "COMMA\xBB";
// A raw Ctrl-Z ends a text-mode file for every reader, so it would take every later line with it.
const char kEscCtrlZ[] = "\xAB"
                         "SUB\xBB";

const UINT kWriteFlags = CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite | CFile::typeText;
const UINT kReadFlags = CFile::modeRead | CFile::shareDenyWrite | CFile::typeText;

// A value as the sentences that tell a loss show the default kept in its place.
CString Signature(int value)
{
    return CConfigFile::HeldText(static_cast<long long>(value));
}

std::string LowerKey(const char* key)
{
    CString k(key);
    k.Trim();
    k.MakeLower();
    return k.str();
}
} // namespace

void CConfigFile::NoteValuesRead(const char* path, const std::vector<CKeyedSettings::ValueRead>& reads)
{
    CSettingsRecord::NoteValuesRead(path, reads);
}

CString CConfigFile::HeldText(double value)
{
    CString text;
    text.Format("%.17g", value);
    return text;
}

CString CConfigFile::HeldText(long long value)
{
    CString text;
    text.Format("%lld", value);
    return text;
}

bool CConfigFile::IsLost(const char* path, const char* key, int occurrence)
{
    return CSettingsRecord::IsLost(path, key, occurrence);
}

void CConfigFile::NoteValueTyped(const char* path, const char* key, int occurrence)
{
    CSettingsRecord::NoteValueTyped(path, key, occurrence);
}

void CConfigFile::ForgetLostValues()
{
    CSettingsRecord::ForgetLostValues();
}

bool CConfigFile::WroteNotSet(const char* key)
{
    if (key == nullptr)
        return false;
    const int occurrence = m_Written[LowerKey(key)]++;
    // Whatever the value: a writer holds a default in a lost value's place, and only the
    // user's word (NoteValueTyped) makes a value of it.
    if (m_strTarget.IsEmpty() || !CSettingsRecord::IsLost(m_strTarget, key, occurrence))
        return false;
    if (m_bTyped)
    {
        CSettingsRecord::NoteValueTyped(m_strTarget, key, occurrence);
        return false;
    }
    CString line;
    line.Format("%s =\n", key);
    WriteString(line);
    return true;
}

void CConfigFile::NoteRead(const char* key, bool lost)
{
    if (key == nullptr)
        return;
    CKeyedSettings::ValueRead read;
    read.key = key;
    for (const CKeyedSettings::ValueRead& before : m_Reads)
        if (before.key.CompareNoCase(key) == 0)
            ++read.occurrence;
    read.lost = lost;
    m_Reads.push_back(read);
}

void CConfigFile::NoteReads()
{
    if (!m_Reads.empty() && !m_bRefusedRead)
        NoteValuesRead(GetFilePath(), m_Reads);
    m_Reads.clear();
}

uint64_t CConfigFile::GetSettingsGeneration()
{
    return CSettingsRecord::GetGeneration();
}

void CConfigFile::NoteSettingsChanged()
{
    CSettingsRecord::NoteChanged();
}

CConfigFile::~CConfigFile()
{
    if (m_hFile == hFileNull)
        return;
    try
    {
        Close();
    }
    catch (CException* e)
    {
        e->Delete();
        Abort();
    }
}

BOOL CConfigFile::Open(const char* fileName, UINT openFlags, CFileException* error)
{
    m_strTarget.Empty();
    m_bEncodes = false;
    m_Encoding = CSettingsText::ENCODING_CP1252;
    m_Text.clear();
    m_bEndsInWritersCR = false;
    m_LineEnd = "\r\n";
    m_bLineEndOfFile = false;
    m_OpenRefusal.Empty();
    m_pReader.reset();
    const bool writesAnew = (openFlags & CFile::modeCreate) && !(openFlags & CFile::modeNoTruncate) &&
                            (openFlags & (CFile::modeWrite | CFile::modeReadWrite));
    m_nLine = 0;
    m_nCutLine = 0;
    m_bLastLost = false;
    m_bTyped = false;
    m_Reads.clear();
    m_Written.clear();
    m_Damage.RemoveAll();
    m_pLookup.reset();
    m_bRefusedRead = false;
    m_LookupLines.RemoveAll();
    m_LookupNumbers.clear();
    if (!writesAnew || !fileName || !*fileName)
    {
        if (!CStdioFile::Open(fileName, openFlags, error))
            return FALSE;
        if (!(openFlags & (CFile::modeWrite | CFile::modeReadWrite)))
            OpenText();
        return TRUE;
    }
    if (IsRefused(fileName))
    {
        if (error)
        {
            error->m_cause = CFileException::accessDenied;
            error->m_strFileName = fileName;
        }
        return FALSE;
    }
    // The file on the disk says what it came in, whoever read it and however; one that its
    // reader refuses as no text is kept as it stands: what a reader would not take (the lines
    // after a Ctrl-Z) may be the user's all the same.
    CTextFileReader before;
    const CTextFileReader::READ_RESULT found = before.Open(fileName);
    before.Close();
    if (found == CTextFileReader::TEXT_REFUSED && before.IsNoText())
    {
        m_OpenRefusal = before.GetRefusal();
        if (error)
        {
            error->m_cause = CFileException::accessDenied;
            error->m_strFileName = fileName;
        }
        return FALSE;
    }
    CString temporary(fileName);
    temporary += ".new~";
    if (!CStdioFile::Open(temporary, openFlags, error))
        return FALSE;
    m_strTarget = fileName;
    m_bEncodes = true;
    m_LineEnd = IsTextMode() ? "\r\n" : "\n";
    if (found == CTextFileReader::TEXT_READ)
    {
        m_Encoding = before.GetEncoding();
        m_LineEnd = before.GetLineEnd();
        m_bLineEndOfFile = true;
    }
    return TRUE;
}

void CConfigFile::Close()
{
    TellDamage();
    NoteReads();
    m_pReader.reset();
    const CString temporary = GetFilePath();
    const CString target = m_strTarget;
    m_strTarget.Empty();
    try
    {
        if (m_bEncodes)
            WriteEncodedText();
        CStdioFile::Close(); // throws when the data did not reach the disk: the old file stays
    }
    catch (CException*)
    {
        // The half-written copy is of no use to anyone, and no later Abort knows its name.
        if (!target.IsEmpty())
            DeleteFileA(temporary);
        throw;
    }
    if (!target.IsEmpty() && !MoveFileExA(temporary, target, MOVEFILE_REPLACE_EXISTING))
    {
        DeleteFileA(temporary);
        AfxThrowFileException(CFileException::accessDenied, static_cast<LONG>(GetLastError()), target);
    }
    if (!target.IsEmpty())
        NoteSettingsChanged();
}

void CConfigFile::Abort()
{
    TellDamage();
    NoteReads();
    const CString temporary = GetFilePath();
    const bool discard = !m_strTarget.IsEmpty();
    m_strTarget.Empty();
    m_Text.clear();
    m_pReader.reset();
    CStdioFile::Abort();
    if (discard)
        DeleteFileA(temporary);
}

void CConfigFile::SetFilePath(const char* path)
{
    if (!path || !*path)
        AfxThrowInvalidArgException();
    CStdioFile::SetFilePath(path);
}

void CConfigFile::WriteString(const char* text)
{
    if (!m_bEncodes || !text)
    {
        CStdioFile::WriteString(text);
        return;
    }
    // Gathered and encoded whole at Close: a line at a time, a large file's half a million lines
    // would each be checked, encoded and copied on their own. Each '\n' becomes the file's line
    // end as it comes. A writer that ends its line with CR LF itself ends it as the file does all
    // the same; in a new file written in binary mode its CR LF is the line end it asked for.
    const bool ownEnd = m_bLineEndOfFile || IsTextMode();
    for (const char* from = text;;)
    {
        const char* end = std::strchr(from, '\n');
        if (end == nullptr)
        {
            m_Text += from;
            m_bEndsInWritersCR = *from != '\0' ? m_Text.back() == '\r' : m_bEndsInWritersCR;
            return;
        }
        m_Text.append(from, static_cast<size_t>(end - from));
        if (ownEnd && (end > from ? end[-1] == '\r' : m_bEndsInWritersCR))
            m_Text.pop_back();
        m_Text += m_LineEnd;
        m_bEndsInWritersCR = false;
        from = end + 1;
    }
}

void CConfigFile::WriteEncodedText()
{
    std::string text;
    text.swap(m_Text);
    // A letter Windows-1252 lacks makes the file UTF-8 with its mark; so do Windows-1252 bytes
    // that a reader would take for UTF-8 (what made the file Windows-1252 was a line not written
    // again), so that the next read takes the letters this one did.
    if (m_Encoding == CSettingsText::ENCODING_CP1252 &&
        (!CSettingsText::Fits(text, m_Encoding) ||
         (CTextFileReader::AnyAboveAscii(text.data(), text.size()) &&
          WouldReadAsUtf8(CSettingsText::Encode(text, m_Encoding)))))
        m_Encoding = CSettingsText::ENCODING_UTF8_MARKED;
    WriteRaw(CSettingsText::Mark(m_Encoding));
    WriteRaw(CSettingsText::Encode(std::move(text), m_Encoding));
}

bool CConfigFile::WouldReadAsUtf8(const std::string& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    return CTextFileReader::StillText(utf8,
                                      QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()))) &&
           CTextFileReader::EndsWhole(utf8);
}

void CConfigFile::WriteRaw(const std::string& bytes)
{
    if (bytes.empty())
        return;
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_pStream) != bytes.size())
    {
        const int cause = errno != 0 ? errno : EIO;
        std::clearerr(m_pStream);
        const DWORD win32 = Win32ErrorFromErrno(cause);
        AfxThrowFileException(FileExceptionCauseFromWin32(win32), static_cast<LONG>(win32), GetFilePath());
    }
}

BOOL CConfigFile::ReadString(CString& line)
{
    if (m_pLookup)
        return m_pLookup->NextUntakenLine(line) ? TRUE : FALSE;
    if (!m_pReader)
        return CStdioFile::ReadString(line);
    return NextFileLine(line, SIZE_MAX) ? TRUE : FALSE;
}

CString CConfigFile::GetSettingsFileName(const char* name, const char* extension)
{
    CString title(name);
    title.Replace(' ', '_');
    CString path;
    path.Format("%s%s.%s", GetSettingsFolder().GetString(), title.GetString(),
                (extension && *extension) ? extension : "INI");
    return path;
}

CString CConfigFile::MakeFileName(const char* folder, const char* name, const char* extension)
{
    const char* ext = (extension && *extension) ? extension : "INI";
    CString path;
    if (folder)
        path.Format("%s%s.%s", folder, name ? name : "", ext);
    else
        path.Format("%s.%s", name ? name : "", ext);
    return path;
}

bool CConfigFile::OpenForWrite(const char* folder, const char* name, const char* extension)
{
    return Open(MakeFileName(folder, name, extension), kWriteFlags) != FALSE;
}

bool CConfigFile::OpenForRead(const char* name, const char* extension)
{
    return Open(GetSettingsFileName(name, extension), kReadFlags) != FALSE;
}

namespace
{
// The last write of this thread that failed: a user's save is told with its reason on the thread
// that made it, whichever saver wrote the file.
thread_local CString t_failedPath;
thread_local CString t_failureReason;

void RememberWrite(const char* path, const CException* failure)
{
    if (failure == nullptr)
    {
        if (t_failedPath == (path ? path : ""))
        {
            t_failedPath.Empty();
            t_failureReason.Empty();
        }
        return;
    }
    t_failedPath = path ? path : "";
    // The cause alone: the message that tells it names the file already.
    if (const auto* fileError = dynamic_cast<const CFileException*>(failure))
        t_failureReason = CFileException(fileError->m_cause).GetMessage();
    else
        t_failureReason = failure->GetMessage();
}
} // namespace

bool CConfigFile::WriteWhole(const char* path, UINT openFlags, const std::function<void(CConfigFile&)>& write)
{
    CConfigFile file;
    CFileException openError;
    if (!file.Open(path, openFlags, &openError))
    {
        RememberWrite(path, &openError);
        CString why;
        if (IsRefused(path, &why))
            t_failureReason = why + ". It is kept as it stands; correct or remove it to save here again.";
        else if (!file.m_OpenRefusal.IsEmpty())
            t_failureReason =
                file.m_OpenRefusal + " It is kept as it stands; correct or remove it to save here again.";
        return false;
    }
    try
    {
        write(file);
        file.Close();
    }
    catch (CException* e)
    {
        RememberWrite(path, e);
        e->Delete();
        file.Abort();
        return false;
    }
    RememberWrite(path, nullptr);
    CSettingsRecord::NoteWritten(path);
    return true;
}

CString CConfigFile::WriteFailureReason(const char* path)
{
    return t_failedPath == (path ? path : "") ? t_failureReason : CString();
}

bool CConfigFile::WriteSettingsFile(const char* name, const std::function<void(CConfigFile&)>& write,
                                    const char* extension)
{
    CConfigFile file;
    return WriteWhole(file.GetSettingsFileName(name, extension), kWriteFlags, write);
}

bool CConfigFile::ReadSettingsFile(const char* name, const std::function<void(CConfigFile&)>& read,
                                   const char* extension)
{
    CConfigFile names;
    return ReadWhole(names.GetSettingsFileName(name, extension), kReadFlags, read);
}

bool CConfigFile::ReadWhole(const char* path, UINT openFlags, const std::function<void(CConfigFile&)>& read)
{
    CConfigFile file;
    if (!file.Open(path, openFlags))
        return false;
    try
    {
        read(file);
    }
    catch (CException* e)
    {
        e->Delete();
    }
    file.Abort();
    return true;
}

void CConfigFile::WriteInt(const char* key, int value)
{
    if (WroteNotSet(key))
        return;
    CString line;
    line.Format("%s = %d\n", key, value);
    WriteString(line);
}

void CConfigFile::WriteUnsigned(const char* key, unsigned value)
{
    if (WroteNotSet(key))
        return;
    CString line;
    line.Format("%s = %u\n", key, value);
    WriteString(line);
}

void CConfigFile::WriteBool(const char* key, bool value)
{
    if (WroteNotSet(key))
        return;
    CString line;
    line.Format(value ? "%s = 1\n" : "%s = 0\n", key);
    WriteString(line);
}

void CConfigFile::WriteDouble(const char* key, double value, int decimals)
{
    if (WroteNotSet(key))
        return;
    CString line;
    line.Format("%s = %.*lf\n", key, decimals, value);
    WriteString(line);
}

void CConfigFile::WritePen(const char* key, const tagPen& pen)
{
    if (WroteNotSet(key))
        return;
    CString line;
    line.Format("%s = %u, %d, %d, %d\n", key, pen.Colour, pen.nStyle, pen.nThickness, pen.nFill);
    WriteString(line);
}

CString CConfigFile::EscapeText(const char* value)
{
    CString text(value);
    text.Replace("\r", kEscCR);
    text.Replace("\n", kEscLF);
    text.Replace(",", kEscComma);
    text.Replace("\x1A", kEscCtrlZ);
    return text;
}

CString CConfigFile::UnescapeText(const char* value)
{
    CString text(value);
    text.Replace(kEscCR, "\r");
    text.Replace(kEscLF, "\n");
    text.Replace(kEscComma, ",");
    text.Replace(kEscCtrlZ, "\x1A");
    return text;
}

void CConfigFile::WriteText(const char* key, const char* value)
{
    if (WroteNotSet(key))
        return;
    CString line;
    line.Format("%s = %s\n", key, EscapeText(value).GetString());
    WriteString(line);
}

void CConfigFile::WriteSection(const char* section, const CStringArray& entries)
{
    CString line;
    line.Format("[%s]\n", section ? section : "");
    WriteString(line);
    // Not formatted a line at a time: a network's section holds a quarter of a million.
    for (INT_PTR i = 0; i < entries.GetSize(); ++i)
    {
        WriteString(entries[i]);
        WriteString("\n");
    }
}

void CConfigFile::WriteOutlineFile(const char* path)
{
    WriteText("Outline File", path);
}

void CConfigFile::WriteNotSet(const char* key)
{
    if (key != nullptr)
        ++m_Written[LowerKey(key)];
    CString line;
    line.Format("%s =\n", key ? key : "");
    WriteString(line);
}

BOOL CConfigFile::ReadSettingsLine(CString& line, bool* tooLong)
{
    if (m_pLookup)
    {
        if (tooLong)
            *tooLong = false;
        return m_pLookup->NextUntakenLine(line) ? TRUE : FALSE;
    }
    return NextFileLine(line, kMaxLineLength, tooLong) ? TRUE : FALSE;
}

void CConfigFile::OpenText()
{
    // The file is looked at whole before the first value is read: a value taken from the lines
    // before a NUL would be a value of a file that is no settings file at all. One that is no
    // text holds nothing to read, is told, and is never written over.
    m_pReader = std::make_unique<CTextFileReader>();
    if (m_pReader->Open(GetFilePath()) == CTextFileReader::TEXT_READ)
    {
        m_nCutLine = m_pReader->GetCutLine();
        return;
    }
    const CString why = m_pReader->GetRefusal();
    m_pReader.reset();
    NoteRefused(GetFilePath(), why.Left(why.GetLength() - 1));
    m_bRefusedRead = true;
    m_pLookup = std::make_unique<CKeyedSettings>(GetFilePath(), m_LookupLines, CKeyedSettings::KEYS_CHECKED,
                                                 &m_LookupNumbers);
}

bool CConfigFile::NextFileLine(CString& line, size_t maxLength, bool* tooLong)
{
    if (tooLong)
        *tooLong = false;
    std::string text;
    if (!m_pReader || !m_pReader->ReadLine(text, maxLength, tooLong))
        return false;
    line = CString(std::move(text));
    return true;
}

void CConfigFile::StartLookup(const CString& line)
{
    m_LookupLines.RemoveAll();
    m_LookupNumbers.clear();
    m_LookupLines.Add(line);
    m_LookupNumbers.push_back(m_nLine);
    CString next;
    bool tooLong = false;
    int number = m_nLine;
    while (NextFileLine(next, kMaxLineLength, &tooLong))
    {
        ++number;
        if (tooLong)
            continue; // read as damaged: no key of ours is that long
        m_LookupLines.Add(next);
        m_LookupNumbers.push_back(number);
    }
    m_pLookup = std::make_unique<CKeyedSettings>(GetFilePath(), m_LookupLines, CKeyedSettings::KEYS_CHECKED,
                                                 &m_LookupNumbers);
    m_pLookup->SetCutLine(m_nCutLine);
}

bool CConfigFile::NextValue(const char* key, CString& value)
{
    m_bLastLost = false;
    if (!m_pLookup)
    {
        CString line;
        bool tooLong = false;
        for (;;)
        {
            // A file shorter than its reader (one of an older version) keeps the defaults of the
            // values it never held, silently as ever.
            if (!NextFileLine(line, kMaxLineLength, &tooLong))
                return false;
            ++m_nLine;
            if (tooLong)
            {
                m_bLastLost = key != nullptr;
                if (m_bLastLost)
                {
                    CString sentence;
                    sentence.Format("%s, line %d, \"%s\": the line is longer than any setting; its default is "
                                    "used instead.",
                                    GetFilePath().GetString(), m_nLine, key);
                    m_Damage.Add(sentence);
                }
                return false;
            }
            if (!CString(line).Trim().IsEmpty())
                break;
        }
        // A file of another program whose keys are nobody's to know, or one whose keys are the
        // values' own names: the line's value, whatever its key.
        if (key == nullptr)
            return ValueAfterEquals(line, value);
        CString wanted(key);
        wanted.Trim();
        CString found;
        const bool equals = KeyOfLine(line, found);
        if (!equals)
            found = CString(line).Trim();
        if (found.CompareNoCase(wanted) == 0)
        {
            if (equals && m_nLine == m_nCutLine)
            {
                m_bLastLost = true;
                CString sentence;
                CString held;
                ValueAfterEquals(line, held);
                sentence.Format("%s, line %d, \"%s\": the file ends inside this line, which was cut short after "
                                "\"%s\"; its default is used instead.",
                                GetFilePath().GetString(), m_nLine, wanted.GetString(), held.Trim().GetString());
                m_Damage.Add(sentence);
                return false;
            }
            if (equals)
                return ValueAfterEquals(line, value);
            m_bLastLost = true;
            CString sentence;
            sentence.Format("%s, line %d, \"%s\": the line holds the key without '=' and a value; its default "
                            "is used instead.",
                            GetFilePath().GetString(), m_nLine, wanted.GetString());
            m_Damage.Add(sentence);
            return false;
        }
        StartLookup(line);
    }
    if (key == nullptr)
    {
        CString line;
        return m_pLookup->NextUntakenLine(line) && ValueAfterEquals(line, value);
    }
    const INT_PTR before = m_pLookup->GetProblems().GetSize();
    const bool took = m_pLookup->RawValue(key, value);
    if (!m_bRefusedRead)
        for (INT_PTR i = before; i < m_pLookup->GetProblems().GetSize(); ++i)
            m_Damage.Add(m_pLookup->GetProblems()[i]);
    m_bLastLost = !took && !m_bRefusedRead;
    return took;
}

void CConfigFile::DamagedValue(const char* key, const CString& text, const char* rule, const CString& kept)
{
    m_bLastLost = true;
    CString shown(text);
    shown.Trim();
    if (shown.GetLength() > 40)
        shown = shown.Left(40) + "...";
    CString why;
    if (shown.IsEmpty())
        why.Format("the line holds no value after '=': it is not set; %s is used instead.", kept.GetString());
    else
        why.Format("\"%s\" %s; %s is used instead.", shown.GetString(), rule, kept.GetString());
    if (m_pLookup)
    {
        const INT_PTR before = m_pLookup->GetProblems().GetSize();
        m_pLookup->Refuse(key, why);
        if (!m_bRefusedRead)
            for (INT_PTR i = before; i < m_pLookup->GetProblems().GetSize(); ++i)
                m_Damage.Add(m_pLookup->GetProblems()[i]);
        return;
    }
    CString sentence;
    sentence.Format("%s, line %d, \"%s\": %s", GetFilePath().GetString(), m_nLine, key, why.GetString());
    m_Damage.Add(sentence);
}

void CConfigFile::TellDamage()
{
    if (m_Damage.GetSize() == 0)
        return;
    CString told;
    for (INT_PTR i = 0; i < m_Damage.GetSize(); ++i)
        told += (i > 0 ? "\n" : "") + m_Damage[i];
    m_Damage.RemoveAll();
    NoteDamaged(GetFilePath(), told);
}

bool CConfigFile::KeyOfLine(const CString& line, CString& key)
{
    const int eq = line.Find('=');
    if (eq < 0)
        return false;
    key = line.Left(eq);
    key.Trim();
    return true;
}

bool CConfigFile::ValueAfterEquals(const CString& line, CString& value)
{
    const int eq = line.Find('=');
    if (eq < 0)
        return false;
    value = line.Mid(eq + 1);
    return true;
}

int CConfigFile::ReadInt(const char* key, int defaultValue)
{
    CString value;
    long long number = 0;
    if (NextValue(key, value))
    {
        // Up to 2^32 - 1: a colour written unsigned is read back as its int of the same bits.
        if (ParseWholeInteger(value, number) && number >= INT_MIN && number <= static_cast<long long>(UINT32_MAX))
        {
            NoteRead(key, false);
            return static_cast<int>(static_cast<uint32_t>(number));
        }
        DamagedValue(key, value, "is no whole number of 32 bits", Signature(defaultValue));
    }
    NoteRead(key, m_bLastLost);
    return defaultValue;
}

int16_t CConfigFile::ReadShort(const char* key, int16_t defaultValue)
{
    CString value;
    long long number = 0;
    if (NextValue(key, value))
    {
        // Any whole number of 32 bits keeps its low 16 bits, as the stored files were read.
        if (ParseWholeInteger(value, number) && number >= INT_MIN && number <= static_cast<long long>(UINT32_MAX))
        {
            NoteRead(key, false);
            return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(number)));
        }
        DamagedValue(key, value, "is no whole number of 32 bits", Signature(defaultValue));
    }
    NoteRead(key, m_bLastLost);
    return defaultValue;
}

int CConfigFile::ReadIntOr600(const char* key)
{
    constexpr int kDefault = 600;
    CString value;
    double number = 0.0;
    if (NextValue(key, value))
    {
        // Converting a double beyond int's range is undefined, so such a value is no value.
        if (ParseWholeNumber(value, number) && number > static_cast<double>(INT_MIN) - 1.0 &&
            number < static_cast<double>(INT_MAX) + 1.0)
        {
            NoteRead(key, false);
            return static_cast<int>(number);
        }
        DamagedValue(key, value, "is no number within an int", Signature(kDefault));
    }
    NoteRead(key, m_bLastLost);
    return kDefault;
}

double CConfigFile::ReadDouble(const char* key, double defaultValue)
{
    CString value;
    double number = 0.0;
    if (NextValue(key, value))
    {
        if (ParseWholeNumber(value, number))
        {
            NoteRead(key, false);
            return number;
        }
        CString kept;
        kept.Format("%g", defaultValue);
        DamagedValue(key, value, "is no number", kept);
    }
    NoteRead(key, m_bLastLost);
    return defaultValue;
}

bool CConfigFile::ReadBool(const char* key, bool defaultValue)
{
    CString value;
    long long number = 0;
    if (NextValue(key, value))
    {
        if (ParseWholeInteger(value, number))
        {
            NoteRead(key, false);
            return number != 0;
        }
        DamagedValue(key, value, "is no whole number", defaultValue ? "1" : "0");
    }
    NoteRead(key, m_bLastLost);
    return defaultValue;
}

void CConfigFile::WriteChar(const char* key, char value)
{
    if (WroteNotSet(key))
        return;
    CString line;
    line.Format("%s = %c\n", key, value);
    WriteString(line);
}

char CConfigFile::ReadChar(const char* key, char defaultValue)
{
    CString value;
    if (NextValue(key, value))
    {
        value.TrimLeft();
        if (!value.IsEmpty())
        {
            NoteRead(key, false);
            return value[0];
        }
        DamagedValue(key, value, "holds no character", CString(defaultValue, 1));
    }
    NoteRead(key, m_bLastLost);
    return defaultValue;
}

CString CConfigFile::ReadText(const char* key, const char* defaultValue)
{
    CString value;
    const CString held(defaultValue);
    if (NextValue(key, value))
    {
        // Nothing at all after '=' is a value written back not set; an empty text is "<key> = ".
        if (!value.IsEmpty() || key == nullptr)
        {
            NoteRead(key, false);
            if (!value.IsEmpty() && value[0] == ' ')
                value = value.Mid(1);
            return UnescapeText(value);
        }
        DamagedValue(key, value, "holds no value after '='", held.IsEmpty() ? CString("its default") : held);
    }
    NoteRead(key, m_bLastLost);
    return held;
}

tagPen CConfigFile::ReadPen(const char* key, const tagPen& defaultValue)
{
    CString value;
    if (NextValue(key, value))
    {
        // "<colour>, <style>, <thickness>, <fill>": the colour a whole number of 32 bits (a
        // negative one as its two's complement, as the stored files hold it), each other field a
        // 16-bit one; a pen missing its last fields keeps their defaults.
        tagPen pen = defaultValue;
        CStringArray fields;
        int from = 0;
        for (int comma = value.Find(','); comma >= 0; comma = value.Find(',', from))
        {
            fields.Add(value.Mid(from, comma - from));
            from = comma + 1;
        }
        fields.Add(value.Mid(from));
        bool whole = fields.GetSize() <= 4;
        int16_t* shorts[3] = {&pen.nStyle, &pen.nThickness, &pen.nFill};
        for (INT_PTR i = 0; i < fields.GetSize() && whole; ++i)
        {
            long long number = 0;
            whole = ParseWholeInteger(fields[i], number);
            if (whole && i == 0)
            {
                whole = number >= INT32_MIN && number <= static_cast<long long>(UINT32_MAX);
                pen.Colour = static_cast<uint32_t>(number);
            }
            else if (whole)
            {
                whole = number >= INT16_MIN && number <= INT16_MAX;
                *shorts[i - 1] = static_cast<int16_t>(number);
            }
        }
        if (whole)
        {
            NoteRead(key, false);
            return pen;
        }
        DamagedValue(key, value, "is no pen (colour, style, thickness, fill)", "its default");
    }
    NoteRead(key, m_bLastLost);
    return defaultValue;
}

void CConfigFile::NoteRefused(const char* path, const CString& why)
{
    if (!path || !*path)
        return;
    CSettingsRecord::NoteRefused(path, why);
    CSettingsRecord::TellOnce(path, why,
                              why + ".\n\nThe file is kept as it stands and none of its settings are used: correct or "
                                    "remove it to save these settings again.");
}

void CConfigFile::NoteDamaged(const char* path, const CString& why)
{
    if (!path || !*path || why.IsEmpty())
        return;
    // Told once by what was lost, not by the value held in its place: a check of the file before
    // a save finds the same loss with the user's present value,
    // and by the key lost, not by how: a value written back not set is found so at the next load.
    CStringArray lines;
    CSettingsText::SplitLines(why, lines);
    CString lost;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
    {
        CString line = lines[i];
        const int quote = line.Find('"');
        const int keyEnd = quote >= 0 ? line.Find("\": ", quote + 1) : -1;
        if (keyEnd > 0)
            line = line.Mid(quote, keyEnd + 1 - quote);
        lost += line + "\n";
    }
    CSettingsRecord::TellOnce(path, lost,
                              why + "\n\nEvery other setting of the file is read from its own line. A setting lost is "
                                    "not set until it is given a value: saves write it with nothing after '='.");
}

bool CConfigFile::IsRefused(const char* path, CString* why)
{
    return CSettingsRecord::IsRefused(path, why);
}

void CConfigFile::SetTellRefusals(bool tell)
{
    CSettingsRecord::SetTelling(tell);
}

void CConfigFile::TellRefusalsWhileRunning(const CWinApp* program, CSettingsRecord::Teller teller)
{
    CSettingsRecord::SetTeller(std::move(teller));
    CSettingsRecord::TellWhileRunning(program);
}
