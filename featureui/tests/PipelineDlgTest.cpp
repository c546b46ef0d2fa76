/*
 * Tests the pipeline dialog without a user: each test sets ModalHook's answers for the file dialog
 * and message boxes, then runs the dialog modally with a callback that presses its buttons and
 * reads its controls. The helpers in the anonymous namespace write listings to Windows-style paths
 * mapped by LinuxPathFromWindows, build KP-numbered CSV listings, and find the newest message box
 * recorded. Thinning tests compare the "_thinned" output byte for byte, or bound each dropped
 * point's offset with OffsetFromLine. Import tests check the sample boxes, reload the saved
 * settings through CListCtrlImport, and follow lost keys through CConfigFile.
 */
#include "featureui/dialogs/PipelineDlg.h"
#include "featureui/dialogs/ShapeFileSelectorResources.h"
#include "foundation/ConfigFile.h"
#include "foundation/ExcelColumnComboBox.h"
#include "foundation/Geometry.h"
#include "platform/core/Path.h"
#include "platform/ui/ModalHook.h"
#include "testsupport/DamagedText.h"
#include "testsupport/EventPump.h"
#include "featureui/tests/PaneTestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace
{
void WriteText(const char* windowsPath, const QByteArray& text)
{
    // Maps the Windows-style path onto the local file system and creates its folder first, so a
    // test can write into C:\Lay before the folder exists.
    const QString path = LinuxPathFromWindows(windowsPath);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // ASSERT_TRUE inside a void helper returns only from this helper. The calling test keeps
    // running, so a failed open also shows up as later mismatches. Truncate stops a longer earlier
    // listing at the same path from leaving a tail.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// The last message box shown.
const MODAL_RECORD* LastMessageBox()
{
    // Walks the records newest first and skips file dialogs and other dialogs, so a file dialog
    // shown after the box does not hide it. Returns nullptr when no message box was recorded.
    const auto& shown = ModalHook::Shown();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if (it->kind == MODAL_RECORD::MessageBox)
            return &*it;
    return nullptr;
}

CString Text(CDialog* dlg, int id)
{
    CString text;
    // GetDlgItem's result is not checked, so id must name a control that exists in the dialog.
    dlg->GetDlgItem(id)->GetWindowText(text);
    return text;
}

// Chooses the listing through "Select File", sets the tolerance and thins, answering the
// closing message box.
INT_PTR ThinWith(CDialog* dlg, const char* path, const char* tolerance)
{
    // Both answers are set before the press that opens their modal, because ModalHook answers each
    // modal as it appears. The message box answer closes the box that reports the written file.
    ModalHook::AnswerFileDialog({path});
    Press(dlg, IDC_PIPELINE_SELECT_FILE);
    dlg->GetDlgItem(IDC_PIPELINE_TOLERANCE)->SetWindowText(tolerance);
    ModalHook::AnswerMessageBox(IDOK);
    Press(dlg, IDC_PIPELINE_THIN);
    // The result is always IDOK, so a callback can return it directly as its own answer.
    return IDOK;
}

// Runs the dialog with one answer.
void RunPipelineDialog(const ModalHook::DialogAnswer& answer)
{
    // A new CPipelineDlg is built on every call, so no control state carries over between runs;
    // only files and saved settings do.
    ModalHook::AnswerDialog(IDD_PIPELINE, answer);
    CPipelineDlg dlg;
    dlg.DoModal();
}

QByteArray Listing(const std::vector<std::pair<double, double>>& points)
{
    QByteArray text;
    // The KP starts at 0 and grows by 0.1 per point, so point i carries KP i/10. Three decimals
    // hide the summing error. Each line is KP, easting, northing and a fixed depth of -42.5, with
    // CRLF endings. For example, {1000, 2000} as the first point gives
    // "0.000,1000.000,2000.000,-42.5\r\n".
    double kp = 0.0;
    for (const auto& p : points)
    {
        text += QByteArray::number(kp, 'f', 3) + "," + QByteArray::number(p.first, 'f', 3) + "," +
                QByteArray::number(p.second, 'f', 3) + ",-42.5\r\n";
        kp += 0.1;
    }
    return text;
}
} // namespace

TEST(PipelineThinning, CollinearPointsKeepTheEndsAndAnOffsetEqualToTheToleranceStaysOut)
{
    const struct
    {
        const char* name;
        std::vector<std::pair<double, double>> points;
        const char* tolerance;
        QByteArray expected;
        // The text expected in IDC_PIPELINE_USED: the number of kept points and their share of the
        // total, to one decimal.
        const char* used;
    } cases[] = {
        {"three on one line",
         {{1000, 2000}, {1050, 2050}, {1100, 2100}},
         "1.00",
         "0.000,1000.000,2000.000,-42.5\r\n0.200,1100.000,2100.000,-42.5\r\n1100.000,2100.000, END",
         "2 (66.7%)"},
        {"offset exactly the tolerance",
         {{0, 0}, {50, 2}, {100, 0}},
         "2.00",
         "0.000,0.000,0.000,-42.5\r\n0.200,100.000,0.000,-42.5\r\n100.000,0.000, END",
         "2 (66.7%)"},
        {"offset just past it",
         {{0, 0}, {50, 2.01}, {100, 0}},
         "2.00",
         "0.000,0.000,0.000,-42.5\r\n0.100,50.000,2.010,-42.5\r\n0.200,100.000,0.000,-42.5\r\n100.000,0.000, END",
         "3 (100.0%)"},
        {"a tolerance of 0 works as 1",
         {{0, 0}, {50, 0.9}, {100, 0}},
         "0.00",
         "0.000,0.000,0.000,-42.5\r\n0.200,100.000,0.000,-42.5\r\n100.000,0.000, END",
         "2 (66.7%)"},
        {"a negative tolerance as its size",
         {{0, 0}, {50, 2.5}, {100, 0}},
         "-3.00",
         "0.000,0.000,0.000,-42.5\r\n0.200,100.000,0.000,-42.5\r\n100.000,0.000, END",
         "2 (66.7%)"},
        {"a single record", {{7, 8}}, "1.00", "0.000,7.000,8.000,-42.5\r\n7.000,8.000, END", "1 (100.0%)"},
    };
    for (const auto& c : cases)
    {
        WriteText("C:\\Lay\\route.csv", Listing(c.points));
        RunPipelineDialog([&c](CDialog* dlg) {
            ThinWith(dlg, "C:\\Lay\\route.csv", c.tolerance);
            CString total;
            total.Format("%d", static_cast<int>(c.points.size()));
            EXPECT_STREQ(Text(dlg, IDC_PIPELINE_TOTAL), total) << c.name;
            EXPECT_STREQ(Text(dlg, IDC_PIPELINE_USED), c.used) << c.name;
            // The progress control must be hidden again once thinning ends.
            EXPECT_FALSE(dlg->GetDlgItem(IDC_PIPELINE_PROGRESS)->IsWindowVisible());
            return IDOK;
        });
        // The output sits beside the input, with "_thinned" added to the title. It is read only
        // after the dialog has closed.
        EXPECT_EQ(ReadBytes("C:\\Lay\\route_thinned.csv"), c.expected) << c.name;
    }
    // Every case writes to the same output path, so checking the box left by the last case covers
    // the caption and text for all of them.
    const MODAL_RECORD* box = LastMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->caption, "Pipeline Data");
    EXPECT_STREQ(box->text, "Thined data file written to\nC:\\Lay\\route_thinned.csv");
}

