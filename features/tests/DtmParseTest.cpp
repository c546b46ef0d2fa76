// How XYZ sources are read: numbers exactly as the standard conversion gives them, lines in
// pieces of at most 1023 characters, every point of a file that spans many buffer fills, and
// the points the extent pass keeps for the grid pass.
#include "features/Dtm.h"
#include "features/DtmPoints.h"
#include "features/LoadDtmThread.h"
#include "features/tests/FeatureTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utime.h>
#include <vector>

using namespace featuretest;

namespace
{
// `value` written in one of the first `forms` (at most 8) of the forms a source may hold, as
// `random` picks: fixed, exponent, a plus sign, a hundredth exponent, shortest, every digit, more
// digits than a double holds, and leading zeros.
QByteArray NumberInSomeForm(std::mt19937& random, double value, unsigned forms)
{
    char text[96];
    switch (random() % forms)
    {
    case 0:
        std::snprintf(text, sizeof(text), "%.2f", value);
        break;
    case 1:
        std::snprintf(text, sizeof(text), "%.6e", value);
        break;
    case 2:
        std::snprintf(text, sizeof(text), "+%.3f", value);
        break;
    case 3:
        std::snprintf(text, sizeof(text), "%.0fE-2", value * 100.0);
        break;
    case 4:
        std::snprintf(text, sizeof(text), "%g", value);
        break;
    case 5:
        std::snprintf(text, sizeof(text), "%.17g", value);
        break;
    case 6:
        // More digits than a double holds, and than a quick reading takes.
        std::snprintf(text, sizeof(text), "%.4f00000000000000000001", value);
        break;
    default:
        std::snprintf(text, sizeof(text), "000%.3f", value);
        break;
    }
    return QByteArray(text);
}

struct Progress
{
    std::atomic<int64_t> total{0};
    std::atomic<int64_t> done{0};
};

// Runs the extent pass and the grid pass on the calling thread, as the loader's thread would,
// reading the sources in `ranges` (CLoadDtmThread::m_nRanges).
void Build(CDtm& dtm, Progress* extent = nullptr, Progress* grid = nullptr, int ranges = 0)
{
    dtm.Unload();
    CLoadDtmThread first;
    first.m_pDtm = &dtm;
    first.m_nRanges = ranges;
    if (extent)
    {
        first.m_pBytesTotal = &extent->total;
        first.m_pBytesDone = &extent->done;
    }
    first.ComputeExtents();
    CLoadDtmThread second;
    second.m_pDtm = &dtm;
    second.m_nRanges = ranges;
    if (grid)
    {
        second.m_pBytesTotal = &grid->total;
        second.m_pBytesDone = &grid->done;
    }
    second.MakeGrid();
}

int32_t CellAt(CDtm& dtm, double e, double n)
{
    const int32_t index = dtm.GetCellIndex(e, n);
    return index < 0 || !dtm.m_pCells ? -1 : dtm.m_pCells[index];
}

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof(double)) == 0;
}

QByteArray Blanks(int count)
{
    return QByteArray(count, ' ');
}
} // namespace

TEST(DtmParse, NumbersReadExactlyAsTheStandardConversion)
{
    // Random decimal texts of every length around the limits of a quick reading (19 digits,
    // 2^53), with and without exponents: each must come out bit for bit as from_chars reads it.
    std::mt19937_64 random(20240611);
    auto digits = [&random](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += static_cast<char>('0' + random() % 10);
        return text;
    };
    std::vector<std::string> tokens = {"9007199254740992",
                                       "9007199254740993",
                                       "-9007199254740993",
                                       "0.1",
                                       "-0",
                                       "-0.0",
                                       "5.",
                                       ".5",
                                       "-.5",
                                       "1234567890123456789",
                                       "12345678901234567890",
                                       "0.30000000000000004",
                                       "00000000000000000000001.5",
                                       "0.0000000000000000000001",
                                       "0.00000000000000000000001",
                                       "450000.00",
                                       "6209995.00",
                                       "36.881"};
    for (int i = 0; i < 20000; ++i)
    {
        std::string token = (random() % 3 == 0) ? "-" : "";
        const int whole = static_cast<int>(random() % 22);
        token += digits(whole);
        if (whole == 0 || random() % 2)
            token += "." + digits(static_cast<int>(random() % 26) + (whole == 0 ? 1 : 0));
        if (random() % 5 == 0)
            token += std::string(random() % 2 ? "e" : "E") + (random() % 2 ? "-" : "") +
                     std::to_string(random() % 200);
        tokens.push_back(token);
    }
    for (size_t i = 0; i + 2 < tokens.size(); i += 3)
    {
        const std::string line = tokens[i] + " " + tokens[i + 1] + ",\t" + tokens[i + 2] + "\r\n";
        double expected[3];
        for (int k = 0; k < 3; ++k)
        {
            const std::string& token = tokens[i + k];
            const auto result = std::from_chars(token.data(), token.data() + token.size(), expected[k]);
            ASSERT_TRUE(result.ec == std::errc() && result.ptr == token.data() + token.size()) << token;
        }
        double e = 0, n = 0, d = 0;
        ASSERT_TRUE(ParseXyzLine(line.c_str(), e, n, d)) << line;
        EXPECT_TRUE(SameBits(e, expected[0])) << line;
        EXPECT_TRUE(SameBits(n, expected[1])) << line;
        EXPECT_TRUE(SameBits(d, expected[2])) << line;
    }
}

