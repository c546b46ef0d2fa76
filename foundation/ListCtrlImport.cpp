#include "foundation/ListCtrlImport.h"

#include "foundation/ConfigFile.h"
#include "foundation/CsvParser.h"
#include "foundation/ExcelWriter.h"
#include "foundation/Folders.h"
#include "foundation/KeyedSettings.h"
#include "foundation/MyListCtrl.h"
#include "foundation/TextFunctions.h"
#include "platform/core/Exception.h"
#include "platform/core/FileApi.h"

#include <climits>
#include <utility>
#include <vector>

namespace
{
const char kSettingsName[] = "Pipeline CSV";
const char kDefaultSheet[] = "Sheet1";
const UINT kWriteFlags = CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite | CFile::typeText;

const char kSpreadsheetSettings[] = "Spreadsheet";
const char kDefinitionNotLoaded[] =
    " The import definition was not loaded and is left as it stands: the columns chosen are used "
    "but not saved into it until it is mended or removed.";
// The query text holds at most this many characters.
const int kMaxQuery = 1024;
} // namespace

CListCtrlImport::CListCtrlImport()
    : m_SettingsName(kSettingsName), m_SpreadsheetName(kDefaultSheet), m_Mode(0), m_SkipNoLines(0),
      m_Recordset(&m_Database)
{
}

CListCtrlImport::~CListCtrlImport()
{
    CloseSpreadsheet();
}

INT_PTR CListCtrlImport::AddField(const char* name)
{
    ListCtrlImportDef field;
    field.FieldName = name ? name : "";
    field.Column = -1;
    return Add(field);
}

void CListCtrlImport::MapFieldsInOrder()
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        ElementAt(i).Column = UnsetColumn(i);
}

int CListCtrlImport::UnsetColumn(INT_PTR field) const
{
    return m_UnsetFieldsSkipped ? -1 : static_cast<int>(field);
}

CString CListCtrlImport::GetSettingsFileName() const
{
    CConfigFile names;
    return names.GetSettingsFileName(m_SettingsName.IsEmpty() ? kSettingsName : (LPCSTR)m_SettingsName);
}

void CListCtrlImport::LoadSettings(const char* name)
{
    m_SettingsName = name && *name ? name : kSpreadsheetSettings;
    LoadSettings();
}

void CListCtrlImport::SetColumn(int field, int column)
{
    ElementAt(field).Column = column;
}

int CListCtrlImport::GetListColumn(INT_PTR field) const
{
    if (GetAt(field).Column < 0)
        return -1;
    int before = 0;
    for (INT_PTR i = 0; i < field; ++i)
        before += GetAt(i).Column >= 0 ? 1 : 0;
    return before;
}

int CListCtrlImport::GetMappedCount() const
{
    int mapped = 0;
    for (INT_PTR i = 0; i < GetSize(); ++i)
        mapped += GetAt(i).Column >= 0 ? 1 : 0;
    return mapped;
}

CString CListCtrlImport::FieldKey(INT_PTR field) const
{
    // A label may be a two-line column title; its key must stay on one line.
    CString key = GetAt(field).FieldName;
    key.Replace('\r', ' ');
    key.Replace('\n', ' ');
    return key;
}

CString CListCtrlImport::KeyOf(SETTING setting, INT_PTR field, int* occurrence) const
{
    if (occurrence != nullptr)
        *occurrence = 0;
    switch (setting)
    {
    case SETTING_FULL_PATH: return "Full Path";
    case SETTING_SHEET: return "Spreadsheet Name";
    case SETTING_SKIP_LINES: return "Skip No Lines";
    case SETTING_COLUMN: break;
    }
    const CString key = FieldKey(field);
    if (occurrence != nullptr)
        for (INT_PTR i = 0; i < field; ++i)
            *occurrence += FieldKey(i).CompareNoCase(key) == 0 ? 1 : 0;
    return key;
}

bool CListCtrlImport::IsLost(SETTING setting, INT_PTR field) const
{
    int occurrence = 0;
    const CString key = KeyOf(setting, field, &occurrence);
    return CConfigFile::IsLost(GetSettingsFileName(), key, occurrence);
}

void CListCtrlImport::NoteTyped(SETTING setting, INT_PTR field) const
{
    int occurrence = 0;
    const CString key = KeyOf(setting, field, &occurrence);
    CConfigFile::NoteValueTyped(GetSettingsFileName(), key, occurrence);
}

