// The observations page as the observer uses it: readings typed into both faces' edits, the
// pointings' times taken with "Time Now" on a fixed clock (either side of midnight), "Apply"
// carrying the means to the compute page and the settings, the sheet's buttons hidden while
// the page is in front, a damaged observations file, and what the page shows on the screen.
#include "foundation/AngleFormat.h"
#include "foundation/DateTime.h"
#include "orbisol/ObservationReadings.h"
#include "orbisol/SunObservation.h"
#include "orbisol/tests/AlmanacFixtures.h"
#include "orbisol/ui/AngleShow.h"
#include "orbisol/ui/ColourPropertySheet.h"
#include "orbisol/ui/ComputeOrbisolPP.h"
#include "orbisol/ui/EditAngle.h"
#include "orbisol/ui/ObservationsPP.h"
#include "orbisol/ui/OrbisolApp.h"
#include "orbisol/ui/OrbisolResources.h"
#include "orbisol/ui/tests/ProgramDriver.h"
#include "platform/core/Time.h"
#include "platform/ui/ModalHook.h"
#include "testsupport/EventPump.h"
#include "testsupport/FrameProbe.h"
#include "testsupport/UserInput.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace ProgramDriver;
using namespace almanactest;

namespace
{
constexpr double kStraightAngle = 3.141592653589793;
constexpr int kObservationsTab = 3;

// 2026-06-21 00:00:00 UTC, in milliseconds since 1970.
constexpr int64_t kMidsummerMidnight = 1782000000000LL;

struct FixedClock
{
    ~FixedClock() { ClearClockOverride(); }
};

CObservationsPP* ObservationsPage(CColourPropertySheet* sheet)
{
    return dynamic_cast<CObservationsPP*>(sheet->GetPage(kObservationsTab));
}

// "Time Now" pressed with the clock standing at that many milliseconds after midnight (may be
// negative: the evening before).
void TimeNowAt(CWnd* page, UINT id, int64_t milliseconds)
{
    SetClockFixed(kMidsummerMidnight + milliseconds);
    ClickButton(page->GetDlgItem(id));
    Pump();
}

double Degrees(double d, double m = 0.0, double s = 0.0)
{
    return (d + m / 60.0 + s / 3600.0) * kDegree;
}

bool OkShown(CColourPropertySheet* sheet)
{
    return sheet->GetOkButton()->IsWindowVisible() && sheet->GetCancelButton()->IsWindowVisible();
}
} // namespace

