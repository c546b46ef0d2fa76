#include "calibration/GridOnGrid.h"
#include "calibration/tests/FixtureLines.h"

#include "foundation/ConfigFile.h"
#include "platform/core/Path.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct FixtureCase
{
    std::string name;
    int mode = 0, rotation = 0, shift = 0;
    std::vector<GridOnGridDef> pairs;
    double want[8] = {}; // dE dN SF1 SF2 A B C D
};

std::vector<FixtureCase> ReadFixture()
{
    std::vector<FixtureCase> cases;
    ForEachFixtureLine("grid_on_grid.txt", [&cases](const std::string& kind, std::istringstream& fields) {
        if (kind == "case")
        {
            cases.emplace_back();
            fields >> cases.back().name >> cases.back().mode >> cases.back().rotation >> cases.back().shift;
        }
        else if (kind == "pt")
        {
            GridOnGridDef p{};
            fields >> p.EastingA >> p.NorthingA >> p.EastingB >> p.NorthingB;
            cases.back().pairs.push_back(p);
        }
        else if (kind == "want")
        {
            for (double& v : cases.back().want)
                fields >> v;
        }
    });
    return cases;
}

void Fill(CGridOnGrid& g, const std::vector<GridOnGridDef>& pairs)
{
    g.RemoveAll();
    for (const GridOnGridDef& p : pairs)
        g.Add(p);
}

std::vector<std::string> Report(const CGridOnGrid& g)
{
    CStringArray lines;
    lines.Add("left over");
    g.GetReport(lines);
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        out.emplace_back(lines[i].GetString());
    return out;
}

// A pure similarity: E = 1000 + 2 (cos 30 X + sin 30 Y), N = -500 + 2 (-sin 30 X + cos 30 Y).
std::vector<GridOnGridDef> Similarity(int count)
{
    const double c = 2 * std::cos(30 * M_PI / 180), s = 2 * std::sin(30 * M_PI / 180);
    std::vector<GridOnGridDef> pairs;
    const double xy[][2] = {{10, 20}, {-40, 5}, {33, -17}, {-8, -29}, {50, 44}};
    for (int i = 0; i < count; ++i)
    {
        const double x = xy[i][0], y = xy[i][1];
        pairs.push_back({x, y, 1000 + c * x + s * y, -500 - s * x + c * y});
    }
    return pairs;
}
} // namespace

TEST(GridOnGrid, EveryModelAgainstProjAndNumpy)
{
    const auto cases = ReadFixture();
    ASSERT_EQ(cases.size(), 26u);
    for (const FixtureCase& c : cases)
    {
        CGridOnGrid g;
        g.m_ScaleMode = c.mode;
        g.m_Rotation = static_cast<unsigned char>(c.rotation);
        g.m_Shift = static_cast<unsigned char>(c.shift);
        Fill(g, c.pairs);
        // A pair of zeros anywhere is passed over.
        g.InsertAt(3, GridOnGridDef{0, 0, 0, 0});
        ASSERT_TRUE(g.Compute()) << c.name;
        EXPECT_NEAR(g.m_dE, c.want[0], 1e-6) << c.name;
        EXPECT_NEAR(g.m_dN, c.want[1], 1e-6) << c.name;
        EXPECT_NEAR(g.m_SF1, c.want[2], 1e-9) << c.name;
        EXPECT_NEAR(g.m_SF2, c.want[3], 1e-9) << c.name;
        EXPECT_NEAR(g.m_A, c.want[4], 1e-10) << c.name;
        EXPECT_NEAR(g.m_B, c.want[5], 1e-10) << c.name;
        EXPECT_NEAR(g.m_C, c.want[6], 1e-10) << c.name;
        EXPECT_NEAR(g.m_D, c.want[7], 1e-10) << c.name;
        if (c.rotation)
        {
            // The rotation agrees with the matrix it came from.
            EXPECT_NEAR(g.m_SinR, std::sin(g.m_R * M_PI / 180.0), 1e-12) << c.name;
            EXPECT_NEAR(g.m_CosR, std::cos(g.m_R * M_PI / 180.0), 1e-12) << c.name;
            EXPECT_GE(g.m_R, 0.0);
            EXPECT_LT(g.m_R, 360.0);
        }
        else
        {
            EXPECT_EQ(g.m_R, 0.0) << c.name;
            EXPECT_EQ(g.m_SinR, 0.0) << c.name;
            EXPECT_EQ(g.m_CosR, 0.0) << c.name;
        }
    }
}

