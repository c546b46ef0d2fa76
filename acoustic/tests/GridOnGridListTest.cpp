// The grid-on-grid pair list: rows read into pairs (a row with a mapped cell that is not a
// number, or not one any grid holds, makes no pair but stays in the list and is counted), the
// columns from the import definition, and a clicked row's position in system A or B posted to
// the owner.
#include "acoustic/panes/GridOnGridListCtrl.h"
#include "acoustic/panes/GridOnGridPane.h"
#include "acoustic/panes/GridOnGridRows.h"
#include "calibration/GridOnGrid.h"
#include "foundation/ListCtrlImport.h"
#include "platform/core/Exception.h"
#include "platform/ui/HeaderCtrl.h"
#include "testsupport/EventPump.h"
#include "testsupport/RecordingOwner.h"
#include "testsupport/UserInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
void DefineGridOnGridFields(CListCtrlImport& import, const std::vector<int>& columns)
{
    static const char* const labels[] = {"Easting\n(System A)", "Northing\n(System A)", "Easting\n(System B)",
                                         "Northing\n(System B)", "Extra"};
    import.RemoveAll();
    for (size_t i = 0; i < columns.size(); ++i)
    {
        import.AddField(labels[i]);
        import.SetColumn(static_cast<int>(i), columns[i]);
    }
}

CString GridOnGridHeading(CListCtrl& list, int column)
{
    char text[64] = {};
    HDITEM item{};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    list.GetHeaderCtrl()->GetItem(column, &item);
    return text;
}
} // namespace

TEST(GridOnGridRows, GoodRowsBecomePairsAndRowsThatDoNotReadAreCounted)
{
    CListCtrlImport import;
    DefineGridOnGridFields(import, {0, 1, 2, 3});
    const std::vector<std::vector<CString>> rows = {
        {"Easting", "Northing", "East B", "North B"}, // a heading row left in the file
        {" 1000.5 ", "2000", "1100.25", "+2.1e3"},
        {"1010", "20I0", "1110", "2110"}, // a typo among good cells
        {"1020", "2020", "1120", "2120"},
        {"1030", "2030", "", "2130"},     // an empty cell
        {"1040", "2040", "inf", "2140"}, // not finite
        // Only the first 39 characters of a cell are read.
        {"1050.00000000000000000000000000000000001", "2050", "1150", "2150"},
        {"1060", "1e155", "1160", "2160"},  // finite, but beyond any grid
        {"1070", "2070", "-1.5e10", "2170"}, //
        {"1e10", "2080", "1180", "2180"},   // at the limit: a pair
    };
    const auto cell = [&rows](int row, int column) {
        return rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
    };
    CGridOnGrid grid;
    grid.Add(GridOnGridDef{9, 9, 9, 9}); // pairs of an earlier import go
    std::vector<int> rowPair;
    EXPECT_EQ(ConvertGridOnGridRows(grid, import, static_cast<int>(rows.size()), cell, rowPair), 6);
    EXPECT_EQ(rowPair, (std::vector<int>{-1, 0, -1, 1, -1, -1, 2, -1, -1, 3}));
    ASSERT_EQ(grid.GetSize(), 4);
    EXPECT_EQ(grid[3].EastingA, 1e10);
    EXPECT_EQ(grid[0].EastingA, 1000.5);
    EXPECT_EQ(grid[0].NorthingA, 2000.0);
    EXPECT_EQ(grid[0].EastingB, 1100.25);
    EXPECT_EQ(grid[0].NorthingB, 2100.0);
    EXPECT_EQ(grid[1].EastingA, 1020.0);
    EXPECT_EQ(grid[2].EastingA, 1050.0);

    // Northing A not mapped: list columns 0..2 are easting A, easting B, northing B, and the
    // missing value is 0.
    DefineGridOnGridFields(import, {0, -1, 1, 2});
    const CString mapped[3] = {"7", "8", "9"};
    EXPECT_EQ(ConvertGridOnGridRows(grid, import, 1, [&mapped](int, int column) { return mapped[column]; }, rowPair),
              0);
    ASSERT_EQ(grid.GetSize(), 1);
    EXPECT_EQ(grid[0].EastingA, 7.0);
    EXPECT_EQ(grid[0].NorthingA, 0.0);
    EXPECT_EQ(grid[0].EastingB, 8.0);
    EXPECT_EQ(grid[0].NorthingB, 9.0);
}

