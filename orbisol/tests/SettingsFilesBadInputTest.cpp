// The program's two settings files as an editor or another program may leave them: lines
// shifted out of their places and UTF-16 text (data/bad/, made by make_bad_settings.py) are
// refused naming the file, the line and what was expected, and no save writes over them; a
// blank line or a byte-order mark is no reason to refuse.
#include "orbisol/ObservationReadings.h"
#include "orbisol/SunObservation.h"
#include "orbisol/tests/AlmanacFixtures.h"

#include "foundation/ConfigFile.h"

#include <gtest/gtest.h>

#include <string>

using namespace almanactest;

namespace
{
QString SettingsPath(const char* name)
{
    CConfigFile names;
    return LinuxPathFromWindows(names.GetSettingsFileName(name));
}

bool Contains(const CString& text, const char* part)
{
    return std::string(text).find(part) != std::string::npos;
}
} // namespace

TEST(SettingsFilesBadInput, ShiftedAndUtf16FilesAreRefusedAndNeverSavedOver)
{
    struct Case
    {
        const char* fixture;
        bool observations; // else the "Orbisol" settings
        const char* told;  // in the refusal
    };
    const Case cases[] = {
        {"bad/settings_shifted.ini", false, "line 1: \"Latitude\" was expected, the line reads \"Longitude = "},
        {"bad/settings_utf16.ini", false, "holds NUL bytes"},
        {"bad/observations_shifted.ini", true,
         "line 1: \"FACE LEFT Left Horizontal\" was expected, the line reads \"Active Page = 3\""},
        {"bad/observations_utf16.ini", true, "holds NUL bytes"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fixture);
        const QByteArray bytes = Fixture(c.fixture);
        if (c.observations)
        {
            const QString path = SettingsPath(CObservationReadings::kFileName);
            WriteBytes(path, bytes);
            CObservationReadings readings;
            const double faceRightRO = readings.m_dFaceRightRO;
            EXPECT_EQ(readings.Load(), CObservationReadings::LOAD_REFUSED);
            EXPECT_TRUE(Contains(readings.GetRefusal(), CObservationReadings::GetFileName())) << readings.GetRefusal().GetString();
            EXPECT_TRUE(Contains(readings.GetRefusal(), c.told)) << readings.GetRefusal().GetString();
            EXPECT_EQ(readings.m_dFaceRightRO, faceRightRO) << "nothing of a refused file is taken";
            readings.m_dFaceLeftRO = 1.0;
            EXPECT_FALSE(readings.Save());
            EXPECT_EQ(ReadBytes(path), bytes);
            QFile::remove(path);
        }
        else
        {
            const QString path = SettingsPath("Orbisol");
            WriteBytes(path, bytes);
            CSunObservation sun;
            EXPECT_FALSE(sun.LoadSettings());
            EXPECT_TRUE(Contains(sun.GetSettingsRefusal(), "Orbisol.INI")) << sun.GetSettingsRefusal().GetString();
            EXPECT_TRUE(Contains(sun.GetSettingsRefusal(), c.told)) << sun.GetSettingsRefusal().GetString();
            EXPECT_EQ(sun.m_dLatitude, 0.0);
            EXPECT_EQ(sun.m_dLongitude, 0.0);
            EXPECT_EQ(sun.m_dROAngle, 0.0);
            sun.m_dLatitude = 0.5;
            EXPECT_FALSE(sun.SaveSettings());
            EXPECT_EQ(ReadBytes(path), bytes);
            QFile::remove(path);
        }
    }
}

// A blank first line shifted every value of the positional reader; read by key the values
// are found, and the next save keeps all three.
TEST(SettingsFilesBadInput, BlankLinesAndAByteOrderMarkAreRead)
{
    const QString path = SettingsPath("Orbisol");
    const double latitude = -0.64316202015088;
    const double longitude = 3.050088255302475;
    const QByteArray text =
        QString::asprintf("Latitude = %.16f\r\nLongitude = %.16f\r\nRO Angle = 1.2000000000000000\r\n", latitude,
                          longitude)
            .toLatin1();
    QByteArray utf16("\xFF\xFE", 2);
    for (const char ch : text)
        utf16 += QByteArray(1, ch) + QByteArray(1, '\0');
    for (const QByteArray& stored : {QByteArray("\r\n") + text, QByteArray("\r\n\r\n") + text + "\r\n", utf16})
    {
        WriteBytes(path, stored);
        CSunObservation sun;
        ASSERT_TRUE(sun.LoadSettings()) << sun.GetSettingsRefusal().GetString();
        EXPECT_EQ(sun.GetSettingsProblems().GetSize(), 0);
        EXPECT_EQ(sun.m_dLatitude, latitude);
        EXPECT_EQ(sun.m_dLongitude, longitude);
        EXPECT_EQ(sun.m_dROAngle, 1.2);
        ASSERT_TRUE(sun.SaveSettings());
        EXPECT_EQ(ReadBytes(path), text);
    }

    // A value out of its range stays 0 and is told; the others are taken.
    WriteBytes(path, "Latitude = 2.5\r\nLongitude = 0.25\r\nRO Angle = 1\r\n");
    CSunObservation sun;
    ASSERT_TRUE(sun.LoadSettings());
    EXPECT_EQ(sun.m_dLatitude, 0.0);
    EXPECT_EQ(sun.m_dLongitude, 0.25);
    ASSERT_EQ(sun.GetSettingsProblems().GetSize(), 1);
    EXPECT_TRUE(Contains(sun.GetSettingsProblems()[0], "line 1, \"Latitude\": 2.5 is not from"))
        << sun.GetSettingsProblems()[0].GetString();
    QFile::remove(path);
}
