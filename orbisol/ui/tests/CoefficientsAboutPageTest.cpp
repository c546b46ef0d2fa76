// The coefficients and About pages on the running sheet: the month's sixteen values against
// the almanac file's own line, a missing month and a missing year, a date typed into the picker
// reloading the year for the compute page, the About texts and picture, "Ok" and "Cancel" back
// whenever a page that hides them is left, and the program's version text.
#include "foundation/DateTime.h"
#include "orbisol/SunObservation.h"
#include "orbisol/tests/AlmanacFixtures.h"
#include "orbisol/ui/AboutPP.h"
#include "orbisol/ui/ColourPropertySheet.h"
#include "orbisol/ui/OrbisolApp.h"
#include "orbisol/ui/OrbisolResources.h"
#include "orbisol/ui/ProgramInformation.h"
#include "orbisol/ui/SunPolynomialCoeffsPP.h"
#include "orbisol/ui/tests/ProgramDriver.h"
#include "platform/core/Time.h"
#include "testsupport/EventPump.h"
#include "testsupport/FrameProbe.h"
#include "testsupport/UserInput.h"

#include <QDir>
#include <QList>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ProgramDriver;
using namespace almanactest;

namespace
{
// Page positions on the sheet as ClickTab and GetActiveIndex count them, from zero; index 3 is not
// named here.
constexpr int kComputeTab = 0;
constexpr int kPlotTab = 1;
constexpr int kCoefficientsTab = 2;
constexpr int kFormatTab = 4;
constexpr int kAboutTab = 5;

// The edits in the order of a data line's fourteen numbers (R, declination, E, S.D.).
constexpr UINT kLineOrder[] = {IDC_COEFF_R_A0,   IDC_COEFF_R_A1,   IDC_COEFF_DEC_A0, IDC_COEFF_DEC_A1,
                               IDC_COEFF_DEC_A2, IDC_COEFF_DEC_A3, IDC_COEFF_DEC_A4, IDC_COEFF_E_A0,
                               IDC_COEFF_E_A1,   IDC_COEFF_E_A2,   IDC_COEFF_E_A3,   IDC_COEFF_E_A4,
                               IDC_COEFF_SD_A0,  IDC_COEFF_SD_A1};

// Formats a value as the coefficient edits show it: the sign is always written, with six decimals,
// padded to ten characters. Zero gives " +0.000000", one blank before nine characters, which is
// what a refused or missing year shows. -12.25 fills all ten as "-12.250000".
std::string Shown(double value)
{
    return QString::asprintf("%+10.6f", value).toStdString();
}

// The fourteen numbers of the month's line of a checked-in almanac, read here on their own.
std::vector<double> MonthNumbers(const char* file, int month)
{
    const QList<QByteArray> lines = Fixture(file).split('\n');
    const QList<QByteArray> fields = lines[month].trimmed().split(',');
    // Fifteen fields: the month number, then the fourteen values in kLineOrder's order. EXPECT
    // rather than ASSERT, so a bad line is reported and its numbers are still returned.
    EXPECT_EQ(fields.size(), 15);
    EXPECT_EQ(fields[0].toInt(), month);
    std::vector<double> numbers;
    for (int i = 1; i < fields.size(); ++i)
        numbers.push_back(fields[i].toDouble());
    return numbers;
}

// True only when both buttons are visible. This is not the negation of ButtonsHidden: with one
// button up and one down, both helpers return false, so either check fails.
bool ButtonsShown(CColourPropertySheet* sheet)
{
    return sheet->GetOkButton()->IsWindowVisible() && sheet->GetCancelButton()->IsWindowVisible();
}

bool ButtonsHidden(CColourPropertySheet* sheet)
{
    return !sheet->GetOkButton()->IsWindowVisible() && !sheet->GetCancelButton()->IsWindowVisible();
}

// Saves a picture of the whole sheet under SUITE_VISUAL_DIR, then checks that each listed control
// of the active page painted more than 15 content pixels in its pane. No stray top-level window
// may be open when the grab is taken.
void Grab(CColourPropertySheet* sheet, const char* picture, const std::vector<UINT>& ids)
{
    EXPECT_TRUE(FrameProbe::StrayTopLevels(sheet).empty());
    const QImage grab = FrameProbe::GrabWindow(sheet);
    QDir().mkpath(SUITE_VISUAL_DIR);
    grab.save(QString(SUITE_VISUAL_DIR) + "/" + picture);
    for (UINT id : ids)
        EXPECT_GT(FrameProbe::ContentPixels(grab, FrameProbe::PaneRect(sheet->GetActivePage()->GetDlgItem(id))), 15)
            << picture << " " << id;
}
} // namespace

