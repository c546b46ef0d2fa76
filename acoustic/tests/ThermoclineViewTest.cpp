// The thermocline view: its depth steps by band, its scales over computed records only, and
// what it draws, probed on offscreen renders at positions computed from the scales: grid lines
// of 0.1 and 1 m/s and of the depth steps, labels, the two curves through their records, and
// the profiles that have no natural extent (one record, flat speeds, the surface alone, an
// up-cast, records not computed).
#include "acoustic/panes/ThermoclineView.h"
#include "calibration/SpeedOfSoundInWater.h"
#include "platform/ui/Colour.h"
#include "platform/ui/DrawCalls.h"
#include "platform/ui/Gdi.h"
#include "testsupport/RecordingOwner.h"

#include <QDir>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#ifndef SUITE_VISUAL_DIR
#define SUITE_VISUAL_DIR "visual/acoustic"
#endif

namespace
{
struct ThermoclineRecord
{
    double depth, speed, mean;
};

void SetThermoclineRecords(CSpeedOfSoundInWater& profile, const std::vector<ThermoclineRecord>& records)
{
    profile.RemoveAll();
    for (const ThermoclineRecord& r : records)
    {
        ThermoclineDef d{};
        d.Depth = r.depth;
        d.SpeedOfSound = r.speed;
        d.MeanSpeed = r.mean;
        profile.Add(d);
    }
}

COLORREF ThermoclinePixelAt(const QImage& image, int x, int y)
{
    return image.rect().contains(x, y) ? ColorRefFromQRgb(image.pixel(x, y)) : CLR_INVALID;
}

bool ThermoclineNear(const QImage& image, int x, int y, COLORREF colour, int radius = 1)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (ThermoclinePixelAt(image, x + dx, y + dy) == colour)
                return true;
    return false;
}

int ThermoclineCount(const QImage& image, const QRect& area, COLORREF colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += ThermoclinePixelAt(image, x, y) == colour ? 1 : 0;
    return n;
}

// A view of 700 x 600 in an owner window, drawn on demand.
struct ThermoclineViewFixture : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateOwner(720, 620));
        ASSERT_TRUE(view.Create(&owner));
        view.SetWindowPos(nullptr, 0, 0, 700, 600, SWP_NOZORDER | SWP_NOACTIVATE);
        view.SetProfile(&profile);
    }
    void TearDown() override { view.DestroyWindow(); }

    QImage Drawn()
    {
        view.Invalidate();
        QImage image = view.GetWidget()->grab().toImage();
        scale = CThermoclineView::ScaleOf(profile);
        plot = view.GetPlotRect();
        return image;
    }
    // Where a speed and a depth land, from the plot rectangle and the scales.
    int X(double speed) const
    {
        return static_cast<int>(std::lround(plot.left + (speed - scale.SpeedMinimum) * plot.Width() /
                                                            (scale.SpeedMaximum - scale.SpeedMinimum)));
    }
    int Y(double depth) const
    {
        return static_cast<int>(std::lround(plot.top + depth * plot.Height() / scale.DepthMaximum));
    }
    QRect Inside() const { return QRect(plot.left + 1, plot.top + 1, plot.Width() - 2, plot.Height() - 2); }

    CRecordingOwner owner;
    CSpeedOfSoundInWater profile;
    CThermoclineView view;
    ThermoclineScale scale;
    CRect plot;
};
} // namespace

TEST(ThermoclineScale, DepthStepsByBand)
{
    struct Case
    {
        double deepest, d, label, grid;
    } cases[] = {
        {10001.0, 10010.0, 1000.0, 100.0}, {10000.0, 10000.0, 500.0, 100.0}, {5001.0, 5010.0, 500.0, 100.0},
        {5000.0, 5000.0, 250.0, 50.0},     {2501.0, 2510.0, 250.0, 50.0},    {2500.0, 2500.0, 100.0, 10.0},
        {1001.0, 1010.0, 100.0, 10.0},     {1000.0, 1000.0, 50.0, 10.0},     {101.0, 110.0, 50.0, 10.0},
        {100.0, 100.0, 10.0, 1.0},         {51.0, 60.0, 10.0, 1.0},          {50.0, 50.0, 5.0, 1.0},
        {45.0, 50.0, 5.0, 1.0},            {20.5, 30.0, 5.0, 1.0},           {20.0, 20.0, 1.0, 0.1},
        {3.2, 10.0, 1.0, 0.1},
        // The surface alone, or above it, still gets ten metres.
        {0.0, 10.0, 1.0, 0.1},             {-4.0, 10.0, 1.0, 0.1},
    };
    for (const Case& c : cases)
    {
        ThermoclineScale s;
        CThermoclineView::DepthSteps(c.deepest, s);
        EXPECT_EQ(s.DepthMaximum, c.d) << c.deepest;
        EXPECT_EQ(s.LabelStep, c.label) << c.deepest;
        EXPECT_EQ(s.GridStep, c.grid) << c.deepest;
    }
}

