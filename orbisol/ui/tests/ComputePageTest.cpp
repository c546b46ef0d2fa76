// The azimuth computation page as the user meets it: the program started with almanacs on its
// drive, position and R.O. angle typed, the date and time picked, the record changed by another
// page, the report printed to a PDF, and what shows when there is no almanac to compute from.
#include "foundation/AngleFormat.h"
#include "foundation/DateTime.h"
#include "orbisol/SunObservation.h"
#include "orbisol/tests/AlmanacFixtures.h"
#include "orbisol/ui/AngleShow.h"
#include "orbisol/ui/ColourPropertySheet.h"
#include "orbisol/ui/ComputeOrbisolPP.h"
#include "orbisol/ui/DispTime.h"
#include "orbisol/ui/OrbisolApp.h"
#include "orbisol/ui/OrbisolResources.h"
#include "orbisol/ui/tests/ProgramDriver.h"
#include "platform/core/Path.h"
#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/ModalHook.h"
#include "testsupport/EventPump.h"
#include "testsupport/ExternalTools.h"
#include "testsupport/FrameProbe.h"
#include "testsupport/UserInput.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QList>
#include <QToolTip>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#ifndef SUITE_VISUAL_DIR
// Where the grabbed sheet pictures are saved, unless the build supplies its own folder.
#define SUITE_VISUAL_DIR "visual/orbisol"
#endif

using namespace ProgramDriver;
using namespace almanactest;

namespace
{
// The eight result displays, in the same order in which ShownResults builds its texts, so the two
// vectors compare item by item.
constexpr UINT kResultIds[] = {IDC_COMPUTE_DECLINATION, IDC_COMPUTE_E,           IDC_COMPUTE_GHA,
                               IDC_COMPUTE_GHA_TIME,    IDC_COMPUTE_LHA,         IDC_COMPUTE_LHA_TIME,
                               IDC_COMPUTE_SUN_AZIMUTH, IDC_COMPUTE_RO_AZIMUTH};


// The settings file "Orbisol" as the program writes it.
QByteArray PositionFile(double latitude, double longitude, double roAngle)
{
    // Angles are passed in radians (callers multiply by kDegree) and written with sixteen decimals
    // on CRLF lines. A test can then compare the file the page saves with this text byte for byte.
    return QString::asprintf("Latitude = %.16f\r\nLongitude = %.16f\r\nRO Angle = %.16f\r\n", latitude, longitude,
                             roAngle)
        .toLatin1();
}

CComputeOrbisolPP* ComputePage(CColourPropertySheet* sheet)
{
    // Page 0 cast to the compute page. The result is null if that slot holds another page type,
    // which each test asserts against.
    return dynamic_cast<CComputeOrbisolPP*>(sheet->GetPage(0));
}


bool IsShown(CWnd* page, UINT id)
{
    // Turns the BOOL from IsWindowVisible into a bool.
    return page->GetDlgItem(id)->IsWindowVisible() != FALSE;
}


// What the result displays must read for the observation's results, in the user's formats.
std::vector<std::string> ShownResults(const CSunObservation& sun)
{
    // The time mode is read once and used for all three times. Declination is formatted as a
    // latitude, the two hour angles as longitudes, and both azimuths over the full circle.
    const int mode = CDispTime::ReadTimeMode();
    return {std::string(FormatShownAngle(sun.m_dDeclination, ANGLE_LATITUDE)),
            std::string(CDispTime::FormatTime(sun.m_dE, mode)),
            std::string(FormatShownAngle(sun.m_dGHA, ANGLE_LONGITUDE)),
            std::string(CDispTime::FormatTime(sun.m_dGHATime, mode)),
            std::string(FormatShownAngle(sun.m_dLHA, ANGLE_LONGITUDE)),
            std::string(CDispTime::FormatTime(sun.m_dLHATime, mode)),
            std::string(FormatShownAngle(sun.m_dAzimuth, ANGLE_FULL_CIRCLE)),
            std::string(FormatShownAngle(sun.m_dROAzimuth, ANGLE_FULL_CIRCLE))};
}

std::vector<std::string> ResultTexts(CWnd* page)
{
    std::vector<std::string> texts;
    for (UINT id : kResultIds)
        texts.push_back(TextOf(page, id));
    return texts;
}

// An observation computed apart from the page, for the same position, date and time.
CSunObservation Expected(double latitude, double longitude, double roAngle, const DateTimeDef& record)
{
    // Position, day of year and UT are set before the record's year is loaded; UT is in seconds of
    // the day. The load must succeed, and ShownResults then reads this observation's result
    // fields.
    CSunObservation sun;
    sun.m_dLatitude = latitude;
    sun.m_dLongitude = longitude;
    sun.m_dROAngle = roAngle;
    sun.m_nDayOfYear = record.nDayOfYear;
    sun.m_dUT = record.dSecondsOfDay;
    EXPECT_TRUE(sun.LoadAlmanac(record.nYear));
    return sun;
}

// The focus moved into a control as the user's click does.
void ClickInto(CWnd* control)
{
    // Clicks four pixels in from the control's top-left corner and pumps events, so focus has
    // moved before the next keys arrive.
    UserInput::ClickClient(control, 4, 4);
    Pump();
}
} // namespace