bool CListCtrlImport::ReadSettingsFile(ImportSettingsValues& values) const
{
    // A column past any a sheet or line can have is damage: the field keeps its unset column.
    // A field left out keeps its column to come back to as -2 - column.
    const int kMaxColumns = 16384;
    const CKeyedSettings::FILE_READ read = CKeyedSettings::ReadFile(
        GetSettingsFileName(),
        [this, &values](CKeyedSettings& in) {
            in.Text(KeyOf(SETTING_FULL_PATH, 0), values.fullPath);
            in.Text(KeyOf(SETTING_SHEET, 0), values.spreadsheetName);
            in.Integer("Mode", INT_MIN, INT_MAX, values.mode);
            in.Integer(KeyOf(SETTING_SKIP_LINES, 0), 0, INT_MAX, values.skipNoLines);
            for (INT_PTR i = 0; i < GetSize(); ++i)
                in.Integer(FieldKey(i), -2 - (kMaxColumns - 1), kMaxColumns - 1, values.columns[static_cast<size_t>(i)]);
        },
        values.refusal, &values.problems);
    if (read != CKeyedSettings::FILE_REFUSED)
        return true;
    values.refusal += kDefinitionNotLoaded;
    return false;
}

CListCtrlImport::ImportSettingsValues CListCtrlImport::DefaultSettings() const
{
    ImportSettingsValues values;
    values.fullPath = GetDocumentsFolder();
    values.spreadsheetName = kDefaultSheet;
    for (INT_PTR i = 0; i < GetSize(); ++i)
        values.columns.push_back(UnsetColumn(i));
    return values;
}

void CListCtrlImport::LoadSettings()
{
    if (m_SettingsName.IsEmpty())
        m_SettingsName = kSettingsName;
    m_SettingsRefusal.Empty();
    m_SettingsProblems.RemoveAll();
    ImportSettingsValues values = DefaultSettings();
    // A refused file gives the values of a missing one: read into the wrong fields it would
    // put every later column in the wrong place.
    if (!ReadSettingsFile(values))
    {
        m_SettingsRefusal = values.refusal;
        values = DefaultSettings();
    }
    m_SettingsProblems.Append(values.problems);
    m_FullPath = values.fullPath;
    m_SpreadsheetName = values.spreadsheetName;
    m_Mode = values.mode;
    m_SkipNoLines = values.skipNoLines;
    for (INT_PTR i = 0; i < GetSize(); ++i)
        ElementAt(i).Column = values.columns[static_cast<size_t>(i)];
}

bool CListCtrlImport::SaveSettings()
{
    // The file on the disk is checked, not what the last load found: a file refused at the
    // start, or damaged since, is never written over.
    ImportSettingsValues onDisk = DefaultSettings();
    if (!ReadSettingsFile(onDisk))
    {
        m_SettingsRefusal = onDisk.refusal;
        return false;
    }
    m_SettingsRefusal.Empty();
    return CConfigFile::WriteWhole(GetSettingsFileName(), kWriteFlags, [this](CConfigFile& file) {
        file.WriteText(KeyOf(SETTING_FULL_PATH, 0), m_FullPath);
        file.WriteText(KeyOf(SETTING_SHEET, 0), m_SpreadsheetName);
        file.WriteInt("Mode", m_Mode);
        file.WriteInt(KeyOf(SETTING_SKIP_LINES, 0), m_SkipNoLines);
        for (INT_PTR i = 0; i < GetSize(); ++i)
            file.WriteInt(FieldKey(i), GetAt(i).Column);
    });
}

bool CListCtrlImport::OpenFile(CTextLines& file)
{
    m_ImportError.Empty();
    if (m_FullPath.IsEmpty() || !file.Open(m_FullPath))
    {
        m_ImportError = file.GetRefusal();
        return false;
    }
    CString line;
    for (int i = 0; i < m_SkipNoLines; ++i)
    {
        if (!file.ReadLine(line))
        {
            file.Close();
            return false;
        }
    }
    return true;
}

bool CListCtrlImport::ReadRecord(CTextLines& file, CStringArray& fields)
{
    fields.RemoveAll();
    CString line;
    // A read that fails part-way ends the import like the end of the file does.
    if (!file.ReadLine(line))
    {
        file.Close();
        return false;
    }
    return MapRecord(fields, [&line](int column) {
        CString value;
        GetDelimitedField(line, column + 1, value, ',');
        return value;
    });
}

template <class ColumnText> bool CListCtrlImport::MapRecord(CStringArray& fields, ColumnText column) const
{
    fields.RemoveAll();
    bool anyColumn = false;
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        const int source = GetAt(i).Column;
        if (source < 0)
        {
            fields.Add("n/a");
            continue;
        }
        anyColumn = true;
        fields.Add(column(source));
    }
    return anyColumn;
}

