// The tide panes over the year's fixture data, each docked in a stand-in frame and looked at as
// a user sees it, with the port and day chosen through Qt's events.
#include "TideFileWriter.h"

#include "foundation/ConfigFile.h"
#include "foundation/WindowMessages.h"
#include "tidedata/Clearance.h"
#include "tidedata/CoTidalChart.h"
#include "tidedata/NP159.h"
#include "tidedata/StandardPortList.h"
#include "tidedata/TidalDiamond.h"
#include "tidedata/TideCalendar.h"
#include "tidedata/TimeZone.h"
#include "outside/tide/HarmonicConstantsPane.h"
#include "outside/tide/MoonPane.h"
#include "outside/tide/TidalDiamondPane.h"
#include "outside/tide/TideCurvePane.h"
#include "outside/tide/TidePortPane.h"
#include "outside/tide/TideText.h"
#include "outside/tide/TurningPointPane.h"
#include "outside/tide/TurningPointRows.h"
#include "platform/ui/ModalHook.h"
#include "testsupport/ExternalTools.h"
#include "platform/core/WinApp.h"
#include "testsupport/EventPump.h"
#include "testsupport/FrameProbe.h"
#include "testsupport/RecordingOwner.h"
#include "testsupport/ScopedTimeZone.h"
#include "testsupport/TempDrives.h"
#include "testsupport/UserInput.h"

#include <gtest/gtest.h>

#include <map>

#include <QComboBox>
#include <QDir>
#include <QImage>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace
{
// The year of the fixture files that every pane test loads.
constexpr int kPaneYear = 2024;

// TideFolder is called before the path is handed out, in the form the loaders take, with a
// trailing backslash.
CString TempTideFolder()
{
    TideFolder();
    return "C:\\MyData\\Tides\\";
}

QString VisualPath(const char* name)
{
    // The folder is made on demand so each picture can be saved whatever ran before.
    QDir().mkpath(SUITE_VISUAL_DIR);
    return QString(SUITE_VISUAL_DIR) + "/" + name;
}

QComboBox* PaneComboOf(CComboBox& combo)
{
    // As in the dialog tests, the combo box is either the widget itself or a child of it.
    QWidget* widget = combo.GetWidget();
    auto* box = qobject_cast<QComboBox*>(widget);
    return box != nullptr ? box : widget->findChild<QComboBox*>();
}

// Reads `columns` cells of one row, left to right, as plain strings for comparison.
std::vector<std::string> Row(CListCtrl& list, int row, int columns)
{
    std::vector<std::string> cells;
    for (int c = 0; c < columns; ++c)
        cells.push_back(list.GetItemText(row, c).GetString());
    return cells;
}

// The year's data as the program holds it, read from the fixture files; the diamonds come
// from a small file of the test's own, linked to the fixture's standard ports.
struct TideData
{
    CNP159 data;
    CStandardPortList ports;
    CTidalDiamond diamonds;
    CTimeZone zone;
    CClearance clearance;
    CCoTidalChart chart;

    void Load()
    {
        // The factors are asserted nonempty because later tests index m_TidalFactors[0] and build
        // rows from it.
        data.LoadFromFolder(StageTideFixtures(), kPaneYear);
        ASSERT_GT(data.m_TidalFactors.GetSize(), 0);
        ASSERT_TRUE(ports.LoadFromFolder(StageTideFixtures(), kPaneYear));
        // The diamond file is written afresh on each load, into the folder that TempTideFolder
        // then names.
        WriteTideFile("TidalDiamond.TDD",
                      DiamondRecord(7, 1, 0, 13320, 0, 0.77, -0.12, 0, 3,
                                    {{-20, 45, 30, 14}, {0, 90, 40, 20}, {20, 200, 25, 12}}) +
                          DiamondRecord(8, 0, 0, 99, 0, 0.78, -0.11, 0, 1, {{0, 10, 20, 10}}));
        ASSERT_TRUE(diamonds.LoadFromFolder(TempTideFolder()));
        // Linking against the fixture ports gives the first diamond its standard port, whose name
        // its caption shows.
        diamonds.Link(ports);
        // Clearance is switched on with three values. The curve test expects a clearance height of
        // 2.0, the sum 1.5 + 0.4 + 0.1.
        clearance.m_bClearance = true;
        clearance.m_dValue[0] = 1.5;
        clearance.m_dValue[1] = 0.4;
        clearance.m_dValue[2] = 0.1;
        // The zone is set to ZONE_PORT with m_nDecimals 2 for every pane that takes it.
        zone.m_nZone = CTimeZone::ZONE_PORT;
        zone.m_nDecimals = 2;
    }
};

struct TidePanes : ::testing::Test
{
    // Members are built in declaration order, so the application object exists before the owner
    // window and the data.
    CWinApp app{"TidePanesTest"};
    CRecordingOwner owner;
    TideData tide;

    void SetUp() override
    {
        // The owner window receives the panes' posted messages; tests read them with Messages
        // after calling Clear.
        ASSERT_TRUE(owner.CreateOwner(760, 640));
        tide.Load();
    }
    void Show(CDockablePane& pane)
    {
        // ShowPane is followed by Pump so the pane is laid out and painted before it is looked at.
        pane.ShowPane(TRUE, FALSE, FALSE);
        Pump();
    }
};
} // namespace