TEST(ComputePage, ShowsTheResultsOfTheShownDateAndTimeOnTheSheet)
{
    // Twelve years are installed. The picker range checked below runs from the first day of the
    // first year to the last day of the last.
    InstallFixtures(2024, 2035);
    const double latitude = 51.5 * kDegree;
    const double longitude = -1.25 * kDegree;
    const double roAngle = 123.0 * kDegree;
    // The settings file is written before the program starts, so the page opens with this position
    // and angle.
    WriteLinuxFile(SettingsFile("Orbisol"), PositionFile(latitude, longitude, roAngle));
    DateTimeDef record;
    SetRecord(record, 2026, 6, 21, 9, 30, 15);
    const bool shown = RunProgram(
        IDOK,
        [&](COrbisolApp& app, CColourPropertySheet* sheet) {
            ASSERT_EQ(sheet->GetActiveIndex(), 0);
            CComputeOrbisolPP* page = ComputePage(sheet);
            ASSERT_NE(page, nullptr);
            Pump();
            EXPECT_EQ(PickerText(page, IDC_COMPUTE_DATE), QString("21 Jun 2026"));
            EXPECT_EQ(PickerText(page, IDC_COMPUTE_TIME), QString("09:30:15"));
            // Only the almanacs' years can be picked.
            SYSTEMTIME from{};
            SYSTEMTIME to{};
            // GetRange returns flags for the limits that are set. Both limits must be set, and
            // ASSERT stops here if either is missing.
            ASSERT_EQ(static_cast<CDateTimeCtrl*>(page->GetDlgItem(IDC_COMPUTE_DATE))->GetRange(&from, &to),
                      GDTR_MIN | GDTR_MAX);
            EXPECT_EQ(std::vector<int>({from.wYear, from.wMonth, from.wDay, to.wYear, to.wMonth, to.wDay}),
                      std::vector<int>({2024, 1, 1, 2035, 12, 31}));
            // The page's results must match an observation computed on its own and also the app's
            // observation. The page must show neither stale texts nor results computed from other
            // inputs.
            EXPECT_EQ(ResultTexts(page), ShownResults(Expected(latitude, longitude, roAngle, record)));
            EXPECT_EQ(ResultTexts(page), ShownResults(app.m_SunObservation));
            // With nothing typed, the compute button stays hidden, print is offered and no reason
            // text is set.
            EXPECT_FALSE(IsShown(page, IDC_COMPUTE_BUTTON));
            EXPECT_TRUE(IsShown(page, IDC_COMPUTE_PRINT));
            EXPECT_STREQ(page->GetNoResultsText(), "");

            // No stray window may be open before the grab. Each result pane must be non-empty and
            // hold more than 15 content pixels, so every result has painted.
            EXPECT_TRUE(FrameProbe::StrayTopLevels(sheet).empty());
            const QImage grab = FrameProbe::GrabWindow(sheet);
            QDir().mkpath(SUITE_VISUAL_DIR);
            grab.save(QString(SUITE_VISUAL_DIR) + "/orbisol_compute.png");
            for (UINT id : kResultIds)
            {
                const QRect area = FrameProbe::PaneRect(page->GetDlgItem(id));
                ASSERT_FALSE(area.isEmpty()) << id;
                EXPECT_GT(FrameProbe::ContentPixels(grab, area), 15) << id << " " << TextOf(page, id);
            }
            // 0x99FFFF is blue 0x99 under green and red 0xFF: pale yellow on the screen.
            for (UINT id : {IDC_COMPUTE_SUN_AZIMUTH, IDC_COMPUTE_RO_AZIMUTH})
                EXPECT_EQ(FrameProbe::BackgroundColour(grab, FrameProbe::PaneRect(page->GetDlgItem(id))),
                          QColor(0xFF, 0xFF, 0x99))
                    << id;
            // The E display's background is a dark grey, unlike the pale yellow of the two
            // azimuths.
            EXPECT_EQ(FrameProbe::BackgroundColour(grab, FrameProbe::PaneRect(page->GetDlgItem(IDC_COMPUTE_E))),
                      QColor(0x55, 0x55, 0x55));
            sheet->EndDialog(IDCANCEL);
        },
        [&](COrbisolApp& app) { app.m_DateTime = record; });
    EXPECT_TRUE(shown);
}