TEST(ObservationsPage, TypedReadingsAndTimesApplyTheirMeansToTheComputation)
{
    InstallFixtures(2026, 2026);
    QFile::remove(SettingsFile(CObservationReadings::kFileName));
    QFile::remove(SettingsFile("Orbisol"));
    FixedClock clock;
    DateTimeDef record;
    SetRecord(record, 2026, 6, 21, 9, 30, 0);
    const bool shown = RunProgram(
        IDOK,
        [&](COrbisolApp& app, CColourPropertySheet* sheet) {
            ClickTab(sheet, kObservationsTab);
            Pump();
            ASSERT_EQ(sheet->GetActiveIndex(), kObservationsTab);
            CObservationsPP* page = ObservationsPage(sheet);
            ASSERT_NE(page, nullptr);
            EXPECT_FALSE(OkShown(sheet));
            EXPECT_TRUE(ModalHook::Shown().empty() ||
                        ModalHook::Shown().back().kind != MODAL_RECORD::MessageBox);

            // Without a file face right starts half a turn from face left.
            const CObservationReadings& readings = page->GetReadings();
            EXPECT_EQ(readings.m_dFaceLeftRO, 0.0);
            EXPECT_EQ(readings.m_dFaceRightRO, kStraightAngle);
            EXPECT_EQ(readings.m_dFaceRightSunLeft, kStraightAngle);
            EXPECT_EQ(readings.m_dFaceRightSunRight, kStraightAngle);
            EXPECT_EQ(TextOf(page, IDC_OBS_FR_RO), std::string(FormatShownAngle(kStraightAngle, ANGLE_FULL_CIRCLE)));

            TypeInto(page, IDC_OBS_FL_RO, "010");
            TypeInto(page, IDC_OBS_FR_RO, "19001");
            EXPECT_NEAR(readings.m_dFaceRightRO, Degrees(190, 1), 1e-12);
            EXPECT_EQ(TextOf(page, IDC_OBS_MEAN_RO),
                      std::string(FormatShownAngle(Degrees(10, 0.5), ANGLE_FULL_CIRCLE)));
            TypeInto(page, IDC_OBS_FL_SUN_LEFT, "100");
            TypeInto(page, IDC_OBS_FL_SUN_RIGHT, "10030");
            TypeInto(page, IDC_OBS_FR_SUN_LEFT, "28012");
            TypeInto(page, IDC_OBS_FR_SUN_RIGHT, "28042");
            EXPECT_NEAR(page->GetReadings().MeanSun(), Degrees(100, 21), 1e-12);
            EXPECT_EQ(TextOf(page, IDC_OBS_MEAN_SUN),
                      std::string(FormatShownAngle(Degrees(100, 21), ANGLE_FULL_CIRCLE)));

            // The four pointings straddle midnight; their mean is a quarter second before it,
            // on 20 June, while the compute page shows 21 June.
            TimeNowAt(page, IDC_OBS_FL_SUN_LEFT_NOW, -59750);
            EXPECT_EQ(PickerText(page, IDC_OBS_FL_SUN_LEFT_TIME), QString("23:59:00"));
            const DateTimeDef& first = readings.m_Times[CObservationReadings::FaceLeftSunLeft];
            EXPECT_NEAR(first.dSecondsOfDay, 86340.25, 1e-9);
            EXPECT_EQ(first.nMillisecond, 250);
            TimeNowAt(page, IDC_OBS_FL_SUN_RIGHT_NOW, -30000);
            TimeNowAt(page, IDC_OBS_FR_SUN_LEFT_NOW, 30000);
            TimeNowAt(page, IDC_OBS_FR_SUN_RIGHT_NOW, 58750);
            EXPECT_EQ(PickerText(page, IDC_OBS_FR_SUN_RIGHT_TIME), QString("00:00:58"));
            EXPECT_EQ(TextOf(page, IDC_OBS_MEAN_TIME), "23:59:59");
            EXPECT_NEAR(readings.MeanTime(), 86399.75, 1e-9);

            ClickButton(page->GetDlgItem(IDC_OBS_APPLY));
            Pump();
            EXPECT_EQ(sheet->GetActiveIndex(), 0);
            EXPECT_TRUE(OkShown(sheet));
            // The mean instant, date and time together, is the observation's.
            EXPECT_EQ(app.m_DateTime.nDay, 20);
            EXPECT_EQ(app.m_DateTime.nMonth, 6);
            EXPECT_EQ(app.m_DateTime.nDayOfYear, 171);
            EXPECT_NEAR(app.m_DateTime.dSecondsOfDay, 86399.75, 1e-9);
            EXPECT_EQ(app.m_DateTime.nMillisecond, 750);
            EXPECT_NEAR(app.m_SunObservation.m_dUT, 86399.75, 1e-9);
            EXPECT_EQ(app.m_SunObservation.m_nDayOfYear, 171);
            auto* compute = dynamic_cast<CComputeOrbisolPP*>(sheet->GetPage(0));
            ASSERT_NE(compute, nullptr);
            EXPECT_EQ(PickerText(compute, IDC_COMPUTE_TIME), QString("23:59:59"));
            EXPECT_TRUE(PickerText(compute, IDC_COMPUTE_DATE).startsWith("20 Jun"))
                << PickerText(compute, IDC_COMPUTE_DATE).toStdString();

            // The R.O. is left of the sun: the angle clockwise from the sun goes past north.
            const double roAngle = Degrees(10, 0.5) - Degrees(100, 21) + 2.0 * kStraightAngle;
            EXPECT_NEAR(app.m_SunObservation.m_dROAngle, roAngle, 1e-12);
            EXPECT_GT(app.m_SunObservation.m_dROAngle, kStraightAngle);
            // Computed on the mean's own day, which is not the record's.
            ASSERT_EQ(record.nDayOfYear, 172);
            CSunObservation expected;
            expected.m_dROAngle = app.m_SunObservation.m_dROAngle;
            expected.m_nDayOfYear = 171;
            expected.m_dUT = 86399.75;
            ASSERT_TRUE(expected.LoadAlmanac(2026));
            expected.Compute();
            ASSERT_TRUE(app.m_SunObservation.HasResults());
            EXPECT_NEAR(app.m_SunObservation.m_dROAzimuth, expected.m_dROAzimuth, 1e-12);
            EXPECT_NEAR(app.m_SunObservation.m_dROAzimuth,
                        std::fmod(expected.m_dAzimuth + roAngle, 2.0 * kStraightAngle), 1e-12);

            EXPECT_EQ(ReadLinuxFile(SettingsFile("Orbisol")),
                      QString::asprintf("Latitude = 0.0000000000000000\r\nLongitude = 0.0000000000000000\r\n"
                                        "RO Angle = %.16f\r\n",
                                        app.m_SunObservation.m_dROAngle)
                          .toLatin1());
            // The readings as the angle edits read the typed texts.
            EXPECT_EQ(ReadLinuxFile(SettingsFile(CObservationReadings::kFileName)).toStdString(),
                      "FACE LEFT Left Horizontal = 1.7453292519943000\r\n"
                      "FACE LEFT Left Time = 86340.250\r\n"
                      "FACE LEFT Right Horizontal = 1.7540558982542716\r\n"
                      "FACE LEFT Right Time = 86370.000\r\n"
                      "FACE LEFT RO = 0.1745329251994300\r\n"
                      "FACE RIGHT Left Horizontal = 4.8904125640880283\r\n"
                      "FACE RIGHT Left Time = 30.000\r\n"
                      "FACE RIGHT Right Horizontal = 4.8991392103480003\r\n"
                      "FACE RIGHT Right Time = 58.750\r\n"
                      "FACE RIGHT RO = 3.3164164669978362\r\n"
                      "FACE LEFT Left Date = 20260620\r\n"
                      "FACE LEFT Right Date = 20260620\r\n"
                      "FACE RIGHT Left Date = 20260621\r\n"
                      "FACE RIGHT Right Date = 20260621\r\n");
            EXPECT_NEAR(readings.m_dFaceLeftSunRight, Degrees(100, 30), 1e-12);
            EXPECT_NEAR(readings.m_dFaceRightSunRight, Degrees(280, 42), 1e-12);
            sheet->EndDialog(IDCANCEL);
        },
        [&](COrbisolApp& app) { app.m_DateTime = record; });
    EXPECT_TRUE(shown);
}

