/*
 * Turns imported list rows into a USBL calibration's records, one record per row: each mapped cell
 * is stripped of blanks and read as a number, and a row with any unreadable mapped cell is still
 * kept but marked unused. The caller supplies the cells through a callback and gets back one flag
 * per row and the count of unused rows.
 */
#include "acoustic/panes/UsblCalibrationRows.h"

#include "acoustic/panes/BoxinRows.h"
#include "calibration/UsblCalibration.h"
#include "foundation/ListCtrlImport.h"

#include <string>

namespace
{
bool IsUsblCellBlank(char c)
{
    // 0xA0 is the no-break space some spreadsheets group thousands with.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\xA0';
}
} // namespace

bool ReadUsblCalibrationCell(const CString& text, double& value)
{
    // Blanks are dropped everywhere, not only at the ends, so "1 234.5" is read as "1234.5".
    std::string packed;
    packed.reserve(static_cast<size_t>(text.GetLength()));
    const char* p = text.GetString();
    for (const char* end = p + text.GetLength(); p != end; ++p)
        if (!IsUsblCellBlank(*p))
            packed += *p;
    return ReadBoxinCell(CString(packed), value);
}

int ConvertUsblCalibrationRows(CUsblCalibration& usbl, const CListCtrlImport& import, int rowCount,
                               const std::function<CString(int row, int column)>& cell, std::vector<bool>& used)
{
    // The list column of each field; -1 for a field not mapped.
    int column[USBL_CALIBRATION_IMPORT_FIELDS];
    for (int field = 0; field < USBL_CALIBRATION_IMPORT_FIELDS; ++field)
        column[field] = import.GetListColumn(field);

    usbl.RemoveAll();
    // A negative row count is treated as 0.
    usbl.SetSize(0, rowCount > 0 ? rowCount : 0);
    used.assign(static_cast<size_t>(rowCount > 0 ? rowCount : 0), false);
    int unused = 0;
    for (int row = 0; row < rowCount; ++row)
    {
        // Zeroed, so a field with no mapped column stays 0.
        UsblCalibrationDef record{};
        // Must follow the import's field order.
        double* target[USBL_CALIBRATION_IMPORT_FIELDS] = {
            &record.VesselEasting, &record.VesselNorthing, &record.Heading, &record.X,          &record.Y,
            &record.Z,             &record.Pitch,          &record.Roll,    &record.FixEasting, &record.FixNorthing};
        bool whole = true;
        for (int field = 0; field < USBL_CALIBRATION_IMPORT_FIELDS; ++field)
            if (column[field] >= 0 && !ReadUsblCalibrationCell(cell(row, column[field]), *target[field]))
                whole = false;
        record.Used = whole ? 1 : 0;
        used[static_cast<size_t>(row)] = whole;
        if (!whole)
            ++unused;
        // Added even when incomplete, so record indices match the rows and the used flags.
        usbl.Add(record);
    }
    return unused;
}