TEST_F(TidePanes, EachPaneShowsTheYearInsideItsFrameByDayAndNight)
{
    struct Case
    {
        const char* name;
        std::function<CMyDockablePane*(CWnd*)> make;
        std::function<void(bool)> night; // empty for the curve pane, which has none
    };
    CTidePortPane port;
    CMoonPane moon;
    CHarmonicConstantsPane factors;
    CTurningPointPane turning;
    CTidalDiamondPane diamond;
    CTideCurvePane curve;
    // Each case creates its pane against the frame it is given, picks a port or day where the pane
    // has one, and returns the pane to be pictured.
    const std::vector<Case> cases = {
        {"tide_port",
         [&](CWnd* o) {
             EXPECT_TRUE(port.Create(o, 32902, &tide.data, &tide.ports, &tide.zone, &tide.clearance, &tide.chart));
             port.SetPortIndex(0);
             return &port;
         },
         [&](bool n) { port.SetNightMode(n); }},
        {"moon",
         [&](CWnd* o) {
             EXPECT_TRUE(moon.Create(o, 32909, &tide.data.m_MoonPhases, kPaneYear));
             return &moon;
         },
         [&](bool n) { moon.SetNightMode(n); }},
        {"harmonic_constants",
         [&](CWnd* o) {
             EXPECT_TRUE(factors.Create(o, 32910, &tide.data.m_TidalFactors, kPaneYear));
             return &factors;
         },
         [&](bool n) { factors.SetNightMode(n); }},
        {"turning_points",
         [&](CWnd* o) {
             EXPECT_TRUE(turning.Create(o, 32785, &tide.ports, kPaneYear));
             return &turning;
         },
         [&](bool n) { turning.SetNightMode(n); }},
        {"tidal_diamonds",
         [&](CWnd* o) {
             EXPECT_TRUE(diamond.Create(o, 32783, &tide.diamonds));
             return &diamond;
         },
         [&](bool n) { diamond.SetNightMode(n); }},
        {"tide_curve",
         [&](CWnd* o) {
             EXPECT_TRUE(curve.Create(o, 32792, &tide.data, &tide.ports, &tide.zone, &tide.clearance));
             curve.SetPortIndex(0);
             curve.SetDay(10);
             return &curve;
         },
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh frame for each case keeps one pane's picture free of the others.
        CRecordingOwner frame;
        ASSERT_TRUE(frame.CreateOwner(760, 640, c.name));
        // The shared owner is hidden so only this case's frame is on screen.
        owner.ShowWindow(SW_HIDE);
        CMyDockablePane* pane = c.make(&frame);
        Show(*pane);
        // The day picture is checked and saved first; the night one follows only for panes that
        // have a night switch.
        FrameProbe::ExpectFrameAsUserSeesIt(&frame, {{c.name, pane}}, {},
                                            VisualPath((std::string(c.name) + "_day.png").c_str()));
        if (c.night)
        {
            c.night(true);
            Pump();
            FrameProbe::ExpectFrameAsUserSeesIt(&frame, {{c.name, pane}}, {},
                                                VisualPath((std::string(c.name) + "_night.png").c_str()));
        }
        // The pane and its frame are hidden before the next case puts up its own.
        pane->ShowPane(FALSE, FALSE, FALSE);
        frame.ShowWindow(SW_HIDE);
        Pump();
    }
}

TEST_F(TidePanes, PortChosenInTheGridPostsItsIndexOnce)
{
    CTidePortPane pane;
    ASSERT_TRUE(pane.Create(&owner, 32902, &tide.data, &tide.ports, &tide.zone, &tide.clearance, &tide.chart));
    Show(pane);
    // Two ports are needed so that picking the second one is a change.
    ASSERT_GE(tide.data.m_pPorts->GetSize(), 2);
    // Messages posted while the pane was created and shown are cleared, so only the pick is
    // counted.
    owner.Clear();
    const CTidalPort* second = tide.data.m_pPorts->GetAt(1);
    // The chooser shows a port as "number name".
    const QString text = QString("%1 %2").arg(second->m_strNumber.GetString(), second->m_strName.GetString());
    ASSERT_TRUE(UserInput::PickInGrid(pane.GetPropertyGrid(), "Port", text));
    // Exactly one message must be posted, carrying 0 and the second port's index 1.
    EXPECT_EQ(owner.Messages(), (std::vector<POSTED_MESSAGE>{{"UM_NP159_TIDE_CURVE", 0, 1}}));
    // The frame's answer shows that port.
    pane.SetPortIndex(1);
    // SetPortIndex also makes that port the data set's current one.
    EXPECT_EQ(tide.data.m_nCurrentPort, 1);
    EXPECT_EQ(CString(pane.GetPropertyGrid().FindItemByData(CTidePortPane::ITEM_PORT)->GetValue().bstrVal),
              CString(text.toLatin1().constData()));
}

// A 2 x 3 chart from (44 N, 68 W), 30 minutes between nodes: value k of node (row, column) is
// 10 k + 2 row + column, so any point between nodes reads a value found by hand.
static void MakePaneChart(CCoTidalChart& chart)
{
    const double degree = M_PI / 180.0;
    // Corner1 is the south-west node, longitude first and latitude second. So the chart runs from
    // 68 W to 67 W and from 44 N to 44.5 N.
    chart.m_dCorner1[0] = -68.0 * degree;
    chart.m_dCorner1[1] = 44.0 * degree;
    chart.m_dCorner2[0] = -67.0 * degree;
    chart.m_dCorner2[1] = 44.5 * degree;
    // At 30 minutes between nodes, two rows span 30 minutes of latitude and three columns span 60
    // minutes of longitude, matching the corners.
    chart.m_nRowSpacing = chart.m_nColumnSpacing = 30;
    chart.m_nRows = 2;
    chart.m_nColumns = 3;
    chart.SetSize(6);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 8; ++k)
                chart[r * 3 + c].dValue[k] = 10.0 * k + 2.0 * r + c;
    // The last value is missing at one node: it cannot be read anywhere beside it.
    chart[5].dValue[7] = DBL_MAX;
}

