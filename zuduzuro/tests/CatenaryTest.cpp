// The catenary element against the textbook closed form, and its guarded companions.
#include "zuduzuro/Catenary.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace
{
// The textbook catenary of parameter a = H / w, H = 1000·T − w·h: s = √(h² + 2ah),
// x = a·acosh(1 + h/a).
struct ClosedForm
{
    double s;
    double x;
};

ClosedForm Textbook(double tension, double weight, double height)
{
    const double a = (tension * 1000.0 - weight * height) / weight;
    return {std::sqrt(height * height + 2.0 * a * height), a * std::acosh(1.0 + height / a)};
}
} // namespace

TEST(Catenary, PublishedCaseFiftyTonnesOverAHundredMetres)
{
    // H = 50000 − 100·100 = 40000 kgf, a = 400 m: s = √(100² + 2·400·100) = 300 m and
    // x = 400·acosh(1.25) = 400·ln 2.
    const CatenaryDef e = ComputeCatenary(50.0, 100.0, 100.0);
    EXPECT_NEAR(e.s, 300.0, 1e-9);
    EXPECT_NEAR(e.x, 400.0 * std::log(2.0), 1e-9);
    EXPECT_NEAR(e.x, 277.258872, 1e-6);
    // The top angle: tan θ = s / a.
    EXPECT_NEAR(e.t, 300.0 / 400.0, 1e-12);
    EXPECT_NEAR(CatenaryAngle(e), std::atan(0.75) * 57.2957795131, 1e-9);
}

TEST(Catenary, MatchesTheClosedFormOverATableOfCables)
{
    struct Case
    {
        double tension, weight, height;
    };
    const Case cases[] = {
        {10.0, 20.0, 100.0},  // a wire in 100 m of water
        {120.0, 25.5, 250.0}, // a deep-water spread
        {5.0, 3.0, 40.0},     // a light rope
        {200.0, 180.0, 30.0}, // heavy chain in shallow water
        {60.0, 100.0, 590.0}, // a tension that barely lifts the chain (H = 1000 kgf)
    };
    for (const Case& c : cases)
    {
        const CatenaryDef e = ComputeCatenary(c.tension, c.weight, c.height);
        const ClosedForm f = Textbook(c.tension, c.weight, c.height);
        EXPECT_NEAR(e.s, f.s, 1e-7 * f.s) << c.tension << " t, " << c.weight << " kg/m, " << c.height << " m";
        EXPECT_NEAR(e.x, f.x, 1e-7 * f.x) << c.tension << " t, " << c.weight << " kg/m, " << c.height << " m";
    }
}

TEST(Catenary, DegenerateCablesHaveNoShape)
{
    struct Case
    {
        const char* name;
        double tension, weight, height;
    };
    const Case zeros[] = {
        {"no tension", 0.0, 100.0, 100.0},
        {"no weight", 50.0, 0.0, 100.0},
        {"top at the lowest point", 50.0, 100.0, 0.0},
    };
    for (const Case& c : zeros)
    {
        const CatenaryDef e = ComputeCatenary(c.tension, c.weight, c.height);
        EXPECT_EQ(e.s, 0.0) << c.name;
        EXPECT_EQ(e.x, 0.0) << c.name;
        EXPECT_EQ(e.t, 0.0) << c.name;
    }

    // A top below the lowest point: no suspended length, a negative span that the searches
    // use to step back.
    const CatenaryDef below = ComputeCatenary(50.0, 100.0, -10.0);
    EXPECT_EQ(below.s, 0.0);
    EXPECT_LT(below.x, 0.0);

    // A tension that cannot lift the cable over the height (H ≤ 0) spans nothing.
    for (double height : {500.0, 600.0, 1000.0, 5000.0})
    {
        const CatenaryDef e = ComputeCatenary(50.0, 100.0, height);
        EXPECT_EQ(e.x, 0.0) << height;
        EXPECT_TRUE(std::isfinite(e.s)) << height;
    }

    // Inputs at the edge of the double range give no catenary rather than infinities.
    const CatenaryDef huge = ComputeCatenary(1e306, 1e-300, 1e300);
    EXPECT_TRUE(std::isfinite(huge.s) && std::isfinite(huge.x) && std::isfinite(huge.t));
}

