#include "calibration/Network.h"
#include "calibration/NetworkFile.h"
#include "calibration/tests/FixtureLines.h"
#include "calibration/tests/NetworkTestSupport.h"
#include "platform/core/Exception.h"
#include "testsupport/TempDrives.h"

#include "calibration/LeastSquares.h"

#include <Eigen/Dense>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <utility>

// OpenBLAS's own call, linked with the adjustment.
extern "C" void openblas_set_num_threads(int threads);

namespace
{
void ExpectAtTruth(const CNetwork& network, const std::vector<TruePosition>& truth, double tolerance)
{
    for (INT_PTR i = 0; i < network.GetSize(); ++i)
    {
        const CNetworkStation& s = network[i];
        if (!s.IsInUse())
            continue;
        EXPECT_NEAR(s.m_AdjustedE, truth[size_t(i)].e, tolerance) << "station " << i;
        EXPECT_NEAR(s.m_AdjustedN, truth[size_t(i)].n, tolerance) << "station " << i;
        EXPECT_EQ(s.m_AdjustedDepth, s.m_GivenDepth);
    }
}

// Every used observation's residual is its computed minus its observed value at the adjusted
// positions: a residual stored on the wrong observation fails this.
void ExpectResidualsOnTheirObservations(const CNetwork& network, double rangeTolerance,
                                        double bearingTolerance)
{
    for (INT_PTR i = 0; i < network.GetSize(); ++i)
    {
        for (INT_PTR j = 0; j < network.GetSize(); ++j)
        {
            if (i == j)
                continue;
            const NetworkObservationDef& o = network[i][j];
            if (!network.IsPairUsed(i, j))
            {
                EXPECT_EQ(o.RangeResidual, 0.0);
                EXPECT_EQ(o.BearingResidual, 0.0);
                continue;
            }
            const CNetworkStation& a = network[i];
            const CNetworkStation& b = network[j];
            const TruePosition pa{a.m_AdjustedE, a.m_AdjustedN, a.m_AdjustedDepth};
            const TruePosition pb{b.m_AdjustedE, b.m_AdjustedN, b.m_AdjustedDepth};
            if (CNetwork::UsesRange(o))
                EXPECT_NEAR(o.RangeResidual, TrueSlant(pa, pb) - o.ObservedRange, rangeTolerance)
                    << i << "-" << j;
            else
                EXPECT_EQ(o.RangeResidual, 0.0) << i << "-" << j;
            if (CNetwork::UsesBearing(o))
            {
                double d = TrueBearing(pa, pb) - std::fmod(o.ObservedBearing + 720.0, 360.0);
                if (d > 180.0)
                    d -= 360.0;
                if (d < -180.0)
                    d += 360.0;
                EXPECT_NEAR(o.BearingResidual, d * M_PI / 180.0, bearingTolerance) << i << "-" << j;
            }
            else
            {
                EXPECT_EQ(o.BearingResidual, 0.0) << i << "-" << j;
            }
        }
    }
}
} // namespace

TEST(NetworkModel, AddAndRemoveStationsKeepTheObservationArraysSquare)
{
    CNetwork network;
    CNetworkStation a;
    a.m_Name = "A";
    a.m_Status = STATION_FIXED;
    EXPECT_EQ(network.AddStation(a), 0);
    CNetworkStation b;
    b.m_Name = "B";
    b.m_Status = STATION_FREE;
    network.AddStation(b);
    network.ElementAt(0).ElementAt(1).ObservedRange = 100.0;
    network.ElementAt(1).ElementAt(0).RangeSE = -3.0; // not above 0: becomes 1.0 on the next add
    CNetworkStation c;
    c.m_Name = "C";
    network.AddStation(c);
    ASSERT_EQ(network.GetSize(), 3);
    for (INT_PTR i = 0; i < 3; ++i)
    {
        EXPECT_EQ(network[i].GetSize(), 3);
        for (INT_PTR j = 0; j < 3; ++j)
        {
            EXPECT_EQ(network[i][j].RangeSE, 1.0);
            EXPECT_EQ(network[i][j].BearingSE, 1.0);
        }
    }
    network.ElementAt(0).ElementAt(2).ObservedRange = 200.0;
    network.ElementAt(2).ElementAt(1).ObservedBearing = 45.0;

    // Removing B moves C down, and every station loses its record for B.
    network.RemoveStation(1);
    ASSERT_EQ(network.GetSize(), 2);
    EXPECT_EQ(network[1].m_Name, "C");
    EXPECT_EQ(network[0].GetSize(), 2);
    EXPECT_EQ(network[1].GetSize(), 2);
    EXPECT_EQ(network[0][1].ObservedRange, 200.0);
    EXPECT_EQ(network[1][0].ObservedBearing, 0.0);

    EXPECT_THROW(
        try { network.RemoveStation(5); } catch (CException* e) {
            e->Delete();
            throw 1;
        },
        int);

    // A copy carries name, status, numbers and observations.
    CNetworkStation copy;
    copy.Copy(network[0]);
    EXPECT_EQ(copy.m_Name, "A");
    EXPECT_EQ(copy.m_Status, STATION_FIXED);
    EXPECT_EQ(copy.GetSize(), 2);
    EXPECT_EQ(copy[1].ObservedRange, 200.0);
}

// Every road by which a standard error not above 0 can reach a record of the network leaves
// it for the next add to put right, wherever the record is; and records nobody wrote keep
// what they hold.
TEST(NetworkModel, AnAddSettlesStandardErrorsWrittenByAnyRoad)
{
    const auto badRow = [] {
        CNetworkStation s;
        s.m_Name = "X";
        s.SetSize(4);
        s.ElementAt(0).RangeSE = -1.0;
        s.ElementAt(3).BearingSE = NAN;
        return s;
    };
    struct Case
    {
        const char* name;
        std::function<void(CNetwork&)> write;
    } cases[] = {
        {"ElementAt", [](CNetwork& n) { n.ElementAt(2).ElementAt(0).RangeSE = 0.0; }},
        {"operator[]", [](CNetwork& n) { n[1][3].BearingSE = -5.0; }},
        {"GetAt", [](CNetwork& n) { n.GetAt(3).ElementAt(1).RangeSE = NAN; }},
        {"SetAt", [&](CNetwork& n) { n.SetAt(1, badRow()); }},
        {"SetAtGrow", [&](CNetwork& n) { n.SetAtGrow(0, badRow()); }},
        {"range for", [](CNetwork& n) {
             for (CNetworkStation& s : n)
                 s.ElementAt(2).BearingSE = 0.0;
         }},
        {"GetData", [](CNetwork& n) { n.GetData()[3].ElementAt(0).RangeSE = -2.0; }},
        {"Copy", [&](CNetwork& n) {
             CNetwork other = n;
             other.ElementAt(0).ElementAt(1).RangeSE = -1.0;
             n.Copy(other);
         }},
        {"removed, then written", [](CNetwork& n) {
             CNetworkStation extra;
             n.AddStation(extra);
             n.ElementAt(3).ElementAt(2).RangeSE = -1.0;
             n.RemoveStation(1); // the station written above moves down to 2
             n.ElementAt(0).ElementAt(1).BearingSE = -1.0;
         }},
        {"added and removed beside AddStation", [&](CNetwork& n) {
             n.Add(badRow());
             n.RemoveAt(0);
         }},
        {"inserted beside AddStation", [&](CNetwork& n) {
             n.RemoveStation(3);
             n.InsertAt(1, badRow());
         }},
        {"through the base array", [](CNetwork& n) {
             CArray<CNetworkStation, const CNetworkStation&>& base = n;
             base.ElementAt(2).ElementAt(1).RangeSE = -1.0;
             base[3][0].BearingSE = NAN;
             base.GetAt(1).ElementAt(1).RangeSE = 0.0;
         }},
        {"a station kept across an add", [](CNetwork& n) {
             // There is room for one more station: the add below moves none of them.
             ASSERT_GT(n.GetAllocSize(), n.GetSize());
             CNetworkStation& kept = n.ElementAt(2);
             n.AddStation(CNetworkStation());
             kept.ElementAt(0).BearingSE = -4.0;
             kept.ElementAt(3).RangeSE = NAN;
             n.RemoveStation(4);
         }},
    };
    for (const Case& c : cases)
    {
        CNetwork network;
        for (int k = 0; k < 4; ++k)
        {
            CNetworkStation s;
            s.m_Name.Format("S%d", k);
            network.AddStation(s);
        }
        // A standard error above 0 is kept wherever its record went.
        network.ElementAt(0).ElementAt(3).RangeSE = 0.25;
        c.write(network);
        CNetworkStation last;
        last.m_Name = "Last";
        network.AddStation(last);
        ASSERT_EQ(network.GetSize(), 5) << c.name;
        const CNetwork& view = network;
        for (INT_PTR i = 0; i < 5; ++i)
        {
            ASSERT_EQ(view[i].GetSize(), 5) << c.name;
            for (INT_PTR j = 0; j < 5; ++j)
            {
                const bool kept = view[i].m_Name == "S0" && view[j].m_Name == "S3";
                EXPECT_EQ(view[i][j].RangeSE, kept ? 0.25 : 1.0) << c.name << " " << i << " " << j;
                EXPECT_EQ(view[i][j].BearingSE, 1.0) << c.name << " " << i << " " << j;
            }
        }
    }
}