TEST(CoefficientsPage, ShowsTheMonthsValuesAndCheckSumsOfTheAlmanac)
{
    // Both years are installed because the picker step below moves the date into the next year,
    // and that year must load.
    InstallFixtures(2026, 2027);
    DateTimeDef record;
    SetRecord(record, 2026, 6, 21, 9, 0, 0);
    RunProgram(
        IDOK,
        [&](COrbisolApp& app, CColourPropertySheet* sheet) {
            ClickTab(sheet, kCoefficientsTab);
            Pump();
            CWnd* page = sheet->GetActivePage();
            ASSERT_NE(dynamic_cast<CSunPolynomialCoeffsPP*>(page), nullptr);
            EXPECT_TRUE(ButtonsHidden(sheet));
            const std::vector<double> june = MonthNumbers("sarsun26.dat", 6);
            // Each of the fourteen edits must read the file's number formatted as Shown does,
            // compared as text.
            for (size_t i = 0; i < june.size(); ++i)
                EXPECT_EQ(TextOf(page, kLineOrder[i]), Shown(june[i])) << kLineOrder[i];
            // The check values are the sums of the five declination coefficients (numbers 2 to 6)
            // and the five E coefficients (numbers 7 to 11), added left to right from zero.
            EXPECT_EQ(TextOf(page, IDC_COEFF_DEC_CHECK), Shown(0 + june[2] + june[3] + june[4] + june[5] + june[6]));
            EXPECT_EQ(TextOf(page, IDC_COEFF_E_CHECK), Shown(0 + june[7] + june[8] + june[9] + june[10] + june[11]));
            EXPECT_EQ(TextOf(page, IDC_COEFF_NO_ALMANAC), "");
            Grab(sheet, "orbisol_coefficients.png",
                 {IDC_COEFF_DATE, IDC_COEFF_R_A0, IDC_COEFF_DEC_A4, IDC_COEFF_E_CHECK, IDC_COEFF_SD_A1});

            // A date of the next year picked with keys: its year is loaded, for this page
            // and for the compute page, which computes for it.
            UserInput::ClickClient(page->GetDlgItem(IDC_COEFF_DATE), 4, 4);
            Pump();
            UserInput::Key(Qt::Key_End);
            UserInput::Key(Qt::Key_Up);
            Pump();
            EXPECT_EQ(app.m_DateTime.nYear, 2027);
            EXPECT_EQ(app.m_SunObservation.m_nLoadedYear, 2027);
            const std::vector<double> june27 = MonthNumbers("sarsun27.dat", 6);
            EXPECT_EQ(TextOf(page, IDC_COEFF_DEC_A0), Shown(june27[2]));
            // Back on the compute page the buttons return, the loaded year stays the one picked,
            // the observation's day follows the record, and results exist.
            ClickTab(sheet, kComputeTab);
            Pump();
            EXPECT_TRUE(ButtonsShown(sheet));
            EXPECT_EQ(app.m_SunObservation.m_nLoadedYear, 2027);
            EXPECT_EQ(app.m_SunObservation.m_nDayOfYear, app.m_DateTime.nDayOfYear);
            EXPECT_TRUE(app.m_SunObservation.HasResults());
            sheet->EndDialog(IDCANCEL);
        },
        [&](COrbisolApp& app) { app.m_DateTime = record; });
}