// Speeds scale from the whole number below the slowest computed record to the one above the
// fastest; mean speeds and records not computed do not move it; the depth is the deepest
// computed record's, wherever it lies in the cast.
TEST(ThermoclineScale, SpeedsAndDepthOverComputedRecords)
{
    CSpeedOfSoundInWater profile;
    struct Case
    {
        const char* name;
        std::vector<ThermoclineRecord> records;
        double low, high, d;
    } cases[] = {
        {"fractions", {{0, 1480.3, 1480.3}, {30, 1495.8, 1470.0}, {44, 1490.0, 1499.9}}, 1480.0, 1496.0, 50.0},
        {"flat", {{0, 1500.2, 1500.2}, {12, 1500.4, 1500.3}}, 1500.0, 1501.0, 20.0},
        {"whole", {{0, 1500.0, 1500.0}, {12, 1500.0, 1500.0}}, 1500.0, 1501.0, 20.0},
        {"surface", {{0, 1507.5, 1507.5}}, 1507.0, 1508.0, 10.0},
        {"up-cast", {{0, 1500.5, 1500.5}, {250, 1490.5, 1495.0}, {120, 1495.5, 0.0}}, 1490.0, 1501.0, 250.0},
        {"uncomputed", {{0, 1500.5, 1500.5}, {10, 0.0, 0.0}, {400, 0.0, 0.0}, {30, 1502.5, 1501.0}}, 1500.0,
         1503.0, 30.0},
        {"none computed", {{0, 0.0, 0.0}, {80, 0.0, 0.0}}, 1500.0, 1501.0, 80.0},
    };
    for (const Case& c : cases)
    {
        SetThermoclineRecords(profile, c.records);
        const ThermoclineScale s = CThermoclineView::ScaleOf(profile);
        EXPECT_EQ(s.SpeedMinimum, c.low) << c.name;
        EXPECT_EQ(s.SpeedMaximum, c.high) << c.name;
        EXPECT_EQ(s.DepthMaximum, c.d) << c.name;
    }
}