namespace
{
// A generated case: the pairs with the residuals scipy's least-squares solution leaves on them,
// that solution (dE dN SF1 SF2 A B C D R, then the easting and northing statistics slots), and
// the report's lines of figures printed from it ("?" where the last digit could go either way).
struct GeneratedCase
{
    std::string name;
    int mode = 0, rotation = 0, shift = 0;
    double noise = 0;
    std::vector<GridOnGridDef> pairs;
    std::vector<std::pair<double, double>> residuals;
    double want[11] = {};
    std::vector<std::string> says;
};

std::vector<GeneratedCase> ReadGeneratedCases()
{
    std::vector<GeneratedCase> cases;
    ForEachFixtureLine("grid_on_grid_cases.txt", [&cases](const std::string& kind, std::istringstream& fields) {
        if (kind == "case")
        {
            cases.emplace_back();
            GeneratedCase& c = cases.back();
            fields >> c.name >> c.mode >> c.rotation >> c.shift >> c.noise;
        }
        else if (kind == "pt")
        {
            GridOnGridDef p{};
            double re = 0, rn = 0;
            fields >> p.EastingA >> p.NorthingA >> p.EastingB >> p.NorthingB >> re >> rn;
            cases.back().pairs.push_back(p);
            cases.back().residuals.emplace_back(re, rn);
        }
        else if (kind == "want")
        {
            for (double& v : cases.back().want)
                fields >> v;
        }
        else if (kind == "says")
        {
            std::string line;
            std::getline(fields >> std::ws, line);
            cases.back().says.push_back(line);
        }
    });
    return cases;
}

// The report's lines that hold figures: all but the equations and the empty lines.
std::vector<std::string> FigureLines(const std::vector<std::string>& report)
{
    std::vector<std::string> figures;
    for (const std::string& line : report)
        if (!line.empty() && line.rfind("Easting ", 0) != 0 && line.rfind("Northing ", 0) != 0)
            figures.push_back(line);
    return figures;
}
} // namespace

