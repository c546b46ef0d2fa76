// The Acoustic program's commands as a user runs them from its menus and toolbars, on the
// program started as it starts, offscreen on temporary drives: the Boxin imports from a CSV
// file and a workbook, imports that fail and cost nothing, the update rules over the program's
// states, the transit fix legs, the USBL calibration, the printed reports and the panes'
// redraw and sound-speed messages.
#include "acoustic/AcousticApp.h"
#include "acoustic/AcousticResources.h"
#include "acoustic/AcousticView.h"
#include "acoustic/MainFrame.h"
#include "acoustic/dialogs/GridOnGridCompute.h"
#include "acoustic/dialogs/GridOnGridListDlg.h"
#include "acoustic/selectors/BoxinSelectors.h"
#include "acoustic/tests/FrameFixtures.h"
#include "calibration/NetworkFile.h"
#include "foundation/ConfigFile.h"
#include "foundation/ListCtrlImport.h"
#include "foundation/WindowMessages.h"
#include "foundation/XYArray.h"
#include "platform/core/Path.h"
#include "platform/io/Workbook.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/ToolBar.h"
#include "testsupport/EventPump.h"
#include "testsupport/ExternalTools.h"
#include "testsupport/FrameProbe.h"
#include "testsupport/ListChanges.h"
#include "testsupport/ModalRecords.h"
#include "testsupport/ResourceProbe.h"
#include "testsupport/TempDrives.h"
#include "testsupport/UserInput.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <cmath>
#include <string>
#include <vector>

#ifndef SUITE_VISUAL_DIR
#define SUITE_VISUAL_DIR "visual/acoustic"
#endif

namespace
{
// The transponder the synthetic Boxin runs circle, and where the solution starts from.
constexpr double kCommandsTpE = 1000.0;
constexpr double kCommandsTpN = 2000.0;

// Twelve vessel positions on a circle of 150 m about the transponder, each line "E,N,heading,range".
QByteArray CommandsBoxinCsv()
{
    QByteArray text;
    for (int i = 0; i < 12; ++i)
    {
        const double a = i * M_PI / 6.0;
        const double e = kCommandsTpE + 150.0 * std::sin(a);
        const double n = kCommandsTpN + 150.0 * std::cos(a);
        text += QByteArray::number(e, 'f', 3) + "," + QByteArray::number(n, 'f', 3) + "," +
                QByteArray::number(i * 30.0, 'f', 1) + ",150.000\n";
    }
    return text;
}

// Sixteen USBL readings of a transponder at (5000, 7000), 80 m down, from vessel positions on a
// circle of 60 m, level: vessel easting, northing, heading, then the reading's x, y and z.
std::vector<std::array<double, 6>> CommandsUsblReadings()
{
    std::vector<std::array<double, 6>> rows;
    for (int i = 0; i < 16; ++i)
    {
        const double a = i * M_PI / 8.0;
        const double e = 5000.0 + 60.0 * std::sin(a);
        const double n = 7000.0 + 60.0 * std::cos(a);
        const double heading = std::fmod(i * 37.0, 360.0);
        const double h = heading * M_PI / 180.0;
        const double dE = 5000.0 - e, dN = 7000.0 - n;
        rows.push_back({e, n, heading, dE * std::cos(h) - dN * std::sin(h), dE * std::sin(h) + dN * std::cos(h), 80.0});
    }
    return rows;
}

bool CommandsWriteFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// The CSV text as a one-sheet workbook of numbers under a heading row.
bool CommandsWriteWorkbook(const QString& path, const QByteArray& csv, const char* sheet)
{
    WorkbookSheet s;
    s.name = sheet;
    // The sheet's first row names its columns, as a data source reads a sheet.
    s.rows.emplace_back(std::vector<WorkbookCell>{WorkbookCell::FromText("Easting"), WorkbookCell::FromText("Northing"),
                                                  WorkbookCell::FromText("Heading"), WorkbookCell::FromText("Range")});
    for (const QByteArray& line : csv.split('\n'))
    {
        if (line.isEmpty())
            continue;
        std::vector<WorkbookCell> cells;
        for (const QByteArray& v : line.split(','))
            cells.push_back(WorkbookCell::FromNumber(v.toDouble()));
        s.rows.emplace_back(cells);
    }
    CString error;
    return WriteXlsxWorkbook(path, {s}, error);
}

class FrameCommandsTest : public AcousticFrameFixture<CMainFrame>
{
protected:
    void Start()
    {
        ASSERT_TRUE(m_App.InitInstance());
        m_pFrame = m_App.GetMainFrame();
        ASSERT_NE(m_pFrame, nullptr);
        m_hFrame = m_pFrame->GetSafeHwnd();
        m_pFrame->GetMainWindow()->resize(1400, 900);
        PumpFor(100);
    }

    // A column selector answered as a user: the fields' columns picked in order from `csv`
    // (a CSV file) or `sheet` (a workbook), then OK or Cancel; the definition points at `file`
    // on drive C: first.
    void AnswerSelector(CListCtrlImport& import, const char* file, std::vector<const char*> csv,
                        std::vector<const char*> sheet, bool ok = true)
    {
        import.m_FullPath = CString("C:\\") + file;
        ModalHook::AnswerDialogOf<CColumnSelector>([ok, csv, sheet](CColumnSelector* dialog) -> INT_PTR {
            PumpFor(10);
            const std::vector<const char*>& picks = dialog->IsWorkbook() ? sheet : csv;
            for (size_t field = 0; field < picks.size(); ++field)
            {
                auto* box = qobject_cast<QComboBox*>(
                    dialog->GetDlgItem(IDC_SELECTOR_COLUMN_0 + static_cast<int>(field))->GetWidget());
                EXPECT_TRUE(UserInput::PickFromDropDown(box, picks[field])) << field;
                PumpFor(5);
            }
            CWnd* button = dialog->GetDlgItem(ok ? IDOK : IDCANCEL);
            CRect r;
            button->GetClientRect(&r);
            UserInput::ClickClient(button, r.CenterPoint().x, r.CenterPoint().y);
            return MODALHOOK_RUN_LOOP;
        });
    }

    // The Boxin selector: columns 1 to 4 for easting, northing, heading and range, the depth
    // skipped.
    void AnswerBoxinSelector(CListCtrlImport& import, const char* file, bool ok = true)
    {
        AnswerSelector(import, file, {"1", "2", "3", "Skip", "4"}, {"A", "B", "C", "Skip", "D"}, ok);
    }

    CString Caption() const
    {
        CString text;
        m_pFrame->GetWindowText(text);
        return text;
    }

    static std::vector<CString> Boxes()
    {
        return MessageBoxTexts();
    }

    // The state of a toolbar button of the frame after the toolbars' idle update.
    UINT ButtonStyle(CMFCToolBar& bar, UINT id)
    {
        bar.OnUpdateCmdUI(m_pFrame, TRUE);
        return bar.GetButtonStyle(bar.CommandToIndex(id));
    }

    void ImportDemoBoxin()
    {
        ASSERT_TRUE(CommandsWriteFile(TempDrives::Current()->OnC("boxin.csv"), CommandsBoxinCsv()));
        m_pFrame->m_Boxin.m_TransponderEasting = kCommandsTpE + 20.0;
        m_pFrame->m_Boxin.m_TransponderNorthing = kCommandsTpN - 15.0;
        AnswerBoxinSelector(m_pFrame->m_BoxinCsvImport, "boxin.csv");
        ASSERT_TRUE(Choose(ID_ACOUSTIC_BOXIN_IMPORT_CSV));
        PumpFor(50);
    }

    // The grid-on-grid pairs, USBL readings and velocity profile that each mode's import reads,
    // and the USBL transponder they were taken on.
    void WriteModeImportFiles()
    {
        ASSERT_TRUE(CommandsWriteFile(TempDrives::Current()->OnC("pairs.csv"),
                                      "100.0,200.0,110.0,190.0\n300.0,400.0,310.0,390.0\n120.0,380.0,130.0,370.0\n"));
        QByteArray usbl;
        for (const std::array<double, 6>& r : CommandsUsblReadings())
        {
            for (double v : r)
                usbl += QByteArray::number(v, 'f', 4) + ",";
            usbl += "0,0\n";
        }
        ASSERT_TRUE(CommandsWriteFile(TempDrives::Current()->OnC("usbl.csv"), usbl));
        ASSERT_TRUE(CommandsWriteFile(TempDrives::Current()->OnC("profile.csv"),
                                      "10.0,35.0,0.0\n8.0,35.0,100.0\n5.0,35.0,500.0\n"));
        m_pFrame->m_UsblCalibration.m_TransponderEasting = 5005.0;
        m_pFrame->m_UsblCalibration.m_TransponderNorthing = 6996.0;
        m_pFrame->m_UsblCalibration.m_TransponderDepth = 80.0;
    }
};
} // namespace