TEST(GridOnGridRows, AShortDefinitionRaisesAndLargeListsConvertQuickly)
{
    CListCtrlImport import;
    DefineGridOnGridFields(import, {0, 1, 2});
    CGridOnGrid grid;
    std::vector<int> rowPair;
    bool raised = false;
    try
    {
        ConvertGridOnGridRows(grid, import, 1, [](int, int) { return CString("1"); }, rowPair);
    }
    catch (CException* e)
    {
        raised = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
        e->Delete();
    }
    EXPECT_TRUE(raised);

    DefineGridOnGridFields(import, {0, 1, 2, 3, 4}); // a field beyond the four is not read
    const CString cells[4] = {"500000.25", "6000000.75", "500100.5", "6000100.125"};
    long long asked = 0;
    const auto cell = [&cells, &asked](int, int column) {
        ++asked;
        return cells[column];
    };
    EXPECT_EQ(ConvertGridOnGridRows(grid, import, 100000, cell, rowPair), 0);
    EXPECT_EQ(grid.GetSize(), 100000);
    // Each of the four cells is asked for once, and the pairs' room is taken once for them all.
    EXPECT_EQ(asked, 4LL * 100000);
    EXPECT_EQ(grid.GetAllocSize(), 100000);
}

// The pane's list: headed by the mapped fields' labels; a heading row and a typo stay in the
// list without pairs; a click in a system A column posts the pair's A position, elsewhere its
// B position; a row without a pair posts nothing.
TEST(GridOnGridList, ColumnsRowsAndAClickedPairsPosition)
{
    CRecordingOwner owner;
    ASSERT_TRUE(owner.CreateOwner(600, 400));
    CGridOnGrid grid;
    CGridOnGridPane pane;
    ASSERT_TRUE(pane.Create(&owner, &grid));
    pane.SetWindowPos(nullptr, 0, 0, 580, 380, SWP_NOZORDER);
    CGridOnGridListCtrl& list = pane.GetList();
    ASSERT_NE(list.GetSafeHwnd(), nullptr);
    EXPECT_EQ(list.GetExtendedStyle() & (LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES),
              static_cast<DWORD>(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT));

    CListCtrlImport import;
    DefineGridOnGridFields(import, {3, 2, 1, 0});
    list.SetupColumns(import);
    ASSERT_EQ(list.GetHeaderCtrl()->GetItemCount(), 4);
    EXPECT_EQ(GridOnGridHeading(list, 0), CString("Easting\n(System A)"));
    EXPECT_EQ(GridOnGridHeading(list, 3), CString("Northing\n(System B)"));

    const char* rows[][4] = {{"E", "N", "E", "N"},
                             {"1000", "2000", "1500", "2600"},
                             {"1010", "2O10", "1510", "2610"},
                             {"1020", "2020", "1520", "2620"}};
    for (int r = 0; r < 4; ++r)
    {
        list.InsertItem(r, rows[r][0]);
        for (int c = 1; c < 4; ++c)
            list.SetItemText(r, c, rows[r][c]);
    }
    EXPECT_EQ(list.ConvertRows(import), 2);
    EXPECT_EQ(list.GetItemCount(), 4) << "rows without pairs stay visible";
    ASSERT_EQ(grid.GetSize(), 2);

    struct Click
    {
        int row, column;
        double x, y;
    } clicks[] = {{3, 0, 1020, 2020}, {3, 1, 1020, 2020}, {3, 2, 1520, 2620}, {1, 3, 1500, 2600}};
    for (const Click& c : clicks)
    {
        owner.Clear();
        UserInput::ClickCell(list, c.row, c.column);
        PumpFor(10);
        const std::vector<POSTED_MESSAGE>& posted = owner.Messages();
        ASSERT_FALSE(posted.empty()) << c.row << "," << c.column;
        EXPECT_EQ(posted.back(), (POSTED_MESSAGE{"UM_REDRAW_VECTOR_DISPLAY",
                                                 reinterpret_cast<WPARAM>(&list.GetPoint()), 0}));
        EXPECT_EQ(list.GetPoint().x, c.x) << c.row << "," << c.column;
        EXPECT_EQ(list.GetPoint().y, c.y) << c.row << "," << c.column;
    }
    owner.Clear();
    UserInput::ClickCell(list, 2, 0);
    PumpFor(10);
    EXPECT_TRUE(owner.Messages().empty()) << "a row without a pair shows nothing";

    // With no system A northing the third list column is system B's.
    DefineGridOnGridFields(import, {0, -1, 1, 2});
    list.SetupColumns(import);
    ASSERT_EQ(list.GetHeaderCtrl()->GetItemCount(), 3);
    EXPECT_EQ(GridOnGridHeading(list, 1), CString("Easting\n(System B)"));
    list.InsertItem(0, "5");
    list.SetItemText(0, 1, "6");
    list.SetItemText(0, 2, "7");
    EXPECT_EQ(list.ConvertRows(import), 0);
    owner.Clear();
    UserInput::ClickCell(list, 0, 1);
    PumpFor(10);
    EXPECT_EQ(list.GetPoint().x, 6.0);
    EXPECT_EQ(list.GetPoint().y, 7.0);
    pane.DestroyWindow();
}