// Generated control points at real grid coordinates (eastings of hundreds of kilometres,
// northings of thousands), 3 to 200 pairs, noise of 0 to 5 cm, for every model, and for every
// model the fewest pairs that fix it, three pairs, and sites about either axis with a point 2 m
// from it: the solution is scipy's least-squares solution of the transformation the report
// states (data/make_grid_on_grid_cases.py). The residuals are checked where the points are, to a
// micron: a rotation fitted about the wrong origin left up to 24 m there, a mean of two slopes
// 31 m, the normal equations of the linear model a tenth of a millimetre, and a mean of ratios
// 1.5 m beside a point 2 m from an axis (0.16 m with three pairs at grid size). The report prints
// the figures of that solution.
TEST(GridOnGrid, EveryModelIsTheLeastSquaresSolutionOfGeneratedCases)
{
    const auto cases = ReadGeneratedCases();
    ASSERT_EQ(cases.size(), 96u);
    int models[3][2][2] = {};
    for (const GeneratedCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ++models[c.mode][c.rotation][c.shift];
        CGridOnGrid g;
        g.m_ScaleMode = c.mode;
        g.m_Rotation = static_cast<unsigned char>(c.rotation);
        g.m_Shift = static_cast<unsigned char>(c.shift);
        Fill(g, c.pairs);
        if (!g.Compute())
        {
            ADD_FAILURE() << c.pairs.size() << " pairs not solved";
            continue;
        }
        double worst = 0;
        for (size_t i = 0; i < c.pairs.size(); ++i)
        {
            const GridOnGridDef& p = c.pairs[i];
            const double re = p.EastingB - (g.m_dE + g.m_A * p.EastingA + g.m_B * p.NorthingA);
            const double rn = p.NorthingB - (g.m_dN + g.m_C * p.EastingA + g.m_D * p.NorthingA);
            worst = std::max({worst, std::fabs(re - c.residuals[i].first), std::fabs(rn - c.residuals[i].second)});
        }
        EXPECT_LT(worst, 1e-6) << "metres between the engine's and the least-squares fit at a point";
        // The parameters themselves. A shift is the fit carried to system A's origin, thousands
        // of kilometres away, so it holds what the matrix's last digits leave there.
        const double got[11] = {g.m_dE, g.m_dN, g.m_SF1, g.m_SF2, g.m_A, g.m_B, g.m_C, g.m_D, g.m_R,
                                g.m_StatsE.StandardDeviation, g.m_StatsN.StandardDeviation};
        // The slots well within the eighth decimal the report shows of a ratio's standard error
        // (a one-pass sum of squares put a few units there).
        const double tolerance[11] = {1e-4, 1e-4, 1e-11, 1e-11, 1e-11, 1e-11, 1e-11, 1e-11, 1e-9, 1e-10, 1e-10};
        const char* const names[11] = {"dE", "dN", "SF1", "SF2", "A", "B", "C", "D", "R", "slot E", "slot N"};
        for (int k = 0; k < 11; ++k)
        {
            // A rotation just under a whole turn is as good as one just over none.
            const double off = k == 8 ? std::remainder(got[k] - c.want[k], 360.0) : got[k] - c.want[k];
            EXPECT_LT(std::fabs(off), tolerance[k]) << names[k] << " " << got[k] << " for " << c.want[k];
        }
        if (!c.rotation)
        {
            EXPECT_EQ(g.m_SinR, 0.0);
        }
        EXPECT_GE(g.m_R, 0.0);
        EXPECT_LT(g.m_R, 360.0);
        const std::vector<std::string> figures = FigureLines(Report(g));
        ASSERT_EQ(figures.size(), c.says.size());
        for (size_t i = 0; i < figures.size(); ++i)
        {
            if (c.says[i] != "?")
                EXPECT_EQ(figures[i], c.says[i]);
        }
    }
    for (int mode = 0; mode < 3; ++mode)
        for (int rotation = 0; rotation < 2; ++rotation)
            for (int shift = 0; shift < 2; ++shift)
                EXPECT_EQ(models[mode][rotation][shift], 8) << mode << rotation << shift;
}