TEST(PipelineThinning, EveryDroppedPointLiesWithinTheToleranceOfTheLegThatSpansIt)
{
    // A fixed seed makes all five runs produce the same tracks every time, so a failure can be
    // reproduced.
    std::mt19937 random(20261211);
    std::normal_distribution<double> wander(0.0, 1.5);
    for (int run = 0; run < 5; ++run)
    {
        std::vector<std::pair<double, double>> points;
        double e = 500000.0, n = 6000000.0, heading = 0.3;
        for (int i = 0; i < 400; ++i)
        {
            // The heading drifts by a standard deviation of 0.03 rad per point. Each step moves
            // about 5 m along the heading, plus noise of 0.45 m standard deviation on each axis: a
            // gently wandering line.
            heading += wander(random) * 0.02;
            e += 5.0 * std::sin(heading) + wander(random) * 0.3;
            n += 5.0 * std::cos(heading) + wander(random) * 0.3;
            // Rounding to the millimetre keeps the coordinates checked below identical to the
            // three decimals written in the listing.
            points.emplace_back(std::round(e * 1000.0) / 1000.0, std::round(n * 1000.0) / 1000.0);
        }
        WriteText("C:\\Lay\\random.csv", Listing(points));
        RunPipelineDialog([](CDialog* dlg) { return ThinWith(dlg, "C:\\Lay\\random.csv", "1.50"); });

        // The kept points, by their KP (0.1 km a point).
        const QList<QByteArray> lines = ReadBytes("C:\\Lay\\random_thinned.csv").split('\n');
        // At least two kept records plus the END line.
        ASSERT_GE(lines.size(), 3);
        std::vector<size_t> kept;
        // Stopping at size - 1 leaves out the END line, which follows the last kept record with no
        // newline of its own.
        for (int i = 0; i + 1 < lines.size(); ++i)
            kept.push_back(static_cast<size_t>(std::lround(lines[i].split(',')[0].toDouble() * 10.0)));
        // The first and last points must always be kept.
        ASSERT_EQ(kept.front(), 0u);
        ASSERT_EQ(kept.back(), points.size() - 1);
        EXPECT_LT(kept.size(), points.size() / 2) << "a gentle line thins";
        // Each dropped point must lie within 1.5 of the leg joining the kept points on either side
        // of it; only the across-track offset is checked.
        for (size_t k = 0; k + 1 < kept.size(); ++k)
            for (size_t i = kept[k] + 1; i < kept[k + 1]; ++i)
            {
                double kp, along, across = 0.0, toEnd;
                OffsetFromLine(points[i].first, points[i].second, points[kept[k]].first, points[kept[k]].second,
                               points[kept[k + 1]].first, points[kept[k + 1]].second, &kp, &along, &across,
                               &toEnd);
                EXPECT_LE(std::fabs(across), 1.5) << "run " << run << " point " << i;
            }
    }
}