namespace
{
// Everything a station and its records hold, bit for bit (NaN equals NaN).
::testing::AssertionResult SameStations(const CNetwork& a, const CNetwork& b)
{
    if (a.GetSize() != b.GetSize())
        return ::testing::AssertionFailure() << a.GetSize() << " stations against " << b.GetSize();
    const auto same = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
    {
        const CNetworkStation& s = a[i];
        const CNetworkStation& t = b[i];
        if (s.m_Name != t.m_Name || s.m_Status != t.m_Status || !same(s.m_GivenE, t.m_GivenE) ||
            !same(s.m_GivenN, t.m_GivenN) || !same(s.m_GivenDepth, t.m_GivenDepth) ||
            !same(s.m_PositionSE, t.m_PositionSE))
            return ::testing::AssertionFailure() << "station " << i << " differs";
        if (s.GetSize() != t.GetSize())
            return ::testing::AssertionFailure()
                   << "station " << i << ": " << s.GetSize() << " records against " << t.GetSize();
        for (INT_PTR j = 0; j < s.GetSize(); ++j)
        {
            const NetworkObservationDef& o = s[j];
            const NetworkObservationDef& p = t[j];
            const double x[] = {o.ObservedRange,     o.RangeSE,         o.ComputedRange, o.RangeDifference,
                                o.RangeResidual,     o.ObservedBearing, o.BearingSE,     o.ComputedBearing,
                                o.BearingDifference, o.BearingResidual};
            const double y[] = {p.ObservedRange,     p.RangeSE,         p.ComputedRange, p.RangeDifference,
                                p.RangeResidual,     p.ObservedBearing, p.BearingSE,     p.ComputedBearing,
                                p.BearingDifference, p.BearingResidual};
            bool equal = o.UseRange == p.UseRange && o.UseBearing == p.UseBearing;
            for (size_t k = 0; k < sizeof x / sizeof x[0]; ++k)
                equal = equal && same(x[k], y[k]);
            if (!equal)
                return ::testing::AssertionFailure() << "record " << i << "-" << j << " differs";
        }
    }
    return ::testing::AssertionSuccess();
}
} // namespace

// Appending a list of stations at once leaves what adding them one at a time leaves: records
// cut and lengthened alike, every standard error not above 0 settled, the others kept. The
// networks and lists are drawn at random: records shorter and longer than the list, standard
// errors below, at and above 0 or not a number, in the network already and in what comes.
TEST(NetworkModel, StationsAddedAllAtOnceAsOneAtATime)
{
    std::mt19937 random(159u);
    const auto draw = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const auto standardError = [&]() {
        switch (draw(0, 4))
        {
        case 0:
            return -draw(0, 3) * 0.5;
        case 1:
            return double(NAN);
        default:
            return draw(1, 40) * 0.125;
        }
    };
    const auto fill = [&](CNetworkStation& s, int records) {
        s.SetSize(records);
        for (NetworkObservationDef& o : s)
        {
            o.ObservedRange = draw(0, 1000) * 0.25;
            o.UseRange = BYTE(draw(0, 1));
            o.RangeSE = standardError();
            o.ObservedBearing = draw(0, 3600) * 0.1;
            o.UseBearing = BYTE(draw(0, 1));
            o.BearingSE = standardError();
            o.RangeResidual = draw(-50, 50) * 0.01;
        }
    };
    for (int trial = 0; trial < 300; ++trial)
    {
        CNetwork start;
        const int before = draw(0, 5);
        for (int i = 0; i < before; ++i)
        {
            CNetworkStation s;
            s.m_Name.Format("Old%d", i);
            s.m_Status = draw(0, 3);
            start.AddStation(s);
        }
        // Written after the last add, some records longer or shorter than the list.
        for (CNetworkStation& s : start)
            if (draw(0, 2) == 0)
                fill(s, draw(0, before + 8));
        const int added = draw(0, 6);
        CNetwork::StationList list;
        for (int k = 0; k < added; ++k)
        {
            CNetworkStation s;
            s.m_Name.Format("New%d", k);
            s.m_Status = draw(0, 3);
            s.m_GivenE = draw(0, 100000) * 0.01;
            s.m_GivenN = draw(0, 100000) * 0.01;
            s.m_GivenDepth = draw(0, 1000) * 0.5;
            s.m_PositionSE = draw(1, 8) * 0.25;
            fill(s, draw(0, before + added + 3));
            list.Add(s);
        }

        CNetwork oneByOne = start;
        for (const CNetworkStation& s : list)
            oneByOne.AddStation(s);
        CNetwork atOnce = start;
        CNetwork::StationList moved;
        moved.Copy(list);
        EXPECT_EQ(atOnce.AddStations(std::move(moved)), before) << "trial " << trial;
        EXPECT_TRUE(moved.IsEmpty()) << "trial " << trial;
        ASSERT_TRUE(SameStations(atOnce, oneByOne)) << "trial " << trial << ": " << before << " + " << added;
    }
}

TEST(NetworkModel, CentreOfTheStationsInUse)
{
    CNetwork network;
    double e = -1, n = -1;
    network.GetCentre(e, n);
    EXPECT_EQ(e, 0.0);
    EXPECT_EQ(n, 0.0);
    struct S
    {
        int status;
        double e, n;
    };
    for (const S& s : {S{1, 100, 500}, S{2, 300, 900}, S{0, 5000, 5000}, S{1, 0, 7000}, S{3, 200, 700}})
    {
        CNetworkStation station;
        station.m_Status = s.status;
        station.m_GivenE = s.e;
        station.m_GivenN = s.n;
        network.AddStation(station);
    }
    network.GetCentre(e, n);
    EXPECT_EQ(e, 200.0);
    EXPECT_EQ(n, 700.0);
}