// Points turned by a hair either way of none, or by a tenth of a degree back, for every model
// with a rotation: R lies in [0, 360), as near the turn as the points are (the degrees of a
// radian 3e-13 too large put 359.9 at 359.90000000001, and a turn of -1e-13 rad at
// 360.00000000001), and the report prints a hair either way of none as 0.
TEST(GridOnGrid, RotationStaysWithinATurn)
{
    const double xy[][2] = {{1000, 2000}, {1800, 2100}, {1200, 2900}, {1900, 2800}, {1500, 2500}};
    const struct
    {
        int mode, rotation, shift;
    } models[] = {{0, 1, 0}, {0, 1, 1}, {1, 1, 0}, {1, 1, 1}, {2, 1, 0}, {2, 1, 1}};
    const double turns[] = {-1e-13, 1e-13, -1e-17, -0.1 * M_PI / 180.0};
    for (const auto& m : models)
        for (double turn : turns)
        {
            SCOPED_TRACE(testing::Message() << "model " << m.mode << m.rotation << m.shift << ", turn " << turn);
            CGridOnGrid g;
            g.m_ScaleMode = m.mode;
            g.m_Rotation = static_cast<unsigned char>(m.rotation);
            g.m_Shift = static_cast<unsigned char>(m.shift);
            std::vector<GridOnGridDef> pairs;
            const double c = std::cos(turn), s = std::sin(turn), dE = m.shift ? 250.0 : 0.0;
            for (const auto& p : xy)
                pairs.push_back({p[0], p[1], dE + c * p[0] + s * p[1], -s * p[0] + c * p[1]});
            Fill(g, pairs);
            ASSERT_TRUE(g.Compute());
            EXPECT_GE(g.m_R, 0.0);
            EXPECT_LT(g.m_R, 360.0);
            const double degrees = turn * 180.0 / M_PI;
            EXPECT_LT(std::fabs(std::remainder(g.m_R - degrees, 360.0)), 1e-12) << g.m_R;
            for (const std::string& line : Report(g))
            {
                if (line.rfind("Rotation", 0) == 0)
                {
                    EXPECT_EQ(line.substr(line.find("= ")), std::fabs(turn) < 1e-9 ? "= 0.00000" : "= 359.90000");
                }
                if (line.rfind("sin(R)", 0) == 0 && std::fabs(turn) < 1e-9)
                {
                    EXPECT_EQ(line, "sin(R) = 0.00000000");
                }
            }
        }
}

TEST(GridOnGrid, ReportLinesOfEveryModel)
{
    CGridOnGrid g;
    g.m_dE = 1234.5678;
    g.m_dN = -98.7654;
    g.m_R = 7.25;
    g.m_SinR = 0.126199;
    g.m_CosR = 0.992004;
    g.m_SF1 = 1.000123456;
    g.m_SF2 = 0.999876543;
    g.m_A = 1.1;
    g.m_B = 0.2;
    g.m_C = -0.3;
    g.m_D = 0.9;
    g.m_StatsE.StandardDeviation = 0.987654;
    g.m_StatsN.StandardDeviation = 0.012345;
    using Lines = std::vector<std::string>;
    struct
    {
        int mode, rotation, shift;
        Lines want;
    } rows[] = {
        {0,
         1,
         1,
         {"Easting   = dE + cos(R) * X + sin(R) * Y", "Northing  = dN - sin(R) * X + cos(R) * Y", "",
          "Origin Easting     1234.57", "Origin Northing     -98.77", "", "Rotation = 7.25000",
          "sin(R) = 0.12619900", "cos(R) = 0.99200400"}},
        {0,
         0,
         1,
         {"Easting   = dE + X", "Northing  = dN + Y", "", "Origin Easting     1234.57  S.E. 0.988",
          "Origin Northing     -98.77  S.E. 0.012"}},
        {0,
         1,
         0,
         {"Easting   = cos(R) * X + sin(R) * Y", "Northing  = - sin(R) * X + cos(R) * Y", "",
          "Rotation (R) = 7.25000", "sin(R) = 0.12619900", "cos(R) = 0.99200400"}},
        {0, 0, 0, {"Easting   = X", "Northing  = Y", ""}},
        {1,
         0,
         0,
         {"Easting   = SF * X", "Northing  = SF * Y", "", "Scale Factor 1.00012346  S.E. 0.98765400"}},
        {1,
         1,
         0,
         {"Easting   = SF * (cos(R) * X + sin(R) * Y)", "Northing  = SF * (-sin(R) * X + cos(R) * Y)", "",
          "Scale Factor 1.00012346", "", "Rotation = 7.25000", "sin(R) = 0.12619900", "cos(R) = 0.99200400"}},
        {1,
         1,
         1,
         {"Easting   = dE + SF * (cos(R) * X + sin(R) * Y)",
          "Northing  = dN + SF * (-sin(R) * X + cos(R) * Y)", "", "Origin Easting     1234.57",
          "Origin Northing     -98.77", "", "Scale Factor = 1.00012346", "", "Rotation (R) = 7.25000",
          "sin(R) = 0.12619900", "cos(R) = 0.99200400"}},
        {1,
         0,
         1,
         {"Easting   = dE + SF * X", "Northing  = dN + SF * Y", "", "Origin Easting     1234.57",
          "Origin Northing     -98.77", "", "Scale Factor = 1.00012346  S.E. 0.98765400"}},
        {2,
         1,
         1,
         {"Easting   = dE + A * X + B * Y", "Northing  = dN + C * X + D * Y", "",
          "Origin Easting     1234.57", "Origin Northing     -98.77", "", "A = 1.10000000", "B = 0.20000000",
          "C = -0.30000000", "D = 0.90000000"}},
        {2,
         0,
         1,
         {"Easting   = dE + SF1 * X", "Northing  = dN + SF2 * Y", "", "Origin Easting     1234.57",
          "Origin Northing     -98.77", "", "SF (Eng) = 1.00012346  Confidence 98.8%",
          "SF (Nng) = 0.99987654  Confidence 1.2%"}},
        {2,
         1,
         0,
         {"Easting   = A * X + B * Y", "Northing  = C * X + D * Y", "", "A = 1.10000000", "B = 0.20000000",
          "C = -0.30000000", "D = 0.90000000"}},
        {2,
         0,
         0,
         {"Easting   = SF1 * X", "Northing  = SF2 * Y", "", "SF (Eng) = 1.00012346  S.E. 0.98765400",
          "SF (Nng) = 0.99987654  S.E. 0.01234500"}},
    };
    for (const auto& row : rows)
    {
        g.m_ScaleMode = row.mode;
        g.m_Rotation = static_cast<unsigned char>(row.rotation);
        g.m_Shift = static_cast<unsigned char>(row.shift);
        EXPECT_EQ(Report(g), row.want) << row.mode << row.rotation << row.shift;
    }
    g.m_ScaleMode = 3;
    EXPECT_TRUE(Report(g).empty());
    g.m_ScaleMode = -1;
    EXPECT_TRUE(Report(g).empty());
}

