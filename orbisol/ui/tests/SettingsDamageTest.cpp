// The demo's position settings damaged as a hand or another editor damages them, met by the
// running program: what is lost is told once as it starts, the values still in the file are the
// user's own, no azimuth is shown from a value the file lost, and the next change the user types
// writes the file whole, losing nothing but the damaged line.
#include "foundation/AngleFormat.h"
#include "foundation/ConfigFile.h"
#include "foundation/DateTime.h"
#include "orbisol/SunObservation.h"
#include "orbisol/tests/AlmanacFixtures.h"
#include "orbisol/ui/AngleShow.h"
#include "orbisol/ui/ColourPropertySheet.h"
#include "orbisol/ui/ComputeOrbisolPP.h"
#include "orbisol/ui/OrbisolApp.h"
#include "orbisol/ui/OrbisolResources.h"
#include "orbisol/ui/tests/ProgramDriver.h"
#include "orbisol/ObservationReadings.h"
#include "platform/core/Time.h"
#include "platform/ui/ModalHook.h"
#include "testsupport/EventPump.h"
#include "testsupport/FileLines.h"
#include "testsupport/UserInput.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace ProgramDriver;
using namespace almanactest;

namespace
{
constexpr UINT kDamageResultIds[] = {IDC_COMPUTE_DECLINATION, IDC_COMPUTE_E,         IDC_COMPUTE_GHA,
                                     IDC_COMPUTE_GHA_TIME,    IDC_COMPUTE_LHA,       IDC_COMPUTE_LHA_TIME,
                                     IDC_COMPUTE_SUN_AZIMUTH, IDC_COMPUTE_RO_AZIMUTH};

QByteArray DemoPositionFile()
{
    return FileLines::Read(QString(SUITE_SOURCE_DIR) + "/data/demo/MySettings/Orbisol/Orbisol.INI");
}

std::vector<std::string> DamageMessagesShown()
{
    std::vector<std::string> told;
    for (const MODAL_RECORD& shown : ModalHook::Shown())
        if (shown.kind == MODAL_RECORD::MessageBox)
            told.emplace_back(shown.text);
    return told;
}
} // namespace

