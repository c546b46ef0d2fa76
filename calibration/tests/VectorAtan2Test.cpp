#include "calibration/VectorAtan2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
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

const VECTOR_ATAN2_ROAD kRoads[] = {VECTOR_ATAN2_PLAIN, VECTOR_ATAN2_SSE, VECTOR_ATAN2_AVX2};

// Every road, each case named after it; a road this build or processor lacks is skipped.
class VectorAtan2OnRoad : public testing::TestWithParam<VECTOR_ATAN2_ROAD>
{
protected:
    void SetUp() override
    {
        if (!VectorAtan2Has(GetParam()))
            GTEST_SKIP() << "no " << VectorAtan2RoadName(GetParam()) << " road in this build or on this processor";
    }
    void Atan2(const double* y, const double* x, double* out, size_t count) const
    {
        VectorAtan2On(GetParam(), y, x, out, count);
    }
};

std::string RoadName(const testing::TestParamInfo<VECTOR_ATAN2_ROAD>& info)
{
    return VectorAtan2RoadName(info.param);
}
} // namespace

TEST_P(VectorAtan2OnRoad, MatchesTheScalarAtan2OnEdgesAndOnSeededPairsOfEveryScale)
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
    Atan2(y.data(), x.data(), out.data(), y.size());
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
TEST_P(VectorAtan2OnRoad, GivesAValueTheSameResultWhereverItStands)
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
    Atan2(y.data(), x.data(), whole.data(), y.size());
    for (size_t offset = 0; offset < 4; ++offset)
        for (size_t count = 0; offset + count <= y.size() && count <= 9; ++count)
        {
            std::vector<double> part(y.begin() + long(offset), y.begin() + long(offset + count));
            Atan2(part.data(), x.data() + offset, part.data(), count);
            for (size_t k = 0; k < count; ++k)
            {
                EXPECT_TRUE(SameBits(part[k], whole[offset + k]))
                    << "offset " << offset << ", count " << count << ", element " << k;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(EachRoad, VectorAtan2OnRoad, testing::ValuesIn(kRoads), RoadName);

// The roads a build must have: an x86-64 build that lost its vector roads would otherwise pass
// every test on the plain one.
TEST(VectorAtan2, TheBuildHasTheRoadsOfItsTarget)
{
    EXPECT_TRUE(VectorAtan2Has(VECTOR_ATAN2_PLAIN));
#if SUITE_X86_ROADS
    EXPECT_TRUE(VectorAtan2Has(VECTOR_ATAN2_SSE));
    __builtin_cpu_init();
    EXPECT_EQ(VectorAtan2Has(VECTOR_ATAN2_AVX2), __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"));
#else
    EXPECT_FALSE(VectorAtan2Has(VECTOR_ATAN2_SSE));
    EXPECT_FALSE(VectorAtan2Has(VECTOR_ATAN2_AVX2));
#endif
}

// The road of the run is the one SUITE_VECTOR_ATAN2 asked for (else the widest there is), and
// VectorAtan2 takes it; the run's log names it.
TEST(VectorAtan2, TakesTheRoadTheRunAskedFor)
{
    const VECTOR_ATAN2_ROAD road = VectorAtan2Road();
    std::printf("vector atan2 road: %s\n", VectorAtan2RoadName(road));
    RecordProperty("vector_atan2_road", VectorAtan2RoadName(road));
    const char* asked = std::getenv("SUITE_VECTOR_ATAN2");
    if (asked && *asked)
        EXPECT_STREQ(VectorAtan2RoadName(road), asked);
    else
        EXPECT_EQ(road, VectorAtan2Has(VECTOR_ATAN2_AVX2)  ? VECTOR_ATAN2_AVX2
                        : VectorAtan2Has(VECTOR_ATAN2_SSE) ? VECTOR_ATAN2_SSE
                                                           : VECTOR_ATAN2_PLAIN);
    // Values whose last bits differ between the roads, through the process's call and the road's.
    std::vector<double> y, x;
    std::mt19937_64 random(11u);
    std::uniform_real_distribution<double> value(-1000.0, 1000.0);
    for (int k = 0; k < 1000; ++k)
    {
        y.push_back(value(random));
        x.push_back(value(random));
    }
    std::vector<double> viaProcess(y.size()), viaRoad(y.size());
    VectorAtan2(y.data(), x.data(), viaProcess.data(), y.size());
    VectorAtan2On(road, y.data(), x.data(), viaRoad.data(), y.size());
    for (size_t k = 0; k < y.size(); ++k)
        ASSERT_TRUE(SameBits(viaProcess[k], viaRoad[k])) << "atan2(" << y[k] << ", " << x[k] << ")";
}

// A road asked for that does not exist, or that this build or processor lacks, ends the run
// with a message naming the variable, before any bearing is computed on another road.
TEST(VectorAtan2, ARoadThatCannotBeTakenEndsTheRun)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* const before = std::getenv("SUITE_VECTOR_ATAN2");
    const std::string kept = before ? before : "";
    std::vector<std::string> refused = {"neon", "AVX2", "sse2"};
    for (VECTOR_ATAN2_ROAD road : kRoads)
        if (!VectorAtan2Has(road))
            refused.push_back(VectorAtan2RoadName(road));
    for (const std::string& name : refused)
    {
        setenv("SUITE_VECTOR_ATAN2", name.c_str(), 1);
        EXPECT_DEATH(VectorAtan2Road(), "SUITE_VECTOR_ATAN2=" + name + ": ") << name;
    }
    if (before)
        setenv("SUITE_VECTOR_ATAN2", kept.c_str(), 1);
    else
        unsetenv("SUITE_VECTOR_ATAN2");
}