TEST(NetworkModel, ComputedObservationsInBothDirections)
{
    CNetwork network;
    CNetworkStation a, b;
    a.m_Status = b.m_Status = STATION_FREE;
    // b lies at a bearing of 200 degrees from a, 30 m deeper.
    const double bearing = 200.0 * M_PI / 180.0;
    a.m_GivenE = 1000.0;
    a.m_GivenN = 2000.0;
    a.m_GivenDepth = 100.0;
    b.m_GivenE = 1000.0 + 400.0 * std::sin(bearing);
    b.m_GivenN = 2000.0 + 400.0 * std::cos(bearing);
    b.m_GivenDepth = 130.0;
    network.AddStation(a);
    network.AddStation(b);
    NetworkObservationDef& ab = network.ElementAt(0).ElementAt(1);
    ab.ObservedRange = 402.0;
    ab.ObservedBearing = 200.5;
    NetworkObservationDef& ba = network.ElementAt(1).ElementAt(0);
    ba.ObservedBearing = 359.9;
    network.ComputeObservations();

    const double slant = std::sqrt(400.0 * 400.0 + 30.0 * 30.0);
    EXPECT_NEAR(ab.ComputedRange, slant, 1e-9);
    EXPECT_NEAR(ab.RangeDifference, 402.0 - slant, 1e-9);
    EXPECT_NEAR(ab.ComputedBearing, 200.0, 1e-9);
    EXPECT_NEAR(ab.BearingDifference, 0.5, 1e-9);
    EXPECT_NEAR(ba.ComputedBearing, 20.0, 1e-9);
    EXPECT_EQ(ba.RangeDifference, 0.0); // no range observed that way
    EXPECT_NEAR(ba.BearingDifference, 339.9 - 360.0, 1e-9);

    // Across north: 359.9 observed against 0.1 computed is -0.2.
    network.ElementAt(1).m_GivenE = 1000.0 + 400.0 * std::sin(0.1 * M_PI / 180.0);
    network.ElementAt(1).m_GivenN = 2000.0 + 400.0 * std::cos(0.1 * M_PI / 180.0);
    ab.ObservedBearing = 359.9;
    network.ComputeObservations();
    EXPECT_NEAR(ab.BearingDifference, -0.2, 1e-9);
}

TEST(NetworkAdjust, ExactNetworksReturnToTheTruth)
{
    const std::vector<TruePosition> truth = ScatteredStations(7);
    struct Case
    {
        std::vector<int> status;
        bool bearings;
        const char* what;
    };
    const Case cases[] = {
        {{2, 1, 1, 1, 1, 1, 1}, true, "one fixed station, ranges and bearings"},
        {{2, 2, 1, 1, 1, 1, 1}, false, "two fixed stations, ranges only"},
        {{2, 2, 1, 1, 1, 1, 1}, true, "two fixed stations, ranges and bearings"},
        {{1, 1, 2, 1, 0, 1, 2}, false, "fixed stations and one not in use between free ones"},
        {{3, 3, 3, 1, 1, 1, 1}, false, "no fixed station, three position stations"},
    };
    for (const Case& c : cases)
    {
        CNetwork network = MakeExactNetwork(truth, c.status, 4.0, c.bearings);
        ASSERT_EQ(network.Adjust(), 1) << c.what;
        EXPECT_EQ(network.m_Result, 1);
        EXPECT_GE(network.m_PassCount, 2) << c.what;
        EXPECT_LT(network.m_PassCount, 20) << c.what;
        ExpectAtTruth(network, truth, 1e-6);
        ExpectResidualsOnTheirObservations(network, 1e-9, 1e-10);
        for (INT_PTR i = 0; i < network.GetSize(); ++i)
        {
            for (INT_PTR j = 0; j < network.GetSize(); ++j)
            {
                EXPECT_LT(std::fabs(network[i][j].RangeResidual), 1e-6) << c.what;
                EXPECT_LT(std::fabs(network[i][j].BearingResidual), 1e-9) << c.what;
            }
            if (network[i].IsFixed())
            {
                EXPECT_EQ(network[i].m_AdjustedE, network[i].m_GivenE);
                EXPECT_EQ(network[i].m_SemiMajor, 0.0);
            }
        }
        EXPECT_LT(network.m_StandardErrorUnitWeight, 1e-6) << c.what;
    }
}

TEST(NetworkAdjust, CountsLinksAndRows)
{
    const std::vector<TruePosition> truth = ScatteredStations(5);
    // Stations 0 and 1 fixed, 2 free, 3 not in use, 4 free with a position observation.
    CNetwork network = MakeExactNetwork(truth, {2, 2, 1, 0, 3}, 2.0, true);
    network.ElementAt(4).m_PositionSE = 0.5;
    // A bearing with a negative standard error is not used, in counts, rows or residuals.
    network.ElementAt(2).ElementAt(4).BearingSE = -1.0;
    ASSERT_EQ(network.Adjust(), 1);
    // Pairs used: 0-2, 0-4, 1-2, 1-4, 2-4 (0-1 both fixed, 3 not in use): 5 pairs, two ways,
    // range and bearing each, less the one bearing.
    EXPECT_EQ(network.m_ObservationCount, 5 * 2 * 2 - 1);
    EXPECT_EQ(network.m_AdjustedStationCount, 2);
    EXPECT_EQ(network.m_PositionStationCount, 1);
    EXPECT_EQ(network.m_RowCount, network.m_ObservationCount + 2);
    EXPECT_EQ(network[0].m_LinkCount, 4);
    EXPECT_EQ(network[2].m_LinkCount, 6); // the bearing 2-4 still links the other way
    EXPECT_EQ(network[3].m_LinkCount, 0);
    EXPECT_EQ(network[2][4].BearingResidual, 0.0);
    ExpectResidualsOnTheirObservations(network, 1e-9, 1e-10);

    // A position standard error of 0 gives no position rows.
    network.ElementAt(4).m_PositionSE = 0.0;
    ASSERT_EQ(network.Adjust(), 1);
    EXPECT_EQ(network.m_RowCount, network.m_ObservationCount);
}

TEST(NetworkAdjust, AllFixedStationsStayAndSucceedInOnePass)
{
    const std::vector<TruePosition> truth = ScatteredStations(4);
    CNetwork network = MakeExactNetwork(truth, {2, 2, 2, 2}, 0.0, true);
    network.ElementAt(1).m_GivenE += 3.0; // observations disagree: still nothing moves
    ASSERT_EQ(network.Adjust(), 1);
    EXPECT_EQ(network.m_PassCount, 1);
    EXPECT_EQ(network.m_ObservationCount, 0);
    EXPECT_EQ(network.m_RowCount, 0);
    for (INT_PTR i = 0; i < network.GetSize(); ++i)
    {
        EXPECT_EQ(network[i].m_AdjustedE, network[i].m_GivenE);
        EXPECT_EQ(network[i].m_AdjustedN, network[i].m_GivenN);
    }
}

TEST(NetworkAdjust, NetworksThatDoNotFixEveryStationFail)
{
    const std::vector<TruePosition> truth = ScatteredStations(5);
    // A free station with no observation at all.
    CNetwork lonely = MakeExactNetwork(truth, {2, 2, 1, 1, 1}, 2.0, true);
    for (INT_PTR j = 0; j < lonely.GetSize(); ++j)
    {
        lonely.ElementAt(4).ElementAt(j).UseRange = lonely.ElementAt(4).ElementAt(j).UseBearing = 0;
        lonely.ElementAt(j).ElementAt(4).UseRange = lonely.ElementAt(j).ElementAt(4).UseBearing = 0;
    }
    EXPECT_EQ(lonely.Adjust(), 0);
    EXPECT_EQ(lonely.m_Result, 0);
    EXPECT_EQ(lonely[4].m_AdjustedE, lonely[4].m_GivenE);

    // Ranges alone with nothing fixed: the network may shift and turn as a whole.
    CNetwork floating = MakeExactNetwork(truth, {1, 1, 1, 1, 1}, 2.0, false);
    EXPECT_EQ(floating.Adjust(), 0);
}

TEST(NetworkAdjust, ObservationsBetweenFixedStationsAreNeitherCountedNorUsed)
{
    const std::vector<TruePosition> truth = ScatteredStations(4);
    CNetwork network = MakeExactNetwork(truth, {2, 2, 1, 1}, 3.0, false);
    // A wild range between the fixed stations changes nothing.
    network.ElementAt(0).ElementAt(1).ObservedRange += 50.0;
    network.ElementAt(1).ElementAt(0).ObservedRange -= 50.0;
    ASSERT_EQ(network.Adjust(), 1);
    EXPECT_EQ(network.m_ObservationCount, 10);
    ExpectAtTruth(network, truth, 1e-6);
    EXPECT_EQ(network[0][1].RangeResidual, 0.0);
}