TEST(GridOnGrid, QuarterTurnReport)
{
    CGridOnGrid g;
    g.m_ScaleMode = 0;
    g.m_Rotation = 1;
    g.m_Shift = 1;
    for (const FixtureCase& c : ReadFixture())
        if (c.name == "quarter_turn_exact")
            Fill(g, c.pairs);
    ASSERT_TRUE(g.Compute());
    const auto lines = Report(g);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[3], "Origin Easting      100.00");
    EXPECT_EQ(lines[4], "Origin Northing     200.00");
    EXPECT_EQ(lines[6], "Rotation = 90.00000");
    EXPECT_EQ(lines[7], "sin(R) = 1.00000000");
    EXPECT_EQ(lines[8], "cos(R) = 0.00000000");
}

TEST(GridOnGrid, TooFewOrDegeneratePairsKeepThePreviousSolution)
{
    CGridOnGrid g;
    g.m_ScaleMode = 1;
    g.m_Rotation = 1;
    g.m_Shift = 1;
    Fill(g, Similarity(3));
    EXPECT_FALSE(g.Compute()) << "the similarity needs four pairs";
    EXPECT_EQ(g.m_SF1, 1.0);
    EXPECT_EQ(g.m_dE, 0.0);
    Fill(g, Similarity(4));
    ASSERT_TRUE(g.Compute());
    EXPECT_NEAR(g.m_SF1, 2.0, 1e-12);
    EXPECT_NEAR(g.m_R, 30.0, 1e-9);
    EXPECT_NEAR(g.m_dE, 1000.0, 1e-9);
    const double previousE = g.m_dE, previousA = g.m_A;

    struct
    {
        const char* what;
        int mode, rotation, shift;
        std::vector<GridOnGridDef> pairs;
    } bad[] = {
        {"similarity, one place four times",
         1,
         1,
         1,
         {{5, 5, 7, 7}, {5, 5, 7, 7}, {5, 5, 7, 7}, {5, 5, 7, 7}}},
        {"affine, points on a line",
         2,
         1,
         1,
         {{0, 0, 10, 10}, {1, 2, 11, 12}, {2, 4, 12, 14}, {3, 6, 13, 16}}},
        {"affine, repeated points", 2, 1, 1, {{3.1, 4.7, 1, 1}, {3.1, 4.7, 1, 1}, {3.1, 4.7, 1, 1}}},
        {"linear, on a line through the origin", 2, 1, 0, {{1, 2, 3, 4}, {2, 4, 6, 8}, {-3, -6, 1, 1}}},
        {"line fits, every X the same",
         2,
         0,
         1,
         {{400123.456, 1, 5, 6}, {400123.456, 2, 7, 8}, {400123.456, 3, 9, 1}}},
        {"line fits, every Y the same",
         2,
         0,
         1,
         {{1, 6500000.1, 5, 6}, {2, 6500000.1, 7, 8}, {3, 6500000.1, 9, 1}}},
        {"one scale and shifts, one place three times",
         1,
         0,
         1,
         {{1, 6500000.1, 5, 6}, {1, 6500000.1, 7, 8}, {1, 6500000.1, 9, 1}}},
        {"rotation, a pair at system A's origin", 0, 1, 0, {{0, 0, 20, -10}}},
        {"rotation and shift, one pair", 0, 1, 1, {{10, 20, 20, -10}}},
        {"rotation and shift, one place twice", 0, 1, 1, {{10, 20, 20, -10}, {10, 20, 21, -11}}},
        {"rotation and shift, one place four times",
         0,
         1,
         1,
         {{5, 5, 7, 7}, {5, 5, 7, 7}, {5, 5, 7, 7}, {5, 5, 7, 7}}},
        {"scaled rotation, one pair", 1, 1, 0, {{1, 2, 3, 4}}},
        {"ratio, every X zero", 2, 0, 0, {{0, 2, 3, 4}, {0, 5, 6, 7}}},
        {"mean differences, only zero pairs", 0, 0, 1, {{0, 0, 0, 0}, {0, 0, 0, 0}}},
    };
    for (const auto& b : bad)
    {
        g.m_ScaleMode = b.mode;
        g.m_Rotation = static_cast<unsigned char>(b.rotation);
        g.m_Shift = static_cast<unsigned char>(b.shift);
        Fill(g, b.pairs);
        EXPECT_FALSE(g.Compute()) << b.what;
        EXPECT_EQ(g.m_dE, previousE) << b.what;
        EXPECT_EQ(g.m_A, previousA) << b.what;
        EXPECT_NEAR(g.m_SF1, 2.0, 1e-12) << b.what;
    }
    // A scale mode outside 0..2 leaves the solution too.
    g.m_ScaleMode = 7;
    Fill(g, Similarity(5));
    EXPECT_FALSE(g.Compute());
    EXPECT_EQ(g.m_dE, previousE);
}