// A cast to 40 m over 1490..1495 m/s: minor lines every 0.1 m/s and every metre, major lines
// every 1 m/s and 5 m with their labels, both curves through their records, the plot framed.
TEST_F(ThermoclineViewFixture, GridLabelsAndCurvesWhereTheScalesPutThem)
{
    SetThermoclineRecords(profile, {{0, 1490.3, 1490.3},
                                    {10, 1492.0, 1491.1},
                                    {20, 1494.8, 1492.4},
                                    {30, 1493.0, 1492.6},
                                    {40, 1491.0, 1492.4}});
    const QImage image = Drawn();
    QDir().mkpath(SUITE_VISUAL_DIR);
    image.save(QString(SUITE_VISUAL_DIR) + "/thermocline-view.png");
    ASSERT_FALSE(plot.IsRectEmpty());
    ASSERT_EQ(scale.SpeedMinimum, 1490.0);
    ASSERT_EQ(scale.SpeedMaximum, 1495.0);
    ASSERT_EQ(scale.DepthMaximum, 40.0);
    ASSERT_GT(plot.Width(), 300);
    ASSERT_GT(plot.Height(), 300);

    // Minor speed lines, probed half-way between two minor depth lines (x.5 m).
    for (double v : {1494.1, 1494.3, 1490.7})
        EXPECT_TRUE(ThermoclineNear(image, X(v), Y(36.5), CThermoclineView::kGridColour, 0)) << v;
    // Minor depth lines, probed half-way between two minor speed lines.
    for (double d : {1.0, 7.0, 33.0})
        EXPECT_TRUE(ThermoclineNear(image, X(1494.55), Y(d), CThermoclineView::kGridColour, 0)) << d;
    // Major lines in black.
    for (double v : {1491.0, 1493.0, 1494.0})
        EXPECT_TRUE(ThermoclineNear(image, X(v), Y(36.5), CThermoclineView::kAxisColour, 0)) << v;
    for (double d : {5.0, 25.0, 35.0})
        EXPECT_TRUE(ThermoclineNear(image, X(1494.55), Y(d), CThermoclineView::kAxisColour, 0)) << d;
    // Between grid lines the plot is white.
    EXPECT_EQ(ThermoclinePixelAt(image, X(1494.55), Y(36.5)), 0xFFFFFFu);
    // Speed labels under each major line, depth labels left of the plot.
    for (double v : {1490.0, 1492.0, 1495.0})
        EXPECT_GT(ThermoclineCount(image, QRect(X(v) - 6, plot.bottom + 4, 14, 60), 0x000000), 5) << v;
    for (double d : {0.0, 20.0, 40.0})
        EXPECT_GT(ThermoclineCount(image, QRect(plot.left - 30, Y(d) - 8, 28, 16), 0x000000), 5) << d;
    EXPECT_EQ(ThermoclineCount(image, QRect(X(1493.5) - 6, plot.bottom + 4, 12, 60), 0x000000), 0)
        << "no label between whole speeds";

    // The curves through their records and through the middle of each segment.
    EXPECT_TRUE(ThermoclineNear(image, X(1492.0), Y(10), CThermoclineView::kSpeedColour));
    EXPECT_TRUE(ThermoclineNear(image, X(1493.4), Y(15), CThermoclineView::kSpeedColour));
    EXPECT_TRUE(ThermoclineNear(image, X(1492.0), Y(35), CThermoclineView::kSpeedColour));
    EXPECT_TRUE(ThermoclineNear(image, X(1491.75), Y(15), CThermoclineView::kMeanColour));
    EXPECT_TRUE(ThermoclineNear(image, X(1492.5), Y(35), CThermoclineView::kMeanColour));
    // The frame.
    EXPECT_EQ(ThermoclinePixelAt(image, plot.left, plot.top), 0x000000u);
    EXPECT_EQ(ThermoclinePixelAt(image, plot.right - 1, plot.bottom - 1), 0x000000u);
    // Legend lines below the plot, in both colours.
    const QRect below(0, plot.bottom + 1, image.width(), image.height() - plot.bottom - 1);
    EXPECT_GT(ThermoclineCount(image, below, CThermoclineView::kSpeedColour), 20);
    EXPECT_GT(ThermoclineCount(image, below, CThermoclineView::kMeanColour), 20);
}

// Profiles with no natural extent draw a grid over a scale that has one, and curves only
// through computed records.
TEST_F(ThermoclineViewFixture, ProfilesWithoutExtentAndRecordsNotComputed)
{
    // One record: grid and frame, no curve.
    SetThermoclineRecords(profile, {{45, 1500.4, 1500.4}});
    QImage image = Drawn();
    ASSERT_FALSE(plot.IsRectEmpty());
    EXPECT_EQ(scale.DepthMaximum, 50.0);
    EXPECT_EQ(ThermoclineCount(image, Inside(), CThermoclineView::kSpeedColour), 0);
    EXPECT_EQ(ThermoclineCount(image, Inside(), CThermoclineView::kMeanColour), 0);
    EXPECT_TRUE(ThermoclineNear(image, X(1500.5), Y(22.5), CThermoclineView::kGridColour, 0));
    EXPECT_TRUE(ThermoclineNear(image, X(1500.25), Y(10), CThermoclineView::kAxisColour, 0));

    // Flat speeds in shallow water: one metre per second over ten metres, the curve drawn.
    SetThermoclineRecords(profile, {{0, 1500.2, 1500.2}, {5, 1500.6, 1500.4}});
    image = Drawn();
    EXPECT_EQ(scale.SpeedMaximum - scale.SpeedMinimum, 1.0);
    EXPECT_EQ(scale.DepthMaximum, 10.0);
    EXPECT_TRUE(ThermoclineNear(image, X(1500.4), Y(2.5), CThermoclineView::kSpeedColour));
    // The surface alone: a scale of ten metres, grid and frame.
    SetThermoclineRecords(profile, {{0, 1500.2, 1500.2}});
    image = Drawn();
    EXPECT_EQ(scale.DepthMaximum, 10.0);
    EXPECT_TRUE(ThermoclineNear(image, X(1500.25), Y(5), CThermoclineView::kAxisColour, 0));

    // An up-cast: the deepest record is inside the plot, not below it.
    SetThermoclineRecords(profile, {{0, 1500.5, 1500.5}, {250, 1490.5, 1495.0}, {120, 1495.5, 1494.0}});
    image = Drawn();
    EXPECT_EQ(scale.DepthMaximum, 250.0);
    EXPECT_TRUE(ThermoclineNear(image, X(1490.5), Y(250) - 1, CThermoclineView::kSpeedColour, 1));
    const QRect underPlot(plot.left, plot.bottom + 1, plot.Width(), image.height() - plot.bottom - 1);
    EXPECT_EQ(ThermoclineCount(image, underPlot.intersected(QRect(plot.left, plot.bottom + 1, plot.Width(), 3 * 20)),
                               CThermoclineView::kSpeedColour),
              0)
        << "nothing drawn below the plot";

    // Records not computed are left out: the curve runs straight from its neighbours, on a
    // scale that does not reach down to 0.
    SetThermoclineRecords(profile, {{0, 1500.5, 1500.5}, {10, 0.0, 0.0}, {20, 1501.5, 1501.0}, {25, 1501.0, 0.0}});
    image = Drawn();
    EXPECT_EQ(scale.SpeedMinimum, 1500.0);
    EXPECT_TRUE(ThermoclineNear(image, X(1501.0), Y(10), CThermoclineView::kSpeedColour));
    EXPECT_TRUE(ThermoclineNear(image, X(1500.75), Y(10), CThermoclineView::kMeanColour));
    EXPECT_FALSE(ThermoclineNear(image, X(1500.0) + 1, Y(25), CThermoclineView::kMeanColour, 0))
        << "a mean speed of 0 is not drawn at the left edge";

    // No profile at all: white. (A view made by its run-time class starts without one.)
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CThermoclineView)->CreateObject());
    ASSERT_NE(dynamic_cast<CThermoclineView*>(made.get()), nullptr);
    EXPECT_EQ(static_cast<CThermoclineView*>(made.get())->GetProfile(), nullptr);
    profile.RemoveAll();
    image = Drawn();
    EXPECT_TRUE(plot.IsRectEmpty());
    EXPECT_EQ(ThermoclineCount(image, image.rect(), 0xFFFFFF), image.width() * image.height());
}

