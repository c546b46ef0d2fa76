// The means of the two faces' readings and of the pointings' times, the R.O. angle they give,
// and the observations file: its bytes, its defaults and a damaged file's lines.
#include "orbisol/ObservationReadings.h"
#include "orbisol/tests/AlmanacFixtures.h"

#include "foundation/ConfigFile.h"
#include "platform/core/Time.h"
#include "testsupport/FileLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace almanactest;

namespace
{
// Half a turn in radians. A new observation's face right readings are expected to hold exactly
// this value, and the lost-value tests expect it back as their placeholder.
constexpr double kPi = 3.141592653589793;

// Fixes the clock for one test.
struct FixedClock
{
    // The clock is fixed on construction and the override is cleared in the destructor, so the
    // fixed time stays within this test even when an ASSERT returns early from the test body.
    // Later tests then see the ordinary clock again.
    explicit FixedClock(int64_t unixMilliseconds) { SetClockFixed(unixMilliseconds); }
    ~FixedClock() { ClearClockOverride(); }
};

// 2026-12-11 10:20:30.456 UTC.
constexpr int64_t kMorning = 1796984430456LL;
// The time of day of kMorning: 36000 + 1200 + 30.456 = 37230.456 seconds. A pointing taken "now"
// is expected to hold this value and to be saved as it.
constexpr double kMorningSeconds = 10 * 3600 + 20 * 60 + 30.456;
} // namespace

// Each face right reading lies half a turn on from its face left one. The cases expect the mean of
// the face left reading and the face right one less 180°, kept within the circle.
TEST(ObservationMeans, ReadingsOfBothFaces)
{
    struct Case
    {
        const char* what;
        double faceLeft, faceRight; // degrees
        double mean;
    };
    // First case: 190.0004 − 180 = 10.0004, and its mean with 10 is 10.0002. Second: 170.0004 −
    // 180 = −9.9996, brought into the circle as 350.0004, mean 350.0002. Equal readings are half a
    // turn from agreeing: 90 and 90 − 180 = 270 give 180.
    const Case ro[] = {
        {"face right half a turn on", 10.0, 190.0004, 10.0002},
        {"face right passed zero", 350.0, 170.0004, 350.0002},
        {"equal readings", 90.0, 90.0, 180.0},
    };
    for (const Case& c : ro)
    {
        SCOPED_TRACE(c.what);
        // Readings go in as radians and the mean comes back in radians; both sides are compared in
        // degrees to within 1e-9.
        EXPECT_NEAR(MeanROReading(c.faceLeft * kDegree, c.faceRight * kDegree) / kDegree, c.mean, 1e-9);
    }

    // The arguments are face left sun left and right, then face right sun left and right. 280.2
    // and 280.7 less 180 are 100.2 and 100.7, so the mean is (100 + 100.5 + 100.2 + 100.7) / 4 =
    // 100.35.
    EXPECT_NEAR(MeanSunReading(100.0 * kDegree, 100.5 * kDegree, 280.2 * kDegree, 280.7 * kDegree) / kDegree,
                100.35, 1e-9);
    // The face right circle passed 360: its readings are smaller than the face left ones.
    EXPECT_NEAR(MeanSunReading(350.0 * kDegree, 350.5 * kDegree, 170.2 * kDegree, 170.7 * kDegree) / kDegree,
                350.35, 1e-9);
}