TEST(DtmParse, LineFormsAQuickReadingCouldMisjudge)
{
    struct Case
    {
        const char* line;
        bool ok;
        double e, n, d;
    } cases[] = {
        {".5 -.5 5.", true, 0.5, -0.5, 5},
        // A second point ends the first number and begins the next.
        {"1.2.3 4", true, 1.2, 0.3, 4},
        {"1e3 2E-1 +3e+0", true, 1000, 0.2, 3},
        {"\t\v\f1\r2\r3", true, 1, 2, 3},
        {"1 2 3", true, 1, 2, 3},
        {"1 2 3 4 5", true, 1, 2, 3},
        {"1 2 3abc", true, 1, 2, 3},
        {"7x 1 2", false, 0, 0, 0},
        {"1e5x 2 3", false, 0, 0, 0},
        {"1 - 2 3", false, 0, 0, 0},
        {". 1 2 3", false, 0, 0, 0},
        {"1 2 ,, ", false, 0, 0, 0},
        {"1 2", false, 0, 0, 0},
        {"", false, 0, 0, 0},
        {" \r\n", false, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        double e = 0, n = 0, d = 0;
        EXPECT_EQ(ParseXyzLine(c.line, e, n, d), c.ok) << c.line;
        if (c.ok)
        {
            EXPECT_EQ(e, c.e) << c.line;
            EXPECT_EQ(n, c.n) << c.line;
            EXPECT_EQ(d, c.d) << c.line;
        }
    }
    double e = 1, n = 1, d = 1;
    ASSERT_TRUE(ParseXyzLine("-0 -0.0 0", e, n, d));
    EXPECT_TRUE(std::signbit(e) && std::signbit(n) && !std::signbit(d));
}

TEST(DtmParse, SourceFormsGridEveryPoint)
{
    // Each source holds the corners (0,0,1.5) (10,0,2.5) (0,10,3.5) (10,10,4.5) among other
    // lines; the grid must be 2 x 2 at 10 m with exactly those depths.
    const QByteArray pieceEnd = Blanks(1023 - 7);
    static const char withNul[] = "0 0 1.5\n10 0 2.5\n10 0\0 9.5\n0 10 3.5\n10 10 4.5\n";
    struct Case
    {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"plain", "0 0 1.5\n10 0 2.5\n0 10 3.5\n10 10 4.5\n"},
        {"CR LF and no final newline", "0 0 1.5\r\n10 0 2.5\r\n0 10 3.5\r\n10 10 4.5"},
        {"no final newline after a blank", "0 0 1.5\n10 0 2.5\n0 10 3.5\n10 10 4.5 "},
        {"exponents and plus signs", "0e0 0E+0 15e-1\n1e1 +0 2.5E0\n+0 1.0e+1 +3.5\n10 1e1 0.45e1\n"},
        {"hexadecimal", "0x0 0 1.5\n0xA 0 2.5\n0 0xa 3.5\n0XA 0xA 4.5\n"},
        {"header, blank lines, two numbers, remarks",
         "Easting,Northing,Depth\n\n0,0,1.5\n10\t0\t2.5\n5 5\n \t\r\n0, 10, 3.5, remark\n10,,10,,4.5\n"},
        {"a NUL ends its line", QByteArray(withNul, sizeof(withNul) - 1)},
        // A line of more than 1023 characters goes on as a line of its own.
        {"a long line's second piece",
         "0 0 1.5" + pieceEnd + "10 0 2.5\n0 10 3.5" + Blanks(2000) + "\n10 10 4.5\n"},
        // The first piece ends inside "9.5": it reads 9, and the rest (".5") is no point.
        {"a piece ends inside a number",
         "0 0 1.5\n10 0 2.5\n0 10 3.5\n10 10 4.5\n" + Blanks(1023 - 7) + "10 10 9.5\n"},
        {"a piece ends after two numbers",
         "0 0 1.5\n10 0 2.5\n0 10 3.5\n10 10 4.5\n" + Blanks(1019) + "10 0 9.5\n"},
    };
    for (const Case& c : cases)
    {
        WriteBytes("C:\\Parse\\corners.xyz", c.text);
        CDtm dtm;
        dtm.m_FileName[0] = "C:\\Parse\\corners.xyz";
        Build(dtm);
        ASSERT_NE(dtm.m_pCells, nullptr) << c.name;
        EXPECT_EQ(dtm.m_Header.CellSize, 10.0) << c.name;
        EXPECT_EQ(dtm.m_Header.Columns, 2) << c.name;
        EXPECT_EQ(dtm.m_Header.Rows, 2) << c.name;
        const bool splitNumber = std::strcmp(c.name, "a piece ends inside a number") == 0;
        EXPECT_EQ(CellAt(dtm, 0, 0), 150) << c.name;
        EXPECT_EQ(CellAt(dtm, 10, 0), 250) << c.name;
        EXPECT_EQ(CellAt(dtm, 0, 10), 350) << c.name;
        EXPECT_EQ(CellAt(dtm, 10, 10), splitNumber ? 900 : 450) << c.name;
    }
}