// Each run leaves residuals on the observations it used and on no other: those an earlier run
// left on observations that no longer enter (switched off, to a station out of use, between
// two fixed stations) go, and a run that fails leaves none at all.
TEST(NetworkAdjust, ResidualsOfAnEarlierRunGoWhereTheirObservationsNoLongerEnter)
{
    const std::vector<TruePosition> truth = ScatteredStations(7);
    CNetwork network = MakeExactNetwork(truth, {2, 1, 1, 1, 1, 1, 1}, 2.0, true);
    // Disagreeing observations, so that every residual of the first run is not zero.
    std::mt19937 random(11u);
    std::normal_distribution<double> noise(0.0, 0.05);
    for (INT_PTR i = 0; i < network.GetSize(); ++i)
        for (INT_PTR j = 0; j < network.GetSize(); ++j)
            if (i != j)
            {
                network.ElementAt(i).ElementAt(j).ObservedRange += noise(random);
                network.ElementAt(i).ElementAt(j).ObservedBearing += noise(random);
            }
    ASSERT_EQ(network.Adjust(), 1);
    for (const auto& [i, j] : {std::pair<int, int>{1, 2}, {4, 2}, {3, 6}, {6, 1}, {1, 0}})
    {
        ASSERT_NE(network[i][j].RangeResidual, 0.0) << i << "-" << j;
        ASSERT_NE(network[i][j].BearingResidual, 0.0) << i << "-" << j;
    }

    network.ElementAt(1).ElementAt(2).UseRange = 0;   // one way only now
    network.ElementAt(4).ElementAt(2).UseBearing = 0; // the range stays
    network.ElementAt(3).m_Status = STATION_NOT_IN_USE;
    network.ElementAt(1).m_Status = STATION_FIXED; // 1-0 is between fixed stations now
    ASSERT_EQ(network.Adjust(), 1);
    EXPECT_EQ(network[1][2].RangeResidual, 0.0);
    EXPECT_NE(network[2][1].RangeResidual, 0.0);
    EXPECT_EQ(network[4][2].BearingResidual, 0.0);
    EXPECT_NE(network[4][2].RangeResidual, 0.0);
    EXPECT_EQ(network[3][6].RangeResidual, 0.0);
    EXPECT_EQ(network[1][0].BearingResidual, 0.0);
    EXPECT_NE(network[6][1].RangeResidual, 0.0);
    ExpectResidualsOnTheirObservations(network, 1e-9, 1e-10);

    // Nothing fixed: the run fails, and no residual of the last one stays.
    for (INT_PTR i = 0; i < network.GetSize(); ++i)
        if (network[i].IsInUse())
            network.ElementAt(i).m_Status = STATION_FREE;
    for (INT_PTR i = 0; i < network.GetSize(); ++i)
        for (INT_PTR j = 0; j < network.GetSize(); ++j)
            network.ElementAt(i).ElementAt(j).UseBearing = 0;
    ASSERT_EQ(network.Adjust(), 0);
    for (INT_PTR i = 0; i < network.GetSize(); ++i)
        for (INT_PTR j = 0; j < network.GetSize(); ++j)
        {
            EXPECT_EQ(network[i][j].RangeResidual, 0.0) << i << "-" << j;
            EXPECT_EQ(network[i][j].BearingResidual, 0.0) << i << "-" << j;
        }
}

TEST(NetworkAdjust, BearingsAcrossNorthAndOutsideTheCircle)
{
    // Station 1 lies almost due north of station 0: observed bearings on either side of 0.
    std::vector<TruePosition> truth = {
        {1000, 1000, 50}, {1000.5, 1400, 60}, {1300, 1200, 55}, {700, 1250, 52}};
    CNetwork network = MakeExactNetwork(truth, {2, 1, 2, 1}, 3.0, true);
    // The same directions given as negative or beyond 360 degrees are still those directions.
    NetworkObservationDef& north = network.ElementAt(3).ElementAt(1);
    north.ObservedBearing -= 360.0;
    network.ElementAt(1).ElementAt(2).ObservedBearing += 360.0;
    ASSERT_EQ(network.Adjust(), 1);
    ExpectAtTruth(network, truth, 1e-6);
    ExpectResidualsOnTheirObservations(network, 1e-9, 1e-10);
}

TEST(NetworkAdjust, VarianceFactorAndEllipses)
{
    // Two fixed stations and two free ones, ranges only with noise: 10 ranges for 4 unknowns,
    // so the factor is sum / 6.
    const std::vector<TruePosition> truth = {{0, 0, 100}, {800, 0, 100}, {300, 500, 100}, {500, -450, 100}};
    CNetwork network = MakeExactNetwork(truth, {2, 2, 1, 1}, 2.0, false);
    const double noise[] = {0.12, -0.05, 0.08, -0.11, 0.03, 0.07, -0.09, 0.02, 0.1, -0.04, 0.06, -0.02};
    int k = 0;
    for (INT_PTR i = 0; i < 4; ++i)
        for (INT_PTR j = 0; j < 4; ++j)
            if (i != j)
                network.ElementAt(i).ElementAt(j).ObservedRange += noise[k++];
    ASSERT_EQ(network.Adjust(), 1);
    ASSERT_EQ(network.m_ObservationCount, 10);
    ASSERT_TRUE(network.HasVarianceFactor());
    EXPECT_EQ(network.m_Redundancy, 6);
    EXPECT_DOUBLE_EQ(network.m_VarianceFactor, network.m_SumWeightedSquares / 6.0);
    EXPECT_DOUBLE_EQ(network.m_StandardErrorUnitWeight, std::sqrt(network.m_VarianceFactor));
    // The sum is that of the residuals, not of the misclosures the passes started from.
    double sum = 0.0;
    for (INT_PTR i = 0; i < 4; ++i)
        for (INT_PTR j = 0; j < 4; ++j)
            if (i != j && network.IsPairUsed(i, j))
                sum += std::pow(network[i][j].RangeResidual / network[i][j].RangeSE, 2);
    EXPECT_NEAR(network.m_SumWeightedSquares, sum, 1e-12 * sum);

    for (INT_PTR i : {INT_PTR(2), INT_PTR(3)})
    {
        const CNetworkStation& s = network[i];
        EXPECT_EQ(s.m_ResidualCount, 3);
        double v2 = 0.0, w2 = 0.0;
        for (INT_PTR j = 0; j < 4; ++j)
        {
            v2 += s[j].RangeResidual * s[j].RangeResidual;
            w2 += std::pow(s[j].RangeResidual / s[j].RangeSE, 2);
        }
        EXPECT_NEAR(s.m_SumSquaredResiduals, v2, 1e-12);
        EXPECT_NEAR(s.m_ResidualRMS, std::sqrt(v2 / 2.0), 1e-12);
        EXPECT_NEAR(s.m_ScaleFactor, std::sqrt(w2 / 2.0), 1e-12);
        EXPECT_GT(s.m_SemiMajor, 0.0);
        EXPECT_GE(s.m_SemiMajor, s.m_SemiMinor);
        EXPECT_NEAR(s.m_Orientation90, std::fmod(s.m_Orientation + 90.0, 360.0), 1e-9);
    }
}