TEST(ComputePage, TypedAngleShowsComputeAndTabStoresSavesAndHidesIt)
{
    // One year is enough here, because the record stays in 2026.
    InstallFixtures(2026, 2026);
    DateTimeDef record;
    SetRecord(record, 2026, 3, 20, 12, 0, 0);
    const bool shown = RunProgram(
        IDOK,
        [&](COrbisolApp& app, CColourPropertySheet* sheet) {
            CComputeOrbisolPP* page = ComputePage(sheet);
            ASSERT_NE(page, nullptr);
            CWnd* edit = page->GetDlgItem(IDC_COMPUTE_RO_ANGLE);
            // Read before typing, to show afterwards that the committed angle changed the R.O.
            // azimuth.
            const std::string azimuthBefore = TextOf(page, IDC_COMPUTE_RO_AZIMUTH);
            ClickInto(edit);
            // Selecting all makes the typed keys replace the old angle instead of adding to it.
            static_cast<CEdit*>(edit)->SetSel(0, -1);
            // The first key that changes the value ("4": 040 degrees) shows the button.
            UserInput::Type("04", false);
            EXPECT_TRUE(IsShown(page, IDC_COMPUTE_BUTTON));
            UserInput::Type("5", false);
            // Nothing is taken while the user is still typing.
            EXPECT_EQ(app.m_SunObservation.m_dROAngle, 0.0);
            EXPECT_TRUE(ReadLinuxFile(SettingsFile("Orbisol")).isEmpty());

            // Tab leaves the edit and commits. The angle is stored, the settings are saved, the
            // button is hidden again and the results are recomputed.
            UserInput::Key(Qt::Key_Tab);
            Pump();
            // Compared within a tolerance, because the value reaches the observation through the
            // typed text, not as 45.0 * kDegree.
            EXPECT_NEAR(app.m_SunObservation.m_dROAngle, 45.0 * kDegree, 1e-12);
            // All three lines are written although only the angle changed. With no settings file
            // at the start, latitude and longitude are saved as zero.
            EXPECT_EQ(ReadLinuxFile(SettingsFile("Orbisol")),
                      QByteArray("Latitude = 0.0000000000000000\r\nLongitude = 0.0000000000000000\r\n"
                                 "RO Angle = 0.7853981633974351\r\n"));
            EXPECT_FALSE(IsShown(page, IDC_COMPUTE_BUTTON));
            // The R.O. azimuth now shows a new value, and every result matches the observation
            // again.
            EXPECT_NE(TextOf(page, IDC_COMPUTE_RO_AZIMUTH), azimuthBefore);
            EXPECT_EQ(ResultTexts(page), ShownResults(app.m_SunObservation));

            // Leaving an edit the user did not change saves nothing.
            QFile::remove(SettingsFile("Orbisol"));
            ClickInto(page->GetDlgItem(IDC_COMPUTE_LATITUDE));
            UserInput::Key(Qt::Key_Tab);
            Pump();
            // The file was removed just before, so its absence proves that leaving the unchanged
            // latitude wrote nothing.
            EXPECT_FALSE(QFile::exists(SettingsFile("Orbisol")));
            sheet->EndDialog(IDCANCEL);
        },
        [&](COrbisolApp& app) { app.m_DateTime = record; });
    EXPECT_TRUE(shown);
}