TEST(TidePortChart, ValuesBetweenNodesAreInterpolatedAndOffTheChartAreNone)
{
    CCoTidalChart chart;
    MakePaneChart(chart);
    const double degree = M_PI / 180.0;
    // Worked case: at 44.1 N, 67.25 W the row fraction is 0.2 and the column position is 1.5, so
    // value 0 is 2 * 0.2 + 1.5 = 1.9. That cell has node 5 as a corner, so value 7 stays missing.
    // At 44.5 N, 67 W, value 0 is 2 + 2 = 4.
    const struct
    {
        double lat, lon;
        bool on;
        double value0, value7; // value7 < 0: missing
    } cases[] = {
        {44.0, -68.0, true, 0.0, 70.0},       // the first node
        {44.25, -67.75, true, 1.5, 71.5},     // halfway between four nodes: 2*0.5 + 0.5
        {44.5, -67.0, true, 4.0, -1},         // the last node, whose value 8 is missing
        {44.1, -67.25, true, 1.9, -1},        // beside it
        {43.9, -67.5, false, 0, 0},           // south of the chart
        {44.25, -66.9, false, 0, 0},          // east of it
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.lat) + " " + std::to_string(c.lon));
        double values[8] = {};
        ASSERT_EQ(CTidePortPane::ChartValuesAt(chart, c.lat * degree, c.lon * degree, values), c.on);
        if (!c.on)
            continue;
        EXPECT_NEAR(values[0], c.value0, 1e-9);
        // Value 3 is always 30 above value 0, because value k adds 10 k.
        EXPECT_NEAR(values[3], c.value0 + 30.0, 1e-9);
        if (c.value7 < 0)
            EXPECT_EQ(values[7], DBL_MAX);
        else
            EXPECT_NEAR(values[7], c.value7, 1e-9);
    }
    // A chart with no nodes reads nothing, even at a position a sized chart would cover.
    CCoTidalChart empty;
    double values[8];
    EXPECT_FALSE(CTidePortPane::ChartValuesAt(empty, 44.0 * degree, -68.0 * degree, values));
}