TEST(PipelineThinning, AFailedRunLeavesThePreviousFileWholeAndNoHalfMadeOne)
{
    WriteText("C:\\Lay\\route.csv", Listing({{0, 0}, {50, 5}, {100, 0}}));
    WriteText("C:\\Lay\\route_thinned.csv", "previous run\n");
    // The input gone by the time the user thins: nothing is written.
    RunPipelineDialog([](CDialog* dlg) {
        ModalHook::AnswerFileDialog({"C:\\Lay\\route.csv"});
        Press(dlg, IDC_PIPELINE_SELECT_FILE);
        // The input is deleted between choosing it and thinning. No message box answer is set, so
        // the test expects the thin press to write nothing.
        QFile::remove(LinuxPathFromWindows("C:\\Lay\\route.csv"));
        Press(dlg, IDC_PIPELINE_THIN);
        return IDOK;
    });
    // The earlier output must be left byte for byte as it was.
    EXPECT_EQ(ReadBytes("C:\\Lay\\route_thinned.csv"), "previous run\n");

    // An output that cannot be put in place: the user is told, and the input and the folder
    // are as they were.
    WriteText("C:\\Lay\\blocked.csv", Listing({{0, 0}, {100, 0}}));
    // A folder at the output path makes it impossible to put the output file in place.
    ASSERT_TRUE(QDir().mkpath(LinuxPathFromWindows("C:\\Lay\\blocked_thinned.csv")));
    RunPipelineDialog([](CDialog* dlg) {
        ModalHook::AnswerFileDialog({"C:\\Lay\\blocked.csv"});
        Press(dlg, IDC_PIPELINE_SELECT_FILE);
        ModalHook::AnswerMessageBox(IDOK);
        Press(dlg, IDC_PIPELINE_THIN);
        const MODAL_RECORD* box = LastMessageBox();
        EXPECT_TRUE(box && box->text == "The thinned pipeline file could not be written.");
        return IDOK;
    });
    EXPECT_TRUE(QFileInfo(LinuxPathFromWindows("C:\\Lay\\blocked_thinned.csv")).isDir());
    // Only plain files are counted, so the blocking folder is left out. A partial output left
    // beside it would raise the count.
    EXPECT_EQ(QDir(LinuxPathFromWindows("C:\\Lay")).entryList(QDir::Files).size(), 2);
}

