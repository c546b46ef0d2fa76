/*
 * Reads one worksheet as a forward-only record set. Open parses the statement and accepts only a
 * selection. OpenSelection then takes the sheet from the database, names each column from the
 * heading row or as F<n>, keeps just the rows that hold cells, and types each column from the
 * cells it holds. A cursor, m_current, runs from record 0 up to m_recordCount, which is the end;
 * m_heldAt follows it through the held rows so MoveNextHeld can skip empty records, and m_visited
 * counts each record made current. Every field read goes through Cell, which checks that the set
 * is open, a record is current and the index is in range.
 */
#include "platform/io/Recordset.h"

#include "platform/io/WorkbookSql.h"

#include <new>

IMPLEMENT_DYNAMIC(CRecordset, CObject)

void CDBVariant::Clear()
{
    // Only the string kinds own memory through the union; the other kinds hold plain values that
    // need no release.
    if (m_dwType == DBVT_STRING || m_dwType == DBVT_ASTRING)
        delete m_pstring;
    m_dwType = DBVT_NULL;
    // Writing m_dblVal overwrites the union storage that the deleted pointer occupied.
    m_dblVal = 0.0;
}

CRecordset::CRecordset(CDatabase* pDatabase) : m_pDatabase(pDatabase) {}

CRecordset::~CRecordset()
{
    Close();
}

BOOL CRecordset::Open(UINT, LPCTSTR lpszSQL, DWORD)
{
    // A second Open without a Close throws rather than reloading.
    if (m_bOpen)
        ThrowDBException("The record set is already open");
    if (!m_pDatabase || !m_pDatabase->IsOpen())
        ThrowDBException("The record set has no open database");
    // A null statement falls back to GetDefaultSQL, which is empty in this class unless a derived
    // set overrides it.
    const CString sql = lpszSQL ? CString(lpszSQL) : GetDefaultSQL();
    WorkbookSqlStatement statement;
    CString error;
    if (!ParseWorkbookSql(sql, statement, error))
        ThrowDBException(error);
    if (statement.kind != WorkbookSqlStatement::Select)
        ThrowDBException("A record set opens on a selection (SELECT * FROM [sheet$])");

    try
    {
        OpenSelection(sql, statement);
    }
    catch (const std::bad_alloc&)
    {
        // Close discards the fields and rows a failed read may already have filled, so the set is
        // left closed.
        Close();
        ThrowDBException("The worksheet is too large to read");
    }
    return TRUE;
}

void CRecordset::OpenSelection(const CString& sql, const WorkbookSqlStatement& statement)
{
    WorkbookSheet sheet = m_pDatabase->SelectTable(statement.table);
    const int columns = sheet.ColumnCount();
    const bool named = m_pDatabase->FirstRowHasNames();
    // The number of leading rows to drop as headings: 1 when the first row names the columns, else
    // 0.
    size_t first = 0;
    m_fields.assign(static_cast<size_t>(columns), CODBCFieldInfo());
    for (int c = 0; c < columns; ++c)
    {
        CODBCFieldInfo& info = m_fields[static_cast<size_t>(c)];
        if (named && !sheet.rows.empty())
            info.m_strName = sheet.rows[0].At(c).AsText();
        // A blank heading, or no heading row at all, gives the 1-based fallback: headings
        // "Easting", "" and "Northing" name the columns Easting, F2 and Northing.
        if (info.m_strName.IsEmpty())
            info.m_strName.Format("F%d", c + 1);
    }
    if (named)
        first = 1;

    // Up to the last row that holds a cell, empty rows before it being records of empty
    // fields. Only the rows and cells the sheet holds are kept: a cell far down or far to the
    // right costs the records between nothing.
    m_records = std::move(sheet.rows);
    m_records.DropFirst(first);
    // The last held row fixes the count: held rows at 0 and 4, once the headings are dropped, give
    // 5 records, and records 1 to 3 read as empty fields.
    m_recordCount = m_records.Held().empty() ? 0 : static_cast<size_t>(m_records.Held().back().first) + 1;
    std::vector<bool> numbers(static_cast<size_t>(columns), false);
    std::vector<bool> other(static_cast<size_t>(columns), false);
    for (const auto& record : m_records.Held())
    {
        for (const auto& [c, cell] : record.second.Cells())
        {
            // A column turns numeric only if it holds a number and no text. One text cell makes it
            // SQL_VARCHAR, and a column with neither numbers nor text is SQL_VARCHAR too.
            numbers[static_cast<size_t>(c)] = numbers[static_cast<size_t>(c)] || cell.kind == WorkbookCell::Number;
            other[static_cast<size_t>(c)] = other[static_cast<size_t>(c)] || cell.kind == WorkbookCell::Text;
        }
    }
    for (int c = 0; c < columns; ++c)
    {
        const bool numeric = numbers[static_cast<size_t>(c)] && !other[static_cast<size_t>(c)];
        CODBCFieldInfo& info = m_fields[static_cast<size_t>(c)];
        info.m_nSQLType = numeric ? SQL_DOUBLE : SQL_VARCHAR;
        info.m_nPrecision = numeric ? 15 : 255;
    }
    m_strSQL = sql;
    m_strTableName = statement.table;
    m_current = 0;
    m_heldAt = 0;
    // The first record is current as soon as the set opens, so it counts as visited. m_visited
    // restarts here, and Close does not reset it.
    m_visited = m_recordCount == 0 ? 0 : 1;
    m_bOpen = true;
}

void CRecordset::Close()
{
    // The statement, the table name and the visit count stay readable after Close.
    m_bOpen = false;
    m_fields.clear();
    m_records = WorkbookRows();
    m_recordCount = 0;
    m_current = 0;
    m_heldAt = 0;
}