// Both Boxin members: the rows in the list (the skipped depth leaves no column), the records,
// the caption as tabled, mode 3, the two panes shown, the solution and the definition saved.
TEST_F(FrameCommandsTest, BoxinImportsFromCsvAndWorkbook)
{
    Start();
    ASSERT_TRUE(CommandsWriteWorkbook(TempDrives::Current()->OnC("boxin.xlsx"), CommandsBoxinCsv(), "Sheet1"));
    struct Case
    {
        UINT command;
        CListCtrlImport* import;
        const char* file;
        const char* caption;
        const char* settings;
    } cases[] = {
        {ID_ACOUSTIC_BOXIN_IMPORT_CSV, &m_pFrame->m_BoxinCsvImport, "boxin.csv",
         "Import Boxin Data from CSV file boxin.csv", "Boxin_CSV.INI"},
        {ID_ACOUSTIC_BOXIN_IMPORT_EXCEL, &m_pFrame->m_BoxinExcelImport, "boxin.xlsx",
         "Import Boxin Data from Excel file boxin.xlsx", "Boxin_EXCEL.INI"},
    };
    ASSERT_TRUE(CommandsWriteFile(TempDrives::Current()->OnC("boxin.csv"), CommandsBoxinCsv()));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        m_pFrame->SetMode(0);
        m_pFrame->m_Boxin.RemoveAll();
        m_pFrame->m_Boxin.m_TransponderEasting = kCommandsTpE + 20.0;
        m_pFrame->m_Boxin.m_TransponderNorthing = kCommandsTpN - 15.0;
        QFile::remove(LinuxPathFromWindows(c.import->GetSettingsFileName()));
        AnswerBoxinSelector(*c.import, c.file);
        ASSERT_TRUE(Choose(c.command));
        PumpFor(50);

        EXPECT_EQ(Caption(), c.caption);
        EXPECT_EQ(m_pFrame->GetMode(), 3);
        CBoxinListCtrl& list = m_pFrame->m_wndBoxinPane.GetList();
        ASSERT_EQ(list.GetItemCount(), 12);
        EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 4);
        EXPECT_EQ(list.GetItemText(0, 3).Left(3), "150");
        ASSERT_EQ(m_pFrame->m_Boxin.GetSize(), 12);
        EXPECT_NEAR(m_pFrame->m_Boxin[1].VesselEasting, kCommandsTpE + 75.0, 1e-3);
        EXPECT_EQ(m_pFrame->m_Boxin[1].ObservedValue, 150.0);
        for (int row = 0; row < 12; ++row)
            EXPECT_TRUE(list.GetCheck(row)) << row;
        // Solved where the runs circle.
        EXPECT_NEAR(m_pFrame->m_Boxin.m_DerivedEasting, kCommandsTpE, 0.01);
        EXPECT_NEAR(m_pFrame->m_Boxin.m_DerivedNorthing, kCommandsTpN, 0.01);
        EXPECT_TRUE(m_pFrame->m_wndBoxinPane.IsVisible());
        EXPECT_TRUE(m_pFrame->m_wndBoxinParameterPane.IsVisible());
        // The definition the selector changed is on disk.
        const QString settings = TempDrives::Current()->Root();
        EXPECT_TRUE(QFileInfo::exists(LinuxPathFromWindows(c.import->GetSettingsFileName()))) << c.settings;
        CListCtrlImport reread;
        for (INT_PTR i = 0; i < c.import->GetSize(); ++i)
            reread.AddField((*c.import)[i].FieldName);
        reread.LoadSettings(c.import->m_SettingsName);
        EXPECT_TRUE(reread.m_SettingsRefusal.IsEmpty()) << reread.m_SettingsRefusal.GetString();
        EXPECT_EQ(reread.m_FullPath, CString("C:\\") + c.file);
        EXPECT_EQ(reread[3].Column < 0, true);
        EXPECT_EQ(reread[4].Column, 3);
    }
    EXPECT_TRUE(Boxes().empty());
}

