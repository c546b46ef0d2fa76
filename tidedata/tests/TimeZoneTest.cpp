// The display settings the tide panes take: the zone of times and the decimals of heights.
#include "foundation/ConfigFile.h"
#include "tidedata/TimeZone.h"
#include "platform/core/FileApi.h"
#include "testsupport/TempDrives.h"

#include <gtest/gtest.h>

TEST(TimeZone, SettingsGiveZoneAndDecimalsWithTheirDefaults)
{
    struct
    {
        const char* label;
        const char* text; // null: no file
        int zone;
        int decimals;
    } cases[] = {
        {"no file", nullptr, 1, 2},
        {"whole file", "Time Zone = 0\nDecimals = 3\n", 0, 3},
        {"blank first line", "\r\nTime Zone = 0\r\nDecimals = 3\r\n", 0, 3},
        {"values that are no numbers", "Time Zone =\nDecimals = x\n", 0, 2},
        // Every line lost, as when each is missing: a zone of 0 and the default decimals.
        {"empty file", "", 0, 2},
        // Lines lost or moved: each value read from the line of its key, a lost one its default.
        {"second line missing", "Time Zone = 0\n", 0, 2},
        {"lines swapped", "Decimals = 3\nTime Zone = 0\n", 0, 3},
        {"a line without '='", "Time Zone = 0\nDecimals\n", 0, 2},
        {"CR line ends", "Time Zone = 0\rDecimals = 3\r", 0, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        CConfigFile probe;
        const CString path = probe.GetSettingsFileName("TimeZone");
        if (c.text)
            ASSERT_TRUE(CConfigFile::WriteWhole(path,
                                                CFile::modeCreate | CFile::modeWrite | CFile::typeBinary,
                                                [&](CConfigFile& file) { file.WriteString(c.text); }));
        else
            DeleteFileA(path);
        CTimeZone zone;
        EXPECT_EQ(zone.m_nZone, c.zone);
        EXPECT_EQ(zone.m_nDecimals, c.decimals);
    }
}

TEST(TimeZone, DamagedValuesStayUsable)
{
    CTimeZone zone;
    zone.m_nZone = 7;
    zone.m_nDecimals = 400;
    EXPECT_EQ(zone.GetZone(), CTimeZone::ZONE_PORT);
    EXPECT_EQ(zone.GetHeightDecimals(), 4);
    zone.m_nDecimals = -3;
    EXPECT_EQ(zone.GetHeightDecimals(), 0);
}
