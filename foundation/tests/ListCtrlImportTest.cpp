// List import: the field-to-column mapping and its settings file, reading a CSV file and a
// spreadsheet worksheet record by record through one mapping, joining a record, and the
// column combo box.
#include "foundation/ExcelColumnComboBox.h"
#include "foundation/Folders.h"
#include "foundation/ListCtrlImport.h"
#include "platform/core/Path.h"
#include "platform/io/Workbook.h"
#include "testsupport/FileLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const char kSettings[] = "Pipeline_CSV.INI";

void WriteFile(const char* windowsPath, const QByteArray& bytes)
{
    const QString linux = LinuxPathFromWindows(windowsPath);
    QDir().mkpath(QFileInfo(linux).path());
    QFile f(linux);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << windowsPath;
    f.write(bytes);
}

QByteArray ReadFile(const char* windowsPath)
{
    QFile f(LinuxPathFromWindows(windowsPath));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// The pipeline fields an import dialog would offer.
void AddPipelineFields(CListCtrlImport& import)
{
    for (const char* name : {"Easting", "Northing", "KP", "Name"})
        import.AddField(name);
}

std::vector<std::string> Strings(const CStringArray& fields)
{
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < fields.GetSize(); ++i)
        out.emplace_back((LPCSTR)fields[i]);
    return out;
}

using Records = std::vector<std::vector<std::string>>;

Records ReadCsv(CListCtrlImport& import)
{
    Records records;
    CTextLines file;
    if (!import.OpenFile(file))
        return records;
    CStringArray fields;
    while (import.ReadRecord(file, fields))
        records.push_back(Strings(fields));
    EXPECT_FALSE(file.IsOpen()) << "the file is closed at its end";
    return records;
}

Records ReadSheet(CListCtrlImport& import)
{
    Records records;
    if (!import.OpenSpreadsheet())
        return records;
    CStringArray fields;
    while (import.ReadSpreadsheetRecord(fields))
        records.push_back(Strings(fields));
    EXPECT_FALSE(import.m_Database.IsOpen()) << "the source is closed at its end";
    return records;
}
} // namespace

TEST(ListCtrlImport, FirstRunMapsFieldsInOrder)
{
    CListCtrlImport import;
    AddPipelineFields(import);
    for (INT_PTR i = 0; i < import.GetSize(); ++i)
        EXPECT_EQ(import[i].Column, -1) << "a new field takes no column";

    import.LoadSettings();
    EXPECT_STREQ(import.m_SettingsName, "Pipeline CSV");
    EXPECT_STREQ(import.m_FullPath, "C:\\Documents\\");
    EXPECT_STREQ(import.m_SpreadsheetName, "Sheet1");
    EXPECT_EQ(import.m_Mode, 0);
    EXPECT_EQ(import.m_SkipNoLines, 0);
    for (INT_PTR i = 0; i < import.GetSize(); ++i)
        EXPECT_EQ(import[i].Column, i);
}