// A Boxin import definition that lost a line is read by its keys: the lost value is told when
// the definition is used, not at the start, the columns the user picks serve that import, and
// the file is saved whole with every key.
TEST_F(FrameCommandsTest, BoxinImportTellsADamagedDefinitionAndSavesItWhole)
{
    const CString settings = CConfigFile().GetSettingsFileName("Boxin CSV");
    const auto ReadLinux = [](const CString& path) {
        QFile file(LinuxPathFromWindows(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray refused = "Full Path = C:\\boxin.csv\r\n"
                               "Mode = 0\r\n" // the sheet's line is missing
                               "Skip No Lines = 0\r\n"
                               "Vessel Easting = 0\r\n"
                               "Vessel Northing = 1\r\n"
                               "Gyro Heading = 2\r\n"
                               "Water Depth = -1\r\n"
                               "Observed Range = 3\r\n";
    ASSERT_TRUE(CommandsWriteFile(LinuxPathFromWindows(settings), refused));
    Start();
    CListCtrlImport& import = m_pFrame->m_BoxinCsvImport;
    EXPECT_TRUE(import.m_SettingsRefusal.IsEmpty()) << import.m_SettingsRefusal.GetString();
    ASSERT_EQ(import.m_SettingsProblems.GetSize(), 1);
    EXPECT_EQ(import.m_SettingsProblems[0].Find(settings + ", \"Spreadsheet Name\": no line holds it"), 0)
        << import.m_SettingsProblems[0].GetString();
    EXPECT_EQ(import[4].Column, 3) << "read by its key";
    EXPECT_TRUE(Boxes().empty()) << "told when the definition is used, not at the start";

    ModalHook::AnswerMessageBox(IDOK);
    ImportDemoBoxin();
    const std::vector<CString> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find(settings + ", \"Spreadsheet Name\": no line holds it"), -1) << boxes[0].GetString();
    EXPECT_EQ(m_pFrame->m_Boxin.GetSize(), 12) << "the columns picked serve the import";
    const QByteArray saved = ReadLinux(settings);
    EXPECT_TRUE(saved.startsWith("Full Path = ")) << saved.toStdString();
    EXPECT_NE(saved.indexOf("\r\nSpreadsheet Name =\r\nMode = 0\r\n"), -1) << "lost, not set: " << saved.toStdString();

    // The same definition with a blank first line is the file it meant: read, and saved whole.
    QByteArray blankFirst = "\r\n" + refused;
    blankFirst.replace("Mode = 0", "Spreadsheet Name = Sheet1\r\nMode = 0");
    ASSERT_TRUE(CommandsWriteFile(LinuxPathFromWindows(settings), blankFirst));
    import.LoadSettings(import.m_SettingsName);
    EXPECT_TRUE(import.m_SettingsRefusal.IsEmpty()) << import.m_SettingsRefusal.GetString();
    EXPECT_EQ(import[4].Column, 3);
    ImportDemoBoxin();
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(ReadLinux(settings), blankFirst.mid(2));
}

// Both grid-on-grid members: the pairs in the list and the object, the caption as tabled,
// mode 1 with its pane, and the plan view on the middle of the system-B points.
TEST_F(FrameCommandsTest, GridOnGridImportsFromCsvAndWorkbook)
{
    Start();
    const QByteArray pairs = "100.0,200.0,1100.0,2200.0\n300.0,400.0,3100.0,4200.0\n";
    ASSERT_TRUE(CommandsWriteFile(TempDrives::Current()->OnC("pairs.csv"), pairs));
    ASSERT_TRUE(CommandsWriteWorkbook(TempDrives::Current()->OnC("pairs.xlsx"), pairs, "Pairs"));
    struct Case
    {
        UINT command;
        CListCtrlImport* import;
        const char* file;
        const char* caption;
    } cases[] = {
        {ID_ACOUSTIC_GOG_IMPORT_CSV, &m_pFrame->m_GridOnGridCsvImport, "pairs.csv",
         "Import Grid On Grid Data from CSV file pairs.csv"},
        {ID_ACOUSTIC_GOG_IMPORT_EXCEL, &m_pFrame->m_GridOnGridExcelImport, "pairs.xlsx",
         "Import Grid On Grid Data from EXCEL file pairs.xlsx"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        m_pFrame->SetMode(0);
        m_pFrame->m_GridOnGrid.RemoveAll();
        c.import->m_SpreadsheetName = "Pairs";
        AnswerSelector(*c.import, c.file, {"1", "2", "3", "4"}, {"A", "B", "C", "D"});
        ASSERT_TRUE(Choose(c.command));
        PumpFor(50);
        EXPECT_EQ(Caption(), c.caption);
        EXPECT_EQ(m_pFrame->GetMode(), 1);
        EXPECT_TRUE(m_pFrame->m_wndGridOnGridPane.IsVisible());
        EXPECT_EQ(m_pFrame->m_wndGridOnGridPane.GetList().GetItemCount(), 2);
        ASSERT_EQ(m_pFrame->m_GridOnGrid.GetSize(), 2);
        EXPECT_EQ(m_pFrame->m_GridOnGrid[1].EastingB, 3100.0);
        EXPECT_EQ(m_pFrame->m_GridOnGrid[1].NorthingA, 400.0);
        CAcousticView* view = m_pFrame->GetAcousticView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetPlot().originE, 2100.0);
        EXPECT_EQ(view->GetPlot().originN, 3200.0);
    }
    EXPECT_TRUE(Boxes().empty());
}

// A read that fails costs nothing: the message names the file and why, and the list, the
// records, the mode and the caption stay. A cancelled selector changes nothing either.
TEST_F(FrameCommandsTest, FailedImportsKeepWhatWasLoaded)
{
    Start();
    ImportDemoBoxin();
    ASSERT_EQ(m_pFrame->m_Boxin.GetSize(), 12);
    m_pFrame->SetMode(5);
    const CString caption = Caption();
    ASSERT_TRUE(CommandsWriteFile(TempDrives::Current()->OnC("blank.csv"), "\n\n,,,\n"));
    ASSERT_TRUE(CommandsWriteWorkbook(TempDrives::Current()->OnC("other.xlsx"), CommandsBoxinCsv(), "Ranges"));

    struct Case
    {
        UINT command;
        CListCtrlImport* import;
        const char* file;
        const char* sheet;
        const char* why;
    } cases[] = {
        {ID_ACOUSTIC_BOXIN_IMPORT_CSV, &m_pFrame->m_BoxinCsvImport, "missing.csv", nullptr, "could not be opened"},
        {ID_ACOUSTIC_BOXIN_IMPORT_CSV, &m_pFrame->m_BoxinCsvImport, "blank.csv", nullptr, "No line held a value"},
        {ID_ACOUSTIC_BOXIN_IMPORT_EXCEL, &m_pFrame->m_BoxinExcelImport, "missing.xlsx", "Sheet1", "workbook"},
        {ID_ACOUSTIC_BOXIN_IMPORT_EXCEL, &m_pFrame->m_BoxinExcelImport, "other.xlsx", "Sheet1", "Sheet1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        ModalHook::Reset();
        AnswerBoxinSelector(*c.import, c.file);
        if (c.sheet)
            c.import->m_SpreadsheetName = c.sheet;
        ModalHook::AnswerMessageBox(IDOK);
        ASSERT_TRUE(Choose(c.command));
        PumpFor(30);
        const std::vector<CString> boxes = Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].Find(c.file), -1) << boxes[0].GetString();
        EXPECT_NE(boxes[0].Find(c.why), -1) << boxes[0].GetString();
        EXPECT_EQ(m_pFrame->m_wndBoxinPane.GetList().GetItemCount(), 12);
        EXPECT_EQ(m_pFrame->m_Boxin.GetSize(), 12);
        EXPECT_EQ(m_pFrame->GetMode(), 5);
        EXPECT_EQ(Caption(), caption);
    }

    ModalHook::Reset();
    AnswerBoxinSelector(m_pFrame->m_BoxinCsvImport, "boxin.csv", false);
    ASSERT_TRUE(Choose(ID_ACOUSTIC_BOXIN_IMPORT_CSV));
    PumpFor(30);
    EXPECT_EQ(m_pFrame->GetMode(), 5);
    EXPECT_EQ(Caption(), caption);
    EXPECT_TRUE(Boxes().empty());
}

// Lines too short for a chosen column are left out and rows that do not read as numbers are
// kept unused: both counted in the caption and told.
TEST_F(FrameCommandsTest, RowsLeftOutAndUnusedAreCounted)
{
    Start();
    QByteArray text = CommandsBoxinCsv();
    text += "1000.0,2150.0\n";                // too short: left out
    text += "1000.0,2150.0,0.0,15O.0\n";      // a letter O: unused
    text += "Easting,Northing,Heading,Range\n"; // a heading line: unused
    ASSERT_TRUE(CommandsWriteFile(TempDrives::Current()->OnC("rough.csv"), text));
    m_pFrame->m_Boxin.m_TransponderEasting = kCommandsTpE + 20.0;
    m_pFrame->m_Boxin.m_TransponderNorthing = kCommandsTpN - 15.0;
    AnswerBoxinSelector(m_pFrame->m_BoxinCsvImport, "rough.csv");
    ModalHook::AnswerMessageBox(IDOK);
    ASSERT_TRUE(Choose(ID_ACOUSTIC_BOXIN_IMPORT_CSV));
    PumpFor(30);
    EXPECT_EQ(Caption(), "Import Boxin Data from CSV file rough.csv (1 lines left out, 2 rows unused)");
    ASSERT_EQ(m_pFrame->m_wndBoxinPane.GetList().GetItemCount(), 14);
    EXPECT_FALSE(m_pFrame->m_wndBoxinPane.GetList().GetCheck(12));
    EXPECT_FALSE(m_pFrame->m_wndBoxinPane.GetList().GetCheck(13));
    const std::vector<CString> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find("14 rows were imported"), -1) << boxes[0].GetString();
    EXPECT_NE(boxes[0].Find("1 lines were left out"), -1);
    EXPECT_NE(boxes[0].Find("2 rows are kept unused"), -1);
    EXPECT_NEAR(m_pFrame->m_Boxin.m_DerivedEasting, kCommandsTpE, 0.01);
}