bool CListCtrlImport::OpenSpreadsheet()
{
    CloseSpreadsheet();
    CString driver, source;
    if (m_FullPath.IsEmpty() || !IsValidWorksheetName(m_SpreadsheetName) ||
        !FindExcelOdbcDriver(driver, source))
        return false;
    try
    {
        // Every row a record: the lines to skip count rows from the top of the sheet, as they
        // count lines from the top of a CSV file.
        CString connect;
        connect.Format("DRIVER={%s};DSN=%s;FIRSTROWHASNAMES=0;READONLY=TRUE;DBQ=%s", (LPCSTR)driver,
                       (LPCSTR)source, (LPCSTR)m_FullPath);
        if (!m_Database.OpenEx(connect, CDatabase::noOdbcDialog | CDatabase::openReadOnly))
            return false;
        CString select;
        select.Format("SELECT * FROM [%s$]", (LPCSTR)m_SpreadsheetName);
        m_Recordset.Open(CRecordset::forwardOnly, select, CRecordset::readOnly);
        // Every row counts, an empty one too, as every line counts in a CSV file: the same
        // sheet saved either way needs the same number to skip.
        for (int i = 0; i < m_SkipNoLines; ++i)
        {
            if (m_Recordset.IsEOF())
            {
                CloseSpreadsheet();
                return false;
            }
            m_Recordset.MoveNext();
        }
    }
    catch (CException* e)
    {
        e->Delete();
        CloseSpreadsheet();
        return false;
    }
    return true;
}

bool CListCtrlImport::ReadSpreadsheetRecord(CStringArray& fields)
{
    fields.RemoveAll();
    try
    {
        if (!m_Recordset.IsOpen() || m_Recordset.IsEOF())
        {
            CloseSpreadsheet();
            return false;
        }
        const short columns = m_Recordset.GetODBCFieldCount();
        const bool any = MapRecord(fields, [this, columns](int column) {
            CString value;
            if (column < columns)
                m_Recordset.GetFieldValue(static_cast<short>(column), value);
            return value;
        });
        m_Recordset.MoveNext();
        return any;
    }
    catch (CException* e)
    {
        e->Delete();
        CloseSpreadsheet();
        fields.RemoveAll();
        return false;
    }
}

void CListCtrlImport::CloseSpreadsheet()
{
    try
    {
        if (m_Recordset.IsOpen())
            m_Recordset.Close();
        if (m_Database.IsOpen())
            m_Database.Close();
    }
    catch (CException* e)
    {
        // A read-only connection has nothing to write; nothing is lost by ending it here.
        e->Delete();
    }
}

CString JoinImportFields(const CStringArray& fields)
{
    CString line;
    int kept = 0;
    for (INT_PTR i = 0; i < fields.GetSize(); ++i)
    {
        const CString& entry = fields[i];
        if (entry == "n/a")
            continue;
        if (kept++ > 0)
            line += ',';
        if (entry.CompareNoCase("<NULL>") != 0)
            line += entry;
    }
    return line;
}

// ---------------------------------------------------------------------------------------
// Filling a list: one row a record, each mapped field in its own list column.

bool CListCtrlImport::Fail(const char* reason, CMyListCtrl& list)
{
    list.DeleteAllItems();
    m_ImportError = reason;
    m_RecordCount = -1;
    m_DroppedRecords = 0;
    return false;
}

template <class ColumnText> void CListCtrlImport::PlaceRecord(CMyListCtrl& list, ColumnText column)
{
    // A record with a mapped value missing takes no row: the list is left as if its row had been
    // made and taken back, without the cost of both for each of a sheet's empty rows. One with
    // some values but not all is counted as left out; a blank one is no record at all.
    std::vector<CString> values;
    bool missing = false;
    bool any = false;
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        const int source = GetAt(i).Column;
        if (source < 0)
            continue;
        values.push_back(column(source));
        if (values.back().IsEmpty())
            missing = true;
        else
            any = true;
    }
    if (missing || values.empty())
    {
        if (any)
            ++m_DroppedRecords;
        return;
    }
    const int row = list.GetItemCount();
    // The mapped values fill the row's columns in turn, skipped fields taking none: the lists
    // that take an import have one column per mapped field and read them back in that order.
    list.InsertItem(row, values.front());
    list.SetItemData(row, static_cast<DWORD_PTR>(m_RecordCount));
    for (size_t next = 1; next < values.size(); ++next)
        list.SetItemText(row, static_cast<int>(next), values[next]);
    list.SetItem(row, 0, LVIF_IMAGE, nullptr, 1, 0, 0, 0);
}

