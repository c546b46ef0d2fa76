// Imported USBL calibration rows turned into observations. The import's ten fields, in order:
// vessel easting, vessel northing, gyro heading, USBL x, y, z, vessel pitch, vessel roll, ROV
// easting and ROV northing. The list holds only the mapped fields, in that order, so a field's
// list column is the number of mapped fields before it; each row becomes one record. The ROV
// easting and northing are the record's FixEasting and FixNorthing.
#pragma once

#include "platform/core/String.h"

#include <functional>
#include <vector>

class CUsblCalibration;
class CListCtrlImport;

// The fields of a USBL calibration import.
constexpr int USBL_CALIBRATION_IMPORT_FIELDS = 10;

// Empties `usbl`'s records and fills them from `rowCount` rows whose cells `cell(row, column)`
// gives: each mapped cell, every blank taken out ("1 234.5" is 1234.5), into its record field,
// the fields not mapped 0. A row with a mapped cell that is not a finite number is kept but
// not used: its record carries what did read and its used flag clear, and `used[row]` is false
// (a heading row, a typo). Returns how many rows were kept unused. A definition of fewer than
// ten fields raises the invalid-argument exception.
int ConvertUsblCalibrationRows(CUsblCalibration& usbl, const CListCtrlImport& import, int rowCount,
                               const std::function<CString(int row, int column)>& cell, std::vector<bool>& used);

// A cell's text as a number once every blank (space, tab, line break, no-break space) is taken
// out; false for anything else ("", "X", "12O.5", "nan").
bool ReadUsblCalibrationCell(const CString& text, double& value);
