// The receiver panes fed by a receiver decoding real NMEA sentences: the values each holds,
// the samples against time with their spans, the reset menu's messages to the main window, and
// the pixels that show satellites, bars and lines.
#include "foundation/AngleFormat.h"
#include "foundation/WindowMessages.h"
#include "geodesy/Gps.h"
#include "outside/gps/DopPane.h"
#include "outside/gps/ElevationPane.h"
#include "outside/gps/LatLonHtPane.h"
#include "outside/gps/NoSatsPane.h"
#include "outside/gps/SNRPane.h"
#include "outside/gps/SatellitePane.h"
#include "platform/ui/Colour.h"
#include "platform/ui/ModalHook.h"

#include "testsupport/EventPump.h"
#include "testsupport/NmeaSentence.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
const UINT kLatLonHtId = 32863;

// A receiver that has decoded one epoch of each sentence the panes use.
struct Receiver
{
    CGps gps;
    Receiver()
    {
        const auto decode = [this](const char* body) { return gps.Decode(NmeaSentence(body).c_str()); };
        EXPECT_EQ(decode("GPGGA,123519.00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"), NMEA_GGA);
        EXPECT_EQ(decode("GPGSV,2,1,06,03,20,100,38,17,40,050,45,22,05,020,30,28,80,280,35"), 0);
        EXPECT_EQ(decode("GPGSV,2,2,06,05,50,030,25,11,60,040,41"), NMEA_GSV);
        EXPECT_EQ(decode("GPGSA,A,3,03,17,28,,,,,,,,,,1.8,1.0,1.5"), NMEA_GSA);
        EXPECT_EQ(decode("GPZDA,123520.00,23,03,2024,00,00"), NMEA_ZDA);
    }
};

