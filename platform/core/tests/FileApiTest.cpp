/*
 * Exercises the Windows-style file layer on a set of temporary drives: folder creation and
 * removal, attributes, copy and move, drive types, splitting and joining paths, DOS time
 * conversion, module and command-line queries, text-mode stdio and the per-thread last error. Each
 * test calls the API with Windows paths such as C:\..., then checks the result through the same
 * API or directly on the host file system through Qt. OnC finds where a C: path lands on the host.
 * PutRaw and Raw go around the layer, so setup and checks do not rely on the code under test.
 * Error paths pair a failed call with GetLastError.
 */
#include "platform/core/FileApi.h"
#include "platform/core/FileFind.h"
#include "platform/core/Path.h"

#include "testsupport/TempDrives.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <utime.h>

namespace
{
// Host path that a path relative to drive C: maps to, under the temporary drives of the running
// test.
QString OnC(const char* relative)
{
    return TempDrives::Current()->OnC(relative);
}

// Writes the bytes straight to the host file after creating its parent folders; an ASSERT failure
// here returns only from this helper, and the calling test goes on.
void PutRaw(const QString& linuxPath, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(linuxPath).path());
    QFile f(linuxPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Returns "<missing>" when the file cannot be opened, so a comparison with expected contents fails
// with a readable value instead of matching an empty file.
QByteArray Raw(const QString& linuxPath)
{
    QFile f(linuxPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// timegm reads the fields as UTC, so the result does not shift with the local time zone; tm_year
// counts from 1900 and tm_mon from zero, so 2019-07-04 becomes tm_year 119, tm_mon 6.
FILETIME Utc(int year, int month, int day, int hour, int minute, int second)
{
    struct tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return FileTimeFromUnix(timegm(&t));
}
} // namespace

TEST(FileApiFolders, CreateAndRemoveDirectoryErrors)
{
    // A trailing separator is accepted when creating a folder.
    EXPECT_TRUE(CreateDirectoryA("C:\\MySettings\\", nullptr));
    EXPECT_TRUE(QFileInfo(OnC("MySettings")).isDir());

    struct Case
    {
        const char* path;
        DWORD error;
    };
    // Lookups ignore case, so the lowercase spelling also hits the existing folder; a missing
    // parent and a drive that was never added both report ERROR_PATH_NOT_FOUND.
    const Case failures[] = {
        {"C:\\MySettings\\", ERROR_ALREADY_EXISTS},
        {"c:\\mysettings", ERROR_ALREADY_EXISTS},
        {"C:\\No\\Such\\", ERROR_PATH_NOT_FOUND},
        {"D:\\MyData\\", ERROR_PATH_NOT_FOUND},
    };
    for (const Case& k : failures)
    {
        // Cleared first so that an error left by an earlier call cannot make the check pass.
        SetLastError(0);
        EXPECT_FALSE(CreateDirectoryA(k.path, nullptr)) << k.path;
        EXPECT_EQ(GetLastError(), k.error) << k.path;
    }

    PutRaw(OnC("MySettings/Geodetic/a.ini"), "x");
    // Removal is refused while the subfolder holds a file; DeleteFileA then finds a.ini through
    // the uppercase spelling A.INI.
    EXPECT_FALSE(RemoveDirectoryA("C:\\MySettings"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
    EXPECT_TRUE(DeleteFileA("C:\\MySettings\\Geodetic\\A.INI"));
    EXPECT_TRUE(RemoveDirectoryA("C:\\MySettings\\Geodetic\\"));
    EXPECT_FALSE(QFileInfo::exists(OnC("MySettings/Geodetic")));

    // _access on folders and files, with a trailing separator as the settings code uses it.
    EXPECT_EQ(_access("C:\\MySettings\\", 0), 0);
    // Mode 0 asks only whether the path exists, and mode 6 asks for read and write access.
    EXPECT_EQ(_access("C:\\MySettings\\", 6), 0);
    EXPECT_EQ(_access("C:\\Nothing\\", 0), -1);
    EXPECT_EQ(errno, ENOENT);
}

TEST(FileApiFiles, AttributesDeleteCopyMove)
{
    PutRaw(OnC("src.txt"), "source");
    // A name that starts with a dot is reported as FILE_ATTRIBUTE_HIDDEN.
    PutRaw(OnC(".hidden"), "h");
    QDir().mkpath(OnC("Dir"));

    EXPECT_EQ(GetFileAttributesA("C:\\src.txt"), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(GetFileAttributesA("C:\\Dir"), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesA("C:\\.hidden"), FILE_ATTRIBUTE_HIDDEN);
    // A missing last component gives ERROR_FILE_NOT_FOUND, while a missing folder higher up gives
    // ERROR_PATH_NOT_FOUND.
    EXPECT_EQ(GetFileAttributesA("C:\\none"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(GetFileAttributesA("C:\\none\\x"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

    // Read-only: kept from writing and deleting, even for the super-user.
    ASSERT_TRUE(SetFileAttributesA("C:\\src.txt", FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributesA("C:\\src.txt"), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(_access("C:\\src.txt", 4), 0);
    // Mode 4 (read) succeeds and mode 2 (write) fails.
    EXPECT_EQ(_access("C:\\src.txt", 2), -1);
    EXPECT_FALSE(DeleteFileA("C:\\src.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // DeleteFileA on a folder fails with ERROR_ACCESS_DENIED, not with a not-found error.
    EXPECT_FALSE(DeleteFileA("C:\\Dir"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));

    // Copy keeps contents, time and the read-only attribute.
    struct utimbuf old = {1000000000, 1000000000};
    ::utime(QFile::encodeName(OnC("src.txt")).constData(), &old);
    // The source's modification time was set to 1000000000 seconds just before, so the copy's time
    // can be compared exactly; the source is named in uppercase so the copy must resolve it
    // without regard to case.
    ASSERT_TRUE(CopyFileA("C:\\SRC.TXT", "C:\\Dir\\copy.txt", TRUE));
    EXPECT_EQ(Raw(OnC("Dir/copy.txt")), QByteArray("source"));
    EXPECT_EQ(QFileInfo(OnC("Dir/copy.txt")).lastModified().toSecsSinceEpoch(), 1000000000);
    EXPECT_EQ(GetFileAttributesA("C:\\Dir\\copy.txt"), FILE_ATTRIBUTE_READONLY);
    // With TRUE, an existing target gives ERROR_FILE_EXISTS; with FALSE the copy is still refused
    // because the target carries the read-only attribute copied from the source.
    EXPECT_FALSE(CopyFileA("C:\\src.txt", "C:\\Dir\\copy.txt", TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_FALSE(CopyFileA("C:\\src.txt", "C:\\Dir\\copy.txt", FALSE)); // read-only target
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(CopyFileA("C:\\gone.txt", "C:\\x.txt", FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // Hidden entries are counted too, so a leftover temporary file with a dotted name would push
    // the count above the single copy.txt.
    EXPECT_EQ(QDir(OnC("Dir")).entryList(QDir::Files | QDir::Hidden).size(), 1); // no temporary left

    // The read-only attribute is dropped so that the next copy can overwrite src.txt.
    ASSERT_TRUE(SetFileAttributesA("C:\\src.txt", FILE_ATTRIBUTE_NORMAL));
    PutRaw(OnC("other.txt"), "other");
    EXPECT_TRUE(CopyFileA("C:\\other.txt", "C:\\src.txt", FALSE));
    EXPECT_EQ(Raw(OnC("src.txt")), QByteArray("other"));

    // Move refuses an existing target, but renames to another letter case.
    EXPECT_FALSE(MoveFileA("C:\\src.txt", "C:\\other.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // A rename that changes only the case succeeds, even though a case-insensitive lookup sees the
    // target as existing.
    EXPECT_TRUE(MoveFileA("C:\\src.txt", "C:\\SRC.txt"));
    EXPECT_TRUE(QFileInfo::exists(OnC("SRC.txt")));
    EXPECT_FALSE(QFileInfo::exists(OnC("src.txt")));
    // SRC.txt already holds "other" from the copy above, so the contents do not change; the check
    // that matters is that SRC.txt is gone.
    EXPECT_TRUE(MoveFileExA("C:\\SRC.txt", "C:\\other.txt", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(Raw(OnC("other.txt")), QByteArray("other"));
    EXPECT_FALSE(QFileInfo::exists(OnC("SRC.txt")));
}

// One file's or folder's attributes, times and length agree with what a listing of its folder
// reports for it, whatever case the path is written in; a missing file or folder fails as
// GetFileAttributes does.
TEST(FileApiFiles, AttributesExAgreeWithTheFolderListing)
{
    // 70000 bytes is more than 65535, so the size check goes beyond a 16-bit value.
    PutRaw(OnC("Stamps/Survey.dxf"), QByteArray(70000, 'x'));
    PutRaw(OnC("Stamps/.hidden"), "h");
    QDir().mkpath(OnC("Stamps/Sub"));
    struct utimbuf times = {0, 0};
    // The time goes through UnixFromFileTime, so the file gets the same second that Utc builds
    // again later for the comparison.
    times.actime = times.modtime = UnixFromFileTime(Utc(2019, 7, 4, 13, 27, 41));
    ASSERT_EQ(::utime(QFile::encodeName(OnC("Stamps/Survey.dxf")).constData(), &times), 0);

    // The second path differs only in case, so both the direct query and the listing must resolve
    // it case-insensitively; the list also covers a hidden file and a folder.
    for (const char* path : {"C:\\Stamps\\Survey.dxf", "C:\\stamps\\SURVEY.DXF", "C:\\Stamps\\.hidden", "C:\\Stamps\\Sub"})
    {
        SCOPED_TRACE(path);
        WIN32_FILE_ATTRIBUTE_DATA data;
        // A non-zero fill means any field that GetFileAttributesExA leaves unwritten shows up as a
        // mismatch.
        std::memset(&data, 0xCD, sizeof data);
        ASSERT_TRUE(GetFileAttributesExA(path, GetFileExInfoStandard, &data));
        CFileFind finder;
        // A path with no wildcard lists only that one entry, which FindNextFile makes current.
        ASSERT_TRUE(finder.FindFile(path));
        finder.FindNextFile();
        FILETIME listed;
        ASSERT_TRUE(finder.GetLastWriteTime(&listed));
        EXPECT_EQ(CompareFileTime(&data.ftLastWriteTime, &listed), 0);
        ASSERT_TRUE(finder.GetCreationTime(&listed));
        EXPECT_EQ(CompareFileTime(&data.ftCreationTime, &listed), 0);
        // The 64-bit size is rebuilt from its high and low halves to compare with the listing's
        // length.
        EXPECT_EQ((ULONGLONG(data.nFileSizeHigh) << 32) | data.nFileSizeLow, finder.GetLength());
        EXPECT_EQ(data.dwFileAttributes, GetFileAttributesA(path));
    }
    WIN32_FILE_ATTRIBUTE_DATA data;
    ASSERT_TRUE(GetFileAttributesExA("C:\\Stamps\\Survey.dxf", GetFileExInfoStandard, &data));
    const FILETIME written = Utc(2019, 7, 4, 13, 27, 41);
    EXPECT_EQ(CompareFileTime(&data.ftLastWriteTime, &written), 0);
    EXPECT_EQ(data.nFileSizeLow, 70000u);

    EXPECT_FALSE(GetFileAttributesExA("C:\\Stamps\\none", GetFileExInfoStandard, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(GetFileAttributesExA("C:\\none\\x", GetFileExInfoStandard, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    // GetFileExMaxInfoLevel is not a level that can be queried, so the call fails with
    // ERROR_INVALID_PARAMETER.
    EXPECT_FALSE(GetFileAttributesExA("C:\\Stamps\\Survey.dxf", GetFileExMaxInfoLevel, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(FileApiDrives, GetDriveType)
{
    TempDrives& drives = *TempDrives::Current();
    struct Case
    {
        const char* root;
        UINT type;
    };
    const Case unset[] = {
        {"C:\\", DRIVE_FIXED},
        {"c:", DRIVE_FIXED},
        {"Z:\\", DRIVE_FIXED},
        {"D:\\", DRIVE_NO_ROOT_DIR},
        {"E:\\", DRIVE_NO_ROOT_DIR},
        {"Q:\\", DRIVE_NO_ROOT_DIR},
        {"C:\\Windows\\", DRIVE_NO_ROOT_DIR},
    };
    for (const Case& k : unset)
        EXPECT_EQ(GetDriveTypeA(k.root), k.type) << k.root;

    drives.AddDrive('D');
    drives.AddDrive('E');
    EXPECT_EQ(GetDriveTypeA("D:\\"), DRIVE_FIXED);
    EXPECT_EQ(GetDriveTypeA("e:\\"), DRIVE_FIXED);
    // SUITE_DRIVE_E_TYPE overrides the type reported for E:, and the value "removable" gives
    // DRIVE_REMOVABLE.
    setenv("SUITE_DRIVE_E_TYPE", "removable", 1);
    EXPECT_EQ(GetDriveTypeA("E:\\"), DRIVE_REMOVABLE);
    unsetenv("SUITE_DRIVE_E_TYPE");
    // A drive whose folder is gone has no root.
    setenv("SUITE_DRIVE_D", (drives.Root() + "/gone").toUtf8().constData(), 1);
    // SUITE_DRIVE_D, set just above, points D: at a folder that does not exist, so the drive has
    // no root again.
    EXPECT_EQ(GetDriveTypeA("D:\\"), DRIVE_NO_ROOT_DIR);
}

TEST(FileApiPaths, SplitPathS)
{
    struct Case
    {
        const char* path;
        const char* drive;
        const char* dir;
        const char* fname;
        const char* ext;
    };
    // The drive keeps its colon and the folder keeps its trailing separator. The extension starts
    // at the last dot after the last separator: "a.b.c" splits into "a.b" and ".c", ".profile" has
    // an empty name, and in the quoted command line the extension runs to the end as ".exe\" -x".
    // Either separator counts.
    const Case cases[] = {
        {"C:\\MyData\\Routes\\Line 1.rte", "C:", "\\MyData\\Routes\\", "Line 1", ".rte"},
        {"Z:\\work\\build\\apps\\Geodetic", "Z:", "\\work\\build\\apps\\", "Geodetic", ""},
        {"\"Z:\\a b\\Geo.exe\" -x", "", "\"Z:\\a b\\", "Geo", ".exe\" -x"},
        {"a.b.c", "", "", "a.b", ".c"},
        {"dir/sub.d/name", "", "dir/sub.d/", "name", ""},
        {"C:name.txt", "C:", "", "name", ".txt"},
        {".profile", "", "", "", ".profile"},
        {"", "", "", "", ""},
    };
    for (const Case& k : cases)
    {
        char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
        ASSERT_EQ(_splitpath_s(k.path, drive, dir, fname, ext), 0) << k.path;
        EXPECT_STREQ(drive, k.drive) << k.path;
        EXPECT_STREQ(dir, k.dir) << k.path;
        EXPECT_STREQ(fname, k.fname) << k.path;
        EXPECT_STREQ(ext, k.ext) << k.path;
    }

    // Parts not wanted are skipped; a part too long empties every buffer.
    char fname[8] = "junk", ext[5] = "junk";
    // Null buffers with zero size skip the drive and folder; "title" needs 6 of the 8 bytes, and
    // ".shp" needs exactly the 5 available.
    EXPECT_EQ(_splitpath_s("C:\\x\\title.shp", nullptr, 0, nullptr, 0, fname, 8, ext, 5), 0);
    EXPECT_STREQ(fname, "title");
    // "longtitle" needs 10 bytes, more than 8, so the call returns ERANGE and empties both
    // buffers, including ext, which had room.
    EXPECT_EQ(_splitpath_s("C:\\x\\longtitle.shp", nullptr, 0, nullptr, 0, fname, 8, ext, 5), ERANGE);
    EXPECT_STREQ(fname, "");
    EXPECT_STREQ(ext, "");
    // A null path, or a null buffer given a non-zero size, gives EINVAL.
    EXPECT_EQ(_splitpath_s(nullptr, nullptr, 0, nullptr, 0, fname, 8, ext, 5), EINVAL);
    EXPECT_EQ(_splitpath_s("a", nullptr, 3, nullptr, 0, fname, 8, ext, 5), EINVAL);

    char path[_MAX_PATH];
    // _makepath adds the colon after "C", the separator after "\\MyData" and the dot before "rte"
    // where the parts lack them.
    _makepath(path, "C", "\\MyData", "Line", "rte");
    EXPECT_STREQ(path, "C:\\MyData\\Line.rte");
    EXPECT_EQ(_makepath_s(path, sizeof path, "D:", "\\x\\", "y", ".z"), 0);
    EXPECT_STREQ(path, "D:\\x\\y.z");
    char small[4];
    // "C:\\a\\b" needs 7 bytes with its terminator, more than the 4 available, so the call returns
    // ERANGE.
    EXPECT_EQ(_makepath_s(small, sizeof small, "C:", "\\a\\", "b", nullptr), ERANGE);
}

TEST(FileApiTimes, FileTimeToDosDateTime)
{
    struct Case
    {
        FILETIME time;
        BOOL ok;
        WORD date;
        WORD dosTime;
    };
    // DOS dates hold years since 1980 from bit 9 up, the month in bits 5 to 8 and the day in bits
    // 0 to 4, so 1980-01-01 is (0<<9)|(1<<5)|1 = 0x0021. Times store halved seconds, so 59 becomes
    // 29. Year 2107 uses the largest year value, 127; one second before 1980 and the start of 2108
    // fall outside and fail.
    const Case cases[] = {
        {Utc(1980, 1, 1, 0, 0, 0), TRUE, 0x0021, 0x0000},
        {Utc(2024, 2, 29, 13, 45, 59), TRUE, static_cast<WORD>((44 << 9) | (2 << 5) | 29),
         static_cast<WORD>((13 << 11) | (45 << 5) | 29)},
        {Utc(2107, 12, 31, 23, 59, 58), TRUE, static_cast<WORD>((127 << 9) | (12 << 5) | 31),
         static_cast<WORD>((23 << 11) | (59 << 5) | 29)},
        {Utc(1979, 12, 31, 23, 59, 59), FALSE, 0, 0},
        {Utc(2108, 1, 1, 0, 0, 0), FALSE, 0, 0},
    };
    for (const Case& k : cases)
    {
        WORD date = 0, time = 0;
        EXPECT_EQ(FileTimeToDosDateTime(&k.time, &date, &time), k.ok);
        if (!k.ok)
        {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
            continue;
        }
        EXPECT_EQ(date, k.date);
        EXPECT_EQ(time, k.dosTime);
        FILETIME back;
        ASSERT_TRUE(DosDateTimeToFileTime(date, time, &back));
        // Halving the seconds loses at most one second on the way back, so 13:45:59 returns as
        // 13:45:58.
        EXPECT_LE(UnixFromFileTime(k.time) - UnixFromFileTime(back), 1);
    }
    // The FILETIME epoch: 1970 is 116444736000000000 ticks after 1601.
    const FILETIME epoch = FileTimeFromUnix(0);
    // FILETIME counts 100 ns ticks since 1601, so this value is 11644473600 seconds times 10^7.
    EXPECT_EQ((static_cast<uint64_t>(epoch.dwHighDateTime) << 32) | epoch.dwLowDateTime,
              116444736000000000ull);
}

TEST(FileApiProgram, CommandLineModuleAndFolders)
{
    char module[MAX_PATH];
    // The return value is the string's length without its terminator.
    const DWORD n = GetModuleFileNameA(nullptr, module, MAX_PATH);
    ASSERT_GT(n, 3u);
    EXPECT_EQ(std::strlen(module), n);
    EXPECT_EQ(module[1], ':');
    // The module path is a Windows path on a drive letter that maps back to the running
    // executable.
    EXPECT_EQ(LinuxPathFromWindows(module), QCoreApplication::applicationFilePath());
    char tiny[5];
    // With too small a buffer, the call returns the buffer size, sets ERROR_INSUFFICIENT_BUFFER
    // and keeps 4 characters plus the terminator.
    EXPECT_EQ(GetModuleFileNameA(nullptr, tiny, 5), 5u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::strlen(tiny), 4u);

    // By default the program part is the running executable.
    EXPECT_EQ(std::string(GetCommandLineA()).rfind("\"" + std::string(module) + "\"", 0), 0u);

    char arg0[] = "Z:\\work\\build\\apps\\Geodetic";
    char arg1[] = "C:\\My Data\\x.ini";
    char arg2[] = "-v";
    char* argv[] = {arg0, arg1, arg2};
    // After AfxSetCommandLine, the program part is quoted even though it holds no space, the
    // argument with a space is quoted, and "-v" is left bare.
    AfxSetCommandLine(3, argv);
    EXPECT_STREQ(GetCommandLineA(), "\"Z:\\work\\build\\apps\\Geodetic\" \"C:\\My Data\\x.ini\" -v");

    char documents[MAX_PATH];
    // CSIDL_PERSONAL maps to C:\Documents, and the folder exists on the host afterwards.
    ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, 0, documents), S_OK);
    EXPECT_STREQ(documents, "C:\\Documents");
    EXPECT_TRUE(QFileInfo(OnC("Documents")).isDir());
    char appData[MAX_PATH];
    ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, appData), S_OK);
    // The application data folder is the one named by XDG_CONFIG_HOME, reached through a Windows
    // path.
    EXPECT_EQ(LinuxPathFromWindows(appData), QString::fromUtf8(std::getenv("XDG_CONFIG_HOME")));
    // A folder id that is not handled gives E_INVALIDARG.
    EXPECT_EQ(SHGetFolderPathA(nullptr, 0x7F, nullptr, 0, appData), E_INVALIDARG);
}

TEST(FileApiStreams, TextModeStreamsFoldLineEnds)
{
    FILE* out = nullptr;
    // Mode "w" is text mode here, so each "\n" reaches the disk as "\r\n".
    ASSERT_EQ(fopen_s(&out, "C:\\Structures.txt", "w"), 0);
    std::fprintf(out, "%s\n%d\n", "Name", 7);
    std::fclose(out);
    EXPECT_EQ(Raw(OnC("Structures.txt")), QByteArray("Name\r\n7\r\n"));

    // The name is given in uppercase to check the case-insensitive lookup; "rt" folds "\r\n" back
    // to "\n" on reading.
    FILE* in = _fsopen("C:\\STRUCTURES.TXT", "rt", _SH_DENYWR);
    ASSERT_NE(in, nullptr);
    char line[32];
    ASSERT_NE(std::fgets(line, sizeof line, in), nullptr);
    EXPECT_STREQ(line, "Name\n");
    EXPECT_EQ(std::ftell(in), 6); // positions are those of the file
    ASSERT_NE(std::fgets(line, sizeof line, in), nullptr);
    EXPECT_STREQ(line, "7\n");
    EXPECT_EQ(std::fgets(line, sizeof line, in), nullptr);
    // Seeking back to the start works after the end has been reached.
    std::fseek(in, 0, SEEK_SET);
    EXPECT_EQ(std::fgetc(in), 'N');
    std::fclose(in);

    FILE* bin = nullptr;
    // "rb" reads the bytes as stored, so the first six include the carriage return.
    ASSERT_EQ(fopen_s(&bin, "C:\\Structures.txt", "rb"), 0);
    ASSERT_EQ(std::fread(line, 1, 6, bin), 6u);
    EXPECT_EQ(std::string(line, 6), "Name\r\n");
    std::fclose(bin);

    FILE* none = nullptr;
    // On failure fopen_s returns the errno value and leaves the stream null.
    EXPECT_EQ(fopen_s(&none, "C:\\missing\\x.txt", "r"), ENOENT);
    EXPECT_EQ(none, nullptr);
}

TEST(FileApiErrors, LastErrorIsPerThread)
{
    SetLastError(ERROR_ACCESS_DENIED);
    DWORD other = 1;
    // The worker sets and reads its own error; after join the main thread's value is unchanged, so
    // each thread keeps its own last error.
    std::thread t([&] {
        SetLastError(ERROR_FILE_NOT_FOUND);
        other = GetLastError();
    });
    t.join();
    EXPECT_EQ(other, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}
