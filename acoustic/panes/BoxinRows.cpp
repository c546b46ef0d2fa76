/*
 * Turns imported list cells into Boxin records. ReadBoxinCell parses one cell in place as a finite
 * number. ConvertBoxinRows first finds the list column of each of the five fields, then sets the
 * offset and depth flags from which fields are mapped, then adds one record per row. A row whose
 * mapped cell fails to read is still added, but it is marked unused, listed as false in `used`,
 * and counted in the return value.
 */
#include "acoustic/panes/BoxinRows.h"

#include "calibration/Boxin.h"
#include "foundation/ListCtrlImport.h"

#include <charconv>
#include <cmath>

namespace
{
// A cell holds at most this many characters of a number.
const int kCellCharacters = 39;
const int kFields = 5;
} // namespace

bool ReadBoxinCell(const CString& text, double& value)
{
    // Read in place: a list of many rows must not cost a copy per cell.
    const char* p = text.GetString();
    // Only the first 39 characters are looked at. A longer text is judged on that prefix alone,
    // and the trimming below then works inside it.
    const char* end = p + (text.GetLength() < kCellCharacters ? text.GetLength() : kCellCharacters);
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (p != end && blank(*p))
        ++p;
    while (end != p && blank(end[-1]))
        --end;
    // std::from_chars does not accept a leading plus sign, so one is stepped over by hand before
    // parsing.
    if (p != end && *p == '+')
        ++p;
    double parsed = 0.0;
    const auto result = std::from_chars(p, end, parsed);
    // The read fails on an all-blank cell, on a parse error, and on leftover characters ("12O.5"
    // stops at the 'O'). It also fails on an infinity or NaN that from_chars itself accepts, such
    // as "inf" or "nan".
    if (p == end || result.ec != std::errc() || result.ptr != end || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

int ConvertBoxinRows(CBoxin& boxin, const CListCtrlImport& import, int rowCount,
                     const std::function<CString(int row, int column)>& cell, std::vector<bool>& used)
{
    // The list column of each field; -1 for a field not mapped.
    int column[kFields];
    for (int field = 0; field < kFields; ++field)
        column[field] = import.GetListColumn(field);
    // Offsets follow the heading field (index 2) being mapped. Depth follows field 3.
    boxin.m_UseOffsets = column[2] >= 0;
    boxin.m_DepthAvailable = column[3] >= 0;
    // m_ComputedDepth is only ever set here, never cleared, so an unmapped depth leaves its
    // earlier value.
    if (boxin.m_DepthAvailable)
        boxin.m_ComputedDepth = true;

    boxin.RemoveAll();
    boxin.SetSize(0, rowCount > 0 ? rowCount : 0);
    // A negative row count is treated as zero for both the array and `used`.
    used.assign(static_cast<size_t>(rowCount > 0 ? rowCount : 0), false);
    int unused = 0;
    for (int row = 0; row < rowCount; ++row)
    {
        BoxinDef record{};
        double* target[kFields] = {&record.VesselEasting, &record.VesselNorthing, &record.Heading, &record.Depth,
                                   &record.ObservedValue};
        bool whole = true;
        for (int field = 0; field < kFields; ++field)
            if (column[field] >= 0 && !ReadBoxinCell(cell(row, column[field]), *target[field]))
                whole = false;
        record.Used = whole ? 1 : 0;
        used[static_cast<size_t>(row)] = whole;
        if (!whole)
            ++unused;
        boxin.Add(record);
    }
    return unused;
}