// Minor lines closer than a few pixels would fill the plot grey: a wide speed range keeps its
// major lines and labels and leaves the minor ones out; a wild speed draws no million lines.
TEST_F(ThermoclineViewFixture, MinorLinesTooCloseToTellApartAreLeftOut)
{
    SetThermoclineRecords(profile, {{0, 1470.0, 1470.0}, {100, 1510.0, 1490.0}});
    unsigned long long calls = DrawCallsSoFar();
    QImage image = Drawn();
    const unsigned long long ordinary = DrawCallsSoFar() - calls;
    ASSERT_LT(plot.Width() / 400.0, 3.0) << "a minor line every 0.1 m/s would be under 3 pixels apart";
    ASSERT_GT(plot.Width() / 400.0, 1.0) << "but more than one pixel apart";
    EXPECT_TRUE(ThermoclineNear(image, X(1500.0), Y(95), CThermoclineView::kAxisColour, 0));
    EXPECT_EQ(ThermoclineCount(image, QRect(X(1505.0) + 2, Y(92.5), X(1506.0) - X(1505.0) - 3, 1),
                               CThermoclineView::kGridColour),
              0);

    SetThermoclineRecords(profile, {{0, 1500.0, 1500.0}, {100, 1.0e9, 1.0e9}});
    calls = DrawCallsSoFar();
    image = Drawn();
    const unsigned long long wild = DrawCallsSoFar() - calls;
    EXPECT_FALSE(plot.IsRectEmpty());
    EXPECT_LE(wild, 2 * ordinary) << ordinary << " calls for an ordinary cast";
}

// A cast of 100 000 records draws as one curve: as many drawing calls as a cast of a thousand
// records over the same depths.
TEST_F(ThermoclineViewFixture, ALongCastDrawsAsOneCurve)
{
    const auto cast = [](int count) {
        std::vector<ThermoclineRecord> records;
        records.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
        {
            const double depth = i * 5000.0 / count;
            records.push_back(
                {depth, 1500.0 + 20.0 * std::sin(depth / 300.0), 1500.0 + 10.0 * std::sin(depth / 600.0)});
        }
        return records;
    };
    SetThermoclineRecords(profile, cast(1000));
    unsigned long long calls = DrawCallsSoFar();
    Drawn();
    const unsigned long long shortCast = DrawCallsSoFar() - calls;

    SetThermoclineRecords(profile, cast(100000));
    calls = DrawCallsSoFar();
    const QImage image = Drawn();
    const unsigned long long longCast = DrawCallsSoFar() - calls;
    EXPECT_GT(ThermoclineCount(image, Inside(), CThermoclineView::kSpeedColour), 100);
    EXPECT_LE(longCast, shortCast + shortCast / 10) << shortCast << " calls for a thousand records";
}
