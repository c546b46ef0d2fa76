// The checked-in almanacs and the computation against libnova, an ephemeris of its own: the
// declination, E and the azimuth, on every continent's latitudes and longitudes, mornings and
// afternoons, at the ends of months and years.
#include "orbisol/ObservationReadings.h"
#include "orbisol/SunObservation.h"
#include "orbisol/tests/AlmanacFixtures.h"

#include "foundation/DateTime.h"

#include <gtest/gtest.h>
#include <libnova/julian_day.h>
#include <libnova/nutation.h>
#include <libnova/precession.h>
#include <libnova/sidereal_time.h>
#include <libnova/solar.h>
#include <libnova/transform.h>

#include <algorithm>
#include <cmath>

using namespace almanactest;

namespace
{
// TT - UTC: 32.184 s and the 37 leap seconds in force since 2017 (none announced since). The
// fixtures take UT1 = UTC. libnova's own estimate of TT - UT extrapolates to over 130 s by
// 2024, which would move the sun's right ascension by 0.2 s of time.
constexpr double kTTMinusUTC = 69.184;
constexpr double kRad = 3.141592653589793 / 180.0;

struct Ephemeris
{
    double declinationDegrees;
    double eSeconds;       // GHA - UT, seconds of time, about 43200
    double azimuthDegrees; // clockwise from north
    double altitudeDegrees;
};

// The sun's apparent place from libnova's pieces. Its ln_get_solar_equ_coords (0.16) leaves the
// place on the equinox of J2000, 0.33° of longitude (86 s of E, 70" of declination in 2024)
// from the equinox of date, so the steps are taken here: VSOP87's geometric place on the
// ecliptic of J2000, aberration (-20.4898" / R in longitude, Meeus 25.10), to the equator of
// J2000 by the mean obliquity 23°26'21.448", precession to the date (ln_get_equ_prec2) and
// nutation in right ascension and declination (Meeus 23.1) from ln_get_nutation.
ln_equ_posn NovaApparentSun(double jde)
{
    ln_helio_posn geometric{};
    ln_get_solar_geom_coords(jde, &geometric);
    const double obliquity2000 = (23.0 + 26.0 / 60.0 + 21.448 / 3600.0) * kRad;
    const double l = (geometric.L - 20.4898 / 3600.0 / geometric.R) * kRad;
    const double b = geometric.B * kRad;
    const double ra = std::atan2(std::sin(l) * std::cos(obliquity2000) - std::tan(b) * std::sin(obliquity2000), std::cos(l));
    const double dec = std::asin(std::sin(b) * std::cos(obliquity2000) + std::cos(b) * std::sin(obliquity2000) * std::sin(l));
    ln_equ_posn mean2000{std::fmod(ra / kRad + 360.0, 360.0), dec / kRad};
    ln_equ_posn mean{};
    ln_get_equ_prec2(&mean2000, JD2000, jde, &mean);
    ln_nutation nutation{};
    ln_get_nutation(jde, &nutation);
    const double a = mean.ra * kRad;
    const double d = mean.dec * kRad;
    const double e = nutation.ecliptic * kRad;
    const double dPsi = nutation.longitude * kRad;
    const double dEps = nutation.obliquity * kRad;
    const double dA = (std::cos(e) + std::sin(e) * std::sin(a) * std::tan(d)) * dPsi - std::cos(a) * std::tan(d) * dEps;
    const double dD = std::sin(e) * std::cos(a) * dPsi + std::sin(a) * dEps;
    return {std::fmod((a + dA) / kRad + 360.0, 360.0), (d + dD) / kRad};
}

// Greenwich apparent sidereal time, hours: libnova's mean sidereal time and the equation of the
// equinoxes Δψ·cos ε from its nutation. Its ln_get_apparent_sidereal_time (0.16) adds Δψ
// without the cos ε, up to 0.09 s of time too much.
double NovaApparentSiderealTime(double jd)
{
    ln_nutation nutation{};
    ln_get_nutation(jd + kTTMinusUTC / 86400.0, &nutation);
    return ln_get_mean_sidereal_time(jd) + nutation.longitude * std::cos(nutation.ecliptic * kRad) / 15.0;
}

Ephemeris NovaSun(int year, int month, int day, double ut, double latitudeDegrees, double longitudeDegrees)
{
    ln_date date{year, month, day, 0, 0, 0.0};
    const double jd = ln_get_julian_day(&date) + ut / 86400.0;
    ln_equ_posn equ = NovaApparentSun(jd + kTTMinusUTC / 86400.0);
    const double gast = NovaApparentSiderealTime(jd); // hours
    double e = std::fmod((gast * 15.0 - equ.ra) * 240.0 - ut, 86400.0);
    if (e < 0.0)
        e += 86400.0;
    ln_lnlat_posn observer{longitudeDegrees, latitudeDegrees};
    ln_hrz_posn hrz{};
    // With the apparent sidereal time, as the almanac's E holds it (ln_get_hrz_from_equ takes
    // the mean one, up to 0.005° of hour angle away).
    ln_get_hrz_from_equ_sidereal_time(&equ, &observer, gast, &hrz);
    return {equ.dec, e, std::fmod(hrz.az + 180.0, 360.0), hrz.alt};
}

// The observation's results for a UTC date and time and a place.
CSunObservation OurSun(int year, int month, int day, double ut, double latitudeDegrees, double longitudeDegrees)
{
    CSunObservation sun;
    DateTimeDef dt;
    dt.nYear = year;
    dt.nMonth = month;
    dt.nDay = day;
    CompleteDateTime(dt);
    sun.m_nDayOfYear = dt.nDayOfYear;
    sun.m_dUT = ut;
    sun.m_dLatitude = latitudeDegrees * kDegree;
    sun.m_dLongitude = longitudeDegrees * kDegree;
    EXPECT_TRUE(sun.LoadAlmanac(year)) << sun.GetLoadError().Format().GetString();
    return sun;
}

double AngleDifference(double a, double b)
{
    double d = std::fmod(a - b, 360.0);
    if (d > 180.0)
        d -= 360.0;
    if (d < -180.0)
        d += 360.0;
    return d;
}
} // namespace