// Times are seconds of the day. The cases expect the mean back within 0 to 86400, and pointings
// around midnight are averaged across it rather than towards midday.
TEST(ObservationMeans, TimesAndTheROAngle)
{
    struct Case
    {
        const char* what;
        double seconds[4];
        double mean;
    };
    // Traced: 14761 / 4 = 3690.25. For 30 and 60, taken as 86430 and 86460, the four sum to
    // 345600, and 345600 / 4 = 86400, which is midnight, 0. The third case's offsets 60, −60, 120,
    // −120 average to 0. The last gives 86300, 86390, 86410, 86400, mean 86375.
    const Case cases[] = {
        {"within the hour", {3600.0, 3660.0, 3720.5, 3780.5}, 3690.25},
        {"either side of midnight", {86340.0, 86370.0, 30.0, 60.0}, 0.0},
        {"first after midnight", {60.0, 86340.0, 120.0, 86280.0}, 0.0},
        {"mean just before midnight", {86300.0, 86390.0, 10.0, 0.0}, 86375.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(MeanTimeOfDay(c.seconds), c.mean, 1e-9);
    }

    // The R.O. angle is the R.O. mean less the sun mean: 1.0 − 0.25 = 0.75 radians.
    EXPECT_NEAR(ROAngleFromMeans(1.0, 0.25), 0.75, 1e-15);
    // The R.O. left of the sun: the angle clockwise goes round past north.
    const double angle = ROAngleFromMeans(10.0002 * kDegree, 100.35 * kDegree);
    EXPECT_GT(angle, kPi);
    EXPECT_LT(angle, 2.0 * kPi);
    EXPECT_NEAR(angle / kDegree, 269.6502, 1e-9);
}

TEST(ObservationsFile, GoldenBytesRoundTripAndDefaults)
{
    // A missing file reports LOAD_MISSING and leaves the defaults of a new observation. Save
    // writes face left's five lines, then face right's, then the four dates.
    const QString path = LinuxPathFromWindows(CObservationReadings::GetFileName());
    QFile::remove(path);
    FixedClock clock(kMorning);

    // This object is constructed after the clock is fixed, so each pointing's time holds the fixed
    // morning.
    CObservationReadings defaults;
    EXPECT_EQ(defaults.Load(), CObservationReadings::LOAD_MISSING);
    EXPECT_EQ(defaults.m_dFaceLeftSunLeft, 0.0);
    EXPECT_EQ(defaults.m_dFaceRightSunLeft, kPi);
    EXPECT_EQ(defaults.m_dFaceRightSunRight, kPi);
    EXPECT_EQ(defaults.m_dFaceRightRO, kPi);
    for (const DateTimeDef& time : defaults.m_Times)
        EXPECT_NEAR(time.dSecondsOfDay, kMorningSeconds, 1e-9);

    CObservationReadings readings;
    readings.m_dFaceLeftSunLeft = 0.5;
    readings.m_dFaceLeftSunRight = 0.75;
    readings.m_dFaceLeftRO = 1.25;
    readings.m_dFaceRightSunLeft = 3.5;
    readings.m_dFaceRightSunRight = 4.0;
    readings.m_dFaceRightRO = 4.5;
    // Times are saved to three decimals of a second. Readings are saved to sixteen decimals of a
    // radian, each as a "key = value" line ending in CRLF.
    SetTimeOfDay(readings.m_Times[CObservationReadings::FaceLeftSunLeft], 3600.125);
    SetTimeOfDay(readings.m_Times[CObservationReadings::FaceLeftSunRight], 3660.5);
    SetTimeOfDay(readings.m_Times[CObservationReadings::FaceRightSunLeft], 3720.0);
    SetTimeOfDay(readings.m_Times[CObservationReadings::FaceRightSunRight], 86399.999);
    ASSERT_TRUE(readings.Save());
    // The dates are those of the fixed clock, 20261211, because no date was set on these readings.
    EXPECT_EQ(ReadBytes(path), QByteArray("FACE LEFT Left Horizontal = 0.5000000000000000\r\n"
                                          "FACE LEFT Left Time = 3600.125\r\n"
                                          "FACE LEFT Right Horizontal = 0.7500000000000000\r\n"
                                          "FACE LEFT Right Time = 3660.500\r\n"
                                          "FACE LEFT RO = 1.2500000000000000\r\n"
                                          "FACE RIGHT Left Horizontal = 3.5000000000000000\r\n"
                                          "FACE RIGHT Left Time = 3720.000\r\n"
                                          "FACE RIGHT Right Horizontal = 4.0000000000000000\r\n"
                                          "FACE RIGHT Right Time = 86399.999\r\n"
                                          "FACE RIGHT RO = 4.5000000000000000\r\n"
                                          "FACE LEFT Left Date = 20261211\r\n"
                                          "FACE LEFT Right Date = 20261211\r\n"
                                          "FACE RIGHT Left Date = 20261211\r\n"
                                          "FACE RIGHT Right Date = 20261211\r\n"));

    // 359.9999° is about 6.283183 radians. Saved to sixteen decimals, it comes back within 5e-17,
    // inside the 1e-16 checked below.
    readings.m_dFaceLeftRO = 359.9999 * kDegree;
    // Moving the last pointing to the next day checks that each pointing keeps its own date
    // through the file.
    readings.m_Times[CObservationReadings::FaceRightSunRight].nDay = 12;
    CompleteDateTime(readings.m_Times[CObservationReadings::FaceRightSunRight]);
    ASSERT_TRUE(readings.Save());
    CObservationReadings read;
    ASSERT_EQ(read.Load(), CObservationReadings::LOAD_READ);
    EXPECT_EQ(read.GetLoadProblems().GetSize(), 0);
    EXPECT_TRUE(read.DatesRead());
    EXPECT_NEAR(read.m_dFaceLeftRO, readings.m_dFaceLeftRO, 1e-16);
    EXPECT_EQ(read.m_dFaceRightSunRight, 4.0);
    const DateTimeDef& last = read.m_Times[CObservationReadings::FaceRightSunRight];
    // 86399.999 seconds reads back as 23:59:59.999, since 23·3600 + 59·60 + 59 + 0.999 =
    // 86399.999.
    EXPECT_EQ(last.nHour, 23);
    EXPECT_EQ(last.nMinute, 59);
    EXPECT_EQ(last.nSecond, 59);
    EXPECT_EQ(last.nMillisecond, 999);
    EXPECT_EQ(last.nDay, 12);
    EXPECT_EQ(last.nMonth, 12);
    EXPECT_EQ(last.nYear, 2026);
    EXPECT_NEAR(read.m_Times[CObservationReadings::FaceLeftSunLeft].dSecondsOfDay, 3600.125, 1e-9);
    QFile::remove(path);
}

// Lines in their places whose values cannot be taken: each is lost, whatever is held in its
// place, told with the file, its line and key, and named by the mean it keeps from being worked
// out; the file is still the program's and is saved, a lost value with its key and no value,
// until the observer types the reading or takes the pointing's time.
TEST(ObservationsFile, ValuesNotTakenAreLostUntilTypedOrTaken)
{
    const QString path = LinuxPathFromWindows(CObservationReadings::GetFileName());
    FixedClock clock(kMorning);
    WriteBytes(path, QByteArray("FACE LEFT Left Horizontal = 0.5\r\n"
                                "FACE LEFT Left Time = 90000\r\n"     // beyond the day
                                "FACE LEFT Right Horizontal = 0.75\r\n"
                                "FACE LEFT Right Time = -1\r\n"       // before the day
                                "FACE LEFT RO = nan\r\n"              // not finite
                                "FACE RIGHT Left Horizontal = x3.5\r\n" // not a number
                                "FACE RIGHT Left Time = 3720.25\r\n" +
                                QByteArray("FACE RIGHT Right Horizontal = ") + QByteArray(400, '9') +
                                "\r\n" // beyond any double
                                "FACE RIGHT Right Time = 3730\r\n"
                                "FACE RIGHT RO = 4.5\r\n"));
    CObservationReadings read;
    ASSERT_EQ(read.Load(), CObservationReadings::LOAD_READ) << read.GetRefusal().GetString();
    // No date line means no date is read, yet pointings with readable times are not lost. Only a
    // file that has dates loses a pointing whose date is missing, as the next test shows.
    EXPECT_FALSE(read.DatesRead());
    // A lost reading holds the placeholder of a new observation: 0 for the face left R.O. and half
    // a turn for face right. It does not hold what its line gave.
    const struct
    {
        double CObservationReadings::*reading;
        bool lost;
        double held; // read, or the placeholder of a new observation
    } readings[] = {
        {&CObservationReadings::m_dFaceLeftSunLeft, false, 0.5},
        {&CObservationReadings::m_dFaceLeftSunRight, false, 0.75},
        {&CObservationReadings::m_dFaceLeftRO, true, 0.0},
        {&CObservationReadings::m_dFaceRightSunLeft, true, kPi},
        {&CObservationReadings::m_dFaceRightSunRight, true, kPi},
        {&CObservationReadings::m_dFaceRightRO, false, 4.5},
    };
    for (const auto& r : readings)
    {
        EXPECT_EQ(read.IsLost(r.reading), r.lost) << read.*r.reading;
        EXPECT_EQ(read.*r.reading, r.held);
    }
    // Pointings come in the order face left sun left, face left sun right, face right sun left,
    // face right sun right. The first two had the times beyond and before the day.
    const bool timesLost[4] = {true, true, false, false};
    for (int p = 0; p < CObservationReadings::PointingCount; ++p)
        EXPECT_EQ(read.IsLost(static_cast<CObservationReadings::Pointing>(p)), timesLost[p]) << p;
    EXPECT_NEAR(read.m_Times[CObservationReadings::FaceRightSunLeft].dSecondsOfDay, 3720.25, 1e-9);
    // Each mean names what it lacks.
    const auto names = [](const CStringArray& lost) {
        std::string joined;
        for (INT_PTR i = 0; i < lost.GetSize(); ++i)
            joined += (i ? "; " : "") + std::string(lost[i]);
        return joined;
    };
    // Each list names the lost values that its mean needs, in the order of the file's lines.
    EXPECT_EQ(names(read.LostForMeanRO()), "face left R.O. reading");
    EXPECT_EQ(names(read.LostForMeanSun()), "face right sun left reading; face right sun right reading");
    EXPECT_EQ(names(read.LostForMeanTime()), "face left sun left time; face left sun right time");

    const std::string file(CObservationReadings::GetFileName());
    const char* const told[] = {"line 2, \"FACE LEFT Left Time\"", "line 4, \"FACE LEFT Right Time\"",
                                "line 5, \"FACE LEFT RO\"", "line 6, \"FACE RIGHT Left Horizontal\"",
                                "line 8, \"FACE RIGHT Right Horizontal\""};
    ASSERT_EQ(read.GetLoadProblems().GetSize(), 5);
    for (int i = 0; i < 5; ++i)
    {
        const std::string problem(read.GetLoadProblems()[i]);
        // rfind at position 0 checks that the message starts with the file's name.
        EXPECT_EQ(problem.rfind(file, 0), 0u) << problem;
        EXPECT_NE(problem.find(told[i]), std::string::npos) << problem;
        EXPECT_NE(problem.find("it is not set"), std::string::npos) << problem;
    }
    // Saved, a lost value keeps its key with no value whatever is held, and reads back lost.
    read.m_dFaceLeftRO = 1.0;
    EXPECT_TRUE(read.Save());
    const QByteArray saved = ReadBytes(path);
    for (const char* line : {"\r\nFACE LEFT RO =\r\n", "FACE LEFT Left Time =\r\n", "\r\nFACE LEFT Left Date = 2026"})
        EXPECT_NE(saved.indexOf(line), -1) << line << " in\n" << saved.constData();
    EXPECT_EQ(saved.indexOf("FACE LEFT Left Date =\r\n"), -1) << "dates a file of an earlier version lacked are not lost";
    CObservationReadings again;
    ASSERT_EQ(again.Load(), CObservationReadings::LOAD_READ);
    EXPECT_EQ(again.m_dFaceLeftSunLeft, 0.5);
    EXPECT_TRUE(again.IsLost(&CObservationReadings::m_dFaceLeftRO));
    EXPECT_TRUE(again.IsLost(CObservationReadings::FaceLeftSunLeft));
    EXPECT_EQ(again.m_dFaceRightRO, 4.5);

    // Typed, even as the placeholder held, and taken now: the observer's, saved and read back.
    again.NoteTyped(&CObservationReadings::m_dFaceLeftRO);
    // SetTimeNow puts the fixed morning, 37230.456 seconds, in the pointing, and NoteTyped then
    // marks it as the observer's.
    again.SetTimeNow(CObservationReadings::FaceLeftSunLeft);
    again.NoteTyped(CObservationReadings::FaceLeftSunLeft);
    EXPECT_TRUE(again.Save());
    CObservationReadings typed;
    ASSERT_EQ(typed.Load(), CObservationReadings::LOAD_READ);
    EXPECT_FALSE(typed.IsLost(&CObservationReadings::m_dFaceLeftRO));
    EXPECT_EQ(typed.m_dFaceLeftRO, 0.0);
    EXPECT_FALSE(typed.IsLost(CObservationReadings::FaceLeftSunLeft));
    EXPECT_NEAR(typed.m_Times[CObservationReadings::FaceLeftSunLeft].dSecondsOfDay, kMorningSeconds, 1e-9);
    EXPECT_TRUE(typed.IsLost(CObservationReadings::FaceLeftSunRight)) << "the other stays lost";
    QFile::remove(path);
}

// A pointing's date lost (no date of the calendar, its line gone) loses the pointing: its
// instant is not set, though its time was read, and the mean time waits for it. Taking the
// pointing's time now sets its date with it; the other stays lost.
TEST(ObservationsFile, ALostDateLosesItsPointingUntilItsTimeIsTaken)
{
    const QString path = LinuxPathFromWindows(CObservationReadings::GetFileName());
    FixedClock clock(kMorning);
    // This file has dates, so two pointings are lost. FACE LEFT Right Date is 20260231, a day
    // February lacks, and FACE RIGHT Right Date has no line.
    WriteBytes(path, QByteArray("FACE LEFT Left Horizontal = 0.5\r\n"
                                "FACE LEFT Left Time = 3600\r\n"
                                "FACE LEFT Right Horizontal = 0.75\r\n"
                                "FACE LEFT Right Time = 3660\r\n"
                                "FACE LEFT RO = 1.25\r\n"
                                "FACE RIGHT Left Horizontal = 3.5\r\n"
                                "FACE RIGHT Left Time = 3720\r\n"
                                "FACE RIGHT Right Horizontal = 4\r\n"
                                "FACE RIGHT Right Time = 3780\r\n"
                                "FACE RIGHT RO = 4.5\r\n"
                                "FACE LEFT Left Date = 20260320\r\n"
                                "FACE LEFT Right Date = 20260231\r\n"
                                "FACE RIGHT Left Date = 20260320\r\n"));
    CObservationReadings read;
    ASSERT_EQ(read.Load(), CObservationReadings::LOAD_READ);
    EXPECT_TRUE(read.DatesRead());
    const bool lost[4] = {false, true, false, true};
    for (int p = 0; p < CObservationReadings::PointingCount; ++p)
        EXPECT_EQ(read.IsLost(static_cast<CObservationReadings::Pointing>(p)), lost[p]) << p;
    ASSERT_EQ(read.LostForMeanTime().GetSize(), 2);
    EXPECT_EQ(std::string(read.LostForMeanTime()[0]), "face left sun right time");
    EXPECT_EQ(std::string(read.LostForMeanTime()[1]), "face right sun right time");
    // Only the mean time waits: the readings all loaded, so the R.O. and sun means lack nothing.
    EXPECT_EQ(read.LostForMeanRO().GetSize() + read.LostForMeanSun().GetSize(), 0);
    // There are two problems, one for the bad date and one for the missing date line; the bad date
    // comes first.
    ASSERT_EQ(read.GetLoadProblems().GetSize(), 2);
    EXPECT_NE(std::string(read.GetLoadProblems()[0]).find("20260231 is no date of the calendar"), std::string::npos)
        << read.GetLoadProblems()[0].GetString();

    // Taking the time now sets both the time, 37230.456, and the date, 20261211, from the fixed
    // clock. That ends this pointing's loss, while the other stays lost.
    read.SetTimeNow(CObservationReadings::FaceLeftSunRight);
    read.NoteTyped(CObservationReadings::FaceLeftSunRight);
    EXPECT_FALSE(read.IsLost(CObservationReadings::FaceLeftSunRight));
    ASSERT_TRUE(read.Save());
    const QList<QByteArray> saved = FileLines::Split(ReadBytes(path));
    EXPECT_TRUE(saved.contains("FACE LEFT Right Time = 37230.456"));
    EXPECT_TRUE(saved.contains("FACE LEFT Right Date = 20261211"));
    EXPECT_TRUE(saved.contains("FACE RIGHT Right Time = 3780.000")) << "its time was read: only the date is lost";
    // The lost date keeps its key with no value, so the file read back below loses the same
    // pointing again.
    EXPECT_TRUE(saved.contains("FACE RIGHT Right Date ="));
    CObservationReadings again;
    ASSERT_EQ(again.Load(), CObservationReadings::LOAD_READ);
    EXPECT_FALSE(again.IsLost(CObservationReadings::FaceLeftSunRight));
    EXPECT_TRUE(again.IsLost(CObservationReadings::FaceRightSunRight));
    QFile::remove(path);
}

// The mean instant of pointings with their own dates: across midnight and across a year's
// end the date is the mean's; a pointing whose time was typed (its date the day before's)
// is taken on the day nearest the first.
TEST(ObservationMeans, MeanInstantKeepsTheDateOfTheMean)
{
    struct Pointing
    {
        int year, month, day;
        double seconds;
    };
    struct Case
    {
        const char* what;
        Pointing p[4];
        Pointing mean;
    };
    // Traced as offsets from the midnight between the days. −90, 0, 60, 150 average to 30 after
    // it. −150, −60, 0, 90 average to −30, which is 86370 on the day before. −30, −10, 30, 80 give
    // 17.5 on the new year's first day. In the typed case, 60 and 150 dated the first's day are
    // taken on the next, so −90, −30, 60, 150 give 22.5. Finally −100, −20, 100, 200 give 45 on 29
    // February 2028.
    const Case cases[] = {
        {"within one day", {{2026, 3, 20, 3600}, {2026, 3, 20, 3660}, {2026, 3, 20, 3720}, {2026, 3, 20, 3780}},
         {2026, 3, 20, 3690}},
        {"across midnight, the mean after it",
         {{2026, 3, 20, 86310}, {2026, 3, 21, 0}, {2026, 3, 21, 60}, {2026, 3, 21, 150}},
         {2026, 3, 21, 30}},
        {"across midnight, the mean before it",
         {{2026, 3, 20, 86250}, {2026, 3, 20, 86340}, {2026, 3, 21, 0}, {2026, 3, 21, 90}},
         {2026, 3, 20, 86370}},
        {"across the year's end", {{2026, 12, 31, 86370}, {2026, 12, 31, 86390}, {2027, 1, 1, 30}, {2027, 1, 1, 80}},
         {2027, 1, 1, 17.5}},
        {"times typed after midnight on the first's date",
         {{2026, 3, 20, 86310}, {2026, 3, 20, 86370}, {2026, 3, 20, 60}, {2026, 3, 20, 150}},
         {2026, 3, 21, 22.5}},
        {"into a leap day", {{2028, 2, 28, 86300}, {2028, 2, 28, 86380}, {2028, 2, 29, 100}, {2028, 2, 29, 200}},
         {2028, 2, 29, 45}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DateTimeDef pointings[4];
        for (int i = 0; i < 4; ++i)
        {
            pointings[i].nYear = c.p[i].year;
            pointings[i].nMonth = c.p[i].month;
            pointings[i].nDay = c.p[i].day;
            CompleteDateTime(pointings[i]);
            SetTimeOfDay(pointings[i], c.p[i].seconds);
        }
        // The four pointings are passed as one array in the order the cases list them.
        const DateTimeDef mean = MeanInstant(pointings);
        EXPECT_EQ(mean.nYear, c.mean.year);
        EXPECT_EQ(mean.nMonth, c.mean.month);
        EXPECT_EQ(mean.nDay, c.mean.day);
        // The seconds of the mean are compared to within a microsecond, since the cases' means
        // fall on exact halves and quarters of a second.
        EXPECT_NEAR(mean.dSecondsOfDay, c.mean.seconds, 1e-6);
    }
}