TEST(DtmParse, LargeSourcesKeepEveryPointAcrossBufferFills)
{
    // A 300 x 200 grid written north to south in mixed forms, with noise lines and long blank
    // lines that move the line starts across the reader's buffer ends; more than 2 MB.
    const int columns = 300, rows = 200;
    std::mt19937 random(7);
    auto depthOf = [](int c, int r) { return 1.0 + ((c * 7 + r * 13) % 400) * 0.25; };
    auto number = [&random](double value) { return NumberInSomeForm(random, value, 5); };
    const char* separators[] = {" ", ",", "\t", ", ", "  ", " ,"};
    const char* noise[] = {"\n", "Easting Northing Depth\n", "12 34\n", "  \r\n", "#,remark,\n"};
    QByteArray text;
    for (int r = rows - 1; r >= 0; --r)
    {
        for (int c = 0; c < columns; ++c)
        {
            const int kind = static_cast<int>(random() % 40);
            if (kind == 0)
                text += noise[random() % 5];
            else if (kind == 1)
                text += Blanks(900 + static_cast<int>(random() % 400)) + "\n";
            text += number(1000.0 + 5 * c) + separators[random() % 6] + number(2000.0 + 5 * r) +
                    separators[random() % 6] + number(depthOf(c, r));
            text += (random() % 2) ? "\r\n" : "\n";
        }
    }
    text.chop(1); // no final newline
    ASSERT_GT(text.size(), 2 << 20);
    WriteBytes("C:\\Parse\\large.xyz", text);

    CDtm dtm;
    dtm.m_FileName[0] = "C:\\Parse\\large.xyz";
    Progress extent, grid;
    Build(dtm, &extent, &grid);
    ASSERT_NE(dtm.m_pCells, nullptr);
    EXPECT_EQ(dtm.m_Header.CellSize, 5.0);
    EXPECT_EQ(dtm.m_Header.Columns, columns);
    EXPECT_EQ(dtm.m_Header.Rows, rows);
    EXPECT_EQ(dtm.m_Header.Extent[0][0], 1000.0);
    EXPECT_EQ(dtm.m_Header.Extent[0][1], 2000.0);
    EXPECT_EQ(dtm.m_Header.Extent[0][2], 1000.0 + 5 * (columns - 1));
    EXPECT_EQ(dtm.m_Header.Extent[0][3], 2000.0 + 5 * (rows - 1));
    int wrong = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (dtm.m_pCells[r * columns + c] != static_cast<int32_t>(depthOf(c, r) * 100.0) && wrong++ < 5)
                ADD_FAILURE() << "cell " << c << "," << r << ": " << dtm.m_pCells[r * columns + c];
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(extent.total.load(), text.size());
    EXPECT_EQ(extent.done.load(), text.size());
    EXPECT_EQ(grid.total.load(), text.size());
    EXPECT_EQ(grid.done.load(), text.size());
}

