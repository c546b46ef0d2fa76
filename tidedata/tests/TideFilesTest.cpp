// The yearly tide data files, the year load, the "NP159" settings and the current port: round
// trips through a writer of every file kind, and damaged files answered without numbers.
#include "TideFileWriter.h"

#include "tidedata/NP159.h"
#include "tidedata/TideCalendar.h"
#include "tidedata/TideFileReader.h"
#include "foundation/ConfigFile.h"
#include "foundation/DateTime.h"
#include "testsupport/ResourceProbe.h"
#include "testsupport/TempDrives.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Degrees-to-radians factor for stating the expected port positions; EXPECT_DOUBLE_EQ allows only
// about four units in the last place, so the stored positions must agree with degrees times this
// factor that closely.
constexpr double kRadPerDegree = 0.017453292519943;

// Constituent k gets argument base + 10k and factor 1 + 0.01k, so Day(100.0) puts 130 in
// constituent 3's argument, and every day has 1.01 as constituent 1's factor; these are the values
// the tests look for after a load.
TidalFactorDef Day(double base)
{
    TidalFactorDef day;
    for (int k = 0; k < CONSTITUENT_COUNT; ++k)
        day.Constituent[k] = {base + 10.0 * k, 1.0 + 0.01 * k};
    return day;
}

// A "TAF" file of 367 records: the first two days as given, every later one as the second.
std::string YearOfFactors(double first, double second)
{
    // One record of `first` plus 366 of `second` makes 367, the most records the factor reader
    // keeps; the distinct first record shows that record order survives the load.
    return FactorRecord(Day(first)) + Repeat(FactorRecord(Day(second)), 366);
}

// Values(13, 20.0) gives 20.0, 20.5, ..., 26.0; the checks write the expected entry i as base +
// 0.5 * i.
std::vector<double> Values(int count, double base)
{
    std::vector<double> values;
    for (int i = 0; i < count; ++i)
        values.push_back(base + 0.5 * i);
    return values;
}

// Four phases of one moon record, each as year, month, day, hour, minute; the round trip checks
// the fourth phase's minute (18) and the four instants computed from them.
const MoonPhaseDef kMoon = {{{2024, 1, 11, 11, 57}, {2024, 1, 18, 3, 53}, {2024, 1, 25, 17, 54}, {2024, 2, 2, 23, 18}}};

// "0012a" carries a lower-case letter for the case-blind matching below, and -130 stands for minus
// one hour thirty; kSecond has an empty text and +5 h 30.
const TestPort kFirst = {"0012a", "First Harbour", "Second text", 50.5, -1.25, Values(13, 1.0), -130};
const TestPort kSecond = {"0007", "Second Harbour", "", -33.75, 151.5, Values(13, 20.0), 530};

// Formatting every load problem into its text lets whole lists, order included, be compared with
// EXPECT_EQ; an empty result means the load reported nothing.
std::vector<std::string> FileProblems(const CNP159& data)
{
    std::vector<std::string> texts;
    for (const TideLoadProblem& problem : data.GetLoadProblems())
        texts.push_back(problem.Format().GetString());
    return texts;
}

// Written in this order, kFirst becomes port 0 and kSecond port 1, the indices that the checks and
// the seasonal ranges rely on.
void WriteTwoPorts()
{
    WriteTideFile("Part324.DAT", PortRecord(kFirst) + PortRecord(kSecond));
}
} // namespace