// A file too short to solve: the import takes its rows and says at once what it took and why
// nothing could be computed from them, where it once computed nothing and said nothing until a
// later Compute. Lines left out are told in the same box.
TEST_F(FrameCommandsTest, ABoxinImportTooShortToSolveSaysWhy)
{
    Start();
    const QList<QByteArray> lines = CommandsBoxinCsv().split('\n');
    struct Case
    {
        int rows;
        bool depth; // solved: one unknown more
        const char* extra;
        const char* why;
        const char* counts;
    } cases[] = {
        {1, false, "", "1 range is in use with a vessel position, and at least 2 are needed", nullptr},
        {2, true, "", "2 ranges are in use with a vessel position, and at least 3 are needed", nullptr},
        {2, true, "1000.0,2150.0\n", "2 ranges are in use with a vessel position, and at least 3 are needed",
         "1 lines were left out"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, depth " << c.depth << " " << c.extra);
        QByteArray text;
        for (int i = 0; i < c.rows; ++i)
            text += lines[i] + "\n";
        text += c.extra;
        ASSERT_TRUE(CommandsWriteFile(TempDrives::Current()->OnC("short.csv"), text));
        m_pFrame->m_Boxin.m_ComputedDepth = c.depth;
        m_pFrame->m_Boxin.m_TransponderEasting = kCommandsTpE + 20.0;
        m_pFrame->m_Boxin.m_TransponderNorthing = kCommandsTpN - 15.0;
        ModalHook::Reset();
        AnswerBoxinSelector(m_pFrame->m_BoxinCsvImport, "short.csv");
        ModalHook::AnswerMessageBox(IDOK);
        ASSERT_TRUE(Choose(ID_ACOUSTIC_BOXIN_IMPORT_CSV));
        PumpFor(30);
        ASSERT_EQ(m_pFrame->m_Boxin.GetSize(), c.rows) << "the rows are taken";
        EXPECT_EQ(m_pFrame->m_Boxin.m_Converged, 0);
        const std::vector<CString> boxes = Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        CString took;
        took.Format("Import Boxin Data from CSV file short.csv%s\n\n%d rows were imported.",
                    c.counts ? " (1 lines left out, 0 rows unused)" : "", c.rows);
        EXPECT_EQ(boxes[0].Find(took), 0) << boxes[0].GetString();
        EXPECT_NE(boxes[0].Find("Nothing could be computed from them."), -1) << boxes[0].GetString();
        EXPECT_NE(boxes[0].Find(c.why), -1) << boxes[0].GetString();
        EXPECT_EQ(boxes[0].Find("lines were left out") != -1, c.counts != nullptr) << boxes[0].GetString();
        EXPECT_EQ(boxes[0], CString(took + (c.counts ? "\n1 lines were left out: a chosen column was empty or "
                                                      "missing.\n0 rows are kept unused: a chosen column did not "
                                                      "read as a number."
                                                    : "") +
                                    "\n\nNothing could be computed from them.\n" +
                                    m_pFrame->m_Boxin.NoSolutionReason()));
    }

    // Rows enough: the import solves and tells nothing.
    m_pFrame->m_Boxin.m_ComputedDepth = false;
    ModalHook::Reset();
    ImportDemoBoxin();
    EXPECT_EQ(m_pFrame->m_Boxin.m_Converged, 1);
    EXPECT_TRUE(Boxes().empty());
}

// The update rules over the program's states: no records and records, a pane shown or hidden,
// mode 5, a network adjusted. Menu items as their popup shows them, toolbar buttons as idle
// leaves them.
TEST_F(FrameCommandsTest, UpdateRulesOverStates)
{
    Start();
    auto grey = [this](UINT id) { return (AfxGetMenuItemState(m_pFrame, id) & MF_GRAYED) != 0; };
    auto checked = [this](UINT id) { return (AfxGetMenuItemState(m_pFrame, id) & MF_CHECKED) != 0; };

    // No Boxin record: the histogram, the report and the computations are off.
    EXPECT_TRUE(grey(ID_ACOUSTIC_BOXIN_HISTOGRAM));
    EXPECT_TRUE(grey(ID_ACOUSTIC_BOXIN_PRINT));
    EXPECT_TRUE(grey(ID_ACOUSTIC_USBL_CALIBRATE));
    m_pFrame->SetMode(3);
    EXPECT_NE(ButtonStyle(m_pFrame->m_wndBoxinToolBar, ID_ACOUSTIC_BOXIN_COMPUTE) & TBBS_DISABLED, 0u);
    EXPECT_NE(ButtonStyle(m_pFrame->m_wndBoxinToolBar, ID_ACOUSTIC_BOXIN_COMPUTE_GATED) & TBBS_DISABLED, 0u);

    ImportDemoBoxin();
    EXPECT_FALSE(grey(ID_ACOUSTIC_BOXIN_HISTOGRAM));
    EXPECT_FALSE(grey(ID_ACOUSTIC_BOXIN_PRINT));
    EXPECT_EQ(ButtonStyle(m_pFrame->m_wndBoxinToolBar, ID_ACOUSTIC_BOXIN_COMPUTE) & TBBS_DISABLED, 0u);
    EXPECT_EQ(ButtonStyle(m_pFrame->m_wndBoxinToolBar, ID_ACOUSTIC_BOXIN_COMPUTE_GATED) & TBBS_DISABLED, 0u);
    // The histogram's check follows its pane, and its button shows and hides it.
    m_pFrame->m_wndBoxinHistogramPane.ShowPane(FALSE, FALSE, FALSE);
    EXPECT_FALSE(checked(ID_ACOUSTIC_BOXIN_HISTOGRAM));
    ASSERT_TRUE(m_pFrame->m_wndBoxinToolBar.ClickButton(
        m_pFrame->m_wndBoxinToolBar.CommandToIndex(ID_ACOUSTIC_BOXIN_HISTOGRAM)));
    PumpFor(20);
    EXPECT_TRUE(m_pFrame->m_wndBoxinHistogramPane.IsVisible());
    EXPECT_TRUE(checked(ID_ACOUSTIC_BOXIN_HISTOGRAM));
    EXPECT_TRUE(checked(ID_ACOUSTIC_BOXIN_DRAW));
    m_pFrame->m_wndBoxinPane.ShowPane(FALSE, FALSE, FALSE);
    EXPECT_FALSE(checked(ID_ACOUSTIC_BOXIN_DRAW));

    // Pane toggles: checked while the pane is on screen.
    for (UINT id : {ID_ACOUSTIC_UNITS, ID_ACOUSTIC_GEODETIC_PARAMETERS, ID_ACOUSTIC_SPEED_OF_SOUND,
                    ID_ACOUSTIC_COMPUTE_HEADING, ID_ACOUSTIC_BOXIN_PROPERTIES, ID_ACOUSTIC_VELOCITY_PROFILE})
    {
        SCOPED_TRACE(id);
        const bool before = checked(id);
        ASSERT_TRUE(Choose(id));
        PumpFor(10);
        EXPECT_NE(checked(id), before);
        ASSERT_TRUE(Choose(id));
        PumpFor(10);
        EXPECT_EQ(checked(id), before);
    }

    // Grid on grid's draw is checked in its mode alone; the transit report only in mode 5 with
    // its pane shown.
    EXPECT_FALSE(checked(ID_ACOUSTIC_GOG_DRAW));
    ASSERT_TRUE(Choose(ID_ACOUSTIC_GOG_DRAW));
    EXPECT_EQ(m_pFrame->GetMode(), 1);
    EXPECT_TRUE(checked(ID_ACOUSTIC_GOG_DRAW));
    EXPECT_TRUE(grey(ID_ACOUSTIC_TRANSIT_PRINT));
    ASSERT_TRUE(Choose(ID_ACOUSTIC_TRANSIT_FOUR_LEG));
    PumpFor(20);
    EXPECT_EQ(m_pFrame->GetMode(), 5);
    EXPECT_FALSE(grey(ID_ACOUSTIC_TRANSIT_PRINT));
    EXPECT_TRUE(checked(ID_ACOUSTIC_TRANSIT_THREE_LEG));
    m_pFrame->SetMode(3);
    m_pFrame->m_wndTransitFixPane.ShowPane(TRUE, FALSE, FALSE);
    EXPECT_TRUE(grey(ID_ACOUSTIC_TRANSIT_PRINT));

    // The network's compute is checked once the network is adjusted.
    EXPECT_FALSE(checked(ID_ACOUSTIC_NETWORK_COMPUTE));
    m_pFrame->m_Network.m_Result = 1;
    EXPECT_TRUE(checked(ID_ACOUSTIC_NETWORK_COMPUTE));

    // Offered and doing nothing, or with no handler at all.
    EXPECT_FALSE(grey(ID_ACOUSTIC_USBL_IMPORT_EXCEL));
    EXPECT_FALSE(grey(ID_ACOUSTIC_USBL_PRINT));
    for (UINT id : {ID_ACOUSTIC_USBL_GATING, ID_ACOUSTIC_USBL_SPIN_TEST, ID_ACOUSTIC_VELOCITY_TABLE})
        EXPECT_TRUE(grey(id)) << id;
}

// "3 Leg Fix" on a three-leg fix on show takes the pane away; on a four-leg fix it switches and
// the pane stays. "Transponder Positions" enters mode 2 only when it brings its pane.
TEST_F(FrameCommandsTest, TransitLegsAndTransponderPositionsToggle)
{
    Start();
    ASSERT_TRUE(Choose(ID_ACOUSTIC_TRANSIT_FOUR_LEG));
    PumpFor(20);
    EXPECT_EQ(m_pFrame->GetMode(), 5);
    EXPECT_EQ(m_pFrame->m_TransitFix.m_NumberOfLegs, 4);
    EXPECT_EQ(m_pFrame->m_TransitFix.m_NumberOfPoints, 8);
    ASSERT_TRUE(m_pFrame->m_wndTransitFixPane.IsVisible());

    ASSERT_TRUE(Choose(ID_ACOUSTIC_TRANSIT_THREE_LEG));
    PumpFor(20);
    EXPECT_EQ(m_pFrame->m_TransitFix.m_NumberOfLegs, 3);
    EXPECT_EQ(m_pFrame->m_TransitFix.m_NumberOfPoints, 6);
    EXPECT_TRUE(m_pFrame->m_wndTransitFixPane.IsVisible());

    ASSERT_TRUE(Choose(ID_ACOUSTIC_TRANSIT_THREE_LEG));
    PumpFor(20);
    EXPECT_FALSE(m_pFrame->m_wndTransitFixPane.IsVisible());
    EXPECT_EQ(m_pFrame->GetMode(), 5);

    // Transponder positions: shown, mode 2; hidden again (the toolbar's button), the mode stays.
    m_pFrame->SetMode(3);
    m_pFrame->m_wndNetworkStationPane.ShowPane(FALSE, FALSE, FALSE);
    ASSERT_TRUE(Choose(ID_ACOUSTIC_NETWORK_STATIONS));
    PumpFor(20);
    EXPECT_TRUE(m_pFrame->m_wndNetworkStationPane.IsVisible());
    EXPECT_EQ(m_pFrame->GetMode(), 2);
    m_pFrame->SetMode(6);
    m_pFrame->m_wndNetworkStationPane.ShowPane(TRUE, FALSE, FALSE);
    CMFCToolBar& bar = m_pFrame->m_wndNetworkToolBar;
    ASSERT_TRUE(bar.ClickButton(bar.CommandToIndex(ID_ACOUSTIC_NETWORK_STATIONS)));
    PumpFor(20);
    EXPECT_FALSE(m_pFrame->m_wndNetworkStationPane.IsVisible());
    EXPECT_EQ(m_pFrame->GetMode(), 6);
}

// The calibration sequence on observations that fix the transponder, and on observations
// that cannot: the state, the corrections, the mean distance and the results pane.
TEST_F(FrameCommandsTest, UsblCalibrationConvergesOrFallsBack)
{
    Start();
    CUsblCalibration& usbl = m_pFrame->m_UsblCalibration;
    const double tpE = 5000.0, tpN = 7000.0, depth = 80.0;
    usbl.m_RawDataMode = true;
    usbl.m_ComputeDepth = false;
    usbl.m_TransponderEasting = tpE + 5.0;
    usbl.m_TransponderNorthing = tpN - 4.0;
    usbl.m_TransponderDepth = depth;
    usbl.m_OffsetX = usbl.m_OffsetY = 0.0;
    usbl.m_GyroCorrection = 0.0;
    for (const std::array<double, 6>& reading : CommandsUsblReadings())
    {
        UsblCalibrationDef r{};
        r.VesselEasting = reading[0];
        r.VesselNorthing = reading[1];
        r.Heading = reading[2];
        r.X = reading[3];
        r.Y = reading[4];
        r.Z = reading[5];
        r.Used = 1;
        usbl.Add(r);
    }
    usbl.ComputeTransducerPositions();
    usbl.m_ComputedCorrections = {3.0, 2.0, 1.0, 1.2, 0.5};
    m_pFrame->SetMode(4);
    m_pFrame->m_wndUsblCalibrationResultPane.ShowPane(FALSE, FALSE, FALSE);

    CMFCToolBar& bar = m_pFrame->m_wndUsblToolBar;
    bar.OnUpdateCmdUI(m_pFrame, TRUE);
    ASSERT_TRUE(bar.ClickButton(bar.CommandToIndex(ID_ACOUSTIC_USBL_CALIBRATE)));
    PumpFor(20);
    EXPECT_EQ(usbl.m_SolutionState, 2);
    EXPECT_NEAR(usbl.m_SolvedEasting, tpE, 0.05);
    EXPECT_NEAR(usbl.m_SolvedNorthing, tpN, 0.05);
    EXPECT_NEAR(usbl.m_ComputedCorrections.Heading, 0.0, 0.01);
    EXPECT_LT(usbl.m_MeanDistance, 0.1);
    EXPECT_TRUE(m_pFrame->m_wndUsblCalibrationResultPane.IsVisible());

    // Readings that place nothing: no used record has offsets to solve with.
    for (INT_PTR i = 0; i < usbl.GetSize(); ++i)
        usbl[i].X = usbl[i].Y = 0.0;
    usbl.m_ComputedCorrections = {3.0, 2.0, 1.0, 1.2, 0.5};
    ModalHook::Reset();
    ModalHook::AnswerMessageBox(IDOK);
    ASSERT_TRUE(Choose(ID_ACOUSTIC_USBL_CALIBRATE));
    PumpFor(20);
    ASSERT_EQ(MessageBoxTexts().size(), 1u);
    EXPECT_NE(MessageBoxTexts()[0].Find("no reading in use has both"), -1) << MessageBoxTexts()[0].GetString();
    EXPECT_EQ(usbl.m_SolutionState, 0);
    EXPECT_EQ(usbl.m_ComputedCorrections.Heading, 0.0);
    EXPECT_EQ(usbl.m_ComputedCorrections.Pitch, 0.0);
    EXPECT_EQ(usbl.m_ComputedCorrections.Roll, 0.0);
    EXPECT_EQ(usbl.m_ComputedCorrections.RangeError, 0.0);
    EXPECT_EQ(usbl.m_ComputedCorrections.Scale, 1.0);
    EXPECT_EQ(usbl.m_MeanDistance, 0.0);

    // Without records the command is off.
    usbl.RemoveAll();
    EXPECT_NE(AfxGetMenuItemState(m_pFrame, ID_ACOUSTIC_USBL_CALIBRATE) & MF_GRAYED, 0u);
}

// The redraw message: a point in sight (its bounds too) leaves the plot where it is; one
// outside moves it there. The station message moves it the same way and always redraws.
TEST_F(FrameCommandsTest, RedrawMessagesAndTheExtent)
{
    Start();
    CAcousticView* view = m_pFrame->GetAcousticView();
    ASSERT_NE(view, nullptr);
    CCalibrationPlot& plot = view->GetPlot();
    struct Case
    {
        double e, n;
        bool moves;
    } cases[] = {
        {150.0, 250.0, false}, {100.0, 200.0, false}, {200.0, 300.0, false}, {100.0, 300.0, false},
        {99.99, 250.0, true},  {150.0, 300.01, true}, {-5.0, -5.0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.e) + "," + std::to_string(c.n));
        for (UINT message : {UM_REDRAW_VECTOR_DISPLAY, UM_UPDATE_STATION})
        {
            plot.SetCentre(150.0, 250.0);
            plot.plotMinE = 100.0;
            plot.plotMaxE = 200.0;
            plot.plotMinN = 200.0;
            plot.plotMaxN = 300.0;
            tagXY at{c.e, c.n};
            m_pFrame->SendMessage(message, reinterpret_cast<WPARAM>(&at), 0);
            EXPECT_EQ(plot.originE, c.moves ? c.e : 150.0) << message;
            EXPECT_EQ(plot.originN, c.moves ? c.n : 250.0) << message;
        }
    }
    // Without a point the view is redrawn where it is.
    plot.SetCentre(150.0, 250.0);
    EXPECT_EQ(m_pFrame->SendMessage(UM_REDRAW_VECTOR_DISPLAY, 0, 0), 0);
    EXPECT_EQ(plot.originE, 150.0);
}

