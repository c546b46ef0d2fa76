// The USBL calibration observation list: columns for the mapped fields, rows read into records
// (blanks inside a number taken out; a row with a cell that is not a number kept, unticked and
// unused, and counted), and a click on a row posting its vessel position.
#include "acoustic/panes/UsblCalibrationListCtrl.h"
#include "acoustic/panes/UsblCalibrationPane.h"
#include "acoustic/panes/UsblCalibrationRows.h"
#include "calibration/UsblCalibration.h"
#include "foundation/ListCtrlImport.h"
#include "platform/core/Exception.h"
#include "platform/ui/HeaderCtrl.h"
#include "testsupport/EventPump.h"
#include "testsupport/RecordingOwner.h"
#include "testsupport/UserInput.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{
// One heading per field, in the order of the record's fields; field i takes label i. The list
// heads its columns with these strings as they stand, so the heading test expects the third mapped
// field of the last definition to read "Usbl\nZ".
const char* const kUsblListLabels[USBL_CALIBRATION_IMPORT_FIELDS] = {
    "Vessel\nEasting", "Vessel\nNorthing", "Gyro\nHeading", "USBL\nX",    "USBL\nY",
    "Usbl\nZ",         "Vessel\nPitch",    "Vessel\nRoll",  "ROV\nEasting", "ROV\nNorthing"};

using UsblListRow = std::vector<CString>;
// Vessel E, N, heading, X, Y, Z, pitch, roll, ROV E, ROV N of one record.
using UsblListRecord = std::array<double, USBL_CALIBRATION_IMPORT_FIELDS>;

// Clears the definition, then adds one field per entry, mapping it to that source column; -1
// leaves the field unmapped, so it gets no list column and stays 0 in every record. A vector of
// nine entries gives only nine fields, which the short-definition test relies on.
void DefineUsblImport(CListCtrlImport& import, const std::vector<int>& columns)
{
    import.RemoveAll();
    for (size_t i = 0; i < columns.size(); ++i)
    {
        import.AddField(i < USBL_CALIBRATION_IMPORT_FIELDS ? kUsblListLabels[i] : "Extra");
        import.SetColumn(static_cast<int>(i), columns[i]);
    }
}

// Packs a record in the same field order as the labels, so a whole record can be compared with one
// array ==.
UsblListRecord UsblListFields(const UsblCalibrationDef& r)
{
    return {r.VesselEasting, r.VesselNorthing, r.Heading, r.X,          r.Y,
            r.Z,             r.Pitch,          r.Roll,    r.FixEasting, r.FixNorthing};
}

CString UsblListHeading(CListCtrl& list, int column)
{
    // The zeroed 64-char buffer gives an empty heading if GetItem fills nothing; cchTextMax tells
    // the header how much it may write.
    char text[64] = {};
    HDITEM item{};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    list.GetHeaderCtrl()->GetItem(column, &item);
    return text;
}

class UsblCalibrationListTest : public ::testing::Test
{
protected:
    // The list is given the recording owner and the calibration before its window is made; clicks
    // later post to this owner, and conversions fill this calibration.
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateOwner(700, 400));
        list.SetData(&owner, &usbl);
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 680, 380), &owner, 1));
    }
    void TearDown() override { list.DestroyWindow(); }

    // Each row is inserted at index r with its first cell, then the rest are set by list column;
    // inserting at an index that is already taken pushes the older rows down.
    void Fill(const std::vector<UsblListRow>& rows)
    {
        for (size_t r = 0; r < rows.size(); ++r)
        {
            const int row = static_cast<int>(r);
            list.InsertItem(row, rows[r][0]);
            for (size_t c = 1; c < rows[r].size(); ++c)
                list.SetItemText(row, static_cast<int>(c), rows[r][c]);
        }
    }

    CRecordingOwner owner;
    CUsblCalibration usbl;
    CUsblCalibrationListCtrl list;
    CListCtrlImport import;
};
} // namespace