// Every month of every year the fixtures hold, at its first and last hour and twice between:
// the polynomials as the computation evaluates them, against the ephemeris.
TEST(SunEphemeris, DeclinationAndEOfEveryMonth)
{
    InstallFixtures(2024, 2035);
    double worstDeclination = 0.0;
    double worstE = 0.0;
    for (int year = 2024; year <= 2035; ++year)
    {
        for (int month = 1; month <= 12; ++month)
        {
            SetCalendarYear(year);
            const int last = GetCalendarDaysInMonth(month);
            const struct
            {
                int day;
                double ut;
            } times[] = {{1, 0.0}, {9, 31000.0}, {last / 2 + 7, 70000.0}, {last, 86399.0}};
            for (const auto& t : times)
            {
                SCOPED_TRACE(testing::Message() << year << "-" << month << "-" << t.day << " UT " << t.ut);
                const CSunObservation sun = OurSun(year, month, t.day, t.ut, 0.0, 0.0);
                const Ephemeris nova = NovaSun(year, month, t.day, t.ut, 0.0, 0.0);
                const double declinationError = std::fabs(sun.m_dDeclination / kDegree - nova.declinationDegrees) * 3600.0;
                const double eError = std::fabs(sun.m_dE - nova.eSeconds);
                EXPECT_LT(declinationError, 2.0) << "arc seconds";
                // A quartic a month holds E to 0.094 s at best in the worst months (the Moon's
                // pull on the Earth over a lunar month), and the two ephemerides part by up to
                // 0.01 s: 0.11 s, that is 0.0005° of hour angle.
                EXPECT_LT(eError, 0.11) << "seconds of time";
                worstDeclination = std::max(worstDeclination, declinationError);
                worstE = std::max(worstE, eError);
            }
        }
    }
    RecordProperty("worst_declination_arcsec", testing::PrintToString(worstDeclination));
    RecordProperty("worst_e_seconds", testing::PrintToString(worstE));
}