TEST(ComputePage, PickedDateKeepsTheTimeAndPickedTimeReadsNoAlmanac)
{
    InstallFixtures(2026, 2027);
    DateTimeDef record;
    SetRecord(record, 2026, 12, 30, 10, 0, 0);
    const bool shown = RunProgram(
        IDOK,
        [&](COrbisolApp& app, CColourPropertySheet* sheet) {
            CComputeOrbisolPP* page = ComputePage(sheet);
            ASSERT_NE(page, nullptr);
            CSunObservation& sun = app.m_SunObservation;
            // Counts opens of files in the almanacs' folder, found by dropping the last part of
            // the 2026 path. Each step can then show which almanac, if any, it read.
            OpenCounter opens(LinuxPathFromWindows(GetAlmanacFilePath(2026)).section('/', 0, -2));
            // The record starts at 10:00:00 on day 364. Step 1: Home reaches the day field and Up
            // makes it day 365, with time kept at 36000 s. Step 2: Home in the time picker reaches
            // the hour and Up gives 11:00, 39600 s, with the day kept. Step 3: End reaches the
            // year and Up gives 2027 at day 365, reading that year's file once, with time still
            // 39600 s.
            const struct
            {
                UINT picker;
                int key; // moves the caret to the field that is stepped up
                int year, dayOfYear;
                double ut;
                const char* opened; // the almanac file read, if any
            } steps[] = {
                {IDC_COMPUTE_DATE, Qt::Key_Home, 2026, 365, 36000.0, nullptr},
                {IDC_COMPUTE_TIME, Qt::Key_Home, 2026, 365, 39600.0, nullptr},
                {IDC_COMPUTE_DATE, Qt::Key_End, 2027, 365, 39600.0, "sarsun27.dat"},
            };
            for (const auto& step : steps)
            {
                // The results before the step must differ afterwards, which shows that each step
                // recomputed.
                const std::vector<std::string> before = ResultTexts(page);
                ClickInto(page->GetDlgItem(step.picker));
                UserInput::Key(step.key);
                UserInput::Key(Qt::Key_Up);
                Pump();
                EXPECT_EQ(sun.m_nLoadedYear, step.year) << step.picker;
                EXPECT_EQ(sun.m_nDayOfYear, step.dayOfYear) << step.picker;
                EXPECT_EQ(sun.m_dUT, step.ut) << step.picker;
                EXPECT_EQ(ResultTexts(page), ShownResults(sun)) << step.picker;
                EXPECT_NE(ResultTexts(page), before) << step.picker;
                // The 2026 almanac is never reopened: steps that stay in the loaded year reuse it.
                EXPECT_EQ(opens.Opens("sarsun26.dat"), 0) << step.picker;
                EXPECT_EQ(opens.Opens("sarsun27.dat"), step.opened ? 1 : 0) << step.picker;
            }
            sheet->EndDialog(IDCANCEL);
        },
        [&](COrbisolApp& app) { app.m_DateTime = record; });
    EXPECT_TRUE(shown);
}

