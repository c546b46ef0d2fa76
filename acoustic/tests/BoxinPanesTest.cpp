// The Boxin observation rows and residual histogram: rows read into records (a row with a cell
// that is not a number kept, unticked and unused), the heading and depth flags from the
// columns mapped, and the histogram's range, bin width and counts, bounded for any residuals.
#include "acoustic/panes/BoxinHistogramBins.h"
#include "acoustic/panes/BoxinHistogramPane.h"
#include "acoustic/panes/BoxinListCtrl.h"
#include "acoustic/panes/HistogramView.h"
#include "acoustic/panes/BoxinRows.h"
#include "calibration/Boxin.h"
#include "foundation/ListCtrlImport.h"
#include "platform/core/Exception.h"
#include "testsupport/EventPump.h"
#include "testsupport/RecordingOwner.h"
#include "testsupport/UserInput.h"
#include "foundation/WindowMessages.h"
#include "platform/ui/HeaderCtrl.h"

#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#ifndef SUITE_VISUAL_DIR
// Where the histogram test saves its screenshot unless the build defines another directory; a
// relative path lands under the working directory.
#define SUITE_VISUAL_DIR "visual/acoustic"
#endif

namespace
{
// Clears the import definition and adds one field for each entry, giving field i the column value
// columns[i]; negative values leave a field unmapped, and the tests' comments show the mapped
// fields landing on consecutive list columns in field order (easting, northing, gyro, depth,
// range).
void Define(CListCtrlImport& import, std::vector<int> columns)
{
    import.RemoveAll();
    for (size_t i = 0; i < columns.size(); ++i)
    {
        import.AddField("Field");
        import.SetColumn(static_cast<int>(i), columns[i]);
    }
}
} // namespace

TEST(BoxinHistogram, RangeWidthAndBinsFollowTheResiduals)
{
    const double inf = std::numeric_limits<double>::infinity();
    // NaN and infinity are used both as limits and as residuals, to show neither is counted or
    // widens the range.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double min, max;
        std::vector<double> residuals;
        double xMin, xMax, width;
        int bins;
        std::vector<double> counts; // of the first bins
        // The largest count, but never below 1, as the cases with no residuals show.
        double yMax;
    } cases[] = {
        {-4, 5, {-4, -4, 0, 0.5, 5}, -5, 5, 1, 11, {0, 2, 0, 0, 0, 2, 0, 0, 0, 0, 1}, 2},
        {-60, 20, {-60, -55, 19}, -60, 20, 10, 9, {2, 0, 0, 0, 0, 0, 0, 1, 0}, 2},
        {0, 0, {0, 0, 0}, 0, 1, 1, 2, {3, 0}, 3},
        {0, 0, {}, 0, 1, 1, 2, {0, 0}, 1},
        // A span of 60: ten wide; of 50: one wide.
        {-30, 30, {29}, -30, 30, 10, 7, {0, 0, 0, 0, 0, 1, 0}, 1},
        {-25, 25, {}, -25, 25, 1, 51, {}, 1},
        // Beyond 100 bins the width steps along 1-2-5.
        {-1000, 1000, {-1000, 999}, -1000, 1000, 50, 41, {1}, 1},
        {-1e9, 1e9, {-1e9, 0, 1e9, nan, inf}, -1e9, 1e9, 5e7, 41, {1}, 1},
        // Limits that are not numbers: the smallest histogram, nothing counted from them.
        {nan, inf, {nan, 0.5}, 0, 1, 1, 2, {1, 0}, 1},
    };
    for (const Case& c : cases)
    {
        // Labels any failure with the case's limits, since the loop otherwise gives no case
        // number.
        SCOPED_TRACE(testing::Message() << c.min << " .. " << c.max);
        const BOXIN_HISTOGRAM h = BinResiduals(c.min, c.max, c.residuals);
        EXPECT_EQ(h.xMin, c.xMin);
        EXPECT_EQ(h.xMax, c.xMax);
        EXPECT_EQ(h.width, c.width);
        // ASSERT rather than EXPECT, so the index of the last bin used below stays in range when
        // the count is wrong.
        ASSERT_EQ(h.points.GetSize(), c.bins);
        EXPECT_LE(h.points.GetSize(), BOXIN_HISTOGRAM_MAX_BINS);
        EXPECT_EQ(h.points[0].x, c.xMin);
        // Bin x values step from xMin by the width; for example, -1000 + 40 * 50 = 1000 puts the
        // last bin on xMax.
        EXPECT_EQ(h.points[c.bins - 1].x, c.xMin + (c.bins - 1) * c.width);
        for (size_t i = 0; i < c.counts.size(); ++i)
            EXPECT_EQ(h.points[static_cast<int>(i)].y, c.counts[i]) << "bin " << i;
        EXPECT_EQ(h.yMax, c.yMax);
    }
}

