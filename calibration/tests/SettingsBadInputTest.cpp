// Damaged settings files of the calibration engine, each a fixture of
// calibration/tests/data/make_settings_fixtures.py; what they must do is told in SettingsFamily.h.
// A file whose lines are out of place once had every later value read into the wrong setting and
// written there by the next save; each value is now read by its key, and only a file that is no
// text is refused and never written over.
#include "calibration/Boxin.h"
#include "calibration/GridOnGrid.h"
#include "calibration/SpeedOfSoundInWater.h"
#include "calibration/TransitFix.h"
#include "calibration/UsblCalibration.h"
#include "calibration/tests/SettingsFamily.h"
#include "calibration/tests/SettingsFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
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

} // namespace

TEST(CalibrationSettingsBadInput, BlankFirstLineAndByteOrderMarksLoadAsTheFileMeant)
{
    for (const CalSettingsFamily& family : kCalFamilies)
        ExpectDamagedSettingsLoadAsTheFileMeant(family);
}

TEST(CalibrationSettingsBadInput, DamagedFilesCostOnlyTheirDamagedLines)
{
    for (const CalSettingsFamily& family : kCalFamilies)
        ExpectDamagedSettingsCostOnlyTheirDamagedLines(family);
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
