#include "acoustic/panes/GridOnGridRows.h"

#include "acoustic/panes/BoxinRows.h"
#include "calibration/GridOnGrid.h"
#include "foundation/ListCtrlImport.h"

namespace
{
const int kGridOnGridFields = 4;
} // namespace

int ConvertGridOnGridRows(CGridOnGrid& grid, const CListCtrlImport& import, int rowCount,
                          const std::function<CString(int row, int column)>& cell, std::vector<int>& rowPair)
{
    // The list column of each field; -1 for a field not mapped.
    int column[kGridOnGridFields];
    for (int field = 0; field < kGridOnGridFields; ++field)
        column[field] = import.GetListColumn(field);

    const int rows = rowCount > 0 ? rowCount : 0;
    grid.RemoveAll();
    grid.SetSize(0, rows);
    rowPair.assign(static_cast<size_t>(rows), -1);
    int skipped = 0;
    for (int row = 0; row < rows; ++row)
    {
        GridOnGridDef pair{0.0, 0.0, 0.0, 0.0};
        double* target[kGridOnGridFields] = {&pair.EastingA, &pair.NorthingA, &pair.EastingB, &pair.NorthingB};
        bool whole = true;
        // The imported cells read as the Boxin rows' cells do.
        for (int field = 0; field < kGridOnGridFields && whole; ++field)
            if (column[field] >= 0 && !ReadBoxinCell(cell(row, column[field]), *target[field]))
                whole = false;
        // A finite number beyond any grid (1e155) is a damaged cell, not a coordinate: the
        // solve's squares of it would be infinite.
        if (!whole || !CGridOnGrid::IsGridPair(pair))
        {
            ++skipped;
            continue;
        }
        rowPair[static_cast<size_t>(row)] = static_cast<int>(grid.Add(pair));
    }
    return skipped;
}