// The azimuth within 0.005° / cos(altitude), for suns below 75°.
TEST(SunEphemeris, AzimuthAroundTheWorld)
{
    InstallFixtures(2024, 2035);
    struct Case
    {
        const char* what;
        int year, month, day;
        double ut;
        double latitude, longitude; // degrees
    };
    const Case cases[] = {
        {"Greenwich morning", 2024, 6, 21, 7 * 3600.0, 51.5, 0.0},
        {"Greenwich afternoon", 2024, 12, 21, 14.5 * 3600.0, 51.5, 0.0},
        {"60 N summer evening", 2027, 7, 1, 18 * 3600.0, 60.0, 0.0},
        {"60 S summer morning", 2028, 1, 15, 6 * 3600.0, -60.0, 0.0},
        {"Sydney morning (UT the day before local)", 2025, 3, 10, 22 * 3600.0, -33.9, 151.2},
        {"Sydney afternoon", 2025, 3, 11, 4 * 3600.0, -33.9, 151.2},
        {"151 E, 45 N winter noon", 2031, 12, 31, 1.5 * 3600.0, 45.0, 151.0},
        {"90 W morning", 2029, 9, 22, 14 * 3600.0, 30.0, -90.0},
        {"90 W afternoon", 2029, 9, 22, 21 * 3600.0, 30.0, -90.0},
        {"90 W, 45 S afternoon", 2033, 2, 28, 22 * 3600.0, -45.0, -90.0},
        {"157 W evening after 00:00 UT", 2024, 6, 21, 2 * 3600.0, 21.0, -157.0},
        {"157 W morning", 2035, 11, 30, 19 * 3600.0, 21.0, -157.0},
        {"157 W, 15 S afternoon", 2030, 4, 30, 1 * 3600.0, -15.0, -157.0},
        {"equator at the equinox, morning", 2024, 3, 20, 0.5 * 3600.0 + 6 * 3600.0, 0.0, 0.0},
        {"equator at the equinox, afternoon", 2024, 3, 20, 15.5 * 3600.0, 0.0, 0.0},
        {"equator, 151 E, September morning", 2026, 9, 22, 23 * 3600.0, 0.0, 151.0},
        {"40 N, leap day", 2032, 2, 29, 16 * 3600.0, 40.0, -90.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const CSunObservation sun = OurSun(c.year, c.month, c.day, c.ut, c.latitude, c.longitude);
        const Ephemeris nova = NovaSun(c.year, c.month, c.day, c.ut, c.latitude, c.longitude);
        ASSERT_GT(nova.altitudeDegrees, 2.0) << "a sun to observe";
        ASSERT_LT(nova.altitudeDegrees, 75.0);
        const double tolerance = 0.005 / std::cos(nova.altitudeDegrees * kDegree);
        EXPECT_NEAR(AngleDifference(sun.m_dAzimuth / kDegree, nova.azimuthDegrees), 0.0, tolerance)
            << "ephemeris " << nova.azimuthDegrees << "°, altitude " << nova.altitudeDegrees << "°";
    }
}

// A set of pointings across 00:00 UT at Auckland on the March equinox (local noon): the mean
// instant of their own dates and times is what the computation takes. The date the compute page
// happened to show (the day before) would put the azimuth 0.23° off.
TEST(SunEphemeris, PointingsAcrossMidnightComputeOnTheirMeanInstant)
{
    InstallFixtures(2026, 2026);
    const double latitude = -36.85;
    const double longitude = 174.76;
    CObservationReadings readings;
    const struct
    {
        int day;
        double seconds;
    } pointings[CObservationReadings::PointingCount] = {{20, 86310.0}, {21, 0.0}, {21, 60.0}, {21, 150.0}};
    for (int i = 0; i < CObservationReadings::PointingCount; ++i)
    {
        DateTimeDef& time = readings.m_Times[i];
        time.nYear = 2026;
        time.nMonth = 3;
        time.nDay = pointings[i].day;
        CompleteDateTime(time);
        SetTimeOfDay(time, pointings[i].seconds);
    }
    const DateTimeDef mean = readings.MeanDateTime();
    ASSERT_EQ(mean.nDay, 21);
    ASSERT_NEAR(mean.dSecondsOfDay, 30.0, 1e-9);

    const CSunObservation sun = OurSun(mean.nYear, mean.nMonth, mean.nDay, mean.dSecondsOfDay, latitude, longitude);
    const Ephemeris nova = NovaSun(2026, 3, 21, 30.0, latitude, longitude);
    ASSERT_GT(nova.altitudeDegrees, 2.0);
    ASSERT_LT(nova.altitudeDegrees, 75.0);
    const double tolerance = 0.005 / std::cos(nova.altitudeDegrees * kDegree);
    EXPECT_NEAR(AngleDifference(sun.m_dAzimuth / kDegree, nova.azimuthDegrees), 0.0, tolerance)
        << "ephemeris " << nova.azimuthDegrees << "°, ours " << sun.m_dAzimuth / kDegree << "°";
    RecordProperty("azimuth_degrees", testing::PrintToString(sun.m_dAzimuth / kDegree));
    RecordProperty("ephemeris_azimuth_degrees", testing::PrintToString(nova.azimuthDegrees));

    // The time of day on the day before: what the test must tell apart.
    const CSunObservation dayBefore = OurSun(2026, 3, 20, mean.dSecondsOfDay, latitude, longitude);
    EXPECT_GT(std::fabs(AngleDifference(dayBefore.m_dAzimuth / kDegree, nova.azimuthDegrees)), 20.0 * tolerance)
        << "day before " << dayBefore.m_dAzimuth / kDegree << "°";
    RecordProperty("day_before_azimuth_degrees", testing::PrintToString(dayBefore.m_dAzimuth / kDegree));
}
