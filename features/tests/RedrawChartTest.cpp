/*
 * Checks the chart notifications and the leg arithmetic. RedrawChart and MoveChartToPoint must
 * post, not send, a chart redraw and then a vector-display redraw. These go to the given owner or,
 * when there is none, to the application's main window. CChartTarget records each message and also
 * the point its wParam addresses at the moment of arrival, so a test can see what a receiver reads
 * after later moves. Each chart test sets m_pMainWnd and clears it at its end, and the no-window
 * test relies on that. ComputeLegGeometry is checked against the four directions, one diagonal and
 * a zero-length leg.
 */
#include "features/LegGeometry.h"
#include "features/RedrawChart.h"
#include "foundation/WindowMessages.h"
#include "platform/core/CmdTarget.h"
#include "platform/core/WinApp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
struct Received
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    tagXY point; // what the receiver found at wParam on arrival
};

// A window that records the redraw messages the way a chart receiver handles them.
class CChartTarget : public CCmdTarget
{
public:
    CChartTarget() { CreateMessageTarget(); }
    std::vector<Received> received;

protected:
    LRESULT OnRedraw(WPARAM w, LPARAM l) { return Record(UM_REDRAW_CHART, w, l); }
    LRESULT OnVector(WPARAM w, LPARAM l) { return Record(UM_REDRAW_VECTOR_DISPLAY, w, l); }
    LRESULT Record(UINT message, WPARAM w, LPARAM l)
    {
        tagXY point = {0.0, 0.0};
        // A wParam of zero carries no point and records (0, 0). Otherwise the point is read now,
        // not when posted, so a newer move shows its own values.
        if (w)
            point = *reinterpret_cast<const tagXY*>(w);
        received.push_back({message, w, l, point});
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CChartTarget, CCmdTarget)
ON_REGISTERED_MESSAGE(UM_REDRAW_CHART, &CChartTarget::OnRedraw)
ON_REGISTERED_MESSAGE(UM_REDRAW_VECTOR_DISPLAY, &CChartTarget::OnVector)
END_MESSAGE_MAP()

class CTestApp : public CWinApp
{
public:
    CTestApp() : CWinApp("FeatureApp") {}
};

// Delivers what is queued, until `count` messages arrived (a minute at most: a ceiling for what
// never comes, generous for a loaded machine).
void Pump(const std::vector<Received>& received, size_t count)
{
    QElapsedTimer timer;
    timer.start();
    while (received.size() < count && timer.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // One more pass after the count is reached, so a message beyond the expected count is also
    // delivered and caught by the size checks.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}
} // namespace

TEST(ChartNotification, RedrawPostsChartThenVectorDisplayToTheOwner)
{
    CTestApp app;
    CChartTarget main, owner;
    app.m_pMainWnd = &main;
    RedrawChart(&owner);
    // Nothing has been pumped yet, so any entry here would mean a direct call.
    EXPECT_TRUE(owner.received.empty()) << "posting must not deliver at once";
    Pump(owner.received, 2);
    ASSERT_EQ(owner.received.size(), 2u);
    EXPECT_EQ(owner.received[0].message, UM_REDRAW_CHART);
    EXPECT_EQ(owner.received[1].message, UM_REDRAW_VECTOR_DISPLAY);
    for (const Received& r : owner.received)
    {
        EXPECT_EQ(r.wParam, 0u);
        EXPECT_EQ(r.lParam, 0);
    }
    EXPECT_TRUE(main.received.empty());
    app.m_pMainWnd = nullptr;
}

TEST(ChartNotification, WithoutOwnerTheMainWindowGetsThem)
{
    CTestApp app;
    CChartTarget main;
    app.m_pMainWnd = &main;
    RedrawChart(nullptr);
    Pump(main.received, 2);
    ASSERT_EQ(main.received.size(), 2u);
    EXPECT_EQ(main.received[0].message, UM_REDRAW_CHART);
    EXPECT_EQ(main.received[1].message, UM_REDRAW_VECTOR_DISPLAY);
    app.m_pMainWnd = nullptr;
}

TEST(ChartNotification, MoveChartToPointPassesOnePointTheReceiverReadsOnArrival)
{
    CTestApp app;
    CChartTarget main;
    app.m_pMainWnd = &main;
    MoveChartToPoint(nullptr, {451234.5, 6123456.25});
    Pump(main.received, 2);
    ASSERT_EQ(main.received.size(), 2u);
    EXPECT_EQ(main.received[0].message, UM_REDRAW_CHART);
    EXPECT_EQ(main.received[1].message, UM_REDRAW_VECTOR_DISPLAY);
    // Every message carries the address of the one shared chart point, not a copy of the values.
    EXPECT_EQ(main.received[0].wParam, reinterpret_cast<WPARAM>(GetChartPoint()));
    EXPECT_EQ(main.received[1].wParam, main.received[0].wParam);
    for (const Received& r : main.received)
    {
        EXPECT_EQ(r.point.x, 451234.5);
        EXPECT_EQ(r.point.y, 6123456.25);
        EXPECT_EQ(r.lParam, 0);
    }

    // A second move before the first arrives: every receiver sees the newer point.
    main.received.clear();
    CChartTarget owner;
    // Two moves are posted before any is delivered. Both pairs point at the same storage, so all
    // four messages read (3, 4).
    MoveChartToPoint(&owner, {1.0, 2.0});
    MoveChartToPoint(&owner, {3.0, 4.0});
    Pump(owner.received, 4);
    ASSERT_EQ(owner.received.size(), 4u);
    for (const Received& r : owner.received)
    {
        EXPECT_EQ(r.point.x, 3.0);
        EXPECT_EQ(r.point.y, 4.0);
    }
    EXPECT_TRUE(main.received.empty());
    app.m_pMainWnd = nullptr;
}

TEST(ChartNotification, NoWindowAtAllPostsNothing)
{
    // Holds only because every earlier test cleared m_pMainWnd.
    ASSERT_EQ(AfxGetMainWnd(), nullptr);
    RedrawChart(nullptr);
    MoveChartToPoint(nullptr, {5.0, 6.0});
    // The point is stored even when there is no window to tell.
    EXPECT_EQ(GetChartPoint()->x, 5.0);
    QCoreApplication::processEvents();
}

TEST(LegGeometry, BearingsReversesAndLengthsOfTheFourQuarters)
{
    struct Case
    {
        double e2, n2; // from (1000, 2000)
        double length, bearing, reverse;
    };
    // Bearings are measured clockwise from north, as atan2(dE, dN) in [0, 2π). For (1030, 2040),
    // dE = 30 and dN = 40 give atan2(3, 4). The reverse is bearing + π below π and bearing − π
    // from π up.
    const std::vector<Case> cases = {
        {1000.0, 2100.0, 100.0, 0.0, M_PI},
        {1300.0, 2000.0, 300.0, M_PI / 2, 3 * M_PI / 2},
        {1000.0, 1950.0, 50.0, M_PI, 0.0}, // π itself is not below π
        {900.0, 2000.0, 100.0, 3 * M_PI / 2, M_PI / 2},
        {1030.0, 2040.0, 50.0, std::atan2(3.0, 4.0), std::atan2(3.0, 4.0) + M_PI},
        {1000.0, 2000.0, 0.0, 0.0, M_PI}, // coincident points
    };
    for (const Case& c : cases)
    {
        // Every field starts non-zero, so each expectation proves that field was written, Running
        // included.
        LegDef leg = {1, 2, 3, 4, 5, 6};
        ComputeLegGeometry(1000.0, 2000.0, c.e2, c.n2, &leg);
        SCOPED_TRACE(testing::Message() << c.e2 << "," << c.n2);
        EXPECT_NEAR(leg.Length, c.length, 1e-9);
        EXPECT_NEAR(leg.Bearing, c.bearing, 1e-12);
        EXPECT_NEAR(leg.SinBearing, std::sin(c.bearing), 1e-12);
        EXPECT_NEAR(leg.CosBearing, std::cos(c.bearing), 1e-12);
        EXPECT_NEAR(leg.ReverseBearing, c.reverse, 1e-12);
        EXPECT_EQ(leg.Running, 0.0);
    }
    // A null leg must be accepted without a fault.
    ComputeLegGeometry(0.0, 0.0, 1.0, 1.0, nullptr); // nothing to fill
}