TEST(ComputePage, RecordChangedByAnotherPageIsComputedWhenThePageComesBack)
{
    InstallFixtures(2026, 2027);
    const double latitude = -33.9 * kDegree;
    const double longitude = 18.4 * kDegree;
    WriteLinuxFile(SettingsFile("Orbisol"), PositionFile(latitude, longitude, 0.0));
    DateTimeDef record;
    SetRecord(record, 2026, 8, 1, 7, 0, 0);
    const bool shown = RunProgram(
        IDOK,
        [&](COrbisolApp& app, CColourPropertySheet* sheet) {
            CComputeOrbisolPP* page = ComputePage(sheet);
            ASSERT_NE(page, nullptr);
            // The compute page is left first, so the change below happens while another page is
            // up.
            ClickTab(sheet, 3);
            // As the observations page applies a time: the record alone changes, and no
            // picker tells this page.
            SetRecord(app.m_DateTime, 2027, 2, 14, 14, 45, 30);
            // Coming back must read the record again. Pickers, UT and results all follow it,
            // including the change of year.
            ClickTab(sheet, 0);
            ASSERT_EQ(sheet->GetActiveIndex(), 0);
            Pump();
            EXPECT_EQ(PickerText(page, IDC_COMPUTE_DATE), QString("14 Feb 2027"));
            EXPECT_EQ(PickerText(page, IDC_COMPUTE_TIME), QString("14:45:30"));
            // UT is in seconds of the day: 14 h 45 min 30 s is 50400 + 2700 + 30 = 53130.
            EXPECT_EQ(app.m_SunObservation.m_dUT, 14 * 3600.0 + 45 * 60.0 + 30.0);
            EXPECT_EQ(ResultTexts(page), ShownResults(Expected(latitude, longitude, 0.0, app.m_DateTime)));
            sheet->EndDialog(IDCANCEL);
        },
        [&](COrbisolApp& app) { app.m_DateTime = record; });
    EXPECT_TRUE(shown);
}

TEST(ComputePage, PrintsTheThirteenLinesOfWhatIsShown)
{
    // Hand-made almanacs: the sun on the equator all year, E a quarter of an hour either side of
    // 12 h, so that the hour angles fall either side of noon.
    const struct
    {
        double eHours;
        int minute; // UT 00:mm on 20 March
        // With E 11.75 h at UT 00:00, the GHA time is 11:45, and 11.75 x 15 = 176.25 degrees,
        // shown as 176 15'. The sun at azimuth 270 plus the 45 degree R.O. angle gives 315. With E
        // 12.25 h at UT 00:15, the GHA time is 12:30, shown as 187 30', and azimuth 90 plus 45
        // gives 135.
        std::vector<QByteArray> lines;
    } cases[] = {
        {11.75,
         0,
         {"Geographical :   00\xC2\xB0 00'.0000000N  000\xC2\xB0 00'.0000000E", "", "Date of Observation 20 Mar 2026",
          "Time of Observation 00:00:00", "", "Apparent Declination of Sun   00\xC2\xB0 00'.0000000N",
          "Excess (E) of GHA Sun over UT 11:45:00.000",
          "Greenwich hour angle (GHA)    176\xC2\xB0 15'.0000000E  (11:45:00.000)",
          "Local hour angle (LHA)        176\xC2\xB0 15'.0000000E  (11:45:00.000)", "",
          "Azimuth to Sun 270\xC2\xB0 00'.0000000", "Angle to R.O. 045\xC2\xB0 00'.0000000",
          "Azimuth to R.O. 315\xC2\xB0 00'.0000000"}},
        {12.25,
         15,
         {"Geographical :   00\xC2\xB0 00'.0000000N  000\xC2\xB0 00'.0000000E", "", "Date of Observation 20 Mar 2026",
          "Time of Observation 00:15:00", "", "Apparent Declination of Sun   00\xC2\xB0 00'.0000000N",
          "Excess (E) of GHA Sun over UT 12:15:00.000", "Greenwich hour angle (GHA)    187\xC2\xB0 30'.0000000E  (12:30:00.000)",
          "Local hour angle (LHA)        172\xC2\xB0 30'.0000000E  (11:30:00.000)", "", "Azimuth to Sun 090\xC2\xB0 00'.0000000",
          "Angle to R.O. 045\xC2\xB0 00'.0000000", "Azimuth to R.O. 135\xC2\xB0 00'.0000000"}},
    };
    for (const auto& c : cases)
    {
        // Each case writes its own almanac, then a settings file at latitude and longitude 0 with
        // an R.O. angle of 45 degrees.
        WriteAlmanac(2026, ConstantAlmanac(2026, 0.0, c.eHours));
        WriteLinuxFile(SettingsFile("Orbisol"), PositionFile(0.0, 0.0, 45.0 * kDegree));
        DateTimeDef record;
        SetRecord(record, 2026, 3, 20, 0, c.minute, 0);
        PRINT_DIALOG_ANSWER answer;
        // The print dialog's answer names a Windows path. Its Linux form is checked, and it is
        // removed first so that an old file cannot pass for this run's output.
        answer.outputFile = "C:\\azimuth.pdf";
        const QString pdf = LinuxPathFromWindows(answer.outputFile);
        QFile::remove(pdf);
        RunProgram(
            IDOK,
            [&](COrbisolApp&, CColourPropertySheet* sheet) {
                CComputeOrbisolPP* page = ComputePage(sheet);
                ASSERT_NE(page, nullptr);
                // The answer is queued before the click, so the hook replies to the print dialog
                // that the button opens.
                ModalHook::AnswerPrintDialog(answer);
                ClickButton(page->GetDlgItem(IDC_COMPUTE_PRINT));
                Pump();
                sheet->EndDialog(IDCANCEL);
            },
            [&](COrbisolApp& app) { app.m_DateTime = record; });
        ASSERT_TRUE(QFile::exists(pdf)) << c.eHours;
        const QByteArray text = PdfText(pdf);
        // PdfText returns null when the converter cannot be run. The file's existence has still
        // been checked above.
        if (text.isNull())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the printed text is not checked";
        // One page of the thirteen lines. The layout pdftotext guesses may widen a gap by a
        // blank, so runs of blanks are compared as one.
        EXPECT_EQ(text.count('\f'), 1) << c.eHours;
        // Only the text before the first form feed is kept, and trailing blank lines are dropped.
        // simplified() trims each line and joins its blank runs, on both the printed and the
        // expected side.
        QList<QByteArray> printed = text.left(text.indexOf('\f')).split('\n');
        while (!printed.isEmpty() && printed.back().trimmed().isEmpty())
            printed.removeLast();
        std::vector<QByteArray> seen;
        for (const QByteArray& line : printed)
            seen.push_back(line.simplified());
        std::vector<QByteArray> expected;
        for (const QByteArray& line : c.lines)
            expected.push_back(line.simplified());
        EXPECT_EQ(seen, expected) << c.eHours;
    }
}

