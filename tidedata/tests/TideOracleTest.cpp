// The data set against independent computations made once into fixtures (data/): high and low
// waters of a harmonic sum over every constituent of a station and the turning-point files
// (make_tide_fixtures.py), and a civil day count and local times by GNU date
// (make_calendar_fixture.sh).
#include "TideCurveSamples.h"
#include "TideFileWriter.h"

#include "tidedata/NP159.h"
#include "tidedata/StandardPortList.h"
#include "tidedata/TideCalendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

std::vector<std::string> FixtureLines(const char* name, const char* kind)
{
    std::ifstream in(std::string(SUITE_SOURCE_DIR "/tidedata/tests/data/") + name);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(kind, 0) == 0)
            lines.push_back(line.substr(std::string(kind).size()));
    return lines;
}
} // namespace

TEST(TideOracle, HighAndLowWatersMatchAFullHarmonicPrediction)
{
    std::vector<TurningPoint> oracle;
    for (const char* kind : {"H ", "L "})
        for (const std::string& line : FixtureLines("tide_oracle_2024.txt", kind))
        {
            std::istringstream fields(line);
            TurningPoint p{kind[0] == 'H', 0.0, 0.0};
            fields >> p.dMinute >> p.dHeight;
            oracle.push_back(p);
        }
    ASSERT_GT(oracle.size(), 1300u);

    CNP159 data;
    data.LoadFromFolder(StageTideFixtures(), 2024);
    ASSERT_TRUE(data.GetLoadProblems().empty());
    data.m_nCurrentPort = 0;
    const CTidalPort* port = data.GetCurrentPort();
    ASSERT_NE(port, nullptr);
    EXPECT_STREQ(port->m_strNumber, "13320");
    const std::vector<TurningPoint> ours = TurningPoints(port->m_Curve);

    // Each of the oracle's turning points beside our nearest one of the same kind.
    double sumMinutes = 0.0, sumSquaredMinutes = 0.0, worstMinutes = 0.0;
    double sumMetres = 0.0, worstMetres = 0.0;
    for (const TurningPoint& expected : oracle)
    {
        const TurningPoint* nearest = nullptr;
        for (const TurningPoint& p : ours)
            if (p.bHigh == expected.bHigh &&
                (!nearest || std::fabs(p.dMinute - expected.dMinute) < std::fabs(nearest->dMinute - expected.dMinute)))
                nearest = &p;
        ASSERT_NE(nearest, nullptr);
        const double minutes = nearest->dMinute - expected.dMinute;
        const double metres = nearest->dHeight - expected.dHeight;
        sumMinutes += minutes;
        sumSquaredMinutes += minutes * minutes;
        sumMetres += metres;
        worstMinutes = std::max(worstMinutes, std::fabs(minutes));
        worstMetres = std::max(worstMetres, std::fabs(metres));
    }
    EXPECT_EQ(ours.size(), oracle.size());
    const double count = static_cast<double>(oracle.size());
    // Four constituents against thirty. This station's N2 is a fifth of its M2 and beats with
    // it over 27.6 days, which moves single tides by up to about an hour; on average the two
    // agree, as they would not with a sign or argument error. Measured once (2024): mean
    // -1.3 min and 0.0002 m, root mean square 25.9 min, worst 58.4 min and 0.53 m.
    EXPECT_NEAR(sumMinutes / count, -1.3, 1.0);
    EXPECT_NEAR(sumMetres / count, 0.0, 0.01);
    EXPECT_NEAR(std::sqrt(sumSquaredMinutes / count), 25.9, 1.0);
    EXPECT_LE(worstMinutes, 60.0);
    EXPECT_LE(worstMetres, 0.55);
}