TEST(ListCtrlImport, MappingSavedReloadedAndAppliedToACsvFile)
{
    const char kData[] = "C:\\Survey\\Lay, 2024\\as-laid.csv";
    WriteFile(kData, "Pipeline as-laid\r\n"
                     "Name,Northing,KP,Easting\r\n"
                     "P1,6000100.5,0.000,401000.25\r\n"
                     "P2,6000200.5\r\n"
                     "P3,6000300.5,0.200,401200.75,extra\r\n");
    {
        CListCtrlImport import;
        AddPipelineFields(import);
        import.LoadSettings();
        import.m_FullPath = kData;
        import.m_SpreadsheetName = "As Laid";
        import.m_Mode = 2;
        import.m_SkipNoLines = 2;
        import[0].Column = 3;  // Easting: the fourth value
        import[1].Column = 1;  // Northing
        import[2].Column = -1; // KP skipped
        import[3].Column = 0;  // Name
        import.SaveSettings();
    }
    // Text values escape their commas; the fields follow by name with their columns.
    EXPECT_EQ(ReadFile(GetSettingsFolder() + kSettings), QByteArray("Full Path = C:\\Survey\\Lay\xAB"
                                                                    "COMMA\xBB"
                                                                    " 2024\\as-laid.csv\r\n"
                                                                    "Spreadsheet Name = As Laid\r\n"
                                                                    "Mode = 2\r\n"
                                                                    "Skip No Lines = 2\r\n"
                                                                    "Easting = 3\r\n"
                                                                    "Northing = 1\r\n"
                                                                    "KP = -1\r\n"
                                                                    "Name = 0\r\n"));

    CListCtrlImport import;
    AddPipelineFields(import);
    import.LoadSettings();
    EXPECT_STREQ(import.m_FullPath, kData);
    EXPECT_STREQ(import.m_SpreadsheetName, "As Laid");
    EXPECT_EQ(import.m_Mode, 2);
    EXPECT_EQ(import.m_SkipNoLines, 2);

    const Records expected = {
        {"401000.25", "6000100.5", "n/a", "P1"},
        {"", "6000200.5", "n/a", "P2"}, // a short line: its missing column is empty
        {"401200.75", "6000300.5", "n/a", "P3"},
    };
    EXPECT_EQ(ReadCsv(import), expected);
}

// A line holding its key without '=' costs that value alone: every other value is read from
// the line of its key, the loss is told with the file, the line and the key, and the next save
// writes the file whole with every key.
TEST(ListCtrlImport, KeyWithoutEqualsCostsOnlyItsValue)
{
    const QByteArray bytes = "Full Path = C:\\a.csv\r\n"
                             "Spreadsheet Name = S\r\n"
                             "Mode = 1\r\n"
                             "Skip No Lines\r\n" // no '='
                             "Easting = 4\r\n";
    WriteFile(GetSettingsFolder() + kSettings, bytes);
    CListCtrlImport import;
    AddPipelineFields(import);
    import.LoadSettings();
    EXPECT_TRUE(import.m_SettingsRefusal.IsEmpty()) << import.m_SettingsRefusal.GetString();
    ASSERT_GE(import.m_SettingsProblems.GetSize(), 1);
    EXPECT_EQ(import.m_SettingsProblems[0],
              GetSettingsFolder() + kSettings +
                  ", line 4, \"Skip No Lines\": the line holds the key without '=' and a value; 0 is used instead.");
    EXPECT_STREQ(import.m_FullPath, "C:\\a.csv");
    EXPECT_STREQ(import.m_SpreadsheetName, "S");
    EXPECT_EQ(import.m_Mode, 1);
    EXPECT_EQ(import.m_SkipNoLines, 0);
    EXPECT_EQ(import[0].Column, 4);
    import.m_FullPath = "C:\\b.csv";
    EXPECT_TRUE(import.SaveSettings());
    EXPECT_EQ(ReadFile(GetSettingsFolder() + kSettings), QByteArray("Full Path = C:\\b.csv\r\n"
                                                                    "Spreadsheet Name = S\r\n"
                                                                    "Mode = 1\r\n"
                                                                    "Skip No Lines =\r\n"
                                                                    "Easting = 4\r\n"
                                                                    "Northing =\r\n"
                                                                    "KP =\r\n"
                                                                    "Name =\r\n"));
}