// Depths no sea holds are marks of a grid's empty nodes, never seabed: -9999 (or 9999), 99999,
// 1e30 and any other depth past the deepest sea, whatever their sign, become cells without a
// depth, stay out of the depth range and are told once with their count; the deepest real
// soundings stay. Read in order and in ranges alike.
TEST(DtmParse, DepthsNoSeaHoldsAreNoDepth)
{
    struct Node
    {
        double e, n;
        const char* depth;
        int32_t cell;
    } nodes[] = {
        {0, 0, "1.5", 150},
        {10, 0, "-9999", DTM_NO_DEPTH},
        {20, 0, "99999", DTM_NO_DEPTH},
        {30, 0, "10900", 1090000},
        {0, 10, "-10994.5", 1099450},
        {10, 10, "9999", DTM_NO_DEPTH},
        {20, 10, "-9999.00", DTM_NO_DEPTH},
        {30, 10, "1e300", DTM_NO_DEPTH},
        {0, 20, "-30000", DTM_NO_DEPTH},
        {10, 20, "21474836.46", DTM_NO_DEPTH},
        {20, 20, "11000.01", DTM_NO_DEPTH},
        {30, 20, "9998.99", 999899},
        {0, 30, "0", DTM_NO_DEPTH},
        {10, 30, "-99999", DTM_NO_DEPTH},
        {20, 30, "11000", 1100000},
        {30, 30, "-32768", DTM_NO_DEPTH},
    };
    QByteArray text;
    for (const Node& node : nodes)
        text += QByteArray::number(node.e) + " " + QByteArray::number(node.n) + " " + node.depth + "\n";
    WriteBytes("C:\\Parse\\deep.xyz", text);
    for (int ranges : {-1, 1, 3})
    {
        SCOPED_TRACE(ranges);
        CDtm dtm;
        dtm.m_FileName[0] = "C:\\Parse\\deep.xyz";
        Build(dtm, nullptr, nullptr, ranges);
        ASSERT_NE(dtm.m_pCells, nullptr);
        for (const Node& node : nodes)
            EXPECT_EQ(CellAt(dtm, node.e, node.n), node.cell) << node.depth;
        EXPECT_EQ(dtm.GetDepth(30, 0), 10900.0);
        // A cell whose four corners are all marks has no seabed at all.
        EXPECT_FALSE(dtm.HasDepthAt(15, 5));
        EXPECT_EQ(dtm.GetDepth(15, 5), DBL_MAX);
        // The zero depth is this format's own "none", not a mark.
        EXPECT_EQ(dtm.m_NoDataMarks, 10);
        EXPECT_NE(dtm.m_strNotice.Find("10 points"), -1) << (LPCSTR)dtm.m_strNotice;
        EXPECT_EQ(dtm.m_Header.DepthMin, -10994.5);
        EXPECT_EQ(dtm.m_Header.DepthMax, 11000.0);
    }

    // A source with no marks says nothing.
    WriteBytes("C:\\Parse\\deep.xyz", "0 0 1\n10 0 2\n0 10 3\n10 10 4\n");
    CDtm clean;
    clean.m_FileName[0] = "C:\\Parse\\deep.xyz";
    Build(clean);
    EXPECT_EQ(clean.m_NoDataMarks, 0);
    EXPECT_TRUE(clean.m_strNotice.IsEmpty());
}