// The listing to import as other editors save it, and damaged (the table of
// testsupport/DamagedText.h): each shows its first record, a name beyond ASCII included; one
// with a Ctrl-Z or a NUL inside it is told when chosen and again when thinned, naming the file
// and the line, and no thinned file is made of the lines before the damage.
TEST(PipelineImportBadInput, EachEditorsTextShowsItsSampleAndACtrlZOrNulIsToldWithItsLine)
{
    const QStringList lines = {QString::fromUtf8("\xC3\x85sg\xC3\xA5rd,612345.678,5812345.123,-31.2"),
                               "0.1,612350.000,5812345.000,-31.0", "0.2,612400.000,5812345.000,-31.0"};
    const char path[] = "C:\\Lay\\listing.csv";
    const char thinned[] = "C:\\Lay\\listing_thinned.csv";
    // A refusedLine of 0 marks a case that must be accepted. Any other value is the damaged line
    // the warning must name.
    for (const DamagedText::Case& c : DamagedText::Cases(lines))
    {
        SCOPED_TRACE(c.what);
        WriteText(path, c.bytes);
        QFile::remove(LinuxPathFromWindows(thinned));
        RunPipelineDialog([&](CDialog* dlg) {
            const size_t before = ModalHook::Shown().size();
            ModalHook::AnswerFileDialog({path});
            // The warning appears during the press, so its answer has to be set before the press.
            if (c.refusedLine != 0)
                ModalHook::AnswerMessageBox(IDOK);
            Press(dlg, IDC_PIPELINE_SELECT_FILE);
            if (c.refusedLine == 0)
            {
                EXPECT_STREQ(Text(dlg, IDC_PIPELINE_SAMPLE_KP), "\xC5sg\xE5rd");
                EXPECT_STREQ(Text(dlg, IDC_PIPELINE_SAMPLE_NORTHING), "5812345.123");
                return IDOK;
            }
            // Exactly two modals appear: the file dialog and a single warning, with no further
            // boxes after it.
            EXPECT_EQ(ModalHook::Shown().size(), before + 2) << "the file dialog and a warning";
            const MODAL_RECORD* box = LastMessageBox();
            EXPECT_TRUE(box != nullptr && DamagedText::TellsRefusal(box->text, path, c));
            // This answers the second warning, the one the thin press raises.
            ModalHook::AnswerMessageBox(IDOK);
            Press(dlg, IDC_PIPELINE_THIN);
            EXPECT_EQ(ModalHook::Shown().size(), before + 3) << "the file dialog and two warnings";
            EXPECT_TRUE(DamagedText::TellsRefusal(LastMessageBox()->text, path, c));
            return IDOK;
        });
        // The earlier thinned file was removed before the run, so any file here would come from
        // lines read before the damage.
        EXPECT_FALSE(QFile::exists(LinuxPathFromWindows(thinned)));
        // Reading the input must not change it.
        EXPECT_EQ(ReadBytes(path), c.bytes);
    }
}