// The port pane shows the chart's values at the port rather than the port record's empty block.
TEST_F(TidePanes, PortPaneShowsTheChartsValuesAtThePort)
{
    MakePaneChart(tide.chart);
    CTidalPort* port = tide.data.m_pPorts->GetAt(0);
    const double degree = M_PI / 180.0;
    // The port's position takes latitude first, the reverse of the chart's corners. 44.25 N, 67.75
    // W is the middle of the first cell.
    port->m_dPosition[0] = 44.25 * degree;
    port->m_dPosition[1] = -67.75 * degree;
    CTidePortPane pane;
    ASSERT_TRUE(pane.Create(&owner, 32902, &tide.data, &tide.ports, &tide.zone, &tide.clearance, &tide.chart));
    pane.SetPortIndex(0);
    Show(pane);
    CMFCPropertyGridProperty* coTidal = nullptr;
    for (int i = 0; i < pane.GetPropertyGrid().GetPropertyCount(); ++i)
        if (CString(pane.GetPropertyGrid().GetProperty(i)->GetName()) == "Co-Tidal")
            coTidal = pane.GetPropertyGrid().GetProperty(i);
    ASSERT_NE(coTidal, nullptr);
    std::map<std::string, std::string> shown;
    for (int i = 0; i < coTidal->GetSubItemsCount(); ++i)
        shown[coTidal->GetSubItem(i)->GetName()] = CString(coTidal->GetSubItem(i)->GetValue().bstrVal).GetString();
    // Value n is the chart's value k = n - 1, printed with three decimals: 1.5, 41.5 and 71.5 for
    // Values 1, 5 and 8.
    EXPECT_EQ(shown["Read From"], "Chart at the port");
    EXPECT_EQ(shown["Value 1"], "1.500");
    EXPECT_EQ(shown["Value 5"], "41.500");
    EXPECT_EQ(shown["Value 8"], "71.500");

    // Off the chart the port's own record speaks, a missing value blank.
    port->m_dPosition[0] = 10.0 * degree;
    for (int k = 0; k < 8; ++k)
        port->m_dCoTidal[k] = k < 6 ? 0.25 * k : DBL_MAX;
    // SetPortIndex shows the changed port again, and the Co-Tidal group is then searched for anew
    // before it is read.
    pane.SetPortIndex(0);
    for (int i = 0; i < pane.GetPropertyGrid().GetPropertyCount(); ++i)
        if (CString(pane.GetPropertyGrid().GetProperty(i)->GetName()) == "Co-Tidal")
            coTidal = pane.GetPropertyGrid().GetProperty(i);
    shown.clear();
    for (int i = 0; i < coTidal->GetSubItemsCount(); ++i)
        shown[coTidal->GetSubItem(i)->GetName()] = CString(coTidal->GetSubItem(i)->GetValue().bstrVal).GetString();
    EXPECT_EQ(shown["Read From"], "Port record");
    EXPECT_EQ(shown["Value 2"], "0.250");
    EXPECT_EQ(shown["Value 8"], "");
}

TEST_F(TidePanes, MoonAndFactorRowsAreTheFixtureRecords)
{
    CMoonPane moon;
    ASSERT_TRUE(moon.Create(&owner, 32909, &tide.data.m_MoonPhases, kPaneYear));
    std::vector<std::vector<std::string>> expected;
    // The four phase names, in the order a record's Phase array holds them.
    const char* const names[4] = {"New moon", "First quarter", "Full moon", "Last quarter"};
    for (INT_PTR i = 0; i < tide.data.m_MoonPhases.GetSize(); ++i)
        for (int p = 0; p < 4; ++p)
        {
            const MoonPhaseTime& t = tide.data.m_MoonPhases[i].Phase[p];
            // Phases dated in another year are left out, since the pane is expected to list only
            // kPaneYear's.
            if (t.nYear != kPaneYear)
                continue;
            char date[16], clock[8];
            std::snprintf(date, sizeof date, "%02d/%02d/%04d", t.nDay, t.nMonth, t.nYear);
            std::snprintf(clock, sizeof clock, "%02d:%02d", t.nHour, t.nMinute);
            expected.push_back({names[p], date, clock});
        }
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(moon.GetList().GetItemCount(), static_cast<int>(expected.size()));
    for (size_t r = 0; r < expected.size(); ++r)
        EXPECT_EQ(Row(moon.GetList(), static_cast<int>(r), 3), expected[r]) << r;
    // Moon times are UTC and turning points local: side by side, each time column names its zone.
    CTurningPointPane turning;
    ASSERT_TRUE(turning.Create(&owner, 32785, &tide.ports, kPaneYear));
    // Reads a column's heading through LVCOLUMN into a zeroed 80-character buffer.
    const auto heading = [](CListCtrl& list, int column) {
        char text[80] = {0};
        LVCOLUMN item{};
        item.mask = LVCF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        list.GetColumn(column, &item);
        return std::string(text);
    };
    EXPECT_EQ(heading(moon.GetList(), 2), "Time (UTC)");
    EXPECT_EQ(heading(turning.GetList(), 1), "Time (local)");
    // Another year's phases are not this year's.
    moon.SetYear(kPaneYear + 5);
    // Five years on, no fixture phase matches, so the list empties.
    EXPECT_EQ(moon.GetList().GetItemCount(), 0);

    CHarmonicConstantsPane factors;
    ASSERT_TRUE(factors.Create(&owner, 32910, &tide.data.m_TidalFactors, kPaneYear));
    // The pane is expected to show one row per factor record.
    ASSERT_EQ(factors.GetList().GetItemCount(), tide.data.m_TidalFactors.GetSize());
    const TidalFactorDef& first = tide.data.m_TidalFactors[0];
    std::vector<std::string> day1{"01/01/2024"};
    for (const TidalFactorPair& pair : first.Constituent)
    {
        char a[32], f[32];
        // Arguments are expected with two decimals and factors with four.
        std::snprintf(a, sizeof a, "%.2f", pair.dArgument);
        std::snprintf(f, sizeof f, "%.4f", pair.dFactor);
        day1.push_back(a);
        day1.push_back(f);
    }
    EXPECT_EQ(Row(factors.GetList(), 0, 9), day1);
}