TEST(NetworkAdjust, VarianceFactorCountsEveryRowAgainstEveryUnknown)
{
    // Three ranges and the given position of one of the two free stations: 5 rows for 4
    // unknowns, a redundancy of 1. The position rows' residuals are in the sum too.
    const std::vector<TruePosition> truth = {{0, 0, 0}, {300, 0, 0}, {0, 300, 0}};
    CNetwork network = MakeExactNetwork(truth, {2, 3, 1}, 1.0, false);
    for (INT_PTR i = 0; i < 3; ++i)
        for (INT_PTR j = 0; j < 3; ++j)
            network.ElementAt(i).ElementAt(j).UseRange = 0;
    network.ElementAt(0).ElementAt(1).UseRange = 1;
    network.ElementAt(0).ElementAt(2).UseRange = 1;
    network.ElementAt(1).ElementAt(2).UseRange = 1;
    network.ElementAt(1).ElementAt(2).ObservedRange += 0.3;
    network.ElementAt(1).m_GivenE = 301.0;
    network.ElementAt(1).m_PositionSE = 0.5;
    ASSERT_EQ(network.Adjust(), 1);
    ASSERT_EQ(network.m_ObservationCount, 3);
    ASSERT_EQ(network.m_RowCount, 5);
    EXPECT_EQ(network.m_Redundancy, 1);
    ASSERT_TRUE(network.HasVarianceFactor());
    const CNetworkStation& held = network[1];
    double sum = std::pow((held.m_AdjustedE - held.m_GivenE) / 0.5, 2) +
                 std::pow((held.m_AdjustedN - held.m_GivenN) / 0.5, 2);
    for (INT_PTR j : {INT_PTR(1), INT_PTR(2)})
        sum += std::pow(network[0][j].RangeResidual / 0.2, 2);
    sum += std::pow(network[1][2].RangeResidual / 0.2, 2);
    EXPECT_GT(std::pow((held.m_AdjustedE - held.m_GivenE) / 0.5, 2), 0.01 * sum) << "the position rows count";
    EXPECT_NEAR(network.m_SumWeightedSquares, sum, 1e-9 * sum);
    EXPECT_DOUBLE_EQ(network.m_VarianceFactor, network.m_SumWeightedSquares);
    EXPECT_DOUBLE_EQ(network.m_StandardErrorUnitWeight, std::sqrt(network.m_VarianceFactor));
    EXPECT_TRUE(network.DescribeVarianceFactor().Find("redundancy 1") >= 0) << network.DescribeVarianceFactor();

    // A free station fixed by its given position alone: two rows for its two unknowns, however
    // many observations are counted elsewhere. Nothing is checked and no factor is given.
    const std::vector<TruePosition> pair = {{0, 0, 0}, {300, 0, 0}, {0, 300, 0}, {200, 200, 0}};
    CNetwork exact = MakeExactNetwork(pair, {2, 2, 1, 3}, 1.0, false);
    for (INT_PTR i = 0; i < 4; ++i)
        for (INT_PTR j = 0; j < 4; ++j)
            exact.ElementAt(i).ElementAt(j).UseRange = (i < 2 && j == 2) ? 1 : 0;
    exact.ElementAt(3).m_GivenE += 0.4;
    ASSERT_EQ(exact.Adjust(), 1);
    EXPECT_EQ(exact.m_RowCount, 4);
    EXPECT_EQ(exact.m_Redundancy, 0);
    EXPECT_FALSE(exact.HasVarianceFactor());
    EXPECT_EQ(exact.m_VarianceFactor, 0.0);
    EXPECT_EQ(exact.m_StandardErrorUnitWeight, 0.0);
    EXPECT_TRUE(exact.DescribeVarianceFactor().Find("no redundancy") >= 0) << exact.DescribeVarianceFactor();

    // Fewer rows than unknowns: the solve fails, and there is no factor either.
    const std::vector<TruePosition> star = {{0, 0, 0}, {300, 0, 0}, {0, 300, 0}, {-300, 0, 0}};
    CNetwork bare = MakeExactNetwork(star, {2, 1, 1, 1}, 1.0, false);
    for (INT_PTR i = 0; i < 4; ++i)
        for (INT_PTR j = 0; j < 4; ++j)
            bare.ElementAt(i).ElementAt(j).UseRange = i == 0 ? 1 : 0;
    EXPECT_EQ(bare.Adjust(), 0);
    ASSERT_EQ(bare.m_ObservationCount, 3);
    EXPECT_FALSE(bare.HasVarianceFactor());
    EXPECT_EQ(bare.m_VarianceFactor, 0.0);
    EXPECT_EQ(bare.m_StandardErrorUnitWeight, 0.0);
    EXPECT_TRUE(bare.DescribeVarianceFactor().Find("not solved") >= 0) << bare.DescribeVarianceFactor();
}

namespace
{
struct Expected
{
    int index;
    double e, n;
};

// The solution's rows, unknowns and variance factor (< 0 for "none").
struct ExpectedVariance
{
    int rows = -1, unknowns = -1;
    double factor = -1.0;
};

ExpectedVariance ReadExpectedVariance(const std::string& name)
{
    ExpectedVariance expected;
    ForEachFixtureLine((name + ".variance.txt").c_str(), [&expected](const std::string& key, std::istringstream& in) {
        if (key == "rows")
            in >> expected.rows;
        else if (key == "unknowns")
            in >> expected.unknowns;
        else if (key == "variance_factor" && !(in >> expected.factor))
            expected.factor = -1.0;
    });
    return expected;
}

std::vector<Expected> ReadExpected(const std::string& path)
{
    std::vector<Expected> rows;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        Expected row{};
        char comma = 0;
        std::istringstream fields(line);
        fields >> row.index >> comma >> row.e >> comma >> row.n;
        rows.push_back(row);
    }
    return rows;
}
} // namespace

namespace
{
// The checked-in networks with an independent solution beside them.
const char* const kSolvedNetworks[] = {"noisy_ranges_bearings", "noisy_ranges", "noisy_deep", "variance_nine",
                                       "no_redundancy"};

// Copies the checked-in network `name` into the data folder, where Load finds it; returns the
// path of its fixtures less the extension, or "" when it could not be copied.
std::string PlaceFixtureNetwork(const char* name)
{
    const std::string source = std::string(SUITE_SOURCE_DIR) + "/calibration/tests/data/" + name;
    const QString target =
        TempDrives::Current()->OnC(QString("MyData/Calibration/Network Adjustment/%1.NET").arg(name));
    QFile::remove(target);
    return QFile::copy(QString::fromStdString(source + ".NET"), target) ? source : std::string();
}
} // namespace

// Noisy networks against an independent least-squares solution (SciPy; see
// tests/data/make_network_fixtures.py): the adjusted positions agree within 0.1 mm, and the
// variance factor is the solution's reduced chi-square, or none where rows do not exceed
// unknowns.
TEST(NetworkAdjust, NoisyNetworksAgreeWithAnIndependentSolution)
{
    CString folder;
    ASSERT_TRUE(GetNetworkFolder(folder));
    for (const char* name : kSolvedNetworks)
    {
        const std::string source = PlaceFixtureNetwork(name);
        ASSERT_FALSE(source.empty()) << name;
        const std::vector<Expected> expected = ReadExpected(source + ".expected.csv");
        ASSERT_FALSE(expected.empty()) << name;

        CNetwork network;
        ASSERT_TRUE(network.Load(name)) << name;
        EXPECT_TRUE(network.GetLoadMessages().IsEmpty()) << name;
        ASSERT_EQ(network.Adjust(), 1) << name;
        int inUse = 0;
        for (INT_PTR i = 0; i < network.GetSize(); ++i)
            inUse += network[i].IsInUse() ? 1 : 0;
        EXPECT_EQ(size_t(inUse), expected.size()) << name;
        for (const Expected& row : expected)
        {
            ASSERT_LT(row.index, network.GetSize());
            EXPECT_NEAR(network[row.index].m_AdjustedE, row.e, 1e-4) << name << " station " << row.index;
            EXPECT_NEAR(network[row.index].m_AdjustedN, row.n, 1e-4) << name << " station " << row.index;
        }
        ExpectResidualsOnTheirObservations(network, 1e-6, 1e-9);

        const ExpectedVariance variance = ReadExpectedVariance(name);
        EXPECT_EQ(network.m_RowCount, variance.rows) << name;
        EXPECT_EQ(network.m_Redundancy, variance.rows - variance.unknowns) << name;
        if (variance.factor < 0.0)
        {
            EXPECT_FALSE(network.HasVarianceFactor()) << name;
            EXPECT_EQ(network.m_VarianceFactor, 0.0) << name;
            EXPECT_EQ(network.m_StandardErrorUnitWeight, 0.0) << name;
        }
        else
        {
            EXPECT_TRUE(network.HasVarianceFactor()) << name;
            EXPECT_NEAR(network.m_VarianceFactor, variance.factor, 1e-6) << name;
        }
    }
}