// Each damage of the demo's file as the program starts on it: one message naming what was
// lost, the values whose lines stand shown as read, no result while a value is not set, and the
// R.O. angle then typed by the user saved into a file that keeps every other line as it was
// (a file that is no text is never written over). Typing the lost value brings the results.
TEST(OrbisolSettingsDamage, LostValuesAreNotSetToldOnceAndTheNextChangeKeepsTheRest)
{
    const QByteArray demo = DemoPositionFile();
    ASSERT_EQ(FileLines::Split(demo).size(), 3);
    const double demoValues[3] = {0.9974556675147593, -0.0366519142918809, 0.6195918844579870};
    const struct
    {
        const char* label;
        std::function<QByteArray(const QByteArray&)> damage;
        const char* told; // in the one message shown as the program starts
        bool lost[3];     // latitude, longitude, R.O. angle not set
        bool rewritten;   // the typed R.O. angle is saved into the file
        int damagedLine;  // the line (from 1) the saved file need not keep; 0: none
    } cases[] = {
        {"latitude's line deleted",
         [](const QByteArray& b) { return FileLines::Join(FileLines::Split(b).mid(1)); },
         "Orbisol.INI, \"Latitude\": no line holds it; it is not set",
         {true, false, false},
         true,
         1},
        {"longitude's key without '='",
         [](const QByteArray& b) {
             return FileLines::Edited(b, [](QList<QByteArray>& lines) { lines[1] = "Longitude"; });
         },
         "Orbisol.INI, line 2, \"Longitude\": the line holds the key without '='",
         {false, true, false},
         true,
         2},
        {"lines swapped and one added",
         [](const QByteArray& b) {
             return FileLines::Edited(b, [](QList<QByteArray>& lines) {
                 lines.swapItemsAt(0, 2);
                 lines.insert(1, "Note = by hand");
             });
         },
         "Orbisol.INI, line 2: \"Note = by hand\" is no setting read here",
         {false, false, false},
         true,
         0},
        {"NUL inside the latitude",
         [](const QByteArray& b) {
             QByteArray damaged = b;
             damaged[damaged.indexOf("0.997") + 4] = '\0';
             return damaged;
         },
         "Orbisol.INI",
         {true, true, true},
         false,
         0},
    };
    InstallFixtures(2026, 2026);
    DateTimeDef record;
    SetRecord(record, 2026, 6, 21, 9, 30, 0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        ModalHook::Reset();
        const QByteArray damaged = c.damage(demo);
        WriteLinuxFile(SettingsFile("Orbisol"), damaged);
        ModalHook::AnswerMessageBox(IDOK);
        const bool shown = RunProgram(
            IDOK,
            [&](COrbisolApp& app, CColourPropertySheet* sheet) {
                Pump();
                const std::vector<std::string> told = DamageMessagesShown();
                ASSERT_EQ(told.size(), 1u);
                EXPECT_NE(told[0].find(c.told), std::string::npos) << told[0];

                auto* page = dynamic_cast<CComputeOrbisolPP*>(sheet->GetPage(0));
                ASSERT_NE(page, nullptr);
                const UINT edits[3] = {IDC_COMPUTE_LATITUDE, IDC_COMPUTE_LONGITUDE, IDC_COMPUTE_RO_ANGLE};
                const int types[3] = {ANGLE_LATITUDE, ANGLE_LONGITUDE, ANGLE_FULL_CIRCLE};
                const double held[3] = {app.m_SunObservation.m_dLatitude, app.m_SunObservation.m_dLongitude,
                                        app.m_SunObservation.m_dROAngle};
                const char* const keys[3] = {CSunObservation::kLatitudeKey, CSunObservation::kLongitudeKey,
                                             CSunObservation::kROAngleKey};
                bool anyLost = false;
                for (int i = 0; i < 3; ++i)
                {
                    anyLost = anyLost || c.lost[i];
                    EXPECT_EQ(app.m_SunObservation.IsLost(keys[i]), c.lost[i]) << i;
                    if (c.lost[i])
                    {
                        EXPECT_EQ(TextOf(page, edits[i]), "Not set") << i;
                    }
                    else
                    {
                        EXPECT_EQ(held[i], demoValues[i]) << i;
                        EXPECT_EQ(TextOf(page, edits[i]),
                                  std::string(FormatShownAngle(demoValues[i], types[i])))
                            << i;
                    }
                }
                for (UINT id : kDamageResultIds)
                    EXPECT_EQ(TextOf(page, id).empty(), anyLost) << id << ": " << TextOf(page, id);
                if (anyLost)
                {
                    EXPECT_EQ(TextOf(page, IDC_COMPUTE_NO_ALMANAC).rfind("Not set: ", 0), 0u)
                        << TextOf(page, IDC_COMPUTE_NO_ALMANAC);
                }

                // Another setting changed by the user.
                TypeInto(page, IDC_COMPUTE_RO_ANGLE, "045");
                EXPECT_NEAR(app.m_SunObservation.m_dROAngle, 45.0 * kDegree, 1e-12);
                const QByteArray saved = ReadLinuxFile(SettingsFile("Orbisol"));
                if (!c.rewritten)
                {
                    EXPECT_EQ(saved, damaged) << "a file that is no text is never written over";
                }
                else
                {
                    const QList<QByteArray> lines = FileLines::Split(saved);
                    ASSERT_EQ(lines.size(), 3) << saved.constData();
                    const QList<QByteArray> before = FileLines::Split(demo);
                    for (int i = 0; i < 2; ++i)
                        if (i + 1 != c.damagedLine)
                        {
                            EXPECT_EQ(lines[i], before[i]) << "the user's own line, as it was";
                        }
                    EXPECT_TRUE(lines[2].startsWith("RO Angle = 0.785398163397")) << lines[2].constData();
                    if (c.damagedLine > 0)
                    {
                        const QByteArray& line = before[c.damagedLine - 1];
                        EXPECT_EQ(lines[c.damagedLine - 1], line.left(line.indexOf('=') + 1))
                            << "the lost value is written not set, never as a 0 taken for the user's";
                    }
                }
                // Still no result while the position is not set; typing it brings them back.
                for (UINT id : kDamageResultIds)
                    EXPECT_EQ(TextOf(page, id).empty(), c.lost[0] || c.lost[1]) << id;
                if (c.lost[0])
                    TypeInto(page, IDC_COMPUTE_LATITUDE, "57N");
                if (c.lost[1])
                    TypeInto(page, IDC_COMPUTE_LONGITUDE, "2W");
                for (UINT id : kDamageResultIds)
                    EXPECT_FALSE(TextOf(page, id).empty()) << id;
                EXPECT_EQ(DamageMessagesShown().size(), 1u) << "told once";
                sheet->EndDialog(IDCANCEL);
            },
            [&](COrbisolApp& app) { app.m_DateTime = record; });
        EXPECT_TRUE(shown);
    }
}