TEST_F(TidePanes, TurningPointsOfADayInLocalTimeUnderTwoZones)
{
    for (const char* zoneName : {"UTC", "America/New_York"})
    {
        SCOPED_TRACE(zoneName);
        // ScopedTimeZone sets the process's zone for this pass only; TideLocalFields and the
        // localtime_r below both follow it.
        ScopedTimeZone zone(zoneName);
        CTurningPointPane pane;
        ASSERT_TRUE(pane.Create(&owner, 32785, &tide.ports, kPaneYear));
        const CStandardPort* port = tide.ports[0];
        // 15 March as the port's days hold it, shown row by row in the process's zone.
        std::vector<std::vector<std::string>> expected;
        // Expected rows come straight from the port's days and points, not through
        // TurningPointRowsOf, so the pane's dates, times and heights are checked against an
        // independent reading.
        for (const CTurningPoint* day : *port)
            for (const TurningPointDef* point : *day)
            {
                const time_t t = static_cast<time_t>(point->nTime);
                struct tm local
                {
                };
                localtime_r(&t, &local);
                // tm_mon counts from 0, so 2 is March.
                if (local.tm_mon != 2 || local.tm_mday != 15)
                    continue;
                double height = 0;
                ASSERT_TRUE(TurningPointHeight(*point, &height));
                char date[16], clock[8], h[16];
                std::strftime(date, sizeof date, "%d/%m/%Y", &local);
                std::strftime(clock, sizeof clock, "%H:%M", &local);
                std::snprintf(h, sizeof h, "%.2f", height);
                expected.push_back({date, clock, h});
            }
        ASSERT_GE(expected.size(), 3u);
        std::vector<std::vector<std::string>> shown;
        std::vector<std::string> kinds;
        for (int r = 0; r < pane.GetList().GetItemCount(); ++r)
            if (pane.GetList().GetItemText(r, 0) == CString(expected[0][0].c_str()))
            {
                shown.push_back(Row(pane.GetList(), r, 3));
                kinds.push_back(pane.GetList().GetItemText(r, 3).GetString());
            }
        // Only the first three columns are compared here; the fourth, the kind, is checked below.
        EXPECT_EQ(shown, expected);
        // Highs and lows alternate through a semi-diurnal day.
        for (size_t i = 1; i < kinds.size(); ++i)
            EXPECT_NE(kinds[i], kinds[i - 1]) << i;
        for (const std::string& kind : kinds)
            EXPECT_TRUE(kind == "High" || kind == "Low") << kind;
    }
}

TEST_F(TidePanes, CurvePeaksLieAtTheirTimesAndTheClearanceLineAtItsHeight)
{
    CTideCurvePane pane;
    ASSERT_TRUE(pane.Create(&owner, 32792, &tide.data, &tide.ports, &tide.zone, &tide.clearance));
    pane.SetPortIndex(0);
    // Day index 40 from the data's start; dayStart below is that day's first second.
    pane.SetDay(40);
    Show(pane);
    double low = 0, high = 0;
    ASSERT_TRUE(pane.HeightSpan(&low, &high));
    // The day's highest point of the port's curve, found here from the curve itself: the
    // curve's topmost pixels sit in its column.
    const CTidalPort* port = tide.data.GetCurrentPort();
    ASSERT_NE(port, nullptr);
    const double dayStart = tide.data.m_dStart + 40 * 86400.0;
    double topTime = -1, topHeight = -1e9;
    // Finds the highest sample within the day, both ends included. Its time is kept relative to
    // the day's start, the time that TimeToX takes.
    for (INT_PTR i = 0; i < port->m_Curve.GetSize(); ++i)
    {
        const TideDataDef& s = port->m_Curve[i];
        if (s.dTime >= dayStart && s.dTime <= dayStart + 86400.0 && s.dHeight > topHeight)
        {
            topHeight = s.dHeight;
            topTime = s.dTime - dayStart;
        }
    }
    ASSERT_GE(topTime, 0);
    // The graph widget is grabbed as drawn and saved for inspection.
    QImage image = pane.GetGraph().GetWidget()->grab().toImage();
    image.save(VisualPath("tide_curve_probe.png"));
    const QColor curveColour(GetRValue(CTideCurvePane::kCurveColour), GetGValue(CTideCurvePane::kCurveColour),
                             GetBValue(CTideCurvePane::kCurveColour));
    // The middle of the topmost row of curve pixels: the crest is flat over a few columns.
    int topY = -1, first = -1, last = -1;
    // The outer loop stops after the first row that holds any curve-coloured pixel. That row is
    // scanned to its end, so first and last bound the crest's run.
    for (int y = 0; y < image.height() && topY < 0; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == curveColour)
            {
                topY = y;
                first = first < 0 ? x : first;
                last = x;
            }
    ASSERT_GE(topY, 0);
    // The crest's column and row must each lie within two pixels of where the pane maps the top
    // sample.
    EXPECT_NEAR((first + last) / 2.0, pane.TimeToX(topTime), 2.0);
    EXPECT_NEAR(topY, pane.HeightToY(topHeight, low, high), 2);
    double clearance = 0;
    ASSERT_TRUE(pane.ClearanceHeight(&clearance));
    // The 2.0 matches the three clearance values set in TideData::Load: 1.5 + 0.4 + 0.1.
    EXPECT_DOUBLE_EQ(clearance, 2.0);
    const int lineY = pane.HeightToY(clearance, low, high);
    const QColor red(GetRValue(CTideCurvePane::kClearanceColour), GetGValue(CTideCurvePane::kClearanceColour),
                     GetBValue(CTideCurvePane::kClearanceColour));
    int redPixels = 0;
    // Red pixels are counted on the clearance line's row across the plot; more than a quarter of
    // its width must be red.
    for (int x = pane.PlotRect().left; x < pane.PlotRect().right; ++x)
        redPixels += image.pixelColor(x, lineY) == red;
    EXPECT_GT(redPixels, pane.PlotRect().Width() / 4);

    // A day changed through the chooser with a key posts -1.
    owner.Clear();
    QComboBox* box = PaneComboOf(pane.GetDayChooser());
    ASSERT_NE(box, nullptr);
    // The chooser needs focus for the Down key to reach it.
    box->setFocus();
    Pump();
    UserInput::Key(Qt::Key_Down);
    Pump();
    // Down moves the day from 40 to 41, and the posted message carries -1 rather than a port
    // index.
    EXPECT_EQ(pane.GetDay(), 41);
    EXPECT_EQ(owner.Messages(), (std::vector<POSTED_MESSAGE>{{"UM_NP159_TIDE_CURVE", 0, -1}}));
}