// Two-line column titles as keys, in a definition whose fields start skipped: the file keeps
// one line per field, so every column comes back to its own field; a missing file or line
// leaves the field skipped.
TEST(ListCtrlImport, TwoLineLabelsSavedOneLineEachAndUnsetFieldsSkipped)
{
    const char* const labels[] = {"Vessel\nEasting", "Vessel\nNorthing", "Gyro\r\nHeading", "USBL\nX"};
    const auto define = [&labels](CListCtrlImport& import) {
        import.m_UnsetFieldsSkipped = true;
        for (const char* label : labels)
            import.AddField(label);
        import.LoadSettings("Usbl Calibration CSV");
    };
    {
        CListCtrlImport import;
        define(import);
        for (INT_PTR i = 0; i < import.GetSize(); ++i)
            EXPECT_EQ(import[i].Column, -1) << "no file: field " << i << " skipped";
        for (INT_PTR i = 0; i < import.GetSize(); ++i)
            import[i].Column = static_cast<int>(3 - i);
        import.SaveSettings();
    }
    const char kFile[] = "Usbl_Calibration_CSV.INI";
    EXPECT_EQ(ReadFile(GetSettingsFolder() + kFile), QByteArray("Full Path = C:\\Documents\\\r\n"
                                                              "Spreadsheet Name = Sheet1\r\n"
                                                              "Mode = 0\r\n"
                                                              "Skip No Lines = 0\r\n"
                                                              "Vessel Easting = 3\r\n"
                                                              "Vessel Northing = 2\r\n"
                                                              "Gyro  Heading = 1\r\n"
                                                              "USBL X = 0\r\n"));
    {
        CListCtrlImport import;
        define(import);
        for (INT_PTR i = 0; i < import.GetSize(); ++i)
            EXPECT_EQ(import[i].Column, 3 - i) << i;
    }
    // A file cut short after a damaged second field: the first field keeps its column, the
    // damaged and the missing ones are skipped and told.
    WriteFile(GetSettingsFolder() + kFile, "Full Path = C:\\a.csv\r\n"
                                           "Spreadsheet Name = S\r\n"
                                           "Mode = 0\r\n"
                                           "Skip No Lines = 1\r\n"
                                           "Vessel Easting = 7\r\n"
                                           "Vessel Northing\r\n");
    CListCtrlImport import;
    define(import);
    EXPECT_TRUE(import.m_SettingsRefusal.IsEmpty());
    ASSERT_EQ(import.m_SettingsProblems.GetSize(), 3);
    EXPECT_NE(import.m_SettingsProblems[0].Find(", line 6, \"Vessel Northing\": the line holds the key without '='"),
              -1);
    EXPECT_NE(import.m_SettingsProblems[1].Find(", \"Gyro  Heading\": no line holds it"), -1);
    const int expected[] = {7, -1, -1, -1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(import[i].Column, expected[i]) << i;
}

TEST(ListCtrlImport, OpenFileFailures)
{
    CListCtrlImport import;
    AddPipelineFields(import);
    import.LoadSettings();
    CTextLines file;

    import.m_FullPath = "C:\\missing.csv";
    EXPECT_FALSE(import.OpenFile(file));

    // Two lines to skip in a one-line file: no data line, and the file is closed again.
    WriteFile("C:\\one.csv", "only line\r\n");
    import.m_FullPath = "C:\\one.csv";
    import.m_SkipNoLines = 2;
    EXPECT_FALSE(import.OpenFile(file));
    EXPECT_FALSE(file.IsOpen());

    // Every field skipped: the line is read but gives no record.
    import.m_SkipNoLines = 0;
    for (INT_PTR i = 0; i < import.GetSize(); ++i)
        import[i].Column = -1;
    ASSERT_TRUE(import.OpenFile(file));
    CStringArray fields;
    EXPECT_FALSE(import.ReadRecord(file, fields));
    EXPECT_EQ(Strings(fields), (std::vector<std::string>{"n/a", "n/a", "n/a", "n/a"}));
    file.Close();
}

TEST(ListCtrlImport, MappingAppliedToAWorkbook)
{
    // The same layout as a CSV file would have: a title row, a heading row, then data with a
    // number column, a text column and a gap.
    const char kBook[] = "C:\\Survey\\as-laid.xlsx";
    std::vector<WorkbookSheet> sheets(2);
    sheets[0].name = "Notes";
    sheets[0].rows = {{WorkbookCell::FromText("not this sheet")}};
    sheets[1].name = "As Laid";
    auto T = [](const char* s) { return WorkbookCell::FromText(s); };
    auto N = [](double v) { return WorkbookCell::FromNumber(v); };
    sheets[1].rows = {
        {T("Pipeline as-laid")},
        {T("Name"), T("Northing"), T("KP"), T("Easting")},
        {T("P1"), N(6000100.5), N(0.0), N(401000.25)},
        {T("P2"), N(6000200.5)},
        {T("P3"), N(6000300.5), N(0.2), N(401200.75), T("extra")},
    };
    QDir().mkpath(LinuxPathFromWindows("C:\\Survey"));
    CString error;
    ASSERT_TRUE(WriteXlsxWorkbook(LinuxPathFromWindows(kBook), sheets, error)) << (LPCSTR)error;

    {
        CListCtrlImport import;
        AddPipelineFields(import);
        import.LoadSettings();
        import.m_FullPath = kBook;
        import.m_SpreadsheetName = "As Laid";
        import.m_SkipNoLines = 2;
        import[0].Column = 3;
        import[1].Column = 1;
        import[2].Column = -1;
        import[3].Column = 0;
        import.SaveSettings();
    }
    CListCtrlImport import;
    AddPipelineFields(import);
    import.LoadSettings();
    const Records expected = {
        {"401000.25", "6000100.5", "n/a", "P1"},
        {"", "6000200.5", "n/a", "P2"},
        {"401200.75", "6000300.5", "n/a", "P3"},
    };
    EXPECT_EQ(ReadSheet(import), expected);

    // A column past the widest row is empty, not an error.
    import[2].Column = 9;
    import.m_SkipNoLines = 4;
    EXPECT_EQ(ReadSheet(import), (Records{{"401200.75", "6000300.5", "", "P3"}}));

    // Failures leave nothing open: a missing sheet, a sheet shorter than the lines to skip,
    // a file that is no workbook.
    import.m_SpreadsheetName = "Missing";
    EXPECT_FALSE(import.OpenSpreadsheet());
    EXPECT_FALSE(import.m_Database.IsOpen());
    import.m_SpreadsheetName = "Notes";
    import.m_SkipNoLines = 2;
    EXPECT_FALSE(import.OpenSpreadsheet());
    EXPECT_FALSE(import.m_Database.IsOpen());
    WriteFile("C:\\Survey\\plain.xlsx", "Name,Easting\r\n");
    import.m_FullPath = "C:\\Survey\\plain.xlsx";
    import.m_SkipNoLines = 0;
    EXPECT_FALSE(import.OpenSpreadsheet());
    EXPECT_FALSE(import.m_Database.IsOpen());
}

TEST(ListCtrlImport, WorkbookSkipsRowsAsCsvSkipsLines)
{
    // A title, an empty row and a heading above the data, saved as a sheet and as CSV: the same
    // number of lines to skip must reach the same first record on both roads, the empty row
    // counted in each.
    auto T = [](const char* s) { return WorkbookCell::FromText(s); };
    std::vector<WorkbookSheet> sheets(1);
    sheets[0].name = "Fixes";
    sheets[0].rows = {
        {T("Pipeline as-laid")},
        {},
        {T("Name"), T("Northing"), T("KP"), T("Easting")},
        {T("P1"), T("6000100.5"), T("0.0"), T("401000.25")},
        {T("P2"), T("6000200.5"), T("0.1"), T("401100.5")},
        {T("P3"), T("6000300.5"), T("0.2"), T("401200.75")},
    };
    const char kBook[] = "C:\\Survey\\skip.xlsx";
    const char kCsv[] = "C:\\Survey\\skip.csv";
    QDir().mkpath(LinuxPathFromWindows("C:\\Survey"));
    CString error;
    ASSERT_TRUE(WriteXlsxWorkbook(LinuxPathFromWindows(kBook), sheets, error)) << (LPCSTR)error;
    WriteFile(kCsv, "Pipeline as-laid\r\n"
                    "\r\n"
                    "Name,Northing,KP,Easting\r\n"
                    "P1,6000100.5,0.0,401000.25\r\n"
                    "P2,6000200.5,0.1,401100.5\r\n"
                    "P3,6000300.5,0.2,401200.75\r\n");

    CListCtrlImport import;
    AddPipelineFields(import);
    import[0].Column = 3;
    import[1].Column = 1;
    import[2].Column = 2;
    import[3].Column = 0;
    import.m_SpreadsheetName = "Fixes";
    for (int skip = 1; skip <= 5; ++skip)
    {
        SCOPED_TRACE(skip);
        import.m_SkipNoLines = skip;
        import.m_FullPath = kCsv;
        const Records csv = ReadCsv(import);
        import.m_FullPath = kBook;
        EXPECT_EQ(ReadSheet(import), csv);
    }
    // The user's count for this layout: the first data row is the first record on both.
    import.m_SkipNoLines = 3;
    import.m_FullPath = kBook;
    const Records sheet = ReadSheet(import);
    ASSERT_EQ(sheet.size(), 3u);
    EXPECT_EQ(sheet[0], (std::vector<std::string>{"401000.25", "6000100.5", "0.0", "P1"}));
}

TEST(ListCtrlImport, JoinImportFields)
{
    const struct
    {
        std::vector<const char*> fields;
        const char* joined;
    } cases[] = {
        {{"a", "n/a", "<NULL>", "d"}, "a,,d"},
        {{"401000.25", "6000100.5", "P1"}, "401000.25,6000100.5,P1"},
        {{"n/a", "x", "n/a"}, "x"},
        {{"n/a", "n/a"}, ""},
        {{"N/A", "<null>", "b"}, "N/A,,b"}, // "n/a" exactly; "<NULL>" in any case
        // A leading empty field keeps its place, so the fields after it stay in their columns.
        {{"<NULL>", "b", "c"}, ",b,c"},
        {{"", "b"}, ",b"},
    };
    for (const auto& c : cases)
    {
        CStringArray fields;
        for (const char* f : c.fields)
            fields.Add(f);
        EXPECT_STREQ(JoinImportFields(fields), c.joined) << c.joined;
    }
}

namespace
{
class CImportHost : public CWnd
{
public:
    CImportHost() { CreateEx(0, nullptr, "Host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0); }
};
} // namespace

TEST(ExcelColumnComboBox, SetColumnSelectsItsEntry)
{
    CImportHost host;
    CExcelColumnComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 120, 300), &host, 1001));

    const struct
    {
        int column;
        const char* shown;
        int reported;
    } cases[] = {{-5, "Skip", -1}, {-1, "Skip", -1}, {0, "1", 0}, {3, "4", 3}, {25, "26", 25}};
    for (const auto& c : cases)
    {
        combo.SetColumn(c.column);
        ASSERT_EQ(combo.GetCount(), 27);
        CString shown;
        combo.GetLBText(combo.GetCurSel(), shown);
        EXPECT_STREQ(shown, c.shown) << c.column;
        EXPECT_EQ(combo.GetColumn(), c.reported) << c.column;
    }
    CString last;
    combo.GetLBText(26, last);
    EXPECT_STREQ(last, "26");

    // Past the last entry nothing is selected, and the column set is still what is reported.
    combo.SetColumn(30);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(combo.GetColumn(), 30);

    // The user's choice is the column.
    combo.SetCurSel(8);
    EXPECT_EQ(combo.GetColumn(), 7);

    // A box that held another kind of list is emptied and filled with the columns.
    combo.ResetContent();
    combo.AddString("Other");
    combo.m_ListKind = 1;
    combo.SetColumn(2);
    EXPECT_EQ(combo.GetCount(), 27);
    EXPECT_EQ(combo.m_ListKind, 0);
    EXPECT_EQ(combo.GetColumn(), 2);
}