// Sources read in ranges side by side must give the very model, byte for byte, that reading
// them in order gives: extents, cell size, depths, file extents, cells, refusals and their line
// numbers; also where the ranges' own course cannot decide (a model with no grid, a co-ordinate
// of DBL_MAX) or a cell is reached from two ranges.
TEST(DtmParse, RangesSideBySideGiveTheModelOfTheReadingInOrder)
{
    std::mt19937 random(11);
    auto grid = [&random](int columns, int rows, int noiseEvery) {
        QByteArray text;
        for (int r = rows - 1; r >= 0; --r)
            for (int c = 0; c < columns; ++c)
            {
                if (noiseEvery && random() % noiseEvery == 0)
                    text += (random() % 2) ? QByteArray(1500, ' ') + "\n" : QByteArray("Easting Northing Depth\r\n");
                text += QByteArray::number(1000.0 + 2.5 * c, 'f', 2) + ((random() % 2) ? "," : " ") +
                        QByteArray::number(2000.0 + 2.5 * r, 'f', 2) + " " +
                        QByteArray::number(((c * 7 + r * 13) % 300) * 0.125, 'f', 3) + ((random() % 2) ? "\r\n" : "\n");
            }
        return text;
    };
    const QByteArray regular = grid(60, 40, 25);
    const int middle = regular.indexOf('\n', regular.size() / 2) + 1;
    struct Case
    {
        const char* name;
        QByteArray one, two;
    } cases[] = {
        {"regular grid with noise, long and zero-depth lines", regular, {}},
        {"a point that is not a number", regular.left(middle) + "1000 2000 nan\n" + regular.mid(middle), {}},
        {"a cell reached from both ends", "1000 2000 7\n" + regular + "1000 2000 9\n", {}},
        {"one row only: no grid", "0 5 1\n10 5 2\n20 5 3\n30 5 4\n40 5 5\n50 5 6\n", {}},
        {"a co-ordinate of DBL_MAX", regular + "1.7976931348623157e308 2000 1\n", {}},
        {"a second source over the first", regular, grid(30, 20, 0)},
        {"no final newline", regular + "1000 2000 4.25", {}},
    };
    // The model after each pass, read in `ranges`.
    struct Model
    {
        DtmHeaderDef header;
        double working[6];
        CString refusal;
        std::vector<int32_t> cells;
    };
    auto build = [](const Case& c, int ranges) {
        CDtm dtm;
        dtm.m_FileName[0] = "C:\\Parse\\one.xyz";
        if (!c.two.isEmpty())
            dtm.m_FileName[1] = "C:\\Parse\\two.xyz";
        dtm.Unload();
        CLoadDtmThread first;
        first.m_pDtm = &dtm;
        first.m_nRanges = ranges;
        first.ComputeExtents();
        Model model;
        model.header = dtm.m_Header;
        const double working[6] = {dtm.m_MinEasting, dtm.m_MaxEasting, dtm.m_MinNorthing,
                                   dtm.m_MaxNorthing, dtm.m_MinDepth,  dtm.m_MaxDepth};
        std::copy(working, working + 6, model.working);
        model.refusal = dtm.m_strRefusal;
        CLoadDtmThread second;
        second.m_pDtm = &dtm;
        second.m_nRanges = ranges;
        second.MakeGrid();
        if (dtm.m_pCells)
            model.cells.assign(dtm.m_pCells, dtm.m_pCells + int64_t(dtm.m_Header.Columns) * dtm.m_Header.Rows);
        return model;
    };
    for (const Case& c : cases)
    {
        WriteBytes("C:\\Parse\\one.xyz", c.one);
        if (!c.two.isEmpty())
            WriteBytes("C:\\Parse\\two.xyz", c.two);
        const Model inOrder = build(c, -1);
        if (std::strcmp(c.name, "a point that is not a number") == 0)
        {
            EXPECT_NE(inOrder.refusal.Find(", line 1"), -1) << (LPCSTR)inOrder.refusal;
        }
        for (int ranges : {1, 2, 3, 7})
        {
            const Model side = build(c, ranges);
            const std::string where = std::string(c.name) + ", " + std::to_string(ranges) + " ranges";
            EXPECT_EQ(std::memcmp(&side.header, &inOrder.header, sizeof(DtmHeaderDef)), 0) << where;
            EXPECT_EQ(std::memcmp(side.working, inOrder.working, sizeof(side.working)), 0) << where;
            EXPECT_EQ(side.refusal, inOrder.refusal) << where;
            EXPECT_EQ(side.cells, inOrder.cells) << where;
        }
    }
}