TEST(CoefficientsPage, RefusedOrMissingYearShowsZerosAndWhy)
{
    // Twelve lines, but June's line is a second May: refused, not computed from zeros.
    QByteArray almanac = "Sun for 2028\r\n";
    for (int month : {1, 2, 3, 4, 5, 5, 7, 8, 9, 10, 11, 12})
        almanac += MonthLine(month, MarkedDeclination(month), 1.0, 12.0) + "\r\n";
    WriteAlmanac(2028, almanac);
    // Two ways to lack a year. The 2028 file exists but is refused, and 2031 has no file written
    // by this test. Both must show zeros and a reason.
    const struct
    {
        int year;
        const char* line;
    } cases[] = {{2028, "No almanac for 2028: sarsun28.dat line 7: May is given again; line 6 gave it first"},
                 {2031, "No almanac for 2031"}};
    for (const auto& c : cases)
    {
        DateTimeDef record;
        SetRecord(record, c.year, 6, 21, 9, 0, 0);
        RunProgram(
            IDOK,
            [&](COrbisolApp&, CColourPropertySheet* sheet) {
                ClickTab(sheet, kCoefficientsTab);
                Pump();
                CWnd* page = sheet->GetActivePage();
                // Every edit and both check values show zero, not numbers taken from the refused
                // file.
                for (UINT id : kLineOrder)
                    EXPECT_EQ(TextOf(page, id), " +0.000000") << c.year << " " << id;
                EXPECT_EQ(TextOf(page, IDC_COEFF_DEC_CHECK), " +0.000000");
                EXPECT_EQ(TextOf(page, IDC_COEFF_E_CHECK), " +0.000000");
                EXPECT_EQ(TextOf(page, IDC_COEFF_NO_ALMANAC), c.line);
                sheet->EndDialog(IDCANCEL);
            },
            [&](COrbisolApp& app) { app.m_DateTime = record; });
    }
}

TEST(OrbisolSheet, OkAndCancelComeBackWheneverAPageThatHidesThemIsLeft)
{
    // Each walk starts on a page that hides the buttons and then visits others, some of which also
    // hide them. This shows the buttons follow every move, not just the first.
    const std::vector<std::vector<int>> walks = {
        {kCoefficientsTab, kComputeTab},
        {kCoefficientsTab, kPlotTab, kFormatTab},
        {kAboutTab, kPlotTab},
        {kAboutTab, kCoefficientsTab, kFormatTab},
    };
    for (const std::vector<int>& walk : walks)
        RunProgram(IDOK, [&](COrbisolApp&, CColourPropertySheet* sheet) {
            for (size_t step = 0; step < walk.size(); ++step)
            {
                ClickTab(sheet, walk[step]);
                Pump();
                // ASSERT, so a tab click that did not change pages ends the walk before the button
                // check can mislead.
                ASSERT_EQ(sheet->GetActiveIndex(), walk[step]);
                const bool hides = walk[step] == kCoefficientsTab || walk[step] == kAboutTab;
                EXPECT_TRUE(hides ? ButtonsHidden(sheet) : ButtonsShown(sheet)) << step << " " << walk[step];
            }
            // The program can still be closed with "Ok".
            ClickButton(sheet->GetOkButton());
        });
}