TEST(TideOracle, TurningPointFilesAgreeWithEachPortsCurveInLocalDays)
{
    constexpr int64_t kYearStart = 1704067200; // 00:00 UT, 1 January 2024
    // Berlin keeps summer time from 01:00 UT on 31 March to 01:00 UT on 27 October 2024.
    auto berlinOffset = [](int64_t t) { return t >= 1711846800 && t < 1729990800 ? 7200 : 3600; };
    CNP159 data;
    data.LoadFromFolder(StageTideFixtures(), 2024);
    for (const char* zone : {"UTC", "Europe/Berlin"})
    {
        SCOPED_TRACE(zone);
        ScopedTimeZone local(zone);
        const bool utc = std::strcmp(zone, "UTC") == 0;
        CStandardPortList ports;
        ASSERT_TRUE(ports.LoadFromFolder(StageTideFixtures(), 2024));
        EXPECT_TRUE(ports.GetLoadProblems().empty());
        ASSERT_EQ(ports.GetSize(), data.m_pPorts->GetSize());
        EXPECT_STREQ(ports[0]->m_strName, "Bar Harbor");
        EXPECT_STREQ(ports[0]->m_strTimeZone, "-0500");
        EXPECT_EQ(ports[0]->m_nTimeZone, -500);
        for (int p = 0; p < ports.GetSize(); ++p)
        {
            const CStandardPort& port = *ports[p];
            SCOPED_TRACE(port.m_strNumber.GetString());
            data.m_nCurrentPort = p;
            const CTidalPort* tidal = data.GetCurrentPort();
            ASSERT_STREQ(tidal->m_strNumber, port.m_strNumber);
            const std::vector<TurningPoint> curve = TurningPoints(tidal->m_Curve);
            size_t count = 0;
            for (const CTurningPoint* day : port)
                for (const TurningPointDef* def : *day)
                {
                    ++count;
                    const double minute = (def->nTime - kYearStart) / 60.0;
                    double height;
                    std::memcpy(&height, def->Kept, sizeof height);
                    const TurningPoint* nearest = nullptr;
                    for (const TurningPoint& c : curve)
                        if (!nearest || std::fabs(c.dMinute - minute) < std::fabs(nearest->dMinute - minute))
                            nearest = &c;
                    ASSERT_NE(nearest, nullptr);
                    EXPECT_LE(std::fabs(nearest->dMinute - minute), 1.0) << def->nTime;
                    EXPECT_NEAR(nearest->dHeight, height, 0.001) << def->nTime;
                    // The day it is listed under is the local calendar day.
                    const time_t shifted = static_cast<time_t>(def->nTime + (utc ? 0 : berlinOffset(def->nTime)));
                    struct tm expected;
                    gmtime_r(&shifted, &expected);
                    EXPECT_EQ(day->m_nDay, expected.tm_mday) << def->nTime;
                    EXPECT_EQ(day->m_nMonth, expected.tm_mon + 1) << def->nTime;
                    EXPECT_EQ(day->m_nYear, expected.tm_year + 1900) << def->nTime;
                }
            EXPECT_EQ(count, curve.size());
            EXPECT_GT(count, 1300u);
        }
    }
}

TEST(TideOracle, YearStartAndEndFollowTheCivilDayCount)
{
    const std::vector<std::string> years = FixtureLines("tide_calendar.txt", "Y ");
    ASSERT_EQ(years.size(), 103u);
    for (const std::string& line : years)
    {
        std::istringstream fields(line);
        int year = 0;
        int64_t start = 0, end = 0;
        fields >> year >> start >> end;
        EXPECT_EQ(TideYearStart(year), start) << year;
        EXPECT_EQ(TideYearEnd(year), end) << year;
    }
    CNP159 data;
    data.LoadFromFolder(StageTideFixtures(), 2100);
    EXPECT_EQ(data.m_dEnd - data.m_dStart, 365 * 86400.0);
}