TEST(ComputePage, CancelledPrintDialogPrintsNothing)
{
    InstallFixtures(2026, 2026);
    DateTimeDef record;
    SetRecord(record, 2026, 5, 5, 8, 0, 0);
    PRINT_DIALOG_ANSWER cancel;
    // The hook answers the print dialog as cancelled.
    cancel.ok = false;
    cancel.outputFile = "C:\\never.pdf";
    RunProgram(
        IDOK,
        [&](COrbisolApp&, CColourPropertySheet* sheet) {
            ModalHook::AnswerPrintDialog(cancel);
            ClickButton(ComputePage(sheet)->GetDlgItem(IDC_COMPUTE_PRINT));
            Pump();
            sheet->EndDialog(IDCANCEL);
        },
        [&](COrbisolApp& app) { app.m_DateTime = record; });
    // No PDF is written, and no message box appears on the way.
    EXPECT_FALSE(QFile::exists(LinuxPathFromWindows(cancel.outputFile)));
    for (const MODAL_RECORD& shown : ModalHook::Shown())
        EXPECT_NE(shown.kind, MODAL_RECORD::MessageBox) << shown.text.GetString();
}

TEST(ComputePage, WithoutAnAlmanacResultsAreBlankTheLineSaysWhyAndPrintRefuses)
{
    // The ninth line of the 2026 almanac (August) with its last field cut off.
    QList<QByteArray> lines = Fixture("sarsun26.dat").split('\n');
    lines[8] = lines[8].left(lines[8].lastIndexOf(','));
    const struct
    {
        QByteArray almanac; // the 2026 file; none when empty
        const char* line;
    } cases[] = {
        {QByteArray(), "No almanac for 2026"},
        {lines.join('\n'), "No almanac for 2026: sarsun26.dat line 9: 14 of 15 fields"},
    };
    for (const auto& c : cases)
    {
        // Modal records from the previous case are cleared, so the checks below see only this run.
        ModalHook::Reset();
        // The 2026 file is removed in both cases, and the first case writes none back.
        QFile::remove(AlmanacPath(2026));
        if (!c.almanac.isEmpty())
            WriteAlmanac(2026, c.almanac);
        DateTimeDef record;
        SetRecord(record, 2026, 6, 1, 12, 0, 0);
        const bool shown = RunProgram(
            IDOK,
            [&](COrbisolApp&, CColourPropertySheet* sheet) {
                CComputeOrbisolPP* page = ComputePage(sheet);
                ASSERT_NE(page, nullptr);
                // Eight empty strings: no result is shown from a missing or refused almanac.
                EXPECT_EQ(ResultTexts(page), std::vector<std::string>(8)) << c.line;
                EXPECT_EQ(TextOf(page, IDC_COMPUTE_NO_ALMANAC), c.line);
                // With no almanac at all the date is not limited.
                SYSTEMTIME from{};
                SYSTEMTIME to{};
                // Without any file the date has no limits, while a refused file still sets both.
                EXPECT_EQ(static_cast<CDateTimeCtrl*>(page->GetDlgItem(IDC_COMPUTE_DATE))->GetRange(&from, &to),
                          c.almanac.isEmpty() ? 0u : GDTR_MIN | GDTR_MAX);
                const QImage grab = FrameProbe::GrabWindow(sheet);
                // More than 40 content pixels shows that the reason line drew.
                EXPECT_GT(FrameProbe::ContentPixels(grab, FrameProbe::PaneRect(page->GetDlgItem(IDC_COMPUTE_NO_ALMANAC))),
                          40)
                    << c.line;

                // The message box answer is queued before Print. The box must repeat the reason
                // line, and no print dialog may appear.
                ModalHook::AnswerMessageBox(IDOK);
                ClickButton(page->GetDlgItem(IDC_COMPUTE_PRINT));
                Pump();
                ASSERT_FALSE(ModalHook::Shown().empty());
                EXPECT_EQ(ModalHook::Shown().back().kind, MODAL_RECORD::MessageBox);
                EXPECT_STREQ(ModalHook::Shown().back().text, c.line);
                for (const MODAL_RECORD& modal : ModalHook::Shown())
                    EXPECT_NE(modal.kind, MODAL_RECORD::PrintDialog);
                sheet->EndDialog(IDCANCEL);
            },
            [&](COrbisolApp& app) { app.m_DateTime = record; });
        EXPECT_TRUE(shown) << c.line;
    }
}