// ConvertBoxinRows turns every row into a record, ticks the rows whose mapped cells all read as
// numbers, and returns how many rows did not read. Here 7 rows with 3 read give 4.
TEST(BoxinRows, RowsBecomeRecordsAndBadCellsAreKeptUnused)
{
    // Easting, northing, depth and range mapped (no gyro): list columns 0 to 3.
    CListCtrlImport import;
    // Gyro unmapped (-1). The numbers 4 and 6 are not the list columns read, which are 2 and 3.
    Define(import, {0, 1, -1, 4, 6});
    const std::vector<std::vector<CString>> rows = {
        {"Easting", "Northing", "Depth", "Range"}, // a heading row left in the file
        {" 500100.5 ", "6000000", "98.5", "120.25"},
        {"500000", "600O100", "98", "130"}, // a typo
        {"499900", "6000000", "99", "+1.25e2"},
        {"500000", "5999900", "", "110"},
        {"500000", "5999900", "97", "nan"},
        // Only the first 39 characters of a cell are read.
        {"500000.00000000000000000000000000000000001", "5999900", "97", "110"},
    };
    // The converter pulls each cell through this callable by row and list column, so no list
    // control is needed.
    const auto cell = [&rows](int row, int column) { return rows[static_cast<size_t>(row)][static_cast<size_t>(column)]; };
    CBoxin boxin;
    boxin.m_UseOffsets = true;
    // Set opposite to what the converter should leave, so the checks below show that it writes
    // both flags.
    boxin.m_ComputedDepth = false;
    std::vector<bool> used;
    EXPECT_EQ(ConvertBoxinRows(boxin, import, static_cast<int>(rows.size()), cell, used), 4);
    EXPECT_EQ(used, (std::vector<bool>{false, true, false, true, false, false, true}));
    // Rows that fail still get a record, unticked, so records and rows keep the same index.
    ASSERT_EQ(boxin.GetSize(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(boxin[i].Used, used[static_cast<size_t>(i)] ? 1 : 0) << i;
    EXPECT_EQ(boxin[1].VesselEasting, 500100.5);
    EXPECT_EQ(boxin[1].VesselNorthing, 6000000.0);
    EXPECT_EQ(boxin[1].Depth, 98.5);
    EXPECT_EQ(boxin[1].ObservedValue, 120.25);
    // With no gyro column the heading reads as zero.
    EXPECT_EQ(boxin[1].Heading, 0.0);
    // The leading plus sign and the exponent are accepted.
    EXPECT_EQ(boxin[3].ObservedValue, 125.0);
    EXPECT_EQ(boxin[6].VesselEasting, 500000.0);
    EXPECT_EQ(boxin[0].VesselEasting, 0.0) << "nothing read from a heading";
    EXPECT_FALSE(boxin.m_UseOffsets) << "no gyro column";
    EXPECT_TRUE(boxin.m_DepthAvailable);
    EXPECT_TRUE(boxin.m_ComputedDepth);

    // The gyro mapped, the depth not: list columns 0 to 3 are easting, northing, gyro, range.
    Define(import, {0, 1, 2, -3, 3});
    const std::vector<std::vector<CString>> withGyro = {{"1", "2", "45.5", "100"}};
    // A single row whose cells all read, so the call returns 0.
    EXPECT_EQ(ConvertBoxinRows(boxin, import, 1,
                               [&withGyro](int, int column) { return withGyro[0][static_cast<size_t>(column)]; },
                               used),
              0);
    EXPECT_EQ(boxin[0].Heading, 45.5);
    EXPECT_EQ(boxin[0].ObservedValue, 100.0);
    EXPECT_TRUE(boxin.m_UseOffsets);
    EXPECT_FALSE(boxin.m_DepthAvailable);
    // With depth unmapped only m_DepthAvailable is cleared; m_ComputedDepth keeps the true set by
    // the first call.
    EXPECT_TRUE(boxin.m_ComputedDepth) << "left as it was";
}

// Fewer than five fields is refused with CInvalidArgException, thrown by pointer in the MFC style.
TEST(BoxinRows, AShortDefinitionRaisesAndLargeListsConvertQuickly)
{
    CListCtrlImport import;
    Define(import, {0, 1, 2, 3});
    CBoxin boxin;
    std::vector<bool> used;
    bool raised = false;
    try
    {
        ConvertBoxinRows(boxin, import, 1, [](int, int) { return CString("1"); }, used);
    }
    catch (CException* e)
    {
        raised = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
        // An exception thrown by pointer is freed by the handler that catches it.
        e->Delete();
    }
    EXPECT_TRUE(raised);

    // All five fields are mapped, to list columns 0 to 4.
    Define(import, {0, 1, 2, 3, 4});
    const CString cells[5] = {"500000.25", "6000000.75", "123.4", "98.0", "150.125"};
    // Counts every cell request across the 100000 rows.
    long long asked = 0;
    const auto cell = [&cells, &asked](int, int column) {
        ++asked;
        return cells[column];
    };
    EXPECT_EQ(ConvertBoxinRows(boxin, import, 100000, cell, used), 0);
    EXPECT_EQ(boxin.GetSize(), 100000);
    // Each cell is asked for once, and the records' room is taken once for them all.
    EXPECT_EQ(asked, 5LL * 100000);
    // Allocation equal to size shows no spare room left beyond the records.
    EXPECT_EQ(boxin.GetAllocSize(), 100000);
}

// Y steps grow with the largest count: up to 100 the minor step is 1 and the major 1 or 10, and at
// 101 they become 10 and 50. X steps are chosen from the selector value as the table gives.
TEST(HistogramView, StepsFollowTheSelectorAndTheLargestCount)
{
    struct Case
    {
        bool x;       // the X axis by the selector, else the Y axis by the Y maximum
        double value; // selector or Y maximum
        double minor, major;
    } cases[] = {
        {false, 10.0, 1.0, 1.0}, {false, 100.0, 1.0, 10.0}, {false, 101.0, 10.0, 50.0}, {false, 1.0, 1.0, 1.0},
        {true, 1.0, 10.0, 10.0},  {true, 0.5, 1.0, 1.0},     {true, 10.0, 10.0, 10.0},  {true, 5e7, 5e7, 5e7},
    };
    for (const Case& c : cases)
    {
        // Zeroed so that a step the call leaves unset shows as a mismatch.
        double minor = 0.0, major = 0.0;
        if (c.x)
            CHistogramView::XSteps(c.value, &minor, &major);
        else
            CHistogramView::YSteps(c.value, &minor, &major);
        EXPECT_EQ(minor, c.minor) << (c.x ? "x " : "y ") << c.value;
        EXPECT_EQ(major, c.major) << (c.x ? "x " : "y ") << c.value;
    }
    // A view never given a histogram spans -5 to 5, with a Y maximum of 1 and a unit X step.
    CHistogramView defaults;
    EXPECT_EQ(defaults.m_XMinimum, -5.0);
    EXPECT_EQ(defaults.m_XMaximum, 5.0);
    EXPECT_EQ(defaults.m_YMaximum, 1.0);
    EXPECT_EQ(defaults.m_XStep, 1.0);
}

// The pane bins every record's residual into its view; the view draws the bars in the
// series colour on white.
TEST(HistogramView, ThePaneFillsTheViewAndTheViewDrawsTheBars)
{
    CBoxin boxin;
    // Expected bins with the limits -5 to 5: -3.2 goes to 1, -0.4 to 4, 0.2 and 0.7 to 5, 1.1 to 6
    // and 4.9 to 9. The 1e9 residual is unticked and far beyond the limits, and no expected count
    // includes it.
    const double residuals[] = {-3.2, -0.4, 0.2, 0.7, 1.1, 4.9, 1e9};
    for (double r : residuals)
    {
        BoxinDef record{};
        record.RangeError = r;
        record.Used = r < 100.0 ? 1 : 0;
        boxin.Add(record);
    }
    // The pane takes the histogram limits from these fields, here the same -4 and 5 as the first
    // BinResiduals case, hence the -5 to 5 range.
    boxin.m_MinResidual = -4.0;
    boxin.m_MaxResidual = 5.0;
    boxin.m_Converged = 1;
    CBoxinHistogramPane pane;
    pane.m_pBoxin = &boxin;
    // Reads through m_pBoxin, so the pointer must be set first.
    pane.UpdateHistogram();
    CHistogramView& view = pane.GetView();
    EXPECT_EQ(view.m_XMinimum, -5.0);
    EXPECT_EQ(view.m_XMaximum, 5.0);
    EXPECT_EQ(view.m_XStep, 1.0);
    EXPECT_EQ(view.m_YMaximum, 2.0);
    ASSERT_EQ(view.m_Points.GetSize(), 11);
    EXPECT_EQ(view.m_Points[5].y, 2.0); // 0.2 and 0.7
    EXPECT_EQ(view.m_Points[1].y, 1.0); // -3.2
    EXPECT_EQ(view.m_Points[4].y, 1.0); // -0.4, truncated towards zero from -5

    CRecordingOwner owner;
    // The view is created as a child of this recording owner, so the owner must exist first.
    ASSERT_TRUE(owner.CreateOwner(500, 400));
    ASSERT_TRUE(view.Create(&owner));
    view.MoveWindow(0, 0, 400, 300);
    view.Invalidate();
    // Runs pending events so the invalidated view has painted before it is grabbed.
    PumpFor(20);
    const QImage shown = view.GetWidget()->grab().toImage();
    QDir().mkpath(SUITE_VISUAL_DIR);
    shown.save(QString(SUITE_VISUAL_DIR) + "/boxin-histogram.png");
    int white = 0, bars = 0, lower = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
        {
            // Alpha is masked off, so pixels are compared by colour alone.
            const QRgb p = shown.pixel(x, y) & 0xFFFFFF;
            white += p == 0xFFFFFF;
            // Cyan is the series colour the bars are drawn in.
            const bool bar = p == (qRgb(0, 255, 255) & 0xFFFFFF);
            bars += bar;
            // Counts the bar pixels below the middle of the image.
            lower += bar && y > shown.height() / 2;
        }
    EXPECT_GT(white, shown.width() * shown.height() / 3) << "white background";
    EXPECT_GT(bars, 200) << "the bars in the series colour";
    // More than two thirds of the bar pixels must lie in the lower half, because the bars rise
    // from the X axis at the bottom.
    EXPECT_GT(lower, bars * 2 / 3) << "the bars stand on the X axis below";
    view.DestroyWindow();
}

// The list: columns for the mapped fields with the observation headed by its unit; rows that do
// not read unticked; a click on a row posts its vessel position to the owner.
TEST(BoxinList, ColumnsChecksAndAClickedRowsPosition)
{
    CRecordingOwner owner;
    ASSERT_TRUE(owner.CreateOwner(600, 400));
    CBoxin boxin;
    CBoxinListCtrl list;
    // Given before Create: the owner receives the click's message, and the Boxin receives the
    // records ConvertRows makes.
    list.SetData(&owner, &boxin);
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 580, 380), &owner, 1));
    CListCtrlImport import;
    // Gyro and depth are unmapped, so the list shows three columns: easting, northing and range.
    Define(import, {0, 1, -1, -2, 2});
    const char* labels[] = {"Vessel\nEasting", "Vessel\nNorthing", "Gyro\nHeading", "Water\nDepth", "Observed\nRange"};
    // The easting and northing headings come from these labels. The observation's heading comes
    // from the range mode and the two-way flag instead, as the cases below show.
    for (int i = 0; i < 5; ++i)
        import.ElementAt(i).FieldName = labels[i];

    struct Heading
    {
        int mode;
        bool twoWay;
        const char* text;
    } headings[] = {{0, true, "Range\nMetres"},
                    {1, false, "One-Way\nSeconds"},
                    {1, true, "Two-Way\nSeconds"},
                    {2, false, "One-Way\nMilliseconds"},
                    {2, true, "Two-Way\nMilliseconds"}};
    for (const Heading& h : headings)
    {
        boxin.m_RangeMode = h.mode;
        boxin.m_TwoWayTravelTime = h.twoWay;
        list.SetupColumns(import);
        ASSERT_EQ(list.GetHeaderCtrl()->GetItemCount(), 3);
        // Zeroed and sized so the header writes a terminated string within the buffer.
        char text[64] = {};
        HDITEM item{};
        item.mask = HDI_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        list.GetHeaderCtrl()->GetItem(0, &item);
        EXPECT_STREQ(text, "Vessel\nEasting");
        list.GetHeaderCtrl()->GetItem(2, &item);
        EXPECT_STREQ(text, h.text);
    }

    // Row 0 is a heading and row 2 holds a letter O, so only row 1 reads.
    const char* rows[][3] = {{"E", "N", "R"}, {"500010", "6000020", "101.5"}, {"500030", "6000040", "1O2"}};
    for (int r = 0; r < 3; ++r)
    {
        list.InsertItem(r, rows[r][0]);
        for (int c = 1; c < 3; ++c)
            list.SetItemText(r, c, rows[r][c]);
    }
    // Returns the 2 rows that did not read; each row's tick follows whether it was used.
    EXPECT_EQ(list.ConvertRows(import), 2);
    EXPECT_FALSE(list.GetCheck(0));
    EXPECT_TRUE(list.GetCheck(1));
    EXPECT_FALSE(list.GetCheck(2));
    ASSERT_EQ(boxin.GetSize(), 3);
    EXPECT_EQ(boxin[1].ObservedValue, 101.5);

    // Drops earlier messages so that only those from the click remain.
    owner.Clear();
    // Row 2 did not read, yet clicking it still posts its position.
    UserInput::ClickCell(list, 2, 1);
    PumpFor(10);
    const std::vector<POSTED_MESSAGE>& posted = owner.Messages();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back().name, "UM_REDRAW_VECTOR_DISPLAY");
    // wParam points at the list's own point, so the owner reads the position from the list.
    EXPECT_EQ(posted.back().wParam, reinterpret_cast<WPARAM>(&list.GetPoint()));
    EXPECT_EQ(list.GetPoint().x, 500030.0);
    EXPECT_EQ(list.GetPoint().y, 6000040.0);
    list.DestroyWindow();
}