// The main window: notes the reset messages that reach it.
class CMainLike : public CWnd
{
public:
    std::vector<std::pair<UINT, WPARAM>> resets;
    CMainLike()
    {
        CreateEx(0, nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 700, 500), nullptr, 0);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == UM_RESET_GRAPH || message == UM_RESET_TIME_SPAN || message == UM_RESET_Y_SPAN)
        {
            resets.emplace_back(message, wParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

template <class Pane> void CreatePane(Pane& pane, CWnd& parent, UINT id)
{
    ASSERT_TRUE(
        pane.Create("Pane", &parent, CRect(0, 0, 420, 320), TRUE, id, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    Pump();
}

CRect ViewRect(CGpsPane& pane)
{
    CRect rc;
    pane.GetView().GetClientRect(&rc);
    return rc;
}

COLORREF PixelAt(const QImage& image, CPoint p)
{
    return ColorRefFromQRgb(image.pixel(p.x, p.y));
}

// True when some pixel within `radius` of the point has the colour.
bool ColourNear(const QImage& image, CPoint p, int radius, COLORREF colour)
{
    for (int y = p.y - radius; y <= p.y + radius; ++y)
        for (int x = p.x - radius; x <= p.x + radius; ++x)
            if (image.valid(x, y) && ColorRefFromQRgb(image.pixel(x, y)) == colour)
                return true;
    return false;
}
} // namespace

TEST(TimeSeriesPanes, SamplesTakeTheReceiversValues)
{
    Receiver r;
    CLatLonHtPane llh;
    CDopPane dop;
    CNoSatsPane sats;
    // Without windows the panes still keep their samples.
    llh.UpdateAt(&r.gps, 100.0);
    dop.UpdateAt(&r.gps, 100.0);
    sats.UpdateAt(&r.gps, 100.0);
    llh.UpdateAt(nullptr, 101.0);

    ASSERT_EQ(llh.GetSampleCount(), 1u);
    EXPECT_NEAR(llh.GetSampleValue(0, CLatLonHtPane::SERIES_LATITUDE), 48.0 + 7.038 / 60.0, 1e-9);
    EXPECT_NEAR(llh.GetSampleValue(0, CLatLonHtPane::SERIES_LONGITUDE), 11.0 + 31.0 / 60.0, 1e-9);
    EXPECT_DOUBLE_EQ(llh.GetSampleValue(0, CLatLonHtPane::SERIES_HEIGHT), 545.4);
    EXPECT_EQ(llh.GetPlotCount(), 3);

    ASSERT_EQ(dop.GetSampleCount(), 1u);
    EXPECT_DOUBLE_EQ(dop.GetSampleValue(0, CDopPane::SERIES_HDOP), 1.0);
    EXPECT_DOUBLE_EQ(dop.GetSampleValue(0, CDopPane::SERIES_PDOP), 1.8);
    EXPECT_DOUBLE_EQ(dop.GetSampleValue(0, CDopPane::SERIES_VDOP), 1.5);
    EXPECT_EQ(dop.GetPlotCount(), 1);

    ASSERT_EQ(sats.GetSampleCount(), 1u);
    EXPECT_EQ(sats.GetSampleValue(0, CNoSatsPane::SERIES_USED), 3.0); // counted by the GSA
    EXPECT_EQ(sats.GetSampleValue(0, CNoSatsPane::SERIES_IN_VIEW), 6.0);
}

TEST(TimeSeriesPanes, OneEpochMakesOneSampleAndTheStoreIsBounded)
{
    CDopPane dop;
    dop.AddSample(10.0, {1.0, 2.0, 3.0});
    dop.AddSample(10.3, {1.1, 2.1, 3.1}); // the same epoch: replaces
    dop.AddSample(11.0, {1.2, 2.2, 3.2});
    dop.AddSample(12.0, {1.0, NAN, 3.0}); // not a number: dropped
    ASSERT_EQ(dop.GetSampleCount(), 2u);
    EXPECT_DOUBLE_EQ(dop.GetSampleTime(0), 10.0);
    EXPECT_DOUBLE_EQ(dop.GetSampleValue(0, 0), 1.1);
    EXPECT_DOUBLE_EQ(dop.GetSampleValue(1, 2), 3.2);

    for (int i = 0; i < static_cast<int>(CTimeSeriesPane::MAX_SAMPLES) + 100; ++i)
        dop.AddSample(100.0 + i, {1.0, 2.0, 3.0});
    EXPECT_EQ(dop.GetSampleCount(), CTimeSeriesPane::MAX_SAMPLES);
    // The axis starts at the oldest sample kept.
    EXPECT_DOUBLE_EQ(dop.GetTimeSpanStart(), dop.GetSampleTime(0));
    EXPECT_DOUBLE_EQ(dop.GetSampleTime(0), 200.0);
}

TEST(TimeSeriesPanes, ClearResetTimeSpanAndSetYSpan)
{
    CNoSatsPane sats;
    double lo = 0, hi = 0;
    EXPECT_FALSE(sats.GetYSpan(0, lo, hi));
    sats.AddSample(0.0, {8, 12});
    sats.AddSample(1.0, {30, 12}); // an outlier widens the axis
    sats.AddSample(2.0, {9, 11});
    ASSERT_TRUE(sats.GetYSpan(0, lo, hi));
    EXPECT_LE(lo, 8.0);
    EXPECT_GE(hi, 30.0);
    EXPECT_DOUBLE_EQ(sats.GetTimeSpanStart(), 0.0);

    // The time span restarts at the newest sample; the value axis then fits what it shows.
    sats.ResetTimeSpan();
    EXPECT_DOUBLE_EQ(sats.GetTimeSpanStart(), 2.0);
    sats.AddSample(3.0, {10, 12});
    sats.SetYSpan();
    ASSERT_TRUE(sats.GetYSpan(0, lo, hi));
    EXPECT_LE(lo, 9.0);
    EXPECT_GE(hi, 12.0);
    EXPECT_LT(hi, 30.0);
    EXPECT_EQ(sats.GetSampleCount(), 4u); // older samples are kept, only not shown

    sats.Clear();
    EXPECT_EQ(sats.GetSampleCount(), 0u);
    EXPECT_FALSE(sats.GetYSpan(0, lo, hi));
    sats.AddSample(50.0, {7, 7});
    EXPECT_DOUBLE_EQ(sats.GetTimeSpanStart(), 50.0);
    // A steady value still gets an axis of its least span.
    ASSERT_TRUE(sats.GetYSpan(0, lo, hi));
    EXPECT_LT(lo, 7.0);
    EXPECT_GT(hi, 7.0);
}

// Where the pane draws a value: at least this many rows inside its plot's frame, so that a line
// two pixels wide stands clear of the frame's edge.
void ExpectClearOfTheFrame(const CTimeSeriesPane& pane, int series, double value, const std::string& what)
{
    const CRect client(0, 0, 420, 200);
    const CRect plot = pane.GetPlotRect(client, 0);
    const int y = pane.ValueToPoint(client, series, 0.0, value).y;
    EXPECT_GE(y, plot.top + 3) << what << ": " << value << " on the top frame";
    EXPECT_LE(y, plot.bottom - 4) << what << ": " << value << " on the bottom frame";
}

// Steady counts, the ones in view above, beside or below the ones used from the first sample
// on: each line is drawn clear of the plot's frame, never on its top or bottom edge where it
// cannot be seen, as the samples come and after "Reset Y Span". None used is the exception:
// no axis of counts reaches below none.
TEST(TimeSeriesPanes, SteadyLinesStandClearOfThePlotsFrame)
{
    const struct
    {
        double used, inView;
    } cases[] = {{9, 12}, {4, 14}, {12, 12}, {7, 30}, {0, 9}, {7, 8}, {8, 7}, {3, 4}, {0, 1}, {1, 1}};
    for (const auto& c : cases)
    {
        CNoSatsPane sats;
        for (int t = 0; t < 20; ++t)
            sats.AddSample(t, {c.used, c.inView});
        for (const char* when : {"as sampled", "after Reset Y Span"})
        {
            const std::string what = std::to_string(static_cast<int>(c.used)) + "/" +
                                     std::to_string(static_cast<int>(c.inView)) + " " + when;
            double lo = 0, hi = 0;
            ASSERT_TRUE(sats.GetYSpan(0, lo, hi));
            const double room = 0.05 * (hi - lo);
            EXPECT_LE(c.inView, hi - room) << what << " on the top frame";
            ExpectClearOfTheFrame(sats, CNoSatsPane::SERIES_IN_VIEW, c.inView, what);
            if (c.used > 0)
            {
                EXPECT_GE(c.used, lo + room) << what << " on the bottom frame";
                ExpectClearOfTheFrame(sats, CNoSatsPane::SERIES_USED, c.used, what);
            }
            sats.SetYSpan();
        }
    }
}

// Counts that move by one at the edge of the axis, up and down, a sample at a time: every
// value stays clear of the frame when it comes, and a steady run does not keep widening it.
TEST(TimeSeriesPanes, CountsSteppingAtTheAxisEndStayClearAndSettle)
{
    const std::vector<std::vector<double>> runs = {
        {8, 9, 10, 11, 12, 12, 12}, {8, 7, 6, 5, 4, 4, 4}, {7, 8, 7, 8, 7, 8, 8}};
    for (const std::vector<double>& run : runs)
    {
        CNoSatsPane sats;
        double t = 0.0;
        for (double inView : run)
        {
            sats.AddSample(t++, {7, inView});
            const std::string what =
                "7/" + std::to_string(static_cast<int>(inView)) + " at " + std::to_string(t);
            ExpectClearOfTheFrame(sats, CNoSatsPane::SERIES_USED, 7, what);
            ExpectClearOfTheFrame(sats, CNoSatsPane::SERIES_IN_VIEW, inView, what);
        }
        double lo = 0, hi = 0, lo2 = 0, hi2 = 0;
        ASSERT_TRUE(sats.GetYSpan(0, lo, hi));
        for (int i = 0; i < 50; ++i)
            sats.AddSample(t++, {7, run.back()});
        ASSERT_TRUE(sats.GetYSpan(0, lo2, hi2));
        EXPECT_DOUBLE_EQ(lo2, lo);
        EXPECT_DOUBLE_EQ(hi2, hi);
    }
}

// The demo receiver's epochs: seven satellites used of eight in view, then six. The "In View"
// line is drawn in its colour below the plot's top frame, not along it.
TEST(TimeSeriesPanes, SevenUsedOfEightInViewAreDrawnInsideThePlot)
{
    CMainLike main;
    CNoSatsPane sats;
    CreatePane(sats, main, 32862);
    CGps gps;
    const auto decode = [&gps](const char* body) { return gps.Decode(NmeaSentence(body).c_str()); };
    ASSERT_EQ(decode("GPGSV,2,1,08,03,62,045,44,06,38,120,41,09,24,300,38,12,71,210,46"), 0);
    ASSERT_EQ(decode("GPGSV,2,2,08,17,15,060,34,19,47,265,43,22,33,170,40,25,09,020,30"), NMEA_GSV);
    ASSERT_EQ(decode("GPGSA,A,3,03,06,09,12,17,19,22,,,,,,1.8,0.9,1.5"), NMEA_GSA);
    for (int t = 0; t < 30; ++t)
        sats.UpdateAt(&gps, t);
    ASSERT_EQ(decode("GPGSA,A,3,03,06,09,12,17,19,,,,,,,1.8,0.9,1.5"), NMEA_GSA);
    for (int t = 30; t < 40; ++t)
        sats.UpdateAt(&gps, t);
    ASSERT_EQ(sats.GetSampleValue(0, CNoSatsPane::SERIES_USED), 7.0);
    ASSERT_EQ(sats.GetSampleValue(0, CNoSatsPane::SERIES_IN_VIEW), 8.0);

    const CRect rc = ViewRect(sats);
    const CRect plot = sats.GetPlotRect(rc, 0);
    ASSERT_GT(plot.Height(), 20);
    const QImage image = sats.GetView().RenderToImage();
    const COLORREF inView = RGB(0, 0, 192), used = RGB(0, 128, 0);
    const CPoint p = sats.ValueToPoint(rc, CNoSatsPane::SERIES_IN_VIEW, 15.0, 8.0);
    EXPECT_TRUE(ColourNear(image, p, 1, inView));
    EXPECT_GE(p.y, plot.top + 3);
    EXPECT_TRUE(ColourNear(image, sats.ValueToPoint(rc, CNoSatsPane::SERIES_USED, 35.0, 6.0), 1, used));
    // Nothing of either line on the frame's top or bottom rows.
    for (int x = plot.left; x < plot.right; ++x)
        for (int y : {plot.top, plot.top + 1, plot.bottom - 2, plot.bottom - 1})
        {
            const COLORREF c = PixelAt(image, CPoint(x, y));
            EXPECT_TRUE(c != inView && c != used) << "a line on the frame at " << x << "," << y;
            if (c == inView || c == used)
                return;
        }
}

TEST(TimeSeriesPanes, AxisValuesNeverReadMinusZeroAndCountsStayAtOrAboveNone)
{
    const struct
    {
        double value;
        int decimals;
        const char* text;
    } cases[] = {{-0.0001, 0, "0"}, {-0.4, 0, "0"}, {-0.6, 0, "-1"}, {-0.00004, 4, "0.0000"},
                 {-0.5, 1, "-0.5"}, {12.0, 0, "12"},  {0.0, 1, "0.0"}};
    for (const auto& c : cases)
        EXPECT_STREQ(CTimeSeriesPane::FormatAxisValue(c.value, c.decimals), c.text) << c.value;

    // Four used, none yet told in view: the axis of counts starts at none, not below it.
    CNoSatsPane sats;
    sats.AddSample(0.0, {4, 0});
    double lo = 0, hi = 0;
    ASSERT_TRUE(sats.GetYSpan(0, lo, hi));
    EXPECT_DOUBLE_EQ(lo, 0.0);
    EXPECT_GE(hi, 4.0);
    const std::vector<CString> labels = sats.GetAxisLabels(CRect(0, 0, 300, 200), 0);
    ASSERT_GE(labels.size(), 2u);
    EXPECT_STREQ(labels.back(), "0");
    // Precisions are never negative either.
    CDopPane dop;
    dop.AddSample(0.0, {0.2, 0.3, 0.1});
    ASSERT_TRUE(dop.GetYSpan(0, lo, hi));
    EXPECT_GE(lo, 0.0);
}

// Satellite counts, precisions and positions that move: the top and bottom labels of every
// value axis name the values at the frame's top and bottom, and the middle one the value half
// way, as the samples come and after "Reset Y Span"; a label rounded from the frame's value
// (12 written for an axis that ends at 12.4) tells the user a count the frame does not stand at.
TEST(TimeSeriesPanes, TheAxisLabelsNameTheValuesAtTheFrame)
{
    CNoSatsPane sats;
    CDopPane dop;
    CLatLonHtPane llh;
    const struct
    {
        const char* what;
        CTimeSeriesPane* pane;
        std::vector<std::vector<double>> samples;
    } cases[] = {
        {"satellites rising", &sats, {{9, 12}, {9, 12}, {10, 13}, {11, 15}, {12, 16}, {12, 16}}},
        {"satellites falling", &sats, {{7, 8}, {6, 8}, {4, 7}, {4, 6}}},
        {"none used", &sats, {{0, 9}, {0, 9}}},
        {"precisions", &dop, {{0.9, 1.8, 1.5}, {1.2, 2.6, 2.2}, {0.8, 1.7, 1.4}}},
        {"positions", &llh, {{55.1234567, 3.7654321, 45.2}, {55.1234611, 3.7654404, 45.9}, {55.1234389, 3.7654198, 44.1}}},
    };
    const CRect client(0, 0, 420, 700);
    for (const auto& c : cases)
        for (const char* when : {"as sampled", "after Reset Y Span"})
        {
            SCOPED_TRACE(std::string(c.what) + " " + when);
            if (std::string(when) == "as sampled")
                for (size_t t = 0; t < c.samples.size(); ++t)
                    c.pane->AddSample(static_cast<double>(t), c.samples[t]);
            else
                c.pane->SetYSpan();
            for (int plot = 0; plot < c.pane->GetPlotCount(); ++plot)
            {
                double lo = 0, hi = 0;
                ASSERT_TRUE(c.pane->GetYSpan(plot, lo, hi));
                const std::vector<CString> labels = c.pane->GetAxisLabels(client, plot);
                ASSERT_EQ(labels.size(), 3u) << "plot " << plot;
                EXPECT_DOUBLE_EQ(std::atof(labels[0]), hi) << "plot " << plot << " top reads " << labels[0].GetString();
                EXPECT_DOUBLE_EQ(std::atof(labels[1]), (lo + hi) / 2.0)
                    << "plot " << plot << " middle reads " << labels[1].GetString();
                EXPECT_DOUBLE_EQ(std::atof(labels[2]), lo) << "plot " << plot << " bottom reads " << labels[2].GetString();
            }
        }
}

TEST(TimeSeriesPanes, ResetMenuPostsItsMessageToTheMainWindow)
{
    CMainLike main;
    CLatLonHtPane llh;
    CreatePane(llh, main, kLatLonHtId);
    struct Case
    {
        UINT command;
        UINT message;
    };
    const Case cases[] = {{CTimeSeriesPane::ID_RESET_GRAPH, UM_RESET_GRAPH},
                          {CTimeSeriesPane::ID_RESET_TIME_SPAN, UM_RESET_TIME_SPAN},
                          {CTimeSeriesPane::ID_RESET_Y_SPAN, UM_RESET_Y_SPAN}};
    for (const Case& c : cases)
    {
        main.resets.clear();
        ModalHook::AnswerMenu(c.command);
        // A right click on the graph reaches the pane as WM_CONTEXTMENU.
        llh.GetView().SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(llh.GetView().GetSafeHwnd()),
                                  MAKELPARAM(50, 50));
        Pump();
        ASSERT_EQ(main.resets.size(), 1u) << c.command;
        EXPECT_EQ(main.resets[0].first, c.message);
        EXPECT_EQ(main.resets[0].second, static_cast<WPARAM>(kLatLonHtId));
    }
    const MODAL_RECORD& shown = ModalHook::Shown().back();
    EXPECT_EQ(shown.kind, MODAL_RECORD::Menu);
    EXPECT_NE(shown.text.Find("Reset Graph"), -1);
    EXPECT_NE(shown.text.Find("Reset Time Span"), -1);
    EXPECT_NE(shown.text.Find("Reset Y Span"), -1);

    // A dismissed menu posts nothing.
    main.resets.clear();
    ModalHook::AnswerMenu(0);
    llh.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(llh.GetSafeHwnd()), MAKELPARAM(50, 50));
    Pump();
    EXPECT_TRUE(main.resets.empty());
}

TEST(TimeSeriesPanes, LinesAreDrawnInTheirSeriesColour)
{
    CMainLike main;
    CDopPane dop;
    CreatePane(dop, main, 32861);
    dop.AddSample(0.0, {1.0, 2.0, 3.0});
    dop.AddSample(30.0, {1.0, 2.0, 3.0});
    const CRect rc = ViewRect(dop);
    ASSERT_GT(rc.Width(), 100);
    const QImage image = dop.GetView().RenderToImage();
    // PDOP's flat line, half-way along its run.
    const CPoint p = dop.ValueToPoint(rc, CDopPane::SERIES_PDOP, 15.0, 2.0);
    EXPECT_TRUE(ColourNear(image, p, 1, RGB(0, 128, 0)));
    // VDOP's line lies above, in its own colour; nothing is drawn past the newest sample.
    EXPECT_TRUE(ColourNear(image, dop.ValueToPoint(rc, CDopPane::SERIES_VDOP, 15.0, 3.0), 1, RGB(192, 0, 0)));
    EXPECT_FALSE(
        ColourNear(image, dop.ValueToPoint(rc, CDopPane::SERIES_PDOP, 50.0, 2.0), 1, RGB(0, 128, 0)));
    EXPECT_EQ(PixelAt(image, CPoint(rc.right - 3, rc.bottom - 3)), RGB(255, 255, 255));

    dop.SetNightMode(true);
    EXPECT_EQ(PixelAt(dop.GetView().RenderToImage(), CPoint(rc.right - 3, rc.bottom - 3)), RGB(0, 0, 0));
}

// The names stand in a band of their own above each plot: no line drawn in a plot (clipped to
// it) can run under them, whether the plot is shared or one of a stack, and at the sizes a pane
// is given. The names are drawn there in their series' colours and nowhere in the plots.
TEST(TimeSeriesPanes, LegendsLieOutsideThePlotsTheirLinesAreClippedTo)
{
    CMainLike main;
    CDopPane dop;
    CLatLonHtPane llh;
    CreatePane(dop, main, 32861);
    CreatePane(llh, main, kLatLonHtId);
    const struct
    {
        const char* name;
        CTimeSeriesPane* pane;
    } panes[] = {{"shared plot", &dop}, {"stacked plots", &llh}};
    const CRect sizes[] = {ViewRect(dop), CRect(0, 0, 300, 0), CRect(0, 0, 800, 600)};
    for (const auto& p : panes)
    {
        CTimeSeriesPane& pane = *p.pane;
        for (CRect client : sizes)
        {
            if (client.bottom == 0)
                client.bottom = pane.GetMinimumHeight();
            for (int plot = 0; plot < pane.GetPlotCount(); ++plot)
            {
                const CRect legend = pane.GetLegendRect(client, plot);
                EXPECT_GE(legend.Height(), 11) << p.name << " plot " << plot;
                EXPECT_GE(legend.top, client.top) << p.name << " plot " << plot;
                EXPECT_LE(legend.right, client.right) << p.name << " plot " << plot;
                for (int other = 0; other < pane.GetPlotCount(); ++other)
                {
                    const CRect rc = pane.GetPlotRect(client, other);
                    const bool overlap = legend.left < rc.right && rc.left < legend.right &&
                                         legend.top < rc.bottom && rc.top < legend.bottom;
                    EXPECT_FALSE(overlap)
                        << p.name << ": legend " << plot << " overlaps plot " << other << " at height "
                        << client.Height();
                }
            }
            EXPECT_LE(pane.GetPlotRect(client, pane.GetPlotCount() - 1).bottom, client.bottom) << p.name;
        }
    }

    // Drawn: each series' name in its colour inside its band, no pixel of that colour inside
    // the plot while no line is drawn there yet.
    const CRect rc = ViewRect(dop);
    const QImage image = dop.GetView().RenderToImage();
    const COLORREF colours[] = {RGB(0, 0, 192), RGB(0, 128, 0), RGB(192, 0, 0)};
    // Pixels of the colour's hue: the letters are smoothed into the background, so their
    // pixels are lighter than the colour but lean to its channel as no grey or black does.
    const auto count = [&image](const CRect& area, COLORREF colour) {
        const int want[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
        const int lead = static_cast<int>(std::max_element(want, want + 3) - want);
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
            {
                if (!image.valid(x, y))
                    continue;
                const QColor c = image.pixelColor(x, y);
                const int got[3] = {c.red(), c.green(), c.blue()};
                bool leans = true;
                for (int k = 0; k < 3; ++k)
                    leans = leans && (k == lead || got[lead] - got[k] >= 40);
                n += leans;
            }
        return n;
    };
    for (COLORREF colour : colours)
    {
        EXPECT_GT(count(dop.GetLegendRect(rc, 0), colour), 5) << std::hex << colour;
        EXPECT_EQ(count(dop.GetPlotRect(rc, 0), colour), 0) << std::hex << colour;
    }
}

TEST(SatellitePanes, TakeTheSortedSetWithTheFixFromTheLastGsa)
{
    Receiver r;
    CSatellitePane sky;
    CSNRPane snr;
    CElevationPane elevation;
    sky.Update(&r.gps);
    snr.Update(&r.gps);
    elevation.Update(&r.gps);
    const int prns[] = {3, 5, 11, 17, 22, 28};
    const int used[] = {1, 0, 0, 1, 0, 1};
    ASSERT_EQ(sky.GetSatelliteCount(), 6);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(sky.GetSatellite(i).nPrn, prns[i]);
        EXPECT_EQ(sky.GetSatellite(i).bUsed, used[i]) << prns[i];
        EXPECT_EQ(snr.GetSatellite(i).nPrn, prns[i]);
    }
    EXPECT_EQ(snr.BarValue(snr.GetSatellite(3)), 45);             // PRN 17
    EXPECT_EQ(elevation.BarValue(elevation.GetSatellite(5)), 80); // PRN 28

    // Before any GSA nothing says which are used: all are shown as used.
    CGps fresh;
    fresh.Decode(NmeaSentence("GPGSV,1,1,02,17,41,051,44,03,21,101,37").c_str());
    sky.Update(&fresh);
    ASSERT_EQ(sky.GetSatelliteCount(), 2);
    EXPECT_EQ(sky.GetSatellite(0).bUsed, 1);
    EXPECT_EQ(sky.GetSatellite(1).bUsed, 1);
}

TEST(SatellitePanes, SkyPlotPutsEachSatelliteAtItsAzimuthAndElevation)
{
    Receiver r;
    CMainLike main;
    CSatellitePane sky;
    CreatePane(sky, main, 32849);
    sky.Update(&r.gps);
    const CRect rc = ViewRect(sky);
    const CPoint centre = rc.CenterPoint();
    // PRN 28: elevation 80, azimuth 280: near the zenith, a little west of north.
    const CPoint p28 = sky.SatellitePoint(rc, 5);
    EXPECT_LT(p28.x, centre.x);
    EXPECT_LT(p28.y, centre.y);
    // PRN 3: elevation 20, azimuth 100: far out to the east, a little south.
    const CPoint p3 = sky.SatellitePoint(rc, 0);
    EXPECT_GT(p3.x - centre.x, 3 * std::abs(p3.y - centre.y));
    EXPECT_GT(p3.y, centre.y);
    EXPECT_GT(p3.x - centre.x, 2 * std::hypot(p28.x - centre.x, p28.y - centre.y));

    const QImage image = sky.GetView().RenderToImage();
    // The discs in the colour of used (PRN 3) and unused (PRN 5) satellites, beside their PRN.
    EXPECT_EQ(PixelAt(image, CPoint(p3.x - 7, p3.y)), CSatelliteListPane::UsedColour());
    EXPECT_EQ(PixelAt(image, CPoint(sky.SatellitePoint(rc, 1).x - 7, sky.SatellitePoint(rc, 1).y)),
              CSatelliteListPane::UnusedColour());
}

TEST(SatellitePanes, BarsStandInProportionToTheirValues)
{
    Receiver r;
    CMainLike main;
    CSNRPane snr;
    CreatePane(snr, main, 32852);
    snr.Update(&r.gps);
    const CRect rc = ViewRect(snr);
    // SNR 45 (PRN 17) against 30 (PRN 22): heights 45 : 30 of the 60 dB-Hz scale.
    const CRect bar17 = snr.BarRect(rc, 3);
    const CRect bar22 = snr.BarRect(rc, 4);
    ASSERT_GT(bar22.Height(), 10);
    EXPECT_NEAR(static_cast<double>(bar17.Height()) / bar22.Height(), 1.5, 0.05);
    EXPECT_EQ(bar17.bottom, bar22.bottom);
    EXPECT_LT(bar17.right, bar22.left);

    const QImage image = snr.GetView().RenderToImage();
    EXPECT_EQ(PixelAt(image, bar17.CenterPoint()), CSatelliteListPane::UsedColour());
    EXPECT_EQ(PixelAt(image, bar22.CenterPoint()), CSatelliteListPane::UnusedColour());
    // Above a bar is background.
    EXPECT_EQ(PixelAt(image, CPoint(bar22.CenterPoint().x, bar17.top + 2)), RGB(255, 255, 255));

    // An SNR beyond the scale is cut at a full bar.
    r.gps.m_SortedSatellites[0].nSnr = 60;
    snr.Update(&r.gps);
    const int full = snr.BarRect(rc, 0).Height();
    r.gps.m_SortedSatellites[0].nSnr = 99;
    snr.Update(&r.gps);
    EXPECT_EQ(snr.BarRect(rc, 0).Height(), full);
    EXPECT_NEAR(full, bar17.Height() * 60.0 / 45.0, 2.0);
}