TEST_F(TidePanes, DiamondShowsItsRowsAndItsReference)
{
    CTidalDiamondPane pane;
    ASSERT_TRUE(pane.Create(&owner, 32783, &tide.diamonds));
    // The file written in TideData::Load holds two diamonds.
    ASSERT_EQ(tide.diamonds.GetSize(), 2);
    EXPECT_STREQ(tide.diamonds[0]->strName.GetString(), "007A");
    // Row 1 is the first diamond's second row.
    EXPECT_EQ(Row(pane.GetList(), 1, 4), (std::vector<std::string>{"0.0", "090", "2.0", "1.0"}));
    // The caption names the standard port the diamond is linked to.
    EXPECT_NE(pane.GetCaption().Find("Bar Harbor"), -1) << pane.GetCaption().GetString();
    pane.SetDiamond(1);
    EXPECT_NE(pane.GetCaption().Find("not linked"), -1) << pane.GetCaption().GetString();

    // A year with no standard ports links no diamond: the caption says the year lacks them,
    // not that the diamond lacks its link.
    for (INT_PTR i = 0; i < tide.diamonds.GetSize(); ++i)
        tide.diamonds[i]->pPort = nullptr;
    // With every link cleared, the caption is expected to speak of the year, not of the diamond.
    pane.SetDiamond(0);
    EXPECT_EQ(pane.GetCaption().Find("not linked"), -1) << pane.GetCaption().GetString();
    EXPECT_NE(pane.GetCaption().Find("no standard ports for the year"), -1) << pane.GetCaption().GetString();
}

TEST(TidePanesBadInput, EmptyDataAndNullPointersShowEmptyPanes)
{
    CWinApp app{"TidePanesEmpty"};
    CRecordingOwner owner;
    ASSERT_TRUE(owner.CreateOwner(640, 480));
    CNP159 empty;
    CStandardPortList noPorts;
    CTidalDiamond noDiamonds;
    // Round 0 uses empty containers and round 1 null pointers; every pane is made anew in each
    // round.
    for (int round = 0; round < 2; ++round)
    {
        const bool nulls = round == 1;
        SCOPED_TRACE(nulls ? "null pointers" : "empty data");
        CTidePortPane port;
        CMoonPane moon;
        CHarmonicConstantsPane factors;
        CTurningPointPane turning;
        CTidalDiamondPane diamond;
        CTideCurvePane curve;
        ASSERT_TRUE(port.Create(&owner, 32902, nulls ? nullptr : &empty, nulls ? nullptr : &noPorts, nullptr, nullptr,
                                nullptr));
        ASSERT_TRUE(moon.Create(&owner, 32909, nulls ? nullptr : &empty.m_MoonPhases, 0));
        ASSERT_TRUE(factors.Create(&owner, 32910, nulls ? nullptr : &empty.m_TidalFactors, 0));
        ASSERT_TRUE(turning.Create(&owner, 32785, nulls ? nullptr : &noPorts, 0));
        ASSERT_TRUE(diamond.Create(&owner, 32783, nulls ? nullptr : &noDiamonds));
        ASSERT_TRUE(curve.Create(&owner, 32792, nulls ? nullptr : &empty, nullptr, nullptr, nullptr));
        // Indexes and days out of range, a negative one among them, must all leave the panes
        // without rows.
        port.SetPortIndex(5);
        turning.SetPort(3);
        diamond.SetDiamond(-2);
        curve.SetPortIndex(9);
        curve.SetDay(400);
        moon.SetYear(2024);
        factors.SetYear(2024);
        curve.ShowPane(TRUE, FALSE, FALSE);
        Pump();
        EXPECT_EQ(moon.GetList().GetItemCount(), 0);
        EXPECT_EQ(factors.GetList().GetItemCount(), 0);
        EXPECT_EQ(turning.GetList().GetItemCount(), 0);
        EXPECT_EQ(diamond.GetList().GetItemCount(), 0);
        // The port grid is expected to hold the chooser alone.
        EXPECT_EQ(port.GetPropertyGrid().GetPropertyCount(), 1);
        EXPECT_TRUE(curve.DaySamples().empty());
        // "No data" is drawn, so the graph is not blank.
        curve.GetGraph().MoveWindow(CRect(0, 0, 300, 200));
        const QImage graph = curve.GetGraph().GetWidget()->grab().toImage();
        EXPECT_GT(FrameProbe::ContentPixels(graph, graph.rect()), 0);
    }
}