namespace
{
// A 40 x 30 grid at 2.5 m whose numbers take every form a source may hold: exponents, plus and
// minus signs, -0, digits past what a double keeps, leading zeros, CR LF and LF, blank and
// header lines, lines longer than a piece, depths of 0, negative depths and depths no cell holds.
QByteArray AwkwardGrid(unsigned seed)
{
    std::mt19937 random(seed);
    auto number = [&random](double value) { return NumberInSomeForm(random, value, 8); };
    const char* separators[] = {" ", ",", "\t", ", ", "   ", " ,"};
    QByteArray text = "Easting,Northing,Depth\r\n\r\n";
    for (int r = 29; r >= 0; --r)
    {
        for (int c = 0; c < 40; ++c)
        {
            switch (random() % 30)
            {
            case 0:
                text += "\n";
                break;
            case 1:
                text += QByteArray(1100 + static_cast<int>(random() % 200), ' ') + "\r\n";
                break;
            case 2:
                text += "-0 -0.0 0\n";
                break;
            default:
                break;
            }
            double depth = ((c * 7 + r * 13) % 300) * 0.137 - 5.0;
            if (random() % 25 == 0)
                depth = 0.0;
            else if (random() % 50 == 0)
                depth = 3.0e7;
            text += number(-500.0 + 2.5 * c) + separators[random() % 6] + number(1000.0 - 2.5 * r) +
                    separators[random() % 6] + number(depth) + ((random() % 2) ? "\r\n" : "\n");
        }
    }
    return text;
}

struct ModelDef
{
    DtmHeaderDef header;
    CString refusal;
    std::vector<int32_t> cells;
};

// The extent pass, then the grid pass placing the points the extent pass kept, or (with
// `fromText`) reading the sources' text again; `budget` bytes for the kept points (0: the usual).
ModelDef BuildModel(const char* one, const char* two, int ranges, bool fromText, int64_t budget = 0)
{
    CDtm dtm;
    dtm.m_FileName[0] = one;
    if (two)
        dtm.m_FileName[1] = two;
    dtm.Unload();
    if (budget > 0)
        dtm.m_pPoints = std::make_unique<CDtmPoints>(budget);
    CLoadDtmThread first;
    first.m_pDtm = &dtm;
    first.m_nRanges = ranges;
    first.ComputeExtents();
    ModelDef model;
    model.refusal = dtm.m_strRefusal;
    if (dtm.m_pPoints && budget == 0)
    {
        // What the grid pass is to place: all of the first source.
        EXPECT_GT(dtm.m_pPoints->Count(0), 0) << one << ", " << ranges << " ranges";
    }
    if (fromText)
        dtm.m_pPoints.reset();
    CLoadDtmThread second;
    second.m_pDtm = &dtm;
    second.m_nRanges = ranges;
    second.MakeGrid();
    // Kept only for the grid pass.
    EXPECT_EQ(dtm.m_pPoints, nullptr);
    model.header = dtm.m_Header;
    if (dtm.m_pCells)
        model.cells.assign(dtm.m_pCells, dtm.m_pCells + int64_t(dtm.m_Header.Columns) * dtm.m_Header.Rows);
    return model;
}

void ExpectSameModel(const ModelDef& a, const ModelDef& b, const std::string& where)
{
    EXPECT_EQ(std::memcmp(&a.header, &b.header, sizeof(DtmHeaderDef)), 0) << where;
    EXPECT_EQ(a.refusal, b.refusal) << where;
    EXPECT_EQ(a.cells, b.cells) << where;
}
} // namespace

// The grid pass places the points the extent pass kept instead of reading the text again: the
// model, header and cache bytes, must be the very one that reading the text again gives, for
// every form of number and line, read in order and in ranges, and when the memory for keeping
// points runs out part way.
TEST(DtmParse, PointsKeptByTheExtentPassGiveTheModelOfTheText)
{
    const QByteArray awkward = AwkwardGrid(5);
    struct Case
    {
        const char* name;
        QByteArray one, two;
    } cases[] = {
        {"awkward numbers and lines", awkward, {}},
        {"a second source over the first", awkward, AwkwardGrid(9)},
        {"a co-ordinate of DBL_MAX, measured again in order", awkward + "1.7976931348623157e308 0 1\n", {}},
        {"no final newline", awkward + "-500 1000 4.25", {}},
    };
    for (const Case& c : cases)
    {
        WriteBytes("C:\\Kept\\one.xyz", c.one);
        if (!c.two.isEmpty())
            WriteBytes("C:\\Kept\\two.xyz", c.two);
        const char* two = c.two.isEmpty() ? nullptr : "C:\\Kept\\two.xyz";
        const ModelDef text = BuildModel("C:\\Kept\\one.xyz", two, -1, true);
        ASSERT_FALSE(text.cells.empty()) << c.name;
        for (int ranges : {-1, 1, 3})
        {
            const std::string where = std::string(c.name) + ", " + std::to_string(ranges) + " ranges";
            ExpectSameModel(BuildModel("C:\\Kept\\one.xyz", two, ranges, false), text, where);
            ExpectSameModel(BuildModel("C:\\Kept\\one.xyz", two, ranges, true), text, where + ", from the text");
            // Room for the first blocks only: the source is read again.
            ExpectSameModel(BuildModel("C:\\Kept\\one.xyz", two, ranges, false, 20000), text, where + ", short of memory");
        }
    }
}

