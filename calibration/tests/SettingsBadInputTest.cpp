// Damaged calibration settings files, each a fixture of data/make_settings_fixtures.py. What an
// editor may leave of a file (a blank first line, a byte-order mark) loads as the file meant
// and is saved back in the writer's form. A file whose lines are out of place once had every
// later value read into the wrong setting and written there by the next save; each value is
// now read by its key, and only a file that is no text is refused and never written over.
#include "calibration/Boxin.h"
#include "calibration/CalibrationPlot.h"
#include "calibration/GridOnGrid.h"
#include "calibration/SpeedOfSoundInWater.h"
#include "calibration/TransitFix.h"
#include "calibration/UsblCalibration.h"
#include "calibration/tests/SettingsFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace
{
QByteArray CalSettingsFixture(const QString& name)
{
    QFile file(QString(SUITE_SOURCE_DIR "/calibration/tests/data/settings/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// One settings file and the program's road through it.
struct CalSettingsFamily
{
    const char* name; // the settings name
    const char* stem; // the fixtures' stem
    const char* firstKey;
    const char* secondLine; // the golden file's second line
    const char* lastKey;
    // Loads the file as the program does and tells the refusal (empty when there is none);
    // `asSaved` says whether every setting holds the golden file's value, `asMissing` whether
    // every setting holds its default.
    std::function<CString(bool& asSaved, bool& asMissing)> load;
    // Loads, changes one setting as a user would, and saves; `refusal` gets why not.
    std::function<bool(bool change, CString& refusal)> save;
};

const CalSettingsFamily kCalFamilies[] = {
    {"Boxin", "boxin", "Offset X", "Offset Y = -5.250", "Transponder Depth",
     [](bool& asSaved, bool& asMissing) {
         CBoxin b;
         asSaved = b.m_OffsetY == -5.25 && b.m_RangeMode == 2 && b.m_TurnAroundTime == 0.004 &&
                   !b.m_TwoWayTravelTime && b.m_TransponderLongitude == -0.0625 && b.m_TransponderDepth == 85.25;
         asMissing = b.m_OffsetX == 0.0 && b.m_RangeMode == 0 && b.m_TwoWayTravelTime && b.m_UsedSpeed == 1485.0 &&
                     b.m_RangeRingRadius == 25.0 && b.m_TransponderDepth == 0.0;
         return b.GetSettingsRefusal();
     },
     [](bool change, CString& refusal) {
         CBoxin b;
         if (change)
             b.m_OffsetX = 7.0;
         return b.SaveSettings(&refusal);
     }},
    {"USBL Calibration", "usbl", "Raw Data Mode", "Offset X = 1.250", "Range Ring Radius",
     [](bool& asSaved, bool& asMissing) {
         CUsblCalibration u;
         asSaved = !u.m_RawDataMode && u.m_GyroCorrection == 0.75 && u.m_EnteredCorrections.Heading == 1.5 &&
                   u.m_EnteredCorrections.Scale == 1.002 && u.m_ComputeRangeError && u.m_RangeRingRadius == 50.0;
         asMissing = u.m_RawDataMode && u.m_GyroCorrection == 0.0 && u.m_EnteredCorrections.Scale == 1.0 &&
                     !u.m_ComputeRangeError && u.m_RangeRingRadius == 100.0;
         return u.GetSettingsRefusal();
     },
     [](bool change, CString& refusal) {
         CUsblCalibration u;
         if (change)
             u.m_OffsetX = 7.0;
         return u.SaveSettings(&refusal);
     }},
    {"Grid On Grid", "grid_on_grid", "Scale Mode", "Rotation = 0", "Shift",
     [](bool& asSaved, bool& asMissing) {
         CGridOnGrid g;
         asSaved = g.m_ScaleMode == 0 && g.m_Rotation == 0 && g.m_Shift == 1;
         asMissing = g.m_ScaleMode == 2 && g.m_Rotation == 1 && g.m_Shift == 1;
         return g.GetSettingsRefusal();
     },
     [](bool change, CString& refusal) {
         CGridOnGrid g;
         if (change)
             g.m_ScaleMode = 1;
         return g.SaveSettings(&refusal);
     }},
    {"SpeedOfSoundInWater", "sound_speed", "Formula", "Pressure Mode = 1", "Profile Name",
     [](bool& asSaved, bool& asMissing) {
         CSpeedOfSoundInWater sv;
         sv.LoadSettings();
         asSaved = sv.m_Formula == 3 && sv.m_PressureMode == 1 && sv.m_SalinityMode == 1 &&
                   sv.m_GeopotentialAnomaly == 2.5 && sv.m_Latitude == 0.5 &&
                   sv.m_ProfileName == "Site 4, cast\r\n2\x1A";
         asMissing = sv.m_Formula == 0 && sv.m_PressureMode == 0 && sv.m_Latitude == 1.0 &&
                     sv.m_ProfileName == "Thermocline";
         return sv.GetSettingsRefusal();
     },
     [](bool change, CString& refusal) {
         CSpeedOfSoundInWater sv;
         sv.LoadSettings();
         if (change)
             sv.m_Formula = 4;
         return sv.SaveSettings(&refusal);
     }},
    {CCalibrationPlot::kSettingsName, "grid_plot", "Tick Mode", "Scale Index = 22", "Show North Arrow",
     [](bool& asSaved, bool& asMissing) {
         CCalibrationPlot p;
         p.LoadSettings();
         asSaved = p.tickMode == 3 && p.scaleIndex == 22 && !p.northUp && p.orientation == 45 &&
                   p.angleOffset == -5 && p.originN == 6231000.25 && p.trackObject == 3 && !p.showNorthArrow;
         asMissing = p.tickMode == 2 && p.scaleIndex == 7 && p.northUp && p.originE == 0.0 && p.trackObject == 1 &&
                     p.showNorthArrow;
         return p.GetSettingsRefusal();
     },
     [](bool change, CString& refusal) {
         CCalibrationPlot p;
         p.LoadSettings();
         if (change)
             p.scaleIndex = 12;
         return p.SaveSettings(&refusal);
     }},
    {"Transit Fix", "transit_fix", "No of Legs", "FileName = Site\xAB"
                                                "COMMA\xBB north",
     "FileName",
     [](bool& asSaved, bool& asMissing) {
         // The points file the settings name: its six points make the three-leg fix they say.
         const QString points = LinuxPathFromWindows(CTransitFix::GetPathName("Site, north"));
         QDir().mkpath(QFileInfo(points).path());
         QFile file(points);
         EXPECT_TRUE(file.open(QIODevice::WriteOnly));
         file.write("1,2\r\n3,4\r\n5,6\r\n7,8\r\n9,10\r\n11,12\r\n");
         file.close();
         CTransitFix f;
         asSaved = f.m_NumberOfLegs == 3 && f.m_FileName == "Site, north";
         asMissing = f.m_NumberOfLegs == 4 && f.m_FileName == "TransitFix";
         return f.GetSettingsRefusal();
     },
     [](bool change, CString& refusal) {
         CTransitFix f;
         if (change)
             f.m_NumberOfLegs = f.m_NumberOfLegs == 3 ? 4 : 3;
         return f.SaveSettings(&refusal);
     }},
};

CString CalSettingsPath(const char* name)
{
    return CConfigFile().GetSettingsFileName(name);
}
} // namespace

// A blank first line once moved every value of these files one setting on; UTF-16 with its
// mark read as nothing. Each now loads as the golden file does, and saved again gives its bytes
// (a file that came as UTF-8 with a mark, its own).
TEST(CalibrationSettingsBadInput, BlankFirstLineAndByteOrderMarksLoadAsTheFileMeant)
{
    for (const CalSettingsFamily& family : kCalFamilies)
    {
        const QByteArray golden = CalSettingsFixture(QString(family.stem) + ".INI");
        for (const char* damage : {"", "_blank_first_line", "_utf16le", "_utf8_bom"})
        {
            SCOPED_TRACE(std::string(family.stem) + damage);
            WriteSettings(family.name, CalSettingsFixture(QString(family.stem) + damage + ".INI"));
            bool asSaved = false, asMissing = false;
            EXPECT_TRUE(family.load(asSaved, asMissing).IsEmpty());
            EXPECT_TRUE(asSaved);
            CString refusal;
            EXPECT_TRUE(family.save(false, refusal)) << refusal.GetString();
            // One that came as UTF-8 with its mark goes back so, as it came: its text is the
            // golden file's.
            EXPECT_EQ(SettingsBytes(family.name), std::string(damage) == "_utf8_bom"
                                                      ? CalSettingsFixture(QString(family.stem) + damage + ".INI")
                                                      : golden);
        }
    }
}

// A line added, the first line lost or the last cut off costs only its own value: every other
// setting is read from the line of its key, and the next save writes the file whole with every
// key. A file that is no text is refused with its file, loads as a missing file, and no save
// writes over it.
TEST(CalibrationSettingsBadInput, DamagedFilesCostOnlyTheirDamagedLines)
{
    for (const CalSettingsFamily& family : kCalFamilies)
    {
        const CString path = CalSettingsPath(family.name);
        for (const char* damage : {"_shifted_down", "_shifted_up", "_ctrl_z"})
        {
            SCOPED_TRACE(std::string(family.stem) + damage);
            WriteSettings(family.name, CalSettingsFixture(QString(family.stem) + damage + ".INI"));
            bool asSaved = false, asMissing = true;
            EXPECT_TRUE(family.load(asSaved, asMissing).IsEmpty());
            if (CString(damage) == "_shifted_down")
            {
                EXPECT_TRUE(asSaved) << "a line added costs nothing";
                EXPECT_FALSE(asMissing);
            }

            CString refusal;
            EXPECT_TRUE(family.save(true, refusal)) << refusal.GetString();
            const QByteArray saved = SettingsBytes(family.name);
            EXPECT_TRUE(saved.startsWith(QByteArray(family.firstKey) + " = ")) << saved.toStdString();
            EXPECT_NE(saved.indexOf("\r\n" + QByteArray(family.lastKey) + " = "), -1) << saved.toStdString();
            EXPECT_EQ(saved.indexOf("Spare"), -1);
        }

        SCOPED_TRACE(std::string(family.stem) + "_utf16_no_bom");
        const QByteArray bytes = CalSettingsFixture(QString(family.stem) + "_utf16_no_bom.INI");
        WriteSettings(family.name, bytes);
        bool asSaved = true, asMissing = false;
        const CString told = family.load(asSaved, asMissing);
        EXPECT_EQ(told.Find(path + " holds NUL bytes: it is no text file of this program."), 0) << told.GetString();
        EXPECT_NE(told.Find("left as it stands"), -1) << told.GetString();
        EXPECT_TRUE(asMissing);
        EXPECT_FALSE(asSaved);
        CString refusal;
        EXPECT_FALSE(family.save(true, refusal));
        EXPECT_EQ(refusal, told);
        EXPECT_EQ(SettingsBytes(family.name), bytes);
    }
}

// Mended, the file is taken again: the refusal follows the file on the disk, not the first load.
TEST(CalibrationSettingsBadInput, AMendedFileIsSavedAgain)
{
    const CalSettingsFamily& boxin = kCalFamilies[0];
    WriteSettings(boxin.name, CalSettingsFixture("boxin_utf16_no_bom.INI"));
    CBoxin b;
    EXPECT_FALSE(b.GetSettingsRefusal().IsEmpty());
    WriteSettings(boxin.name, CalSettingsFixture("boxin.INI"));
    b.m_OffsetX = 7.0;
    CString refusal;
    EXPECT_TRUE(b.SaveSettings(&refusal)) << refusal.GetString();
    EXPECT_TRUE(refusal.IsEmpty());
    EXPECT_TRUE(SettingsBytes(boxin.name).startsWith("Offset X = 7.000\r\nOffset Y = 0.000\r\n"));
}
