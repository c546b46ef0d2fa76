/*
 * Tests the file classes on the temporary drives. CFile covers binary access, open failures,
 * status, rename and remove; CStdioFile covers line reading and writing in text and binary mode;
 * CMemFile covers growable and fixed in-memory buffers; CFileFind covers listing and wildcard
 * matching. Raw and PutRaw read and write the underlying host files directly. FileCause turns a
 * thrown CFileException into its cause, so throwing calls can be checked like return values.
 * Failures are checked both as exception causes and as the Windows error that GetLastError
 * reports.
 */
#include "platform/core/File.h"
#include "platform/core/FileApi.h"
#include "platform/core/FileFind.h"
#include "platform/core/MemFile.h"
#include "platform/core/StdioFile.h"

#include "testsupport/TempDrives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace
{
// Returns "<missing>" for a file that cannot be opened, so expected contents never match by
// accident.
QByteArray Raw(const QString& linuxPath)
{
    QFile f(linuxPath);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

void PutRaw(const QString& linuxPath, const QByteArray& bytes)
{
    // Parent folders are created first, so a test can place a file in a folder that does not exist
    // yet.
    QDir().mkpath(QFileInfo(linuxPath).path());
    QFile f(linuxPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QString OnC(const char* relative)
{
    return TempDrives::Current()->OnC(relative);
}

// The cause of the CFileException that `body` throws, or -1.
int FileCause(const std::function<void()>& body, LONG* osError = nullptr)
{
    try
    {
        // Only CFileException pointers are caught; any other exception leaves this helper.
        body();
    }
    catch (CFileException* e)
    {
        const int cause = e->m_cause;
        if (osError)
            *osError = e->m_lOsError;
        // The exception is thrown by pointer, so Delete releases it once its fields are copied
        // out.
        e->Delete();
        return cause;
    }
    // -1 means the body returned without throwing.
    return -1;
}
} // namespace

// ---------------------------------------------------------------------------------------
// CFile
// ---------------------------------------------------------------------------------------

TEST(CFileTest, BinaryWriteReadSeekAndLength)
{
    CFile f;
    ASSERT_TRUE(f.Open("C:\\Data\\..\\raw.bin", 0x9001)); // create, write, binary
    // The ".." in the opened path is resolved before the path is stored, and the name and title
    // come from the resolved path.
    EXPECT_EQ(f.GetFilePath(), "C:\\raw.bin");
    EXPECT_EQ(f.GetFileName(), "raw.bin");
    EXPECT_EQ(f.GetFileTitle(), "raw");
    // In binary mode the bare "\n" and the "\r\n" are written as they are, 7 bytes in all.
    f.Write("ab\ncd\r\n", 7);
    EXPECT_EQ(f.GetLength(), 7u);
    f.Close();
    EXPECT_EQ(Raw(OnC("raw.bin")), QByteArray("ab\ncd\r\n"));

    ASSERT_TRUE(f.Open("C:\\RAW.BIN", CFile::modeReadWrite | CFile::shareDenyNone));
    // Three bytes back from the end of the 7-byte file is offset 4.
    EXPECT_EQ(f.Seek(-3, CFile::end), 4u);
    char buf[8] = {0};
    // Asking for 8 bytes returns only the 3 that are left.
    EXPECT_EQ(f.Read(buf, 8), 3u);
    EXPECT_EQ(std::string(buf, 3), "d\r\n");
    f.SeekToBegin();
    f.Write("AB", 2);
    EXPECT_EQ(f.GetPosition(), 2u);
    // "AB" was written over "ab", so cutting to 4 leaves "AB\nc".
    f.SetLength(4);
    EXPECT_EQ(f.SeekToEnd(), 4u);
    // From offset 4, moving back 5 would reach -1, so Seek throws badSeek.
    EXPECT_EQ(FileCause([&] { f.Seek(-5, CFile::current); }), CFileException::badSeek);
    f.Close();
    EXPECT_EQ(Raw(OnC("raw.bin")), QByteArray("AB\nc"));

    // modeNoTruncate keeps the contents; modeCreate alone empties the file.
    ASSERT_TRUE(f.Open("C:\\raw.bin", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite));
    EXPECT_EQ(f.GetLength(), 4u);
    f.Close();
    ASSERT_TRUE(f.Open("C:\\raw.bin", CFile::modeCreate | CFile::modeWrite));
    EXPECT_EQ(f.GetLength(), 0u);
}

TEST(CFileTest, OpenFailuresReportCauseAndWindowsError)
{
    PutRaw(OnC("locked.txt"), "x");
    ::chmod(QFile::encodeName(OnC("locked.txt")).constData(), 0444);
    QDir().mkpath(OnC("Folder"));

    struct Case
    {
        const char* path;
        UINT flags;
        int cause;
        LONG osError;
    };
    // A folder opened for reading and a read-only file opened for writing both give accessDenied;
    // a missing folder, a drive that was never added and an empty path all give badPath with
    // ERROR_PATH_NOT_FOUND.
    const Case cases[] = {
        {"C:\\missing.txt", CFile::modeRead, CFileException::fileNotFound, ERROR_FILE_NOT_FOUND},
        {"C:\\NoFolder\\a.txt", CFile::modeCreate | CFile::modeWrite, CFileException::badPath,
         ERROR_PATH_NOT_FOUND},
        {"D:\\a.txt", CFile::modeCreate | CFile::modeWrite, CFileException::badPath, ERROR_PATH_NOT_FOUND},
        {"", CFile::modeRead, CFileException::badPath, ERROR_PATH_NOT_FOUND},
        {"C:\\Folder", CFile::modeRead, CFileException::accessDenied, ERROR_ACCESS_DENIED},
        {"C:\\locked.txt", CFile::modeWrite, CFileException::accessDenied, ERROR_ACCESS_DENIED},
        {"C:\\locked.txt", CFile::modeCreate | CFile::modeWrite, CFileException::accessDenied,
         ERROR_ACCESS_DENIED},
    };
    for (const Case& c : cases)
    {
        CFile f;
        CFileException error;
        // Given an exception object, Open reports through it and returns FALSE instead of
        // throwing.
        EXPECT_FALSE(f.Open(c.path, c.flags, &error)) << c.path;
        EXPECT_EQ(error.m_cause, c.cause) << c.path;
        EXPECT_EQ(error.m_lOsError, c.osError) << c.path;
        // m_strFileName holds the path exactly as passed.
        EXPECT_EQ(error.m_strFileName, c.path);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(c.osError)) << c.path;
        // A failed Open leaves no handle behind.
        EXPECT_EQ(f.m_hFile, CFile::hFileNull);
    }
    // The refused create-and-write did not truncate the read-only file.
    EXPECT_EQ(Raw(OnC("locked.txt")), QByteArray("x"));

    // The constructor throws instead, and a read-only handle refuses writes.
    EXPECT_EQ(FileCause([] { CFile f("C:\\missing.txt", CFile::modeRead); }), CFileException::fileNotFound);
    // Opening the read-only file for reading succeeds; only the write is refused.
    CFile reader("C:\\locked.txt", CFile::modeRead);
    EXPECT_EQ(FileCause([&] { reader.Write("y", 1); }), CFileException::accessDenied);
}

// The open counter sees every road to a file, a failed open too, and nothing else: reading,
// status and folder calls leave it alone.
TEST(CFileTest, OpenCounterCountsEveryOpenAndOnlyOpens)
{
    PutRaw(OnC("counted.txt"), "line\n");
    struct Case
    {
        const char* what;
        std::function<void()> body;
        uint64_t opens;
    };
    // An ASSERT inside a lambda returns only from that lambda. The failed open counts 1, fopen_s
    // and _fsopen count one each, and status, attribute and folder calls count none.
    const std::vector<Case> cases = {
        {"CFile", [] { CFile f; ASSERT_TRUE(f.Open("C:\\counted.txt", CFile::modeRead)); }, 1},
        {"CStdioFile read to the end",
         [] {
             CStdioFile f;
             ASSERT_TRUE(f.Open("C:\\counted.txt", CFile::modeRead | CFile::typeText));
             CString line;
             while (f.ReadString(line))
             {
             }
         },
         1},
        {"a missing file", [] { CFile f; EXPECT_FALSE(f.Open("C:\\missing.txt", CFile::modeRead)); }, 1},
        {"fopen_s and _fsopen",
         [] {
             FILE* stream = nullptr;
             ASSERT_EQ(fopen_s(&stream, "C:\\counted.txt", "r"), 0);
             std::fclose(stream);
             stream = _fsopen("C:\\counted.txt", "rb", _SH_DENYNO);
             ASSERT_NE(stream, nullptr);
             std::fclose(stream);
         },
         2},
        {"status, attributes and folders",
         [] {
             CFileStatus status;
             EXPECT_TRUE(CFile::GetStatus("C:\\counted.txt", status));
             EXPECT_NE(GetFileAttributesA("C:\\counted.txt"), INVALID_FILE_ATTRIBUTES);
             EXPECT_TRUE(CreateDirectoryA("C:\\Counted", nullptr));
         },
         0},
    };
    for (const Case& c : cases)
    {
        // Only the change in the counter around each body is compared, so opens made earlier do
        // not matter.
        const uint64_t before = GetFileOpenCount();
        c.body();
        EXPECT_EQ(GetFileOpenCount() - before, c.opens) << c.what;
    }
}

TEST(CFileTest, StatusRemoveAndRename)
{
    PutRaw(OnC("a.txt"), "12345");
    CFileStatus status;
    // The lookup ignores case; the full name keeps the spelling as passed, with the drive letter
    // uppercased, so "c:\\A.TXT" becomes "C:\\A.TXT".
    ASSERT_TRUE(CFile::GetStatus("c:\\A.TXT", status));
    EXPECT_EQ(status.m_size, 5u);
    EXPECT_STREQ(status.m_szFullName, "C:\\A.TXT");
    // 0 means no attribute bits are set for the plain file.
    EXPECT_EQ(status.m_attribute, 0);
    // The file was just written, so its time lies within 5 seconds of now.
    EXPECT_LE(std::llabs(static_cast<long long>(status.m_mtime.GetTime() - time(nullptr))), 5);
    EXPECT_FALSE(CFile::GetStatus("C:\\none.txt", status));

    CFile::Rename("C:\\a.txt", "C:\\b.txt");
    EXPECT_TRUE(QFile::exists(OnC("b.txt")));
    LONG os = 0;
    // a.txt has already been renamed away, so a second rename throws fileNotFound with
    // ERROR_FILE_NOT_FOUND as its OS error.
    EXPECT_EQ(FileCause([] { CFile::Rename("C:\\a.txt", "C:\\c.txt"); }, &os), CFileException::fileNotFound);
    EXPECT_EQ(os, ERROR_FILE_NOT_FOUND);
    CFile::Remove("C:\\b.txt");
    EXPECT_FALSE(QFile::exists(OnC("b.txt")));
    EXPECT_EQ(FileCause([] { CFile::Remove("C:\\b.txt"); }), CFileException::fileNotFound);
}

// ---------------------------------------------------------------------------------------
// CStdioFile
// ---------------------------------------------------------------------------------------

TEST(CStdioFileTest, TextModeWritesCrLf)
{
    CStdioFile f;
    ASSERT_TRUE(f.Open("C:\\Angle_Settings.INI", 0x5021)); // create, write, deny write, text
    // Each "\n" reaches the disk as "\r\n"; text without a newline is written unchanged.
    f.WriteString("[Angles]\n");
    f.WriteString("Format = 2\n");
    f.WriteString("Tail without newline");
    f.Close();
    EXPECT_EQ(Raw(OnC("Angle_Settings.INI")), QByteArray("[Angles]\r\nFormat = 2\r\nTail without newline"));
}

TEST(CStdioFileTest, TextModeReadsCrLfAndLf)
{
    // A lone CR ends a line as an older editor meant it, a CR CR being an empty line between.
    PutRaw(OnC("mixed.txt"), QByteArray("dos\r\nunix\n\r\nlone\rcr\r\rmac\nlast"));
    CStdioFile f;
    ASSERT_TRUE(f.Open("C:\\mixed.txt", 0x4020)); // read, deny write, text
    // Traced through the data, "\n\r\n" after "unix" gives one empty line, and "lone\rcr\r\rmac\n"
    // gives "lone", "cr", "" and "mac".
    const char* want[] = {"dos", "unix", "", "lone", "cr", "", "mac", "last"};
    // Starting from "junk" shows that every call overwrites the string.
    CString line("junk");
    for (const char* w : want)
    {
        ASSERT_TRUE(f.ReadString(line));
        EXPECT_EQ(line, w);
    }
    // At the end ReadString returns FALSE and empties the string, and a further call stays at
    // FALSE.
    EXPECT_FALSE(f.ReadString(line));
    EXPECT_EQ(line, "");
    EXPECT_FALSE(f.ReadString(line));

    // The buffer form keeps the "\n" and stops at the buffer's size.
    f.SeekToBegin();
    char buffer[8];
    EXPECT_STREQ(f.ReadString(buffer, 8), "dos\n");
    // A size of 3 leaves room for 2 characters and the terminator, so "unix" comes back as "un"
    // and then "ix\n".
    EXPECT_STREQ(f.ReadString(buffer, 3), "un");
    EXPECT_STREQ(f.ReadString(buffer, 8), "ix\n");
    EXPECT_STREQ(f.ReadString(buffer, 8), "\n");
    EXPECT_STREQ(f.ReadString(buffer, 8), "lone\n");
    EXPECT_STREQ(f.ReadString(buffer, 8), "cr\n");
    // The last four bytes are "last" with no newline, so they come back without "\n", and the next
    // call returns nullptr.
    f.Seek(-4, CFile::end);
    EXPECT_STREQ(f.ReadString(buffer, 8), "last");
    EXPECT_EQ(f.ReadString(buffer, 8), nullptr);
}

TEST(CStdioFileTest, LongLinesAndCtrlZ)
{
    // A line of 100000 characters must come back whole from a single call.
    const QByteArray longLine(100000, 'k');
    PutRaw(OnC("long.txt"), longLine + "\r\nafter\r\n\x1A"
                                       "garbage\r\n");
    CStdioFile f("C:\\long.txt", CFile::modeRead | CFile::typeText);
    CString line;
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_EQ(line.GetLength(), 100000);
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_EQ(line, "after");
    // Ctrl-Z ends a text file.
    EXPECT_FALSE(f.ReadString(line));
    // The text after the Ctrl-Z, "garbage", is never returned, even on a second call.
    EXPECT_FALSE(f.ReadString(line));
}

TEST(CStdioFileTest, BinaryModePassesBytesUnchanged)
{
    // 0x9001 opens for create, write and binary as above, so WriteString passes each "\n" without
    // adding "\r".
    CStdioFile out("C:\\bin.txt", 0x9001);
    out.WriteString("a\nb\r\nc\rd");
    out.Close();
    EXPECT_EQ(Raw(OnC("bin.txt")), QByteArray("a\nb\r\nc\rd"));

    CStdioFile in("C:\\bin.txt", CFile::modeRead | CFile::typeBinary);
    CString line;
    // Only "\n" ends a line in binary mode and a "\r" stays in the string, so "b\r\n" gives "b\r"
    // and "c\rd" comes back whole.
    ASSERT_TRUE(in.ReadString(line));
    EXPECT_EQ(line, "a");
    ASSERT_TRUE(in.ReadString(line));
    EXPECT_EQ(line, "b\r");
    ASSERT_TRUE(in.ReadString(line));
    EXPECT_EQ(line, "c\rd");
    EXPECT_FALSE(in.ReadString(line));
}

TEST(CStdioFileTest, NoTruncateAppends)
{
    PutRaw(OnC("log.txt"), "one\r\n");
    {
        // With modeNoTruncate the write lands after the existing "one\r\n"; the closing brace
        // destroys f, which closes the file before Raw reads it.
        CStdioFile f("C:\\log.txt",
                     CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::typeText);
        f.WriteString("two\n");
    }
    EXPECT_EQ(Raw(OnC("log.txt")), QByteArray("one\r\ntwo\r\n"));
    CStdioFile missing;
    // After a failed Open the object has no file, so WriteString throws invalidFile.
    EXPECT_FALSE(missing.Open("C:\\nothing.txt", 0x4020));
    EXPECT_EQ(FileCause([&] { missing.WriteString("x"); }), CFileException::invalidFile);
}

// ---------------------------------------------------------------------------------------
// CMemFile
// ---------------------------------------------------------------------------------------

TEST(CMemFileTest, GrowsSeeksAndDetaches)
{
    CMemFile f(16);
    f.Write("hello", 5);
    f.Seek(10, CFile::begin);
    // Writing at offset 10, past the 5-byte end, grows the file to 11 bytes and fills the gap with
    // zero bytes.
    f.Write("!", 1);
    EXPECT_EQ(f.GetLength(), 11u);
    f.SeekToBegin();
    char buf[11];
    EXPECT_EQ(f.Read(buf, 11), 11u);
    EXPECT_EQ(std::string(buf, 11), std::string("hello\0\0\0\0\0!", 11));
    // At the end, Read returns 0 instead of failing.
    EXPECT_EQ(f.Read(buf, 1), 0u);
    // A negative absolute position throws badSeek.
    EXPECT_EQ(FileCause([&] { f.Seek(-1, CFile::begin); }), CFileException::badSeek);

    // Shrinking below the position, 11, pulls the position back to the new length, 3.
    f.SetLength(3);
    EXPECT_EQ(f.GetPosition(), 3u);
    // Detach hands the buffer to the caller, who frees it with std::free; the file is left empty.
    BYTE* detached = f.Detach();
    ASSERT_NE(detached, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(detached), 3), "hel");
    std::free(detached);
    EXPECT_EQ(f.GetLength(), 0u);
}

TEST(CMemFileTest, FixedBufferDoesNotGrow)
{
    BYTE storage[4] = {'a', 'b', 'c', 'd'};
    // The file starts with the buffer's 4 bytes as its length and writes straight into storage.
    CMemFile f(storage, 4);
    EXPECT_EQ(f.GetLength(), 4u);
    f.Write("XY", 2);
    EXPECT_EQ(storage[1], 'Y');
    f.SeekToEnd();
    bool memory = false;
    try
    {
        // The fixed buffer is full, so a write at its end throws a CMemoryException by pointer,
        // released with Delete.
        f.Write("Z", 1);
    }
    catch (CMemoryException* e)
    {
        memory = true;
        e->Delete();
    }
    EXPECT_TRUE(memory);
}

// ---------------------------------------------------------------------------------------
// CFileFind
// ---------------------------------------------------------------------------------------

TEST(CFileFindTest, ListsInCaseInsensitiveNameOrder)
{
    // Six files and one folder. The pattern matches the extension "shp" in any case, so a.dbf and
    // Z.txt are left out and the folder sub.shp matches.
    for (const char* name : {"b.shp", "A.SHP", "c.Shp", "a.dbf", "_first.shp", "Z.txt"})
        PutRaw(OnC((std::string("Maps/") + name).c_str()), "12");
    QDir().mkpath(OnC("Maps/sub.shp"));

    CFileFind finder;
    std::vector<std::string> names;
    // FindNextFile is called before each entry is read and returns FALSE with the last entry
    // current, so the loop still records that last entry; "maps" is resolved without regard to
    // case.
    BOOL more = finder.FindFile("C:\\maps\\*.SHP");
    while (more)
    {
        more = finder.FindNextFile();
        names.push_back(finder.GetFileName().GetString());
        // The path is built from the folder as written in the pattern, not as it is stored on
        // disk.
        EXPECT_EQ(finder.GetFilePath(), "C:\\maps\\" + finder.GetFileName());
    }
    // Names sort without regard to case, with "_first.shp" ahead of the letters.
    EXPECT_EQ(names, (std::vector<std::string>{"_first.shp", "A.SHP", "b.shp", "c.Shp", "sub.shp"}));
    // After the loop the finder still describes the last match, the folder sub.shp, whose title
    // drops the extension.
    EXPECT_TRUE(finder.IsDirectory());
    EXPECT_EQ(finder.GetFileTitle(), "sub");

    // "*.*" lists the dots first in a folder that is not a drive's root.
    ASSERT_TRUE(finder.FindFile("C:\\Maps\\*.*"));
    finder.FindNextFile();
    EXPECT_TRUE(finder.IsDots());
    EXPECT_EQ(finder.GetFileName(), ".");
    finder.FindNextFile();
    EXPECT_EQ(finder.GetFileName(), "..");
    finder.FindNextFile();
    EXPECT_EQ(finder.GetFileName(), "_first.shp");
    EXPECT_FALSE(finder.IsDots());
    // _first.shp holds "12", which is 2 bytes.
    EXPECT_EQ(finder.GetLength(), 2u);
    FILETIME ft;
    ASSERT_TRUE(finder.GetLastWriteTime(&ft));
    EXPECT_LE(std::llabs(static_cast<long long>(UnixFromFileTime(ft) - time(nullptr))), 5);

    // At the drive's root the first entry is Maps rather than a dot entry.
    ASSERT_TRUE(finder.FindFile("C:\\*.*"));
    finder.FindNextFile();
    EXPECT_EQ(finder.GetFileName(), "Maps");
}

TEST(CFileFindTest, MissingFolderOrNoMatch)
{
    CFileFind finder;
    // A missing folder gives ERROR_PATH_NOT_FOUND, while an existing folder with no match gives
    // ERROR_FILE_NOT_FOUND.
    EXPECT_FALSE(finder.FindFile("C:\\Nowhere\\*.*"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    // E: is not added here, so its search fails too.
    EXPECT_FALSE(finder.FindFile("E:\\*.*"));
    EXPECT_FALSE(finder.FindFile("C:\\*.xyz"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // After a failed search there is no entry to step to.
    EXPECT_FALSE(finder.FindNextFile());
}

TEST(CFileFindTest, WindowsWildcards)
{
    struct Case
    {
        const char* name;
        const char* pattern;
        bool match;
    };
    // "*.*" also matches names without a dot, "*." matches only names without one, "?" needs
    // exactly one character and case is ignored. The extension must match fully, so "survey.shpx"
    // fails "*.shp"; "." and ".." match as well.
    const Case cases[] = {
        {"Route.txt", "*.*", true},
        {"README", "*.*", true},
        {"README", "readme.*", true},
        {"a.b.c", "*.c", true},
        {"a.b.c", "a.*", true},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"abc", "*.", true},
        {"abc.txt", "*.", false},
        {"SURVEY.SHP", "*.shp", true},
        {"survey.shpx", "*.shp", false},
        {"x.shp", "*shp", true},
        {"Caf\xE9.txt", "CAF\xC9*", true},
        {".", "*.*", true},
        {"..", "*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFileFind::MatchesPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}
