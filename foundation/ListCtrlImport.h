// CListCtrlImport: how the columns of a comma-separated data file, or of a worksheet of a
// spreadsheet workbook, map onto the fields of a table being imported (for example pipeline
// points), the source's settings, and the reading of the source record by record. The mapping
// and settings persist in a settings file of the settings folder ("Pipeline_CSV.INI" for the
// pipeline points, "Spreadsheet.INI" by default for the calibration observations).
#pragma once

#include "foundation/TextLines.h"
#include "platform/core/Array.h"
#include "platform/core/String.h"
#include "platform/io/Database.h"
#include "platform/io/Recordset.h"

#include <vector>

class CMyListCtrl;

// One field of the table and the data-file column it is taken from.
struct ListCtrlImportDef
{
    CString FieldName;
    int Column = -1; // 0-based column of the data file; negative: the field is skipped
};

class CListCtrlImport : public CArray<ListCtrlImportDef, const ListCtrlImportDef&>
{
public:
    CListCtrlImport();
    // Closes the spreadsheet source when it is open.
    ~CListCtrlImport() override;
    CListCtrlImport(const CListCtrlImport&) = delete;
    CListCtrlImport& operator=(const CListCtrlImport&) = delete;

    // Appends a field named `name` that takes no column; returns its index.
    INT_PTR AddField(const char* name);

    // Names the settings (an empty or null name: "Spreadsheet"), then reads them as below.
    void LoadSettings(const char* name);
    // Reads the settings file: full path, spreadsheet name, mode, lines to skip, then each
    // field's column, every line's key checked against its place (blank lines passed over). A
    // missing file gives the documents folder, "Sheet1", 0, 0 and column i for field i (no
    // column with m_UnsetFieldsSkipped). A file whose lines are not the writer's in the
    // writer's order (a line missing, moved or one too many; UTF-16 without a byte-order mark)
    // gives the same and is refused: m_SettingsRefusal names the file and the line. A value
    // out of its range keeps its default and is told in m_SettingsProblems.
    void LoadSettings();
    // Writes them, whole or not at all. False when the file cannot be written, and when the
    // file there is one LoadSettings refuses (m_SettingsRefusal then says why): such a file is
    // never written over. A field's key is its label with line breaks as blanks.
    bool SaveSettings();

    // The settings a user sets in the import dialogs. A value the file lost holds its default
    // and is written not set until the user gives one (NoteTyped), whatever it is, the default
    // included; an unrelated save leaves it lost. `field` names the field of SETTING_COLUMN.
    enum SETTING
    {
        SETTING_FULL_PATH,
        SETTING_SHEET,
        SETTING_SKIP_LINES,
        SETTING_COLUMN
    };
    bool IsLost(SETTING setting, INT_PTR field = 0) const;
    void NoteTyped(SETTING setting, INT_PTR field = 0) const;

    // The source column of field `field` (an index out of range raises the invalid-argument
    // exception).
    void SetColumn(int field, int column);
    // The list column an import puts field `field` in: the mapped fields before it take the
    // columns ahead; -1 for a skipped field (an index out of range raises as above).
    int GetListColumn(INT_PTR field) const;
    // The mapped fields: the columns an import fills.
    int GetMappedCount() const;

    // Fill `list` from the worksheet m_SpreadsheetName of the workbook m_FullPath (through the
    // first data source whose name and driver both say "Excel"; its first row holds the
    // headings), or from the CSV file m_FullPath after its lines to skip. Each record becomes
    // a row (item data: the record's index, image 1) holding the mapped fields' values in
    // turn, skipped fields taking no column; a record with any mapped value empty (a line too
    // short among them) is dropped and its row taken by the next. True when records were read;
    // false, with the list empty when the source could not be read and the reason in
    // m_ImportError, otherwise. No message boxes.
    bool ImportExcel(CMyListCtrl& list);
    bool ImportCsv(CMyListCtrl& list);

