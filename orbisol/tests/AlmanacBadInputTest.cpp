// Almanac files no one should meet but someone will: a gigabyte of anything, lines megabytes
// long, a folder of thousands. The loader and the range scan read a bounded few lines of each,
// and the text reader stops at the first NUL it meets, refusing the file there: the cost stays
// that of a good file.
#include "orbisol/SunObservation.h"
#include "orbisol/tests/AlmanacFixtures.h"

#include "testsupport/ResourceProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace almanactest;

namespace
{
constexpr qint64 kGigabyte = qint64(1) << 30;

// Writes the bytes and stretches the file with a hole of NUL bytes to `size`: the file system
// stores none of it, the reader sees all of it.
void WriteSparse(const QString& path, const QByteArray& bytes, qint64 size)
{
    WriteBytes(path, bytes);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(size));
}
} // namespace

TEST(AlmanacFileBadInput, GigabyteFilesCostNoMoreThanTheirFirstLines)
{
    struct Case
    {
        const char* what;
        QByteArray head; // before the gigabyte of NUL bytes
        bool loads;
        int failedLine;
    };
    const QByteArray golden = Fixture("sarsun24.dat");
    const Case cases[] = {
        {"nothing but NUL bytes", QByteArray(), false, 1},
        {"a title, then NUL bytes", "Sun for 2024\r\n", false, 2},
        {"twelve months, a trailer, then NUL bytes", golden + "END\r\n", false, 15},
        {"twelve months, then NUL bytes", golden, false, 14},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteSparse(AlmanacPath(2024), c.head, kGigabyte);
        CSunObservation sun;
        bool loaded = !c.loads;
        const ResourceUse use = MeasureResources([&] { loaded = sun.LoadAlmanac(2024); }, 0.0);
        EXPECT_EQ(loaded, c.loads);
        EXPECT_EQ(sun.GetLoadError().nLine, c.failedLine) << sun.GetLoadError().Format().GetString();
        EXPECT_LT(use.cpuSeconds, kProcessorTimeScale * 0.5);
        EXPECT_LT(use.peakMegabytes, 8.0);
    }
}

TEST(AlmanacFileBadInput, LinesMegabytesLongFailWithinTheirBuffer)
{
    const QByteArray longLine(16 << 20, '7');
    QList<QByteArray> lines = Fixture("sarsun24.dat").split('\n');
    struct Case
    {
        const char* what;
        int index; // the line replaced (0 the title)
        QByteArray line;
        int failedLine;
    };
    const Case cases[] = {
        {"a 16 MB title", 0, "Sun for 2024 " + longLine + "\r", 1},
        {"a 16 MB data line", 4, "5," + longLine + "\r", 5},
        {"a 16 MB number", 6, "7,1." + longLine + ",2,3,4,5,6,7,8,9,10,11,12,13,14\r", 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        QList<QByteArray> changed = lines;
        changed[c.index] = c.line;
        WriteAlmanac(2024, changed.join('\n'));
        CSunObservation sun;
        bool loaded = true;
        const ResourceUse use = MeasureResources([&] { loaded = sun.LoadAlmanac(2024); }, 0.0);
        EXPECT_FALSE(loaded);
        EXPECT_EQ(sun.GetLoadError().nLine, c.failedLine) << sun.GetLoadError().Format().GetString();
        EXPECT_LT(use.peakMegabytes, 8.0) << "a 16 MB line never held whole";
    }
}

// Thousands of matching files, each a gigabyte of NUL bytes behind its title, and two good ones:
// each is read no further than its first NUL, and only the good ones give the range, for no
// year of a file that is no text could be loaded.
TEST(AlmanacFileBadInput, RangeScanOfThousandsReadsOnlyTheirHeadsAndOffersNoFileThatIsNoText)
{
    CString folder;
    ASSERT_TRUE(GetAlmanacFolder(folder));
    const QString linuxFolder = LinuxPathFromWindows(folder);
    for (int i = 0; i < 2000; ++i)
    {
        const int year = 1950 + i % 120; // 1950 .. 2069
        WriteSparse(linuxFolder + QString::asprintf("sarsun_%04d.dat", i),
                    "Sun for " + QByteArray::number(year) + " copy " + QByteArray::number(i) + "\r\n", kGigabyte);
    }
    WriteBytes(linuxFolder + "sarsun_good_1960.dat", "Sun for 1960\r\n");
    WriteBytes(linuxFolder + "sarsun_good_2050.dat", "Sun for 2050\r\n");
    COleDateTime first;
    COleDateTime last;
    bool found = false;
    const ResourceUse use = MeasureResources([&] { found = GetAlmanacYearRange(first, last); }, 0.0);
    ASSERT_TRUE(found);
    EXPECT_EQ(first, COleDateTime(1960, 1, 1, 0, 0, 0));
    EXPECT_EQ(last, COleDateTime(2050, 12, 31, 23, 59, 59));
    EXPECT_LT(use.cpuSeconds, kProcessorTimeScale * 5.0);
    if (kResidentPeakIsTheWorks)
    {
        EXPECT_LT(use.peakMegabytes, 16.0);
    }
}

// Damaged copies of the 2026 almanac (data/bad/, made by make_bad_almanacs.py), each with one
// fault in April's line. Each is refused naming its line and why, and nothing computes: before,
// the missing April computed from zeros (a sun azimuth of 326.80° for 142.84° on 9 April) and
// the absurd coefficient gave a NaN azimuth.
TEST(AlmanacFileBadInput, MonthsMissingTwiceOrAbsurdAreRefused)
{
    struct Case
    {
        const char* file;
        int failedLine; // 0: the whole file
        const char* reason;
    };
    const Case cases[] = {
        {"bad/april_missing.dat", 5, "13 is no month"},
        {"bad/march_twice.dat", 5, "March is given again; line 4 gave it first"},
        {"bad/absurd_declination.dat", 5, "field 4 is beyond 1000"},
    };
    // The good file at the same place and time, so a refusal is told from a bad result.
    WriteAlmanac(2026, Fixture("sarsun26.dat"));
    CSunObservation good;
    good.m_nDayOfYear = 99; // 9 April
    good.m_dUT = 22 * 3600.0;
    good.m_dLatitude = -36.85 * kDegree;
    good.m_dLongitude = 174.76 * kDegree;
    ASSERT_TRUE(good.LoadAlmanac(2026));
    ASSERT_TRUE(good.HasResults());

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        WriteAlmanac(2026, Fixture(c.file));
        CSunObservation sun;
        sun.m_nDayOfYear = good.m_nDayOfYear;
        sun.m_dUT = good.m_dUT;
        sun.m_dLatitude = good.m_dLatitude;
        sun.m_dLongitude = good.m_dLongitude;
        EXPECT_FALSE(sun.LoadAlmanac(2026));
        const AlmanacLoadError& error = sun.GetLoadError();
        EXPECT_EQ(error.nLine, c.failedLine);
        EXPECT_NE(std::string(error.strReason).find(c.reason), std::string::npos) << error.Format().GetString();
        EXPECT_NE(std::string(error.strFile).find("sarsun26.dat"), std::string::npos);
        sun.Compute();
        EXPECT_FALSE(sun.HasResults());
        for (const SunAlmanacDef& month : sun.m_Months)
            EXPECT_EQ(month.dDa0, 0.0) << "a refused file leaves no records behind";
    }
}

