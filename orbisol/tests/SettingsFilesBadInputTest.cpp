// The program's two settings files as an editor or another program may leave them: lines
// shifted out of their places cost only the values of their lost lines, told with the file,
// the line and the key; UTF-16 text without its mark (data/bad/, made by make_bad_settings.py)
// is refused and never saved over; a blank line or a byte-order mark is no reason to refuse.
#include "orbisol/ObservationReadings.h"
#include "orbisol/SunObservation.h"
#include "orbisol/tests/AlmanacFixtures.h"

#include "foundation/ConfigFile.h"
#include "testsupport/FileLines.h"

#include <gtest/gtest.h>

#include <cmath>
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

// A line lost or added costs only its own value: the rest is read by key, the loss is told with
// the file, the line and the key, and the next save writes every key. UTF-16 without its mark
// is no text: refused, and never saved over.
TEST(SettingsFilesBadInput, ShiftedFilesLoseOnlyTheirLinesAndUtf16IsRefused)
{
    {
        const QString path = SettingsPath("Orbisol");
        WriteBytes(path, Fixture("bad/settings_shifted.ini"));
        CSunObservation sun;
        sun.m_dLatitude = 0.25;
        EXPECT_TRUE(sun.LoadSettings());
        EXPECT_TRUE(sun.GetSettingsRefusal().IsEmpty()) << sun.GetSettingsRefusal().GetString();
        const CStringArray& told = sun.GetSettingsProblems();
        ASSERT_GE(told.GetSize(), 1);
        EXPECT_TRUE(Contains(told[0], "Orbisol.INI, \"Latitude\": no line holds it")) << told[0].GetString();
        EXPECT_TRUE(sun.IsLost(CSunObservation::kLatitudeKey)) << "a lost value is not set";
        EXPECT_FALSE(sun.IsLost(CSunObservation::kLongitudeKey));
        EXPECT_EQ(sun.m_dLongitude, 3.050088255302475);
        EXPECT_EQ(sun.m_dROAngle, 1.2);
        // A value held in its place is no value of the user's: saved, the latitude stays lost.
        sun.m_dLatitude = 0.5;
        EXPECT_TRUE(sun.SaveSettings());
        EXPECT_TRUE(ReadBytes(path).startsWith("Latitude =\r\n")) << ReadBytes(path).constData();
        sun.NoteTyped(CSunObservation::kLatitudeKey);
        EXPECT_TRUE(sun.SaveSettings());
        CSunObservation again;
        EXPECT_TRUE(again.LoadSettings());
        EXPECT_EQ(again.GetSettingsProblems().GetSize(), 0);
        EXPECT_EQ(again.m_dLatitude, 0.5);
        EXPECT_EQ(again.m_dLongitude, 3.050088255302475);
        QFile::remove(path);
    }
    {
        const QString path = SettingsPath(CObservationReadings::kFileName);
        WriteBytes(path, Fixture("bad/observations_shifted.ini"));
        CObservationReadings readings;
        EXPECT_EQ(readings.Load(), CObservationReadings::LOAD_READ);
        EXPECT_EQ(readings.m_dFaceLeftSunLeft, 1.7453292519943) << "read wherever its line stands";
        ASSERT_GE(readings.GetLoadProblems().GetSize(), 1);
        EXPECT_TRUE(Contains(readings.GetLoadProblems()[readings.GetLoadProblems().GetSize() - 1],
                             "line 1: \"Active Page = 3\" is no setting read here"));
        EXPECT_TRUE(readings.Save());
        EXPECT_EQ(ReadBytes(path).indexOf("Active Page"), -1);
        QFile::remove(path);
    }
    for (const bool observations : {false, true})
    {
        const char* fixture = observations ? "bad/observations_utf16.ini" : "bad/settings_utf16.ini";
        SCOPED_TRACE(fixture);
        const QByteArray bytes = Fixture(fixture);
        if (observations)
        {
            const QString path = SettingsPath(CObservationReadings::kFileName);
            WriteBytes(path, bytes);
            CObservationReadings readings;
            const double faceRightRO = readings.m_dFaceRightRO;
            EXPECT_EQ(readings.Load(), CObservationReadings::LOAD_REFUSED);
            EXPECT_TRUE(Contains(readings.GetRefusal(), "holds NUL bytes")) << readings.GetRefusal().GetString();
            EXPECT_EQ(readings.m_dFaceRightRO, faceRightRO) << "nothing of a refused file is taken";
            EXPECT_TRUE(readings.IsLost(&CObservationReadings::m_dFaceRightRO)) << "every value is lost";
            EXPECT_TRUE(readings.IsLost(CObservationReadings::FaceLeftSunLeft));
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
            EXPECT_TRUE(Contains(sun.GetSettingsRefusal(), "holds NUL bytes")) << sun.GetSettingsRefusal().GetString();
            for (const char* key : {CSunObservation::kLatitudeKey, CSunObservation::kLongitudeKey,
                                    CSunObservation::kROAngleKey})
                EXPECT_TRUE(sun.IsLost(key)) << key;
            sun.m_dLatitude = 0.5;
            sun.NoteTyped(CSunObservation::kLatitudeKey);
            EXPECT_FALSE(sun.SaveSettings());
            EXPECT_EQ(ReadBytes(path), bytes);
            QFile::remove(path);
        }
    }
}

// A blank first line shifted every value of the positional reader; read by key the values
// are found, and the next save keeps all three, in the encoding the file came in.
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
        EXPECT_EQ(ReadBytes(path), FileLines::InEncodingOf(stored, text)) << "in the encoding it came in";
    }

    // A value out of its range is not set and is told; the others are taken.
    WriteBytes(path, "Latitude = 2.5\r\nLongitude = 0.25\r\nRO Angle = 1\r\n");
    CSunObservation sun;
    ASSERT_TRUE(sun.LoadSettings());
    EXPECT_TRUE(sun.IsLost(CSunObservation::kLatitudeKey));
    EXPECT_FALSE(sun.IsLost(CSunObservation::kLongitudeKey));
    EXPECT_EQ(sun.m_dLongitude, 0.25);
    ASSERT_EQ(sun.GetSettingsProblems().GetSize(), 1);
    EXPECT_TRUE(Contains(sun.GetSettingsProblems()[0], "line 1, \"Latitude\": 2.5 is not from"))
        << sun.GetSettingsProblems()[0].GetString();
    QFile::remove(path);
}
