// Imported grid-on-grid rows turned into point pairs: the list's columns hold the definition's
// mapped fields in field order (easting A, northing A, easting B, northing B).
#pragma once

#include "platform/core/String.h"

#include <functional>
#include <vector>

class CGridOnGrid;
class CListCtrlImport;

// Empties `grid` and appends one pair per row of the `rowCount` rows whose cells
// `cell(row, column)` gives; a field not mapped is 0. A cell is read from its first 39
// characters, trimmed. A row with a mapped cell that is not a finite number (a heading row, a
// typo), or not one within CGridOnGrid::kFarthest (1e155), makes no pair: a pair at 0 would drag
// the fit, and one beyond any grid would make the solution infinite. `rowPair[row]` is the index of the
// row's pair, -1 for none. Returns how many rows made no pair. A definition of fewer than four
// fields raises the invalid-argument exception.
int ConvertGridOnGridRows(CGridOnGrid& grid, const CListCtrlImport& import, int rowCount,
                          const std::function<CString(int row, int column)>& cell, std::vector<int>& rowPair);
