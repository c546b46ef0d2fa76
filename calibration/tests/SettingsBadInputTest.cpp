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

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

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

namespace
{
// What one session made of a settings file that lost a line: loaded as the program loads it,
// edited as a user would, saved.
struct LostSession
{
    bool lostAtLoad = false;
    bool lostAfterSave = false; // in the same session, after its save
    // The settings the results are checked against after the save (the load without one): the
    // USBL results and the Boxin solution show no figure while any is listed.
    INT_PTR unsetCount = 0;
    bool saved = false;
    bool unrelatedHeld = false; // the unrelated setting holds what an earlier session gave it
};

// LOST_EDIT_*: what the session does after its load; every edit is saved at once, as the panes
// save it.
enum LostEdit
{
    LOST_EDIT_NONE,                // loads only, saves nothing
    LOST_EDIT_UNRELATED,           // another setting changed (a ring size, as the user does)
    LOST_EDIT_TYPED,               // the lost setting typed
    LOST_EDIT_UNRELATED_THEN_TYPED, // the ring size, then the lost setting typed
    LOST_EDIT_DEFAULT_TYPED        // the lost setting typed as exactly the default it holds
};

bool Listed(const CStringArray& keys, const char* key)
{
    for (INT_PTR i = 0; i < keys.GetSize(); ++i)
        if (keys[i] == key)
            return true;
    return false;
}

// The user typed the setting of that key and place, as its pane says so.
void SayTyped(CUsblCalibration& u, const char* key, int occurrence)
{
    u.NoteTyped(key, occurrence);
}
void SayTyped(CBoxin& b, const char* key, int)
{
    b.NoteTyped(key);
}

// A session of `Settings` (CUsblCalibration or CBoxin, which load in their constructors):
// `typed` sets the lost setting to a value of the user's. The unrelated edit is the ring size.
template <class Settings>
std::function<LostSession(const char*, int, LostEdit)> SessionOf(void (*typed)(Settings&))
{
    return [typed](const char* key, int occurrence, LostEdit edit) {
        LostSession s;
        Settings settings;
        s.lostAtLoad = Listed(settings.GetUnsetSettings(), key);
        s.unrelatedHeld = settings.m_RangeRingRadius == 60.0;
        s.unsetCount = settings.GetUnsetSettings().GetSize();
        if (edit == LOST_EDIT_NONE)
            return s;
        const auto save = [&s, &settings] {
            CString refusal;
            s.saved = settings.SaveSettings(&refusal);
            EXPECT_TRUE(refusal.IsEmpty()) << refusal.GetString();
        };
        if (edit == LOST_EDIT_UNRELATED || edit == LOST_EDIT_UNRELATED_THEN_TYPED)
        {
            settings.m_RangeRingRadius = 60.0;
            save();
        }
        if (edit != LOST_EDIT_UNRELATED)
        {
            if (edit != LOST_EDIT_DEFAULT_TYPED)
                typed(settings);
            SayTyped(settings, key, occurrence);
            save();
        }
        s.lostAfterSave = Listed(settings.GetUnsetSettings(), key);
        s.unsetCount = settings.GetUnsetSettings().GetSize();
        return s;
    };
}

// The golden file with the `occurrence`th line (0: the first) holding `key` given `value` in
// place of its own, or left out when `value` is null; the other lines as the file holds them.
QByteArray WithValue(const QByteArray& golden, const char* key, int occurrence, const char* value)
{
    QByteArray damaged;
    int seen = 0;
    for (const QByteArray& line : golden.split('\n'))
    {
        if (line.isEmpty())
            continue;
        if (!line.startsWith(QByteArray(key) + " =") || seen++ != occurrence)
            damaged += line + '\n';
        else if (value != nullptr)
            damaged += QByteArray(key) + " = " + value + "\r\n";
    }
    return damaged;
}

QByteArray WithoutLine(const QByteArray& golden, const char* key, int occurrence)
{
    return WithValue(golden, key, occurrence, nullptr);
}

// The golden file with the first line holding `key` moved to the end and cut there, halfway
// through its value and without a line end: a copy or a save cut short.
QByteArray CutAtTheEnd(const QByteArray& golden, const char* key)
{
    QByteArray damaged;
    QByteArray cut;
    for (const QByteArray& line : golden.split('\n'))
    {
        if (line.isEmpty())
            continue;
        if (cut.isEmpty() && line.startsWith(QByteArray(key) + " ="))
        {
            const QByteArray whole = line.trimmed();
            const qsizetype value = whole.indexOf('=') + 2;
            cut = whole.left(value + std::max<qsizetype>(1, (whole.size() - value) / 2));
        }
        else
            damaged += line + '\n';
    }
    return damaged + cut;
}

// The file's lines holding `key`, each less its line end and trailing blanks.
std::vector<std::string> LinesOf(const QByteArray& bytes, const char* key)
{
    std::vector<std::string> lines;
    for (const QByteArray& line : bytes.split('\n'))
        if (line.startsWith(QByteArray(key) + " ="))
            lines.push_back(line.trimmed().toStdString());
    return lines;
}
} // namespace