TEST(TideFiles, EveryFileKindRoundTripsFieldByField)
{
    // The expected phase instants are UT seconds since 1970, so the process zone is pinned to UTC
    // for the load.
    ScopedTimeZone utc("UTC");
    WriteTideFile("TAF24.DAT", YearOfFactors(100.0, 200.0));
    WriteTideFile("MOON24.DAT", MoonRecord(kMoon));
    WriteTwoPorts();
    // Port numbers match without regard to case.
    WriteTideFile("TableVI24.DAT", TableVIRecord("0012A", 3, Values(9, 0.1)));
    // A seasonal record names a first and a last port number; here it spans "0012a" through
    // "0007".
    WriteTideFile("Seasonal24.DAT", CorrectionRecord("0012A", "0007", Values(13, 0.01)));
    // Tags are matched without regard to case: "hM" fills the M2 amplitude table and "gM2" the G
    // table, both for "0007".
    WriteTideFile("M224.DAT", CorrectionRecord("0007", "hM", Values(13, 1.5)) + CorrectionRecord("0007", "gM2", Values(13, 90.0)));
    WriteTideFile("S224.DAT", CorrectionRecord("0012a", "HM", Values(13, 0.5)) + CorrectionRecord("0012a", "g", Values(13, 45.0)));
    // The co-tidal file carries no year in its name; its one block is numbered 7, with eight
    // values from 3.0 to 6.5.
    WriteTideFile("CoTidal.dat", CoTidalRecord(7, Values(8, 3.0)));

    CNP159 data;
    // The yearly files are the ones named with "24" above; Load(2024) reads them from the tide
    // data folder along with the co-tidal file.
    data.Load(2024);

    EXPECT_TRUE(FileProblems(data).empty());
    EXPECT_EQ(data.m_nYear, 2024);
    ASSERT_EQ(data.m_TidalFactors.GetSize(), 367);
    // Day(100.0) gives constituent 3 an argument of 100 + 10 * 3 = 130; only the first record has
    // it, so this checks that the first record landed first.
    EXPECT_EQ(data.m_TidalFactors[0].Constituent[3].dArgument, 130.0);
    for (int k = 0; k < CONSTITUENT_COUNT; ++k)
    {
        EXPECT_EQ(data.m_TidalFactors[1].Constituent[k].dArgument, 200.0 + 10.0 * k);
        EXPECT_EQ(data.m_TidalFactors[1].Constituent[k].dFactor, 1.0 + 0.01 * k);
    }
    ASSERT_EQ(data.m_MoonPhases.GetSize(), 1);
    EXPECT_EQ(data.m_MoonPhases[0].Phase[3].nMinute, 18);
    ASSERT_EQ(data.m_PhaseInstants.GetSize(), 4);
    // 2024-01-01 is 1704067200; ten days (864000 s) plus 11:57 (43020 s) give 1704974220.
    EXPECT_EQ(data.m_PhaseInstants[0], 1704974220); // 2024-01-11 11:57 UT
    EXPECT_EQ(data.m_PhaseInstants[3], 1706915880); // 2024-02-02 23:18 UT

    ASSERT_EQ(data.m_pPorts->GetSize(), 2);
    const CTidalPort& first = *data.m_pPorts->GetAt(0);
    const CTidalPort& second = *data.m_pPorts->GetAt(1);
    EXPECT_STREQ(first.m_strNumber, "0012a");
    EXPECT_STREQ(first.m_strName, "First Harbour");
    EXPECT_STREQ(first.m_strText, "Second text");
    EXPECT_STREQ(second.m_strText, "");
    // Positions are given in degrees and kept in radians.
    EXPECT_DOUBLE_EQ(first.m_dPosition[0], 50.5 * kRadPerDegree);
    EXPECT_DOUBLE_EQ(first.m_dPosition[1], -1.25 * kRadPerDegree);
    for (int i = 0; i < CONSTANT_COUNT; ++i)
        EXPECT_EQ(second.m_dConstants[i], 20.0 + 0.5 * i);
    // The sign covers the minutes too: -130 is -(1 h 30 min) = -5400 s.
    EXPECT_EQ(first.m_nTimeZone, -(3600 + 30 * 60));
    // 530 is 5 * 3600 + 30 * 60 = 19800 s.
    EXPECT_EQ(second.m_nTimeZone, 5 * 3600 + 30 * 60);

    EXPECT_TRUE(first.m_TableVI.bPresent);
    EXPECT_EQ(first.m_TableVI.nDayOffset, 3);
    // The ninth Table VI value is 0.1 + 0.5 * 8 = 4.1.
    EXPECT_EQ(first.m_TableVI.dValue[8], 0.1 + 0.5 * 8);
    // No Table VI record names "0007", so its table stays absent.
    EXPECT_FALSE(second.m_TableVI.bPresent);
    // The seasonal range runs from the first port through the second.
    EXPECT_TRUE(first.m_Seasonal.bPresent);
    EXPECT_TRUE(second.m_Seasonal.bPresent);
    EXPECT_EQ(second.m_Seasonal.dValue[12], 0.01 + 0.5 * 12);
    EXPECT_TRUE(second.m_Monthly[MONTHLY_M2_H].bPresent);
    EXPECT_EQ(second.m_Monthly[MONTHLY_M2_H].dValue[0], 1.5);
    EXPECT_EQ(second.m_Monthly[MONTHLY_M2_G].dValue[11], 90.0 + 0.5 * 11);
    // The M2 records name only "0007", so the first port has no M2 amplitude table; its tables
    // come from the S2 file instead.
    EXPECT_FALSE(first.m_Monthly[MONTHLY_M2_H].bPresent);
    // Values(13, 0.5) at index 1 is 1.0, from the "HM" record for "0012a".
    EXPECT_EQ(first.m_Monthly[MONTHLY_S2_H].dValue[1], 1.0);
    EXPECT_EQ(first.m_Monthly[MONTHLY_S2_G].dValue[0], 45.0);
    // Co-tidal block 7 goes to the port numbered "0007"; the other keeps its marks of none.
    EXPECT_EQ(second.m_dCoTidal[7], 3.0 + 0.5 * 7);
    EXPECT_EQ(first.m_dCoTidal[2], DBL_MAX);
    EXPECT_EQ(first.m_dCoTidal[0], 0.0);
}