// Every model, with one coordinate beyond any grid among good pairs: not solved, and the solution
// from the good pairs stays, with no NaN or infinity anywhere in it or its report.
TEST(GridOnGridBadInput, CoordinatesBeyondAnyGridAreNotSolvedInAnyModel)
{
    const double limit = CGridOnGrid::kFarthest;
    const struct
    {
        const char* what;
        double value;
        bool used; // taken as a coordinate
    } values[] = {
        {"1e155", 1e155, false}, {"-1e300", -1e300, false},        {"just beyond", std::nextafter(limit, 2 * limit), false},
        {"NaN", NAN, false},     {"infinity", INFINITY, false}, {"the limit", limit, true},
    };
    for (int mode = 0; mode <= 2; ++mode)
        for (int rotation = 0; rotation <= 1; ++rotation)
            for (int shift = 0; shift <= 1; ++shift)
                for (int field = 0; field < 4; ++field)
                    for (const auto& v : values)
                    {
                        SCOPED_TRACE(testing::Message() << "mode " << mode << " rotation " << rotation << " shift "
                                                        << shift << " field " << field << " " << v.what);
                        CGridOnGrid g;
                        g.m_ScaleMode = mode;
                        g.m_Rotation = static_cast<unsigned char>(rotation);
                        g.m_Shift = static_cast<unsigned char>(shift);
                        Fill(g, Similarity(5));
                        ASSERT_TRUE(g.Compute());
                        const double dE = g.m_dE, sf = g.m_SF1, a = g.m_A;
                        GridOnGridDef bad = Similarity(5)[2];
                        double* fields[4] = {&bad.EastingA, &bad.NorthingA, &bad.EastingB, &bad.NorthingB};
                        *fields[field] = v.value;
                        EXPECT_EQ(CGridOnGrid::IsGridPair(bad), v.used);
                        g.SetAt(2, bad);
                        const bool solved = g.Compute();
                        if (!v.used)
                        {
                            EXPECT_FALSE(solved);
                            EXPECT_EQ(g.m_dE, dE);
                            EXPECT_EQ(g.m_SF1, sf);
                            EXPECT_EQ(g.m_A, a);
                        }
                        for (double solution : {g.m_dE, g.m_dN, g.m_R, g.m_SinR, g.m_CosR, g.m_SF1, g.m_SF2, g.m_A,
                                                g.m_B, g.m_C, g.m_D, g.m_StatsE.StandardDeviation,
                                                g.m_StatsN.StandardDeviation})
                            EXPECT_TRUE(std::isfinite(solution)) << solved;
                        for (const std::string& line : Report(g))
                        {
                            EXPECT_EQ(line.find("nan"), std::string::npos) << line;
                            EXPECT_EQ(line.find("inf"), std::string::npos) << line;
                        }
                    }
}