TEST(ComputePage, RefusedLatitudeCommitsAndSavesNothing)
{
    InstallFixtures(2026, 2026);
    DateTimeDef record;
    SetRecord(record, 2026, 3, 20, 12, 0, 0);
    RunProgram(
        IDOK,
        [&](COrbisolApp& app, CColourPropertySheet* sheet) {
            CComputeOrbisolPP* page = ComputePage(sheet);
            const std::vector<std::string> before = ResultTexts(page);
            CWnd* edit = page->GetDlgItem(IDC_COMPUTE_LATITUDE);
            ClickInto(edit);
            static_cast<CEdit*>(edit)->SetSel(0, -1);
            // Ninety-five degrees is beyond any latitude. Pasting it marks the edit refused at
            // once, before the edit is left.
            QApplication::clipboard()->setText("95 00 00 N");
            UserInput::Key(Qt::Key_V, Qt::ControlModifier);
            EXPECT_TRUE(static_cast<CEditAngle*>(edit)->IsRefused());
            UserInput::Key(Qt::Key_Tab);
            Pump();
            // After Tab the latitude is still 0, nothing is saved, the button stays hidden and the
            // results are as before.
            EXPECT_EQ(app.m_SunObservation.m_dLatitude, 0.0);
            EXPECT_FALSE(QFile::exists(SettingsFile("Orbisol")));
            EXPECT_FALSE(IsShown(page, IDC_COMPUTE_BUTTON));
            EXPECT_EQ(ResultTexts(page), before);
            sheet->EndDialog(IDCANCEL);
        },
        [&](COrbisolApp& app) { app.m_DateTime = record; });
}