TEST(PipelineImport, SelectFileShowsTheSampleAndKeepsTheSettings)
{
    WriteText("C:\\Lay\\survey.txt", "Header line\n12.5,612345.678,5812345.123,-31.2\n");
    RunPipelineDialog([](CDialog* dlg) {
        ModalHook::AnswerFileDialog({"C:\\Lay\\survey.txt"});
        Press(dlg, IDC_PIPELINE_SELECT_FILE);
        EXPECT_STREQ(Text(dlg, IDC_PIPELINE_FOLDER), "C:\\Lay\\");
        EXPECT_STREQ(Text(dlg, IDC_PIPELINE_FILE_NAME), "survey.txt");
        // No lines are skipped yet, and the header has no commas, so its whole text lands in the
        // first sample box.
        EXPECT_STREQ(Text(dlg, IDC_PIPELINE_SAMPLE_KP), "Header line");

        auto* skip = static_cast<CComboBox*>(dlg->GetDlgItem(IDC_PIPELINE_SKIP_LINES));
        EXPECT_EQ(skip->GetCount(), 21);
        skip->SetCurSel(1);
        // SetCurSel sends no notification, so CBN_SELCHANGE is sent by hand, as the control would
        // send it when the user picks an entry.
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PIPELINE_SKIP_LINES, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(skip->GetSafeHwnd()));
        EXPECT_STREQ(Text(dlg, IDC_PIPELINE_SAMPLE_KP), "12.5");
        EXPECT_STREQ(Text(dlg, IDC_PIPELINE_SAMPLE_EASTING), "612345.678");
        EXPECT_STREQ(Text(dlg, IDC_PIPELINE_SAMPLE_NORTHING), "5812345.123");
        EXPECT_STREQ(Text(dlg, IDC_PIPELINE_SAMPLE_DEPTH), "-31.2");
        // Nothing has been thinned yet, so no points are used.
        EXPECT_STREQ(Text(dlg, IDC_PIPELINE_USED), "0 (0.0%)");

        // The sample boxes stand out on their pale yellow, as the user sees them.
        dlg->ShowWindow(SW_SHOW);
        // Events are pumped so the dialog paints before it is grabbed.
        PumpFor(20);
        const QImage shot = dlg->GetWidget()->grab().toImage();
        CRect box;
        dlg->GetDlgItem(IDC_PIPELINE_SAMPLE_DEPTH)->GetWindowRect(&box);
        dlg->ScreenToClient(&box);
        // The sample is taken two pixels inside the box's top-left corner, so it misses the
        // border. The box must be pale yellow, 0xFFFF99.
        const QRgb corner = shot.pixel(box.left + 2, box.top + 2);
        EXPECT_EQ(qRed(corner), 0xFF);
        EXPECT_EQ(qGreen(corner), 0xFF);
        EXPECT_EQ(qBlue(corner), 0x99);

        // "Skip" on the depth column: the field is left out, its column kept for coming back.
        auto* depth = static_cast<CExcelColumnComboBox*>(dlg->GetDlgItem(IDC_PIPELINE_DEPTH));
        // Entry 0 is Skip.
        depth->SetCurSel(0);
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PIPELINE_DEPTH, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(depth->GetSafeHwnd()));
        EXPECT_STREQ(Text(dlg, IDC_PIPELINE_SAMPLE_DEPTH), "n/a");
        // OK saves the form. The callback then returns IDCANCEL, and the settings read below come
        // from that OK.
        Press(dlg, IDOK);
        return IDCANCEL;
    });
    // The settings are loaded the way the next import would load them. The fields are added in the
    // dialog's order, so index 1 is Easting and 3 is Depth.
    CListCtrlImport import;
    for (const char* field : {"KP", "Easting", "Northing", "Depth"})
        import.AddField(field);
    import.LoadSettings();
    EXPECT_STREQ(import.m_FullPath, "C:\\Lay\\survey.txt");
    EXPECT_EQ(import.m_SkipNoLines, 1);
    // The skipped depth column is stored as -2 minus its column, so -5 here. This keeps column 3
    // recoverable as -2 - (-5).
    EXPECT_EQ(import[3].Column, -2 - 3);
    EXPECT_EQ(import[1].Column, 1);

    // An empty listing: the first box says so and the others keep what they showed.
    WriteText("C:\\Lay\\survey.txt", "Header line\n");
    RunPipelineDialog([](CDialog* dlg) {
        // The first box shows "n/a" and the others stay blank.
        EXPECT_STREQ(Text(dlg, IDC_PIPELINE_SAMPLE_KP), "n/a");
        EXPECT_STREQ(Text(dlg, IDC_PIPELINE_SAMPLE_EASTING), "");
        return IDCANCEL;
    });
}

TEST(PipelineImport, ThinnedNameKeepsFolderTitleAndExtension)
{
    EXPECT_STREQ(CPipelineDlg::ThinnedFileName("C:\\Lay\\route.csv"), "C:\\Lay\\route_thinned.csv");
    // The dot in the folder "v1.2" is not taken as an extension. A name with no extension gets
    // "_thinned" followed by a bare dot.
    EXPECT_STREQ(CPipelineDlg::ThinnedFileName("C:\\Lay\\v1.2\\route"), "C:\\Lay\\v1.2\\route_thinned.");
}