// Coordinates every one within the grids whose solution still overflows (a scale factor over
// X values of 1e-300): not solved rather than an infinite scale factor reported as solved. A
// single X of 1e-300 among others says nothing of the easting's scale and leaves it alone.
TEST(GridOnGridBadInput, ASolutionThatOverflowsIsNotSolved)
{
    CGridOnGrid g;
    g.m_ScaleMode = GRID_SCALE_PER_AXIS;
    g.m_Rotation = 0;
    g.m_Shift = 0;
    Fill(g, {{100, 200, 150, 400}, {1e-300, 100, 1e10, 200}});
    ASSERT_TRUE(g.Compute());
    EXPECT_DOUBLE_EQ(g.m_SF1, 1.5);
    EXPECT_DOUBLE_EQ(g.m_SF2, 2.0);
    Fill(g, {{1e-300, 200, 1e10, 400}, {2e-300, 100, 1e10, 200}});
    EXPECT_FALSE(g.Compute());
    EXPECT_DOUBLE_EQ(g.m_SF1, 1.5);
    EXPECT_DOUBLE_EQ(g.m_SF2, 2.0);
}

TEST(GridOnGrid, NoRotationKeepsItsScale)
{
    // Scale 1.5 and a shift, no rotation: the scale must not collapse when sin R is 0, nor
    // when the rotation is a half turn.
    for (double turn : {1.0, -1.0})
    {
        for (int shift : {1, 0})
        {
            CGridOnGrid g;
            g.m_ScaleMode = 1;
            g.m_Rotation = 1;
            g.m_Shift = static_cast<unsigned char>(shift);
            std::vector<GridOnGridDef> pairs;
            for (const auto& xy : {std::make_pair(1.0, 2.0), {5.0, -3.0}, {-4.0, 7.0}, {8.0, 8.0}})
                pairs.push_back({xy.first, xy.second, 10.0 * shift + turn * 1.5 * xy.first,
                                 -20.0 * shift + turn * 1.5 * xy.second});
            Fill(g, pairs);
            ASSERT_TRUE(g.Compute());
            EXPECT_NEAR(g.m_SF1, 1.5, 1e-12) << turn << " " << shift;
            EXPECT_NEAR(g.m_A, 1.5 * turn, 1e-12);
            EXPECT_NEAR(g.m_D, 1.5 * turn, 1e-12);
            EXPECT_NEAR(g.m_B, 0.0, 1e-12);
            EXPECT_NEAR(g.m_R, turn > 0 ? 0.0 : 180.0, 1e-9);
            EXPECT_NEAR(g.m_dE, 10.0 * shift, 1e-9);
        }
    }
}