    // Opens the data file (m_FullPath) for reading and skips the lines to skip. False when it
    // does not open, or (closing it) when it ends before the first data line. A file the text
    // reader refused (a NUL, a Ctrl-Z with text after it) gives no line: m_ImportError then
    // says why, naming the file and the line.
    bool OpenFile(CTextLines& file);
    // The next line of the file as one entry per field: the field's column of the line (empty
    // when the line is shorter), or "n/a" for a skipped field. At the end of the file it is
    // closed and the result is false; false too when every field is skipped.
    bool ReadRecord(CTextLines& file, CStringArray& fields);

    // The same for a spreadsheet source: the worksheet m_SpreadsheetName of the workbook
    // m_FullPath, read through the Excel data source. Every row is a record (a heading row is
    // one of the lines to skip), so one mapping serves a workbook and a CSV copy of its sheet
    // alike. False, with nothing left open, when there is no Excel data source, the workbook or
    // the sheet cannot be read, or the sheet ends before the first data row.
    bool OpenSpreadsheet();
    // The next row of the worksheet as ReadRecord gives a line (a number cell as the shortest
    // text that reads back to it, an empty cell as empty text). At the end of the sheet the
    // source is closed and the result is false.
    bool ReadSpreadsheetRecord(CStringArray& fields);
    void CloseSpreadsheet();

    // The settings file's name: "<settings folder><settings name with blanks as '_'>.INI".
    CString GetSettingsFileName() const;

    CString m_SettingsName;    // names the settings file; "Pipeline CSV"
    CString m_FullPath;        // the data file
    CString m_SpreadsheetName; // the worksheet of a spreadsheet source
    int m_Mode;                // kept for the import dialogs
    int m_SkipNoLines;         // lines to skip at the top of the file
    CDatabase m_Database;      // the workbook of a spreadsheet source
    CRecordset m_Recordset;    // its worksheet
    int m_RecordCount = -1;    // records read by the import running; -1 when none runs
    CString m_ImportError;     // why the last import read nothing
    // Records the last import read but left out: some mapped values present, another empty (or
    // beyond the end of a short line). Blank records are not counted.
    int m_DroppedRecords = 0;
    // A field without a saved column is skipped rather than taking the column of its index:
    // for definitions whose user picks every column.
    bool m_UnsetFieldsSkipped = false;
    // Why the settings file was refused, by the last LoadSettings or SaveSettings; empty when
    // it was read (or missing) and saved.
    CString m_SettingsRefusal;
    // Values of the last LoadSettings that were out of range and took their defaults.
    CStringArray m_SettingsProblems;

private:
    struct ImportSettingsValues
    {
        CString fullPath;
        CString spreadsheetName;
        int mode = 0;
        int skipNoLines = 0;
        std::vector<int> columns; // one per field
        CString refusal;
        CStringArray problems;
    };
    ImportSettingsValues DefaultSettings() const;
    // The settings file over `values` (which start as the defaults); false when it is refused
    // (values.refusal says why, and the values read must be dropped).
    bool ReadSettingsFile(ImportSettingsValues& values) const;
    // Field `field`'s key in the settings file.
    CString FieldKey(INT_PTR field) const;
    // The key `setting` is written under, and which time the writer writes it (fields of one
    // label share it).
    CString KeyOf(SETTING setting, INT_PTR field, int* occurrence = nullptr) const;
    // Ends an import that could not read its source: empty list, no count, the reason kept.
    bool Fail(const char* reason, CMyListCtrl& list);
    // Places one record in a new last row, or drops it (see ImportCsv).
    template <class ColumnText> void PlaceRecord(CMyListCtrl& list, ColumnText column);
    // Every field takes its unset column.
    void MapFieldsInOrder();
    // The column of a field without a saved one: its index, or none (m_UnsetFieldsSkipped).
    int UnsetColumn(INT_PTR field) const;
    // One entry per field from `column(i)`, the text of 0-based column i ("" when absent).
    template <class ColumnText> bool MapRecord(CStringArray& fields, ColumnText column) const;
};

// One record of CListCtrlImport::ReadRecord as a comma-separated line: "n/a" entries are left
// out; "<NULL>" (any case) stands for an empty field. Every kept entry after the first is
// preceded by ',', so an empty leading field keeps its place.
CString JoinImportFields(const CStringArray& fields);