namespace
{
// What the station and observation panes print of an adjusted network, in their formats:
// position, residual RMS, ellipse and links of every station in use, and the residuals of
// every observation used.
std::string PrintedResults(const CNetwork& network)
{
    std::string text;
    char line[200];
    std::snprintf(line, sizeof line, "result %d passes %d rows %d observations %d\n", int(network.m_Result),
                  network.m_PassCount, network.m_RowCount, network.m_ObservationCount);
    text += line;
    text += network.DescribeVarianceFactor().GetString();
    text += '\n';
    for (INT_PTR i = 0; i < network.GetSize(); ++i)
    {
        const CNetworkStation& s = network[i];
        if (!s.IsInUse())
            continue;
        std::snprintf(line, sizeof line, "%s %d %.3f %.3f %.3f %.3f %.3f %s\n", s.m_Name.GetString(), s.m_LinkCount,
                      s.m_AdjustedE, s.m_AdjustedN, s.m_ResidualRMS, s.m_SemiMajor, s.m_SemiMinor,
                      FormatFigure("%.1f", s.m_Orientation).GetString());
        text += line;
        for (INT_PTR j = 0; j < s.GetSize(); ++j)
        {
            if (j == i || !network.IsPairUsed(i, j) || !(CNetwork::UsesRange(s[j]) || CNetwork::UsesBearing(s[j])))
                continue;
            // As the observation list shows them: a residual of almost nothing carries no sign,
            // whichever its arithmetic's last bit gave it.
            std::snprintf(line, sizeof line, "  %d %s %s\n", int(j),
                          FormatFigure("%.2f", s[j].RangeResidual).GetString(),
                          FormatFigure("%.2f", s[j].BearingResidual).GetString());
            text += line;
        }
    }
    return text;
}
} // namespace

// The printed results of the checked-in networks, the nearly fully observed one among them,
// stay those recorded in network_printed.txt when the adjustment is reworked for speed: the
// reworked sums must reach the same figures.
TEST(NetworkAdjust, PrintedResultsStayAsRecorded)
{
    CString folder;
    ASSERT_TRUE(GetNetworkFolder(folder));
    std::string printed;
    for (const char* name : kSolvedNetworks)
    {
        ASSERT_FALSE(PlaceFixtureNetwork(name).empty()) << name;
        CNetwork network;
        ASSERT_TRUE(network.Load(name)) << name;
        network.Adjust();
        printed += std::string("network ") + name + "\n" + PrintedResults(network);
    }
    const std::string fixture = std::string(SUITE_SOURCE_DIR) + "/calibration/tests/data/network_printed.txt";
    // Recording (see the fixture's first line) writes the figures instead of comparing them.
    if (const char* record = std::getenv("SUITE_RECORD_NETWORK_PRINTED"))
    {
        std::ofstream out(record);
        out << "# Printed results of the network adjustment, recorded by\n"
               "# SUITE_RECORD_NETWORK_PRINTED=<this file> calibration_tests "
               "--gtest_filter=NetworkAdjust.PrintedResultsStayAsRecorded\n";
        out << printed;
        ASSERT_TRUE(out.good());
        return;
    }
    std::ifstream in(fixture);
    ASSERT_TRUE(in.good()) << fixture;
    std::istringstream now(printed);
    std::string expected, actual;
    int lineNumber = 0;
    while (std::getline(in, expected))
    {
        if (!expected.empty() && expected[0] == '#')
            continue;
        ++lineNumber;
        ASSERT_TRUE(bool(std::getline(now, actual))) << "line " << lineNumber << " missing: " << expected;
        EXPECT_EQ(actual, expected) << "line " << lineNumber;
    }
    EXPECT_FALSE(bool(std::getline(now, actual))) << "more lines than recorded: " << actual;
    EXPECT_GT(lineNumber, 0) << "nothing recorded";
}

namespace
{
// Stations at `places`, the first two fixed and the third free, with nothing observed yet.
CNetwork TwoFixedAndOneFree(const double places[3][2])
{
    CNetwork network;
    for (int i = 0; i < 3; ++i)
    {
        CNetworkStation s;
        s.m_Status = i < 2 ? STATION_FIXED : STATION_FREE;
        s.m_GivenE = places[i][0];
        s.m_GivenN = places[i][1];
        network.AddStation(s);
    }
    return network;
}
} // namespace

TEST(NetworkAdjust, RangesThatCannotMeetDoNotReportSuccess)
{
    // Two ranges of 30 m from stations 100 m apart: no point fits, and the best fit lies on
    // the line between them, where the ranges cannot place a station across it.
    const double places[3][2] = {{1000.0, 1000.0}, {1100.0, 1000.0}, {1050.0, 1010.0}};
    CNetwork network = TwoFixedAndOneFree(places);
    for (int i = 0; i < 2; ++i)
    {
        NetworkObservationDef& o = network.ElementAt(i).ElementAt(2);
        o.ObservedRange = 30.0;
        o.UseRange = 1;
    }
    EXPECT_EQ(network.Adjust(), 0);
    EXPECT_EQ(network.m_Result, 0);
    EXPECT_TRUE(std::isfinite(network[2].m_AdjustedE));
    EXPECT_TRUE(std::isfinite(network[2].m_AdjustedN));
}

// A free station placed by two bearings from fixed stations that the observations put on the
// line between them: as it nears the line the two rows turn parallel, and a later pass cannot
// be factorized. The ellipse is then that of the last pass that was: worked out here by hand,
// one Gauss-Newton step from the given position and the normal matrix at the step's end.
TEST(NetworkAdjust, AFailedFactorizationLeavesTheEllipseOfTheLastThatSucceeded)
{
    const double places[3][2] = {{1000.0, 1000.0}, {1100.0, 1000.0}, {1050.0, 1001.0}};
    const double observed[2] = {90.0, 270.0};
    const double bearingSE = 5.0; // arc seconds
    CNetwork network = TwoFixedAndOneFree(places);
    for (int i = 0; i < 2; ++i)
    {
        NetworkObservationDef& o = network.ElementAt(i).ElementAt(2);
        o.ObservedBearing = observed[i];
        o.UseBearing = 1;
        o.BearingSE = bearingSE;
    }
    network.Adjust();
    ASSERT_EQ(network.m_Result, 0);
    ASSERT_EQ(network.m_PassCount, 3) << "the third factorization is the one that fails";

    const double weight = std::pow(bearingSE * M_PI / 180.0 / 3600.0, -2.0);
    // The normal matrix and right-hand side of the two bearing rows at (e, n).
    const auto normalAt = [&](double e, double n, Eigen::Matrix2d& normal, Eigen::Vector2d& rhs) {
        normal.setZero();
        rhs.setZero();
        for (int i = 0; i < 2; ++i)
        {
            const double dE = e - places[i][0], dN = n - places[i][1];
            const double h2 = dE * dE + dN * dN;
            const Eigen::Vector2d row(dN / h2, -dE / h2);
            const double misclosure = std::remainder(observed[i] * M_PI / 180.0 - std::atan2(dE, dN), 2.0 * M_PI);
            normal += weight * row * row.transpose();
            rhs += weight * row * misclosure;
        }
    };
    Eigen::Matrix2d normal;
    Eigen::Vector2d rhs;
    normalAt(places[2][0], places[2][1], normal, rhs);
    const Eigen::Vector2d step = normal.ldlt().solve(rhs);
    normalAt(places[2][0] + step(0), places[2][1] + step(1), normal, rhs);
    const Eigen::Matrix2d q = normal.inverse();
    double semiMajor = 0.0, semiMinor = 0.0, orientation = 0.0, orientation90 = 0.0;
    ComputeErrorEllipse(q(0, 0), q(0, 1), q(1, 0), q(1, 1), &semiMajor, &semiMinor, &orientation, &orientation90);
    EXPECT_NEAR(network[2].m_SemiMajor, semiMajor, 1e-6 * semiMajor);
    EXPECT_NEAR(network[2].m_SemiMinor, semiMinor, 1e-6 * semiMinor);
    EXPECT_NEAR(network[2].m_Orientation, orientation, 1e-6);
}