TEST_F(UsblCalibrationListTest, RowsBecomeRecordsOfTheMappedFields)
{
    // For example, "3\xA0" "0" reads as 30 and "\t-12 .5" as -12.5; "600OO40", an empty cell,
    // "nan" and "inf" each leave their field 0 and the row unused, while the other cells of that
    // row are still read.
    struct Case
    {
        const char* name;
        // -1 marks a field with no source column.
        std::vector<int> columns; // source column of each of the ten fields
        std::vector<UsblListRow> rows;
        // The count ConvertRows returns: rows with at least one cell that is not a number.
        int unused;
        std::vector<bool> used;
        std::vector<UsblListRecord> records;
    } cases[] = {
        {"easting, northing and X only",
         {0, 1, -1, 4, -1, -1, -1, -1, -1, -1},
         {{"500010", "6000020", "12.5"}, {"500030.25", "6000040", "-3"}},
         0,
         {true, true},
         {{500010, 6000020, 0, 12.5, 0, 0, 0, 0, 0, 0}, {500030.25, 6000040, 0, -3, 0, 0, 0, 0, 0, 0}}},
        {"ROV fields from the last two columns",
         {0, 1, 2, -1, -1, -1, -1, -1, 7, 8},
         {{"500010", "6000020", "45", "500100.5", "6000200.75"}},
         0,
         {true},
         {{500010, 6000020, 45, 0, 0, 0, 0, 0, 500100.5, 6000200.75}}},
        {"every field, blanks inside numbers",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         {{"500 010", " 6 000 020 ", "1 234.5", "\t-12 .5", "3\xA0" "0", "98", "+1.5", "-2e0", "500 100",
           "6000 200"}},
         0,
         {true},
         {{500010, 6000020, 1234.5, -12.5, 30, 98, 1.5, -2, 500100, 6000200}}},
        {"cells that are not numbers",
         {0, 1, -1, 3, -1, -1, -1, -1, -1, -1},
         {{"Easting", "Northing", "X"}, {"500010", "6000020", "12.5"}, {"500030", "600OO40", "4"}, {"500050", "", "7"},
          {"500070", "6000080", "nan"}, {"500090", "6000100", "inf"}},
         5,
         {false, true, false, false, false, false},
         {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
          {500010, 6000020, 0, 12.5, 0, 0, 0, 0, 0, 0},
          {500030, 0, 0, 4, 0, 0, 0, 0, 0, 0},
          {500050, 0, 0, 7, 0, 0, 0, 0, 0, 0},
          {500070, 6000080, 0, 0, 0, 0, 0, 0, 0, 0},
          {500090, 6000100, 0, 0, 0, 0, 0, 0, 0, 0}}},
    };
    // Records of an earlier import go: each conversion starts on an empty array.
    usbl.Add(UsblCalibrationDef{});
    // SetupColumns empties the list, so each case fills it afresh; the record added above must be
    // gone after the first conversion.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DefineUsblImport(import, c.columns);
        list.SetupColumns(import);
        Fill(c.rows);
        EXPECT_EQ(list.ConvertRows(import), c.unused);
        // Every row becomes a record, bad rows included, so the count always matches the rows.
        ASSERT_EQ(usbl.GetSize(), static_cast<INT_PTR>(c.records.size()));
        for (size_t r = 0; r < c.records.size(); ++r)
        {
            const int row = static_cast<int>(r);
            EXPECT_EQ(UsblListFields(usbl[row]), c.records[r]) << "row " << r;
            // A record's Used flag and its row's tick agree: 1 and ticked, or 0 and unticked.
            EXPECT_EQ(usbl[row].Used, c.used[r] ? 1 : 0) << "row " << r;
            EXPECT_EQ(list.GetCheck(row) != FALSE, c.used[r]) << "row " << r;
        }
    }
}

TEST_F(UsblCalibrationListTest, ColumnsAreTheMappedFieldsAndAReconversionUnticksABadRow)
{
    // Four fields unmapped, so six columns, headed in field order with the -1 fields skipped.
    DefineUsblImport(import, {0, 1, -1, 4, 5, -1, -1, -1, 8, 9});
    list.SetupColumns(import);
    ASSERT_EQ(list.GetHeaderCtrl()->GetItemCount(), 6);
    const char* expected[] = {"Vessel\nEasting", "Vessel\nNorthing", "USBL\nX", "USBL\nY", "ROV\nEasting",
                              "ROV\nNorthing"};
    for (int i = 0; i < 6; ++i)
        EXPECT_STREQ(UsblListHeading(list, i), expected[i]) << i;

    Fill({{"1", "2", "3", "4", "5", "6"}});
    EXPECT_EQ(list.ConvertRows(import), 0);
    EXPECT_TRUE(list.GetCheck(0));
    // The user mends nothing but the cell goes bad (an edit, a second import into the same rows).
    list.SetItemText(0, 3, "four");
    // Converting the same rows again reads the bad cell, counts the row as unused and clears its
    // tick.
    EXPECT_EQ(list.ConvertRows(import), 1);
    EXPECT_FALSE(list.GetCheck(0));
    EXPECT_EQ(usbl[0].Used, 0);

    // A new definition empties the list and heads it anew.
    DefineUsblImport(import, {-1, -1, -1, 0, 1, 2, -1, -1, -1, -1});
    // A new definition heads the list anew with only fields 3, 4 and 5, so the third heading is
    // field 5's label.
    list.SetupColumns(import);
    EXPECT_EQ(list.GetItemCount(), 0);
    ASSERT_EQ(list.GetHeaderCtrl()->GetItemCount(), 3);
    EXPECT_STREQ(UsblListHeading(list, 2), "Usbl\nZ");
}

