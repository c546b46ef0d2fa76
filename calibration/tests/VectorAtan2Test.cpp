#include "calibration/VectorAtan2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace
{
// How many representable doubles lie between a and b (both finite, of one sign or zero).
double UlpsApart(double a, double b)
{
    if (a == b)
        return 0.0;
    const double scale = std::nextafter(std::fabs(b), std::numeric_limits<double>::infinity()) - std::fabs(b);
    return std::fabs(a - b) / scale;
}

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct Case
{
    double y, x;
};

// Each quadrant, both axes both ways, signed zeros, and magnitudes far from 1.
const Case kCases[] = {
    {1.0, 1.0},       {1.0, -1.0},         {-1.0, -1.0},      {-1.0, 1.0},          {0.0, 1.0},
    {0.0, -1.0},      {-0.0, -1.0},        {1.0, 0.0},        {-1.0, 0.0},          {-0.0, 1.0},
    {0.0, 0.0},       {3.0, 4.0},          {-1e-300, 1.0},    {1e300, -1e-300},     {1e-310, 3e-310},
    {-2.5e8, 1e-3},   {1234.5678, -0.25},  {-7.0, -1e12},     {0.5, 1e300},         {-1e150, -1e150},
};
} // namespace

TEST(VectorAtan2, MatchesTheScalarAtan2OnEdgesAndOnSeededPairsOfEveryScale)
{
    std::vector<double> y, x;
    for (const Case& c : kCases)
    {
        y.push_back(c.y);
        x.push_back(c.x);
    }
    std::mt19937_64 random(20261212u);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-40, 40);
    for (int k = 0; k < 20000; ++k)
    {
        y.push_back(std::ldexp(mantissa(random), exponent(random)));
        x.push_back(std::ldexp(mantissa(random), exponent(random)));
    }
    std::vector<double> out(y.size());
    VectorAtan2(y.data(), x.data(), out.data(), y.size());
    for (size_t k = 0; k < y.size(); ++k)
    {
        const double expected = std::atan2(y[k], x[k]);
        ASSERT_LE(UlpsApart(out[k], expected), 4.0) << "atan2(" << y[k] << ", " << x[k] << ")";
        ASSERT_EQ(std::signbit(out[k]), std::signbit(expected)) << "atan2(" << y[k] << ", " << x[k] << ")";
    }
    // The axes and the zeros come out exact.
    for (size_t k = 0; k < sizeof kCases / sizeof kCases[0]; ++k)
    {
        if (y[k] != 0.0 && x[k] != 0.0)
            continue;
        EXPECT_TRUE(SameBits(out[k], std::atan2(y[k], x[k]))) << "atan2(" << y[k] << ", " << x[k] << ")";
    }
}

// A value's result is the same to the bit wherever it stands: at the head of a call or in a
// tail shorter than the vector, in a call of any length, and written over its own input.
TEST(VectorAtan2, GivesAValueTheSameResultWhereverItStands)
{
    std::mt19937_64 random(7u);
    std::uniform_real_distribution<double> value(-1000.0, 1000.0);
    std::vector<double> y(16), x(16);
    for (size_t k = 0; k < y.size(); ++k)
    {
        y[k] = value(random);
        x[k] = value(random);
    }
    std::vector<double> whole(y.size());
    VectorAtan2(y.data(), x.data(), whole.data(), y.size());
    for (size_t offset = 0; offset < 4; ++offset)
        for (size_t count = 0; offset + count <= y.size() && count <= 9; ++count)
        {
            std::vector<double> part(y.begin() + long(offset), y.begin() + long(offset + count));
            VectorAtan2(part.data(), x.data() + offset, part.data(), count);
            for (size_t k = 0; k < count; ++k)
            {
                EXPECT_TRUE(SameBits(part[k], whole[offset + k]))
                    << "offset " << offset << ", count " << count << ", element " << k;
            }
        }
}