TEST(Catenary, StraightSpanNeverTakesTheRootOfANegative)
{
    EXPECT_DOUBLE_EQ(StraightSpan(100.0, 60.0), 80.0);
    EXPECT_DOUBLE_EQ(StraightSpan(100.0, -60.0), 80.0);
    EXPECT_EQ(StraightSpan(100.0, 100.0), 0.0);
    EXPECT_EQ(StraightSpan(50.0, 100.0), 0.0);
    EXPECT_EQ(StraightSpan(50.0, -100.0), 0.0);
    EXPECT_EQ(StraightSpan(-50.0, 10.0), 0.0);
    EXPECT_EQ(StraightSpan(0.0, 0.0), 0.0);
}

TEST(Catenary, MeanWeightStaysAmongThePartsWeights)
{
    EXPECT_DOUBLE_EQ(MeanWeight({{100.0, 20.0}, {300.0, 100.0}}, -1.0), 80.0);
    // A part of negative length (a search that overshot) counts as none.
    EXPECT_DOUBLE_EQ(MeanWeight({{-40.0, 500.0}, {100.0, 20.0}}, -1.0), 20.0);
    EXPECT_EQ(MeanWeight({{0.0, 20.0}, {-5.0, 30.0}}, 7.0), 7.0);
    EXPECT_EQ(MeanWeight({}, 7.0), 7.0);
}

namespace
{
// The turn by plain bisection in long double on cosh(u + δ) − cosh u − δ sinh u, the rise
// over the tangent line as the textbook writes it: precise where the rise is not tiny.
double TurnByBisection(double g, double A, double h)
{
    const long double u = std::asinh(static_cast<long double>(g));
    const auto rise = [&](long double d) {
        return A * (std::cosh(u + d) - std::cosh(u) - d * std::sinh(u)) - h;
    };
    long double lo = 0.0L, hi = 1.0L;
    while (rise(hi) < 0.0L)
        hi *= 2.0L;
    for (int i = 0; i < 200; ++i)
        (rise(0.5L * (lo + hi)) < 0.0L ? lo : hi) = 0.5L * (lo + hi);
    return static_cast<double>(0.5L * (lo + hi));
}
} // namespace

TEST(Catenary, TurnToRiseOverATableOfSlopesAndRises)
{
    int checked = 0;
    for (const double g : {-50.0, -5.0, -0.1, 0.0, 0.1, 5.0, 50.0})
        for (const double A : {0.1, 700.0})
            for (const double rise : {1e-4, 1.0, 1e3})
            {
                if (std::fabs(g) > 10.0 && rise < 1.0)
                    continue; // the plain form cancels beyond long double there
                const double h = rise * A;
                const double expected = TurnByBisection(g, A, h);
                EXPECT_NEAR(TurnToRise(g, A, h), expected, 1e-12 * expected) << g << " " << A << " " << h;
                ++checked;
            }
    EXPECT_EQ(checked, 38);
}

TEST(Catenary, TurnToRiseAtTheEndsOfItsRange)
{
    // Level, the rise is A (cosh δ − 1): δ = acosh(1 + h/A), also for a rise thousands of times A.
    for (const double rise : {1e-14, 1e-6, 1e5})
        EXPECT_NEAR(TurnToRise(0.0, 700.0, rise * 700.0), 2.0 * std::asinh(std::sqrt(0.5 * rise)),
                    1e-14 * std::acosh(1.0 + rise) + 1e-300)
            << rise;
    // A rise of a hundred-millionth of a millimetre over a sloping line: root δ²/2 + g δ³/6 = h/A
    // to the next order.
    const double g = 0.3, root = std::sqrt(1.0 + g * g), A = 700.0, h = 1e-11;
    const double d0 = std::sqrt(2.0 * h / (A * root));
    EXPECT_NEAR(TurnToRise(g, A, h), d0 * (1.0 - g * d0 / (6.0 * root)), 1e-12 * d0);
    // No finite turn rises that far.
    EXPECT_TRUE(std::isnan(TurnToRise(0.0, 1.0, 1e306)));
}
