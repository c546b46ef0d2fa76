// A display's settings kept in memory: read once however often they are asked for, and read
// again as soon as a settings file is written, a change is announced or the cache is told to
// forget.
#include "foundation/AngleFormat.h"
#include "foundation/ConfigFile.h"
#include "foundation/SettingsCache.h"
#include "platform/core/FileApi.h"

#include <gtest/gtest.h>

namespace
{
struct NotationSeen
{
    int format = 0;
    int decimals = 0;
};

NotationSeen LoadNotationSeen()
{
    NotationSeen seen;
    char latitude = 'N', longitude = 'E';
    LoadGeographicalsSettings(seen.format, seen.decimals, latitude, longitude);
    return seen;
}
} // namespace

TEST(SettingsCache, ReadsOnceThenFollowsEveryWayASettingChanges)
{
    ASSERT_TRUE(SaveGeographicalsSettings(ANGLE_FORMAT_DMS, 3, 'N', 'E'));
    CSettingsCache<NotationSeen> cache(&LoadNotationSeen);
    EXPECT_EQ(cache.Get().format, ANGLE_FORMAT_DMS);

    // A thousand displays' worth of asking opens no file.
    const uint64_t before = GetFileOpenCount();
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(cache.Get().decimals, 3);
    EXPECT_EQ(GetFileOpenCount() - before, 0u);

    // Written through the settings writer: the next Get sees it.
    ASSERT_TRUE(SaveGeographicalsSettings(ANGLE_FORMAT_DEGREES, 5, 'N', 'E'));
    EXPECT_EQ(cache.Get().format, ANGLE_FORMAT_DEGREES);
    EXPECT_EQ(cache.Get().decimals, 5);

    // Written behind the writer's back (by hand, by another program): seen once announced.
    CConfigFile file;
    ASSERT_TRUE(file.Open(file.GetSettingsFileName("Geographicals Settings"),
                          CFile::modeCreate | CFile::modeWrite | CFile::modeNoTruncate | CFile::typeText));
    file.SetLength(0);
    file.WriteString("Preference = 4\nDecimal Places = 1\nDefault Lat Quad = N\nDefault Lon Quad = E\n");
    file.Close();
    EXPECT_EQ(cache.Get().format, ANGLE_FORMAT_DEGREES);
    CConfigFile::NoteSettingsChanged();
    EXPECT_EQ(cache.Get().format, ANGLE_FORMAT_GRADIANS);

    // Forget reads again although nothing was announced.
    ASSERT_TRUE(file.Open(file.GetSettingsFileName("Geographicals Settings"),
                          CFile::modeCreate | CFile::modeWrite | CFile::modeNoTruncate | CFile::typeText));
    file.SetLength(0);
    file.WriteString("Preference = 0\nDecimal Places = 2\nDefault Lat Quad = N\nDefault Lon Quad = E\n");
    file.Close();
    cache.Forget();
    EXPECT_EQ(cache.Get().format, ANGLE_FORMAT_DMS);
    EXPECT_EQ(cache.Get().decimals, 2);
}

TEST(SettingsCache, AFailedWriteLeavesTheGenerationAlone)
{
    const uint64_t generation = CConfigFile::GetSettingsGeneration();
    EXPECT_FALSE(CConfigFile::WriteWhole("C:\\No Such Folder\\x.INI",
                                         CFile::modeCreate | CFile::modeWrite | CFile::typeText,
                                         [](CConfigFile& f) { f.WriteInt("A", 1); }));
    EXPECT_EQ(CConfigFile::GetSettingsGeneration(), generation);
    ASSERT_TRUE(SaveAngleSettings(ANGLE_FORMAT_DM, 4));
    EXPECT_GT(CConfigFile::GetSettingsGeneration(), generation);
}