// The sound-speed message titles the profile graph after the formula now chosen.
TEST_F(FrameCommandsTest, VelocityMessageRetitlesTheGraph)
{
    Start();
    for (int formula = 0; formula < SOUND_SPEED_FORMULA_COUNT; ++formula)
    {
        m_pFrame->m_SpeedOfSoundInWater.m_Formula = formula;
        m_pFrame->SendMessage(UM_VELOCITY, 0, 0);
        CString title;
        m_pFrame->m_wndThermoclinePane.GetWindowText(title);
        EXPECT_EQ(title, CString("Velocity Sound Profile using ") + CSpeedOfSoundInWater::FormulaNames[formula] +
                             " Formula");
    }
}

// The Boxin and transit fix reports on paper: to PDF through the print dialog, read back.
TEST_F(FrameCommandsTest, BoxinAndTransitReportsPrintToPdf)
{
    Start();
    ImportDemoBoxin();
    PRINT_DIALOG_ANSWER print;
    print.outputFile = "C:\\boxin.pdf";
    ModalHook::AnswerPrintDialog(print);
    ASSERT_TRUE(Choose(ID_ACOUSTIC_BOXIN_PRINT));
    PumpFor(20);
    const QByteArray boxin = PdfText(TempDrives::Current()->OnC("boxin.pdf"));
    if (boxin.isNull())
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(boxin.contains("Total Number of Samples Use   12")) << boxin.left(800).toStdString();
    EXPECT_TRUE(boxin.contains("Estimated Easting             1020.00")) << boxin.left(800).toStdString();

    ASSERT_TRUE(Choose(ID_ACOUSTIC_TRANSIT_FOUR_LEG));
    PumpFor(20);
    print.outputFile = "C:\\transit.pdf";
    ModalHook::AnswerPrintDialog(print);
    ASSERT_TRUE(Choose(ID_ACOUSTIC_TRANSIT_PRINT));
    PumpFor(20);
    const QByteArray transit = PdfText(TempDrives::Current()->OnC("transit.pdf"));
    EXPECT_FALSE(transit.isEmpty());
    EXPECT_TRUE(transit.contains("Transit")) << transit.left(400).toStdString();
}