// Numbers too large for their fields (a column of -2147483649) are damage: each takes its
// line's default instead of whatever a conversion would make of it.
TEST(ListCtrlImportBadInput, OutOfRangeNumbersTakeTheirDefaults)
{
    QFile fixture(SUITE_SOURCE_DIR "/foundation/tests/data/bad_import_settings.INI");
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    WriteFile(GetSettingsFolder() + kSettings, fixture.readAll());
    CListCtrlImport import;
    AddPipelineFields(import);
    import.LoadSettings();
    EXPECT_TRUE(import.m_SettingsRefusal.IsEmpty()) << import.m_SettingsRefusal.GetString();
    EXPECT_EQ(import.m_Mode, 1);
    EXPECT_EQ(import.m_SkipNoLines, 2);
    const int expected[] = {0, 1, 2, 3};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(import[i].Column, expected[i]) << i;
    // Each value not taken is told with its line and key.
    ASSERT_EQ(import.m_SettingsProblems.GetSize(), 2);
    EXPECT_NE(import.m_SettingsProblems[0].Find(", line 5, \"Easting\": -2147483649 is not from -16385 to 16383; "
                                                "0 is used instead."),
              -1)
        << import.m_SettingsProblems[0].GetString();
    EXPECT_NE(import.m_SettingsProblems[1].Find(", line 6, \"Northing\""), -1);
}

