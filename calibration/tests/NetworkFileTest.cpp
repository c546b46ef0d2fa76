#include "calibration/Network.h"
#include "calibration/NetworkFile.h"
#include "calibration/tests/NetworkTestSupport.h"
#include "foundation/ConfigFile.h"
#include "platform/core/StdioFile.h"
#include "testsupport/TempDrives.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Writes `text` ("\n" line ends) as the network file `name`.
void WriteNetworkFile(const char* name, const char* text)
{
    CStdioFile file;
    ASSERT_TRUE(file.Open(GetNetworkFilePath(name), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
    file.WriteString(text);
    file.Close();
}

// Writes `bytes` unchanged as the network file `name`.
void WriteNetworkBytes(const char* name, const std::string& bytes)
{
    CStdioFile file;
    ASSERT_TRUE(
        file.Open(GetNetworkFilePath(name), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
    file.Write(bytes.data(), UINT(bytes.size()));
    file.Close();
}

// The bytes of the network file `name`.
std::string ReadNetworkFile(const char* name)
{
    CStdioFile file;
    if (!file.Open(GetNetworkFilePath(name), CFile::modeRead | CFile::typeBinary))
        return std::string();
    std::string bytes(size_t(file.GetLength()), '\0');
    file.Read(bytes.data(), UINT(bytes.size()));
    file.Close();
    return bytes;
}

CNetworkStation Station(const char* name, int status, double e, double n, double depth, double se = 1.0)
{
    CNetworkStation s;
    s.m_Name = name;
    s.m_Status = status;
    s.m_GivenE = e;
    s.m_GivenN = n;
    s.m_GivenDepth = depth;
    s.m_PositionSE = se;
    return s;
}

bool HasMessageWith(const CNetwork& network, const char* text)
{
    for (INT_PTR i = 0; i < network.GetLoadMessages().GetSize(); ++i)
        if (network.GetLoadMessages()[i].Find(text) >= 0)
            return true;
    return false;
}
} // namespace

TEST(NetworkFile, FolderIsInTheDataFolder)
{
    CString folder;
    ASSERT_TRUE(GetNetworkFolder(folder));
    EXPECT_EQ(folder, "C:\\MyData\\Calibration\\Network Adjustment\\");
    EXPECT_TRUE(QDir(TempDrives::Current()->OnC("MyData/Calibration/Network Adjustment")).exists());
    EXPECT_EQ(GetNetworkFilePath("North Field"),
              "C:\\MyData\\Calibration\\Network Adjustment\\North Field.NET");

    // The data-folder pointer file names another data folder.
    QDir().mkpath(TempDrives::Current()->OnC("Survey/Data"));
    QDir().mkpath(TempDrives::Current()->OnC("MyDrives"));
    QFile pointer(TempDrives::Current()->OnC("MyDrives/MyData.INI"));
    ASSERT_TRUE(pointer.open(QIODevice::WriteOnly));
    pointer.write("C:\\Survey\\Data\r\n");
    pointer.close();
    ASSERT_TRUE(GetNetworkFolder(folder));
    EXPECT_EQ(folder, "C:\\Survey\\Data\\Calibration\\Network Adjustment\\");
}

TEST(NetworkFile, WrittenLineByLine)
{
    CNetwork network;
    network.m_FileName = "Field A";
    network.m_TwoWayTravelTime = 1;
    network.m_SpeedOfSound = 1500.0;
    network.AddStation(Station("North, east", 2, 431000.1234, 6712000.5, 512.25, 0.004));
    network.AddStation(Station("Spare", 0, 0.0, 0.0, 0.0));
    network.AddStation(Station("C", 1, 431500.0, 6712300.0, 520.0));
    network.AddStation(Station("D", 3, 431200.0, 6711800.0, 515.0, 0.25));
    NetworkObservationDef& ac = network.ElementAt(0).ElementAt(2);
    ac.ObservedRange = 583.4567;
    ac.UseRange = 1;
    ac.RangeSE = 0.1;
    ac.ObservedBearing = 0.0; // a bearing of 0 is written when it is used
    ac.UseBearing = 1;
    ac.BearingSE = 15.0;
    NetworkObservationDef& ca = network.ElementAt(2).ElementAt(0);
    ca.ObservedRange = 0.0; // a range of 0 never is
    ca.UseRange = 1;
    NetworkObservationDef& dc = network.ElementAt(3).ElementAt(2);
    dc.ObservedRange = 412.0;
    dc.UseRange = 0; // not in use: not written
    dc.ObservedBearing = 33.3;
    dc.UseBearing = 1;
    // Observations to the station not in use are not written.
    network.ElementAt(2).ElementAt(1).ObservedRange = 99.0;
    network.ElementAt(2).ElementAt(1).UseRange = 1;
    ASSERT_TRUE(network.Save());

    EXPECT_EQ(ReadNetworkFile("Field A"), "Two Way Travel Time = 1\r\n"
                                          "Speed Of Sound In Water = 1500.000\r\n"
                                          "[StationT]\r\n"
                                          "2, North\xAB"
                                          "COMMA>\xBB east, 431000.123, 6712000.500, 512.250, 0.004\r\n"
                                          "0, Spare, 0.000, 0.000, 0.000, 1.000\r\n"
                                          "1, C, 431500.000, 6712300.000, 520.000, 1.000\r\n"
                                          "3, D, 431200.000, 6711800.000, 515.000, 0.250\r\n"
                                          "[Range]\r\n"
                                          "0, 2, 583.457, 0.100\r\n"
                                          "[Bearing]\r\n"
                                          "0, 2, 0.000, 15.000\r\n"
                                          "3, 2, 33.300, 1.000\r\n");

    // Without a name nothing is written.
    CNetwork unnamed;
    unnamed.AddStation(Station("A", 1, 1, 1, 1));
    EXPECT_FALSE(unnamed.Save());
}

TEST(NetworkFile, RoundTrip)
{
    const std::vector<TruePosition> truth = ScatteredStations(6);
    CNetwork network = MakeExactNetwork(truth, {2, 1, 0, 3, 1, 2}, 2.0, true);
    network.m_FileName = "Round trip";
    network.m_SpeedOfSound = 1492.125;
    network.ElementAt(1).m_Name = "Buoy \"7\" = east";
    network.ElementAt(3).m_PositionSE = 0.75;
    network.ElementAt(4).ElementAt(1).UseBearing = 0;
    network.ElementAt(4).ElementAt(5).UseRange = 0;
    ASSERT_TRUE(network.Save());

    CNetwork loaded;
    ASSERT_TRUE(loaded.Load("Round trip"));
    EXPECT_TRUE(loaded.GetLoadMessages().IsEmpty());
    EXPECT_EQ(loaded.m_FileName, "Round trip");
    EXPECT_EQ(loaded.m_TwoWayTravelTime, 0);
    EXPECT_NEAR(loaded.m_SpeedOfSound, 1492.125, 5e-4);
    ASSERT_EQ(loaded.GetSize(), network.GetSize());
    for (INT_PTR i = 0; i < network.GetSize(); ++i)
    {
        const CNetworkStation& a = network[i];
        const CNetworkStation& b = loaded[i];
        EXPECT_EQ(b.m_Name, a.m_Name);
        EXPECT_EQ(b.m_Status, a.m_Status);
        EXPECT_NEAR(b.m_GivenE, a.m_GivenE, 5e-4);
        EXPECT_NEAR(b.m_GivenN, a.m_GivenN, 5e-4);
        EXPECT_NEAR(b.m_GivenDepth, a.m_GivenDepth, 5e-4);
        EXPECT_NEAR(b.m_PositionSE, a.m_PositionSE, 5e-4);
        ASSERT_EQ(b.GetSize(), network.GetSize());
        for (INT_PTR j = 0; j < network.GetSize(); ++j)
        {
            if (i == j)
                continue;
            const NetworkObservationDef& oa = a[j];
            const NetworkObservationDef& ob = b[j];
            const bool written = network.IsPairUsed(i, j);
            EXPECT_EQ(ob.UseRange, written && oa.UseRange ? 1 : 0) << i << "-" << j;
            EXPECT_EQ(ob.UseBearing, written && oa.UseBearing ? 1 : 0) << i << "-" << j;
            if (ob.UseRange)
            {
                EXPECT_NEAR(ob.ObservedRange, oa.ObservedRange, 5e-4);
                EXPECT_NEAR(ob.RangeSE, oa.RangeSE, 5e-4);
                // Computed observations are refreshed on loading.
                EXPECT_NEAR(ob.ComputedRange,
                            TrueSlant({b.m_GivenE, b.m_GivenN, b.m_GivenDepth},
                                      {loaded[j].m_GivenE, loaded[j].m_GivenN, loaded[j].m_GivenDepth}),
                            1e-6);
            }
            if (ob.UseBearing)
            {
                EXPECT_NEAR(ob.ObservedBearing, oa.ObservedBearing, 5e-4);
                EXPECT_NEAR(ob.BearingSE, oa.BearingSE, 5e-4);
            }
        }
    }
}

// Station names are letters, whatever encoding the file is in: a name the code page lacks
// makes the file UTF-8 with its mark and reads back as typed at every later save, and files an
// editor left as UTF-8 without a mark or as UTF-16 read as the letters they hold.
TEST(NetworkFile, StationNamesKeepTheirLettersInEveryEncoding)
{
    const CString lodz = CString::FromQString(QString::fromUtf8("\xC5\x81\xC3\xB3" "d\xC5\xBA"));
    CNetwork network;
    network.m_FileName = "Letters";
    network.AddStation(Station("TP1", STATION_FIXED, 500000.0, 6000000.0, 100.0));
    network.AddStation(Station("TP2", STATION_FREE, 500300.0, 6000400.0, 98.0));
    network[1].m_Name = lodz;
    std::string first;
    for (int save = 0; save < 2; ++save)
    {
        ASSERT_TRUE(network.Save());
        CNetwork loaded;
        ASSERT_TRUE(loaded.Load("Letters"));
        EXPECT_TRUE(loaded.GetLoadMessages().IsEmpty());
        ASSERT_EQ(loaded.GetSize(), 2);
        EXPECT_EQ(loaded[1].m_Name, lodz) << "save " << save;
        network = loaded;
        network.m_FileName = "Letters";
        if (save == 0)
            first = ReadNetworkFile("Letters");
    }
    EXPECT_EQ(ReadNetworkFile("Letters"), first) << "a second save writes the same bytes";
    EXPECT_EQ(first.compare(0, 3, "\xEF\xBB\xBF"), 0);

    const std::string text = "Two Way Travel Time = 0\r\nSpeed Of Sound In Water = 1500.000\r\n[StationT]\r\n"
                             "2, M\xC3\xA9rida, 100.000, 200.000, 0.000, 1.000\r\n1, B, 400.000, 200.000, 0.000, 1.000\r\n"
                             "[Range]\r\n"
                             "0, 1, 300.100, 0.100\r\n[Bearing]\r\n";
    const QByteArray utf16 = QStringEncoder(QStringEncoder::Utf16LE)(QString::fromUtf8(text.c_str()));
    const struct
    {
        const char* what;
        std::string bytes;
    } files[] = {
        {"UTF-8 without a mark", text},
        {"UTF-16", "\xFF\xFE" + std::string(utf16.constData(), size_t(utf16.size()))},
    };
    for (const auto& f : files)
    {
        SCOPED_TRACE(f.what);
        WriteNetworkBytes("Hand", f.bytes);
        CNetwork loaded;
        ASSERT_TRUE(loaded.Load("Hand"));
        EXPECT_TRUE(loaded.GetLoadMessages().IsEmpty()) << loaded.GetLoadMessages()[0].GetString();
        ASSERT_EQ(loaded.GetSize(), 2);
        EXPECT_EQ(loaded[0].m_Name, "M\xE9rida");
        EXPECT_EQ(loaded[0][1].ObservedRange, 300.1);
        EXPECT_EQ(loaded.m_SpeedOfSound, 1500.0);
        // Saved back in the encoding it came in.
        loaded.m_FileName = "Hand";
        ASSERT_TRUE(loaded.Save());
        EXPECT_EQ(ReadNetworkFile("Hand"), f.bytes);
    }
}

// The largest network a file holds, every range and bearing observed: written, read and
// written again it gives the same bytes, and every number read is the double the C library
// reads from its text.
TEST(NetworkFile, FullNetworkRoundTripsByteForByte)
{
    const int count = CNetwork::MAX_STATIONS;
    std::vector<int> status(size_t(count), STATION_FREE);
    for (int i = 0; i < count; ++i)
        status[size_t(i)] = i < 3 ? STATION_FIXED : (i % 11 == 0 ? STATION_FREE_WITH_POSITION : STATION_FREE);
    status[7] = STATION_NOT_IN_USE;
    CNetwork network = MakeExactNetwork(ScatteredStations(count, 17), status, 1.5, true);
    network.m_FileName = "Full";
    network.m_TwoWayTravelTime = 1;
    network.m_SpeedOfSound = 1503.0625;
    network.ElementAt(4).m_Name = "Buoy, \"4\"";
    network.ElementAt(11).m_PositionSE = 0.125;
    network.ElementAt(5).ElementAt(6).RangeSE = 0.0625;
    ASSERT_TRUE(network.Save());
    const std::string written = ReadNetworkFile("Full");
    ASSERT_GT(written.size(), size_t(10) << 20);

    CNetwork loaded;
    ASSERT_TRUE(loaded.Load("Full"));
    EXPECT_TRUE(loaded.GetLoadMessages().IsEmpty());
    ASSERT_EQ(loaded.GetSize(), count);
    EXPECT_EQ(loaded[4].m_Name, "Buoy, \"4\"");
    EXPECT_EQ(loaded[7].m_Status, STATION_NOT_IN_USE);
    EXPECT_EQ(loaded[11].m_PositionSE, 0.125);
    const auto asWritten = [](double value) {
        char text[64];
        std::snprintf(text, sizeof text, "%.3f", value);
        return std::strtod(text, nullptr);
    };
    int ranges = 0, bearings = 0, wrong = 0;
    for (INT_PTR i = 0; i < count; ++i)
    {
        const CNetworkStation &a = network[i], &b = loaded[i];
        wrong += b.m_GivenE != asWritten(a.m_GivenE) || b.m_GivenN != asWritten(a.m_GivenN) ||
                 b.m_GivenDepth != asWritten(a.m_GivenDepth);
        for (INT_PTR j = 0; j < count; ++j)
        {
            if (i == j)
                continue;
            const NetworkObservationDef &oa = a[j], &ob = b[j];
            const bool written = network.IsPairUsed(i, j);
            ASSERT_EQ(ob.UseRange, written ? 1 : 0) << i << "-" << j;
            ASSERT_EQ(ob.UseBearing, written ? 1 : 0) << i << "-" << j;
            if (!written)
                continue;
            ++ranges;
            ++bearings;
            wrong += ob.ObservedRange != asWritten(oa.ObservedRange) || ob.RangeSE != asWritten(oa.RangeSE) ||
                     ob.ObservedBearing != asWritten(oa.ObservedBearing) ||
                     ob.BearingSE != asWritten(oa.BearingSE);
        }
    }
    EXPECT_EQ(wrong, 0);
    // Station 7 is out of use and stations 0 to 2 are all fixed: their pairs are not written.
    EXPECT_EQ(ranges, (count - 1) * (count - 2) - 6);
    EXPECT_EQ(bearings, ranges);

    ASSERT_TRUE(loaded.Save());
    EXPECT_TRUE(ReadNetworkFile("Full") == written);
}

// Fields as the records' tokenizer gives them: quoted or escaped names keep their commas and
// quotes, blanks in front of a field go, blanks after it stay but for the line's last.
// A loaded network's records take the room, and grow by the steps, of a network built from the
// same stations at once: the open makes room for them before the add fills them, and the
// stations added afterwards move them as they would have.
TEST(NetworkFile, LoadedRecordsGrowAsBuiltOnes)
{
    CNetwork built;
    built.m_FileName = "Grown";
    CNetwork::StationList stations;
    for (int i = 0; i < 40; ++i)
        stations.Add(Station("S", STATION_FREE, 1000.0 + i, 2000.0, 10.0));
    built.AddStations(std::move(stations));
    ASSERT_TRUE(built.Save());
    CNetwork loaded;
    ASSERT_TRUE(loaded.Load("Grown"));
    ASSERT_EQ(loaded.GetSize(), built.GetSize());
    for (int add = 0; add < 2; ++add)
    {
        for (INT_PTR i = 0; i < built.GetSize(); ++i)
        {
            EXPECT_EQ(loaded[i].GetSize(), built[i].GetSize()) << add << " " << i;
            EXPECT_EQ(loaded[i].GetAllocSize(), built[i].GetAllocSize()) << add << " " << i;
        }
        built.AddStation(Station("T", STATION_FREE, 0.0, 0.0, 0.0));
        loaded.AddStation(Station("T", STATION_FREE, 0.0, 0.0, 0.0));
    }
}

TEST(NetworkFile, StationFieldsAreSplitAsTheyWereWritten)
{
    struct Case
    {
        const char* line;
        const char* name;
        double e, n, depth, se;
        const char* told; // what the line does not give, as the message names it
    };
    const char* const neither = "no depth and no standard error: 0 m and 1 m are used";
    const Case cases[] = {
        {"2, A, 100.000, 200.000, 10.000, 0.500", "A", 100.0, 200.0, 10.0, 0.5, nullptr},
        {"2,A,100,200,10,0.5", "A", 100.0, 200.0, 10.0, 0.5, nullptr},
        {"  2 ,\tA,  100 ,200\t, 10, 0.5   \t", "A", 100.0, 200.0, 10.0, 0.5, nullptr},
        {"2, A  , 100.000, 200.000", "A  ", 100.0, 200.0, 0.0, 1.0, neither},
        {"2, \"North, east\", 100.000, 200.000", "North, east", 100.0, 200.0, 0.0, 1.0, neither},
        {"2, \"Buoy \"\"7\"\"\" , 100.000, 200.000", "Buoy \"7\"", 100.0, 200.0, 0.0, 1.0, neither},
        {"2, North\xAB"
         "COMMA>\xBB east, 100.000, 200.000",
         "North, east", 100.0, 200.0, 0.0, 1.0, neither},
        {"2, , 100.000, 200.000, , 0.5", "", 100.0, 200.0, 0.0, 0.5, "no depth: 0 m is used"},
        {"2, A, 100.000, 200.000, 10.000,", "A", 100.0, 200.0, 10.0, 1.0, "no standard error: 1 m is used"},
        {"2, A, 100.000, 200.000, 10.000, 0.5, remark, 7", "A", 100.0, 200.0, 10.0, 0.5, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        WriteNetworkFile("Fields", (std::string("Two Way Travel Time = 0\n[StationT]\n") + c.line +
                                    "\n1, B, 400.000, 200.000, 0.000, 1.000\n[Range]\n0, 1, 300.000, 0.1\n")
                                       .c_str());
        CNetwork network;
        ASSERT_TRUE(network.Load("Fields"));
        if (c.told)
        {
            ASSERT_EQ(network.GetLoadMessages().GetSize(), 1);
            EXPECT_NE(network.GetLoadMessages()[0].Find(
                          CString("Line 3 of the network file gives station 1 \"") + c.name + "\" " + c.told),
                      -1)
                << network.GetLoadMessages()[0].GetString();
        }
        else
            EXPECT_TRUE(network.GetLoadMessages().IsEmpty());
        ASSERT_EQ(network.GetSize(), 2);
        EXPECT_EQ(network[0].m_Name, c.name);
        EXPECT_EQ(network[0].m_Status, STATION_FIXED);
        EXPECT_EQ(network[0].m_GivenE, c.e);
        EXPECT_EQ(network[0].m_GivenN, c.n);
        EXPECT_EQ(network[0].m_GivenDepth, c.depth);
        EXPECT_EQ(network[0].m_PositionSE, c.se);
        EXPECT_EQ(network[0][1].ObservedRange, 300.0);
    }
}

TEST(NetworkFile, ReadingDefaultsAndSectionsByPosition)
{
    WriteNetworkFile("Odd", "Two Way Travel Time = 1\n"
                            "Speed Of Sound In Water = 1500\n"
                            "[Stations]\n"
                            "2, A, 100.000, 200.000\n"
                            "1, B, 400.000, 200.000, 30.5, \n"
                            "[Whatever]\n"
                            "0, 1, 300.100, 0.000\n"
                            "1, 0, 299.900, \n"
                            "1, 0, 299.800\n"
                            "[Third]\n"
                            "0, 1, 90.000, 0\n");
    CNetwork network;
    ASSERT_TRUE(network.Load("Odd"));
    EXPECT_EQ(network.m_TwoWayTravelTime, 1);
    EXPECT_EQ(network.m_SpeedOfSound, 1500.0);
    ASSERT_EQ(network.GetSize(), 2);
    EXPECT_EQ(network[0].m_GivenDepth, 0.0); // missing depth
    EXPECT_EQ(network[0].m_PositionSE, 1.0); // missing standard error
    EXPECT_EQ(network[1].m_GivenDepth, 30.5);
    EXPECT_EQ(network[1].m_PositionSE, 1.0); // empty
    EXPECT_EQ(network[1].m_Status, STATION_FREE);
    // The defaults standing in for what the lines do not give, and the range given twice, are
    // told; only the first range given twice is lost at the next save.
    ASSERT_EQ(network.GetLoadMessages().GetSize(), 3);
    EXPECT_EQ(
        std::string(network.GetLoadMessages()[0]),
        "Line 4 of the network file gives station 1 \"A\" no depth and no standard error: 0 m and 1 m are "
        "used, and its line is saved as it was read until the station is edited.");
    EXPECT_EQ(
        network.GetLoadMessages()[1].Find("Line 5 of the network file gives station 2 \"B\" no standard "
                                          "error: 1 m is used"),
        0);
    EXPECT_EQ(std::string(network.GetLoadMessages()[2]),
              "Line 9 of the network file gives the range from station 2 \"B\" to station 1 \"A\" again: it "
              "replaces the one read before, which a save does not keep.");
    ASSERT_EQ(network.GetLostAtSave().GetSize(), 1);
    EXPECT_EQ(network.GetLostAtSave()[0], network.GetLoadMessages()[2]);
    EXPECT_EQ(network[0][1].ObservedRange, 300.1);
    EXPECT_EQ(network[0][1].RangeSE, 1.0); // 0.000: too small for three decimals
    EXPECT_EQ(network[0][1].UseRange, 1);
    EXPECT_EQ(network[1][0].ObservedRange, 299.8); // the later line wins
    EXPECT_EQ(network[1][0].RangeSE, 1.0);         // empty, then missing
    EXPECT_EQ(network[0][1].ObservedBearing, 90.0);
    EXPECT_EQ(network[0][1].BearingSE, 1.0);
    EXPECT_EQ(network[0][1].UseBearing, 1);
    EXPECT_EQ(network[1][0].UseBearing, 0); // only the direction given
    EXPECT_NEAR(network[0][1].ComputedBearing, 90.0, 1e-9);
    EXPECT_NEAR(network[1][0].ComputedBearing, 270.0, 1e-9);
}

TEST(NetworkFile, MissingShortAndEmptyFiles)
{
    CNetwork network;
    network.AddStation(Station("old", 1, 1, 1, 1));
    network.m_TwoWayTravelTime = 1;
    network.m_SpeedOfSound = 1400.0;
    EXPECT_FALSE(network.Load("Nowhere"));
    EXPECT_EQ(network.GetSize(), 0);
    EXPECT_EQ(network.m_TwoWayTravelTime, 0);
    EXPECT_EQ(network.m_SpeedOfSound, 1485.0);

    // Only the settings lines: what was read stands.
    WriteNetworkFile("Short", "Two Way Travel Time = 1\nSpeed Of Sound In Water = 1510.5\n");
    EXPECT_FALSE(network.Load("Short"));
    EXPECT_EQ(network.m_TwoWayTravelTime, 1);
    EXPECT_EQ(network.m_SpeedOfSound, 1510.5);

    // Stations but no observation sections.
    WriteNetworkFile("Stations only", "Two Way Travel Time = 0\nSpeed Of Sound In Water = 1485\n[StationT]\n"
                                      "1, A, 1.0, 2.0, 3.0, 1.0\n");
    EXPECT_TRUE(network.Load("Stations only"));
    EXPECT_EQ(network.GetSize(), 1);

    // An empty station section loads, with nothing in it, as a failure.
    WriteNetworkFile("Empty", "Two Way Travel Time = 0\nSpeed Of Sound In Water = 1485\n[StationT]\n[Range]\n"
                              "[Bearing]\n");
    EXPECT_FALSE(network.Load("Empty"));
    EXPECT_EQ(network.GetSize(), 0);
}

TEST(NetworkFile, DamagedStationLineKeepsItsPlaceAndIsReported)
{
    WriteNetworkFile("Damaged", "Two Way Travel Time = 0\n"
                                "Speed Of Sound In Water = 1485.000\n"
                                "[StationT]\n"
                                "2, A, 1000.000, 2000.000, 50.000, 1.000\n"
                                "1, B, , 2300.000, 50.000, 1.000\n"
                                "2, C, 1400.000, 2000.000, 50.000, 1.000\n"
                                "1, D, 1200.000, 1700.000, 50.000, 1.000\n"
                                "9, E, 1200.000, 1900.000, 50.000, 1.000\n"
                                "[Range]\n"
                                "0, 3, 360.555, 0.100\n"
                                "2, 3, 360.555, 0.100\n"
                                "0, 1, 500.000, 0.100\n"
                                "3, 7, 10.000, 0.100\n"
                                "3, x, 10.000, 0.100\n"
                                "0, 2, , 0.100\n"
                                "[Bearing]\n"
                                "0, 3, 146.310, 5.000\n");
    CNetwork network;
    ASSERT_TRUE(network.Load("Damaged"));
    ASSERT_EQ(network.GetSize(), 5);
    // B and E keep their places, out of use; C and D keep their indices.
    EXPECT_EQ(network[1].m_Name, "B");
    EXPECT_EQ(network[1].m_Status, STATION_NOT_IN_USE);
    EXPECT_EQ(network[1].m_GivenN, 2300.0);
    EXPECT_EQ(network[2].m_Name, "C");
    EXPECT_EQ(network[2].m_Status, STATION_FIXED);
    EXPECT_EQ(network[3].m_Name, "D");
    EXPECT_EQ(network[4].m_Status, STATION_NOT_IN_USE);
    EXPECT_EQ(network[0][3].ObservedRange, 360.555);
    EXPECT_EQ(network[2][3].ObservedRange, 360.555);
    EXPECT_EQ(network[0][3].ObservedBearing, 146.31);
    EXPECT_EQ(network[0][1].ObservedRange, 500.0); // kept on the placeholder, which is not used
    EXPECT_EQ(network[0][2].UseRange, 0);          // no range: ignored

    EXPECT_TRUE(HasMessageWith(network, "Line 5 of the network file is damaged (no easting or northing)"));
    EXPECT_TRUE(HasMessageWith(network, "station 2 \"B\""));
    EXPECT_TRUE(HasMessageWith(network, "Line 8 of the network file is damaged (no valid status)"));
    EXPECT_TRUE(HasMessageWith(network, "Line 13 of the network file was ignored"));
    EXPECT_TRUE(HasMessageWith(network, "Line 14 of the network file was ignored"));
    EXPECT_TRUE(HasMessageWith(network, "Line 15 of the network file was ignored: it has no range"));
    EXPECT_EQ(network.GetLoadMessages().GetSize(), 5);

    // The adjustment places D from the two fixed stations it was meant to be tied to.
    ASSERT_EQ(network.Adjust(), 1);
    EXPECT_NEAR(network[3].m_AdjustedE, 1200.0, 2e-3);
    EXPECT_NEAR(network[3].m_AdjustedN, 1700.0, 2e-3);

    // Saved again, the damaged station lines are written as they were read, with the range
    // from A to B, so that indices still hold and nothing read without fault is lost; the
    // ignored lines go, as the save was told they would.
    ASSERT_EQ(network.GetLostAtSave().GetSize(), 3);
    ASSERT_TRUE(network.Save());
    EXPECT_TRUE(network.GetLostAtSave().IsEmpty());
    CNetwork again;
    ASSERT_TRUE(again.Load("Damaged"));
    ASSERT_EQ(again.GetLoadMessages().GetSize(), 2);
    EXPECT_EQ(again.GetLoadMessages()[0], network.GetLoadMessages()[0]);
    EXPECT_EQ(again.GetLoadMessages()[1], network.GetLoadMessages()[1]);
    EXPECT_TRUE(again.GetLostAtSave().IsEmpty());
    ASSERT_EQ(again.GetSize(), 5);
    EXPECT_EQ(again[3].m_Name, "D");
    EXPECT_EQ(again[2][3].ObservedRange, 360.555);
    EXPECT_EQ(again[0][1].ObservedRange, 500.0);
}

// A value no survey holds, or one that is no number, is told with its line, its field and what
// the field held, and is not taken: a station keeps its place, out of use, and an observation
// line is ignored. A negative standard error once became 1.0 without a word, and a bearing of 1e308
// or an easting of 1e300 was taken, leaving the adjustment with no solution.
TEST(NetworkFileBadInput, DamagedValuesAreToldAndNotTaken)
{
    const std::vector<std::string> good = {"Two Way Travel Time = 0",
                                           "Speed Of Sound In Water = 1485.000",
                                           "[StationT]",
                                           "2, A, 1000.000, 2000.000, 50.000, 1.000",
                                           "2, C, 1400.000, 2000.000, 50.000, 1.000",
                                           "1, D, 1200.000, 1700.000, 50.000, 1.000",
                                           "[Range]",
                                           "0, 2, 360.555, 0.100",
                                           "1, 2, 360.555, 0.100",
                                           "[Bearing]",
                                           "0, 2, 146.310, 5.000"};
    constexpr int kStationD = 6, kRangeAD = 8, kBearingAD = 11;
    struct Case
    {
        int line; // 1-based; 0: the file as it is
        const char* text;
        const char* told; // the field and what it held, as the message gives them
    };
    const Case cases[] = {
        {0, nullptr, nullptr},
        {kStationD, "1, D, 1e300, 1700.000, 50.000, 1.000", "easting \"1e300\""},
        {kStationD, "1, D, 1200.000, -1e11, 50.000, 1.000", "northing \"-1e11\""},
        {kStationD, "1, D, 1200.000, 1700.000, 20000, 1.000", "depth \"20000\""},
        {kStationD, "1, D, 1200.000, 1700.000, -1e300, 1.000", "depth \"-1e300\""},
        {kStationD, "1, D, 1200.000, 1700.000, deep, 1.000", "depth \"deep\""},
        {kStationD, "1, D, 1200.000, 1700.000, 50.000, abc", "standard error \"abc\""},
        {kStationD, "1, D, 1200.000, 1700.000, 50.000, -2", "standard error \"-2\""},
        {kStationD, "1, D, 1200.000, 1700.000, 50.000, 1e-300", "standard error \"1e-300\""},
        {kRangeAD, "0, 2, 1e300, 0.100", "range \"1e300\""},
        {kRangeAD, "0, 2, 360.555, abc", "standard error \"abc\""},
        {kRangeAD, "0, 2, 360.555, -0.1", "standard error \"-0.1\""},
        {kRangeAD, "0, 2, 360.555, 1e300", "standard error \"1e300\""},
        {kBearingAD, "0, 2, 1e308, 5.000", "bearing \"1e308\""},
        {kBearingAD, "0, 2, -1500, 5.000", "bearing \"-1500\""},
        {kStationD, "1, D, 12abc, 1700.000, 50.000, 1.000", "no easting or northing"},
        {kStationD, "2.9, D, 1200.000, 1700.000, 50.000, 1.000", "no valid status"},
        {kStationD, "1, D, 1200.000, 1700.000, 50 m, 1.000", "depth \"50 m\""},
        {kRangeAD, "0, 2, 1O0.5, 0.100", "range \"1O0.5\" is no number"},
        {kRangeAD, "0, 2x, 360.555, 0.100", "station numbers"},
        {kBearingAD, "0, 2, 146.310, 5 arc seconds", "standard error \"5 arc seconds\""},
        {kBearingAD, "0, 2, 506.310, 5.000", nullptr}, // a turn more: the same bearing
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text ? c.text : "as it is");
        std::string text;
        for (size_t i = 0; i < good.size(); ++i)
            text += (int(i) + 1 == c.line ? std::string(c.text) : good[i]) + "\n";
        WriteNetworkFile("Damaged values", text.c_str());
        CNetwork network;
        ASSERT_TRUE(network.Load("Damaged values"));
        ASSERT_EQ(network.GetSize(), 3);
        const NetworkObservationDef& ad = network[0][2];
        if (!c.told)
        {
            EXPECT_TRUE(network.GetLoadMessages().IsEmpty()) << network.GetLoadMessages()[0].GetString();
            EXPECT_EQ(network[2].m_Status, STATION_FREE);
            EXPECT_EQ(ad.UseRange, 1);
            EXPECT_EQ(ad.UseBearing, 1);
            EXPECT_EQ(network.Adjust(), 1);
            continue;
        }
        EXPECT_EQ(network.GetLoadMessages().GetSize(), 1);
        const std::string message =
            network.GetLoadMessages().IsEmpty() ? std::string() : network.GetLoadMessages()[0].GetString();
        EXPECT_EQ(message.rfind("Line " + std::to_string(c.line) + " of the network file ", 0), 0u)
            << message;
        EXPECT_NE(message.find(c.told), std::string::npos) << message;
        if (c.line == kStationD)
        {
            // Kept in its place, out of use, with none of the line's damaged values.
            const CNetworkStation& d = network[2];
            EXPECT_EQ(d.m_Name, "D");
            EXPECT_EQ(d.m_Status, STATION_NOT_IN_USE);
            EXPECT_LE(std::fabs(d.m_GivenE), 1e10);
            EXPECT_LE(std::fabs(d.m_GivenN), 1e10);
            EXPECT_LE(std::fabs(d.m_GivenDepth), 11500.0);
            EXPECT_GT(d.m_PositionSE, 0.0);
            EXPECT_TRUE(std::isfinite(1.0 / (d.m_PositionSE * d.m_PositionSE)));
            continue;
        }
        // The line ignored; the adjustment places D from what the other lines observe.
        EXPECT_EQ(c.line == kRangeAD ? ad.UseRange : ad.UseBearing, 0);
        EXPECT_EQ(c.line == kRangeAD ? ad.UseBearing : ad.UseRange, 1);
        if (network.Adjust() != 1)
        {
            ADD_FAILURE() << "no adjustment";
            continue;
        }
        EXPECT_NEAR(network[2].m_AdjustedE, 1200.0, 2e-3);
        EXPECT_NEAR(network[2].m_AdjustedN, 1700.0, 2e-3);
    }
}

// The lines of the network file `name`, line ends aside.
std::vector<std::string> NetworkFileLines(const char* name)
{
    std::vector<std::string> lines;
    std::istringstream text(ReadNetworkFile(name));
    for (std::string line; std::getline(text, line);)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The two settings lines go through the same checked parse as every other number. A value that
// is none ("fast" once loaded as 0 m/s without a word) is told with its line and what it held,
// and the default stands in for it; every save writes the line without a value, so that the next
// load tells it again, until the user sets one, the default included.
TEST(NetworkFileBadInput, DamagedSettingsAreToldAndNotSavedAsGiven)
{
    CConfigFile::ForgetLostValues();
    const std::vector<std::string> good = {"Two Way Travel Time = 1",
                                           "Speed Of Sound In Water = 1500.000",
                                           "[StationT]",
                                           "2, A, 1000.000, 2000.000, 50.000, 1.000",
                                           "1, B, 1400.000, 2000.000, 50.000, 1.000",
                                           "[Range]",
                                           "0, 1, 400.000, 0.100",
                                           "[Bearing]"};
    struct Case
    {
        int line; // 1 two-way travel time, 2 speed of sound
        const char* text;
        const char* told;
    };
    const Case cases[] = {
        {1, "Two Way Travel Time = yes", "its two-way travel time \"yes\" is no whole number"},
        {1, "Two Way Travel Time = 1.0", "its two-way travel time \"1.0\" is no whole number"},
        {1, "Two Way Travel Time =  ", "its two-way travel time has no value"},
        {1, "Two Way Travel Time", "it holds no \"=\""},
        {2, "Speed Of Sound In Water = fast", "its speed of sound \"fast\" is no number"},
        {2, "Speed Of Sound In Water = 1490,5", "its speed of sound \"1490,5\" is no number"},
        {2, "Speed Of Sound In Water = 1500 m/s", "its speed of sound \"1500 m/s\" is no number"},
        {2, "Speed Of Sound In Water = 1e999", "its speed of sound \"1e999\" is no number"},
        {2, "Speed Of Sound In Water = 0", "its speed of sound \"0\" is not above 0 m/s"},
        {2, "Speed Of Sound In Water = -1500", "its speed of sound \"-1500\" is not above 0 m/s"},
        {2, "Speed Of Sound In Water =", "its speed of sound has no value"},
    };
    const char* const notSet[] = {"Two Way Travel Time =", "Speed Of Sound In Water ="};
    const char* const typedDefault[] = {"Two Way Travel Time = 0", "Speed Of Sound In Water = 1485.000"};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::string text;
        for (size_t i = 0; i < good.size(); ++i)
            text += (int(i) + 1 == c.line ? std::string(c.text) : good[i]) + "\n";
        WriteNetworkFile("Settings", text.c_str());
        const bool twoWay = c.line == 1;
        auto expectLost = [&](const CNetwork& network) {
            ASSERT_EQ(network.GetLoadMessages().GetSize(), 1);
            const std::string message = network.GetLoadMessages()[0].GetString();
            EXPECT_EQ(
                message.rfind("Line " + std::to_string(c.line) + " of the network file is damaged (", 0), 0u)
                << message;
            EXPECT_EQ(network.m_TwoWayTravelTime, twoWay ? 0 : 1);
            EXPECT_EQ(network.m_SpeedOfSound, twoWay ? 1500.0 : 1485.0);
            EXPECT_EQ(network.IsTwoWayTravelTimeLost(), twoWay);
            EXPECT_EQ(network.IsSpeedOfSoundLost(), !twoWay);
            ASSERT_EQ(network.GetSize(), 2);
            EXPECT_EQ(network[1].m_Status, STATION_FREE);
            EXPECT_EQ(network[0][1].ObservedRange, 400.0);
        };
        CNetwork network;
        ASSERT_TRUE(network.Load("Settings"));
        expectLost(network);
        EXPECT_NE(network.GetLoadMessages()[0].Find(c.told), -1) << network.GetLoadMessages()[0].GetString();

        // An unrelated edit saved: the damaged line is written without a value, the other as
        // it was, and the next load tells it again.
        network[1].m_PositionSE = 2.0;
        ASSERT_TRUE(network.Save());
        std::vector<std::string> lines = NetworkFileLines("Settings");
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[c.line - 1], notSet[c.line - 1]);
        EXPECT_EQ(lines[2 - c.line], good[2 - c.line]);
        CNetwork again;
        ASSERT_TRUE(again.Load("Settings"));
        expectLost(again);
        EXPECT_EQ(again[1].m_PositionSE, 2.0);

        // The user gives exactly the default: it is the user's from then on.
        if (twoWay)
            again.SetTwoWayTravelTime(false);
        else
            again.SetSpeedOfSound(1485.0);
        EXPECT_FALSE(again.IsTwoWayTravelTimeLost());
        EXPECT_FALSE(again.IsSpeedOfSoundLost());
        ASSERT_TRUE(again.Save());
        lines = NetworkFileLines("Settings");
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[c.line - 1], typedDefault[c.line - 1]);
        CNetwork typed;
        ASSERT_TRUE(typed.Load("Settings"));
        EXPECT_TRUE(typed.GetLoadMessages().IsEmpty());
        EXPECT_EQ(typed.m_TwoWayTravelTime, twoWay ? 0 : 1);
        EXPECT_EQ(typed.m_SpeedOfSound, twoWay ? 1500.0 : 1485.0);
        EXPECT_FALSE(typed.IsTwoWayTravelTimeLost());
        EXPECT_FALSE(typed.IsSpeedOfSoundLost());
    }
}

TEST(NetworkFile, StationLinesStopOnlyAtTheNextSection)
{
    // A station name holding '=' is part of the station list, not a settings line.
    WriteNetworkFile("Names", "Two Way Travel Time = 0\nSpeed Of Sound In Water = 1485.000\n[StationT]\n"
                              "1, A = north, 10.000, 20.000, 0.000, 1.000\n"
                              "1, B, 30.000, 40.000, 0.000, 1.000\n"
                              "[Range]\n0, 1, 28.284, 1.000\n[Bearing]\n");
    CNetwork network;
    ASSERT_TRUE(network.Load("Names"));
    ASSERT_EQ(network.GetSize(), 2);
    EXPECT_EQ(network[0].m_Name, "A = north");
    EXPECT_EQ(network[0][1].ObservedRange, 28.284);
}

// The fixture's contents written as the network file `name`.
void WriteNetworkFixture(const char* name, const char* fixture)
{
    std::ifstream in(std::string(SUITE_SOURCE_DIR "/calibration/tests/data/") + fixture);
    std::stringstream text;
    text << in.rdbuf();
    WriteNetworkFile(name, text.str().c_str());
}

// A station line with neither name nor position is refused with its line number, before any
// adjustment could be sized by it.
TEST(NetworkFileBadInput, BlankStationLineIsRefusedWithItsLine)
{
    WriteNetworkFixture("Blank", "bad_network_blank_station.NET");
    CNetwork network;
    EXPECT_FALSE(network.Load("Blank"));
    EXPECT_EQ(network.GetSize(), 0);
    EXPECT_TRUE(HasMessageWith(network, "Line 5 of the network file is a station without a name or position"));
}

// A transponder straight below a fixed station: the bearing between them has no direction and
// makes no row, so it adds no redundancy to the variance factor.
TEST(NetworkFileBadInput, ObservationsThatMakeNoRowAreNotCountedInTheVarianceFactor)
{
    WriteNetworkFixture("Plumb", "bad_network_plumb_bearing.NET");
    CNetwork network;
    ASSERT_TRUE(network.Load("Plumb"));
    ASSERT_EQ(network.Adjust(), 1);
    EXPECT_DOUBLE_EQ(network.m_SumWeightedSquares, 0.25);
    // Three range rows and two position rows for the two unknowns of one adjusted station; the
    // bearing made none.
    EXPECT_EQ(network.m_RowCount, 5);
    EXPECT_DOUBLE_EQ(network.m_VarianceFactor, 0.25 / 3.0);
}

// A station section longer than a network holds loads nothing, quickly, and names the first
// station too many; one at the limit loads whole.
TEST(NetworkFileBadInput, TooManyStationsAreRefusedWithTheFirstOneOver)
{
    for (const int count : {int(CNetwork::MAX_STATIONS), int(CNetwork::MAX_STATIONS) + 1, 100000})
    {
        SCOPED_TRACE(count);
        std::string text = "Two Way Travel Time = 0\nSpeed Of Sound = 1500.0\n[StationT]\n";
        for (int i = 0; i < count; ++i)
            text += "2,S" + std::to_string(i) + "," + std::to_string(500000 + i) + ",6000000,10,1\n";
        text += "[Range]\n[Bearing]\n";
        WriteNetworkFile("Many", text.c_str());
        CNetwork network;
        const bool loaded = network.Load("Many");
        if (count <= CNetwork::MAX_STATIONS)
        {
            EXPECT_TRUE(loaded);
            EXPECT_EQ(network.GetSize(), count);
            EXPECT_EQ(network.GetLoadMessages().GetSize(), 0);
            continue;
        }
        EXPECT_FALSE(loaded);
        EXPECT_EQ(network.GetSize(), 0);
        EXPECT_TRUE(HasMessageWith(network, "Line 504 of the network file is station 501, more than the 500"));
    }
}

// Line ends as a text file has them: CR LF, LF or a lone CR, mixed, the last line with none;
// a Ctrl-Z ends the text and a NUL ends its line, so that what follows either is never read.
TEST(NetworkFileBadInput, LinesEndAsInAnyTextFile)
{
    const auto file = [](const char* end) {
        std::string text;
        for (const char* line :
             {"Two Way Travel Time = 1", "Speed Of Sound In Water = 1500.000", "[StationT]",
              "2, A, 100.000, 200.000, 0.000, 1.000", "1, B, 400.000, 200.000, 0.000, 1.000", "[Range]",
              "0, 1, 300.100, 0.100", "[Bearing]", "0, 1, 90.000, 5.000"})
            text += std::string(line) + end;
        return text;
    };
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    std::string mixed = file("\r\n");
    mixed.replace(mixed.find("\r\n[Range]"), 2, "\r");
    mixed.replace(mixed.find("\r\n0, 1, 90"), 2, "\n");
    mixed.resize(mixed.size() - 2);
    std::string stopped = file("\r\n");
    stopped.insert(stopped.find("[Bearing]"), "[Bearing]\r\n0, 1, 90.000, 5.000\x1A"
                                              "9, 9, x\r\n[Fourth]\r\n");
    std::string cut = file("\n");
    cut.insert(cut.find("\n[Range]"), std::string("\0, x, y", 7));
    cut.insert(cut.find("0, 1, 300"), std::string("\0 9, 9\n", 7));
    const Case cases[] = {
        {"CR LF", file("\r\n")},
        {"LF", file("\n")},
        {"CR", file("\r")},
        {"mixed", mixed},
        {"Ctrl-Z with blanks after it", file("\r\n") + "\x1A\r\n \t\x1A"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteNetworkBytes("Ends", c.bytes);
        CNetwork network;
        ASSERT_TRUE(network.Load("Ends"));
        EXPECT_TRUE(network.GetLoadMessages().IsEmpty());
        EXPECT_EQ(network.m_TwoWayTravelTime, 1);
        EXPECT_EQ(network.m_SpeedOfSound, 1500.0);
        ASSERT_EQ(network.GetSize(), 2);
        EXPECT_EQ(network[1].m_Name, "B");
        EXPECT_EQ(network[1].m_Status, STATION_FREE);
        EXPECT_EQ(network[0][1].ObservedRange, 300.1);
        EXPECT_EQ(network[0][1].ObservedBearing, 90.0);
    }

    // A Ctrl-Z with text after it, or a NUL: what a reader stopping there would lose is the rest
    // of the network, and the next save would write the part over the whole. Refused, saying
    // where, with nothing loaded.
    const struct
    {
        const char* what;
        std::string bytes;
        const char* told;
    } refused[] = {
        {"Ctrl-Z", stopped,
         " holds a Ctrl-Z (an end-of-file mark) on line 9 with text after it, which would be lost: this "
         "program cannot read it"},
        {"NUL", cut, " holds NUL bytes, the first on line 5: this program cannot read it."},
    };
    for (const auto& c : refused)
    {
        SCOPED_TRACE(c.what);
        WriteNetworkBytes("Ends", c.bytes);
        CNetwork network;
        EXPECT_FALSE(network.Load("Ends"));
        EXPECT_EQ(network.GetSize(), 0);
        ASSERT_EQ(network.GetLoadMessages().GetSize(), 1);
        EXPECT_EQ(network.GetLoadMessages()[0].Find(GetNetworkFilePath("Ends") + c.told), 0)
            << network.GetLoadMessages()[0].GetString();
    }
}

// The file is read a block at a time: a line end split between two blocks (a CR LF above all) is
// one line end, and a line longer than a block is read whole. Each line is counted once, as the
// message for the damaged line last in the ranges shows.
TEST(NetworkFileBadInput, LinesEndAsWrittenAcrossTheReadsBlocks)
{
    const int blankLines = 140000; // past the first block whichever line end
    for (const char* end : {"\r\n", "\n", "\r"})
        for (int pad = 0; pad < 2; ++pad)
        {
            SCOPED_TRACE(std::string(end) == "\r\n" ? "CR LF" : std::string(end) == "\n" ? "LF" : "CR");
            SCOPED_TRACE(pad);
            std::string text;
            for (const char* line :
                 {"Two Way Travel Time = 1", "Speed Of Sound In Water = 1500.000", "[StationT]",
                  "2, A, 100.000, 200.000, 0.000, 1.000", "1, B, 400.000, 200.000, 0.000, 1.000", "[Range]"})
                text += std::string(line) + end;
            text += std::string(size_t(pad), ' ') + end;
            for (int i = 0; i < blankLines; ++i)
                text += end;
            text += "0, 1, 300.100, 0.100" + std::string(300000, ' ') + end;
            text += std::string("0, 1, x, 0.100") + end + "[Bearing]" + end + "0, 1, 90.000, 5.000" + end;
            WriteNetworkBytes("Blocks", text);
            CNetwork network;
            ASSERT_TRUE(network.Load("Blocks"));
            EXPECT_EQ(network.m_SpeedOfSound, 1500.0);
            ASSERT_EQ(network.GetSize(), 2);
            EXPECT_EQ(network[0][1].ObservedRange, 300.1);
            EXPECT_EQ(network[0][1].RangeSE, 0.1);
            EXPECT_EQ(network[0][1].ObservedBearing, 90.0);
            ASSERT_EQ(network.GetLoadMessages().GetSize(), 1);
            EXPECT_EQ(std::string(network.GetLoadMessages()[0]),
                      "Line " + std::to_string(9 + blankLines) +
                          " of the network file was ignored: its range \"x\" is no number.");
        }
}

// Every number of the file is read as the settings files read theirs: the whole field, blanks
// around it aside, is one number in the "C" locale, a '+' allowed; a field with anything after
// its number ("12abc", "12 m", a letter O for a zero) is damaged, not taken for its leading
// number. Each form as an easting, and each status form.
TEST(NetworkFileBadInput, NumbersAreReadWhole)
{
    struct Case
    {
        const char* text;
        bool read;
        double value;
    };
    const Case eastings[] = {
        {"1e3", true, 1000.0},
        {"+1e3", true, 1000.0},
        {"1E2", true, 100.0},
        {"  +2.5", true, 2.5},
        {"\t7", true, 7.0},
        {"7 ", true, 7.0},
        {"1.", true, 1.0},
        {".5", true, 0.5},
        {"-.5", true, -0.5},
        {"00012.500", true, 12.5},
        {"431000.123", true, 431000.123},
        {"6712000.0000000001", true, 6712000.0000000001},
        {"4.9e-324", true, 4.9e-324},
        {"1e-400", true, 0.0}, // below the smallest double: 0, as every settings reader takes it
        {"1e", false, 0.0},
        {"12 m", false, 0.0},
        {"12abc", false, 0.0},
        {"1O0.5", false, 0.0},
        {"0x10", false, 0.0},
        {"", false, 0.0},
        {" ", false, 0.0},
        {"x", false, 0.0},
        {"+", false, 0.0},
        {".", false, 0.0},
        {"e5", false, 0.0},
        {"++1", false, 0.0},
        {"+-1", false, 0.0},
        {"- 1", false, 0.0},
        {"inf", false, 0.0},
        {"-inf", false, 0.0},
        {"nan", false, 0.0},
        {"1e400", false, 0.0},
    };
    for (const Case& c : eastings)
    {
        SCOPED_TRACE(c.text);
        WriteNetworkFile("Numbers", (std::string("[StationT]\n2, A, ") + c.text + ", 200.000\n").c_str());
        CNetwork network;
        ASSERT_TRUE(network.Load("Numbers"));
        ASSERT_EQ(network.GetSize(), 1);
        EXPECT_EQ(network[0].m_Status, c.read ? STATION_FIXED : STATION_NOT_IN_USE);
        EXPECT_EQ(HasMessageWith(network, "Line 2 of the network file is damaged (no easting or northing)"),
                  !c.read);
        // A damaged easting is not taken, not even its leading number.
        EXPECT_EQ(network[0].m_GivenE, c.value);
    }

    const Case statuses[] = {
        {"2", true, 2},   {"+2", true, 2},   {" 2", true, 2},          {"02", true, 2},
        {"2 ", true, 2},  {"-0", true, 0},   {"2.9", false, 0},        {"2.0", false, 0},
        {"3x", false, 0}, {"4", false, 0},   {"-1", false, 0},         {"x", false, 0},
        {"", false, 0},   {"+-0", false, 0}, {"2147483648", false, 0}, {"99999999999999999999", false, 0},
    };
    for (const Case& c : statuses)
    {
        SCOPED_TRACE(c.text);
        WriteNetworkFile("Numbers",
                         (std::string("[StationT]\n") + c.text + ", A, 100.000, 200.000\n").c_str());
        CNetwork network;
        ASSERT_TRUE(network.Load("Numbers"));
        ASSERT_EQ(network.GetSize(), 1);
        EXPECT_EQ(network[0].m_Status, c.read ? int(c.value) : STATION_NOT_IN_USE);
        EXPECT_EQ(HasMessageWith(network, "(no valid status)"), !c.read);
    }
}

// Each way a file can hold more than the load takes, round the road a user makes: loaded, told,
// something else edited and saved, loaded again as after a restart. A station line the load
// could not take whole (a typo in an easting, no depth) is written back as it was read, with
// every observation of its station, and told again at the next load; notes after the third
// section come back as they were; a range given twice, or one of 0 or less, is told at the load
// that finds it and named as lost before a save, which writes the network without it.
TEST(NetworkFileBadInput, WhatTheLoadCannotTakeIsToldAndNothingReadIsLostAtSave)
{
    const std::vector<std::string> base = {"Two Way Travel Time = 0",
                                           "Speed Of Sound In Water = 1485.000",
                                           "[StationT]",
                                           "2, TP1, 500000.000, 6000000.000, 100.000, 1.000",
                                           "2, TP2, 500400.000, 6000000.000, 100.000, 1.000",
                                           "1, TP3, 500320.000, 6000300.000, 100.000, 1.000",
                                           "1, TP4, 500100.000, 6000250.000, 100.000, 1.000",
                                           "[Range]",
                                           "0, 2, 438.634, 0.100",
                                           "0, 3, 269.258, 0.100",
                                           "1, 2, 310.483, 0.100",
                                           "1, 3, 395.285, 0.100",
                                           "2, 0, 438.634, 0.100",
                                           "2, 1, 310.483, 0.100",
                                           "2, 3, 223.607, 0.100",
                                           "3, 2, 223.607, 0.100",
                                           "[Bearing]",
                                           "0, 2, 46.848, 5.000"};
    constexpr int kTP3 = 6, kTP4 = 7, kRange02 = 9, kRange13 = 12; // line numbers, from 1
    struct Case
    {
        const char* what;
        int line; // the line replaced (or, with `inserted`, the line it is put before); 0 none
        bool inserted;
        std::vector<std::string> text; // the lines put there, or after the last line for line 0
        const char* told;              // the start of the one load message; none when nullptr
        bool lost; // the message names what a save loses: that line (the earlier for a range
                   // given twice) is not written; else it is told again after the save
    };
    const Case cases[] = {
        {"damaged station",
         kTP3,
         false,
         {"1, TP3, 50O320.000, 6000300.000, 100.000, 1.000"},
         "Line 6 of the network file is damaged (no easting or northing): station 3 \"TP3\" is kept, not in "
         "use, "
         "and its line is saved as it was read until the station is edited.",
         false},
        {"damaged status",
         kTP3,
         false,
         {"7, TP3, 500320.000, 6000300.000, 100.000, 1.000"},
         "Line 6 of the network file is damaged (no valid status): station 3 \"TP3\"",
         false},
        {"notes section",
         0,
         false,
         {"[Notes]", "TP3 lifted and laid again on 2 November; \xC3\x98 ring replaced.", "", "[Crew]",
          "J. \xC3\x98"
          "deg\xC3\xA5rd, 2, 3"},
         nullptr,
         false},
        {"range given twice",
         kRange02 + 1,
         true,
         {"0, 2, 438.702, 0.100"},
         "Line 10 of the network file gives the range from station 1 \"TP1\" to station 3 \"TP3\" again: it "
         "replaces the one read before, which a save does not keep.",
         true},
        {"range of 0",
         kRange13,
         false,
         {"1, 3, 0.000, 0.100"},
         "Line 12 of the network file was ignored: its range \"0.000\" is not above 0 m.",
         true},
        {"negative range",
         kRange13,
         false,
         {"1, 3, -395.285, 0.100"},
         "Line 12 of the network file was ignored: its range \"-395.285\" is not above 0 m.",
         true},
        {"short station line",
         kTP4,
         false,
         {"1, TP4, 500100.000, 6000250.000"},
         "Line 7 of the network file gives station 4 \"TP4\" no depth and no standard error: 0 m and 1 m are "
         "used, and its line is saved as it was read until the station is edited.",
         false},
        {"no standard error",
         kTP4,
         false,
         {"1, TP4, 500100.000, 6000250.000, 100.000"},
         "Line 7 of the network file gives station 4 \"TP4\" no standard error: 1 m is used",
         false},
    };
    const auto bytesOf = [](const std::vector<std::string>& lines) {
        std::string bytes;
        for (const std::string& line : lines)
            bytes += line + "\r\n";
        return bytes;
    };
    // The observations of station index `s` the network holds, both ways.
    const auto observationsOf = [](const CNetwork& network, INT_PTR s) {
        int count = 0;
        for (INT_PTR i = 0; i < network.GetSize(); ++i)
            for (INT_PTR j = 0; j < network.GetSize(); ++j)
                if (i != j && (i == s || j == s))
                    count += network[i][j].UseRange + network[i][j].UseBearing;
        return count;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CConfigFile::ForgetLostValues();
        std::vector<std::string> lines = base;
        if (c.line == 0)
            lines.insert(lines.end(), c.text.begin(), c.text.end());
        else if (c.inserted)
            lines.insert(lines.begin() + (c.line - 1), c.text.begin(), c.text.end());
        else
            lines[size_t(c.line - 1)] = c.text[0];
        WriteNetworkBytes("Kept", bytesOf(lines));

        CNetwork network;
        ASSERT_TRUE(network.Load("Kept"));
        ASSERT_EQ(network.GetLoadMessages().GetSize(), c.told ? 1 : 0);
        if (c.told)
        {
            EXPECT_EQ(network.GetLoadMessages()[0].Find(c.told), 0)
                << network.GetLoadMessages()[0].GetString();
        }
        ASSERT_EQ(network.GetLostAtSave().GetSize(), c.lost ? 1 : 0);
        if (c.lost)
        {
            EXPECT_EQ(network.GetLostAtSave()[0], network.GetLoadMessages()[0]);
        }
        // TP3's six ranges and one bearing were read without fault, whatever its line.
        EXPECT_EQ(observationsOf(network, 2), 7);

        // Something else edited: the speed of sound.
        network.SetSpeedOfSound(1490.5);
        ASSERT_TRUE(network.Save());
        std::vector<std::string> saved = lines;
        saved[1] = "Speed Of Sound In Water = 1490.500";
        if (c.lost)
            saved.erase(saved.begin() + (c.line - 1 - (c.inserted ? 1 : 0)));
        EXPECT_EQ(ReadNetworkFile("Kept"), bytesOf(saved));

        // As after a restart.
        CNetwork again;
        ASSERT_TRUE(again.Load("Kept"));
        EXPECT_EQ(again.m_SpeedOfSound, 1490.5);
        if (c.told && !c.lost)
        {
            ASSERT_EQ(again.GetLoadMessages().GetSize(), 1);
            EXPECT_EQ(again.GetLoadMessages()[0], network.GetLoadMessages()[0]);
        }
        else
            EXPECT_TRUE(again.GetLoadMessages().IsEmpty()) << again.GetLoadMessages()[0].GetString();
        EXPECT_TRUE(again.GetLostAtSave().IsEmpty());
        EXPECT_EQ(observationsOf(again, 2), 7);
        for (INT_PTR i = 0; i < again.GetSize(); ++i)
            for (INT_PTR j = 0; j < again.GetSize(); ++j)
            {
                EXPECT_EQ(again[i][j].UseRange, network[i][j].UseRange) << i << "-" << j;
                EXPECT_EQ(again[i][j].ObservedRange, network[i][j].ObservedRange) << i << "-" << j;
                EXPECT_EQ(again[i][j].UseBearing, network[i][j].UseBearing) << i << "-" << j;
            }
    }
}

// A station line written back as it was read is the user's once the user edits the station: it
// is then written from what the station holds, and the next load takes it whole.
TEST(NetworkFileBadInput, AStationEditedIsWrittenFromItsValues)
{
    const std::string file = "Two Way Travel Time = 0\r\nSpeed Of Sound In Water = 1485.000\r\n[StationT]\r\n"
                             "2, TP1, 500000.000, 6000000.000, 100.000, 1.000\r\n"
                             "1, TP3, 50O320.000, 6000300.000, 100.000, 1.000\r\n"
                             "1, TP4, 500100.000, 6000250.000\r\n"
                             "[Range]\r\n0, 1, 438.634, 0.100\r\n1, 2, 223.607, 0.100\r\n[Bearing]\r\n";
    struct Case
    {
        const char* what;
        std::function<void(CNetwork&)> edit;
        const char* line; // the station's line as saved
    };
    const Case cases[] = {
        {"easting mended, put in use",
         [](CNetwork& n) {
             n[1].m_GivenE = 500320.0;
             n[1].m_Status = STATION_FREE;
         },
         "1, TP3, 500320.000, 6000300.000, 100.000, 1.000"},
        {"depth given", [](CNetwork& n) { n[2].m_GivenDepth = 101.5; },
         "1, TP4, 500100.000, 6000250.000, 101.500, 1.000"},
        {"renamed", [](CNetwork& n) { n[2].m_Name = "TP4a"; },
         "1, TP4a, 500100.000, 6000250.000, 0.000, 1.000"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteNetworkBytes("Edited", file);
        CNetwork network;
        ASSERT_TRUE(network.Load("Edited"));
        ASSERT_EQ(network.GetLoadMessages().GetSize(), 2);
        // As the station dialog does: a copy edited and copied back.
        CNetwork edited;
        edited = network;
        c.edit(edited);
        for (INT_PTR i = 0; i < network.GetSize(); ++i)
            network.ElementAt(i).Copy(edited[i]);
        ASSERT_TRUE(network.Save());
        const std::string saved = ReadNetworkFile("Edited");
        EXPECT_NE(saved.find(std::string(c.line) + "\r\n"), std::string::npos) << saved;
        CNetwork again;
        ASSERT_TRUE(again.Load("Edited"));
        EXPECT_EQ(again.GetLoadMessages().GetSize(), 1) << "the station not edited is told again";
    }
}

// Every number of the file is written as "%.3f" prints it, byte for byte: ties at the third
// decimal (x.0625 and the like, exact in binary), negative zero and negatives that round to it,
// values a little either side of a half, the largest doubles, those too small to show, infinities,
// and many drawn at random over every magnitude. The file the save writes is compared whole with
// one printed line by line through the C library.
TEST(NetworkFile, NumbersAreWrittenAsTheCLibraryPrintsThem)
{
    std::vector<double> special = {-0.0,
                                   0.0,
                                   0.0625,
                                   -0.0625,
                                   1.1875,
                                   2.4375,
                                   -1234.5625,
                                   0.0005,
                                   -0.0005,
                                   0.0015,
                                   2.0005,
                                   0.00049999999999999999,
                                   -0.0004,
                                   1e-300,
                                   -1e-300,
                                   4.9e-324,
                                   999.9995,
                                   -999.9995,
                                   999999.99949999999,
                                   4503599627370495.5,
                                   4503599627370495.75,
                                   4503599627370496.0,
                                   -4503599627370497.0,
                                   9007199254740993.0,
                                   2.2250738585072014e-308,
                                   -2.2250738585072009e-308,
                                   1e10,
                                   -1e10 - 0.0625,
                                   1e22,
                                   1.7976931348623157e308,
                                   -1.7976931348623157e308,
                                   HUGE_VAL,
                                   -HUGE_VAL,
                                   360.0,
                                   359.99950000000001,
                                   431000.1234,
                                   6712000.5};
    for (double v : {0.0005, 1.0005, 12.3455, 431000.0005})
    {
        special.push_back(std::nextafter(v, 0.0));
        special.push_back(std::nextafter(v, 1e300));
        special.push_back(-std::nextafter(v, 1e300));
    }
    std::mt19937_64 random(20261215u);
    std::uniform_real_distribution<double> exponent(-7.0, 17.0), unit(-1.0, 1.0);
    // Most over the magnitudes a survey holds, every fourth any double at all.
    int drawn = 0;
    const auto draw = [&] {
        if (++drawn % 4 != 0)
            return unit(random) * std::pow(10.0, exponent(random));
        for (;;)
        {
            const uint64_t bits = random();
            double any = 0.0;
            std::memcpy(&any, &bits, sizeof any);
            if (std::isfinite(any))
                return any;
        }
    };

    const int count = 40;
    CNetwork network;
    network.m_FileName = "Printed";
    CNetwork::StationList stations;
    stations.SetSize(count);
    size_t next = 0;
    const auto value = [&] { return next < special.size() ? special[next++] : draw(); };
    for (int i = 0; i < count; ++i)
    {
        CNetworkStation& s = stations.ElementAt(i);
        s.m_Name.Format("S%d", i + 1);
        s.m_Status = STATION_FREE;
        s.m_GivenE = value();
        s.m_GivenN = value();
        s.m_GivenDepth = value();
        s.m_PositionSE = value();
    }
    network.AddStations(std::move(stations));
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < count; ++j)
        {
            if (i == j)
                continue;
            NetworkObservationDef& o = network.ElementAt(i).ElementAt(j);
            o.UseRange = 1;
            o.ObservedRange = std::fabs(draw()) + 1e-3; // a range is written only above 0
            o.RangeSE = value();
            o.UseBearing = 1;
            o.ObservedBearing = value();
            o.BearingSE = value();
        }
    ASSERT_EQ(next, special.size()) << "every special value went into the file";
    ASSERT_TRUE(network.Save());

    std::string expected = "Two Way Travel Time = 0\r\nSpeed Of Sound In Water = 1485.000\r\n[StationT]\r\n";
    std::vector<char> line(1024);
    const auto print = [&](const char* format, auto... values) {
        std::snprintf(line.data(), line.size(), format, values...);
        expected += line.data();
    };
    for (int i = 0; i < count; ++i)
    {
        const CNetworkStation& s = network[i];
        print("%d, %s, %.3f, %.3f, %.3f, %.3f\r\n", s.m_Status, s.m_Name.GetString(), s.m_GivenE, s.m_GivenN,
              s.m_GivenDepth, s.m_PositionSE);
    }
    for (const bool range : {true, false})
    {
        expected += range ? "[Range]\r\n" : "[Bearing]\r\n";
        for (int i = 0; i < count; ++i)
            for (int j = 0; j < count; ++j)
                if (i != j)
                {
                    const NetworkObservationDef& o = network[i][j];
                    print("%d, %d, %.3f, %.3f\r\n", i, j, range ? o.ObservedRange : o.ObservedBearing,
                          range ? o.RangeSE : o.BearingSE);
                }
    }
    const std::string written = ReadNetworkFile("Printed");
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
    for (size_t at = 0; at < std::min(written.size(), expected.size()); ++at)
        if (written[at] != expected[at])
        {
            const size_t from = expected.rfind('\n', at) + 1;
            ADD_FAILURE() << "first difference in the line: "
                          << expected.substr(from, expected.find('\n', at) - from);
            break;
        }
}