namespace
{
// A seabed array of `count` stations about 300 m apart where each station observes only those
// within `reach` metres: the normal matrix is mostly empty. Stations 0 and 1 fixed, every
// ninth one free with a position observation; ranges and bearings carry small noise.
CNetwork MakeNeighbourArray(int count, double reach, std::vector<TruePosition>& truth)
{
    std::mt19937 random(17u);
    const double side = 300.0 * std::sqrt(double(count));
    std::uniform_real_distribution<double> place(0.0, side), depth(900.0, 1100.0), noise(-0.2, 0.2);
    truth.clear();
    std::vector<int> status;
    for (int i = 0; i < count; ++i)
    {
        truth.push_back({500000.0 + place(random), 7000000.0 + place(random), depth(random)});
        status.push_back(i < 2 ? STATION_FIXED : (i % 9 == 4 ? STATION_FREE_WITH_POSITION : STATION_FREE));
    }
    CNetwork network = MakeExactNetwork(truth, status, 3.0, true);
    for (int i = 0; i < count; ++i)
    {
        network.ElementAt(i).m_PositionSE = 1.5;
        for (int j = 0; j < count; ++j)
        {
            if (i == j)
                continue;
            NetworkObservationDef& o = network.ElementAt(i).ElementAt(j);
            const double dE = truth[size_t(j)].e - truth[size_t(i)].e, dN = truth[size_t(j)].n - truth[size_t(i)].n;
            if (std::sqrt(dE * dE + dN * dN) > reach)
                o.UseRange = o.UseBearing = 0;
            o.ObservedRange += noise(random);
            o.ObservedBearing += noise(random) / 50.0;
        }
    }
    return network;
}

// The normal equations of `network` built whole, row by row, at its adjusted positions, and
// inverted whole: the adjustment stopped where the next correction is below its limit, and its
// ellipses are those of the whole inverse.
void ExpectTheWholeNormalEquations(const CNetwork& network, const char* what)
{
    const int count = int(network.GetSize());
    std::vector<int> column(size_t(count), -1);
    int n = 0;
    for (int i = 0; i < count; ++i)
        if (network[i].IsInUse() && !network[i].IsFixed())
        {
            column[size_t(i)] = n;
            n += 2;
        }
    ASSERT_EQ(n, 2 * network.m_AdjustedStationCount) << what;
    Eigen::MatrixXd normal = Eigen::MatrixXd::Zero(n, n);
    Eigen::VectorXd rhs = Eigen::VectorXd::Zero(n);
    auto addRow = [&](int a, double da[2], int b, double db[2], double misclosure, double se) {
        Eigen::VectorXd row = Eigen::VectorXd::Zero(n);
        if (a >= 0)
            row.segment(a, 2) << da[0], da[1];
        if (b >= 0)
            row.segment(b, 2) << db[0], db[1];
        normal += row * row.transpose() / (se * se);
        rhs += row * misclosure / (se * se);
    };
    for (int i = 0; i < count; ++i)
    {
        const CNetworkStation& from = network[i];
        for (int j = 0; j < count; ++j)
        {
            if (i == j || !network.IsPairUsed(i, j))
                continue;
            const NetworkObservationDef& o = from[j];
            const CNetworkStation& to = network[j];
            const double dE = to.m_AdjustedE - from.m_AdjustedE, dN = to.m_AdjustedN - from.m_AdjustedN;
            const double dZ = to.m_AdjustedDepth - from.m_AdjustedDepth;
            const double h2 = dE * dE + dN * dN, slant = std::sqrt(h2 + dZ * dZ);
            if (CNetwork::UsesRange(o))
            {
                double da[2] = {-dE / slant, -dN / slant}, db[2] = {dE / slant, dN / slant};
                addRow(column[size_t(i)], da, column[size_t(j)], db, o.ObservedRange - slant, o.RangeSE);
            }
            if (CNetwork::UsesBearing(o))
            {
                double computed = std::atan2(dE, dN);
                double misclosure = std::remainder(o.ObservedBearing * M_PI / 180.0 - computed, 2.0 * M_PI);
                double da[2] = {-dN / h2, dE / h2}, db[2] = {dN / h2, -dE / h2};
                addRow(column[size_t(i)], da, column[size_t(j)], db, misclosure, o.BearingSE * M_PI / 180.0 / 3600.0);
            }
        }
        if (from.m_Status == STATION_FREE_WITH_POSITION)
        {
            double e[2] = {1.0, 0.0}, nn[2] = {0.0, 1.0}, none[2] = {0.0, 0.0};
            addRow(column[size_t(i)], e, -1, none, from.m_GivenE - from.m_AdjustedE, from.m_PositionSE);
            addRow(column[size_t(i)], nn, -1, none, from.m_GivenN - from.m_AdjustedN, from.m_PositionSE);
        }
    }
    const Eigen::LLT<Eigen::MatrixXd> whole(normal);
    ASSERT_EQ(whole.info(), Eigen::Success) << what;
    // At the result the next correction is below the convergence limit of 0.1 mm.
    const Eigen::VectorXd next = whole.solve(rhs);
    EXPECT_LT(next.cwiseAbs().maxCoeff(), 1e-4) << what;
    const Eigen::MatrixXd inverse = whole.solve(Eigen::MatrixXd::Identity(n, n));
    int compared = 0;
    for (int i = 0; i < count; ++i)
    {
        const int c = column[size_t(i)];
        if (c < 0)
            continue;
        const CNetworkStation& s = network[i];
        double major = 0.0, minor = 0.0, orientation = 0.0, orientation90 = 0.0;
        ComputeErrorEllipse(inverse(c, c), inverse(c, c + 1), inverse(c + 1, c), inverse(c + 1, c + 1), &major,
                            &minor, &orientation, &orientation90);
        const double scale = s.m_ResidualCount > 1 ? s.m_ScaleFactor : 1.0;
        EXPECT_NEAR(s.m_SemiMajor, major * scale, 1e-6 * major * scale) << what << " station " << i;
        EXPECT_NEAR(s.m_SemiMinor, minor * scale, 1e-6 * minor * scale) << what << " station " << i;
        if (major > minor * 1.01)
        {
            EXPECT_NEAR(std::remainder(s.m_Orientation - orientation, 180.0), 0.0, 1e-3) << what << " station " << i;
        }
        ++compared;
    }
    EXPECT_EQ(compared, network.m_AdjustedStationCount) << what;
}
} // namespace