bool CListCtrlImport::ImportExcel(CMyListCtrl& list)
{
    list.DeleteAllItems();
    m_ImportError.Empty();
    m_DroppedRecords = 0;
    CString driver, source;
    if (!FindExcelOdbcDriver(driver, source))
        return Fail("No Excel data source is installed.", list);
    // The sheet goes into the query in brackets: a "]" would end the name early, and the query
    // holds 1024 characters at the most.
    CString select;
    select.Format("SELECT * FROM [%s$]", (LPCSTR)m_SpreadsheetName);
    if (m_SpreadsheetName.Find(']') >= 0)
        return Fail("The sheet name may not hold \"]\".", list);
    if (select.GetLength() > kMaxQuery)
        return Fail("The sheet name is too long.", list);
    CString connect;
    connect.Format("ODBC;DRIVER={%s};DSN=%s;DBQ=%s", (LPCSTR)driver, (LPCSTR)source, (LPCSTR)m_FullPath);
    m_RecordCount = 0;
    try
    {
        if (!m_Database.Open(nullptr, FALSE, TRUE, connect))
            return Fail("The workbook could not be opened.", list);
        try
        {
            m_Recordset.Open(CRecordset::forwardOnly, select, CRecordset::readOnly);
        }
        catch (CException* e)
        {
            // The reader's own words say why (a sheet that is missing, damaged or too large).
            char why[512] = {0};
            e->GetErrorMessage(why, sizeof why);
            e->Delete();
            m_Database.Close();
            CString reason;
            if (*why)
                reason.Format("The sheet \"%s\" could not be read: %s", (LPCSTR)m_SpreadsheetName, why);
            else
                reason.Format("The sheet \"%s\" could not be read.", (LPCSTR)m_SpreadsheetName);
            return Fail(reason, list);
        }
        const short columns = m_Recordset.GetODBCFieldCount();
        // Only the records that hold a cell are visited: an empty one would take no row and
        // count as no dropped record, so passing over it leaves the list as reading it would,
        // and a cell far down the sheet costs one step instead of one for every row above it.
        while (!m_Recordset.IsEOF())
        {
            m_RecordCount = static_cast<int>(m_Recordset.GetCurrentRecordIndex());
            PlaceRecord(list, [this, columns](int column) {
                CString value;
                if (column < columns)
                    m_Recordset.GetFieldValue(static_cast<short>(column), value);
                return value;
            });
            ++m_RecordCount;
            m_Recordset.MoveNextHeld();
        }
    }
    catch (CException* e)
    {
        char message[512] = {0};
        e->GetErrorMessage(message, sizeof message);
        e->Delete();
        CloseSpreadsheet();
        return Fail(*message ? message : "The workbook could not be read.", list);
    }
    CloseSpreadsheet();
    const bool any = m_RecordCount > 0;
    m_RecordCount = -1;
    if (!any)
        m_ImportError = "The sheet holds no rows.";
    return any;
}

bool CListCtrlImport::ImportCsv(CMyListCtrl& list)
{
    list.DeleteAllItems();
    m_ImportError.Empty();
    m_DroppedRecords = 0;
    CTextLines file;
    if (m_FullPath.IsEmpty() || !file.Open(m_FullPath))
    {
        CString reason = file.GetRefusal();
        if (reason.IsEmpty())
            reason.Format("The file \"%s\" could not be opened.", (LPCSTR)m_FullPath);
        return Fail(reason, list);
    }
    m_RecordCount = 0;
    int line = 0;
    CString text;
    std::vector<CString> fields;
    while (file.ReadLine(text))
    {
        // The lines to skip hold headings or notes, not rows.
        if (line++ < m_SkipNoLines)
            continue;
        fields = SplitCsvLine(text);
        PlaceRecord(list, [&fields](int column) {
            return column < static_cast<int>(fields.size()) ? fields[static_cast<size_t>(column)] : CString();
        });
        ++m_RecordCount;
    }
    if (file.Failed())
    {
        CString reason;
        reason.Format("The file \"%s\" could not be read to its end (the read stopped at line %d).",
                      (LPCSTR)m_FullPath, line + 1);
        return Fail(reason, list);
    }
    const bool any = m_RecordCount > 0;
    m_RecordCount = -1;
    if (!any)
        m_ImportError = "The file holds no rows.";
    return any;
}