// After the Boxin import the frame as the user sees it: only the frame at the top level, the
// Boxin panes and the plan view with content.
TEST_F(FrameCommandsTest, FrameAsTheUserSeesItAfterTheBoxinImport)
{
    Start();
    ImportDemoBoxin();
    m_pFrame->GetMainWindow()->showNormal();
    m_pFrame->GetMainWindow()->resize(1400, 900);
    PumpFor(100);
    FrameProbe::ExpectFrameAsUserSeesIt(m_pFrame,
                                        {{"Boxin Data Pane", &m_pFrame->m_wndBoxinPane},
                                         {"Plan view", m_pFrame->GetAcousticView()}},
                                        {}, QString(SUITE_VISUAL_DIR) + "/acoustic-boxin-import.png");
    // The import's panes take room from the rest of the column, and the column stays inside the
    // frame rather than pushing it past the screen.
    const QImage picture = FrameProbe::GrabWindow(m_pFrame);
    EXPECT_EQ(picture.height(), 900);
    const FrameProbe::GridRowsSeen rows = FrameProbe::ReadGridRows(picture, &m_pFrame->m_wndBoxinParameterPane);
    EXPECT_GE(rows.wholeRows, 6);
    EXPECT_GE(m_pFrame->m_wndBoxinPane.GetDockWidget()->height(), 140);
}

// "Select Network File": a file of the network folder loads, names the network in "Network
// Adjust" and enters mode 2; one from any other folder is refused with the folder named, and
// nothing changes.
TEST_F(FrameCommandsTest, NetworkFileFromItsFolderOnly)
{
    CString folder;
    ASSERT_TRUE(GetNetworkFolder(folder));
    const QString demo =
        QString(SUITE_SOURCE_DIR) + "/data/demo/MyData/Calibration/Network Adjustment/Demo Network.NET";
    ASSERT_TRUE(QFile::copy(demo, LinuxPathFromWindows(folder + "Demo Network.NET")));
    ASSERT_TRUE(QDir().mkpath(TempDrives::Current()->OnC("Elsewhere")));
    ASSERT_TRUE(QFile::copy(demo, TempDrives::Current()->OnC("Elsewhere/Other.NET")));
    Start();
    ASSERT_EQ(m_pFrame->m_Network.m_FileName, "Temp");
    const QString settings = LinuxPathFromWindows(CConfigFile().GetSettingsFileName("Network Adjust"));

    // Outside the folder: refused, with the folder named.
    m_pFrame->SetMode(3);
    ModalHook::AnswerFileDialog({"C:\\Elsewhere\\Other.NET"});
    ModalHook::AnswerMessageBox(IDOK);
    ASSERT_TRUE(Choose(ID_ACOUSTIC_NETWORK_SELECT_FILE));
    PumpFor(20);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].Find(folder), -1) << Boxes()[0].GetString();
    EXPECT_EQ(m_pFrame->m_Network.m_FileName, "Temp");
    EXPECT_EQ(m_pFrame->m_Network.GetSize(), 0);
    EXPECT_EQ(m_pFrame->GetMode(), 3);
    EXPECT_FALSE(QFileInfo::exists(settings));

    // Inside: loaded, named, mode 2.
    ModalHook::Reset();
    ModalHook::AnswerFileDialog({folder + "Demo Network.NET"});
    ASSERT_TRUE(Choose(ID_ACOUSTIC_NETWORK_SELECT_FILE));
    PumpFor(20);
    const MODAL_RECORD& asked = ModalHook::Shown().front();
    EXPECT_EQ(asked.kind, MODAL_RECORD::FileDialog);
    EXPECT_EQ(asked.text, "Network File (*.net)|*.net||");
    EXPECT_EQ(asked.fileName, folder + "Temp.NET");
    EXPECT_EQ(asked.flags & (OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_EXPLORER),
              static_cast<UINT>(OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_EXPLORER));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(m_pFrame->m_Network.m_FileName, "Demo Network");
    EXPECT_GT(m_pFrame->m_Network.GetSize(), 0);
    EXPECT_EQ(m_pFrame->GetMode(), 2);
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("File Name = Demo Network\r\n"));
}

// A file of 100 000 lines, one of them a megabyte long, comes in whole: looked at whole once, so
// that a damaged file puts nothing in the list, then read through once, each row put in the list
// once, and the long line one row that does not read. (What a large list
// import takes is calibration/bench's ListImportBench.)
TEST_F(FrameCommandsTest, LargeFilesImportInOnePass)
{
    Start();
    QByteArray text;
    text.reserve(4 * 1024 * 1024);
    for (int i = 0; i < 100000; ++i)
    {
        const double a = i * 0.001;
        text += QByteArray::number(kCommandsTpE + 150.0 * std::sin(a), 'f', 2) + "," +
                QByteArray::number(kCommandsTpN + 150.0 * std::cos(a), 'f', 2) + ",0,150\n";
    }
    text += "1000," + QByteArray(1024 * 1024, 'x') + ",0,150\n";
    ASSERT_TRUE(CommandsWriteFile(TempDrives::Current()->OnC("large.csv"), text));
    m_pFrame->m_Boxin.m_TransponderEasting = kCommandsTpE + 20.0;
    m_pFrame->m_Boxin.m_TransponderNorthing = kCommandsTpN - 15.0;
    AnswerBoxinSelector(m_pFrame->m_BoxinCsvImport, "large.csv");
    ModalHook::AnswerMessageBox(IDOK);
    ListChanges told(m_pFrame->m_wndBoxinPane.GetList());
    const unsigned long long before = BytesReadSoFar();
    ASSERT_TRUE(Choose(ID_ACOUSTIC_BOXIN_IMPORT_CSV));
    const unsigned long long read = BytesReadSoFar() - before;
    PumpFor(20);
    EXPECT_EQ(m_pFrame->m_Boxin.GetSize(), 100001);
    EXPECT_EQ(m_pFrame->m_wndBoxinPane.GetList().GetItemCount(), 100001);
    const auto size = static_cast<unsigned long long>(text.size());
    EXPECT_GE(read, size);
    EXPECT_LT(read, 3 * size) << read << " bytes read of " << size;
    EXPECT_LE(told.RowsInserted(), 100001) << "no row put in twice";
    EXPECT_LE(told.Resets(), 2);
    // The long line is the one row that did not read.
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].Find("1 rows are kept unused"), -1) << Boxes()[0].GetString();
}