// A reading and a time the file lost: told once, shown "Not set" with the means worked out from
// them, saved with their keys and no value, and Apply carries nothing from them until the
// observer types the reading and takes the time.
TEST(ObservationsPage, ValuesNotTakenAreToldOnceAndNotSetUntilTheObserverSetsThem)
{
    InstallFixtures(2026, 2026);
    QFile::remove(SettingsFile("Orbisol"));
    FixedClock clock;
    SetClockFixed(kMidsummerMidnight + 3600000);
    WriteLinuxFile(SettingsFile(CObservationReadings::kFileName),
                   QByteArray("FACE LEFT Left Horizontal = 0.5\r\n"
                              "FACE LEFT Left Time = 86400\r\n"
                              "FACE LEFT Right Horizontal = 0.75\r\n"
                              "FACE LEFT Right Time = 3700\r\n"
                              "FACE LEFT RO = 1.25\r\n"
                              "FACE RIGHT Left Horizontal = inf\r\n"
                              "FACE RIGHT Left Time = 3720\r\n"
                              "FACE RIGHT Right Horizontal = 3.5\r\n"
                              "FACE RIGHT Right Time = 3730\r\n"
                              "FACE RIGHT RO = 4.5\r\n"));
    const size_t before = ModalHook::Shown().size();
    const auto messages = [before] {
        std::vector<std::string> boxes;
        for (size_t i = before; i < ModalHook::Shown().size(); ++i)
            if (ModalHook::Shown()[i].kind == MODAL_RECORD::MessageBox)
                boxes.emplace_back(ModalHook::Shown()[i].text);
        return boxes;
    };
    ModalHook::AnswerMessageBox(IDOK);
    const bool shown = RunProgram(IDOK, [&](COrbisolApp& app, CColourPropertySheet* sheet) {
        ClickTab(sheet, kObservationsTab);
        Pump();
        CObservationsPP* page = ObservationsPage(sheet);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(messages().size(), 1u);
        const std::string text = messages()[0];
        const std::string file(CObservationReadings::GetFileName());
        EXPECT_NE(text.find(file + ", line 2, \"FACE LEFT Left Time\": 86400 is not from 0 to below 86400"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find(file + ", line 6, \"FACE RIGHT Left Horizontal\": inf is no number; it is not set"),
                  std::string::npos)
            << text;
        const CObservationReadings& r = page->GetReadings();
        EXPECT_EQ(r.m_dFaceLeftSunLeft, 0.5);
        EXPECT_EQ(r.m_dFaceLeftRO, 1.25);
        EXPECT_EQ(r.m_dFaceRightRO, 4.5);
        EXPECT_NEAR(r.m_Times[CObservationReadings::FaceRightSunLeft].dSecondsOfDay, 3720.0, 1e-9);
        // What the file lost is "Not set", and so is each mean worked out from it; the mean of
        // the R.O. readings the file holds shows.
        EXPECT_EQ(TextOf(page, IDC_OBS_FR_SUN_LEFT), "Not set");
        EXPECT_EQ(TextOf(page, IDC_OBS_MEAN_SUN), "Not set");
        EXPECT_EQ(TextOf(page, IDC_OBS_MEAN_TIME), "Not set");
        EXPECT_EQ(TextOf(page, IDC_OBS_MEAN_RO),
                  std::string(FormatShownAngle(MeanROReading(1.25, 4.5), ANGLE_FULL_CIRCLE)));

        // Coming back to the page tells nothing again; leaving it writes the file whole.
        ClickTab(sheet, 4);
        Pump();
        EXPECT_TRUE(OkShown(sheet));
        const QByteArray saved = ReadLinuxFile(SettingsFile(CObservationReadings::kFileName));
        EXPECT_EQ(saved.count("\r\n"), 14);
        for (const char* line : {"\r\nFACE RIGHT Left Horizontal =\r\n", "FACE LEFT Left Time =\r\n"})
            EXPECT_NE(saved.indexOf(line), -1) << "not set, never a placeholder taken for the user's: " << saved.constData();
        ClickTab(sheet, kObservationsTab);
        Pump();
        EXPECT_FALSE(OkShown(sheet));

        // Apply names what is not set and carries nothing.
        const double roAngle = app.m_SunObservation.m_dROAngle;
        ModalHook::AnswerMessageBox(IDOK);
        ClickButton(page->GetDlgItem(IDC_OBS_APPLY));
        Pump();
        ASSERT_EQ(messages().size(), 2u);
        EXPECT_EQ(messages()[1], "Not set: face right sun left reading, face left sun left time. Type or pick them "
                                 "to apply the means.");
        EXPECT_EQ(sheet->GetActiveIndex(), kObservationsTab);
        EXPECT_EQ(app.m_SunObservation.m_dROAngle, roAngle);

        // Typed and taken now, they give the means, and Apply carries them.
        TypeInto(page, IDC_OBS_FR_SUN_LEFT, "28012");
        EXPECT_NEAR(page->GetReadings().m_dFaceRightSunLeft, Degrees(280, 12), 1e-12);
        EXPECT_NE(TextOf(page, IDC_OBS_MEAN_SUN), "Not set");
        TimeNowAt(page, IDC_OBS_FL_SUN_LEFT_NOW, 3690000);
        EXPECT_EQ(TextOf(page, IDC_OBS_MEAN_TIME), "01:01:50");
        ClickButton(page->GetDlgItem(IDC_OBS_APPLY));
        Pump();
        EXPECT_EQ(sheet->GetActiveIndex(), 0);
        EXPECT_NEAR(app.m_SunObservation.m_dROAngle, ROAngleFromMeans(r.MeanRO(), r.MeanSun()), 1e-12);
        EXPECT_EQ(messages().size(), 2u);
        sheet->EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(shown);
    const QByteArray saved = ReadLinuxFile(SettingsFile(CObservationReadings::kFileName));
    EXPECT_EQ(saved.indexOf("=\r\n"), -1) << saved.constData();
    QFile::remove(SettingsFile(CObservationReadings::kFileName));
    QFile::remove(SettingsFile("Orbisol"));
}

// Settings and observations files shifted out of their places or stored as UTF-16 (the
// damaged files of data/bad/): each is told once with its file and line. A shifted file loses
// only its damaged lines and the next save (leaving the page, "Apply") writes it whole; UTF-16
// without its mark is no text, and is left byte for byte as it was.
TEST(ObservationsPage, DamagedFilesAreToldAndOnlyTextIsSavedOver)
{
    InstallFixtures(2026, 2026);
    FixedClock clock;
    SetClockFixed(kMidsummerMidnight + 3600000);
    const struct
    {
        const char* settings;
        const char* observations;
        const char* settingsTold;
        const char* observationsTold;
    } cases[] = {
        {"bad/settings_shifted.ini", "bad/observations_shifted.ini", ", \"Latitude\": no line holds it",
         ", line 1: \"Active Page = 3\" is no setting read here"},
        {"bad/settings_utf16.ini", "bad/observations_utf16.ini", " holds NUL bytes", " holds NUL bytes"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.settings);
        const QByteArray settings = Fixture(c.settings);
        const QByteArray observations = Fixture(c.observations);
        WriteLinuxFile(SettingsFile("Orbisol"), settings);
        WriteLinuxFile(SettingsFile(CObservationReadings::kFileName), observations);
        const size_t before = ModalHook::Shown().size();
        ModalHook::AnswerMessageBox(IDOK);
        ModalHook::AnswerMessageBox(IDOK);
        const bool shown = RunProgram(IDOK, [&](COrbisolApp& app, CColourPropertySheet* sheet) {
            EXPECT_TRUE(app.m_SunObservation.IsLost(CSunObservation::kLatitudeKey)) << "lost by the file: not set";
            ClickTab(sheet, kObservationsTab);
            Pump();
            CObservationsPP* page = ObservationsPage(sheet);
            ASSERT_NE(page, nullptr);
            std::vector<std::string> boxes;
            for (size_t i = before; i < ModalHook::Shown().size(); ++i)
                if (ModalHook::Shown()[i].kind == MODAL_RECORD::MessageBox)
                    boxes.emplace_back(ModalHook::Shown()[i].text);
            ASSERT_EQ(boxes.size(), 2u);
            EXPECT_NE(boxes[0].find(std::string("Orbisol.INI") + c.settingsTold), std::string::npos) << boxes[0];
            EXPECT_NE(boxes[1].find(std::string(CObservationReadings::GetFileName()) + c.observationsTold),
                      std::string::npos)
                << boxes[1];

            // The observer goes on: a reading typed, the page left and come back to, Apply. A
            // file that is no text gave no reading and no time: Apply names those still not set
            // and carries nothing.
            const bool refused = observations.startsWith("\xFF\xFE") || observations.indexOf('\0') >= 0;
            TypeInto(page, IDC_OBS_FL_RO, "010");
            ClickTab(sheet, 4);
            Pump();
            ClickTab(sheet, kObservationsTab);
            Pump();
            if (refused)
                ModalHook::AnswerMessageBox(IDOK);
            ClickButton(page->GetDlgItem(IDC_OBS_APPLY));
            Pump();
            EXPECT_EQ(sheet->GetActiveIndex(), refused ? kObservationsTab : 0);
            if (refused)
            {
                const std::string told(ModalHook::Shown().back().text);
                EXPECT_EQ(told.rfind("Not set: face right R.O. reading, face left sun left reading", 0), 0u) << told;
            }
            sheet->EndDialog(IDCANCEL);
        });
        EXPECT_TRUE(shown);
        if (settings.startsWith("\xFF\xFE") || settings.indexOf('\0') >= 0)
        {
            // No text: refused, and left byte for byte.
            EXPECT_EQ(ReadLinuxFile(SettingsFile("Orbisol")), settings);
            EXPECT_EQ(ReadLinuxFile(SettingsFile(CObservationReadings::kFileName)), observations);
            continue;
        }
        // Damaged: told, then saved whole at the user's change, every value read kept.
        const QByteArray saved = ReadLinuxFile(SettingsFile(CObservationReadings::kFileName));
        EXPECT_EQ(saved.indexOf("Active Page"), -1);
        EXPECT_NE(saved.indexOf("FACE RIGHT RO = 3.31641646699"), -1) << saved.toStdString();
        EXPECT_NE(saved.indexOf("FACE LEFT RO = 0.1745329251994"), -1) << "the reading typed";
    }
    QFile::remove(SettingsFile("Orbisol"));
    QFile::remove(SettingsFile(CObservationReadings::kFileName));
}

TEST(ObservationsPage, EveryFieldShowsItsTextAndTheMeansArePaleYellow)
{
    QFile::remove(SettingsFile(CObservationReadings::kFileName));
    const bool shown = RunProgram(IDOK, [&](COrbisolApp&, CColourPropertySheet* sheet) {
        ClickTab(sheet, kObservationsTab);
        Pump();
        CObservationsPP* page = ObservationsPage(sheet);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(FrameProbe::StrayTopLevels(sheet).empty());
        const QImage grab = FrameProbe::GrabWindow(sheet);
        QDir().mkpath(SUITE_VISUAL_DIR);
        grab.save(QString(SUITE_VISUAL_DIR) + "/orbisol_observations.png");
        for (UINT id : {IDC_OBS_FL_RO, IDC_OBS_FL_SUN_LEFT, IDC_OBS_FL_SUN_RIGHT, IDC_OBS_FR_SUN_LEFT,
                        IDC_OBS_FR_SUN_RIGHT, IDC_OBS_FR_RO, IDC_OBS_FL_SUN_LEFT_TIME,
                        IDC_OBS_FL_SUN_RIGHT_TIME, IDC_OBS_FR_SUN_LEFT_TIME, IDC_OBS_FR_SUN_RIGHT_TIME,
                        IDC_OBS_MEAN_TIME, IDC_OBS_MEAN_SUN, IDC_OBS_MEAN_RO, IDC_OBS_PICTURE_FL_RO,
                        IDC_OBS_PICTURE_FL_SUN_LEFT, IDC_OBS_PICTURE_FR_SUN_RIGHT, IDC_OBS_PICTURE_MEAN})
        {
            const QRect area = FrameProbe::PaneRect(page->GetDlgItem(id));
            ASSERT_FALSE(area.isEmpty()) << id;
            EXPECT_GT(FrameProbe::ContentPixels(grab, area), 15) << id;
        }
        // 0x99FFFF is blue 0x99 under green and red 0xFF: pale yellow on the screen.
        for (UINT id : {IDC_OBS_MEAN_TIME, IDC_OBS_MEAN_SUN, IDC_OBS_MEAN_RO})
            EXPECT_EQ(FrameProbe::BackgroundColour(grab, FrameProbe::PaneRect(page->GetDlgItem(id))),
                      QColor(0xFF, 0xFF, 0x99))
                << id;
        sheet->EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(shown);
}

TEST(ObservationsPage, RefusedReadingKeepsTheOldOneAndSaysWhy)
{
    QFile::remove(SettingsFile(CObservationReadings::kFileName));
    const bool shown = RunProgram(IDOK, [&](COrbisolApp&, CColourPropertySheet* sheet) {
        ClickTab(sheet, kObservationsTab);
        Pump();
        CObservationsPP* page = ObservationsPage(sheet);
        ASSERT_NE(page, nullptr);
        TypeInto(page, IDC_OBS_FL_RO, "010");
        const std::string meanBefore = TextOf(page, IDC_OBS_MEAN_RO);
        // A bearing past a whole turn is no reading.
        CWnd* edit = page->GetDlgItem(IDC_OBS_FL_RO);
        UserInput::ClickClient(edit, 4, 4);
        Pump();
        static_cast<CEdit*>(edit)->SetSel(0, -1);
        QApplication::clipboard()->setText("400 00 00");
        UserInput::Key(Qt::Key_V, Qt::ControlModifier);
        UserInput::Key(Qt::Key_Tab);
        Pump();
        auto* angle = static_cast<CEditAngle*>(edit);
        EXPECT_TRUE(angle->IsRefused());
        EXPECT_NEAR(page->GetReadings().m_dFaceLeftRO, Degrees(10), 1e-12);
        EXPECT_EQ(TextOf(page, IDC_OBS_MEAN_RO), meanBefore);
        // Leaving the page saves the reading that stands, not the refused text.
        ClickTab(sheet, kObservationsTab + 1);
        Pump();
        EXPECT_NE(ReadLinuxFile(SettingsFile(CObservationReadings::kFileName))
                      .indexOf("FACE LEFT RO = 0.1745329251994300\r\n"),
                  -1);
        sheet->EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(shown);
}

// Circle readings as a surveyor types them, with the separators of the notation or none, into
// the face left R.O. edit and left with Tab: the reading stored is the one typed. A reading
// the edit cannot take is refused where it is typed, marked, and the stored reading stays.
TEST(ObservationsPage, TypedReadingsAreStoredAsTyped)
{
    int savedFormat = 0;
    int savedDecimals = 0;
    char letter = 0;
    GetAngleDisplaySettings(ANGLE_FULL_CIRCLE, savedFormat, savedDecimals, letter);
    QFile::remove(SettingsFile(CObservationReadings::kFileName));
    struct Case
    {
        const char* keys;
        double degrees, minutes, seconds; // negative degrees: refused, the reading before stays
    };
    const struct
    {
        int format;
        int decimals;
        std::vector<Case> cases;
    } notations[] = {
        {ANGLE_FORMAT_DM,
         4,
         {
             {"071 46.9848", 71, 46.9848, 0},
             {"07146.9848", 71, 46.9848, 0},
             {"0714698", 71, 46.98, 0},
             {"71 46.9848", 71, 46.9848, 0},
             {"71\xB0" "46'.9848", 71, 46.9848, 0},
             {"71:46.9848", 71, 46.9848, 0},
             {"071\xB0 46", 71, 46, 0},
             {"5 3.5", 5, 3.5, 0},
             {"0 0.0001", 0, 0.0001, 0},
             {"359 59.9999", 359, 59.9999, 0},
             {"360", 360, 0, 0},
             {"12 75", -1, 0, 0},    // minutes beyond 59
             {"71.5", -1, 0, 0},     // decimal degrees in a degrees-and-minutes notation
             {"400", -1, 0, 0},      // beyond the circle
             {"071 46.98481", -1, 0, 0}, // a fifth decimal the notation has no place for
             {"1 2 3", -1, 0, 0},    // seconds the notation has no place for
         }},
        {ANGLE_FORMAT_DMS,
         2,
         {
             {"071 46 59.5", 71, 46, 59.5},
             {"71 5 3", 71, 5, 3},
             {"71\xB0" "05'03\".25", 71, 5, 3.25},
             {"07146595", 71, 46, 59.5},
             {"0 0 0.01", 0, 0, 0.01},
             {"12 34 60", -1, 0, 0}, // seconds beyond 59
         }},
    };
    for (const auto& notation : notations)
    {
        ASSERT_TRUE(SaveAngleSettings(notation.format, notation.decimals));
        const bool shown = RunProgram(IDOK, [&](COrbisolApp&, CColourPropertySheet* sheet) {
            ClickTab(sheet, kObservationsTab);
            Pump();
            CObservationsPP* page = ObservationsPage(sheet);
            ASSERT_NE(page, nullptr);
            auto* edit = static_cast<CEditAngle*>(page->GetDlgItem(IDC_OBS_FL_RO));
            double stored = page->GetReadings().m_dFaceLeftRO;
            for (const Case& c : notation.cases)
            {
                SCOPED_TRACE(c.keys);
                TypeInto(page, IDC_OBS_FL_RO, c.keys);
                const double reading = page->GetReadings().m_dFaceLeftRO;
                if (c.degrees < 0)
                {
                    EXPECT_EQ(reading, stored) << "a refused reading changes nothing";
                    EXPECT_TRUE(edit->IsRefused());
                    continue;
                }
                EXPECT_NEAR(reading, Degrees(c.degrees, c.minutes, c.seconds), 1e-12)
                    << reading / kDegree << "° from " << TextOf(page, IDC_OBS_FL_RO);
                EXPECT_FALSE(edit->IsRefused());
                stored = reading;
            }
            sheet->EndDialog(IDCANCEL);
        });
        EXPECT_TRUE(shown);
    }
    SaveAngleSettings(savedFormat, savedDecimals);
    QFile::remove(SettingsFile(CObservationReadings::kFileName));
}