TEST(TideOracle, TimeOfDayIsLocalTimeOfTheZoneAlsoOnChangeDays)
{
    const std::vector<std::string> times = FixtureLines("tide_calendar.txt", "T ");
    ASSERT_EQ(times.size(), 96u);
    for (const std::string& line : times)
    {
        std::istringstream fields(line);
        std::string zone;
        int year = 0, day = 0, seconds = 0;
        int64_t instant = 0;
        fields >> zone >> year >> day >> seconds >> instant;
        ScopedTimeZone local(zone.c_str());
        EXPECT_EQ(CNP159::GetTimeOfDay(day, year, seconds), instant) << line;
        // Seconds are taken within the day.
        EXPECT_EQ(CNP159::GetTimeOfDay(day, year, seconds + 86400), instant) << line;
    }
}

TEST(TideOracle, MoonIntervalsPairTheSpringPhaseFirstInEveryZone)
{
    std::vector<int64_t> utc;
    for (const char* zone : {"UTC", "Europe/Berlin"})
    {
        SCOPED_TRACE(zone);
        ScopedTimeZone local(zone);
        CNP159 data;
        data.LoadFromFolder(StageTideFixtures(), 2024);
        const CArray<int64_t>& instants = data.m_PhaseInstants;
        ASSERT_GE(instants.GetSize(), 52);
        int64_t even = 0, odd = 0;
        EXPECT_FALSE(data.GetMoonInterval(instants[0] - 1, &even, &odd));
        EXPECT_FALSE(data.GetMoonInterval(instants[instants.GetSize() - 1] + 1, &even, &odd));
        for (int i = 1; i < instants.GetSize(); ++i)
        {
            const int64_t inside = (instants[i - 1] + instants[i]) / 2;
            ASSERT_TRUE(data.GetMoonInterval(inside, &even, &odd));
            EXPECT_EQ(even, instants[i % 2 == 1 ? i - 1 : i]);
            EXPECT_EQ(odd, instants[i % 2 == 1 ? i : i - 1]);
            // An instant shared by two intervals belongs to the first.
            ASSERT_TRUE(data.GetMoonInterval(instants[i], &even, &odd));
            EXPECT_EQ(even, instants[i % 2 == 1 ? i - 1 : i]);
        }
        if (utc.empty())
        {
            utc.assign(instants.begin(), instants.end());
            continue;
        }
        // The stored fields are read as local time: an hour earlier in winter, two in summer
        // (from 01:00 UT on 31 March to 01:00 UT on 27 October 2024).
        for (int i = 0; i < instants.GetSize(); ++i)
        {
            const bool summer = utc[i] >= 1711846800 + 7200 && utc[i] < 1729990800 + 3600;
            if (utc[i] >= 1711846800 + 3600 && utc[i] < 1711846800 + 7200)
                continue; // the skipped hour
            if (utc[i] >= 1729990800 + 3600 && utc[i] < 1729990800 + 7200)
                continue; // the repeated hour
            EXPECT_EQ(utc[i] - instants[i], summer ? 7200 : 3600) << i;
        }
    }
}

TEST(TideOracle, RepeatedAndSkippedHoursReadTheSameWhateverCameBefore)
{
    ScopedTimeZone berlin("Europe/Berlin");
    for (int earlier : {0, 3 * 3600, 12 * 3600})
    {
        // A conversion before must not sway the reading of an hour the clocks repeat.
        TideTimeOfDay(301, 2024, earlier);
        // 02:30 on 27 October 2024 comes twice: the first, summer-time reading is 00:30 UT.
        EXPECT_EQ(TideTimeOfDay(301, 2024, 9000), 1729989000) << earlier;
        // 02:30 on 31 March 2024 never comes: read with winter time, 01:30 UT.
        EXPECT_EQ(TideTimeOfDay(91, 2024, 9000), 1711848600) << earlier;
    }
    EXPECT_EQ(TideLocalInstant(2024, 2, 30, 0, 0, 0), kNoInstant);
    EXPECT_EQ(TideLocalInstant(2023, 13, 1, 0, 0, 0), kNoInstant);
}