BOOL CRecordset::IsBOF() const
{
    // Only a closed or empty set is at BOF; record 0 of a non-empty set is not.
    return !m_bOpen || m_recordCount == 0;
}

BOOL CRecordset::IsEOF() const
{
    return !m_bOpen || m_current >= m_recordCount;
}

void CRecordset::MoveNext()
{
    if (!m_bOpen)
        ThrowDBException("The record set is not open");
    // Stepping from the last record onto the end is allowed; stepping from the end throws.
    if (m_current >= m_recordCount)
        ThrowDBException("MoveNext past the end of the record set");
    ++m_current;
    const auto& held = m_records.Held();
    // Held row numbers rise from entry to entry, so a one-record step passes at most one held row.
    // With held rows 0 and 4 and the cursor moving from 0 to 1, m_heldAt moves from 0 to 1, onto
    // row 4.
    if (m_heldAt < held.size() && static_cast<size_t>(held[m_heldAt].first) < m_current)
        ++m_heldAt;
    if (m_current < m_recordCount)
        ++m_visited;
}

void CRecordset::MoveNextHeld()
{
    if (!m_bOpen)
        ThrowDBException("The record set is not open");
    if (m_current >= m_recordCount)
        ThrowDBException("MoveNext past the end of the record set");
    const auto& held = m_records.Held();
    // Passes the held rows at or before the cursor, then jumps to the next held row or to the end.
    // With held rows 0 and 4, the cursor goes 0, then 4, then 5, which is the end.
    while (m_heldAt < held.size() && static_cast<size_t>(held[m_heldAt].first) <= m_current)
        ++m_heldAt;
    m_current = m_heldAt < held.size() ? static_cast<size_t>(held[m_heldAt].first) : m_recordCount;
    if (m_current < m_recordCount)
        ++m_visited;
}

void CRecordset::MoveFirst()
{
    if (!m_bOpen)
        ThrowDBException("The record set is not open");
    m_current = 0;
    m_heldAt = 0;
    // A MoveFirst counts as a visit even when record 0 was already current.
    if (m_recordCount > 0)
        ++m_visited;
}

LONG CRecordset::GetRecordCount() const
{
    if (!m_bOpen)
        return 0;
    // With 5 records and the cursor on record 2 this gives 3; at the end it gives all 5.
    const size_t seen = m_current >= m_recordCount ? m_recordCount : m_current + 1;
    return static_cast<LONG>(m_recordCount == 0 ? 0 : seen);
}

short CRecordset::GetODBCFieldCount() const
{
    return static_cast<short>(m_fields.size());
}

void CRecordset::GetODBCFieldInfo(short nIndex, CODBCFieldInfo& fieldinfo) const
{
    if (!m_bOpen)
        ThrowDBException("The record set is not open");
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_fields.size())
        ThrowDBException("Field index out of range");
    fieldinfo = m_fields[static_cast<size_t>(nIndex)];
}

void CRecordset::GetODBCFieldInfo(LPCTSTR lpszName, CODBCFieldInfo& fieldinfo) const
{
    GetODBCFieldInfo(FieldIndex(lpszName), fieldinfo);
}

short CRecordset::FieldIndex(LPCTSTR lpszName) const
{
    if (!m_bOpen)
        ThrowDBException("The record set is not open");
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].m_strName.CompareNoCase(lpszName ? lpszName : "") == 0)
            return static_cast<short>(i);
    CString message;
    message.Format("The record set has no field \"%s\"", lpszName ? lpszName : "");
    ThrowDBException(message);
}

const WorkbookCell& CRecordset::Cell(short nIndex) const
{
    if (!m_bOpen)
        ThrowDBException("The record set is not open");
    if (m_current >= m_recordCount)
        ThrowDBException("There is no current record");
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_fields.size())
        ThrowDBException("Field index out of range");
    // m_current is a record number, not a position in Held, so the rows between held ones read
    // here as empty fields.
    return m_records[m_current].At(nIndex);
}

void CRecordset::GetFieldValue(short nIndex, CString& strValue) const
{
    strValue = Cell(nIndex).AsText();
}

void CRecordset::GetFieldValue(LPCTSTR lpszName, CString& strValue) const
{
    GetFieldValue(FieldIndex(lpszName), strValue);
}

void CRecordset::GetFieldValue(short nIndex, CDBVariant& varValue, short nFieldType) const
{
    const WorkbookCell& cell = Cell(nIndex);
    varValue.Clear();
    // An empty cell leaves the variant DBVT_NULL whatever type is asked for.
    if (cell.kind == WorkbookCell::Empty)
        return;
    // SQL_C_CHAR turns numbers into their text as well. The default type keeps text as text and
    // lets numbers through as doubles.
    if (nFieldType == SQL_C_CHAR || (nFieldType == DEFAULT_FIELD_TYPE && cell.kind == WorkbookCell::Text))
    {
        varValue.m_pstring = new CString(cell.AsText());
        varValue.m_dwType = DBVT_STRING;
        return;
    }
    if (cell.kind == WorkbookCell::Number)
    {
        varValue.m_dblVal = cell.number;
        varValue.m_dwType = DBVT_DOUBLE;
        return;
    }
    // Text asked for as a number: a number when it reads as one, else no value.
    bool ok = false;
    // Surrounding spaces are ignored: " 3.5 " gives 3.5, while "abc" leaves the variant DBVT_NULL.
    const double value = cell.text.ToQString().trimmed().toDouble(&ok);
    if (ok)
    {
        varValue.m_dblVal = value;
        varValue.m_dwType = DBVT_DOUBLE;
    }
}

void CRecordset::GetFieldValue(LPCTSTR lpszName, CDBVariant& varValue, short nFieldType) const
{
    GetFieldValue(FieldIndex(lpszName), varValue, nFieldType);
}