// The 2026 almanac with one month's coefficient changed: each within the coefficient bound, and
// each refused where its polynomial puts the sun where it never is (a declination beyond 23.6
// degrees, E more than 17 minutes from 12 h) somewhere in the month, naming the file, the line
// and the month. Before, April's declination set to 999 gave 1 379.47 degrees and an azimuth of
// 165.57 (true 142.84) on 9 April as results. Changes that keep the sun where it can be load.
TEST(AlmanacFileBadInput, MonthsThatPutTheSunWhereItNeverIsAreRefused)
{
    enum Field
    {
        DEC_A0 = 3,
        DEC_A4 = 7,
        E_A0 = 8,
        E_A4 = 12
    };
    struct Case
    {
        const char* what;
        int month;
        Field field;
        double value;  // written over the field
        bool added;    // the value added to the field's, not written over it
        const char* reason; // empty: the file loads
    };
    const Case cases[] = {
        {"April's declination a0 999", 4, DEC_A0, 999.0, false, "April's declination reaches"},
        {"April's declination a4 999", 4, DEC_A4, 999.0, false, "April's declination reaches"},
        {"June's declination 0.2 degrees higher", 6, DEC_A0, 0.2, true, "June's declination reaches 23.6"},
        {"June's declination 0.1 degrees higher", 6, DEC_A0, 0.1, true, ""},
        {"December's declination 0.2 degrees lower", 12, DEC_A0, -0.2, true, "December's declination reaches -23.6"},
        {"April's E a4 999", 4, E_A4, 999.0, false, "April's E (GHA - UT) reaches"},
        {"November's E 1.2 minutes later", 11, E_A0, 0.02, true, "November's E (GHA - UT) reaches 12.29"},
        {"November's E 0.3 minutes later", 11, E_A0, 0.005, true, ""},
        {"February's E 3 minutes earlier", 2, E_A0, -0.05, true, "February's E (GHA - UT) reaches 11.7"},
        {"the file as it is", 4, DEC_A0, 0.0, true, ""},
    };
    const QList<QByteArray> good = Fixture("sarsun26.dat").split('\n');
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The title is line 1, month m line m + 1.
        QList<QByteArray> lines = good;
        QList<QByteArray> fields = lines[c.month].trimmed().split(',');
        ASSERT_EQ(fields.size(), 15);
        ASSERT_EQ(fields[0].toInt(), c.month);
        const double value = c.added ? fields[c.field].toDouble() + c.value : c.value;
        fields[c.field] = QByteArray::number(value, 'g', 17);
        lines[c.month] = fields.join(',') + "\r";
        WriteAlmanac(2026, lines.join('\n'));

        CSunObservation sun;
        sun.m_nDayOfYear = 99; // 9 April
        sun.m_dUT = 22 * 3600.0;
        sun.m_dLatitude = -36.85 * kDegree;
        sun.m_dLongitude = 174.76 * kDegree;
        const bool loaded = sun.LoadAlmanac(2026);
        const AlmanacLoadError& error = sun.GetLoadError();
        if (*c.reason == '\0')
        {
            EXPECT_TRUE(loaded) << error.Format().GetString();
            EXPECT_TRUE(sun.HasResults());
            EXPECT_LT(std::fabs(sun.m_dDeclination / kDegree), 23.6);
            continue;
        }
        EXPECT_FALSE(loaded);
        EXPECT_EQ(error.nLine, c.month + 1);
        EXPECT_NE(std::string(error.strReason).find(c.reason), std::string::npos) << error.Format().GetString();
        EXPECT_NE(std::string(error.Format()).find("sarsun26.dat"), std::string::npos);
        sun.Compute();
        EXPECT_FALSE(sun.HasResults()) << "no sun from a refused file";
        EXPECT_TRUE(std::isnan(sun.m_dDeclination));
        EXPECT_TRUE(std::isnan(sun.m_dAzimuth));
    }
}