// The surveyor's slip: "400 99" typed over an R.O. angle of 035 30. The first two keys read as
// 040 on the way, but the reading is refused, and however the typing ends (Tab, Enter, a click
// elsewhere) the page computes, shows and saves 035 30; the reason that shows at once, and
// stays up while the focus does, names that value and not the 040 of the first keys.
TEST(ComputePage, RefusedAngleTellsTheValueThePageComputesAndSavesOnEveryRoad)
{
    InstallFixtures(2026, 2026);
    DateTimeDef record;
    SetRecord(record, 2026, 3, 20, 12, 0, 0);
    // 35 degrees 30 minutes in radians, the angle the settings hold before typing.
    const double roAngle = (35.0 + 30.0 / 60.0) * kDegree;
    const QByteArray settings = PositionFile(51.5 * kDegree, -1.25 * kDegree, roAngle);
    const struct
    {
        const char* name;
        // Each road leaves the edit in its own way after the refused typing.
        std::function<void(CWnd* page)> leave;
    } roads[] = {
        {"Tab", [](CWnd*) { UserInput::Key(Qt::Key_Tab); }},
        {"Enter", [](CWnd*) { UserInput::Key(Qt::Key_Return); }},
        {"click elsewhere", [](CWnd* page) { ClickInto(page->GetDlgItem(IDC_COMPUTE_LATITUDE)); }},
    };
    for (const auto& road : roads)
    {
        // Names the road in any failure below.
        SCOPED_TRACE(road.name);
        // Rewritten for each road, so every run starts from the same file, which the checks below
        // compare against.
        WriteLinuxFile(SettingsFile("Orbisol"), settings);
        const bool shown = RunProgram(
            IDOK,
            [&](COrbisolApp& app, CColourPropertySheet* sheet) {
                CComputeOrbisolPP* page = ComputePage(sheet);
                ASSERT_NE(page, nullptr);
                // The tooltip's reason must end by naming the kept angle in the page's own display
                // format.
                const QString kept =
                    "The value stays " + FormatShownAngle(roAngle, ANGLE_FULL_CIRCLE).ToQString() + ".";
                const std::vector<std::string> results = ResultTexts(page);
                auto* edit = static_cast<CEditAngle*>(page->GetDlgItem(IDC_COMPUTE_RO_ANGLE));
                ClickInto(edit);
                edit->SetSel(0, -1);
                UserInput::Type("400 99", false);
                // The reason shows as soon as the typing is refused, without leaving the edit.
                ASSERT_TRUE(QToolTip::isVisible());
                EXPECT_TRUE(QToolTip::text().endsWith(kept)) << QToolTip::text().toStdString();

                road.leave(page);
                Pump();
                EXPECT_TRUE(edit->IsRefused());
                // Exact equality holds, because the kept angle is the one read from the settings
                // file, untouched by the refused text.
                EXPECT_EQ(app.m_SunObservation.m_dROAngle, roAngle);
                EXPECT_EQ(ReadLinuxFile(SettingsFile("Orbisol")), settings);
                EXPECT_EQ(ResultTexts(page), results);
                EXPECT_EQ(ResultTexts(page), ShownResults(app.m_SunObservation));
                // The tooltip may close once focus leaves. If it is still up, it must still name
                // the kept value.
                if (QToolTip::isVisible())
                {
                    EXPECT_TRUE(QToolTip::text().endsWith(kept)) << QToolTip::text().toStdString();
                }
                sheet->EndDialog(IDCANCEL);
            },
            [&](COrbisolApp& app) { app.m_DateTime = record; });
        EXPECT_TRUE(shown);
        // Closing with the reading still refused saves nothing either.
        EXPECT_EQ(ReadLinuxFile(SettingsFile("Orbisol")), settings);
    }
}