// Kept points serve only the file they were read from: a source written again between the two
// passes is read again, and a refused extent pass keeps nothing.
TEST(DtmBadInput, KeptPointsServeOnlyTheFileTheyWereReadFrom)
{
    WriteBytes("C:\\Kept\\own.xyz", "0 0 1\n10 0 2\n0 10 3\n10 10 4\n");
    CDtm dtm;
    dtm.m_FileName[0] = "C:\\Kept\\own.xyz";
    dtm.Unload();
    CLoadDtmThread first;
    first.m_pDtm = &dtm;
    first.ComputeExtents();
    ASSERT_NE(dtm.m_pPoints, nullptr);
    EXPECT_EQ(dtm.m_pPoints->Count(0), 4);
    // As long, other depths, another last-write time.
    WriteBytes("C:\\Kept\\own.xyz", "0 0 5\n10 0 6\n0 10 7\n10 10 8\n");
    utimbuf times{1000000000, 1000000000};
    ASSERT_EQ(::utime(LinuxPathBytesFromWindows("C:\\Kept\\own.xyz").constData(), &times), 0);
    CLoadDtmThread second;
    second.m_pDtm = &dtm;
    second.MakeGrid();
    ASSERT_NE(dtm.m_pCells, nullptr);
    EXPECT_EQ(CellAt(dtm, 0, 0), 500);
    EXPECT_EQ(CellAt(dtm, 10, 10), 800);

    WriteBytes("C:\\Kept\\own.xyz", "0 0 1\n10 0 2\n0 10 nan\n10 10 4\n");
    CLoadDtmThread refused;
    refused.m_pDtm = &dtm;
    refused.ComputeExtents();
    EXPECT_NE(dtm.m_strRefusal.Find("line 3"), -1) << (LPCSTR)dtm.m_strRefusal;
    EXPECT_EQ(dtm.m_pPoints, nullptr);
}

// Points are kept in runs along one northing; -0 and 0 are told apart as the text tells them,
// and writers' blocks join in the writers' order.
TEST(DtmParse, KeptPointsKeepTheirOrderAndNorthings)
{
    CDtmPoints store;
    std::vector<CDtmPoints::CWriter> writers;
    writers.emplace_back(store);
    writers.emplace_back(store);
    const double northings[] = {5.0, 5.0, 0.0, -0.0, -0.0, 7.0};
    std::vector<double> expected;
    for (int i = 0; i < 3000; ++i)
    {
        const double northing = northings[(i / 700) % 6];
        writers[i < 1800 ? 0 : 1].Add(i * 0.5, northing, i);
        expected.push_back(northing);
    }
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    DtmFileIdentityDef identity;
    ASSERT_TRUE(IdentifyFile(fileno(file), identity));
    ASSERT_TRUE(store.Keep(1, identity, writers));
    const std::vector<CDtmPoints::Block>* blocks = store.Find(1, fileno(file));
    ASSERT_NE(blocks, nullptr);
    EXPECT_EQ(store.Find(0, fileno(file)), nullptr);
    EXPECT_EQ(store.Count(1), 3000);
    int index = 0;
    for (const CDtmPoints::Block& block : *blocks)
    {
        for (size_t run = 0; run < block.Northings.size(); ++run)
        {
            const size_t last = run + 1 < block.Northings.size() ? block.Northings[run + 1].First : block.Count;
            for (size_t k = block.Northings[run].First; k < last; ++k, ++index)
            {
                ASSERT_TRUE(SameBits(block.Northings[run].Northing, expected[static_cast<size_t>(index)])) << index;
                ASSERT_EQ(block.Eastings[k], index * 0.5) << index;
                ASSERT_EQ(block.Cells[k], index) << index;
            }
        }
    }
    EXPECT_EQ(index, 3000);
    // A write to the file makes its points another file's.
    ASSERT_EQ(std::fputs("0 0 1\n", file) >= 0 && std::fflush(file) == 0, true);
    EXPECT_EQ(store.Find(1, fileno(file)), nullptr);
    std::fclose(file);
}