// One scale factor with a shift per axis: both axes about their centroids lie on one line, and
// a transformation of that kind is found whole, far from the origin too, with the line's
// correlation in the report. Averaging the slopes of two separate line fits left each axis with
// an intercept of its own slope, centimetres off even on exact points.
TEST(GridOnGrid, SingleScaleWithShiftsIsOneLineForBothAxes)
{
    CGridOnGrid g;
    g.m_ScaleMode = 1;
    g.m_Rotation = 0;
    g.m_Shift = 1;
    const double scale = 1.0004, dE = 55.5, dN = -44.25;
    std::vector<GridOnGridDef> pairs;
    for (const auto& xy : {std::make_pair(512000.0, 6210000.0), {514500.0, 6209000.0}, {511000.0, 6213500.0}})
        pairs.push_back({xy.first, xy.second, dE + scale * xy.first, dN + scale * xy.second});
    Fill(g, pairs);
    ASSERT_TRUE(g.Compute());
    EXPECT_NEAR(g.m_SF1, scale, 1e-12);
    EXPECT_EQ(g.m_SF2, g.m_SF1);
    EXPECT_EQ(g.m_A, g.m_SF1);
    EXPECT_EQ(g.m_D, g.m_SF1);
    for (const GridOnGridDef& p : pairs)
    {
        EXPECT_NEAR(g.m_dE + g.m_A * p.EastingA, p.EastingB, 1e-6);
        EXPECT_NEAR(g.m_dN + g.m_D * p.NorthingA, p.NorthingB, 1e-6);
    }
    EXPECT_NEAR(g.m_StatsE.StandardDeviation, 1.0, 1e-12) << "a perfect line";
    EXPECT_EQ(Report(g).back(), "Scale Factor = 1.00040000  S.E. 1.00000000");
}

TEST(GridOnGrid, SettingsFile)
{
    {
        CGridOnGrid g;
        EXPECT_EQ(g.m_ScaleMode, 2);
        EXPECT_EQ(g.m_Rotation, 1);
        EXPECT_EQ(g.m_Shift, 1);
        EXPECT_EQ(g.m_SF1, 1.0);
        EXPECT_EQ(g.m_SF2, 1.0);
        g.m_ScaleMode = 1;
        g.m_Rotation = 0;
        g.m_Shift = 1;
        ASSERT_TRUE(g.SaveSettings());
    }
    CConfigFile names;
    const QString path = LinuxPathFromWindows(names.GetSettingsFileName("Grid On Grid"));
    EXPECT_TRUE(path.endsWith("Grid_On_Grid.INI"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Scale Mode = 1\r\nRotation = 0\r\nShift = 1\r\n"));
    f.close();
    CGridOnGrid back;
    EXPECT_EQ(back.m_ScaleMode, 1);
    EXPECT_EQ(back.m_Rotation, 0);
    EXPECT_EQ(back.m_Shift, 1);

    // Values that are no number, or no flag a byte holds, take their defaults.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("Scale Mode = 0\r\nRotation = no value\r\nShift = 256\r\n");
    f.close();
    CGridOnGrid partial;
    EXPECT_TRUE(partial.GetSettingsRefusal().IsEmpty()) << partial.GetSettingsRefusal().GetString();
    EXPECT_EQ(partial.m_ScaleMode, 0);
    EXPECT_EQ(partial.m_Rotation, 1);
    EXPECT_EQ(partial.m_Shift, 1);
}