TEST(TideText, NonFiniteValuesAndDamagedBytesShowEmpty)
{
    EXPECT_TRUE(TideNumberText(std::nan(""), 2).IsEmpty());
    EXPECT_TRUE(TideNumberText(INFINITY, 2).IsEmpty());
    // -1.005 at one decimal is "-1.0".
    EXPECT_STREQ(TideNumberText(-1.005, 1).GetString(), "-1.0");
    EXPECT_TRUE(TideDateText(2023, 2, 29).IsEmpty());
    // 2023 is no leap year, so day index 365 is past its end.
    EXPECT_TRUE(TideDayOfYearText(2023, 365).IsEmpty());
    EXPECT_STREQ(TideDayOfYearText(2024, 365).GetString(), "31/12/2024");
    EXPECT_TRUE(TideClockText(24, 0).IsEmpty());
    TurningPointDef point{};
    const double height = 3.25;
    std::memcpy(point.Kept, &height, 8); // little-endian machine, as the files are
    double read = 0;
    EXPECT_TRUE(TurningPointHeight(point, &read));
    EXPECT_EQ(read, 3.25);
    // Eight 0xFF bytes are a NaN, which TurningPointHeight refuses.
    std::memset(point.Kept, 0xFF, 8);
    EXPECT_FALSE(TurningPointHeight(point, &read));
    // -0.5 degree is 0 degrees 30 minutes south.
    EXPECT_STREQ(TideAngleText(-0.5 * M_PI / 180.0, true).GetString(), "00 30.000S");
}

// Heights and positions of almost nothing print as 0 does: a low water of -0.004 m is "0.00",
// not "-0.00", in the listing and the printed table alike; -0.006 m is "-0.01".
TEST(TideText, AFigureThatPrintsAsZeroHasNoSign)
{
    // Each value is tried as a height with two decimals and with none. Scaled by 1e-5, it is also
    // tried as an angle in radians, far below a thousandth of a minute.
    for (double v : {-1e-9, -0.004, 0.0, -0.0})
    {
        EXPECT_STREQ(TideNumberText(v, 2).GetString(), "0.00") << v;
        EXPECT_STREQ(TideNumberText(v, 0).GetString(), "0") << v;
        EXPECT_STREQ(TideAngleText(v * 1e-5, true).GetString(), "00 00.000N") << v;
        EXPECT_STREQ(TideAngleText(v * 1e-5, false).GetString(), "000 00.000E") << v;
    }
    EXPECT_STREQ(TideNumberText(-0.006, 2).GetString(), "-0.01");
    EXPECT_STREQ(TideNumberText(-0.004, 3).GetString(), "-0.004");
    // -0.00001 degree is 0.0006 minutes, which rounds to 0.001 and so keeps its W.
    EXPECT_STREQ(TideAngleText(-0.00001 * M_PI / 180.0, false).GetString(), "000 00.001W");
    // DBL_MAX radians exceed the limit of 1000 that TideAngleText keeps, so the text is empty.
    EXPECT_TRUE(TideAngleText(1.7976931348623157e308, true).IsEmpty());
}