// The USBL member: the readings in the list and the records, the caption as tabled, mode 4,
// the list and parameters panes shown and the results hidden, the transducers placed; then the
// calibration run from the toolbar solves where the readings point.
TEST_F(FrameCommandsTest, UsblImportThenCalibration)
{
    Start();
    QByteArray text;
    for (const std::array<double, 6>& r : CommandsUsblReadings())
    {
        for (double v : r)
            text += QByteArray::number(v, 'f', 4) + ",";
        text += "0,0\n";
    }
    ASSERT_TRUE(CommandsWriteFile(TempDrives::Current()->OnC("usbl.csv"), text));
    CUsblCalibration& usbl = m_pFrame->m_UsblCalibration;
    usbl.m_RawDataMode = true;
    usbl.m_ComputeDepth = false;
    usbl.m_TransponderEasting = 5005.0;
    usbl.m_TransponderNorthing = 6996.0;
    usbl.m_TransponderDepth = 80.0;
    usbl.m_SolutionState = 2;
    m_pFrame->m_wndUsblCalibrationResultPane.ShowPane(TRUE, FALSE, FALSE);
    AnswerSelector(m_pFrame->m_UsblCsvImport, "usbl.csv", {"1", "2", "3", "4", "5", "6", "7", "8"}, {});
    ASSERT_TRUE(Choose(ID_ACOUSTIC_USBL_IMPORT_CSV));
    PumpFor(50);

    EXPECT_EQ(Caption(), "Import USBL Calibration Data from CSV file usbl.csv");
    EXPECT_EQ(m_pFrame->GetMode(), 4);
    EXPECT_EQ(m_pFrame->m_wndUsblCalibrationPane.GetList().GetItemCount(), 16);
    ASSERT_EQ(usbl.GetSize(), 16);
    EXPECT_NEAR(usbl[3].Y, CommandsUsblReadings()[3][4], 1e-4);
    EXPECT_NEAR(usbl[3].TransducerEasting, usbl[3].VesselEasting, 1e-6);
    EXPECT_EQ(usbl.m_SolutionState, 0);
    EXPECT_TRUE(m_pFrame->m_wndUsblCalibrationPane.IsVisible());
    EXPECT_TRUE(m_pFrame->m_wndUsblCalibrationParameterPane.IsVisible());
    EXPECT_FALSE(m_pFrame->m_wndUsblCalibrationResultPane.IsVisible());
    EXPECT_TRUE(Boxes().empty());

    CMFCToolBar& bar = m_pFrame->m_wndUsblToolBar;
    bar.OnUpdateCmdUI(m_pFrame, TRUE);
    ASSERT_TRUE(bar.ClickButton(bar.CommandToIndex(ID_ACOUSTIC_USBL_CALIBRATE)));
    PumpFor(20);
    EXPECT_EQ(usbl.m_SolutionState, 2);
    EXPECT_NEAR(usbl.m_SolvedEasting, 5000.0, 0.05);
    EXPECT_NEAR(usbl.m_SolvedNorthing, 7000.0, 0.05);
    EXPECT_TRUE(m_pFrame->m_wndUsblCalibrationResultPane.IsVisible());
    // The results pane shows this calibration, not the figures it was built with.
    CMFCPropertyGridProperty* position = m_pFrame->m_wndUsblCalibrationResultPane.GetPropertyGrid().GetProperty(0);
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->GetSubItem(0)->FormatProperty().Trim(), CString("5000.00E"));
    EXPECT_EQ(m_pFrame->m_wndUsblCalibrationResultPane.GetPropertyGrid().GetProperty(1)->GetSubItem(1)->FormatProperty(),
              CString("16"));
}

// Both velocity members: the profile's rows with their speeds, the caption as tabled, mode 6
// entered last, the list and the graph shown and the graph titled after the formula.
TEST_F(FrameCommandsTest, VelocityImportsFromCsvAndWorkbook)
{
    Start();
    const QByteArray profile = "10.0,35.0,0.0\n8.0,35.0,100.0\n5.0,35.0,500.0\n";
    ASSERT_TRUE(CommandsWriteFile(TempDrives::Current()->OnC("profile.csv"), profile));
    ASSERT_TRUE(CommandsWriteWorkbook(TempDrives::Current()->OnC("profile.xlsx"), profile, "Sheet1"));
    struct Case
    {
        UINT command;
        CListCtrlImport* import;
        const char* file;
        const char* caption;
    } cases[] = {
        {ID_ACOUSTIC_VELOCITY_IMPORT_CSV, &m_pFrame->m_VelocityCsvImport, "profile.csv",
         "Import Velocity Profile Data from CSV file profile.csv"},
        {ID_ACOUSTIC_VELOCITY_IMPORT_EXCEL, &m_pFrame->m_VelocityExcelImport, "profile.xlsx",
         "Import Velocity Profile Data from EXCEL file profile.xlsx"},
    };
    m_pFrame->m_SpeedOfSoundInWater.m_SalinityMode = 0;
    m_pFrame->m_SpeedOfSoundInWater.m_PressureMode = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        m_pFrame->SetMode(3);
        m_pFrame->m_wndThermoclinePane.ShowPane(FALSE, FALSE, FALSE);
        m_pFrame->m_wndVelocityProfileDataPane.ShowPane(FALSE, FALSE, FALSE);
        AnswerSelector(*c.import, c.file, {"1", "2", "3"}, {"A", "B", "C"});
        ASSERT_TRUE(Choose(c.command));
        PumpFor(50);
        EXPECT_EQ(Caption(), c.caption);
        EXPECT_EQ(m_pFrame->GetMode(), 6);
        EXPECT_TRUE(m_pFrame->m_wndVelocityProfileDataPane.IsVisible());
        EXPECT_TRUE(m_pFrame->m_wndThermoclinePane.IsVisible());
        const CVelocityProfileListCtrl& list = m_pFrame->m_wndVelocityProfileDataPane.GetList();
        ASSERT_EQ(list.GetItemCount(), 3);
        EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 5);
        ASSERT_EQ(m_pFrame->m_SpeedOfSoundInWater.GetSize(), 3);
        EXPECT_EQ(m_pFrame->m_SpeedOfSoundInWater[2].Depth, 500.0);
        EXPECT_GT(m_pFrame->m_SpeedOfSoundInWater[2].SpeedOfSound, 1450.0);
        EXPECT_FALSE(list.GetItemText(2, list.GetSpeedColumn()).IsEmpty());
        CString title;
        m_pFrame->m_wndThermoclinePane.GetWindowText(title);
        EXPECT_EQ(title, CString("Velocity Sound Profile using ") +
                             CSpeedOfSoundInWater::FormulaNames[m_pFrame->m_SpeedOfSoundInWater.m_Formula] +
                             " Formula");
    }
    EXPECT_TRUE(Boxes().empty());
}

// A second cast imported over the first shows in the graph at once, as a fresh paint of the graph
// shows it, not the first cast's curve until the layout happens to change.
TEST_F(FrameCommandsTest, ASecondCastRedrawsTheGraph)
{
    Start();
    ASSERT_TRUE(CommandsWriteFile(TempDrives::Current()->OnC("shallow.csv"),
                                  "15.0,35.0,0.0\n14.0,35.0,50.0\n12.0,35.0,120.0\n"));
    ASSERT_TRUE(CommandsWriteFile(TempDrives::Current()->OnC("deep.csv"),
                                  "4.0,34.0,0.0\n9.0,34.5,700.0\n2.0,34.9,2500.0\n"));
    const auto graphPicture = [this] {
        const QImage window = FrameProbe::GrabWindow(m_pFrame);
        return window.copy(FrameProbe::PaneRect(&m_pFrame->m_wndThermoclinePane.GetView()));
    };
    AnswerSelector(m_pFrame->m_VelocityCsvImport, "shallow.csv", {"1", "2", "3"}, {});
    ASSERT_TRUE(Choose(ID_ACOUSTIC_VELOCITY_IMPORT_CSV));
    PumpFor(50);
    const QImage first = graphPicture();
    ASSERT_FALSE(first.isNull());
    ASSERT_GT(FrameProbe::ContentPixels(first, first.rect()), 0);

    AnswerSelector(m_pFrame->m_VelocityCsvImport, "deep.csv", {"1", "2", "3"}, {});
    ASSERT_TRUE(Choose(ID_ACOUSTIC_VELOCITY_IMPORT_CSV));
    PumpFor(50);
    ASSERT_EQ(m_pFrame->m_SpeedOfSoundInWater[2].Depth, 2500.0);
    const QImage second = graphPicture();
    ASSERT_EQ(second.size(), first.size());
    EXPECT_TRUE(second != first) << "the graph still shows the first cast";
    m_pFrame->m_wndThermoclinePane.GetView().Invalidate(TRUE);
    PumpFor(20);
    EXPECT_TRUE(second == graphPicture()) << "a fresh paint of the graph differs from what the import left";
    EXPECT_TRUE(Boxes().empty());
}