TEST(TideFiles, YearLoadKeepsALoadedYearAndTakesTheClockYearForZero)
{
    // 366 records, without the 367th, is still a whole leap year and loads.
    WriteTideFile("TAF24.DAT", Repeat(FactorRecord(Day(100.0)), 366));
    WriteTideFile("MOON24.DAT", MoonRecord(kMoon));
    CNP159 data;
    EXPECT_EQ(data.m_nYear, 0);
    // Before any load the year is 0 and no port is chosen.
    EXPECT_EQ(data.m_nCurrentPort, -1);
    data.Load(2024);
    ASSERT_EQ(data.m_TidalFactors.GetSize(), 366);
    EXPECT_EQ(data.m_dStart, 757296000.0); // 1 January 2024 is 8 765 days after 2 January 2000
    // A leap year spans 366 * 86400 = 31622400 s from m_dStart.
    EXPECT_EQ(data.m_dEnd - data.m_dStart, 366 * 86400.0);

    // The same year with factors and phases is not read again.
    WriteTideFile("TAF24.DAT", YearOfFactors(100.0, 5.0));
    // The file now holds 367 records, yet the count stays 366, which is how the test sees that
    // nothing was read again.
    data.Load(2024);
    EXPECT_EQ(data.m_TidalFactors.GetSize(), 366);

    // Another year is: its missing files leave their parts empty, without a problem.
    data.Load(2025);
    EXPECT_EQ(data.m_nYear, 2025);
    EXPECT_TRUE(data.m_TidalFactors.IsEmpty());
    EXPECT_TRUE(data.m_PhaseInstants.IsEmpty());
    EXPECT_TRUE(FileProblems(data).empty());

    DateTimeDef now;
    GetLocalDateTime(now);
    // Year 0 stands for the local clock's year, read the same way as `now` above.
    data.Load(0);
    EXPECT_EQ(data.m_nYear, now.nYear);
}

TEST(TideFiles, RedirectedDataFolderComesBeforeTheDrives)
{
    // The default folder holds 366 records and the other folder 367, so the factor count shows
    // which file was read.
    WriteTideFile("TAF24.DAT", Repeat(FactorRecord(Day(1.0)), 366));
    const QString elsewhere = TempDrives::Current()->OnC("Elsewhere/Tides");
    QDir().mkpath(elsewhere);
    QFile taf(elsewhere + "/TAF24.DAT");
    ASSERT_TRUE(taf.open(QIODevice::WriteOnly));
    const std::string longer = YearOfFactors(1.0, 2.0);
    taf.write(longer.data(), static_cast<qint64>(longer.size()));
    taf.close();

    // Loaded before MyData.INI exists, so the default tide data folder is used.
    CNP159 fromDrives;
    fromDrives.Load(2024);
    EXPECT_EQ(fromDrives.m_TidalFactors.GetSize(), 366);

    QDir().mkpath(TempDrives::Current()->OnC("MyDrives"));
    QFile pointer(TempDrives::Current()->OnC("MyDrives/MyData.INI"));
    ASSERT_TRUE(pointer.open(QIODevice::WriteOnly));
    // The pointer file names the data root "C:\Elsewhere", CRLF-ended; the factor file is then
    // found in its Tides subfolder, the 367-record copy written above.
    pointer.write("C:\\Elsewhere\r\n");
    pointer.close();
    CNP159 redirected;
    redirected.Load(2024);
    EXPECT_EQ(redirected.m_TidalFactors.GetSize(), 367);
}

TEST(TideFiles, CurrentPortHoldsTheOnlyCurveOfAYearAndFallsBackToTheFirst)
{
    // 367 records give the year the factors a curve needs.
    WriteTideFile("TAF24.DAT", Repeat(FactorRecord(Day(10.0)), 367));
    CNP159 data;
    data.Load(2024);
    // No port file exists yet, so there is no current port to give.
    EXPECT_EQ(data.GetCurrentPort(), nullptr); // no ports

    WriteTwoPorts();
    // Set directly to pick kSecond, the second record written.
    data.m_nCurrentPort = 1;
    CTidalPort* second = data.GetCurrentPort(); // the list is filled for the loaded year
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->m_strNumber, "0007");
    // A leap year's curve: one sample a minute, up to but not including the year's end.
    ASSERT_EQ(second->m_Curve.GetSize(), 527040);
    EXPECT_EQ(second->m_Curve[0].dTime, data.m_dStart);
    // The last sample starts one minute before m_dEnd, 527039 * 60 s after m_dStart.
    EXPECT_EQ(second->m_Curve[527039].dTime, data.m_dEnd - 60.0);

    // Index 7 is past the two ports.
    data.m_nCurrentPort = 7;
    CTidalPort* first = data.GetCurrentPort();
    // The out-of-range index is replaced by 0, and the first port's curve is computed.
    EXPECT_EQ(data.m_nCurrentPort, 0);
    EXPECT_STREQ(first->m_strNumber, "0012a");
    EXPECT_EQ(first->m_Curve.GetSize(), 527040);
    // Moving to another port empties the former one's curve, so here only the current port keeps a
    // curve.
    EXPECT_TRUE(second->m_Curve.IsEmpty());
}

// ---------------------------------------------------------------------------------------
// Damaged files
// ---------------------------------------------------------------------------------------

