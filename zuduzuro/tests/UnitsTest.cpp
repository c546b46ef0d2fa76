// The program's units and folders, each against files written in the test's own
// drive C:.
#include "zuduzuro/AnchorFolders.h"
#include "zuduzuro/Units.h"

#include "foundation/ConfigFile.h"
#include "platform/core/StdioFile.h"
#include "testsupport/TempDrives.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <vector>

namespace
{
// Writes a settings file of the program (text mode: CR LF line ends).
void WriteSettingsFile(const char* name, const char* text)
{
    CConfigFile config;
    const CString path = config.GetSettingsFileName(name);
    CStdioFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText));
    file.WriteString(text);
    file.Close();
}

// A Windows path's file, written raw.
void WriteRaw(const QString& linuxPath, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(linuxPath).path());
    QFile f(linuxPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The name starts as "junk" so that a case expecting "" shows GetDistanceUnitName overwrote it.
// The table argument is always 0 here.
CString DistanceName(int mode, int subUnit)
{
    CString name("junk");
    GetDistanceUnitName(name, mode, 0, subUnit);
    return name;
}
} // namespace

// Pins the text and factors of the table rows the program reads, and the byte sizes of UnitDef's
// three text fields.
TEST(Units, TablesHoldTheRowsThisProgramUses)
{
    EXPECT_STREQ(g_TensionUnits[0].szShortName, "Tons");
    EXPECT_STREQ(g_TensionUnits[1].szUnitName, "Kips/Sq. Inch");
    EXPECT_STREQ(g_TensionUnits[2].szGroup, "Kiilonewtons");
    EXPECT_DOUBLE_EQ(g_TensionUnits[1].Factor, 2.2046226218487757);
    EXPECT_DOUBLE_EQ(g_TensionUnits[2].Factor, 9.80665);
    EXPECT_STREQ(g_MetricUnits[0].szShortName, " m");
    EXPECT_DOUBLE_EQ(g_FeetUnits[0].Factor, 0.3048);
    EXPECT_EQ(sizeof(UnitDef::szGroup), 24u);
    EXPECT_EQ(sizeof(UnitDef::szUnitName), 21u);
    EXPECT_EQ(sizeof(UnitDef::szShortName), 11u);
}

// Table and sub start at 9 and 2 so the test sees which of them the call writes. With no settings
// file, table becomes 0, sub keeps the caller's 2, and distances pass through unchanged.
TEST(Units, MissingSettingsMeanMetresAndTonnes)
{
    int table = 9, sub = 2;
    EXPECT_EQ(ReadUnitsMode(table, sub), 0);
    EXPECT_EQ(table, 0);
    EXPECT_EQ(sub, 2);
    EXPECT_DOUBLE_EQ(ToDistanceUnits(100.0), 100.0);
    EXPECT_EQ(ReadTensionMode(), 0);
}

TEST(Units, DistanceConversionAndNameFollowUnitsMode)
{
    struct Case
    {
        const char* file;
        double expected; // 100 m in the user's unit
        const char* name;
    };
    // Each case is a whole settings file. The expected value is 100 m divided by the unit's
    // factor: for yards, 100 / (0.3048 × 3) ≈ 109.36. Imperial Units = 7 still converts as feet
    // but names nothing. Mode 4 and an unreadable file convert as metres.
    const Case cases[] = {
        {"Distance Mode = 0\nSpare = 5\nImperial Units = 0\n", 100.0, " m"},
        {"Distance Mode = 1\nSpare = 0\nImperial Units = 0\n", 100.0 / 0.3048, "Ft."},
        {"Distance Mode = 1\nSpare = 0\nImperial Units = 1\n", 100.0 / (0.3048 * 3.0), "Yds"},
        {"Distance Mode = 1\nSpare = 0\nImperial Units = 2\n", 100.0 / (0.3048 * 0.66), "Lnk"},
        {"Distance Mode = 1\nSpare = 0\nImperial Units = 3\n", 100.0 / (0.3048 * 66.0), "Chn"},
        {"Distance Mode = 1\nSpare = 0\nImperial Units = 7\n", 100.0 / 0.3048, ""},
        {"Distance Mode = 4\n", 100.0, ""},
        {"damaged\n", 100.0, " m"},
    };
    for (const Case& c : cases)
    {
        WriteSettingsFile("Units Mode", c.file);
        EXPECT_DOUBLE_EQ(ToDistanceUnits(100.0), c.expected) << c.file;
        int table = 0, sub = 0;
        // The name is built from the mode and sub read back from the same file the conversion
        // used, so conversion and label come from one source.
        const int mode = ReadUnitsMode(table, sub);
        EXPECT_EQ(DistanceName(mode, sub), c.name) << c.file;
    }
}