TEST(AboutPage, ShowsTheProductItsVersionTheMakerAndThisYearsNotice)
{
    // A fixed clock makes the notice's year predictable. It is cleared after the run so that later
    // tests see the real time.
    SetClockFixed(1793404800000LL); // 2026-10-31 00:00 UTC
    RunProgram(IDOK, [&](COrbisolApp&, CColourPropertySheet* sheet) {
        ClickTab(sheet, kAboutTab);
        Pump();
        CWnd* page = sheet->GetActivePage();
        ASSERT_NE(dynamic_cast<CAboutPP*>(page), nullptr);
        EXPECT_TRUE(ButtonsHidden(sheet));
        EXPECT_EQ(TextOf(page, IDC_ABOUT_PRODUCT), "Product: Orbisol");
        // The expected line calls FormatOrbisolVersion on the program's version block, so the test
        // does not pin a version number.
        EXPECT_EQ(TextOf(page, IDC_ABOUT_VERSION),
                  "Version " + std::string(FormatOrbisolVersion(&kOrbisolVersionBlock)));
        EXPECT_EQ(TextOf(page, IDC_ABOUT_CONTACT),
                  "Velmaro Technology Limited\nUnit 4, Harbour Quay, Aberdeen AB11 5QX, United Kingdom\n"
                  "+44 (0)1224 000 000\nsupport@velmaro-technology.example");
        EXPECT_EQ(TextOf(page, IDC_ABOUT_NOTICE),
                  "Copyright (C) 2026 Velmaro Technology Limited. All rights reserved.");
        LOGFONT bold{};
        page->GetDlgItem(IDC_ABOUT_VERSION)->GetFont()->GetLogFont(&bold);
        EXPECT_EQ(bold.lfWeight, 700);
        EXPECT_STREQ(bold.lfFaceName, "Tahoma");
        Grab(sheet, "orbisol_about.png",
             {IDC_ABOUT_PICTURE, IDC_ABOUT_PRODUCT, IDC_ABOUT_VERSION, IDC_ABOUT_CONTACT, IDC_ABOUT_NOTICE});
        ClickTab(sheet, kComputeTab);
        Pump();
        EXPECT_TRUE(ButtonsShown(sheet));
        sheet->EndDialog(IDCANCEL);
    });
    ClearClockOverride();
    // NoticeText replaces every <YEAR> with the given year padded to four digits: 987 gives 0987
    // in both places.
    EXPECT_EQ(CAboutPP::NoticeText("<YEAR> and <YEAR>", 987), "0987 and 0987");
}

TEST(ProgramInformation, VersionTextsAndStringValues)
{
    // A copy of the program's block marked as pre-release. In the cases below this changes only
    // the file version text, which gains " (BETA)".
    PROGRAM_VERSION_BLOCK beta = kOrbisolVersionBlock;
    beta.preRelease = true;
    // The display text is the block's major number followed by the date's two-digit year, month
    // and day. For example, "Jan  5 2024", with its blank-padded day, gives 1.24.01.05. Without a
    // block the major number is 0, and the file version, product name and web address are empty.
    const struct
    {
        const PROGRAM_VERSION_BLOCK* block;
        const char* date;
        const char* display;
        const char* fileVersion;
    } cases[] = {
        {&kOrbisolVersionBlock, "Oct 18 2021", "1.21.10.18", "1.0.0.1"},
        {&kOrbisolVersionBlock, "Jan  5 2024", "1.24.01.05", "1.0.0.1"},
        {nullptr, "Oct 18 2021", "0.21.10.18", ""}, // no version data
        {&beta, "Dec 31 2099", "1.99.12.31", "1.0.0.1 (BETA)"},
    };
    for (const auto& c : cases)
    {
        EXPECT_STREQ(FormatOrbisolVersion(c.block, c.date), c.display) << c.date;
        PROGRAM_INFORMATION info;
        // The path is split at its last backslash: the folder keeps the trailing backslash, and
        // the rest, Orbisol, becomes the title.
        ReadProgramInformation("Z:\\work\\build\\apps\\Orbisol", c.block, info);
        EXPECT_STREQ(info.strVersion, c.fileVersion);
        EXPECT_STREQ(info.strModuleFolder, "Z:\\work\\build\\apps\\");
        EXPECT_STREQ(info.strModuleTitle, "Orbisol");
        EXPECT_STREQ(info.strProductName, c.block ? "Orbisol" : "");
        EXPECT_STREQ(info.strWebURL, c.block ? "https://www.velmaro-technology.example/" : "");
        EXPECT_STREQ(info.strSpecialBuild, "");
    }
}