TEST_F(TidePanes, PrintedTableHoldsEachDaysHighsAndLowsPageByPage)
{
    const QByteArray probe = PdfText(QString());
    CTidePortPane pane;
    ASSERT_TRUE(pane.Create(&owner, 32902, &tide.data, &tide.ports, &tide.zone, &tide.clearance, &tide.chart));
    pane.SetPortIndex(0);
    // The printed table is that of the standard port whose number the current port carries.
    const CStandardPort* standard = tide.ports.FindNumber(tide.data.GetCurrentPort()->m_strNumber);
    ASSERT_NE(standard, nullptr);
    PRINT_DIALOG_ANSWER print;
    // The print dialog's answer sends the output to a PDF file on the test's C drive.
    print.outputFile = "C:\\table.pdf";
    ModalHook::AnswerPrintDialog(print);
    const int pages = pane.Print();
    // A year of days needs more than one page.
    ASSERT_GT(pages, 1);
    const QByteArray text = PdfText(TempDrives::Current()->OnC("table.pdf"));
    if (text.isNull())
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    // pdftotext ends every page with a form feed; every page starts with its heading.
    EXPECT_EQ(text.count('\f'), pages);
    // simplified collapses the heading's double spaces, so the heading can be counted once per
    // page.
    EXPECT_EQ(text.simplified().count("Tide Table Bar Harbor (13320) 2024 Times -0500"), pages) << text.left(300).constData();
    // 15 March in the port's zone (UT-5), as the turning points hold it.
    QByteArray expected = "15/03/2024";
    for (const TurningPointRow& row : TurningPointRowsOf(*standard))
    {
        // The fixture port's zone is UT-5, so five hours are taken off each instant before
        // gmtime_r splits it.
        const time_t t = static_cast<time_t>(row.pPoint->nTime - 5 * 3600);
        struct tm f
        {
        };
        gmtime_r(&t, &f);
        if (f.tm_mon != 2 || f.tm_mday != 15)
            continue;
        char entry[32];
        // Entries are built with single spaces. The check below runs on the simplified text, where
        // the table's double spaces between entries become single ones.
        std::snprintf(entry, sizeof entry, " %02d:%02d %s %.2f", f.tm_hour, f.tm_min, row.nKind > 0 ? "H" : "L",
                      row.dHeight);
        expected += entry;
    }
    EXPECT_TRUE(text.simplified().contains(expected)) << expected.constData();
    // A current port with no standard port of its number prints nothing.
    tide.data.GetCurrentPort()->m_strNumber = "99999";
    EXPECT_EQ(pane.Print(), 0);
}

TEST_F(TidePanes, CurveOfAnM2OnlyPortPeaksWhereItsPhaseComesRound)
{
    // A port with M2 alone, its argument advancing 695.6 degrees a day: on 2 January the
    // height is 2 + 1.5 cos(54.4 - 695.6 H / 24) metres, highest at H = (54.4 + 360 k) / 28.9833.
    // The factor file holds the whole year, as a file must to be used.
    std::string year;
    // 367 daily records are written, and the load below is asserted to read all of them.
    for (int i = 0; i < 367; ++i)
    {
        TidalFactorDef day = {};
        for (int k = 0; k < CONSTITUENT_COUNT; ++k)
            day.Constituent[k] = {k == CONSTITUENT_M2 ? std::fmod(10.0 + 24.4 * i, 360.0) : 0.0, 1.0};
        year += FactorRecord(day);
    }
    WriteTideFile("TAF24.DAT", year);
    WriteTideFile("Part324.DAT",
                  PortRecord({"00042", "M2 Only", "", 50.0, -1.0, {2.0, 20.0, 1.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0}));
    CNP159 data;
    data.LoadFromFolder(TempTideFolder(), kPaneYear);
    ASSERT_EQ(data.m_TidalFactors.GetSize(), 367);
    CTideCurvePane pane;
    // With no standard ports and no clearance, the pane draws only the loaded port's curve.
    ASSERT_TRUE(pane.Create(&owner, 32792, &data, nullptr, &tide.zone, nullptr));
    pane.SetPortIndex(0);
    pane.SetDay(1);
    Show(pane);
    const double rate = 695.6 / 24.0;
    // Example: the rate is 28.983 degrees an hour. So the crests fall at 54.4 / 28.983 = 1.877 h,
    // about 6757 s, and at 414.4 / 28.983 = 14.298 h, about 51472 s.
    const double crests[2] = {54.4 / rate * 3600.0, (54.4 + 360.0) / rate * 3600.0};
    const QImage image = pane.GetGraph().GetWidget()->grab().toImage();
    image.save(VisualPath("tide_curve_m2.png"));
    const QColor curveColour(GetRValue(CTideCurvePane::kCurveColour), GetGValue(CTideCurvePane::kCurveColour),
                             GetBValue(CTideCurvePane::kCurveColour));
    // The topmost row of curve pixels holds both crests; each run's middle is its column.
    int topY = -1;
    std::vector<std::pair<int, int>> runs;
    for (int y = 0; y < image.height() && topY < 0; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == curveColour)
            {
                topY = y;
                // A pixel next to the end of the last run extends it; any gap starts a new run.
                if (!runs.empty() && runs.back().second >= x - 1)
                    runs.back().second = x;
                else
                    runs.push_back({x, x});
            }
    ASSERT_EQ(runs.size(), 2u);
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR((runs[i].first + runs[i].second) / 2.0, pane.TimeToX(crests[i]), 2.0) << i;
    double low = 0, high = 0;
    ASSERT_TRUE(pane.HeightSpan(&low, &high));
    // The span is the mean of 2 plus and minus the amplitude of 1.5.
    EXPECT_NEAR(high, 3.5, 1e-3);
    EXPECT_NEAR(low, 0.5, 1e-3);
}