// Feet are chosen (mode 1) and table is reset to 0, but sub keeps the caller's 3 rather than
// taking the file's 0.
TEST(Units, ThirdLineOfZeroKeepsTheCallersSubUnit)
{
    WriteSettingsFile("Units Mode", "Distance Mode = 1\nSpare = 0\nImperial Units = 0\n");
    int table = 5, sub = 3;
    EXPECT_EQ(ReadUnitsMode(table, sub), 1);
    EXPECT_EQ(table, 0);
    EXPECT_EQ(sub, 3);
}

TEST(Units, TensionModeSelectsTheTensionRow)
{
    WriteSettingsFile("Tension Mode", "Tension Units = 2\n");
    EXPECT_EQ(ReadTensionMode(), 2);
    // Row 2 multiplies by 9.80665, so 10 gives 98.0665. Row 1 gives 10 × 2.2046226218487757.
    EXPECT_DOUBLE_EQ(ToTensionUnits(10.0, 2), 98.0665);
    EXPECT_EQ(GetTensionUnitName(2), "kN");
    EXPECT_DOUBLE_EQ(ToTensionUnits(10.0, 1), 22.046226218487757);
    EXPECT_EQ(GetTensionUnitName(1), "Kips");

    // No '=', or a row the table does not have: tonnes.
    WriteSettingsFile("Tension Mode", "Tension Units 2\n");
    EXPECT_EQ(ReadTensionMode(), 0);
    WriteSettingsFile("Tension Mode", "Tension Units = 9\n");
    EXPECT_EQ(ReadTensionMode(), 0);
    // A row past the table converts at factor 1, and a negative row takes the first row's name.
    EXPECT_DOUBLE_EQ(ToTensionUnits(10.0, 9), 10.0);
    EXPECT_EQ(GetTensionUnitName(-1), "Tons");
}

// Both index files give the same folder, one followed by a second line and one padded with spaces
// and ending in a backslash. "Anchors\" is appended and the folder is made on disk, and
// GetAnchorFolder returns that same path.
TEST(AnchorFolders, IndexFileNamesTheDataFolderWithOrWithoutItsBackslash)
{
    TempDrives& drives = *TempDrives::Current();
    for (const char* line : {"C:\\Survey Data\r\nsecond line\r\n", "  C:\\Survey Data\\  \r\n"})
    {
        WriteRaw(drives.OnC("MyDrives/MyData.INI"), line);
        CString path;
        ASSERT_TRUE(GetMyDrivesDataFolder(path)) << line;
        EXPECT_EQ(path, "C:\\Survey Data\\Anchors\\") << line;
        EXPECT_TRUE(QDir(drives.OnC("Survey Data/Anchors")).exists());
        ASSERT_TRUE(GetAnchorFolder(path));
        EXPECT_EQ(path, "C:\\Survey Data\\Anchors\\");
    }
}

// With no MyData.INI the index lookup fails, and GetAnchorFolder falls back to C:\MyData\Anchors\,
// creating it.
TEST(AnchorFolders, WithoutAnIndexTheDriveSearchGivesTheAnchorFolder)
{
    TempDrives& drives = *TempDrives::Current();
    CString path;
    EXPECT_FALSE(GetMyDrivesDataFolder(path));
    // The index's folder is made on the way.
    EXPECT_TRUE(QDir(drives.OnC("MyDrives")).exists());
    ASSERT_TRUE(GetAnchorFolder(path));
    EXPECT_EQ(path, "C:\\MyData\\Anchors\\");
    EXPECT_TRUE(QDir(drives.OnC("MyData/Anchors")).exists());

    // An empty first line counts as no index.
    WriteRaw(drives.OnC("MyDrives/MyData.INI"), "   \r\nC:\\Elsewhere\r\n");
    EXPECT_FALSE(GetMyDrivesDataFolder(path));
    ASSERT_TRUE(GetAnchorFolder(path));
    EXPECT_EQ(path, "C:\\MyData\\Anchors\\");

    // The out-parameter form and the returning form of GetSettingsFolder must give the same
    // folder.
    CString settings;
    GetSettingsFolder(settings);
    EXPECT_EQ(settings, GetSettingsFolder());
}