// Ranges read side by side, each keeping its points in blocks of its own from one shared memory
// budget, then placed side by side: the model of the text read in order, whether the budget
// holds or runs out while the ranges read.
TEST(DtmKeptPointsStress, RangesKeepAndPlaceSideBySide)
{
    QByteArray text;
    for (int r = 99; r >= 0; --r)
        for (int c = 0; c < 120; ++c)
            text += QByteArray::number(300.0 + 1.5 * c, 'f', 2) + " " + QByteArray::number(900.0 + 1.5 * r, 'f', 2) +
                    " " + QByteArray::number(((c * 5 + r * 11) % 200) * 0.21, 'f', 3) + "\n";
    WriteBytes("C:\\Kept\\side.xyz", text);
    const ModelDef text0 = BuildModel("C:\\Kept\\side.xyz", nullptr, -1, true);
    ASSERT_FALSE(text0.cells.empty());
    for (int64_t budget : {int64_t(0), int64_t(100000)})
    {
        for (int round = 0; round < 3; ++round)
        {
            const std::string where = "budget " + std::to_string(budget) + ", round " + std::to_string(round);
            ExpectSameModel(BuildModel("C:\\Kept\\side.xyz", nullptr, 6, false, budget), text0, where);
        }
    }
}

namespace
{
// The first byte at which `a` and `b` differ, or -1 when they are the same.
int FirstDifference(const QByteArray& a, const QByteArray& b)
{
    const int common = static_cast<int>(std::min(a.size(), b.size()));
    for (int i = 0; i < common; ++i)
        if (a[i] != b[i])
            return i;
    return a.size() == b.size() ? -1 : common;
}
} // namespace

// Small sources of awkward numbers and lines must make, byte for byte, the caches that the
// rebuild has always made of them (tests/data/dtm_generate_golden.py tells how they were made):
// read in order or in ranges, placed from the kept points or from the text again.
TEST(DtmCacheBytes, AwkwardSourcesMakeTheCachesTheyAlwaysMade)
{
    struct Case
    {
        const char* cache;
        const char* one;
        const char* two;
    } cases[] = {
        {"dtm_golden_mixed.DTM", "dtm_golden_mixed.xyz", nullptr},
        {"dtm_golden_fine.DTM", "dtm_golden_fine.xyz", nullptr},
        {"dtm_golden_columns.DTM", "dtm_golden_columns.xyz", nullptr},
        {"dtm_golden_combined.DTM", "dtm_golden_one.xyz", "dtm_golden_two.xyz"},
    };
    // Set only to make the fixtures again: the caches are copied there instead of compared.
    const char* out = std::getenv("SUITE_DTM_GOLDEN_OUT");
    for (const Case& c : cases)
    {
        CDtm dtm;
        const char* sources[2] = {c.one, c.two};
        CString names[2];
        for (int i = 0; i < 2 && sources[i]; ++i)
        {
            names[i] = CString("C:\\Golden\\") + sources[i];
            WriteBytes(names[i], Fixture(sources[i]));
            utimbuf times{1262304000 + 3 * 3600 + 4 * 60 + 6, 1262304000 + 3 * 3600 + 4 * 60 + 6};
            ASSERT_EQ(::utime(LinuxPathBytesFromWindows(names[i]).constData(), &times), 0);
            dtm.m_FileName[i] = names[i];
        }
        const CString cacheName = dtm.GetCacheFileName();
        const QByteArray expected = out ? QByteArray() : Fixture(c.cache);
        for (int ranges : {-1, 0, 1, 3})
        {
            for (bool fromText : {false, true})
            {
                const std::string where = std::string(c.cache) + ", " + std::to_string(ranges) + " ranges" +
                                          (fromText ? ", from the text" : "");
                // The cache of the round before must not pass for this one's.
                std::remove(LinuxPathBytesFromWindows(cacheName).constData());
                BuildModel(names[0], c.two ? static_cast<const char*>(names[1]) : nullptr, ranges, fromText);
                const QByteArray bytes = ReadBytes(cacheName);
                ASSERT_GT(bytes.size(), DTM_HEADER_SIZE) << where;
                if (out)
                {
                    QFile file(QDir(out).filePath(c.cache));
                    ASSERT_TRUE(QDir().mkpath(out) && file.open(QIODevice::WriteOnly)) << out;
                    file.write(bytes);
                    break;
                }
                EXPECT_EQ(FirstDifference(bytes, expected), -1) << where;
            }
            if (out)
                break;
        }
    }
}