namespace
{
QByteArray DefinitionFixture(const char* name)
{
    QFile file(QString(SUITE_SOURCE_DIR "/foundation/tests/data/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// The Boxin definition as the acoustic program defines it.
void DefineBoxin(CListCtrlImport& import)
{
    import.m_UnsetFieldsSkipped = true;
    for (const char* label :
         {"Vessel\nEasting", "Vessel\nNorthing", "Gyro\nHeading", "Water\nDepth", "Observed\nRange"})
        import.AddField(label);
    import.LoadSettings("Boxin CSV");
}
const char kBoxinFile[] = "Boxin_CSV.INI";
} // namespace

// What an editor may leave of a definition loads as the file meant, and the next save writes
// it whole in the writer's form, in the encoding it came in. A blank first line once moved six of its nine values.
TEST(ImportDefinitionBadInput, BlankLinesLineEndsAndByteOrderMarksLoadAsMeant)
{
    const QByteArray golden = DefinitionFixture("boxin_definition.INI");
    for (const char* fixture : {"bad_boxin_blank_first_line.INI", "bad_boxin_blank_lines_lf.INI",
                                "bad_boxin_utf16le.INI", "bad_boxin_utf16be.INI", "bad_boxin_utf8_bom.INI"})
    {
        SCOPED_TRACE(fixture);
        WriteFile(GetSettingsFolder() + kBoxinFile, DefinitionFixture(fixture));
        CListCtrlImport import;
        DefineBoxin(import);
        EXPECT_TRUE(import.m_SettingsRefusal.IsEmpty()) << import.m_SettingsRefusal.GetString();
        EXPECT_TRUE(import.m_SettingsProblems.IsEmpty());
        EXPECT_STREQ(import.m_FullPath, "C:\\Survey\\boxin.csv");
        EXPECT_EQ(import.m_SkipNoLines, 1);
        const int expected[] = {0, 1, 2, -1, 3};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(import[i].Column, expected[i]) << i;
        EXPECT_TRUE(import.SaveSettings());
        // In the writer's form, in the encoding the file came in.
        EXPECT_EQ(ReadFile(GetSettingsFolder() + kBoxinFile), FileLines::InEncodingOf(DefinitionFixture(fixture), golden));
    }
}

// A definition damaged by hand costs only its damaged lines: every field whose key a line holds
// keeps its column wherever the line stands, the losses are told with their lines and keys, and
// the next save writes the file whole. A file that is no text is refused and never written over.
TEST(ImportDefinitionBadInput, DamagedDefinitionsCostOnlyTheirDamagedLines)
{
    const struct
    {
        const char* fixture;
        const char* sheet;
        int columns[5];
        std::vector<const char*> told; // each problem after the file's path
    } cases[] = {
        {"bad_boxin_missing_line.INI", "Sheet1", {0, 1, 2, -1, 3},
         {", \"Spreadsheet Name\": no line holds it; \"Sheet1\" is used instead."}},
        {"bad_boxin_swapped.INI", "Sheet1", {0, 1, 2, -1, 3}, {}},
        {"bad_boxin_other_fields.INI", "Sheet1", {-1, 1, 2, -1, 3},
         {", \"Vessel Easting\": no line holds it; -1 is used instead.",
          ", line 5: \"Easting (System A) = 0\" is no setting read here; it is left out of the next save."}},
        {"bad_boxin_extra_line.INI", "Sheet1", {0, 1, 2, -1, 3},
         {", line 10: \"Spare = 4\" is no setting read here; it is left out of the next save."}},
    };
    const CString path = GetSettingsFolder() + kBoxinFile;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fixture);
        WriteFile(path, DefinitionFixture(c.fixture));
        CListCtrlImport import;
        DefineBoxin(import);
        EXPECT_TRUE(import.m_SettingsRefusal.IsEmpty()) << import.m_SettingsRefusal.GetString();
        ASSERT_EQ(import.m_SettingsProblems.GetSize(), static_cast<INT_PTR>(c.told.size()));
        for (size_t i = 0; i < c.told.size(); ++i)
            EXPECT_EQ(import.m_SettingsProblems[static_cast<INT_PTR>(i)], path + c.told[i]);
        EXPECT_STREQ(import.m_FullPath, "C:\\Survey\\boxin.csv");
        EXPECT_STREQ(import.m_SpreadsheetName, c.sheet);
        EXPECT_EQ(import.m_SkipNoLines, 1);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(import[i].Column, c.columns[i]) << i;

        // The user's change saves every key, the values read kept and a value lost not set: the
        // next load finds the same values lost.
        import[4].Column = 9;
        ASSERT_TRUE(import.SaveSettings());
        CListCtrlImport again;
        DefineBoxin(again);
        std::vector<CString> lostKeys;
        for (const char* told : c.told)
            if (CString(told).Find("no line holds it") >= 0)
                lostKeys.push_back(CString(told).Mid(3).SpanExcluding("\""));
        ASSERT_EQ(again.m_SettingsProblems.GetSize(), static_cast<INT_PTR>(lostKeys.size()));
        for (size_t i = 0; i < lostKeys.size(); ++i)
            EXPECT_NE(again.m_SettingsProblems[static_cast<INT_PTR>(i)].Find("\"" + lostKeys[i] + "\": the line holds no value"),
                      -1)
                << again.m_SettingsProblems[static_cast<INT_PTR>(i)].GetString();
        EXPECT_STREQ(again.m_FullPath, "C:\\Survey\\boxin.csv");
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(again[i].Column, c.columns[i]) << i;
        EXPECT_EQ(again[4].Column, 9);
    }

    const QByteArray bytes = DefinitionFixture("bad_boxin_utf16_no_bom.INI");
    WriteFile(path, bytes);
    CListCtrlImport import;
    DefineBoxin(import);
    EXPECT_EQ(import.m_SettingsRefusal.Find(
                  path + " holds NUL bytes, the first on line 1: this program cannot read it."),
              0)
        << import.m_SettingsRefusal.GetString();
    EXPECT_STREQ(import.m_FullPath, "C:\\Documents\\");
    import[4].Column = 9;
    EXPECT_FALSE(import.SaveSettings());
    EXPECT_EQ(ReadFile(path), bytes);
}