namespace
{
// 2026-06-21 01:00:00 UTC, in milliseconds since 1970: the clock while a lost pointing time is
// set, and so the time a new observation holds behind "Not set".
constexpr int64_t kOneInTheMorning = 1782000000000LL + 3600000;

struct ClockAtOne
{
    ClockAtOne() { SetClockFixed(kOneInTheMorning); }
    ~ClockAtOne() { ClearClockOverride(); }
};

// "Time Now" pressed with the clock that many milliseconds after one in the morning.
void TimeNowAfterOne(CWnd* page, UINT id, int64_t milliseconds)
{
    SetClockFixed(kOneInTheMorning + milliseconds);
    ClickButton(page->GetDlgItem(id));
    Pump();
    SetClockFixed(kOneInTheMorning);
}

const QByteArray kObservations("FACE LEFT Left Horizontal = 1.7453292519943000\r\n"
                               "FACE LEFT Left Time = 3540.250\r\n"
                               "FACE LEFT Right Horizontal = 1.7540558982542716\r\n"
                               "FACE LEFT Right Time = 3570.000\r\n"
                               "FACE LEFT RO = 0.1745329251994300\r\n"
                               "FACE RIGHT Left Horizontal = 4.8904125640880283\r\n"
                               "FACE RIGHT Left Time = 3630.000\r\n"
                               "FACE RIGHT Right Horizontal = 4.8991392103480003\r\n"
                               "FACE RIGHT Right Time = 3660.750\r\n"
                               "FACE RIGHT RO = 3.3164164669978362\r\n"
                               "FACE LEFT Left Date = 20260621\r\n"
                               "FACE LEFT Right Date = 20260621\r\n"
                               "FACE RIGHT Left Date = 20260621\r\n"
                               "FACE RIGHT Right Date = 20260621\r\n");

// One value a file loses, as the observer meets it: the file and the line lost, the tab and
// the control that shows "Not set", how the observer sets it (a value, or exactly the one held
// behind "Not set") and the lines each saves, and another value set on the same page.
struct LostSetting
{
    const char* file;
    const char* key;
    int tab;
    UINT shown;
    UINT picker; // the pointing's time picker, which shows "Not set" too; 0 for none
    std::function<void(CWnd* page, bool heldValue)> set;
    const char* valueLine; // the saved line begins so
    const char* heldLine;
    std::function<void(CWnd* page)> unrelated;
    const char* unrelatedLine;
};

bool HasLineStarting(const QByteArray& bytes, const char* start)
{
    for (const QByteArray& line : FileLines::Split(bytes))
        if (line.startsWith(start))
            return true;
    return false;
}
} // namespace