// The large sparse arrays take another road to their solution than the small dense networks
// above, and a fully observed network of more than a few dozen stations sums its dense matrix
// apart and takes its inverse from the inverted factor: both are checked against the normal
// equations built and inverted whole at the result.
TEST(NetworkAdjust, LargeNetworksAgreeWithTheWholeNormalEquations)
{
    // Between some stations a range or a bearing is observed one way only, either way: the
    // rows of a pair come from whichever directions observed it.
    const auto observeSomeOneWay = [](CNetwork& network) {
        const INT_PTR count = network.GetSize();
        for (INT_PTR i = 0; i < count; ++i)
        {
            for (INT_PTR j = i + 1; j < count; ++j)
            {
                if ((i + j) % 5 == 0)
                    network.ElementAt(i).ElementAt(j).UseRange = 0;
                if ((i + j) % 7 == 1)
                    network.ElementAt(j).ElementAt(i).UseBearing = 0;
                if ((i * j) % 11 == 3)
                    network.ElementAt(j).ElementAt(i).UseRange = network.ElementAt(i).ElementAt(j).UseBearing = 0;
            }
        }
    };
    std::vector<TruePosition> truth;
    CNetwork neighbours = MakeNeighbourArray(220, 700.0, truth);
    observeSomeOneWay(neighbours);
    ASSERT_EQ(neighbours.Adjust(), 1);
    ExpectTheWholeNormalEquations(neighbours, "neighbour array");

    // Few enough stations for the dense road, but not every two of them see each other.
    CNetwork partly = MakeNeighbourArray(90, 1500.0, truth);
    observeSomeOneWay(partly);
    ASSERT_EQ(partly.Adjust(), 1);
    EXPECT_GT(partly.m_PassCount, 2);
    ExpectTheWholeNormalEquations(partly, "partly observed network");

    // Every station sees every other; one station out of use and one fixed among the free
    // ones, so that the columns skip stations.
    CNetwork everyPair = MakeNeighbourArray(90, HUGE_VAL, truth);
    everyPair.ElementAt(40).m_Status = STATION_NOT_IN_USE;
    everyPair.ElementAt(61).m_Status = STATION_FIXED;
    ASSERT_EQ(everyPair.Adjust(), 1);
    EXPECT_EQ(everyPair.m_AdjustedStationCount, 86);
    ExpectTheWholeNormalEquations(everyPair, "fully observed network");
}

namespace
{
// The threads of this process now.
int ThreadCount()
{
    return int(QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Adjusts the network `make` gives with OpenBLAS asked for 1, 2, 3 and 8 threads before each
// run: the results are the same to the bit, and the adjustment starts no thread of its own.
template <class Make>
void ExpectTheSameWhateverTheThreads(Make make)
{
    std::vector<double> first;
    for (const int threads : {1, 2, 3, 8})
    {
        CNetwork network = make();
        openblas_set_num_threads(threads);
        const int before = ThreadCount();
        ASSERT_EQ(network.Adjust(), 1) << threads;
        EXPECT_EQ(ThreadCount(), before) << threads << " threads";
        std::vector<double> results{network.m_VarianceFactor};
        for (const CNetworkStation& s : network)
            results.insert(results.end(), {s.m_AdjustedE, s.m_AdjustedN, s.m_SemiMajor, s.m_SemiMinor, s.m_Orientation});
        if (threads == 1)
            first = results;
        ASSERT_EQ(results.size(), first.size());
        EXPECT_EQ(std::memcmp(results.data(), first.data(), sizeof(double) * results.size()), 0) << threads << " threads";
    }
}
} // namespace

// The dense factorization is OpenBLAS's, whose threaded kernels sum in an order that depends
// on how many threads share the work. Whatever the process asked of OpenBLAS before, a fully
// observed network large enough for it to share the work comes out the same to the bit.
TEST(NetworkAdjust, DenseResultsDoNotDependOnTheThreadsOfTheAlgebraLibrary)
{
    std::vector<TruePosition> truth;
    ExpectTheSameWhateverTheThreads([&truth] { return MakeNeighbourArray(240, HUGE_VAL, truth); });
}

// A seabed array's sparse factor takes its dense blocks from OpenBLAS too.
TEST(NetworkAdjust, SparseResultsDoNotDependOnTheThreadsOfTheAlgebraLibrary)
{
    std::vector<TruePosition> truth;
    ExpectTheSameWhateverTheThreads([&truth] { return MakeNeighbourArray(600, 1000.0, truth); });
}

// A network keeps the memory its adjustment worked in for the next one: an adjustment made
// again, after edits that change the shape of every array (pairs that no longer observe each
// other, fewer stations, only neighbours observed and so the sparse road), comes out to the
// bit as that of a copy, which starts with none.
TEST(NetworkAdjust, AnAdjustmentMadeAgainAfterEditsMatchesAFreshCopyToTheBit)
{
    std::vector<TruePosition> truth;
    CNetwork network = MakeNeighbourArray(130, 1e9, truth);
    const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    const auto expectAsAFreshCopy = [&](const char* step) {
        CNetwork fresh = network;
        const BYTE result = network.Adjust();
        ASSERT_EQ(fresh.Adjust(), result) << step;
        ASSERT_EQ(fresh.m_PassCount, network.m_PassCount) << step;
        EXPECT_TRUE(same(fresh.m_VarianceFactor, network.m_VarianceFactor)) << step;
        for (INT_PTR i = 0; i < network.GetSize(); ++i)
        {
            const CNetworkStation &a = network[i], &b = fresh[i];
            EXPECT_TRUE(same(a.m_AdjustedE, b.m_AdjustedE) && same(a.m_AdjustedN, b.m_AdjustedN) &&
                        same(a.m_SemiMajor, b.m_SemiMajor) && same(a.m_SemiMinor, b.m_SemiMinor) &&
                        same(a.m_Orientation, b.m_Orientation) && same(a.m_ResidualRMS, b.m_ResidualRMS))
                << step << ", station " << i;
            for (INT_PTR j = 0; j < a.GetSize(); ++j)
            {
                ASSERT_TRUE(same(a[j].RangeResidual, b[j].RangeResidual) &&
                            same(a[j].BearingResidual, b[j].BearingResidual))
                    << step << ", observation " << i << " to " << j;
            }
        }
    };
    expectAsAFreshCopy("first");
    expectAsAFreshCopy("again");
    for (INT_PTR i = 2; i + 7 < network.GetSize(); i += 3)
    {
        network.ElementAt(i).ElementAt(i + 7).UseRange = network.ElementAt(i).ElementAt(i + 7).UseBearing = 0;
        network.ElementAt(i + 7).ElementAt(i).UseRange = network.ElementAt(i + 7).ElementAt(i).UseBearing = 0;
    }
    expectAsAFreshCopy("pairs that no longer observe each other");
    for (int k = 0; k < 20; ++k)
        network.RemoveStation(network.GetSize() - 3);
    expectAsAFreshCopy("fewer stations");
    for (INT_PTR i = 0; i < network.GetSize(); ++i)
        for (INT_PTR j = 0; j < network.GetSize(); ++j)
        {
            const double dE = network[j].m_GivenE - network[i].m_GivenE, dN = network[j].m_GivenN - network[i].m_GivenN;
            if (i != j && std::sqrt(dE * dE + dN * dN) > 500.0)
                network.ElementAt(i).ElementAt(j).UseRange = network.ElementAt(i).ElementAt(j).UseBearing = 0;
        }
    expectAsAFreshCopy("only neighbours");
}

TEST(NetworkAdjust, NeighbourArraysWithAnUnfixedPartFail)
{
    std::vector<TruePosition> truth;
    CNetwork network = MakeNeighbourArray(220, 700.0, truth);
    // Station 100 loses every observation: its columns are empty.
    for (INT_PTR j = 0; j < network.GetSize(); ++j)
    {
        network.ElementAt(100).ElementAt(j).UseRange = network.ElementAt(100).ElementAt(j).UseBearing = 0;
        network.ElementAt(j).ElementAt(100).UseRange = network.ElementAt(j).ElementAt(100).UseBearing = 0;
    }
    network.ElementAt(100).m_Status = STATION_FREE;
    EXPECT_EQ(network.Adjust(), 0);
    EXPECT_EQ(network[100].m_AdjustedE, network[100].m_GivenE);
    EXPECT_FALSE(network.HasVarianceFactor());
}