namespace
{
// One damaged-file case: the file it replaces, its bytes, the counts of factor records, ports and
// moon records the load should keep, and the problem texts in order.
struct DamagedFile
{
    const char* label;
    const char* file;
    std::string bytes;
    int factors; // records kept in the factor array
    int ports;
    int phases;  // moon records kept
    std::vector<std::string> problems;
};

// Encodes `value` as a little-endian double in a zero-filled scratch record of the same size and
// splices just those eight bytes into the copy, leaving the rest of the record as built; offset +
// 8 must lie within the record.
std::string WithDouble(std::string record, int offset, double value)
{
    TideRecordBytes bits(static_cast<int>(record.size()));
    record.replace(static_cast<size_t>(offset), 8, bits.Double(offset, value).Bytes(), static_cast<size_t>(offset), 8);
    return record;
}

// Both take the port by value, so kFirst and kSecond stay as they are for the other cases.
TestPort WithConstant(TestPort port, int constant, double value)
{
    port.constants[static_cast<size_t>(constant)] = value;
    return port;
}

TestPort WithZone(TestPort port, int32_t hhmm)
{
    port.hhmm = hhmm;
    return port;
}

const char* const kRefusedYear = "TAF24.DAT: whole records for %d of the 366 days of 2024; the file is not used";

// RefusedYear(199) gives "... whole records for 199 of the 366 days ...", the refusal after a file
// is cut inside record 200; the text fits in 128 bytes for any int.
std::string RefusedYear(int days)
{
    char text[128];
    std::snprintf(text, sizeof text, kRefusedYear, days);
    return text;
}
} // namespace

// A "TAF" file stops at its first damaged record and is then used only when it still holds every
// day of the year; the other files keep the records before their first damaged one.
TEST(TideFilesBadInput, DamagedRecordStopsItsFileAndAShortYearIsNotUsed)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::string day = FactorRecord(Day(30.0));
    const std::string year = Repeat(day, 367);
    MoonPhaseDef badMonth = kMoon;
    // Phase index 2 is reported as "phase 3": the messages count from 1.
    badMonth.Phase[2].nMonth = 13;
    TidalFactorDef zeroFactor = Day(30.0);
    // A K1 factor of 0 fails the rule "above 0 and up to 10" on the very first record.
    zeroFactor.Constituent[CONSTITUENT_K1].dFactor = 0.0;
    // As the cases show, a factor file refused after some whole records adds the RefusedYear text,
    // while damage in record 1 or an empty file yields only that record's own problem; 10 000
    // records keep 367 and name record 368. Port and moon files keep the records before the
    // damaged one, so the port counts are 1 or 0 and "moon month 13" keeps one record.
    const DamagedFile cases[] = {
        {"truncated record", "TAF24.DAT", Repeat(day, 199) + day.substr(0, 40), 0, 2, 1,
         {"TAF24.DAT record 200: 40 of 64 bytes", RefusedYear(199)}},
        {"cut at a record boundary", "TAF24.DAT", Repeat(day, 365), 0, 2, 1, {RefusedYear(365)}},
        {"the last day without the extra record", "TAF24.DAT", Repeat(day, 366), 366, 2, 1, {}},
        {"the extra record incomplete", "TAF24.DAT", Repeat(day, 366) + day.substr(0, 8), 366, 2, 1,
         {"TAF24.DAT record 367: 8 of 64 bytes"}},
        {"empty file", "TAF24.DAT", "", 0, 2, 1, {"TAF24.DAT record 1: the file is empty"}},
        {"NaN factor", "TAF24.DAT", day + WithDouble(day, 24, nan) + Repeat(day, 365), 0, 2, 1,
         {"TAF24.DAT record 2: a number that is not finite", RefusedYear(1)}},
        {"a zeroed record", "TAF24.DAT", Repeat(day, 100) + std::string(64, '\0') + Repeat(day, 266), 0, 2, 1,
         {"TAF24.DAT record 101: the M2 factor (0) is not above 0 and up to 10", RefusedYear(100)}},
        {"one factor 0", "TAF24.DAT", FactorRecord(zeroFactor) + year, 0, 2, 1,
         {"TAF24.DAT record 1: the K1 factor (0) is not above 0 and up to 10"}},
        {"argument 1e150", "TAF24.DAT", WithDouble(day, 16, 1e150) + year, 0, 2, 1,
         {"TAF24.DAT record 1: the S2 argument (1e+150) is beyond +-720"}},
        {"10 000 records", "TAF24.DAT", Repeat(day, 10000), 367, 2, 1,
         {"TAF24.DAT record 368: more than 367 records; the rest is not read"}},
        {"infinite constant", "Part324.DAT", PortRecord(kFirst) + WithDouble(PortRecord(kSecond), 112 + 8 * 4, -inf),
         367, 1, 1, {"Part324.DAT record 2: a number that is not finite"}},
        {"amplitude 1e150", "Part324.DAT", PortRecord(kFirst) + PortRecord(WithConstant(kSecond, CONSTANT_M2_H, 1e150)),
         367, 1, 1, {"Part324.DAT record 2: the M2 amplitude (1e+150) is beyond +-50"}},
        {"shallow-water factor -1e300", "Part324.DAT", PortRecord(WithConstant(kFirst, CONSTANT_F6_FACTOR, -1e300)),
         367, 0, 1, {"Part324.DAT record 1: the factor f6 (-1e+300) is beyond +-100"}},
        {"position 1e155", "Part324.DAT", PortRecord(TestPort{"0001", "Far", "", 50.0, 1e155, Values(13, 1.0), 0}),
         367, 0, 1, {"Part324.DAT record 1: the position's second angle (1e+155) is beyond +-360"}},
        {"largest time zone", "Part324.DAT", PortRecord(kFirst) + PortRecord(WithZone(kSecond, 2147483647)), 367, 1,
         1, {"Part324.DAT record 2: the time zone (2147483647) is not hours and minutes within +-14 hours"}},
        {"smallest time zone", "Part324.DAT", PortRecord(WithZone(kFirst, -2147483647 - 1)), 367, 0, 1,
         {"Part324.DAT record 1: the time zone (-2147483648) is not hours and minutes within +-14 hours"}},
        {"75 minutes", "Part324.DAT", PortRecord(WithZone(kFirst, 175)), 367, 0, 1,
         {"Part324.DAT record 1: the time zone (175) is not hours and minutes within +-14 hours"}},
        {"truncated port", "Part324.DAT", PortRecord(kFirst).substr(0, 223), 367, 0, 1,
         {"Part324.DAT record 1: 223 of 224 bytes"}},
        {"moon month 13", "MOON24.DAT", MoonRecord(kMoon) + MoonRecord(badMonth), 367, 2, 1,
         {"MOON24.DAT record 2: phase 3 is not a date and time"}},
    };
    for (const DamagedFile& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Clearing the folder keeps any file written by an earlier case from reaching this one.
        QDir(TideFolder()).removeRecursively();
        WriteTideFile("TAF24.DAT", year);
        WriteTideFile("MOON24.DAT", MoonRecord(kMoon));
        WriteTwoPorts();
        // The three sound files are rewritten for every case and then one is replaced by the
        // case's bytes, so only that file's damage shows.
        WriteTideFile(c.file, c.bytes);
        CNP159 data;
        data.Load(2024);
        EXPECT_EQ(data.m_TidalFactors.GetSize(), c.factors);
        EXPECT_EQ(data.m_pPorts->GetSize(), c.ports);
        EXPECT_EQ(data.m_MoonPhases.GetSize(), c.phases);
        // Each moon record yields four phase instants.
        EXPECT_EQ(data.m_PhaseInstants.GetSize(), 4 * c.phases);
        EXPECT_EQ(FileProblems(data), c.problems);
        // Every kept record is a copy of Day(30.0), whose constituent 1 factor is 1.0 + 0.01; a
        // damaged record let through would show here.
        for (const TidalFactorDef& kept : data.m_TidalFactors)
            EXPECT_EQ(kept.Constituent[1].dFactor, 1.01);
    }
}