// Every order of edits the observer takes on a value a file lost, each edit saved at once and
// the program started again after: an edit of another value keeps it "Not set" and saved with
// its key and no value; a value typed or taken, before or after another edit, is the
// observer's; and so is exactly the one held behind "Not set" (a latitude or reading of 0, the
// clock's time of a new observation).
TEST(OrbisolSettingsDamage, AValueSetOverNotSetIsSavedInEveryOrderOfEdits)
{
    const LostSetting settings[] = {
        {"Orbisol", "Latitude", 0, IDC_COMPUTE_LATITUDE, 0,
         [](CWnd* page, bool held) { TypeInto(page, IDC_COMPUTE_LATITUDE, held ? "0" : "57N"); },
         "Latitude = 0.99483767363", "Latitude = 0.0000000000000000",
         [](CWnd* page) { TypeInto(page, IDC_COMPUTE_RO_ANGLE, "045"); }, "RO Angle = 0.78539816339"},
        {"Orbisol", "RO Angle", 0, IDC_COMPUTE_RO_ANGLE, 0,
         [](CWnd* page, bool held) { TypeInto(page, IDC_COMPUTE_RO_ANGLE, held ? "0" : "090"); },
         "RO Angle = 1.57079632679", "RO Angle = 0.0000000000000000",
         [](CWnd* page) { TypeInto(page, IDC_COMPUTE_LONGITUDE, "2W"); }, "Longitude = -0.03490658503"},
        {CObservationReadings::kFileName, "FACE LEFT RO", 3, IDC_OBS_FL_RO, 0,
         [](CWnd* page, bool held) { TypeInto(page, IDC_OBS_FL_RO, held ? "0" : "010"); },
         "FACE LEFT RO = 0.17453292519", "FACE LEFT RO = 0.0000000000000000",
         [](CWnd* page) { TypeInto(page, IDC_OBS_FR_SUN_LEFT, "28013"); }, "FACE RIGHT Left Horizontal = 4.89070345"},
        {CObservationReadings::kFileName, "FACE LEFT Left Time", 3, IDC_OBS_MEAN_TIME, IDC_OBS_FL_SUN_LEFT_TIME,
         [](CWnd* page, bool held) { TimeNowAfterOne(page, IDC_OBS_FL_SUN_LEFT_NOW, held ? 0 : 123500); },
         "FACE LEFT Left Time = 3723.500", "FACE LEFT Left Time = 3600.000",
         [](CWnd* page) { TypeInto(page, IDC_OBS_FL_RO, "011"); }, "FACE LEFT RO = 0.19198621771"},
        // Picked from "Not set" by stepping its hours up: once to one o'clock, the time held.
        {CObservationReadings::kFileName, "FACE RIGHT Left Time", 3, IDC_OBS_MEAN_TIME, IDC_OBS_FR_SUN_LEFT_TIME,
         [](CWnd* page, bool held) {
             UserInput::ClickClient(page->GetDlgItem(IDC_OBS_FR_SUN_LEFT_TIME), 4, 4);
             Pump();
             UserInput::Key(Qt::Key_Home);
             for (int hour = 0; hour < (held ? 1 : 2); ++hour)
                 UserInput::Key(Qt::Key_Up);
             Pump();
         },
         "FACE RIGHT Left Time = 7200.000", "FACE RIGHT Left Time = 3600.000",
         [](CWnd* page) { TimeNowAfterOne(page, IDC_OBS_FL_SUN_LEFT_NOW, 5000); }, "FACE LEFT Left Time = 3605.000"},
    };
    const struct
    {
        const char* name;
        bool unrelatedFirst;
        int set; // 0 nothing, 1 a value, 2 the one held
    } orders[] = {
        {"another value set", true, 0},
        {"a value set", false, 1},
        {"another value set, then a value", true, 1},
        {"the value held set", false, 2},
        {"another value set, then the value held", true, 2},
    };
    InstallFixtures(2026, 2026);
    ClockAtOne clock;
    DateTimeDef record;
    SetRecord(record, 2026, 6, 21, 1, 0, 0);
    const QByteArray position = DemoPositionFile();
    for (const LostSetting& s : settings)
        for (const auto& order : orders)
        {
            SCOPED_TRACE(std::string(s.file) + ", " + s.key + ": " + order.name);
            CConfigFile::ForgetLostValues();
            const bool observations = s.tab != 0;
            const QByteArray good = observations ? kObservations : position;
            QList<QByteArray> lines = FileLines::Split(good);
            const auto lost = std::find_if(lines.begin(), lines.end(), [&s](const QByteArray& l) {
                return l.startsWith(QByteArray(s.key) + " =");
            });
            ASSERT_NE(lost, lines.end());
            lines.erase(lost);
            WriteLinuxFile(SettingsFile("Orbisol"), observations ? position : FileLines::Join(lines));
            WriteLinuxFile(SettingsFile(CObservationReadings::kFileName),
                           observations ? FileLines::Join(lines) : kObservations);
            // A start on the files: the damage told once, then what the control shows.
            const auto start = [&](bool told, const std::function<void(CWnd* page)>& edits) {
                ModalHook::Reset();
                if (told)
                    ModalHook::AnswerMessageBox(IDOK);
                const bool shown = RunProgram(
                    IDOK,
                    [&](COrbisolApp&, CColourPropertySheet* sheet) {
                        ClickTab(sheet, s.tab);
                        Pump();
                        CWnd* page = sheet->GetPage(s.tab);
                        ASSERT_NE(page, nullptr);
                        const std::vector<std::string> messages = DamageMessagesShown();
                        EXPECT_EQ(messages.size(), told ? 1u : 0u);
                        if (told && !messages.empty())
                        {
                            EXPECT_NE(messages[0].find(std::string("\"") + s.key + "\""), std::string::npos)
                                << messages[0];
                        }
                        EXPECT_EQ(TextOf(page, s.shown) == "Not set", told) << TextOf(page, s.shown);
                        if (s.picker != 0)
                        {
                            EXPECT_EQ(PickerText(page, s.picker) == "Not set", told)
                                << PickerText(page, s.picker).toStdString();
                        }
                        edits(page);
                        sheet->EndDialog(IDCANCEL);
                    },
                    [&](COrbisolApp& app) { app.m_DateTime = record; });
                EXPECT_TRUE(shown);
            };
            start(true, [&](CWnd* page) {
                if (order.unrelatedFirst)
                {
                    s.unrelated(page);
                    EXPECT_EQ(TextOf(page, s.shown), "Not set") << "another value does not set it";
                }
                if (order.set != 0)
                {
                    s.set(page, order.set == 2);
                    EXPECT_NE(TextOf(page, s.shown), "Not set") << "set, it is the observer's";
                    if (s.picker != 0)
                    {
                        EXPECT_NE(PickerText(page, s.picker), "Not set");
                    }
                }
            });
            const QByteArray saved = ReadLinuxFile(SettingsFile(s.file));
            const char* expected = order.set == 1 ? s.valueLine : order.set == 2 ? s.heldLine : nullptr;
            if (expected)
            {
                EXPECT_TRUE(HasLineStarting(saved, expected)) << expected << " in\n" << saved.constData();
            }
            else
            {
                EXPECT_TRUE(FileLines::Split(saved).contains(QByteArray(s.key) + " =")) << saved.constData();
            }
            EXPECT_EQ(HasLineStarting(saved, s.unrelatedLine), order.unrelatedFirst) << saved.constData();
            // The lines the file kept stand as they were, but for the other value set.
            const QByteArray unrelatedKey = QByteArray(s.unrelatedLine).left(QByteArray(s.unrelatedLine).indexOf('='));
            for (const QByteArray& line : lines)
                if (!order.unrelatedFirst || !line.startsWith(unrelatedKey))
                {
                    EXPECT_TRUE(FileLines::Split(saved).contains(line)) << line.constData();
                }

            // Started again: lost, and told again, only while nothing set it.
            start(order.set == 0, [](CWnd*) {});
        }
    QFile::remove(SettingsFile("Orbisol"));
    QFile::remove(SettingsFile(CObservationReadings::kFileName));
}