TEST_F(UsblCalibrationListTest, AClickOnARecordPostsItsVesselPosition)
{
    DefineUsblImport(import, {0, 1, -1, 2, -1, -1, -1, -1, -1, -1});
    list.SetupColumns(import);
    Fill({{"500010", "6000020", "1"}, {"500030", "6000040", "2"}});
    ASSERT_EQ(list.ConvertRows(import), 0);

    owner.Clear();
    // A click on row 1; the point posted is that row's vessel easting and northing, 500030 and
    // 6000040.
    UserInput::ClickCell(list, 1, 1);
    PumpFor(10);
    std::vector<POSTED_MESSAGE> posted = owner.Messages();
    ASSERT_EQ(posted.size(), 1u);
    // WPARAM carries the address of the list's own point, so whoever handles the message reads it
    // from the list, not from a copy in the message.
    EXPECT_EQ(posted[0], (POSTED_MESSAGE{"UM_REDRAW_VECTOR_DISPLAY", reinterpret_cast<WPARAM>(&list.GetPoint()), 0}));
    EXPECT_EQ(list.GetPoint().x, 500030.0);
    EXPECT_EQ(list.GetPoint().y, 6000040.0);

    // A row the records do not reach (rows put in after the conversion) posts nothing.
    Fill({{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}});
    // Fill put three rows at indices 0 to 2, so the list holds five rows but only two records; a
    // click on row 3, past them, posts nothing and leaves the last point as it was.
    owner.Clear();
    UserInput::ClickCell(list, 3, 0);
    PumpFor(10);
    EXPECT_TRUE(owner.Messages().empty());
    EXPECT_EQ(list.GetPoint().x, 500030.0);
}

TEST(UsblCalibrationRows, AShortDefinitionRaisesAndEmptyListsGiveNoRecords)
{
    CListCtrlImport import;
    DefineUsblImport(import, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    CUsblCalibration usbl;
    usbl.Add(UsblCalibrationDef{});
    std::vector<bool> used;
    bool raised = false;
    try
    {
        // A definition of nine fields is refused with a CInvalidArgException thrown by pointer,
        // which the catch must Delete.
        ConvertUsblCalibrationRows(usbl, import, 1, [](int, int) { return CString("1"); }, used);
    }
    catch (CException* e)
    {
        raised = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
        e->Delete();
    }
    EXPECT_TRUE(raised);

    DefineUsblImport(import, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    // With zero rows the call returns 0, the record added above is removed and nothing is marked
    // used.
    EXPECT_EQ(ConvertUsblCalibrationRows(usbl, import, 0, [](int, int) { return CString("1"); }, used), 0);
    EXPECT_EQ(usbl.GetSize(), 0);
    EXPECT_TRUE(used.empty());
}

// The pane gives the frame its list, made in the pane and filling it, with the calibration.
TEST(UsblCalibrationPane, HoldsTheListFillingIt)
{
    CRecordingOwner owner;
    ASSERT_TRUE(owner.CreateOwner(700, 500));
    CUsblCalibration usbl;
    CUsblCalibrationPane pane;
    // The pane makes its list and hands it the calibration, so conversions through pane.GetList()
    // fill usbl.
    ASSERT_TRUE(pane.Create(&owner, &usbl));
    pane.ShowPane(TRUE, FALSE, TRUE);
    pane.SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOZORDER);
    PumpFor(20);
    CUsblCalibrationListCtrl& list = pane.GetList();
    ASSERT_NE(list.GetSafeHwnd(), nullptr);
    EXPECT_EQ(list.GetDlgCtrlID(), 1);
    EXPECT_NE(list.GetExtendedStyle() & LVS_EX_CHECKBOXES, 0u);
    CRect client, shown;
    pane.GetClientRect(&client);
    list.GetWindowRect(&shown);
    // The list takes the whole client area of the pane.
    EXPECT_EQ(shown.Width(), client.Width());
    EXPECT_EQ(shown.Height(), client.Height());

    CListCtrlImport import;
    DefineUsblImport(import, {0, 1, -1, -1, -1, -1, -1, -1, -1, -1});
    list.SetupColumns(import);
    list.InsertItem(0, "10");
    list.SetItemText(0, 1, "20");
    EXPECT_EQ(list.ConvertRows(import), 0);
    ASSERT_EQ(usbl.GetSize(), 1);
    EXPECT_EQ(usbl[0].VesselNorthing, 20.0);
    for (int row = 1; row < 6; ++row)
    {
        list.InsertItem(row, "500000.5");
        list.SetItemText(row, 1, row == 3 ? "x" : "6000000.25");
    }
    // Rows 0 to 5 are converted again; only row 3, whose northing is "x", is unused, and the rows
    // after it stay ticked.
    EXPECT_EQ(list.ConvertRows(import), 1);
    EXPECT_FALSE(list.GetCheck(3));
    EXPECT_TRUE(list.GetCheck(5));
    pane.DestroyWindow();
}
