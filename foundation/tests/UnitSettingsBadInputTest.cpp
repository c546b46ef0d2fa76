// Damaged pressure-unit and angle-notation files, each a fixture of
// data/make_unit_settings_fixtures.py. A blank first line or a byte-order mark loads as the
// file meant; a file whose lines are out of place loses only those lines' values; one that is
// no text is refused, reads as a missing file, and no save writes over it.
#include "foundation/AngleFormat.h"
#include "foundation/ConfigFile.h"
#include "foundation/PressureMode.h"
#include "platform/core/Path.h"
#include "testsupport/FileLines.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
QByteArray UnitFixture(const QString& name)
{
    QFile file(QString(SUITE_SOURCE_DIR "/foundation/tests/data/unit_settings/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

QString UnitSettingsPath(const char* name)
{
    return LinuxPathFromWindows(CConfigFile().GetSettingsFileName(name));
}

QByteArray UnitSettingsBytes(const char* name)
{
    QFile file(UnitSettingsPath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteUnitSettings(const char* name, const QByteArray& bytes)
{
    QFile file(UnitSettingsPath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct UnitFamily
{
    const char* name;
    const char* stem;
    const char* firstKey;
    const char* secondLine; // null for a one-line file
    // Loads as the program does: the refusal, and whether the values are the golden file's
    // (`asSaved`) or a missing file's (`asMissing`).
    std::function<CString(bool& asSaved, bool& asMissing)> load;
    // Saves another choice; `refusal` gets why not.
    std::function<bool(CString& refusal)> saveOther;
    // Saves the golden file's values.
    std::function<bool()> saveGolden;
};

const UnitFamily kUnitFamilies[] = {
    {"Pressure Mode", "pressure_mode", "Pressure Mode", nullptr,
     [](bool& asSaved, bool& asMissing) {
         CString refusal;
         const int units = LoadPressureMode(&refusal);
         asSaved = units == PRESSURE_KG_PER_CM2;
         asMissing = units == PRESSURE_BAR;
         return refusal;
     },
     [](CString& refusal) { return SavePressureMode(PRESSURE_BAR, &refusal); },
     [] { return SavePressureMode(PRESSURE_KG_PER_CM2); }},
    {"Angle Settings", "angle_settings", "Preference", "Decimal Places = 1",
     [](bool& asSaved, bool& asMissing) {
         CString refusal;
         int format = -1, decimals = -1;
         LoadAngleSettings(format, decimals, &refusal);
         asSaved = format == ANGLE_FORMAT_GRADIANS && decimals == 1;
         asMissing = format == ANGLE_FORMAT_DM && decimals == 7;
         return refusal;
     },
     [](CString& refusal) { return SaveAngleSettings(ANGLE_FORMAT_DMS, 3, &refusal); },
     [] { return SaveAngleSettings(ANGLE_FORMAT_GRADIANS, 1); }},
    {"Geographicals Settings", "geographicals_settings", "Preference", "Decimal Places = 2",
     [](bool& asSaved, bool& asMissing) {
         CString refusal;
         int format = -1, decimals = -1;
         char latitude = 0, longitude = 0;
         LoadGeographicalsSettings(format, decimals, latitude, longitude, &refusal);
         asSaved = format == ANGLE_FORMAT_DMS && decimals == 2 && latitude == 'S' && longitude == 'W';
         asMissing = format == ANGLE_FORMAT_DM && decimals == 7 && latitude == 'N' && longitude == 'E';
         return refusal;
     },
     [](CString& refusal) { return SaveGeographicalsSettings(ANGLE_FORMAT_DEGREES, 5, 'N', 'E', &refusal); },
     [] { return SaveGeographicalsSettings(ANGLE_FORMAT_DMS, 2, 'S', 'W'); }},
};
} // namespace

TEST(UnitSettingsBadInput, BlankFirstLineAndByteOrderMarkLoadAsTheFileMeant)
{
    for (const UnitFamily& family : kUnitFamilies)
    {
        const QByteArray golden = UnitFixture(QString(family.stem) + ".INI");
        for (const char* damage : {"", "_blank_first_line", "_utf16le"})
        {
            SCOPED_TRACE(std::string(family.stem) + damage);
            WriteUnitSettings(family.name, UnitFixture(QString(family.stem) + damage + ".INI"));
            bool asSaved = false, asMissing = true;
            EXPECT_TRUE(family.load(asSaved, asMissing).IsEmpty());
            EXPECT_TRUE(asSaved);
            EXPECT_FALSE(asMissing);
            ASSERT_TRUE(family.saveGolden());
            // In the writer's form, in the encoding the file came in.
            EXPECT_EQ(UnitSettingsBytes(family.name),
                      FileLines::InEncodingOf(UnitFixture(QString(family.stem) + damage + ".INI"), golden));
        }
    }
}

// A line added or the first line lost costs only its own value: the rest is read by key and
// the next save writes the file whole. A file that is no text is refused with its file, reads
// as a missing file, and no save writes over it.
TEST(UnitSettingsBadInput, DamagedFilesLoseOnlyTheirLinesAndNoTextIsRefused)
{
    for (const UnitFamily& family : kUnitFamilies)
    {
        const CString path = CConfigFile().GetSettingsFileName(family.name);
        std::vector<const char*> damages = {"_shifted_down"};
        if (family.secondLine != nullptr)
            damages.push_back("_shifted_up");
        for (const char* damage : damages)
        {
            SCOPED_TRACE(std::string(family.stem) + damage);
            WriteUnitSettings(family.name, UnitFixture(QString(family.stem) + damage + ".INI"));
            bool asSaved = false, asMissing = true;
            EXPECT_TRUE(family.load(asSaved, asMissing).IsEmpty());
            if (CString(damage) == "_shifted_down")
            {
                EXPECT_TRUE(asSaved) << "a line added costs nothing";
            }
            // The user chooses the first value, as the pages say so; the file is written whole.
            CConfigFile::NoteValueTyped(path, family.firstKey);
            CString refusal;
            EXPECT_TRUE(family.saveOther(refusal)) << refusal.GetString();
            const QByteArray saved = UnitSettingsBytes(family.name);
            EXPECT_TRUE(saved.startsWith(QByteArray(family.firstKey) + " = ")) << saved.toStdString();
            EXPECT_EQ(saved.indexOf("Spare"), -1);
        }

        SCOPED_TRACE(std::string(family.stem) + "_utf16_no_bom");
        const QByteArray bytes = UnitFixture(QString(family.stem) + "_utf16_no_bom.INI");
        WriteUnitSettings(family.name, bytes);
        bool asSaved = true, asMissing = false;
        const CString told = family.load(asSaved, asMissing);
        EXPECT_EQ(told.Find(path + " holds NUL bytes, the first on line 1: this program cannot read it."), 0)
            << told.GetString();
        EXPECT_NE(told.Find("left as it stands"), -1) << told.GetString();
        EXPECT_FALSE(asSaved);
        EXPECT_TRUE(asMissing);
        CString refusal;
        EXPECT_FALSE(family.saveOther(refusal));
        EXPECT_EQ(refusal, told);
        EXPECT_EQ(UnitSettingsBytes(family.name), bytes);
    }
}

// Every formatted angle reads its notation file: a refused one shows the notation of a missing
// file, never values from the wrong lines.
TEST(UnitSettingsBadInput, ARefusedNotationFormatsAsWithoutAFile)
{
    WriteUnitSettings("Geographicals Settings", UnitFixture("geographicals_settings_utf16_no_bom.INI"));
    EXPECT_EQ(FormatAngle(-1.5 * M_PI / 180.0, ANGLE_LONGITUDE, ANGLE_FORMAT_PREFERENCE),
              FormatAngle(-1.5 * M_PI / 180.0, ANGLE_LONGITUDE, ANGLE_FORMAT_DM, 7));
}