// An emptied settings file (nothing, blank lines, an encoding mark alone) lost every value it
// held: the program tells it in one sentence for the file, not once for each value, and shows
// each value "Not set" rather than a default taken for the observer's.
TEST(OrbisolSettingsDamage, AnEmptiedFileIsToldOnceForTheFileAndEveryValueIsNotSet)
{
    const struct
    {
        const char* label;
        QByteArray bytes;
    } cases[] = {
        {"no bytes", QByteArray()},
        {"blank lines", "\r\n   \r\n\t\r\n"},
        {"a UTF-8 mark alone", "\xEF\xBB\xBF"},
    };
    const UINT positionEdits[] = {IDC_COMPUTE_LATITUDE, IDC_COMPUTE_LONGITUDE, IDC_COMPUTE_RO_ANGLE};
    const UINT readingEdits[] = {IDC_OBS_FL_RO,        IDC_OBS_FL_SUN_LEFT, IDC_OBS_FL_SUN_RIGHT,
                                 IDC_OBS_FR_SUN_RIGHT, IDC_OBS_FR_SUN_LEFT, IDC_OBS_FR_RO};
    const UINT timePickers[] = {IDC_OBS_FL_SUN_LEFT_TIME, IDC_OBS_FL_SUN_RIGHT_TIME, IDC_OBS_FR_SUN_LEFT_TIME,
                                IDC_OBS_FR_SUN_RIGHT_TIME};
    const CString positionTold = CSunObservation::GetSettingsFileName() +
                                 " is empty: it holds none of its settings, and each is not set, and no azimuth is "
                                 "computed until it is typed.";
    const CString observationsTold = "Some observations were not taken from their file:\n" +
                                     CObservationReadings::GetFileName() +
                                     " is empty: it holds none of its settings, and each is not set, and nothing is "
                                     "worked out from it until it is typed or picked.";
    InstallFixtures(2026, 2026);
    DateTimeDef record;
    SetRecord(record, 2026, 6, 21, 9, 30, 0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        CConfigFile::ForgetLostValues();
        ModalHook::Reset();
        WriteLinuxFile(SettingsFile("Orbisol"), c.bytes);
        WriteLinuxFile(SettingsFile(CObservationReadings::kFileName), c.bytes);
        ModalHook::AnswerMessageBox(IDOK);
        ModalHook::AnswerMessageBox(IDOK);
        const bool shown = RunProgram(
            IDOK,
            [&](COrbisolApp&, CColourPropertySheet* sheet) {
                // Both files are read as the sheet opens: one message each, and nothing more.
                Pump();
                const std::vector<std::string> expected = {positionTold.GetString(), observationsTold.GetString()};
                EXPECT_EQ(DamageMessagesShown(), expected);
                if (CWnd* compute = sheet->GetPage(0))
                {
                    for (UINT id : positionEdits)
                        EXPECT_EQ(TextOf(compute, id), "Not set") << id;
                }
                ClickTab(sheet, 3);
                Pump();
                if (CWnd* observations = sheet->GetPage(3))
                {
                    for (UINT id : readingEdits)
                        EXPECT_EQ(TextOf(observations, id), "Not set") << id;
                    for (UINT id : timePickers)
                        EXPECT_EQ(PickerText(observations, id), "Not set") << id;
                }
                EXPECT_EQ(DamageMessagesShown(), expected) << "told once";
                sheet->EndDialog(IDCANCEL);
            },
            [&](COrbisolApp& app) { app.m_DateTime = record; });
        EXPECT_TRUE(shown);
        // Nothing typed: the files stand as they were.
        EXPECT_EQ(ReadLinuxFile(SettingsFile("Orbisol")), c.bytes);
        EXPECT_EQ(ReadLinuxFile(SettingsFile(CObservationReadings::kFileName)), c.bytes);
    }
    QFile::remove(SettingsFile("Orbisol"));
    QFile::remove(SettingsFile(CObservationReadings::kFileName));
}
