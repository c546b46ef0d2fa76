// The demo's position settings damaged as a hand or another editor damages them, met by the
// running program: what is lost is told once as it starts, the values still in the file are the
// user's own, no azimuth is shown from a value the file lost, and the next change the user types
// writes the file whole, losing nothing but the damaged line.
#include "foundation/AngleFormat.h"
#include "foundation/DateTime.h"
#include "orbisol/SunObservation.h"
#include "orbisol/tests/AlmanacFixtures.h"
#include "orbisol/ui/AngleShow.h"
#include "orbisol/ui/ColourPropertySheet.h"
#include "orbisol/ui/ComputeOrbisolPP.h"
#include "orbisol/ui/OrbisolApp.h"
#include "orbisol/ui/OrbisolResources.h"
#include "orbisol/ui/tests/ProgramDriver.h"
#include "platform/ui/ModalHook.h"
#include "testsupport/EventPump.h"
#include "testsupport/FileLines.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <gtest/gtest.h>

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