// A setting the "Pipeline CSV" import settings lost, in the user's order: the dialog opened,
// what the user did in it (choosing a file saves at once, OK saves the form), and the settings
// read again as the next import reads them. What the user set is the user's whatever it is,
// the value shown or the default included; what the user never touched stays not set.
TEST(PipelineImport, ASettingTheFileLostIsTheUsersOnceSetInTheDialog)
{
    WriteText("C:\\Lay\\survey.txt", "Header line\n12.5,612345.678,5812345.123,-31.2\n");
    WriteText("C:\\Lay\\other.txt", "12.5,612345.678,5812345.123,-31.2\n");
    const CString settings = SettingsFile("Pipeline CSV");
    using S = CListCtrlImport;
    // Choosing other.txt saves the path at once. It is unrelated to the column and skip settings.
    const auto selectFile = [](CDialog* dlg) {
        ModalHook::AnswerFileDialog({"C:\\Lay\\other.txt"});
        Press(dlg, IDC_PIPELINE_SELECT_FILE);
    };
    const auto choose = [](CDialog* dlg, int id, int entry) {
        ChooseComboEntry(*dlg, static_cast<CComboBox*>(dlg->GetDlgItem(id)), id, entry);
    };
    const struct
    {
        const char* what;
        S::SETTING setting;
        const char* key;
        std::function<void(CDialog*)> edit; // after the dialog opened
        bool ok;                            // OK at the end, else Cancel
        // The key is still absent from the file after the second run. Cancel leaves an untouched
        // column lost. A choice written by OK, even the value shown or the default, ends the lost
        // state. The path is written only when a file is chosen; OK on the form leaves it lost.
        bool lostAfter;
        std::function<void(const CListCtrlImport&)> check; // the settings read again
    } cases[] = {
        {"Easting column, an unrelated edit only", S::SETTING_COLUMN, "Easting", selectFile, false, true,
         [](const CListCtrlImport& i) { EXPECT_STREQ(i.m_FullPath, "C:\\Lay\\other.txt"); }},
        {"Easting column, the one shown chosen after an unrelated edit", S::SETTING_COLUMN, "Easting",
         [&](CDialog* dlg) {
             selectFile(dlg);
             choose(dlg, IDC_PIPELINE_EASTING, 2);
         },
         true, false, [](const CListCtrlImport& i) { EXPECT_EQ(i[1].Column, 1); }},
        {"Easting column, OK on the form as shown", S::SETTING_COLUMN, "Easting", nullptr, true, false,
         [](const CListCtrlImport& i) { EXPECT_EQ(i[1].Column, 1); }},
        {"lines to skip, exactly the default chosen", S::SETTING_SKIP_LINES, "Skip No Lines",
         [&](CDialog* dlg) { choose(dlg, IDC_PIPELINE_SKIP_LINES, 0); }, true, false,
         [](const CListCtrlImport& i) { EXPECT_EQ(i.m_SkipNoLines, 0); }},
        {"lines to skip, shown as none and left so", S::SETTING_SKIP_LINES, "Skip No Lines", nullptr, true, true,
         [](const CListCtrlImport& i) { EXPECT_EQ(i[0].Column, 0); }},
        {"file, a column chosen and OK", S::SETTING_FULL_PATH, "Full Path",
         [&](CDialog* dlg) { choose(dlg, IDC_PIPELINE_KP, 3); }, true, true,
         [](const CListCtrlImport& i) { EXPECT_EQ(i[0].Column, 2); }},
        {"file chosen", S::SETTING_FULL_PATH, "Full Path", selectFile, false, false,
         [](const CListCtrlImport& i) { EXPECT_STREQ(i.m_FullPath, "C:\\Lay\\other.txt"); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Clears the record of lost keys left by the previous case.
        CConfigFile::ForgetLostValues();
        QFile::remove(LinuxPathFromWindows(settings));
        // Every key is written by selecting survey.txt, skipping one line and pressing OK.
        // DropLine then removes the case's key, so the second run opens with that key lost.
        RunPipelineDialog([&](CDialog* dlg) {
            ModalHook::AnswerFileDialog({"C:\\Lay\\survey.txt"});
            Press(dlg, IDC_PIPELINE_SELECT_FILE);
            choose(dlg, IDC_PIPELINE_SKIP_LINES, 1);
            Press(dlg, IDOK);
            return IDCANCEL;
        });
        DropLine(settings, c.key);

        RunPipelineDialog([&](CDialog* dlg) {
            // Opening the dialog reads the settings and records the dropped key as lost.
            EXPECT_TRUE(CConfigFile::IsLost(settings, c.key));
            if (c.setting == S::SETTING_FULL_PATH)
            {
                EXPECT_STREQ(Text(dlg, IDC_PIPELINE_FOLDER), "Not set");
            }
            if (c.setting == S::SETTING_SKIP_LINES)
            {
                // A lost skip count is shown as no selection, not as the default.
                EXPECT_EQ(static_cast<CComboBox*>(dlg->GetDlgItem(IDC_PIPELINE_SKIP_LINES))->GetCurSel(), CB_ERR);
            }
            if (c.edit)
                c.edit(dlg);
            Press(dlg, c.ok ? IDOK : IDCANCEL);
            return IDCANCEL;
        });
        // The file itself must show the key either still missing or written with a value.
        if (c.lostAfter)
            ExpectNotSet(settings, c.key);
        else
            ExpectSetAsValue(settings, c.key);

        // Forgetting the recorded lost keys makes the load below start as a fresh session would.
        CConfigFile::ForgetLostValues(); // a new session
        CListCtrlImport again;
        for (const char* field : {"KP", "Easting", "Northing", "Depth"})
            again.AddField(field);
        again.LoadSettings();
        // The reloaded settings must report the same lost state the file showed.
        EXPECT_EQ(again.IsLost(c.setting, 1), c.lostAfter);
        c.check(again);
    }
}