// Ports whose time zones lie at the edges of the world's: read as the seconds they mean.
TEST(TideFilesBadInput, TimeZonesAtTheLimitsAreRead)
{
    // hhmm is read as a sign with hours * 100 + minutes: -45 means -45 min = -2700 s; +-1400 are
    // accepted, while 175 (75 minutes) is refused in the damaged cases.
    const struct
    {
        int32_t hhmm;
        int seconds;
    } zones[] = {{1400, 14 * 3600}, {-1400, -14 * 3600}, {1359, 13 * 3600 + 59 * 60}, {-1259, -(12 * 3600 + 59 * 60)},
                 {0, 0}, {-45, -45 * 60}};
    std::string records;
    for (const auto& zone : zones)
        records += PortRecord(WithZone(kFirst, zone.hhmm));
    WriteTideFile("Part324.DAT", records);
    CNP159 data;
    data.Load(2024);
    EXPECT_TRUE(FileProblems(data).empty());
    ASSERT_EQ(data.m_pPorts->GetSize(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(data.m_pPorts->GetAt(i)->m_nTimeZone, zones[i].seconds) << zones[i].hhmm;
}

// The limits leave no room for a curve that is not finite: every value at its limit, with the
// signs that make the shallow-water terms largest, still gives finite heights all year.
TEST(TideFilesBadInput, ValuesAtTheLimitsStillGiveAFiniteCurve)
{
    TidalFactorDef edge;
    for (int k = 0; k < CONSTITUENT_COUNT; ++k)
        edge.Constituent[k] = {k % 2 == 0 ? 720.0 : -720.0, 10.0};
    WriteTideFile("TAF24.DAT", Repeat(FactorRecord(edge), 367));
    WriteTideFile("MOON24.DAT", MoonRecord(kMoon));
    const std::vector<double> constants = {100.0, 720.0, 50.0, -720.0, 50.0, 720.0, 50.0, 720.0, 50.0,
                                           0.0,   100.0, 0.0,  100.0};
    // A position of 360 and -360 and a zone of -1400 sit at the bounds too.
    WriteTideFile("Part324.DAT", PortRecord(TestPort{"0001", "Edge", "", 360.0, -360.0, constants, -1400}));
    WriteTideFile("TableVI24.DAT", TableVIRecord("0001", 0, std::vector<double>(9, 100.0)));
    WriteTideFile("Seasonal24.DAT", CorrectionRecord("0001", "0001", std::vector<double>(13, 100.0)));
    WriteTideFile("M224.DAT", CorrectionRecord("0001", "Hm", std::vector<double>(13, 50.0)));
    CNP159 data;
    data.Load(2024);
    ASSERT_TRUE(FileProblems(data).empty());
    // The index is still -1 from construction; the check expects the file's single port back.
    const CTidalPort* port = data.GetCurrentPort();
    ASSERT_NE(port, nullptr);
    // One sample a minute over a leap year: 366 * 1440 = 527040.
    ASSERT_EQ(port->m_Curve.GetSize(), 366 * 1440);
    double highest = 0.0;
    for (const TideDataDef& sample : port->m_Curve)
    {
        ASSERT_TRUE(std::isfinite(sample.dHeight)) << sample.dTime;
        highest = std::max(highest, std::fabs(sample.dHeight));
    }
    // Absurd, as the limits allow, but a number: R reaches 1000 m and f6 R^3 1e11 m.
    EXPECT_GT(highest, 1e9);
    EXPECT_LT(highest, 1e12);
}

// Correction tables are refused at a value no port has, whichever file holds it.
TEST(TideFilesBadInput, CorrectionValuesBeyondAnyPortsStopTheirFile)
{
    std::vector<double> huge = Values(13, 0.5);
    // Index 5 is reported as "month value 6".
    huge[5] = 1e150;
    std::vector<double> far = Values(9, 0.1);
    far[8] = -200.0;
    std::vector<double> pane = Values(13, 0.5);
    pane[12] = 1e200; // the panes' own value: only its being finite is asked
    // The bounds differ by table: seasonal +-100, G values +-720, H values +-50. Values(13, 718.0)
    // reaches 720.0 at index 4, still allowed, and 720.5 at index 5, refused; Values(13, 48.0)
    // likewise passes 50.0 and fails at 50.5, so the bounds are inclusive. The second seasonal
    // record fails while the first passes, so its problem names record 2.
    const struct
    {
        const char* file;
        std::string bytes;
        std::vector<std::string> problems;
    } cases[] = {
        {"TableVI24.DAT", TableVIRecord("0007", 0, far), {"TableVI24.DAT record 1: the correction value 8 (-200) is beyond +-100"}},
        {"Seasonal24.DAT", CorrectionRecord("0012a", "0007", Values(13, 0.5)) + CorrectionRecord("0012a", "0007", huge),
         {"Seasonal24.DAT record 2: the month value 6 (1e+150) is beyond +-100"}},
        {"M224.DAT", CorrectionRecord("0007", "gM2", Values(13, 718.0)),
         {"M224.DAT record 1: the month value 6 (720.5) is beyond +-720"}},
        {"S224.DAT", CorrectionRecord("0007", "Hm", Values(13, 48.0)),
         {"S224.DAT record 1: the month value 6 (50.5) is beyond +-50"}},
        {"S224.DAT", CorrectionRecord("0007", "Hm", pane), {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        QDir(TideFolder()).removeRecursively();
        // Only the ports and the one correction file exist, so no other file can add a problem.
        WriteTwoPorts();
        WriteTideFile(c.file, c.bytes);
        CNP159 data;
        data.Load(2024);
        EXPECT_EQ(FileProblems(data), c.problems);
    }
}

// The real fixture damaged three ways (tidedata/tests/data/damaged, with the script that made
// it): a factor file cut at a record boundary gives no curve at all rather than months of 0 m,
// and a port record with an absurd number stops the port file there.
TEST(TideFilesBadInput, DamagedCopiesOfTheRealFixtureAreRefusedNotComputed)
{
    // Stages the real set and gets the folder name the readers take; LoadFromFolder reads from it
    // instead of the default tide folder.
    const CString folder = StageTideFixtures();
    {
        CNP159 whole;
        whole.LoadFromFolder(folder, 2024);
        ASSERT_EQ(whole.m_TidalFactors.GetSize(), 367);
        ASSERT_EQ(whole.m_pPorts->GetSize(), 3);
        EXPECT_TRUE(FileProblems(whole).empty());
    }
    // The cut copy holds 200 whole records, too few for the year, so no factors are kept at all.
    StageDamagedTideFixture("TAF24_CUT200.DAT", "TAF24.DAT");
    CNP159 cut;
    cut.LoadFromFolder(folder, 2024);
    EXPECT_TRUE(cut.m_TidalFactors.IsEmpty());
    EXPECT_EQ(FileProblems(cut), std::vector<std::string>{RefusedYear(200)});
    EXPECT_EQ(cut.m_pPorts->GetSize(), 3); // the ports are not the factors' damage

    // Restaging puts the whole factor file back, which the port cases need for their curves.
    StageTideFixtures();
    const struct
    {
        const char* fixture;
        std::string problem;
    } ports[] = {
        {"PORTS24_AMPLITUDE.DAT", "Part324.DAT record 2: the M2 amplitude (1e+150) is beyond +-50"},
        {"PORTS24_ZONE.DAT",
         "Part324.DAT record 2: the time zone (2147483647) is not hours and minutes within +-14 hours"},
    };
    for (const auto& c : ports)
    {
        SCOPED_TRACE(c.fixture);
        // Both damaged fixtures replace the same port file, so each case overwrites the one
        // before.
        StageDamagedTideFixture(c.fixture, "Part324.DAT");
        CNP159 data;
        data.LoadFromFolder(folder, 2024);
        EXPECT_EQ(FileProblems(data), std::vector<std::string>{c.problem});
        // Only the first port record, before the damaged second, is kept.
        ASSERT_EQ(data.m_pPorts->GetSize(), 1);
        // The port before the damaged one keeps a whole curve of finite heights.
        const CTidalPort* port = data.GetCurrentPort();
        ASSERT_NE(port, nullptr);
        ASSERT_EQ(port->m_Curve.GetSize(), 366 * 1440);
        double highest = 0.0;
        for (const TideDataDef& sample : port->m_Curve)
        {
            ASSERT_TRUE(std::isfinite(sample.dHeight));
            highest = std::max(highest, std::fabs(sample.dHeight));
        }
        // A real port's heights exceed 1 m somewhere in the year and stay below 10 m.
        EXPECT_GT(highest, 1.0);
        EXPECT_LT(highest, 10.0);
    }
}

TEST(TideFilesBadInput, HugeFactorFileIsReadOnlyToItsLimit)
{
    // A whole year, then a gigabyte of zeros, sparse where it can be.
    WriteTideFile("TAF24.DAT", Repeat(FactorRecord(Day(30.0)), 367));
    QFile taf(TideFolder() + "/TAF24.DAT");
    // Resizing past the 367 records fills the file up to 1 GiB with zero bytes, so everything
    // after the whole year reads as zeroed records.
    ASSERT_TRUE(taf.resize(qint64(1) << 30));
    // The difference of this counter around the load is what the load itself read.
    const unsigned long long before = BytesReadSoFar();
    CNP159 data;
    data.Load(2024);
    const unsigned long long read = BytesReadSoFar() - before;
    // The limit's records and the other yearly files: a sliver of the gigabyte.
    EXPECT_GT(read, 0u);
    // Under 16 MiB shows that the reader stops at its record limit instead of going through the
    // gigabyte.
    EXPECT_LT(read, 16ULL << 20) << read << " bytes read";
    EXPECT_EQ(data.m_TidalFactors.GetSize(), CTideFileReader::kMaxFactorRecords);
    // Allocation stays within twice the limit, so the array is not sized from the file length.
    EXPECT_LE(data.m_TidalFactors.GetAllocSize(), 2 * CTideFileReader::kMaxFactorRecords);
    ASSERT_EQ(data.GetLoadProblems().size(), 1u);
    // The gigabyte file is removed so that it stays out of later tests.
    QFile::remove(TideFolder() + "/TAF24.DAT");
}

TEST(TideFilesBadInput, CorrectionRecordsApplyOnlyToTheirPorts)
{
    // Ports in file order are kFirst "0012a", kSecond "0007", then "0099"; seasonal ranges go by
    // this order, not by number.
    const TestPort third = {"0099", "Third", "", 0, 0, Values(13, 40.0), 0};
    struct Case
    {
        const char* label;
        std::string seasonal;
        std::string m2;
        bool present[3]; // seasonal table of each port
        bool amplitude[3]; // M2 amplitude table of each port
        size_t problems;
    } cases[] = {
        {"last port never comes: from the first to the end", CorrectionRecord("0007", "0555", Values(13, 1)), "",
         {false, true, true}, {false, false, false}, 0},
        {"first port matches none: no port", CorrectionRecord("0555", "0099", Values(13, 1)), "",
         {false, false, false}, {false, false, false}, 0},
        {"last port before the first: no port", CorrectionRecord("0099", "0007", Values(13, 1)), "",
         {false, false, false}, {false, false, false}, 0},
        {"one port as first and last", CorrectionRecord("0007", "0007", Values(13, 1)), "",
         {false, true, false}, {false, false, false}, 0},
        {"unknown M2 tag leaves the tables, the next record still counts", "",
         CorrectionRecord("0007", "Amp", Values(13, 1)) + CorrectionRecord("0099", "hm", Values(13, 2)),
         {false, false, false}, {false, false, true}, 1},
        {"Hm tag of a port that is not there", "", CorrectionRecord("0555", "HM", Values(13, 1)),
         {false, false, false}, {false, false, false}, 0},
    };
    // "0007" to the unknown "0555" covers "0007" to the end, ports 1 and 2; an unknown first port,
    // or a last port before the first, covers none. The tag "Amp" costs one problem and only its
    // own record, so "hm" for "0099" still fills the third port's table; a tag for an absent port
    // is neither applied nor a problem.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        QDir(TideFolder()).removeRecursively();
        WriteTideFile("Part324.DAT", PortRecord(kFirst) + PortRecord(kSecond) + PortRecord(third));
        if (!c.seasonal.empty())
            WriteTideFile("Seasonal24.DAT", c.seasonal);
        if (!c.m2.empty())
            WriteTideFile("M224.DAT", c.m2);
        CNP159 data;
        data.Load(2024);
        ASSERT_EQ(data.m_pPorts->GetSize(), 3);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(data.m_pPorts->GetAt(i)->m_Seasonal.bPresent, c.present[i]) << i;
            EXPECT_EQ(data.m_pPorts->GetAt(i)->m_Monthly[MONTHLY_M2_H].bPresent, c.amplitude[i]) << i;
            // No case has a G tag, so the M2 phase tables stay absent throughout.
            EXPECT_FALSE(data.m_pPorts->GetAt(i)->m_Monthly[MONTHLY_M2_G].bPresent);
        }
        EXPECT_EQ(data.GetLoadProblems().size(), c.problems);
    }
}

TEST(TideFilesBadInput, CorrectionFilesWithoutPortsAreNotRead)
{
    // The correction files hold junk, but with no port file they are not read, so no problem is
    // reported.
    WriteTideFile("TableVI24.DAT", "damaged");
    WriteTideFile("Seasonal24.DAT", "damaged");
    WriteTideFile("CoTidal.dat", "x");
    CNP159 data;
    data.Load(2024);
    EXPECT_TRUE(data.m_pPorts->IsEmpty());
    EXPECT_TRUE(FileProblems(data).empty());
}

// ---------------------------------------------------------------------------------------
// "NP159" settings
// ---------------------------------------------------------------------------------------

TEST(TideFilesBadInput, SettingsLinesTakeTheirDefaultsWhenDamaged)
{
    // "4" followed by a mebibyte of '5' digits is far beyond any int; the case expects the index
    // default 0 and only that line's problem.
    const std::string longLine = "Port Index = 4" + std::string(1 << 20, '5') + "\n";
    struct Case
    {
        const char* label;
        const char* text; // null: no file
        std::string raw;
        int index;
        // Flags 1 to 4 land in bytes 0, 2, 1, 3: in the whole-file case Flag 1 = 1, Flag 3 = 1,
        // Flag 2 = 0, Flag 4 = 1 give {1, 1, 0, 1}.
        BYTE flags[4];
        std::vector<std::string> problems;
    } cases[] = {
        {"no file", nullptr, "", 0, {1, 0, 1, 0}, {}},
        {"whole file, flags into bytes 0, 2, 1, 3",
         "Port Index = 3\nFlag 1 = 1\nFlag 2 = 0\nFlag 3 = 1\nFlag 4 = 1\n", "", 3, {1, 1, 0, 1}, {}},
        {"a flag that is no number, in its place",
         "Port Index = 3\nFlag 1 = 1\nFlag 2 = x\nFlag 3 = 0\nFlag 4 = 1\n", "", 3, {1, 0, 1, 1},
         {"NP159.INI line 3: the value is not a whole number"}},
        // Lines lost: each costs its own value, named with its key or line; the rest is read.
        {"index only", "Port Index = 2\n", "", 2, {0, 1, 1, 0},
         {"NP159.INI: \"Flag 1\": no line holds it; its default is used instead.",
          "NP159.INI: \"Flag 2\": no line holds it; its default is used instead.",
          "NP159.INI: \"Flag 3\": no line holds it; its default is used instead.",
          "NP159.INI: \"Flag 4\": no line holds it; its default is used instead."}},
        {"no '='", "Port Index 3\nFlag 1 = 1\nFlag 2 = 0\nFlag 3 = 0\nFlag 4 = 1\n", "", 0, {1, 0, 0, 1},
         {"NP159.INI: \"Port Index\": no line holds it; its default is used instead.",
          "NP159.INI line 1: \"Port Index 3\" is no setting read here; it is left out of the next save."}},
        // Past a megabyte the file is read as a small one is: the line costs only its own value.
        {"a line of a megabyte", nullptr, longLine + "Flag 1 = 0\nFlag 2 = 0\nFlag 3 = 0\nFlag 4 = 0\n", 0,
         {0, 0, 0, 0}, {"NP159.INI line 1: the value is not a whole number"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A config object made only to learn the settings file's path.
        CConfigFile probe;
        const CString path = probe.GetSettingsFileName("NP159");
        // A case with `text` writes it; the others write `raw`, which may be the megabyte line.
        CConfigFile::WriteWhole(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary,
                                [&](CConfigFile& file) { file.WriteString(c.text ? c.text : c.raw.c_str()); });
        // With neither text nor raw bytes, the file just written is removed, so ReadSettings finds
        // no file.
        if (!c.text && c.raw.empty())
            CFile::Remove(path);
        CNP159 data;
        // ReadSettings returns the port index it read and also stores it as the current port.
        EXPECT_EQ(data.ReadSettings(), c.index);
        EXPECT_EQ(data.m_nCurrentPort, c.index);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(data.m_bFlags[i], c.flags[i]) << i;
        EXPECT_EQ(FileProblems(data), c.problems);
    }
}