// The title names what the window shows: a mode entered names that mode or its last import, and
// going back to a mode brings back the title of the data it holds.
TEST_F(FrameCommandsTest, TheTitleFollowsTheMode)
{
    Start();
    ASSERT_TRUE(CommandsWriteFile(TempDrives::Current()->OnC("profile.csv"), "10.0,35.0,0.0\n8.0,35.0,100.0\n"));
    AnswerSelector(m_pFrame->m_VelocityCsvImport, "profile.csv", {"1", "2", "3"}, {});
    ASSERT_TRUE(Choose(ID_ACOUSTIC_VELOCITY_IMPORT_CSV));
    PumpFor(20);
    const CString imported = "Import Velocity Profile Data from CSV file profile.csv";
    EXPECT_EQ(Caption(), imported);
    const struct
    {
        UINT command;
        const char* title;
    } steps[] = {{ID_ACOUSTIC_BOXIN_DRAW, "Nav Display - Boxin"},
                 {ID_ACOUSTIC_GOG_DRAW, "Nav Display - Grid on Grid"},
                 {ID_ACOUSTIC_USBL_DRAW, "Nav Display - USBL Calibration"},
                 {ID_ACOUSTIC_TRANSIT_THREE_LEG, "Nav Display - Transit Fix"}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.title);
        ASSERT_TRUE(Choose(step.command));
        PumpFor(10);
        EXPECT_EQ(Caption(), step.title);
    }
    m_pFrame->SetMode(6);
    EXPECT_EQ(Caption(), imported);
    EXPECT_TRUE(Boxes().empty());
}

// On a 1600 x 1000 screen each calibration's panes, as its import or command brings them up
// one after another, show their texts whole: no title, heading, value or control cut short.
TEST_F(FrameCommandsTest, NoPaneTextIsCutAt1600By1000)
{
    Start();
    m_pFrame->GetMainWindow()->showNormal();
    m_pFrame->GetMainWindow()->resize(1600, 1000);
    PumpFor(50);
    ASSERT_TRUE(CommandsWriteFile(TempDrives::Current()->OnC("boxin.csv"), CommandsBoxinCsv()));
    ASSERT_NO_FATAL_FAILURE(WriteModeImportFiles());
    struct Step
    {
        const char* name;
        std::function<void()> run;
    } steps[] = {
        {"boxin",
         [&] {
             AnswerBoxinSelector(m_pFrame->m_BoxinCsvImport, "boxin.csv");
             ASSERT_TRUE(Choose(ID_ACOUSTIC_BOXIN_IMPORT_CSV));
         }},
        {"grid on grid",
         [&] {
             AnswerSelector(m_pFrame->m_GridOnGridCsvImport, "pairs.csv", {"1", "2", "3", "4"}, {});
             ASSERT_TRUE(Choose(ID_ACOUSTIC_GOG_IMPORT_CSV));
         }},
        {"usbl",
         [&] {
             AnswerSelector(m_pFrame->m_UsblCsvImport, "usbl.csv", {"1", "2", "3", "4", "5", "6", "7", "8"}, {});
             ASSERT_TRUE(Choose(ID_ACOUSTIC_USBL_IMPORT_CSV));
             PumpFor(20);
             ASSERT_TRUE(Choose(ID_ACOUSTIC_USBL_CALIBRATE));
         }},
        {"velocity",
         [&] {
             AnswerSelector(m_pFrame->m_VelocityCsvImport, "profile.csv", {"1", "2", "3"}, {});
             ASSERT_TRUE(Choose(ID_ACOUSTIC_VELOCITY_IMPORT_CSV));
         }},
        {"transit fix", [&] { ASSERT_TRUE(Choose(ID_ACOUSTIC_TRANSIT_FOUR_LEG)); }},
    };
    QDir().mkpath(SUITE_VISUAL_DIR);
    for (Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.run();
        PumpFor(100);
        EXPECT_EQ(FrameProbe::ClippedPaneTexts(m_pFrame), std::vector<std::string>{});
        FrameProbe::GrabWindow(m_pFrame).save(QString(SUITE_VISUAL_DIR) + "/acoustic-1600x1000-" +
                                              QString(step.name).replace(' ', '-') + ".png");
    }
    EXPECT_TRUE(Boxes().empty());
}

// After each mode's import (and the transit fix's command) the frame as the user sees it: only
// the frame at the top level, the mode's panes with content, one picture per mode.
TEST_F(FrameCommandsTest, EachModesFrameAfterItsImport)
{
    Start();
    ASSERT_NO_FATAL_FAILURE(WriteModeImportFiles());

    struct Step
    {
        const char* png;
        std::function<void()> run;
        std::vector<std::pair<std::string, const CWnd*>> panes;
    } steps[] = {
        {"acoustic-gridongrid-import.png",
         [&] {
             AnswerSelector(m_pFrame->m_GridOnGridCsvImport, "pairs.csv", {"1", "2", "3", "4"}, {});
             ASSERT_TRUE(Choose(ID_ACOUSTIC_GOG_IMPORT_CSV));
         },
         {{"Grid On Grid Pane", &m_pFrame->m_wndGridOnGridPane}}},
        {"acoustic-usbl-import.png",
         [&] {
             AnswerSelector(m_pFrame->m_UsblCsvImport, "usbl.csv", {"1", "2", "3", "4", "5", "6", "7", "8"}, {});
             ASSERT_TRUE(Choose(ID_ACOUSTIC_USBL_IMPORT_CSV));
         },
         {{"Usbl Calibration Data Pane", &m_pFrame->m_wndUsblCalibrationPane}}},
        {"acoustic-velocity-import.png",
         [&] {
             AnswerSelector(m_pFrame->m_VelocityCsvImport, "profile.csv", {"1", "2", "3"}, {});
             ASSERT_TRUE(Choose(ID_ACOUSTIC_VELOCITY_IMPORT_CSV));
         },
         {{"Velocity Profile Pane (list)", &m_pFrame->m_wndVelocityProfileDataPane}}},
        {"acoustic-transit-fix.png", [&] { ASSERT_TRUE(Choose(ID_ACOUSTIC_TRANSIT_FOUR_LEG)); },
         {{"Transit Fix", &m_pFrame->m_wndTransitFixPane}}},
    };
    for (Step& step : steps)
    {
        SCOPED_TRACE(step.png);
        step.run();
        m_pFrame->GetMainWindow()->showNormal();
        m_pFrame->GetMainWindow()->resize(1400, 900);
        PumpFor(100);
        step.panes.push_back({"Plan view", m_pFrame->GetAcousticView()});
        FrameProbe::ExpectFrameAsUserSeesIt(m_pFrame, step.panes, {}, QString(SUITE_VISUAL_DIR) + "/" + step.png);
    }
    EXPECT_TRUE(Boxes().empty());
}

// Grid on grid's "Compute", from the menu as from the toolbar, and "Comparison" open their
// dialogs over the frame's pairs.
TEST_F(FrameCommandsTest, GridOnGridComputeAndComparisonOpenTheirDialogs)
{
    Start();
    for (int i = 0; i < 4; ++i)
        m_pFrame->m_GridOnGrid.Add({100.0 * i, 50.0 * i * i, 1000.0 + 100.0 * i, 2000.0 + 50.0 * i * i});
    m_pFrame->SetMode(1);
    std::vector<const CGridOnGrid*> given;
    auto answerCompute = [&given] {
        ModalHook::AnswerDialogOf<CGridOnGridCompute>([&given](CGridOnGridCompute* dialog) -> INT_PTR {
            given.push_back(dialog->m_pGridOnGrid);
            return IDCANCEL;
        });
    };
    answerCompute();
    ASSERT_TRUE(Choose(ID_ACOUSTIC_GOG_COMPUTE));
    answerCompute();
    CMFCToolBar& bar = m_pFrame->m_wndGridOnGridToolBar;
    bar.OnUpdateCmdUI(m_pFrame, TRUE);
    ASSERT_TRUE(bar.ClickButton(bar.CommandToIndex(ID_ACOUSTIC_GOG_COMPUTE)));
    ModalHook::AnswerDialogOf<CGridOnGridListDlg>([&given](CGridOnGridListDlg* dialog) -> INT_PTR {
        given.push_back(dialog->m_pGridOnGrid);
        return IDCANCEL;
    });
    ASSERT_TRUE(Choose(ID_ACOUSTIC_GOG_COMPARISON));
    PumpFor(20);
    EXPECT_EQ(given, (std::vector<const CGridOnGrid*>(3, &m_pFrame->m_GridOnGrid)));
    EXPECT_EQ(ModalHook::PendingAnswers(), 0u);

    // The dialogs' templates are their own: the Boxin selector still opens as itself after them.
    ImportDemoBoxin();
    EXPECT_EQ(m_pFrame->m_Boxin.GetSize(), 12);
}