// A value the file lost once became a figure at the first save of any other setting: written
// back with the default it held, the next load took that for the user's and the results were
// computed from it. It stays lost through every save, in the session and after a restart,
// written as its key with nothing after '=' and listed among the settings the results are
// checked against, until the user types it.
TEST(CalibrationSettingsBadInput, ALostValueStaysLostThroughSavesUntilTyped)
{
    const auto usbl = [](void (*typed)(CUsblCalibration&)) { return SessionOf<CUsblCalibration>(typed); };
    const auto boxin = [](void (*typed)(CBoxin&)) { return SessionOf<CBoxin>(typed); };
    const struct
    {
        const char* name; // the settings name
        const char* stem; // the golden fixture's
        const char* key;
        int occurrence; // which of the lines holding the key is lost
        std::function<LostSession(const char*, int, LostEdit)> session;
        // The key's lines once typed, in file order.
        std::vector<std::string> typedLines;
        // The lost line once its default is typed.
        const char* defaultLine;
    } cases[] = {
        {"USBL Calibration", "usbl", "Actual Speed", 0,
         usbl([](CUsblCalibration& u) { u.m_ActualSpeed = 1492.0; }), {"Actual Speed = 1492.000"}, "Actual Speed = 1485.000"},
        {"USBL Calibration", "usbl", "Used Speed", 0, usbl([](CUsblCalibration& u) { u.m_UsedSpeed = 1500.0; }),
         {"Used Speed = 1500.000"}, "Used Speed = 1485.000"},
        {"USBL Calibration", "usbl", "Offset X", 0, usbl([](CUsblCalibration& u) { u.m_OffsetX = -0.5; }),
         {"Offset X = -0.500"}, "Offset X = 0.000"},
        {"USBL Calibration", "usbl", "Transponder Depth", 0,
         usbl([](CUsblCalibration& u) { u.m_TransponderDepth = 90.0; }), {"Transponder Depth = 90.000"}, "Transponder Depth = 0.000"},
        {"USBL Calibration", "usbl", "Raw Data Mode", 0, usbl([](CUsblCalibration& u) { u.m_RawDataMode = false; }),
         {"Raw Data Mode = 0"}, "Raw Data Mode = 1"},
        // The entered heading correction shares its key with the gyro correction: only its own
        // line is lost, and the gyro correction's value stands.
        {"USBL Calibration", "usbl", "Gyro Correction", 1,
         usbl([](CUsblCalibration& u) { u.m_EnteredCorrections.Heading = 2.0; }),
         {"Gyro Correction = 0.750", "Gyro Correction = 2.000"}, "Gyro Correction = 0.000"},
        {"USBL Calibration", "usbl", "Gyro Correction", 0, usbl([](CUsblCalibration& u) { u.m_GyroCorrection = 0.5; }),
         {"Gyro Correction = 0.500", "Gyro Correction = 1.500"}, "Gyro Correction = 0.000"},
        {"Boxin", "boxin", "Actual Speed", 0, boxin([](CBoxin& b) { b.m_ActualSpeed = 1492.0; }),
         {"Actual Speed = 1492.000"}, "Actual Speed = 1485.000"},
        {"Boxin", "boxin", "Offset X", 0, boxin([](CBoxin& b) { b.m_OffsetX = 3.0; }), {"Offset X = 3.000"}, "Offset X = 0.000"},
        {"Boxin", "boxin", "Transponder Depth", 0, boxin([](CBoxin& b) { b.m_TransponderDepth = 80.0; }),
         {"Transponder Depth = 80.000"}, "Transponder Depth = 0.000"},
        {"Boxin", "boxin", "Range Mode", 0, boxin([](CBoxin& b) { b.m_RangeMode = BOXIN_TRAVEL_TIME_MILLISECONDS; }),
         {"Range Mode = 2"}, "Range Mode = 0"},
        {"Boxin", "boxin", "Two Way Travel Time", 0, boxin([](CBoxin& b) { b.m_TwoWayTravelTime = false; }),
         {"Two Way Travel Time = 0"}, "Two Way Travel Time = 1"},
        {"Boxin", "boxin", "Transponder Latitude", 0, boxin([](CBoxin& b) { b.m_TransponderLatitude = 0.5; }),
         {"Transponder Latitude = 0.5000000000000000"}, "Transponder Latitude = 0.0000000000000000"},
    };
    // Each way a value is lost: every one is lost alike, and none costs another setting.
    const struct
    {
        const char* name;
        std::function<QByteArray(const QByteArray&, const char*, int)> damage;
    } damages[] = {
        {"line gone", WithoutLine},
        {"text in the number",
         [](const QByteArray& golden, const char* key, int at) { return WithValue(golden, key, at, "three"); }},
        {"a comma in the number",
         [](const QByteArray& golden, const char* key, int at) { return WithValue(golden, key, at, "2,5"); }},
        {"a number out of range",
         [](const QByteArray& golden, const char* key, int at) { return WithValue(golden, key, at, "1e999"); }},
        {"nothing after '='",
         [](const QByteArray& golden, const char* key, int at) { return WithValue(golden, key, at, ""); }},
        {"cut at the end", [](const QByteArray& golden, const char* key, int) { return CutAtTheEnd(golden, key); }},
    };
    for (const auto& damage : damages)
        for (const auto& c : cases)
        {
            // A repeated key's later line moved to the end would stand in another's place.
            if (c.occurrence > 0 && std::string(damage.name) == "cut at the end")
                continue;
            SCOPED_TRACE(std::string(damage.name) + ", " + c.name + ": " + c.key + " #" +
                         std::to_string(c.occurrence));
            const QByteArray golden = CalSettingsFixture(QString(c.stem) + ".INI");
            const std::vector<std::string> goldenLines = LinesOf(golden, c.key);
            ASSERT_GT(goldenLines.size(), size_t(c.occurrence));
            std::vector<std::string> lostLines = goldenLines;
            lostLines[size_t(c.occurrence)] = std::string(c.key) + " =";
            WriteSettings(c.name, damage.damage(golden, c.key, c.occurrence));

            const auto session = [&c](LostEdit edit) { return c.session(c.key, c.occurrence, edit); };
            LostSession s = session(LOST_EDIT_UNRELATED);
            EXPECT_TRUE(s.lostAtLoad);
            ASSERT_TRUE(s.saved);
            EXPECT_TRUE(s.lostAfterSave) << "a save of another setting does not set it";
            EXPECT_EQ(s.unsetCount, 1) << "the results stay not set, and only for it";
            EXPECT_EQ(LinesOf(SettingsBytes(c.name), c.key), lostLines);

            // A restart finds it lost again, and saved again it stays so.
            s = session(LOST_EDIT_UNRELATED);
            EXPECT_TRUE(s.lostAtLoad);
            EXPECT_TRUE(s.unrelatedHeld);
            EXPECT_TRUE(s.lostAfterSave);
            EXPECT_EQ(s.unsetCount, 1);
            EXPECT_EQ(LinesOf(SettingsBytes(c.name), c.key), lostLines);

            s = session(LOST_EDIT_TYPED);
            EXPECT_TRUE(s.lostAtLoad);
            ASSERT_TRUE(s.saved);
            EXPECT_FALSE(s.lostAfterSave) << "typed, it is the user's";
            EXPECT_EQ(s.unsetCount, 0);
            EXPECT_EQ(LinesOf(SettingsBytes(c.name), c.key), c.typedLines);
            s = session(LOST_EDIT_NONE);
            EXPECT_FALSE(s.lostAtLoad);
            EXPECT_EQ(s.unsetCount, 0);
            EXPECT_TRUE(s.unrelatedHeld);

            // The order every user takes: another setting saved first, then the lost one typed in
            // the same session. The save of the first must not take the lost value's default for
            // the user's, nor the check before the second the typed value for a default.
            WriteSettings(c.name, damage.damage(golden, c.key, c.occurrence));
            s = session(LOST_EDIT_UNRELATED_THEN_TYPED);
            EXPECT_TRUE(s.lostAtLoad);
            ASSERT_TRUE(s.saved);
            EXPECT_FALSE(s.lostAfterSave);
            EXPECT_EQ(s.unsetCount, 0);
            EXPECT_EQ(LinesOf(SettingsBytes(c.name), c.key), c.typedLines);
            s = session(LOST_EDIT_NONE);
            EXPECT_FALSE(s.lostAtLoad) << "after a restart the typed value stands";
            EXPECT_EQ(s.unsetCount, 0);
            EXPECT_TRUE(s.unrelatedHeld);

            // The value typed is the very default the lost one was given (a centred transducer,
            // the true speed of 1485 m/s): it is the user's all the same.
            WriteSettings(c.name, damage.damage(golden, c.key, c.occurrence));
            s = session(LOST_EDIT_DEFAULT_TYPED);
            EXPECT_TRUE(s.lostAtLoad);
            ASSERT_TRUE(s.saved);
            EXPECT_FALSE(s.lostAfterSave);
            EXPECT_EQ(s.unsetCount, 0);
            std::vector<std::string> defaultLines = goldenLines;
            defaultLines[size_t(c.occurrence)] = c.defaultLine;
            EXPECT_EQ(LinesOf(SettingsBytes(c.name), c.key), defaultLines);
            s = session(LOST_EDIT_NONE);
            EXPECT_FALSE(s.lostAtLoad);
            EXPECT_EQ(s.unsetCount, 0);
        }
}

namespace
{
// A session whose every edit is saved at once: it loads as the program does; changes another
// setting and saves (`unrelated`); sets the setting of `key` (unless `asDefault` keeps the
// default the load gave it), says so as the pane does, and saves (`typed`).
using TypedSession = std::function<void(const char* key, bool unrelated, bool typed, bool asDefault)>;

template <class Settings> TypedSession SessionSetting(void (*other)(Settings&), void (*set)(Settings&))
{
    return [other, set](const char* key, bool unrelated, bool typed, bool asDefault) {
        const auto save = [](const Settings& settings) {
            CString refusal;
            EXPECT_TRUE(settings.SaveSettings(&refusal)) << refusal.GetString();
        };
        Settings settings;
        if (unrelated)
        {
            other(settings);
            save(settings);
        }
        if (!typed)
            return;
        if (!asDefault)
            set(settings);
        settings.NoteTyped(key);
        save(settings);
    };
}
} // namespace

// A value the file lost, which the save of any other setting writes as its key alone, becomes
// the user's once the user sets it, whatever the value, the default included, and in whatever
// order: before, the settings service wrote it on as lost, and the restart lost it again.
TEST(CalibrationSettingsBadInput, AValueSetOverALostOneIsSavedInAnyOrder)
{
    using G = CGridOnGrid;
    using S = CSpeedOfSoundInWater;
    using T = CTransitFix;
    const struct
    {
        const char* name; // the settings name
        const char* stem; // the golden fixture's
        const char* key;
        TypedSession session;
        // The key's line after the value was typed, and after its default was.
        const char* typedLine;
        const char* defaultLine;
        // Whether a restart finds the value typed.
        std::function<bool()> typedHolds;
    } cases[] = {
        {"Grid On Grid", "grid_on_grid", "Rotation",
         SessionSetting<G>([](G& g) { g.m_ScaleMode = 1; }, [](G& g) { g.m_Rotation = 0; }), "Rotation = 0",
         "Rotation = 1", [] { return G().m_Rotation == 0; }},
        {"Grid On Grid", "grid_on_grid", "Scale Mode",
         SessionSetting<G>([](G& g) { g.m_Shift = 0; }, [](G& g) { g.m_ScaleMode = 0; }), "Scale Mode = 0",
         "Scale Mode = 2", [] { return G().m_ScaleMode == 0; }},
        {"SpeedOfSoundInWater", "sound_speed", "Latitude",
         SessionSetting<S>([](S& sv) { sv.m_Formula = 4; }, [](S& sv) { sv.m_Latitude = 0.25; }),
         "Latitude = 0.2500000000", "Latitude = 1.0000000000", [] { return S().m_Latitude == 0.25; }},
        {"SpeedOfSoundInWater", "sound_speed", "Formula",
         SessionSetting<S>([](S& sv) { sv.m_GeopotentialAnomaly = 1.5; }, [](S& sv) { sv.m_Formula = 5; }),
         "Formula = 5", "Formula = 0", [] { return S().m_Formula == 5; }},
        {"Transit Fix", "transit_fix", "FileName",
         SessionSetting<T>([](T& f) { f.m_NumberOfLegs = 4; }, [](T& f) { f.m_FileName = "Bay"; }), "FileName = Bay",
         "FileName = TransitFix", [] { return T().m_FileName == "Bay"; }},
        // The legs a restart shows are its points file's: the line is what the user set.
        {"Transit Fix", "transit_fix", "No of Legs",
         SessionSetting<T>([](T& f) { f.m_FileName = "Bay"; }, [](T& f) { f.m_NumberOfLegs = 3; }),
         "No of Legs = 3", "No of Legs = 4", [] { return true; }},
    };
    // The fix the golden settings name is not there: the legs the load gives are the default's.
    QFile::remove(LinuxPathFromWindows(CTransitFix::GetPathName("Site, north")));
    const struct
    {
        const char* name;
        bool unrelated, typed, asDefault;
    } orders[] = {
        {"another setting saved", true, false, false},
        {"typed", false, true, false},
        {"another setting saved, then typed", true, true, false},
        {"another setting saved, then its default typed", true, true, true},
        {"its default typed", false, true, true},
    };
    for (const auto& c : cases)
        for (const auto& order : orders)
        {
            SCOPED_TRACE(std::string(c.name) + ", " + c.key + ": " + order.name);
            const QByteArray golden = CalSettingsFixture(QString(c.stem) + ".INI");
            const CString path = CConfigFile().GetSettingsFileName(c.name);
            WriteSettings(c.name, WithoutLine(golden, c.key, 0));
            c.session(c.key, order.unrelated, order.typed, order.asDefault);

            const char* expected = !order.typed ? nullptr : order.asDefault ? c.defaultLine : c.typedLine;
            EXPECT_EQ(LinesOf(SettingsBytes(c.name), c.key),
                      std::vector<std::string>{expected ? expected : std::string(c.key) + " ="});

            // A restart: what the file holds is read afresh.
            CConfigFile::ForgetLostValues();
            c.session(c.key, false, false, false);
            EXPECT_EQ(CConfigFile::IsLost(path, c.key), !order.typed);
            if (order.typed && !order.asDefault)
            {
                EXPECT_TRUE(c.typedHolds());
            }
        }
}
